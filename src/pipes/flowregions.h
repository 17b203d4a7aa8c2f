// The regions of the pipe panel a flow redraw shows, worked out from the last full draw's
// layout and each kept until what it is made from changes: every tick asks for them.
#pragma once

#include "pipes/pipedrawing.h"
#include "pipes/pipenetwork.h"

#include <QRegion>
#include <array>
#include <vector>

class QWidget;

// All in the panel's coordinates; `margin` takes the picture's to them.
class TFlowRegions {
public:
    using TValues = std::array<bool, TPipeNetwork::MaxValues>;

    // The pipe region inside `inner`, without the panel's shown child controls.
    const QRegion& Update(const QWidget& panel, const QRegion& pipeRegion, const QRect& inner, int margin);
    // Of the update region (asked for first): the bands of the segments that carry current and
    // the bands of every source whose value differs between `values` and `shown`.
    const QRegion& Moving(const TPipeLayout& layout, const TValues& values, const TValues& shown, int margin);
    // CoverRegion of `exact` inside itself and the backdrop: the inside without the pipe
    // region, the child controls and the labels.
    const QRegion& Cover(const QRegion& exact, const TPipeLayout& layout, int margin);
    const QRegion& Backdrop() const { return FBackdrop; }
    // The layout changed: the update region is made again, and with it the others.
    void Forget() { FUpdateValid = false; }

private:
    // The update region with what it was made from: the inside and the controls' geometry.
    // FGeneration counts the times it was made; each region below holds for the generation it
    // names (its base) and for its own inputs.
    QRegion FUpdate;
    std::vector<QRect> FCovered;
    QRect FInner;
    bool FUpdateValid = false;
    quint64 FGeneration = 0;

    QRegion FMoving;
    TValues FMovingValues{}, FMovingShown{};
    quint64 FMovingBase = ~quint64(0);

    QRegion FBackdrop;
    quint64 FBackdropBase = ~quint64(0);

    QRegion FCover, FCoverOf;
    quint64 FCoverBase = ~quint64(0);
};

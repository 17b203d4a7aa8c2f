// The live pipes' pixels after a flow redraw, one shot for each phase of the dashes met while
// nothing but the phase changes: a tick to a phase met before copies its shot back instead of
// drawing, and a tick's paint copies it straight to the window.
#pragma once

#include "pipes/pipedrawing.h"
#include "pipes/pipenetwork.h"

#include <QImage>
#include <QRegion>
#include <array>
#include <optional>
#include <vector>

// What the shots depend on besides the phase.
struct TShotKey {
    quint64 Generation;  // the picture's
    quint64 Build;       // the network's
    int TickLength;
    std::array<bool, TPipeNetwork::MaxValues> Values;
    QRgb Flow, Alt, Joint;
    bool operator==(const TShotKey&) const = default;
};

// A flow redraw draws every pipe over what the last full draw left, and only the dashes of
// the pipes with current depend on the phase; they lie inside those pipes' bands. So while the
// key holds, the bands' pixels at a phase are the ones the last redraw at that phase left.
// Holds: while a shot is pending, the picture stands at it but does not hold its pixels over
// the shots' rectangles yet; whatever reads the picture settles it first.
class TPhaseShots {
public:
    // Stands the picture at the shot of `phase` under `key`, pending; false when none is kept.
    bool Restore(const TShotKey& key, int phase);
    // After a flow redraw under `key` at `phase`: the first redraw under a key starts keeping
    // (values settle through many redraws after a click), the next ones keep their phase's
    // pixels of the live bands, within bounds.
    void Capture(const TShotKey& key, int phase, const QImage& picture, const std::vector<TPipeBand>& bands);
    // Copies the pending shot into the picture, if any.
    void Settle(QImage& picture);
    // The picture was made anew: no shot is pending.
    void Drop() { FPending = -1; }
    // Copies the pending shot's pixels of `writes` (the target's coordinates; `from` takes them
    // to the picture's) into a 32-bit target when they all lie in the shot; false leaves the
    // target as it was. `tick` says they are a tick's, whose region repeats.
    bool CopyTo(uchar* to, qsizetype toStride, const QRegion& writes, const QPoint& from, bool tick);

private:
    struct TShot {
        int Phase;
        std::vector<QRgb> Pixels;
    };
    std::optional<TShotKey> FKey;
    std::vector<TShot> FShots;
    std::vector<QRect> FRects;  // the live bands inside the picture, in the shots' order
    qint64 FArea = -1;          // their pixel count, worked out at the first shot under a key
    quint64 FLayout = 0;        // counts the times FRects was laid out
    qsizetype FPending = -1;    // the shot the picture stands at (-1: none)

    // How the last region copied maps onto the shots: target rectangles, each with its first
    // pixel's place in a shot and the shot's row length there. A tick's region repeats, so the
    // plan holds for the region, the offset and the layout it was made for.
    struct TPiece {
        QRect To;
        qsizetype From;
        int Stride;
    };
    std::vector<TPiece> FPlan;
    QRegion FPlanRegion;
    QPoint FPlanFrom;
    quint64 FPlanLayout = ~quint64(0);
    bool FPlanFits = false;
};

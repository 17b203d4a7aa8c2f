#include "pipes/flowregions.h"

#include "pipes/coverregion.h"
#include "platform/draw.h"

#include <QWidget>

const QRegion& TFlowRegions::Update(const QWidget& panel, const QRegion& pipeRegion, const QRect& inner, int margin)
{
    // The controls are compared in place, without a list.
    bool same = FUpdateValid && inner == FInner;
    size_t seen = 0;
    for (QObject* o : panel.children()) {
        if (!same)
            break;
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden())
            same = seen < FCovered.size() && FCovered[seen++] == w->geometry();
    }
    if (!same || seen != FCovered.size()) {
        std::vector<QRect> covered;
        for (QObject* o : panel.children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden())
                covered.push_back(w->geometry());
        QRegion r = pipeRegion.translated(margin, margin).intersected(inner);
        for (const QRect& c : covered)
            r -= c;
        FUpdate = r;
        FCovered = std::move(covered);
        FInner = inner;
        FUpdateValid = true;
        ++FGeneration;
    }
    return FUpdate;
}

const QRegion& TFlowRegions::Moving(const TPipeLayout& layout, const TValues& values, const TValues& shown, int margin)
{
    if (FMovingBase == FGeneration && values == FMovingValues && shown == FMovingShown)
        return FMoving;
    // A live segment's band lies whole inside the pipe region (the region is made of the
    // bands), so it needs no cut by the region's round shapes, only by the controls over it:
    // that keeps the copy to a few rectangles. Joint boxes reach past their discs and are cut
    // by the region; they change only with their value.
    std::vector<QRect> live, changed;
    for (const TPipeBand& b : layout.Bands) {
        if (b.Source < 0 || b.Source >= TPipeNetwork::MaxValues)
            continue;
        if (values[b.Source] != shown[b.Source])
            changed.push_back(b.Rect);
        else if (values[b.Source] && !b.Joint)
            live.push_back(b.Rect);
    }
    QRegion r = platform::UniteRects(live).translated(margin, margin).intersected(FInner);
    for (const QRect& c : FCovered)
        r -= c;
    if (!changed.empty())
        r += platform::UniteRects(changed).translated(margin, margin).intersected(FUpdate);
    FMoving = r;
    FMovingValues = values;
    FMovingShown = shown;
    FMovingBase = FGeneration;
    return FMoving;
}

const QRegion& TFlowRegions::Cover(const QRegion& exact, const TPipeLayout& layout, int margin)
{
    if (FBackdropBase != FGeneration) {
        QRegion backdrop = QRegion(FInner) - layout.Region.translated(margin, margin);
        for (const QRect& c : FCovered)
            backdrop -= c;
        for (const QRect& l : layout.LabelBoxes)
            backdrop -= l.translated(margin, margin);
        FBackdrop = backdrop;
        FBackdropBase = FGeneration;
        FCoverBase = ~quint64(0);
    }
    if (FCoverBase != FGeneration || FCoverOf != exact) {
        FCover = CoverRegion(exact, exact + FBackdrop);
        FCoverOf = exact;
        FCoverBase = FGeneration;
    }
    return FCover;
}

#include "pipes/phaseshots.h"

#include "platform/draw.h"

#include <algorithm>
#include <cstring>

bool TPhaseShots::Restore(const TShotKey& key, int phase)
{
    if (!FKey || !(*FKey == key))
        return false;
    const auto shot = std::find_if(FShots.begin(), FShots.end(), [&](const TShot& s) { return s.Phase == phase; });
    if (shot == FShots.end())
        return false;
    FPending = shot - FShots.begin();
    return true;
}

void TPhaseShots::Settle(QImage& picture)
{
    if (FPending < 0)
        return;
    const QRgb* from = FShots[size_t(FPending)].Pixels.data();
    FPending = -1;
    uchar* bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    for (const QRect& r : FRects)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::memcpy(bits + y * stride + qsizetype(r.left()) * 4, from, size_t(r.width()) * 4);
            from += r.width();
        }
}

// A few rectangles of a paint that is not a tick's are looked up in the shot's rectangles
// directly, leaving the tick's plan as it is; a tick's plan is kept however few its rectangles
// are (looking them up on every tick cost a quarter of a tick on level 3).
bool TPhaseShots::CopyTo(uchar* to, qsizetype toStride, const QRegion& writes, const QPoint& from, bool tick)
{
    if (FPending < 0)
        return false;
    const std::vector<TPiece>* plan = &FPlan;
    std::vector<TPiece> direct;
    if (FPlanLayout != FLayout || FPlanFrom != from || FPlanRegion != writes) {
        const QRegion inPicture = writes.translated(from);
        const bool few = !tick && inPicture.rectCount() <= 16;
        std::vector<TPiece>& into = few ? direct : FPlan;
        into.clear();
        // The shot's rectangles do not overlap: a rectangle lies in them when their parts of it
        // add up to its area.
        qint64 missing = 0;
        for (const QRect& q : inPicture) {
            missing += qint64(q.width()) * q.height();
            qsizetype offset = 0;
            for (const QRect& r : FRects) {
                if (const QRect part = q & r; !part.isEmpty()) {
                    into.push_back({part,
                                    offset + qsizetype(part.top() - r.top()) * r.width() + (part.left() - r.left()),
                                    r.width()});
                    missing -= qint64(part.width()) * part.height();
                }
                offset += qsizetype(r.width()) * r.height();
            }
        }
        if (few) {
            if (missing != 0)
                return false;
            plan = &direct;
        } else {
            FPlanFits = missing == 0;
            FPlanRegion = writes;
            FPlanFrom = from;
            FPlanLayout = FLayout;
        }
    }
    if (plan == &FPlan && !FPlanFits)
        return false;
    const QRgb* pixels = FShots[size_t(FPending)].Pixels.data();
    for (const TPiece& piece : *plan) {
        const QRect r = piece.To.translated(-from);
        const QRgb* row = pixels + piece.From;
        for (int y = 0; y < r.height(); ++y, row += piece.Stride)
            std::memcpy(to + (r.top() + y) * toStride + qsizetype(r.left()) * 4, row, size_t(r.width()) * 4);
    }
    return true;
}

void TPhaseShots::Capture(const TShotKey& key, int phase, const QImage& picture, const std::vector<TPipeBand>& bands)
{
    if (!FKey || !(*FKey == key)) {
        FKey = key;
        FPending = -1;
        FShots.clear();
        FRects.clear();
        FArea = -1;
        return;
    }
    if (FArea < 0) {
        std::vector<QRect> live;
        for (const TPipeBand& b : bands)
            if (!b.Joint && b.Source >= 0 && b.Source < TPipeNetwork::MaxValues && key.Values[b.Source])
                live.push_back(b.Rect);
        const QRegion region = platform::UniteRects(live).intersected(picture.rect());
        FRects.assign(region.begin(), region.end());
        ++FLayout;
        FArea = 0;
        for (const QRect& r : FRects)
            FArea += qint64(r.width()) * r.height();
    }
    // A phase runs through at most 2 * TickLength values; past these bounds drawing is cheaper
    // than keeping them all.
    constexpr size_t kMaxShots = 64;
    constexpr qint64 kMaxPixels = 1 << 20;
    if (FArea <= 0 || FShots.size() >= kMaxShots || qint64(FShots.size() + 1) * FArea > kMaxPixels ||
        std::any_of(FShots.begin(), FShots.end(), [&](const TShot& s) { return s.Phase == phase; }))
        return;
    TShot shot{phase, std::vector<QRgb>(size_t(FArea))};
    QRgb* to = shot.Pixels.data();
    const uchar* bits = picture.constBits();
    const qsizetype stride = picture.bytesPerLine();
    for (const QRect& r : FRects)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::memcpy(to, bits + y * stride + qsizetype(r.left()) * 4, size_t(r.width()) * 4);
            to += r.width();
        }
    FShots.push_back(std::move(shot));
}

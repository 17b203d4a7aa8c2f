#include "pipes/coverregion.h"

#include "platform/draw.h"

#include <algorithm>
#include <vector>

namespace {

// The covering of a copy region: the region's bands (rows with the same spans, as QRegion keeps
// them) are widened over allowed pixels wherever that makes the repaint cheaper. A repaint's cost
// is counted in pixels: each rectangle costs TCoverCost::Rect (the X server handles each on its
// own), each row of a rectangle TCoverCost::Row (a row is copied on its own, twice, and starts a
// new cache line), and each pixel 1.
namespace cover {

struct TSpan {
    int L, R;  // inclusive
};
struct TBand {
    int Top, Bottom;  // inclusive
    std::vector<TSpan> Spans;
    qint64 Width() const
    {
        qint64 w = 0;
        for (const TSpan& s : Spans)
            w += s.R - s.L + 1;
        return w;
    }
    qint64 Height() const { return qint64(Bottom) - Top + 1; }
};

std::vector<TBand> Bands(const QRegion& r)
{
    std::vector<TBand> out;
    for (const QRect& q : r) {
        if (out.empty() || out.back().Top != q.top() || out.back().Bottom != q.bottom())
            out.push_back({q.top(), q.bottom(), {}});
        out.back().Spans.push_back({q.left(), q.right()});
    }
    return out;
}

qint64 Cost(const TBand& b, const TCoverCost& c)
{
    return qint64(b.Spans.size()) * (c.Rect + b.Height() * c.Row) + b.Width() * b.Height();
}

// Both span lists sorted; spans that overlap or touch become one.
std::vector<TSpan> Unite(const std::vector<TSpan>& a, const std::vector<TSpan>& b)
{
    std::vector<TSpan> out;
    out.reserve(a.size() + b.size());
    size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        const TSpan s = j == b.size() || (i < a.size() && a[i].L <= b[j].L) ? a[i++] : b[j++];
        if (!out.empty() && s.L <= out.back().R + 1)
            out.back().R = std::max(out.back().R, s.R);
        else
            out.push_back(s);
    }
    return out;
}

// Whether every row top..bottom of `allowed` holds the whole span.
bool Holds(const std::vector<TBand>& allowed, const TSpan& span, int top, int bottom)
{
    auto it = std::lower_bound(allowed.begin(), allowed.end(), top, [](const TBand& b, int y) { return b.Bottom < y; });
    for (int y = top; y <= bottom; y = (it++)->Bottom + 1) {
        if (it == allowed.end() || it->Top > y)
            return false;
        const auto after =
            std::upper_bound(it->Spans.begin(), it->Spans.end(), span.L, [](int x, const TSpan& s) { return x < s.L; });
        if (after == it->Spans.begin() || std::prev(after)->R < span.R)
            return false;
    }
    return true;
}

}  // namespace cover

}  // namespace

QRegion CoverRegion(const QRegion& exact, const QRegion& allowedRegion, const TCoverCost& cost)
{
    using namespace cover;
    std::vector<TBand> bands = Bands(exact);
    const std::vector<TBand> allowed = Bands(allowedRegion);
    // Every step saves at least one rectangle, so this ends within the region's count.
    for (bool changed = true; changed;) {
        changed = false;
        // Gaps between spans of one band: one rectangle and a row for each row saved.
        for (TBand& b : bands)
            for (size_t j = 0; j + 1 < b.Spans.size();) {
                const TSpan gap{b.Spans[j].R + 1, b.Spans[j + 1].L - 1};
                if ((qint64(gap.R) - gap.L + 1 - cost.Row) * b.Height() < cost.Rect &&
                    Holds(allowed, gap, b.Top, b.Bottom)) {
                    b.Spans[j].R = b.Spans[j + 1].R;
                    b.Spans.erase(b.Spans.begin() + qsizetype(j) + 1);
                    changed = true;
                } else {
                    ++j;
                }
            }
        // Two neighbouring bands (and the rows between them) as one band with the spans of both:
        // the pair that gains most first.
        size_t best = bands.size();
        qint64 bestGain = 0;
        std::vector<TSpan> bestSpans;
        for (size_t i = 0; i + 1 < bands.size(); ++i) {
            const TBand &a = bands[i], &b = bands[i + 1];
            TBand merged{a.Top, b.Bottom, Unite(a.Spans, b.Spans)};
            const qint64 gain = Cost(a, cost) + Cost(b, cost) - Cost(merged, cost);
            if (gain <= bestGain || merged.Spans.size() >= a.Spans.size() + b.Spans.size())
                continue;
            if (std::all_of(merged.Spans.begin(), merged.Spans.end(),
                            [&](const TSpan& s) { return Holds(allowed, s, a.Top, b.Bottom); })) {
                best = i;
                bestGain = gain;
                bestSpans = std::move(merged.Spans);
            }
        }
        if (best < bands.size()) {
            bands[best].Bottom = bands[best + 1].Bottom;
            bands[best].Spans = std::move(bestSpans);
            bands.erase(bands.begin() + qsizetype(best) + 1);
            changed = true;
        }
    }
    std::vector<QRect> rects;
    for (const TBand& b : bands)
        for (const TSpan& s : b.Spans)
            rects.push_back(QRect(QPoint(s.L, b.Top), QPoint(s.R, b.Bottom)));
    return platform::UniteRects(rects);
}

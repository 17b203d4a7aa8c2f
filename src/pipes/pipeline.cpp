#include "pipes/pipeline.h"

#include "platform/draw.h"
#include "platform/errorreport.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Coordinates are worked out in 64 bits and kept this far around the picture when drawn.
constexpr qint64 kFar = 1 << 20;

int Clip(qint64 v)
{
    return int(std::clamp<qint64>(v, -kFar, kFar));
}

const QColor kBlack(0, 0, 0);

// The joint (disc with its outline, then the black ring) and the rings, drawn once and stamped.
const platform::TStamp& JointStamp()
{
    static const platform::TStamp s = platform::MakeStamp({-6, -6}, {12, 12}, [](platform::TCanvas& c) {
        c.Ellipse(1, 1, 11, 11, platform::StampMarker(2), platform::StampMarker(3));
        c.Ellipse(0, 0, 12, 12, platform::StampMarker(1), QColor());
    });
    return s;
}

const platform::TStamp& RingStamp()
{
    static const platform::TStamp s = platform::MakeStamp({-12, -12}, {25, 25}, [](platform::TCanvas& c) {
        for (int r : {1, 2, 3, 4, 5, 7, 9, 12})
            c.Ellipse(12 - r, 12 - r, 12 + r + 1, 12 + r + 1, platform::StampMarker(1), QColor());
    });
    return s;
}

// Tracing the outline of every joint and ring was most of drawing a long scheme: each shape is
// traced once and moved into place. Moved, these two sizes are the traced shapes pixel for pixel
// (checked over every place within kMovedShapes of the origin); farther off they are traced.
constexpr int kMovedShapes = 8192;

// Adds the shape's rectangles to rects.
void AddRoundShape(std::vector<QRect>& rects, int left, int top, int size)
{
    if (left < -kMovedShapes || top < -kMovedShapes || left > kMovedShapes - size || top > kMovedShapes - size ||
        (size != 12 && size != 25)) {
        const QRegion traced = platform::EllipseRegion(left, top, left + size, top + size);
        rects.insert(rects.end(), traced.begin(), traced.end());
        return;
    }
    static const QRegion joint = platform::EllipseRegion(0, 0, 12, 12);
    static const QRegion ring = platform::EllipseRegion(0, 0, 25, 25);
    for (const QRect& r : size == 12 ? joint : ring)
        rects.push_back(r.translated(left, top));
}

// Frame3D of the panel: width lines, top-left in one colour and bottom-right in the other.
void Frame3D(QPainter& p, QRect& r, const QColor& topLeft, const QColor& bottomRight, int width)
{
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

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

// What the shots of the live pipes depend on besides the phase.
struct TgwPipeline::TShotKey {
    quint64 Generation;
    quint64 Build;
    int TickLength;
    std::array<bool, TPipeNetwork::MaxValues> Values;
    QRgb Flow, Alt, Joint;
    bool operator==(const TShotKey&) const = default;
};

TgwPipeline::TgwPipeline(std::unique_ptr<TPipeNetwork> network, QWidget* parent)
    : QWidget(parent), FNetwork(network ? std::move(network) : std::make_unique<TPipeNetwork>())
{
    FBkColor = palette().color(QPalette::Button);
    FColor = FBkColor;
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(50, 50);
    FNetwork->SetView(this);
}

TgwPipeline::~TgwPipeline()
{
    FNetwork->SetView(nullptr);
    // Child controls (the gates' views) go first, while the models they show still exist.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TgwPipeline::SetPipeWidth(int v)
{
    v = std::max(v, 1);
    if (v == FPipeWidth)
        return;
    FPipeWidth = v;
    FNetwork->Rebuild();
}

void TgwPipeline::SetFlowColor(const QColor& v)
{
    if (v == FFlowColor)
        return;
    FFlowColor = v;
    FCopyAll = true;
    FNetwork->RedrawFlow();
}

void TgwPipeline::SetAltColor(const QColor& v)
{
    if (v == FAltColor)
        return;
    FAltColor = v;
    FCopyAll = true;
    FNetwork->RedrawFlow();
}

void TgwPipeline::SetJointColor(const QColor& v)
{
    if (v == FJointColor)
        return;
    FJointColor = v;
    FCopyAll = true;
    FNetwork->RedrawFlow();
}

void TgwPipeline::SetBkColor(const QColor& v)
{
    if (v == FBkColor)
        return;
    FBkColor = v;
    FNetwork->Rebuild();
}

void TgwPipeline::SetBkBitmap(const QImage& v)
{
    FBkBitmap = v.isNull() ? QImage() : v.convertToFormat(QImage::Format_RGB32);
    if (FBkBitmap.width() >= 1 && FBkBitmap.height() >= 1)
        FBkColor = QColor(FBkBitmap.pixel(0, 0));
    FNetwork->Rebuild();
}

void TgwPipeline::SetHasLabels(bool v)
{
    if (v == FHasLabels)
        return;
    FHasLabels = v;
    FNetwork->Rebuild();
}

void TgwPipeline::SetColor(const QColor& v)
{
    if (v == FColor)
        return;
    FColor = v;
    update();
}

void TgwPipeline::EnsurePicture()
{
    if (FPicture.size() != size()) {
        FPicture = QImage(size(), QImage::Format_RGB32);
        FPendingShot = -1;
        FDrawnAll = true;
        ++FPictureGeneration;
    }
}

void TgwPipeline::NoteDrawn(const QRect& r)
{
    if (FDrawnAll || r.isEmpty())
        return;
    FDrawnArea += qint64(r.width()) * r.height();
    // Past the picture's own area one copy of the whole is cheaper than the boxes.
    if (FDrawnArea >= qint64(FPicture.width()) * FPicture.height()) {
        FDrawnAll = true;
        FDrawn.clear();
        return;
    }
    FDrawn.push_back(r);
}

void TgwPipeline::FillBackground()
{
    EnsurePicture();
    SettleShot();
    ++FPictureGeneration;
    // Tiling the whole panel is most of a level's load; the tiled picture is kept and copied
    // until the size, the tile or the colour changes.
    const bool tiled = FBkBitmap.width() != 0;
    const qint64 key = tiled ? FBkBitmap.cacheKey() : 0;
    const bool rebuilt =
        FBackground.size() != FPicture.size() || FBackgroundKey != key || (!tiled && FBackgroundColor != FBkColor);
    if (rebuilt) {
        FBackground = QImage(FPicture.size(), QImage::Format_RGB32);
        platform::TCanvas c(&FBackground);
        if (tiled)
            c.FillTiled(0, 0, FBackground.width(), FBackground.height(), FBkBitmap);
        else
            c.FillRect(0, 0, FBackground.width(), FBackground.height(), FBkColor);
        FBackgroundKey = key;
        FBackgroundColor = FBkColor;
    }
    if (!FBackground.isNull() && FBackground.size() == FPicture.size()) {
        uchar* to = FPicture.bits();
        const uchar* from = FBackground.constBits();
        if (rebuilt || FDrawnAll) {
            std::memcpy(to, from, size_t(FBackground.sizeInBytes()));
        } else {
            // Both pictures are RGB32 of one size, so they share the line length.
            const qsizetype stride = FBackground.bytesPerLine();
            for (const QRect& r : FDrawn)
                for (int y = r.top(); y <= r.bottom(); ++y) {
                    const qsizetype at = y * stride + qsizetype(r.left()) * 4;
                    std::memcpy(to + at, from + at, size_t(r.width()) * 4);
                }
        }
    }
    FDrawn.clear();
    FDrawnArea = 0;
    FDrawnAll = false;
}

// What one drawing pass works with: the picture, the band's measures, the colours, and in a
// full draw the rectangles and round shapes that make up the new pipe region.
struct TgwPipeline::TPass {
    platform::TPixelCanvas Canvas;
    QRect Bounds;
    qint64 EdgeOffset;  // from the centre line to each edge line
    qint64 FillHalf;    // half-width of the fill inside the edges
    qint64 Tick;        // half a period of the dash pattern
    qint64 Phase;
    QRgb Black, Flow, Alt;
    bool Full;
    std::vector<QRect> Rects;  // the bands, rings and joints, united once at the end
    QRect Band;                // the segment being drawn; its pieces join into one band
    QRect Touched;             // all the segment's drawing, its edges too

    void Edge(qint64 x1, qint64 y1, qint64 x2, qint64 y2)
    {
        Canvas.Line(x1, y1, x2, y2, Black);
        if (Full)
            Touched |= platform::ExclRect(Clip(std::min(x1, x2)), Clip(std::min(y1, y2)), Clip(std::max(x1, x2)) + 1,
                                          Clip(std::max(y1, y2)) + 1) &
                       Bounds;
    }
    // A ring's or joint's round shape joins the region as the rectangles it is made of.
    void AddRound(int left, int top, int size) { AddRoundShape(Rects, left, top, size); }
    void Fill(qint64 left, qint64 top, qint64 right, qint64 bottom, QRgb color)
    {
        Canvas.FillRect(left, top, right, bottom, color);
        if (Full) {
            const QRect r = platform::ExclRect(Clip(left), Clip(top), Clip(right), Clip(bottom)) & Bounds;
            Band |= r;
            Touched |= r;
        }
    }
};

namespace {

using TPass = TgwPipeline::TPass;

// Where a segment's dash pattern stands: the pixels left in the current dash, and whether that
// dash shows the flow colour.
struct TDash {
    qint64 Left;
    bool On;
};

TDash FirstDash(const TPass& pass, const TPipeElement& e)
{
    const qint64 period = 2 * pass.Tick;
    qint64 left = pass.Phase + e.PhaseOrigin - period;
    if (left <= 0)
        left += period;
    if (left <= 0)
        left = period;
    return {left, left > pass.Tick};
}

void Advance(TPipeElementKind kind, qint64& x, qint64& y, qint64 by)
{
    switch (kind) {
    case pkUp: y -= by; break;
    case pkDown: y += by; break;
    case pkLeft: x -= by; break;
    default: x += by; break;
    }
}

// The two edge lines of a segment that runs straight on from the one before it.
void DrawStraightEdges(TPass& pass, const TPipeElement& e)
{
    const qint64 x = e.X, y = e.Y, len = e.Length, w = pass.EdgeOffset;
    switch (e.Kind) {
    case pkUp:
        pass.Edge(x - w, y, x - w, y - len - 1);
        pass.Edge(x + w, y, x + w, y - len - 1);
        break;
    case pkDown:
        pass.Edge(x - w, y, x - w, y + len + 1);
        pass.Edge(x + w, y, x + w, y + len + 1);
        break;
    case pkLeft:
        pass.Edge(x, y - w, x - len - 1, y - w);
        pass.Edge(x, y + w, x - len - 1, y + w);
        break;
    default:
        pass.Edge(x, y - w, x + len + 1, y - w);
        pass.Edge(x, y + w, x + len + 1, y + w);
        break;
    }
}

// A segment that turns: the cap across the band behind the turn, then the edge lines from the
// corner, the outer one starting at the cap and the inner one at the other corner.
void DrawTurnEdges(TPass& pass, const TPipeElement& e)
{
    const qint64 x = e.X, y = e.Y, len = e.Length, w = pass.EdgeOffset;
    const TPipeElementKind from = e.PrevKind;
    switch (e.Kind) {
    case pkUp:
        pass.Edge(x - w, y + w, x + w + 1, y + w);
        if (from == pkRight) {
            pass.Edge(x - w, y - w, x - w, y - len - 1);
            pass.Edge(x + w, y + w, x + w, y - len - 1);
        } else {
            pass.Edge(x - w, y + w, x - w, y - len - 1);
            pass.Edge(x + w, y - w, x + w, y - len - 1);
        }
        break;
    case pkDown:
        pass.Edge(x - w, y - w, x + w + 1, y - w);
        if (from == pkRight) {
            pass.Edge(x - w, y + w, x - w, y + len + 1);
            pass.Edge(x + w, y - w, x + w, y + len + 1);
        } else {
            pass.Edge(x - w, y - w, x - w, y + len + 1);
            pass.Edge(x + w, y + w, x + w, y + len + 1);
        }
        break;
    case pkLeft:
        pass.Edge(x + w, y - w, x + w, y + w + 1);
        if (from == pkUp) {
            pass.Edge(x + w, y - w, x - len - 1, y - w);
            pass.Edge(x - w, y + w, x - len - 1, y + w);
        } else {
            pass.Edge(x - w, y - w, x - len - 1, y - w);
            pass.Edge(x + w, y + w, x - len - 1, y + w);
        }
        break;
    default:
        pass.Edge(x - w, y - w, x - w, y + w + 1);
        if (from == pkUp) {
            pass.Edge(x - w, y - w, x + len + 1, y - w);
            pass.Edge(x + w, y + w, x + len + 1, y + w);
        } else {
            pass.Edge(x + w, y - w, x + len + 1, y - w);
            pass.Edge(x - w, y + w, x + len + 1, y + w);
        }
        break;
    }
}

void DrawSegmentEdges(TPass& pass, const TPipeElement& e)
{
    if (e.Kind == e.PrevKind || e.PrevKind >= pkJoint)
        DrawStraightEdges(pass, e);
    if (e.Kind != e.PrevKind && e.PrevKind != pkSource)
        DrawTurnEdges(pass, e);
}

// One dash piece of n pixels from (x, y); the last piece of a segment that does not end at a
// terminal reaches on by the cap (the fill's half-width) to fill the corner ahead.
void FillPiece(TPass& pass, TPipeElementKind kind, qint64 x, qint64 y, qint64 n, qint64 cap, QRgb color)
{
    const qint64 h = pass.FillHalf;
    switch (kind) {
    case pkUp: pass.Fill(x - h, y - n - cap, x + h + 1, y, color); break;
    case pkDown: pass.Fill(x - h, y, x + h + 1, y + n + cap + (cap > 0 ? 1 : 0), color); break;
    case pkLeft: pass.Fill(x - n - cap, y - h, x + 1, y + h + 1, color); break;
    default: pass.Fill(x, y - h, x + n + 1 + cap, y + h + 1, color); break;
    }
}

// The dashed fill in pieces. Long stretches outside the picture are passed over in whole
// periods of the pattern (2 * Tick pixels leave the dash as it was).
void DrawDashedFill(TPass& pass, const TPipeElement& e, bool carries)
{
    const TPipeElementKind kind = e.Kind;
    const qint64 tick = pass.Tick, period = 2 * tick;
    const bool vertical = kind == pkUp || kind == pkDown;
    const bool forward = kind == pkRight || kind == pkDown;
    const qint64 along = vertical ? e.Y : e.X, across = vertical ? e.X : e.Y;
    const qint64 size = vertical ? pass.Bounds.height() : pass.Bounds.width();
    const qint64 acrossSize = vertical ? pass.Bounds.width() : pass.Bounds.height();
    const qint64 pad = pass.FillHalf + 2;
    if (across < -pad || across > acrossSize + pad)
        return;
    const qint64 beforeVisible = forward ? -along - pad : along - size - pad;
    const qint64 untilGone = forward ? size - along + pad : along + pad;

    TDash dash = FirstDash(pass, e);
    qint64 x = e.X, y = e.Y, remaining = e.Length, travelled = 0;
    bool skipped = false;
    do {
        // The pattern repeats every period only once the dash is within one period, which
        // after a Tick change takes the first piece.
        if (!skipped && dash.Left <= period) {
            skipped = true;
            const qint64 ahead = beforeVisible - travelled;
            if (remaining > 0 && ahead > 4 * tick) {
                const qint64 skip = std::min((ahead - period) / period, (remaining - 1) / period) * period;
                travelled += skip;
                remaining -= skip;
                Advance(kind, x, y, skip);
            }
        }
        qint64 n = dash.Left > tick ? dash.Left - tick : dash.Left;
        if (n > remaining)
            n = remaining;
        dash.Left -= n;
        if (dash.Left == 0)
            dash.Left = period;
        const bool last = n == remaining;
        const qint64 cap = last && !e.EndsAtTerminal ? pass.FillHalf : 0;
        FillPiece(pass, kind, x, y, n, cap, dash.On && carries ? pass.Flow : pass.Alt);
        Advance(kind, x, y, n);
        if (dash.Left % tick == 0)
            dash.On = !dash.On;
        remaining -= n;
        travelled += n;
    } while (remaining > 0 && travelled <= untilGone);
}

}  // namespace

void TgwPipeline::DrawNetwork(bool full)
{
    EnsurePicture();
    // A shot restored under the same key replaces the one pending; drawing needs the picture whole.
    if (full)
        ++FPictureGeneration;
    else if (RestoreShot())
        return;
    SettleShot();
    TPass pass{platform::TPixelCanvas(FPicture),
               FPicture.rect(),
               FPipeWidth / 2,
               FPipeWidth / 2 - 1,
               FNetwork->TickLength(),
               FNetwork->Phase(),
               kBlack.rgb(),
               FFlowColor.rgb(),
               FAltColor.rgb(),
               full,
               {},
               {},
               {}};

    // Keeps whatever was drawn before a failure as the region, as a full draw replaces it.
    struct TRegionCommit {
        TgwPipeline* self;
        TPass& pass;
        ~TRegionCommit()
        {
            if (pass.Full) {
                self->NoteDrawn(pass.Touched);
                self->FRegion = platform::UniteRects(pass.Rects);
                self->FFlowCacheValid = false;
                self->FCopyAll = true;
            }
        }
    } commit{this, pass};
    if (full) {
        FBands.clear();
        FLabelBoxes.clear();
        FDrawnBuild = FNetwork->BuildCount();
    } else if (FDrawnBuild != FNetwork->BuildCount()) {
        // Elements built since the last full draw may lie outside the boxes noted then.
        FDrawnAll = true;
    }

    DrawSegmentsAndRings(pass);
    DrawJoints(pass);
    if (full && FHasLabels)
        DrawLabels();
    if (!full)
        CaptureShot();
}

TgwPipeline::TShotKey TgwPipeline::ShotKey() const
{
    return {FPictureGeneration, FNetwork->BuildCount(), FNetwork->TickLength(), FNetwork->SourceValues(),
            FFlowColor.rgb(),   FAltColor.rgb(),        FJointColor.rgb()};
}

// A flow redraw draws every pipe over what the last full draw left, and only the dashes of the
// pipes with current depend on the phase; they lie inside those pipes' bands. So once the key
// holds, the bands' pixels at a phase are the ones the last redraw at that phase left.
bool TgwPipeline::RestoreShot()
{
    if (!FShotKey || FDrawnBuild != FNetwork->BuildCount() || !(*FShotKey == ShotKey()))
        return false;
    const int phase = FNetwork->Phase();
    const auto shot = std::find_if(FShots.begin(), FShots.end(), [&](const TShot& s) { return s.Phase == phase; });
    if (shot == FShots.end())
        return false;
    FPendingShot = shot - FShots.begin();
    return true;
}

const QImage& TgwPipeline::Picture() const
{
    SettleShot();
    return FPicture;
}

void TgwPipeline::SettleShot() const
{
    if (FPendingShot < 0)
        return;
    const QRgb* from = FShots[size_t(FPendingShot)].Pixels.data();
    FPendingShot = -1;
    uchar* bits = FPicture.bits();
    const qsizetype stride = FPicture.bytesPerLine();
    for (const QRect& r : FShotRects)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::memcpy(bits + y * stride + qsizetype(r.left()) * 4, from, size_t(r.width()) * 4);
            from += r.width();
        }
}

// Copies the pending shot's pixels of `writes` (device coordinates; `from` takes them to the
// picture's) when they all lie in the shot; false leaves the device as it was. A tick's region
// repeats, so how it maps onto the shot is kept; a few rectangles of another paint are looked
// up in the shot's rectangles directly.
bool TgwPipeline::CopyShotToDevice(uchar* to, qsizetype toStride, const QRegion& writes, const QPoint& from) const
{
    if (FPendingShot < 0)
        return false;
    const std::vector<TShotPiece>* plan = &FShotPlan;
    std::vector<TShotPiece> direct;
    if (FShotPlanLayout != FShotLayout || FShotPlanFrom != from || FShotPlanRegion != writes) {
        const QRegion inPicture = writes.translated(from);
        const bool few = inPicture.rectCount() <= 16;
        std::vector<TShotPiece>& into = few ? direct : FShotPlan;
        into.clear();
        // The shot's rectangles do not overlap: a rectangle lies in them when their parts of it
        // add up to its area.
        qint64 missing = 0;
        for (const QRect& q : inPicture) {
            missing += qint64(q.width()) * q.height();
            qsizetype offset = 0;
            for (const QRect& r : FShotRects) {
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
            FShotPlanFits = missing == 0;
            FShotPlanRegion = writes;
            FShotPlanFrom = from;
            FShotPlanLayout = FShotLayout;
        }
    }
    if (plan == &FShotPlan && !FShotPlanFits)
        return false;
    const QRgb* pixels = FShots[size_t(FPendingShot)].Pixels.data();
    for (const TShotPiece& piece : *plan) {
        const QRect r = piece.To.translated(-from);
        const QRgb* row = pixels + piece.From;
        for (int y = 0; y < r.height(); ++y, row += piece.Stride)
            std::memcpy(to + (r.top() + y) * toStride + qsizetype(r.left()) * 4, row, size_t(r.width()) * 4);
    }
    return true;
}

void TgwPipeline::CaptureShot()
{
    if (FDrawnBuild != FNetwork->BuildCount())
        return;
    const TShotKey key = ShotKey();
    if (!FShotKey || !(*FShotKey == key)) {
        // Values settle through many redraws after a click; keeping starts with the second
        // redraw under one key, which in play is the first tick after them.
        FShotKey = std::make_unique<TShotKey>(key);
        FPendingShot = -1;
        FShots.clear();
        FShotRects.clear();
        FShotArea = -1;
        return;
    }
    if (FShotArea < 0) {
        std::vector<QRect> live;
        for (const TBand& b : FBands)
            if (!b.Joint && b.Source >= 0 && b.Source < TPipeNetwork::MaxValues && key.Values[b.Source])
                live.push_back(b.Rect);
        const QRegion region = platform::UniteRects(live).intersected(FPicture.rect());
        FShotRects.assign(region.begin(), region.end());
        ++FShotLayout;
        FShotArea = 0;
        for (const QRect& r : FShotRects)
            FShotArea += qint64(r.width()) * r.height();
    }
    // A phase runs through at most 2 * TickLength values; past these bounds drawing is cheaper
    // than keeping them all.
    constexpr size_t kMaxShots = 64;
    constexpr qint64 kMaxPixels = 1 << 20;
    const int phase = FNetwork->Phase();
    if (FShotArea <= 0 || FShots.size() >= kMaxShots || qint64(FShots.size() + 1) * FShotArea > kMaxPixels ||
        std::any_of(FShots.begin(), FShots.end(), [&](const TShot& s) { return s.Phase == phase; }))
        return;
    TShot shot{phase, std::vector<QRgb>(size_t(FShotArea))};
    QRgb* to = shot.Pixels.data();
    const uchar* bits = FPicture.constBits();
    const qsizetype stride = FPicture.bytesPerLine();
    for (const QRect& r : FShotRects)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::memcpy(to, bits + y * stride + qsizetype(r.left()) * 4, size_t(r.width()) * 4);
            to += r.width();
        }
    FShots.push_back(std::move(shot));
}

void TgwPipeline::DrawSegmentsAndRings(TPass& pass)
{
    const TPipeNetwork& net = *FNetwork;
    const auto& els = net.Elements();
    // A ring is stamped once the segment after it is drawn, over that segment's start.
    bool ringPending = false;
    for (size_t i = 0; i < els.size(); ++i) {
        const TPipeElement& e = els[i];
        if (e.Kind == pkRing) {
            ringPending = true;
            continue;
        }
        if (e.Kind == pkJoint)
            continue;
        pass.Band = QRect();
        DrawSegmentEdges(pass, e);
        DrawDashedFill(pass, e, net.Inputs(e.Source));
        if (pass.Full) {
            if (!pass.Band.isEmpty()) {
                pass.Rects.push_back(pass.Band);
                FBands.push_back({pass.Band, e.Source, false});
            }
            NoteDrawn(pass.Touched);
            pass.Touched = QRect();
        }
        if (ringPending) {
            const TPipeElement& ring = els[i - 1];
            pass.Canvas.Stamp(RingStamp(), ring.X, ring.Y, {FBkColor.rgb()});
            if (pass.Full) {
                const int l = Clip(qint64(ring.X) - 12), t = Clip(qint64(ring.Y) - 12);
                const int r = Clip(qint64(ring.X) + 13), b = Clip(qint64(ring.Y) + 13);
                if (r - l == 25 && b - t == 25) {
                    pass.AddRound(l, t, 25);
                } else {
                    const QRegion traced = platform::EllipseRegion(l, t, r, b);
                    pass.Rects.insert(pass.Rects.end(), traced.begin(), traced.end());
                }
                NoteDrawn(platform::ExclRect(l, t, r, b) & pass.Bounds);
            }
            ringPending = false;
        }
    }
}

void TgwPipeline::DrawJoints(TPass& pass)
{
    const TPipeNetwork& net = *FNetwork;
    for (const TPipeElement& e : net.Elements()) {
        if (e.Kind != pkJoint)
            continue;
        const bool carries = net.Inputs(e.Source);
        const int x = Clip(e.X), y = Clip(e.Y);
        pass.Canvas.Stamp(JointStamp(), x, y, {pass.Black, FJointColor.rgb(), carries ? pass.Flow : pass.Alt});
        if (pass.Full) {
            const QRect box = platform::ExclRect(x - 6, y - 6, x + 6, y + 6);
            pass.AddRound(x - 6, y - 6, 12);
            FBands.push_back({box, e.Source, true});
            NoteDrawn(box & pass.Bounds);
        }
    }
}

void TgwPipeline::DrawLabels()
{
    const TPipeNetwork& net = *FNetwork;
    // Text may reach past its box; the next fill copies the whole background back.
    FDrawnAll = true;
    platform::TCanvas canvas(&FPicture);
    canvas.Painter().setFont(font());
    const QFontMetrics fm(font());
    const int margin = net.Margin();
    // Source and terminal names sit centred above their point, joint names to the right; a
    // label is kept inside the panel's width.
    const auto label = [&](const QString& text, qint64 x, qint64 y, bool joint) {
        const int textWidth = fm.horizontalAdvance(text), textHeight = fm.height();
        qint64 left = joint ? x + FPipeWidth : x - textWidth / 2 - 2;
        const qint64 top = y - FPipeWidth / 2 - 3 - textHeight;
        if (left < 2)
            left = 2;
        const qint64 excess = left + textWidth + 2 + 2 * margin - width();
        if (excess > 0)
            left -= excess;
        const int l = Clip(left), t = Clip(top);
        canvas.Rectangle(l - 2, t - 2, l + textWidth + 2, t + textHeight + 2, kBlack, FJointColor);
        canvas.TextOut(l, t, text, kBlack);
        // Glyphs may reach past their box; a pixel round their ink holds what smoothing adds.
        FLabelBoxes.push_back(platform::ExclRect(l - 2, t - 2, l + textWidth + 2, t + textHeight + 2) |
                              fm.boundingRect(text).translated(l, t + fm.ascent()).adjusted(-1, -1, 1, 1));
    };
    for (const TPipePoint& p : net.Sources())
        if (!p.Name.isEmpty())
            label(p.Name, p.X(), p.Y(), false);
    for (const TPipePoint& p : net.Terminals())
        if (!p.Name.isEmpty())
            label(p.Name, p.X(), p.Y(), false);
    for (size_t j = 0; j < net.Joints().size(); ++j)
        if (!net.Joints()[j].Name.isEmpty()) {
            const TPipeElement& e = net.JointElement(int(j));
            label(net.Joints()[j].Name, e.X, e.Y, true);
        }
}

QRegion TgwPipeline::FlowUpdateRegion() const
{
    const int m = FNetwork->Margin();
    // Every tick asks for it; work it out again only when the pipes, the frame or the
    // controls over them have changed. The controls are compared in place, without a list.
    const QRect inner(m, m, width() - 2 * m, height() - 2 * m);
    bool same = FFlowCacheValid && inner == FFlowInner;
    size_t seen = 0;
    for (QObject* o : children()) {
        if (!same)
            break;
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden())
            same = seen < FFlowCovered.size() && FFlowCovered[seen++] == w->geometry();
    }
    if (!same || seen != FFlowCovered.size()) {
        std::vector<QRect> covered;
        for (QObject* o : children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden())
                covered.push_back(w->geometry());
        QRegion r = FRegion.translated(m, m).intersected(inner);
        for (const QRect& c : covered)
            r -= c;
        FFlowCache = r;
        FFlowCovered = std::move(covered);
        FFlowInner = inner;
        FFlowCacheValid = true;
        ++FFlowGeneration;
    }
    return FFlowCache;
}

QRegion TgwPipeline::FlowCopyRegion() const
{
    const QRegion& all = FlowUpdateRegion();
    if (FCopyAll)
        return all;
    const auto& values = FNetwork->SourceValues();
    if (!FMovingValid || values != FMovingValues || FShownValues != FMovingShown || FMovingBase != FFlowGeneration) {
        // A live segment's band lies whole inside the pipe region (the region is made of the
        // bands), so it needs no cut by the region's round shapes, only by the controls over it:
        // that keeps the copy to a few rectangles. Joint boxes reach past their discs and are
        // cut by the region; they change only with their value.
        std::vector<QRect> live, changed;
        for (const TBand& b : FBands) {
            if (b.Source < 0 || b.Source >= TPipeNetwork::MaxValues)
                continue;
            if (values[b.Source] != FShownValues[b.Source])
                changed.push_back(b.Rect);
            else if (values[b.Source] && !b.Joint)
                live.push_back(b.Rect);
        }
        const int m = FNetwork->Margin();
        QRegion r = platform::UniteRects(live).translated(m, m).intersected(FFlowInner);
        for (const QRect& c : FFlowCovered)
            r -= c;
        if (!changed.empty())
            r += platform::UniteRects(changed).translated(m, m).intersected(all);
        FMoving = r;
        FMovingValues = values;
        FMovingShown = FShownValues;
        FMovingBase = FFlowGeneration;
        FMovingValid = true;
    }
    return FMoving;
}

QRegion TgwPipeline::FlowPaintRegion(const QRegion& exact) const
{
    // Outside the pipes the picture may hold what the screen does not show yet (a build that
    // failed half-way, elements built since the last full draw).
    if (exact.isEmpty() || FShownGeneration != FPictureGeneration || FDrawnBuild != FNetwork->BuildCount())
        return exact;
    if (FBackdropBase != FFlowGeneration) {
        const int m = FNetwork->Margin();
        QRegion backdrop = QRegion(FFlowInner) - FRegion.translated(m, m);
        for (const QRect& c : FFlowCovered)
            backdrop -= c;
        for (const QRect& l : FLabelBoxes)
            backdrop -= l.translated(m, m);
        FBackdrop = backdrop;
        FBackdropBase = FFlowGeneration;
        FCoverBase = ~quint64(0);
    }
    if (FCoverBase != FFlowGeneration || FCoverOf != exact) {
        FCover = CoverRegion(exact, exact + FBackdrop);
        FCoverOf = exact;
        FCoverBase = FFlowGeneration;
    }
    return FCover;
}

void TgwPipeline::ShowPicture(bool clipped)
{
    if (clipped) {
        // Values settle through many redraws after a click, each copying other pipes; the
        // covering is worked out once a copy repeats, as it does from the second tick on.
        const QRegion exact = FlowCopyRegion();
        if (exact == FLastCopy) {
            const QRegion cover = FlowPaintRegion(exact);
            update(cover);
            if (cover != exact) {
                FAskedCover += cover;
                FAskedCopy += exact;
            }
        } else {
            update(exact);
            FAskedOther = true;
        }
        FLastCopy = exact;
        FCopyAll = false;
    } else {
        update();
        FAskedOther = true;
        FShownGeneration = FPictureGeneration;
    }
    FShownValues = FNetwork->SourceValues();
}

void TgwPipeline::FrameChanged()
{
    update();
}

// Painting into a window's own picture at its scale, the copy of an opaque picture into the
// painted region is a plain copy of rows; QPainter spends more on each of a tick's many small
// rectangles than the copy itself takes. Anything else (a scaled window, a pixmap, a printer)
// goes through the painter.
bool TgwPipeline::CopyToDevice(QPainter& p, const QRegion& region) const
{
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* target = static_cast<QImage*>(device);
    const QTransform t = p.deviceTransform();
    if (!platform::PaintsPixelForPixel(p) || target->devicePixelRatio() != 1.0 ||
        FPicture.format() != QImage::Format_RGB32 ||
        (target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const int m = FNetwork->Margin();
    if (!FPicture.rect().contains(region.boundingRect().translated(-m, -m)))
        return false;
    const QPoint shift(int(t.dx()), int(t.dy()));
    // Where the painter may write: the system clip, in the device's own coordinates. A tick
    // paints the same region under the same clip every time, and intersecting two regions of
    // many rectangles costs more than comparing them.
    const QRegion clip = engine->systemClip();
    if (FWritesOf != region || FWritesClip != clip || FWritesShift != shift || FWritesBounds != target->rect()) {
        FWrites = region.translated(shift) & target->rect();
        if (!clip.isEmpty())
            FWrites &= clip;
        FWritesOf = region;
        FWritesClip = clip;
        FWritesShift = shift;
        FWritesBounds = target->rect();
    }
    CopyPixels(*target, FWrites, -shift - QPoint(m, m));
    return true;
}

// Copies the picture's pixels of `writes` (the target's coordinates; `from` takes them to the
// picture's) into a 32-bit target.
void TgwPipeline::CopyPixels(QImage& target, const QRegion& writes, const QPoint& from) const
{
    const qsizetype toStride = target.bytesPerLine(), fromStride = FPicture.bytesPerLine();
    uchar* to = target.bits();
    // A tick copies the phase's kept pixels straight from where they are kept.
    if (CopyShotToDevice(to, toStride, writes, from))
        return;
    SettleShot();
    const uchar* bits = FPicture.constBits();
    for (const QRect& r : writes) {
        const QRect src = r.translated(from);
        for (int y = 0; y < r.height(); ++y)
            std::memcpy(to + (r.top() + y) * toStride + qsizetype(r.left()) * 4,
                        bits + (src.top() + y) * fromStride + qsizetype(src.left()) * 4, size_t(r.width()) * 4);
    }
}

// A control lying over the panel (a later sibling of it or of a control it lies in) is painted
// over it after it, so the window's picture there holds more than the panel's own last paint.
bool TgwPipeline::OverlappedFromAbove() const
{
    const QWidget* w = this;
    QRect box = rect();
    while (!w->isWindow() && w->parentWidget()) {
        box = box.translated(w->pos()) & w->parentWidget()->rect();
        const QObjectList& siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i > 0 && i < siblings.size(); ++i)
            if (auto* s = qobject_cast<const QWidget*>(siblings[i]);
                s && !s->isWindow() && s->isVisible() && s->geometry().intersects(box))
                return true;
        w = w->parentWidget();
    }
    return false;
}

void TgwPipeline::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const int m = FNetwork->Margin();
    const QRect inner(m, m, width() - 2 * m, height() - 2 * m);
    // A paint of just the coverings asked for since the last paint finds the backdrop in the
    // window's picture as the last full paint left it: only the copy regions need copying.
    // Anything else asked for or exposed in between makes the region differ.
    QRegion copy = event->region() & inner;
    if (!FAskedOther && !FAskedCover.isEmpty() && event->region() == FAskedCover && !OverlappedFromAbove())
        copy = FAskedCopy & inner;
    FAskedCover = FAskedCopy = QRegion();
    FAskedOther = false;
    if (!FPicture.isNull() && inner.width() > 0 && inner.height() > 0) {
        // Rectangle by rectangle: a flow redraw's region is many small pieces, and one clipped
        // copy of the whole picture costs far more than copying just those.
        if (!CopyToDevice(p, copy)) {
            SettleShot();
            for (const QRect& r : event->region()) {
                const QRect part = r & inner;
                if (!part.isEmpty())
                    p.drawImage(part.topLeft(), FPicture, part.translated(-m, -m));
            }
        }
    } else {
        p.fillRect(inner, FBkColor);
    }

    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    QRect r = rect();
    const auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        const bool lowered = cut == bvLowered;
        Frame3D(p, r, lowered ? shadow : light, lowered ? light : shadow, FNetwork->BevelWidth());
    };
    bevel(FNetwork->BevelOuter());
    Frame3D(p, r, FColor, FColor, FNetwork->BorderWidth());
    bevel(FNetwork->BevelInner());
}

void TgwPipeline::RebuildGuarded()
{
    platform::Guarded([this] { FNetwork->Rebuild(); });
}

void TgwPipeline::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (FPicture.size() != size()) {
        EnsurePicture();
        RebuildGuarded();
    }
}

void TgwPipeline::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && FHasLabels)
        RebuildGuarded();
}

#include "pipes/pipedrawing.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

// Coordinates are worked out in 64 bits and kept this far around the picture when drawn.
constexpr qint64 kFar = 1 << 20;

int Clip(qint64 v)
{
    return int(std::clamp<qint64>(v, -kFar, kFar));
}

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

const QColor kBlack(0, 0, 0);

// Where a segment's dash pattern stands: the pixels left in the current dash, and whether that
// dash shows the flow colour.
struct TDash {
    qint64 Left;
    bool On;
};

TDash FirstDash(const TPipePass& pass, const TPipeElement& e)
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
void DrawStraightEdges(TPipePass& pass, const TPipeElement& e)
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
void DrawTurnEdges(TPipePass& pass, const TPipeElement& e)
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

void DrawSegmentEdges(TPipePass& pass, const TPipeElement& e)
{
    if (e.Kind == e.PrevKind || e.PrevKind >= pkJoint)
        DrawStraightEdges(pass, e);
    if (e.Kind != e.PrevKind && e.PrevKind != pkSource)
        DrawTurnEdges(pass, e);
}

// One dash piece of n pixels from (x, y); the last piece of a segment that does not end at a
// terminal reaches on by the cap (the fill's half-width) to fill the corner ahead.
void FillPiece(TPipePass& pass, TPipeElementKind kind, qint64 x, qint64 y, qint64 n, qint64 cap, QRgb color)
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
void DrawDashedFill(TPipePass& pass, const TPipeElement& e, bool carries)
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

TPipePass::TPipePass(TPipePicture& picture, const TPipeNetwork& net, const TPipeStyle& style, bool full)
    : Picture(picture), Net(net), Canvas(picture.Image()), Bounds(picture.Image().rect()),
      EdgeOffset(style.PipeWidth / 2), FillHalf(style.PipeWidth / 2 - 1), Tick(net.TickLength()), Phase(net.Phase()),
      Black(kBlack.rgb()), Flow(style.Flow.rgb()), Alt(style.Alt.rgb()), Joint(style.Joint.rgb()), Bk(style.Bk.rgb()),
      Full(full)
{
}

void TPipePass::Edge(qint64 x1, qint64 y1, qint64 x2, qint64 y2)
{
    Canvas.Line(x1, y1, x2, y2, Black);
    if (Full)
        Touched |= platform::ExclRect(Clip(std::min(x1, x2)), Clip(std::min(y1, y2)), Clip(std::max(x1, x2)) + 1,
                                      Clip(std::max(y1, y2)) + 1) &
                   Bounds;
}

void TPipePass::AddRound(int left, int top, int size)
{
    AddRoundShape(Rects, left, top, size);
}

void TPipePass::Fill(qint64 left, qint64 top, qint64 right, qint64 bottom, QRgb color)
{
    Canvas.FillRect(left, top, right, bottom, color);
    if (Full) {
        const QRect r = platform::ExclRect(Clip(left), Clip(top), Clip(right), Clip(bottom)) & Bounds;
        Band |= r;
        Touched |= r;
    }
}

void TPipePass::Draw()
{
    const auto& els = Net.Elements();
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
        Band = QRect();
        DrawSegmentEdges(*this, e);
        DrawDashedFill(*this, e, Net.Inputs(e.Source));
        if (Full) {
            if (!Band.isEmpty()) {
                Rects.push_back(Band);
                Bands.push_back({Band, e.Source, false});
            }
            Picture.NoteDrawn(Touched);
            Touched = QRect();
        }
        if (ringPending) {
            const TPipeElement& ring = els[i - 1];
            Canvas.Stamp(RingStamp(), ring.X, ring.Y, {Bk});
            if (Full) {
                const int l = Clip(qint64(ring.X) - 12), t = Clip(qint64(ring.Y) - 12);
                const int r = Clip(qint64(ring.X) + 13), b = Clip(qint64(ring.Y) + 13);
                if (r - l == 25 && b - t == 25) {
                    AddRound(l, t, 25);
                } else {
                    const QRegion traced = platform::EllipseRegion(l, t, r, b);
                    Rects.insert(Rects.end(), traced.begin(), traced.end());
                }
                Picture.NoteDrawn(platform::ExclRect(l, t, r, b) & Bounds);
            }
            ringPending = false;
        }
    }
    for (const TPipeElement& e : els) {
        if (e.Kind != pkJoint)
            continue;
        const bool carries = Net.Inputs(e.Source);
        const int x = Clip(e.X), y = Clip(e.Y);
        Canvas.Stamp(JointStamp(), x, y, {Black, Joint, carries ? Flow : Alt});
        if (Full) {
            const QRect box = platform::ExclRect(x - 6, y - 6, x + 6, y + 6);
            AddRound(x - 6, y - 6, 12);
            Bands.push_back({box, e.Source, true});
            Picture.NoteDrawn(box & Bounds);
        }
    }
}

std::vector<QRect> DrawPipeLabels(TPipePicture& picture, const TPipeNetwork& net, const TPipeStyle& style,
                                  const QFont& font)
{
    // Text may reach past its box; the next fill copies the whole background back.
    picture.NoteDrawnAll();
    std::vector<QRect> boxes;
    platform::TCanvas canvas(&picture.Image());
    canvas.Painter().setFont(font);
    const QFontMetrics fm(font);
    const int pipeWidth = style.PipeWidth, width = picture.Image().width();
    const int margin = net.Margin();
    // Source and terminal names sit centred above their point, joint names to the right; a
    // label is kept inside the panel's width.
    const auto label = [&](const QString& text, qint64 x, qint64 y, bool joint) {
        const int textWidth = fm.horizontalAdvance(text), textHeight = fm.height();
        qint64 left = joint ? x + pipeWidth : x - textWidth / 2 - 2;
        const qint64 top = y - pipeWidth / 2 - 3 - textHeight;
        if (left < 2)
            left = 2;
        const qint64 excess = left + textWidth + 2 + 2 * margin - width;
        if (excess > 0)
            left -= excess;
        const int l = Clip(left), t = Clip(top);
        canvas.Rectangle(l - 2, t - 2, l + textWidth + 2, t + textHeight + 2, kBlack, style.Joint);
        canvas.TextOut(l, t, text, kBlack);
        // Glyphs may reach past their box; a pixel round their ink holds what smoothing adds.
        boxes.push_back(platform::ExclRect(l - 2, t - 2, l + textWidth + 2, t + textHeight + 2) |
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
    return boxes;
}

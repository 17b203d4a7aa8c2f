#include "pipes/pipeline.h"

#include "platform/draw.h"
#include "platform/errorreport.h"

#include <QEvent>
#include <QPaintEvent>
#include <algorithm>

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

}  // namespace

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
    if (FPicture.size() != size())
        FPicture = QImage(size(), QImage::Format_RGB32);
}

void TgwPipeline::FillBackground()
{
    EnsurePicture();
    platform::TCanvas c(&FPicture);
    if (FBkBitmap.width() != 0)
        c.FillTiled(0, 0, FPicture.width(), FPicture.height(), FBkBitmap);
    else
        c.FillRect(0, 0, FPicture.width(), FPicture.height(), FBkColor);
}

void TgwPipeline::DrawNetwork(bool full)
{
    EnsurePicture();
    TPipeNetwork& net = *FNetwork;
    const auto& els = net.Elements();
    const qint64 w = FPipeWidth / 2, h = w - 1;
    const qint64 T = net.TickLength();
    const qint64 pw = FPicture.width(), ph = FPicture.height();
    std::vector<QRect> rects;
    QRegion round;  // rings and joints
    std::vector<QRect>* out = full ? &rects : nullptr;

    // Keeps whatever was drawn before a failure as the region, as a full draw replaces it.
    struct TRegionCommit {
        TgwPipeline* self;
        bool full;
        std::vector<QRect>& rects;
        QRegion& round;
        ~TRegionCommit()
        {
            if (full) {
                self->FRegion = platform::UniteRects(rects).united(round);
                self->FFlowCacheValid = false;
                self->FCopyAll = true;
            }
        }
    } commit{this, full, rects, round};
    if (full)
        FBands.clear();

    platform::TPixelCanvas c(FPicture);
    const QRect bounds = FPicture.rect();
    const QRgb black = kBlack.rgb(), flow = FFlowColor.rgb(), alt = FAltColor.rgb();
    const auto line = [&c, black](qint64 x1, qint64 y1, qint64 x2, qint64 y2) { c.Line(x1, y1, x2, y2, black); };
    // The pieces of one segment join into one band, so the region takes the band whole.
    QRect band;
    const auto Fill = [&](qint64 l, qint64 t, qint64 r, qint64 b, QRgb color) {
        c.FillRect(l, t, r, b, color);
        if (out)
            band |= platform::ExclRect(Clip(l), Clip(t), Clip(r), Clip(b)) & bounds;
    };

    const auto drawSegment = [&](const TPipeElement& e, bool v) {
        const qint64 X0 = e.X, Y0 = e.Y, L = e.Length;
        const TPipeElementKind K = e.Kind, P = e.PrevKind;
        qint64 o = qint64(net.Phase()) + e.PhaseOrigin - 2 * T;
        if (o <= 0)
            o += 2 * T;
        if (o <= 0)
            o = 2 * T;
        bool f = o > T;

        if (K == P || P >= pkJoint) {
            switch (K) {
            case pkUp:
                line(X0 - w, Y0, X0 - w, Y0 - L - 1);
                line(X0 + w, Y0, X0 + w, Y0 - L - 1);
                break;
            case pkDown:
                line(X0 - w, Y0, X0 - w, Y0 + L + 1);
                line(X0 + w, Y0, X0 + w, Y0 + L + 1);
                break;
            case pkLeft:
                line(X0, Y0 - w, X0 - L - 1, Y0 - w);
                line(X0, Y0 + w, X0 - L - 1, Y0 + w);
                break;
            default:
                line(X0, Y0 - w, X0 + L + 1, Y0 - w);
                line(X0, Y0 + w, X0 + L + 1, Y0 + w);
                break;
            }
        }
        if (K != P && P != pkSource) {
            switch (K) {
            case pkUp:
                line(X0 - w, Y0 + w, X0 + w + 1, Y0 + w);
                if (P == pkRight) {
                    line(X0 - w, Y0 - w, X0 - w, Y0 - L - 1);
                    line(X0 + w, Y0 + w, X0 + w, Y0 - L - 1);
                } else {
                    line(X0 - w, Y0 + w, X0 - w, Y0 - L - 1);
                    line(X0 + w, Y0 - w, X0 + w, Y0 - L - 1);
                }
                break;
            case pkDown:
                line(X0 - w, Y0 - w, X0 + w + 1, Y0 - w);
                if (P == pkRight) {
                    line(X0 - w, Y0 + w, X0 - w, Y0 + L + 1);
                    line(X0 + w, Y0 - w, X0 + w, Y0 + L + 1);
                } else {
                    line(X0 - w, Y0 - w, X0 - w, Y0 + L + 1);
                    line(X0 + w, Y0 + w, X0 + w, Y0 + L + 1);
                }
                break;
            case pkLeft:
                line(X0 + w, Y0 - w, X0 + w, Y0 + w + 1);
                if (P == pkUp) {
                    line(X0 + w, Y0 - w, X0 - L - 1, Y0 - w);
                    line(X0 - w, Y0 + w, X0 - L - 1, Y0 + w);
                } else {
                    line(X0 - w, Y0 - w, X0 - L - 1, Y0 - w);
                    line(X0 + w, Y0 + w, X0 - L - 1, Y0 + w);
                }
                break;
            default:
                line(X0 - w, Y0 - w, X0 - w, Y0 + w + 1);
                if (P == pkUp) {
                    line(X0 - w, Y0 - w, X0 + L + 1, Y0 - w);
                    line(X0 + w, Y0 + w, X0 + L + 1, Y0 + w);
                } else {
                    line(X0 + w, Y0 - w, X0 + L + 1, Y0 - w);
                    line(X0 - w, Y0 + w, X0 + L + 1, Y0 + w);
                }
                break;
            }
        }

        // The dashed fill in pieces. Long stretches outside the picture are passed over in
        // whole periods of the pattern (2 * TickLength pixels leave o and f as they were).
        const bool vertical = K == pkUp || K == pkDown;
        const bool forward = K == pkRight || K == pkDown;
        const qint64 along = vertical ? Y0 : X0, across = vertical ? X0 : Y0;
        const qint64 size = vertical ? ph : pw, acrossSize = vertical ? pw : ph;
        const qint64 pad = h + 2;
        if (across < -pad || across > acrossSize + pad)
            return;
        const qint64 enter = forward ? -along - pad : along - size - pad;  // travel before visible
        const qint64 leave = forward ? size - along + pad : along + pad;    // travel once gone
        qint64 X = X0, Y = Y0, r = L, done = 0;
        bool skipped = false;
        do {
            // The pattern repeats every 2 * TickLength pixels only once o is within one period,
            // which after a TickLength change takes the first piece.
            if (!skipped && o <= 2 * T) {
                skipped = true;
                const qint64 ahead = enter - done;
                if (r > 0 && ahead > 4 * T) {
                    const qint64 skip = std::min((ahead - 2 * T) / (2 * T), (r - 1) / (2 * T)) * 2 * T;
                    done += skip;
                    r -= skip;
                    switch (K) {
                    case pkUp: Y -= skip; break;
                    case pkDown: Y += skip; break;
                    case pkLeft: X -= skip; break;
                    default: X += skip; break;
                    }
                }
            }
            qint64 n = o > T ? o - T : o;
            if (n > r)
                n = r;
            o -= n;
            if (o == 0)
                o = 2 * T;
            const bool last = n == r;
            const qint64 ext = last && !e.EndsAtTerminal ? h : 0;
            const QRgb col = f && v ? flow : alt;
            switch (K) {
            case pkUp:
                Fill(X - h, Y - n - ext, X + h + 1, Y, col);
                Y -= n;
                break;
            case pkDown:
                Fill(X - h, Y, X + h + 1, Y + n + ext + (ext > 0 ? 1 : 0), col);
                Y += n;
                break;
            case pkLeft:
                Fill(X - n - ext, Y - h, X + 1, Y + h + 1, col);
                X -= n;
                break;
            default:
                Fill(X, Y - h, X + n + 1 + ext, Y + h + 1, col);
                X += n;
                break;
            }
            if (o % T == 0)
                f = !f;
            r -= n;
            done += n;
        } while (r > 0 && done <= leave);
    };

    bool ring = false;
    for (size_t i = 0; i < els.size(); ++i) {
        const TPipeElement& e = els[i];
        if (e.Kind == pkRing) {
            ring = true;
            continue;
        }
        if (e.Kind == pkJoint)
            continue;
        band = QRect();
        drawSegment(e, net.Inputs(e.Source));
        if (out && !band.isEmpty()) {
            out->push_back(band);
            FBands.push_back({band, e.Source, false});
        }
        if (ring) {
            const TPipeElement& p = els[i - 1];
            c.Stamp(RingStamp(), p.X, p.Y, {FBkColor.rgb()});
            if (full)
                round += platform::EllipseRegion(Clip(qint64(p.X) - 12), Clip(qint64(p.Y) - 12), Clip(qint64(p.X) + 13), Clip(qint64(p.Y) + 13));
            ring = false;
        }
    }

    for (const TPipeElement& e : els) {
        if (e.Kind != pkJoint)
            continue;
        const bool v = net.Inputs(e.Source);
        const int x = Clip(e.X), y = Clip(e.Y);
        c.Stamp(JointStamp(), x, y, {black, FJointColor.rgb(), v ? flow : alt});
        if (full) {
            round += platform::EllipseRegion(x - 6, y - 6, x + 6, y + 6);
            FBands.push_back({platform::ExclRect(x - 6, y - 6, x + 6, y + 6), e.Source, true});
        }
    }

    if (!full || !FHasLabels)
        return;
    platform::TCanvas tc(&FPicture);
    tc.Painter().setFont(font());
    const QFontMetrics fm(font());
    const int margin = net.Margin();
    const auto label = [&](const QString& s, qint64 x, qint64 y, bool joint) {
        const int tw = fm.horizontalAdvance(s), th = fm.height();
        qint64 left = joint ? x + FPipeWidth : x - tw / 2 - 2;
        const qint64 top = y - FPipeWidth / 2 - 3 - th;
        if (left < 2)
            left = 2;
        const qint64 excess = left + tw + 2 + 2 * margin - width();
        if (excess > 0)
            left -= excess;
        const int l = Clip(left), t = Clip(top);
        tc.Rectangle(l - 2, t - 2, l + tw + 2, t + th + 2, kBlack, FJointColor);
        tc.TextOut(l, t, s, kBlack);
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
    std::vector<QRect> covered;
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isHidden())
            covered.push_back(w->geometry());
    // Every tick asks for it; work it out again only when the pipes, the frame or the
    // controls over them have changed.
    const QRect inner(m, m, width() - 2 * m, height() - 2 * m);
    if (!FFlowCacheValid || covered != FFlowCovered || inner != FFlowInner) {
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

void TgwPipeline::ShowPicture(bool clipped)
{
    if (clipped) {
        update(FlowCopyRegion());
        FCopyAll = false;
    } else {
        update();
    }
    FShownValues = FNetwork->SourceValues();
}

void TgwPipeline::FrameChanged()
{
    update();
}

void TgwPipeline::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const int m = FNetwork->Margin();
    const QRect inner(m, m, width() - 2 * m, height() - 2 * m);
    if (!FPicture.isNull() && inner.width() > 0 && inner.height() > 0) {
        // Rectangle by rectangle: a flow redraw's region is many small pieces, and one clipped
        // copy of the whole picture costs far more than copying just those.
        for (const QRect& r : event->region()) {
            const QRect part = r & inner;
            if (!part.isEmpty())
                p.drawImage(part.topLeft(), FPicture, part.translated(-m, -m));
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

#include "pipes/pipeline.h"

#include "platform/draw.h"
#include "platform/errorreport.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <cstring>

namespace {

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
    FShown.CopyAll = true;
    FNetwork->RedrawFlow();
}

void TgwPipeline::SetAltColor(const QColor& v)
{
    if (v == FAltColor)
        return;
    FAltColor = v;
    FShown.CopyAll = true;
    FNetwork->RedrawFlow();
}

void TgwPipeline::SetJointColor(const QColor& v)
{
    if (v == FJointColor)
        return;
    FJointColor = v;
    FShown.CopyAll = true;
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
    if (FPicture.Fit(size()))
        FShots.Drop();
}

TPipeStyle TgwPipeline::Style() const
{
    return {FPipeWidth, FFlowColor, FAltColor, FJointColor, FBkColor};
}

TShotKey TgwPipeline::ShotKey() const
{
    return {FPicture.Generation(), FNetwork->BuildCount(), FNetwork->TickLength(), FNetwork->SourceValues(),
            FFlowColor.rgb(),      FAltColor.rgb(),        FJointColor.rgb()};
}

const QImage& TgwPipeline::Picture() const
{
    FShots.Settle(FPicture.Image());
    return FPicture.Image();
}

void TgwPipeline::FillBackground()
{
    EnsurePicture();
    FShots.Settle(FPicture.Image());
    FPicture.Fill(FBkBitmap, FBkColor);
}

void TgwPipeline::DrawNetwork(bool full)
{
    EnsurePicture();
    const TPipeNetwork& net = *FNetwork;
    const bool sameBuild = FPicture.DrawnBuild() == net.BuildCount();
    // A shot restored under the same key replaces the one pending; drawing needs the picture whole.
    if (full)
        FPicture.NewGeneration();
    else if (sameBuild && FShots.Restore(ShotKey(), net.Phase()))
        return;
    FShots.Settle(FPicture.Image());
    TPipePass pass(FPicture, net, Style(), full);

    // Keeps whatever was drawn before a failure as the layout, as a full draw replaces it.
    struct TLayoutCommit {
        TgwPipeline* self;
        TPipePass& pass;
        ~TLayoutCommit()
        {
            if (pass.Full) {
                self->FPicture.NoteDrawn(pass.Touched);
                self->FLayout.Region = platform::UniteRects(pass.Rects);
                self->FLayout.Bands = std::move(pass.Bands);
                self->FFlow.Forget();
                self->FShown.CopyAll = true;
            }
        }
    } commit{this, pass};
    if (full) {
        FLayout.Bands.clear();
        FLayout.LabelBoxes.clear();
        FPicture.SetDrawnBuild(net.BuildCount());
    } else if (!sameBuild) {
        // Elements built since the last full draw may lie outside the boxes noted then.
        FPicture.NoteDrawnAll();
    }

    pass.Draw();
    if (full && FHasLabels)
        FLayout.LabelBoxes = DrawPipeLabels(FPicture, net, Style(), font());
    // Values settle through many redraws after a click; keeping starts with the second
    // redraw under one key, which in play is the first tick after them.
    if (!full && sameBuild)
        FShots.Capture(ShotKey(), net.Phase(), FPicture.Image(), FLayout.Bands);
}

QRegion TgwPipeline::FlowUpdateRegion() const
{
    const int m = FNetwork->Margin();
    // Every tick asks for it; it is worked out again only when the pipes, the frame or the
    // controls over them have changed.
    return FFlow.Update(*this, FLayout.Region, QRect(m, m, width() - 2 * m, height() - 2 * m), m);
}

QRegion TgwPipeline::FlowCopyRegion() const
{
    const QRegion all = FlowUpdateRegion();
    if (FShown.CopyAll)
        return all;
    return FFlow.Moving(FLayout, FNetwork->SourceValues(), FShown.Values, FNetwork->Margin());
}

QRegion TgwPipeline::FlowPaintRegion(const QRegion& exact) const
{
    // Outside the pipes the picture may hold what the screen does not show yet (a build that
    // failed half-way, elements built since the last full draw).
    if (exact.isEmpty() || FShown.Generation != FPicture.Generation() ||
        FPicture.DrawnBuild() != FNetwork->BuildCount())
        return exact;
    return FFlow.Cover(exact, FLayout, FNetwork->Margin());
}

void TgwPipeline::ShowPicture(bool clipped)
{
    if (clipped) {
        // Values settle through many redraws after a click, each copying other pipes; the
        // covering is worked out once a copy repeats, as it does from the second tick on.
        const QRegion exact = FlowCopyRegion();
        if (exact == FShown.LastCopy) {
            const QRegion cover = FlowPaintRegion(exact);
            update(cover);
            if (cover != exact) {
                FShown.AskedCover += cover;
                FShown.AskedCopy += exact;
            }
        } else {
            update(exact);
            FShown.AskedOther = true;
        }
        FShown.LastCopy = exact;
        FShown.CopyAll = false;
    } else {
        update();
        FShown.AskedOther = true;
        FShown.Generation = FPicture.Generation();
    }
    FShown.Values = FNetwork->SourceValues();
}

void TgwPipeline::FrameChanged()
{
    update();
}

// Painting into a window's own picture at its scale, the copy of an opaque picture into the
// painted region is a plain copy of rows; QPainter spends more on each of a tick's many small
// rectangles than the copy itself takes. Anything else (a scaled window, a pixmap, a printer)
// goes through the painter.
bool TgwPipeline::CopyToDevice(QPainter& p, const QRegion& region, bool tick) const
{
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* target = static_cast<QImage*>(device);
    const QTransform t = p.deviceTransform();
    if (!platform::PaintsPixelForPixel(p) || target->devicePixelRatio() != 1.0 ||
        FPicture.Image().format() != QImage::Format_RGB32 ||
        (target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied))
        return false;
    const int m = FNetwork->Margin();
    if (!FPicture.Image().rect().contains(region.boundingRect().translated(-m, -m)))
        return false;
    const QPoint shift(int(t.dx()), int(t.dy()));
    // Where the painter may write: the system clip, in the device's own coordinates.
    const QRegion clip = engine->systemClip();
    TDeviceWrites& w = FWrites;
    if (w.Of != region || w.Clip != clip || w.Shift != shift || w.Bounds != target->rect()) {
        w.Writes = region.translated(shift) & target->rect();
        if (!clip.isEmpty())
            w.Writes &= clip;
        w.Of = region;
        w.Clip = clip;
        w.Shift = shift;
        w.Bounds = target->rect();
    }
    CopyPixels(*target, w.Writes, -shift - QPoint(m, m), tick);
    return true;
}

// Copies the picture's pixels of `writes` (the target's coordinates; `from` takes them to the
// picture's) into a 32-bit target; `tick` when they are a tick's.
void TgwPipeline::CopyPixels(QImage& target, const QRegion& writes, const QPoint& from, bool tick) const
{
    const QImage& picture = FPicture.Image();
    const qsizetype toStride = target.bytesPerLine(), fromStride = picture.bytesPerLine();
    uchar* to = target.bits();
    // A tick copies the phase's kept pixels straight from where they are kept.
    if (FShots.CopyTo(to, toStride, writes, from, tick))
        return;
    FShots.Settle(FPicture.Image());
    const uchar* bits = picture.constBits();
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
    if (!FShown.AskedOther && !FShown.AskedCover.isEmpty() && event->region() == FShown.AskedCover &&
        !OverlappedFromAbove())
        copy = FShown.AskedCopy & inner;
    FShown.AskedCover = FShown.AskedCopy = QRegion();
    FShown.AskedOther = false;
    if (!FPicture.Image().isNull() && inner.width() > 0 && inner.height() > 0) {
        // Rectangle by rectangle: a flow redraw's region is many small pieces, and one clipped
        // copy of the whole picture costs far more than copying just those.
        // A paint that copies just the last flow redraw's region is a tick's.
        if (!CopyToDevice(p, copy, copy == FShown.LastCopy)) {
            const QImage& picture = Picture();
            for (const QRect& r : event->region()) {
                const QRect part = r & inner;
                if (!part.isEmpty())
                    p.drawImage(part.topLeft(), picture, part.translated(-m, -m));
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
    if (FPicture.Image().size() != size()) {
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

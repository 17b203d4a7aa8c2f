#include "platform/windowcopy.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintDevice>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

bool copies = true;

// Whether the window shows its picture as it is, one pixel for each.
bool TakesCopy(const QWidget& top, const QBackingStore* store, const QWindow* window)
{
    // A translucent window's picture is cleared wherever a paint begins.
    return store && window && window->isExposed() && window->surfaceType() == QSurface::RasterSurface &&
           !window->format().hasAlpha() && store->size() == top.size() && top.devicePixelRatio() == 1.0;
}

}  // namespace

bool OverlappedFromAbove(const QWidget& control, QRect* shown)
{
    const QWidget* w = &control;
    QRect box = control.rect();
    while (!w->isWindow() && w->parentWidget()) {
        box = box.translated(w->pos()) & w->parentWidget()->rect();
        const QObjectList& siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(w)) + 1; i > 0 && i < siblings.size(); ++i)
            if (auto* s = qobject_cast<const QWidget*>(siblings[i]);
                s && !s->isWindow() && s->isVisible() && s->geometry().intersects(box))
                return true;
        w = w->parentWidget();
    }
    if (shown)
        *shown = box;
    return false;
}

void SetWindowCopies(bool on)
{
    copies = on;
}

TWindowCopy::TWindowCopy(QWidget& control)
{
    if (!copies || !control.isVisible() || !control.updatesEnabled())
        return;
    QWidget* top = control.window();
    // Only a control painted straight into its top window's picture, whole and uncovered: a
    // native control has a picture of its own, an effect paints it elsewhere first.
    for (const QWidget* w = &control; w != top; w = w->parentWidget())
        if (w->internalWinId() || w->graphicsEffect() || !w->mask().isEmpty())
            return;
    QRect box;
    if (OverlappedFromAbove(control, &box) || top->graphicsEffect() || !top->mask().isEmpty() ||
        top->testAttribute(Qt::WA_DontShowOnScreen) || top->testAttribute(Qt::WA_TranslucentBackground) ||
        !top->backingStore())
        return;
    // A control hidden, moved or changed since the last paint leaves the picture stale until
    // the repaint already asked for; that repaint is done now, before the copy.
    QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
    QBackingStore* store = top->backingStore();
    QWindow* window = top->windowHandle();
    if (!control.isVisible() || !TakesCopy(*top, store, window))
        return;
    FShift = control.mapTo(top, QPoint(0, 0));
    if (box != QRect(FShift, control.size()))
        return;
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto* image = static_cast<const QImage*>(device);
    // An opaque window's picture may keep an alpha channel it never uses.
    if ((image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0)
        return;
    FStore = store;
    FWindow = window;
    FBox = box;
}

QImage& TWindowCopy::Begin(const QRegion& region)
{
    Q_ASSERT(FStore && FShown.isEmpty());
    FShown = region.translated(FShift);
    if (!FBox.contains(FShown.boundingRect()))
        FShown &= FBox;
    // Waits until the window system has read what the last copy or paint showed there.
    FStore->beginPaint(FShown);
    FTarget = static_cast<QImage*>(FStore->paintDevice());
    return *FTarget;
}

TWindowCopy::~TWindowCopy()
{
    if (!FTarget)
        return;
    FStore->endPaint();
    FStore->flush(FShown, FWindow);
}

}  // namespace platform

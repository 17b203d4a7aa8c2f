#include "controls/zoomview.h"

#include "platform/offscreenwindow.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <cmath>

namespace {
// Rounds towards minus infinity, so that a point left of or above the picture stays outside.
int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The view's place in the accessibility tree holds the controls it shows, which live elsewhere.
class TZoomViewAccessible : public QAccessibleWidget {
public:
    explicit TZoomViewAccessible(TgwZoomView* view) : QAccessibleWidget(view, QAccessible::Client) {}
    int childCount() const override { return View()->Content() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        QWidget* content = View()->Content();
        return index == 0 && content ? QAccessible::queryAccessibleInterface(content) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && View()->Content() && child->object() == View()->Content() ? 0 : -1;
    }

private:
    TgwZoomView* View() const { return static_cast<TgwZoomView*>(widget()); }
};

QAccessibleInterface* ZoomViewAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("TgwZoomView") && object && object->isWidgetType())
        return new TZoomViewAccessible(static_cast<TgwZoomView*>(object));
    return nullptr;
}
}  // namespace

QImage TgwZoomView::Enlarged(const QImage& picture, int factor)
{
    if (factor <= 1 || picture.isNull())
        return picture;
    return picture.convertToFormat(QImage::Format_RGB32)
        .scaled(picture.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

TgwZoomView::TgwZoomView(QWidget* parent) : QWidget(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(ZoomViewAccessible);
        return true;
    }();
    (void)accessible;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    FHost = new platform::TOffscreenWindow;
    FHost->setObjectName(QStringLiteral("ZoomHost"));
    FHost->OnRepaint = [this](const QRegion& region) { MarkDirty(region); };
}

TgwZoomView::~TgwZoomView()
{
    delete FHost;  // with the content still in it, if it was not taken back
}

void TgwZoomView::SetContent(QWidget* content)
{
    if (FContent == content)
        return;
    if (FContent)
        Release();
    FContent = content;
    if (!content)
        return;
    // What the content inherited where it was, it keeps in the off-screen window. An inherited
    // font or palette counts as not set, so it is marked as set in every property.
    QFont font = content->font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    FHost->setFont(font);
    QPalette palette = content->palette();
    palette.setResolveMask(QPalette::ResolveMask(~0ULL));
    FHost->setPalette(palette);
    content->setParent(FHost);
    content->move(0, 0);
    content->show();
    FHost->resize(content->size());
    FHost->show();
    content->installEventFilter(this);
    FPicture = QImage(content->size(), QImage::Format_RGB32);
    FPicture.fill(Qt::black);
    MarkDirty(content->rect());
    Layout();
    updateGeometry();
}

QWidget* TgwZoomView::Release()
{
    QWidget* content = FContent;
    FGrab = nullptr;
    SetHover(nullptr, QPoint(), QPointF());
    if (content) {
        content->removeEventFilter(this);
        content->hide();
        content->setParent(nullptr);
    }
    FHost->hide();
    FContent = nullptr;
    FDirty = QRegion();
    return content;
}

void TgwZoomView::SetFactor(int factor)
{
    FAsked = std::max(1, factor);
    Layout();
}

void TgwZoomView::SetFit(bool on)
{
    FFit = on;
    Layout();
}

int TgwZoomView::DeviceFactor() const
{
    return FDeviceFactor;
}

void TgwZoomView::Layout()
{
    FRatio = devicePixelRatioF();
    int device = std::max(1, int(std::lround(FAsked * FRatio)));
    int factor = FAsked;
    if (FFit && FContent && !FContent->size().isEmpty()) {
        const QSizeF room = QSizeF(size()) * FRatio;
        device = std::max(
            1, std::min(int(room.width() + 1e-6) / FContent->width(), int(room.height() + 1e-6) / FContent->height()));
        factor = std::max(1, int(device / FRatio + 1e-6));
    }
    const bool grown = device != FDeviceFactor;
    FDeviceFactor = device;
    if (grown)
        updateGeometry();
    update();
    if (factor != FFactor) {
        FFactor = factor;
        Q_EMIT FactorChanged(factor);
    }
}

void TgwZoomView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Layout();
}

void TgwZoomView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Moved to a screen of another scale, the view keeps its pixels whole there.
    if (QWindow* w = window()->windowHandle())
        connect(w, &QWindow::screenChanged, this, &TgwZoomView::Layout, Qt::UniqueConnection);
    Layout();
}

void TgwZoomView::SetBackground(const QImage& tile)
{
    FTile = tile;
    update();
}

QSize TgwZoomView::sizeHint() const
{
    if (!FContent)
        return QWidget::sizeHint();
    const QSizeF shown = QSizeF(FContent->size() * FDeviceFactor) / FRatio;
    return QSize(int(std::ceil(shown.width() - 1e-6)), int(std::ceil(shown.height() - 1e-6)));
}

QPointF TgwZoomView::DeviceOrigin() const
{
    return QPointF(mapTo(window(), QPoint(0, 0))) * FRatio;
}

QPoint TgwZoomView::PictureOrigin(const QPointF& viewDevice) const
{
    // Whole device pixels, so that every content pixel is a whole square of them.
    const QSize picture = FContent ? FContent->size() * FDeviceFactor : QSize();
    const QSizeF room = QSizeF(size()) * FRatio;
    return QPoint(int(std::floor(viewDevice.x() + (room.width() - picture.width()) / 2 + 1e-6)),
                  int(std::floor(viewDevice.y() + (room.height() - picture.height()) / 2 + 1e-6)));
}

QRect TgwZoomView::DevicePictureRect() const
{
    return QRect(PictureOrigin(QPointF(0, 0)), FContent ? FContent->size() * FDeviceFactor : QSize());
}

QRect TgwZoomView::PictureRect() const
{
    const QRect r = DevicePictureRect();
    return QRectF(QPointF(r.topLeft()) / FRatio, QSizeF(r.size()) / FRatio).toAlignedRect();
}

std::optional<QPoint> TgwZoomView::ToContent(const QPointF& at) const
{
    if (!FContent)
        return std::nullopt;
    const QPointF origin = DeviceOrigin();
    const QPointF device = at * FRatio + origin;
    const QPoint picture = PictureOrigin(origin);
    const QPoint p(FloorDiv(int(std::floor(device.x())) - picture.x(), FDeviceFactor),
                   FloorDiv(int(std::floor(device.y())) - picture.y(), FDeviceFactor));
    if (!FContent->rect().contains(p))
        return std::nullopt;
    return p;
}

QPointF TgwZoomView::FromContent(const QPoint& pixel) const
{
    const QPointF origin = DeviceOrigin();
    const QPointF device =
        QPointF(PictureOrigin(origin) + pixel * FDeviceFactor) + QPointF(FDeviceFactor, FDeviceFactor) / 2;
    return (device - origin) / FRatio;
}

QImage TgwZoomView::Picture()
{
    Refresh(FDirty.boundingRect());
    return FPicture;
}

void TgwZoomView::MarkDirty(const QRegion& contentRegion)
{
    const QRegion r = contentRegion & FContent->rect();
    if (r.isEmpty())
        return;
    FDirty += r;
    const QRect b = r.boundingRect();
    const QPointF origin = DeviceOrigin();
    const QPointF at = QPointF(PictureOrigin(origin) + b.topLeft() * FDeviceFactor) - origin;
    update(QRectF(at / FRatio, QSizeF(b.size() * FDeviceFactor) / FRatio).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void TgwZoomView::Refresh(const QRect& contentRect)
{
    if (!FContent || FDirty.isEmpty())
        return;
    const QRegion todo = FDirty & contentRect;
    if (todo.isEmpty())
        return;
    FDirty -= todo;
    // The content paints its own pixels again, into the kept picture.
    FContent->render(&FPicture, todo.boundingRect().topLeft(), todo,
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
}

void TgwZoomView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    // From here on in the device's own pixels, where the picture's squares are whole.
    const QTransform toDevice = p.deviceTransform();
    p.setWorldTransform(toDevice.inverted());
    const QPoint viewDevice = toDevice.map(QPointF(0, 0)).toPoint();
    const QRect asked = toDevice.mapRect(QRectF(event->rect())).toAlignedRect();
    const int k = FDeviceFactor;
    const QRect pic(PictureOrigin(toDevice.map(QPointF(0, 0))), FContent ? FContent->size() * k : QSize());
    if (FContent) {
        const QRect want = asked & pic;
        if (!want.isEmpty()) {
            // What is to be shown, in content pixels, rounded outwards.
            const QPoint a(FloorDiv(want.left() - pic.left(), k), FloorDiv(want.top() - pic.top(), k));
            const QPoint b(FloorDiv(want.right() - pic.left(), k), FloorDiv(want.bottom() - pic.top(), k));
            const QRect source(a, b);
            Refresh(source);
            p.drawImage(QRect(pic.topLeft() + a * k, source.size() * k), FPicture, source);
        }
    }
    const QRegion around = QRegion(asked) - (FContent ? QRegion(pic) : QRegion());
    if (!around.isEmpty()) {
        QBrush brush(palette().color(QPalette::Window));
        if (!FTile.isNull()) {
            brush = QBrush(Enlarged(FTile, k));
            p.setBrushOrigin(viewDevice);
        }
        for (const QRect& r : around)
            p.fillRect(r, brush);
    }
}

QWidget* TgwZoomView::WidgetAt(const QPoint& at) const
{
    QWidget* w = FContent->childAt(at);
    return w ? w : FContent.data();
}

void TgwZoomView::SetHover(QWidget* widget, const QPoint& at, const QPointF& global)
{
    FHost->SetPointerOver(widget, QPointF(at), global);
    FollowCursor();
}

void TgwZoomView::FollowCursor()
{
    // The shape the control under the pointer asks for, or the one it takes from its parents.
    QWidget* over = FGrab ? FGrab.data() : FHost->PointerOver();
    if (FCursorWatched != over) {
        if (FCursorWatched && FCursorWatched != FContent)
            FCursorWatched->removeEventFilter(this);
        FCursorWatched = over;
        if (over && over != FContent)
            over->installEventFilter(this);
    }
    for (QWidget* w = over; w && w != FHost; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_SetCursor)) {
            setCursor(w->cursor());
            return;
        }
    unsetCursor();
}

void TgwZoomView::Forward(QMouseEvent* event)
{
    if (!FContent)
        return;
    const std::optional<QPoint> at = ToContent(event->position());
    const QPointF origin = DeviceOrigin();
    const QPointF device = event->position() * FRatio + origin;
    const QPoint picture = PictureOrigin(origin);
    const QPoint p(FloorDiv(int(std::floor(device.x())) - picture.x(), FDeviceFactor),
                   FloorDiv(int(std::floor(device.y())) - picture.y(), FDeviceFactor));
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // While a button is held the control it was pressed on has the pointer, as with a real grab.
    if (!FGrab)
        SetHover(at ? WidgetAt(*at) : nullptr, p, event->globalPosition());
    QPointer<QWidget> target = FGrab ? FGrab.data() : (at ? WidgetAt(*at) : nullptr);
    if (!target)
        return;
    if (press) {
        FGrab = target;
        // A click gives the keyboard to a control that takes it so, as in a window of its own.
        if (target->focusPolicy() & Qt::ClickFocus) {
            target->setFocus(Qt::MouseFocusReason);
            setFocus(Qt::MouseFocusReason);
        }
    }
    const QPointF local = target->mapFrom(FContent.data(), p);
    QMouseEvent forwarded(event->type(), local, local, event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers(), event->pointingDevice());
    QCoreApplication::sendEvent(target, &forwarded);
    event->setAccepted(forwarded.isAccepted());
    if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton) {
        FGrab = nullptr;
        if (FContent) {
            const std::optional<QPoint> now = ToContent(event->position());
            SetHover(now ? WidgetAt(*now) : nullptr, p, event->globalPosition());
        }
    }
}

bool TgwZoomView::ForwardToolTip(QHelpEvent* event)
{
    const std::optional<QPoint> at = FContent ? ToContent(QPointF(event->pos())) : std::nullopt;
    if (!at)
        return false;
    // Sent to the control under the pointer and, unanswered, on to its parents, as Qt does; the
    // tip shows at the real pointer.
    QWidget* target = WidgetAt(*at);
    QHelpEvent forwarded(QEvent::ToolTip, target->mapFrom(FContent.data(), *at), event->globalPos());
    QCoreApplication::sendEvent(target, &forwarded);
    return forwarded.isAccepted();
}

bool TgwZoomView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const bool done = ForwardToolTip(static_cast<QHelpEvent*>(event));
        event->setAccepted(done);
        return done;
    }
    return QWidget::event(event);
}

void TgwZoomView::mousePressEvent(QMouseEvent* event)
{
    Forward(event);
}

void TgwZoomView::mouseReleaseEvent(QMouseEvent* event)
{
    Forward(event);
}

void TgwZoomView::mouseDoubleClickEvent(QMouseEvent* event)
{
    Forward(event);
}

void TgwZoomView::mouseMoveEvent(QMouseEvent* event)
{
    Forward(event);
}

void TgwZoomView::wheelEvent(QWheelEvent* event)
{
    event->ignore();
    const std::optional<QPoint> at = FContent ? ToContent(event->position()) : std::nullopt;
    QWidget* target = FGrab ? FGrab.data() : (at ? WidgetAt(*at) : nullptr);
    if (!target)
        return;
    const QPointF local = at ? QPointF(target->mapFrom(FContent.data(), *at)) : QPointF();
    // Pixel steps count in the content's pixels, as the pointer does.
    QWheelEvent forwarded(local, event->globalPosition(), event->pixelDelta() / FFactor, event->angleDelta(),
                          event->buttons(), event->modifiers(), event->phase(), event->inverted(), event->source(),
                          event->pointingDevice());
    QCoreApplication::sendEvent(target, &forwarded);
    event->setAccepted(forwarded.isAccepted());
}

QWidget* TgwZoomView::FocusControl() const
{
    QWidget* w = FContent ? FHost->focusWidget() : nullptr;
    return w && w != FHost ? w : nullptr;
}

void TgwZoomView::ForwardKey(QKeyEvent* event)
{
    // To the content's control with the focus; what it leaves goes on to this view's parents.
    event->ignore();
    if (QWidget* target = FocusControl()) {
        QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                            event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                            event->count(), event->device());
        QCoreApplication::sendEvent(target, &forwarded);
        event->setAccepted(forwarded.isAccepted());
    }
}

void TgwZoomView::keyPressEvent(QKeyEvent* event)
{
    ForwardKey(event);
}

void TgwZoomView::keyReleaseEvent(QKeyEvent* event)
{
    ForwardKey(event);
}

void TgwZoomView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (QWidget* target = FocusControl()) {
        QFocusEvent forwarded(QEvent::FocusIn, event->reason());
        QCoreApplication::sendEvent(target, &forwarded);
    }
}

void TgwZoomView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (QWidget* target = FocusControl()) {
        QFocusEvent forwarded(QEvent::FocusOut, event->reason());
        QCoreApplication::sendEvent(target, &forwarded);
    }
}

void TgwZoomView::leaveEvent(QEvent*)
{
    if (!FGrab)
        SetHover(nullptr, QPoint(), QPointF());
}

bool TgwZoomView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::CursorChange && watched == FCursorWatched) {
        FollowCursor();
        return false;
    }
    if (watched == FContent && event->type() == QEvent::Resize) {
        FHost->resize(FContent->size());
        FPicture = FPicture.copy(FContent->rect());
        MarkDirty(FContent->rect());
        Layout();
        updateGeometry();
    }
    return false;
}

#include "controls/zoomview.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <cstring>

namespace {
// Rounds towards minus infinity, so that a point left of or above the picture stays outside.
int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Copies r of src into dst at factor times its place and size, each pixel a square of pixels.
void Enlarge(const QImage& src, const QRect& r, QImage& dst, int factor)
{
    const QRect area = r & src.rect();
    if (area.isEmpty())
        return;
    const int rowBytes = area.width() * factor * int(sizeof(QRgb));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y)) + area.left();
        auto* first = reinterpret_cast<QRgb*>(dst.scanLine(y * factor)) + area.left() * factor;
        QRgb* d = first;
        for (int x = 0; x < area.width(); ++x)
            for (int i = 0; i < factor; ++i)
                *d++ = s[x];
        for (int i = 1; i < factor; ++i)
            std::memcpy(reinterpret_cast<QRgb*>(dst.scanLine(y * factor + i)) + area.left() * factor, first,
                        size_t(rowBytes));
    }
}
}  // namespace

QImage TgwZoomView::Enlarged(const QImage& picture, int factor)
{
    if (factor <= 1 || picture.isNull())
        return picture;
    const QImage src = picture.convertToFormat(QImage::Format_RGB32);
    QImage out(src.size() * factor, QImage::Format_RGB32);
    Enlarge(src, src.rect(), out, factor);
    return out;
}

TgwZoomView::TgwZoomView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    FHost = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    FHost->setObjectName(QStringLiteral("ZoomHost"));
    // A window Qt paints and lays out like any other, never mapped on the screen.
    FHost->setAttribute(Qt::WA_DontShowOnScreen);
}

TgwZoomView::~TgwZoomView()
{
    qApp->removeEventFilter(this);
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
    qApp->installEventFilter(this);
    FPicture = QImage(content->size(), QImage::Format_RGB32);
    FPicture.fill(Qt::black);
    FScaled = QImage();
    MarkDirty(content->rect());
    FitFactor();
    updateGeometry();
}

QWidget* TgwZoomView::Release()
{
    QWidget* content = FContent;
    SetHover(nullptr, QPoint(), QPointF());
    FGrab = nullptr;
    qApp->removeEventFilter(this);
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
    factor = std::max(1, factor);
    if (factor == FFactor)
        return;
    FFactor = factor;
    FScaled = QImage();
    if (FContent)
        MarkDirty(FContent->rect());
    update();
    Q_EMIT FactorChanged(factor);
}

void TgwZoomView::SetFit(bool on)
{
    FFit = on;
    FitFactor();
}

void TgwZoomView::FitFactor()
{
    if (FFit && FContent && !FContent->size().isEmpty())
        SetFactor(std::min(width() / FContent->width(), height() / FContent->height()));
}

void TgwZoomView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitFactor();
    update();
}

void TgwZoomView::SetBackground(const QImage& tile)
{
    FTile = tile;
    update();
}

QRect TgwZoomView::PictureRect() const
{
    const QSize size = FContent ? FContent->size() * FFactor : QSize();
    return QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

std::optional<QPoint> TgwZoomView::ToContent(const QPointF& at) const
{
    if (!FContent)
        return std::nullopt;
    const QRect r = PictureRect();
    const QPoint p(FloorDiv(int(std::floor(at.x())) - r.left(), FFactor),
                   FloorDiv(int(std::floor(at.y())) - r.top(), FFactor));
    if (!FContent->rect().contains(p))
        return std::nullopt;
    return p;
}

QImage TgwZoomView::Picture()
{
    Refresh(FDirty.boundingRect());
    return FPicture;
}

bool TgwZoomView::InContent(const QObject* object) const
{
    if (!FContent || !object->isWidgetType())
        return false;
    const auto* w = static_cast<const QWidget*>(object);
    return w != FHost && w->window() == FHost;
}

void TgwZoomView::MarkDirty(const QRegion& contentRegion)
{
    const QRegion r = contentRegion & FContent->rect();
    if (r.isEmpty())
        return;
    FDirty += r;
    const QRect b = r.boundingRect();
    update(QRect(PictureRect().topLeft() + b.topLeft() * FFactor, b.size() * FFactor));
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
    if (FScaled.size() != FPicture.size() * FFactor) {
        FScaled = QImage(FPicture.size() * FFactor, QImage::Format_RGB32);
        Enlarge(FPicture, FPicture.rect(), FScaled, FFactor);
        return;
    }
    for (const QRect& r : todo)
        Enlarge(FPicture, r, FScaled, FFactor);
}

void TgwZoomView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect pic = PictureRect();
    if (FContent) {
        const QRect want = event->rect() & pic;
        if (!want.isEmpty()) {
            // What is to be shown, in content pixels, rounded outwards.
            const QPoint a(FloorDiv(want.left() - pic.left(), FFactor), FloorDiv(want.top() - pic.top(), FFactor));
            const QPoint b(FloorDiv(want.right() - pic.left(), FFactor), FloorDiv(want.bottom() - pic.top(), FFactor));
            Refresh(QRect(a, b));
            p.drawImage(want.topLeft(), FScaled, want.translated(-pic.topLeft()));
        }
    }
    const QRegion around = QRegion(event->rect()) - (FContent ? QRegion(pic) : QRegion());
    if (!around.isEmpty()) {
        const QBrush brush = FTile.isNull() ? QBrush(palette().color(QPalette::Window)) : QBrush(FTile);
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
    if (widget == FHover)
        return;
    // The controls left, innermost first, and those entered, outermost first, as Qt does it.
    QList<QPointer<QWidget>> left, entered;
    for (QWidget* w = FHover; w && w != FHost; w = w->parentWidget())
        left << w;
    for (QWidget* w = widget; w && w != FHost; w = w->parentWidget())
        entered.prepend(w);
    while (!left.isEmpty() && !entered.isEmpty() && left.last() == entered.first()) {
        left.removeLast();
        entered.removeFirst();
    }
    FHover = widget;
    for (const QPointer<QWidget>& w : left) {
        if (!w)
            continue;
        w->setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(w, &leave);
    }
    for (const QPointer<QWidget>& w : entered) {
        if (!w || !FContent)
            continue;
        w->setAttribute(Qt::WA_UnderMouse, true);
        const QPointF local = w->mapFrom(FContent.data(), at);
        QEnterEvent enter(local, local, global);
        QCoreApplication::sendEvent(w, &enter);
    }
}

void TgwZoomView::Forward(QMouseEvent* event)
{
    if (!FContent)
        return;
    const std::optional<QPoint> at = ToContent(event->position());
    const QRect r = PictureRect();
    const QPoint p(FloorDiv(int(std::floor(event->position().x())) - r.left(), FFactor),
                   FloorDiv(int(std::floor(event->position().y())) - r.top(), FFactor));
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // While a button is held the control it was pressed on has the pointer, as with a real grab.
    if (!FGrab)
        SetHover(at ? WidgetAt(*at) : nullptr, p, event->globalPosition());
    QPointer<QWidget> target = FGrab ? FGrab.data() : (at ? WidgetAt(*at) : nullptr);
    if (!target)
        return;
    if (press)
        FGrab = target;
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

void TgwZoomView::leaveEvent(QEvent*)
{
    if (!FGrab)
        SetHover(nullptr, QPoint(), QPointF());
}

bool TgwZoomView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FContent && event->type() == QEvent::Resize) {
        FHost->resize(FContent->size());
        FPicture = FPicture.copy(FContent->rect());
        FScaled = QImage();
        MarkDirty(FContent->rect());
        FitFactor();
        updateGeometry();
        return false;
    }
    // The off-screen window's own painting is never looked at: what its controls paint into it
    // is noted and painted again, enlarged, here. Other painting (a grab) goes on as usual.
    if (watched == FHost && event->type() == QEvent::UpdateRequest) {
        FSyncing = true;
        static_cast<QObject*>(FHost)->event(event);
        FSyncing = false;
        return true;
    }
    if (FSyncing && event->type() == QEvent::Paint && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w == FHost)
            return true;
        if (InContent(w)) {
            MarkDirty(static_cast<QPaintEvent*>(event)->region().translated(w->mapTo(FContent.data(), QPoint(0, 0))));
            return true;
        }
    }
    return false;
}

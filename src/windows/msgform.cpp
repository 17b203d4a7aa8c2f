#include "windows/msgform.h"

#include "controls/zoomview.h"
#include "platform/resourcebitmap.h"

#include <QPainter>
#include <algorithm>
#include <QPixmap>
#include <QWindow>

void CentreOver(QWidget& window, const QWidget* owner)
{
    if (!owner)
        return;
    // The owner's window as the window system places it: on Wayland a window knows no place
    // of its own on the screen, and a popup is placed by its offset from there.
    const QWindow* handle = owner->window()->windowHandle();
    const QRect o = handle ? handle->frameGeometry() : owner->frameGeometry();
    const QSize own = window.frameGeometry().size();
    window.move(o.left() + (o.width() - own.width()) / 2, o.top() + (o.height() - own.height()) / 2);
}

TMsgForm::TMsgForm(QWidget* owner)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      FOwner(owner), FImage1(this), FLevelImage(this)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    FErrPlate = platform::LoadResourceBitmap("RERRMSG");
    FLevelPlate = platform::LoadResourceBitmap("RLEVLMSG");
    FImage1.move(0, 0);
    FImage1.setAttribute(Qt::WA_OpaquePaintEvent);
    FLevelImage.move(147, 17);
    FLevelImage.setAttribute(Qt::WA_OpaquePaintEvent);
    FLevelImage.hide();
    FTimer1.setSingleShot(true);
    FTimer1.setInterval(2000);
    connect(&FTimer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    setFixedSize(FErrPlate.width(), FErrPlate.height());
}

void TMsgForm::SetZoom(int zoom)
{
    zoom = std::max(1, zoom);
    if (zoom == FZoom)
        return;
    const QPoint centre = pos() + QPoint(width() / 2, height() / 2);
    FZoom = zoom;
    if (FPlate.isNull())
        return;
    Layout();
    // A notice on screen stays centred where it was while it grows or shrinks.
    if (isVisible())
        move(centre.x() - width() / 2, centre.y() - height() / 2);
}

void TMsgForm::Layout()
{
    FImage1.setPixmap(QPixmap::fromImage(TgwZoomView::Enlarged(FPlate, FZoom)));
    FImage1.resize(FPlate.size() * FZoom);
    FLevelImage.setPixmap(QPixmap::fromImage(TgwZoomView::Enlarged(FDigit, FZoom)));
    FLevelImage.resize(FDigit.size() * FZoom);
    FLevelImage.move(147 * FZoom, 17 * FZoom);
    setFixedSize(FWidth * FZoom, 60 * FZoom);
}

void TMsgForm::ShowPlate(const QImage& plate, int interval, int plateWidth)
{
    // A running notice restarts its countdown only when the interval changes.
    if (FTimer1.interval() != interval)
        FTimer1.setInterval(interval);
    FPlate = plate;
    const int width = plateWidth > 0 ? plateWidth : FLevelImage.isVisibleTo(this) ? 224 : 254;
    if (isVisible()) {
        // A plate swapped on screen: the notice fits it about the same centre, so the crash plate
        // is not cut off and the level plate leaves no empty strip; it does not follow the game
        // window meanwhile.
        const int left = x() + (this->width() - width * FZoom) / 2;
        FWidth = width;
        Layout();
        move(left, y());
        return;
    }
    // Place is set as the notice appears.
    FWidth = width;
    Layout();
    CentreOver(*this, FOwner);
    show();
}

void TMsgForm::ShowLevelMessage(int level)
{
    FDigit = level >= 0 && level < FLevelDigits.size() ? FLevelDigits[level] : QImage();
    FLevelImage.show();
    ShowPlate(FLevelPlate, 1000);
}

void TMsgForm::ShowCrashMessage()
{
    FLevelImage.hide();
    ShowPlate(FErrPlate, 2000);
}

void TMsgForm::ShowTextMessage(const QString& text)
{
    FText = text;
    FLevelImage.hide();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    const QFontMetrics fm(font);
    const int edge = 8;
    const int w = std::max(FErrPlate.width(), fm.horizontalAdvance(text) + 4 * edge);
    const int h = FErrPlate.height();
    // The plate's bevel from its ends, its middle column drawn out between them.
    QImage plate(w, h, QImage::Format_RGB32);
    QPainter p(&plate);
    p.drawImage(QRect(0, 0, edge, h), FErrPlate, QRect(0, 0, edge, h));
    p.drawImage(QRect(edge, 0, w - 2 * edge, h), FErrPlate, QRect(edge, 0, 1, h));
    p.drawImage(QRect(w - edge, 0, edge, h), FErrPlate, QRect(FErrPlate.width() - edge, 0, edge, h));
    p.setFont(font);
    p.setPen(QColor(64, 0, 0));
    p.drawText(QRect(1, 1, w, h), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
    p.end();
    ShowPlate(plate, 3000, w);
}

void TMsgForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FTimer1.start();
}

void TMsgForm::Timer1Timer()
{
    FTimer1.stop();
    hide();
}

#include "windows/msgform.h"

#include "platform/resourcebitmap.h"

#include <QPainter>
#include <algorithm>
#include <QPixmap>

void CentreOver(QWidget& window, const QWidget* owner)
{
    if (!owner)
        return;
    const QRect o = owner->frameGeometry();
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

void TMsgForm::ShowPlate(const QImage& plate, int interval, int plateWidth)
{
    // A running notice restarts its countdown only when the interval changes.
    if (FTimer1.interval() != interval)
        FTimer1.setInterval(interval);
    FImage1.setPixmap(QPixmap::fromImage(plate));
    FImage1.resize(plate.size());
    const int width = plateWidth > 0 ? plateWidth : FLevelImage.isVisibleTo(this) ? 224 : 254;
    if (isVisible()) {
        // A plate swapped on screen: the notice fits it about the same centre, so the crash plate
        // is not cut off and the level plate leaves no empty strip; it does not follow the game
        // window meanwhile.
        if (width != this->width()) {
            const int left = x() + (this->width() - width) / 2;
            setFixedSize(width, 60);
            move(left, y());
        }
        return;
    }
    // Place is set as the notice appears.
    setFixedSize(width, 60);
    CentreOver(*this, FOwner);
    show();
}

void TMsgForm::ShowLevelMessage(int level)
{
    const QImage digit = level >= 0 && level < FLevelDigits.size() ? FLevelDigits[level] : QImage();
    FLevelImage.setPixmap(QPixmap::fromImage(digit));
    FLevelImage.resize(digit.size());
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

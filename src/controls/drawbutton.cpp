#include "controls/drawbutton.h"

#include <QMouseEvent>
#include <QPainter>

TgwDrawButton::TgwDrawButton(QWidget* parent) : QWidget(parent)
{
    resize(100, 100);
}

void TgwDrawButton::SetPicture(const QImage& picture)
{
    FPicture = picture;
    if (FPicture.width() != 0)
        resize(FPicture.size());
    update();
}

void TgwDrawButton::SetPictureHover(const QImage& picture)
{
    FPictureHover = picture;
}

void TgwDrawButton::paintEvent(QPaintEvent*)
{
    if (FPicture.width() == 0)
        return;
    QPainter p(this);
    if (!FHover) {
        p.drawImage(0, 0, FPicture);
        return;
    }
    const QImage& pic = FPictureHover.width() > 0 ? FPictureHover : FPicture;
    if (!FPressed) {
        p.drawImage(0, 0, pic);
        return;
    }
    // Pushed in: shifted down-right, with a shadow along the top and left edges; what lies
    // behind shows through the strips uncovered on the right and at the bottom.
    p.drawImage(2, 2, pic);
    p.fillRect(0, 0, 1, height(), QColor(136, 136, 136));
    p.fillRect(0, 0, width(), 1, QColor(136, 136, 136));
    p.fillRect(1, 1, 1, height() - 1, QColor(68, 68, 68));
    p.fillRect(1, 1, width() - 1, 1, QColor(68, 68, 68));
}

void TgwDrawButton::enterEvent(QEnterEvent*)
{
    FHover = true;
    if (FPictureHover.width() > 0)
        update();
}

void TgwDrawButton::leaveEvent(QEvent*)
{
    FHover = false;
    FPressed = false;
    update();
}

void TgwDrawButton::mousePressEvent(QMouseEvent*)
{
    FPressed = true;
    update();
}

void TgwDrawButton::mouseMoveEvent(QMouseEvent* event)
{
    // While a button is held the pointer is grabbed and no leave or enter comes until it is
    // released, so the pointer is followed here: off the button it is a leave, back on it a
    // hover without the pressed look.
    const bool over = rect().contains(event->position().toPoint());
    if (over == FHover)
        return;
    FHover = over;
    if (!over)
        FPressed = false;
    update();
}

void TgwDrawButton::mouseReleaseEvent(QMouseEvent* event)
{
    FPressed = false;
    update();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick(*this);
}

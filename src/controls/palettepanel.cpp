#include "controls/palettepanel.h"

#include "platform/draw.h"

#include <QPainter>

TgwPalettePanel::TgwPalettePanel(QWidget* parent) : QWidget(parent)
{
}

void TgwPalettePanel::SetBitmap(const QImage& bitmap)
{
    FBitmap = bitmap;
}

void TgwPalettePanel::SetBevelInner(TBevelCut v)
{
    if (v == FBevelInner)
        return;
    FBevelInner = v;
    update();
}

void TgwPalettePanel::SetBevelOuter(TBevelCut v)
{
    if (v == FBevelOuter)
        return;
    FBevelOuter = v;
    update();
}

void TgwPalettePanel::SetBevelWidth(int v)
{
    v = qMax(1, v);
    if (v == FBevelWidth)
        return;
    FBevelWidth = v;
    update();
}

void TgwPalettePanel::SetBorderWidth(int v)
{
    v = qMax(0, v);
    if (v == FBorderWidth)
        return;
    FBorderWidth = v;
    update();
}

void TgwPalettePanel::SetColor(const QColor& c)
{
    if (c == FColor)
        return;
    FColor = c;
    update();
}

QRect TgwPalettePanel::ClientRect() const
{
    int inset = FBorderWidth;
    if (FBevelOuter != TBevelCut::bvNone)
        inset += FBevelWidth;
    if (FBevelInner != TBevelCut::bvNone)
        inset += FBevelWidth;
    const QRect r = rect().adjusted(inset, inset, -inset, -inset);
    return r.isValid() ? r : QRect(rect().center(), QSize(0, 0));
}

void TgwPalettePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The pattern starts at the panel's own top left corner.
    if (!FBitmap.isNull())
        p.drawTiledPixmap(rect(), QPixmap::fromImage(FBitmap), QPoint(0, 0));
    else
        p.fillRect(rect(), FColor);

    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    QRect r = rect();
    if (FBevelOuter != TBevelCut::bvNone) {
        const bool lowered = FBevelOuter == TBevelCut::bvLowered;
        r = platform::Frame3D(p, r, lowered ? shadow : light, lowered ? light : shadow, FBevelWidth);
    }
    r = platform::Frame3D(p, r, FColor, FColor, FBorderWidth);
    if (FBevelInner != TBevelCut::bvNone) {
        const bool lowered = FBevelInner == TBevelCut::bvLowered;
        r = platform::Frame3D(p, r, lowered ? shadow : light, lowered ? light : shadow, FBevelWidth);
    }
}

// A panel that paints itself with a tiled background bitmap and the usual panel bevels, and
// offers a palette of its owner's choosing to the window.
#pragma once

#include "platform/bevel.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

class QPainter;

// A colour table shared by pictures; only matters on a palette display.
using TPaletteHandle = const QList<QRgb>*;

class TgwPalettePanel : public QWidget {
    Q_OBJECT
public:
    explicit TgwPalettePanel(QWidget* parent = nullptr);

    // Not owned: the owner keeps it alive.
    TPaletteHandle Palette() const { return FPalette; }
    void SetPalette(TPaletteHandle palette) { FPalette = palette; }
    // The palette the window should realize for this panel: ours, else none.
    TPaletteHandle PaletteQuery() const { return FPalette; }

    // Copies the background tile; does not repaint.
    void SetBitmap(const QImage& bitmap);
    const QImage& Bitmap() const { return FBitmap; }

    TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(TBevelCut v);
    TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(TBevelCut v);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int v);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int v);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& c);

    // What is left inside the bevels and the border: the area a child that fills the panel
    // takes, so the frame stays in sight around it.
    QRect ClientRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPaletteHandle FPalette = nullptr;
    QImage FBitmap;
    TBevelCut FBevelInner = TBevelCut::bvNone;
    TBevelCut FBevelOuter = TBevelCut::bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    QColor FColor = QColor(213, 210, 205);
};

// Drawing helpers shared by the game's pictures: the background texture, metal shading and lettering.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace artgen {

// Deterministic noise so that every run writes the same pictures.
int Noise(int x, int y, int seed);

// The 8 x 8 tile. Its top-left pixel is the base colour: the scheme panel takes that pixel
// as its plain background colour, so it must be the tile's average tone.
QImage BackTile();
QColor BackBase();

// An opaque picture of the given size already filled with the tile, repeated from (ox, oy).
// Pictures are copied without transparency over tiled areas at arbitrary offsets, so their
// background is the same fine noise and no seam shows.
QImage NewPicture(int w, int h, int ox = 0, int oy = 0);
void FillBack(QImage& img, const QRect& r, int ox = 0, int oy = 0);

// A painter with antialiasing on.
void Prepare(QPainter& p);

// Vertical shading of a polished cylinder between y0 and y1.
QLinearGradient Cylinder(qreal y0, qreal y1, QColor base, qreal shine = 1.0);
QColor Mix(QColor a, QColor b, qreal t);
QColor Shade(QColor c, qreal f);  // f > 1 lighter, f < 1 darker

QFont Font(int pixelSize, bool condensed = false, bool bold = true);
// The outline of a text run whose baseline starts at (x, y).
QPainterPath TextPath(const QString& text, const QFont& font, qreal x, qreal y);
// Largest pixel size (not above maxSize) at which the text's advance fits in width.
int FitSize(const QString& text, int maxSize, qreal width, bool condensed = false);

struct Lettering {
    QBrush fill;
    QColor outline = QColor(0, 0, 0, 0);
    qreal outlineWidth = 0;
    QColor shadow = QColor(0, 0, 0, 0);
    QPointF shadowOffset = QPointF(1, 1);
    qreal glow = 0;  // radius of a soft halo in the shadow colour
};
void DrawLettering(QPainter& p, const QPainterPath& path, const Lettering& style);
// Text centred horizontally on cx with its baseline at y.
QPainterPath CentredText(const QString& text, const QFont& font, qreal cx, qreal baseline);

// A four-pointed sparkle.
void Sparkle(QPainter& p, QPointF c, qreal r, QColor color);

// A bevelled metal frame of the given width around rect, light at top-left.
void MetalFrame(QPainter& p, const QRect& rect, int width, QColor base);

}  // namespace artgen

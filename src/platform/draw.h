// Drawing on off-screen pictures with the program's pixel rules: rectangles exclude their right
// and bottom edges, lines exclude their end pixel, tiled fills repeat from a fixed origin.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <initializer_list>
#include <vector>

namespace platform {

// A rectangle given by its corners, right and bottom excluded; reversed corners are swapped.
QRect ExclRect(int left, int top, int right, int bottom);
// The ellipse region inside such a box.
QRegion EllipseRegion(int left, int top, int right, int bottom);
// Unites many rectangles at once (pairwise, so the cost stays near n log n).
QRegion UniteRects(const std::vector<QRect>& rects);
// The painter puts pixels where they are: no scaling or turning, a move by whole pixels, one
// device pixel for each pixel. A copy of pixels can then stand for painting them.
bool PaintsPixelForPixel(const QPainter& p);
// A raised or lowered frame of width pixels just inside r: top and left lines in topLeft, bottom
// and right lines in bottomRight (which owns the corners it shares). Returns what is left inside.
QRect Frame3D(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight, int width = 1);

class TCanvas {
public:
    explicit TCanvas(QPaintDevice* device);
    QPainter& Painter() { return FPainter; }

    void FillRect(int left, int top, int right, int bottom, const QColor& color);
    // The tile repeats from origin, in device coordinates.
    void FillTiled(int left, int top, int right, int bottom, const QImage& tile, QPoint origin = {});
    // From (x1, y1) up to but not including (x2, y2).
    void Line(int x1, int y1, int x2, int y2, const QColor& color);
    // Outline in pen inside the box, interior in fill (no fill when fill is invalid).
    void Rectangle(int left, int top, int right, int bottom, const QColor& pen, const QColor& fill);
    // Ellipse inside the box; an invalid colour leaves out the outline or the fill.
    void Ellipse(int left, int top, int right, int bottom, const QColor& pen, const QColor& fill);
    // One line of text with its top-left corner at (x, y); no background.
    void TextOut(int x, int y, const QString& text, const QColor& color);
    // One line of text centred in the box.
    void TextCentred(int left, int top, int right, int bottom, const QString& text, const QColor& color);

private:
    QPainter FPainter;
};

// A small shape drawn once with TCanvas and then stamped pixel for pixel: index 0 is left
// alone, index i takes colour i - 1 of the stamp call.
struct TStamp {
    QPoint Offset;  // of the stamp's top-left corner from the anchor point
    int Width = 0;
    int Height = 0;
    std::vector<quint8> Index;
};
// Paints with marker colours qRgb(i, 0, 0), i = 1.., in a box anchored at offset.
TStamp MakeStamp(QPoint offset, QSize size, const std::function<void(TCanvas&)>& paint);
inline QColor StampMarker(int i)
{
    return QColor(i, 0, 0);
}

// Straight writes into an RGB32 picture, for redraws that must be cheap. Coordinates may lie
// anywhere; what falls outside the picture is dropped.
class TPixelCanvas {
public:
    explicit TPixelCanvas(QImage& image);
    // Right and bottom excluded, reversed corners swapped.
    void FillRect(qint64 left, qint64 top, qint64 right, qint64 bottom, QRgb color);
    // Horizontal or vertical, from the start pixel up to but not including the end pixel.
    void Line(qint64 x1, qint64 y1, qint64 x2, qint64 y2, QRgb color);
    void Stamp(const TStamp& stamp, qint64 x, qint64 y, std::initializer_list<QRgb> colors);

private:
    uchar* FBits;
    qsizetype FStride;
    int FWidth;
    int FHeight;
};

}  // namespace platform

// Drawing on off-screen pictures with the program's pixel rules: rectangles exclude their right
// and bottom edges, lines exclude their end pixel, tiled fills repeat from a fixed origin.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <vector>

namespace platform {

// A rectangle given by its corners, right and bottom excluded; reversed corners are swapped.
QRect ExclRect(int left, int top, int right, int bottom);
// The ellipse region inside such a box.
QRegion EllipseRegion(int left, int top, int right, int bottom);
// Unites many rectangles at once (pairwise, so the cost stays near n log n).
QRegion UniteRects(const std::vector<QRect>& rects);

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

}  // namespace platform

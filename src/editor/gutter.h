// The strip left of the editor's text where the program may draw per-line marks.
#pragma once

#include <QColor>
#include <QRect>
#include <functional>

class QPainter;

class TgwGutter {
public:
    // Draws one line's part of the gutter: (canvas, line number, rectangle).
    using TDrawLine = std::function<void(QPainter&, int, const QRect&)>;
    // Draws the parts of count lines from first at once: (canvas, first, count, rows), rows being
    // the gutter less its edge lines, one row of lineHeight a line from its top. It paints all of
    // rows, the background in the gutter's colour included.
    using TDrawRows = std::function<void(QPainter&, int, int, const QRect&)>;

    int Left = 2;
    int Top = 2;
    int Width = 0;
    int Height = 0;
    QColor Color;

    QRect BoundsRect() const { return QRect(Left, Top, Width, Height); }
    // Paints when Width is above 1; rows of lineHeight from topLine while lines exist, through
    // drawRows in one call when it is given, else through drawLine row by row.
    void Paint(QPainter& p, int lineHeight, int topLine, int lineCount, const TDrawLine& drawLine,
               const TDrawRows& drawRows = {}) const;
    // The line under a point of the gutter (hit test includes the right and bottom edges), or -1.
    int LineAt(int x, int y, int textTop, int lineHeight, int topLine, int lineCount) const;
};

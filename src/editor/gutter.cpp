#include "editor/gutter.h"

#include <QPainter>
#include <algorithm>

void TgwGutter::Paint(QPainter& p, int lineHeight, int topLine, int lineCount, const TDrawLine& drawLine,
                      const TDrawRows& drawRows) const
{
    if (Width <= 1 || Height <= 0)
        return;
    p.fillRect(QRect(Left + Width - 1, Top, 1, Height), QColor(128, 128, 128));
    p.fillRect(QRect(Left + Width - 2, Top, 1, Height), Qt::white);
    const QRect rows(Left, Top, Width - 2, Height);
    if (drawRows && lineHeight > 0 && Width > 2) {
        const int count = std::clamp(lineCount - topLine, 0, (Height + lineHeight - 1) / lineHeight);
        if (count > 0) {
            // It paints the rows' background as well.
            p.save();
            drawRows(p, topLine, count, rows);
            p.restore();
            return;
        }
    }
    if (Width > 2)
        p.fillRect(rows, Color);
    if (lineHeight <= 0 || drawRows || !drawLine)
        return;
    int line = topLine;
    for (int y = Top; y < Top + Height && line < lineCount; y += lineHeight, ++line) {
        p.save();
        drawLine(p, line, QRect(QPoint(Left, y), QPoint(Left + Width - 3, y + lineHeight - 1)));
        p.restore();
    }
}

int TgwGutter::LineAt(int x, int y, int textTop, int lineHeight, int topLine, int lineCount) const
{
    if (lineHeight <= 0 || x < Left || x > Left + Width || y < Top || y > Top + Height)
        return -1;
    const int line = topLine + (y - textTop) / lineHeight;
    return line >= 0 && line < lineCount ? line : -1;
}

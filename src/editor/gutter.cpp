#include "editor/gutter.h"

#include <QPainter>

void TgwGutter::Paint(QPainter& p, int lineHeight, int topLine, int lineCount, const TDrawLine& drawLine) const
{
    if (Width <= 1 || Height <= 0)
        return;
    p.fillRect(QRect(Left + Width - 1, Top, 1, Height), QColor(128, 128, 128));
    p.fillRect(QRect(Left + Width - 2, Top, 1, Height), Qt::white);
    if (Width > 2)
        p.fillRect(QRect(Left, Top, Width - 2, Height), Color);
    if (!drawLine || lineHeight <= 0)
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

#include "platform/draw.h"

#include <algorithm>
#include <cstdlib>

namespace platform {

QRect ExclRect(int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QRegion EllipseRegion(int left, int top, int right, int bottom)
{
    const QRect r = ExclRect(left, top, right, bottom);
    if (r.isEmpty())
        return {};
    return QRegion(r, QRegion::Ellipse);
}

QRegion UniteRects(const std::vector<QRect>& rects)
{
    std::vector<QRegion> level;
    level.reserve(rects.size());
    for (const QRect& r : rects)
        if (!r.isEmpty())
            level.emplace_back(r);
    while (level.size() > 1) {
        std::vector<QRegion> next;
        next.reserve(level.size() / 2 + 1);
        for (size_t i = 0; i + 1 < level.size(); i += 2)
            next.push_back(level[i].united(level[i + 1]));
        if (level.size() % 2)
            next.push_back(level.back());
        level.swap(next);
    }
    return level.empty() ? QRegion() : level.front();
}

TCanvas::TCanvas(QPaintDevice* device) : FPainter(device)
{
    FPainter.setRenderHint(QPainter::Antialiasing, false);
}

void TCanvas::FillRect(int left, int top, int right, int bottom, const QColor& color)
{
    const QRect r = ExclRect(left, top, right, bottom);
    if (!r.isEmpty())
        FPainter.fillRect(r, color);
}

void TCanvas::FillTiled(int left, int top, int right, int bottom, const QImage& tile, QPoint origin)
{
    const QRect r = ExclRect(left, top, right, bottom);
    if (r.isEmpty())
        return;
    FPainter.save();
    FPainter.setBrushOrigin(origin);
    FPainter.fillRect(r, QBrush(tile));
    FPainter.restore();
}

void TCanvas::Line(int x1, int y1, int x2, int y2, const QColor& color)
{
    if (x1 == x2 && y1 == y2)
        return;
    if (x1 == x2) {
        // Vertical: start row included, end row not.
        FillRect(x1, y1 < y2 ? y1 : y2 + 1, x1 + 1, y1 < y2 ? y2 : y1 + 1, color);
        return;
    }
    if (y1 == y2) {
        FillRect(x1 < x2 ? x1 : x2 + 1, y1, x1 < x2 ? x2 : x1 + 1, y1 + 1, color);
        return;
    }
    // Bresenham, stopping one pixel short of the end.
    FPainter.save();
    FPainter.setPen(color);
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, x = x1, y = y1;
    while (!(x == x2 && y == y2)) {
        FPainter.drawPoint(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    FPainter.restore();
}

void TCanvas::Rectangle(int left, int top, int right, int bottom, const QColor& pen, const QColor& fill)
{
    const QRect r = ExclRect(left, top, right, bottom);
    if (r.isEmpty())
        return;
    if (fill.isValid())
        FPainter.fillRect(r, fill);
    if (pen.isValid()) {
        FillRect(r.left(), r.top(), r.right() + 1, r.top() + 1, pen);
        FillRect(r.left(), r.bottom(), r.right() + 1, r.bottom() + 1, pen);
        FillRect(r.left(), r.top(), r.left() + 1, r.bottom() + 1, pen);
        FillRect(r.right(), r.top(), r.right() + 1, r.bottom() + 1, pen);
    }
}

void TCanvas::Ellipse(int left, int top, int right, int bottom, const QColor& pen, const QColor& fill)
{
    const QRect r = ExclRect(left, top, right, bottom);
    if (r.isEmpty())
        return;
    FPainter.save();
    if (pen.isValid())
        FPainter.setPen(QPen(pen, 0));
    else
        FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    // A cosmetic outline covers one pixel more than the rectangle's size on each axis.
    if (pen.isValid())
        FPainter.drawEllipse(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
    else
        FPainter.drawEllipse(r);
    FPainter.restore();
}

void TCanvas::TextOut(int x, int y, const QString& text, const QColor& color)
{
    FPainter.save();
    FPainter.setPen(color);
    const QFontMetrics fm(FPainter.font());
    FPainter.drawText(x, y + fm.ascent(), text);
    FPainter.restore();
}

void TCanvas::TextCentred(int left, int top, int right, int bottom, const QString& text, const QColor& color)
{
    FPainter.save();
    FPainter.setPen(color);
    FPainter.drawText(ExclRect(left, top, right, bottom), Qt::AlignCenter | Qt::TextSingleLine, text);
    FPainter.restore();
}

}  // namespace platform

#include "platform/draw.h"

#include <QPaintEngine>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

bool PaintsPixelForPixel(const QPainter& p)
{
    // What is painted on, which a widget's painter may be redirected to (a render into an image).
    const QPaintEngine* engine = p.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : p.device();
    const QTransform t = p.deviceTransform();
    return device && device->devicePixelRatio() == 1.0 && t.type() <= QTransform::TxTranslate &&
           t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

QRect Frame3D(QPainter& p, QRect r, const QColor& topLeft, const QColor& bottomRight, int width)
{
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        const int l = r.left(), t = r.top(), w = r.width(), h = r.height();
        p.fillRect(l, t, w - 1, 1, topLeft);
        p.fillRect(l, t, 1, h - 1, topLeft);
        p.fillRect(l + w - 1, t, 1, h, bottomRight);
        p.fillRect(l, t + h - 1, w, 1, bottomRight);
        r.adjust(1, 1, -1, -1);
    }
    return r;
}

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

namespace {

// The union in pairs, each step uniting neighbours.
QRegion UniteInPairs(const std::vector<QRect>& rects)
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

struct TSpan {
    int Left, Right;  // both included
    bool operator==(const TSpan&) const = default;
};

// Top to bottom, left to right within a row: by counting where the edges lie close together,
// as the rectangles of one picture do, by comparing otherwise.
void SortByTopThenLeft(std::vector<QRect>& rs)
{
    const auto [minTop, maxTop] =
        std::minmax_element(rs.begin(), rs.end(), [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
    const auto [minLeft, maxLeft] =
        std::minmax_element(rs.begin(), rs.end(), [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    const qint64 top0 = minTop->top(), left0 = minLeft->left();
    const qint64 topRange = qint64(maxTop->top()) - top0 + 1, leftRange = qint64(maxLeft->left()) - left0 + 1;
    const qint64 limit = 4 * qint64(rs.size()) + 4096;
    if (topRange > limit || leftRange > limit) {
        std::sort(rs.begin(), rs.end(), [](const QRect& a, const QRect& b) {
            return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
        });
        return;
    }
    // Two stable counting passes: by left, then by top.
    std::vector<QRect> tmp(rs.size());
    std::vector<size_t> count;
    const auto pass = [&](const std::vector<QRect>& from, std::vector<QRect>& to, qint64 base, qint64 range, auto key) {
        count.assign(size_t(range) + 1, 0);
        for (const QRect& r : from)
            ++count[size_t(key(r) - base) + 1];
        for (size_t k = 1; k < count.size(); ++k)
            count[k] += count[k - 1];
        for (const QRect& r : from)
            to[count[size_t(key(r) - base)]++] = r;
    };
    pass(rs, tmp, left0, leftRange, [](const QRect& r) { return qint64(r.left()); });
    pass(tmp, rs, top0, topRange, [](const QRect& r) { return qint64(r.top()); });
}

}  // namespace

QRegion UniteRects(const std::vector<QRect>& rects)
{
    // Rectangles of the same rows often lie side by side or overlap along the list (a pipe's
    // pieces, the rows of joints and rings drawn close together). Each is joined to the last one
    // kept of its rows when they touch, found through a small table by those rows, so they cost
    // the sort and the sweep nothing. The slot is top + 2 bottom: rows near each other, which
    // alternate along the list, never share one (a shared slot only misses a join).
    constexpr quint32 slots = 1024;
    std::array<qint32, slots> lastOfRows;
    lastOfRows.fill(-1);
    std::vector<QRect> rs;
    rs.reserve(rects.size());
    for (const QRect& r : rects) {
        if (r.isEmpty())
            continue;
        qint32& last = lastOfRows[(quint32(r.top()) + 2u * quint32(r.bottom())) % slots];
        if (last >= 0) {
            QRect& o = rs[size_t(last)];
            if (o.top() == r.top() && o.bottom() == r.bottom() && qint64(r.left()) <= qint64(o.right()) + 1 &&
                qint64(o.left()) <= qint64(r.right()) + 1) {
                o.setLeft(std::min(o.left(), r.left()));
                o.setRight(std::max(o.right(), r.right()));
                continue;
            }
        }
        last = qint32(rs.size());
        rs.push_back(r);
    }
    if (rs.size() <= 1)
        return rs.empty() ? QRegion() : QRegion(rs.front());

    // One sweep down the rows, band by band (a band: rows no rectangle starts or ends inside),
    // writing the region's own form directly: bands from the top, each a row of spans from the
    // left, touching spans joined, and a band the same as the one above it joined to it.
    SortByTopThenLeft(rs);

    // Schemes put few rectangles across one band; should many lie across many bands, the
    // pairwise union is the better way.
    const qint64 budget = 64 * qint64(rs.size()) + 100000;
    qint64 work = 0;
    std::vector<QRect> active;  // by left edge
    std::vector<TSpan> spans, lastSpans;
    std::vector<QRect> out;
    size_t next = 0, lastStart = 0;
    qint64 lastBottom = std::numeric_limits<qint64>::min();
    qint64 y0 = rs.front().top();
    const auto byLeft = [](const QRect& a, const QRect& c) { return a.left() < c.left(); };
    for (;;) {
        const size_t old = active.size();
        while (next < rs.size() && rs[next].top() == y0)
            active.push_back(rs[next++]);
        if (old > 0 && active.size() > old)
            std::inplace_merge(active.begin(), active.begin() + qsizetype(old), active.end(), byLeft);
        work += qint64(active.size());
        if (work > budget)
            return UniteInPairs(rs);
        // The band ends where the next rectangle starts or the first one in it ends.
        qint64 y1 = next < rs.size() ? rs[next].top() : std::numeric_limits<qint64>::max();
        spans.clear();
        for (const QRect& r : active) {
            y1 = std::min(y1, qint64(r.bottom()) + 1);
            if (!spans.empty() && qint64(r.left()) <= qint64(spans.back().Right) + 1)
                spans.back().Right = std::max(spans.back().Right, r.right());
            else
                spans.push_back({r.left(), r.right()});
        }
        if (!spans.empty()) {
            if (lastBottom == y0 && spans == lastSpans) {
                for (size_t k = lastStart; k < out.size(); ++k)
                    out[k].setBottom(int(y1 - 1));
            } else {
                lastStart = out.size();
                for (const TSpan& sp : spans)
                    out.push_back(QRect(QPoint(sp.Left, int(y0)), QPoint(sp.Right, int(y1 - 1))));
                lastSpans = spans;
            }
            lastBottom = y1;
        }
        std::erase_if(active, [&](const QRect& r) { return qint64(r.bottom()) < y1; });
        if (active.empty()) {
            if (next == rs.size())
                break;
            y1 = rs[next].top();
        }
        y0 = y1;
    }
    QRegion region;
    region.setRects(out.data(), int(out.size()));
    return region;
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

TStamp MakeStamp(QPoint offset, QSize size, const std::function<void(TCanvas&)>& paint)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        TCanvas c(&img);
        paint(c);
    }
    TStamp s;
    s.Offset = offset;
    s.Width = size.width();
    s.Height = size.height();
    s.Index.resize(size_t(s.Width) * size_t(s.Height));
    for (int y = 0; y < s.Height; ++y)
        for (int x = 0; x < s.Width; ++x) {
            const QRgb p = img.pixel(x, y);
            s.Index[size_t(y) * size_t(s.Width) + size_t(x)] = qAlpha(p) == 255 ? quint8(qRed(p)) : 0;
        }
    return s;
}

TPixelCanvas::TPixelCanvas(QImage& image)
    : FBits(image.bits()), FStride(image.bytesPerLine()), FWidth(image.width()), FHeight(image.height())
{
    Q_ASSERT(image.depth() == 32);
}

void TPixelCanvas::FillRect(qint64 left, qint64 top, qint64 right, qint64 bottom, QRgb color)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    left = std::max<qint64>(left, 0);
    top = std::max<qint64>(top, 0);
    right = std::min<qint64>(right, FWidth);
    bottom = std::min<qint64>(bottom, FHeight);
    if (left >= right || top >= bottom)
        return;
    for (qint64 y = top; y < bottom; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(FBits + y * FStride);
        std::fill(row + left, row + right, color);
    }
}

void TPixelCanvas::Line(qint64 x1, qint64 y1, qint64 x2, qint64 y2, QRgb color)
{
    if (x1 == x2 && y1 != y2)
        FillRect(x1, y1 < y2 ? y1 : y2 + 1, x1 + 1, y1 < y2 ? y2 : y1 + 1, color);
    else if (y1 == y2 && x1 != x2)
        FillRect(x1 < x2 ? x1 : x2 + 1, y1, x1 < x2 ? x2 : x1 + 1, y1 + 1, color);
}

void TPixelCanvas::Stamp(const TStamp& stamp, qint64 x, qint64 y, std::initializer_list<QRgb> colors)
{
    const QRgb* col = colors.begin();
    const size_t ncol = colors.size();
    const qint64 x0 = x + stamp.Offset.x(), y0 = y + stamp.Offset.y();
    if (x0 >= 0 && y0 >= 0 && x0 + stamp.Width <= FWidth && y0 + stamp.Height <= FHeight) {
        // Wholly inside, as nearly every joint is: no edge to test at each pixel.
        for (int sy = 0; sy < stamp.Height; ++sy) {
            QRgb* row = reinterpret_cast<QRgb*>(FBits + (y0 + sy) * FStride) + x0;
            const quint8* idx = stamp.Index.data() + size_t(sy) * size_t(stamp.Width);
            for (int sx = 0; sx < stamp.Width; ++sx)
                if (idx[sx] != 0 && idx[sx] <= ncol)
                    row[sx] = col[idx[sx] - 1];
        }
        return;
    }
    for (int sy = 0; sy < stamp.Height; ++sy) {
        const qint64 py = y0 + sy;
        if (py < 0 || py >= FHeight)
            continue;
        QRgb* row = reinterpret_cast<QRgb*>(FBits + py * FStride);
        const quint8* idx = stamp.Index.data() + size_t(sy) * size_t(stamp.Width);
        for (int sx = 0; sx < stamp.Width; ++sx) {
            const qint64 px = x0 + sx;
            if (idx[sx] == 0 || idx[sx] > ncol || px < 0 || px >= FWidth)
                continue;
            row[px] = col[idx[sx] - 1];
        }
    }
}

}  // namespace platform

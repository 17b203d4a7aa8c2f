#include "artkit.h"

#include <QFontMetricsF>
#include <QtMath>

namespace artgen {

int Noise(int x, int y, int seed)
{
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + quint32(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return int(h & 0x7fffffff);
}

QColor BackBase()
{
    return QColor(48, 54, 64);
}

QImage BackTile()
{
    QImage tile(8, 8, QImage::Format_RGB32);
    const QColor base = BackBase();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Values -6..6 with a slight blue lift, so the grain reads as cold steel; the base is light
            // enough for the black pins and pipe edges of the scheme to stand out.
            const int n = (x == 0 && y == 0) ? 0 : Noise(x, y, 7) % 13 - 6;
            const int b = (x == 0 && y == 0) ? 0 : Noise(x, y, 11) % 3 - 1;
            tile.setPixel(x, y, qRgb(base.red() + n, base.green() + n, base.blue() + n + b));
        }
    return tile;
}

QImage NewPicture(int w, int h, int ox, int oy)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    FillBack(img, img.rect(), ox, oy);
    return img;
}

void FillBack(QImage& img, const QRect& r, int ox, int oy)
{
    static const QImage tile = BackTile();
    const QRect area = r.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            img.setPixel(x, y, tile.pixel((x + ox) & 7, (y + oy) & 7));
}

void Prepare(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

QColor Mix(QColor a, QColor b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor Shade(QColor c, qreal f)
{
    if (f >= 1)
        return Mix(c, QColor(255, 255, 255, c.alpha()), qMin<qreal>(1, f - 1));
    return Mix(QColor(0, 0, 0, c.alpha()), c, qMax<qreal>(0, f));
}

QLinearGradient Cylinder(qreal y0, qreal y1, QColor base, qreal shine)
{
    QLinearGradient g(0, y0, 0, y1);
    g.setColorAt(0.0, Shade(base, 0.55));
    g.setColorAt(0.18, Shade(base, 1.0 + 0.55 * shine));
    g.setColorAt(0.32, Shade(base, 1.0 + 0.25 * shine));
    g.setColorAt(0.62, base);
    g.setColorAt(0.86, Shade(base, 0.55));
    g.setColorAt(1.0, Shade(base, 0.35));
    return g;
}

QFont Font(int pixelSize, bool condensed, bool bold)
{
    QFont f(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    if (condensed)
        f.setStretch(QFont::Condensed);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QPainterPath TextPath(const QString& text, const QFont& font, qreal x, qreal y)
{
    QPainterPath path;
    path.addText(x, y, font, text);
    return path;
}

int FitSize(const QString& text, int maxSize, qreal width, bool condensed)
{
    int size = maxSize;
    while (size > 6 && QFontMetricsF(Font(size, condensed)).horizontalAdvance(text) > width)
        --size;
    return size;
}

QPainterPath CentredText(const QString& text, const QFont& font, qreal cx, qreal baseline)
{
    QPainterPath path = TextPath(text, font, 0, baseline);
    const QRectF ink = path.boundingRect();
    path.translate(cx - ink.center().x(), 0);
    return path;
}

void DrawLettering(QPainter& p, const QPainterPath& path, const Lettering& style)
{
    p.save();
    if (style.shadow.alpha() > 0) {
        p.setBrush(Qt::NoBrush);
        for (qreal r = style.glow; r > 0; r -= 1.0) {
            QColor c = style.shadow;
            c.setAlphaF(style.shadow.alphaF() * 0.22);
            p.setPen(QPen(c, 2 * r, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(path);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(style.shadow);
        p.drawPath(path.translated(style.shadowOffset));
    }
    if (style.outlineWidth > 0) {
        p.setPen(QPen(style.outline, style.outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(style.outline);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(style.fill);
    p.drawPath(path);
    p.restore();
}

void Sparkle(QPainter& p, QPointF c, qreal r, QColor color)
{
    p.save();
    QPainterPath star;
    const qreal k = r * 0.18;
    star.moveTo(c.x(), c.y() - r);
    star.quadTo(c.x() + k, c.y() - k, c.x() + r, c.y());
    star.quadTo(c.x() + k, c.y() + k, c.x(), c.y() + r);
    star.quadTo(c.x() - k, c.y() + k, c.x() - r, c.y());
    star.quadTo(c.x() - k, c.y() - k, c.x(), c.y() - r);
    QRadialGradient halo(c, r);
    QColor h = color;
    h.setAlphaF(0.45 * color.alphaF());
    halo.setColorAt(0, h);
    h.setAlpha(0);
    halo.setColorAt(1, h);
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, r * 0.7, r * 0.7);
    p.setBrush(color);
    p.drawPath(star);
    p.restore();
}

void MetalFrame(QPainter& p, const QRect& rect, int width, QColor base)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor light = Shade(base, 1.45);
    const QColor dark = Shade(base, 0.45);
    for (int i = 0; i < width; ++i) {
        const QRect r = rect.adjusted(i, i, -i, -i);
        // The outermost and innermost rings are dark lines that separate the frame.
        const bool edge = (i == 0 || i == width - 1);
        const qreal t = width > 2 ? qreal(i) / (width - 1) : 0.5;
        const QColor top = edge ? Shade(base, 0.3) : Mix(light, base, t);
        const QColor bottom = edge ? Shade(base, 0.3) : Mix(dark, base, t * 0.7);
        p.setPen(top);
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        p.drawLine(r.left(), r.top(), r.left(), r.bottom());
        p.setPen(bottom);
        p.drawLine(r.left() + 1, r.bottom(), r.right(), r.bottom());
        p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom());
    }
    p.restore();
}

}  // namespace artgen

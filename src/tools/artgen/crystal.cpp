// The crystal: the stone itself, its breaking frames and the program's icon, all drawn as
// vectors so every size of it is the same stone.
#include "crystal.h"

#include "artkit.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace artgen {
namespace {

// The crystal is drawn as vectors in its 30 x 26 picture space, so the reward picture can
// show the same stone large.
struct Facet {
    QPolygonF poly;
    QColor light, dark;
};

std::vector<Facet> GemFacets()
{
    const QPointF g1(0.8, 9), g10(10, 9), g20(20, 9), g29(29.2, 9);
    const QPointF t8(8, 1.2), t15(15, 1.2), t22(22, 1.2), c(15, 25.3);
    auto tri = [](QPointF a, QPointF b, QPointF d) { return QPolygonF({a, b, d}); };
    return {
        {tri(g1, t8, g10), QColor(215, 250, 255), QColor(150, 225, 250)},
        {tri(t8, t15, g10), QColor(160, 232, 255), QColor(105, 200, 245)},
        {tri(g10, t15, g20), QColor(125, 215, 252), QColor(70, 175, 238)},
        {tri(t15, t22, g20), QColor(95, 195, 245), QColor(50, 150, 225)},
        {tri(g20, t22, g29), QColor(70, 165, 232), QColor(35, 115, 200)},
        {tri(g1, g10, c), QColor(110, 205, 248), QColor(35, 130, 210)},
        {tri(g10, g20, c), QColor(60, 160, 235), QColor(20, 90, 185)},
        {tri(g20, g29, c), QColor(35, 115, 205), QColor(12, 55, 140)},
    };
}

QPainterPath GemOutline()
{
    QPainterPath path;
    path.addPolygon(QPolygonF(
        {QPointF(0.8, 9), QPointF(8, 1.2), QPointF(22, 1.2), QPointF(29.2, 9), QPointF(15, 25.3), QPointF(0.8, 9)}));
    path.closeSubpath();
    return path;
}

}  // namespace

void PaintGem(QPainter& p, bool sparkle)
{
    p.save();
    for (const Facet& f : GemFacets()) {
        const QRectF b = f.poly.boundingRect();
        QLinearGradient g(b.topLeft(), b.bottomRight());
        g.setColorAt(0, f.light);
        g.setColorAt(1, f.dark);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPolygon(f.poly);
    }
    // Bright edges between facets give the cut its crispness.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(235, 252, 255, 150), 0.7));
    for (const Facet& f : GemFacets())
        p.drawPolygon(f.poly);
    p.setPen(QPen(QColor(245, 255, 255, 210), 0.8));
    p.drawLine(QPointF(1.5, 9), QPointF(28.5, 9));
    // A soft reflection across the upper left.
    QLinearGradient shine(QPointF(3, 2), QPointF(12, 12));
    shine.setColorAt(0, QColor(255, 255, 255, 150));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPolygon(QPolygonF({QPointF(2.5, 8.5), QPointF(8.3, 2), QPointF(11, 2), QPointF(5.5, 8.5)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(6, 34, 84), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(GemOutline());
    if (sparkle)
        Sparkle(p, QPointF(9.2, 3.2), 3.4, QColor(255, 255, 255, 240));
    p.restore();
}

QImage GemLayer(int scale)
{
    QImage img(30 * scale, 26 * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    Prepare(p);
    p.scale(scale, scale);
    PaintGem(p);
    return img;
}

QImage Diamond()
{
    QImage img = NewPicture(30, 26);
    QPainter p(&img);
    Prepare(p);
    PaintGem(p);
    return img;
}

namespace {

// The breaking crystal: cracks run from one point of impact and cut the stone into wedges.
struct Shard {
    QPainterPath path;  // in crystal space
    QPointF centre;
    QPointF dir;  // away from the point of impact
};

const QPointF kImpact(14.6, 11.5);

std::vector<QPointF> CrackMids()
{
    const qreal angles[] = {-108, -48, 8, 62, 118, 178};
    const qreal jitter[] = {1.4, -1.2, 1.0, -1.5, 1.2, -1.0};
    std::vector<QPointF> mids;
    for (int i = 0; i < 6; ++i) {
        const qreal a = qDegreesToRadians(angles[i]);
        const QPointF d(qCos(a), qSin(a));
        const QPointF n(-d.y(), d.x());
        mids.push_back(kImpact + d * 5.5 + n * jitter[i]);
    }
    return mids;
}

std::vector<QPointF> CrackEnds()
{
    const qreal angles[] = {-104, -52, 12, 58, 122, 174};
    std::vector<QPointF> ends;
    for (qreal deg : angles) {
        const qreal a = qDegreesToRadians(deg);
        ends.push_back(kImpact + QPointF(qCos(a), qSin(a)) * 40);
    }
    return ends;
}

std::vector<Shard> Shards()
{
    const auto mids = CrackMids();
    const auto ends = CrackEnds();
    const QPainterPath gem = GemOutline();
    std::vector<Shard> shards;
    for (int i = 0; i < 6; ++i) {
        const int j = (i + 1) % 6;
        QPainterPath wedge;
        wedge.addPolygon(QPolygonF({kImpact, mids[i], ends[i], ends[j], mids[j], kImpact}));
        wedge.closeSubpath();
        Shard s;
        s.path = wedge.intersected(gem);
        s.centre = s.path.boundingRect().center();
        QPointF d = s.centre - kImpact;
        const qreal len = qSqrt(d.x() * d.x() + d.y() * d.y());
        s.dir = len > 0 ? d / len : QPointF(0, 1);
        shards.push_back(s);
    }
    return shards;
}

// Draws one shard of the stone moved, turned and scaled about its own centre, kept inside
// the picture so that no piece is cut off at its edge.
void DrawShard(QPainter& p, const QImage& layer, int scale, const Shard& s, QPointF at, qreal angle, qreal size,
               qreal lift = 0)
{
    QTransform t;
    t.translate(at.x(), at.y());
    t.rotate(angle);
    t.scale(size, size);
    t.translate(-s.centre.x(), -s.centre.y());
    const QRectF b = t.map(s.path).boundingRect();
    const qreal dx = b.left() < 0.6 ? 0.6 - b.left() : (b.right() > 29.4 ? 29.4 - b.right() : 0);
    const qreal dy = b.top() < 0.6 ? 0.6 - b.top() : (b.bottom() > 25.6 ? 25.6 - b.bottom() : 0);
    p.save();
    p.setTransform(t * QTransform::fromTranslate(dx, dy), true);
    p.setClipPath(s.path);
    p.drawImage(QRectF(0, 0, 30, 26), layer, QRectF(0, 0, 30 * scale, 26 * scale));
    // Small pieces turned towards the light read brighter than the whole stone.
    if (lift > 0)
        p.fillPath(s.path, QColor(230, 250, 255, int(lift * 255)));
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(6, 34, 84, 230), 0.9 / size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(s.path);
    // The fresh fracture faces catch the light.
    p.setPen(QPen(QColor(225, 250, 255, 170), 0.45 / size, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(s.path);
    p.restore();
}

void Splinter(QPainter& p, QPointF c, qreal r, qreal angle, QColor color)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(QPen(Shade(color, 1.5), 0.4));
    p.setBrush(color);
    p.drawPolygon(QPolygonF({QPointF(-r, 0), QPointF(r * 0.3, -r * 0.7), QPointF(r, r * 0.4)}));
    p.restore();
}

}  // namespace

QImage CrashFrame(int frame)
{
    const int scale = 4;
    static const QImage layer = GemLayer(scale);
    QImage img = NewPicture(30, 26);
    QPainter p(&img);
    Prepare(p);
    const auto shards = Shards();
    if (frame == 1) {
        // The blow: the stone still whole, cracks running out from the point of impact.
        p.drawImage(QRectF(0, 0, 30, 26), layer);
        p.setClipPath(GemOutline());
        const auto mids = CrackMids();
        const auto ends = CrackEnds();
        for (int i = 0; i < 6; ++i) {
            QPainterPath crack;
            crack.moveTo(kImpact);
            crack.lineTo(mids[i]);
            crack.lineTo(ends[i]);
            p.setPen(QPen(QColor(4, 30, 80, 220), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(crack);
            p.setPen(QPen(QColor(245, 255, 255, 255), 0.55, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(crack.translated(-0.45, -0.45));
        }
        p.setClipping(false);
        QRadialGradient flash(kImpact, 7);
        flash.setColorAt(0, QColor(255, 255, 255, 230));
        flash.setColorAt(0.35, QColor(200, 245, 255, 120));
        flash.setColorAt(1, QColor(200, 245, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(flash);
        p.drawEllipse(kImpact, 7, 7);
        return img;
    }
    if (frame == 2) {
        // The stone bursts: wedges spring a little apart and turn.
        const qreal turn[] = {-7, 6, 9, -6, 8, -9};
        for (int i = 0; i < 6; ++i)
            DrawShard(p, layer, scale, shards[i], shards[i].centre + shards[i].dir * 1.8 + QPointF(0, 1.2), turn[i],
                      0.9);
        QRadialGradient flash(kImpact, 5);
        flash.setColorAt(0, QColor(255, 255, 255, 200));
        flash.setColorAt(1, QColor(210, 245, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(flash);
        p.drawEllipse(kImpact, 5, 5);
        Splinter(p, kImpact + QPointF(-2, -3), 1.4, 20, QColor(170, 235, 255));
        Splinter(p, kImpact + QPointF(3, 2), 1.2, 110, QColor(90, 180, 240));
        Sparkle(p, QPointF(4, 3), 2.6, QColor(255, 255, 255, 230));
        Sparkle(p, QPointF(25, 16), 2.2, QColor(220, 250, 255, 220));
        return img;
    }
    if (frame == 3) {
        // Flying apart and dropping.
        const qreal turn[] = {-28, 22, 35, -24, 30, -34};
        const qreal spread[] = {4.0, 4.5, 4.5, 3.5, 3.8, 4.5};
        for (int i = 0; i < 6; ++i) {
            const QPointF at = shards[i].centre + shards[i].dir * spread[i] + QPointF(0, 3.5);
            DrawShard(p, layer, scale, shards[i], at, turn[i], 0.7, 0.22);
        }
        const QPointF bits[] = {{3, 6}, {26, 5}, {9, 21}, {21, 22}, {15, 4}, {1.8, 16}, {28, 13}, {13, 14}};
        for (int k = 0; k < 8; ++k)
            Splinter(p, bits[k], 1.1 + (k % 3) * 0.35, k * 47.0, k % 2 ? QColor(90, 185, 240) : QColor(185, 240, 255));
        Sparkle(p, QPointF(7, 10), 2.4, QColor(255, 255, 255, 220));
        Sparkle(p, QPointF(23, 9), 2.0, QColor(230, 250, 255, 210));
        return img;
    }
    // The remains: a low heap of shards where the crystal stood.
    const qreal turn[] = {80, -15, 35, 165, -70, 10};
    const QPointF at[] = {{6.5, 30}, {12.0, 30}, {17.5, 30}, {23.0, 30}, {9.5, 21.5}, {19.5, 22.0}};
    const qreal size[] = {0.62, 0.55, 0.6, 0.58, 0.5, 0.48};
    for (int i = 0; i < 6; ++i)
        DrawShard(p, layer, scale, shards[i], at[i], turn[i], size[i], 0.28);
    const QPointF dust[] = {{2.2, 24.8}, {27.6, 24.8}, {4.0, 21.0}, {26.0, 21.5}, {14.5, 17.5}, {1.5, 19}};
    for (int k = 0; k < 6; ++k)
        Splinter(p, dust[k], 0.9 + (k % 2) * 0.4, k * 61.0, k % 2 ? QColor(120, 200, 245) : QColor(200, 245, 255));
    Sparkle(p, QPointF(13.5, 18.5), 2.6, QColor(255, 255, 255, 220));
    Sparkle(p, QPointF(24.5, 17.0), 1.8, QColor(230, 250, 255, 200));
    return img;
}

QImage AppIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    Prepare(p);
    // The 30 x 26 stone, as wide as the icon less a small margin, centred.
    const qreal scale = size * 0.92 / 30.0;
    p.translate((size - 30 * scale) / 2, (size - 26 * scale) / 2);
    p.scale(scale, scale);
    PaintGem(p);
    return img;
}

}  // namespace artgen

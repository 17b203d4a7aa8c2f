#include "pictures.h"

#include "artkit.h"
#include "crystal.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <QtMath>

namespace artgen {
namespace {

const QColor kSteel(118, 128, 144);
const QColor kFrameGrey(150, 153, 160);

// ---------------------------------------------------------------- switches

QImage Switch(bool on)
{
    QImage img = NewPicture(27, 28);
    QPainter p(&img);
    Prepare(p);
    // A socket for the pipe that starts at the scheme's left edge, with row 12 as its axis. It is
    // taller than the pipe, so a switch moved a pixel apart from a crowded neighbour still meets it.
    p.setPen(QPen(QColor(10, 12, 16), 1));
    p.setBrush(Cylinder(7.5, 17.5, QColor(150, 120, 60), 0.9));
    p.drawRoundedRect(QRectF(19.5, 7.5, 7, 10), 1.2, 1.2);
    p.setPen(QPen(QColor(40, 28, 8, 200), 1));
    p.drawLine(QPointF(23.5, 8.5), QPointF(23.5, 16.5));

    const QRectF house(0.5, 0.5, 20, 27);
    QLinearGradient body(0, 0, 20, 28);
    body.setColorAt(0, QColor(178, 186, 198));
    body.setColorAt(0.5, QColor(112, 120, 134));
    body.setColorAt(1, QColor(58, 63, 74));
    p.setPen(QPen(QColor(10, 12, 16), 1));
    p.setBrush(body);
    p.drawRoundedRect(house, 3.5, 3.5);
    p.setPen(QPen(QColor(230, 235, 242, 110), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(house.adjusted(1, 1, -1, -1), 2.5, 2.5);
    // Screws in the corners of the plate.
    for (QPointF s : {QPointF(3.8, 3.8), QPointF(17.2, 3.8), QPointF(3.8, 24.2), QPointF(17.2, 24.2)}) {
        QRadialGradient g(s - QPointF(0.5, 0.5), 1.6);
        g.setColorAt(0, QColor(220, 224, 230));
        g.setColorAt(1, QColor(60, 64, 72));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(s, 1.3, 1.3);
    }
    // The slot the lever travels in.
    const QRectF slot(7.5, 4.5, 6, 19);
    QLinearGradient slotFill(slot.left(), 0, slot.right(), 0);
    slotFill.setColorAt(0, QColor(8, 9, 12));
    slotFill.setColorAt(1, QColor(40, 44, 52));
    p.setPen(QPen(QColor(200, 206, 214, 160), 0.8));
    p.setBrush(slotFill);
    p.drawRoundedRect(slot, 3, 3);

    const QPointF pivot(10.5, 14);
    const QPointF knob(10.5, on ? 7.0 : 21.0);
    p.setPen(QPen(QColor(30, 32, 38), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, knob);
    p.setPen(QPen(QColor(215, 220, 228), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, knob);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 50));
    p.drawEllipse(pivot, 2.2, 2.2);

    if (on) {
        QRadialGradient glow(knob, 9);
        glow.setColorAt(0, QColor(120, 255, 120, 150));
        glow.setColorAt(1, QColor(120, 255, 120, 0));
        p.setBrush(glow);
        p.drawEllipse(knob, 9, 9);
    }
    QRadialGradient ball(knob - QPointF(1.4, 1.6), 5.2);
    if (on) {
        ball.setColorAt(0, QColor(230, 255, 220));
        ball.setColorAt(0.35, QColor(70, 230, 80));
        ball.setColorAt(1, QColor(8, 100, 20));
    } else {
        ball.setColorAt(0, QColor(255, 190, 180));
        ball.setColorAt(0.35, QColor(200, 40, 36));
        ball.setColorAt(1, QColor(70, 6, 6));
    }
    p.setPen(QPen(QColor(10, 10, 10), 0.8));
    p.setBrush(ball);
    p.drawEllipse(knob, 4.4, 4.4);
    return img;
}

// ---------------------------------------------------------------- mechanism

// The arm runs along rows 14..20, the axis shared by body, pieces, tip and platform.
const qreal kRodTop = 14, kRodHeight = 7;

void PaintRod(QPainter& p, qreal x0, qreal x1)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Cylinder(kRodTop, kRodTop + kRodHeight, QColor(150, 156, 168), 1.3));
    p.drawRect(QRectF(x0, kRodTop, x1 - x0, kRodHeight));
}

QImage Tube()
{
    QImage img = NewPicture(65, 36);
    QPainter p(&img);
    Prepare(p);
    // Inlet: the terminal's pipe arrives at row 15 and plugs into a brass collar.
    p.setPen(Qt::NoPen);
    p.setBrush(Cylinder(12, 19, QColor(140, 146, 156)));
    p.drawRect(QRectF(0, 12, 6, 7));
    p.setBrush(Cylinder(8.5, 22.5, QColor(170, 130, 50)));
    p.setPen(QPen(QColor(40, 28, 6), 0.8));
    p.drawRoundedRect(QRectF(2.5, 8.5, 4, 14), 1, 1);

    // Cylinder body between two end caps.
    p.setPen(QPen(QColor(12, 14, 18), 1));
    p.setBrush(Cylinder(5, 30, kSteel, 1.1));
    p.drawRect(QRectF(9, 5, 43, 25));
    for (qreal x : {20.5, 40.5}) {
        p.setPen(QPen(QColor(30, 34, 42, 170), 1));
        p.drawLine(QPointF(x, 6), QPointF(x, 29));
        p.setPen(QPen(QColor(220, 226, 236, 90), 1));
        p.drawLine(QPointF(x + 1, 6), QPointF(x + 1, 29));
    }
    for (qreal x : {5.5, 50.5}) {
        p.setPen(QPen(QColor(10, 12, 16), 1));
        p.setBrush(Cylinder(3, 32, QColor(78, 84, 96), 0.9));
        p.drawRoundedRect(QRectF(x, 3, 6, 29), 1.5, 1.5);
        for (qreal y : {6.0, 29.0}) {
            QRadialGradient g(QPointF(x + 2.5, y - 0.5), 1.8);
            g.setColorAt(0, QColor(250, 225, 150));
            g.setColorAt(1, QColor(110, 80, 20));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(QPointF(x + 3, y), 1.3, 1.3);
        }
    }
    // Pressure gauge.
    const QPointF gc(30.5, 17.5);
    p.setPen(QPen(QColor(20, 20, 22), 1));
    p.setBrush(Cylinder(11, 24, QColor(90, 94, 104)));
    p.drawEllipse(gc, 6.3, 6.3);
    QRadialGradient dial(gc - QPointF(1.5, 1.5), 6);
    dial.setColorAt(0, QColor(255, 255, 245));
    dial.setColorAt(1, QColor(200, 200, 188));
    p.setPen(Qt::NoPen);
    p.setBrush(dial);
    p.drawEllipse(gc, 4.8, 4.8);
    p.setPen(QPen(QColor(40, 40, 40), 0.6));
    for (int k = 0; k < 5; ++k) {
        const qreal a = qDegreesToRadians(150.0 + k * 60.0);
        const QPointF d(qCos(a), qSin(a));
        p.drawLine(gc + d * 3.4, gc + d * 4.5);
    }
    p.setPen(QPen(QColor(200, 20, 20), 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(gc, gc + QPointF(2.8, -2.4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawEllipse(gc, 0.9, 0.9);

    // Gland where the arm leaves the body.
    p.setPen(QPen(QColor(10, 12, 16), 1));
    p.setBrush(Cylinder(10, 25, QColor(70, 76, 88)));
    p.drawRoundedRect(QRectF(56.5, 10.5, 5, 14), 1, 1);
    PaintRod(p, 61.5, 65);
    return img;
}

QImage Segment(int width)
{
    QImage img = NewPicture(width, 36);
    QPainter p(&img);
    Prepare(p);
    if (width == 10) {
        PaintRod(p, 0, 10);
        // A collar at each joint makes the arm read as telescopic sections.
        p.setPen(Qt::NoPen);
        p.setBrush(Cylinder(kRodTop - 1, kRodTop + kRodHeight + 1, QColor(95, 100, 112)));
        p.drawRect(QRectF(0, kRodTop - 1, 2, kRodHeight + 2));
        return img;
    }
    // The tip: a clevis block that carries the platform.
    PaintRod(p, 0, 2);
    p.setPen(QPen(QColor(10, 12, 16), 0.9));
    p.setBrush(Cylinder(9.5, 25.5, QColor(88, 94, 108)));
    p.drawRoundedRect(QRectF(0.5, 9.5, 4.5, 16), 1.2, 1.2);
    QRadialGradient pin(QPointF(2.5, 17), 1.6);
    pin.setColorAt(0, QColor(240, 215, 140));
    pin.setColorAt(1, QColor(100, 72, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(pin);
    p.drawEllipse(QPointF(2.7, 17.5), 1.2, 1.2);
    return img;
}

// The platform in its own 45 x 23 space: a padded cushion on a steel tray. Its top row is
// solid under the crystal, which stands on it.
void PaintPillow(QPainter& p)
{
    p.save();
    QPainterPath tray;
    tray.addPolygon(QPolygonF({QPointF(0.5, 8), QPointF(44.5, 8), QPointF(44.5, 15), QPointF(40.5, 22.5),
                               QPointF(4.5, 22.5), QPointF(0.5, 15), QPointF(0.5, 8)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Cylinder(8, 22.5, QColor(120, 128, 142), 0.8));
    p.drawPath(tray);
    // Warning stripes on the tray's face.
    p.save();
    p.setClipPath(tray);
    const QRectF band(0, 11.5, 45, 5.5);
    p.fillRect(band, QColor(236, 186, 32));
    p.setBrush(QColor(22, 22, 22));
    for (int x = -8; x < 50; x += 7) {
        p.drawPolygon(QPolygonF({QPointF(x, band.bottom()), QPointF(x + 3.5, band.bottom()),
                                 QPointF(x + 3.5 + 5.5, band.top()), QPointF(x + 5.5, band.top())}));
    }
    p.setPen(QPen(QColor(255, 240, 180, 120), 0.6));
    p.drawLine(QPointF(0, band.top() + 0.3), QPointF(45, band.top() + 0.3));
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(10, 12, 16), 1));
    p.drawPath(tray);

    const QRectF pad(0.5, 0.2, 44, 9.3);
    QLinearGradient velvet(0, 0, 0, 9.5);
    velvet.setColorAt(0, QColor(245, 120, 135));
    velvet.setColorAt(0.3, QColor(205, 45, 70));
    velvet.setColorAt(1, QColor(92, 8, 28));
    p.setPen(QPen(QColor(50, 4, 14), 0.9));
    p.setBrush(velvet);
    p.drawRoundedRect(pad, 4, 4);
    for (qreal x : {11.5, 22.5, 33.5}) {
        p.setPen(QPen(QColor(90, 6, 24, 160), 0.7));
        p.drawLine(QPointF(x - 3.5, 2.5), QPointF(x, 4.8));
        p.drawLine(QPointF(x + 3.5, 2.5), QPointF(x, 4.8));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 4, 18));
        p.drawEllipse(QPointF(x, 4.8), 1.1, 0.9);
        p.setBrush(QColor(255, 170, 180, 160));
        p.drawEllipse(QPointF(x - 0.3, 4.3), 0.5, 0.35);
    }
    p.restore();
}

QImage Pillow()
{
    QImage img = NewPicture(45, 23);
    QPainter p(&img);
    Prepare(p);
    PaintPillow(p);
    return img;
}

// ---------------------------------------------------------------- status strip

const Lettering& GoldLetters()
{
    static Lettering style = [] {
        Lettering s;
        QLinearGradient g(0, 2, 0, 22);
        g.setColorAt(0, QColor(255, 248, 200));
        g.setColorAt(0.35, QColor(255, 214, 84));
        g.setColorAt(0.62, QColor(232, 152, 24));
        g.setColorAt(1, QColor(160, 80, 8));
        s.fill = g;
        s.outline = QColor(38, 18, 0);
        s.outlineWidth = 1.0;
        s.shadow = QColor(0, 0, 0, 170);
        s.shadowOffset = QPointF(1.2, 1.4);
        return s;
    }();
    return style;
}

const int kDigitBaseline = 21;

void PaintDigit(QPainter& p, QChar digit, qreal cx)
{
    const QFont font = Font(25);
    DrawLettering(p, CentredText(QString(digit), font, cx, kDigitBaseline), GoldLetters());
}

QImage Digit(int n)
{
    const int w = n == 10 ? 40 : 20;
    QImage img = NewPicture(w, 27);
    QPainter p(&img);
    Prepare(p);
    if (n == 10) {
        // The level box is 36 wide and cuts the rest, so "10" keeps to its left 36 columns.
        DrawLettering(p, CentredText(QStringLiteral("10"), Font(25), 18, kDigitBaseline), GoldLetters());
    } else {
        PaintDigit(p, QChar(QLatin1Char('0' + n)), 10);
    }
    return img;
}

// A caption of the strip, right-aligned near the value it names. The baselines of the three
// captions meet on one line of the strip (the pictures stand at different heights there).
QImage Caption(const QString& text, int w, int h, int baseline)
{
    QImage img = NewPicture(w, h);
    QPainter p(&img);
    Prepare(p);
    const QFont font = Font(FitSize(text, 20, w - 5));
    QPainterPath path = TextPath(text, font, 0, baseline);
    path.translate(w - 3 - path.boundingRect().right(), 0);
    Lettering s;
    QLinearGradient g(0, baseline - 15, 0, baseline);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.5, QColor(208, 218, 232));
    g.setColorAt(1, QColor(136, 150, 172));
    s.fill = g;
    s.outline = QColor(8, 10, 14);
    s.outlineWidth = 1.0;
    s.shadow = QColor(0, 0, 0, 160);
    s.shadowOffset = QPointF(1.2, 1.4);
    DrawLettering(p, path, s);
    return img;
}

// ---------------------------------------------------------------- gate background

QImage GateBack()
{
    QImage img(30, 48, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 48);
    g.setColorAt(0, QColor(255, 252, 214));
    g.setColorAt(1, QColor(246, 236, 172));
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 255, 244));
    p.drawLine(0, 0, 29, 0);
    p.drawLine(0, 0, 0, 47);
    p.setPen(QColor(196, 178, 110));
    p.drawLine(1, 47, 29, 47);
    p.drawLine(29, 1, 29, 47);
    return img;
}

// ---------------------------------------------------------------- plates

struct PlateColours {
    QColor top, bottom;
};
const PlateColours kBlue{QColor(70, 120, 220), QColor(12, 34, 112)};
const PlateColours kRed{QColor(224, 64, 56), QColor(104, 8, 12)};

// A coloured glossy panel; its shading runs only from top to bottom, so any column cut out
// of it matches any other.
void PaintPanel(QPainter& p, const QRect& r, const PlateColours& c)
{
    QLinearGradient g(0, r.top(), 0, r.bottom() + 1);
    g.setColorAt(0, Shade(c.top, 1.25));
    g.setColorAt(0.46, c.top);
    g.setColorAt(0.5, Mix(c.top, c.bottom, 0.55));
    g.setColorAt(1, c.bottom);
    p.fillRect(r, g);
}

const int kPlateFrame = 5;

QImage Plate(int w, int h, const PlateColours& c)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    PaintPanel(p, img.rect().adjusted(kPlateFrame, kPlateFrame, -kPlateFrame, -kPlateFrame), c);
    MetalFrame(p, img.rect(), kPlateFrame, kFrameGrey);
    return img;
}

Lettering PlateLetters(QColor glow)
{
    Lettering s;
    QLinearGradient g(0, 14, 0, 44);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(214, 224, 240));
    s.fill = g;
    s.outline = QColor(0, 0, 0, 150);
    s.outlineWidth = 0.8;
    s.shadow = glow;
    s.shadowOffset = QPointF(1.5, 1.8);
    s.glow = 3;
    return s;
}

// The words painted into the pictures, in each language the game speaks.
struct Words {
    QString level, score, crystals, crashed, gameOver, exit, congratulations, allLevels;
};

const Words& RussianWords()
{
    static const Words w{QStringLiteral("Уровень"),       QStringLiteral("Счет"),
                         QStringLiteral("Кристаллы"),     QStringLiteral("Кристалл разбился"),
                         QStringLiteral("Игра окончена"), QStringLiteral("Выход"),
                         QStringLiteral("Поздравляем!"),  QStringLiteral("Все десять уровней пройдены")};
    return w;
}

const Words& EnglishWords()
{
    static const Words w{QStringLiteral("Level"),
                         QStringLiteral("Score"),
                         QStringLiteral("Crystals"),
                         QStringLiteral("Crystal broken"),
                         QStringLiteral("Game over"),
                         QStringLiteral("Exit"),
                         QStringLiteral("Congratulations!"),
                         QStringLiteral("All ten levels passed")};
    return w;
}

// The level number's place on the level plate.
const QRect kLevelNumberRect(147, 17, 33, 26);

QImage LevelPlate(const Words& words)
{
    QImage img = Plate(224, 60, kBlue);
    QPainter p(&img);
    Prepare(p);
    const QString text = words.level;
    const QFont font = Font(FitSize(text, 30, 128));
    QPainterPath path = TextPath(text, font, 0, 40);
    path.translate(kLevelNumberRect.left() - 8 - path.boundingRect().right(), 0);
    DrawLettering(p, path, PlateLetters(QColor(0, 8, 40, 200)));
    // The stone in the free right part, so the plate does not look lopsided.
    p.save();
    p.translate(187, 17);
    QRadialGradient halo(QPointF(15, 12), 17);
    halo.setColorAt(0, QColor(170, 230, 255, 110));
    halo.setColorAt(1, QColor(170, 230, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(15, 12), 17, 15);
    PaintGem(p);
    p.restore();
    return img;
}

QImage LevelNumber(int n)
{
    // The digits' background is the same on every plate: the word stays left of it.
    QImage img = LevelPlate(RussianWords()).copy(kLevelNumberRect);
    QPainter p(&img);
    Prepare(p);
    const QString text = QString::number(n);
    const QFont font = Font(n == 10 ? 25 : 27, n == 10);
    Lettering s = GoldLetters();
    QLinearGradient g(0, 3, 0, 23);
    g.setColorAt(0, QColor(255, 250, 210));
    g.setColorAt(0.4, QColor(255, 222, 90));
    g.setColorAt(1, QColor(230, 140, 20));
    s.fill = g;
    s.outline = QColor(10, 14, 50);
    s.shadow = QColor(0, 0, 30, 200);
    DrawLettering(p, CentredText(text, font, 16.5, 23), s);
    return img;
}

QImage CrashPlate(const Words& words)
{
    QImage img = Plate(254, 60, kRed);
    QPainter p(&img);
    Prepare(p);
    const QString text = words.crashed;
    const QFont font = Font(FitSize(text, 26, 226));
    DrawLettering(p, CentredText(text, font, 127, 38), PlateLetters(QColor(40, 0, 0, 200)));
    return img;
}

QImage FinishPlate(const Words& words)
{
    // The window shows 96 rows; the last row of the picture lies outside it.
    QImage img(224, 97, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    const QRect shown(0, 0, 224, 96);
    const QRect red(kPlateFrame, kPlateFrame, 224 - 2 * kPlateFrame, 50);
    PaintPanel(p, red, kRed);
    const QRect grey(kPlateFrame, red.bottom() + 3, red.width(), shown.bottom() - kPlateFrame - red.bottom() - 2);
    QLinearGradient g(0, grey.top(), 0, grey.bottom());
    g.setColorAt(0, QColor(214, 214, 218));
    g.setColorAt(1, QColor(178, 180, 186));
    p.fillRect(grey, g);
    // A groove between the two areas.
    p.fillRect(QRect(kPlateFrame, red.bottom() + 1, red.width(), 1), QColor(40, 42, 48));
    p.fillRect(QRect(kPlateFrame, red.bottom() + 2, red.width(), 1), QColor(236, 236, 240));
    MetalFrame(p, shown, kPlateFrame, kFrameGrey);
    Prepare(p);
    const QString text = words.gameOver;
    const QFont font = Font(FitSize(text, 28, 196));
    DrawLettering(p, CentredText(text, font, 112, red.center().y() + 10), PlateLetters(QColor(40, 0, 0, 200)));
    p.end();
    for (int x = 0; x < img.width(); ++x)
        img.setPixel(x, 96, img.pixel(x, 95));
    return img;
}

// ---------------------------------------------------------------- reward

QImage ExitButton(bool hover, const Words& words)
{
    QImage img(102, 25, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, 25);
    g.setColorAt(0, QColor(168, 104, 56));
    g.setColorAt(0.5, QColor(120, 68, 30));
    g.setColorAt(1, QColor(78, 40, 14));
    p.fillRect(img.rect(), g);
    MetalFrame(p, img.rect(), 3, QColor(128, 76, 36));
    Prepare(p);
    const QFont font = Font(16);
    Lettering s;
    s.fill = hover ? QColor(150, 214, 255) : QColor(255, 255, 255);
    s.shadow = hover ? QColor(20, 60, 110, 220) : QColor(30, 12, 0, 220);
    s.shadowOffset = QPointF(1.2, 1.2);
    s.glow = hover ? 2 : 0;
    DrawLettering(p, CentredText(words.exit, font, 51, 18), s);
    return img;
}

// The reward's night sky: a glow from the centre, rays behind the stone, stars and a halo.
void PaintRewardSky(QPainter& p, const QRect& rect, QPointF centre)
{
    const int w = rect.width(), h = rect.height();
    QRadialGradient sky(centre, 420);
    sky.setColorAt(0, QColor(46, 66, 120));
    sky.setColorAt(0.45, QColor(20, 28, 60));
    sky.setColorAt(1, QColor(6, 8, 18));
    p.fillRect(rect, sky);
    // Rays behind the stone.
    for (int k = 0; k < 24; ++k) {
        const qreal a0 = qDegreesToRadians(k * 15.0), a1 = qDegreesToRadians(k * 15.0 + 6.0);
        QPainterPath ray;
        ray.moveTo(centre);
        ray.lineTo(centre + QPointF(qCos(a0), qSin(a0)) * 600);
        ray.lineTo(centre + QPointF(qCos(a1), qSin(a1)) * 600);
        ray.closeSubpath();
        QRadialGradient rg(centre, 380);
        rg.setColorAt(0, QColor(150, 210, 255, 70));
        rg.setColorAt(1, QColor(150, 210, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(rg);
        p.drawPath(ray);
    }
    // Stars.
    for (int k = 0; k < 90; ++k) {
        const qreal x = Noise(k, 1, 3) % w, y = Noise(k, 2, 3) % h;
        const qreal r = 0.6 + (Noise(k, 3, 3) % 100) / 100.0 * 1.2;
        p.setBrush(QColor(220, 235, 255, 90 + Noise(k, 4, 3) % 140));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    QRadialGradient halo(centre, 170);
    halo.setColorAt(0, QColor(180, 235, 255, 150));
    halo.setColorAt(1, QColor(180, 235, 255, 0));
    p.setBrush(halo);
    p.drawEllipse(centre, 170, 170);
}

// The crystal, large, on its cushion, with its shadow on the floor and sparkles about it.
void PaintRewardStone(QPainter& p, QPointF centre)
{
    const qreal gs = 6.4;
    const QPointF gemTop(centre.x() - 15 * gs, 120);
    const qreal ps = 4.6;
    const QPointF pillowTop(centre.x() - 22.5 * ps, gemTop.y() + 26 * gs - 1);
    // A soft shadow on the floor under the cushion.
    const QPointF floor(centre.x(), pillowTop.y() + 23 * ps + 2);
    QRadialGradient shadow(floor, 150);
    shadow.setColorAt(0, QColor(0, 0, 0, 170));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.translate(floor);
    p.scale(1, 0.16);
    p.translate(-floor);
    p.setBrush(shadow);
    p.drawEllipse(floor, 150, 150);
    p.restore();
    p.save();
    p.translate(pillowTop);
    p.scale(ps, ps);
    PaintPillow(p);
    p.restore();
    p.save();
    p.translate(gemTop);
    p.scale(gs, gs);
    PaintGem(p, false);
    p.restore();
    Sparkle(p, gemTop + QPointF(9.2 * gs, 3.2 * gs), 26, QColor(255, 255, 255, 240));
    Sparkle(p, gemTop + QPointF(25 * gs, 8.5 * gs), 14, QColor(255, 255, 255, 220));
    Sparkle(p, gemTop + QPointF(13 * gs, 17 * gs), 10, QColor(230, 250, 255, 200));
    for (QPointF s : {QPointF(90, 150), QPointF(500, 120), QPointF(470, 300), QPointF(120, 330), QPointF(60, 60),
                      QPointF(540, 220)})
        Sparkle(p, s, 9, QColor(255, 255, 255, 200));
}

// The golden title and the line under it.
void PaintRewardWords(QPainter& p, const Words& words, qreal centreX)
{
    Lettering title = GoldLetters();
    QLinearGradient tg(0, 20, 0, 72);
    tg.setColorAt(0, QColor(255, 250, 210));
    tg.setColorAt(0.4, QColor(255, 214, 84));
    tg.setColorAt(0.7, QColor(232, 150, 24));
    tg.setColorAt(1, QColor(170, 84, 8));
    title.fill = tg;
    title.outlineWidth = 2;
    title.shadowOffset = QPointF(3, 3);
    title.glow = 4;
    const QString head = words.congratulations;
    DrawLettering(p, CentredText(head, Font(FitSize(head, 58, 540)), centreX, 72), title);
    Lettering sub;
    sub.fill = QColor(220, 232, 250);
    sub.outline = QColor(0, 0, 0, 160);
    sub.outlineWidth = 1;
    sub.shadow = QColor(0, 0, 0, 200);
    sub.shadowOffset = QPointF(2, 2);
    const QString line = words.allLevels;
    DrawLettering(p, CentredText(line, Font(FitSize(line, 26, 520)), centreX, 106), sub);
}

QImage Reward(const Words& words)
{
    QImage img(599, 460, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    Prepare(p);
    const QPointF centre(296, 215);
    PaintRewardSky(p, img.rect(), centre);
    PaintRewardStone(p, centre);
    PaintRewardWords(p, words, centre.x());
    return img;
}

QImage Back()
{
    return BackTile();
}

}  // namespace

std::vector<Picture> AllPictures()
{
    std::vector<Picture> list = {
        {"RBACK", Back},
        {"RSWITCHOFF", [] { return Switch(false); }},
        {"RSWITCHON", [] { return Switch(true); }},
        {"RTUBE", Tube},
        {"RTUBSEG10", [] { return Segment(10); }},
        {"RTUBSEG5", [] { return Segment(5); }},
        {"RPILLOW", Pillow},
        {"RDIAMOND", Diamond},
    };
    for (int k = 1; k <= 4; ++k)
        list.push_back({QStringLiteral("RDIACRASH%1").arg(k), [k] { return CrashFrame(k); }});
    for (int n = 0; n <= 10; ++n)
        list.push_back({QStringLiteral("R%1").arg(n), [n] { return Digit(n); }});
    for (int n = 1; n <= 10; ++n)
        list.push_back({QStringLiteral("R%1B").arg(n), [n] { return LevelNumber(n); }});
    // Captions stand at y 7, 6 and 8 on the strip; baselines 22, 23, 21 put all three on its row 29.
    list.push_back({"RLOGEL", GateBack});
    // The pictures with words, once per language at the same sizes.
    for (const QString& language : {QString(), QStringLiteral("en")}) {
        const Words* w = language.isEmpty() ? &RussianWords() : &EnglishWords();
        list.push_back({"RLEVEL", [w] { return Caption(w->level, 102, 36, 22); }, language});
        list.push_back({"RSCORE", [w] { return Caption(w->score, 65, 33, 23); }, language});
        list.push_back({"RJEMS", [w] { return Caption(w->crystals, 145, 32, 21); }, language});
        list.push_back({"RLEVLMSG", [w] { return LevelPlate(*w); }, language});
        list.push_back({"RERRMSG", [w] { return CrashPlate(*w); }, language});
        list.push_back({"RFINISH", [w] { return FinishPlate(*w); }, language});
        list.push_back({"RPICTURE", [w] { return Reward(*w); }, language});
        list.push_back({"RPICEXIT", [w] { return ExitButton(false, *w); }, language});
        list.push_back({"RPICEXITHOVER", [w] { return ExitButton(true, *w); }, language});
    }
    return list;
}

}  // namespace artgen

// The drawing layer's pixel rules, checked pixel by pixel on small pictures: rectangles leave out
// their right and bottom edges, lines their end pixel, tiles repeat from the origin given, and a
// 3D frame gives the shared corners to its bottom-right colour.
#include "platform/draw.h"
#include "testmain.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <optional>

namespace {
const QRgb kBack = qRgb(0, 0, 0);
const QRgb kInk = qRgb(255, 0, 0);

QImage Blank(int w = 12, int h = 10)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kBack);
    return img;
}

// The pixels of img in colour c, as a sorted list of points.
QList<QPoint> PixelsOf(const QImage& img, QRgb c)
{
    QList<QPoint> pts;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == c)
                pts << QPoint(x, y);
    return pts;
}

QList<QPoint> Box(int left, int top, int right, int bottom)
{
    QList<QPoint> pts;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            pts << QPoint(x, y);
    return pts;
}
}  // namespace

class TestDraw : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rectanglesLeaveOutRightAndBottom_data()
    {
        QTest::addColumn<QRect>("corners");  // left, top, right, bottom as given to FillRect
        QTest::addColumn<QRect>("covered");  // x, y, width, height of what must be painted
        QTest::newRow("plain") << QRect(QPoint(2, 3), QPoint(6, 7)) << QRect(2, 3, 4, 4);
        QTest::newRow("one pixel") << QRect(QPoint(4, 4), QPoint(5, 5)) << QRect(4, 4, 1, 1);
        QTest::newRow("empty width") << QRect(QPoint(4, 2), QPoint(4, 8)) << QRect();
        QTest::newRow("reversed corners") << QRect(QPoint(6, 7), QPoint(2, 3)) << QRect(2, 3, 4, 4);
        QTest::newRow("clipped at the edge") << QRect(QPoint(9, 8), QPoint(20, 20)) << QRect(9, 8, 3, 2);
    }

    void rectanglesLeaveOutRightAndBottom()
    {
        QFETCH(QRect, corners);
        QFETCH(QRect, covered);
        QImage img = Blank();
        {
            platform::TCanvas c(&img);
            // QRect(QPoint, QPoint) keeps the given corners in left/top and right/bottom.
            c.FillRect(corners.left(), corners.top(), corners.right(), corners.bottom(), QColor(kInk));
        }
        const QList<QPoint> want = covered.isNull()
                                       ? QList<QPoint>()
                                       : Box(covered.left(), covered.top(), covered.left() + covered.width(),
                                             covered.top() + covered.height());
        QCOMPARE(PixelsOf(img, kInk), want);
        QCOMPARE(platform::ExclRect(2, 3, 6, 7), QRect(2, 3, 4, 4));
        QCOMPARE(platform::ExclRect(6, 7, 2, 3), QRect(2, 3, 4, 4));
    }

    void linesLeaveOutTheirEndPixel_data()
    {
        QTest::addColumn<QLine>("line");
        QTest::addColumn<QList<QPoint>>("pixels");
        QTest::newRow("right") << QLine(1, 2, 5, 2) << QList<QPoint>{{1, 2}, {2, 2}, {3, 2}, {4, 2}};
        QTest::newRow("left") << QLine(5, 2, 1, 2) << QList<QPoint>{{2, 2}, {3, 2}, {4, 2}, {5, 2}};
        QTest::newRow("down") << QLine(3, 1, 3, 4) << QList<QPoint>{{3, 1}, {3, 2}, {3, 3}};
        QTest::newRow("up") << QLine(3, 4, 3, 1) << QList<QPoint>{{3, 2}, {3, 3}, {3, 4}};
        QTest::newRow("a point") << QLine(3, 3, 3, 3) << QList<QPoint>{};
    }

    void linesLeaveOutTheirEndPixel()
    {
        QFETCH(QLine, line);
        QFETCH(QList<QPoint>, pixels);
        QImage img = Blank();
        {
            platform::TCanvas c(&img);
            c.Line(line.x1(), line.y1(), line.x2(), line.y2(), QColor(kInk));
        }
        QList<QPoint> got = PixelsOf(img, kInk);
        std::sort(pixels.begin(), pixels.end(),
                  [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
        QCOMPARE(got, pixels);
    }

    void tilesRepeatFromTheOriginGiven()
    {
        // A 3 x 2 tile with every pixel distinct, so the phase of each painted pixel is visible.
        QImage tile(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                tile.setPixel(x, y, qRgb(10 + x, 20 + y, 0));
        for (const QPoint origin : {QPoint(0, 0), QPoint(1, 1), QPoint(-2, 5)}) {
            QImage img = Blank();
            {
                platform::TCanvas c(&img);
                c.FillTiled(2, 1, 9, 8, tile, origin);
            }
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const bool inside = x >= 2 && x < 9 && y >= 1 && y < 8;
                    const int tx = ((x - origin.x()) % 3 + 3) % 3, ty = ((y - origin.y()) % 2 + 2) % 2;
                    const QRgb want = inside ? tile.pixel(tx, ty) : kBack;
                    QVERIFY2(
                        img.pixel(x, y) == want,
                        qPrintable(
                            QStringLiteral("origin %1,%2 pixel %3,%4").arg(origin.x()).arg(origin.y()).arg(x).arg(y)));
                }
        }
    }

    void frameGivesSharedCornersToBottomRight()
    {
        const QRgb light = qRgb(255, 255, 255), dark = qRgb(0, 0, 255);
        QImage img = Blank(6, 5);
        QRect inner;
        {
            QPainter p(&img);
            inner = platform::Frame3D(p, QRect(0, 0, 6, 5), QColor(light), QColor(dark), 2);
        }
        QCOMPARE(inner, QRect(2, 2, 2, 1));
        const char* rows[] = {
            "LLLLLD", "LLLLDD", "LL..DD", "LDDDDD", "DDDDDD",
        };
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const char c = rows[y][x];
                const QRgb want = c == 'L' ? light : c == 'D' ? dark : kBack;
                QVERIFY2(img.pixel(x, y) == want, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
    }

    // Many rectangles united at once make the region uniting them one by one makes: the same
    // pixels, held in the same bands and spans.
    void unitedRectanglesMakeTheSameRegion_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("span");  // where the rectangles lie
        QTest::addColumn<int>("size");  // how large they get
        // In rows: a few heights, the next one's left near the last one's (touching, overlapping,
        // a pixel apart), as a pipe's pieces and close joints lie.
        QTest::addColumn<bool>("rows");
        QTest::newRow("none") << 0 << 10 << 5 << false;
        QTest::newRow("one") << 1 << 10 << 5 << false;
        QTest::newRow("few, apart") << 6 << 200 << 8 << false;
        QTest::newRow("many, overlapping") << 400 << 60 << 20 << false;
        QTest::newRow("many, touching") << 300 << 40 << 3 << false;
        QTest::newRow("long bars") << 200 << 500 << 400 << false;
        QTest::newRow("far out") << 100 << 2000000 << 900000 << false;
        QTest::newRow("many long bars") << 3000 << 3000 << 2500 << false;  // past the sweep's budget
        QTest::newRow("rows side by side") << 400 << 3 << 6 << true;
    }
    void unitedRectanglesMakeTheSameRegion()
    {
        QFETCH(int, count);
        QFETCH(int, span);
        QFETCH(int, size);
        QFETCH(bool, rows);
        quint32 seed = 12345u + quint32(count);
        const auto next = [&](int n) {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % quint32(n));
        };
        for (int round = 0; round < 20; ++round) {
            std::vector<QRect> rects;
            QRegion oneByOne;
            int x = 0;
            for (int i = 0; i < count; ++i) {
                // Now and then an empty one, which adds nothing.
                QRect r(next(span) - span / 2, next(span) - span / 2, next(size + 1), next(size + 1));
                if (rows) {
                    x += next(size + 4) - size / 2 - 2;
                    r = QRect(x, 7 * next(span) + (next(10) == 0), next(size + 1), 4);
                }
                rects.push_back(r);
                oneByOne += r;
            }
            const QRegion all = platform::UniteRects(rects);
            QVERIFY((all ^ oneByOne).isEmpty());
            QVERIFY(all == oneByOne);
            QCOMPARE(all.boundingRect(), oneByOne.boundingRect());
        }
    }

    void pixelForPixelOnlyWhereEachPixelIsOne()
    {
        QImage plain(8, 8, QImage::Format_RGB32);
        QImage scaled(16, 16, QImage::Format_RGB32);
        scaled.setDevicePixelRatio(2);
        {
            QPainter p(&plain);
            QVERIFY(platform::PaintsPixelForPixel(p));
            p.translate(0.5, 0);
            QVERIFY(!platform::PaintsPixelForPixel(p));
            p.resetTransform();
            p.scale(2, 2);
            QVERIFY(!platform::PaintsPixelForPixel(p));
        }
        {
            QPainter p(&scaled);
            QVERIFY(!platform::PaintsPixelForPixel(p));
        }
        // A control's painter rendered into an image paints that image, whatever its window's
        // scale.
        struct TProbe : QWidget {
            std::optional<bool> Seen;
            void paintEvent(QPaintEvent*) override
            {
                QPainter p(this);
                Seen = platform::PaintsPixelForPixel(p);
            }
        } probe;
        probe.resize(8, 8);
        probe.render(&plain);
        QCOMPARE(probe.Seen, std::optional<bool>(true));
        probe.Seen.reset();
        probe.render(&scaled);
        QCOMPARE(probe.Seen, std::optional<bool>(false));
    }
};

VENTILON_TEST(TestDraw)
#include "tst_draw.moc"

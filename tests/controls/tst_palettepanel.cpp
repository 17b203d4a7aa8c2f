#include "controls/palettepanel.h"
#include "support/pixels.h"
#include "testmain.h"

#include <QTest>

namespace {
QImage Tile()
{
    QImage img(8, 8, QImage::Format_RGB32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            img.setPixel(x, y, qRgb(x * 30, y * 30, 77));
    return img;
}
}  // namespace

class TstPalettePanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tiledFromTopLeft()
    {
        TgwPalettePanel p;
        p.SetBevelOuter(TBevelCut::bvNone);
        p.SetBitmap(Tile());
        p.resize(21, 19);
        const QImage shot = testsupport::OwnPicture(p);
        for (int y = 0; y < 19; ++y)
            for (int x = 0; x < 21; ++x)
                QCOMPARE(shot.pixel(x, y), Tile().pixel(x % 8, y % 8));
    }

    void frames_data()
    {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("border");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("expect");  // light, shadow, color or tile
        const int none = int(TBevelCut::bvNone), up = int(TBevelCut::bvRaised), down = int(TBevelCut::bvLowered);
        QTest::newRow("raised top left") << up << none << 0 << QPoint(0, 0) << "light";
        QTest::newRow("raised left column") << up << none << 0 << QPoint(0, 10) << "light";
        QTest::newRow("raised bottom left corner") << up << none << 0 << QPoint(0, 19) << "shadow";
        QTest::newRow("raised top right corner") << up << none << 0 << QPoint(29, 0) << "shadow";
        QTest::newRow("raised bottom right") << up << none << 0 << QPoint(29, 19) << "shadow";
        QTest::newRow("raised inside") << up << none << 0 << QPoint(1, 1) << "tile";
        QTest::newRow("lowered top") << down << none << 0 << QPoint(5, 0) << "shadow";
        QTest::newRow("lowered right") << down << none << 0 << QPoint(29, 5) << "light";
        QTest::newRow("border after outer") << up << none << 2 << QPoint(2, 5) << "color";
        QTest::newRow("border inside") << up << none << 2 << QPoint(3, 5) << "tile";
        QTest::newRow("inner after border") << down << up << 1 << QPoint(2, 5) << "light";
        QTest::newRow("inner bottom") << down << up << 1 << QPoint(5, 17) << "shadow";
        QTest::newRow("inner only") << none << down << 0 << QPoint(0, 5) << "shadow";
        QTest::newRow("no bevels") << none << none << 0 << QPoint(0, 0) << "tile";
    }
    void frames()
    {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, border);
        QFETCH(QPoint, at);
        QFETCH(QString, expect);
        TgwPalettePanel p;
        p.SetBitmap(Tile());
        p.SetColor(QColor(1, 2, 3));
        p.SetBevelOuter(TBevelCut(outer));
        p.SetBevelInner(TBevelCut(inner));
        p.SetBorderWidth(border);
        p.resize(30, 20);
        const QColor got = testsupport::OwnPicture(p).pixel(at);
        QColor want;
        if (expect == "light")
            want = p.palette().color(QPalette::Light);
        if (expect == "shadow")
            want = p.palette().color(QPalette::Dark);
        if (expect == "color")
            want = QColor(1, 2, 3);
        if (expect == "tile")
            want = Tile().pixel(at.x() % 8, at.y() % 8);
        QCOMPARE(got.rgb(), want.rgb());
    }

    void clientRectInsideFrame_data()
    {
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("inner");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("bevelWidth");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("client");
        const int none = int(TBevelCut::bvNone), up = int(TBevelCut::bvRaised), down = int(TBevelCut::bvLowered);
        QTest::newRow("no frame") << none << none << 0 << 1 << QSize(30, 20) << QRect(0, 0, 30, 20);
        QTest::newRow("sunken") << down << none << 0 << 1 << QSize(30, 20) << QRect(1, 1, 28, 18);
        QTest::newRow("both bevels and border") << down << up << 2 << 3 << QSize(30, 20) << QRect(8, 8, 14, 4);
        QTest::newRow("inner only, wide") << none << up << 0 << 4 << QSize(30, 20) << QRect(4, 4, 22, 12);
        QTest::newRow("frame wider than panel") << down << up << 0 << 6 << QSize(20, 10) << QRect();
    }
    void clientRectInsideFrame()
    {
        QFETCH(int, outer);
        QFETCH(int, inner);
        QFETCH(int, border);
        QFETCH(int, bevelWidth);
        QFETCH(QSize, size);
        QFETCH(QRect, client);
        TgwPalettePanel p;
        p.SetBevelOuter(TBevelCut(outer));
        p.SetBevelInner(TBevelCut(inner));
        p.SetBorderWidth(border);
        p.SetBevelWidth(bevelWidth);
        p.resize(size);
        const QRect got = p.ClientRect();
        if (client.isNull())  // nothing left, and no inverted rectangle
            QVERIFY(got.isEmpty() && got.width() >= 0 && got.height() >= 0);
        else
            QCOMPARE(got, client);
    }

    void paletteOnlyWhenSet()
    {
        TgwPalettePanel p;
        QCOMPARE(p.PaletteQuery(), nullptr);
        const QList<QRgb> colours{qRgb(1, 2, 3)};
        p.SetPalette(&colours);
        QCOMPARE(p.PaletteQuery(), &colours);
    }
};

VENTILON_TEST(TstPalettePanel)
#include "tst_palettepanel.moc"

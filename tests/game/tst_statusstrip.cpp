#include "game/statusstrip.h"
#include "support/pixels.h"
#include "testmain.h"

#include <QPaintEvent>
#include <QTest>

namespace {
QImage Solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

const QRgb kTile = qRgb(10, 10, 10);
QRgb DigitColour(int d)
{
    return qRgb(100 + d * 10, 50, 200);
}
const QRgb kCrystal = qRgb(0, 200, 255);

// Pictures whose every pixel says which one it is.
TStatusBitmaps Fixture()
{
    TStatusBitmaps b;
    b.Back = Solid(8, 8, kTile);
    for (int d = 0; d < 10; ++d)
        b.Digits[d] = Solid(20, 27, DigitColour(d));
    b.Digits[10] = Solid(40, 27, DigitColour(10));
    b.LevelMark = Solid(102, 36, qRgb(1, 2, 3));
    b.ScoreMark = Solid(65, 33, qRgb(4, 5, 6));
    b.JemsMark = Solid(145, 32, qRgb(7, 8, 9));
    b.Crystal = Solid(30, 26, kCrystal);
    return b;
}

// Counts the paint events a box gets and remembers the last painted area.
class PaintSpy : public QObject {
public:
    int Count = 0;
    QRect Last;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++Count;
            Last = static_cast<QPaintEvent*>(e)->rect();
        }
        return false;
    }
};

struct Shown {
    QWidget Window;
    TStatusStrip* Strip;
    Shown() : Strip(new TStatusStrip(Fixture(), &Window))
    {
        Window.resize(600, 100);
        Strip->setGeometry(0, 0, 600, 41);
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
        QCoreApplication::processEvents();
    }
    // The strip as it paints itself, one pixel a pixel, as the game shows it at any screen scale.
    QRgb At(int x, int y) { return testsupport::OwnPicture(Window).pixel(x, y); }
};
}  // namespace

class TstStatusStrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scoreImage_data()
    {
        QTest::addColumn<int>("score");
        QTest::newRow("1000") << 1000;
        QTest::newRow("999") << 999;
        QTest::newRow("100") << 100;
        QTest::newRow("7") << 7;
        QTest::newRow("0") << 0;
    }
    void scoreImage()
    {
        QFETCH(int, score);
        TStatusStrip strip(Fixture());
        strip.UpdateScoreImage(score);
        const QString s = QString::number(score);
        QCOMPARE(strip.ScoreImage().size(), QSize(int(s.size()) * 20, 27));
        QCOMPARE(strip.PrevScoreLength(), int(s.size()));
        for (int i = 0; i < s.size(); ++i)
            for (int x : {i * 20, i * 20 + 19})
                QCOMPARE(strip.ScoreImage().pixel(x, 13), DigitColour(s[i].digitValue()));
    }

    void scoreRepaintRule()
    {
        Shown w;
        PaintSpy spy;
        w.Strip->ScorePB()->installEventFilter(&spy);

        // The first score ever is left for a later repaint, like every change of length.
        w.Strip->UpdateScoreImage(1000);
        QCOMPARE(spy.Count, 0);
        QCoreApplication::processEvents();
        QVERIFY(spy.Count > 0);
        QCOMPARE(w.At(232 + 60, 20), DigitColour(0));  // the fourth digit's first column

        int before = spy.Count;
        w.Strip->UpdateScoreImage(999);
        QCOMPARE(spy.Count, before);
        QCoreApplication::processEvents();
        QVERIFY(spy.Count > before);
        QCOMPARE(spy.Last, w.Strip->ScorePB()->rect());
        QCOMPARE(w.At(232 + 60, 20), kTile);
        QCOMPARE(w.At(232 + 40, 20), DigitColour(9));

        before = spy.Count;
        w.Strip->UpdateScoreImage(998);  // same length: painted before returning
        QCOMPARE(spy.Count, before + 1);
        QCOMPARE(w.At(232 + 45, 20), DigitColour(8));

        w.Strip->UpdateScoreImage(99);
        QCoreApplication::processEvents();
        QCOMPARE(w.At(232 + 45, 20), kTile);
    }

    void levelRepaintRule_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("10 to 1 waits") << 10 << 1 << false;
        QTest::newRow("10 to 9 waits") << 10 << 9 << false;
        QTest::newRow("9 to 10 at once") << 9 << 10 << true;
        QTest::newRow("1 to 2 at once") << 1 << 2 << true;
        QTest::newRow("10 to 10 at once") << 10 << 10 << true;
    }
    void levelRepaintRule()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, atOnce);
        Shown w;
        w.Strip->SetLevel(from);
        QCoreApplication::processEvents();
        PaintSpy spy;
        w.Strip->LevelPB()->installEventFilter(&spy);
        QCoreApplication::processEvents();
        const int before = spy.Count;
        w.Strip->SetLevel(to);
        QCOMPARE(spy.Count, before + (atOnce ? 1 : 0));
        QCoreApplication::processEvents();
        QVERIFY(spy.Count > before);
        QCOMPARE(w.Strip->Level(), to);
        QCOMPARE(w.At(115 + 5, 20), DigitColour(to));
        // The right part of the box shows the strip unless the picture of 10 covers it.
        QCOMPARE(w.At(115 + 30, 20), to == 10 ? DigitColour(10) : kTile);
        // The 40-pixel picture of 10 is cut at the box's edge.
        QCOMPARE(w.At(115 + 37, 20), kTile);
    }

    void spareCrystals_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("4") << 4;
        QTest::newRow("3 after a crash") << 3;
        QTest::newRow("none") << 0;
        QTest::newRow("below none") << -1;
    }
    void spareCrystals()
    {
        QFETCH(int, count);
        Shown w;
        w.Strip->SetSpareCrystals(4);
        QCoreApplication::processEvents();
        PaintSpy spy;
        w.Strip->JemsPB()->installEventFilter(&spy);
        const int before = spy.Count;
        w.Strip->SetSpareCrystals(count);
        QCOMPARE(spy.Count, before + 1);  // painted at once
        for (int k = 0; k < 4; ++k)
            QCOMPARE(w.At(461 + k * 30 + 15, 8 + 10), k < count ? kCrystal : kTile);
    }

    void boxesAndCaptions()
    {
        Shown w;
        w.Strip->UpdateScoreImage(1000);
        QCoreApplication::processEvents();
        QCOMPARE(w.Strip->height(), 41);
        QCOMPARE(w.At(6 + 50, 7 + 10), qRgb(1, 2, 3));
        QCOMPARE(w.At(160 + 30, 6 + 10), qRgb(4, 5, 6));
        QCOMPARE(w.At(307 + 100, 8 + 10), qRgb(7, 8, 9));
        // The crystals caption is 32 high in a 27-high box.
        QCOMPARE(w.At(307 + 100, 8 + 27), kTile);
        QCOMPARE(w.At(3, 3), kTile);

        w.Strip->SetBoxesVisible(false);
        QCoreApplication::processEvents();
        const QImage shot = w.Window.grab().toImage();
        for (int y = 0; y < 41; y += 5)
            for (int x = 0; x < 600; x += 7)
                QCOMPARE(shot.pixel(x, y), kTile);
        w.Strip->SetBoxesVisible(true);
        QCOMPARE(w.At(160 + 30, 6 + 10), qRgb(4, 5, 6));
    }

    void realizeRepaintsWholeWindow()
    {
        Shown w;
        std::array<PaintSpy, 6> spies;
        QWidget* boxes[6] = {w.Strip->LevelMarkPB(), w.Strip->LevelPB(),    w.Strip->ScoreMarkPB(),
                             w.Strip->ScorePB(),     w.Strip->JemsMarkPB(), w.Strip->JemsPB()};
        for (int i = 0; i < 6; ++i)
            boxes[i]->installEventFilter(&spies[i]);
        QImage reward(4, 4, QImage::Format_Indexed8);
        reward.setColorTable({qRgb(1, 1, 1), qRgb(2, 2, 2)});
        QImage crystal(4, 4, QImage::Format_Indexed8);
        crystal.setColorTable({qRgb(3, 3, 3)});

        QCOMPARE(RealizeGamePalette(w.Window, true, reward, crystal), reward.colorTable());
        // Painted before returning, without the event loop.
        for (const PaintSpy& s : spies)
            QCOMPARE(s.Count, 1);
        QCOMPARE(RealizeGamePalette(w.Window, false, reward, crystal), crystal.colorTable());
        for (const PaintSpy& s : spies)
            QCOMPARE(s.Count, 2);
    }
};

VENTILON_TEST(TstStatusStrip)
#include "tst_statusstrip.moc"

#include "gates/logelement.h"
#include "pipes/pipeline.h"
#include "testmain.h"

#include <QTest>
#include <memory>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBk = qRgb(213, 210, 205);

struct TView {
    TLogGate gate;
    std::unique_ptr<TgwLogElement> view;
    explicit TView(TLogElementKind kind)
    {
        gate.SetKind(kind);
        view = std::make_unique<TgwLogElement>(&gate);
        view->SetBkColor(QColor(kBk));
    }
    QImage Shot() const { return view->Render(); }
};

// Black rows of column x between y0 and y1 as a string of 'K' and '.'.
QString Column(const QImage& img, int x, int y0, int y1)
{
    QString s;
    for (int y = y0; y <= y1; ++y)
        s += img.pixel(x, y) == kBlack ? u'K' : u'.';
    return s;
}

}  // namespace

class TestLogElement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void andGateArrowheads()
    {
        TView v(leAnd);
        QCOMPARE(v.view->size(), QSize(40, 50));
        const QImage img = v.Shot();
        QCOMPARE(img.pixel(0, 12), kBk);
        // Input pins at 12 and 38: columns 1..3 narrow towards the tip at x 4.
        for (int y : {12, 38}) {
            QCOMPARE(Column(img, 1, y - 4, y + 4), QString(".KKKKKKK."));
            QCOMPARE(Column(img, 2, y - 4, y + 4), QString("..KKKKK.."));
            QCOMPARE(Column(img, 3, y - 4, y + 4), QString("...KKK..."));
        }
        // Output pin at 25: from x 36 (7 rows) to the tip at (39, 25).
        QCOMPARE(Column(img, 36, 21, 29), QString(".KKKKKKK."));
        QCOMPARE(Column(img, 38, 21, 29), QString("...KKK..."));
        QCOMPARE(Column(img, 39, 21, 29), QString("....K...."));
        // The body: black outline from x 4 to 35, white inside, background outside.
        QCOMPARE(img.pixel(4, 0), kBlack);
        QCOMPARE(img.pixel(35, 49), kBlack);
        QCOMPARE(img.pixel(6, 2), kWhite);
        QCOMPARE(img.pixel(39, 0), kBk);
    }

    void notBubble()
    {
        TView v(leNot);
        const QImage img = v.Shot();
        // The bubble's box is (28, 19) to (40, 31): it covers the output arrowhead.
        QCOMPARE(img.pixel(28, 25), kBlack);
        QCOMPARE(img.pixel(39, 25), kBlack);
        QCOMPARE(img.pixel(34, 19), kBlack);
        QCOMPARE(img.pixel(34, 30), kBlack);
        QCOMPARE(img.pixel(37, 25), kWhite);
        QCOMPARE(img.pixel(34, 18), kWhite);  // body above the bubble
        QCOMPARE(img.pixel(38, 18), kBk);
    }

    void pictureReplacesBodyColour()
    {
        TView v(leOr);
        v.view->SetColor(QColor(255, 0, 0));
        QImage pic(30, 48, QImage::Format_RGB32);
        pic.fill(qRgb(0, 0, 200));
        v.view->SetPicture(pic);
        const QImage img = v.Shot();
        QCOMPARE(img.pixel(5, 1), qRgb(0, 0, 200));
        QCOMPARE(img.pixel(34, 48), qRgb(0, 0, 200));
        QCOMPARE(img.pixel(4, 10), kBlack);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 40; ++x)
                QVERIFY(img.pixel(x, y) != qRgb(255, 0, 0));
    }

    void labelInTopRightCorner()
    {
        TView v(leAnd);
        v.gate.SetLabels("a1");
        const QImage plain = v.Shot();
        v.gate.SetHasLabels(true);
        const QImage img = v.Shot();
        const QFontMetrics fm(v.view->font());
        const int tw = fm.horizontalAdvance("a1"), th = fm.height();
        const QRgb aqua = qRgb(0, 255, 255);
        QCOMPARE(img.pixel(39, 0), kBlack);           // touches the right edge
        QCOMPARE(img.pixel(39, th + 3), kBlack);      // bottom-right corner
        QCOMPARE(img.pixel(40 - tw - 6, 0), kBlack);  // its left edge
        QCOMPARE(img.pixel(40 - tw - 7, 1), plain.pixel(40 - tw - 7, 1));
        QCOMPARE(img.pixel(38, 1), aqua);
        QCOMPARE(img.pixel(39, th + 4), plain.pixel(39, th + 4));
        v.gate.SetLabels("");
        QCOMPARE(v.Shot(), plain);
    }

    void addersShowSigma()
    {
        TView v(leHSum);
        QCOMPARE(v.view->CaptionText(), QString("Σ"));
        TView s(leSum);
        QCOMPARE(s.view->CaptionText(), QString("Σ"));
        QCOMPARE(SymbolFontText("Sab1"), QString("Σαβ1"));
        TView x(leXor);
        QCOMPARE(x.view->CaptionText(), QString("XOR"));
        // The caption is drawn: black pixels near the centre of the body.
        const QImage img = v.Shot();
        int ink = 0;
        for (int y = 15; y < 35; ++y)
            for (int x2 = 10; x2 < 30; ++x2)
                ink += qGray(img.pixel(x2, y)) < 100;
        QVERIFY(ink > 10);
    }

    void backgroundTileContinuesPanel()
    {
        QImage tile(4, 4, QImage::Format_RGB32);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                tile.setPixel(x, y, qRgb(x * 60, y * 60, 9));
        TView v(leAnd);
        v.view->SetBkBitmap(tile);
        // Placed at (29, 21) on the panel, the tile is shifted by that much.
        const QImage img = v.view->Render(QPoint(-29, -21));
        QCOMPARE(img.pixel(0, 0), tile.pixel(29 % 4, 21 % 4));
        QCOMPARE(img.pixel(0, 5), tile.pixel(29 % 4, 26 % 4));
    }

    void followsGateAndSurvivesIt()
    {
        TgwPipeline panel;
        panel.resize(200, 200);
        auto gate = std::make_unique<TLogGate>();
        gate->SetBounds(29, 20, 40, 50);
        auto* view = new TgwLogElement(gate.get(), &panel);
        QCOMPARE(view->geometry(), QRect(29, 20, 40, 50));
        gate->SetBounds(10, 11, 50, 60);
        QCOMPARE(view->geometry(), QRect(10, 11, 50, 60));
        gate.reset();
        QCOMPARE(view->Gate(), nullptr);
        (void)view->Render();  // paints just the background, no gate to read
    }
};

VENTILON_TEST(TestLogElement)
#include "tst_logelement.moc"

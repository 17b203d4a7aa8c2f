#include "gates/logelement.h"
#include "pipes/pipeline.h"
#include "testmain.h"

#include <QTest>
#include <iterator>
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

// A panel with a tiled background and three gate controls: two equal gates one tile apart (so
// equal pictures), and a NOT gate whose caption must shrink to keep left of its bubble.
struct TKeptPanel {
    TgwPipeline panel;
    TLogGate gates[3];
    TgwLogElement* views[3];
    QImage tile{5, 3, QImage::Format_RGB32};
    TKeptPanel()
    {
        for (int y = 0; y < tile.height(); ++y)
            for (int x = 0; x < tile.width(); ++x)
                tile.setPixel(x, y, qRgb(40 * x, 70 * y, 200 - 30 * x));
        panel.resize(220, 140);
        panel.SetBkBitmap(tile);
        gates[0].SetKind(leAnd);
        gates[1].SetKind(leAnd);
        gates[2].SetKind(leNot);
        gates[2].SetCaption(QStringLiteral("НЕ НЕ НЕ"));
        gates[0].SetBounds(17, 9, 40, 50);
        gates[1].SetBounds(17 + 5 * 9, 9 + 3 * 7, 40, 50);
        gates[2].SetBounds(120, 61, 45, 50);
        for (int i = 0; i < 3; ++i) {
            views[i] = new TgwLogElement(&gates[i], &panel);
            views[i]->SetBkBitmap(tile);
        }
    }
    QImage Shot() { return panel.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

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

    void keptPicturesEqualFreshPaint_data()
    {
        QTest::addColumn<int>("change");
        const char* const names[] = {"nothing",   "body colour", "picture", "background colour",  "background tile",
                                     "moved",     "resized",     "font",    "caption (language)", "kind",
                                     "labels on", "label text",  "pins",    "bold font"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void keptPicturesEqualFreshPaint()
    {
        // Each change comes after a paint that kept the pictures of the look before it.
        QFETCH(int, change);
        TgwLogElement::SetKeepPictures(true);
        TKeptPanel f;
        TLogGate& g = f.gates[0];
        TgwLogElement& v = *f.views[0];
        f.gates[1].SetLabels(QStringLiteral("b1"));
        (void)f.Shot();
        const qint64 before = TgwLogElement::KeptPaints();
        (void)f.Shot();
        QVERIFY(TgwLogElement::KeptPaints() >= before + 3);  // every gate copied its picture
        QImage pic(30, 48, QImage::Format_RGB32);
        pic.fill(qRgb(10, 90, 30));
        switch (change) {
        case 0: break;
        case 1: v.SetColor(QColor(250, 200, 0)); break;
        case 2: v.SetPicture(pic); break;
        case 3:
            for (TgwLogElement* e : f.views) {
                e->SetBkBitmap(QImage());
                e->SetBkColor(QColor(1, 2, 3));
            }
            (void)f.Shot();
            v.SetBkColor(QColor(3, 2, 1));
            break;
        case 4:
            f.tile.setPixel(0, 0, qRgb(255, 0, 0));  // the same size, another picture
            v.SetBkBitmap(f.tile);
            break;
        case 5: g.SetBounds(g.Left() + 1, g.Top() + 2, 40, 50); break;
        case 6: g.SetBounds(g.Left(), g.Top(), 44, 58); break;
        case 7: f.panel.setFont(QFont(QStringLiteral("DejaVu Serif"), 13)); break;
        case 8: g.SetCaption(QStringLiteral("И")); break;
        case 9: g.SetKind(leXor); break;
        case 10:
            for (TLogGate& x : f.gates) {
                x.SetLabels(QStringLiteral("a1"));
                x.SetHasLabels(true);
            }
            break;
        case 11:
            f.gates[1].SetHasLabels(true);
            (void)f.Shot();
            f.gates[1].SetLabels(QStringLiteral("b22"));
            break;
        case 12: g.SetInputCount(3); break;
        case 13: {
            QFont bold = f.panel.font();
            bold.setBold(true);
            f.panel.setFont(bold);
            break;
        }
        }
        const QImage kept = f.Shot();
        TgwLogElement::SetKeepPictures(false);
        const QImage fresh = f.Shot();
        TgwLogElement::SetKeepPictures(true);
        QCOMPARE(kept, fresh);
        // And once more from the pictures kept after the change.
        const qint64 hits = TgwLogElement::KeptPaints();
        (void)f.Shot();
        QCOMPARE(f.Shot(), fresh);
        QVERIFY(TgwLogElement::KeptPaints() > hits);
    }
};

VENTILON_TEST(TestLogElement)
#include "tst_logelement.moc"

#include "game/gametimer.h"
#include "game/truthtip.h"
#include "gates/logelement.h"
#include "scheme/logscheme.h"
#include "testmain.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

Q_DECLARE_METATYPE(QRect)

namespace {

// An AND gate fed by switches a and b, and a custom gate; the field sits in a window-sized area
// as the game lays it out.
const QStringList kScheme{"s 0 45 a", "r 30",      "@ g1 and", "r 80",      "t t1", "s 0 71 b",
                          "# g1 2",   "s 0 200 c", "r 30",     "@ box box", "r 80", "t t2"};
const QRect kArea(0, 0, 592, 424);
const QPoint kFieldAt(59, 41);

struct TField {
    TManualClock clock;
    QWidget area;
    TgwLogScheme* panel;
    TTruthTableTip* tip;
    explicit TField(const QStringList& scheme = kScheme)
    {
        area.resize(kArea.size());
        panel = new TgwLogScheme(&area);
        panel->setGeometry(QRect(kFieldAt, QSize(341, 383)));
        panel->Model().SetLogElWidth(40);
        panel->Model().SetLogElHeight(50);
        tip = new TTruthTableTip(panel, &area, clock);
        panel->SetScheme(scheme);
        area.show();
    }
    TgwLogElement* Gate(const QString& name) const
    {
        for (int i = 0; i < panel->LogElementCount(); ++i)
            if (panel->LogElement(i)->Gate()->Name().compare(name, Qt::CaseInsensitive) == 0)
                return panel->LogElement(i);
        return nullptr;
    }
    QRect GateRect(const QString& name) const
    {
        TgwLogElement* e = Gate(name);
        return QRect(e->mapTo(&area, QPoint(0, 0)), e->size());
    }
    void SetSource(const QString& name, bool v)
    {
        const auto& s = panel->Model().Sources();
        for (size_t k = 0; k < s.size(); ++k)
            if (s[k].Name == name)
                panel->Model().SetInputs(int(k), v);
    }
    void Enter(QWidget* w)
    {
        QEnterEvent e(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(w, &e);
    }
    void Leave(QWidget* w)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
    QImage Picture() const { return tip->grab().toImage(); }
};

int YellowRows(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        n += img.pixel(img.width() / 2, y) == qRgb(255, 255, 0) ? 1 : 0;
    return n;
}

int FirstYellowRow(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(img.width() / 2, y) == qRgb(255, 255, 0))
            return y;
    return -1;
}

}  // namespace

class TestTruthTip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<QRect>("gate");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        const QSize table(150, 90);
        QTest::newRow("room on the right") << QRect(100, 100, 40, 50) << table << QRect(142, 100, 150, 90);
        QTest::newRow("right edge: left") << QRect(500, 100, 40, 50) << table << QRect(348, 100, 150, 90);
        QTest::newRow("bottom edge: moved up") << QRect(100, 390, 40, 34) << table << QRect(142, 334, 150, 90);
        QTest::newRow("top edge") << QRect(300, 0, 40, 50) << table << QRect(342, 0, 150, 90);
        QTest::newRow("no side room: below") << QRect(10, 10, 500, 50) << QSize(150, 90) << QRect(10, 62, 150, 90);
        QTest::newRow("below impossible: above")
            << QRect(10, 300, 500, 60) << QSize(150, 90) << QRect(10, 208, 150, 90);
        QTest::newRow("below at the right edge") << QRect(450, 10, 142, 50) << QSize(580, 90) << QRect(12, 62, 580, 90);
    }
    void placement()
    {
        QFETCH(QRect, gate);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        const QRect r = TruthTipPlace(size, gate, kArea);
        QCOMPARE(r, expected);
        QVERIFY(kArea.contains(r));
        QVERIFY(!r.intersects(gate));
    }

    void tooBigStaysInside()
    {
        const QRect r = TruthTipPlace(QSize(300, 400), QRect(200, 10, 200, 400), kArea);
        QVERIFY(kArea.contains(r));
    }

    void rightClickShowsAndFollowsTheValues()
    {
        TField f;
        TgwLogElement* gate = f.Gate("g1");
        QVERIFY(gate);
        QTest::mouseClick(gate, Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(f.tip->isVisible());
        QCOMPARE(f.tip->Element(), gate);
        // While it shows it listens to the scheme beside the gates.
        QCOMPARE(int(f.panel->Model().LinkedGates().size()), f.panel->LogElementCount() + 1);
        QCOMPARE(f.tip->Table().Rows.size(), 4);
        QCOMPARE(f.tip->HighlightedRow(), 0);
        QVERIFY(kArea.contains(f.tip->geometry()));
        QVERIFY(!f.tip->geometry().intersects(f.GateRect("g1")));
        // Beside the gate, at its height.
        QCOMPARE(f.tip->y(), f.GateRect("g1").top());

        QImage before = f.Picture();
        const int rowH = YellowRows(before);
        QVERIFY(rowH > 5);
        const int row0 = FirstYellowRow(before);

        f.SetSource("a", true);
        QCOMPARE(f.tip->HighlightedRow(), 2);
        QCOMPARE(FirstYellowRow(f.Picture()), row0 + 2 * (rowH + 1));
        f.SetSource("b", true);
        QCOMPARE(f.tip->HighlightedRow(), 3);
        QCOMPARE(FirstYellowRow(f.Picture()), row0 + 3 * (rowH + 1));

        f.Leave(gate);
        QVERIFY(!f.tip->isVisible());
        QCOMPARE(int(f.panel->Model().LinkedGates().size()), f.panel->LogElementCount());
    }

    void hoverWaitsHalfASecond()
    {
        TField f;
        TgwLogElement* gate = f.Gate("g1");
        f.Enter(gate);
        QCOMPARE(f.tip->HoverTimer().Interval(), 500);
        f.clock.Advance(499);
        QVERIFY(!f.tip->isVisible());
        f.clock.Advance(1);
        QVERIFY(f.tip->isVisible());
        QCOMPARE(f.tip->Element(), gate);

        // Leaving before the delay is over shows nothing.
        f.Leave(gate);
        f.Enter(gate);
        f.clock.Advance(300);
        f.Leave(gate);
        f.clock.Advance(1000);
        QVERIFY(!f.tip->isVisible());
    }

    void customGateSaysSo()
    {
        TField f;
        QTest::mouseClick(f.Gate("box"), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(f.tip->isVisible());
        QCOMPARE(f.tip->Table().Title, QString("box"));
        QCOMPARE(f.tip->Table().Note, QString("нестандартный элемент"));
        QCOMPARE(f.tip->HighlightedRow(), -1);
        QCOMPARE(YellowRows(f.Picture()), 0);
        QVERIFY(f.tip->width() >= QFontMetrics(f.tip->font()).horizontalAdvance("нестандартный элемент"));
    }

    // A gate at the right end of the field: the table goes to its left, inside the window.
    void nearTheRightEdge()
    {
        TField f({"s 0 300 a", "r 270", "@ x1 sum", "r 20", "t t1"});
        QTest::mouseClick(f.Gate("x1"), Qt::RightButton, {}, QPoint(20, 20));
        const QRect tip = f.tip->geometry();
        const QRect gate = f.GateRect("x1");
        QVERIFY(kArea.contains(tip));
        QVERIFY(!tip.intersects(gate));
        QVERIFY(tip.right() < gate.left() || tip.left() > gate.right());
        QCOMPARE(f.tip->Table().Rows.size(), 8);
    }

    // A new scheme frees the gate under the table: the table goes, nothing dangles.
    void newSchemeTakesTheTableAway()
    {
        TField f;
        QTest::mouseClick(f.Gate("g1"), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(f.tip->isVisible());
        f.panel->SetScheme({"s 0 45 a", "r 30", "@ n1 not", "r 80", "t t1"});
        QVERIFY(!f.tip->isVisible());
        QVERIFY(!f.tip->Element());
        f.SetSource("a", true);
        // A hover still waiting when the scheme goes shows nothing, whichever gate's control
        // now stands where.
        f.Enter(f.Gate("n1"));
        f.panel->SetScheme(kScheme);
        f.clock.Advance(1000);
        QVERIFY(!f.tip->isVisible());
        f.panel->SetScheme({"s 0 45 a", "r 30", "@ n1 not", "r 80", "t t1"});
        // The new gates are watched as well.
        QTest::mouseClick(f.Gate("n1"), Qt::RightButton, {}, QPoint(20, 20));
        QVERIFY(f.tip->isVisible());
        QCOMPARE(f.tip->HighlightedRow(), 1);
    }
};

VENTILON_TEST(TestTruthTip)
#include "tst_truthtip.moc"

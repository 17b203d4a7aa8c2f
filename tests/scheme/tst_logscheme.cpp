// The scheme panel widget: one gate control per gate, kept in step with every translation.
#include "testmain.h"

#include "platform/errors.h"
#include "scheme/logscheme.h"

#include <QCursor>
#include <QPainter>
#include <QPointer>
#include <QTest>

namespace {

QStringList Lines(const char* text)
{
    return QString::fromUtf8(text).split(u'\n');
}

const char* const kTwoGates = "s 0 45 a\nr 30\n@ n1 not\nr 30\n@ A2 and\nr 30\nt";

// The gate controls the panel shows; it keeps those of gates gone aside, then hidden, for the
// next gates.
QList<TgwLogElement*> GateChildren(const TgwLogScheme& panel)
{
    QList<TgwLogElement*> shown;
    for (TgwLogElement* e : panel.findChildren<TgwLogElement*>(Qt::FindDirectChildrenOnly))
        if (!e->isHidden() && !e->Aside())
            shown << e;
    return shown;
}

// Eight gates in a row, 41 apart; the first two 80 wide, so each overlaps the next.
const char* const kGateRow = "s 0 45 a\nr 5\n@ g1 not 1 80\nr 1\n@ g2 and 1 80\nr 1\n@ g3 or\nr 1\n@ g4 xor\nr 1\n"
                             "@ g5 not\nr 1\n@ g6 and\nr 1\n@ g7 or\nr 1\n@ g8 not\nr 5\nt";

// The gate names of the controls on the panel, bottom to top.
QStringList Stack(const TgwLogScheme& panel)
{
    QStringList names;
    for (const TgwLogElement* e : GateChildren(panel))
        names << e->Gate()->Name();
    return names;
}

// count NOT gates, each with a source of its own at (x(i), y(i)) for its input and a terminal
// after it: more than 100 fail the network build, after every gate is placed.
template <class X, class Y>
QStringList GatesAt(int count, const X& x, const Y& y)
{
    QStringList lines;
    lines.reserve(3 * count);
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("s %1 %2").arg(x(i)).arg(y(i)) << QStringLiteral("@ g%1 not").arg(i)
              << QStringLiteral("t");
    return lines;
}

// Loads lines, refused or not; the gates placed stay on the panel either way.
void Load(TgwLogScheme& panel, const QStringList& lines)
{
    // The panel hears of its size first: a rebuild on that would report the error in a box.
    panel.grab();
    try {
        panel.SetScheme(lines);
    } catch (const EVentilonError&) {
    }
}

}  // namespace

class TestLogScheme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each gate gets a child control at its place; a new scheme replaces them all.
    void controlsFollowGates()
    {
        TgwLogScheme panel;
        panel.resize(341, 383);
        panel.SetScheme(Lines(kTwoGates));
        QCOMPARE(panel.LogElementCount(), 2);
        QCOMPARE(GateChildren(panel).size(), 2);
        for (int i = 0; i < 2; ++i) {
            TgwLogElement* e = panel.LogElement(i);
            QCOMPARE(e->Gate(), panel.Model().LogElement(i));
            QCOMPARE(e->geometry(), QRect(e->Gate()->Left(), e->Gate()->Top(), 40, 50));
        }
        QCOMPARE(panel.LogElement(1)->geometry(), QRect(99, 33, 40, 50));

        panel.SetScheme(Lines("s 0 45 a\nr 30\n@ x or\nr 10\nt"));
        QCOMPARE(GateChildren(panel).size(), 1);
        QCOMPARE(panel.LogElement(0)->Gate()->Name(), QStringLiteral("x"));

        // A failed translation keeps the gates placed before the faulty line on the panel.
        QVERIFY_THROWS_EXCEPTION(ELogSchemeError, panel.SetScheme(Lines("s 0 45 a\nr 30\n@ g1 not\nr 30\n@ g1 and")));
        QCOMPARE(GateChildren(panel).size(), 1);
        QCOMPARE(panel.ElementOf(panel.Model().FindLogElement(QStringLiteral("g1"))), panel.LogElement(0));

        panel.SetScheme({});
        QVERIFY(GateChildren(panel).isEmpty());
    }

    // Only gates inside the panel have controls until one is asked for or the panel grows to
    // show it; the controls then stack and draw as if all had been made in order.
    void controlsMadeInView()
    {
        const QStringList row = Lines(kGateRow);
        TgwLogScheme all;
        all.resize(400, 120);
        all.SetScheme(row);
        QCOMPARE(Stack(all), QString("g1 g2 g3 g4 g5 g6 g7 g8").split(u' '));

        TgwLogScheme grown;
        grown.resize(150, 120);
        grown.SetScheme(row);
        QCOMPARE(grown.LogElementCount(), 8);
        QCOMPARE(Stack(grown), QString("g1 g2 g3 g4").split(u' '));
        for (const TgwLogElement* e : GateChildren(grown))
            QVERIFY(e->geometry().intersects(grown.rect()));

        // Asked for, a gate outside gets its control in its place.
        TgwLogElement* g7 = grown.LogElement(6);
        QCOMPARE(g7->Gate(), grown.Model().LogElement(6));
        QCOMPARE(g7->geometry(), all.LogElement(6)->geometry());
        QCOMPARE(grown.ElementOf(grown.Model().LogElement(6)), g7);
        QCOMPARE(Stack(grown), QString("g1 g2 g3 g4 g7").split(u' '));

        // Hidden, the panel hears of its new size when it is next shown or drawn.
        grown.resize(400, 120);
        QCOMPARE(grown.grab().toImage(), all.grab().toImage());
        QCOMPARE(Stack(grown), Stack(all));

        // A gate that moves into view gets its control then.
        TgwLogScheme moved;
        moved.resize(150, 120);
        moved.SetScheme(row);
        moved.Model().LogElement(7)->SetLeft(10);
        QCOMPARE(Stack(moved), QString("g1 g2 g3 g4 g8").split(u' '));
        QCOMPARE(GateChildren(moved).last()->geometry().left(), 10);
    }

    // Gates under later ones show nothing and get no control; one moved off them uncovers them.
    void coveredGatesHaveNoControl()
    {
        TgwLogScheme one, stack;
        for (TgwLogScheme* p : {&one, &stack})
            p->resize(341, 383);
        Load(one, GatesAt(
                      1, [](int) { return 100; }, [](int) { return 100; }));
        // Far more gates than Qt could paint as stacked controls, all in one place.
        Load(stack, GatesAt(
                        200000, [](int) { return 100; }, [](int) { return 100; }));
        QCOMPARE(stack.LogElementCount(), 200000);
        QCOMPARE(Stack(stack), QStringList{"g199999"});
        QCOMPARE(stack.grab().toImage(), one.grab().toImage());

        stack.Model().LogElement(199999)->SetLeft(200);
        QCOMPARE(Stack(stack), QString("g199998 g199999").split(u' '));
        // One asked for keeps its control, covered or not.
        TgwLogElement* low = stack.LogElement(5);
        QCOMPARE(Stack(stack), QString("g5 g199998 g199999").split(u' '));
        stack.Model().LogElement(199999)->SetLeft(99);
        QCOMPARE(Stack(stack), QString("g5 g199999").split(u' '));
        QCOMPARE(stack.LogElement(5), low);
    }

    // However many gates show a little of themselves, the panel shows controls for the topmost
    // MaxGateControls only, in order.
    void shownControlsBounded()
    {
        constexpr int Count = TgwLogScheme::MaxGateControls + 500;
        // Rows of gates one pixel apart, each row two pixels below the last: every gate keeps
        // a corner in view.
        const QStringList lines = GatesAt(
            Count, [](int i) { return 1 + i % 250; }, [](int i) { return 30 + 2 * (i / 250); });
        TgwLogScheme panel;
        panel.resize(341, 383);
        Load(panel, lines);
        const QList<TgwLogElement*> shown = GateChildren(panel);
        QCOMPARE(shown.size(), TgwLogScheme::MaxGateControls);
        for (int k = 0; k < shown.size(); ++k)
            QCOMPARE(shown[k]->Gate(), panel.Model().LogElement(Count - TgwLogScheme::MaxGateControls + k));

        // The panel draws the gates below those itself: the picture is that of every gate
        // drawn in order over the empty panel.
        TgwLogScheme empty;
        empty.resize(341, 383);
        QImage expected = empty.grab().toImage();
        QPainter p(&expected);
        TgwLogElement stamp(nullptr, nullptr, false);
        stamp.SetBkColor(panel.BkColor());
        stamp.SetBkBitmap(panel.BkBitmap());
        const int m = panel.Network().Margin();
        for (int i = 0; i < Count; ++i) {
            TLogGate* g = panel.Model().LogElement(i);
            stamp.SetGate(g);
            p.drawImage(g->Left(), g->Top(), stamp.Render(QPoint(m - g->Left(), m - g->Top())));
        }
        p.end();
        QCOMPARE(panel.grab().toImage(), expected);
    }

    // The controls of gates gone wait hidden and go to the next scheme's gates: the panel then
    // shows, stacks and draws them as controls made anew, and holds no more than it showed.
    void controlsHandedOnToNextGates()
    {
        const QStringList row = Lines(kGateRow);
        TgwLogScheme fresh;
        fresh.resize(400, 120);
        fresh.SetScheme(row);

        TgwLogScheme panel;
        panel.resize(400, 120);
        panel.SetScheme(Lines(kTwoGates));
        const QPointer<TgwLogElement> first = panel.LogElement(0), second = panel.LogElement(1);
        panel.SetScheme({});
        QVERIFY(GateChildren(panel).isEmpty());
        // Until the turn ends the released controls wait aside: nothing of them shows or
        // takes the pointer, then they are hidden.
        TgwLogScheme empty;
        empty.resize(400, 120);
        empty.SetScheme({});
        QVERIFY(first && !first->Gate() && first->Aside());
        QCOMPARE(panel.grab().toImage(), empty.grab().toImage());
        QCOMPARE(panel.childAt(first->geometry().center()), nullptr);
        QCoreApplication::sendPostedEvents();
        QVERIFY(first && first->isHidden() && !first->Gate() && !first->Aside());
        QCOMPARE(panel.grab().toImage(), empty.grab().toImage());
        panel.SetScheme(row);
        QCOMPARE(panel.LogElement(0), first.data());
        QCOMPARE(panel.LogElement(1), second.data());
        QCOMPARE(Stack(panel), Stack(fresh));
        QCOMPARE(panel.grab().toImage(), fresh.grab().toImage());
        // Handed out again within the turn, as a level load does, and after it.
        TgwLogScheme two;
        two.resize(400, 120);
        two.SetScheme(Lines(kTwoGates));
        for (int i = 0; i < 3; ++i) {
            panel.SetScheme(Lines(kTwoGates));
            QCOMPARE(panel.grab().toImage(), two.grab().toImage());
            if (i == 1)
                QCoreApplication::sendPostedEvents();
            panel.SetScheme(row);
            QCOMPARE(Stack(panel), Stack(fresh));
            QCOMPARE(panel.grab().toImage(), fresh.grab().toImage());
            for (int g = 0; g < 8; ++g) {
                const TgwLogElement* e = panel.LogElement(g);
                QVERIFY(!e->Aside() && !e->isHidden());
                QCOMPARE(panel.childAt(e->pos() + QPoint(2, 5)), e);
            }
        }
        QCoreApplication::sendPostedEvents();
        QCOMPARE(panel.findChildren<TgwLogElement*>(Qt::FindDirectChildrenOnly).size(), 8);
        QCOMPARE(Stack(panel), Stack(fresh));
        QCOMPARE(panel.grab().toImage(), fresh.grab().toImage());

        // One the pointer is on is not handed on: the next gate's control is entered afresh.
        QPointer<TgwLogElement> hovered = panel.LogElement(2);
        hovered->setAttribute(Qt::WA_UnderMouse);
        panel.SetScheme(row);
        QVERIFY(!hovered);
        QCOMPARE(panel.grab().toImage(), fresh.grab().toImage());

        // Spare controls made visible late, as the panel grows, stack as in a panel made wide.
        TgwLogScheme grown;
        grown.resize(150, 120);
        grown.SetScheme(row);
        grown.resize(400, 120);
        grown.SetScheme(Lines(kTwoGates));
        grown.resize(150, 120);
        grown.SetScheme(row);
        QCOMPARE(Stack(grown), QString("g1 g2 g3 g4").split(u' '));
        grown.resize(400, 120);
        QCOMPARE(grown.grab().toImage(), fresh.grab().toImage());
        QCOMPARE(Stack(grown), Stack(fresh));
    }

    // A control handed out within the turn to a gate where the pointer rests is entered at
    // once, as a shown one is; the others are not.
    void controlHandedOutUnderThePointerIsEntered()
    {
        const QStringList row = Lines(kGateRow);
        TgwLogScheme panel;
        panel.resize(400, 120);
        panel.SetScheme(row);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QPoint at = panel.LogElement(5)->pos() + QPoint(2, 5);
        QCursor::setPos(panel.mapToGlobal(at));
        QTest::mouseMove(&panel, at);
        QCoreApplication::processEvents();
        if (!panel.LogElement(5)->underMouse())
            QSKIP("the platform sends no enter for a pointer moved over a control");
        panel.SetScheme(Lines(kTwoGates));
        panel.SetScheme(row);
        for (int g = 0; g < 8; ++g)
            QCOMPARE(panel.LogElement(g)->underMouse(), g == 5);
    }

    // Writing the gate colour recolours the gates there are, without a new translation.
    void colourWithoutRetranslation()
    {
        TgwLogScheme panel;
        panel.SetScheme(Lines(kTwoGates));
        const TLogGate* first = panel.Model().LogElement(0);
        int reports = 0;
        panel.Model().OnProcessLine = [&](TPipeNetwork&, int) { ++reports; };
        panel.SetLogElColor(QColor(255, 0, 0));
        QCOMPARE(reports, 0);
        QCOMPARE(panel.Model().LogElement(0), first);
        for (int i = 0; i < panel.LogElementCount(); ++i)
            QCOMPARE(panel.LogElement(i)->Color(), QColor(255, 0, 0));

        // A picture is handed to new gates, and every write translates again.
        QImage picture(30, 48, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        panel.SetLogElPicture(picture);
        QVERIFY(reports > 0);
        reports = 0;
        panel.SetLogElPicture(picture);
        QVERIFY(reports > 0);
        QCOMPARE(panel.LogElement(0)->Picture().size(), QSize(30, 48));
        QCOMPARE(panel.LogElement(0)->Color(), QColor(255, 0, 0));
    }

    // With labels on, every gate shows its lowercase name after each rebuild.
    void labels()
    {
        TgwLogScheme panel;
        panel.SetScheme(Lines(kTwoGates));
        QVERIFY(!panel.Model().LogElement(1)->HasLabels());
        panel.SetHasLabels(true);
        for (int i = 0; i < 2; ++i) {
            const TLogGate* g = panel.Model().LogElement(i);
            QVERIFY(g->HasLabels());
            QCOMPARE(g->Labels(), i == 0 ? QStringLiteral("n1") : QStringLiteral("a2"));
        }
        panel.SetScheme(Lines(kTwoGates));
        QVERIFY(panel.Model().LogElement(0)->HasLabels());
    }

    // A panel destroyed with gates on it, and gates that outlive a failed load, leave nothing dangling.
    void destroyWithGates()
    {
        auto* parent = new QWidget;
        auto* panel = new TgwLogScheme(parent);
        try {
            panel->SetScheme(Lines("s 0 45 a\nr 30\n@ t trig\n# t 3"));
        } catch (const ELogSchemeError&) {
        }
        QCOMPARE(panel->LogElementCount(), 1);
        delete parent;
    }
};

VENTILON_TEST(TestLogScheme)
#include "tst_logscheme.moc"

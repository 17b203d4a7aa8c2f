// The hint: the switch the shortest safe solution clicks next blinks, for 50 points a time.
#include "game/hint.h"
#include "game/hintflash.h"
#include "game/mainform.h"
#include "game/resume.h"
#include "game/solver.h"
#include "platform/dialogs.h"
#include "scheme/levels.h"
#include "support/gamefixture.h"
#include "testmain.h"
#include "windows/msgform.h"

#include <QTest>

using platform::TMsgResult;

namespace {

// One switch drives both platforms: switching it on drops the crystal past the lower one.
const QStringList kNoWayDown{"s 0 45 a", "r 30", "@ n1 not", "r 20", "j j1", "r 60",
                             "t t1",     "g j1", "d 150",    "r 60", "t t2"};

struct TWindow : testsupport::TGameWindow<> {
    std::unique_ptr<TMsgForm> Msg;
    TWindow() : TGameWindow({.Shown = false})
    {
        Msg = std::make_unique<TMsgForm>(Form.get());
        Form->SetMsgForm(Msg.get());
        Form->show();
    }
    // The switch whose box the hint frames, -1 for none.
    int Framed()
    {
        const THintFlash& f = Form->HintFlash();
        if (!f.isVisible())
            return -1;
        for (int i = 0; i < Game().SwitchCount(); ++i) {
            const QRect box(gamegeo::SwitchColumnWidth - gamegeo::SwitchWidth, Game().SwitchBoxTop(i),
                            gamegeo::SwitchWidth, gamegeo::SwitchWidth);
            if (f.geometry() == box.adjusted(-2, -2, 2, 2))
                return i;
        }
        return -1;
    }
};

}  // namespace

class TestHint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // From each level's start, clicking only what the hints show solves it, without a crash, in
    // as many clicks as the shortest solution has.
    void everyLevelByHintsAlone_data()
    {
        QTest::addColumn<int>("level");
        for (int n = 1; n <= 10; ++n)
            QTest::addRow("level %d", n) << n;
    }
    void everyLevelByHintsAlone()
    {
        QFETCH(int, level);
        TWindow w;
        w.Game().StartLevel(level, false);
        const int scheme = w.Game().LevelOrder(level);
        const gamesolver::TSolveResult shortest = gamesolver::SolveLevel(levels::LevelLines(scheme));
        QCOMPARE(shortest.outcome, gamesolver::TSolveOutcome::Solved);
        int hints = 0;
        while (w.Game().Level() == level && !w.Game().GameOver() && hints <= shortest.clicks.size()) {
            w.Form->HintMIClick();
            const int i = w.Framed();
            QVERIFY2(i >= 0, "the hint framed no switch");
            ++hints;
            QVERIFY(w.Game().ClickSwitch(i));
            w.Clock.Advance(5000);
        }
        QCOMPARE(w.Game().CrashCount(), 0);
        QVERIFY(w.Game().Level() != level || w.Game().GameOver());
        QCOMPARE(hints, int(shortest.clicks.size()));
        QCOMPARE(w.Game().Hints(), hints);
    }

    void blinksThreeTimes()
    {
        TWindow w;
        w.Form->HintMIClick();
        const int i = w.Framed();
        QVERIFY(i >= 0);
        const QRect frame = w.Form->HintFlash().geometry();
        QString seen;
        for (int k = 0; k < 7; ++k) {
            seen += w.Form->HintFlash().isVisible() ? u'1' : u'0';
            w.Clock.Advance(THintFlash::Interval);
        }
        QCOMPARE(seen, QString("1010100"));
        QVERIFY(!w.Form->HintFlash().Flashing());
        // The frame lies around the box, over the column's edge.
        QCOMPARE(frame.right(), gamegeo::SwitchColumnWidth + 1);
        // The frame is drawn in yellow on the field.
        w.Form->HintMIClick();
        const QImage field = w.Form->Controls().Panel1->grab().toImage();
        QCOMPARE(QColor(field.pixel(w.Form->HintFlash().geometry().topLeft())), THintFlash::Color);
    }

    void noSafeWayDownSaysSo()
    {
        TWindow w;
        w.Game().LoadScheme(kNoWayDown, true);
        const int score = w.Game().Score();
        w.Form->HintMIClick();
        QCOMPARE(w.Framed(), -1);
        QVERIFY(w.Msg->isVisible());
        QCOMPARE(w.Msg->Text(), gamehint::Notice(gamehint::THintKind::NoSolution));
        QCOMPARE(w.Msg->Text(), QString("Отсюда не спустить кристалл, не разбив его"));
        // Saying so costs nothing.
        QCOMPARE(w.Game().Score(), score);
        QCOMPARE(w.Game().Hints(), 0);
    }

    // The hint answers for the state the clicks since the level began have left.
    void fromTheCurrentState()
    {
        const QStringList clicks{"s2", "s2", "s1"};
        const gamehint::THint h = gamehint::NextClick(levels::LevelLines(1), clicks);
        gamesolver::TSolveOptions o;
        o.startClicks = clicks;
        const gamesolver::TSolveResult r = gamesolver::SolveLevel(levels::LevelLines(1), o);
        QCOMPARE(h.Kind, gamehint::THintKind::Click);
        QCOMPARE(h.Switch, r.clicks.front());
        TWindow w;
        for (const QString& name : clicks)
            for (int i = 0; i < w.Game().SwitchCount(); ++i)
                if (w.Game().Switches(i).Name == name) {
                    QVERIFY(w.Game().ClickSwitch(i));
                    w.Clock.Advance(5000);
                }
        QCOMPARE(w.Game().LevelClicks(), clicks);
        w.Form->HintMIClick();
        QCOMPARE(w.Game().Switches(w.Framed()).Name, h.Switch);
    }

    void scoreFallsBy50AndHintsAreCounted()
    {
        TWindow w;
        w.Game().SetScore(120);
        w.Form->HintMIClick();
        QCOMPARE(w.Game().Score(), 70);
        QTest::keyClick(w.Form.get(), Qt::Key_F4);
        QCOMPARE(w.Game().Score(), 20);
        w.Form->HintMIClick();
        QCOMPARE(w.Game().Score(), 0);
        QCOMPARE(w.Game().Hints(), 3);
        w.Game().SetScore(500);
        w.Game().FinishGame();
        QCOMPARE(w.Game().Caption(), QString("Задача решена! Счет: 500, подсказок: 3"));
        // A new game counts from nothing; without hints the caption stays as it was.
        w.Game().NewGame();
        QCOMPARE(w.Game().Hints(), 0);
        w.Game().FinishGame();
        QCOMPARE(w.Game().Caption(), QString("Задача решена! Счет: 1000"));
    }

    void noHintInTheDesigner()
    {
        TWindow w;
        w.Dialogs.Answers = {TMsgResult::Yes};
        QVERIFY(w.Game().EnterDesignMode());
        const int score = w.Game().Score();
        QTest::keyClick(w.Form.get(), Qt::Key_F4);
        QVERIFY(!w.Form->HintFlash().isVisible());
        QCOMPARE(w.Game().Score(), score);
        QVERIFY(!w.Form->Controls().HintMI->isEnabled());
    }
};

VENTILON_TEST(TestHint)
#include "tst_hint.moc"

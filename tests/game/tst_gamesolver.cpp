// Levels played headless and the shortest solving click sequences.
#include "game/solver.h"
#include "scheme/levels.h"
#include "scheme/schememodel.h"
#include "testmain.h"

#include <QJsonArray>
#include <QTest>

using gamesolver::Solve;
using gamesolver::TGameSession;

class TstGameSolver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyBuiltInLevelIsSolvable_data();
    void everyBuiltInLevelIsSolvable();
    void shortestSequence();
    void noSolution();
    void gateMemoryIsPartOfTheState();
    void clickReportsUnknownSwitch();
};

void TstGameSolver::everyBuiltInLevelIsSolvable_data()
{
    QTest::addColumn<int>("level");
    for (int n = 1; n <= levels::LevelCount; ++n)
        QTest::addRow("RLEVEL%d", n) << n;
}

void TstGameSolver::everyBuiltInLevelIsSolvable()
{
    QFETCH(int, level);
    const QStringList scheme = levels::LevelLines(level);
    const auto solution = Solve(scheme);
    QVERIFY(solution.has_value());
    QVERIFY(!solution->isEmpty());

    // The clicks, replayed one by one on a fresh level, bring the crystal down unbroken and the
    // level is over only after the last of them.
    TGameSession replay(scheme);
    for (int k = 0; k < solution->size(); ++k) {
        QVERIFY(!replay.Solved());
        QVERIFY(replay.Click(solution->at(k)));
    }
    QVERIFY(replay.Solved());
    QCOMPARE(replay.Crashes(), 0);
    QCOMPARE(replay.Game().CrystalLevel(), replay.Game().MechanismCount());
}

void TstGameSolver::shortestSequence()
{
    // Two platforms straight from their switches: a on, b on, a off, b off is the only way down
    // without a fall over a platform.
    const QStringList scheme{"s 0 50 a", "r 100", "t ta", "s 0 150 b", "r 100", "t tb"};
    const auto solution = Solve(scheme);
    QVERIFY(solution.has_value());
    QCOMPARE(*solution, (QStringList{"a", "b", "a", "b"}));
}

void TstGameSolver::noSolution()
{
    // Both platforms hang on one switch: they always go together, so the crystal falls two spans.
    const QStringList scheme{"s 0 50 a", "r 100", "j j", "t ta", "g j", "d 100", "t tb"};
    QVERIFY(!Solve(scheme).has_value());
}

void TstGameSolver::gateMemoryIsPartOfTheState()
{
    // An RS trigger keeps its output after the set switch is released: same switches, new state.
    const QStringList scheme{"s 0 50 set", "r 30", "@ tr trig", "r 100", "t m", "s 0 76 reset", "# tr 2",
                             "$ tr 2", "r 20", "t"};
    TGameSession fresh(scheme);
    TGameSession pulsed(scheme);
    pulsed.Click("set");
    pulsed.Click("set");
    QCOMPARE(pulsed.Game().Switches(0).Value, fresh.Game().Switches(0).Value);
    QCOMPARE(pulsed.Game().Switches(1).Value, fresh.Game().Switches(1).Value);
    QVERIFY(pulsed.StateKey() != fresh.StateKey());
}

void TstGameSolver::clickReportsUnknownSwitch()
{
    TGameSession s({"s 0 50 a", "r 100", "t ta"});
    QVERIFY(s.Click("A"));
    QVERIFY(s.Game().Switches(0).Value);
    QVERIFY(!s.Click("nope"));
    const QJsonObject game = s.GameJson();
    QCOMPARE(game["crystal_level"].toInt(), 0);
    QCOMPARE(game["mechanisms"].toArray().at(0).toObject()["extension"].toInt(), 4);
}

VENTILON_TEST(TstGameSolver)
#include "tst_gamesolver.moc"

// Levels played headless and the shortest solving click sequences.
#include "game/solver.h"
#include "platform/errors.h"
#include "scheme/levels.h"
#include "scheme/schememodel.h"
#include "support/solverscenes.h"
#include "testmain.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>
#include <thread>
#include <vector>

using gamesolver::SolveLevel;
using gamesolver::TGameSession;
using gamesolver::TSolveOptions;
using gamesolver::TSolveOutcome;

class TstGameSolver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyBuiltInLevelIsSolvable_data();
    void everyBuiltInLevelIsSolvable();
    void shortestSequence();
    void agreesWithThePlainSearch_data();
    void agreesWithThePlainSearch();
    void exhaustiveSearchAnswersNone();
    void noSolution();
    void fromStartClicks();
    void oscillatingClickIsSkipped();
    void budgetAndCancel();
    void inverterLadder();
    void workerThreadsAlongsideTheGame();
    void restoredStatePlaysOnAsReplayed_data();
    void restoredStatePlaysOnAsReplayed();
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
    const auto result = SolveLevel(scheme);
    QCOMPARE(result.outcome, TSolveOutcome::Solved);
    QVERIFY(!result.clicks.isEmpty());

    // The clicks, replayed one by one on a fresh level, bring the crystal down unbroken and the
    // level is over only after the last of them.
    TGameSession replay(scheme);
    for (int k = 0; k < result.clicks.size(); ++k) {
        QVERIFY(!replay.Solved());
        QVERIFY(replay.Click(result.clicks.at(k)));
    }
    QVERIFY(replay.Solved());
    QCOMPARE(replay.Crashes(), 0);
    QCOMPARE(replay.Game().CrystalLevel(), replay.Game().MechanismCount());
    QCOMPARE(result.clicks.size(), testsupport::ReplayShortest(scheme));
}

void TstGameSolver::shortestSequence()
{
    // Two platforms straight from their switches: a on, b on, a off, b off is the only way down
    // without a fall over a platform.
    const QStringList scheme{"s 0 50 a", "r 100", "t ta", "s 0 150 b", "r 100", "t tb"};
    const auto result = SolveLevel(scheme);
    QCOMPARE(result.outcome, TSolveOutcome::Solved);
    QCOMPARE(result.clicks, (QStringList{"a", "b", "a", "b"}));
}

void TstGameSolver::agreesWithThePlainSearch_data()
{
    QTest::addColumn<QStringList>("scheme");
    QStringList idle = testsupport::NotLadder(3);
    idle << "s 0 300 idle"
         << "r 20"
         << "t";
    QTest::newRow("switch feeding nothing") << idle;
    QStringList idleGate = testsupport::NotLadder(3);
    idleGate << "s 0 300 idle"
             << "r 30"
             << "@ n9 not"
             << "r 20"
             << "t";
    QTest::newRow("switch feeding a gate that feeds nothing") << idleGate;
    QTest::newRow("top platform in at the start")
        << QStringList{"s 0 50 a", "r 100", "t ta", "s 0 150 b", "r 30", "@ nb not", "r 70", "t tb"};
    // One switch reaches the XOR by two ways, one through two NOT gates: its output may change
    // and change back within a click, under a crystal resting on a platform that is in.
    QTest::newRow("output that changes and changes back")
        << QStringList{"s 0 45 a", "r 10",     "j ja", "r 20",     "@ x1 xor", "r 100",  "t t1",      "g ja",  "d 26",
                       "r 5",      "@ n1 not", "r 10", "@ n2 not", "u 0",      "# x1 2", "s 0 200 b", "r 100", "t t2"};
    QTest::newRow("trigger") << QStringList{"s 0 45 set", "r 30",   "@ rs trig", "r 100", "t t1", "s 0 71 reset",
                                            "r 30",       "# rs 2", "s 0 250 b", "r 100", "t t2"};
}

// The search against the plain one that replays every path on a fresh level: the same length
// (or none), and the clicks it gives bring the crystal down unbroken.
void TstGameSolver::agreesWithThePlainSearch()
{
    QFETCH(QStringList, scheme);
    const auto result = SolveLevel(scheme);
    const int plain = testsupport::ReplayShortest(scheme);
    if (plain < 0) {
        QCOMPARE(result.outcome, TSolveOutcome::Unsolvable);
        return;
    }
    QCOMPARE(result.outcome, TSolveOutcome::Solved);
    QCOMPARE(int(result.clicks.size()), plain);
    TGameSession replay(scheme);
    for (const QString& name : result.clicks)
        QVERIFY(replay.Click(name));
    QVERIFY(replay.Solved());
    QCOMPARE(replay.Crashes(), 0);
}

void TstGameSolver::exhaustiveSearchAnswersNone()
{
    // Every switch setting on every platform the crystal reaches, and no way down: the whole
    // space is looked at within the default budget, and the answer is none.
    QStringList scheme = testsupport::NotLadder(12, true);
    scheme << "s 0 300 idle"
           << "r 20"
           << "t";
    const auto result = SolveLevel(scheme);
    QCOMPARE(result.outcome, TSolveOutcome::Unsolvable);
    QVERIFY2(result.states >= 1 << 12, qPrintable(QString::number(result.states)));
}

void TstGameSolver::noSolution()
{
    // Both platforms hang on one switch: they always go together, so the crystal falls two spans.
    const QStringList scheme{"s 0 50 a", "r 100", "j j", "t ta", "g j", "d 100", "t tb"};
    const auto result = SolveLevel(scheme);
    QCOMPARE(result.outcome, TSolveOutcome::Unsolvable);
    QVERIFY(result.clicks.isEmpty());
}

void TstGameSolver::fromStartClicks()
{
    const QStringList scheme{"s 0 50 a", "r 100", "t ta", "s 0 150 b", "r 100", "t tb"};
    TSolveOptions options;
    options.startClicks = QStringList{"a", "B"};
    auto result = SolveLevel(scheme, options);
    QCOMPARE(result.outcome, TSolveOutcome::Solved);
    QCOMPARE(result.clicks, (QStringList{"a", "b"}));

    // Three clicks in, the crystal rests on the lower platform: one click is left.
    options.startClicks << "a";
    result = SolveLevel(scheme, options);
    QCOMPARE(result.clicks, QStringList{"b"});

    options.startClicks = QStringList{"a", "nope"};
    QVERIFY_THROWS_EXCEPTION(EVentilonError, SolveLevel(scheme, options));
}

void TstGameSolver::oscillatingClickIsSkipped()
{
    // s1 on makes the XOR gate feed its own input and flip without end; b alone solves the level.
    QStringList scheme{"s 0 45 s1", "r 30", "@ x1 xor", "r 20", "d 80", "l 90", "# x1 2"};
    auto result = SolveLevel(scheme);
    QCOMPARE(result.outcome, TSolveOutcome::Unsolvable);

    scheme << "s 0 300 b"
           << "r 100"
           << "t tb";
    result = SolveLevel(scheme);
    QCOMPARE(result.outcome, TSolveOutcome::Solved);
    QCOMPARE(result.clicks, (QStringList{"b", "b"}));

    // A start click that oscillates is taken as the game takes it: play goes on. While s1 is on,
    // every click sets the loop off again before the mechanisms hear of it, so s1 goes off first.
    TSolveOptions options;
    options.startClicks = QStringList{"s1", "b"};
    result = SolveLevel(scheme, options);
    QCOMPARE(result.outcome, TSolveOutcome::Solved);
    QCOMPARE(result.clicks, (QStringList{"s1", "b"}));
}

void TstGameSolver::budgetAndCancel()
{
    const QStringList scheme{"s 0 50 a", "r 100", "t ta", "s 0 150 b", "r 100", "t tb"};
    TSolveOptions options;
    options.maxStates = 2;
    auto result = SolveLevel(scheme, options);
    QCOMPARE(result.outcome, TSolveOutcome::BudgetExhausted);
    QVERIFY(result.clicks.isEmpty());
    QCOMPARE(result.states, 2);

    // The unsolvable scheme is never called unsolvable on a budget too small to know.
    options.maxStates = 1;
    result = SolveLevel({"s 0 50 a", "r 100", "j j", "t ta", "g j", "d 100", "t tb"}, options);
    QCOMPARE(result.outcome, TSolveOutcome::BudgetExhausted);

    const std::atomic<bool> cancel{true};
    options = TSolveOptions();
    options.cancel = &cancel;
    result = SolveLevel(scheme, options);
    QCOMPARE(result.outcome, TSolveOutcome::Cancelled);
}

void TstGameSolver::inverterLadder()
{
    const auto result = SolveLevel(testsupport::NotLadder(20));
    QCOMPARE(result.outcome, TSolveOutcome::Solved);
    QStringList expected;
    for (int i = 1; i <= 20; ++i)
        expected << QStringLiteral("s%1").arg(i);
    QCOMPARE(result.clicks, expected);
}

void TstGameSolver::restoredStatePlaysOnAsReplayed_data()
{
    QTest::addColumn<QStringList>("scheme");
    QTest::addColumn<QStringList>("clicks");
    for (int n : {2, 7, 10})
        QTest::addRow("RLEVEL%d", n) << levels::LevelLines(n) << SolveLevel(levels::LevelLines(n)).clicks;
    // The trigger remembers; the clicks set it, release it and reset it.
    QTest::newRow("trigger") << QStringList{"s 0 50 set",   "r 30",   "@ tr trig", "r 100", "t m",
                                            "s 0 76 reset", "# tr 2", "$ tr 2",    "r 20",  "t"}
                             << QStringList{"set", "set", "reset", "reset", "set"};
}

// A state saved along a way and restored into a fresh level answers every click exactly as the
// level that got there by playing does.
void TstGameSolver::restoredStatePlaysOnAsReplayed()
{
    QFETCH(QStringList, scheme);
    QFETCH(QStringList, clicks);
    TGameSession played(scheme);
    QStringList names;
    for (int i = 0; i < played.Game().SwitchCount(); ++i)
        names << played.Game().Switches(i).Name;
    for (int k = 0; k <= clicks.size(); ++k) {
        if (k > 0)
            played.Click(clicks[k - 1]);
        const QByteArray saved = played.StateKey();
        for (const QString& name : names) {
            TGameSession restored(scheme);
            restored.Click(names.first());  // somewhere else first: the restore must undo it all
            restored.RestoreState(reinterpret_cast<const quint8*>(saved.constData()));
            QCOMPARE(restored.StateKey(), saved);
            TGameSession replayed(scheme);
            for (int j = 0; j < k; ++j)
                replayed.Click(clicks[j]);
            const int restoredCrashes = restored.Crashes(), replayedCrashes = replayed.Crashes();
            restored.Click(name);
            replayed.Click(name);
            QCOMPARE(restored.StateKey(), replayed.StateKey());
            // The crash count is history, not state: compare what this click added.
            QJsonObject a = restored.GameJson(), b = replayed.GameJson();
            QCOMPARE(a.take("crashes").toInt() - restoredCrashes, b.take("crashes").toInt() - replayedCrashes);
            QCOMPARE(a, b);
        }
    }
}

// Searches on worker threads while this thread plays a level with gate loops: nothing is shared,
// so each gets the answer it gets alone, and the game's loop error stays its own.
void TstGameSolver::workerThreadsAlongsideTheGame()
{
    QList<QStringList> expected;
    for (int n = 1; n <= levels::LevelCount; ++n)
        expected << SolveLevel(levels::LevelLines(n)).clicks;
    QList<QStringList> got[2];
    std::vector<std::thread> workers;
    for (auto& list : got)
        workers.emplace_back([&list] {
            for (int n = 1; n <= levels::LevelCount; ++n)
                list << SolveLevel(levels::LevelLines(n)).clicks;
        });
    const QStringList loop{"s 0 45 s1", "r 30", "@ x1 xor", "r 20", "d 80", "l 90", "# x1 2"};
    for (int k = 0; k < 50; ++k) {
        TGameSession s(loop);
        QVERIFY_THROWS_EXCEPTION(EPipesError, s.Click("s1"));
    }
    for (std::thread& t : workers)
        t.join();
    QCOMPARE(got[0], expected);
    QCOMPARE(got[1], expected);
}

void TstGameSolver::gateMemoryIsPartOfTheState()
{
    // An RS trigger keeps its output after the set switch is released: same switches, new state.
    const QStringList scheme{"s 0 50 set",   "r 30",   "@ tr trig", "r 100", "t m",
                             "s 0 76 reset", "# tr 2", "$ tr 2",    "r 20",  "t"};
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

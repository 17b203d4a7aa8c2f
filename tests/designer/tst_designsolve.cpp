// The search that follows a sound test in the designer: its answers in the status strip, and a
// change of the text that cancels it.
#include "designtestfixture.h"
#include "designer/designform.h"
#include "designer/designstatus.h"
#include "editor/memo.h"
#include "game/designsolver.h"
#include "game/solver.h"
#include "scheme/levels.h"
#include "scheme/schememodel.h"
#include "support/testsupport.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <thread>

using TOutcome = TSolveRunner::TOutcome;
Q_DECLARE_METATYPE(TOutcome)

namespace {
using designtest::TFixture;

// Both platforms follow one switch: they always move together and the crystal always breaks.
const QStringList kUnsolvable = {"s 0 45 a", "r 30", "j k", "r 30", "t x", "g k", "d 40", "r 30", "t y"};
const int kWait = 60000;  // generous: the answer comes when the worker is done, however slow
}  // namespace

class TestDesignSolve : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void solvableSchemeShowsItsShortestClicks()
    {
        TFixture f;
        f.Form.SetSolver(DesignerSolver());
        f.Form.show();
        const QStringList level = levels::LevelLines(1);
        const gamesolver::TSolveResult expected = gamesolver::SolveLevel(level);
        QCOMPARE(expected.outcome, gamesolver::TSolveOutcome::Solved);
        f.Test(level);
        QCOMPARE(f.Status().ResultText(), QStringLiteral("Ошибок нет; ищется решение…"));
        QTRY_VERIFY_WITH_TIMEOUT(!f.Form.Solver.Running(), kWait);
        QCOMPARE(f.Status().ResultText(), QStringLiteral("Схема решается за %1 ходов").arg(expected.clicks.size()));
        QCOMPARE(f.Status().ResultKind(), TDesignStatus::TKind::Good);
        QVERIFY(f.Status().Details().startsWith(QStringLiteral("Просмотрено состояний: ")));
        QVERIFY(f.Dialogs.Dialogs.Log.empty());

        // The clicks show on a click of the result, and hide on the next.
        QVERIFY(!f.Status().ClicksShown());
        QVERIFY(f.Status().ResultLabel->text().contains(QStringLiteral("<a href=")));
        Q_EMIT f.Status().ResultLabel->linkActivated(QStringLiteral("clicks"));
        QCOMPARE(f.Status().ClicksText(), QStringLiteral("Ходы: ") + expected.clicks.join(QStringLiteral(", ")));
        Q_EMIT f.Status().ResultLabel->linkActivated(QStringLiteral("clicks"));
        QVERIFY(!f.Status().ClicksShown());
    }

    void unsolvableSchemeSaysSo()
    {
        TFixture f;
        f.Form.SetSolver(DesignerSolver());
        f.Test(kUnsolvable);
        QTRY_VERIFY_WITH_TIMEOUT(!f.Form.Solver.Running(), kWait);
        QCOMPARE(f.Status().ResultText(), QStringLiteral("Схему нельзя решить"));
        QCOMPARE(f.Status().ResultKind(), TDesignStatus::TKind::Bad);
        QVERIFY(f.Status().ResultLabel->text().indexOf(QStringLiteral("<a href=")) < 0);
    }

    void answersInTheStrip_data()
    {
        QTest::addColumn<TOutcome>("outcome");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QString>("text");
        QTest::newRow("one click") << TOutcome::Solved << 1 << "Схема решается за 1 ход";
        QTest::newRow("three clicks") << TOutcome::Solved << 3 << "Схема решается за 3 хода";
        QTest::newRow("twelve clicks") << TOutcome::Solved << 12 << "Схема решается за 12 ходов";
        QTest::newRow("twenty-two clicks") << TOutcome::Solved << 22 << "Схема решается за 22 хода";
        QTest::newRow("budget") << TOutcome::BudgetExhausted << 0 << "Поиск прерван: слишком много состояний";
        QTest::newRow("unsolvable") << TOutcome::Unsolvable << 0 << "Схему нельзя решить";
    }
    void answersInTheStrip()
    {
        QFETCH(TOutcome, outcome);
        QFETCH(int, clicks);
        QFETCH(QString, text);
        TFixture f;
        f.Form.SetSolver([outcome, clicks](const QStringList&, const std::atomic<bool>&) {
            TSolveRunner::TAnswer a;
            a.Outcome = outcome;
            for (int i = 0; i < clicks; ++i)
                a.Clicks << QStringLiteral("a");
            return a;
        });
        f.Test({"s 0 45 a", "r 30", "t x"});
        QTRY_VERIFY_WITH_TIMEOUT(!f.Form.Solver.Running(), kWait);
        QCOMPARE(f.Status().ResultText(), text);
    }

    void changeDuringTheSearchCancelsIt()
    {
        std::atomic<bool> sawCancel{false};
        std::atomic<int> searches{0};
        {
            TFixture f;
            // A search that ends only when it is cancelled (or, so the test cannot hang, after a minute).
            f.Form.SetSolver([&](const QStringList&, const std::atomic<bool>& cancel) {
                ++searches;
                QElapsedTimer clock;
                clock.start();
                while (!cancel.load() && clock.elapsed() < kWait)
                    std::this_thread::yield();
                sawCancel = cancel.load();
                TSolveRunner::TAnswer a;
                a.Outcome = TOutcome::Cancelled;
                return a;
            });
            f.Form.show();
            f.Test({"s 0 45 a", "r 30", "t x"});
            QVERIFY(f.Form.Solver.Running());
            // The window answers while the search runs.
            QTest::keyClick(f.Form.Text, Qt::Key_End);
            QTest::keyClicks(f.Form.Text, QStringLiteral(" "));
            QVERIFY(!f.Form.Solver.Running());
            QCOMPARE(f.Status().ResultText(), QStringLiteral("Поиск решения прерван: схема изменена"));
            QTRY_VERIFY_WITH_TIMEOUT(sawCancel.load(), kWait);
            // A late answer of the cancelled search changes nothing.
            QTest::qWait(0);
            QCOMPARE(f.Status().ResultText(), QStringLiteral("Поиск решения прерван: схема изменена"));

            // A second test starts a new search; closing the designer cancels it too.
            sawCancel = false;
            QTest::keyClick(f.Form.Text, Qt::Key_F9);
            QVERIFY(f.Form.Solver.Running());
            f.Dialogs.Dialogs.Answers = {platform::TMsgResult::No};  // the unsaved text is let go
            QVERIFY(f.Form.close());
            QTRY_VERIFY_WITH_TIMEOUT(sawCancel.load(), kWait);
        }
        QCOMPARE(searches.load(), 2);
    }

    void warningsDoNotStopTheTest_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("warning");
        QTest::newRow("unknown gate kind") << QStringList({"s 0 45 a", "r 30", "@ n1 nto 1 0 0 1", "r 10", "t"})
                                           << "Строка 3: неизвестный вид элемента 'nto'";
        QTest::newRow("output leads nowhere")
            << QStringList({"s 0 45 s1", "r 30", "@ n1 not"}) << "Строка 3: выход 1 элемента 'n1' никуда не ведёт";
        QTest::newRow("input reaches nothing") << QStringList({"s 0 45 s1", "r 30", "@ a1 and", "r 10", "t"})
                                               << "Строка 3: вход 2 элемента 'a1' ни к чему не подключён";
        QTest::newRow("switches at one height")
            << QStringList({"s 0 45 a", "r 30", "t", "s 40 45 b", "r 30", "t"}) << "Строка 4: переключатели 'a' и 'b'";
    }
    void warningsDoNotStopTheTest()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, warning);
        TFixture f;
        f.Test(lines);
        QCOMPARE(f.Status().ResultKind(), TDesignStatus::TKind::Good);
        QCOMPARE(f.Status().Warnings().size(), 1);
        QVERIFY2(f.Status().Warnings().front().startsWith(warning), qPrintable(f.Status().Warnings().front()));
        QVERIFY(f.Status().WarningsLabel->isVisibleTo(&f.Form));
        QVERIFY(f.Dialogs.Dialogs.Log.empty());

        // A sound scheme without them clears the list; so does a faulty one.
        f.Test({"s 0 45 a", "r 345", "t x"});
        QVERIFY(f.Status().Warnings().isEmpty());
        QVERIFY(!f.Status().WarningsLabel->isVisibleTo(&f.Form));
        f.Test(lines);
        f.Test({"s 0 45 a", "r 10", "t", "s 0 80 A"});
        QVERIFY(f.Status().Warnings().isEmpty());
    }

    void faultyTextStartsNoSearch()
    {
        TFixture f;
        int searches = 0;
        f.Form.SetSolver([&searches](const QStringList&, const std::atomic<bool>&) {
            ++searches;
            return TSolveRunner::TAnswer();
        });
        f.Test({"s 0 45 a", "r 10", "t", "s 0 80 A"});
        QVERIFY(!f.Form.Solver.Running());
        QCOMPARE(f.Status().ResultKind(), TDesignStatus::TKind::Bad);
        QCOMPARE(searches, 0);
    }
};

VENTILON_TEST(TestDesignSolve)
#include "tst_designsolve.moc"

// The designer's status strip says when its result belongs to a text that has since changed.
#include "designtestfixture.h"
#include "designer/designform.h"
#include "designer/designstatus.h"
#include "editor/memo.h"
#include "game/designsolver.h"
#include "scheme/schememodel.h"
#include "support/testsupport.h"
#include "testmain.h"

#include <QLabel>
#include <QTest>

namespace {
using designtest::TFixture;

constexpr int kWait = 60000;  // the search's answer comes when its worker is done
}  // namespace

class TestDesignStale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A solution found for "t t1" is not the answer for the text once "Q" has replaced it.
    void editMarksTheSolutionStale()
    {
        TFixture f;
        f.Form.SetSolver(DesignerSolver());
        f.Form.show();
        f.Test({"s 0 45 s1", "r 30", "@ n1 not", "r 275", "t t1"});
        QTRY_COMPARE_WITH_TIMEOUT(f.Status().ResultKind(), TDesignStatus::TKind::Good, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!f.Form.Solver.Running(), kWait);
        QCOMPARE(f.Status().ResultText(), QStringLiteral("Схема решается за 1 ход"));
        QVERIFY(!f.Status().Stale());
        QVERIFY(!f.Status().ResultLabel->text().contains(QStringLiteral("до правки")));

        f.Form.Text->Memo().PlaceCaret(0, 4);
        QTest::keyClick(f.Form.Text, Qt::Key_Q);
        QVERIFY(f.Status().Stale());
        QVERIFY2(f.Status().ResultLabel->text().contains(QStringLiteral("до правки текста")),
                 qPrintable(f.Status().ResultLabel->text()));
        QVERIFY(f.Status().ResultLabel->text().contains(QStringLiteral("#808080")));
        QVERIFY(!f.Status().ResultLabel->text().contains(QStringLiteral("#006000")));

        // The next test's result is the text's own again.
        QTest::keyClick(f.Form.Text, Qt::Key_F9);
        QVERIFY(!f.Status().Stale());
        QVERIFY(!f.Status().ResultLabel->text().contains(QStringLiteral("до правки")));
    }

    // Warnings and an error are as stale as a solution; a strip with nothing on it stays so.
    void editMarksWarningsAndErrorsStale()
    {
        TFixture f;
        f.Form.show();
        QTest::keyClick(f.Form.Text, Qt::Key_A);
        QVERIFY(!f.Status().Stale());
        QVERIFY(f.Status().ResultLabel->text().isEmpty());

        f.Test({"s 0 45 a", "r 30", "t x"});
        QCOMPARE(f.Status().ResultText(), QStringLiteral("Ошибок нет"));
        QCOMPARE(f.Status().Warnings().size(), 1);
        QVERIFY(f.Status().WarningsLabel->text().contains(QStringLiteral("#a05000")));
        QTest::keyClick(f.Form.Text, Qt::Key_Space);
        QVERIFY(f.Status().Stale());
        QVERIFY(f.Status().WarningsLabel->text().contains(QStringLiteral("#808080")));
        QVERIFY(!f.Status().WarningsLabel->text().contains(QStringLiteral("#a05000")));

        f.Dialogs.Dialogs.Answers = {platform::TMsgResult::Ok};
        f.Test({"s 0 45 a", "r 30", "t x", "s 0 80 A"});
        QCOMPARE(f.Status().ResultKind(), TDesignStatus::TKind::Bad);
        QVERIFY(!f.Status().Stale());
        QTest::keyClick(f.Form.Text, Qt::Key_Space);
        QVERIFY(f.Status().Stale());
        QVERIFY(f.Status().ResultLabel->text().contains(QStringLiteral("до правки текста")));
    }
};

VENTILON_TEST(TestDesignStale)
#include "tst_designstale.moc"

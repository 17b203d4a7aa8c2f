// The game window's way out with the designer open, and what acts while the reward picture
// shows or the designer is open.
#include "controls/palettepanel.h"
#include "designer/designform.h"
#include "editor/memo.h"
#include "game/mainform.h"
#include "platform/dialogs.h"
#include "windows/helpform.h"
#include "windows/toolform.h"
#include "support/gamefixture.h"
#include "testmain.h"

#include <QTest>
#include <QTimer>

using platform::TMsgResult;

namespace {

struct TGame : testsupport::TGameWithDesigner<platform::TScriptedDialogs> {
    // Designer mode with one unsaved line in the editor.
    void OpenDesignerWithText()
    {
        Dialogs.Answers = {TMsgResult::Yes};
        QTest::keyClick(Form.get(), Qt::Key_F2);
        QVERIFY(Design->isVisible());
        Design->Text->SetLines({"s 0 45 a"});
        QVERIFY(Design->TextModified());
        Dialogs.Log.clear();
    }
};

}  // namespace

class TstGameWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closingWithTheDesignerCancelled();
    void closingWithTheDesignerEndsOnce_data();
    void closingWithTheDesignerEndsOnce();
    void behindTheRewardPicture_data();
    void behindTheRewardPicture();
    void finishKeyInDesignerMode();
};

void TstGameWindow::closingWithTheDesignerCancelled()
{
    TGame g;
    g.OpenDesignerWithText();
    g.Dialogs.Answers = {TMsgResult::Cancel};
    QVERIFY(!g.Form->close());
    QCOMPARE(g.Dialogs.Log.size(), size_t(1));
    QVERIFY(g.Form->isVisible());
    QVERIFY(g.Design->isVisible());
    QVERIFY(g.Game().DesignMode());
    QVERIFY(g.Design->TextModified());
}

void TstGameWindow::closingWithTheDesignerEndsOnce_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Нет") << int(TMsgResult::No);
    QTest::newRow("Отмена, then Нет") << int(TMsgResult::Cancel);
}

void TstGameWindow::closingWithTheDesignerEndsOnce()
{
    QFETCH(int, answer);
    TGame g;
    g.OpenDesignerWithText();
    g.Dialogs.Answers = {TMsgResult(answer), TMsgResult::No};
    int ended = 0;
    QTimer::singleShot(0, g.Form.get(), [&] {
        // Refused the first time, the player closes the window again.
        if (!g.Form->close())
            g.Form->close();
    });
    // Should the program fail to end, this ends the loop with a failure instead of hanging.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, g.Form.get(), [&] { ++ended; });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(ended, 1);
    QVERIFY(!g.Form->isVisible());
    QVERIFY(!g.Design->isVisible());
    // One question per close of the game window, none from the program's own ending.
    QCOMPARE(g.Dialogs.Log.size(), size_t(answer == int(TMsgResult::No) ? 1 : 2));
    // No new game was started behind the closing windows.
    QVERIFY(g.Game().DesignMode());
}

void TstGameWindow::behindTheRewardPicture_data()
{
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F2 designer") << int(Qt::Key_F2) << 0;
    QTest::newRow("F3 settings") << int(Qt::Key_F3) << 0;
    QTest::newRow("Shift+Ctrl+Alt+F3 scheme file") << int(Qt::Key_F3) << int(all);
    QTest::newRow("Shift+Ctrl+Alt+F10 finish") << int(Qt::Key_F10) << int(all);
    QTest::newRow("Shift+Ctrl+Alt+2 level") << int(Qt::Key_2) << int(all);
}

void TstGameWindow::behindTheRewardPicture()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TGame g;
    TToolForm tool(g.Form.get());
    THelpForm help;
    g.Form->SetToolForm(&tool);
    g.Form->SetHelpForm(&help);
    g.Game().StartLevel(7, false);
    g.Game().SetScore(321);
    g.Form->FinishGame();
    const QString caption = QStringLiteral("Задача решена! Счет: 321");
    QCOMPARE(g.Form->windowTitle(), caption);
    g.Dialogs.Log.clear();
    g.Dialogs.ExecTitles.clear();
    g.Dialogs.ExecResults = {QDialog::Accepted};
    g.Dialogs.FileNames = {QStringLiteral(TESTS_DATA_DIR "/schemes/customGate.ls")};

    QTest::keyClick(g.Form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(g.Dialogs.Log.empty());
    QVERIFY(g.Dialogs.ExecTitles.isEmpty());
    QCOMPARE(g.Dialogs.FileNames.size(), size_t(1));
    QVERIFY(!g.Design->isVisible());
    QCOMPARE(g.Form->windowTitle(), caption);
    QCOMPARE(g.Game().Level(), 7);
    QVERIFY(!g.Game().ScoreTimer().Enabled());
    QVERIFY(!g.Form->Controls().PanelPic->isHidden());

    // The rules still come up.
    QTest::keyClick(g.Form.get(), Qt::Key_F1);
    QVERIFY(help.isVisible());
}

void TstGameWindow::finishKeyInDesignerMode()
{
    TGame g;
    g.Game().SetScore(500);
    const TRecords before = g.Form->Records();
    g.OpenDesignerWithText();
    QTest::keyClick(g.Form.get(), Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(!g.Game().GameOver());
    QCOMPARE(g.Form->Records(), before);
    QVERIFY(g.Form->windowTitle() != QStringLiteral("Задача решена! Счет: 500"));
    QVERIFY(g.Form->Controls().PanelPic->isHidden());

    // Closing the designer starts a new game in the open, not behind a picture.
    g.Dialogs.Answers = {TMsgResult::No};
    QVERIFY(g.Design->close());
    QCOMPARE(g.Game().Level(), 1);
    QCOMPARE(g.Game().Score(), 1000);
    QVERIFY(g.Form->Controls().Panel1->isVisible());
}

VENTILON_TEST(TstGameWindow)
#include "tst_gamewindow.moc"

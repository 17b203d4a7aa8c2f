// The game window's way out with the designer open, and what acts while the reward picture
// shows or the designer is open.
#include "designer/designform.h"
#include "editor/memo.h"
#include "game/mainform.h"
#include "platform/dialogs.h"
#include "testmain.h"

#include <QTest>
#include <QTimer>

using platform::TMsgResult;

namespace {

struct TGame {
    platform::TScriptedDialogs Dialogs;
    TManualClock Clock;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TDesignForm> Design;
    TGame()
    {
        platform::SetDialogs(&Dialogs);
        Form = std::make_unique<TMainForm>(&Clock);
        Design = std::make_unique<TDesignForm>(Form.get());
        Form->SetDesignForm(Design.get());
        Form->show();
    }
    ~TGame()
    {
        Design.reset();
        Form.reset();
        platform::SetDialogs(nullptr);
    }
    TGameModel& Game() { return Form->Game(); }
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

VENTILON_TEST(TstGameWindow)
#include "tst_gamewindow.moc"

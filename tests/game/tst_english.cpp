// The program in English: with the built-in English translation set up, the windows a player
// meets first show English texts, and a faulty scheme is reported in English.
#include "designer/designform.h"
#include "editor/memo.h"
#include "game/mainform.h"
#include "game/statusstrip.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/resourcebitmap.h"
#include "support/testsupport.h"
#include "testmain.h"
#include "windows/helpform.h"
#include "windows/toolform.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

class TestEnglish : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QVERIFY(platform::SetUpLanguage(platform::TLanguage::English)); }
    void cleanup() { platform::SetUpLanguage(platform::TLanguage::Russian); }

    void menuSettingsAndHelp()
    {
        testsupport::TPlayerDialogs dialogs;
        platform::SetDialogs(&dialogs);
        TManualClock clock;
        TMainForm form(&clock, false);
        const TMainFormControls& ui = form.Controls();
        QCOMPARE(ui.LevelMI->title(), QString("Level"));
        QCOMPARE(ui.LevMI[3]->text(), QString("Level 3"));
        QCOMPARE(ui.RulesMI->text(), QString("Rules"));
        QCOMPARE(ui.DesgnMI->text(), QString("Designer"));
        QCOMPARE(ui.ToolMI->text(), QString("Settings"));
        QCOMPARE(ui.RecMI->text(), QString("Records"));
        QCOMPARE(form.windowTitle(), QString("Ventilon"));

        TToolForm tool(&form);
        QCOMPARE(tool.windowTitle(), QString("Settings"));
        QCOMPARE(tool.AnimCB()->text(), QString("Animation"));
        QCOMPARE(tool.CancelButton()->text(), QString("Cancel"));
        QCOMPARE(tool.SelBtn(1)->toolTip(), QString("Choose a scheme"));

        THelpForm help;
        help.ShowHelp("RRULES");
        QVERIFY(help.REdit()->toPlainText().contains("Rules of the game"));
        help.ShowHelp("RSCHEMELANG");
        QVERIFY(help.REdit()->toPlainText().contains("The scheme language"));

        // The strip's captions are the English pictures.
        const TStatusBitmaps strip = TStatusBitmaps::Load();
        QCOMPARE(strip.LevelMark, platform::LoadResourceBitmap("RLEVEL"));
        QVERIFY(strip.LevelMark.size() == QSize(102, 36));
        platform::SetDialogs(nullptr);
    }

    // The designer's test of a faulty text: the box and the scheme language's message speak
    // English; the commands of the scheme are the same in every language.
    void schemeErrorBox()
    {
        testsupport::TPlayerDialogs dialogs;
        platform::SetDialogs(&dialogs);
        {
            TManualClock clock;
            TMainForm form(&clock, false);
            TDesignForm design(&form);
            QCOMPARE(design.NewBtn->toolTip(), QString("New scheme"));
            design.Text->SetLines({"s 0 45 a", "r 10", "t", "g nowhere", "t"});
            design.TestBtnClick();
            QCOMPARE(dialogs.Log.size(), size_t(1));
            QCOMPARE(dialogs.Log.front().Kind, platform::TMsgKind::Error);
            QCOMPARE(dialogs.Log.front().Title, QString("Ventilon"));
            QCOMPARE(dialogs.Log.front().Text, QString("Line 4: Unknown joint 'nowhere'"));
        }
        QCOMPARE(platform::MsgCaption(platform::TMsgKind::Confirmation), QString("Confirmation"));
        platform::SetDialogs(nullptr);
    }
};
VENTILON_TEST(TestEnglish)

#include "tst_english.moc"

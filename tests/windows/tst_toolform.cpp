#include "platform/schemefolders.h"
#include "platform/dialogs.h"
#include "windows/toolform.h"
#include "support/testsupport.h"
#include "testmain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <QToolButton>
#include <functional>

namespace {
// Records where the open dialog starts and lets the test act while the dialog is "shown".
using TScript = testsupport::TDialogsInPlace<>;
}  // namespace

class TestToolForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsTheSettings()
    {
        TToolForm form(nullptr, "/games/maze");
        TSettingsRecord settings;
        settings.AnimFlag = false;
        settings.AnimSpeed = 3;
        TToolForm::TAltSchemes& alt = settings.AltSchemes;
        alt[4] = "sub/four.ls";
        form.FormShow(settings);
        QVERIFY(!form.AnimCB()->isChecked());
        QCOMPARE(form.SpeedBar()->value(), 3);
        QVERIFY(form.SpeedBar()->isHidden());
        QVERIFY(form.SlowLabel()->isHidden());
        QVERIFY(form.FastLabel()->isHidden());
        form.AnimCB()->setChecked(true);
        QVERIFY(!form.SpeedBar()->isHidden());
        QVERIFY(!form.SlowLabel()->isHidden());
        QVERIFY(!form.FastLabel()->isHidden());

        for (int row = 1; row <= 10; ++row) {
            const bool on = row == 4;
            QCOMPARE(form.CheckBox(row)->isChecked(), on);
            QCOMPARE(form.Edit(row)->text(), alt[row]);
            QVERIFY(!form.Edit(row)->isEnabled());
            QVERIFY(form.Edit(row)->isReadOnly());
            QVERIFY(form.SelBtn(row)->isEnabled());
            QCOMPARE(form.Edit(row)->palette().color(QPalette::Disabled, QPalette::Base),
                     form.palette().color(on ? QPalette::Base : QPalette::Button));
        }
        QCOMPARE(form.SelBtn(3)->objectName(), QString("Selbtn3"));
        QCOMPARE(form.SelBtn(7)->toolTip(), QString("Выбрать схему"));

        // The row's look follows the box; its button works either way.
        form.CheckBox(4)->setChecked(false);
        QVERIFY(form.SelBtn(4)->isEnabled());
        QCOMPARE(form.Edit(4)->palette().color(QPalette::Disabled, QPalette::Base),
                 form.palette().color(QPalette::Button));
        form.CheckBox(9)->setChecked(true);
        QVERIFY(!form.Edit(9)->isEnabled());
    }

    void choosingAFileFillsTheRowRelative()
    {
        TScript script;
        TToolForm form(nullptr, "/games/maze");
        form.FormShow(TSettingsRecord());
        form.CheckBox(2)->setChecked(true);
        script.Dialogs.FileNames = {"/games/maze/sub/a.ls", "/games/other/b.ls"};
        form.SelBtn(2)->click();
        QCOMPARE(form.Edit(2)->text(), QString("sub/a.ls"));
        // An unticked row's button chooses at once, and choosing ticks the row.
        QVERIFY(!form.CheckBox(5)->isChecked());
        form.SelBtn(5)->click();
        QCOMPARE(form.Edit(5)->text(), QString("../other/b.ls"));
        QVERIFY(form.CheckBox(5)->isChecked());
        form.CheckBox(5)->setChecked(false);
        form.SelBtn1Click(5);  // cancelled: the row keeps its name, and stays unticked
        QCOMPARE(form.Edit(5)->text(), QString("../other/b.ls"));
        QVERIFY(!form.CheckBox(5)->isChecked());
        // Folders that are not there give way to the per-user schemes folder.
        const QString schemes = platform::TSchemeFolders::UserSchemesFolder();
        QCOMPARE(script.Dialogs.OpenDirs, (QStringList{schemes, schemes, schemes}));
        QCOMPARE(script.Dialogs.OpenTitles.value(0), QString("Выбор логической схемы"));
    }

    void okStoresWhatTheDialogShows()
    {
        TScript script;
        TToolForm form(nullptr, "/games/maze");
        TSettingsRecord settings;
        bool& flag = settings.AnimFlag;
        int& speed = settings.AnimSpeed;
        TToolForm::TAltSchemes& alt = settings.AltSchemes;
        alt[1] = "one.ls";
        alt[2] = "two.ls";
        script.Dialogs.FileNames = {"/games/maze/three.ls"};
        script.Dialogs.Player = [&](QDialog*) {
            form.AnimCB()->setChecked(false);
            form.SpeedBar()->setValue(4);
            form.CheckBox(2)->setChecked(false);  // its edit still shows the name
            form.CheckBox(3)->setChecked(true);
            form.SelBtn1Click(3);
            form.CheckBox(6)->setChecked(true);  // checked without a file
            return int(QDialog::Accepted);
        };
        QVERIFY(form.Execute(settings));
        QCOMPARE(flag, false);
        QCOMPARE(speed, 4);
        TToolForm::TAltSchemes expected;
        expected[1] = "one.ls";
        expected[3] = "three.ls";
        QCOMPARE(alt, expected);
        QCOMPARE(script.Dialogs.ExecTitles, QStringList{"Настройка"});
    }

    // A FIFO picked in the file dialog is refused at once with what it is; the row keeps its name.
    void pickedFifoIsRefused()
    {
        TScript script;
        QTemporaryDir dir;
        const QString fifo = dir.filePath("pipe.ls");
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0644) == 0);
        TToolForm form(nullptr, dir.path());
        TSettingsRecord settings;
        settings.AltSchemes[2] = "two.ls";
        form.FormShow(settings);
        script.Dialogs.FileNames = {fifo};
        form.SelBtn1Click(2);
        QCOMPARE(form.Edit(2)->text(), QString("two.ls"));
        QCOMPARE(script.Dialogs.Log.size(), size_t(1));
        QCOMPARE(script.Dialogs.Log[0].Kind, platform::TMsgKind::Error);
        QCOMPARE(script.Dialogs.Log[0].Text, "Не удалось прочитать файл " + fifo + "\nэто не обычный файл");
    }

    void cancelChangesNothing()
    {
        TScript script;
        TToolForm form(nullptr, "/games/maze");
        TSettingsRecord settings;
        bool& flag = settings.AnimFlag;
        int& speed = settings.AnimSpeed;
        speed = 7;
        TToolForm::TAltSchemes& alt = settings.AltSchemes;
        alt[1] = "one.ls";
        script.Dialogs.Player = [&](QDialog*) {
            form.AnimCB()->setChecked(false);
            form.SpeedBar()->setValue(2);
            form.CheckBox(1)->setChecked(false);
            return int(QDialog::Rejected);
        };
        QVERIFY(!form.Execute(settings));
        QCOMPARE(flag, true);
        QCOMPARE(speed, 7);
        QCOMPARE(alt[1], QString("one.ls"));
        // The next showing starts again from the settings.
        form.FormShow(settings);
        QVERIFY(form.AnimCB()->isChecked());
        QVERIFY(form.CheckBox(1)->isChecked());
    }

    void buttonsEndTheDialog()
    {
        TToolForm form;
        QVERIFY(form.OkButton()->isDefault());
        QCOMPARE(form.CancelButton()->text(), QString("Отмена"));
        form.show();
        form.OkButton()->click();
        QCOMPARE(form.result(), int(QDialog::Accepted));
        form.show();
        QTest::keyClick(&form, Qt::Key_Escape);
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(!form.isVisible());
    }
};

VENTILON_TEST(TestToolForm)
#include "tst_toolform.moc"

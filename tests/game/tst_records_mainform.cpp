// The game window's settings and records commands against a temporary program folder and store.
#include "game/mainform.h"
#include "game/records.h"
#include "game/settings.h"
#include "platform/codec.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/recordstore.h"
#include "support/gamefixture.h"
#include "testmain.h"
#include "windows/recform.h"
#include "windows/toolform.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QString Plain(const QByteArray& stored)
{
    return platform::FromCp1251(ScrambleText(stored));
}

// Lets a test act on a dialog while it is "shown".
struct TPlayedDialogs : platform::TScriptedDialogs {
    std::function<int()> Player;
    int Exec(QDialog* dialog) override
    {
        TScriptedDialogs::Exec(dialog);
        return Player();
    }
};

// A game window whose program folder and records store are temporary; the program's start
// (settings, level 1) runs when Start is called, after the test has laid out the files.
struct TWindow : testsupport::TGameWindow<> {
    std::unique_ptr<TToolForm> ToolForm;
    std::unique_ptr<TRecForm> RecForm;
    TWindow() : TGameWindow({.Start = false, .Shown = false, .OwnFolders = true})
    {
        ToolForm = std::make_unique<TToolForm>(Form.get(), Program.path());
        RecForm = std::make_unique<TRecForm>(Form.get());
        Form->SetToolForm(ToolForm.get());
        Form->SetRecForm(RecForm.get());
    }
    void Start()
    {
        Form->Game().Start([this] { Form->LoadSettings(); });
    }
    QString Caption() const { return Form->Game().Caption(); }
};

}  // namespace

class TestRecordsInGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startReadsSettingsAndRecords()
    {
        TWindow w;
        WriteBytes(w.Program.filePath("mine.ls"), "s 0 45 s1\r\nr 100\r\nt t1\r\n");
        WriteBytes(TGameSettings::FileName(w.Program.path()),
                   "[Animation]\r\nFlag=0\r\nSpeed=3\r\n[AltSchemes]\r\n1=mine.ls\r\n4=gone.ls\r\n");
        platform::TRecordStore::TValues stored;
        stored[0] = ScrambleText("900 Ann");
        platform::TRecordStore().Write(stored);

        w.Start();
        QCOMPARE(w.Form->Game().Settings.AnimFlag, false);
        QCOMPARE(w.Form->Game().Settings.AnimSpeed, 3);
        QCOMPARE(w.Form->Game().Settings.AltSchemes[1], QString("mine.ls"));
        QCOMPARE(w.Form->Game().Settings.AltSchemes[4], QString());
        QCOMPARE(Plain(w.Form->Records()[1]), QString("900 Ann"));
        QCOMPARE(w.Dialogs.Log.size(), size_t(1));
        QCOMPARE(w.Dialogs.Log[0].Text, QString("Файл gone.ls с нестандартной схемой для уровня 4 не найден."));
        QCOMPARE(w.Caption(), QString("Вентилон: схема mine.ls"));
    }

    void settingsOkSavesAndRestartsTheLevel()
    {
        TWindow w;
        w.Start();
        QCOMPARE(w.Caption(), QString("Вентилон"));
        WriteBytes(w.Program.filePath("mine.ls"), "s 0 45 s1\r\nr 100\r\nt t1\r\n");

        // Cancelled: nothing saved, nothing restarted.
        w.Form->Game().Settings.AltSchemes[1] = "mine.ls";
        w.Dialogs.ExecResults = {QDialog::Rejected};
        w.Form->Controls().ToolMI->trigger();
        QCOMPARE(w.Caption(), QString("Вентилон"));
        QVERIFY(!QFile::exists(TGameSettings::FileName(w.Program.path())));

        w.Dialogs.ExecResults = {QDialog::Accepted};
        w.Form->Controls().ToolMI->trigger();
        QCOMPARE(w.Dialogs.ExecTitles, (QStringList{"Настройка", "Настройка"}));
        QCOMPARE(w.Caption(), QString("Вентилон: схема mine.ls"));
        QCOMPARE(w.Form->Level(), 1);
        TGameSettings back;
        back.Load(w.Program.path());
        QCOMPARE(back.AltSchemes[1], QString("mine.ls"));
        QVERIFY(QFile::exists(platform::TRecordStore().FileName()));
    }

    // The language chosen in the dialog is kept in the settings file for the next start; the
    // running game keeps its texts, and a cancelled dialog keeps the old choice.
    void languageChoiceIsSavedForTheNextStart()
    {
        TPlayedDialogs played;  // outlives the window, which puts the real dialogs back
        TWindow w;
        WriteBytes(TGameSettings::FileName(w.Program.path()), "[Interface]\r\nLanguage=ru\r\n");
        w.Start();
        QComboBox* box = w.ToolForm->LanguageBox();
        platform::SetDialogs(&played);
        QStringList shown;
        played.Player = [&] {
            shown.append(box->currentText());
            box->setCurrentIndex(box->findText("English"));
            return int(QDialog::Accepted);
        };
        w.Form->Controls().ToolMI->trigger();
        QCOMPARE(TGameSettings::ReadLanguage(w.Program.path()), platform::TLanguage::English);
        QCOMPARE(w.Form->Controls().ToolMI->text(), QString("Настройка"));

        played.Player = [&] {
            shown.append(box->currentText());
            box->setCurrentIndex(box->findText("Русский"));
            return int(QDialog::Rejected);
        };
        w.Form->Controls().ToolMI->trigger();
        QCOMPARE(TGameSettings::ReadLanguage(w.Program.path()), platform::TLanguage::English);
        QCOMPARE(shown, (QStringList{"Русский", "English"}));
    }

    void storeFailureAfterSettingsIsReportedAndNothingRestarts()
    {
        TWindow w;
        w.Start();
        WriteBytes(w.Program.filePath("mine.ls"), "s 0 45 s1\r\nr 100\r\nt t1\r\n");
        WriteBytes(w.Store.filePath("blocker"), "");
        platform::TRecordStore::SetDefaultFolder(w.Store.filePath("blocker/ventilon"));
        w.Form->Game().Settings.AltSchemes[1] = "mine.ls";
        w.Dialogs.ExecResults = {QDialog::Accepted};
        w.Form->Controls().ToolMI->trigger();
        QCOMPARE(w.Caption(), QString("Вентилон"));
        QCOMPARE(w.Dialogs.Log.size(), size_t(1));
        QCOMPARE(w.Dialogs.Log[0].Title, QString("Вентилон"));
        QVERIFY(w.Dialogs.Log[0].Text.startsWith("Не удалось записать таблицу рекордов"));
        // The settings file was still written.
        QVERIFY(QFile::exists(TGameSettings::FileName(w.Program.path())));
    }

    // The settings file and the records store of one save fail alike: each in a box titled with
    // the program's title, in the interface language, with the reason in parentheses.
    void settingsAndStoreFailuresLookAlike_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("title");
        QTest::newRow("Russian") << false << "Вентилон";
        QTest::newRow("English") << true << "Ventilon";
    }
    void settingsAndStoreFailuresLookAlike()
    {
        QFETCH(bool, english);
        QFETCH(QString, title);
        QVERIFY(platform::SetUpLanguage(english ? platform::TLanguage::English : platform::TLanguage::Russian));
        TWindow w;
        w.Start();
        WriteBytes(w.Program.filePath("blocker"), "");
        w.Form->Game().ProgramFolder = w.Program.filePath("blocker/game");
        platform::TRecordStore::SetDefaultFolder(w.Program.filePath("blocker/ventilon"));
        // A setting changed, so that the settings file has something to write.
        w.Form->Game().Settings.AltSchemes[1] = "mine.ls";
        w.Dialogs.ExecResults = {QDialog::Accepted};
        w.Form->Controls().ToolMI->trigger();
        platform::SetUpLanguage(platform::TLanguage::Russian);
        QCOMPARE(w.Dialogs.Log.size(), size_t(2));
        for (const auto& box : w.Dialogs.Log) {
            QCOMPARE(box.Title, title);
            QVERIFY2(box.Text.endsWith(u')'), qPrintable(box.Text));
        }
        QVERIFY(w.Dialogs.Log[0].Text.startsWith(english ? "Could not write the settings"
                                                         : "Не удалось записать настройки"));
        QVERIFY(
            w.Dialogs.Log[1].Text.startsWith(english ? "Could not write the records" : "Не удалось записать таблицу"));
    }

    void scoreWithoutAPlaceShowsNoTable()
    {
        TWindow w;
        w.Start();
        for (int i = 1; i <= RecordCount; ++i)
            w.Form->Records()[i] = ScrambleText("5000 x");
        const TRecords before = w.Form->Records();
        w.Form->FinishGame();
        QVERIFY(w.Dialogs.ExecTitles.isEmpty());
        QCOMPARE(w.Form->Records(), before);
        QVERIFY(!QFile::exists(platform::TRecordStore().FileName()));
    }

    // The records dialog writes the table only: a settings file that cannot be written is not
    // reported again at every game's end.
    void recordsFromTheMenuRewriteTheTable()
    {
        TWindow w;
        w.Start();
        w.Form->Records()[1] = ScrambleText("0042 Bob  ");
        w.Form->Controls().RecMI->trigger();
        QCOMPARE(w.Dialogs.ExecTitles, QStringList{"Таблица рекордов"});
        QCOMPARE(Plain(w.Form->Records()[1]), QString("42 Bob"));
        QVERIFY(!QFile::exists(TGameSettings::FileName(w.Program.path())));
        TRecords back;
        LoadRecords(back, platform::TRecordStore());
        QCOMPARE(back, w.Form->Records());
    }

    // A settings file that cannot be written is reported when a setting changes, and not again
    // when the game's end writes the records.
    void settingsFailureIsReportedOnce()
    {
        TPlayedDialogs played;
        TWindow w;
        w.Start();
        WriteBytes(w.Program.filePath("blocker"), "");
        w.Form->Game().ProgramFolder = w.Program.filePath("blocker/folder");
        w.Form->SetZoom(2);
        QCOMPARE(w.Dialogs.Log.size(), size_t(1));
        QVERIFY(w.Dialogs.Log[0].Text.startsWith("Не удалось записать настройки"));
        platform::SetDialogs(&played);
        played.Player = [] { return int(QDialog::Accepted); };
        w.Form->Game().SetScore(500);
        w.Form->FinishGame();
        QCOMPARE(played.ExecTitles, QStringList{"Таблица рекордов"});
        QVERIFY(played.Log.empty());
        TRecords back;
        LoadRecords(back, platform::TRecordStore());
        QCOMPARE(ParseRecord(ScrambleText(back[1])).Score, 500);
    }

    // Two copies of the program at once: each copy's result ends up in the table, whichever
    // writes last.
    void twoCopiesKeepBothResults()
    {
        TPlayedDialogs played;
        TWindow a, b;
        platform::TRecordStore::TValues stored;
        stored[0] = ScrambleText("900 Ann");
        stored[1] = ScrambleText("100 Old");
        platform::TRecordStore(a.Store.path()).Write(stored);
        platform::TRecordStore::SetDefaultFolder(a.Store.path());
        a.Start();
        b.Start();
        platform::SetDialogs(&played);
        QString name;
        QStringList shown;  // what the second dialog shows
        played.Player = [&] {
            shown.clear();
            for (int i = 1; i <= RecordCount; ++i)
                if (!b.RecForm->NameEdit(i)->isHidden())
                    shown << b.RecForm->ScoreText(i) + " " + b.RecForm->NameEdit(i)->text();
            for (TWindow* w : {&a, &b})
                if (QLineEdit* edit = w->RecForm->FocusEdit())
                    edit->setText(name);
            return int(QDialog::Accepted);
        };
        name = "Ava";
        a.Form->Game().SetScore(500);
        a.Form->FinishGame();
        name = "Ben";
        b.Form->Game().SetScore(700);
        b.Form->FinishGame();
        TRecords back;
        LoadRecords(back, platform::TRecordStore());
        QStringList rows;
        for (int i = 1; i <= 4; ++i)
            rows << Plain(back[i]);
        QCOMPARE(rows, (QStringList{"900 Ann", "700 Ben", "500 Ava", "100 Old"}));
        // The second copy entered its result into the table as the first had left it.
        QCOMPARE(shown, (QStringList{"900 Ann", "700 ", "500 Ava", "100 Old"}));
        // The copy that wrote last shows what it wrote.
        QCOMPARE(b.Form->Records(), back);
    }

    // Two copies at once: a setting changed in one stays when the other writes its own change.
    void twoCopiesKeepBothSettings()
    {
        TPlayedDialogs played;
        TWindow a, b;
        b.Form->Game().ProgramFolder = a.Program.path();
        WriteBytes(TGameSettings::FileName(a.Program.path()), "[Interface]\r\nLanguage=ru\r\n");
        a.Start();
        b.Start();
        platform::SetDialogs(&played);
        played.Player = [&] {
            a.ToolForm->LanguageBox()->setCurrentIndex(a.ToolForm->LanguageBox()->findText("English"));
            return int(QDialog::Accepted);
        };
        a.Form->Controls().ToolMI->trigger();
        QCOMPARE(TGameSettings::ReadLanguage(a.Program.path()), platform::TLanguage::English);
        b.Form->SetZoom(2);
        TGameSettings back;
        back.Load(a.Program.path());
        QCOMPARE(back.Language, platform::TLanguage::English);
        QCOMPARE(back.Zoom, 2);
        // Nothing changed in b's dialog: the other copy's choice stays.
        played.Player = [] { return int(QDialog::Accepted); };
        b.Form->Controls().ToolMI->trigger();
        QCOMPARE(TGameSettings::ReadLanguage(a.Program.path()), platform::TLanguage::English);
    }
};

VENTILON_TEST(TestRecordsInGame)
#include "tst_records_mainform.moc"

#include "designer/fileman.h"
#include "platform/dialogs.h"
#include "testmain.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

using platform::TMsgResult;
Q_DECLARE_METATYPE(TMsgResult)

namespace {
// Answers the question and the file dialogs from a script and keeps what was shown.
class TFakeUI : public IFileManUI {
public:
    std::deque<TMsgResult> Answers;  // Cancel when exhausted
    std::deque<QString> Files;       // cancelled when exhausted
    QStringList Questions;
    std::vector<TFileDialogSetup> Shown;

    TMsgResult AskSave(const QString& text) override
    {
        Questions.append(text);
        if (Answers.empty())
            return TMsgResult::Cancel;
        const TMsgResult r = Answers.front();
        Answers.pop_front();
        return r;
    }
    std::deque<TMsgResult> OverwriteAnswers;  // No when exhausted
    QStringList Overwrites;
    TMsgResult AskOverwrite(const QString& text) override
    {
        Overwrites.append(text);
        if (OverwriteAnswers.empty())
            return TMsgResult::No;
        const TMsgResult r = OverwriteAnswers.front();
        OverwriteAnswers.pop_front();
        return r;
    }
    QString Execute(const TFileDialogSetup& setup) override
    {
        Shown.push_back(setup);
        if (Files.empty())
            return {};
        const QString f = Files.front();
        Files.pop_front();
        return f;
    }
};

// A document owner that logs every event the file manager fires.
struct TDoc {
    TFakeUI UI;
    TgwFileMan Fm{nullptr, &UI};
    QStringList Log;
    bool OpenOk = true;
    bool SaveOk = true;

    TDoc()
    {
        Fm.DefaultExt = QStringLiteral("*.ls");
        Fm.CheckMsg = QStringLiteral("Записать?");
        Fm.OnReadyCreate = [this](TgwFileMan&, QString& name) { Log << "create:" + name; };
        Fm.OnReadyOpen = [this](TgwFileMan&, const QString& name, std::unique_ptr<QByteArray>&) {
            Log << "open:" + name;
            return OpenOk;
        };
        Fm.OnReadySave = [this](TgwFileMan&, const QString& name) {
            Log << "save:" + name;
            return SaveOk;
        };
        Fm.OnNameChanged = [this](TgwFileMan&, const QString& name) { Log << "name:" + name; };
    }
    // A titled, modified text.
    void Titled(const QString& name)
    {
        Fm.SetFileName(name);
        Fm.SetModified();
        Log.clear();
    }
};

// A tab control kept as a list of captions.
class TFakeTabs : public IFileManTabs {
public:
    QStringList Captions;
    int Current = -1;
    QStringList Events;
    int Count() const override { return int(Captions.size()); }
    QString Caption(int i) const override { return Captions.at(i); }
    void SetCaption(int i, const QString& c) override { Captions[i] = c; }
    void Add(const QString& c) override { Captions.append(c); }
    void Delete(int i) override
    {
        Captions.removeAt(i);
        if (Current >= Count())
            Current = Count() - 1;
    }
    int CurrentIndex() const override { return Current; }
    void SetCurrentIndex(int i) override { Current = i; }
    void FireChanging(TgwFileMan&) override { Events << "changing"; }
    void FireChange() override { Events << "change"; }
};

// Plays the Qt file dialog: records how it was set up, then picks a file or cancels.
class TFileDialogPlayer : public platform::TScriptedDialogs {
public:
    QString Pick;
    QString Title, Directory, Suffix, SelectedFilter;
    QStringList Filters, Preset;
    bool ConfirmOverwrite = false;
    bool Saving = false;
    QFileDialog::FileMode Mode = QFileDialog::AnyFile;
    int Exec(QDialog* dialog) override
    {
        TScriptedDialogs::Exec(dialog);
        auto* fd = qobject_cast<QFileDialog*>(dialog);
        if (!fd)
            return QDialog::Rejected;
        Title = fd->windowTitle();
        Directory = fd->directory().absolutePath();
        Suffix = fd->defaultSuffix();
        Filters = fd->nameFilters();
        SelectedFilter = fd->selectedNameFilter();
        Preset = fd->selectedFiles();
        ConfirmOverwrite = !fd->testOption(QFileDialog::DontConfirmOverwrite);
        Saving = fd->acceptMode() == QFileDialog::AcceptSave;
        Mode = fd->fileMode();
        if (Pick.isEmpty())
            return QDialog::Rejected;
        fd->selectFile(Pick);
        return QDialog::Accepted;
    }
};
}  // namespace

class TestFileMan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Another program's save, by a new file put in place or by writing the old one, is not
    // overwritten without asking; the player's own saves ask nothing.
    void fileChangedOnDiskIsNotOverwrittenUnasked_data()
    {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("replaced by a new file") << true;
        QTest::newRow("rewritten in place, same size") << false;
    }
    void fileChangedOnDiskIsNotOverwrittenUnasked()
    {
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ls");
        const auto write = [](const QString& name, const QByteArray& bytes) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        const auto read = [](const QString& name) {
            QFile f(name);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        write(path, "ours");
        TDoc d;
        d.Fm.OnReadySave = [&](TgwFileMan&, const QString& name) {
            write(name, "mine");
            return true;
        };
        QVERIFY(d.Fm.Open(path));
        d.Fm.SetModified();
        QVERIFY(d.Fm.Save());
        QVERIFY(d.UI.Overwrites.isEmpty());

        if (replaced) {
            write(dir.filePath("tmp"), "theirs, longer");
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::rename(dir.filePath("tmp"), path));
        } else {
            write(path, "mine");
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        }
        const QByteArray theirs = read(path);
        d.Fm.SetModified();
        QVERIFY(!d.Fm.Save());  // declined, and the name dialog offered instead is cancelled
        const QString question = "Файл " + path + " изменён другой программой. Записать поверх?";
        QCOMPARE(d.UI.Overwrites, QStringList{question});
        QCOMPARE(d.UI.Shown.size(), size_t(1));
        QVERIFY(d.UI.Shown[0].Save);
        QCOMPARE(read(path), theirs);
        QVERIFY(d.Fm.Modified());

        d.UI.OverwriteAnswers = {TMsgResult::Yes};
        QVERIFY(d.Fm.Save());
        QCOMPARE(read(path), QByteArray("mine"));
        QVERIFY(d.Fm.Save());
        QCOMPARE(d.UI.Overwrites, (QStringList{question, question}));
    }

    void cleanTextAsksNothing()
    {
        TDoc d;
        d.Fm.New();
        QVERIFY(d.Fm.Open(QStringLiteral("/x/a.ls")));
        QVERIFY(d.Fm.CloseQuery());
        QVERIFY(d.UI.Questions.isEmpty());
        QCOMPARE(d.Log, QStringList({"create:", "name:", "open:/x/a.ls", "name:/x/a.ls"}));
        QCOMPARE(d.Fm.FileName(), QStringLiteral("/x/a.ls"));
        QVERIFY(!d.Fm.Modified());
    }

    void newOnModifiedText_data()
    {
        QTest::addColumn<TMsgResult>("answer");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("dialogs");
        QTest::newRow("yes saves through the dialog, then clears")
            << TMsgResult::Yes << QStringList({"save:/t/b.ls", "name:/t/b.ls", "create:", "name:"}) << false << 1;
        QTest::newRow("no clears without saving") << TMsgResult::No << QStringList({"create:", "name:"}) << false << 0;
        QTest::newRow("cancel changes nothing") << TMsgResult::Cancel << QStringList() << true << 0;
    }
    void newOnModifiedText()
    {
        QFETCH(TMsgResult, answer);
        QFETCH(QStringList, log);
        QFETCH(bool, modified);
        QFETCH(int, dialogs);
        TDoc d;
        d.Fm.SetModified();
        d.UI.Answers = {answer};
        d.UI.Files = {QStringLiteral("/t/b")};
        d.Fm.New();
        QCOMPARE(d.UI.Questions, QStringList({"Записать?"}));
        QCOMPARE(d.Log, log);
        QCOMPARE(d.Fm.Modified(), modified);
        QCOMPARE(int(d.UI.Shown.size()), dialogs);
    }

    void openCancelledKeepsText()
    {
        TDoc d;
        d.Titled(QStringLiteral("/x/a.ls"));
        d.UI.Answers = {TMsgResult::No};
        QVERIFY(!d.Fm.Open());
        QCOMPARE(int(d.UI.Shown.size()), 1);
        QVERIFY(d.Fm.Modified());
        QCOMPARE(d.Fm.FileName(), QStringLiteral("/x/a.ls"));
        QVERIFY(d.Log.isEmpty());
    }

    void failedHandlersChangeNothing()
    {
        TDoc d;
        d.Titled(QStringLiteral("/x/a.ls"));
        d.OpenOk = false;
        d.UI.Answers = {TMsgResult::No};
        QVERIFY(!d.Fm.Open(QStringLiteral("/x/other.ls")));
        QCOMPARE(d.Fm.FileName(), QStringLiteral("/x/a.ls"));
        QVERIFY(d.Fm.Modified());

        // A failed write under the current name goes on to the save dialog at once.
        d.Log.clear();
        d.SaveOk = false;
        QVERIFY(!d.Fm.Save());
        QCOMPARE(int(d.UI.Shown.size()), 1);
        QVERIFY(d.UI.Shown[0].Save);
        QCOMPARE(d.Log, QStringList({"save:/x/a.ls"}));
        QCOMPARE(d.Fm.FileName(), QStringLiteral("/x/a.ls"));
        QVERIFY(d.Fm.Modified());
    }

    void untitledSaveAsksTwiceWhenCancelled()
    {
        TDoc d;
        d.Fm.SetModified();
        QVERIFY(!d.Fm.Save());
        QCOMPARE(int(d.UI.Shown.size()), 2);
        QVERIFY(d.Log.isEmpty());
        QVERIFY(d.Fm.Modified());
    }

    void yesThatSavesNothingKeepsTheText()
    {
        TDoc d;
        d.Fm.SetModified();
        d.UI.Answers = {TMsgResult::Yes, TMsgResult::Yes};
        d.Fm.New();
        QVERIFY(d.Log.isEmpty());
        QVERIFY(d.Fm.Modified());
        QVERIFY(!d.Fm.CloseQuery());

        // The same when the file cannot be written and the dialog is then cancelled.
        TDoc w;
        w.Titled(QStringLiteral("/ro/a.ls"));
        w.SaveOk = false;
        w.UI.Answers = {TMsgResult::Yes};
        QVERIFY(!w.Fm.Open(QStringLiteral("/x/b.ls")));
        QCOMPARE(w.Log, QStringList({"save:/ro/a.ls"}));
        QCOMPARE(w.Fm.FileName(), QStringLiteral("/ro/a.ls"));
    }

    void saveOfCleanTitledTextRewritesIt()
    {
        TDoc d;
        d.Fm.SetFileName(QStringLiteral("/x/a.ls"));
        d.Log.clear();
        QVERIFY(d.Fm.Save());
        QVERIFY(d.UI.Shown.empty());
        QCOMPARE(d.Log, QStringList({"save:/x/a.ls", "name:/x/a.ls"}));
    }

    void saveDialogPreset_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("preset");
        QTest::newRow("default extension dropped") << "/x/a.ls"
                                                   << "/x/a";
        QTest::newRow("other extension kept") << "/x/a.txt"
                                              << "/x/a.txt";
        QTest::newRow("case counts") << "/x/a.LS"
                                     << "/x/a.LS";
        QTest::newRow("dot in the folder only") << "/x.ls/a"
                                                << "/x.ls/a";
        QTest::newRow("untitled") << ""
                                  << "";
    }
    void saveDialogPreset()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, preset);
        TDoc d;
        d.Fm.SetFileName(fileName);
        d.Fm.SaveTitle = QStringLiteral("Сохранение");
        d.Fm.SaveOptions = ofOverwritePrompt;
        d.Fm.Filter = QStringLiteral("Схемы|*.ls");
        d.Fm.InitialDir = QStringLiteral("/start");
        QVERIFY(!d.Fm.SaveAs());
        QCOMPARE(int(d.UI.Shown.size()), 1);
        const TFileDialogSetup& s = d.UI.Shown[0];
        QCOMPARE(s.FileName, preset);
        QVERIFY(s.Save);
        QCOMPARE(s.Title, QStringLiteral("Сохранение"));
        QCOMPARE(s.Options, TFileManOptions(ofOverwritePrompt));
        QCOMPARE(s.Filter, QStringLiteral("Схемы|*.ls"));
        QCOMPARE(s.InitialDir, QStringLiteral("/start"));
        QCOMPARE(s.DefaultExt, QStringLiteral("*.ls"));
    }

    void savedNameGetsDefaultExtension_data()
    {
        QTest::addColumn<QString>("defaultExt");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("none given") << "*.ls"
                                    << "/t/b"
                                    << "/t/b.ls";
        QTest::newRow("own kept") << "*.ls"
                                  << "/t/b.txt"
                                  << "/t/b.txt";
        QTest::newRow("dotted folder") << "*.ls"
                                       << "/t.d/b"
                                       << "/t.d/b.ls";
        QTest::newRow("no default") << ""
                                    << "/t/b"
                                    << "/t/b";
    }
    void savedNameGetsDefaultExtension()
    {
        QFETCH(QString, defaultExt);
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        TDoc d;
        d.Fm.DefaultExt = defaultExt;
        d.UI.Files = {chosen};
        QVERIFY(d.Fm.SaveAs());
        QCOMPARE(d.Log, QStringList({"save:" + written, "name:" + written}));
        QCOMPARE(d.Fm.FileName(), written);
        QCOMPARE(d.Fm.SaveDialog().FileName, written);
    }

    void questionNamesTheFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<QString>("question");
        QTest::newRow("name without folder") << "/x/a.ls" << false << "Файл a.ls изменён";
        QTest::newRow("untitled") << "" << false << "Файл  изменён";
        QTest::newRow("owner's name") << "/x/a.ls" << true << "Файл [a.ls] изменён";
    }
    void questionNamesTheFile()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, renamed);
        QFETCH(QString, question);
        TDoc d;
        d.Titled(fileName);
        d.Fm.CheckMsg = QStringLiteral("Файл %s изменён");
        if (renamed)
            d.Fm.OnGetFileName = [](TgwFileMan&, QString& name) { name = "[" + name + "]"; };
        QCOMPARE(d.Fm.CheckSave(), TMsgResult::Cancel);
        QCOMPARE(d.UI.Questions, QStringList({question}));
    }

    void openDialogSetupAndMemory()
    {
        TDoc d;
        d.Fm.OpenTitle = QStringLiteral("Загрузка");
        d.Fm.OpenOptions = ofPathMustExist | ofFileMustExist;
        d.Fm.FilterIndex = 2;
        d.UI.Files = {QStringLiteral("/x/a.ls")};
        QVERIFY(d.Fm.Open());
        QVERIFY(!d.Fm.Open());
        QCOMPARE(int(d.UI.Shown.size()), 2);
        QCOMPARE(d.UI.Shown[0].Title, QStringLiteral("Загрузка"));
        QCOMPARE(d.UI.Shown[0].Options, TFileManOptions(ofPathMustExist | ofFileMustExist));
        QCOMPARE(d.UI.Shown[0].FilterIndex, 2);
        QVERIFY(!d.UI.Shown[0].Save);
        // The dialog is reused: it comes back with the file chosen last.
        QCOMPARE(d.UI.Shown[1].FileName, QStringLiteral("/x/a.ls"));
    }

    void withoutHandlersNothingHappens()
    {
        TFakeUI ui;
        TgwFileMan fm(nullptr, &ui);
        QStringList names;
        fm.OnNameChanged = [&](TgwFileMan&, const QString& n) { names << n; };
        fm.SetModified();
        ui.Answers = {TMsgResult::No, TMsgResult::No};
        fm.New();
        QVERIFY(fm.Modified());
        ui.Files = {QStringLiteral("/x/a.ls")};
        QVERIFY(!fm.Open());
        QVERIFY(fm.FileName().isEmpty());
        ui.Files = {QStringLiteral("/x/a.ls"), QStringLiteral("/x/a.ls")};
        QVERIFY(!fm.Save());
        QVERIFY(names.isEmpty());
    }

    void multiFileKeepsOneTabPerFile()
    {
        TDoc d;
        TFakeTabs tabs;
        tabs.Captions = {QString()};
        tabs.Current = 0;
        d.Fm.MultiFile = true;
        d.Fm.SetTabControl(&tabs);
        QVERIFY(d.Fm.IsMultiFile());
        d.Fm.OnReadyOpen = [&](TgwFileMan&, const QString& name, std::unique_ptr<QByteArray>& data) {
            d.Log << "open:" + name;
            data = std::make_unique<QByteArray>("text of " + name.toUtf8());
            return true;
        };

        // The pristine first tab gives way to the first file opened.
        QVERIFY(d.Fm.Open(QStringLiteral("/x/a.ls")));
        QCOMPARE(tabs.Captions, QStringList({"a.ls"}));
        QCOMPARE(tabs.Current, 0);
        QCOMPARE(int(d.Fm.FileList().size()), 1);
        QCOMPARE(d.Fm.FileList()[0].Stream, QByteArray("0text of /x/a.ls"));

        // A changed text stays in its tab: no question, the owner hears the tab change first.
        d.Fm.SetModified();
        d.Fm.New();
        QVERIFY(d.UI.Questions.isEmpty());
        QCOMPARE(tabs.Captions, QStringList({"a.ls", ""}));
        QCOMPARE(tabs.Current, 1);
        QCOMPARE(tabs.Events, QStringList({"changing", "change"}));
        QCOMPARE(d.Fm.FileList()[1].Stream, QByteArray("0"));

        // An open file is only selected again.
        d.Log.clear();
        QVERIFY(!d.Fm.Open(QStringLiteral("/x/a.ls")));
        QCOMPARE(tabs.Current, 0);
        QCOMPARE(tabs.Events.last(), QStringLiteral("change"));
        QVERIFY(d.Log.isEmpty());

        // Saving names the current tab.
        tabs.Current = 1;
        d.UI.Files = {QStringLiteral("/y/b")};
        QVERIFY(d.Fm.SaveAs());
        QCOMPARE(tabs.Captions, QStringList({"a.ls", "b.ls"}));
        QCOMPARE(d.Fm.FileList()[1].Name, QStringLiteral("/y/b.ls"));
        QCOMPARE(d.Fm.FileList()[1].Stream, QByteArray("0"));
    }

    void tabBarFollowsTheFiles()
    {
        TDoc d;
        auto* tabs = new TgwFileTabs;
        QStringList events;
        tabs->OnChanging = [&](TgwFileMan& sender) { events << (&sender == &d.Fm ? "changing" : "?"); };
        tabs->OnChange = [&](TgwFileTabs&) { events << "change"; };
        d.Fm.MultiFile = true;
        d.Fm.SetTabControl(tabs);
        QVERIFY(d.Fm.Open(QStringLiteral("/x/a.ls")));
        QVERIFY(d.Fm.Open(QStringLiteral("/x/b.ls")));
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(1), QStringLiteral("b.ls"));
        QCOMPARE(tabs->currentIndex(), 1);
        // No pristine tab to drop: the owner hears before each file takes the bar over.
        QCOMPARE(events, QStringList({"changing", "changing"}));
        // The player's own choice of a tab is heard too.
        tabs->setCurrentIndex(0);
        QCOMPARE(events, QStringList({"changing", "changing", "change"}));
        // The file manager lets go of a tab bar that is destroyed.
        delete tabs;
        QVERIFY(!d.Fm.TabControl());
        QVERIFY(!d.Fm.IsMultiFile());
        d.Fm.New();
        QCOMPARE(d.Fm.FileName(), QString());
    }

    void qtNameFilters_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("qt");
        QTest::newRow("descriptions naming their patterns")
            << "Логические схемы (*.ls)|*.ls|Все файлы (*.*)|*.*"
            << QStringList({"Логические схемы (*.ls)", "Все файлы (*.*)"});
        QTest::newRow("patterns added") << "Тексты|*.txt;*.ls" << QStringList({"Тексты (*.txt *.ls)"});
        QTest::newRow("odd part dropped") << "Тексты|*.txt|Лишнее" << QStringList({"Тексты (*.txt)"});
        QTest::newRow("empty") << "" << QStringList();
    }
    void qtNameFilters()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, qt);
        QCOMPARE(TFileManDialogs::QtNameFilters(filter), qt);
    }

    void realDialogsThroughTheProgramDialogs()
    {
        QTemporaryDir dir;
        TFileDialogPlayer player;
        platform::SetDialogs(&player);
        TgwFileMan fm;
        fm.DefaultExt = QStringLiteral("*.ls");
        fm.Filter = QStringLiteral("Логические схемы (*.ls)|*.ls|Все файлы (*.*)|*.*");
        fm.FilterIndex = 2;
        fm.SaveTitle = QStringLiteral("Сохранение логической схемы");
        fm.SaveOptions = ofOverwritePrompt | ofPathMustExist;
        fm.InitialDir = dir.path();
        QString written;
        fm.OnReadySave = [&](TgwFileMan&, const QString& n) {
            written = n;
            return true;
        };
        player.Pick = dir.filePath(QStringLiteral("b"));
        QVERIFY(fm.SaveAs());
        QCOMPARE(written, dir.filePath(QStringLiteral("b.ls")));
        QCOMPARE(player.ExecTitles, QStringList({"Сохранение логической схемы"}));
        QVERIFY(player.Saving);
        QCOMPARE(player.Suffix, QStringLiteral("ls"));
        QCOMPARE(player.Filters, QStringList({"Логические схемы (*.ls)", "Все файлы (*.*)"}));
        QCOMPARE(player.SelectedFilter, QStringLiteral("Все файлы (*.*)"));
        QVERIFY(player.ConfirmOverwrite);
        QCOMPARE(player.Directory, QDir(dir.path()).absolutePath());

        // The next save dialog opens on the file written last (it shows the name given, "b", and
        // reports it with its own suffix).
        player.Pick.clear();
        QVERIFY(!fm.SaveAs());
        QCOMPARE(fm.SaveDialog().FileName, dir.filePath(QStringLiteral("b")));
        QCOMPARE(player.Preset, QStringList({dir.filePath(QStringLiteral("b.ls"))}));

        // Open asks for an existing file; the question goes through the program's message boxes.
        fm.OpenOptions = ofPathMustExist | ofFileMustExist;
        fm.OnReadyOpen = [](TgwFileMan&, const QString&, std::unique_ptr<QByteArray>&) { return true; };
        fm.SetModified();
        player.Answers = {TMsgResult::Ok};
        QVERIFY(!fm.Open());
        QCOMPARE(player.Log.back().Kind, platform::TMsgKind::Warning);
        QCOMPARE(player.ExecTitles.size(), 2);  // closing the question is Cancel: no dialog
        player.Answers = {TMsgResult::No};
        QVERIFY(!fm.Open());
        QCOMPARE(player.Mode, QFileDialog::ExistingFile);
        QVERIFY(!player.Saving);
        platform::SetDialogs(nullptr);
    }
};

VENTILON_TEST(TestFileMan)
#include "tst_fileman.moc"

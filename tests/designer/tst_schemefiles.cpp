#include "designer/schemefiles.h"
#include "platform/schemefolders.h"
#include "platform/codec.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Picks the scripted file in the open dialog and keeps the setups shown.
class TPickUI : public IFileManUI {
public:
    QString Pick;
    std::vector<TFileDialogSetup> Shown;
    int Questions = 0;
    platform::TMsgResult AskSave(const QString&) override
    {
        ++Questions;
        return platform::TMsgResult::Cancel;
    }
    QString Execute(const TFileDialogSetup& setup) override
    {
        Shown.push_back(setup);
        return Pick;
    }
};

struct TGame {
    TPickUI UI;
    platform::TScriptedDialogs Dialogs;
    TGameSchemeFiles Files{nullptr, QStringLiteral("/games/vent"), &UI};
    QList<QStringList> Loaded;
    QString Caption = QStringLiteral("Вентилон: уровень");
    bool Reject = false;
    TGame()
    {
        platform::SetDialogs(&Dialogs);
        Files.LoadScheme = [this](const QStringList& lines) {
            Loaded << lines;
            if (Reject)
                throw ELogSchemeError(QStringLiteral("Переход в неожиданном месте!"));
        };
        Files.SetCaption = [this](const QString& c) { Caption = c; };
    }
    ~TGame() { platform::SetDialogs(nullptr); }
};
}  // namespace

class TestGameSchemeFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void playsTheChosenFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("своя.ls"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(platform::ToCp1251(QStringLiteral("s 0 45 вход\rr 10\nt\r\n")));
        f.close();

        platform::SchemeFolders().SetSettingsFile(QString());  // nothing used yet
        TGame g;
        g.UI.Pick = path;
        QVERIFY(g.Files.OpenAndPlay());
        QCOMPARE(g.Loaded, QList<QStringList>({{"s 0 45 вход", "r 10", "t"}}));
        QCOMPARE(g.Caption, QStringLiteral("Вентилон: своя.ls"));
        QCOMPARE(int(g.UI.Shown.size()), 1);
        const TFileDialogSetup& s = g.UI.Shown[0];
        QCOMPARE(s.Title, QStringLiteral("Загрузить логическую схему"));
        QCOMPARE(s.InitialDir, platform::TSchemeFolders::UserSchemesFolder());
        QCOMPARE(s.Filter, QStringLiteral("Логические схемы (*.ls)|*.ls|Все файлы (*.*)|*.*"));
        QCOMPARE(s.Options, TFileManOptions(ofPathMustExist | ofFileMustExist));

        // The game never marks its text changed, so a second file is played without a question;
        // its dialog starts where the first file was.
        QVERIFY(g.Files.OpenAndPlay());
        QCOMPARE(g.UI.Shown[1].InitialDir, dir.path());
        QCOMPARE(g.UI.Questions, 0);
    }

    void failuresPassSilently_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("reject");
        QTest::addColumn<int>("loads");
        QTest::newRow("unreadable file") << false << false << 0;
        QTest::newRow("faulty scheme") << true << true << 1;
    }
    void failuresPassSilently()
    {
        QFETCH(bool, exists);
        QFETCH(bool, reject);
        QFETCH(int, loads);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ls"));
        if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("g nowhere\r\n");
        }
        TGame g;
        g.Reject = reject;
        g.UI.Pick = path;
        QVERIFY(!g.Files.OpenAndPlay());
        QCOMPARE(int(g.Loaded.size()), loads);
        QCOMPARE(g.Caption, QStringLiteral("Вентилон: уровень"));
        QVERIFY(g.Dialogs.Log.empty());
        QVERIFY(g.Files.gwFileMan1.FileName().isEmpty());
    }

    void cancelledDialogPlaysNothing()
    {
        TGame g;
        QVERIFY(!g.Files.OpenAndPlay());
        QVERIFY(g.Loaded.isEmpty());
        QCOMPARE(g.Caption, QStringLiteral("Вентилон: уровень"));
    }

    // The scheme played is written back in its file's encoding; into a Windows-1251 one a
    // character it cannot hold goes only after the question.
    void saveKeepsTheFilesEncodingAndAsks()
    {
        QTemporaryDir dir;
        const QString utf8 = dir.filePath(QStringLiteral("u.ls")), cp = dir.filePath(QStringLiteral("c.ls"));
        const QStringList lines{QStringLiteral("s 0 45 вход"), QStringLiteral("; ✓")};
        for (const auto& [path, bytes] : {std::pair{utf8, QStringLiteral("s 0 45 вход\r\n").toUtf8()},
                                          std::pair{cp, platform::ToCp1251(QStringLiteral("s 0 45 вход\r\n"))}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        const auto read = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        TGame g;
        g.Files.SchemeLines = [&] { return lines; };
        g.UI.Pick = utf8;
        QVERIFY(g.Files.OpenAndPlay());
        QVERIFY(g.Files.gwFileMan1.Save());
        QVERIFY(g.Dialogs.Log.empty());
        QCOMPARE(read(utf8), QStringLiteral("s 0 45 вход\r\n; ✓\r\n").toUtf8());

        g.UI.Pick = cp;
        QVERIFY(g.Files.OpenAndPlay());
        g.Dialogs.Answers = {platform::TMsgResult::Yes};
        QVERIFY(g.Files.gwFileMan1.Save());
        QCOMPARE(g.Dialogs.Log.size(), size_t(1));
        QCOMPARE(read(cp), QStringLiteral("s 0 45 вход\r\n; ✓\r\n").toUtf8());
    }
};

VENTILON_TEST(TestGameSchemeFiles)
#include "tst_schemefiles.moc"

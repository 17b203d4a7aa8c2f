#include "game/settings.h"
#include "platform/syserror.h"
#include "platform/codec.h"
#include "platform/dialogs.h"
#include "platform/filepath.h"
#include "platform/recordstore.h"
#include "testmain.h"
#include "writefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
// Dialogs answered from a script for the length of one test.
struct TScript {
    platform::TScriptedDialogs Dialogs;
    TScript() { platform::SetDialogs(&Dialogs); }
    ~TScript() { platform::SetDialogs(nullptr); }
};
}  // namespace

class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void animationEntries_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<int>("speed");
        QTest::newRow("no file") << QByteArray() << true << 10;
        QTest::newRow("off, 3") << QByteArray("[Animation]\r\nFlag=0\r\nSpeed=3\r\n") << false << 3;
        QTest::newRow("other case") << QByteArray("[ANIMATION]\r\nflag=0\r\nSPEED=4\r\n") << false << 4;
        QTest::newRow("speed 0") << QByteArray("[Animation]\r\nSpeed=0\r\n") << true << 1;
        QTest::newRow("speed 25") << QByteArray("[Animation]\r\nSpeed=25\r\n") << true << 10;
        QTest::newRow("speed -3") << QByteArray("[Animation]\r\nSpeed=-3\r\n") << true << 1;
        QTest::newRow("speed word") << QByteArray("[Animation]\r\nSpeed=fast\r\n") << true << 10;
        QTest::newRow("flag word") << QByteArray("[Animation]\r\nFlag=no\r\n") << true << 10;
        QTest::newRow("flag 2") << QByteArray("[Animation]\r\nFlag=2\r\n") << true << 10;
    }
    void animationEntries()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, flag);
        QFETCH(int, speed);
        QTemporaryDir dir;
        if (!file.isNull())
            WriteBytes(TGameSettings::FileName(dir.path()), file);
        TScript script;
        TGameSettings s;
        s.Load(dir.path());
        QCOMPARE(s.AnimFlag, flag);
        QCOMPARE(s.AnimSpeed, speed);
        QVERIFY(script.Dialogs.Log.empty());
    }

    void alternativeSchemesResolvedAgainstProgramFolder()
    {
        QTemporaryDir root;
        const QString prog = root.filePath("prog");
        WriteBytes(prog + "/mine.ls", "s 0 1 a");
        WriteBytes(prog + "/sub/deep.ls", "s 0 1 a");
        WriteBytes(root.filePath("up.ls"), "s 0 1 a");
        WriteBytes(root.filePath("схемы/моя.ls"), "s 0 1 a");
        WriteBytes(TGameSettings::FileName(prog),
                   platform::ToCp1251("[AltSchemes]\r\n1=mine.ls\r\n2=sub\\deep.ls\r\n3=../up.ls\r\n"
                                      "4=gone.ls\r\n5=" +
                                      root.filePath("up.ls") +
                                      "\r\n6=\r\n"
                                      "7=..\\схемы\\моя.ls\r\n8=sub\r\n9=also gone.ls\r\n"));
        // A relative name must not be taken from the current folder.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(root.path());
        WriteBytes(root.filePath("also gone.ls"), "s 0 1 a");

        TScript script;
        TGameSettings s;
        s.Load(prog);
        QDir::setCurrent(cwd);

        const QStringList expected{
            "", "mine.ls", "sub/deep.ls", "../up.ls", "", root.filePath("up.ls"), "", "../схемы/моя.ls", "", "", ""};
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(s.AltSchemes[i], expected[i]);
        QCOMPARE(script.Dialogs.Log.size(), size_t(3));
        const QStringList texts{"Файл gone.ls с нестандартной схемой для уровня 4 не найден.",
                                "Файл sub с нестандартной схемой для уровня 8 не прочитан.\nэто не обычный файл",
                                "Файл also gone.ls с нестандартной схемой для уровня 9 не найден."};
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(script.Dialogs.Log[k].Kind, platform::TMsgKind::Error);
            QCOMPARE(script.Dialogs.Log[k].Text, texts[k]);
        }

        // The missing ones are dropped at the next save, the others kept as read.
        s.Save(prog);
        TGameSettings again;
        again.Load(prog);
        QCOMPARE(script.Dialogs.Log.size(), size_t(3));
        QCOMPARE(again.AltSchemes, s.AltSchemes);
        QVERIFY(ReadBytes(TGameSettings::FileName(prog)).contains("\r\n4=\r\n"));
    }

    // What cannot be a scheme file says what it is, not that it is missing, and never blocks.
    void schemeThatIsNoFileSaysWhatItIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("folder") << "dir";
        QTest::newRow("device") << "/dev/zero";
    }
    void schemeThatIsNoFileSaysWhatItIs()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString name = kind;
        if (kind == "fifo")
            QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(kind)).constData(), 0644) == 0);
        else if (kind == "dir")
            QVERIFY(QDir(dir.path()).mkdir(kind));
        WriteBytes(TGameSettings::FileName(dir.path()), ("[AltSchemes]\r\n3=" + name + "\r\n").toUtf8());
        TScript script;
        TGameSettings s;
        s.Load(dir.path());
        QCOMPARE(s.AltSchemes[3], QString());
        QCOMPARE(script.Dialogs.Log.size(), size_t(1));
        QCOMPARE(script.Dialogs.Log[0].Text,
                 "Файл " + name + " с нестандартной схемой для уровня 3 не прочитан.\nэто не обычный файл");
    }

    void saveWritesEveryKeyInOrder()
    {
        QTemporaryDir dir;
        TGameSettings s;
        s.AnimFlag = false;
        s.AnimSpeed = 3;
        s.AltSchemes[2] = "sub/моя.ls";
        s.AltSchemes[10] = "x.ls";
        s.Save(dir.path());
        QCOMPARE(ReadBytes(dir.filePath("ventilon.ini")),
                 platform::ToCp1251("[Animation]\r\nFlag=0\r\nSpeed=3\r\n\r\n[AltSchemes]\r\n1=\r\n"
                                    "2=sub/моя.ls\r\n3=\r\n4=\r\n5=\r\n6=\r\n7=\r\n8=\r\n9=\r\n10=x.ls\r\n"
                                    "\r\n[Interface]\r\nLanguage=ru\r\n"));
    }

    // With a base only what differs from it is written, into the file as it is now; a scheme
    // file that was missing at start is still dropped.
    void saveWithABaseWritesOnlyWhatChanged()
    {
        QTemporaryDir dir;
        WriteBytes(dir.filePath("mine.ls"), "s 0 1 a");
        WriteBytes(TGameSettings::FileName(dir.path()),
                   "[Animation]\r\nSpeed=4\r\n[AltSchemes]\r\n1=mine.ls\r\n2=gone.ls\r\n");
        TScript script;
        TGameSettings s, inFile;
        s.Load(dir.path(), nullptr, &inFile);
        QCOMPARE(inFile.AltSchemes[2], QString("gone.ls"));
        QCOMPARE(s.AltSchemes[2], QString());
        // Another copy changes the speed and the language meanwhile.
        WriteBytes(TGameSettings::FileName(dir.path()), "[Animation]\r\nSpeed=7\r\n[AltSchemes]\r\n1=mine.ls\r\n"
                                                        "2=gone.ls\r\n[Interface]\r\nLanguage=en\r\n");
        s.AnimFlag = false;
        QVERIFY(s.Save(dir.path(), nullptr, &inFile));
        QCOMPARE(ReadBytes(TGameSettings::FileName(dir.path())),
                 QByteArray("[Animation]\r\nSpeed=7\r\nFlag=0\r\n[AltSchemes]\r\n1=mine.ls\r\n2=\r\n"
                            "[Interface]\r\nLanguage=en\r\n"));
        QVERIFY(!QFile::exists(TGameSettings::FileName(dir.path()) + ".lock"));
        // Nothing differs: nothing is written, not even into a folder that is not there.
        QVERIFY(s.Save(dir.filePath("none"), nullptr, &s));
        QVERIFY(!QFile::exists(dir.filePath("none")));
    }

    // The language is kept in the file; without an entry the environment decides, and an entry
    // the program does not know counts as none.
    void languageEntry_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("environment");
        QTest::addColumn<bool>("english");
        QTest::newRow("no file, no wish") << QByteArray() << QByteArray() << false;
        QTest::newRow("no file, English wished") << QByteArray() << QByteArray("en_US") << true;
        QTest::newRow("en") << QByteArray("[Interface]\r\nLanguage=en\r\n") << QByteArray() << true;
        QTest::newRow("ru beats the wish") << QByteArray("[interface]\r\nlanguage=ru\r\n") << QByteArray("en") << false;
        QTest::newRow("unknown, English wished")
            << QByteArray("[Interface]\r\nLanguage=xx\r\n") << QByteArray("en") << true;
    }
    void languageEntry()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, environment);
        QFETCH(bool, english);
        const QByteArray oldLanguage = qgetenv("LANGUAGE"), oldMessages = qgetenv("LC_MESSAGES");
        qputenv("LANGUAGE", environment);
        qunsetenv("LC_MESSAGES");
        QTemporaryDir dir;
        if (!file.isNull())
            WriteBytes(TGameSettings::FileName(dir.path()), file);
        const auto expected = english ? platform::TLanguage::English : platform::TLanguage::Russian;
        TGameSettings s;
        s.Load(dir.path());
        const auto read = TGameSettings::ReadLanguage(dir.path());
        qputenv("LANGUAGE", oldLanguage);
        qputenv("LC_MESSAGES", oldMessages);
        QCOMPARE(s.Language, expected);
        QCOMPARE(read, expected);

        // What is saved is read back whatever the environment says.
        s.Language = english ? platform::TLanguage::Russian : platform::TLanguage::English;
        s.Save(dir.path());
        QCOMPARE(TGameSettings::ReadLanguage(dir.path()), s.Language);
    }

    void failedWriteIsReportedWithFileAndReason()
    {
        QTemporaryDir dir;
        WriteBytes(dir.filePath("file"), "x");
        TGameSettings s;
        QString error;
        QVERIFY(!s.Save(dir.filePath("file/folder"), &error));
        QCOMPARE(error, "Не удалось записать настройки в файл '" + dir.filePath("file/folder/ventilon.ini") +
                            "' (не удалось создать папку '" + dir.filePath("file/folder") + "')");
    }

    void fullDiskKeepsTheOldFileAndSaysWhy()
    {
        writefaults::TSmallDisk disk;
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.Why));
        TGameSettings s;
        s.AnimSpeed = 3;
        QVERIFY(s.Save(disk.Path()));
        const QByteArray old = ReadBytes(TGameSettings::FileName(disk.Path()));
        disk.Fill();
        s.AnimSpeed = 7;
        QString error;
        QVERIFY(!s.Save(disk.Path(), &error));
        QCOMPARE(error, "Не удалось записать настройки в файл '" + TGameSettings::FileName(disk.Path()) + "' (" +
                            platform::SystemErrorText(ENOSPC) + ")");
        QCOMPARE(ReadBytes(TGameSettings::FileName(disk.Path())), old);
    }

    void fileSizeLimitKeepsTheOldFile()
    {
        QTemporaryDir dir;
        TGameSettings s;
        QVERIFY(s.Save(dir.path()));
        const QByteArray old = ReadBytes(TGameSettings::FileName(dir.path()));
        s.AltSchemes[1] = QString(3000, 'x');
        QString error;
        bool saved = true;
        {
            const writefaults::TFileSizeLimit limit(1024);
            saved = s.Save(dir.path(), &error);
        }
        QVERIFY(!saved);
        QVERIFY(error.endsWith("(" + platform::SystemErrorText(EFBIG) + ")"));
        QCOMPARE(ReadBytes(TGameSettings::FileName(dir.path())), old);
    }

    // Where the settings live: the program's folder only for portable use, otherwise the
    // user's configuration folder beside the records.
    void folderIsPortableOnlyWithAWritableSettingsFile_data()
    {
        QTest::addColumn<bool>("hasIni");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("portable");
        QTest::newRow("installed, read-only") << false << true << false;
        QTest::newRow("writable, no ini") << false << false << false;
        QTest::newRow("ini, writable") << true << false << true;
        QTest::newRow("ini, read-only") << true << true << false;
    }
    void folderIsPortableOnlyWithAWritableSettingsFile()
    {
        QFETCH(bool, hasIni);
        QFETCH(bool, readOnly);
        QFETCH(bool, portable);
        QTemporaryDir root;
        const QString prog = root.filePath("prog");
        const QString user = root.filePath("config/ventilon");
        QVERIFY(QDir().mkpath(prog));
        if (hasIni)
            WriteBytes(TGameSettings::FileName(prog), "[Animation]\r\nSpeed=4\r\n");
        // Modes that hold for the unprivileged user the test acts as when run by the superuser.
        QVERIFY(QDir().mkpath(root.filePath("config")));
        ::chmod(QFile::encodeName(root.path()).constData(), 0755);
        ::chmod(QFile::encodeName(root.filePath("config")).constData(), 0777);
        ::chmod(QFile::encodeName(prog).constData(), readOnly ? 0555 : 0777);
        ::chmod(QFile::encodeName(TGameSettings::FileName(prog)).constData(), readOnly ? 0444 : 0666);
        platform::TRecordStore::SetDefaultFolder(user);
        QString folder;
        bool saved = false;
        QString error;
        TGameSettings read;
        {
            const writefaults::TAsOrdinaryUser asUser;
            folder = TGameSettings::Folder(prog);
            TGameSettings s;
            s.AnimSpeed = 2;
            saved = s.Save(folder, &error);
            read.Load(folder);
        }
        platform::TRecordStore::SetDefaultFolder(QString());
        ::chmod(QFile::encodeName(prog).constData(), 0755);
        QCOMPARE(folder, portable ? prog : user);
        QVERIFY2(saved, qPrintable(error));
        QCOMPARE(read.AnimSpeed, 2);
        QCOMPARE(QFile::exists(TGameSettings::FileName(user)), !portable);
        if (hasIni && !portable)
            QCOMPARE(ReadBytes(TGameSettings::FileName(prog)), QByteArray("[Animation]\r\nSpeed=4\r\n"));
    }

    void relativeSchemeNamesAreTakenFromTheSettingsFolder()
    {
        QTemporaryDir root;
        const QString prog = root.filePath("prog");
        const QString user = root.filePath("config/ventilon");
        QVERIFY(QDir().mkpath(prog));
        WriteBytes(user + "/schemes/mine.ls", "s 0 1 a");
        WriteBytes(TGameSettings::FileName(user), "[AltSchemes]\r\n1=schemes/mine.ls\r\n");
        platform::TRecordStore::SetDefaultFolder(user);
        const QString folder = TGameSettings::Folder(prog);
        platform::TRecordStore::SetDefaultFolder(QString());
        TScript script;
        TGameSettings s;
        s.Load(folder);
        QCOMPARE(s.AltSchemes[1], QString("schemes/mine.ls"));
        QVERIFY(script.Dialogs.Log.empty());
        QCOMPARE(platform::ResolveProgramPath(s.AltSchemes[1], folder), user + "/schemes/mine.ls");
    }

    void makeRelativePath_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("relative");
        QTest::newRow("own folder") << "/games/maze/a.ls"
                                    << "/games/maze"
                                    << "a.ls";
        QTest::newRow("trailing separator") << "/games/maze/a.ls"
                                            << "/games/maze/"
                                            << "a.ls";
        QTest::newRow("sub-folder") << "/games/maze/sub/b/a.ls"
                                    << "/games/maze"
                                    << "sub/b/a.ls";
        QTest::newRow("parent") << "/games/a.ls"
                                << "/games/maze"
                                << "../a.ls";
        QTest::newRow("sibling sharing a prefix") << "/games/maze2/name.ls"
                                                  << "/games/maze"
                                                  << "../maze2/name.ls";
        QTest::newRow("far away") << "/home/u/a.ls"
                                  << "/opt/games/maze"
                                  << "../../../home/u/a.ls";
        QTest::newRow("case counts") << "/Games/maze/a.ls"
                                     << "/games/maze"
                                     << "../../Games/maze/a.ls";
        QTest::newRow("no folder") << "a.ls"
                                   << "/games/maze"
                                   << "a.ls";
        QTest::newRow("backslashes") << "C:\\Games\\Maze2\\name.ls"
                                     << "C:\\Games\\Maze"
                                     << "../Maze2/name.ls";
        QTest::newRow("other drive") << "D:\\x\\a.ls"
                                     << "C:\\Games\\Maze"
                                     << "D:\\x\\a.ls";
        QTest::newRow("drive letter case") << "c:\\Games\\a.ls"
                                           << "C:\\Games"
                                           << "c:\\Games\\a.ls";
    }
    void makeRelativePath()
    {
        QFETCH(QString, full);
        QFETCH(QString, program);
        QFETCH(QString, relative);
        QCOMPARE(platform::MakeRelativePath(full, program), relative);
    }

    void relativeNameRoundTrips()
    {
        const QString prog = "/games/maze";
        for (const QString full : {"/games/maze/a.ls", "/games/other/x/a.ls", "/a.ls"})
            QCOMPARE(platform::ResolveProgramPath(platform::MakeRelativePath(full, prog), prog), full);
    }
};

VENTILON_TEST(TestSettings)
#include "tst_settings.moc"

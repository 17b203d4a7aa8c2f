// The scheme checking tool's files: special files refused at once, UTF-8 read, and a write past
// a file-size limit that fails instead of killing the tool.
#include "testmain.h"

#include "support/process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using TToolRun = testsupport::TProcessRun;

TToolRun RunTool(const QStringList& args, const QByteArray& input = {}, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    return testsupport::RunProgram(testsupport::kVentilonCheck, args, {.Input = input, .FileSizeLimit = fileSizeLimit});
}

bool Put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class TestCheckFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void specialFilesAreRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("dev-zero") << "zero";
    }
    void specialFilesAreRefusedAtOnce()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.ls");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else
            QVERIFY(QFile::link("/dev/zero", path));
        const TToolRun r = RunTool({path});
        QVERIFY(r.Exited);
        QVERIFY(r.Code != 0);
        QVERIFY2(r.Err.contains("это не обычный файл"), qPrintable(r.Err));
    }

    void utf8SchemeReadsLikeWindows1251_data()
    {
        QTest::addColumn<bool>("stdinput");
        QTest::newRow("file") << false;
        QTest::newRow("standard input") << true;
    }
    void utf8SchemeReadsLikeWindows1251()
    {
        QFETCH(bool, stdinput);
        // A name that is only found when both its lines decode the same way.
        const QString scheme = QStringLiteral("s 0 40 ключ\r\nr 20\r\nj узел\r\nr 10\r\nt выход\r\ng узел\r\nd 10\r\n");
        QTemporaryDir dir;
        const QString path = dir.filePath("u.ls");
        QVERIFY(Put(path, scheme.toUtf8()));
        const TToolRun r = stdinput ? RunTool({"-"}, scheme.toUtf8()) : RunTool({path});
        QVERIFY2(r.Exited && r.Code == 0, qPrintable(r.Err));
    }

    // With no locale set, as in a fresh system or a container, Cyrillic names are read, written
    // and printed as UTF-8 like any other.
    void cyrillicFileNamesWithNoLocale()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("папка"));
        const QString scheme = dir.filePath("папка/схема.ls"), picture = dir.filePath("папка/картинка.png");
        QVERIFY(Put(scheme, "s 0 40 a\r\nr 20\r\nt\r\n"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"LANG", "LANGUAGE", "LC_ALL", "LC_CTYPE", "LC_MESSAGES"})
            env.remove(v);
        const TToolRun r =
            testsupport::RunProgram(testsupport::kVentilonCheck, {"--png", picture, scheme}, {.Env = env});
        QVERIFY2(r.Exited && r.Code == 0, qPrintable(r.Err));
        QVERIFY2(r.Out.startsWith(scheme + ": "), qPrintable(r.Out));
        QVERIFY(QFile::exists(picture));
    }

    void fileSizeLimitDoesNotKillTheTool()
    {
        QTemporaryDir dir;
        const TToolRun r = RunTool(
            {"--png", dir.filePath("out.png"), QStringLiteral(TESTS_DATA_DIR "/schemes/customGate.ls")}, {}, 64);
        QVERIFY2(r.Exited, "ended by SIGXFSZ");
    }
};

VENTILON_TEST(TestCheckFiles)
#include "tst_checkfiles.moc"

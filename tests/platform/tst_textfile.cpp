// Text files: the encodings read and written back, refused special files, and writes that fail
// cleanly on a full disk, past a size limit and in a folder that cannot take a temporary file.
#include "platform/language.h"
#include "platform/syserror.h"
#include "platform/codec.h"
#include "testmain.h"
#include "writefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using platform::TTextEncoding;
using namespace writefaults;

Q_DECLARE_METATYPE(platform::TTextEncoding)

namespace {
const QString kCyrillic = QStringLiteral("s 0 1 ключ\r\nr 5\r\n");

QStringList FilesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System);
}
}  // namespace

class TestTextFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesByContent_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("r 5\r\n") << TTextEncoding::Cp1251 << "r 5\r\n";
        QTest::newRow("cp1251") << QByteArray("\xEA\xEB\xFE\xF7") << TTextEncoding::Cp1251 << "ключ";
        QTest::newRow("utf8") << QByteArray("\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87") << TTextEncoding::Utf8 << "ключ";
        QTest::newRow("bom") << QByteArray("\xEF\xBB\xBFr 5") << TTextEncoding::Utf8Bom << "r 5";
        QTest::newRow("bom-only") << QByteArray("\xEF\xBB\xBF") << TTextEncoding::Utf8Bom << "";
        // Pairs of Windows-1251 letters that happen to look like UTF-8 lead bytes stay 1251
        // unless the whole file is well-formed.
        QTest::newRow("cp1251-like-utf8-lead") << QByteArray("\xD0\xC0") << TTextEncoding::Cp1251 << "РА";
        QTest::newRow("overlong") << QByteArray("\xC0\xAF") << TTextEncoding::Cp1251 << "АЇ";
        QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << TTextEncoding::Cp1251 << "н\u00A0Ђ";
        QTest::newRow("cut-at-end") << QByteArray("a\xD0") << TTextEncoding::Cp1251 << "aР";
        QTest::newRow("past-10FFFF") << QByteArray("\xF4\x90\x80\x80") << TTextEncoding::Cp1251 << "фђЂЂ";
        QTest::newRow("four-byte") << QByteArray("\xF0\x9F\x98\x80") << TTextEncoding::Utf8 << "\U0001F600";
    }
    void decodesByContent()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(TTextEncoding, encoding);
        QFETCH(QString, text);
        TTextEncoding found = TTextEncoding::Utf8Bom;
        QCOMPARE(platform::DecodeText(bytes, &found), text);
        QCOMPARE(found, encoding);
    }

    void writesEachEncodingAndReadsItBack_data()
    {
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("cp1251") << TTextEncoding::Cp1251 << QByteArray("s 0 1 \xEA\xEB\xFE\xF7\r\nr 5\r\n");
        QTest::newRow("utf8") << TTextEncoding::Utf8 << kCyrillic.toUtf8();
        QTest::newRow("bom") << TTextEncoding::Utf8Bom << QByteArray("\xEF\xBB\xBF") + kCyrillic.toUtf8();
    }
    void writesEachEncodingAndReadsItBack()
    {
        QFETCH(TTextEncoding, encoding);
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.ls");
        QString err;
        QVERIFY2(platform::WriteTextFile(path, kCyrillic, &err, encoding), qPrintable(err));
        QCOMPARE(FileBytes(path), bytes);
        QString back;
        TTextEncoding found{};
        QVERIFY(platform::ReadTextFile(path, back, &err, &found));
        QCOMPARE(back, kCyrillic);
        QCOMPARE(found, encoding);
    }

    void fastEncodingMatchesTheCodePage()
    {
        // Every letter of the code page's upper half comes back as its own byte.
        QByteArray high;
        for (int b = 0x80; b <= 0xFF; ++b)
            if (b != 0x98)  // the one byte the code page leaves undefined
                high.append(char(b));
        QCOMPARE(platform::ToCp1251(platform::FromCp1251(high)), high);
        const QString odd = QStringLiteral("Ё\u4E2D\U0001F600") + QChar(0xDC00) + QChar(0xD800) + 'z';
        QCOMPARE(platform::ToCp1251(odd), QByteArray("\xA8????z"));
    }

    void refusesWhatIsNotARegularFileWithoutReading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link-to-dev-zero") << "zero";
        QTest::newRow("folder") << "folder";
    }
    void refusesWhatIsNotARegularFileWithoutReading()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.ls");
        if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        else if (kind == "zero")
            QVERIFY(QFile::link("/dev/zero", path));
        else
            QVERIFY(QDir(dir.path()).mkdir("x.ls"));
        QString text = "kept", err;
        // A FIFO without a writer would block here for good if it were opened for reading.
        QVERIFY(!platform::ReadTextFile(path, text, &err));
        QCOMPARE(text, QString("kept"));
        QCOMPARE(err, QString("это не обычный файл"));
        // Nor is it replaced by a file (the FIFO would block a writer as well).
        err.clear();
        QVERIFY(!platform::WriteTextFile(path, "r 5", &err));
        QCOMPARE(err, QString("это не обычный файл"));
        QVERIFY(!QFileInfo(path).isFile() || QFileInfo(path).isSymLink());
    }

    void refusesAnOversizedFileBeforeReading()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.ls");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(platform::MaxTextFileSize + 1));  // sparse: costs no disk
        f.close();
        QString text = "kept", err;
        QVERIFY(!platform::ReadTextFile(path, text, &err));
        QCOMPARE(err, QString("файл больше 64 МБ"));
        QCOMPARE(text, QString("kept"));
        QVERIFY(f.resize(platform::MaxTextFileSize));
        QVERIFY(platform::ReadTextFile(path, text, &err));
        QCOMPARE(text.size(), qsizetype(platform::MaxTextFileSize));
    }

    void missingFileGivesTheSystemsReason()
    {
        QString text, err;
        QVERIFY(!platform::ReadTextFile("/nonexistent/x.ls", text, &err));
        QCOMPARE(err, platform::SystemErrorText(ENOENT));
        QVERIFY(!platform::WriteTextFile("/nonexistent/x.ls", "z", &err));
        QCOMPARE(err, platform::SystemErrorText(ENOENT));
    }

    // A text small enough to sit in a write buffer is where a full disk used to go unnoticed.
    void fullDiskKeepsTheOldFile()
    {
        TSmallDisk disk;
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.Why));
        const QString path = disk.FilePath("keep.ls");
        QVERIFY(platform::WriteTextFile(path, "r 5\r\n"));
        disk.Fill();
        QString err;
        QVERIFY(!platform::WriteTextFile(path, QString(2000, 'x'), &err));
        QCOMPARE(err, platform::SystemErrorText(ENOSPC));
        QCOMPARE(FileBytes(path), QByteArray("r 5\r\n"));
        QCOMPARE(FilesIn(disk.Path()), (QStringList{"filler", "keep.ls"}));
    }

    void fileSizeLimitKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("buffered") << 2000;
        QTest::newRow("large") << 100000;
    }
    void fileSizeLimitKeepsTheOldFile()
    {
        QFETCH(int, size);
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.ls");
        QVERIFY(platform::WriteTextFile(path, "r 5\r\n"));
        QString err;
        bool ok = true;
        {
            const TFileSizeLimit limit(1024);
            ok = platform::WriteTextFile(path, QString(size, 'x'), &err);
        }
        QVERIFY(!ok);
        QCOMPARE(err, platform::SystemErrorText(EFBIG));
        QCOMPARE(FileBytes(path), QByteArray("r 5\r\n"));
        QCOMPARE(FilesIn(dir.path()), QStringList{"keep.ls"});
    }

    // The reason is in the interface language, whatever the system's locale says.
    void reasonsInTheInterfaceLanguage_data()
    {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("tooLarge");
        QTest::addColumn<QString>("noSuchFolder");
        QTest::newRow("Russian") << false << "Файл слишком велик"
                                 << "Нет такого файла или каталога";
        QTest::newRow("English") << true << "File too large"
                                 << "No such file or directory";
    }
    void reasonsInTheInterfaceLanguage()
    {
        QFETCH(bool, english);
        QFETCH(QString, tooLarge);
        QFETCH(QString, noSuchFolder);
        QVERIFY(platform::SetUpLanguage(english ? platform::TLanguage::English : platform::TLanguage::Russian));
        QTemporaryDir dir;
        QString big, missing;
        bool ok = true;
        {
            const TFileSizeLimit limit(1024);
            ok = platform::WriteTextFile(dir.filePath("big.ls"), QString(2000, 'x'), &big);
        }
        const bool wrote = platform::WriteTextFile(dir.filePath("no/such.ls"), "x", &missing);
        const QString full = platform::SystemErrorText(ENOSPC);
        platform::SetUpLanguage(platform::TLanguage::Russian);
        QVERIFY(!ok && !wrote);
        QCOMPARE(big, tooLarge);
        QCOMPARE(missing, noSuchFolder);
        QCOMPARE(full, english ? QString("No space left on device") : QString("Нет свободного места на устройстве"));
    }

    // A folder that cannot take a temporary file: a writable file in it is rewritten in place.
    void readOnlyFolderRewritesAWritableFileInPlace()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("rodir");
        QVERIFY(QDir(dir.path()).mkdir("rodir"));
        const QString path = folder + "/writable.ls";
        QVERIFY(PutBytes(path, "r 5\r\n"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        bool longer = false, shorter = false, unwritable = false;
        QString err, unwritableErr;
        {
            const TAsOrdinaryUser user;
            longer = platform::WriteTextFile(path, kCyrillic + kCyrillic, &err);
            shorter = platform::WriteTextFile(path, "d 1\r\n", &err);
            unwritable = platform::WriteTextFile(folder + "/new.ls", "d 1\r\n", &unwritableErr);
        }
        QVERIFY2(longer && shorter, qPrintable(err));
        QCOMPARE(FileBytes(path), QByteArray("d 1\r\n"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0666);
        QVERIFY(!unwritable);
        QCOMPARE(unwritableErr, platform::SystemErrorText(EACCES));
        QCOMPARE(FilesIn(folder), QStringList{"writable.ls"});
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }

    void inPlaceRewriteOnAFullDiskKeepsTheOldFile()
    {
        TSmallDisk disk;
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.Why));
        const QString folder = disk.FilePath("rodir");
        QVERIFY(QDir(disk.Path()).mkdir("rodir"));
        const QString path = folder + "/writable.ls";
        QVERIFY(PutBytes(path, "r 5\r\n"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0666) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        disk.Fill();
        bool ok = true;
        QString err;
        {
            const TAsOrdinaryUser user;
            ok = platform::WriteTextFile(path, QString(20000, 'x'), &err);
        }
        QVERIFY(!ok);
        QCOMPARE(err, platform::SystemErrorText(ENOSPC));
        QCOMPARE(FileBytes(path), QByteArray("r 5\r\n"));
    }

    void replacedFileKeepsItsPermissions()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ro.ls");
        QVERIFY(PutBytes(path, "r 5\r\n"));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        QString err;
        const bool ok = platform::WriteTextFile(path, "d 1\r\n", &err);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0444);
        if (geteuid() == 0) {
            // The superuser may write a read-only file; it stays read-only.
            QVERIFY2(ok, qPrintable(err));
            QCOMPARE(FileBytes(path), QByteArray("d 1\r\n"));
        } else {
            QVERIFY(!ok);
            QVERIFY(!err.isEmpty());
            QCOMPARE(FileBytes(path), QByteArray("r 5\r\n"));
        }
    }
};

VENTILON_TEST(TestTextFile)
#include "tst_textfile.moc"

#include "platform/syserror.h"
#include "platform/errors.h"
#include "platform/recordstore.h"
#include "testmain.h"
#include "writefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {
platform::TRecordStore::TValues SampleValues()
{
    platform::TRecordStore::TValues v;
    v[0] = QByteArray("\x00\x01 abc\xFF\x00", 7);
    v[1] = QByteArray(1, '\0');
    v[2] = QByteArray();
    v[3] = QByteArray(" ");
    for (int i = 0; i < 256; ++i)
        v[9].append(char(i));
    return v;
}
}  // namespace

class TestRecordStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keepsExactBytesAndLengths()
    {
        QTemporaryDir dir;
        const platform::TRecordStore store(dir.filePath("sub/ventilon"));
        const auto values = SampleValues();
        store.Write(values);
        const auto back = platform::TRecordStore(store.Folder()).Read();
        for (int i = 0; i < platform::TRecordStore::ValueCount; ++i) {
            QCOMPARE(back[i].size(), values[i].size());
            QCOMPARE(back[i], values[i]);
        }
    }

    void missingStoreAndDamagedValuesReadEmpty()
    {
        QTemporaryDir dir;
        for (const QByteArray& v : platform::TRecordStore(dir.filePath("none")).Read())
            QVERIFY(v.isEmpty());

        QFile f(dir.filePath("records.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Records]\r\n1=4142\r\n2=414\r\n3=zz\r\n4=41 42\r\n11=41\r\n");
        f.close();
        const auto back = platform::TRecordStore(dir.path()).Read();
        QCOMPARE(back[0], QByteArray("AB"));
        for (int i = 1; i < platform::TRecordStore::ValueCount; ++i)
            QVERIFY2(back[i].isEmpty(), qPrintable(QString::number(i + 1)));
    }

    void defaultFolderCanBeMovedForTests()
    {
        QTemporaryDir dir;
        platform::TRecordStore::SetDefaultFolder(dir.path());
        QCOMPARE(platform::TRecordStore().Folder(), dir.path());
        platform::TRecordStore::SetDefaultFolder(QString());
        QVERIFY(platform::TRecordStore().Folder().endsWith("/ventilon"));
        QVERIFY(platform::TRecordStore().Folder() != dir.path());
    }

    void uncreatableFolderThrowsWithTheFileName()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const platform::TRecordStore store(dir.filePath("file/ventilon"));
        try {
            store.Write(SampleValues());
            QFAIL("no error");
        } catch (const EVentilonError& e) {
            QVERIFY(e.Message().startsWith("Не удалось записать таблицу рекордов"));
            QVERIFY(e.Message().contains("records.ini"));
        }
    }

#ifdef Q_OS_UNIX
    // A write cut short (here by a file size limit, which binds even the superuser) must leave
    // the old table as it was.
    void failedWriteLeavesOldTableWhole()
    {
        QTemporaryDir dir;
        const platform::TRecordStore store(dir.path());
        platform::TRecordStore::TValues old;
        old[0] = QByteArray("\x10\x00\x20", 3);
        store.Write(old);
        QFile f(store.FileName());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray oldBytes = f.readAll();
        f.close();

        platform::TRecordStore::TValues big;
        for (auto& v : big)
            v = QByteArray(4000, 'x');
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = saved;
        tight.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &tight);
        bool thrown = false;
        try {
            store.Write(big);
        } catch (const EVentilonError&) {
            thrown = true;
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(thrown);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), oldBytes);
        QCOMPARE(store.Read()[0], old[0]);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"records.ini"});
    }

    // A small table fits in a write buffer: a full disk must still fail the write, not cut it.
    void fullDiskLeavesOldTableWholeAndSaysWhy()
    {
        writefaults::TSmallDisk disk;
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.Why));
        const platform::TRecordStore store(disk.Path());
        platform::TRecordStore::TValues old;
        old[0] = QByteArray("\x10\x00\x20", 3);
        store.Write(old);
        const QByteArray oldBytes = writefaults::FileBytes(store.FileName());
        disk.Fill();
        platform::TRecordStore::TValues next = old;
        next[1] = QByteArray(200, 'y');
        try {
            store.Write(next);
            QFAIL("no error");
        } catch (const EVentilonError& e) {
            QVERIFY(e.Message().contains(store.FileName()));
            QVERIFY(e.Message().endsWith("(" + platform::SystemErrorText(ENOSPC) + ")"));
        }
        QCOMPARE(writefaults::FileBytes(store.FileName()), oldBytes);
        QCOMPARE(store.Read()[0], old[0]);
    }
#endif
};

VENTILON_TEST(TestRecordStore)
#include "tst_recordstore.moc"

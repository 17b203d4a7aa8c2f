#include "platform/codec.h"
#include "platform/inifile.h"
#include "testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath("t.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
}  // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsIgnoringCaseSpacesAndQuotes_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("exact") << "Animation"
                               << "Flag"
                               << "0";
        QTest::newRow("other case") << "ANIMATION"
                                    << "flag"
                                    << "0";
        QTest::newRow("spaces around") << "animation"
                                       << "Speed"
                                       << "3";
        QTest::newRow("double quotes") << "AltSchemes"
                                       << "1"
                                       << " a b.ls ";
        QTest::newRow("single quotes") << "AltSchemes"
                                       << "2"
                                       << "c.ls";
        QTest::newRow("empty value") << "AltSchemes"
                                     << "3"
                                     << "";
        QTest::newRow("cyrillic") << "AltSchemes"
                                  << "4"
                                  << "схемы\\моя.ls";
        QTest::newRow("first of two") << "AltSchemes"
                                      << "5"
                                      << "first";
        QTest::newRow("missing key") << "Animation"
                                     << "Nope"
                                     << "<def>";
        QTest::newRow("comment is no entry") << "Animation"
                                             << ";Flag"
                                             << "<def>";
        QTest::newRow("missing section") << "Other"
                                         << "Flag"
                                         << "<def>";
        QTest::newRow("entry before any section") << ""
                                                  << "loose"
                                                  << "<def>";
    }
    void readsIgnoringCaseSpacesAndQuotes()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = WriteFile(
            dir, platform::ToCp1251("loose=1\r\n[animation]\r\n;Flag=7\r\nflag=0\r\n  Speed =  3  \r\n\r\n"
                                    " [ AltSchemes ] \nl=\n1=\" a b.ls \"\n2='c.ls'\r3=\r\n4=схемы\\моя.ls\r\n"
                                    "5=first\r\n5=second"));
        const platform::TIniFile ini(path);
        QCOMPARE(ini.ReadString(section, key, "<def>"), value);
    }

    void readsIntegersAndBooleans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("boolean");
        QTest::newRow("zero") << "0" << 0 << false;
        QTest::newRow("two") << "2" << 2 << true;
        QTest::newRow("negative") << "-3" << -3 << true;
        QTest::newRow("plus") << "+25" << 25 << true;
        QTest::newRow("word") << "abc" << 99 << true;
        QTest::newRow("trailing junk") << "3x" << 99 << true;
        QTest::newRow("empty") << "" << 99 << true;
        QTest::newRow("too big") << "4294967296" << 99 << true;
    }
    void readsIntegersAndBooleans()
    {
        QFETCH(QString, text);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        QTemporaryDir dir;
        const platform::TIniFile ini(WriteFile(dir, ("[s]\r\nk=" + text + "\r\n").toLatin1()));
        QCOMPARE(ini.ReadInteger("s", "k", 99), integer);
        QCOMPARE(ini.ReadBool("s", "k", true), boolean);
    }

    void missingFileReadsDefaultsAndIsWrittenInOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("new.ini");
        platform::TIniFile ini(path);
        QCOMPARE(ini.ReadInteger("Animation", "Speed", 10), 10);
        ini.WriteBool("Animation", "Flag", false);
        ini.WriteInteger("Animation", "Speed", 3);
        ini.WriteString("AltSchemes", "1", "моя.ls");
        ini.WriteString("AltSchemes", "2", "");
        QVERIFY(ini.UpdateFile());
        QCOMPARE(ReadFile(path),
                 platform::ToCp1251("[Animation]\r\nFlag=0\r\nSpeed=3\r\n\r\n[AltSchemes]\r\n1=моя.ls\r\n2=\r\n"));
    }

    void rewritingKeepsOtherContentAndUpdatesInPlace()
    {
        QTemporaryDir dir;
        const QString path = WriteFile(dir, "; mine\r\n[ANIMATION]\r\nspeed=5\r\nColour=red\r\n\r\n[Extra]\r\nx=1\r\n");
        platform::TIniFile ini(path);
        ini.WriteInteger("Animation", "Speed", 7);
        ini.WriteBool("Animation", "Flag", true);
        ini.WriteString("Extra", "y", " padded ");
        QVERIFY(ini.UpdateFile());
        QCOMPARE(ReadFile(path), QByteArray("; mine\r\n[ANIMATION]\r\nspeed=7\r\nColour=red\r\nFlag=1\r\n\r\n"
                                            "[Extra]\r\nx=1\r\ny=\" padded \"\r\n"));
        QCOMPARE(platform::TIniFile(path).ReadString("extra", "Y", {}), QString(" padded "));
    }

    void failedUpdateReportsError()
    {
        QTemporaryDir dir;
        platform::TIniFile ini(dir.filePath("no/such/folder/t.ini"));
        ini.WriteString("a", "b", "c");
        QString error;
        QVERIFY(!ini.UpdateFile(&error));
        QVERIFY(!error.isEmpty());
    }
};

VENTILON_TEST(TestIniFile)
#include "tst_inifile.moc"

#include "platform/buildinfo.h"
#include "testmain.h"

#include <QTest>

class TestBuildInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupDigits_data()
    {
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<QString>("text");
        const QString s = QChar(0x00A0);
        QTest::newRow("0") << 0LL << "0";
        QTest::newRow("999") << 999LL << "999";
        QTest::newRow("1000") << 1000LL << "1" + s + "000";
        QTest::newRow("7 digits") << 8123456LL << "8" + s + "123" + s + "456";
        QTest::newRow("6 digits") << 123456LL << "123" + s + "456";
        QTest::newRow("negative") << -12345LL << "-12" + s + "345";
        QTest::newRow("smallest") << qlonglong(LLONG_MIN)
                                  << "-9" + s + "223" + s + "372" + s + "036" + s + "854" + s + "775" + s + "808";
    }
    void groupDigits()
    {
        QFETCH(qlonglong, value);
        QFETCH(QString, text);
        QCOMPARE(platform::GroupDigits(value), text);
    }

    void versionTextNamesVersionAndWhereToRead()
    {
        const QStringList lines = platform::VersionText("ventilon").split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), "ventilon " + platform::ProgramVersion());
        QVERIFY(platform::ProgramVersion() != "unknown");
        QCOMPARE(lines.contains("Почта: " + platform::ContactEmail()), !platform::ContactEmail().isEmpty());
        if (platform::WebSite().isEmpty())
            QVERIFY(lines.contains("Документация: " + platform::DocumentationLink()));
        else
            QVERIFY(lines.contains("Сайт: " + platform::WebSite()));
    }
};

VENTILON_TEST(TestBuildInfo)
#include "tst_buildinfo.moc"

#include "platform/language.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QTest>

namespace {
// Sets an environment variable for one scope and puts the old value back.
struct TEnv {
    QByteArray Name, Old;
    bool Had;
    TEnv(const char* name, const QByteArray& value)
        : Name(name), Old(qgetenv(name)), Had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~TEnv()
    {
        if (Had)
            qputenv(Name, Old);
        else
            qunsetenv(Name);
    }
};
}  // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("def");
        QTest::addColumn<int>("language");
        const int ru = int(platform::TLanguage::Russian), en = int(platform::TLanguage::English);
        QTest::newRow("en") << "en" << ru << en;
        QTest::newRow("EN with spaces") << " EN " << ru << en;
        QTest::newRow("en_GB") << "en_GB" << ru << en;
        QTest::newRow("ru") << "ru" << en << ru;
        QTest::newRow("empty keeps default") << "" << en << en;
        QTest::newRow("unknown keeps default") << "de" << en << en;
        QTest::newRow("english is not a code") << "english" << ru << ru;
    }
    void codes()
    {
        QFETCH(QString, code);
        QFETCH(int, def);
        QFETCH(int, language);
        QCOMPARE(int(platform::LanguageFromCode(code, platform::TLanguage(def))), language);
        const auto l = platform::TLanguage(language);
        QCOMPARE(platform::LanguageFromCode(platform::LanguageCode(l), platform::TLanguage::Russian), l);
    }

    void environment_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("messages");
        QTest::addColumn<bool>("english");
        QTest::newRow("neither") << QByteArray() << QByteArray() << false;
        QTest::newRow("LANGUAGE en_US:ru") << QByteArray("en_US:ru") << QByteArray() << true;
        QTest::newRow("LC_MESSAGES en_GB.UTF-8") << QByteArray() << QByteArray("en_GB.UTF-8") << true;
        QTest::newRow("ru and C") << QByteArray("ru") << QByteArray("C") << false;
        QTest::newRow("de, then en") << QByteArray("de:en") << QByteArray() << false;
    }
    void environment()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, messages);
        QFETCH(bool, english);
        TEnv a("LANGUAGE", language), b("LC_MESSAGES", messages);
        QCOMPARE(platform::LanguageFromEnvironment() == platform::TLanguage::English, english);
    }

    // The English translation is built into the program and found by the set-up; going back to
    // Russian takes it out again.
    void setUpSwitchesTextsAndResources()
    {
        QVERIFY(platform::SetUpLanguage(platform::TLanguage::English));
        QCOMPARE(platform::CurrentLanguage(), platform::TLanguage::English);
        QCOMPARE(QCoreApplication::translate("TToolForm", "(со следующего запуска)"), QString("(from the next start)"));
        QCOMPARE(platform::LocalizedResource("/help", "RRULES"), QString(":/help/en/RRULES"));
        QCOMPARE(platform::LocalizedResource("/help", "NOSUCH"), QString(":/help/NOSUCH"));

        QVERIFY(platform::SetUpLanguage(platform::TLanguage::Russian));
        QCOMPARE(platform::CurrentLanguage(), platform::TLanguage::Russian);
        QCOMPARE(QCoreApplication::translate("TToolForm", "(со следующего запуска)"),
                 QString("(со следующего запуска)"));
        QCOMPARE(platform::LocalizedResource("/help", "RRULES"), QString(":/help/RRULES"));
    }
};
VENTILON_TEST(TestLanguage)

#include "tst_language.moc"

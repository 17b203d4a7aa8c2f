// The game program's --help and --version, run as its real executable with no display at all:
// they must answer and exit without needing one, in the interface language.
#include "platform/buildinfo.h"
#include "platform/language.h"
#include "support/process.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("language");  // LANGUAGE in the environment
        QTest::addColumn<QString>("firstLine");
        for (const char* language : {"", "en"}) {
            const bool en = *language != 0;
            const QString lang = QString::fromLatin1(language);
            for (const char* v : {"--version", "-v"})
                QTest::addRow("%s %s", v, en ? "en" : "ru") << v << lang << "ventilon " + platform::ProgramVersion();
            const QString usage = en ? "Usage: ventilon [options]" : "Использование: ventilon [параметры]";
            for (const char* h : {"--help", "-h"})
                QTest::addRow("%s %s", h, en ? "en" : "ru") << h << lang << usage;
        }
    }
    void answersWithoutADisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, language);
        QFETCH(QString, firstLine);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.remove("LC_MESSAGES");
        env.insert("LANGUAGE", language);
        env.insert("QT_QPA_PLATFORM", "xcb");  // a window would fail here
        const testsupport::TProcessRun r = testsupport::RunProgram(testsupport::kVentilon, {option}, {.Env = env});
        QVERIFY2(r.Exited, qPrintable(r.Err));
        QCOMPARE(r.Code, 0);
        const QStringList lines = r.Out.split('\n');
        QCOMPARE(lines.value(0), firstLine);
        if (option.contains('v')) {
            platform::SetUpLanguage(language.isEmpty() ? platform::TLanguage::Russian : platform::TLanguage::English);
            const QString expected = platform::VersionText("ventilon");
            platform::SetUpLanguage(platform::TLanguage::Russian);
            QCOMPARE(r.Out, expected);
        } else {
            QVERIFY(r.Out.contains("--version"));
        }
    }

    // The language the settings chose is the game's, in --help too, whatever the environment says.
    void helpInTheLanguageOfTheSettings_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("en over a Russian session") << "en"
                                                   << ""
                                                   << "Usage: ventilon [options]";
        QTest::newRow("ru over an English session") << "ru"
                                                    << "en"
                                                    << "Использование: ventilon [параметры]";
    }
    void helpInTheLanguageOfTheSettings()
    {
        QFETCH(QString, setting);
        QFETCH(QString, environment);
        QFETCH(QString, firstLine);
        QTemporaryDir config;
        QVERIFY(QDir(config.path()).mkpath("ventilon"));
        QFile ini(config.filePath("ventilon/ventilon.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Interface]\r\nLanguage=" + setting.toLatin1() + "\r\n");
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LC_MESSAGES");
        env.insert("LANGUAGE", environment);
        env.insert("XDG_CONFIG_HOME", config.path());
        const testsupport::TProcessRun r = testsupport::RunProgram(testsupport::kVentilon, {"--help"}, {.Env = env});
        QCOMPARE(r.Code, 0);
        QCOMPARE(r.Out.section('\n', 0, 0), firstLine);
    }
};

VENTILON_TEST(TestCommandLine)
#include "tst_commandline.moc"

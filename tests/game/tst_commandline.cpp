// The game program's --help and --version, run as its real executable with no display at all:
// they must answer and exit without needing one, in the interface language.
#include "platform/buildinfo.h"
#include "platform/language.h"
#include "support/process.h"
#include "testmain.h"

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
};

VENTILON_TEST(TestCommandLine)
#include "tst_commandline.moc"

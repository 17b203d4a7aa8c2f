// The game program's --help and --version, run as its real executable with no display at all:
// they must answer and exit without needing one.
#include "platform/buildinfo.h"
#include "testmain.h"

#include <QProcess>
#include <QTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("--version") << "--version"
                                   << "ventilon " + platform::ProgramVersion();
        QTest::newRow("-v") << "-v"
                            << "ventilon " + platform::ProgramVersion();
        QTest::newRow("--help") << "--help"
                                << "Usage: ventilon [options]";
        QTest::newRow("-h") << "-h"
                            << "Usage: ventilon [options]";
    }
    void answersWithoutADisplay()
    {
        QFETCH(QString, option);
        QFETCH(QString, firstLine);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("QT_QPA_PLATFORM", "xcb");  // a window would fail here
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TESTS_BIN_DIR "/src/game/ventilon"), {option});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QStringList lines = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n');
        QCOMPARE(lines.value(0), firstLine);
        if (option.contains('v'))
            QCOMPARE(lines.join('\n') + "", platform::VersionText("ventilon") + "");
        else
            QVERIFY(lines.join('\n').contains("--version"));
    }
};

VENTILON_TEST(TestCommandLine)
#include "tst_commandline.moc"

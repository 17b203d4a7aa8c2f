// The test runner: classes listed and run alone by name, each in a home of its own, and a hung or
// aborting class ending within its limit with a short log while the others still run.
#include "support/desktop.h"
#include "support/process.h"
#include "testmain.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

using testsupport::WaitFor;

const QString kSamples = QStringLiteral(TESTS_BIN_DIR "/tests/runner/runner_samples");

testsupport::TProcessRun Samples(const QStringList& args, int functionLimitMs = 60000)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QTEST_FUNCTION_TIMEOUT", QString::number(functionLimitMs));
    return testsupport::RunProgram(kSamples, args, {.Env = env, .LimitMs = 120000});
}

}  // namespace

class TestRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsClassesAndFunctions()
    {
        const auto classes = Samples({"-classes"});
        QCOMPARE(classes.Out, QString("TstHangs\nTstAborts\nTstAbortsWithAChild\nTstLeavesAMark\nTstSeesNoMark\n"));
        const auto functions = Samples({"-functions"});
        QCOMPARE(functions.Code, 0);
        QCOMPARE(functions.Out.split('\n', Qt::SkipEmptyParts),
                 QStringList({"TstHangs::hangs()", "TstAborts::aborts()", "TstAbortsWithAChild::abortsWithAChild()",
                              "TstLeavesAMark::leavesAMark()", "TstSeesNoMark::seesNoMark()",
                              "TstSeesNoMark::alsoPasses()"}));
    }

    void runsTheFunctionsNamed_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("passed");  // every PASS line's function, in order
        QTest::newRow("by name") << QStringList{"alsoPasses"} << 0 << QStringList{"TstSeesNoMark::alsoPasses()"};
        QTest::newRow("by class and name")
            << QStringList{"TstSeesNoMark::seesNoMark"} << 0 << QStringList{"TstSeesNoMark::seesNoMark()"};
        QTest::newRow("a class") << QStringList{"-class", "TstSeesNoMark"} << 0
                                 << QStringList{"TstSeesNoMark::seesNoMark()", "TstSeesNoMark::alsoPasses()"};
        // The mark one class leaves in its home is not in the next one's.
        QTest::newRow("two classes") << QStringList{"leavesAMark", "seesNoMark"} << 0
                                     << QStringList{"TstLeavesAMark::leavesAMark()", "TstSeesNoMark::seesNoMark()"};
        QTest::newRow("unknown function") << QStringList{"alsoPasses", "noSuchFunction"} << 1 << QStringList{};
        QTest::newRow("unknown class") << QStringList{"-class", "TstNone"} << 1 << QStringList{};
    }
    void runsTheFunctionsNamed()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QStringList, passed);
        const auto r = Samples(args);
        QVERIFY2(r.Exited, qPrintable(r.Err));
        QCOMPARE(r.Code, code);
        QStringList shown;
        for (const QString& line : r.Out.split('\n'))
            if (line.startsWith("PASS   : ") && !line.contains("initTestCase") && !line.contains("cleanupTestCase"))
                shown << line.mid(9);
        QCOMPARE(shown, passed);
        if (code != 0)
            QVERIFY2(r.Err.contains("-functions lists them") || r.Err.contains("-classes lists them"),
                     qPrintable(r.Err));
    }

    // A hung function is stopped by the watchdog and an abort ends its class: each says so once,
    // the classes after them still run, the whole ends well within its limit, and no program a
    // test started outlives it.
    void hungOrAbortingClassesEndQuietly()
    {
        const auto r = Samples({}, 1000);
        QVERIFY2(r.Exited, "the runner did not end by itself");
        QCOMPARE(r.Code, 1);
        const QString log = r.Out + r.Err;
        QVERIFY2(log.size() < 200000, qPrintable(QString::number(log.size())));
        QCOMPARE(log.count("Received signal 6"), 3);
        QVERIFY(log.contains("TstHangs::hangs() Test function timed out"));
        QVERIFY(log.contains("PASS   : TstSeesNoMark::alsoPasses()"));
        const QString child =
            QRegularExpression("^child (\\d+)$", QRegularExpression::MultilineOption).match(r.Out).captured(1);
        QVERIFY2(!child.isEmpty(), qPrintable(r.Out));
        // Gone, or at most a zombie that init has yet to reap.
        QVERIFY(WaitFor(
            [&] {
                QFile stat("/proc/" + child + "/stat");
                return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
            },
            "the aborted test's program to end", 10000));
    }
};

VENTILON_TEST(TestRunner)
#include "tst_runner.moc"

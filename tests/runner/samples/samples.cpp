// Test classes that misbehave on purpose, for the runner's own test: one hangs, two abort, two
// look at their home folder. Built on the side, never a CTest entry of its own.
#include "support/process.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <cstdlib>

class TstHangs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hangs()
    {
        for (;;)
            QTest::qWait(50);
    }
};

class TstAborts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aborts() { std::abort(); }
};

// Starts a program that would outlive it, says its id, and aborts.
class TstAbortsWithAChild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void abortsWithAChild()
    {
        static QProcess child;
        testsupport::EndsWithTheTest(child);
        child.start("sleep", {"600"});
        QVERIFY(child.waitForStarted());
        std::printf("child %lld\n", static_cast<long long>(child.processId()));
        std::fflush(stdout);
        std::abort();
    }
};

class TstLeavesAMark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leavesAMark()
    {
        QFile f(QDir::home().filePath("mark"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(QFile::exists(QDir::home().filePath("mark")));
    }
};

class TstSeesNoMark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void seesNoMark() { QVERIFY(!QFile::exists(QDir::home().filePath("mark"))); }
    void alsoPasses() {}
};

VENTILON_TEST(TstHangs)
VENTILON_TEST(TstAborts)
VENTILON_TEST(TstAbortsWithAChild)
VENTILON_TEST(TstLeavesAMark)
VENTILON_TEST(TstSeesNoMark)
#include "samples.moc"

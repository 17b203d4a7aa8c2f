// Test classes that misbehave on purpose, for the runner's own test: one hangs, one aborts, two
// look at their home folder. Built on the side, never a CTest entry of its own.
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTest>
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
VENTILON_TEST(TstLeavesAMark)
VENTILON_TEST(TstSeesNoMark)
#include "samples.moc"

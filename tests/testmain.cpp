// Runs every registered test class; the process fails if any of them fails.
#include "testmain.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace testing_reg {
std::vector<Factory>& registry()
{
    static std::vector<Factory> r;
    return r;
}
}  // namespace testing_reg

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever a test stores per user (settings, records, a game to resume) goes to Qt's test
    // folders under a home of this process's own, never into the real user's configuration and
    // never where a test program running beside this one would see it.
    QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    int failed = 0;
    for (auto& make : testing_reg::registry()) {
        std::unique_ptr<QObject> t(make());
        failed += QTest::qExec(t.get(), argc, argv) != 0 ? 1 : 0;
    }
    return failed == 0 ? 0 : 1;
}

// Runs every registered test class; the process fails if any of them fails.
#include "testmain.h"

#include <QApplication>
#include <QStandardPaths>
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
    // Whatever a test stores per user (the records table) goes to Qt's test folders, never
    // into the real user's configuration.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    int failed = 0;
    for (auto& make : testing_reg::registry()) {
        std::unique_ptr<QObject> t(make());
        failed += QTest::qExec(t.get(), argc, argv) != 0 ? 1 : 0;
    }
    return failed == 0 ? 0 : 1;
}

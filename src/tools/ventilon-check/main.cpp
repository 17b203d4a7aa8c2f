// ventilon-check: checks a scheme file the way the game loads it.
#include "checktool.h"

#include "platform/language.h"
#include "platform/textlocale.h"

#include <QApplication>
#include <csignal>
#include <cstdio>

namespace {
// Qt's own chatter (missing runtime folders and the like) is no business of a scheme author.
void QuietQt(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(msg));
}
}  // namespace

int main(int argc, char** argv)
{
    platform::UseUtf8Locale();
    // A write past a file-size limit fails with an error instead of killing the tool.
    std::signal(SIGXFSZ, SIG_IGN);
    // The tool never shows a window; drawing works without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietQt);
    QApplication app(argc, argv);
    // Messages follow the environment's language; the JSON keys never change.
    platform::SetUpLanguage(platform::LanguageFromEnvironment());
    return checktool::Run(app.arguments());
}

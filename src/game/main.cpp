// The game program: the game window first, then the windows it calls, then the event loop.
#include "game/gamewindows.h"
#include "game/settings.h"
#include "platform/buildinfo.h"
#include "platform/errorreport.h"
#include "platform/schemefolders.h"
#include "platform/language.h"

#include <QIcon>

#include <csignal>

int main(int argc, char** argv)
{
    // Past a file-size limit a write then fails with an error the program reports, instead of
    // the signal ending the program with the player's work.
    std::signal(SIGXFSZ, SIG_IGN);
    // Answered before any window or display is needed.
    if (const int code = platform::AnswerInfoOptions(
            argc, argv, QStringLiteral("ventilon"),
            QStringLiteral("A training game on the basics of mathematical logic (Вентилон)."));
        code >= 0)
        return code;
    platform::TVentilonApplication app(argc, argv);
    // Where the settings live is decided once: it looks at the program's folder on disk.
    const QString settingsFolder = TGameSettings::Folder(QCoreApplication::applicationDirPath());
    // Every window takes its texts when it is made, so the language comes first.
    platform::SetUpLanguage(TGameSettings::ReadLanguage(settingsFolder));
    // The file dialogs' last folder, the last files and the designer's place live in the settings.
    platform::SchemeFolders().SetSettingsFile(TGameSettings::FileName(settingsFolder));
    QApplication::setApplicationName(platform::AppTitle());
    QApplication::setApplicationDisplayName(QString());
    // Every window shows the crystal; the desktop matches the windows to the installed entry.
    QIcon icon;
    for (int size : {32, 64, 256})
        icon.addFile(QStringLiteral(":/icons/ventilon-%1.png").arg(size));
    QApplication::setWindowIcon(icon);
    QApplication::setDesktopFileName(QStringLiteral(VENTILON_APP_ID));

    TGameWindows windows(settingsFolder);
    windows.Main.show();
    return app.exec();
}

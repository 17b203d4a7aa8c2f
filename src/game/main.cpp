// The game program: the application, the game window (the others are made when first needed),
// then the event loop.
#include "game/gamewindows.h"
#include "game/settings.h"
#include "platform/buildinfo.h"
#include "platform/errorreport.h"
#include "platform/textlocale.h"

#include <csignal>

int main(int argc, char** argv)
{
    platform::UseUtf8Locale();
    // Past a file-size limit a write then fails with an error the program reports, instead of
    // the signal ending the program with the player's work.
    std::signal(SIGXFSZ, SIG_IGN);
    // Answered before any window or display is needed.
    if (const int code = platform::AnswerInfoOptions(
            argc, argv, QStringLiteral(VENTILON_APP_NAME),
            QT_TRANSLATE_NOOP("InfoOptions", "Вентилон: тренажёр по основам математической логики."),
            [] { return TGameSettings::ReadLanguage(TGameSettings::Folder(QCoreApplication::applicationDirPath())); });
        code >= 0)
        return code;
    platform::TVentilonApplication app(argc, argv);
    TGameSetUp setUp;
    TGameWindows windows(setUp.SettingsFolder());
    setUp.SetWindowIcon();
    windows.Main.show();
    return app.exec();
}

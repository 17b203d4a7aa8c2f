#include "game/gamewindows.h"

#include "game/designsolver.h"
#include "game/settings.h"
#include "platform/errorreport.h"
#include "platform/language.h"
#include "platform/schemefolders.h"

#include <QApplication>
#include <QIcon>

namespace {

// A window made for the game window on its first use, owned by owner.
template <class T, class Make>
TWindowRef<T> OnFirstUse(std::unique_ptr<T>& owner, Make make)
{
    return TWindowRef<T>::OnFirstUse([&owner, make] {
        owner = make();
        return owner.get();
    });
}

}  // namespace

std::future<QList<QImage>> DecodeWindowIcon()
{
    // Only pictures are made there; pixmaps, like every window object, stay on the window thread.
    return std::async(std::launch::async, [] {
        QList<QImage> pictures;
        for (int size : {32, 64, 256})
            pictures << QImage(QStringLiteral(":/icons/ventilon-%1.png").arg(size));
        return pictures;
    });
}

void SetWindowIcon(const QList<QImage>& pictures)
{
    QIcon icon;
    for (const QImage& picture : pictures)
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    QApplication::setWindowIcon(icon);
}

TGameSetUp::TGameSetUp() : FIcon(DecodeWindowIcon())
{
    // Where the settings live is decided once: it looks at the program's folder on disk.
    FSettingsFolder = TGameSettings::Folder(QCoreApplication::applicationDirPath());
    // Every window takes its texts when it is made, so the language comes first.
    platform::SetUpLanguage(TGameSettings::ReadLanguage(FSettingsFolder));
    // The file dialogs' last folder, the last files and the designer's place live in the settings.
    platform::SchemeFolders().SetSettingsFile(TGameSettings::FileName(FSettingsFolder));
    // The system knows the program by its plain name (the X11 window class, which the desktop
    // entry names as StartupWMClass); the translated title is only shown.
    QApplication::setApplicationName(QStringLiteral(VENTILON_APP_NAME));
    QApplication::setApplicationDisplayName(platform::AppTitle());
    // The desktop matches the windows to the installed entry (the Wayland app id).
    QApplication::setDesktopFileName(QStringLiteral(VENTILON_APP_ID));
}

void TGameSetUp::SetWindowIcon()
{
    // Every window shows the crystal.
    if (FIcon.valid())
        ::SetWindowIcon(FIcon.get());
}

TGameWindows::TGameWindows(const QString& settingsFolder)
{
    Main.SetMsgForm(OnFirstUse(FMsg, [this] { return std::make_unique<TMsgForm>(&Main); }));
    Main.SetFinishForm(OnFirstUse(FFinish, [this] { return std::make_unique<TFinishForm>(&Main); }));
    Main.SetHelpForm(OnFirstUse(FHelp, [] { return std::make_unique<THelpForm>(); }));
    Main.SetAboutBox(OnFirstUse(FAbout, [this] { return std::make_unique<TAboutBox>(&Main); }));
    Main.SetRecForm(OnFirstUse(FRec, [this] { return std::make_unique<TRecForm>(&Main); }));
    Main.SetToolForm(
        OnFirstUse(FTool, [this, settingsFolder] { return std::make_unique<TToolForm>(&Main, settingsFolder); }));
    Main.SetDesignForm(TWindowRef<QWidget>::OnFirstUse([this] {
        FDesign = std::make_unique<TDesignForm>(&Main);
        // The designer's help is the game's help window.
        FDesign->SetHelpForm(Main.HelpForm());
        FDesign->SetSolver(DesignerSolver());
        return FDesign.get();
    }));
}

TGameWindows::~TGameWindows() = default;

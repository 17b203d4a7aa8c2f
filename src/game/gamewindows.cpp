#include "game/gamewindows.h"

#include "game/designsolver.h"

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

TGameWindows::TGameWindows(const QString& settingsFolder)
{
    Main.SetMsgForm(OnFirstUse(FMsg, [this] { return std::make_unique<TMsgForm>(&Main); }));
    Main.SetFinishForm(OnFirstUse(FFinish, [this] { return std::make_unique<TFinishForm>(&Main); }));
    Main.SetHelpForm(OnFirstUse(FHelp, [] { return std::make_unique<THelpForm>(); }));
    Main.SetAboutBox(OnFirstUse(FAbout, [this] { return std::make_unique<TAboutBox>(&Main); }));
    Main.SetRecForm(OnFirstUse(FRec, [this] { return std::make_unique<TRecForm>(&Main); }));
    Main.SetToolForm(OnFirstUse(FTool, [this, settingsFolder] { return std::make_unique<TToolForm>(&Main, settingsFolder); }));
    Main.SetDesignForm(TWindowRef<QWidget>::OnFirstUse([this] {
        FDesign = std::make_unique<TDesignForm>(&Main);
        // The designer's help is the game's help window.
        FDesign->SetHelpForm(Main.HelpForm());
        FDesign->SetSolver(DesignerSolver());
        return FDesign.get();
    }));
}

TGameWindows::~TGameWindows() = default;

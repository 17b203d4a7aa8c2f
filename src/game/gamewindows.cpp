#include "game/gamewindows.h"

#include "game/designsolver.h"

TGameWindows::TGameWindows(const QString& settingsFolder)
    : Design(&Main), Tool(&Main, settingsFolder), Rec(&Main), Msg(&Main), Finish(&Main), About(&Main)
{
    Main.SetMsgForm(&Msg);
    Main.SetFinishForm(&Finish);
    Main.SetHelpForm(&Help);
    Main.SetAboutBox(&About);
    Main.SetRecForm(&Rec);
    Main.SetToolForm(&Tool);
    Main.SetDesignForm(&Design);
    Design.SetHelpForm(&Help);
    Design.SetSolver(DesignerSolver());
}

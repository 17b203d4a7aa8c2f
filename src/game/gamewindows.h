// The game window and every window it calls, made and wired together as the program starts;
// the program and the start-up benchmarks make them the same way through this one place.
#pragma once

#include "designer/designform.h"
#include "game/mainform.h"
#include "windows/aboutbox.h"
#include "windows/finishform.h"
#include "windows/helpform.h"
#include "windows/msgform.h"
#include "windows/recform.h"
#include "windows/toolform.h"

#include <QString>

// Members are made in this order and freed in the reverse one, the game window last.
struct TGameWindows {
    // settingsFolder: where the settings dialog makes scheme names relative to (empty: the
    // program's folder).
    explicit TGameWindows(const QString& settingsFolder = QString());
    TGameWindows(const TGameWindows&) = delete;
    TGameWindows& operator=(const TGameWindows&) = delete;

    TMainForm Main;
    TDesignForm Design;
    THelpForm Help;
    TToolForm Tool;
    TRecForm Rec;
    TMsgForm Msg;
    TFinishForm Finish;
    TAboutBox About;
};

// The game window and every window it calls, wired together as the program starts; the program
// and the start-up benchmarks make them the same way through this one place. Only the game
// window is made at once: each other window is made the first time it is needed.
#pragma once

#include "designer/designform.h"
#include "game/mainform.h"
#include "windows/aboutbox.h"
#include "windows/finishform.h"
#include "windows/helpform.h"
#include "windows/msgform.h"
#include "windows/recform.h"
#include "windows/toolform.h"

#include <QImage>
#include <QList>
#include <QString>
#include <future>
#include <memory>

// The pictures of the windows' icon, decoded on a thread of their own: the game window is made
// meanwhile, and the icon is needed only when that window first shows.
std::future<QList<QImage>> DecodeWindowIcon();
// Makes the decoded pictures every window's icon.
void SetWindowIcon(const QList<QImage>& pictures);

// What the program sets up between making its application object and its windows: the
// settings folder, the language, where the file dialogs' settings live, the program's names;
// the windows' icon is put on by SetWindowIcon before the first window shows.
class TGameSetUp {
public:
    TGameSetUp();
    TGameSetUp(const TGameSetUp&) = delete;
    TGameSetUp& operator=(const TGameSetUp&) = delete;

    const QString& SettingsFolder() const { return FSettingsFolder; }
    // Waits for the icon's pictures, once, and makes them the windows' icon.
    void SetWindowIcon();

private:
    QString FSettingsFolder;
    std::future<QList<QImage>> FIcon;
};

// Windows are freed in the reverse order of the members, the game window last.
class TGameWindows {
public:
    // settingsFolder: where the settings dialog makes scheme names relative to (empty: the
    // program's folder).
    explicit TGameWindows(const QString& settingsFolder = QString());
    TGameWindows(const TGameWindows&) = delete;
    TGameWindows& operator=(const TGameWindows&) = delete;
    ~TGameWindows();

    TMainForm Main;

private:
    std::unique_ptr<TDesignForm> FDesign;
    std::unique_ptr<THelpForm> FHelp;
    std::unique_ptr<TToolForm> FTool;
    std::unique_ptr<TRecForm> FRec;
    std::unique_ptr<TMsgForm> FMsg;
    std::unique_ptr<TFinishForm> FFinish;
    std::unique_ptr<TAboutBox> FAbout;
};

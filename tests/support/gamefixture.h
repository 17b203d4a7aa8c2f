// The game window on a clock the test turns by hand, with dialogs of the test's choosing, alone or
// with its designer; what the tests of the game window and of designer mode start from.
#pragma once

#include "designer/designform.h"
#include "game/mainform.h"
#include "game/resume.h"
#include "platform/dialogs.h"
#include "platform/recordstore.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>

namespace testsupport {

// How the window comes up: Start is TMainForm's (the first level at once, as the program does);
// Answers are the dialogs' first answers, there before the window asks anything; with
// OwnFolders the records store and the program's folder are temporary folders of its own.
struct TGameWindowSetup {
    bool Start = true;
    bool Shown = true;
    bool OwnFolders = false;
    std::deque<platform::TMsgResult> Answers = {};
    // A game kept to resume from an earlier window stays for this one to offer.
    bool KeepResume = false;
};

template <class D = platform::TScriptedDialogs>
struct TGameWindow {
    QTemporaryDir Program;
    QTemporaryDir Store;
    D Dialogs;
    TManualClock Clock;
    std::unique_ptr<TMainForm> Form;

    explicit TGameWindow(TGameWindowSetup setup = {}) : FOwnFolders(setup.OwnFolders)
    {
        Dialogs.Answers = std::move(setup.Answers);
        platform::SetDialogs(&Dialogs);
        if (FOwnFolders)
            platform::TRecordStore::SetDefaultFolder(Store.path());
        // Each window starts a game of its own, not the one an earlier test left to resume.
        if (!setup.KeepResume)
            gameresume::Clear(gameresume::FileName());
        Form = std::make_unique<TMainForm>(&Clock, setup.Start);
        if (FOwnFolders)
            Form->Game().ProgramFolder = Program.path();
        if (setup.Shown)
            Form->show();
    }
    // The windows a test adds are members of its own fixture, gone before the game window.
    virtual ~TGameWindow()
    {
        Form.reset();
        if (FOwnFolders)
            platform::TRecordStore::SetDefaultFolder(QString());
        platform::SetDialogs(nullptr);
    }
    TGameWindow(const TGameWindow&) = delete;
    TGameWindow& operator=(const TGameWindow&) = delete;

    TGameModel& Game() { return Form->Game(); }
    // The texts of every message shown, oldest first.
    QStringList Asked() const
    {
        QStringList texts;
        for (const auto& a : Dialogs.Log)
            texts << a.Text;
        return texts;
    }

private:
    bool FOwnFolders;
};

template <class D>
struct TGameWithDesigner : TGameWindow<D> {
    std::unique_ptr<TDesignForm> Design;

    TGameWithDesigner() : TGameWindow<D>(TGameWindowSetup{.Shown = false})
    {
        Design = std::make_unique<TDesignForm>(this->Form.get());
        this->Form->SetDesignForm(Design.get());
        this->Form->show();
    }
    ~TGameWithDesigner() override { Design.reset(); }
};

}  // namespace testsupport

// The game window with its designer, on a clock the test turns by hand, and dialogs of the
// test's choosing; what the tests of the game window and of designer mode start from.
#pragma once

#include "designer/designform.h"
#include "game/mainform.h"
#include "game/resume.h"
#include "platform/dialogs.h"

#include <memory>

namespace testsupport {

template <class D>
struct TGameWithDesigner {
    D Dialogs;
    TManualClock Clock;
    std::unique_ptr<TMainForm> Form;
    std::unique_ptr<TDesignForm> Design;

    TGameWithDesigner()
    {
        platform::SetDialogs(&Dialogs);
        // Each window starts a game of its own, not the one an earlier test left to resume.
        gameresume::Clear(gameresume::FileName());
        Form = std::make_unique<TMainForm>(&Clock);
        Design = std::make_unique<TDesignForm>(Form.get());
        Form->SetDesignForm(Design.get());
        Form->show();
    }
    ~TGameWithDesigner()
    {
        Design.reset();
        Form.reset();
        platform::SetDialogs(nullptr);
    }
    TGameWithDesigner(const TGameWithDesigner&) = delete;
    TGameWithDesigner& operator=(const TGameWithDesigner&) = delete;

    TGameModel& Game() { return Form->Game(); }
};

}  // namespace testsupport

// The question at the end of a turn whether the computer plays the factions
// whose human order files are missing. Its answer is the game object's
// take-over flag, which the end-turn command reads.
#pragma once

#include "shell/UGUIWindow.h"

class TOrbMainForm;

class TGUIAITakeOver : public TGUIWindow {
public:
    // Binds the title, the message and the buttons (the cancel button only
    // beside an accept button).
    TGUIAITakeOver();
    ~TGUIAITakeOver() override;
    void Update() override;
    void Hide() override { UnInit(); }
    void UnInit(bool reset = false) override;
    // Agreed: the dialog closes and the turn is ended again.
    void OnClickAccept();
    // Not agreed: the dialog closes, the turn waits.
    void OnClickCancel();

    bool Initialised = false;
    TOrbMainForm* Form = nullptr;  // not owned

private:
    bool bound_ = false;
};

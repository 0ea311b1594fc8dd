// The scenario background: the scenario's name and its two background
// texts (localisation keys the scenario's scripts set), and, where the
// scenario gives no second text and the form asks for it, an event picture
// drawn from the module's events. Filled at the first opening after a game
// is loaded; the registry's reset after a load (UnInit) clears it.
#pragma once

#include "shell/UGUIWindow.h"

class TOrbMainForm;

class TGUIBackground : public TGUIWindow {
public:
    TGUIBackground();
    // The state's entry: Show.
    void Update() override { Show(); }
    void Init() override;
    void UnInit(bool reset = false) override;
    void Show();

    bool Initialised = false;
    TOrbMainForm* Form = nullptr;  // not owned
};

// One message of the player's faction in full: the faction's event
// background, the message's picture, its title, the date of the turn being
// played and its text. It shows the game object's selected message, which
// the message list or the message icons set before they open it.
#pragma once

#include "shell/UGUIWindow.h"

class TOrbMainForm;

class TGUIMsgDetail : public TGUIWindow {
public:
    TGUIMsgDetail();

    void Hide() override;
    void Update() override;

    bool Initialised = false;

private:
    TOrbMainForm* Form = nullptr;  // not owned
};

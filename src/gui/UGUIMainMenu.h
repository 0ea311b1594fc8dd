// The out-of-game main menu of the widget set: seven buttons, a logo that
// follows the menu's state, and a background drawn at random from the
// module's folder of backgrounds. It greys its buttons while one of its
// sub-windows is open (the state set calls LockButtons and UnlockButtons).
#pragma once

#include <string>

#include "shell/UGUIWindow.h"

class TOrbMainForm;

class TGUIMainMenu : public TGUIWindow {
public:
    // Finds the form, picks the background and binds the buttons.
    TGUIMainMenu();
    // The seven buttons forced to their disabled look, the second logo;
    // and back.
    void LockButtons() override { DisableMenu(); }
    void UnlockButtons() override { EnableMenu(); }
    void DisableMenu();
    void EnableMenu();

    void OnClickNewGame();
    void OnClickLoadGame();
    void OnClickContinue();
    void OnClickQuit();
    void OnClickOptions();
    void OnClickCredits();
    void OnClickCommunity();
    // Opens the replay chooser (an optional eighth button).
    void OnClickReplay();

    // The seven buttons' names after the form's, in the menu's order.
    static const char* const ButtonNames[7];
    static const char* const ReplayButtonName;

private:
    TOrbMainForm* Form = nullptr;  // not owned
};

// The score window of the widget set: the event that opened it (title,
// text with the player's prestige and his strongest enemy's, picture), the
// player's prestige and overall rank, the flags of the three best
// factions, and for every game area the rules switch on the player's rank
// and score in it, with the first ruler's portrait beside diplomacy. Every
// showing fills it again from the model.
#pragma once

#include "shell/UGUIWindow.h"

class TOrbMainForm;

class TGUIScoreWin : public TGUIWindow {
public:
    TGUIScoreWin();

    // Fills the window (only under "inoNewScoreWindow" with the widget-set
    // windows); nothing of the event without one selected.
    void Update() override;

private:
    TOrbMainForm* Form = nullptr;  // not owned
};

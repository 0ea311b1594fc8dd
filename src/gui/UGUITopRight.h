// The small bar in the top right corner of the game screen: the buttons that
// end the turn, save the orders and go back to the main menu, the date of the
// current turn and the time of day on the player's own clock.
#pragma once

#include <cstdint>
#include <functional>

#include "gui/UGUIBarWindow.h"

class TGUITopRight : public TGUIBarWindow {
public:
    // The local time of day; the machine's clock unless a test sets another.
    using TClock = std::function<void(int32_t& hours, int32_t& minutes)>;

    TGUITopRight();

    // Wires the three buttons and their hints (again after UnInit).
    void Init() override;
    // The date and the clock (Init first while not initialised). Only the
    // labels change: no widget is made.
    void Update() override;
    void Refresh() override { Update(); }

    // Nothing while the host resolves a turn, not even the sound.
    void OnClickEndTurn();
    // With Ctrl held the save is followed by the rename of the game.
    void OnClickSave();
    void OnClickMainMenu();

    TClock Clock;
};

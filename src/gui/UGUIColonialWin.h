// The colonial ledger: a page of the player's colonial options (the game
// actor 5028) switched on and off, and a table of the colonial areas where
// the player has a sphere of influence, with that sphere, the player's
// influence and the two strongest rivals there. Six statistic buttons pick
// a mode for colonial map markers; nothing creates markers, so the buttons
// only change which one looks pressed.
//
// Entering "stWMCols" calls Update (the window is otherwise refilled by
// its own paging, scrolling and option clicks). The registry's reset
// after a load (UnInit) drops the option indexes of the game before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbMainForm;

class TGUIColonialWin : public TGUIWindow {
public:
    TGUIColonialWin();

    void Update() override;
    void UnInit(bool reset = false) override;
    void OnOptionClick(TOrbDxComponent& sender);
    void OnProdOptionLeftClick();
    void OnProdOptionRightClick();
    void OnAlertsScrollUp();
    void OnAlertsScrollDown();
    void SelectStatMode(int32_t mode);

    static constexpr int32_t OptionsActor = 5028;
    // The data-set entry of option row k (0 ..) is this plus k.
    static constexpr int32_t SlotOptions = 749;
    static constexpr int32_t StatModes = 6;

    TOrbMainForm* Form = nullptr;  // not owned
    std::vector<int32_t> OptionIndexes;
    int32_t FirstOption = 0;
    int32_t OptionCount = 0;
    int32_t OptionRows = 0;
    int32_t FirstAlert = 0;
    int32_t AlertCount = 0;
    int32_t AlertRows = 0;
    int32_t StatMode = 0;
};

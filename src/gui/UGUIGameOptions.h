// The game options window: one page of the player's options, the entries of
// the actor pool the option files give the page ("ledGameOptVal" + page),
// a screen of them at a time, each with its title, picture (a tall picture
// in the slot's portrait widget), text, a hint of its effects and costs,
// and the faction's seal once adopted. A click adopts or abandons an option
// or opens the multi-choice window for one of several choices.
//
// Entering "stGameOptions" calls Init, which opens the state set's page
// on its first screen; the multi-choice window calls Update after a pick.
// Only the pools of the option pages (5025 to 5039) are shown: a setting
// naming any other pool (the missions, the replacement orders) shows
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbMainForm;

class TGUIGameOptions : public TGUIWindow {
public:
    TGUIGameOptions();

    void Init() override;
    void Update() override;
    void OnOptionClick(TOrbDxComponent& sender);
    void PagePrev();
    void PageNext();

    // The pool of a page's setting: the setting's value when it is one of
    // the option pools, else -1 (logged once for a value that is set).
    static int32_t PagePool(int32_t value);
    static constexpr int32_t FirstPool = 5025, LastPool = 5039;

    int32_t PoolUID = -1;
    int32_t FirstOption = 0;
    // Positions in the player's actor pool of the page's entries.
    std::vector<int32_t> OptionIndexes;
    int32_t SlotCount = 0;
    bool TextInHint = false;
    bool RichHints = false;
    bool ShowCurrentAssets = false;
    std::vector<bool> PortraitSlots;
    bool Initialized = false;
    TOrbMainForm* Form = nullptr;  // not owned
};

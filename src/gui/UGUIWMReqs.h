// The war map's area requirements: the top-level areas as outline buttons
// on a map picture, each with a sprite of the regional decision the player
// has set in the area's most valuable region. Hovering an area shows its
// name, that region's name, the area's average loyalty and either the
// requirements text or the active decision with its date; a click cycles
// that region's decision through those playable this turn, then back to
// none.
//
// Entering "stWMReqs" calls Update (Show); the buttons are made by the
// first Show after a load and removed by UnInit (the registry's reset
// after a load).
#pragma once

#include <cstdint>
#include <string>

#include "shell/UGUIWindow.h"

class TArea;
class TOrbDxComponent;
class TOrbMainForm;

class TGUIWMReqs : public TGUIWindow {
public:
    TGUIWMReqs();

    void Update() override { Show(); }
    // Leaving the state leaves the buttons as they are.
    void Hide() override {
        ++Hides;
        Shown = false;
    }
    void Init() override;
    void UnInit(bool reset = false) override;

    void Show();
    void ShowAreaDetails(int32_t areaUID);

    void OnAreaClick(TOrbDxComponent& button);
    void OnAreaEnter(TOrbDxComponent& button);
    void OnAreaLeave();

    // Whether the area gets buttons: level 0, an outline picture, and not
    // among the player's areas without decisions.
    static bool Qualifies(const TArea& area);
    // The region's active decision of the player (its index in the
    // decision list) and the turn it was set; false when it has none.
    static bool ActiveDecision(int32_t region, int32_t& decision, int32_t& turn);

    TOrbMainForm* Form = nullptr;
    bool Initialised = false;
    // Number of the last area button pair made, -1 none.
    int32_t LastButton = -1;
};

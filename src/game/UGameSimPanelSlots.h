// What the older stack window's panels hand the game object's click
// handlers from one frame to the next: which special orders a click may
// give, and the system UIDs of the model sheet. Kept beside the game object
// (one process-wide record, reset with the rest) rather than in its class.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/UGameSim.h"

struct TPanelSlots {
    // Per order 1 to 36: its button showed available in the last frame the
    // special-order panel drew, so a click may give the order. The panel
    // clears them all every frame and sets the ones it offers.
    std::array<bool, 37> SpecOrderToggles{};
    // The model sheet: its portrait, its experience marks, then one per
    // ability of the element shown (256); bound with the other system
    // UIDs.
    TSysUIDRun ModelSheetUIDs;
    // The economy lever's resource icons on the map (1024, bound with the
    // other system UIDs) and the merchandise each icon showed in the last
    // frame (-1 when the icon was not drawn), for its tooltip and click.
    TSysUIDRun ResourceUIDs;
    std::vector<int32_t> ResourceMercs;
};
TPanelSlots& PanelSlots();

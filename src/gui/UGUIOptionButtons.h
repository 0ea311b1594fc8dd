// A row of on/off buttons over one of the faction's option pools (the
// military options of the production window, the industrial options of the
// ministry): the buttons' pictures go through data-set entries, a page of
// them shows at a time, and a click follows the option pages' one rule.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/UGlobClasses.h"
#include "gui/UGUIOptionPages.h"

class TFaction;
class TOrbDxComponent;

struct TGUIOptionRow {
    // The pool's game actor UID, the buttons' full name without their
    // number ("GUIMinistryIndustry.img_ProdOption"), the data-set entry of
    // the first button and the number of buttons.
    int32_t PoolUID = 0;
    std::string ButtonName;
    int32_t FirstSlot = 0;
    int32_t Slots = 0;

    // Reads the pool's entries of the faction into indexes (emptied
    // first), clamps the first shown so that the page is full when it can
    // be, and fills the buttons: each shown option's picture by its state,
    // its three hint keys localised and joined by line breaks, the click
    // and the option's index as tag; the buttons left over show "blank"
    // (hidden) and lose hint and click.
    void Fill(TFaction& faction, TIntList& indexes, int32_t& first, int32_t& count,
              const std::function<void(TOrbDxComponent&)>& onClick) const;
    // The click on the option at index i of indexes: an option of fewer
    // than two choices is switched on while the pool allows it and off
    // otherwise; one of more choices opens the multi-choice window. False
    // when the index shows no option or a turn is being resolved.
    bool Click(TFaction& faction, const TIntList& indexes, int32_t i) const;
};

// What the ledger's option pages share (game options, national summary,
// colonial window): an option is an entry of the player's actor pool of one
// game actor, on while the faction's complex actor of that name has a count
// above 0. A click on an option of fewer than two choices asks for it (1
// added to its count) when the faction may request it, else withdraws it
// (1 taken away); one of more choices opens the multi-choice window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UGlobProc.h"

class TFaction;

// The named fields of a pool entry.
struct TGUIOption {
    TActorPoolRec Rec;
    const std::string& ImageName() const { return Rec.TextsA[0]; }
    const std::string& TitleKey() const { return Rec.TextsA[1]; }
    const std::string& TextKey() const { return Rec.TextsA[2]; }
    const std::string& DescKey() const { return Rec.TextsA[3]; }
    const std::string& ActorName() const { return Rec.TextE; }
    int32_t ChoiceCount() const { return Rec.IntsA[1]; }
    const TAssets& Costs() const { return Rec.Assets; }
};

// The entry at that position of the faction's pool; false for a position
// the pool lacks (the pool changed since the page was filled).
bool GUIReadOption(const TFaction& faction, int32_t poolIndex, TGUIOption& option);
// The entry of a page's option i (its pool position in indexes); false for
// an option the page does not have.
bool GUIReadOptionAt(const TFaction& faction, const std::vector<int32_t>& indexes, int32_t i,
                     TGUIOption& option);
// The count of the faction's complex actor of the pool and name.
int32_t GUIOptionBuilt(const TFaction& faction, int32_t pool, const std::string& name);
// The click rule above; "$sndTick" with a count change (sound false: the
// caller plays its own). An option is an order for the coming turn: while
// a turn is being resolved the click is refused (false) and nothing opens.
bool GUIOptionClick(TFaction& faction, int32_t pool, const TGUIOption& option, bool sound = true);
// The option's picture for its state: every "_ON.png" made ".png", the
// extension cut off and kept, then "_ON" or "_OFF" and the extension
// ("Drill_ON.png" off: "Drill_OFF.png").
std::string GUIOptionImage(const std::string& image, bool on);

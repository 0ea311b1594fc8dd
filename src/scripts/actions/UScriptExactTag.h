// The faction of the tag exactly as written (with case, not trimmed), for
// the commands whose tags are compared that way.
#pragma once

#include <string>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "scripts/UScriptEngine.h"

namespace scriptact {

inline TFaction* FactionByExactTag(const TScriptEngine& e, const std::string& tag) {
    return e.Owner && e.Owner->Factions ? e.Owner->Factions->GetFactionByTag(tag, false) : nullptr;
}

}  // namespace scriptact

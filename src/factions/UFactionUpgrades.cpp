// Provisional: the least form of the faction's forced-march modifier that
// the forced-march chance reads, until the one-turn modifiers are built
// here: none.
#include "factions/UFaction.h"

int32_t TFaction::GetForcedMarchMod(const std::string& /*tag*/, int32_t /*area*/) const {
    return 0;
}

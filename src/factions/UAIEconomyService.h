// What the factions ask of the computer player's economy: the three
// economy levels of a faction (money, war supply, conscripts), each 0..6.
// The computer player fills the service at start-up
// (InstallAIEconomyService); until then every level is 6, as for a
// reference of 0. The levels read what the faction requested and bought
// this turn, hence the faction is not const.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Global.h"

class TFaction;

struct TAIEconomyService {
    std::array<int32_t, 3> (*GetEconomyLevels)(TFaction& faction) = nullptr;
};

inline TAIEconomyService& AIEconomyService() {
    return plat::Global<TAIEconomyService>();
}

inline std::array<int32_t, 3> GetEconomyLevels(TFaction& faction) {
    const TAIEconomyService& s = AIEconomyService();
    return s.GetEconomyLevels ? s.GetEconomyLevels(faction) : std::array<int32_t, 3>{6, 6, 6};
}

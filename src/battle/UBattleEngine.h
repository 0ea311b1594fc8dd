// The battle engine of a host: fights the day's battle of a region.
#pragma once

#include <cstdint>

class THost;
class TIntList;

class TBattleEngine {
public:
    explicit TBattleEngine(THost* host) : Host(host) {}

    THost* Host = nullptr;

    // Fights the region's battle of the day and lists the factions that took
    // part; false stops the day's battles. Provisional: no battle is fought
    // yet, so no faction takes part.
    bool CheckBattles(int32_t regionUID, int32_t day, TIntList& factions);
};

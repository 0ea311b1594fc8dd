// Two of the game's modules, which the game object creates and owns: air
// warfare (its battles and tactical support live in UAirBattle.cpp) and the
// diplomacy service.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "factionmods/UColonialModule.h"
#include "foundation/UProfiler.h"

class TFaction;
class TGameSim;
class TSubUnit;

class TAirModule {
public:
    explicit TAirModule(TGameSim* game = nullptr) : Game(game) {}
    TGameSim* Game;
    // Fills every region record's AirFactions: the factions with planes
    // there.
    void CalcAirFactionsList();
    // The air battle of the mission planes and the planes rising against
    // them: a few rounds of duels. Destroyed planes leave the game, and
    // both lists lose every plane destroyed or hit (hit planes abort the
    // mission). Each involved faction hostile to a side leader gets the
    // battle's report as a message. missionKind 0: the day's air missions,
    // 1: tactical support.
    void MakeAirBattle(int32_t regionUID, int32_t turn, int32_t missionKind,
                       std::vector<TSubUnit*>& intercept, std::vector<TSubUnit*>& mission,
                       int32_t day);
    // Tactical air support of the first round of a battle: the engaged
    // factions' planes nearby fight for the sky, then the bombers left
    // strike the enemy's elements. True when it reached the bombing (planes
    // or bombed elements may have left the battle).
    bool PerformTacSupport(int32_t regionUID, int32_t turn, const std::vector<TFaction*>& engaged,
                           int32_t day);
    // The faction's planes within `seekRange` link steps of the region that
    // can fly the mission there, by grade (1 best); `clear` empties the
    // lists first, else a plane keeps its best grade over the calls.
    static void GetMissionPlanes(std::vector<TSubUnit*>& grade1, std::vector<TSubUnit*>& grade2,
                                 bool clear, int32_t seekRange, int32_t regionUID,
                                 TFaction& faction, int32_t missionType,
                                 std::vector<TSubUnit*>& grade3);
};

class TDiploObject;

// The game's diplomacy service: crises, the clean-up of the global list,
// regions handed back at a peace and the diplomacy trace.
class TDiplomacy {
public:
    explicit TDiplomacy(TGameSim* game = nullptr) : Game(game) {}
    TGameSim* Game;
    // The value the game text keeps for the diplomacy model (0 unless a
    // file set it).
    int32_t Value = 0;

    // Starts crises between majors and their rivals (or between the pair
    // given, whose initiator needs its target; a stake region may be
    // given). True when at least one started.
    bool GenerateNewCrisis(TFaction* initiator, TFaction* target, int32_t stakeRegion);
    // From the last item to the first: an item that repeats another (same
    // option and sides, or the reverse sides of a bidirectional option)
    // goes, and so does a war between two factions that made peace, in
    // either direction.
    void RemoveDuplicateItems();
    // What `faction` holds in the regions legitimately `other`'s: its
    // control passes to `other`, and its structures with it.
    void HandOverLegitRegions(TFaction* faction, TFaction* other);
    // The faction's first crisis in effect, or ended (state 9) with a
    // start two turns before the turn.
    TDiploObject* GetActiveCrisis(const TFaction* faction) const;
    TDiploObject* GetEndedCrisis(const TFaction* faction, int32_t turn) const;
    // A host-log line while "Verbosity_Diplo" is on.
    static void DiploLog(const TLogValues& values, int severity, bool flush);
};

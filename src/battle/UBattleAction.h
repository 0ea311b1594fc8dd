// One action of a battle: an element firing at, or assaulting, one element
// of the other side. The record holds what the action's set-up decides for
// both sides; the value and chance steps read it. Plain values only, so an
// action runs on the engine's stack without allocating.
#pragma once

#include <cmath>
#include <cstdint>

#include "foundation/UGlobClasses.h"

class TBattlePlanDef;
class TGroup;
class TStructure;
class TSubUnit;
class TTerrainDef;

struct TBattleAction {
    // ---- The action's arguments ---------------------------------------------
    TSubUnit* Attacker = nullptr;
    TSubUnit* Receiver = nullptr;
    // Above 0 the attacker fires at range; 0 or less it assaults.
    int32_t Range = 0;
    int32_t Round = 0;
    const TTerrainDef* Terrain = nullptr;
    int32_t Weather = 0;
    // The region's main structure when the battleground is the fort or the
    // city ground, else none.
    TStructure* Structure = nullptr;
    int32_t Occupancy = 0;

    // ---- Set up for the action ----------------------------------------------
    const TBattlePlanDef* AttackerPlan = nullptr;
    const TBattlePlanDef* ReceiverPlan = nullptr;
    TBattleBonusAbiDesc AttackerBonus, ReceiverBonus;
    bool StructureIsAttackers = false;
    bool StructureIsReceivers = false;
    // Which column of the ground's effects each side reads.
    bool AttackerAttacking = false;
    bool ReceiverAttacking = false;
    int32_t FortLevel = 1;
    // The ground's effects: fire percentages, protection and troop quality
    // points, for the attacking and the defending column.
    int32_t AttackerFireAtk = 100, AttackerFireDef = 100;
    int32_t ReceiverProtAtk = 0, ReceiverProtDef = 0;
    int32_t AttackerTerrainTQAtk = 0, AttackerTerrainTQDef = 0;
    int32_t ReceiverTerrainTQAtk = 0, ReceiverTerrainTQDef = 0;
    int32_t WindGaugeCoeff = 100;
    int32_t EntrenchLevel = 0;
    int32_t EntrenchAssaultPenalty = 0;

    // ---- The action's values and chances ------------------------------------
    // At range the attacker's fire and the receiver's protection; in an
    // assault both sides' troop quality and assault strength.
    double FireValue = 0, ProtValue = 0;
    double AssaultTQ = 0, AssaultValue = 0;
    double ReceiverTQ = 0, ReceiverAssault = 0;
    // Percentages: the attacker's chance to hit or to carry the assault,
    // and the receiver's chance to strike back.
    double HitChance = 0, CounterChance = 0;

    // ---- The strikes ----------------------------------------------------------
    // The rolls (0 when not rolled) and whether each side hit.
    int32_t HitRoll = 0, CounterRoll = 0;
    bool AttackerHit = false, ReceiverHit = false;
};

// Two decimals, halves up. Flooring rather than truncating keeps a negative
// value that already has two decimals unchanged (-2.5 stays -2.5 instead of
// becoming -2.49).
inline double RoundTwoDecimals(double x) {
    return std::floor(x * 100 + 0.5) / 100;
}

// The receiver's stack ambushes the attacker's: its ambush order and a
// surprise above the attacker's counter-surprise.
bool Ambushes(const TGroup& receiver, const TGroup& attacker);

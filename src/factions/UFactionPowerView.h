// What one faction sees of the forces on the map while the computer player
// evaluates its theaters: its stance towards each other faction, asked of
// the diplomacy once, and the units of every region read once, so that the
// theater and region sums walk neither the groups nor the treaties again.
//
// Neither object follows the game: each is built for a stretch of work that
// changes none of what it read (no unit, group, move or treaty changes
// while the faction's theaters are set up), and is dropped at its end; a
// later stretch builds a new one. Their answers are those of the faction's
// IsEnemy and IsFriend and of the region table's power and strength
// services, which they share their sums with.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "foundation/UGlobClasses.h"

class TFaction;
class TGroup;
class TRegionCmns;
class TStackMaxCohesion;
class TUnit;

class TFactionStances {
public:
    explicit TFactionStances(const TFaction& faction);

    const TFaction& Faction() const { return faction_; }
    // The faction's IsEnemy (its IsHostile) towards the other.
    bool IsEnemy(const TFaction* other) { return (of(other) & Enemy) != 0; }
    // A friend as the strength queries count one: the faction itself, or a
    // faction its IsFriend names.
    bool IsFriend(const TFaction* other) { return (of(other) & Friend) != 0; }
    // The faction's IsFriendByUID of the other's UID (the area powers' test).
    bool IsFriendByUID(const TFaction* other) { return (of(other) & FriendByUID) != 0; }

private:
    enum : uint8_t { Known = 1, Enemy = 2, Friend = 4, FriendByUID = 8 };
    uint8_t of(const TFaction* other);

    const TFaction& faction_;
    std::unordered_map<const TFaction*, uint8_t> known_;
};

// A stack's units as the area powers count them: each unit's model type
// and arrival, and its whole power (TUnit::CalcPower truncated, through the
// stack's memo of its elements), worked out the first time a sum counts the
// unit. Read for a stretch of work that changes none of the stack's units.
class TStackPowers {
public:
    explicit TStackPowers(TGroup& group);
    ~TStackPowers();
    TStackPowers(const TStackPowers&) = delete;
    TStackPowers& operator=(const TStackPowers&) = delete;

    struct TUnitFacts {
        const TUnit* Unit;
        int64_t Power;
        int32_t ModelType;
        int32_t Fixing;
        bool PowerKnown;
    };
    std::vector<TUnitFacts>& Units() { return units_; }
    int64_t PowerOf(TUnitFacts& facts);
    // The whole powers of the stack's units of the model type, summed.
    int64_t ModelPower(int32_t modelType);

private:
    TGroup& group_;
    std::vector<TUnitFacts> units_;
    std::unique_ptr<TStackMaxCohesion> stack_;
};

// The units' powers kept over the computer player's pass of one turn, so
// that each stack's units are read and their powers worked out once for the
// pass and not once for every faction that counts them. A faction's run
// changes its own stacks (resets, splits, merges, new units) and nobody
// else's: while a faction runs its stacks are never kept, and what was kept
// of them is forgotten when its run begins and again when it ends. Nothing
// else may change a unit, a stack or a faction's morale while the memo
// lives.
class TUnitPowerMemo {
public:
    TUnitPowerMemo();
    ~TUnitPowerMemo();
    TUnitPowerMemo(const TUnitPowerMemo&) = delete;
    TUnitPowerMemo& operator=(const TUnitPowerMemo&) = delete;

    // The faction's run begins (its stacks are answered no more) and ends.
    void BeginRun(int32_t factionUID);
    void EndRun();
    // The stack's powers; nil for a stack of the running faction or of no
    // faction, which the caller works out itself.
    TStackPowers* StackOf(TGroup& group);

private:
    // The one place that drops what was kept: every run's start and end.
    void forget(int32_t factionUID);

    struct TKept {
        const TGroup* Group;
        int32_t FactionUID;
        std::unique_ptr<TStackPowers> Powers;
    };
    // By the stack's UID; the stack's address tells a group made anew under
    // a reused UID or address from the one that was kept.
    std::unordered_map<int32_t, TKept> stacks_;
    int32_t running_;
};

class TRegionPowerView {
public:
    // The arrival weights of an area's power: the units due in 5 or more,
    // 4, 3, 2 and 1 turns (ready units count whole).
    using TWeights = std::array<int32_t, 5>;

    // With `shared`, the powers of other factions' units come from the
    // pass's memo, which must outlive the view.
    TRegionPowerView(const TRegionCmns& table, const TFaction& faction,
                     TUnitPowerMemo* shared = nullptr);
    ~TRegionPowerView();
    TRegionPowerView(const TRegionPowerView&) = delete;
    TRegionPowerView& operator=(const TRegionPowerView&) = delete;

    TFactionStances& Stances() { return stances_; }
    // TRegionCmns::GetOwnedPowerInArea, GetFriendlyPowerInArea and
    // GetEnemyPowerInArea for the faction.
    int32_t OwnedPowerInArea(const TIntList& regions, const TWeights& weights, int32_t modelType);
    int32_t FriendlyPowerInArea(const TIntList& regions, const TWeights& weights,
                                int32_t modelType);
    int32_t EnemyPowerInArea(const TIntList& regions, const TWeights& weights, int32_t modelType);
    // TRegionCmns::GetAlliedStrength and GetEnemyStrength for the faction.
    int32_t AlliedStrength(int32_t regionUID, int32_t kind);
    int32_t EnemyStrength(int32_t regionUID, bool entrenchment, int32_t fogBits, int32_t kind);
    // The unit's power (TUnit::CalcPower, truncated) through its stack's
    // memo, as the area powers count it.
    int64_t UnitPower(TGroup& group, const TUnit& unit);
    // The powers of the stack's units of the model type, summed as
    // UnitPower gives them.
    int64_t ModelPower(TGroup& group, int32_t modelType);

private:
    // A stack of a region as the area powers count it: its units and its
    // faction's stance.
    struct TRegionStack {
        TStackPowers* Powers;
        uint8_t Sides;
    };
    enum : uint8_t { OwnSide = 1, FriendSide = 2, EnemySide = 4 };
    TStackPowers& stackOf(TGroup& group);
    std::vector<TRegionStack>& stacksOf(int32_t regionUID);
    int32_t powerInArea(uint8_t side, const TIntList& regions, const TWeights& weights,
                        int32_t modelType);
    // One region's part of an area's power: its units of the side and model
    // type, each weighted by its arrival with the fraction dropped unit by
    // unit.
    int64_t regionPower(int32_t regionUID, uint8_t side, const TWeights& weights,
                        int32_t modelType);

    const TRegionCmns& table_;
    TFactionStances stances_;
    TUnitPowerMemo* shared_;
    // The faction as the area powers find it by UID; friends and enemies
    // count nothing without it.
    const TFaction* listed_;
    std::vector<std::vector<TRegionStack>> units_;
    std::vector<uint8_t> read_;
    // Each region's part of an area's power, by the sum asked for (side,
    // model type, arrival weights: a theater set-up asks a handful), worked
    // out the first time an area holds the region: the theaters overlap and
    // each asks nine sums of the same regions. Like the units, it lives as
    // long as the view.
    struct TRegionSums {
        uint8_t Side;
        int32_t ModelType;
        TWeights Weights;
        std::vector<int64_t> Power;  // by region UID; Unknown until summed
    };
    static constexpr int64_t Unknown = std::numeric_limits<int64_t>::min();
    std::vector<TRegionSums> sums_;
    // The stacks the pass's memo does not keep (the running faction's, or
    // all without a memo), for this view alone.
    std::unordered_map<const TGroup*, std::unique_ptr<TStackPowers>> stacks_;
};

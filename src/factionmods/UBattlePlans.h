// The battle plans chosen for the battle being fought: one plan per round
// and side with the outcome counts of each, and the roll that decides
// whether a plan succeeds, fails or is countered. Sides are seen from the
// human player: the player side is the side friendly to the game's player
// faction. The battle engine owns one; every battle summary keeps the
// plans of its battle (its "BPL" text).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TBattlePlanDef;
class TGroup;
class TSubUnit;

// 0 the player side, 1 the other side.
enum TBattlePlanSide : int32_t { bpsPlayer = 0, bpsOther = 1 };

struct TBattlePlanInfo {
    int32_t PlanUID = 0;
    int32_t Successes = 0, Failures = 0, Counters = 0;
};

class TBattlePlans {
public:
    TBattlePlans();

    std::vector<int32_t> PlayerPlans, OtherPlans;
    // Per round index (rounds per day long).
    std::vector<int32_t> PlayerSuccesses, PlayerFailures, PlayerCounters;
    std::vector<int32_t> OtherSuccesses, OtherFailures, OtherCounters;

    void Clear();
    void ClearPlayerSide();
    void ClearOtherSide();
    int32_t AddPlayerPlan(int32_t planUID);
    int32_t AddOtherPlan(int32_t planUID);
    // Plans of the side from the round index to the end set to 0.
    void ClearFrom(int32_t round, int32_t side);
    void AddOutcome(int32_t round, int32_t side, int32_t successes, int32_t failures,
                    int32_t counters);
    TBattlePlanInfo GetPlanInfo(int32_t round, int32_t side) const;
    // None with no chosen plans.
    TBattlePlanDef* GetPlanDef(int32_t round, int32_t side) const;
    TBattlePlanDef* GetPlanDefForGroup(int32_t round, const TGroup& group) const;
    TBattlePlanDef* GetPlanDefForElement(int32_t round, const TSubUnit& element,
                                         bool familyCheck) const;
    // 1 success, 0 failure (also without a plan), -1 countered. The other
    // side's plan counts only when the group of the prevailing enemy leader
    // in the group's region last succeeded with its plan.
    int32_t ResolvePlan(int32_t round, int32_t side, TGroup& group, const TSubUnit* leader);
    // The side of a faction: player when it is friendly to the player's.
    static int32_t SideOfFaction(int32_t factionUID);

    std::string Serialize() const;
    void UnSerialize(const std::string& text);

private:
    int32_t roundsPerDay_ = 0;
    void clearSide(std::vector<int32_t>& plans, std::vector<int32_t>& successes,
                   std::vector<int32_t>& failures, std::vector<int32_t>& counters);
    // The index clamped to the arrays and to the side's own list; -1 when
    // the side has no plan.
    int32_t clampedIndex(int32_t round, int32_t side) const;
    const std::vector<int32_t>& plans(int32_t side) const {
        return side == bpsPlayer ? PlayerPlans : OtherPlans;
    }
};

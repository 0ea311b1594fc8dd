/*
 * Keeps each side's plan per round with its outcome counts, and decides by a roll whether a plan
 * works. Plans are appended in round order, so a position in a list is the round index.
 * ResolvePlan looks up the plan, rolls, books the result through AddOutcome and, unless it
 * succeeded, blanks the side's later rounds with ClearFrom. Clearing also sizes the counters, so
 * it has to come before outcomes are added, which the constructor ensures.
 */
#include "factionmods/UBattlePlans.h"

#include <algorithm>

#include "factionmods/UBattleLog.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UModel.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

TBattlePlans::TBattlePlans() {
    Clear();
}

void TBattlePlans::Clear() {
    ClearPlayerSide();
    ClearOtherSide();
}

// The plan list becomes empty, whereas the counters get one zero per round of the day. At least
// one round is assumed, so index 0 exists and the upper bound of the clamps cannot fall below 0.
void TBattlePlans::clearSide(std::vector<int32_t>& plans, std::vector<int32_t>& successes,
                             std::vector<int32_t>& failures, std::vector<int32_t>& counters) {
    // A rule changed since the last clear takes effect now.
    roundsPerDay_ = std::max<int32_t>(1, Settings().cbtNbRoundsPerDay);
    const auto n = static_cast<size_t>(roundsPerDay_);
    plans.clear();
    successes.assign(n, 0);
    failures.assign(n, 0);
    counters.assign(n, 0);
}

void TBattlePlans::ClearPlayerSide() {
    clearSide(PlayerPlans, PlayerSuccesses, PlayerFailures, PlayerCounters);
}

void TBattlePlans::ClearOtherSide() {
    clearSide(OtherPlans, OtherSuccesses, OtherFailures, OtherCounters);
}

// Returns the round index the plan was given. The list itself is not limited: plans beyond the
// rounds of a day are stored, but lookups and Serialize do not reach them.
int32_t TBattlePlans::AddPlayerPlan(int32_t planUID) {
    PlayerPlans.push_back(planUID);
    return static_cast<int32_t>(PlayerPlans.size()) - 1;
}

int32_t TBattlePlans::AddOtherPlan(int32_t planUID) {
    OtherPlans.push_back(planUID);
    return static_cast<int32_t>(OtherPlans.size()) - 1;
}

// Entries are zeroed and not erased, so the list keeps its length. A negative round blanks the
// whole list, and one past the end does nothing.
void TBattlePlans::ClearFrom(int32_t round, int32_t side) {
    std::vector<int32_t>& list = side == bpsPlayer ? PlayerPlans : OtherPlans;
    for (size_t i = static_cast<size_t>(std::max(0, round)); i < list.size(); ++i) list[i] = 0;
}

void TBattlePlans::AddOutcome(int32_t round, int32_t side, int32_t successes, int32_t failures,
                              int32_t counters) {
    // An out-of-range round is booked on the nearest one: with 6 rounds a day, round 9 counts in
    // slot 5.
    const auto i = static_cast<size_t>(std::clamp(round, 0, roundsPerDay_ - 1));
    if (side == bpsPlayer) {
        PlayerSuccesses[i] += successes;
        PlayerFailures[i] += failures;
        PlayerCounters[i] += counters;
    } else {
        OtherSuccesses[i] += successes;
        OtherFailures[i] += failures;
        OtherCounters[i] += counters;
    }
}

int32_t TBattlePlans::clampedIndex(int32_t round, int32_t side) const {
    // Each side is bounded by its own list: one side may have been cleared
    // or read shorter than the other.
    const auto& list = plans(side);
    // The player list is tested for both sides: while it is empty, the other side's plans are not
    // reported either.
    if (PlayerPlans.empty() || list.empty()) return -1;
    // The last plan stands in for the rounds after it. With 6 rounds a day and 3 plans, round 5
    // gives index 2.
    const int32_t last =
        std::min<int32_t>(roundsPerDay_ - 1, static_cast<int32_t>(list.size()) - 1);
    return std::clamp(round, 0, last);
}

// Without a plan the result is all zeros, so a caller cannot tell that case from a stored plan 0
// with no outcomes.
TBattlePlanInfo TBattlePlans::GetPlanInfo(int32_t round, int32_t side) const {
    TBattlePlanInfo info;
    const int32_t i = clampedIndex(round, side);
    if (i < 0) return info;
    const auto k = static_cast<size_t>(i);
    info.PlanUID = plans(side)[k];
    info.Successes = side == bpsPlayer ? PlayerSuccesses[k] : OtherSuccesses[k];
    info.Failures = side == bpsPlayer ? PlayerFailures[k] : OtherFailures[k];
    info.Counters = side == bpsPlayer ? PlayerCounters[k] : OtherCounters[k];
    return info;
}

TBattlePlanDef* TBattlePlans::GetPlanDef(int32_t round, int32_t side) const {
    const int32_t i = clampedIndex(round, side);
    const TBattlePlanDefs* defs = BattlePlanDefsOrNull();
    if (i < 0 || !defs) return nullptr;
    return defs->Get(plans(side)[static_cast<size_t>(i)]);
}

// Without a game or a player faction, each faction counts as the other side.
int32_t TBattlePlans::SideOfFaction(int32_t factionUID) {
    TGameSim* game = GameSim();
    const TFaction* player = game ? game->PlayerFaction : nullptr;
    if (!player) return bpsOther;
    if (player->GetUID() == factionUID) return bpsPlayer;
    return player->IsFriendByUID(factionUID) ? bpsPlayer : bpsOther;
}

TBattlePlanDef* TBattlePlans::GetPlanDefForGroup(int32_t round, const TGroup& group) const {
    return GetPlanDef(round, SideOfFaction(group.FactionUID));
}

// Null has two meanings here: there is no plan, or, with familyCheck, the plan does not allow the
// element's family.
TBattlePlanDef* TBattlePlans::GetPlanDefForElement(int32_t round, const TSubUnit& element,
                                                   bool familyCheck) const {
    const TFaction* f = element.GetFaction();
    TBattlePlanDef* plan = GetPlanDef(round, SideOfFaction(f ? f->GetUID() : -1));
    if (plan && familyCheck && !plan->AllowsFamily(element.GetFamily())) return nullptr;
    return plan;
}

// Starts from the plan's base chance, adds the counter, leader and cohesion adjustments, and
// compares the sum with one roll. With base 60 and a counter value of -20 the chance is 40: a roll
// of 30 succeeds, 50 is countered because 60 would have sufficed, and 70 fails. The call changes
// the group's cohesion and the side's plans, so it should run once per plan and round.
int32_t TBattlePlans::ResolvePlan(int32_t round, int32_t side, TGroup& group,
                                  const TSubUnit* leader) {
    const TBattlePlanDef* p = GetPlanDef(round, side);
    if (!p) return 0;
    const TBattlePlanDef* q = GetPlanDef(round, side == bpsPlayer ? bpsOther : bpsPlayer);
    bool qCounts = false;
    if (q) {
        const TGameSim* game = GameSim();
        const TSubUnit* enemy =
            game && game->RegionCmns
                ? game->RegionCmns->GetPrevailingLeader(group.GetFaction(), group.StartSubSpace, 3)
                : nullptr;
        const TGroup* enemyGroup = enemy ? enemy->GetGroup() : nullptr;
        qCounts = enemyGroup && enemyGroup->PlanResult == 1;
    }
    int32_t chance = p->SuccessBase;
    int32_t d = 0;
    // q is not null here, since qCounts can become true just inside the block that tested q.
    if (qCounts && q->IsCounterTo(p->UID)) {
        d = q->CounterValue;
        chance = SaturatingAdd(chance, d);
    }
    if (leader) {
        // Posture 0 uses the offensive rating, other postures the defensive one. The low limit is
        // tested first and wins if the limits overlap; a rating between them changes nothing, and
        // neither does a missing leader.
        const int32_t e = group.Posture == 0 ? leader->Offensive() : leader->Defensive();
        if (p->SuccessLdrLowLevel >= e)
            chance = SaturatingAdd(chance, p->SuccessLdrLowValue);
        else if (e >= p->SuccessLdrHighLevel)
            chance = SaturatingAdd(chance, p->SuccessLdrHighValue);
    }
    const int32_t h = group.GetCohesionPercent();
    if (h <= p->SuccessCohLowLevel)
        chance = SaturatingAdd(chance, p->SuccessCohLowValue);
    else if (h >= p->SuccessCohHighLevel)
        chance = SaturatingAdd(chance, p->SuccessCohHighValue);

    const int32_t roll = Dice(100);
    if (chance >= roll) {
        AddOutcome(round, side, 1, 0, 0);
        group.AddCohesion(p->OwnCohSuccess);
        return 1;
    }
    // Adding d back out tells whether the counter alone spoiled the plan, which takes a negative
    // d. The 64-bit subtraction cannot overflow.
    if (static_cast<int64_t>(chance) - d >= roll) {
        AddOutcome(round, side, 0, 0, 1);
        group.AddCohesion(p->OwnCohCountered);
        // The plan of the current round stays in the list; the rounds after it are given up.
        ClearFrom(round + 1, side);
        return -1;
    }
    AddOutcome(round, side, 0, 1, 0);
    group.AddCohesion(p->OwnCohFail);
    ClearFrom(round + 1, side);
    return 0;
}

// Writes eight words per round, the player side's four first. The player list sets the number of
// rounds, so "BPL" is written when it is empty, even if the other side has plans. One player
// success with plan 3 and no opposing plan gives "3|1|0|0|0|0|0|0|".
std::string TBattlePlans::Serialize() const {
    std::string out;
    const size_t n = std::min<size_t>(PlayerPlans.size(), static_cast<size_t>(roundsPerDay_));
    auto add = [&out](int32_t v) {
        out += std::to_string(v);
        out += '|';
    };
    for (size_t i = 0; i < n; ++i) {
        add(PlayerPlans[i]);
        add(PlayerSuccesses[i]);
        add(PlayerFailures[i]);
        add(PlayerCounters[i]);
        add(i < OtherPlans.size() ? OtherPlans[i] : 0);
        add(OtherSuccesses[i]);
        add(OtherFailures[i]);
        add(OtherCounters[i]);
    }
    return out.empty() ? "BPL" : out;
}

void TBattlePlans::UnSerialize(const std::string& text) {
    Clear();
    // Eight one-digit words with their bars take 16 characters, so a text of up to 12 cannot hold
    // a pack. It leaves the plans empty without an error.
    if (text == "BPL" || text.size() <= 12) return;
    const int words = CountFields(text, '|');
    // A refused text leaves the plans empty and not as they were before, because Clear has already
    // run.
    if (words % 8 != 0) {
        AddToLog(
            {"TBattlePlans.UnSerialize", "Data must be in pack of 8, exiting, data were", text},
            lsError, loPadFirst, MainChannel);
        return;
    }
    const std::vector<std::string> w = SplitFieldsMerged(text, '|');
    auto word = [&w](size_t i) { return i < w.size() ? TBattleLog::TextInt(w[i]) : 0; };
    const size_t packs = static_cast<size_t>(words / 8);
    for (size_t k = 0; k < packs; ++k) {
        // The arrays hold one day of rounds; a longer text (never written by
        // this program) keeps its first packs.
        if (k >= static_cast<size_t>(roundsPerDay_)) {
            AddToLog({"TBattlePlans.UnSerialize", "More packs than rounds per day, kept:",
                      roundsPerDay_, "of", static_cast<int32_t>(packs)},
                     lsError, loPadFirst, MainChannel);
            break;
        }
        // Pack 2 starts at word 16. The plans are appended, but the counters are set by index, as
        // Clear has already given them their length.
        const size_t b = k * 8;
        PlayerPlans.push_back(word(b));
        PlayerSuccesses[k] = word(b + 1);
        PlayerFailures[k] = word(b + 2);
        PlayerCounters[k] = word(b + 3);
        OtherPlans.push_back(word(b + 4));
        OtherSuccesses[k] = word(b + 5);
        OtherFailures[k] = word(b + 6);
        OtherCounters[k] = word(b + 7);
    }
}

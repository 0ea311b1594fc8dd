// The operation checks of the main attack-defence pass: how well a group
// suits attacking or defending a region, and which group (and helper) is
// given the task. The search widens from the region itself to its
// neighbours, to the theater within a few steps and, last, to its core.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ai/UAIEngine.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAgendaDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UWeather.h"

namespace {

// The fitness at which the search stops looking farther.
constexpr int32_t GoodFitness = 80;
// A group (with its helper) must reach this share of the minimum.
constexpr int32_t PairSharePercent = 120;

// Candidates by fitness, highest first; equal fitness the higher UID first.
void sortCandidates(std::vector<std::pair<int32_t, int32_t>>& candidates) {
    // The UID breaks ties, so the ranking does not depend on the order in which regions were
    // scanned. With (UID, fitness) pairs (7, 60), (9, 60) and (3, 75) the result is 3, 9, 7.
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first > b.first;
    });
}

}  // namespace

// Gathers what is the same for every group rated against this region, so a search over many groups
// asks for it once. Two answers are left open here and filled in by rateFitness when first needed:
// the top-need record and the count of enemy groups.
TAIEngine::TFitnessTarget TAIEngine::fitnessTarget(TFaction& faction, TArea& theater,
                                                   TRegion& region) const {
    TFitnessTarget t;
    t.Region = &region;
    const int32_t R = region.UID;
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    const TFaction* owner = commons ? commons->GetOwner(R) : nullptr;
    // A region without an owner counts as not hostile; with no need either, rateFitness then gives
    // it 0.
    t.OwnerHostile = owner && faction.IsHostile(owner);
    t.TopNeedUID = theater.MaxNeedRegion;
    t.Strategic = commons && commons->GetStrategicValue(&faction, R, false) > 0;
    t.Fort = region.GetFort() != nullptr;
    const TWeather* weather = GameSim ? GameSim->Weather.get() : nullptr;
    t.Harshness = weather ? weather->GetHarshness(R) : 0;
    return t;
}

// For a single question about one group. It gathers the region's facts anew on each call, so a
// loop over groups should build them once and call rateFitness, as CheckRegionForOperation does.
int32_t TAIEngine::GetGroupFitness(TFaction& faction, TArea& theater, TRegion& region, int32_t type,
                                   TGroup& group, int32_t extraPower) {
    TFitnessTarget target = fitnessTarget(faction, theater, region);
    return rateFitness(faction, target, type, group, extraPower);
}

// Returns a whole number, where 0 means unsuitable. The ratio of power to need comes first, then
// the lift and cap of the size class, then the discard limit, and only then travel and weather.
// Those last cuts can bring the result below the discard limit, which is why
// ScanRegionForOperation compares with the minimum again.
int32_t TAIEngine::rateFitness(TFaction& faction, TFitnessTarget& target, int32_t type,
                               TGroup& group, int32_t extraPower) {
    const TSettings& s = Settings();
    TRegion& region = *target.Region;
    const int32_t R = region.UID;
    if (!group.CanEnterRegion(R, true)) return 0;
    TRegion::TAIValues& v = region.AI();
    // This writes through a reference into the region's own record, so later readers also see 0
    // instead of a negative need.
    if (v.AINeed < 0) v.AINeed = 0;
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    const bool ownerHostile = target.OwnerHostile;
    if (v.AINeed == 0 && !ownerHostile) return 0;
    // The helper's power arrives as extraPower. The sum saturates, so two huge values cannot wrap
    // to a negative power and be turned away below.
    const int32_t power = SaturatingAdd(group.GetPowerWithChildHQs(1), extraPower);
    if (power <= 0) return 0;
    const int32_t need = v.AINeed;
    // Default for when no top-need record is found: one above the group's power, so "power >=
    // need" and "need >= bar" cannot both hold, short of the saturation limit. With a record, the
    // bar is 90 percent of the theater's top need: 250 gives 225.
    int32_t bar = SaturatingAdd(power, 1);
    if (target.TopNeedUID >= 0) {
        // Looked for again while missing: the far search makes records.
        if (!target.TopNeed) target.TopNeed = faction.Regions.Fetch(target.TopNeedUID, false);
        if (target.TopNeed)
            bar = static_cast<int32_t>(int64_t{target.TopNeed->AIValues().AINeed} * 90 / 100);
    }
    // The size class caps the fitness of a group that fits the task well.
    const int32_t c1 = group.GetCombatUnitCount(true);
    const int32_t c0 = group.GetCombatUnitCount(false);
    const int32_t s0 = group.GetSupportUnitCount(false);
    const int32_t m1 = s.ldrCommandMaximaRank1 / 2;
    const int32_t m2 = s.ldrCommandMaximaRank2 / 2;
    const bool strategic = target.Strategic;
    // The first match wins, so the order of the branches counts: a group with c1 equal to m1 takes
    // 65, not 50. An attacker strong enough for the need reaches the last two branches only with
    // more than m2 units or with more support than combat units. A class of 0 means neither lift
    // nor cap.
    int32_t sizeClass = 0;
    if (c1 <= m1 && s0 <= c0 && power >= need)
        sizeClass = 65;
    else if (m1 <= c1 && c1 <= m2 && s0 <= c0 && power >= need)
        sizeClass = 50;
    else if (type == 2 && strategic && c1 <= m1 && s0 <= c0)
        sizeClass = 65;
    else if (type == 2 && target.Fort && m1 <= c1 && c1 <= m2)
        sizeClass = 65;
    else if (type == 1 && power >= need && need >= bar)
        sizeClass = 65;
    else if (type == 1 && power >= need && strategic)
        sizeClass = 75;
    // The need as this group sees it: its fire in the region's terrain
    // makes the same enemy larger or smaller.
    double basis = need;
    if (!group.IsGHQStack()) {
        // The modifier is a percentage: a need of 100 looks like 125 at a fire of 80 and like 80
        // at a fire of 125. The floor of 1 keeps a zero modifier from dividing by zero.
        const int32_t fire = type == 2 ? group.GetAvgDEFFireMod(R) : group.GetAvgATKFireMod(R);
        basis = RoundHalfEven(static_cast<double>(need) / std::max(1, fire) * 100.0);
    }
    // Surplus power lowers the fitness, but less than in proportion: need 100 against power 200
    // gives about 59, not 50. Without a surplus it is a plain share of the basis, so power 60
    // against 100 gives 60. That share can pass 100 when good terrain makes the basis smaller than
    // the power.
    double f = power > need ? std::pow(static_cast<double>(need), 0.75) /
                                  std::pow(static_cast<double>(power), 0.75)
                            : power / std::max(1.0, basis);
    f *= 100;
    // A defender already standing in the region gets 35 percent more, which favours staying over
    // marching in from elsewhere.
    if (R == group.StartSubSpace && type == 2) f = f * 135 / 100;
    // Counted at most once per target, since the answer is kept in the shared facts; a negative
    // value marks it as not asked yet. The test below skips the count when the owner is hostile
    // anyway.
    const auto enemyGroups = [&] {
        if (target.EnemyGroups < 0)
            target.EnemyGroups =
                commons ? commons->GetEnemyGroupsNb(0, faction.GetUID(), false, 0, R) : 0;
        return target.EnemyGroups;
    };
    // Squaring as a percentage punishes weak groups hardest: 90 becomes 81, while 60 becomes 36.
    if (power < basis && (ownerHostile || enemyGroups() > 0)) f = f * f / 100;
    // The class both lifts and limits. With a class of 65, a fitness of 30 becomes 60, while 40
    // and 90 both end at 65.
    if (sizeClass > 0) f = std::min(f * 200 / 100, static_cast<double>(sizeClass));
    // Discarding comes before the path cost because that question may need a full path search. A
    // type other than 1 or 2 also ends here with 0.
    if ((type == 2 && f < s.aiGGF_FitDiscardDef) || (type == 1 && f < s.aiGGF_FitDiscardAtk) ||
        (type != 1 && type != 2))
        return 0;
    const int32_t cost = GetPathCost(group, R, true, false, false);
    if (cost >= ImpassablePathCost) return 0;
    const TWeather* weather = GameSim ? GameSim->Weather.get() : nullptr;
    // Each call rounds to a whole number, so the cuts add up in steps: 65 at harshness 1 becomes
    // 52, and a second such cut makes it 42. An attacker pays for the weather where it starts as
    // well as at the target, a defender for the target alone.
    const auto harsh = [&](int32_t h) {
        if (h == 1) f = RoundHalfEven(f * 80 / 100);
        if (h == 2) f = RoundHalfEven(f * 60 / 100);
    };
    if (type == 1) harsh(weather ? weather->GetHarshness(group.StartSubSpace) : 0);
    harsh(target.Harshness);
    const int32_t days = DaysPerTurn();
    // A trip within one turn costs nothing, and a longer one only if it outlasts the supplies or
    // takes three turns or more. With 30-day turns, a cost of 75 is 2.5 turns; at an autonomy of 2
    // the 45 days past the first turn are charged. A penalty of 20 percent then takes a fitness of
    // 50 to 40 and, for the half turn, to 36.
    if (cost > days &&
        (static_cast<double>(cost) / days > group.GetSupplyAutonomy(0) || cost >= 3 * days))
        f = DecayByTravelTime(cost - days, s.aiGGF_LandGroupTimePen, f);
    // Fractions are cut off, so 79.9 becomes 79 and stays below GoodFitness.
    return static_cast<int32_t>(std::trunc(f));
}

// Rates the groups standing in one region and returns the best that reaches the minimum, or null.
// Weaker groups are recorded too, zeros included, because the pairing step and the choice of a
// helper draw on them. The candidate list grows across calls within one search.
TGroup* TAIEngine::ScanRegionForOperation(TFaction& faction, TOperationCheck& check,
                                          TRegion& standing, int32_t& best) {
    // Reset on every call, so the caller must compare it with check.Best itself to keep the best
    // over several regions.
    best = 0;
    TGroup* chosen = nullptr;
    TRegion& target = *check.Target;
    const bool waterTarget = RegionDefs().IsWater(target.UID);
    // Runs backwards, so that a group dropped by KillGroup does not shift the indexes still to be
    // visited.
    for (int32_t i = standing.Groups.Count() - 1; i >= 0; --i) {
        TGroup* g = standing.Groups.Get(i);
        if (!g) continue;
        if (g->Count() == 0) {
            faction.KillGroup(g, true);
            continue;
        }
        if (g->GetKind() == 2 && !waterTarget) continue;
        if (g->Agendas.MaxLock() >= 1000) continue;
        if (check.Type == 2 && g->Agendas.BestByValue(agGarrison)) continue;
        if (g->AreUnitsInProfileA()) continue;
        if (check.Type == 2 && g->AreUnitsInFamilySet()) continue;
        if (!LeaderAgentAllowsRegion(faction.AIGuide.Agents, *g, target.UID)) continue;
        int32_t f = rateFitness(faction, check.Facts, check.Type, *g, 0);
        // The first two agendas with a lock of 100 or more are free, and each further one takes 5
        // points: four of them turn 60 into 50.
        const int32_t bound = g->Agendas.CountLockAtLeast(100);
        if (bound > 2) f += (bound - 2) * -5;
        f = std::max(0, f);
        check.Candidates.emplace_back(g->UID, f);
        check.Rated[g->UID] = g;
        // An equal fitness replaces the earlier choice, so among equals the group with the lowest
        // index in the list wins.
        if (f >= best && f >= check.Minimum) {
            best = f;
            chosen = g;
        }
    }
    return chosen;
}

// Needs check.Best to be set beforehand: it becomes the weight of the agenda and decides whether a
// helper is looked for.
void TAIEngine::AssignOperation(TFaction& faction, TOperationCheck& check, TGroup& group,
                                TGroup* helper) {
    TRegion& target = *check.Target;
    const TRegion::TAIValues& v = target.AIValues();
    AgendaDesc desc;
    TAIAgenda::InitDesc(desc);
    const int32_t turn = GameSim ? GameSim->Turn : 0;
    // The template goes in first, so the owner, target, value and weight set below take precedence
    // over it.
    if (const TAgendaDefs* defs = AgendaDefsOrNull())
        defs->InitAIADesc(check.Type == 2 ? "Defend_Region" : "Attack_Region", desc, turn);
    desc.OwnerUID = group.UID;
    desc.BaseValue = std::min(500, v.AISelfVal);
    desc.TargetRegion = target.UID;
    desc.Weight = check.Best;
    TAIAgenda* agenda = group.Agendas.AddFromDesc(desc);
    AILog({"CheckRegionForOperation", group.GetAIDescription(), "Fitness", agenda->Weight,
           "PickVal", v.AIPickVal, "SelfVal", v.AISelfVal, "AINeed", v.AINeed});
    AILog({agenda->Describe()});
    // A helper is sought only if the caller brought none and the group alone stays below
    // GoodFitness.
    if (!helper && !check.Candidates.empty() && check.Best < GoodFitness) {
        std::vector<std::pair<int32_t, int32_t>> ranked = check.Candidates;
        sortCandidates(ranked);
        for (const auto& [uid, fitness] : ranked) {
            if (uid == group.UID) continue;
            // Both fitnesses together must reach 120 percent of the minimum: with a minimum of 40
            // that is 48, so a group at 45 needs a helper of at least 3.
            if (int64_t{fitness} + check.Best < int64_t{check.Minimum} * PairSharePercent / 100)
                continue;
            auto rated = check.Rated.find(uid);
            TGroup* other = rated == check.Rated.end() ? nullptr : rated->second;
            if (other && CanAssistOperation(faction, check, group, *other)) {
                helper = other;
                break;
            }
        }
    }
    if (helper) {
        AILog({"Mobilizing auxiliary group", helper->UID, helper->GetName()});
        AddAuxiliaryAgenda(group, *helper, v.AISelfVal, check.Best);
    }
}

// The cheap tests on the helper come first and the path questions late, since those may start a
// search.
bool TAIEngine::CanAssistOperation(TFaction& faction, TOperationCheck& check, TGroup& group,
                                   TGroup& helper) {
    if (helper.Agendas.MaxLock() >= 50 || !helper.IsSimpleStack() || helper.IsLeadersOnly() ||
        helper.GetPower() == 0)
        return false;
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    if (helper.Agendas.BestByValue(agReserveArty) &&
        !(commons && commons->HasEnemyStructure(check.Target->UID, &faction, true)))
        return false;
    // Half a turn, so 15 days when a turn has 30. Being near either the group or the target is
    // enough; the second path is asked for only when the first is too long.
    const int32_t reach = DaysPerTurn() * 50 / 100;
    if (GetPathCost(helper, group.StartSubSpace, true, false, false) > reach &&
        GetPathCost(helper, check.Target->UID, true, false, false) > reach)
        return false;
    // The helper may have at most 66 percent of the group's power: beside a group of 100, 66
    // passes and 67 does not.
    return int64_t{helper.GetPower()} <= int64_t{group.GetPower()} * 66 / 100;
}

// Sends the helper to merge where the group stands now, not to the region under attack or defence.
// The order covers the current turn only.
void TAIEngine::AddAuxiliaryAgenda(TGroup& group, TGroup& helper, int32_t value, int32_t weight) {
    AgendaDesc desc;
    TAIAgenda::InitDesc(desc);
    const int32_t turn = GameSim ? GameSim->Turn : 0;
    desc.OwnerUID = helper.UID;
    desc.Goal = agMerge;
    desc.BaseValue = value;
    desc.TargetRegion = group.StartSubSpace;
    desc.Weight = weight;
    // This is above the limit of 50 in CanAssistOperation, so a helper holding this lock is not
    // picked to assist again.
    desc.Lock = 200;
    desc.StartTurn = turn;
    desc.EndTurn = turn;
    desc.TargetFactionUID = group.FactionUID;
    if (const TUnit* u = group.PickAnyUnit()) desc.TargetUnitUID = u->UID;
    desc.LinkedGroupUID = helper.UID;
    helper.Agendas.AddFromDesc(desc);
}

TGroup* TAIEngine::CheckRegionForOperation(TFaction& faction, TArea& theater, TRegion& region) {
    TOperationCheck check;
    check.Target = &region;
    // Kept outside the search, like the step, so that both survive an error raised inside it.
    TGroup* chosen = nullptr;
    int step = 0;
    const auto search = [&]() -> TGroup* {
        const TSettings& s = Settings();
        const int32_t R = region.UID;
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        // Defence means owning the region or holding at least 75 friendly control there; without
        // the common region data the task counts as an attack.
        const bool defence = (commons && commons->GetOwner(R) == &faction) ||
                             (commons && commons->GetFriendlyControl(&faction, R) >= 75);
        check.Type = defence ? 2 : 1;
        check.Minimum = defence ? s.aiGGF_FitDiscardDef : s.aiGGF_FitDiscardAtk;
        check.Facts = fitnessTarget(faction, theater, region);
        const auto assign = [&](TGroup& g, TGroup* helper) {
            AssignOperation(faction, check, g, helper);
            return &g;
        };
        step = 10;
        int32_t fitness = 0;
        if (TGroup* g = ScanRegionForOperation(faction, check, region, fitness)) {
            check.Best = fitness;
            if (fitness >= GoodFitness) return assign(*g, nullptr);
            chosen = g;
        }
        step = 20;
        region.FillAdjacentRegions(true);
        // A copy, so that refilling the region's own list during the scans cannot upset the loop.
        const std::vector<TRegion*> adjacent = region.AdjacentRegions;
        for (TRegion* a : adjacent) {
            if (!a || a == &region) continue;
            TGroup* g = ScanRegionForOperation(faction, check, *a, fitness);
            // Only a strictly better group replaces the choice, so on equal fitness the nearer one
            // keeps the task.
            if (g && fitness > check.Best) {
                chosen = g;
                check.Best = fitness;
            }
        }
        if (chosen && check.Best >= GoodFitness) return assign(*chosen, nullptr);
        step = 30;
        // Reached only when no group so far met the minimum alone. The two best are tried as a
        // pair: the first is rated again with the second's power added, and with a minimum of 40
        // the pair must reach 48.
        if (!chosen && check.Candidates.size() >= 2) {
            std::vector<std::pair<int32_t, int32_t>> ranked = check.Candidates;
            sortCandidates(ranked);
            TGroup* m = check.Rated[ranked[0].first];
            TGroup* x = check.Rated[ranked[1].first];
            if (m && x) {
                const int32_t paired =
                    rateFitness(faction, check.Facts, check.Type, *m, x->GetPower());
                if (int64_t{paired} >= int64_t{check.Minimum} * PairSharePercent / 100 &&
                    CanAssistOperation(faction, check, *m, *x)) {
                    // Must be stored before assigning, because both the group's agenda and the
                    // helper's take their weight from it.
                    check.Best = paired;
                    return assign(*m, x);
                }
            }
        }
        step = 40;
        // The regions one link from R: neither search looks there again.
        std::vector<int32_t> linked;
        if (const TRegionDef* def = RegionDefs().Get(R))
            for (int32_t i = 0; i < def->Links.Count(); ++i)
                if (const TRegionLink* l = def->Links.Get(i)) linked.push_back(l->TargetUID);
        const auto isLinked = [&](int32_t uid) {
            return std::find(linked.begin(), linked.end(), uid) != linked.end();
        };
        TIntList wide;
        RegionDefs().GetRegionsList(R, wide, s.AIExtendTime ? 8 : 6, true, nullptr);
        for (int32_t uid : wide) {
            // Most regions hold none of the faction's groups: that is
            // asked first.
            TRegion* a = faction.Regions.Find(uid);
            if (!a || a->Groups.Count() == 0 || uid == R || isLinked(uid) || !theater.Contains(uid))
                continue;
            TGroup* g = ScanRegionForOperation(faction, check, *a, fitness);
            if (g && fitness > check.Best) {
                chosen = g;
                check.Best = fitness;
            }
        }
        // From here on a choice below GoodFitness is accepted; the core is searched only if the
        // nearer regions gave nobody.
        if (chosen) return assign(*chosen, nullptr);
        step = 50;
        if (!s.AIFullLib) return nullptr;
        // One mark per region UID replaces a walk through the list for each core region. UIDs
        // outside the table fall back to that walk.
        std::vector<char> inWide(static_cast<size_t>(std::max(0, RegionDefs().Count())), 0);
        for (int32_t uid : wide)
            if (uid >= 0 && uid < static_cast<int32_t>(inWide.size()))
                inWide[static_cast<size_t>(uid)] = 1;
        const auto isWide = [&](int32_t uid) {
            if (uid >= 0 && uid < static_cast<int32_t>(inWide.size()))
                return inWide[static_cast<size_t>(uid)] != 0;
            return wide.Contains(uid);
        };
        std::vector<int32_t> far;
        for (int32_t uid : theater.CoreRegions) {
            if (uid == R || isLinked(uid) || isWide(uid)) continue;
            TRegion* a = faction.Regions.Fetch(uid, true);
            if (!a || a->Groups.Count() == 0) continue;
            // One group of kind 0 with a lock below 50 qualifies the region; the later scan then
            // rates its other groups as well.
            bool free = false;
            for (int32_t i = 0; i < a->Groups.Count() && !free; ++i) {
                TGroup* g = a->Groups.Get(i);
                free = g && g->GetKind() == 0 && g->Agendas.MaxLock() < 50;
            }
            if (free) far.push_back(uid);
        }
        for (int32_t uid : far) {
            TRegion* a = faction.Regions.Fetch(uid, false);
            if (!a || a->Groups.Count() == 0) continue;
            TGroup* g = ScanRegionForOperation(faction, check, *a, fitness);
            if (g && fitness > check.Best) {
                chosen = g;
                check.Best = fitness;
            }
        }
        if (chosen) return assign(*chosen, nullptr);
        return nullptr;
    };
    // A null result can be a proper answer, so a separate flag tells it from a search that broke
    // off. After an error the returned group is the best found, which does not prove that its
    // agenda was added.
    TGroup* result = nullptr;
    bool finished = false;
    // An error ends the search with the group found so far.
    GuardedVoid(
        "TAIEngine.CheckRegionForOperation", step,
        [&] {
            result = search();
            finished = true;
        },
        lsError);
    return finished ? result : chosen;
}

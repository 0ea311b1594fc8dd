// Which region of a list a group should go to, and which group near a
// region should do a job: candidates drawn by a criteria word, their
// weights rescaled and multiplied by further criteria, the best few
// weighed by travel time, and the heaviest chosen (the higher UID on
// ties); none when the best weight is 0.
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ai/UAIEngine.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UAIPathContext.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Candidates in the order found: (UID, weight). A UID is listed once.
using TWeights = std::vector<std::pair<int32_t, int64_t>>;

// Adds the candidate, or gives a listed one the new weight.
void put(TWeights& m, std::unordered_map<int32_t, size_t>& at, int32_t uid, int64_t weight) {
    // The index is taken before the append, so it matches the new entry. The indices hold only
    // while the list is neither sorted nor cut, so all adding must come first.
    auto [it, added] = at.emplace(uid, m.size());
    if (added)
        m.emplace_back(uid, weight);
    else
        m[it->second].second = weight;
}

// The largest weight becomes 100 (a largest of 0 counts as 1).
void scale(TWeights& m) {
    int64_t largest = 0;
    for (const auto& e : m) largest = std::max(largest, e.second);
    // Avoids a division by zero when no weight is above 0.
    if (largest == 0) largest = 1;
    // The division truncates: 3 and 7 become 42 and 100, but 1 beside 250 becomes 0, and later
    // multiplying can't bring it back.
    for (auto& e : m) e.second = e.second * 100 / largest;
}

// Heaviest first; equal weights the higher UID first.
void sortWeights(TWeights& m) {
    std::sort(m.begin(), m.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first > b.first;
    });
}

// Callers pass positive values or clamp at 0, since a negative root is not a number. A value of 1
// or more gives at least 1, so this factor can't wipe out a weight.
int64_t roundSqrt(int64_t v) {
    return RoundHalfEven(std::sqrt(static_cast<double>(v)));
}

// How many candidates are weighed by travel time.
size_t travelCandidates() {
    return Settings().AIExtendTime ? 8 : 6;
}

// The two settings are tested before the make-up of the unit, so a headquarters can count whatever
// it contains.
bool isSupplyUnit(const TUnit& u) {
    const TSettings& s = Settings();
    if (s.rulGHQActAsSupply && u.IsGHQUnit()) return true;
    if (s.rulHQActAsSupply && u.IsHQTagged()) return true;
    if (u.Count() == 0) return false;
    // The first subunit sets the family the rest must match; a unit mixing 72 and 95 does not
    // count.
    const int32_t family = u.Get(0)->GetFamily();
    if (family != 72 && family != 95) return false;
    for (int32_t i = 1; i < u.Count(); ++i)
        if (u.Get(i)->GetFamily() != family) return false;
    return true;
}

int32_t countUnits(const TGroup& g, bool (*test)(const TUnit&)) {
    int32_t n = 0;
    for (int32_t i = 0; i < g.Count(); ++i)
        if (const TUnit* u = g.Get(i); u && test(*u)) ++n;
    return n;
}

bool isArtillery(const TUnit& u) {
    return const_cast<TUnit&>(u).GetCachedSubType() == 4;
}

// A structure of a friend of the faction stands in the region.
bool hasFriendlyStructure(const TRegionCmns& commons, int32_t regionUID, const TFaction& faction) {
    const TRegionCmn* r = commons.Get(regionUID);
    if (!r) return false;
    for (const TStructure* s : r->Structures)
        if (s && s->Faction && faction.IsFriend(s->Faction)) return true;
    return false;
}

}  // namespace

// Works in stages: one criterion draws the list, value criteria multiply the weights, then the
// group's water and travel steps narrow it. The group and the exclusion set may both be null; the
// set can grow during the call.
TRegion* TAIEngine::PickRegion(TFaction& faction, const TIntList& candidates, TGroup* group,
                               uint32_t criteria, std::unordered_set<int32_t>* exclusion) {
    // True when at least one of the given bits is set, which the checks with several bits rely on.
    const auto has = [&](uint32_t bit) { return (criteria & bit) != 0; };
    const auto refuse = [&](const char* text) {
        AILog({text}, lsError);
        return nullptr;
    };
    // The draw below is an if/else chain that uses one criterion. These pairs are refused; other
    // combinations go to the earlier branch, so land together with an opposing harbour draws by
    // land alone.
    if (has(rpcAddAllLand) && has(rpcSupply))
        return refuse("Pick Region, can't combine rpcAddAllLand & rpcSupply");
    if (has(rpcAddAllWater) && has(rpcOwnHarbor))
        return refuse("Pick Region, can't combine rpcAddAllWater & rpcOwnHarbor");
    if (has(rpcAddAllWater) && has(rpcOppHarbor))
        return refuse("Pick Region, can't combine rpcAddAllWater & rpcOppHarbor");
    // Value criteria such as rpcThreat only change weights, so they can't start a list by
    // themselves.
    if (!has(rpcAddAllLand | rpcAddAllWater | rpcOwnHarbor | rpcAllOwnHarbor | rpcOppHarbor |
             rpcSupply | rpcFriendStruc | rpcEnemyStruc))
        return refuse("Pick Region, Need a selection criteria");
    const TRegionDefs& map = RegionDefs();
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    // A region without a record reads as default values instead of being dropped.
    const auto values = [&](int32_t uid) -> TRegion::TAIValues {
        const TRegion* r = faction.Regions.Fetch(uid, false);
        return r ? r->AIValues() : TRegion::TAIValues{};
    };
    const auto allowed = [&](int32_t uid) {
        return !group || LeaderAgentAllowsRegion(faction.AIGuide.Agents, *group, uid);
    };
    TWeights m;
    std::unordered_map<int32_t, size_t> listed;
    const auto add = [&](int32_t uid, int64_t w) { put(m, listed, uid, w); };
    for (int32_t uid : candidates) {
        if (exclusion && exclusion->count(uid)) continue;
        if (has(rpcAddAllLand)) {
            if (map.IsLand(uid)) add(uid, 100);
        } else if (has(rpcFriendStruc)) {
            if (commons && hasFriendlyStructure(*commons, uid, faction)) add(uid, 100);
        } else if (has(rpcEnemyStruc)) {
            if (commons && commons->HasEnemyStructure(uid, &faction, false)) add(uid, 100);
        } else if (has(rpcAddAllWater)) {
            if (map.IsWater(uid)) add(uid, 100);
        } else if (has(rpcOwnHarbor | rpcAllOwnHarbor)) {
            if (!allowed(uid)) {
                // Remembers the refusal in the caller's set, so a later call with the same set
                // skips this region at once. The other draws leave the set as it is.
                if (exclusion) exclusion->insert(uid);
                continue;
            }
            const int32_t harbour = values(uid).AIOwnHarbor;
            if (harbour <= 0) continue;
            // With rpcAllOwnHarbor, harbours of every level start equal at 100; otherwise the
            // level itself is the weight.
            int64_t w = has(rpcAllOwnHarbor) ? 100 : harbour;
            // An enabled staging area's naval gathering region counts double: 200 against 100,
            // which the scaling turns into 100 against 50.
            if (const TArea* theater = faction.GetAreaOfRegion(uid);
                theater && theater->NavalGatheringRegion == uid && theater->StagingEnabled)
                w = RoundHalfEven(static_cast<double>(w) * 200 / 100);
            add(uid, w);
        } else if (has(rpcOppHarbor)) {
            if (const int32_t level = values(uid).AIOppHarbor; level > 0) add(uid, level);
        } else {
            // Only rpcSupply can get here, given the checks above. Supply is read from the owner's
            // record of the region, not from this faction's.
            TFaction* owner = commons ? commons->GetOwner(uid) : nullptr;
            if (!owner || !faction.IsInPartnerList(owner)) continue;
            TRegion* record = owner->Regions.Fetch(uid, false);
            const int32_t supply = record ? record->GetAvailableSupply() : 0;
            // The root dampens large stocks: supplies of 100 and 400 weigh 10 and 20.
            if (supply > 0) add(uid, roundSqrt(supply));
        }
    }
    scale(m);
    // Rescaling after each factor keeps the products small, and weights that fall below a
    // hundredth of the largest drop to 0 on the way.
    const auto weigh = [&](uint32_t bit, auto&& factor) {
        if (!has(bit)) return;
        for (auto& [uid, w] : m) w = factor(values(uid), w);
        scale(m);
    };
    // No threat leaves the weight alone, the same as a threat of 1. Two weights of 100 with
    // threats 25 and 0 become 500 and 100, then 100 and 20.
    weigh(rpcThreat, [](const TRegion::TAIValues& v, int64_t w) {
        return v.AIThreat > 0 ? w * roundSqrt(v.AIThreat) : w;
    });
    weigh(rpcLowThreat, [](const TRegion::TAIValues& v, int64_t w) -> int64_t {
        // Matches what a threat of 1 would give and keeps zero out of the division. From equal
        // weights, threats 0 and 100 end as 100 and 10.
        if (v.AIThreat < 1) return w * 1000;
        return RoundHalfEven(static_cast<double>(w) * 1000 / std::sqrt(double(v.AIThreat)));
    });
    weigh(rpcNeed, [](const TRegion::TAIValues& v, int64_t w) {
        return v.AINeed > 0 ? w * roundSqrt(v.AINeed) : w;
    });
    weigh(rpcSelfVal, [](const TRegion::TAIValues& v, int64_t w) {
        return v.AISelfVal > 0 ? w * roundSqrt(v.AISelfVal) : w;
    });
    // Multiplies by the value itself, not its root, so it separates regions more sharply: values
    // 25 and 100 give 25 and 100, where roots would give 50 and 100.
    weigh(rpcOwnVal, [](const TRegion::TAIValues& v, int64_t w) {
        return v.AIOwnVal > 0 ? w * v.AIOwnVal : w;
    });
    weigh(rpcOwnPower, [](const TRegion::TAIValues& v, int64_t w) {
        return v.AIOwnPower > 0 ? w * v.AIOwnPower : w;
    });
    // The steps that need the group are skipped without one.
    if (group && has(rpcAdjWater)) {
        // Swaps each region for one random adjacent water the group can enter; from here on the
        // UIDs are those of waters. A region with no such water drops out.
        TWeights water;
        std::unordered_map<int32_t, size_t> drawn;
        for (const auto& [uid, w] : m) {
            TIntList adjacent;
            map.GetAdjWaterRegionsList(uid, adjacent, false);
            TRandomBag bag;
            for (int32_t r : adjacent) bag.Add(r, 1, false);
            while (bag.Count() > 0) {
                const int32_t r = bag.Draw(true, true);
                if (group->CanEnterRegion(r, true)) {
                    // When two regions draw the same water, the later one's weight replaces the
                    // earlier one's, even if it is smaller.
                    put(water, drawn, r, w);
                    break;
                }
            }
        }
        m = std::move(water);
    }
    if (group && has(rpcPathCost)) {
        sortWeights(m);
        // Goes backwards because erasing shifts the entries behind it. Refused regions leave
        // before the cut so that they don't use up one of the few places.
        for (size_t i = m.size(); i-- > 0;)
            if (!allowed(m[i].first)) m.erase(m.begin() + static_cast<std::ptrdiff_t>(i));
        if (m.size() > travelCandidates()) m.resize(travelCandidates());
        for (auto& [uid, w] : m) {
            const int32_t cost = GetPathCost(*group, uid, true, false, false);
            // An unreachable region gets 0, and the cast also truncates a decayed weight below 1
            // to 0; neither can then be chosen.
            w = cost >= ImpassablePathCost
                    ? 0
                    : static_cast<int64_t>(DecayByTravelTime(cost, 50, static_cast<double>(w)));
        }
    }
    sortWeights(m);
    if (m.empty() || m.front().second <= 0) return nullptr;
    return faction.Regions.Fetch(m.front().first, true);
}

TRegion* TAIEngine::PickRegionNear(TFaction& faction, int32_t centreUID, int32_t steps,
                                   TGroup* group, uint32_t criteria,
                                   std::unordered_set<int32_t>* exclusion) {
    TIntList around;
    RegionDefs().GetRegionsList(centreUID, around, steps, true, nullptr);
    return PickRegion(faction, around, group, criteria, exclusion);
}

// Collects the faction's groups of one kind around the centre, weighs each by a single criterion,
// then adjusts for threat, command and travel. Weights are not rescaled between these steps, and
// the exclusion set is only read.
TGroup* TAIEngine::PickGroup(TFaction& faction, TGroup* reference, int32_t centreUID, int32_t steps,
                             int32_t kind, int32_t maxLock, const TGoalSet& goals,
                             uint32_t criteria, const std::unordered_set<int32_t>* exclusion) {
    const auto has = [&](uint32_t bit) { return (criteria & bit) != 0; };
    const TSettings& s = Settings();
    const TAIPathContext& context = AIPathContext();
    // An empty goal set, or one holding just agAllGoal, means no filtering by goal.
    const bool goalFilter = !goals.Empty() && !goals.IsOnly(agAllGoal);
    TIntList regions;
    RegionDefs().GetRegionsList(centreUID, regions, steps, true, nullptr);
    TWeights m;
    std::unordered_map<int32_t, TGroup*> byUID;
    for (int32_t uid : regions) {
        if (kind == 0 && RegionDefs().IsWater(uid)) continue;
        const TRegion* record = faction.Regions.Fetch(uid, false);
        if (!record) continue;
        for (int32_t i = 0; i < record->Groups.Count(); ++i) {
            TGroup* g = record->Groups.Get(i);
            if (!g || g == reference || g->GetKind() != kind || g->IsFixed()) continue;
            // The limit is inclusive: a lock equal to maxLock still qualifies.
            if (g->Agendas.MaxLock() > maxLock) continue;
            if (goalFilter && !g->Agendas.HasGoalIn(goals)) continue;
            if (has(pgcActivated) && s.ActivationLevel != 0 && !g->IsActivated()) continue;
            if (has(pgcNoSimple) && g->IsSimpleStack()) continue;
            if (has(pgcSimpleOnly) && !g->IsSimpleStack()) continue;
            if (exclusion && exclusion->count(g->UID)) continue;
            if (has(pgcCmdPenalty | pgcCommand)) {
                const int32_t extra = context.GetExtraCommand(g->UID);
                // Keeps groups whose free command plus the extra is 0 or less: -2 with 3 extra is
                // dropped, -2 with 1 extra passes. That second group is still dropped if it is an
                // overflowing stack other than a GHQ stack.
                if (int64_t{g->GetFreeCommand()} + extra > 0 ||
                    (!g->IsGHQStack() && g->IsCmdOverflow() && extra > 0))
                    continue;
            }
            int64_t w = 0;
            if (has(pgcCombatUnits)) {
                // Counting in hundreds leaves room for the later divisions: 3 units weigh 300, and
                // a quarter of that is still 75.
                w = int64_t{g->GetCombatUnitCount(true)} * 100;
                if (w == 0) continue;
            } else if (has(pgcArtillery)) {
                w = int64_t{countUnits(*g, isArtillery)} * 100;
                if (w == 0) continue;
            } else if (has(pgcSupplyUnits)) {
                w = int64_t{countUnits(*g, isSupplyUnit)} * 100;
                if (w == 0) continue;
            } else if (has(pgcPower)) {
                w = g->GetPower();
            } else if (has(pgcSqrtPower)) {
                w = roundSqrt(std::max(0, g->GetPower()));
            } else if (has(pgcGHQ)) {
                if (!g->IsGHQStack()) continue;
                // The army with its HQ stacks around it, as its fitness counts it.
                w = g->GetPowerWithChildHQs(1);
            } else if (has(pgcAny)) {
                w = 1;
            } else {
                // Without a weighting criterion each group that passed the filters is logged and
                // skipped, so the result is none.
                AddToLog(
                    {"TAIEngine.PickGroup: Group", g->UID, g->GetName(), "no weighting criteria"},
                    FullDebug ? lsError : lsInfo, loPadFirst, MainChannel);
                continue;
            }
            m.emplace_back(g->UID, w);
            byUID[g->UID] = g;
        }
    }
    const auto groupOf = [&](int32_t uid) { return byUID[uid]; };
    const auto threatAt = [&](const TGroup& g) {
        const TRegion* r = faction.Regions.Fetch(g.StartSubSpace, false);
        return r ? r->AIValues().AIThreat : 0;
    };
    const int32_t referencePower = reference ? reference->GetPower() : 0;
    for (auto& [uid, w] : m) {
        TGroup* g = groupOf(uid);
        if (!g) continue;
        if (has(pgcPowerVsThreat)) {
            // The reference group's power counts as support. Powers 30 and 20 against threat 200
            // cut a weight of 400 to 100; matching or exceeding the threat earns no bonus.
            const int64_t p = int64_t{g->GetPower()} + referencePower;
            const int32_t t = threatAt(*g);
            if (p < t) w = RoundHalfEven(static_cast<double>(w) * p / t);
        } else if (has(pgcThreat)) {
            // Threat 100 leaves the weight unchanged, and threat 0 rules the group out.
            w = RoundHalfEven(static_cast<double>(w) * threatAt(*g) / 100);
        }
        if (has(pgcCmdPenalty))
            w = RoundHalfEven(static_cast<double>(w) * g->GetStackCmdPenalty(true) / 10);
        if (has(pgcCommand) && reference) {
            // The command factors compound: a quarter here followed by one fourfold raise below
            // brings 100 back to 100, while both raises without the quarter make it 1600.
            if (!reference->CanCommandAnyNation(g->GetUnitNations())) w /= 4;
            if (g->IsSimpleStack() && g->HasFamily(11) && g->GetLeaderCount(3) == 0 &&
                int64_t{g->GetCombatUnitCount(true)} + g->GetSupportUnitCount(true) >= 8 &&
                reference->GetLeaderCount(3) > 0)
                w *= 4;
            if (g->HasForeignUnitNation(reference->GetUnitNations()))
                w *= 4;
            else if (reference->GetLeader() && !g->GetLeader())
                w = RoundHalfEven(static_cast<double>(w) * 300 / 100);
        }
    }
    // Measures either from the reference to the group or from the group to the centre. The cut
    // comes first, so a light group is dropped however near it stands.
    const auto byTravel = [&](bool fromReference) {
        sortWeights(m);
        if (m.size() > travelCandidates()) m.resize(travelCandidates());
        for (auto& [uid, w] : m) {
            TGroup* g = groupOf(uid);
            if (!g) continue;
            const int32_t cost = fromReference
                                     ? GetPathCost(*reference, g->StartSubSpace, true, false, false)
                                     : GetPathCost(*g, centreUID, true, false, false);
            w = cost >= ImpassablePathCost
                    ? 0
                    : static_cast<int64_t>(DecayByTravelTime(cost, 50, static_cast<double>(w)));
        }
    };
    // The first call needs a reference to start from. When both criteria are set, the second works
    // on the survivors and their already decayed weights.
    if (has(pgcPathFromGroup) && reference) byTravel(true);
    if (has(pgcPathToRegion)) byTravel(false);
    sortWeights(m);
    if (m.empty() || m.front().second <= 0) return nullptr;
    TGroup* best = groupOf(m.front().first);
    // If the heaviest group has no units the answer is none; the next in line is not tried.
    return best && best->Count() > 0 ? best : nullptr;
}

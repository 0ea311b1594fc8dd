// The naval routines the fleet, landing and agenda phases share: naval
// agendas, superiority around a region, the sea theaters and landing
// waters of a region, the gathering port of a theater, harbour levels,
// and boarding a land group onto a fleet.
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "ai/UAIEngine.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// The goals whose worth is the fleet's strength and transport room.
bool carriesGoal(int32_t goal) {
    return goal == agTransport || goal == agNavalDocking || goal == agNavalCalling ||
           goal == agPrepAmphibious;
}

}  // namespace

// Builds a naval agenda for the group and adds it to the group's own list. The base value starts
// from strength and is reworked only for the carrying goals and for agNavalSuperiority; with every
// other goal it stays plain strength.
TAIAgenda* TAIEngine::GiveNavalMission(TGroup& group, int32_t goal, int32_t fitness,
                                       int32_t priority, TRegion& target) {
    // Each unit counts for at least 50, so a weak but numerous stack keeps some worth: 4 units
    // with a power of 120 give 200, not 120.
    const int64_t strength = std::max<int64_t>(int64_t{group.Count()} * 50, group.GetPower());
    int64_t value = strength;
    // Transport room weighs twice as much as strength here: strength 200 and capacity 500 give
    // (200 + 1000) / 3 = 400.
    if (carriesGoal(goal))
        value = (strength + 2 * int64_t{group.GetTransportCapacity()}) / 3;
    else if (goal == agNavalSuperiority)
        value = RoundHalfEven(static_cast<double>(strength) + target.AIValues().AISelfNav / 10.0);
    AgendaDesc desc;
    TAIAgenda::InitDesc(desc);
    desc.OwnerUID = group.UID;
    desc.Goal = goal;
    // The sums above run in 64 bits and are narrowed only here, so a huge stack ends at the 32-bit
    // limit instead of wrapping to a negative value.
    desc.BaseValue = Saturate32(value);
    desc.TargetRegion = target.UID;
    desc.Weight = fitness;
    desc.Lock = priority;
    const int32_t turn = GameSim ? GameSim->Turn : 0;
    desc.StartTurn = turn;
    desc.EndTurn = SaturatingAdd(turn, 2);
    TAIAgenda* agenda = group.Agendas.AddFromDesc(desc);
    AILog({"_AFA_", group.UID, group.GetName(), "has been given the mission", agenda->Describe()});
    return agenda;
}

// True when own naval strength is at least the given percentage of the enemy's. With percent 150,
// own 240 and enemy 160, both sides of the final test are 24000, so it holds. An enemy strength of
// 0 counts as 1, which means that a side with no strength of its own fails any positive
// percentage.
bool TAIEngine::HasNavalSuperiority(TFaction& faction, TRegion& region, int32_t percent) {
    // The two strengths are cached in the region's AI values, and a negative number marks them as
    // not yet worked out. Whoever wants them recomputed has to make one of them negative again.
    TRegion::TAIValues& v = region.AI();
    // The strengths around the region are the turn's; only the percentage
    // asked changes from one call to the next.
    if (v.AINavalOwnStrength < 0 || v.AINavalEnemyStrength < 0) {
        std::vector<TArea*> seas;
        GetAdjacentSeaTheaters(faction, region, seas);
        int64_t own = 0, enemy = 0;
        for (const TArea* t : seas) {
            // Own power is scaled by the faction's aggro percentage for that sea theater: 300 at
            // 80 counts as 240. Enemy power is taken in full.
            own += RoundHalfEven(int64_t{t->OwnPowNav} * faction.AIGuide.GetAggro(t->UID),
                                 int64_t{100});
            enemy += t->OppPowNav;
        }
        if (RegionDefs().IsWater(region.UID)) enemy += v.AIOppPower;
        // Clamping at 0 also protects the cache: a negative result would read as not computed and
        // be summed again on every call.
        v.AINavalOwnStrength = std::max(0, Saturate32(own));
        v.AINavalEnemyStrength = std::max(0, Saturate32(enemy));
    }
    // percent / 100 <= own / max(1, enemy), without rounding.
    return int64_t{percent} * std::max(1, v.AINavalEnemyStrength) <=
           int64_t{v.AINavalOwnStrength} * 100;
}

// Refills the list with the distinct sea theaters touching the region; earlier contents are
// dropped. Several neighbouring waters often lie in one theater, so entries are compared by UID,
// and without that HasNavalSuperiority would add the same fleets more than once.
void TAIEngine::GetAdjacentSeaTheaters(TFaction& faction, const TRegion& region,
                                       std::vector<TArea*>& theaters) {
    theaters.clear();
    const auto join = [&](int32_t regionUID) {
        TArea* t = faction.GetAreaOfRegion(regionUID);
        if (t && !t->IsLandArea() &&
            std::none_of(theaters.begin(), theaters.end(),
                         [&](const TArea* held) { return held->UID == t->UID; }))
            theaters.push_back(t);
    };
    TIntList water;
    RegionDefs().GetAdjWaterRegionsList(region.UID, water, false);
    for (int32_t w : water) join(w);
    // The region's own theater is tried last; it is added only if it is not a land area and no
    // neighbour has already brought it in.
    join(region.UID);
}

// Returns the core land region with the highest score among those with a dockable harbour and no
// blockade, or null if none qualifies. On equal scores the earlier one in CoreRegions stays.
TRegion* TAIEngine::PickNavalGathering(TFaction& faction, TArea& theater) {
    TRegionDefs& map = RegionDefs();
    TRegion* best = nullptr;
    int64_t top = std::numeric_limits<int64_t>::min();
    for (int32_t uid : theater.CoreRegions) {
        if (!map.IsLand(uid)) continue;
        TRegion* r = faction.Regions.Fetch(uid, true);
        if (!r || r->IsBlockaded() || !r->HasDockableHarbor()) continue;
        const TRegion::TAIValues& v = r->AIValues();
        int64_t value = int64_t{v.AISelfVal} + v.AIOwnPower;
        int32_t ocean = 0, coastal = 0, shallow = 0;
        map.CountAdjWaterTerrains(uid, ocean, coastal, shallow);
        // A port with neither ocean nor coastal water beside it keeps a third of its score: 900
        // becomes 297. This comes before the leaders' stacks are added, so their power counts
        // undiminished.
        if (ocean + coastal == 0) value = RoundHalfEven(value * 33, int64_t{100});
        // The stacks of the leaders whose agents aim at the port gather
        // there too.
        if (std::find(AgentRegions.begin(), AgentRegions.end(), uid) != AgentRegions.end())
            for (const TAIAgent* agent : ActiveAgents) {
                if (!agent || !agent->IsLeaderKind(faction, true)) continue;
                if (agent->CurrentLeaderObj(faction) != uid) continue;
                const TSubUnit* leader = agent->LeaderHost(faction);
                if (TGroup* host = leader ? leader->GetGroup() : nullptr) value += host->GetPower();
            }
        if (value > top) {
            top = value;
            best = r;
        }
    }
    return best;
}

// Both levels are outputs and are zeroed first, so every early return leaves 0 and 0. Block states
// 1 and 2 hide the harbours of both sides.
void TAIEngine::GetHarborLevels(TFaction& faction, const TRegion& region, int32_t& enemyLevel,
                                int32_t& ownLevel) {
    enemyLevel = 0;
    ownLevel = 0;
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    const TRegionCmn* c = commons ? commons->Get(region.UID) : nullptr;
    if (!c || c->BlockState == 1 || c->BlockState == 2 || c->Structures.empty()) return;
    if (const TStructure* harbour = commons->GetDockableHarbor(region.UID, &faction))
        ownLevel = harbour->Level;
    enemyLevel = commons->GetEnemyHarborLevel(region.UID, &faction);
}

// Picks the adjacent water with the lowest sum of opposing power and AISelfNav: 120 + 30 beats 100
// + 80. Null when no adjacent water can be fetched for the faction.
TRegion* TAIEngine::GetLandingSeaRegion(TFaction& faction, const TRegion& region) {
    TIntList water;
    RegionDefs().GetAdjWaterRegionsList(region.UID, water, true);
    // The second query is a fallback for an empty first list; the two results are never mixed.
    if (water.Count() == 0) RegionDefs().GetAdjWaterRegionsList(region.UID, water, false);
    TRegion* best = nullptr;
    int64_t lowest = std::numeric_limits<int64_t>::max();
    for (int32_t w : water) {
        TRegion* r = faction.Regions.Fetch(w, true);
        if (!r) continue;
        const int64_t guard = int64_t{r->AIValues().AIOppPower} + r->AIValues().AISelfNav;
        if (guard < lowest) {
            lowest = guard;
            best = r;
        }
    }
    return best;
}

bool TAIEngine::IsCallingFleetTarget(TRegion& region) {
    for (int32_t i = 0; i < region.Groups.Count(); ++i) {
        const TGroup* g = region.Groups.Get(i);
        if (!g || !g->CallingFleet) continue;
        // A calling fleet without agendas counts by its presence alone. One that has agendas
        // counts only if its best one aims at this region; otherwise the search moves on to the
        // next group.
        if (g->Agendas.Empty()) return true;
        const TAIAgenda* best = g->Agendas.BestByValue(-1);
        if (best && best->TargetRegion == region.UID) return true;
    }
    return false;
}

// Tries three ways in turn: the whole group, a split-off detachment, then single units gathered in
// a new stack. The result says whether anything boarded and whether the land group still exists.
TAIEngine::TMoveResult TAIEngine::LoadIntoFleet(TGroup& land, TGroup& fleet) {
    TFaction* faction = land.GetFaction();
    const int32_t weight = land.GetTransportWeight();
    if (!faction || &land == &fleet || weight < 0) return {};
    TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    const int32_t at = fleet.StartSubSpace;
    const auto updateRegion = [&] {
        if (commons) commons->Update(at, TRegionCmns::UpdGroups);
    };
    // The calls that may dissolve the land group get this pointer, and its being null afterwards
    // is what the result reports. After such a call, land must not be used.
    TGroup* l = &land;
    // Whole.
    if (fleet.GetFreeTransportCapacity() >= weight) {
        fleet.AddGroup(l, true, false);
        updateRegion();
        return {true, l != nullptr};
    }
    // A detachment the size a junior leader commands.
    const int32_t ldr = Settings().ldrCommandMaximaRank1;
    TGroupSplitRequest request;
    InitSplitRequest(request);
    request.LineTake = ldr;
    request.LineKeep = 1;
    request.ArtilleryTake = 1;
    request.ArtilleryKeep = 1;
    request.SupplyTake = 1;
    request.SupplyKeep = 1;
    if (TGroup* detachment = land.Split(request)) {
        const int32_t w = detachment->GetTransportWeight();
        if (w >= 0 && fleet.GetFreeTransportCapacity() >= w) {
            fleet.AddGroup(detachment, true, false);
            if (land.Count() == 0) faction->KillGroup(l, false);
            updateRegion();
            return {true, l != nullptr};
        }
        // A detachment that does not fit is merged back first, so that the unit-by-unit attempt
        // draws from the full group.
        land.AddGroup(detachment, true, false);
    }
    // Unit by unit into a new stack, as long as they fit.
    TGroup* n = faction->CreateGroup(at, -2, "_genName", land.Posture, 0);
    if (!n) return {};
    n->SetInStructure(land.InStructure);
    n->SetTrench(land.Trench);
    const auto board = [&](TUnit* u) {
        if (!u || land.Count() == 0) return false;
        const int32_t uw = u->GetTransportWeight();
        // The new stack joins the fleet only at the end, so the fleet's free room does not shrink
        // meanwhile and the stack's weight so far must be added: with 100 free and 70 gathered, a
        // unit of 40 is refused.
        if (uw < 0 || int64_t{n->GetTransportWeight()} + uw > fleet.GetFreeTransportCapacity())
            return false;
        std::unique_ptr<TUnit> moved = land.RemoveUnit(u);
        if (!moved) return false;
        n->AddUnit(moved, 4);
        // Refused by a full stack: it goes back.
        if (moved) land.AddUnit(moved, 4);
        return !moved;
    };
    const auto combatDraws = [&](int32_t draws) {
        bool any = false;
        // board stands before the "or" on purpose: the other way round, the first success would
        // skip all later draws.
        for (int32_t i = 0; i < draws && land.Count() > 0; ++i)
            any = board(land.PickUnit(true, false)) || any;
        return any;
    };
    const auto ofSubType = [&](int32_t subType) {
        return land.PickUnitBySubType(TByteSet{}, true, subType);
    };
    const auto leaderOfRank = [&](int32_t rank) {
        return land.PickLeaderUnit(rank, false, false, false, 0, false);
    };
    const auto overCommanded = [&] {
        return n->GetCmdMargin() < 0 && n->GetCmdUsed() < n->GetCommandCap();
    };
    // Support units and leaders follow only if at least one combat unit boarded in the round. The
    // higher-ranking leader is asked for only while the stack's command is overdrawn.
    if (combatDraws(ldr)) {
        board(ofSubType(5));
        board(ofSubType(4));
        board(leaderOfRank(1));
        if (overCommanded()) board(leaderOfRank(2));
    }
    if (combatDraws(ldr)) {
        board(ofSubType(5));
        for (int32_t i = 0; i < ldr; ++i) board(ofSubType(4));
        board(leaderOfRank(1));
        if (overCommanded()) board(leaderOfRank(3));
    }
    while (land.Count() > 0 && board(land.PickUnit(true, false))) board(ofSubType(4));
    bool moved = false;
    if (n->Count() == 0) {
        faction->KillGroup(n, false);
    } else {
        fleet.AddGroup(n, true, false);
        moved = true;
    }
    // A group emptied by the boarding does not stay behind.
    if (land.Count() == 0) faction->KillGroup(l, false);
    // Refreshed last, once the stacks have been merged or removed, so the region's group data
    // reflects the final state.
    updateRegion();
    return {moved, l != nullptr};
}

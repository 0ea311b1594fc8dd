// The faction's forces registry beyond creation and removal: look-ups of
// elements and the expeditionary forces lent to and taken back from other
// factions.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UForcesText.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Halves round to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
int32_t unitPower(const TUnit& u) {
    return RoundHalfEven(u.CalcPower());
}

// Each unit is rounded before the sum: two units of 2.5 make 4, not 5. The sum stops at the 32-bit
// limit instead of wrapping round.
int32_t groupPower(const TGroup& g) {
    int32_t sum = 0;
    for (int32_t i = 0; i < g.Count(); ++i) sum = SaturatingAdd(sum, unitPower(*g.Get(i)));
    return sum;
}

bool hasSpecialOrder(const TGroup& g, int32_t order) {
    return g.SpecOrders.IndexOf(order) >= 0;
}

// One GHQ or HQ unit is enough to make the whole group a command stack.
bool isCommandStack(const TGroup& g) {
    for (int32_t i = 0; i < g.Count(); ++i)
        if (g.Get(i)->IsGHQUnit() || g.Get(i)->IsHQUnit()) return true;
    return false;
}

bool leaderHasSeniorityOne(TGroup& g) {
    TSubUnit* leader = g.GetLeader();
    return leader && leader->GetSeniority() == 1;
}

// Moves every unit of `from` (or those `take` accepts), the last first,
// into one new group of `to` in the same region; each moved unit becomes
// `to`'s. With markLent its elements remember `lender` as the faction they
// came from; otherwise the origin they carry stays (a unit given back is
// still known as the lender's). A unit the new group refuses stays in
// `from`, and `from` goes once it is empty, so the caller must not use it
// afterwards. The new group is brought up to date once, after the moves.
// The number moved.
template <class Take>
int32_t moveUnits(TGroup& from, TFaction& to, bool markLent, int32_t lender, Take take,
                  TGroup** made) {
    TGroup* dest = nullptr;
    int32_t moved = 0;
    // Kept in a local because `from` may be gone by the time the region is refreshed at the end.
    const int32_t region = from.StartSubSpace;
    // Going backwards, the removal of a unit does not shift those still to be visited.
    for (int32_t i = from.Count() - 1; i >= 0; --i) {
        TUnit* u = from.Get(i);
        if (!take(*u)) continue;
        // The new group is made only when a first unit is accepted, so a group with nothing to
        // give leaves no empty group behind.
        if (!dest) {
            dest = to.CreateGroup(region, -2, "_genName", 1, from.GetKind());
            if (!dest) break;
        }
        // A full new group ends the move and the rest stays in `from`. The caller can therefore
        // get fewer units than it asked for.
        if (dest->IsFull()) break;
        // Between the two groups the unit is owned by this pointer alone, so each way out of the
        // loop from here on must hand it to a group.
        std::unique_ptr<TUnit> unit = from.RemoveUnit(u);
        if (!unit) continue;
        const int32_t oldFaction = unit->FactionUID;
        unit->FactionUID = to.GetUID();
        // The unit already carries its new faction when it joins. If it is refused, the old
        // faction is put back before the unit returns to `from`.
        if (!dest->AddUnit(unit, 0)) {
            unit->FactionUID = oldFaction;
            from.AddUnit(unit, 0);
            break;
        }
        if (markLent)
            for (int32_t e = 0; e < u->Count(); ++e) u->Get(e)->LenderFactionUID = lender;
        ++moved;
    }
    // Happens when the very first unit was refused: the group just made is removed, and the caller
    // gets null through `made`.
    if (dest && dest->Count() == 0) {
        to.KillGroup(dest, true);
        dest = nullptr;
    }
    if (dest) dest->Update(4);
    if (made) *made = dest;
    if (moved > 0 && from.Count() == 0) {
        TGroup* emptied = &from;
        if (TFaction* owner = from.GetFaction()) owner->KillGroupOrDefer(emptied);
    }
    if (moved > 0)
        if (TGameSim* game = GameSim();
            game && game->RegionCmns && region >= 0 && region < game->RegionCmns->Count())
            game->RegionCmns->Update(region, 16);
    return moved;
}

}  // namespace

// Returns the first match in the order of groups, units and elements. A region of -1 searches
// everywhere, and `quiet` keeps a failed search out of the log.
TSubUnit* TFaction::GetSubUnitByUIDFiltered(int32_t modelUID, bool quiet, int32_t regionUID) const {
    for (const auto& g : groups_) {
        if (regionUID != -1 && g->StartSubSpace != regionUID) continue;
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            for (int32_t k = 0; k < unit->Count(); ++k)
                if (TSubUnit* e = unit->Get(k); e && e->ModelUID == modelUID) return e;
        }
    }
    if (!quiet)
        AddToLog({"TFaction.GetSubUnitByUID", "The subunit of UID", modelUID, "was not found"},
                 lsError, loPadFirst, MainChannel);
    return nullptr;
}

TSubUnit* TFaction::GetSubUnitByName(const std::string& name, bool quiet) const {
    // Blanks around the name are ignored on both sides, but the case of the letters counts.
    const std::string wanted = plat::trim(name);
    for (const auto& g : groups_) {
        // The group's element list is built anew before it is read, since the search runs on that
        // list and not on the units.
        g->BuildSubUnitList();
        for (TSubUnit* e : g->SubUnitList())
            if (plat::trim(static_cast<const TSubUnit*>(e)->GetName()) == wanted) return e;
    }
    if (!quiet)
        AddToLog({"TFaction.GetSubUnitByName", "The subunit of Name", name, "was not found"},
                 lsError, loPadFirst, MainChannel);
    return nullptr;
}

// Reads the stored power values and does not add up the groups. A faction of kind 0 offers half of
// its naval and a quarter of its other power, so 1000 gives 500 or 250; other kinds offer all of
// it.
int32_t TFaction::GetExpForcesPower(const TFaction* /*receiver*/, bool naval) const {
    const int32_t power = naval ? PowerValues[1] : PowerValues[0];
    if (GetKind() != 0) return power;
    return naval ? power / 2 : power / 4;
}

// Sums the units standing in this faction's groups that came from `owner`. A model type of -1
// takes all types.
int32_t TFaction::GetLentUnitsPower(const TFaction* owner, int32_t modelType) const {
    if (!owner) return 0;
    int32_t sum = 0;
    for (const auto& g : groups_)
        for (int32_t i = 0; i < g->Count(); ++i) {
            const TUnit* u = g->Get(i);
            if (u->GetLenderFactionUID() != owner->GetUID()) continue;
            if (modelType != -1 && u->GetModelType() != modelType) continue;
            sum = SaturatingAdd(sum, unitPower(*u));
        }
    return sum;
}

// Works in three steps: collect the groups that may go, choose among them by power, then move
// them. In a trial `result` lists this faction's own groups, otherwise the new groups of the
// receiver. The number returned counts units, not groups.
int32_t TFaction::LeaseGroups(std::vector<TGroup*>& result, TFaction* receiver, int32_t wanted,
                              int32_t flags, int32_t kind, bool trial) {
    result.clear();
    if (!receiver) return 0;
    // In these two cases the checks on state and place and the choice by power are skipped, and
    // `wanted` has no effect.
    const bool generous =
        IsSubduedMinorOf(receiver) || (receiver->GetKind() == 0 && GetKind() == 1);
    const bool human = GetAILevel() == 0;
    int32_t capital = -1;
    if ((flags & 65536) != 0 && !generous)
        if (const TRegion* c = GetCapital(true, true)) capital = c->UID;
    const TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    const auto nearHeldObjective = [&](int32_t region) {
        constexpr int32_t ObjectiveReach = 1200;
        for (int32_t i = 0; i < receiver->GetObjectiveCount(); ++i) {
            const int32_t objective = receiver->GetObjectiveAt(i);
            // An objective counts when it lies within the reach and the receiver holds it. Without
            // the region table none can be confirmed, and the answer is no.
            if (RegionDefs().GetDistance(region, objective, false) > ObjectiveReach) continue;
            if (table && table->IsHeldObjective(receiver, objective, false)) return true;
        }
        return false;
    };
    // Collected before anything moves, because a group that gives all its units may leave groups_
    // and would upset a loop over it.
    std::vector<TGroup*> candidates;
    for (const auto& gp : groups_) {
        TGroup& g = *gp;
        if (kind != -1 && g.GetKind() != kind) continue;
        // This stands before the generous test on purpose: a faction with AI level 0 gives only
        // groups that carry special order 36, whoever receives them.
        if (human && !hasSpecialOrder(g, 36)) continue;
        if (!generous) {
            // Groups that are fixed, besieged or have a supply status other than 0 stay at home.
            if (g.IsFixed(true, 35) || g.IsBesieged() || g.GetSupplyStatus() != 0) continue;
            if (!human && isCommandStack(g)) continue;
            // Each flag holds something back: 32768 the groups led by a leader of seniority 1,
            // 65536 those standing in the capital region.
            if ((flags & 32768) != 0 && leaderHasSeniorityOne(g)) continue;
            if ((flags & 65536) != 0 && g.StartSubSpace == capital) continue;
            // The computer lends only near an objective the receiver holds.
            if (!human && !nearHeldObjective(g.StartSubSpace)) continue;
        }
        candidates.push_back(&g);
    }
    std::vector<TGroup*> chosen;
    if (generous) {
        chosen = candidates;
    } else {
        // The bands apply to what is still missing, not to the first amount. With 1000 wanted, the
        // first pass takes a group of 500 to 1250; after one of 600 the rest is 400, and the next
        // must lie between 200 and 500. The later passes accept smaller groups.
        int32_t remaining = wanted;
        const double bands[3][2] = {{0.5, 1.25}, {0.25, 0.75}, {0.1, 0.5}};
        for (const auto& band : bands)
            for (int32_t i = static_cast<int32_t>(candidates.size()) - 1; i >= 0; --i) {
                TGroup* g = candidates[static_cast<size_t>(i)];
                // A group once taken is out of the candidates: no later pass
                // takes it, and its power counts once.
                if (!g) continue;
                const int32_t p = groupPower(*g);
                if (p < band[0] * remaining || p > band[1] * remaining) continue;
                chosen.push_back(g);
                candidates[static_cast<size_t>(i)] = nullptr;
                // May fall below 0, as a group can exceed the rest by a quarter. From then on the
                // upper bound is negative and no further group fits.
                remaining -= p;
            }
    }
    int32_t units = 0;
    for (TGroup* g : chosen) {
        if (trial) {
            result.push_back(g);
            units += g->Count();
            continue;
        }
        // Read before the move, since the group may no longer exist after it.
        const std::string regionName = g->GetStartRegionName();
        TGroup* made = nullptr;
        const int32_t moved = moveUnits(
            *g, *receiver, true, GetUID(), [](const TUnit&) { return true; }, &made);
        if (!made) continue;
        made->SetName(receiver->MakeGroupName(*made, made->GetKind() == 0));
        AddToLog({"Lease (some) Groups", made->GetName(), "was given to faction",
                  receiver->GetName(), "in region", regionName},
                 lsInfo, loPadFirst, MainChannel);
        result.push_back(made);
        units += moved;
    }
    return units;
}

// Runs LeaseGroups as a trial, so nothing changes hands, and compares the power of the chosen
// groups with the limits. With 800 wanted, the sum must lie between the minimum and 1000.
bool TFaction::CanGiveExpForce(TFaction* receiver, int32_t kind, int32_t wanted, int32_t minimum,
                               int32_t flags) {
    // A subdued minor gives whatever it has, so the upper limit is lifted far out of the way; the
    // minimum still applies.
    if (IsSubduedMinorOf(receiver)) wanted = 999999;
    std::vector<TGroup*> listed;
    LeaseGroups(listed, receiver, wanted, flags, kind, true);
    int64_t sum = 0;
    for (TGroup* g : listed) sum += groupPower(*g);
    return sum >= minimum && sum <= 1.25 * wanted;
}

// Unlike LeaseGroups, this takes no amount and does not choose by power: each group that passes
// the filters hands over as many units as the new group accepts.
int32_t TFaction::LeaseUnits(TFaction* receiver, int32_t kind, int32_t flags) {
    if (!receiver) return 0;
    int32_t capital = -1;
    if ((flags & 65536) != 0)
        if (const TRegion* c = GetCapital(true, true)) capital = c->UID;
    TRegionCmns* commons = Game ? Game->RegionCmns.get() : nullptr;
    // Each touched region is refreshed once, after every move.
    if (commons) commons->DeferUpdates();
    int32_t count = 0;
    // The groups in list order; a group that gives all its units goes.
    std::vector<TGroup*> groups;
    // The loop runs over a copy, because the moves can take groups out of groups_.
    for (const auto& g : groups_) groups.push_back(g.get());
    for (TGroup* g : groups) {
        if (g->IsFixed(true, 0) || (kind != -1 && g->GetKind() != kind)) continue;
        if ((flags & 32768) != 0 && leaderHasSeniorityOne(*g)) continue;
        if ((flags & 65536) != 0 && g->StartSubSpace == capital) continue;
        const std::string regionName = g->GetStartRegionName();
        TGroup* made = nullptr;
        // The elements are marked with this faction's UID, which is how GetBackUnits finds the
        // units later.
        count += moveUnits(
            *g, *receiver, true, GetUID(), [](const TUnit&) { return true; }, &made);
        if (!made) continue;
        made->UpdateName();
        AddToLog({"Lease Units", made->GetName(), "was given to faction", receiver->GetName(),
                  "in region", regionName},
                 lsInfo, loPadFirst, MainChannel);
    }
    if (commons) commons->FlushUpdates();
    return count;
}

// The counterpart of the two leases: it searches the holder's groups for units lent by this
// faction. Each group that gives some yields a new group of its own here, even when several stand
// in one region.
int32_t TFaction::GetBackUnits(TFaction* holder, int32_t modelType) {
    if (!holder) return 0;
    TRegionCmns* commons = Game ? Game->RegionCmns.get() : nullptr;
    if (commons) commons->DeferUpdates();
    int32_t count = 0;
    // From the last group to the first: a group emptied and removed only
    // shifts the groups already visited.
    for (int32_t i = holder->GroupCount() - 1; i >= 0; --i) {
        TGroup* g = holder->GetGroup(i);
        if (!g) continue;
        const std::string regionName = g->GetStartRegionName();
        TGroup* made = nullptr;
        count += moveUnits(
            *g, *this, false, 0,
            [&](const TUnit& u) {
                // The holder's own units, and those lent by others, stay where they are, so a
                // mixed group loses only part of its units. A model type of -1 takes back all
                // types.
                return u.GetLenderFactionUID() == GetUID() &&
                       (modelType == -1 || u.GetModelType() == modelType);
            },
            &made);
        if (!made) continue;
        made->UpdateName();
        AddToLog({"GetBack Units", made->GetName(), "was taken back from faction",
                  holder->GetName(), "in region", regionName},
                 lsInfo, loPadFirst, MainChannel);
    }
    if (commons) commons->FlushUpdates();
    return count;
}

TGroup* TFaction::CreateSingleUnitGroup(int32_t regionUID, int32_t unitDefUID, bool mark,
                                        bool recruit) {
    return CreateSingleUnitGroup(regionUID, unitDefUID, mark, recruit, forcestext::GenName,
                                 forcestext::GenName);
}

TGroup* TFaction::CreateSingleUnitGroup(int32_t regionUID, int32_t unitDefUID, bool mark,
                                        bool recruit, const std::string& groupName,
                                        const std::string& unitName) {
    const TUnitDef* def = UnitDefs().At(unitDefUID);
    if (!def) {
        AddToLog({"TFaction.CreateSingleUnitGroup", "Unit Def is unknown:", unitDefUID}, lsError,
                 loPadFirst, MainChannel);
        return nullptr;
    }
    // The first model decides the group's kind: 2 stays 2, and anything else becomes 0.
    const int32_t kind = def->GetFirstModelKind() == 2 ? 2 : 0;
    TGroup* g = CreateGroup(regionUID, -2, groupName, 1, kind);
    if (!g) return nullptr;
    g->SetTrench(0);
    TUnit* u = g->CreateUnit(unitDefUID, -2, 0, unitName);
    if (!u) {
        // The group was made before its unit, so a failure here must remove it, or an empty group
        // would remain.
        KillGroup(g, true);
        return nullptr;
    }
    u->CreateSubUnitsFromDef(-1, -1, 0, -1);
    // A recruit's elements start being raised (reduced values until the
    // daily recovery finishes them); the mark tells the turn the unit is new.
    if (recruit && !u->IsLoneLeader()) {
        u->SetBuildFlag(true);
        // The mark takes effect only together with `recruit`, and never for a lone leader.
        if (mark) u->NewRecruit = 1;
    }
    g->Update(4);
    return g;
}

// Makes an empty group with the source's settings. No unit is moved here; filling the group is
// left to the caller.
TGroup* TFaction::SplitOffGroup(TGroup& source, int32_t regionUID, int32_t endSubSpace) {
    TGroup* g = CreateGroup(regionUID, -2, forcestext::GenName, source.Posture, source.GetKind());
    if (!g) return nullptr;
    // The new group stands on the main map, as its source does (a game
    // space of -1 would leave it unable to move).
    g->EndSubSpace = endSubSpace;
    g->SetTrench(source.Trench);
    g->SetROE(source.ROE);
    g->SetSentry(source.Sentry);
    g->OrigPosture = source.OrigPosture;
    g->MaxUnits = source.MaxUnits;
    g->NameMemo.clear();
    // Special orders are not inherited, except for order 11, which is added again if the source
    // has it.
    g->SpecOrders.Clear();
    if (source.SpecOrders.IndexOf(11) >= 0) g->SpecOrders.Add(11);
    const TRegion* record = Regions.Fetch(regionUID, false);
    // The source's place in a structure carries over only if this faction's record of the target
    // region has a cityscape.
    g->SetInStructure(source.InStructure != 0 && record && record->GetCityScape() ? 1 : 0);
    g->SetName(MakeGroupName(*g, g->GetKind() == 0));
    return g;
}

// True means that the whole group went with the element. False covers both a refusal and a removal
// after which the group lives on, so it must not be read as a failure.
bool TFaction::RemoveSubUnit(TSubUnit* element) {
    if (!element) return false;
    TUnit* unit = element->GetUnit();
    TGroup* group = unit ? unit->GetGroup() : nullptr;
    if (!unit || !group || !HasGroup(group)) return false;
    // A combined unit gives back the units it still backs first; the
    // element may then stand in one of them.
    if (unit->GetCombinedCount() > 0 && unit->Count() > 1) {
        while (unit->GetCombinedCount() > 0 && unit->IsLastCombinationValid())
            if (!unit->SplitLastCombination(false, true)) break;
        unit->CheckCombinations();
        unit->CheckLeaderConsistency();
        // Unit and group are looked up again because the splits may have moved the element, and
        // the old pointers could name the wrong unit.
        unit = element->GetUnit();
        group = unit ? unit->GetGroup() : nullptr;
        if (!unit || !group || !HasGroup(group)) return false;
    }
    const int32_t index = unit->IndexOfSubUnit(element);
    if (index < 0) return false;
    // Kept because the group may be killed below, while its region still has to be refreshed.
    const int32_t region = group->StartSubSpace;
    unit->Delete(index);
    bool removed = false;
    // Cleaning up goes from the inside out: a unit without elements is deleted, and a group
    // without units is killed. A group that survives is brought up to date instead.
    if (unit->Count() > 0) {
        group->Update(4);
    } else {
        group->DeleteUnit(unit, false);
        if (group->Count() > 0)
            group->Update(4);
        else
            removed = KillGroup(group, true);
    }
    // The region is refreshed last, once the element, and with it perhaps the unit and the group,
    // is gone.
    if (Owner && Owner->RegionCmns && region >= 0 && region < Owner->RegionCmns->Count())
        Owner->RegionCmns->Update(region, 16);
    return removed;
}

int32_t TFaction::CountFormationUnits() const {
    int32_t count = 0;
    for (int32_t g = 0; g < GroupCount(); ++g)
        if (const TGroup* group = GetGroup(g))
            for (int32_t u = 0; u < group->Count(); ++u)
                if (group->Get(u)->IsFormationUnit()) ++count;
    return count;
}

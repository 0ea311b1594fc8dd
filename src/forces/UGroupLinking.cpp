// Units changing groups: a whole group merged into another, one unit taken
// over, land forces put ashore from a fleet, a fleet separated from its
// army; and the transport links between a carrier and the group it carries.
#include <algorithm>
#include <optional>

#include "factions/UFaction.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "foundation/Guard.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

void renameLinkedGroup(TGroup& g) {
    g.UpdateName();
}

std::string linkRegionName(int32_t region) {
    const TRegionDef* def = RegionDefs().Get(region);
    return def ? def->Name : std::string();
}

// Moves the units that go, last first, into a group made when the first
// of them is found; both groups are named again. Nil when none goes or the
// group cannot be made.
template <class Goes, class Make>
TGroup* splitOff(TGroup& from, Goes&& goes, Make&& make) {
    TGroup* created = nullptr;
    // Counting down keeps the indexes still to be visited valid while units are removed from the
    // list.
    for (int32_t i = from.Count() - 1; i >= 0; --i) {
        TUnit* u = from.Get(i);
        // The test also gets the group made so far, null until the first unit qualifies, so it can
        // depend on who has already moved.
        if (!goes(*u, created)) continue;
        // The group is made before the unit is taken out, so if it cannot be made the source still
        // has all its units.
        if (!created && !(created = make())) return nullptr;
        std::unique_ptr<TUnit> held = from.RemoveUnit(u);
        if (held) created->AddUnit(held, 4);
    }
    if (!created) return nullptr;
    renameLinkedGroup(*created);
    renameLinkedGroup(from);
    return created;
}

}  // namespace

// Takes ownership of a unit and redirects its links, and those of its elements, to this group
// without a full update. The unit must not be null, and its own FactionUID must already be right,
// since only the elements' faction is set here. The caller runs Update once all units are in, as
// AddGroup does.
void TGroup::adoptUnitQuietly(std::unique_ptr<TUnit> unit) {
    // The raw pointer is taken first, because the move into the list empties the parameter.
    TUnit* raw = unit.get();
    units_.push_back(std::move(unit));
    raw->GroupUID = UID;
    raw->SetGroup(this);
    raw->StartSubSpace = StartSubSpace;
    for (int32_t i = 0; i < raw->Count(); ++i) {
        TSubUnit* e = raw->Get(i);
        e->FactionUID = FactionUID;
        e->ParentUnitUID = raw->UID;
        e->SetUnitRef(raw);
    }
    compositionChanged();
}

// Counterpart of adoptUnitQuietly: ownership passes to the caller, and a unit that is not in this
// group yields null and changes nothing. The caller has to update the group afterwards.
std::unique_ptr<TUnit> TGroup::releaseUnitQuietly(TUnit* unit) {
    auto it = std::find_if(units_.begin(), units_.end(),
                           [unit](const std::unique_ptr<TUnit>& u) { return u.get() == unit; });
    if (it == units_.end()) return nullptr;
    std::unique_ptr<TUnit> out = std::move(*it);
    units_.erase(it);
    // The commander may have left with the unit.
    compositionChanged();
    // The unit must not keep pointing at a group that no longer owns it.
    out->SetGroup(nullptr);
    out->GroupUID = -1;
    return out;
}

// ---------------------------------------------------------------------------
// Merging

// Before a merge only one headquarters may remain: a GHQ taking in another
// GHQ demotes it, and an HQ stack that joins a GHQ, another HQ or a fleet
// leaves its GHQ (as this HQ stack does when a GHQ joins it).
void TGroup::handOverCommandBeforeMerge(TGroup& other) {
    // Which side gives way depends on rank, not on who absorbs whom: an HQ stack taking in a GHQ
    // detaches itself, since the incoming GHQ stays the headquarters.
    if (IsGHQStack()) {
        if (other.IsGHQStack())
            other.giveUpGHQRole();
        else if (other.IsHQStack())
            other.DetachFromGHQ();
    } else if (IsHQStack()) {
        if (other.IsGHQStack())
            DetachFromGHQ();
        else if (other.IsHQStack())
            other.DetachFromGHQ();
    } else if (GetKind() != 0 && other.IsHQStack()) {
        other.DetachFromGHQ();
    }
}

// The GHQ unit is demoted; the stacks attached to this GHQ lose their
// parent.
void TGroup::giveUpGHQRole() {
    TUnit* ghq = GetGHQUnit();
    if (!ghq) return;
    ghq->ClearGHQTag();
    ghqStackIndex_ = -1;
    // The link is held on both sides, as this group's list of children and as each child's parent
    // pointer. Both have to go, or a child would still name as its GHQ a stack that is one no
    // longer.
    childHQs_.clear();
    if (TFaction* f = GetFaction()) {
        for (int32_t i = 0; i < f->GroupCount(); ++i)
            if (TGroup* g = f->GetGroup(i); g && g->parentGHQ_ == this) g->setParentGHQ(nullptr);
        f->InvalidateGHQTable();
    }
}

// Moves units from the other group until it is empty, this group is full or a foreign unit is
// refused. True means that the other group ended empty; on false, units already moved stay here.
// The pointer is taken by reference and passed on that way to the faction when an emptied group is
// removed, so callers must test it before using it again.
bool TGroup::AddGroup(TGroup*& other, bool killEmpty, bool allowForeign) {
    if (!other || other == this) return false;
    int step = 0;
    return Guarded(
        "TGroup.AddGroup", step, false,
        [&]() {
            TFaction* faction = GetFaction();
            // An empty group counts as merged at once, and no headquarters has to change for it.
            if (other->Count() == 0) {
                if (killEmpty) {
                    if (TFaction* of = other->GetFaction()) of->KillGroupOrDefer(other);
                }
                return true;
            }
            step = 5;
            handOverCommandBeforeMerge(*other);
            step = 10;
            // The units move one by one, the last first; the two groups are
            // brought up to date once, after the move, not once per unit.
            bool refused = false;
            int32_t moved = 0;
            // A MaxUnits of -1 means no limit. With a limit of 10, 8 units here and 5 in the other
            // group, two units move, three stay behind and the result is false.
            while (other->Count() > 0 && (MaxUnits == -1 || Count() < MaxUnits)) {
                TUnit* unit = other->Get(other->Count() - 1);
                int32_t oldFaction = -1;
                if (unit->FactionUID != FactionUID) {
                    // Leaving the loop instead of the method lets the units moved before this one
                    // still get the updates below.
                    if (!allowForeign) {
                        refused = true;
                        break;
                    }
                    oldFaction = unit->FactionUID;
                    // The faction is changed before the adoption, which passes only the group's
                    // faction on to the elements and leaves the unit's own field alone.
                    unit->FactionUID = FactionUID;
                }
                adoptUnitQuietly(other->releaseUnitQuietly(unit));
                ++moved;
                // The raw pointer is still good here, as the unit now belongs to this group. Its
                // elements remember the faction they came from.
                if (oldFaction != -1)
                    for (int32_t i = 0; i < unit->Count(); ++i)
                        unit->Get(i)->LenderFactionUID = oldFaction;
            }
            step = 20;
            if (moved > 0) {
                // The quiet moves skipped the usual updates, so both groups need them now; the leg
                // costs of both are dropped because both have changed their units.
                other->Update(2);
                BuildSubUnitList();
                Update(3);
                InvalidateLegCosts();
                other->InvalidateLegCosts();
            }
            if (refused) return false;
            // Emptiness is noted before the group is handed over for removal, since it may not be
            // readable afterwards.
            const bool empty = other->Count() == 0;
            if (empty && killEmpty) {
                if (TFaction* of = other->GetFaction()) of->KillGroupOrDefer(other);
            }
            // The merged headquarters' stacks find their GHQ again.
            if (empty && !IsSimpleStack() && faction) faction->LinkCommandChain();
            renameLinkedGroup(*this);
            return empty;
        },
        3);
}

// Takes one unit from its present group. All the refusals that can be seen beforehand come first,
// so a call rejected there leaves both groups unchanged.
bool TGroup::BorrowUnit(TUnit* unit, bool killEmptySource, bool allowForeign, bool keepOrigin) {
    if (!unit) return false;
    if (unit->GetGroup() == this) {
        AddToLog({"TGroup.BorrowUnit", "Src and Dst group are same, ignored"}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    TGroup* source = unit->GetGroup();
    // Nothing moves into a full group, and nothing is claimed moved.
    if (!source || source->Count() == 0 || IsFull()) return false;
    const int32_t oldFaction = unit->FactionUID;
    const bool foreign = oldFaction != FactionUID;
    if (foreign && !allowForeign) return false;
    // A unit leaving for another faction cannot keep its command role: the source gives up its GHQ
    // if that goes with an HQ unit, and an HQ stack leaves its GHQ.
    if (foreign) {
        if (unit->IsHQUnit() && source->IsGHQStack())
            source->giveUpGHQRole();
        else if (source->IsHQStack())
            source->DetachFromGHQ();
    }
    std::unique_ptr<TUnit> held = source->RemoveUnit(unit);
    if (!held) return false;
    // The unit changes faction only once it is in: a refused unit goes
    // back as it was.
    held->FactionUID = FactionUID;
    AddUnit(held, 3);
    // AddUnit empties the pointer when it accepts the unit. If it still holds the unit, the unit
    // was refused and returns to its source with its old faction.
    if (held) {
        held->FactionUID = oldFaction;
        source->AddUnit(held, 3);
        return false;
    }
    if (foreign && keepOrigin)
        for (int32_t i = 0; i < unit->Count(); ++i) unit->Get(i)->LenderFactionUID = oldFaction;
    if (source->Count() == 0 && killEmptySource) {
        // The region is read before the source is handed over for removal, because the region
        // table still has to be updated for it afterwards.
        const int32_t region = source->StartSubSpace;
        if (TFaction* sf = source->GetFaction()) {
            sf->KillGroupOrDefer(source);
            if (TGameSim* game = GameSim();
                game && game->RegionCmns && region >= 0 && region < game->RegionCmns->Count())
                game->RegionCmns->Update(region, 16);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Splitting by kind

TGroup* TGroup::SplitLandFromNav(int32_t logChannel) {
    int step = 0;
    return Guarded(
        "TGroup.SplitLandFromNav", step, static_cast<TGroup*>(nullptr),
        [&]() -> TGroup* {
            // Lone leaders do not count as ships, so a group without any real ship has nothing to
            // disembark from and is left whole.
            const bool hasShip = std::any_of(units_.begin(), units_.end(), [](const auto& u) {
                return u->GetModelType() == 2 && !u->IsLoneLeader();
            });
            if (!hasShip) return nullptr;
            TFaction* faction = GetFaction();
            if (!faction) return nullptr;
            return splitOff(
                *this,
                [&](const TUnit& u, TGroup* created) {
                    // Besides plain land units, leaders who can command on land go ashore. One who
                    // can also command at sea goes only while the new group has no leader; once it
                    // has one, he stays with the fleet.
                    if (u.GetModelType() != 0) return false;
                    const TSubUnit* leader = u.GetLeader();
                    if (leader && !leader->IsLandLeader()) return false;
                    if (leader && leader->IsLandLeader() && leader->IsNavalLeader() && created &&
                        created->GetLeader())
                        return false;
                    step = 10;
                    return true;
                },
                [&]() -> TGroup* {
                    TGroup* created =
                        faction->CreateGroup(StartSubSpace, -2, forcestext::GenName, Posture, 0);
                    if (!created) return nullptr;
                    // Ashore in a region with a city scape the new group goes into the structure
                    // in posture 1. Elsewhere it inherits the fleet's posture and rules of
                    // engagement, and its assault order if there is one.
                    const TRegion* record = faction->Regions.Fetch(StartSubSpace, false);
                    if (record && record->GetCityScape()) {
                        created->SetInStructure(1);
                        created->SetPosture(1);
                    } else {
                        created->SetPosture(Posture);
                        if (SpecOrders.IndexOf(soAssault) >= 0 &&
                            created->SpecOrders.IndexOf(soAssault) < 0)
                            created->SpecOrders.Add(soAssault);
                        created->SetROE(ROE);
                    }
                    // This comes after the choice above on purpose: on water no group can be
                    // entrenched or in a structure, so it overrides whatever was set there.
                    if (RegionDefs().IsWater(StartSubSpace)) {
                        created->SetTrench(0);
                        created->SetInStructure(0);
                    }
                    AddToLog({"Disembark:", created->GetName(), "created in region",
                              linkRegionName(StartSubSpace)},
                             lsInfo, loNone, logChannel);
                    return created;
                });
        },
        3);
}

TGroup* TGroup::SplitNavFromLand(int32_t logChannel) {
    auto counts = [this](int32_t type) {
        return std::any_of(units_.begin(), units_.end(), [type](const auto& u) {
            return u->GetModelType() == type && !u->IsLoneLeader();
        });
    };
    // Both ships and land units are required, not counting lone leaders; otherwise one side of the
    // split would have no real units.
    if (!counts(2) || !counts(0)) return nullptr;
    TFaction* faction = GetFaction();
    if (!faction) return nullptr;
    // The test looks at the model type alone, so lone leaders of type 2 leave with the ships.
    return splitOff(
        *this, [](const TUnit& u, TGroup*) { return u.GetModelType() == 2; },
        [&]() -> TGroup* {
            TGroup* created =
                faction->CreateGroup(StartSubSpace, -2, forcestext::GenName, Posture, 2);
            if (!created) return nullptr;
            created->SetInStructure(0);
            created->SetTrench(0);
            AddToLog({"SplitNavFromLand:", created->GetName(), "created in region",
                      linkRegionName(StartSubSpace)},
                     lsInfo, loNone, logChannel);
            return created;
        });
}

// ---------------------------------------------------------------------------
// Transport links

void TGroup::MakeLinking(TGroup* other) {
    if (!other) return;
    auto warn = [](TGroup& g, int32_t to) {
        if (g.LinkedGroupUID != -1 && g.LinkedGroupUID != to)
            AddToLog(
                {"TGroup.MakeLinking", "Group", g.UID, g.GetName(), "was previously linked to UID",
                 g.LinkedGroupUID, "and is asked to link to", to},
                lsError, loPadFirst, MainChannel);
    };
    // The warnings only report an older link to a different group; the new link is made all the
    // same. Linking the same pair again gives no warning.
    warn(*this, other->UID);
    warn(*other, UID);
    LinkedGroupUID = other->UID;
    other->LinkedGroupUID = UID;
}

// Ends the link between a carrier and its load, merging the two on request. True tells the caller
// that this group was empty already or was the one carried into the other, so it may no longer
// exist and should not be used.
bool TGroup::ClearBothLinking(bool mergeIfTransporting) {
    if (Count() == 0) return true;
    if (LinkedGroupUID == -1) {
        AddToLog({"TGroup.ClearBothLinking", "The group", UID, GetName(),
                  "is not linked to any group, nothing to do"},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    const int32_t linkedUID = LinkedGroupUID;
    TGroup* linked = GetLinkedGroup();
    if (!linked) {
        AddToLog({"TGroup.ClearBothLinking", "Unable to find the link-group of UID", linkedUID},
                 lsInfo, loPadFirst, MainChannel);
        // A link to a group that cannot be found is dropped on this side, as there is no partner
        // to clear.
        LinkedGroupUID = -1;
        return false;
    }
    const int32_t state = mergeIfTransporting ? GetTransportState() : 0;
    // State 3 means that this group is the carrier, state 5 that it is the one carried. In other
    // states, or when no merge was asked for, only the link is cleared.
    if (state == 3 || state == 5) {
        TGroup* carrier = state == 3 ? this : linked;
        TGroup* carried = state == 3 ? linked : this;
        carrier->LinkMergeBusy = true;
        carried->LinkMergeBusy = true;
        // The carried group may be removed by the merge: no access after it.
        carrier->AddGroup(carried, true, false);
        carrier->LinkedGroupUID = -1;
        carrier->LinkMergeBusy = false;
        // AddGroup takes the pointer by reference, so it is null here if the carried group was
        // removed. If the group survived, for example because the carrier was full, its flag and
        // link are cleared too.
        if (carried) {
            carried->LinkMergeBusy = false;
            carried->LinkedGroupUID = -1;
        }
        carrier->Update(3);
        return state == 5;
    }
    LinkedGroupUID = -1;
    linked->LinkedGroupUID = -1;
    return false;
}

// ---------------------------------------------------------------------------
// Splitting by request

void InitSplitRequest(TGroupSplitRequest& request) {
    request = TGroupSplitRequest();
}

// Splits units off in three phases, line units, artillery and HQ units, then shares out the
// leaders. The request is a copy, so its take counters can run down without touching the caller's.
// Null means that no unit qualified, that the group has fewer than two units, or that no new group
// could be made.
TGroup* TGroup::Split(TGroupSplitRequest request) {
    if (Count() <= 1) return nullptr;
    TFaction* faction = GetFaction();
    if (!faction) return nullptr;
    if (!Settings().rulCohesion) request.UseCohesion = false;
    TGroup* created = nullptr;
    // The new group is made only when the first unit is about to move, so a split that finds no
    // candidate leaves no empty group behind. It takes over the trench level and, in a region with
    // a city scape, the place in the structure.
    auto moveUnit = [&](TUnit* u) {
        if (!created) {
            created = faction->CreateGroup(StartSubSpace, -2, forcestext::GenName, Posture, 0);
            if (!created) return false;
            created->SetTrench(Trench);
            if (InStructure == 1) {
                const TRegion* record = faction->Regions.Fetch(StartSubSpace, false);
                if (record && record->GetCityScape()) created->SetInStructure(1);
            }
        }
        std::unique_ptr<TUnit> held = RemoveUnit(u);
        if (held) created->AddUnit(held, 4);
        return true;
    };
    // The stack's cohesion facts, made at the first unit a phase weighs and
    // dropped before its draws move units: the stack holds still while the
    // candidates are weighed, and each unit asked alone made the facts anew
    // (two fifths of a split on the campaign).
    std::optional<TStackMaxCohesion> cohesion;
    auto readiness = [&](TUnit& u) {
        const int32_t hits = u.GetHitsPercent();
        if (!request.UseCohesion) return hits;
        if (!cohesion) cohesion.emplace(*this);
        // The weaker of the two percentages decides: 80 for hits and 55 for cohesion make a
        // readiness of 55. Units at or below the request's threshold are the ones picked, so a
        // threshold of 60 takes this unit.
        return std::min(hits, u.GetCohesionPercent(&cohesion->Facts()));
    };
    // The units a keep counts: a lone leader is not a line unit that stays.
    auto countOf = [&](const TByteSet& set) {
        int32_t n = 0;
        // Counts what is in the stack at this moment, so the result drops with each unit drawn and
        // the keep limit holds throughout a phase.
        for (const auto& u : units_) {
            if (u->IsLoneLeader()) continue;
            const int32_t st = u->GetCachedSubType();
            if (st >= 0 && st < 256 && set.test(st)) ++n;
        }
        return n;
    };
    // One phase: candidates by the test, drawn while the counts allow.
    auto phase = [&](auto qualifies, auto count, int32_t& take, int32_t keep, const char* error,
                     const char* type, auto afterPass) {
        TRandomBag bag;
        for (const auto& u : units_) {
            // A power limit of 9999 or more switches this filter off.
            if (request.PowerLimit < 9999 && u->GetPower() > request.PowerLimit) continue;
            if (take > 0 && count() > keep && qualifies(*u)) bag.Add(u->UID, 1, false);
        }
        cohesion.reset();
        afterPass();
        // Take, keep and the last unit of the stack are checked again before each draw. With six
        // line units, a take of 3 and a keep of 4, two are drawn: 6 and 5 are above 4, then 4 is
        // not. At least one unit always remains in the group.
        while (bag.Count() > 0 && Count() >= 2 && take > 0 && count() > keep) {
            --take;
            const int32_t uid = bag.Draw(true, true);
            TUnit* u = GetUnitByUID(uid, true);
            if (!u) {
                AddToLog({"TGroup.Split", error, GetName(), type}, lsError, loPadFirst,
                         MainChannel);
                // Ends the phase but undoes nothing: units already drawn stay in the new group,
                // which the caller of Split still receives.
                return false;
            }
            if (!moveUnit(u)) return false;
        }
        return true;
    };

    TByteSet line;
    if (request.LineType1Only)
        line.set(1);
    else if (request.LineType2Only)
        line.set(2);
    else
        for (int32_t st = 0; st <= 3; ++st) line.set(st);
    // A positive allowance admits sub-type 0 even if the request names only type 1 or only type 2.
    if (!line.test(0) && request.SubType0Allowance > 0) line.set(0);
    const bool zeroAtStart = line.test(0);
    int32_t allowance = request.SubType0Allowance;
    TByteSet lineNow = line;
    auto lineQualifies = [&](TUnit& u) {
        const int32_t st = u.GetCachedSubType();
        if (st < 0 || st >= 256 || !lineNow.test(st) || u.IsLoneLeader()) return false;
        if (readiness(u) > request.ReadinessThreshold) return false;
        // The allowance is spent last, so units that are too ready do not use it up. With an
        // allowance of 2, the second unit of sub-type 0 still qualifies and clears the bit, and
        // the third is turned away. An allowance of 0 sets no such limit.
        if (st == 0 && allowance > 0 && --allowance == 0) lineNow.reset(0);
        return true;
    };
    if (!phase(
            lineQualifies, [&] { return countOf(lineNow); }, request.LineTake, request.LineKeep,
            "Erroneous logic while picking line units, for group", "Line type",
            [&] {
                // The pass over the candidates may have cleared sub-type 0. It is set again here
                // so that the keep count during the draws includes those units.
                if (zeroAtStart) lineNow.set(0);
            }))
        return created;

    TByteSet artillery;
    artillery.set(4);
    if (Count() > 0 &&
        !phase(
            [&](TUnit& u) {
                const int32_t st = u.GetCachedSubType();
                return st == 4 && readiness(u) <= request.ReadinessThreshold;
            },
            [&] { return countOf(artillery); }, request.ArtilleryTake, request.ArtilleryKeep,
            "Erroneous logic while picking units, for group", "artilley type", [] {}))
        return created;
    if (Count() > 0)
        phase([&](TUnit& u) { return u.IsHQUnit(); }, [&] { return GetHQUnitCount(); },
              request.SupplyTake, request.SupplyKeep,
              "Erroneous logic while picking units, for group", "suply type", [] {});
    // Leaders come last, because the command that the new group lacks is known only once its units
    // are in place.
    if (request.BalanceLeaders && created) BalanceLeadersWith(*created, request.LeaderPickFlag);
    if (created) {
        renameLinkedGroup(*created);
        renameLinkedGroup(*this);
    }
    return created;
}

// Moves leaders from this group to a group split off it until the new
// group's command is covered, as far as this group can spare them. Only
// lone leaders move, and never this group's commander, GHQ or HQ unit.
void TGroup::BalanceLeadersWith(TGroup& other, bool weighted) {
    const TSettings& s = Settings();
    const int32_t r1 = s.ldrCommandMaximaRank1;
    const int32_t r2 = s.ldrCommandMaximaRank2;
    const int32_t r3 = s.ldrCommandMaximaRank3;
    const int32_t kind = other.GetKind();
    auto moveUnit = [&](TUnit* u) {
        if (!u) return false;
        std::unique_ptr<TUnit> held = RemoveUnit(u);
        if (!held) return false;
        other.AddUnit(held, 4);
        return true;
    };
    auto moveRank = [&](int32_t rank) {
        // A rank for which no suitable leader is found gives a null unit, which moveUnit turns
        // into false, so callers need no check.
        return moveUnit(PickLeaderUnit(rank, true, weighted, false, kind, true));
    };
    // Both margins are read anew at each use, since every move of a leader changes them. A
    // negative margin is the command that a group lacks.
    auto mine = [&] { return GetCmdMargin(); };
    auto theirs = [&] { return other.GetCmdMargin(); };

    if (mine() >= r2 && Count() > 1 && theirs() < 0) {
        // First a single leader who covers the whole shortage is sought. He moves only if his
        // command fits within this group's margin, so this group does not fall short in turn.
        TUnit* u = PickLeaderUnitByCommand(-theirs(), true, weighted, false, kind, true);
        TSubUnit* l = u ? u->GetLeader() : nullptr;
        if (l && l->GetCommand() <= mine()) moveUnit(u);
    }
    // If a shortage remains, the rank is matched to its size. With maxima of 2 for rank 1 and 4
    // for rank 2, a margin of -3 or -4 calls for rank 2, and -1 or -2 for rank 1.
    if (theirs() >= -r2 && theirs() <= -r1 - 1 && Count() > 1 && mine() >= r2) moveRank(2);
    if (theirs() >= -r1 && theirs() < 0 && Count() > 1 && mine() >= r1) moveRank(1);
    // Larger shortages are filled bit by bit. Each step checks both margins and the unit count
    // again, so the remaining passes do nothing once the shortage is covered or this group can
    // spare no more.
    for (int32_t pass = 0; pass < 6; ++pass) {
        if (mine() >= r1 && Count() > 1 && theirs() < 0) moveRank(1);
        if (mine() >= r3 && Count() > 1 && theirs() < 0) moveRank(3);
        if (mine() >= r2 && Count() > 1 && theirs() < 0) moveRank(2);
    }
    // A new group that uses no command has no shortage and got nobody above. It still receives one
    // leader if this group can spare him, trying rank 2 first, then rank 1, then a leader picked
    // by the rank 3 command value.
    if (mine() >= r1 && Count() > 1 && !other.GetLeader() && other.GetCmdUsed() == 0) {
        bool moved = false;
        if (mine() >= r2) moved = moveRank(2);
        if (!moved && mine() >= r1) moved = moveRank(1);
        if (!moved && mine() >= r3)
            moveUnit(PickLeaderUnitByCommand(r3, true, weighted, false, kind, true));
    }
}

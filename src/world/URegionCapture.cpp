// Structure ownership of a region: the capture of structures by a faction
// with its effects in their fixed order, the morale, war-score and
// engagement-point events of taking an objective, the siege state and the
// besiegers, duplicates and the region's value for the computer players.
#include <algorithm>
#include <stdexcept>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

bool capHolds(const std::vector<int32_t>& list, int32_t uid) {
    return std::find(list.begin(), list.end(), uid) != list.end();
}

// Used for log text only, so a region without a definition gives an empty name instead of an
// error.
std::string capRegionName(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().Get(regionUID);
    return def ? def->Name : std::string();
}

// Without a running game the turn reads 1, so the history entries made on a capture still carry a
// turn.
int32_t capTurn() {
    const TGameSim* game = GameSim();
    return game ? game->Turn : 1;
}

}  // namespace

namespace {

// Searches the region's assembled list, which mixes the structures of all factions with a record
// here. The one found may belong to anyone, so callers that care must look at its Faction. A
// region without a record gives null.
TStructure* capFirstOfKind(const TRegionCmns& table, int32_t regionUID, int32_t kind) {
    const TRegionCmn* r = table.Get(regionUID);
    return r ? structurequery::FirstOfKind(r->Structures, kind) : nullptr;
}

}  // namespace

TStructure* TRegionCmns::GetCity(int32_t regionUID) const {
    return capFirstOfKind(*this, regionUID, skCity);
}

TStructure* TRegionCmns::GetFort(int32_t regionUID) const {
    return capFirstOfKind(*this, regionUID, skFort);
}

TStructure* TRegionCmns::GetDepot(int32_t regionUID) const {
    return capFirstOfKind(*this, regionUID, skDepot);
}

TStructure* TRegionCmns::GetHarbor(int32_t regionUID) const {
    return capFirstOfKind(*this, regionUID, skHarbor);
}

// The level counts whoever owns the fort, and 0 stands for no fort. GetEnemyFortLevel is the
// variant that counts it only when the owner is an enemy.
int32_t TRegionCmns::GetFortLevel(int32_t regionUID) const {
    const TStructure* s = GetFort(regionUID);
    return s ? s->Level : 0;
}

bool TRegionCmns::HasStructures(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r && !r->Structures.empty();
}

// Finds a structure that a new one of definition `def` would clash with. `except` is the structure
// being placed, so that it is not found as its own rival; entries without a definition are passed
// over. Ownership is not looked at, so the rival may belong to a third faction.
TStructure* TRegionCmns::GetExclusiveRival(int32_t regionUID, const TStrucDef& def,
                                           const TStructure* except) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    // A shared family makes a rival only in economy mode 2; in the other modes only an equal kind
    // does, so two kinds of one family can then stand side by side.
    const bool byFamily = Settings().rulEconomyMode == 2;
    for (TStructure* s : r->Structures) {
        if (s == except) continue;
        const TStrucDef* d = s->GetDefinition();
        if (!d) continue;
        if (s->GetKind() == def.Kind || (byFamily && d->Family == def.Family)) return s;
    }
    return nullptr;
}

// The narrower clash test: only the same definition counts, whatever its kind, family or owner.
// TransfertStruc uses it for structures that are not exclusive.
TStructure* TRegionCmns::GetSameDefStruc(int32_t regionUID, int32_t defUID,
                                         const TStructure* except) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return nullptr;
    for (TStructure* s : r->Structures)
        if (s != except && s->DefUID == defUID) return s;
    return nullptr;
}

// Hostility is asked of `faction` towards each owner, in list order, and a structure without an
// owner is passed over.
TStructure* TRegionCmns::GetEnemyOwnedStructure(int32_t regionUID, const TFaction* faction) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction) return nullptr;
    for (TStructure* s : r->Structures)
        if (s->Faction && faction->IsEnemy(s->Faction)) return s;
    return nullptr;
}

// With `ownerOnly` just the faction named by GetStrucOwner is judged, so an enemy structure in a
// region whose structure owner is no enemy gives false. Without it a single enemy structure is
// enough.
bool TRegionCmns::HasEnemyStructure(int32_t regionUID, const TFaction* faction,
                                    bool ownerOnly) const {
    if (!HasStructures(regionUID) || !faction) return false;
    if (!ownerOnly) return GetEnemyOwnedStructure(regionUID, faction) != nullptr;
    const TFaction* owner = GetStrucOwner(regionUID);
    return owner && faction->IsEnemy(owner);
}

int32_t TRegionCmns::GetEnemyFortLevel(int32_t regionUID, const TFaction* faction) const {
    const TStructure* s = GetFort(regionUID);
    return s && faction && s->Faction && faction->IsEnemy(s->Faction) ? s->Level : 0;
}

// `city` may be null. When given it is written in both cases, with null where there is no city, so
// the caller need not clear it. An unowned city and a missing one both return null and differ only
// in `city`.
TFaction* TRegionCmns::GetCityOwner(int32_t regionUID, TStructure** city) const {
    TStructure* c = GetCity(regionUID);
    if (city) *city = c;
    return c ? c->Faction : nullptr;
}

bool TRegionCmns::StrucHasDuplicate(int32_t regionUID, const TStructure& s) const {
    const TRegionCmn* r = Get(regionUID);
    const TStrucDef* sd = s.GetDefinition();
    if (!r || !sd) return false;
    for (const TStructure* t : r->Structures) {
        if (t == &s) continue;
        const TStrucDef* td = t->GetDefinition();
        if (!td) continue;
        // Two exclusive structures are compared by family, and by kind only when the standing one
        // has no family (below 1). Standing family 3 against added family 3 is a duplicate; 3
        // against 5 is not, even with equal kinds; 0 with equal kinds is. Such a pair does not
        // reach the definition test below.
        if (s.IsExclusive() && t->IsExclusive()) {
            if (td->Family > 0 && td->Family == sd->Family) {
                AddToLog({"TRegionCmns.StrucHasDuplicate",
                          "Families (existing, added):", td->Family, sd->Family},
                         lsInfo, loNone, MainChannel);
                return true;
            }
            if (td->Family < 1 && t->GetKind() == s.GetKind()) {
                AddToLog({"TRegionCmns.StrucHasDuplicate", "Kinds (existing, added):", t->GetKind(),
                          s.GetKind()},
                         lsInfo, loNone, MainChannel);
                return true;
            }
        } else if (t->DefUID == s.DefUID && t->FactionUID == s.FactionUID) {
            // When at least one of the two is not exclusive, a duplicate needs the same definition
            // and the same faction, so two factions may each have one.
            return true;
        }
    }
    return false;
}

// Returns 0 when there is no siege, 3 when the main structure is breached, 2 when it is a fort
// with some breaches but fewer than its level, and 1 otherwise. A siege needs structures, hostile
// groups, a structure owner, and that owner's record reporting the region as enemy controlled.
int32_t TRegionCmns::GetSiegeState(int32_t regionUID) const {
    if (!HasStructures(regionUID) || !HasHostileGroups(regionUID, false)) return 0;
    TFaction* owner = GetStrucOwner(regionUID);
    if (!owner) return 0;
    TRegion* record = owner->Regions.Fetch(regionUID, true);
    if (!record || !record->IsEnemyControlled(false, false)) return 0;
    const TStructure* main = record->Structures.GetMainStructure();
    if (!main) return 1;
    if (main->IsBreached()) return 3;
    // Partial breaches count for forts alone: a level 3 fort with 1 breach gives 2, while another
    // main structure with 1 breach that is not yet breached gives 1.
    if (main->IsFort() && main->Breaches > 0 && main->Breaches < main->Level) return 2;
    return 1;
}

// Sorts the region's groups into two sides as seen by the structure owner and returns true only
// when both sides have a group. On false both lists are empty, so a caller never sees half a
// result.
bool TRegionCmns::GetSiegeGroups(int32_t regionUID, std::vector<TGroup*>& besiegers,
                                 std::vector<TGroup*>& defenders) const {
    besiegers.clear();
    defenders.clear();
    const TRegionCmn* r = Get(regionUID);
    if (!r || r->Structures.empty() || !HasHostileGroups(regionUID, false)) return false;
    const TFaction* owner = GetStrucOwner(regionUID);
    if (!owner) return false;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        // Groups of another kind, in posture 2 or made of leaders only take no side. A friendly
        // group of that sort standing outside therefore does not end the search below.
        if (g->GetKind() != 0 || g->Posture == 2 || g->IsLeadersOnly()) continue;
        if (owner->IsFriendByUID(g->FactionUID) || g->FactionUID == owner->GetUID()) {
            // One friendly group outside the structure is enough to make this no siege, so the
            // groups sorted so far are dropped as well.
            if (g->InStructure != 1) {
                besiegers.clear();
                defenders.clear();
                return false;
            }
            defenders.push_back(g);
        } else if (owner->IsEnemyByUID(g->FactionUID) && !g->IsMoving()) {
            // An enemy group on the move is not counted as a besieger, and a group that is neither
            // friend nor enemy joins no list.
            besiegers.push_back(g);
        }
    }
    if (besiegers.empty() || defenders.empty()) {
        besiegers.clear();
        defenders.clear();
        return false;
    }
    return true;
}

int32_t TRegionCmns::GetMostValuableRegion(int32_t areaUID) const {
    const TArea* area = Areas().At(areaUID);
    if (!area) return -1;
    int32_t best = -1, bestValue = 0;
    for (int32_t i = 0; i < area->Count(); ++i) {
        const int32_t uid = area->Items(i);
        const int32_t value = GetRegionValue(uid);
        // The test for -1 takes the first region whatever its value, so an area whose regions are
        // all worth 0 still gives one. The strict comparison keeps the earlier region on a tie.
        if (best == -1 || value > bestValue) {
            best = uid;
            bestValue = value;
        }
    }
    return best;
}

// Adds up structures, VP, the owner's objective value, development, transport and population. One
// level 3 structure with a gain of 5 gives 7, VP 2 gives 20, development 60 gives 12, transport
// level 3 gives 18 and 120 people give 2: 59 in all, when there is no objective.
int32_t TRegionCmns::GetRegionValue(int32_t regionUID) const {
    TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    int64_t v = 0;
    for (const TStructure* s : r->Structures) {
        const TStrucDef* d = s->GetDefinition();
        const int32_t gain = d ? d->VPGainOnStcBuilt : 0;
        // A missing definition or a gain below 2 counts as 2. The halving comes after the
        // multiplication and drops the remainder: gain 5 at level 3 is 15 / 2 = 7.
        v += static_cast<int64_t>(std::max(2, gain)) * s->Level / 2;
    }
    v += 10LL * r->VP;
    if (const TFaction* owner = GetOwner(regionUID)) v += owner->GetObjectiveValue(regionUID);
    v += r->Development / 5;
    // 131 is worth the same as 3, and 132 the same as 4. The scale does not rise with the number:
    // 5 adds 9, less than 3 does. Levels not listed add nothing.
    switch (r->TransportLvl) {
        case 1:
            v += 3;
            break;
        case 2:
            v += 6;
            break;
        case 3:
        case 131:
            v += 18;
            break;
        case 4:
        case 132:
            v += 27;
            break;
        case 5:
            v += 9;
            break;
        default:
            break;
    }
    v += r->GetPopulation() / 50;
    return Saturate32(v);
}

// `n` gains the region and `o` loses it. The morale part and the engagement part are each switched
// by their own setting, and both work from the same two values v and w worked out below.
void TRegionCmns::MoraleEventOnCaptureRegion(TFaction* n, TFaction* o, bool exclusive,
                                             int32_t regionUID) {
    const TSettings& s = Settings();
    if (!n || !o) return;
    const TRegionDef* def = RegionDefs().Get(regionUID);
    if (!def) return;
    std::string place;
    // The place named in the events is the city, else the main structure, else the region; a
    // structure with an empty name is passed over like a missing one.
    if (const TStructure* city = GetCity(regionUID)) place = city->Name;
    if (place.empty())
        if (const TStructure* main = GetMainStructure(regionUID)) place = main->Name;
    if (place.empty()) place = def->Name;
    const TArea* mid = def->MidArea >= 0 ? Areas().Get(def->MidArea) : nullptr;
    // The gain v is the higher of the two factions' objective values, while the loss w is the
    // loser's own. Values of 7 for the gainer and 4 for the loser give v = 7 and w = 4. A
    // structure that is not exclusive makes both 0.
    const int32_t v =
        exclusive ? std::max(n->GetObjectiveValue(regionUID), o->GetObjectiveValue(regionUID)) : 0;
    const int32_t w = exclusive ? o->GetObjectiveValue(regionUID) : 0;
    const int32_t turn = capTurn();
    if (s.rulNationalMorale > 0) {
        // The events need the name of the middle area. Without one the method returns here, before
        // the engagement points as well.
        if (!mid) {
            AddToLog({"TRegionCmns.MoraleEventOnCaptureRegion", "No mid area found for region",
                      regionUID},
                     lsError, loNone, MainChannel);
            return;
        }
        if (v > 0) {
            n->SetMorale(SaturatingAdd(n->GetMorale(), v));
            n->SetVP(SaturatingAdd(n->GetVP(), v));
            n->History.SetOverTurnsData(1054, turn, false, v);
            n->History.SetOverTurnsData(1311, turn, false, v);
            const int32_t level = GetVPLevel(v);
            n->Events.MakeMoraleObjEvent(place, mid->Name, regionUID, true, level);
            static constexpr const char* allied[] = {"strAlliedMoraleGainObjMin",
                                                     "strAlliedMoraleGainObjMed",
                                                     "strAlliedMoraleGainObjHigh"};
            static constexpr const char* other[] = {"strOtherMoraleLossObjMin",
                                                    "strOtherMoraleLossObjMed",
                                                    "strOtherMoraleLossObjHigh"};
            // Brings the level into 1 to 3 and then to an index of 0 to 2, the bounds of the two
            // text tables.
            const int32_t k = std::clamp(level, 1, 3) - 1;
            TFactions* all = GetFactions();
            for (int32_t i = 0; all && i < all->Count(); ++i) {
                TFaction* f = all->Get(i);
                // The two parties are skipped because they get their own events; each other
                // faction is told either the ally's or the outsider's text. The two texts take
                // their names in a different order.
                if (f == n || f == o) continue;
                if (n->IsMilitaryAlly(f, false))
                    f->Events.MakeTextEvent(allied[k], regionUID, 1, n->GetName(), o->GetName(),
                                            def->Name, place);
                else
                    f->Events.MakeTextEvent(other[k], regionUID, 1, def->Name, place, o->GetName(),
                                            n->GetName());
            }
        }
        if (w > 0) {
            o->SetMorale(SaturatingAdd(o->GetMorale(), -w));
            o->SetVP(SaturatingAdd(o->GetVP(), -w));
            o->History.SetOverTurnsData(1054, turn, false, w);
            o->History.SetOverTurnsData(1311, turn, false, -w);
            o->Events.MakeMoraleObjEvent(place, mid->Name, regionUID, false, GetVPLevel(w));
        }
        // The war score moves even when v is 0, since the city level is added to it. The sum is
        // capped at 50: v = 45 with a level 8 city gives 50, not 53.
        if (Game && Game->DiploObjects)
            Game->DiploObjects->ChangeWarScore(n, o, std::min(v + GetCityLevel(regionUID), 50));
    }
    if (s.rulEngagementPts > 0 && exclusive) {
        if (!mid) {
            AddToLog({"TRegionCmns.EngagementPtsEventOnCaptureRegion",
                      "No mid area found for region", regionUID},
                     lsError, loNone, MainChannel);
            return;
        }
        // Both settings are percentages, so 50 and 80 give k = 0.4 and an objective value of 10
        // becomes 4 points. A result that rounds to 0 leaves no history entry and no event.
        const double k = s.eptEngagementPtsCaptObj / 100.0 * s.eptGlobalCoeff / 100.0;
        const int32_t gain = RoundHalfEven(v * k);
        if (gain != 0) {
            n->SetEP(SaturatingAdd(n->GetEP(), gain));
            n->History.SetOverTurnsData(1205, turn, false, gain);
            n->Events.MakeEngagementPtsGainEvent(gain);
        }
        const int32_t loss = RoundHalfEven(w * k);
        if (loss != 0) {
            o->SetEP(SaturatingAdd(o->GetEP(), -loss));
            o->History.SetOverTurnsData(1205, turn, false, -loss);
            o->Events.MakeEngagementPtsLossEvent(loss);
        }
    }
}

// Moves the structures that pass the options to `n`, one per pass of the loop. Each is taken out
// of the loser's record, given its new owner, and then burnt, added, exchanged for a weaker rival
// or dropped. Returns true once at least one structure has been dealt with, even if it was
// destroyed, and also when a later one fails.
bool TRegionCmns::TransfertStruc(TFaction* n, int32_t regionUID, const TTransferOptions& opt) {
    const char* step = "Init";
    bool result = false;
    // The structure being moved and the record it came from, while it
    // belongs to no list: a failure puts it back there.
    std::unique_ptr<TStructure> moving;
    TRegion* from = nullptr;
    TFaction* fromFaction = nullptr;
    try {
        TRegionCmn* rc = Get(regionUID);
        if (!n || !rc) return false;
        step = "Supply";
        // Runs before the tests below, so the supply effects come even when no structure changes
        // hands.
        OnCaptureSupply(n->GetUID(), regionUID);
        const TStructure* main = structurequery::MainStructure(rc->Structures);
        if (!main || !main->Faction || !main->Faction->Regions.Fetch(regionUID, false))
            return false;
        TRegion* r = n->Regions.Fetch(regionUID, true);
        if (!r) {
            AddToLog({"Unable to find region of UID", regionUID, "for Faction (UID/Name)",
                      n->GetUID(), n->GetName()},
                     lsError, loNone, MainChannel);
            return false;
        }
        std::vector<int32_t> skipped;
        bool first = true;
        // The search starts from the beginning in each pass, because Update rebuilds
        // rc->Structures and an iterator kept across it would be invalid. The loop ends since a
        // structure that has been picked then belongs to `n`, is gone, or is in `skipped`.
        for (;;) {
            step = "Iter";
            TStructure* s = nullptr;
            for (TStructure* t : rc->Structures) {
                if (!t->Faction || t->Faction == n || capHolds(skipped, t->UID)) continue;
                if (opt.FromFactionUID != -1 && t->FactionUID != opt.FromFactionUID) continue;
                if (opt.ExclusiveOnly && !t->IsExclusive()) continue;
                if (opt.EnemiesOnly && !n->IsEnemy(t->Faction)) continue;
                s = t;
                break;
            }
            if (!s) break;
            TFaction* o = s->Faction;
            TRegion* r0 = o->Regions.Fetch(regionUID, false);
            if (!r0) {
                AddToLog({"Unable to find region of UID", regionUID, "for Faction (UID/Name)",
                          o->GetUID(), o->GetName()},
                         lsError, loNone, MainChannel);
                // Left where it is, and not picked again in this call.
                skipped.push_back(s->UID);
                continue;
            }
            step = "On Stc Lost";
            // The loss effects run while the structure is still in the loser's record and still
            // has its old owner.
            if (opt.LossEffects) {
                s->OnLost(n);
                // `first` limits the morale event to the first structure taken, so one capture
                // counts its objective once, however many structures follow.
                if (first && (opt.FromFactionUID == -1 || opt.FromFactionUID == o->GetUID())) {
                    step = "Various Game Effects";
                    MoraleEventOnCaptureRegion(n, o, s->IsExclusive(), regionUID);
                }
            }
            first = false;
            // From here `moving` is the sole owner of the structure. Nothing extracted means
            // nothing to move, and the UID is noted so that the search does not pick it for ever.
            moving = r0->Structures.Extract(s);
            if (!moving) {
                skipped.push_back(s->UID);
                continue;
            }
            from = r0;
            fromFaction = o;
            // Rebuilds the region's shared list now that the loser's record has let go of the
            // structure; the rival search further down reads that list.
            Update(regionUID, UpdOther);
            step = "Op Harbor";
            r0->CalcOperatingHarbor();
            r0->UpdateOccupied();
            r0->GetDetectValue(0, false);
            step = "Referencing";
            moving->SetFactionUID(n->GetUID());
            moving->ResolveFaction();
            // Copied now, because the messages below are made after the structure may have been
            // destroyed or handed to the gainer's record.
            const std::string name = moving->Name;
            const bool harbour = moving->IsHarbor();
            if (opt.Messages) o->Events.MakeStrucLostEvent(regionUID, n->GetUID(), opt.Value, name);
            step = "Expel Groups";
            // The loser's groups can no longer sit in a structure that has changed hands, so they
            // are put outside and fixed ones are released before the fleets are checked.
            for (int32_t i = 0; i < r0->Groups.Count(); ++i) {
                TGroup* g = r0->Groups.Get(i);
                if (g->InStructure == 1) g->SetInStructure(0);
                if (g->IsFixed()) g->UnfixUnits();
            }
            step = "Move Fleets";
            if (r0->Groups.Count() > 0) r0->CheckEjectFleets(true);
            step = "Loyalty";
            if (moving->IsCity()) LoyaltyOnCaptureCity(n, regionUID);
            step = "CP";
            if (r0->ColonialPen == 101) r->SetColonialPen(101);
            step = "Scorch Earth";
            bool burn = false;
            std::array<int32_t, 5> scorch{};
            // A burnt structure reaches neither side. The depot is tested at any level, forts and
            // cities only at level 1. The roll burns when it is not above the chance: at 30, a
            // roll of 30 burns and 31 does not.
            if (n->IsHostile(o) && o->GetScorchEarthInfos(scorch)) {
                // Supply loss, pillage, village, fort, depot.
                if (moving->IsDepot())
                    burn = Dice(100) <= scorch[4];
                else if (moving->IsFort() && moving->Level == 1)
                    burn = Dice(100) <= scorch[3];
                else if (moving->IsCity() && moving->Level == 1)
                    burn = Dice(100) <= scorch[2];
            }
            // Under the full economy a structure the gainer has no build
            // points for, and that its definition marks so, does not
            // survive the change of hands.
            if (!burn && Settings().rulEconomyMode == 2)
                if (const TStrucDef* d = moving->GetDefinition();
                    d && d->DestroyedNoFP && n->GetStrucFP(d->UID) == 0)
                    burn = true;
            if (burn) {
                if (opt.Messages)
                    n->Events.MakeStrucDestroyedEvent(regionUID, o->GetName(), opt.Value, name);
                moving.reset();
                from = nullptr;
                result = true;
                continue;
            }
            step = "Exclusivity";
            const TStrucDef* def = moving->GetDefinition();
            // An exclusive structure is checked for a rival by kind or family, the others by
            // definition. The rival can be the gainer's own or a third faction's.
            TStructure* rival = nullptr;
            if (def)
                rival = moving->IsExclusive()
                            ? GetExclusiveRival(regionUID, *def, moving.get())
                            : GetSameDefStruc(regionUID, moving->DefUID, moving.get());
            if (!rival || moving->CanDuplicate()) {
                // Clearing `from` turns off the return to the old record below. If AddStruc
                // refuses the structure, it is dropped here.
                from = nullptr;
                if (!r->Structures.AddStruc(moving, true)) moving.reset();
                AddToLog({"Check Structure Owner : structure", name, "in region",
                          capRegionName(regionUID), "has been lost by", o->GetName(),
                          "and transferred to", n->GetName()},
                         lsInfo, loNone, HostChannel);
                if (opt.Messages && !harbour)
                    n->Events.MakeStrucGainedEvent(regionUID, o->GetUID(), opt.Value, name);
            } else if (rival->Level < moving->Level) {
                // The higher level survives. A level 4 structure replaces a rival of level 3; at 3
                // against 3 the rival stays and the arriving structure is destroyed in the last
                // branch.
                if (TRegion* holder = rival->GetRegion())
                    holder->RemoveStructure(rival);
                else if (TStructures* list = rival->GetStructures())
                    list->Remove(rival);
                from = nullptr;
                if (!r->Structures.AddStruc(moving, true)) moving.reset();
                if (opt.Messages && !harbour)
                    n->Events.MakeStrucExchangedEvent(regionUID, o->GetUID(), opt.Value, name);
            } else {
                if (opt.Messages && !harbour)
                    n->Events.MakeStrucNoNeedEvent(regionUID, o->GetUID(), opt.Value, name);
                moving.reset();
                from = nullptr;
            }
            Update(regionUID, UpdOther);
            result = true;
        }
    } catch (const std::exception& e) {
        // Ends the whole transfer, not just the current structure. `step` tells how far it got,
        // and a structure still on its way is put back below.
        AddToLog({"Exception caught:", e.what(), "Step:", step}, lsError, loNone, MainChannel);
    } catch (...) {
        AddToLog({"Exception caught:", "unknown exception", "Step:", step}, lsError, loNone,
                 MainChannel);
    }
    if (moving && from) {
        // Back to the record it came from, with its old owner.
        if (fromFaction) {
            moving->SetFactionUID(fromFaction->GetUID());
            moving->ResolveFaction();
        }
        from->Structures.Add(std::move(moving));
        Update(regionUID, UpdOther);
    }
    return result;
}

// Units, not groups, go into the bag, each with the same 1, so a group of ten has ten entries
// against one for a single unit. `kind` -1 accepts all kinds, and lone leaders are left out.
TUnit* TRegionCmns::PickRandomEnemyUnit(int32_t factionUID, int32_t regionUID, int32_t kind,
                                        bool skipPassive) const {
    const TRegionCmn* r = Get(regionUID);
    const TFactions* all = GetFactions();
    const TFaction* f = all ? all->GetFactionByUID(factionUID, false) : nullptr;
    if (!r || !f) return nullptr;
    TRandomPntBag bag;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if ((kind != -1 && g->GetKind() != kind) || (skipPassive && g->Posture == 2)) continue;
        if (!f->IsEnemy(g->GetFaction())) continue;
        for (int32_t u = 0; u < g->Count(); ++u)
            if (!g->Get(u)->IsLoneLeader()) bag.Add(g->Get(u), 1, false);
    }
    return bag.DrawAs<TUnit>(false, false);
}

namespace {

// The region record of a harbour query; a missing one is logged as an
// error (a region UID from a turn's data must not end the program).
const TRegionCmn* harbourRecord(const TRegionCmns& table, int32_t regionUID) {
    const TRegionCmn* r =
        regionUID >= 0 && regionUID < table.Count() ? table.Get(regionUID) : nullptr;
    if (!r)
        AddToLog({"Region common infos not found for region UID:", regionUID}, lsError, loNone,
                 MainChannel);
    return r;
}

}  // namespace

// The harbour's owner may always dock; others need a right of passage or of supply, which is asked
// of the owner towards `faction`. An unowned harbour serves nobody.
TStructure* TRegionCmns::GetDockableHarbor(int32_t regionUID, const TFaction* faction) const {
    if (!harbourRecord(*this, regionUID) || !faction || !RegionDefs().IsLand(regionUID))
        return nullptr;
    TStructure* h = GetHarbor(regionUID);
    if (!h || !h->Faction) return nullptr;
    if (h->Faction == faction || h->Faction->HasPassageRightWith(faction) ||
        h->Faction->HasSupplyRightWith(faction))
        return h;
    return nullptr;
}

int32_t TRegionCmns::GetEnemyHarborLevel(int32_t regionUID, const TFaction* faction) const {
    if (!harbourRecord(*this, regionUID) || !faction || !RegionDefs().IsLand(regionUID)) return 0;
    const TStructure* h = GetHarbor(regionUID);
    return h && h->Faction && faction->IsEnemy(h->Faction) ? h->Level : 0;
}

// Hands the giver's standing in a region to the gainer: loyalty, control, colonial penetration,
// colonial status, legitimate ownership and, on request, the structures. Both records must be had
// before the first change, so a failed fetch leaves both sides as they were.
void TRegionCmns::TransferRegion(TFaction* gainer, TFaction* giver, bool structures,
                                 bool allLoyalty, int32_t regionUID) {
    TRegionCmn* c = Get(regionUID);
    if (!c || !gainer || !giver || gainer == giver) return;
    TRegion* from = giver->Regions.Fetch(regionUID, true);
    TRegion* to = gainer->Regions.Fetch(regionUID, true);
    if (!from || !to) return;
    if (from->Loyalty > 0) {
        // Without `allLoyalty` at most 5 points move: the giver goes from 30 to 25. The gainer
        // stops at 100, yet the giver still loses the full amount.
        const int32_t moved = allLoyalty ? from->Loyalty : std::min(5, from->Loyalty);
        to->SetLoyalty(std::min(100, SaturatingAdd(to->Loyalty, moved)));
        from->SetLoyalty(from->Loyalty - moved);
    }
    if (from->Control > 0) {
        to->SetControl(std::min(100, SaturatingAdd(to->Control, from->Control)));
        from->SetControl(0);
    }
    if (from->ColonialPen > 0) {
        // 101 is a value of its own above the cap and is passed on unchanged; 60 and 70 add up to
        // 100.
        to->SetColonialPen(from->ColonialPen == 101
                               ? 101
                               : std::min(100, SaturatingAdd(to->ColonialPen, from->ColonialPen)));
        from->SetColonialPen(0);
    }
    to->SetColStatus(std::max(to->ColStatus, from->ColStatus));
    // The legitimate owner passes on only if it was the giver. The UID has to change with the
    // pointer, because CalcLegitOwners works the pointers and the factions' OwnedRegions out again
    // from the UIDs.
    if (c->LegitOwner == giver) {
        c->LegitOwner = gainer;
        c->LegitOwnerUID = gainer->GetUID();
        CalcLegitOwners();
    }
    if (structures) {
        TTransferOptions options;
        // Only the giver's structures are moved; those of a third faction in the region stay where
        // they are.
        options.FromFactionUID = giver->GetUID();
        options.Value = Game ? Game->HostDay : 0;
        TransfertStruc(gainer, regionUID, options);
    }
    // Needed for a transfer without structures too, since the control moved above may decide the
    // owner where no structure does.
    c->CalcOwner();
}

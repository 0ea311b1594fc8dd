// Closing phases after the days: the regions' shares brought back to 100
// (control, loyalty, ethnic and religious make-up) with the legitimate
// owner's claims, and the loyalty effects (militia melting away, a loyal
// population wearing down an unguarded occupier).
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "factionmods/UEconomy.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UGroupMoveStep.h"
#include "forces/UStackCohesion.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// The total that each kind of regional share is brought back to. Control is scaled down when it
// exceeds this value and may stay below it, while loyalty, ethnic and religious shares are scaled
// from either side. The message pass also uses it as the upper end of control.
constexpr int32_t FullShare = 100;

// Scales the shares of a list to 100 and gives what rounding leaves off to
// the main entry.
void normalizeShares(TDoubleList& shares, int32_t mainKey) {
    // Summed in 64 bits so that adding up many 32-bit shares cannot overflow.
    int64_t sum = 0;
    for (int32_t i = 0; i < shares.Count(); ++i) sum += shares.Values.Items(i);
    // A list that already makes a whole is left alone, so no rounding disturbs it. An empty or
    // all-zero list stops here too, which keeps the division below away from zero.
    if (sum == FullShare || sum <= 0) return;
    // Shares of 30, 60 and 60 add up to 150 and become 20, 40 and 40.
    for (int32_t i = 0; i < shares.Count(); ++i)
        shares.Values.Put(i, RandomRound(static_cast<double>(shares.Values.Items(i)) * FullShare /
                                         static_cast<double>(sum)));
    // Rounding each share on its own can miss the whole: 50, 50 and 50 scale to 33.33 each, and if
    // all come out as 33 the total is 99. The main entry then becomes 33 - 99 + 100 = 34.
    sum = 0;
    for (int32_t i = 0; i < shares.Count(); ++i) sum += shares.Values.Items(i);
    // When the main key is not in the list nobody takes the remainder, and the total may stay
    // slightly off 100.
    const int32_t at = shares.IndexOfKey(mainKey);
    if (sum != FullShare && at >= 0)
        shares.Values.Put(at, Saturate32(shares.Values.Items(at) - sum + FullShare));
}

}  // namespace

// ---------------------------------------------------------------------------
// Regional data normalisation

bool THost::NormalizeRegionalData() {
    // Rewritten for each region in each pass and handed to the guard along with the phase name, so
    // it tells which step and region the work had reached.
    std::string context;
    return HostPhaseGuard("THost.NormalizeRegionalData", context, [&] {
        HostLog({"Starting NormalizeControls"}, false, 0);
        const TSettings& s = Settings();
        if (!Game->Factions || !Game->RegionCmns) return true;
        TFactions& factions = *Game->Factions;
        TRegionCmns& table = *Game->RegionCmns;
        const int noteSeverity = s.FullDebug ? 1 : 0;
        // Shared by the passes below: the list getters fill it and scaleToWhole reads it, so it
        // must hold the factions of the region in hand before scaleToWhole is called.
        std::vector<TFaction*> list;
        // Scales the listed factions' values of a region to a whole (the
        // sum was `sum`), then gives what rounding left over to the region's
        // military controller; false when there is none to take it.
        const auto scaleToWhole = [&](int32_t r, const std::string& name, const char* label,
                                      int32_t sum, auto recount, auto get, auto set) {
            if (s.FullDebug) HostLog({label, name, "previous value:", sum}, false, 0);
            for (TFaction* f : list) {
                TRegion* rec = f->Regions.Find(r);
                if (!rec) {
                    HostLog({"Faction", f->GetName(), "no infos on region", name}, false,
                            noteSeverity);
                    continue;
                }
                set(*rec, RandomRound(static_cast<double>(get(*rec)) * FullShare / sum));
            }
            // The table has to take in the new values before the recount, or the remainder would
            // be worked out from stale totals.
            table.Update(r, TRegionCmns::UpdOther);
            // The recount goes through the same getter as the first sum, so it refills the shared
            // list as well; the loop over that list must be finished by now.
            const int32_t after = recount();
            if (after == FullShare) return true;
            // The remainder may go either way: an after of 99 gives the controller one point, 102
            // takes two away. The result is held at zero or above, so a very small holding may not
            // absorb a whole surplus.
            TFaction* top = table.GetMilitaryController(r, nullptr);
            TRegion* rec = top ? top->Regions.Find(r) : nullptr;
            if (!rec) {
                HostLog({"no highest controler in region", name, "erroneous logic"}, false,
                        noteSeverity);
                // The control pass reacts to this by skipping the legitimate owner's claims in the
                // region. The loyalty pass ignores it, having nothing further to do there.
                return false;
            }
            set(*rec, std::max(0, get(*rec) + FullShare - after));
            table.Update(r, TRegionCmns::UpdOther);
            return true;
        };
        // What a legitimate owner's treaties say of another faction does not
        // change while the controls are put right: each pair is asked once.
        std::map<std::pair<const TFaction*, const TFaction*>, std::pair<int8_t, int8_t>> ties;
        const auto tiesOf = [&](TFaction* o, TFaction* f) -> std::pair<int8_t, int8_t>& {
            // A new pair starts with -1 in both halves, meaning not asked yet, and an existing
            // pair is left as it is. The first half holds military access, the second
            // non-hostility. References into a std::map survive later insertions, so handing one
            // out is fine.
            return ties.try_emplace({o, f}, int8_t{-1}, int8_t{-1}).first->second;
        };
        // The question is put from the owner's side towards the other faction, and the cache key
        // keeps that order; swapping the arguments asks about a different pair.
        const auto militaryAccess = [&](TFaction* o, TFaction* f) {
            int8_t& v = tiesOf(o, f).first;
            if (v < 0) v = o->HasTreatyAttribWith(f, "*Military*", false, -1) ? 1 : 0;
            return v == 1;
        };
        const auto notHostile = [&](TFaction* o, TFaction* f) {
            int8_t& v = tiesOf(o, f).second;
            if (v < 0) v = o->IsNotHostile(f) ? 1 : 0;
            return v == 1;
        };
        // 1. Control and the legitimate owner.
        for (int32_t r = 0; r < table.Count(); ++r) {
            context = "Control " + std::to_string(r);
            const std::string name = HostRegionName(r);
            // Returns the region's control total and fills the list with the factions that
            // scaleToWhole will go through.
            const int32_t sum = table.GetControlList(r, &list);
            if (sum > FullShare && !scaleToWhole(
                                       r, name, "Normalizing control in region", sum,
                                       [&] { return table.GetControlList(r, &list); },
                                       [](TRegion& rec) { return rec.Control; },
                                       [](TRegion& rec, int32_t v) { rec.SetControl(v); }))
                continue;
            TFaction* o = table.Get(r)->LegitOwner;
            // The claims of the legitimate owner apply from diplomacy mode 2 upwards and need a
            // region that has such an owner.
            if (s.rulDiplomacyMode < 2 || !o) continue;
            // The list is refilled because scaling used it for another purpose. The loop then
            // works from this gathered list, so taking a faction's control down to zero does not
            // upset the iteration.
            table.GetControlFactions(r, list);
            for (TFaction* f : list) {
                TRegion* rec = f->Regions.Find(r);
                if (!rec || f == o) continue;
                TRegion* own = o->Regions.Fetch(r, true);
                // Without a record of its own the owner cannot be credited, and that holds for all
                // the remaining factions too, hence a break and not a continue.
                if (!own) break;
                if (rec->Control > 0) {
                    // An owner with military access gets the whole control back at once. One that
                    // is merely not hostile to the holder gets it back in small steps, and in any
                    // other case control stays put.
                    if (militaryAccess(o, f)) {
                        own->SetControl(SaturatingAdd(own->Control, rec->Control));
                        rec->SetControl(0);
                        o->Events.MakeTextEvent("strLegitGetBackMC1", r, 4, name, f->GetName(), "",
                                                "");
                        f->Events.MakeTextEvent("strLegitGetBackMC2", r, 4, name, o->GetName(), "",
                                                "");
                        table.Update(r, TRegionCmns::UpdOther);
                    } else if (notHostile(o, f)) {
                        // At most five points change hands per run: a holder with 12 keeps 7, one
                        // with 3 keeps none. Both sides change by the same amount, so the region's
                        // total is preserved.
                        const int32_t m = std::min(5, rec->Control);
                        own->SetControl(own->Control + m);
                        rec->SetControl(rec->Control - m);
                        table.Update(r, TRegionCmns::UpdOther);
                    }
                }
                // Counted before the transfer, so that the comparison afterwards can tell whether
                // anything really changed hands.
                const int32_t held = rec->Structures.Count();
                // Structures are looked at even when the faction had no control to give back,
                // since this step sits outside the control test above.
                if (!notHostile(o, f) || held == 0 || table.IsUncolonized(r)) continue;
                // A lone depot is not worth a claim; a depot alongside other structures does not
                // prevent one.
                if (held == 1 && rec->GetDepot()) continue;
                const int32_t rel = o->GetRelationship(f, false);
                bool everything = false;
                // Poor relations may lead the owner to seize everything. At a relationship of -75
                // the limit is 100 / 20 + 1 = 6, so a roll of 6 or less does it; at 24 the limit
                // is 1.05. From 25 upwards no roll is made and full seizure cannot happen.
                if (rel < 25) {
                    const int32_t roll = Dice(100);
                    everything = roll <= std::abs(rel - 25) / 20.0 + 1;
                }
                // The transfer runs whatever the roll said; a failed roll only narrows it through
                // ExclusiveOnly.
                TRegionCmns::TTransferOptions opts;
                opts.FromFactionUID = f->GetUID();
                opts.ExclusiveOnly = !everything;
                opts.Value = Day;
                table.TransfertStruc(o, r, opts);
                // The former holder is told about a full seizure that changed its structure count;
                // the narrower transfer raises no event here.
                if (everything && rec->Structures.Count() != held)
                    f->Events.MakeTextEvent("strSeizingEcoStruc", r, 4, name, o->GetName(), "", "");
            }
        }
        // 2. Control messages for a control that reached 0 or 100.
        for (int32_t r = 0; r < table.Count(); ++r) {
            context = "Messages " + std::to_string(r);
            // Water regions and regions without any stack produce no control messages.
            if (!RegionDefs().IsLand(r) || table.Get(r)->Groups.Count() == 0) continue;
            for (int32_t i = 0; i < factions.Count(); ++i) {
                TFaction* f = factions.Get(i);
                const TRegion* rec = f->Regions.Find(r);
                // A pending value of -1 marks a record with no change to report.
                if (!rec || rec->PendingControl == -1) continue;
                const int32_t c = rec->Control;
                // Only arriving at an end of the scale is news. From a pending 40, a control of
                // 100 is reported as an increase and 0 as a reduction, while 70 is passed over.
                // This runs after the first pass so that it sees the corrected control.
                if (c == rec->PendingControl || (c != 0 && c != FullShare)) continue;
                if (c < rec->PendingControl)
                    f->Events.MakeControlReducedEvent(r, c, Day);
                else
                    f->Events.MakeControlIncreasedEvent(r, c, Day);
                HostLog({"Faction", f->GetName(), "control reduced to", c, "in region",
                         HostRegionName(r)},
                        false, 0);
            }
        }
        // 3. Loyalty.
        for (int32_t r = 0; r < table.Count(); ++r) {
            context = "Loyalty " + std::to_string(r);
            // Under simple loyalty the region has one loyalty value in its common record instead
            // of one per faction, so there are no shares to scale and a clamp to -1..100 is
            // enough.
            if (s.rulSimpleLoyalty) {
                TRegionCmn* rc = table.Get(r);
                rc->SetLoyalty(std::clamp(rc->Loyalty, -1, 100));
                continue;
            }
            const int32_t sum = table.GetLoyaltyList(r, &list);
            // Unlike control, loyalty is also scaled upwards: 20 and 60 add up to 80 and become 25
            // and 75. A sum below 1 is skipped, as there is nothing to scale and zero would be a
            // divisor.
            if (sum == FullShare || sum < 1) continue;
            scaleToWhole(
                r, HostRegionName(r), "Normalizing loyalties in region", sum,
                [&] { return table.GetLoyaltyList(r, &list); },
                [](TRegion& rec) { return rec.Loyalty; },
                [](TRegion& rec, int32_t v) { rec.SetLoyalty(v); });
        }
        // 4. Ethnic, then religious shares: each region's shares scaled to
        // a whole, the main one taking what rounding leaves.
        const auto normalizeAll = [&](const char* kind, const char* label, auto total,
                                      auto sharesOf, auto mainOf) {
            // The two kinds differ just in the callables passed in: one gives the total, one the
            // share list, one the key of the main entry. The share list must come back by
            // reference, or the scaling would change a copy and be lost.
            for (int32_t r = 0; r < table.Count(); ++r) {
                context = std::string(kind) + " " + std::to_string(r);
                const int32_t sum = total(r);
                if (sum == FullShare || sum <= 0) continue;
                if (s.FullDebug)
                    HostLog({label, HostRegionName(r), "previous value:", sum}, false, 0);
                // The main key is an argument, so it is settled from the shares as they stand
                // before scaling. The table is updated afterwards so that its derived values
                // follow the new shares.
                normalizeShares(sharesOf(*table.Get(r)), mainOf(r));
                table.Update(r, TRegionCmns::UpdOther);
            }
        };
        normalizeAll(
            "Ethnics", "Normalizing ethnics in region",
            [&](int32_t r) { return table.GetTotalEthnicShare(r); },
            [](TRegionCmn & rc) -> auto& { return rc.EthnicShares; },
            [&](int32_t r) { return table.GetMainEthnic(r); });
        normalizeAll(
            "Religions", "Normalizing Religions in region",
            [&](int32_t r) { return table.GetTotalReligionShare(r); },
            [](TRegionCmn & rc) -> auto& { return rc.ReligionShares; },
            [&](int32_t r) { return table.GetMainReligion(r, -1); });
        HostLog({"Ending NormalizeRegionalData"}, false, 0);
        ProcessMessages();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Loyalty effects

bool THost::CheckLoyaltyEffects() {
    // With no loyalty rule in play, neither the militia nor the regions are touched and the phase
    // counts as done.
    if (!Game->LoyaltyRule) return true;
    std::string context;
    return HostPhaseGuard("THost.CheckLoyaltyEffects", context, [&] {
        HostLog({"Starting CheckLoyaltyEffects"}, false, 0);
        if (!Game->Factions || !Game->RegionCmns) return true;
        TFactions& factions = *Game->Factions;
        TRegionCmns& table = *Game->RegionCmns;
        // 1. Militia melting away.
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            const TFaction::TMilitiaSettings m = f->GetMilitiaSettings();
            // A militia unit type of -1 means the faction has no militia to lose.
            if (m.UnitDef == -1) continue;
            context = "Militia " + f->GetName();
            // The loop may remove stacks, so it walks a list of UIDs and looks each one up again
            // instead of holding pointers into the faction's own list.
            for (const int32_t gUID : GroupUIDsLastFirst(*f)) {
                TGroup* g = f->GetGroupByUID(gUID);
                if (!g) continue;
                // Counting down keeps the remaining indexes valid when a unit is deleted.
                for (int32_t u = g->Count() - 1; u >= 0; --u) {
                    TUnit* unit = g->Get(u);
                    const TUnitDef* d = unit ? unit->GetUnitDef() : nullptr;
                    if (!d || d->UID != m.UnitDef) continue;
                    // Disband is the percentage chance that a unit melts away, and Back the chance
                    // that such a unit returns one replacement. With 20 and 50, roughly one
                    // militia unit in ten comes back as a replacement.
                    if (m.Disband >= Dice(100)) {
                        if (m.Back >= Dice(100)) {
                            const TModel* first = d->GetFirstModel();
                            // The replacement goes to the family of the unit type's first model.
                            // It is a single one, however many elements the unit had.
                            if (first)
                                f->ChangeRemplNumber(TFaction::RemplFamilyOf(*first), first->Family,
                                                     true, 1);
                        }
                        g->DeleteUnit(unit, false);
                    }
                }
                // This catches stacks emptied by the loop above as well as any that were already
                // empty.
                if (g->Count() == 0) f->KillGroup(g, true);
            }
        }
        // 2. A loyal population against an unguarded occupier.
        for (int32_t r = 0; r < table.Count(); ++r) {
            if (RegionDefs().IsWater(r)) continue;
            TRegionCmn* rc = table.Get(r);
            if (rc->BlockState != 0) continue;
            context = "Region " + std::to_string(r);
            TFaction* l = table.GetLoyaltyFavourite(r);
            if (!l) continue;
            TRegion* loyal = l->Regions.Fetch(r, true);
            if (!loyal) continue;
            // Combat units are counted over all hostile stacks that qualify, while powers covers
            // just those standing outside structures. One combat unit anywhere, garrisons
            // included, is enough to stop the population from acting.
            int32_t fighting = 0;
            TFaction* strongest = nullptr;
            std::vector<std::pair<TFaction*, int64_t>> powers;
            for (int32_t gi = 0; gi < rc->Groups.Count(); ++gi) {
                TGroup* g = rc->Groups.Get(gi);
                TFaction* gf = g->GetFaction();
                // Stacks of a kind other than 0, in posture 2, or of a faction that the favoured
                // one does not count as an enemy are left out of both tallies.
                if (!gf || g->GetKind() != 0 || g->Posture == 2 || !l->IsEnemy(gf)) continue;
                fighting += g->CountCombatUnits();
                if (g->InStructure != 0) continue;
                // A faction may have several stacks here, so their power is added up per faction
                // in the order the factions are first met.
                auto at = std::find_if(powers.begin(), powers.end(),
                                       [&](const auto& p) { return p.first == gf; });
                if (at == powers.end())
                    powers.emplace_back(gf, g->GetPower());
                else
                    at->second += g->GetPower();
            }
            if (fighting > 0) continue;
            // Starting below zero lets a faction whose stacks have no power at all still be chosen
            // as the occupier. On a tie the faction met first keeps its place.
            int64_t best = -1;
            for (const auto& [f, p] : powers)
                if (p > best) {
                    best = p;
                    strongest = f;
                }
            // Hostile stacks found only inside structures leave nobody to act against.
            if (!strongest) continue;
            TRegion* occupied = strongest->Regions.Fetch(r, true);
            if (!occupied) continue;
            int32_t d = Dice(6);
            // The roll is capped by what the occupier has: a 5 against a control of 3 moves 3
            // points. An occupier already at zero loses nothing here, but the revolt below is
            // still tried.
            if (occupied->Control > 0) {
                d = std::min(d, occupied->Control);
                occupied->SetControl(occupied->Control - d);
                loyal->SetControl(SaturatingAdd(loyal->Control, d));
                table.Update(r, TRegionCmns::UpdOther);
            }
            // The city is looked up in the occupier's record, so a revolt needs a city held by the
            // occupier and a militia unit type on the favoured side.
            TStructure* city = occupied->GetCity();
            const TFaction::TMilitiaSettings m = l->GetMilitiaSettings();
            if (!city || m.UnitDef == -1) continue;
            const TUnitDef* def = UnitDefs().At(m.UnitDef);
            if (!def) {
                AddToLog({"THost.CheckLoyaltyEffects", "Militia unit type", m.UnitDef,
                          "is not a unit type of", l->GetName()},
                         lsError, loPadFirst, MainChannel);
                continue;
            }
            // Only a strongly loyal region has a real chance: a loyalty of 95, a bonus of 5 and a
            // city of level 4 give 4, so a roll of 4 or less starts the revolt. A result of zero
            // or below fails on any positive roll.
            const int64_t chance =
                static_cast<int64_t>(loyal->GetLoyaltyValue()) + m.Bonus + city->Level - 100;
            if (chance < Dice(100)) continue;
            TGroup* g = l->CreateSingleUnitGroup(r, m.UnitDef, false, false);
            // If the militia stack could not be created, nobody is expelled and no event is sent.
            if (!g) continue;
            g->SetInStructure(1);
            if (TUnit* u = g->Get(0)) u->SetName(city->Name + " " + def->Name);
            // The occupier and its friends are put out of the structure. The call goes to the
            // faction's regional record, so it is repeated for each of its stacks here. The walk
            // runs backwards to cope with entries leaving the list.
            for (int32_t gi = rc->Groups.Count() - 1; gi >= 0; --gi) {
                TGroup* other = rc->Groups.Get(gi);
                TFaction* gf = other ? other->GetFaction() : nullptr;
                if (!gf || (gf != strongest && !strongest->IsFriend(gf))) continue;
                if (TRegion* rec = gf->Regions.Find(r)) rec->ExpelFromStructure();
            }
            const std::string regionName = HostRegionName(r);
            l->Events.MakeOwnRevoltersEvent(regionName, city->Name, r);
            strongest->Events.MakeOppRevoltersEvent(regionName, city->Name, r);
            // Reached only after a successful revolt; the wear on control was already announced to
            // the table above.
            table.Update(r, TRegionCmns::UpdGroups);
        }
        HostLog({"Ending CheckLoyaltyEffects"}, false, 0);
        ProcessMessages();
        return true;
    });
}

// ---------------------------------------------------------------------------
// End-of-turn upkeep of the game objects

namespace {

// The civilian repair bonus of a damaged railroad by the legitimate
// owner's AI level (a human player or no owner: none).
int32_t civilianRepairBonus(const TFaction* owner) {
    static constexpr int32_t bonus[5] = {0, 10, 20, 25, 30};
    const int32_t level = owner ? owner->GetAILevel() : 0;
    // The range test also protects the array: level 0 and anything above 4 give no bonus, so the
    // index stays between 1 and 4.
    return level >= 1 && level <= 4 ? bonus[level] : 0;
}

}  // namespace

// Works in passes whose order matters: regions first, then a clean-up of factions and stacks, and
// only then the stacks that may not stay, judged on their cleaned state. Victory points are worked
// out before the morale and foreign entry pass that reads them. The label follows the work so that
// the guard can tell how far it got.
bool THost::UpdateVariousGameObjects() {
    std::string label = "Init";
    return HostPhaseGuard("THost.UpdateVariousGameObjects", label, [&] {
        HostLog({"Starting UpdateVariousGameObjects"}, false, 0);
        if (!Game->Factions || !Game->RegionCmns) return true;
        const TSettings& s = Settings();
        TFactions& factions = *Game->Factions;
        TRegionCmns& table = *Game->RegionCmns;
        // 1. Civilians repair damaged railroads.
        label = "Regions update";
        for (int32_t r = 0; r < table.Count(); ++r) {
            TRegionCmn* rc = table.Get(r);
            TFaction* owner = rc->LegitOwner;
            // A development of 45 gives 4.5, and an owner at AI level 2 adds 20, so a roll of up
            // to 24 repairs the line. A region without an owner can still be repaired through its
            // development.
            const double chance = rc->Development / 10.0 + civilianRepairBonus(owner);
            // Each damaged level has its own sound counterpart: 131 goes back to 3 and 132 to 4.
            // The engineers' repair further down must keep the same pairing.
            if (rc->TransportLvl == 131) {
                if (Dice(100) <= chance) {
                    rc->TransportLvl = 3;
                    if (owner)
                        owner->Events.MakeTextEvent("strRailroadRepairedCivilians", r, 4,
                                                    HostRegionName(r), "", "", "");
                    continue;
                }
            }
            if (rc->TransportLvl == 132 && Dice(100) <= chance) {
                if (owner)
                    owner->Events.MakeTextEvent("strRailroadRepairedCivilians", r, 4,
                                                HostRegionName(r), "", "", "");
                rc->TransportLvl = 4;
            }
        }
        // 2. What every faction and stack kept only for the turn.
        TByteSet engineers;
        // The one family whose elements count towards a stack's railroad repair below.
        engineers.set(75);
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            // The next turn's strategic redeployments start from none.
            f->SetRedeploymentsUsed(0);
            label = "Faction " + f->GetName() + " ClearPreCalcRPLCosts";
            f->ClearRemplCostCache();
            f->NormalizeForcePool();
            // The stacks drawn last frame: some may go below.
            f->DisplayGroups.Clear();
            f->UncombineUnits();
            f->ClearFrontRegions();
            f->ResetPrecalcData();
            for (const int32_t uid : GroupUIDsLastFirst(*f)) {
                TGroup* g = f->GetGroupByUID(uid);
                if (!g) continue;
                label = "Updating|" + f->GetName() + "|" + g->GetName();
                // Empty stacks go first, since the steps below assume there is at least one unit
                // to work on.
                if (g->Count() == 0) {
                    // A stack that cannot be removed stays for the next turn.
                    try {
                        f->KillGroup(g, true);
                    } catch (const std::exception& e) {
                        AddToLog({"THost.UpdateVariousGameObjects", "Exception caught:", e.what(),
                                  label},
                                 lsError, loPadFirst, MainChannel);
                    }
                    continue;
                }
                // The position may lie outside the region table, so onMap has to guard every table
                // lookup by this index.
                const int32_t region = g->StartSubSpace;
                const bool onMap = region >= 0 && region < table.Count();
                DropSpecOrder(*g, soForcedMarch);
                // A rebuilding order may last over several turns, but only while the stack is
                // still able to carry it out.
                if (g->HasSpecOrder(soRebuildRail) && !g->CanUseSpecOrder(soRebuildRail))
                    DropSpecOrder(*g, soRebuildRail);
                // A stack still on its way keeps its rail and river orders for the rest of the
                // journey. At rest the rail order goes, and the river order goes only where the
                // region counts as land under the stack's weather.
                if (!g->IsMoving()) {
                    DropSpecOrder(*g, soRail);
                    if (onMap && RegionDefs().IsLandUnderWeather(region, g->GetWeather()))
                        DropSpecOrder(*g, soRiver);
                }
                DropSpecOrder(*g, soSynchWait);
                // The order to enter is used up once the stack is inside. It may remain there only
                // if the region has a city scape structure; otherwise it is put outside.
                if (g->InStructure != 0 && g->HasSpecOrder(soEnter)) {
                    DropSpecOrder(*g, soEnter);
                    if (!onMap || !table.HasCityScapeStruc(region)) g->SetInStructure(0);
                }
                // What the battles of the turn left on the stack: the next
                // turn's fights start without surprise, evasion tries or a
                // reserve commitment.
                g->Surprise = 0;
                g->CounterSurprise = 0;
                g->LastEvasionRegion = -1;
                g->ReserveDay = -1;
                g->ReserveRegion = -1;
                g->JoinedAsSupport = false;
                // An ambushing stack gets its original posture back, while the order itself is
                // left in place.
                if (g->HasSpecOrder(soAmbush)) g->SetPosture(g->OrigPosture);
                // Stacks of kind 2 hold neither a structure nor a trench. This has to come before
                // the garrison test below, which relies on InStructure.
                if (g->GetKind() == 2) {
                    g->SetInStructure(0);
                    g->Trench = 0;
                }
                // A stack off the map (at sea between spaces) repairs nothing.
                TRegionCmn* rc = onMap ? table.Get(region) : nullptr;
                if (rc && (rc->TransportLvl == 131 || rc->TransportLvl == 132)) {
                    // Two elements of the engineer family add 20 to an attribute sum of 15, so a
                    // roll of up to 35 succeeds. Each stack in the region tries in turn, and after
                    // a success the level no longer matches, so the repair is announced once.
                    const int32_t power = SaturatingAdd(g->GetAttributeValueSum("*RailRepair*"),
                                                        10 * g->CountSubUnitsInFamilies(engineers));
                    if (power >= Dice(100)) {
                        rc->TransportLvl = rc->TransportLvl == 131 ? 3 : 4;
                        if (rc->LegitOwner)
                            rc->LegitOwner->Events.MakeTextEvent("strRailroadRepairedEngineers",
                                                                 region, 4, HostRegionName(region),
                                                                 "", "", "");
                    }
                }
                // Zeroed after it has been reported, so the same losses are not told again next
                // turn.
                if (g->AttritionLosses > 0) {
                    f->Events.MakeTextEvent("strAttritionLoss", region, 2,
                                            std::to_string(g->AttritionLosses), g->GetName(), "",
                                            "");
                    g->AttritionLosses = 0;
                }
                // Being inside something is not enough for a garrison: the faction's own record of
                // the region must also have a city scape.
                const TRegion* record = onMap ? f->Regions.Fetch(region, false) : nullptr;
                const bool garrisoned = g->InStructure != 0 && record && record->GetCityScape();
                // Lowering cohesion changes none of the stack's facts, and a
                // unit's combinations, tested just before its elements are
                // met, reach no other unit's maximum.
                TStackMaxCohesion most(*g);
                for (int32_t u = 0; u < g->Count(); ++u) {
                    TUnit* unit = g->Get(u);
                    if (!unit) continue;
                    // A unit inside its stack's settlement garrisons it next
                    // turn; anywhere else it garrisons nothing.
                    unit->GarrisonRegion = garrisoned ? region : -1;
                    unit->CheckCombinations();
                    // The target the battles drew for it; the stack's own
                    // pending value has no field that anything reads.
                    unit->SetTargetUID(-1);
                    for (int32_t e = 0; e < unit->Count(); ++e) {
                        TSubUnit* el = unit->Get(e);
                        if (!el) continue;
                        const int32_t maximum = most.Of(*el);
                        // Cohesion is cut down to the maximum and never raised here.
                        if (el->Cohesion > maximum) el->StoreCohesion(maximum);
                        el->AirMissions = el->AirMissionCount();
                    }
                }
                // A stack reduced to one unit takes that unit's name.
                if (g->Count() == 1 && g->Get(0)) g->SetName(g->Get(0)->GetName());
            }
        }
        // 3. Stacks that may not stay where they are move at once or go.
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            for (const int32_t uid : GroupUIDsLastFirst(*f)) {
                TGroup* g = f->GetGroupByUID(uid);
                if (!g) continue;
                label = "Locked Groups " + f->GetName() + " " + g->GetName();
                if (!CheckLockedGroupsInstantMove(*g)) f->KillGroup(g, false);
            }
        }
        // 5. Rolling stock wears down.
        label = "Rolling Stock Attrition";
        // One coefficient above zero is enough to run this, and the pool whose coefficient is zero
        // comes out unchanged. A rail pool of 250 with a coefficient of 2 drops to 245.
        if (s.trsRollingStockCoeffTurn != 0 || s.trsRiverPoolCoeffTurn != 0)
            for (int32_t i = 0; i < factions.Count(); ++i) {
                TFaction* f = factions.Get(i);
                f->SetRailPool(
                    RandomRound(f->GetRailPool() * (100.0 - s.trsRollingStockCoeffTurn) / 100.0));
                f->SetTransportPool(
                    RandomRound(f->GetTransportPool() * (100.0 - s.trsRiverPoolCoeffTurn) / 100.0));
            }
        // 6. Prisoners.
        label = "Prisoners Attrition";
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            std::string tags;
            f->GetPrisonerTags(tags);
            for (std::string_view tag : SplitFieldsEach(tags, '|')) {
                if (tag.empty()) continue;
                const std::string t(tag);
                // One prisoner in a hundred is lost per tag: 250 prisoners give 2.5 before
                // rounding. A loss that rounds to zero changes nothing.
                const int32_t loss = RandomRound(f->GetPrisoners(t) / 100.0);
                if (loss != 0) f->ChangePrisoners(t, -loss);
            }
        }
        // 7. Victory data.
        label = "Calc Victory";
        for (int32_t i = 0; i < factions.Count(); ++i) factions.Get(i)->CalcControlledVP();
        // 8. The turn's changes of every undecided faction (the stored
        // victory status, not a new reckoning).
        std::vector<std::pair<std::string, const TDoubleList*>> resources;
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            // A decided faction skips everything in this pass: foreign entry, morale, inflation
            // and its entry in the resource tables.
            if (f->GetInt(14) != 0) continue;
            label = "Foreign Entry Variation " + f->GetName();
            // Factions are handled one after another, so a rival earlier in the list already shows
            // its new morale here while a later one still shows the old.
            const TFaction* rival = f->StrongestEnemy;
            if (f->GetForeignEntryKind() == 1 && rival && rival->GetForeignEntryKind() == 2) {
                // Foreign powers lean towards the side whose morale and
                // victory points are ahead of its strongest enemy's.
                auto lean = [&](int32_t own, int32_t theirs) {
                    // Equal values move nothing. With two comparisons, foreign entry shifts by at
                    // most two points a turn.
                    if (theirs < own && Dice(100) <= 50)
                        f->SetForeignEntry(f->GetForeignEntry() + 1);
                    else if (own < theirs && Dice(100) <= 50)
                        f->SetForeignEntry(f->GetForeignEntry() - 1);
                };
                lean(f->GetMorale(), rival->GetMorale());
                lean(f->GetVP(), rival->GetVP());
            }
            label = "Morale & contentment changes " + f->GetName();
            int32_t morale = std::clamp(f->GetMorale(), 0, 200);
            int32_t lost = 0;
            // Morale above 100 sinks back, the faster the higher it stands: at 130 the first point
            // goes on a roll of up to 30, the next on up to 29. The first failed roll ends it, ten
            // points are the limit, and it does not fall below 100 here.
            for (int32_t t = 0; t < 10 && morale > 100; ++t) {
                if (morale - 100 < Dice(100)) break;
                --morale;
                ++lost;
            }
            if (lost > 0) f->History.SetOverTurnsData(1302, Game->Turn, false, -lost);
            const bool atWar = f->IsAtWar();
            // At peace low morale regains one point each turn without a roll. The drift above
            // stops at 100, so the two cannot both apply in one turn.
            if (!atWar && morale < 100) {
                ++morale;
                f->History.SetOverTurnsData(1302, Game->Turn, false, 1);
            }
            // A long war wears on the people of every region the faction
            // holds: each loses a point with a chance of one in a hundred.
            if (atWar && s.rulSocialMode > 1 && morale < Dice(100))
                f->ChangeContentment(-1, true, 0);
            if (atWar) {
                // A sum of zero or less causes no decay. The local value may drop below zero
                // during the loop, which the clamp before storing puts right.
                const int32_t decay = f->FM_GetFacModValue(11, -1) +
                                      (f->GetDefinition() ? f->GetDefinition()->WarWeariness : 0);
                for (int32_t k = 0; k < decay; ++k) {
                    --morale;
                    f->History.SetOverTurnsData(1304, Game->Turn, false, -1);
                }
                // Recovery in war needs a capital and works on the value already lowered by the
                // decay. Each try is likelier the lower morale is: at 60 it takes a roll above 60.
                // At 100 no roll can succeed any more.
                if (morale < 100 && f->GetCapital(true, false)) {
                    const int32_t n = f->FM_GetFacModValue(12, -1) + f->GetNationResilience();
                    for (int32_t k = 0; k < n; ++k)
                        if (morale < Dice(100)) {
                            ++morale;
                            f->History.SetOverTurnsData(1303, Game->Turn, false, 1);
                        }
                }
            }
            f->SetMorale(std::clamp(morale, 0, 200));
            f->History.SetOverTurnsData(1059, Game->Turn, true, 0);
            label = "Inflation Recovery " + f->GetName();
            const int32_t level = f->GetAILevel();
            // High inflation tends to correct itself, and the AI level helps: 12 at level 3 falls
            // by one point on a roll of up to 27.
            if (f->GetInflation() > 0 && f->GetInflation() + 5 * level >= Dice(100)) {
                f->SetInflation(f->GetInflation() - 1);
                f->Events.MakeFlavorMsgEvent("", Localize("strInflationDown"), "", 0, -1, -1, false,
                                             "", "", "", "", -1);
            }
            // The AI level also caps inflation: level 3 allows at most 10, level 1 at most 20.
            // Level 0 has no cap.
            if (level > 0) f->SetInflation(std::min(f->GetInflation(), 25 - 5 * level));
            // The list keeps pointers to the live stocks, not copies, so the factions must stay in
            // place until the tables are written below.
            if (s.Verbosity_AIAssets)
                resources.emplace_back(f->GetName() + " (after turn processing)",
                                       &f->ResourceStock);
        }
        // Every faction's stocks in one write of the turn's table.
        if (!resources.empty() && Game->EcoModule && !GlobVar().LogsPath.empty()) {
            std::string folder = GlobVar().LogsPath;
            // The path is known not to be empty at this point, so looking at its last character is
            // valid.
            if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
            Game->EcoModule->WriteResourceTables(
                resources, folder + "T" + std::to_string(Game->Turn - 1) + "-Resources.csv", false,
                true);
        }
        // Runs for all factions, decided or not, once the morale pass is over.
        if (s.RegroupArmies)
            for (int32_t i = 0; i < factions.Count(); ++i) factions.Get(i)->RegroupGroupRegions();
        // 10. Blockades.
        label = "Calculating Blockade level";
        for (int32_t i = 0; i < factions.Count(); ++i) factions.Get(i)->CalcBlockadePercentage();
        // 11. The turn's battle morale changes and combat tallies.
        label = "ResetBattlesNMChgList";
        for (int32_t i = 0; i < factions.Count(); ++i) {
            TFaction* f = factions.Get(i);
            f->BattlesNMChgList.Clear();
            f->History.ClearCombatTallies();
        }
        // 12. Explorations shared with a reference faction.
        label = "Explorations Resynch";
        if (s.rulExploration == 1 && factions.Count() > 0) {
            // Held at 1 or more because it is used as a divisor just below.
            const int32_t turn = std::max(1, Game->Turn);
            TFaction* x = factions.Get(0);
            for (int32_t i = 0; i < factions.Count(); ++i) {
                TFaction* f = factions.Get(i);
                // The first faction of kind 0 whose UID leaves a remainder of at most 1 is the
                // reference: on turn 7 a UID of 15 qualifies and 10 does not. If none does, the
                // first faction in the list serves.
                if (f->GetKind() == 0 && f->GetUID() % turn <= 1) {
                    x = f;
                    break;
                }
            }
            for (int32_t i = 0; i < factions.Count(); ++i) {
                TFaction* f = factions.Get(i);
                if (f == x) continue;
                // Kind 2 takes over the reference's exploration every third turn and kind 3 every
                // fifth; the other kinds do so on every turn.
                if (f->GetKind() == 2 && turn % 3 != 0) continue;
                if (f->GetKind() == 3 && turn % 5 != 0) continue;
                f->MergeExploration(*x);
            }
        }
        ProcessMessages();
        HostLog({"Ending UpdateVariousGameObjects"}, false, 0);
        return true;
    });
}

// Closing phases after the days: the regions' shares brought back to 100
// (control, loyalty, ethnic and religious make-up) with the legitimate
// owner's claims, and the loyalty effects (militia melting away, a loyal
// population wearing down an unguarded occupier).
#include <algorithm>
#include <cmath>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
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

constexpr int32_t FullShare = 100;

// Scales the shares of a list to 100 and gives what rounding leaves off to
// the main entry.
void normalizeShares(TDoubleList& shares, int32_t mainKey) {
    int64_t sum = 0;
    for (int32_t i = 0; i < shares.Count(); ++i) sum += shares.Values.Items(i);
    if (sum == FullShare || sum <= 0) return;
    for (int32_t i = 0; i < shares.Count(); ++i)
        shares.Values.Put(i, RandomRound(static_cast<double>(shares.Values.Items(i)) * FullShare /
                                         static_cast<double>(sum)));
    sum = 0;
    for (int32_t i = 0; i < shares.Count(); ++i) sum += shares.Values.Items(i);
    const int32_t at = shares.IndexOfKey(mainKey);
    if (sum != FullShare && at >= 0)
        shares.Values.Put(at, Saturate32(shares.Values.Items(at) - sum + FullShare));
}

}  // namespace

// ---------------------------------------------------------------------------
// Regional data normalisation

bool THost::NormalizeRegionalData() {
    std::string context;
    return HostPhaseGuard("THost.NormalizeRegionalData", context, [&] {
        HostLog({"Starting NormalizeControls"}, false, 0);
        const TSettings& s = Settings();
        if (!Game->Factions || !Game->RegionCmns) return true;
        TFactions& factions = *Game->Factions;
        TRegionCmns& table = *Game->RegionCmns;
        const int noteSeverity = s.FullDebug ? 1 : 0;
        std::vector<TFaction*> list;
        // 1. Control and the legitimate owner.
        for (int32_t r = 0; r < table.Count(); ++r) {
            context = "Control " + std::to_string(r);
            const std::string name = HostRegionName(r);
            int32_t sum = table.GetControlList(r, &list);
            if (sum > FullShare) {
                if (s.FullDebug)
                    HostLog({"Normalizing control in region", name, "previous value:", sum}, false,
                            0);
                for (TFaction* f : list) {
                    TRegion* rec = f->Regions.Find(r);
                    if (!rec) {
                        HostLog({"Faction", f->GetName(), "no infos on region", name}, false,
                                noteSeverity);
                        continue;
                    }
                    rec->SetControl(
                        RandomRound(static_cast<double>(rec->Control) * FullShare / sum));
                }
                table.Update(r, TRegionCmns::UpdOther);
                sum = table.GetControlList(r, &list);
                if (sum != FullShare) {
                    TFaction* top = table.GetMilitaryController(r, nullptr);
                    TRegion* rec = top ? top->Regions.Find(r) : nullptr;
                    if (!rec) {
                        HostLog({"no highest controler in region", name, "erroneous logic"}, false,
                                noteSeverity);
                        continue;
                    }
                    rec->SetControl(std::max(0, rec->Control + FullShare - sum));
                    table.Update(r, TRegionCmns::UpdOther);
                }
            }
            TFaction* o = table.Get(r)->LegitOwner;
            if (s.rulDiplomacyMode < 2 || !o) continue;
            table.GetControlFactions(r, list);
            for (TFaction* f : list) {
                TRegion* rec = f->Regions.Find(r);
                if (!rec || f == o) continue;
                TRegion* own = o->Regions.Fetch(r, true);
                if (!own) break;
                if (rec->Control > 0) {
                    if (o->HasTreatyAttribWith(f, "*Military*", false, -1)) {
                        own->SetControl(SaturatingAdd(own->Control, rec->Control));
                        rec->SetControl(0);
                        o->Events.MakeTextEvent("strLegitGetBackMC1", r, 4, name, f->GetName(), "",
                                                "");
                        f->Events.MakeTextEvent("strLegitGetBackMC2", r, 4, name, o->GetName(), "",
                                                "");
                        table.Update(r, TRegionCmns::UpdOther);
                    } else if (o->IsNotHostile(f)) {
                        const int32_t m = std::min(5, rec->Control);
                        own->SetControl(own->Control + m);
                        rec->SetControl(rec->Control - m);
                        table.Update(r, TRegionCmns::UpdOther);
                    }
                }
                const int32_t held = rec->Structures.Count();
                if (!o->IsNotHostile(f) || held == 0 || table.IsUncolonized(r)) continue;
                if (held == 1 && rec->GetDepot()) continue;
                const int32_t rel = o->GetRelationship(f, false);
                bool everything = false;
                if (rel < 25) {
                    const int32_t roll = Dice(100);
                    everything = roll <= std::abs(rel - 25) / 20.0 + 1;
                }
                TRegionCmns::TTransferOptions opts;
                opts.FromFactionUID = f->GetUID();
                opts.ExclusiveOnly = !everything;
                opts.Value = Day;
                table.TransfertStruc(o, r, opts);
                if (everything && rec->Structures.Count() != held)
                    f->Events.MakeTextEvent("strSeizingEcoStruc", r, 4, name, o->GetName(), "", "");
            }
        }
        // 2. Control messages for a control that reached 0 or 100.
        for (int32_t r = 0; r < table.Count(); ++r) {
            context = "Messages " + std::to_string(r);
            if (!RegionDefs().IsLand(r) || table.Get(r)->Groups.Count() == 0) continue;
            for (int32_t i = 0; i < factions.Count(); ++i) {
                TFaction* f = factions.Get(i);
                const TRegion* rec = f->Regions.Find(r);
                if (!rec || rec->PendingControl == -1) continue;
                const int32_t c = rec->Control;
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
            if (s.rulSimpleLoyalty) {
                TRegionCmn* rc = table.Get(r);
                rc->SetLoyalty(std::clamp(rc->Loyalty, -1, 100));
                continue;
            }
            int32_t sum = table.GetLoyaltyList(r, &list);
            if (sum == FullShare || sum < 1) continue;
            const std::string name = HostRegionName(r);
            if (s.FullDebug)
                HostLog({"Normalizing loyalties in region", name, "previous value:", sum}, false,
                        0);
            for (TFaction* f : list) {
                TRegion* rec = f->Regions.Find(r);
                if (!rec) {
                    HostLog({"Faction", f->GetName(), "no infos on region", name}, false,
                            noteSeverity);
                    continue;
                }
                rec->SetLoyalty(RandomRound(static_cast<double>(rec->Loyalty) * FullShare / sum));
            }
            table.Update(r, TRegionCmns::UpdOther);
            sum = table.GetLoyaltyList(r, &list);
            if (sum == FullShare) continue;
            TFaction* top = table.GetMilitaryController(r, nullptr);
            TRegion* rec = top ? top->Regions.Find(r) : nullptr;
            if (!rec) {
                HostLog({"no highest controler in region", name, "erroneous logic"}, false,
                        noteSeverity);
                continue;
            }
            rec->SetLoyalty(std::max(0, rec->Loyalty + FullShare - sum));
            table.Update(r, TRegionCmns::UpdOther);
        }
        // 4. Ethnic, then religious shares.
        for (int32_t r = 0; r < table.Count(); ++r) {
            context = "Ethnics " + std::to_string(r);
            TRegionCmn* rc = table.Get(r);
            const int32_t sum = table.GetTotalEthnicShare(r);
            if (sum == FullShare || sum <= 0) continue;
            if (s.FullDebug)
                HostLog(
                    {"Normalizing ethnics in region", HostRegionName(r), "previous value:", sum},
                    false, 0);
            normalizeShares(rc->EthnicShares, table.GetMainEthnic(r));
            table.Update(r, TRegionCmns::UpdOther);
        }
        for (int32_t r = 0; r < table.Count(); ++r) {
            context = "Religions " + std::to_string(r);
            TRegionCmn* rc = table.Get(r);
            const int32_t sum = table.GetTotalReligionShare(r);
            if (sum == FullShare || sum <= 0) continue;
            if (s.FullDebug)
                HostLog(
                    {"Normalizing Religions in region", HostRegionName(r), "previous value:", sum},
                    false, 0);
            normalizeShares(rc->ReligionShares, table.GetMainReligion(r, -1));
            table.Update(r, TRegionCmns::UpdOther);
        }
        HostLog({"Ending NormalizeRegionalData"}, false, 0);
        ProcessMessages();
        return true;
    });
}

// ---------------------------------------------------------------------------
// Loyalty effects

bool THost::CheckLoyaltyEffects() {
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
            if (m.UnitDef == -1) continue;
            context = "Militia " + f->GetName();
            for (const int32_t gUID : GroupUIDsLastFirst(*f)) {
                TGroup* g = f->GetGroupByUID(gUID);
                if (!g) continue;
                for (int32_t u = g->Count() - 1; u >= 0; --u) {
                    TUnit* unit = g->Get(u);
                    const TUnitDef* d = unit ? unit->GetUnitDef() : nullptr;
                    if (!d || d->UID != m.UnitDef) continue;
                    if (m.Disband >= Dice(100)) {
                        if (m.Back >= Dice(100)) {
                            const TModel* first = d->GetFirstModel();
                            if (first)
                                f->ChangeRemplNumber(TFaction::RemplFamilyOf(*first), first->Family,
                                                     true, 1);
                        }
                        g->DeleteUnit(unit, false);
                    }
                }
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
            int32_t fighting = 0;
            TFaction* strongest = nullptr;
            std::vector<std::pair<TFaction*, int64_t>> powers;
            for (int32_t gi = 0; gi < rc->Groups.Count(); ++gi) {
                TGroup* g = rc->Groups.Get(gi);
                TFaction* gf = g->GetFaction();
                if (!gf || g->GetKind() != 0 || g->Posture == 2 || !l->IsEnemy(gf)) continue;
                fighting += g->CountCombatUnits();
                if (g->InStructure != 0) continue;
                auto at = std::find_if(powers.begin(), powers.end(),
                                       [&](const auto& p) { return p.first == gf; });
                if (at == powers.end())
                    powers.emplace_back(gf, g->GetPower());
                else
                    at->second += g->GetPower();
            }
            if (fighting > 0) continue;
            int64_t best = -1;
            for (const auto& [f, p] : powers)
                if (p > best) {
                    best = p;
                    strongest = f;
                }
            if (!strongest) continue;
            TRegion* occupied = strongest->Regions.Fetch(r, true);
            if (!occupied) continue;
            int32_t d = Dice(6);
            if (occupied->Control > 0) {
                d = std::min(d, occupied->Control);
                occupied->SetControl(occupied->Control - d);
                loyal->SetControl(SaturatingAdd(loyal->Control, d));
                table.Update(r, TRegionCmns::UpdOther);
            }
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
            const int64_t chance =
                static_cast<int64_t>(loyal->GetLoyaltyValue()) + m.Bonus + city->Level - 100;
            if (chance < Dice(100)) continue;
            TGroup* g = l->CreateSingleUnitGroup(r, m.UnitDef, false, false);
            if (!g) continue;
            g->SetInStructure(1);
            if (TUnit* u = g->Get(0)) u->SetName(city->Name + " " + def->Name);
            for (int32_t gi = rc->Groups.Count() - 1; gi >= 0; --gi) {
                TGroup* other = rc->Groups.Get(gi);
                TFaction* gf = other ? other->GetFaction() : nullptr;
                if (!gf || (gf != strongest && !strongest->IsFriend(gf))) continue;
                if (TRegion* rec = gf->Regions.Find(r)) rec->ExpelFromStructure();
            }
            const std::string regionName = HostRegionName(r);
            l->Events.MakeOwnRevoltersEvent(regionName, city->Name, r);
            strongest->Events.MakeOppRevoltersEvent(regionName, city->Name, r);
            table.Update(r, TRegionCmns::UpdGroups);
        }
        HostLog({"Ending CheckLoyaltyEffects"}, false, 0);
        ProcessMessages();
        return true;
    });
}

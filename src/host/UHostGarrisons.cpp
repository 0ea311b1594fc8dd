// Automatic garrisons: a well-held region may raise, once a turn, a
// one-element garrison unit fixed for good in its fort, city or depot, paid
// from the faction's replacement pool; or, under the other rule, a
// structure threatened by enemies musters full garrison units for the turn.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// Least allied control, in the units of GetAlliedControl, for a region to raise a permanent
// garrison: 50 is refused and 51 passes.
constexpr int32_t PermGarrisonControl = 51;
// Least supply stock under both rules, looked at only when rulSupply is 2 or more. The temporary
// rule lets uncolonized regions off this test.
constexpr int32_t GarrisonSupplyStock = 25;

// The structure a permanent garrison stands in: a fort or city of a decent
// level, else the depot.
TStructure* permGarrisonStructure(const TRegion& record) {
    // Integer division: a maximum city level of 10 gives 3, so a level 2 fort is passed over. A
    // maximum below 3 gives 0, and then the level excludes no fort or city built at level 0 or
    // above.
    const int32_t least = Settings().stcCityMaxLevel / 3;
    // The fort is tried first, so it wins when both qualify. Either pointer may be null.
    for (TStructure* s : {record.GetFort(), record.GetCity()})
        if (s && s->Level >= least) return s;
    // The depot has no level to meet. It may be null too, which the caller turns into skipping the
    // region.
    return record.GetDepot();
}

}  // namespace

// Works faction by faction: gathers the regions that qualify, then draws them one at a time and
// tries to raise one unit in each. Any other rule value, or a missing region table, counts as
// success with nothing done. The context text is rewritten as the work moves on, so that it names
// the region and step in hand.
bool THost::CheckPermAutoGarrisons() {
    const TSettings& s = Settings();
    if (s.rulAutoGarrison != 1 || !Game->RegionCmns) return true;
    std::string context = "Init";
    return HostPhaseGuard("THost.CheckPermAutoGarrisons", context, [&]() {
        HostLog({"Starting CheckPermAutoGarrisons"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            // Both are needed: a rule to name the unit and replacements to pay for it.
            if (!f->HasRempls(true) || f->GetGarrisonRuleCount() == 0) continue;
            // 1-2. Candidate regions, visited in random order.
            TRandomBag bag;
            for (int32_t i = 0; i < f->Regions.Count(); ++i) {
                const TRegion* record = f->Regions.Get(i);
                const TRegionCmn* rc = table.Get(record->UID);
                // A region without its common record, blocked, or with no structure can't hold a
                // garrison, so it never enters the bag.
                if (!rc || rc->BlockState != 0 || record->Structures.Count() == 0) continue;
                if (record->GetAlliedControl() < PermGarrisonControl || record->WasBesieged)
                    continue;
                if (s.rulSupply >= 2 && rc->SupplyStock < GarrisonSupplyStock) continue;
                bag.Add(record->UID, 1, false);
            }
            std::vector<int32_t> regions;
            std::vector<std::string> units;
            // The order matters because each new garrison takes one from a pool that later regions
            // also draw on, and a smaller pool lowers their chance. The loop relies on Draw taking
            // out the entry it returns.
            while (bag.Count() > 0) {
                const int32_t region = bag.Draw(true, true);
                TRegion* record = f->Regions.Find(region);
                if (!record) continue;
                context = std::to_string(region) + " " + HostRegionName(region) + "|Picking";
                // 3. The structure.
                TStructure* structure = permGarrisonStructure(*record);
                const TStrucDef* sdef = structure ? structure->GetDefinition() : nullptr;
                if (!sdef) continue;
                // 4. The entry, by the structure's family, then any family.
                int32_t defUID = -1, chance = 0;
                // An entry found with a chance below 1 also leads to the wider lookup, not just a
                // missing one. The temporary rule differs here: it keeps a zero chance that it
                // finds.
                if (!f->GetGarrisonRule(region, sdef->Family, true, defUID, chance) || chance < 1)
                    f->GetGarrisonRule(region, sdef->Family, false, defUID, chance);
                if (defUID < 0 || chance <= 0) continue;
                const TUnitDef* def = UnitDefs().At(defUID);
                if (!def) {
                    // A rule naming nothing comes from a script: reported, passed over.
                    AddToLog({"THost.CheckPermAutoGarrisons", "UnitDef", defUID,
                              "of a garrison rule does not exist"},
                             lsError, loPadFirst, MainChannel);
                    continue;
                }
                // 5. Not beside fixed troops, nor twice of one definition.
                bool held = false;
                // Looks only at this faction's groups, so an ally's garrison in the same region
                // doesn't stop a new one.
                for (int32_t gi = 0; gi < record->Groups.Count() && !held; ++gi) {
                    TGroup* g = record->Groups.Get(gi);
                    if (!g || g->FactionUID != f->GetUID()) continue;
                    if (g->IsFixed() && g->GetCombatUnitCount(false) > 0) held = true;
                    // The definition is compared in every own group, fixed or not. The loop's test
                    // of held also keeps this assignment from overwriting a true set on the line
                    // before.
                    for (int32_t u = 0; u < g->Count() && !held; ++u)
                        held = g->Get(u)->UnitType == defUID;
                }
                if (held) continue;
                // 6. The roll, paid from the pool of the definition's first model.
                const int32_t roll = Dice(100);
                // The count is tested first so that GetFirstModel is asked only of a definition
                // that has models.
                const TModel* first = def->ModelCounts.Count() > 0 ? def->GetFirstModel() : nullptr;
                if (!first) {
                    AddToLog({"THost.CheckPermAutoGarrisons", "UnitDef", defUID, def->Name,
                              "has no model!"},
                             lsError, loPadFirst, MainChannel);
                    continue;
                }
                // The same pair of family and model family must be used for reading the pool here
                // and for charging it below.
                const std::string family = TFaction::RemplFamilyOf(*first);
                const int32_t pool = f->GetRemplNumber(family, first->Family, true);
                if (pool == 0) continue;
                HostLog({"CheckPermAutoGarrisons", "Checking Unit creation:", defUID, def->Name,
                         "Chance per RPL:", chance, "RPL total:", pool, "Dice Rolled:", roll},
                        false, 0);
                // The chance applies per replacement in the pool. With a pool of 12 and a chance
                // of 5 the product is 60: a roll of 60 raises the unit, 61 doesn't. The product is
                // taken in 64 bits so that a large pool can't overflow it.
                if (static_cast<int64_t>(pool) * chance < roll) continue;
                context =
                    std::to_string(region) + " " + HostRegionName(region) + " before creation";
                TGroup* g = f->CreateGroup(region, -2, forcestext::GenName);
                if (!g) continue;
                g->SetInStructure(1);
                // Half the faction's best entrenchment, where a temporary garrison gets all of it.
                // Dividing by 2.0 keeps the half for the rounding, which goes to the even number:
                // 5 gives 2, 7 gives 4.
                g->SetTrench(RoundHalfEven(f->GetMaxEntrenchLevel() / 2.0));
                TUnit* u = g->CreateUnit(defUID, -2, 0, forcestext::GenName);
                // On failure the unit, if there is one, is deleted before its group, and the
                // region is left without a garrison. Nothing has to be paid back, since the pool
                // is charged only further down.
                if (!u || !u->CreateSubUnitsFromDef(1, -1, 0, -1)) {
                    if (u) g->DeleteUnit(u, false);
                    f->KillGroup(g, true);
                    continue;
                }
                u->Fixing = 999;
                g->Update(4);
                // The two lists run in step: entry i of units, written as definition number, "&"
                // and unit name, belongs to entry i of regions.
                regions.push_back(region);
                units.push_back(std::to_string(defUID) + "&" + u->GetName());
                // Charged only once the unit stands, and at once, so that the next region drawn
                // reads the reduced pool.
                f->ChangeRemplNumber(family, first->Family, true, -1);
                HostLog({"CheckPermAutoGarrisons", "Created Unit:", u->UID, u->GetName(),
                         "in group", g->UID, g->GetName()},
                        false, 0);
            }
            // 7. One message for the faction's new garrisons.
            if (!regions.empty()) f->Events.MakeRenforcementEvent(regions, units);
        }
        ProcessMessages();
        HostLog({"Ending CheckPermAutoGarrisons"}, false, 0);
        return true;
    });
}

// Works region by region over the common table, since any faction with a structure there may
// muster, not just the region's owner. Strength comes from the structure's definition, and no
// replacement pool is read or charged.
bool THost::CheckTempAutoGarrisons() {
    const TSettings& s = Settings();
    if (s.rulAutoGarrison != 2 || !Game->RegionCmns) return true;
    std::string context = "Init";
    return HostPhaseGuard("THost.CheckTempAutoGarrisons", context, [&]() {
        HostLog({"Starting CheckTempAutoGarrisons"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        // The table index serves as the region's number in all the lookups below.
        for (int32_t r = 0; r < table.Count(); ++r) {
            TRegionCmn* rc = table.Get(r);
            if (!rc || rc->Structures.empty() || rc->BlockState != 0) continue;
            // 1. Groups there, or an enemy fleet off its harbour.
            if (rc->Groups.Count() == 0) {
                // Without groups the region can matter only through its harbour, so one with no
                // harbour, or with a harbour not threatened, is left here.
                const TStructure* harbour = table.GetHarbor(r);
                if (!harbour || !table.IsHarborThreatened(harbour->Faction, r)) continue;
            }
            TFaction* regionOwner = table.GetOwner(r);
            if (regionOwner) {
                const TRegion* held = regionOwner->Regions.Find(r);
                // The siege mark is read from the owner's own record, but it rules out the region
                // for every faction.
                if (held && held->WasBesieged == 1) continue;
            }
            context = std::to_string(r) + " " + HostRegionName(r) + "|Adding";
            // 2. Factions that already keep a temporary garrison here.
            std::vector<int32_t> garrisoned;
            // A faction may be listed several times, once per unit. That does no harm, as the list
            // is only searched.
            for (int32_t gi = 0; gi < rc->Groups.Count(); ++gi) {
                const TGroup* g = rc->Groups.Get(gi);
                for (int32_t u = 0; g && u < g->Count(); ++u)
                    if (g->Get(u)->TempGarrison > 0) garrisoned.push_back(g->FactionUID);
            }
            auto has = [](const std::vector<int32_t>& list, int32_t v) {
                return std::find(list.begin(), list.end(), v) != list.end();
            };
            // 3. Each structure that can hold a garrison.
            const std::vector<TStructure*> structures(rc->Structures.begin(), rc->Structures.end());
            for (TStructure* st : structures) {
                const TStrucDef* sdef = st->GetDefinition();
                TFaction* owner = st->Faction;
                if (!sdef || sdef->Garrison == 0 || !owner) continue;
                // One muster per faction and region: with two threatened structures of one owner,
                // the first to pass all the tests gets the garrison.
                if (owner->GetGarrisonRuleCount() == 0 || has(garrisoned, owner->GetUID()))
                    continue;
                // During a siege the region owner's structures and exclusive ones raise nothing.
                // Another faction's ordinary structure still may.
                if (rc->SiegeFlag && (st->IsExclusive() || owner == regionOwner)) continue;
                const bool threatened = table.GetEnemyStrength(owner, r, false, 0, 0) > 0 ||
                                        (st->IsHarbor() && table.IsHarborThreatened(owner, r));
                if (!threatened) continue;
                if (s.rulSupply >= 2 && rc->SupplyStock < GarrisonSupplyStock &&
                    !table.IsUncolonized(r))
                    continue;
                int32_t defUID = -1, chance = 0;
                // Only a failed lookup leads to the general one, made with family -1.
                if (!owner->GetGarrisonRule(r, sdef->Family, true, defUID, chance))
                    owner->GetGarrisonRule(r, -1, false, defUID, chance);
                if (defUID < 0) continue;
                const TUnitDef* def = UnitDefs().At(defUID);
                if (!def) {
                    // The entry came from a script: reported, passed over.
                    AddToLog({"THost.CheckTemporaryAutoGarrisons",
                              "This structure generates an unknown garrison", st->Name,
                              "for nation", owner->GetName()},
                             lsError, loPadFirst, MainChannel);
                    continue;
                }
                // The chance grows with level: level 4 with a chance of 20 gives 80, so a roll of
                // 79 musters and 80 doesn't. Equality fails here, while the permanent rule accepts
                // it.
                if (Dice(100) >= static_cast<int64_t>(st->Level) * chance) continue;
                // A unit per full 100 of strength, and a chance of one more.
                const int64_t strength =
                    static_cast<int64_t>(sdef->Garrison) * (st->IsFort() ? st->Level : 1);
                int64_t n = strength / 100;
                const int64_t rest = strength % 100;
                if (rest > 0 && rest >= Dice(100)) ++n;
                if (n <= 0) continue;
                context = std::to_string(r) + " " + HostRegionName(r) + " before creation";
                TRegion* record = owner->Regions.Fetch(r, true);
                TGroup* g = nullptr;
                // Reuses the owner's group whose first unit bears the temporary mark; the other
                // units aren't looked at. The mustering event is sent only when a new group is
                // made.
                for (int32_t gi = 0; record && gi < record->Groups.Count() && !g; ++gi) {
                    TGroup* h = record->Groups.Get(gi);
                    if (h && h->FactionUID == owner->GetUID() && h->Count() > 0 &&
                        h->Get(0)->TempGarrison > 0)
                        g = h;
                }
                if (!g) {
                    g = owner->CreateGroup(r, -2, forcestext::GenName);
                    if (!g) continue;
                    g->SetInStructure(1);
                    g->SetTrench(owner->GetMaxEntrenchLevel());
                    owner->Events.MakeTextEvent("strMusteringGarrison", r, 3, st->Name,
                                                HostRegionName(r), std::to_string(Day), "");
                }
                // Counts the units really created, for the log, as the loop stops at the first one
                // that fails.
                int32_t made = 0;
                for (int64_t i = 1; i <= n; ++i) {
                    TUnit* u = g->CreateUnit(defUID, -2, 0, forcestext::GenName);
                    if (!u) break;
                    u->CreateSubUnitsFromDef(-1, -1, 0, -1);
                    u->SetName(std::to_string(i) + "." + def->Name + " " + st->Name);
                    u->Fixing = 999;
                    // This is the mark that the searches above read. They take any value over 0 as
                    // temporary, so the structure's number has to be positive.
                    u->TempGarrison = st->UID;
                    ++made;
                }
                g->SetName(owner->GetGarrisonPrefix() + " " + st->Name);
                g->Update(4);
                // Keeps this owner's remaining structures in the region from mustering again in
                // the same pass.
                garrisoned.push_back(owner->GetUID());
                HostLog({"CheckTempAutoGarrisons", "Created", made, "Unit(s) of type:", defUID,
                         def->Name, "in group", g->UID, g->GetName()},
                        false, 0);
            }
        }
        ProcessMessages();
        HostLog({"Ending CheckTempAutoGarrisons"}, false, 0);
        return true;
    });
}

// Automatic garrisons: a well-held region may raise, once a turn, a
// one-element garrison unit fixed for good in its fort, city or depot, paid
// from the faction's replacement pool.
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

constexpr int32_t PermGarrisonControl = 51;
constexpr int32_t GarrisonSupplyStock = 25;

// The structure a permanent garrison stands in: a fort or city of a decent
// level, else the depot.
TStructure* permGarrisonStructure(const TRegion& record) {
    const int32_t least = Settings().stcCityMaxLevel / 3;
    for (TStructure* s : {record.GetFort(), record.GetCity()})
        if (s && s->Level >= least) return s;
    return record.GetDepot();
}

}  // namespace

bool THost::CheckPermAutoGarrisons() {
    const TSettings& s = Settings();
    if (s.rulAutoGarrison != 1 || !Game->RegionCmns) return true;
    std::string context = "Init";
    return HostPhaseGuard("THost.CheckPermAutoGarrisons", context, [&]() {
        HostLog({"Starting CheckPermAutoGarrisons"}, false, 0);
        TRegionCmns& table = *Game->RegionCmns;
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            if (!f->HasRempls(true) || f->GetGarrisonRuleCount() == 0) continue;
            // 1-2. Candidate regions, visited in random order.
            TRandomBag bag;
            for (int32_t i = 0; i < f->Regions.Count(); ++i) {
                const TRegion* record = f->Regions.Get(i);
                const TRegionCmn* rc = table.Get(record->UID);
                if (!rc || rc->BlockState != 0 || record->Structures.Count() == 0) continue;
                if (record->GetAlliedControl() < PermGarrisonControl || record->WasBesieged)
                    continue;
                if (s.rulSupply >= 2 && rc->SupplyStock < GarrisonSupplyStock) continue;
                bag.Add(record->UID, 1, false);
            }
            std::vector<int32_t> regions;
            std::vector<std::string> units;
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
                for (int32_t gi = 0; gi < record->Groups.Count() && !held; ++gi) {
                    TGroup* g = record->Groups.Get(gi);
                    if (!g || g->FactionUID != f->GetUID()) continue;
                    if (g->IsFixed() && g->GetCombatUnitCount(false) > 0) held = true;
                    for (int32_t u = 0; u < g->Count() && !held; ++u)
                        held = g->Get(u)->UnitType == defUID;
                }
                if (held) continue;
                // 6. The roll, paid from the pool of the definition's first model.
                const int32_t roll = Dice(100);
                const TModel* first = def->ModelCounts.Count() > 0 ? def->GetFirstModel() : nullptr;
                if (!first) {
                    AddToLog({"THost.CheckPermAutoGarrisons", "UnitDef", defUID, def->Name,
                              "has no model!"},
                             lsError, loPadFirst, MainChannel);
                    continue;
                }
                const std::string family = TFaction::RemplFamilyOf(*first);
                const int32_t pool = f->GetRemplNumber(family, first->Family, true);
                if (pool == 0) continue;
                HostLog({"CheckPermAutoGarrisons", "Checking Unit creation:", defUID, def->Name,
                         "Chance per RPL:", chance, "RPL total:", pool, "Dice Rolled:", roll},
                        false, 0);
                if (static_cast<int64_t>(pool) * chance < roll) continue;
                context =
                    std::to_string(region) + " " + HostRegionName(region) + " before creation";
                TGroup* g = f->CreateGroup(region, -2, forcestext::GenName);
                if (!g) continue;
                g->SetInStructure(1);
                g->SetTrench(RoundHalfEven(f->GetMaxEntrenchLevel() / 2.0));
                TUnit* u = g->CreateUnit(defUID, -2, 0, forcestext::GenName);
                if (!u || !u->CreateSubUnitsFromDef(1, -1, 0, -1)) {
                    if (u) g->DeleteUnit(u, false);
                    f->KillGroup(g, true);
                    continue;
                }
                u->Fixing = 999;
                g->Update(4);
                regions.push_back(region);
                units.push_back(std::to_string(defUID) + "&" + u->GetName());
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

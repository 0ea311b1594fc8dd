// The computer player's production structures under the advanced economy:
// the faction's own ranking of the structures worth building, each started
// in one of its three best building sites. The first one is started
// whenever the faction can pay for it; the others only within the civilian
// budget.
#include <algorithm>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Structures started at most per run, and how many of the best building
// sites one is drawn from.
constexpr int32_t MostStructures = 6, BestSites = 3;

}  // namespace

bool TAIEngine::HandleAdvancedStructures(TFaction& faction) {
    if (Settings().rulEconomyMode < 2 || faction.GetKind() == 3 ||
        !IsScheduledTurn(faction, 4, "HandleAdvancedStructures"))
        return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering HandleAdvancedStructures (_HAS_)"});
    int step = 0;
    const bool done = Guarded("TAIEngine.HandleAdvancedStructures", step, false, [&] {
        TDoubleList wanted, regions;
        faction.IdentifyProductionStrucsBuild(MostStructures, wanted, true, true, &CivSpend);
        step = 10;
        // Until the first entry is dealt with only the faction's own means
        // count, not the budget.
        bool first = true;
        for (; wanted.Count() > 0; wanted.Delete(0)) {
            const TStrucDef* def = StrucDefs().At(wanted.Keys.Items(0));
            if (!def) continue;
            TAssets cost;
            if (!first) {
                faction.GetStrucBuildCost(*def, -1, cost, true);
                if (!StockCoversAssets(CivSpend, cost, 100)) continue;
            }
            faction.RankRegionsForStruc(*def, regions);
            if (regions.Count() == 0) {
                first = false;
                continue;
            }
            const int32_t region =
                regions.Keys.Items(Dice(std::min(regions.Count(), BestSites)) - 1);
            faction.GetStrucBuildCost(*def, region, cost, true);
            if (!first && !StockCoversAssets(CivSpend, cost, 100)) continue;
            if (faction.CanBuildStruc(region, nullptr, false, true, def) != 0 ||
                !faction.CanChangeAssets(cost, 0)) {
                first = false;
                continue;
            }
            step = 20;
            first = false;
            // Made before it is paid: a structure that cannot be made costs
            // nothing.
            if (!faction.CreateStructure(*def, region, "_genName", false, false, 0,
                                         def->BuildLevel))
                continue;
            faction.PayAssets(cost, 0, false, false);
            StockDeductAssets(CivSpend, cost);
            if (GameSim && GameSim->RegionCmns) GameSim->RegionCmns->Update(region, 16);
            AILog({"_HAS_", faction.GetName(), "has initiated construction of a", def->Name,
                   "in region", region, aireport::regionName(region)});
        }
        return true;
    });
    LogPhaseEnd("HandleAdvancedStructures", started);
    return done;
}

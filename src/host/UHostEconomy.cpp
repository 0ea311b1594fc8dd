// The pre-turn economy phases that feed the factions' stocks: structure
// scripts with the simple economy's regional production, and the advanced
// economy's intrinsic production.
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UScriptService.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// The turns one hosting resolves: one.
constexpr int32_t TurnsInRow = 1;

// Adds every stock, times sign, to the history series 800 + merchandise.
void recordStockSeries(TGameSim& game, int32_t sign) {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    const int32_t count = mercs ? mercs->Count() : 0;
    for (int32_t f = 0; f < game.Factions->Count(); ++f) {
        TFaction* faction = game.Factions->Get(f);
        for (int32_t m = 0; m < count; ++m)
            faction->History.SetOverTurnsData(800 + m, game.Turn, false,
                                              sign * faction->GetResource(m));
    }
}

}  // namespace

bool THost::CheckStructureScriptsAndSimpleProd() {
    int32_t step = 0;
    // The first history step runs inside the guard too: a failure there is
    // the phase's failure, logged like any other.
    return Guarded("THost.CheckStructureScriptsAndSimpleProd", step, false, [&]() {
        HostLog({"Starting CheckStructureScriptsAndSimpleProd"}, false, 0);
        if (!Game || !Game->Factions || !Game->RegionCmns) return true;
        TGameSim& game = *Game;
        recordStockSeries(game, -1);
        step = 10;
        const bool simple = Settings().rulEconomyMode == 1;
        const TAssetMercs& mercs = AssetMercs();
        for (int32_t r = 0; r < RegionDefs().Count(); ++r) {
            TRegionCmn* common = game.RegionCmns->Get(r);
            if (!common) continue;
            step = 20;
            // A script may change the region's structures: walk a copy.
            const TStructureRefs structures = common->Structures;
            for (const TStructure* s : structures) {
                const TStrucDef* def = s->GetDefinition();
                if (!def || def->ScriptFileName.empty()) continue;
                TDefScriptRun run;
                run.Caller = "TStructure.TriggerScript";
                run.Game = &game;
                run.Faction = s->Faction;
                run.RegionUID = r;
                run.ScriptFile = def->ScriptFileName;
                run.EventName = def->ScriptName;
                run.ReportName = StripAccents(def->Name);
                TriggerDefScript(run);
            }
            if (!simple) continue;
            step = 30;
            TFaction* owner = game.RegionCmns->GetStrucOwner(r);
            TRegion* record = owner ? owner->Regions.Fetch(r, false) : nullptr;
            if (!record) continue;
            TAssets production;
            record->GetAssetsProduction(true, production);
            const std::pair<int32_t, int32_t> credits[] = {
                {mercs.MoneyAsset, production.Money},
                {mercs.WSUAsset, production.WarSupply},
                {mercs.ConscriptAsset, production.Conscript},
                {mercs.VPAsset, production.VP},
                {mercs.MfgAsset, production.Goods},
                {mercs.DiplomatAsset, production.Diplomat}};
            for (auto [merc, amount] : credits)
                if (merc >= 0 && amount != 0)
                    owner->ChangeResource(merc, Saturate32(int64_t{amount} * TurnsInRow));
        }
        step = 40;
        recordStockSeries(game, 1);
        ProcessMessages();
        HostLog({"Ending CheckStructureScriptsAndSimpleProd"}, false, 0);
        return true;
    });
}

bool THost::CheckIntrinsicProduction() {
    int32_t step = 0;
    return Guarded("THost.CheckIntrinsicProduction", step, false, [&]() {
        if (Settings().rulEconomyMode != 2 || !Game || !Game->Factions) return true;
        HostLog({"Starting CheckIntrinsicProduction"}, false, 0);
        TDoubleList list;
        for (int32_t f = 0; f < Game->Factions->Count(); ++f) {
            step = 10;
            TFaction* faction = Game->Factions->Get(f);
            faction->GetIntrinsicProds(list);
            for (int32_t n = 0; n < TurnsInRow && list.Count() > 0; ++n)
                faction->AddResources(list);
        }
        ProcessMessages();
        HostLog({"Ending CheckIntrinsicProduction"}, false, 0);
        return true;
    });
}

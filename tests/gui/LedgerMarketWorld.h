// The economy windows' small market with the demo's forms: ORS (the
// player) works iron fields giving 30 in region 1, a collection point of
// the Heartlands (trade area 0, maritime trade box region 4); VES offers 50
// grain there but holds only 40 in its capital's trade area.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "factionmods/MarketWorld.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "gui/DemoFrontEnd.h"
#include "shell/UFrontEnd.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDataSet.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace guitest {

class LedgerMarketWorld : public markettest::MarketTest, protected DemoWidgets {
protected:
    static constexpr int32_t Iron = 2, Grain = 22;
    LedgerMarketWorld() {
        windows = &MakeDemoFrontEnd(view, 1920, 1080);
        load("0|4\r\n1|4\r\n");
        TStrucDef& def = *StrucDefs().At(regiontest::GrainFields);
        def.Inputs = TAssets{};
        def.InputGoods.Clear();
        def.Outputs = TAssets{};
        def.OutputGoods.Clear();
        def.OutputGoods.Add(Iron, 30);
        world.addStructure(ors, 1, regiontest::GrainFields)->SetActive(true);
        // The fields at full efficiency: a peopled capital region on a
        // railway (its own supply source), the rulers changing nothing.
        TRegionCmn& region = *world.game->RegionCmns->Get(1);
        region.Owner = ors;
        region.Development = 50;
        region.PopPeasants = 100;
        region.PopWorkers = 100;
        region.TransportLvl = 3;
        Settings().trsProdCoeffRailRoad = 50;
        Settings().rulSocialMode = 2;
        Settings().PopBhv_ProdNormal = 100;
        Settings().rulerChangeStrucsOutput = 0;
        ors->NationalRegions.Add(1);
        ors->Capitals.Add(1, 1);
        ors->TradeAreaStates.Add(0, 3);
        ors->CollectionPoints.assign(1, {0, {}, {}});
        ors->CollectionPoints[0].Regions.Add(1);
        ors->NationalTradeAreas.Add(0);
        merc(Iron).CanTrade = true;
        ves->CurrentCapital = 0;
        ves->CapitalTradeAreaUID = 0;
        ves->SetResource(Grain, 40);
        auto offer = entry(Grain, 50);
        offer->Faction = ves;
        offer->FactionUID = ves->GetUID();
        offer->Value = 6;
        ves->SellProposals.Add(std::move(offer));
        world.game->PlayerFaction = ors;
        log.clear();
    }
    ~LedgerMarketWorld() override { FreeDemoFrontEnd(); }

    static const std::string& slot(int32_t n) { return DataSet().Get(n); }

    TRenderInfos view;
    TOrbComponentManager* windows = nullptr;
};

}  // namespace guitest

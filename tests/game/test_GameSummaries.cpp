// The player's production summary on the demo game is what its regions
// produce: each region record's production (occupation, loyalty, morale and
// the AI factor applied), not the raw table values.
#include "GameWorld.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using namespace gametest;

TEST_F(GameWorld, AssetProductionIsTheSumOfTheRegionsProduction) {
    ASSERT_TRUE(load(demoSave()));
    int32_t producing = 0;
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        TAssets sum;
        ClearAssets(sum);
        for (int32_t r = 0; r < f->Regions.Count(); ++r) {
            TAssets p;
            f->Regions.Get(r)->GetAssetsProduction(false, p);
            sum.Money += p.Money;
            sum.Goods += p.Goods;
            sum.Diplomat += p.Diplomat;
            sum.VP += p.VP;
            sum.Conscript += p.Conscript;
            sum.WarSupply += p.WarSupply;
        }
        TAssets total;
        f->GetAssetsProduction(-1, total);
        EXPECT_EQ(total.Money, sum.Money) << f->GetName();
        EXPECT_EQ(total.Goods, sum.Goods) << f->GetName();
        EXPECT_EQ(total.Diplomat, sum.Diplomat) << f->GetName();
        EXPECT_EQ(total.VP, sum.VP) << f->GetName();
        EXPECT_EQ(total.Conscript, sum.Conscript) << f->GetName();
        EXPECT_EQ(total.WarSupply, sum.WarSupply) << f->GetName();
        if (total.Money > 0) ++producing;
    }
    // The demo's cities earn money: a summary of zeros would be the fault.
    EXPECT_GT(producing, 0);
    TFaction* player = game->PlayerFaction;
    ASSERT_NE(player, nullptr);
    game->UpdatePlayerBalances();
    TAssets expected;
    player->GetAssetsProduction(-1, expected);
    EXPECT_EQ(player->AssetsProdSummary.Money, expected.Money);
}

// In the advanced economy the rail and transport pools come from the
// regions: city levels where the transport level is above 2, harbour
// levels everywhere.
TEST_F(GameWorld, AdvancedPoolsComeFromTheRegions) {
    ASSERT_TRUE(load(demoSave()));
    Settings().rulEconomyMode = 2;
    int32_t withHarbours = 0;
    for (int32_t i = 0; i < game->Factions->Count(); ++i) {
        TFaction* f = game->Factions->Get(i);
        int32_t harbours = 0, rail = 0;
        for (int32_t r = 0; r < f->Regions.Count(); ++r) {
            const TRegion* region = f->Regions.Get(r);
            if (const TStructure* h = region->GetHarbor()) harbours += h->Level;
            const TRegionCmn* common = region->GetCommon();
            if (const TStructure* c = region->GetCity(); c && common && common->TransportLvl > 2)
                rail += c->Level;
        }
        if (f->FM_GetFacModValue(223, -1) == 0) {
            EXPECT_EQ(f->GetTransportPool(), harbours);
        }
        if (f->FM_GetFacModValue(222, -1) == 0) {
            EXPECT_EQ(f->GetRailPool(), rail);
        }
        if (harbours > 0) ++withHarbours;
    }
    EXPECT_GT(withHarbours, 0);
}

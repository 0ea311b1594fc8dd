// The bottom left bar: the region shown, the stocks there, the filter list
// and how its choices reach the map's overlay.
#include <gtest/gtest.h>

#include <memory>

#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "gamedb/UTerrainDef.h"
#include "gui/BarsWorld.h"
#include "gui/UGUIBottomLeft.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

// The Keshan's own town, which holds their structures.
constexpr int32_t bottomLeftYurtfield = 8;

class BottomLeft : public guitest::BarsWorld {
protected:
    BottomLeft() {
        TOrbMainForm& f = form("GUIBottomLeft");
        f.StorageVal[0] = "sun.png|mud.png|snow.png|frost.png|storm.png";
        button(f, "btn_FilterMenu");
        for (int i = 0; i <= 9; ++i) button(f, "btn_Filter" + std::to_string(i));
        for (const char* l : {"lb_region_Terrain", "lb_region_Terrain_Shadow", "lb_region_Supply",
                              "lb_region_Ammo"})
            label(f, l);
        for (const char* i : {"img_Landscape", "img_region_Weather", "imgForeground"}) image(f, i);
        Settings().inoOVLNumber = 6;
        // Made once its form is laid, as the registry makes it after the forms load.
        bar = std::make_unique<TGUIBottomLeft>();
        bar->Update();
    }
    const std::string& caption(const std::string& n) {
        return find<TOrbLabel>("GUIBottomLeft." + n).Caption;
    }
    const std::string& picture(const std::string& n) {
        return find<TOrbImage>("GUIBottomLeft." + n).ImageName;
    }
    void choose(int32_t filter) {
        click(find("GUIBottomLeft.btn_Filter" + std::to_string(filter)));
    }

    std::unique_ptr<TGUIBottomLeft> bar;
};

TEST_F(BottomLeft, BeforeAnyRegionItShowsTheBlizzardAndNoTerrain) {
    EXPECT_EQ(picture("img_Landscape"), "Alpine_blizzard");
    EXPECT_EQ(caption("lb_region_Terrain"), "No Terrain");
    EXPECT_EQ(caption("lb_region_Terrain_Shadow"), "No Terrain");
    EXPECT_EQ(picture("img_region_Weather"), "NothingBitmap.bmp");
    EXPECT_EQ(caption("lb_region_Supply"), "0");
    EXPECT_EQ(caption("lb_region_Ammo"), "0");
    EXPECT_EQ(picture("imgForeground"), "Foreground_" + game->ScenName);
    EXPECT_FALSE(find("GUIBottomLeft.btn_Filter1").Visible);
}

TEST_F(BottomLeft, ARegionShowsItsTerrainAndStocksAndMinusOneKeepsIt) {
    const TTerrainDef* terrain =
        TerrainDefs().At(RegionDefs().At(bottomLeftYurtfield)->GetTerrainType());
    ASSERT_NE(terrain, nullptr);
    TRegion* record = player->Regions.Find(bottomLeftYurtfield);
    ASSERT_NE(record, nullptr);
    ASSERT_GT(record->Structures.Count(), 0);
    TAssets stocks;
    record->GetStocks(stocks);
    for (const int32_t region : {bottomLeftYurtfield, -1}) {
        SCOPED_TRACE(region);
        bar->SetRegion(region);
        EXPECT_EQ(caption("lb_region_Terrain"), terrain->Name);
        EXPECT_EQ(caption("lb_region_Terrain_Shadow"), terrain->Name);
        EXPECT_EQ(caption("lb_region_Supply"), std::to_string(stocks.Supply));
        EXPECT_EQ(caption("lb_region_Ammo"), std::to_string(stocks.Ammo));
        EXPECT_NE(picture("img_region_Weather"), "NothingBitmap.bmp");
    }
    EXPECT_EQ(bar->Region, bottomLeftYurtfield);
}

TEST_F(BottomLeft, ARegionWithoutTheFactionsStructuresReadsNoStocks) {
    // Regions where the player has no structure, with a record or none
    // (the bar makes none).
    int32_t shown = 0;
    for (int32_t r = 0; r < RegionDefs().Count(); ++r) {
        const TRegion* record = player->Regions.Find(r);
        if (record && record->Structures.Count() > 0) continue;
        bar->SetRegion(bottomLeftYurtfield);
        bar->SetRegion(r);
        EXPECT_EQ(caption("lb_region_Supply"), "0") << r;
        EXPECT_EQ(caption("lb_region_Ammo"), "0") << r;
        EXPECT_EQ(player->Regions.Find(r) != nullptr, record != nullptr) << r;
        ++shown;
    }
    EXPECT_GT(shown, 0);
}

TEST_F(BottomLeft, FilterChoicesSwitchTheOverlay) {
    struct Case {
        std::vector<int32_t> Choices;
        int32_t Overlay, Shown;
    };
    const Case cases[] = {
        {{3}, 3, 3},    {{3, 3}, 0, 0},  // chosen again: off
        {{3, 5}, 5, 5},                  // straight to the other one
        {{3, 0}, 0, 0},                  // the no-overlay button
        {{9}, 0, 0},                     // numbered past the named ones: no overlay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Choices));
        game->MapFilter = 0;
        bar->UnInit();
        bar->Update();
        for (const int32_t f : c.Choices) choose(f);
        EXPECT_EQ(game->MapFilter, c.Overlay);
        EXPECT_EQ(bar->CurrentFilter, c.Shown);
        // The list stays open only if opened: choosing does not close it.
        EXPECT_FALSE(find("GUIBottomLeft.btn_Filter1").Visible);
    }
}

TEST_F(BottomLeft, AnOverlayPastTheModulesCountIsRefusedAndTheBarFollowsAtItsNextRefresh) {
    choose(7);  // past the six overlays of this module
    EXPECT_EQ(game->MapFilter, 0);
    EXPECT_EQ(bar->CurrentFilter, 7);
    bar->Update();
    EXPECT_EQ(bar->CurrentFilter, 0);
    // A filter chosen elsewhere (a hot key) is taken over.
    game->MapFilter = 2;
    bar->Update();
    EXPECT_EQ(bar->CurrentFilter, 2);
    EXPECT_EQ(bar->AppliedFilter, 2);
}

TEST_F(BottomLeft, FilterButtonsGetTheirHintsAndTheMenuOpensAndClosesTheList) {
    EXPECT_EQ(find("GUIBottomLeft.btn_Filter0").HintTitle, Localize("strGUI_BL_FilterNoOverlay"));
    EXPECT_EQ(find("GUIBottomLeft.btn_Filter8").HintTitle, Localize("MapFilter8Hint"));
    EXPECT_EQ(find("GUIBottomLeft.btn_Filter9").HintTitle, "ERROR");
    EXPECT_EQ(find("GUIBottomLeft.btn_Filter9").Tag, 0);
    auto& menu = find("GUIBottomLeft.btn_FilterMenu");
    click(menu);
    for (int i = 0; i <= 9; ++i)
        EXPECT_TRUE(find("GUIBottomLeft.btn_Filter" + std::to_string(i)).Visible) << i;
    click(menu);
    EXPECT_FALSE(find("GUIBottomLeft.btn_Filter0").Visible);
    EXPECT_EQ(calls("Sound $sndGUIObjSmallClick"), 2);
}

}  // namespace

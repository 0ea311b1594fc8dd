// The regions list on the demo's form: which regions it lists, the stocks
// column, the UID order of equal rows in both directions, the railroad
// filter, the sort kept across openings, paging without a rebuild, a
// region without owner, a row's flag, and a failure inside the update.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ListTexts.h"
#include "StackPanelWorld.h"
#include "gamedb/UStrucDef.h"
#include "gui/UGUIRegionsList.h"
#include "shell/UGameStates.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

using forcestest::Keshan;

class RegionsList : public guitest::StackPanelWorld {
protected:
    RegionsList() { guitest::LoadListTexts(); }
    TGUIRegionsList& list() {
        if (!windows->GUIRegionsList) windows->GUIRegionsList = std::make_unique<TGUIRegionsList>();
        return static_cast<TGUIRegionsList&>(*windows->GUIRegionsList);
    }
    // The player's record of the region, owned by him unless said.
    TRegion* held(int32_t uid, int32_t control, int32_t loyalty = 0, bool owned = true) {
        TRegion* r = faction(Keshan)->Regions.Fetch(uid, true);
        r->Control = control;
        r->Loyalty = loyalty;
        game().RegionCmns->Fetch(uid)->Owner = owned ? faction(Keshan) : nullptr;
        return r;
    }
    std::vector<std::string> shown() {
        std::vector<std::string> out;
        for (int32_t n = 1; n <= 14; ++n) {
            const std::string c = label("GUIRegionsList.lbRegionName" + std::to_string(n)).Caption;
            if (c != " ") out.push_back(c);
        }
        return out;
    }
    static void click(TOrbGraphicButton& b) {
        if (b.TwoStates) b.Checked = !b.Checked;
        b.OnClick(b);
    }
};

TEST_F(RegionsList, ListsHeldAndPenetratedRegionsButNoRiver) {
    held(1, 60);
    held(2, 0)->ColonialPen = 10;
    held(3, 0);
    RegionDefs().At(4)->TerrainType = 17;
    held(4, 80);
    list().Update();
    EXPECT_EQ(shown(), (std::vector<std::string>{"Region 1", "Region 2"}));
    EXPECT_EQ(label("GUIRegionsList.lbTableTitle").Caption,
              "Regions 1 to 14 of 2, by region (rising)");
    EXPECT_EQ(label("GUIRegionsList.lbMilControl1").Caption, "60");
}

TEST_F(RegionsList, EqualRowsFollowTheRegionInBothDirections) {
    for (const int32_t uid : {5, 1, 3}) held(uid, 60, 40);
    held(2, 60, 90);
    list().Update();
    TOrbGraphicButton& loyalty = button("GUIRegionsList.btnHeadLoyalty");
    // Loyalty is integer key 1, the number of the region name's text key:
    // the first click turns the direction.
    click(loyalty);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Region 2", "Region 1", "Region 3", "Region 5"}));
    click(loyalty);
    EXPECT_EQ(shown(), (std::vector<std::string>{"Region 1", "Region 3", "Region 5", "Region 2"}));
    // The sort is kept for the run: the next opening shows it again.
    GameStates().ToState(stGUIRegionsList);
    EXPECT_EQ(label("GUIRegionsList.lbTableTitle").Caption,
              "Regions 1 to 14 of 4, by loyalty (rising)");
}

TEST_F(RegionsList, RailroadFilterAndStocks) {
    const struct {
        int32_t Region, Transport;
        bool Kept;
    } cases[] = {{1, 3, true}, {2, 131, true}, {3, 132, true}, {5, 5, false}, {6, 0, false}};
    for (const auto& c : cases) {
        held(c.Region, 60);
        game().RegionCmns->Fetch(c.Region)->TransportLvl = c.Transport;
    }
    list().Update();
    click(button("GUIRegionsList.btnFilterRailroad"));
    std::vector<std::string> kept;
    for (const auto& c : cases)
        if (c.Kept) kept.push_back("Region " + std::to_string(c.Region));
    EXPECT_EQ(shown(), kept);
    EXPECT_EQ(list().Rows[1].IntKey(8), 3);  // 131 less 128
}

// Key 7, the stocks: every stock of a region with structures, or its
// ammunition alone when the form's fifth storage value is "1"; a region
// without structures shows none.
TEST_F(RegionsList, StocksCountEveryStockOrTheAmmunitionAlone) {
    auto depot = std::make_unique<TStrucDef>();
    depot->Name = "Depot";
    StrucDefs().Add(std::move(depot));
    TRegion* r = held(1, 60);
    auto built = TStructure::Create(&r->Structures, InitStructureStruc(0, Keshan));
    TStructure* structure = built.get();
    ASSERT_TRUE(r->AddStructure(built));
    TRegionCmn& c = *game().RegionCmns->Fetch(1);
    c.Structures.push_back(structure);
    c.SupplyStock = 10;
    c.AmmoStock = 20;
    c.PowerStock = 30;
    TRegionCmn& bare = *game().RegionCmns->Fetch(2);
    held(2, 60);
    bare.AmmoStock = 50;
    const struct {
        const char* Storage;
        int32_t WithStructure;
    } cases[] = {{"0", 60}, {"1", 20}};
    list();
    for (const auto& k : cases) {
        form("GUIRegionsList").StorageVal[4] = k.Storage;
        GameStates().ToState(stGUIRegionsList);
        ASSERT_EQ(list().Rows.size(), 2u) << k.Storage;
        EXPECT_EQ(list().Rows[0].IntKey(7), k.WithStructure) << k.Storage;
        EXPECT_EQ(list().Rows[1].IntKey(7), 0) << k.Storage;
        GameStates().OutState(stGUIRegionsList);
    }
}

TEST_F(RegionsList, PagingRedrawsWithoutRebuilding) {
    for (int32_t uid = 0; uid < 8; ++uid) held(uid, 60);
    TOrbMainForm& f = form("GUIRegionsList");
    f.StorageVal[1] = "4";
    list().Update();
    ASSERT_EQ(list().PageRows, 4);
    ASSERT_EQ(list().Rows.size(), 8u);
    faction(Keshan)->Regions.Fetch(7, false)->Control = 0;
    f.OnScrollDown(f);
    EXPECT_EQ(list().Rows.size(), 8u);
    list().Update();
    EXPECT_EQ(list().Rows.size(), 7u);
}

TEST_F(RegionsList, UnownedRegionShowsNoBannerQuietly) {
    held(1, 60, 0, false);
    held(2, 60);
    list().Update();
    EXPECT_EQ(image("GUIRegionsList.imgFacTag1").ImageName, "blank");
    EXPECT_EQ(image("GUIRegionsList.imgFacTag2").ImageName,
              faction(Keshan)->GetBottomLeftBannerImage());
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(RegionsList, RowFlagCentresOnTheRegionAndCloses) {
    RegionDefs().At(3)->XC = 333;
    RegionDefs().At(3)->YC = 444;
    held(1, 60);
    held(3, 60);
    list();
    GameStates().ToState(stGUIRegionsList);
    ASSERT_TRUE(GameStates().IsGUIRegionsList());
    TOrbImage& cleared = image("GUIRegionsList.imgFacTag3");
    cleared.OnClick(cleared);
    EXPECT_TRUE(GameStates().IsGUIRegionsList());
    TOrbImage& flag = image("GUIRegionsList.imgFacTag2");
    flag.OnClick(flag);
    EXPECT_FALSE(GameStates().IsGUIRegionsList());
    EXPECT_EQ(game().MapJumpX, 333);
    EXPECT_EQ(game().MapJumpY, 444);
    EXPECT_EQ(game().SelGroup, nullptr);
}

// A row that fails to draw: the update stops, logged with its step, and the
// rows made so far stay.
class ThrowingRegionsList : public TGUIRegionsList {
protected:
    void fillRow(int32_t n, const TGUISortRow& row) override {
        if (n == 2) throw std::runtime_error("row broke");
        TGUIRegionsList::fillRow(n, row);
    }
};

TEST_F(RegionsList, FailureInsideTheUpdateIsCaught) {
    held(1, 60);
    held(2, 60);
    windows->GUIRegionsList = std::make_unique<ThrowingRegionsList>();
    list().Update();
    EXPECT_EQ(lines("TGUIRegionItems.Update"), 1);
    EXPECT_EQ(lines("Exception caught, ExportStep:"), 1);
    EXPECT_EQ(lines("row broke"), 1);
    EXPECT_EQ(list().Rows.size(), 2u);
    EXPECT_EQ(label("GUIRegionsList.lbRegionName1").Caption, "Region 1");
}

}  // namespace

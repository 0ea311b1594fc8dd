// The sea trade zone box on the demo's form: the trading factions by their
// commerce ships, the trade areas' grid and go-to buttons, and the data it
// must leave alone (a row or column beyond the grid, a region that is
// none).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StackPanelWorld.h"
#include "factionmods/UEconomy.h"
#include "gui/UGUISeaTradeBox.h"
#include "widgets/UOrbDataSet.h"
#include "world/UArea.h"

namespace {

constexpr int32_t stbTestZone = 5;
// The demo's troop hulk (a commerce ship) and its convoy, a naval unit.
constexpr int32_t stbTestHulk = 30, stbTestConvoy = 26;

class SeaTradeBox : public guitest::StackPanelWorld {
protected:
    SeaTradeBox() {
        for (int32_t r = 0; r < RegionCount; ++r) {
            RegionDefs().At(r)->XC = 100 + 10 * r;
            RegionDefs().At(r)->YC = 200 + 10 * r;
        }
        windows->GUISeaTradeBox = std::make_unique<TGUISeaTradeBox>();
    }
    ~SeaTradeBox() override { RegionDefs().At(stbTestZone)->TradeAreaInfos.clear(); }

    TGUISeaTradeBox& box() { return static_cast<TGUISeaTradeBox&>(*windows->GUISeaTradeBox); }

    // A fleet of the faction in the zone with that many merchant ships.
    void fleet(int32_t factionUID, int32_t ships) {
        TGroup* g = group(factionUID, stbTestZone, "Merchants");
        for (int32_t i = 0; i < ships; ++i) unitOf(g, {stbTestHulk}, stbTestConvoy);
        g->Update(3);
    }
    // A trade area the zone serves: its regions, its "MedOutlineImg" and
    // "SmlOutlineImg".
    TArea& area(const std::string& name, std::vector<int32_t> regions, const std::string& med,
                const std::string& sml) {
        auto a = std::make_unique<TArea>();
        a->Name = name;
        for (int32_t r : regions) a->Add(r);
        a->MedOutlineImg = med;
        a->SmlOutlineImg = sml;
        auto info = std::make_unique<TTradeAreaInfo>(nullptr);
        info->Area = a.get();
        RegionDefs().At(stbTestZone)->TradeAreaInfos.push_back(info.get());
        infos.push_back(std::move(info));
        areas.push_back(std::move(a));
        return *areas.back();
    }
    static const std::string& slot(int32_t n) { return DataSet().Get(n); }
    static TOrbGraphicButton& goTo(int32_t row) {
        return button("GUISeaTradeZone.btnTradeZone" + std::to_string(row));
    }

    std::vector<std::unique_ptr<TArea>> areas;
    std::vector<std::unique_ptr<TTradeAreaInfo>> infos;
};

TEST_F(SeaTradeBox, LevelsByShips) {
    const struct {
        int32_t ships, level;
    } cases[] = {{0, 3}, {150, 3}, {151, 2}, {300, 2}, {301, 1}};
    for (const auto& c : cases) EXPECT_EQ(TGUISeaTradeBox::Level(c.ships), c.level) << c.ships;
}

TEST_F(SeaTradeBox, FactionsTradingInTheZone) {
    fleet(forcestest::Orvali, 2);
    fleet(forcestest::Vessera, 1);
    fleet(forcestest::Orvali, 1);                        // Orvali once, with both fleets' ships
    faction(forcestest::Orvali)->SetInt(fiFacStyle, 2);  // steam; the others sail
    box().Update(stbTestZone);
    TFaction& orvali = *faction(forcestest::Orvali);
    TFaction& vessera = *faction(forcestest::Vessera);
    EXPECT_EQ(slot(TGUISeaTradeBox::SlotTag), orvali.GetTag());
    EXPECT_EQ(slot(TGUISeaTradeBox::SlotTag + 1), vessera.GetTag());
    EXPECT_EQ(slot(TGUISeaTradeBox::SlotBanner), orvali.GetBottomLeftBannerImage());
    EXPECT_EQ(slot(TGUISeaTradeBox::SlotPlate), "SeaTrade_Plate3.png");
    EXPECT_EQ(slot(TGUISeaTradeBox::SlotShip), "SeaTrade_Silhouette_Steam3.png");
    EXPECT_EQ(slot(TGUISeaTradeBox::SlotShip + 1), "SeaTrade_Silhouette_Sail3.png");
    const std::string hint = image("GUISeaTradeZone.imgShip1").HintTitle;
    EXPECT_NE(hint.find(orvali.GetName() + ", "), std::string::npos) << hint;
    EXPECT_EQ(hint.substr(hint.size() - 2), " 3") << hint;
    for (int32_t i = 2; i < 10; ++i) {
        EXPECT_EQ(slot(TGUISeaTradeBox::SlotShip + i), "NothingBitmap.bmp") << i;
        EXPECT_EQ(slot(TGUISeaTradeBox::SlotTag + i), " ") << i;
    }
    EXPECT_EQ(slot(TGUISeaTradeBox::SlotName), RegionDefs().At(stbTestZone)->Name);
}

TEST_F(SeaTradeBox, NoShipsAndNoRegion) {
    DataSet().Set(TGUISeaTradeBox::SlotTag, "OLD");
    box().Update(stbTestZone);
    for (int32_t i = 0; i < 10; ++i) {
        EXPECT_EQ(slot(TGUISeaTradeBox::SlotPlate + i), "NothingBitmap.bmp") << i;
        EXPECT_EQ(slot(TGUISeaTradeBox::SlotBanner + i), "NothingBitmap.bmp") << i;
        EXPECT_EQ(slot(TGUISeaTradeBox::SlotTag + i), " ") << i;
    }
    // A region that is none changes nothing.
    DataSet().Set(TGUISeaTradeBox::SlotName, "kept");
    box().Update(-1);
    game().CurRegion = -1;
    box().Update();
    EXPECT_EQ(slot(TGUISeaTradeBox::SlotName), "kept");
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(SeaTradeBox, OnlyTheFirstTenFactionsAppear) {
    // Twelve fleets of the demo's five factions would repeat them: the
    // faction list is grown for the case.
    for (int32_t uid = FactionDefs().Count(); uid < 12; ++uid) {
        auto f = TFaction::Create(game().Factions.get(), uid % FactionDefs().Count());
        f->SetUID(uid);
        game().Factions->Add(std::move(f));
    }
    for (int32_t uid = 0; uid < 12; ++uid) fleet(uid, 1);
    box().Update(stbTestZone);
    for (int32_t i = 0; i < 10; ++i)
        EXPECT_EQ(slot(TGUISeaTradeBox::SlotPlate + i), "SeaTrade_Plate3.png") << i;
    // The entries after the ten belong to other widgets.
    EXPECT_NE(slot(TGUISeaTradeBox::SlotPlate + 10), "SeaTrade_Plate3.png");
}

// Rows and columns of the areas' outline pictures place them in the grid;
// a later area on the same row takes the row's picture and button, both
// cells stay; the button centres on the middle region of its area.
TEST_F(SeaTradeBox, TradeAreasInTheGrid) {
    area("Amber Coast", {0, 1, 2, 3, 4}, "STZ_Amber.png|2", "STZ_Cell_Amber.png|3");
    area("Salt Marsh", {6, 7}, "STZ_Salt.png|2", "STZ_Cell_Salt.png|5");
    area("Empty Reach", {}, "STZ_Empty.png|4", "STZ_Cell_Empty.png|1");
    area("Far Reach", {1}, "STZ_Far.png|10", "STZ_Cell_Far.png|1");
    area("Wide Reach", {1}, "STZ_Wide.png|3", "STZ_Cell_Wide.png|10");
    area("Unplaced", {1}, "STZ_None.png", "STZ_Cell_None.png|1");
    box().Update(stbTestZone);
    const int32_t row = TGUISeaTradeBox::SlotRow;
    EXPECT_EQ(slot(row + 2), "STZ_Salt.png");
    EXPECT_EQ(slot(row + 18 + 3), "STZ_Cell_Amber");
    EXPECT_EQ(slot(row + 18 + 5), "STZ_Cell_Salt");
    EXPECT_EQ(goTo(2).ButtonTag, 7);  // {6, 7}: position 1
    EXPECT_TRUE(goTo(2).Visible);
    EXPECT_NE(goTo(2).HintTitle.find("Salt Marsh"), std::string::npos) << goTo(2).HintTitle;
    // An area without regions: its pictures, no button.
    EXPECT_EQ(slot(row + 4), "STZ_Empty.png");
    EXPECT_FALSE(goTo(4).Visible);
    EXPECT_EQ(goTo(4).ButtonTag, -1);
    // Beyond the grid: nothing written, logged once; row 3 untouched.
    EXPECT_EQ(slot(row + 3), "NothingBitmap.bmp");
    EXPECT_EQ(slot(row + 9 + 1), "NothingBitmap.bmp");
    EXPECT_EQ(lines("has a row or column above 9"), 1);
    box().Update(stbTestZone);
    EXPECT_EQ(lines("has a row or column above 9"), 1);

    // The row's button centres there and closes the box.
    GameStates().SetSeaTradeBox(true);
    box().OnClickGoTo(goTo(2));
    EXPECT_EQ(game().MapCenterTarget[0], RegionDefs().At(7)->XC);
    EXPECT_EQ(game().MapCenterTarget[1], RegionDefs().At(7)->YC);
    EXPECT_FALSE(GameStates().IsState(stSeaTradeBox));
}

TEST_F(SeaTradeBox, AnAreaOfFiveRegionsCentresOnItsThird) {
    area("Amber Coast", {0, 1, 2, 3, 4}, "STZ_Amber.png|1", "STZ_Cell_Amber.png|1");
    box().Update(stbTestZone);
    EXPECT_EQ(goTo(1).ButtonTag, 2);
}

}  // namespace

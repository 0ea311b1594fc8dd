// The economy windows on the advanced demo's saved game as the Keshan player
// loads it: the land trade box with the khan's grain for sale in the
// steppe's market, and in the Heartlands the League's iron and the Vesseran
// coal, which the khan buys; the military production page with the camp's
// recruits in each build-time group and the khan's two stocks; the
// structures catalogue with the caravan yard's eight inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "AdvancedDemoGame.h"
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUILandTradeBox.h"
#include "gui/UGUIMilitaryProduction.h"
#include "gui/UGUIStructuresInfoWin.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "widgets/UOrbDataSet.h"
#include "world/UStructures.h"

namespace {

struct AdvancedDemoEconomy : guitest::AdvancedDemoGame {
    AdvancedDemoEconomy() { windows->GUILandTradeBox = std::make_unique<TGUILandTradeBox>(); }
    TGUILandTradeBox& box() { return static_cast<TGUILandTradeBox&>(*windows->GUILandTradeBox); }
    // The merchandise, seller and amount of each row of the box.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const TEcoResourceInfos* e : box().Rows)
            out.push_back(std::to_string(e->Merchandise) + " " +
                          (e->Faction ? e->Faction->GetTag() : std::string("?")) + " " +
                          std::to_string(e->Amount));
        return out;
    }
    // A press on the row's "more" button (no key held: one more).
    static void more(int32_t row) {
        GameSim()->ShiftState = 0;
        TOrbGraphicButton& b = button("GUILandTradeBox.btnRight" + std::to_string(row));
        ASSERT_TRUE(b.OnClick) << row;
        b.OnClick(b);
    }
};

// Opened over the Tarsk Steppe: the Northern Marches, where the khan's
// worked grain fields give grain to sell (the caravan yard at Yurtfield
// lists its wares, none made: the khan lacks its timber and iron) and no
// other faction offers anything; a press on "more" offers one grain. Over Orvale: the Heartlands,
// where the League offers its bar iron and the Vesseran court its coal, as
// much as each can deliver from its stock at home (the player's game
// computes their trade areas for it); a press buys one bar.
TEST(EconomyDemoSaves, TheSteppesGrainForSaleAndTheHeartlandsIronBought) {
    AdvancedDemoEconomy demo;
    TFaction* keshan = GameSim()->PlayerFaction;
    ASSERT_NE(keshan, nullptr);
    constexpr int32_t TarskSteppe = 1, Orvale = 22, NorthernMarches = 0, Heartlands = 1;
    constexpr int32_t Iron = 2, Grain = 22;

    demo.box().Open(TarskSteppe);
    ASSERT_EQ(demo.box().AreaUID, NorthernMarches);
    EXPECT_TRUE(demo.box().Accessible);
    EXPECT_EQ(demo.rows(), (std::vector<std::string>{"22 KSH 8", "4 KSH 0"}));
    EXPECT_EQ(keshan->FindSellProposal(NorthernMarches, Grain), nullptr);
    AdvancedDemoEconomy::more(1);
    const TEcoResourceInfos* sale = keshan->FindSellProposal(NorthernMarches, Grain);
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->Amount, 1);

    demo.box().Open(Orvale);
    ASSERT_EQ(demo.box().AreaUID, Heartlands);
    EXPECT_TRUE(demo.box().Accessible);
    EXPECT_EQ(demo.rows(), (std::vector<std::string>{"2 ORV 60", "3 VES 80"}));
    AdvancedDemoEconomy::more(1);
    const TEcoResourceInfos* purchase = keshan->FindBuyRequest(Heartlands, Iron);
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->Amount, 1);
    // The others' offers stay theirs: the League's is not cut.
    const TEcoResourceInfos* offer =
        GameSim()->FindFactionByTag("ORV")->FindSellProposal(Heartlands, Iron);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Amount, 60);
}

// The military production page (the fixture overlay's
// "inoNewMilitaryProdScreen" 1): the Yurtfield levy days from ready, the
// siege train's levies two and five turns from ready and its towers 13, 30
// and 40, each card shown with its turns' frame (the last frame from 24
// turns on); a year opens a row, two years another. The khan's own stock
// and the common one, each with a button.
TEST(EconomyDemoSaves, TheCampsRecruitsByTurnsLeftAndTheKhansTwoStocks) {
    guitest::AdvancedDemoGame demo;
    USettings::LoadSettings(orbtest::fixture("milprodcards/Settings"));
    ASSERT_EQ(Settings().inoNewMilitaryProdScreen, 1);
    demo.windows->GUIMilitaryProd = std::make_unique<TGUIMilitaryProd>();
    auto& page = static_cast<TGUIMilitaryProd&>(*demo.windows->GUIMilitaryProd);
    page.Update();

    std::vector<int32_t> turns;
    for (const TUnitDisplay& card : page.Cards) {
        turns.push_back(card.TurnsLeft);
        const TGUIMilitaryProd::TCardWidgets w =
            page.GetCardWidgets(card.Column, card.Row, card.Double);
        ASSERT_NE(w.Back, nullptr) << card.TurnsLeft;
        EXPECT_TRUE(w.Back->Visible) << card.TurnsLeft;
        EXPECT_EQ(w.Turns->Frame,
                  std::clamp(card.TurnsLeft - 1, 0, TGUIMilitaryProd::LastTurnsFrame))
            << card.TurnsLeft;
    }
    EXPECT_EQ(turns, (std::vector<int32_t>{0, 2, 5, 13, 30, 40}));
    EXPECT_EQ(page.GroupRows, (std::array<int32_t, 2>{1, 2}));

    EXPECT_EQ(page.StockTags, "KSH|CMN|");
    EXPECT_EQ(page.StockCount, 2);
    EXPECT_EQ(DataSet().Get(TGUIMilitaryProd::SlotStockFlag), "Roundel_KSH.png");
    EXPECT_NE(DataSet().Get(TGUIMilitaryProd::SlotStockFlag + 1), "blank");
    for (int32_t k = 1; k <= 2; ++k)
        EXPECT_TRUE(guitest::DemoWidgets::button("GUIMilitaryProduction.img_ProdStocksFacBtn" +
                                                 std::to_string(k))
                        .Visible)
            << k;
}

// The structures catalogue lists the khan's caravan yard in Yurtfield, at
// work on eight merchandises: the row shows seven, the margin counts all
// eight at world prices against its eight bales of wares.
TEST(EconomyDemoSaves, TheCaravanYardsMarginCountsItsEightInputs) {
    guitest::AdvancedDemoGame demo;
    demo.windows->GUIStructuresInfoWin = std::make_unique<TGUIStructuresInfoWin>();
    auto& catalogue = static_cast<TGUIStructuresInfoWin&>(*demo.windows->GUIStructuresInfoWin);
    catalogue.Init();
    catalogue.Update();

    TFaction* keshan = GameSim()->PlayerFaction;
    ASSERT_NE(keshan, nullptr);
    TStructure* yard = nullptr;
    size_t row = 0;
    for (size_t i = 0; i < catalogue.Sites.size() && !yard; ++i) {
        TStructure* s = keshan->FindStructure(catalogue.Sites[i]);
        if (s && s->Name == "Caravan Yard") yard = s, row = i + 1;
    }
    ASSERT_NE(yard, nullptr);
    ASSERT_LE(row, static_cast<size_t>(TGUIStructuresInfoWin::PageRows));
    EXPECT_TRUE(yard->IsActive());
    constexpr int32_t Wares = 4, Yurtfield = 8;
    EXPECT_EQ(yard->GetRegionUID(), Yurtfield);

    // Timber, bar iron, coal, ores, horses, grain, lamp oil, rare earths.
    const std::vector<std::pair<int32_t, int32_t>> inputs = {{23, 3}, {2, 1},  {3, 1}, {5, 1},
                                                             {24, 1}, {22, 2}, {7, 1}, {6, 1}};
    const TDoubleList& in = yard->GetInputs(true);
    ASSERT_EQ(in.Count(), static_cast<int32_t>(inputs.size()));
    const TEcoModule& eco = *GameSim()->EcoModule;
    int64_t margin = 8 * int64_t{eco.GetWorldPrice(Wares)};
    for (size_t k = 0; k < inputs.size(); ++k) {
        EXPECT_EQ(in.Keys.Items(static_cast<int32_t>(k)), inputs[k].first) << k;
        EXPECT_EQ(in.Values.Items(static_cast<int32_t>(k)), inputs[k].second) << k;
        margin -= int64_t{inputs[k].second} * eco.GetWorldPrice(inputs[k].first);
    }
    ASSERT_GT(eco.GetWorldPrice(inputs.back().first), 0);
    EXPECT_EQ(TGUIStructuresInfoWin::Margin(*yard), margin);
    const std::string at = std::to_string(row);
    EXPECT_EQ(guitest::DemoWidgets::label("GUIStructuresInfoWin.lbStructure_Name" + at).Caption,
              "Caravan Yard");
    EXPECT_EQ(
        guitest::DemoWidgets::label("GUIStructuresInfoWin.lbStructure_TotMargin" + at).Caption,
        ReplaceMarkers(Localize("strStructuresInfoMargin"), {std::to_string(margin)}));
    // The row's seven input icons, all shown: the eighth input has none.
    const auto icon = [&](int32_t j) -> TOrbImage& {
        return guitest::DemoWidgets::image("GUIStructuresInfoWin.imgStructure_MerInput" +
                                           std::to_string(static_cast<int32_t>(row) * 10 + j));
    };
    for (int32_t j = 1; j <= TGUIStructuresInfoWin::IconsPerRow; ++j)
        EXPECT_TRUE(icon(j).Visible) << j;
}

}  // namespace

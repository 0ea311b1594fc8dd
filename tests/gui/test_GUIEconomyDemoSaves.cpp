// The land trade box on the advanced demo's saved game as the Keshan player
// loads it: the khan's grain for sale in the steppe's market, and in the
// Heartlands the League's iron and the Vesseran coal, which the khan buys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdvancedDemoGame.h"
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gui/UGUILandTradeBox.h"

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
// worked grain fields give grain to sell and no other faction offers
// anything; a press on "more" offers one. Over Orvale: the Heartlands,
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
    EXPECT_EQ(demo.rows(), (std::vector<std::string>{"22 KSH 8"}));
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

}  // namespace

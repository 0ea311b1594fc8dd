// The land trade box on the advanced demo's saved game as the Keshan player
// loads it: the khan's grain for sale in the steppe's market, and in the
// Heartlands the League's iron and the Vesseran coal, which the khan buys.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DemoFrontEnd.h"
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUILandTradeBox.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "shell/UGameStates.h"
#include "support/TestSupport.h"

namespace {

struct AdvancedDemoEconomy : guitest::DemoWidgets {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    TRenderInfos view;
    TOrbComponentManager* windows = nullptr;

    AdvancedDemoEconomy() {
        std::filesystem::copy(ORB_MODULES_DIR, tmp.path(),
                              std::filesystem::copy_options::recursive);
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        EXPECT_TRUE(scengen::LoadModule());
        const std::string folder = tmp / "Zyv/Saves/DemoAdvanced";
        plat::TStringList lines;
        EXPECT_TRUE(lines.LoadFromFile(folder + "/DemoAdvanced.hst"));
        EXPECT_TRUE(GameSim()->UnSerialize(lines, "host file"));
        CreateHost(*GameSim());
        EXPECT_TRUE(GameSim()->OnLoadGame_FilePicked(folder + "/DemoAdvanced~KSH.trn"));
        GlobVar().LocalStringsMask = tmp / "Zyv/Settings/LocalStrings*.csv";
        LoadLocalStrings();
        windows = &guitest::MakeDemoFrontEnd(view, 1920, 1080);
        windows->GUILandTradeBox = std::make_unique<TGUILandTradeBox>();
    }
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
    ~AdvancedDemoEconomy() {
        guitest::FreeDemoFrontEnd();
        plat::resetFolderOverrides();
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

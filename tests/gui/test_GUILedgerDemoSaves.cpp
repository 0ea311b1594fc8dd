// The ledger's option pages, missions and colonial areas as the advanced
// demo's saved game gives them to the Keshan player: two game option pages
// of the court's pools, the missions the national summary lists, and the
// colonial window's areas with their rivals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdvancedDemoGame.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIColonialWin.h"
#include "gui/UGUIGameOptions.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"

namespace {

struct AdvancedDemoLedger : guitest::AdvancedDemoGame {
    AdvancedDemoLedger() { windows->GUIGameOptions = std::make_unique<TGUIGameOptions>(); }
    static void openPage(int32_t page) {
        GameStates().SetGameOptions(false);
        GameStates().GameOptionsPage = page;
        GameStates().SetGameOptions(true);
    }
    static std::string title(int32_t slot) {
        return label("GUIGameOptions.lbOptTitle" + std::to_string(slot)).GetCaption();
    }
};

TEST(LedgerDemoSaves, TheCourtsTwoOptionPagesAndItsMissions) {
    AdvancedDemoLedger demo;
    TFaction* player = GameSim()->PlayerFaction;
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->GetTag(), "KSH");
    Settings().ledGameOptVal1 = 5027;
    Settings().ledGameOptVal2 = 5029;

    // The diplomatic page: five options, more than its slots show at once.
    AdvancedDemoLedger::openPage(1);
    const auto& w = static_cast<const TGUIGameOptions&>(*demo.windows->GUIGameOptions);
    ASSERT_EQ(w.PoolUID, 5027);
    EXPECT_EQ(AdvancedDemoLedger::title(1), "1/5 Couriers to the League");
    EXPECT_EQ(AdvancedDemoLedger::label("GUIGameOptions.lbText1").GetCaption(),
              "Riders carry the khan's word to the Salt Hall.");
    EXPECT_TRUE(AdvancedDemoLedger::button("GUIGameOptions.btRightArrow").Checked);
    EXPECT_EQ(AdvancedDemoLedger::image("GUIGameOptions.imgMainImage1").ImageName,
              "GUIGameOptions_RiverTolls.png");

    // The learning page: two options, the third slot empty.
    AdvancedDemoLedger::openPage(2);
    ASSERT_EQ(w.PoolUID, 5029);
    EXPECT_EQ(AdvancedDemoLedger::title(1), "1/2 Scholars' tents");
    EXPECT_EQ(AdvancedDemoLedger::title(2), "2/2 Star charts");
    if (w.SlotCount > 2) {
        EXPECT_EQ(AdvancedDemoLedger::title(3), " ");
    }
    EXPECT_FALSE(AdvancedDemoLedger::button("GUIGameOptions.btRightArrow").Checked);

    // The missions, in pool order, with their hints.
    std::vector<std::string> texts, hints;
    player->GetMissions(texts, hints);
    EXPECT_EQ(texts, (std::vector<std::string>{"Hold the fords", "Tribute of the League"}));
    EXPECT_EQ(hints, (std::vector<std::string>{"Every ford of the steppe in the horde's hands.",
                                               "The League pays the horde for safe roads."}));
}

// The colonial ledger on the khan's two spheres, read from the saved game:
// the highlands (sphere 6 over six regions) before the Fenlands (3 over
// eight), each with the player's influence and the rivals' beside it. In
// the highlands the Vesseran mission, one stake at the capital, outweighs
// the League's two smaller ones. A saved game does not keep the national
// regions: they are reckoned on first use (in the window, before the
// ledger opens), which marks the regions held in full, the Vesseran
// court's Cinderstrand among them, at penetration 101. Before that the
// League stands alone in the Fenlands (the second rival's column: the
// empty look, no hint, "0"); after it Vessera leads there.
TEST(LedgerDemoSaves, TheColonialRivalsOfBothAreas) {
    AdvancedDemoLedger demo;
    ASSERT_EQ(GameSim()->PlayerFaction->GetTag(), "KSH");
    Settings().rulColonialMode = 2;
    demo.windows->GUIColonialWin = std::make_unique<TGUIColonialWin>();
    struct Row {
        std::string area, sphere, influence, flag1, hint1, rival1, flag2, hint2, rival2;
        bool operator==(const Row&) const = default;
    };
    const auto expectRows = [](const std::vector<Row>& expected) {
        for (int32_t i = 1; i <= static_cast<int32_t>(expected.size()); ++i) {
            const std::string n = "_Row" + std::to_string(i);
            const auto text = [&](const std::string& name) {
                return AdvancedDemoLedger::label("GUIColonialWin." + name + n).GetCaption();
            };
            const TOrbGraphicButton& first =
                AdvancedDemoLedger::button("GUIColonialWin.btn_Col_Alert3" + n);
            const TOrbGraphicButton& second =
                AdvancedDemoLedger::button("GUIColonialWin.btn_Col_Alert5" + n);
            const Row r{text("lb_Col_AlertArea"), text("lb_Col_Alert1"), text("lb_Col_Alert2"),
                        first.DefaultImage,       first.HintTitle,       text("lb_Col_Alert4"),
                        second.DefaultImage,      second.HintTitle,      text("lb_Col_Alert6")};
            EXPECT_EQ(r, expected[static_cast<size_t>(i - 1)])
                << "row " << i << ": " << r.area << "|" << r.sphere << "|" << r.influence << "|"
                << r.flag1 << "|" << r.hint1 << "|" << r.rival1 << "|" << r.flag2 << "|" << r.hint2
                << "|" << r.rival2;
        }
    };
    const std::string ves = "Factions\\VES_MiniFlag.png", orv = "Factions\\ORV_MiniFlag.png";
    const Row highlands{"Tamrik Highlands",  "36", "21", ves, "Kingdom of Vessera", "15", orv,
                        "Orvali Sea League", "14"};
    const Row empty{"", "", "", "LineSupport16.bmp", "", "", "LineSupport16.bmp", "", ""};

    GameStates().ToState(stWMCols);
    const auto& w = static_cast<const TGUIColonialWin&>(*demo.windows->GUIColonialWin);
    EXPECT_EQ(w.AlertCount, 2);
    expectRows(
        {highlands,
         {"Fenlands", "24", "3", orv, "Orvali Sea League", "18", "LineSupport16.bmp", "", "0"},
         empty});

    for (int32_t i = 0; i < GameSim()->Factions->Count(); ++i)
        GameSim()->Factions->Get(i)->GetNationalRgns();
    demo.windows->GUIColonialWin->Update();
    expectRows(
        {highlands,
         {"Fenlands", "24", "3", ves, "Kingdom of Vessera", "101", orv, "Orvali Sea League", "18"},
         empty});
}

}  // namespace

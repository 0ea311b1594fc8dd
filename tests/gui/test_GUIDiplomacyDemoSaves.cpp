// The crisis report and the diplomacy window on the advanced demo's saved
// game as the Keshan player loads it: the report of the standoff over the
// Tamrik Vale that ended this turn, opened from its message, and the line
// that sends the player to a subdued minor's overlord after the game was
// saved and loaded with Vessera subdued.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AdvancedDemoGame.h"
#include "factionmods/UDiplomacy.h"
#include "factionmods/UGameEvent.h"
#include "factionmods/UGameModules.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UGameDB.h"
#include "gui/UGUICrisisPlan.h"
#include "gui/UGUICrisisReport.h"
#include "gui/UGUIDiplomacy.h"
#include "platform/StringList.h"
#include "shell/UGameStates.h"

namespace {

struct AdvancedDemoDiplomacy : guitest::AdvancedDemoGame {
    using AdvancedDemoGame::AdvancedDemoGame;
    static std::string text(const std::string& name) { return label(name).GetCaption(); }
    static std::string report(const char* control, int32_t row = 0) {
        return std::string("GUICrisisReport.") + control + (row ? std::to_string(row) : "");
    }
    // The round's four values as the row shows them: intensity, dominance,
    // just cause, prestige.
    static std::string values(int32_t row) {
        std::string out;
        for (const char* c : {"lbCI", "lbDom", "lbJC", "lbPres"})
            out += (out.empty() ? "" : "|") + text(report(c, row));
        return out;
    }
    static std::string card(int32_t uid) {
        const TDiplomacyDef* d = GameDB().DiplomacyDefs ? GameDB().DiplomacyDefs->At(uid) : nullptr;
        return d ? CrisisCardImage(*d) + "_OFF" : std::string("no card ") + std::to_string(uid);
    }
};

TEST(DiplomacyDemoSaves, TheEndedStandoffsReportStepsThroughItsThreeRounds) {
    AdvancedDemoDiplomacy demo;
    TGameSim& game = *GameSim();
    TFaction* keshan = game.PlayerFaction;
    ASSERT_NE(keshan, nullptr);
    ASSERT_EQ(keshan->GetTag(), "KSH");
    TFaction* tamrik = game.FindFactionByTag("TAM");
    ASSERT_NE(tamrik, nullptr);

    // The game file holds the ended standoff of this turn, its rounds and
    // its outcome, beside the standoff still in effect.
    const TDiploObject* ended = game.Diplomacy->GetEndedCrisis(keshan, game.Turn);
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(ended->GetReceiver(), tamrik);
    EXPECT_EQ(ended->GetCrisisStatusNumber(), 3);
    EXPECT_EQ(ended->GetCrisisStatusText(), "KSH");
    EXPECT_FALSE(ended->IsCrisisWar());
    EXPECT_FALSE(ended->IsCrisisStakeSet());
    ASSERT_NE(game.Diplomacy->GetActiveCrisis(keshan), nullptr);
    EXPECT_NE(game.Diplomacy->GetActiveCrisis(keshan), ended);

    // Its message in the player's log, as the message list shows it.
    const TGameEvent* message = nullptr;
    for (int32_t i = 0; i < keshan->Events.Count() && !message; ++i)
        if (keshan->Events.Get(i)->Kind == 223) message = keshan->Events.Get(i);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetText(),
              "A new crisis: " + keshan->GetName() + " against " + tamrik->GetName() + ".");

    // Opened from the message: the opening summary and the first round.
    game.SelMessage = std::make_shared<const TGameEvent>(*message);
    demo.windows->GUICrisisReport = std::make_unique<TGUICrisisReport>();
    GameStates().SetCrisisReport(false);
    GameStates().SetCrisisReport(true);
    const std::string summary = AdvancedDemoDiplomacy::report("lbCrisisSummary");
    EXPECT_EQ(AdvancedDemoDiplomacy::text(summary),
              keshan->GetName() + " contested " + tamrik->GetName() + " over Tamrik Vale.");
    EXPECT_EQ(AdvancedDemoDiplomacy::values(1), "15|3|2|6");
    EXPECT_EQ(AdvancedDemoDiplomacy::values(2), " | | | ");
    EXPECT_EQ(
        AdvancedDemoDiplomacy::button(AdvancedDemoDiplomacy::report("btInit", 1)).DefaultImage,
        AdvancedDemoDiplomacy::card(20));
    EXPECT_EQ(
        AdvancedDemoDiplomacy::button(AdvancedDemoDiplomacy::report("btTrgt", 1)).DefaultImage,
        AdvancedDemoDiplomacy::card(18));

    // The right box twice: the last round and the closing summary (the
    // clans kept the vale, the khan stepped back, the clans humbled him).
    TOrbImage& right = AdvancedDemoDiplomacy::image(AdvancedDemoDiplomacy::report("imgRightBox"));
    for (int32_t step = 0; step < 2; ++step) {
        ASSERT_TRUE(right.OnClick);
        right.OnClick(right);
    }
    EXPECT_EQ(AdvancedDemoDiplomacy::values(2), "19|2|4|9");
    EXPECT_EQ(AdvancedDemoDiplomacy::values(3), "12|1|5|12");
    EXPECT_EQ(
        AdvancedDemoDiplomacy::button(AdvancedDemoDiplomacy::report("btInit", 3)).DefaultImage,
        AdvancedDemoDiplomacy::card(17));
    EXPECT_EQ(AdvancedDemoDiplomacy::text(summary),
              tamrik->GetName() + " kept Tamrik Vale. " + keshan->GetName() +
                  " stepped back without war. " + tamrik->GetName() + " humbled " +
                  keshan->GetName() + ": " + tamrik->GetName() + " gains 30, " + keshan->GetName() +
                  " 12.");
    // A third step finds no round after the last.
    right.OnClick(right);
    EXPECT_EQ(AdvancedDemoDiplomacy::values(3), "12|1|5|12");
}

// Vessera subdued under the khan, the League's game saved and loaded
// again: the League's diplomacy window, with Vessera (at war with it) as
// the target, has no option to offer and sends the player to Vessera's
// protector instead.
TEST(DiplomacyDemoSaves, ASubduedMinorsOverlordLineAfterALoad) {
    AdvancedDemoDiplomacy demo("ORV");
    TGameSim& game = *GameSim();
    TFaction* vessera = game.FindFactionByTag("VES");
    ASSERT_NE(vessera, nullptr);
    ASSERT_EQ(game.PlayerFaction, game.FindFactionByTag("ORV"));
    vessera->SetInt(fiSatellite, 1);
    plat::TStringList saved;
    ASSERT_TRUE(game.Serialize(saved, nullptr));
    const std::string file = demo.folder + "/Subdued~ORV.trn";
    ASSERT_TRUE(saved.SaveToFile(file));
    ASSERT_TRUE(game.OnLoadGame_FilePicked(file));
    vessera = game.FindFactionByTag("VES");
    const TFaction* keshan = game.FindFactionByTag("KSH");
    const TFaction* orvali = game.FindFactionByTag("ORV");
    ASSERT_TRUE(vessera && keshan && orvali);
    ASSERT_EQ(game.PlayerFaction, orvali);
    ASSERT_EQ(vessera->GetOverlord(), keshan);

    demo.windows->GUIDiplomacy = std::make_unique<TGUIDiplomacy>();
    auto& w = static_cast<TGUIDiplomacy&>(*demo.windows->GUIDiplomacy);
    GameStates().SetGUIDiplomacy(false);
    GameStates().SetGUIDiplomacy(true);
    game.DiplomacyTargetUID = vessera->GetUID();
    w.Update();
    ASSERT_EQ(w.ViewedFactionUID, orvali->GetUID());
    ASSERT_EQ(w.TargetFactionUID, vessera->GetUID());
    TOrbGraphicButton& available = AdvancedDemoDiplomacy::button("GUIDiplomacy.btTreatyAvailable");
    ASSERT_TRUE(available.OnClick);
    // A two-state button toggles before its handler runs.
    if (available.TwoStates) available.Checked = !available.Checked;
    available.OnClick(available);
    ASSERT_EQ(w.TreatyView, TGUIDiplomacy::ViewAvailable);
    EXPECT_TRUE(w.AvailableDefs.empty());
    EXPECT_EQ(AdvancedDemoDiplomacy::text("GUIDiplomacy.lbTreaty0"),
              "Speak to its protector, " + keshan->GetName());
}

}  // namespace

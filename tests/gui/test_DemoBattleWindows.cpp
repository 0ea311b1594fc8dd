// The battle log and the air battle report in the program's own window
// (off-screen), with the air module switched on by the fixture: the
// start-up makes both (and the empty air bombing window) from the demo's
// forms, and on the demo game a battle message and an air battle message
// fill them without a missing control, in the demo's own texts. The log
// reads the battle into its own summary: the player's, which the battle
// engine fills, stays as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UComplexReport.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/UGUIAirBattle.h"
#include "gui/UGUIAirBombing.h"
#include "gui/UGUIBattleLog.h"
#include "gui/UGUIBattleSummary.h"
#include "gui/UGUIControls.h"
#include "shell/FrontRig.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThingState.h"
#include "widgets/UOrbImage.h"
#include "widgets/UOrbMainForm.h"

namespace {

// Demo data: Clanhold, the Keshan riders and khan, Tamrik's clan band, the
// two kite models and Tamrik's definition.
constexpr int32_t dbClanhold = 19;
constexpr int32_t dbRiders = 0, dbKhan = 1, dbClanBand = 7;
constexpr int32_t dbFireKites = 25, dbCragKites = 24;
constexpr int32_t dbTamrik = 2;

TBattleLogUnitInfo& dbEntry(TBattleSummary& s, int32_t side, int32_t round, int32_t unitDef,
                            const std::string& name) {
    auto e = std::make_unique<TBattleLogUnitInfo>();
    e->Round = round;
    e->UnitDef = unitDef;
    e->UnitName = name;
    e->GroupName = "Horde of the Steppe";
    e->LeaderShortName = "NULL";
    e->ElementsText = "Rider{0{";
    auto& list = side == 1 ? s.BattleLog.OwnUnits : s.BattleLog.OppUnits;
    list.push_back(std::move(e));
    return *list.back();
}

// Keshan's khan wins at Clanhold against an unled Tamrik in this turn.
TBattleSummary dbKhansVictory(int32_t turn, int32_t playerDef, int32_t khanModel) {
    TBattleSummary s;
    s.Rows[bsrRegion] = dbClanhold;
    s.Rows[bsrTurn] = turn;
    s.Rows[bsrResult] = 1;
    s.Rows[bsrOwnFaction] = playerDef;
    s.Rows[bsrOppFaction] = dbTamrik;
    s.Rows[bsrOwnCommander] = khanModel;
    s.Rows[bsrOppCommander] = -1;
    return s;
}

// The battle selected as the player's victory message at Clanhold, day 3.
void dbSelect(TGameSim& game, TBattleSummary& s) {
    TGameEvent battle;
    battle.Kind = 23;
    battle.RegionUID = dbClanhold;
    battle.Extra2 = 3;
    battle.Detail = s.Serialize();
    game.SelMessage = std::make_shared<const TGameEvent>(battle);
}

TEST(DemoBattleWindows, BothComeFromTheDemosFormsAndFillOnTheDemoGame) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("battlewindows"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    TOrbComponentManager* reg = OrbComponents();
    ASSERT_NE(reg, nullptr);
    auto* log = dynamic_cast<TGUIBattleLog*>(reg->GUIBattleLog.get());
    auto* air = dynamic_cast<TGUIAirBattle*>(reg->GUIAirBattle.get());
    ASSERT_TRUE(log && air);
    EXPECT_NE(dynamic_cast<TGUIAirBombing*>(reg->GUIAirBombing.get()), nullptr);
    EXPECT_EQ(reg->GUIOMBWarfare, nullptr);
    EXPECT_NE(air->Form, nullptr);

    TGameSim& game = *GameSim();
    ASSERT_TRUE(rig.LoadSavedGame());
    ASSERT_NE(game.PlayerFaction, nullptr);
    TFaction& player = *game.PlayerFaction;
    GameStates().EnterMilitary();

    // The player's own summary, as the engine would leave it mid-battle.
    dbEntry(player.BattleSummary, 1, 0, dbRiders, "Engaged riders");
    player.BattleSummary.Rows[bsrRegion] = 7;
    const std::string engineCopy = player.BattleSummary.Serialize();

    // Keshan's khan wins at Clanhold on day 3.
    const TModel* khan = UnitDefs().At(dbKhan) ? UnitDefs().At(dbKhan)->GetFirstModel() : nullptr;
    ASSERT_NE(khan, nullptr);
    TBattleSummary s = dbKhansVictory(game.Turn, player.GetDefUID(), khan->UID);
    TBattleLogUnitInfo& riders = dbEntry(s, 1, 0, dbRiders, "Lancers of the Khan");
    riders.CbtFlags = 0x5u;
    riders.StartHits = 24;
    riders.LeaderModel = khan->UID;
    dbEntry(s, 0, 0, dbClanBand, "Clan band");
    dbEntry(s, 0, 1, dbClanBand, "Clan band");
    dbSelect(game, s);
    GameStates().SetBattleLog(true);
    rig.Frames(2);
    ASSERT_TRUE(GameStates().IsBattleLog());
    const std::string title = rig.Widget("GUIBattleLog.lbBattleLogTitle")->GetCaption();
    EXPECT_EQ(title.rfind("Battle of ", 0), 0u) << title;
    EXPECT_NE(title.find(", day 3, "), std::string::npos) << title;
    EXPECT_NE(title.find("victory"), std::string::npos) << title;
    EXPECT_EQ(rig.Widget("GUIBattleLog.lbBattleLogCommonTitle")->GetCaption(), "Battle log");
    EXPECT_EQ(rig.Widget("GUIBattleLog.lbUnitName1")->GetCaption(),
              "[1/1] Lancers of the Khan, " + khan->Name);
    EXPECT_EQ(rig.Widget("GUIBattleLog.lbStartHits1")->GetCaption(), "24");
    EXPECT_EQ(static_cast<TOrbImage*>(rig.Widget("GUIBattleLog.img2Flag1"))->ImageName,
              "CbtFlag03.png");
    EXPECT_EQ(rig.Widget("GUIBattleLog.lbUnitName5")->GetCaption(), "[1/1] Clan band");
    EXPECT_EQ(player.BattleSummary.Serialize(), engineCopy);
    rig.SaveShot("demo-battle-log");
    GameStates().SetBattleLog(false);

    // Keshan's fire kites against Tamrik's crag kites over Clanhold, day 2.
    TComplexReport r;
    r.Values[0] = dbClanhold;
    const auto plane = [](int32_t model, const char* name, int32_t def) {
        return "#SU#" + std::to_string(model) + "|" + name + "|1|4|60|0|" + std::to_string(def) +
               "|PH1|PH2#SU#";
    };
    r.Texts[2] = plane(dbFireKites, "Fire Kites", player.GetDefUID());
    r.Texts[3] = plane(dbCragKites, "Crag Kites", dbTamrik);
    TGameEvent sortie;
    sortie.Kind = 200;
    sortie.RegionUID = dbClanhold;
    sortie.Value3 = 2;
    sortie.Detail = r.Serialize();
    game.SelMessage = std::make_shared<const TGameEvent>(sortie);
    GameStates().SetAirBattle(true);
    rig.Frames(2);
    ASSERT_TRUE(GameStates().IsState(stAirBattle));
    EXPECT_EQ(rig.Widget("GUIAirBattle.lbAirBattleTitle")->GetCaption(),
              "Air battle over Clanhold, day 2");
    EXPECT_EQ(static_cast<TOrbImage*>(rig.Widget("GUIAirBattle.imgSide1Start1"))->ImageName,
              Models().Find(dbFireKites)->GetImageID());
    EXPECT_EQ(static_cast<TOrbImage*>(rig.Widget("GUIAirBattle.imgSide2Start2"))->ImageName,
              "blank");
    EXPECT_EQ(
        rig.Widget("GUIAirBattle.imgSide2Start1")->HintTitle.rfind("Crag Kites\xA7Hits: 4", 0), 0u);
    rig.SaveShot("demo-air-battle");

    // The air bombing state shows the same report: its form is drawn.
    GameStates().SetAirBattle(false);
    rig.Frames(1);
    ASSERT_NE(air->Form, nullptr);
    EXPECT_EQ(air->Form->Thing, nullptr);
    GameStates().SetAirBombing(true);
    rig.Frames(2);
    ASSERT_TRUE(GameStates().IsAirBombing());
    EXPECT_NE(air->Form->Thing, nullptr);
    EXPECT_EQ(rig.Widget("GUIAirBattle.lbAirBattleTitle")->GetCaption(),
              "Air battle over Clanhold, day 2");
    GameStates().SetAirBombing(false);
    EXPECT_EQ(rig.MissingControls(), "");
}

// The battle summary on the demo game: a battle message opens it, it fills
// from the demo's form without a missing control, its switch leads to the
// advanced report with the same totals, the view export keeps the windows
// open over frames while the message reads and closes them once the
// message is gone, and the player's own summary stays as the engine left
// it.
TEST(DemoBattleWindows, TheSummaryFillsOnTheDemoGame) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("battlewindows"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    TOrbComponentManager* reg = OrbComponents();
    ASSERT_NE(reg, nullptr);
    auto* summary = dynamic_cast<TGUIBattleSummary*>(reg->GUIBattleSummary.get());
    ASSERT_NE(summary, nullptr);
    EXPECT_NE(summary->Form, nullptr);

    TGameSim& game = *GameSim();
    ASSERT_TRUE(rig.LoadSavedGame());
    ASSERT_NE(game.PlayerFaction, nullptr);
    TFaction& player = *game.PlayerFaction;
    GameStates().EnterMilitary();
    dbEntry(player.BattleSummary, 1, 0, dbRiders, "Engaged riders");
    const std::string engineCopy = player.BattleSummary.Serialize();

    const TModel* khan = UnitDefs().At(dbKhan) ? UnitDefs().At(dbKhan)->GetFirstModel() : nullptr;
    ASSERT_NE(khan, nullptr);
    TBattleSummary s = dbKhansVictory(game.Turn, player.GetDefUID(), khan->UID);
    s.OwnStart = {12, 4};
    s.OwnLoss = {3};
    TBattleLogUnitInfo& riders = dbEntry(s, 1, 0, dbRiders, "Lancers of the Khan");
    riders.StartHits = 24;
    riders.EndHits = 20;
    riders.ElementCount = 3;
    TBattleLogUnitInfo& band = dbEntry(s, 0, 0, dbClanBand, "Clan band");
    band.StartHits = 30;
    band.EndHits = 12;
    dbSelect(game, s);
    GameStates().SetGUIAdvBattleReport(true);
    rig.Frames(3);
    ASSERT_TRUE(GameStates().IsState(stGUIBattleSummary));
    const std::string title = rig.Widget("GUIBattleSummary.lbTitle")->GetCaption();
    EXPECT_NE(title.find(" victory, Battle of "), std::string::npos) << title;
    EXPECT_NE(title.find(", day 3"), std::string::npos) << title;
    EXPECT_EQ(rig.Widget("GUIBattleSummary.lbLeftLeaderName")->GetCaption(),
              khan->Title + " " + khan->Name);
    EXPECT_EQ(rig.Widget("GUIBattleSummary.lbRightLeaderName")->GetCaption(),
              Localize("strNoGeneral"));
    EXPECT_EQ(rig.Widget("GUIBattleSummary.lbTotalHitsDone")->GetCaption(), "18");
    EXPECT_EQ(rig.Widget("GUIBattleSummary.lbTotalHitsRec")->GetCaption(), "4");
    EXPECT_NE(rig.Widget("GUIBattleSummary.lbLeftTOE")->GetCaption().find("Soldier_Silhouette"),
              std::string::npos);
    TOrbGraphicButton* toReport = GUIButton("GUIBattleSummary.btnSwitch");
    ASSERT_NE(toReport, nullptr);
    EXPECT_TRUE(toReport->Visible);
    EXPECT_EQ(rig.MissingControls(), "");
    EXPECT_EQ(player.BattleSummary.Serialize(), engineCopy);
    rig.SaveShot("demo-battle-summary");

    toReport->OnClick(*toReport);
    rig.Frames(3);
    ASSERT_TRUE(GameStates().IsState(stGUIAdvBattleReport));
    EXPECT_EQ(rig.Widget("GUIAdvBattleReport.lbTitle")->GetCaption(), title);
    EXPECT_EQ(rig.Widget("GUIAdvBattleReport.lbTotalHitsDone")->GetCaption(), "18");
    EXPECT_EQ(rig.Widget("GUIAdvBattleReport.lbTotalHitsRec")->GetCaption(), "4");
    EXPECT_EQ(rig.MissingControls(), "");
    EXPECT_EQ(player.BattleSummary.Serialize(), engineCopy);
    rig.SaveShot("demo-battle-report");

    game.SelMessage.reset();
    rig.Frames(1);
    EXPECT_FALSE(GameStates().IsGUIAdvBattleReport());
}

// The older screens' battle report on the demo game (the older game
// screen's overlay: no new windows): the battle message opens the screen
// "BATTLEREPORT", whose every point, parameter and picture the module
// has; its parchment and an indicator's tint show at their places.
TEST(DemoBattleWindows, TheScreenReportShowsTheBattleOnTheDemoGame) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("oldgamescreen"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    TGameSim& game = *GameSim();
    ASSERT_TRUE(rig.LoadSavedGame());
    ASSERT_NE(game.PlayerFaction, nullptr);
    TFaction& player = *game.PlayerFaction;
    GameStates().EnterMilitary();
    const std::string engineCopy = player.BattleSummary.Serialize();

    const TModel* khan = UnitDefs().At(dbKhan) ? UnitDefs().At(dbKhan)->GetFirstModel() : nullptr;
    const TModel* rider =
        UnitDefs().At(dbRiders) ? UnitDefs().At(dbRiders)->GetFirstModel() : nullptr;
    const TModel* band =
        UnitDefs().At(dbClanBand) ? UnitDefs().At(dbClanBand)->GetFirstModel() : nullptr;
    ASSERT_TRUE(khan && rider && band);
    TBattleSummary s = dbKhansVictory(game.Turn, player.GetDefUID(), khan->UID);
    s.Lists[0] = {{rider->UID, 8}, {khan->UID, 1}};
    s.Lists[1] = {{band->UID, 12}};
    s.Lists[2] = {{band->UID, 3}};
    s.Lists[4] = {{rider->UID, 1}};
    s.OwnStart = {1200, 300};
    s.OwnLoss = {400, 20};
    s.OppStart = {900};
    s.OppLoss = {350};
    s.Rows[bsrOwnSupply] = 1;
    s.Rows[bsrOwnMaxRange] = 3;
    s.Rows[bsrOppMaxRange] = 2;
    s.Rows[bsrOwnPower] = 300;
    s.Rows[bsrOppPower] = 200;
    dbSelect(game, s);
    GameStates().SetBattleReport(true);
    rig.Frames(3);
    ASSERT_TRUE(GameStates().IsBattleReport());
    // Nothing the screen lacks, nothing out of range.
    for (const auto& [line, repeats] : ThingState().LoggedLines) {
        EXPECT_EQ(line.find("part skipped"), std::string::npos) << line;
        EXPECT_EQ(line.find("out of range"), std::string::npos) << line;
        EXPECT_EQ(line.find("ExportBattleReport"), std::string::npos) << line;
    }
    // The screen (800 x 640) centred in the window: its parchment at (2, 2)
    // and, at the first own indicator (370, 214), the square's blue tint of
    // a side whose range is the longer, around the indicator's picture.
    const int32_t left = (1280 - 800) / 2, top = (720 - 640) / 2;
    EXPECT_EQ(rig.Pixel(left + 2, top + 2), 0xD2C29Au);
    EXPECT_EQ(rig.Pixel(left + 370 + 1, top + 214 + 1), 0x6C91DBu);
    EXPECT_EQ(player.BattleSummary.Serialize(), engineCopy);
    rig.SaveShot("demo-screen-battle-report");
    // The message gone, the report closes.
    game.SelMessage = nullptr;
    rig.Frames(1);
    EXPECT_FALSE(GameStates().IsBattleReport());
}

}  // namespace

// The advanced battle report on the demo form: its three views and their
// rows (command row, leaders, lone leaders, destroyed units, events), the
// battle's last round and the state menu, scrolling, the header panels
// (backgrounds, indicators, plans per round), the switch with the summary,
// and bad data from a battle text told once an opening.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "factionmods/UBattleSummary.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/BattleReportWorld.h"
#include "gui/UGUIAdvBattleReport.h"
#include "gui/UGUIBattleSummary.h"
#include "gui/UGUIControls.h"
#include "settings/USettings.h"

namespace {

using guitest::bsBattle;
using guitest::bsEntry;
using guitest::bsKhanModel;
using guitest::GuiWorld;
using TAbr = TGUIAdvBattleReport;

struct ReportWorld : guitest::BattleWorld {
    TGUIAdvBattleReport* report = nullptr;
    TGUIBattleSummary* summary = nullptr;

    ReportWorld() {
        report = &put<TGUIAdvBattleReport>(&TOrbComponentManager::GUIAdvBattleReport);
        summary = &put<TGUIBattleSummary>(&TOrbComponentManager::GUIBattleSummary);
        // Battles open in the report.
        report->ShowSummary = false;
    }
    static std::string name(int32_t slot) {
        return caption("GUIAdvBattleReport.lbUnitName" + std::to_string(slot));
    }
    static std::string text(const std::string& control) {
        return caption("GUIAdvBattleReport." + control);
    }
    static TOrbImage& img(const std::string& control) {
        TOrbImage* i = GUIImage("GUIAdvBattleReport." + control);
        EXPECT_NE(i, nullptr) << control;
        static TOrbImage none;
        return i ? *i : none;
    }
    static std::string image(const std::string& control) { return img(control).ImageName; }
    static bool shown(const std::string& button) {
        TOrbGraphicButton* b = GUIButton("GUIAdvBattleReport." + button, false);
        return b && b->Visible;
    }
    // The state buttons offered once the menu is opened.
    int32_t offered() {
        report->OnClickStateMenu();
        int32_t n = 0;
        while (shown("btn_State" + std::to_string(n))) ++n;
        report->OnClickStateMenu();
        return n;
    }
};

// A unit entry with its damage in the round.
TBattleLogUnitInfo& hit(TBattleSummary& s, int32_t side, int32_t round, int32_t uid, int32_t start,
                        int32_t end) {
    TBattleLogUnitInfo& e = bsEntry(s, side, round, uid, start, end);
    e.HitsReceived = start - end;
    e.CohReceived = 2 * (start - end);
    return e;
}

// The second side's commander makes a command row on both sides; its
// leaders' portraits go there, a leader alone gets no row of its own, and a
// unit shows at most the form's portraits a row.
TEST(GUIAdvBattleReport, CommandRowLeadersAndUnitRows) {
    ReportWorld w;
    ASSERT_NE(w.report->Form, nullptr);
    // The demo form names its portraits slot + index: ten at most a row.
    EXPECT_GE(w.report->ElementsPerRow, 1);
    EXPECT_LE(w.report->ElementsPerRow, 10);
    TBattleSummary s = bsBattle();
    s.Rows[bsrOppCommander] = bsKhanModel;
    hit(s, 1, 0, 1, 50, 40);
    TBattleLogUnitInfo& wide = hit(s, 1, 0, 2, 50, 50);
    wide.ElementCount = 12;
    wide.ElementsText.clear();
    for (int32_t k = 0; k < 12; ++k) wide.ElementsText += "Rider{0{";
    TBattleLogUnitInfo& lone = hit(s, 0, 0, 10, 20, 20);
    lone.LeaderModel = bsKhanModel;
    lone.ElementCount = 1;
    TBattleLogUnitInfo& led = hit(s, 0, 0, 11, 30, 25);
    led.LeaderModel = bsKhanModel;
    led.LeaderStrategic = 3;
    led.LeaderOffensive = 2;
    led.LeaderDefensive = 1;
    w.open(s);

    ASSERT_TRUE(GameStates().IsState(stGUIAdvBattleReport));
    EXPECT_EQ(w.report->State, TAbr::vwResult);
    EXPECT_EQ(ReportWorld::name(1), Localize("strGUIBRD_OwnCmdTitle"));
    EXPECT_EQ(ReportWorld::name(2), "Unit1");
    EXPECT_EQ(ReportWorld::name(3), "Unit2");
    EXPECT_EQ(ReportWorld::name(7), Localize("strGUIBRD_OppCmdTitle"));
    EXPECT_EQ(ReportWorld::name(8), "Unit11 (3-2-1)");
    EXPECT_EQ(ReportWorld::name(9), "");
    // Both leaders in the second side's command row, the unit's elements
    // in its own row.
    EXPECT_EQ(ReportWorld::image("imgEltPortrait70"), "Army_Oru.png");
    EXPECT_EQ(ReportWorld::img("imgEltPortrait71").HintTitle, "Oru (3-2-1)");
    EXPECT_EQ(ReportWorld::image("imgEltPortrait72"), "NothingBitmap.bmp");
    EXPECT_EQ(ReportWorld::image("imgEltPortrait82"), "Army_Oru.png");
    const int32_t last = w.report->ElementsPerRow - 1;
    EXPECT_EQ(ReportWorld::image("imgEltPortrait3" + std::to_string(last)), "Army_Oru.png");
    EXPECT_EQ(w.countLines("is missing"), 0);
    EXPECT_EQ(w.countLines("Exception caught"), 0);
}

// One unit destroyed in round 2: its row in each view, the events of the
// round shown or of the whole battle, and the totals.
TEST(GUIAdvBattleReport, TheThreeViewsOfAUnitDestroyedInRoundTwo) {
    ReportWorld w;
    TBattleSummary s = bsBattle();
    hit(s, 1, 0, 1, 100, 60).CbtFlags = 1u << 0;
    hit(s, 1, 1, 1, 60, 0).CbtFlags = 1u << 2;
    hit(s, 0, 0, 5, 80, 70);
    hit(s, 0, 1, 5, 70, 70);
    w.open(s);

    // The result: destroyed, both rounds' events, the battle's totals.
    EXPECT_EQ(ReportWorld::name(1), "Unit1");
    EXPECT_EQ(ReportWorld::label("GUIAdvBattleReport.lbUnitName1").FontColor,
              MakeColor(255, 0, 0, 255));
    EXPECT_EQ(ReportWorld::image("imgBlackRibbon1"), "BR-deadunit.png");
    EXPECT_EQ(ReportWorld::text("lbStartHits1"), "100 (-100)");
    EXPECT_EQ(ReportWorld::text("lbStartCoh1"), "200 (-200)");
    EXPECT_EQ(ReportWorld::image("img1Flag1"), "CbtFlag01.png");
    EXPECT_EQ(ReportWorld::image("img2Flag1"), "CbtFlag03.png");
    EXPECT_EQ(ReportWorld::text("lbTotalHitsRec"), "100");
    EXPECT_EQ(ReportWorld::text("lbTotalHitsDone"), "10");
    EXPECT_EQ(ReportWorld::text("lbRoundNumberTitle"), Localize("strGUI_ABR_DisplayingResult"));
    EXPECT_TRUE(ReportWorld::img("imgLeftPosture").Visible);

    // Round 1: the round's own losses and events, alive.
    w.report->OnClickStateSubButton(2);
    EXPECT_EQ(w.report->ShownRound, 0);
    EXPECT_EQ(ReportWorld::text("lbRoundNumberTitle"),
              Localize("strGUIBRD_DisplayingRound") + " 1");
    EXPECT_EQ(ReportWorld::text("lbStartHits1"), "100 (-40)");
    EXPECT_EQ(ReportWorld::label("GUIAdvBattleReport.lbUnitName1").FontColor,
              MakeColor(0, 0, 0, 255));
    EXPECT_EQ(ReportWorld::image("imgBlackRibbon1"), "NothingBitmap.bmp");
    EXPECT_EQ(ReportWorld::image("img1Flag1"), "CbtFlag01.png");
    EXPECT_EQ(ReportWorld::image("img2Flag1"), "NothingBitmap.bmp");
    EXPECT_EQ(ReportWorld::text("lbTotalHitsRec"), "40");
    EXPECT_EQ(ReportWorld::text("lbTotalHitsDone"), "10");
    EXPECT_NE(ReportWorld::img("imgStartHits1").HintTitle, "");
    EXPECT_FALSE(ReportWorld::img("imgLeftPosture").Visible);

    // Round 2: destroyed in that round.
    w.report->OnClickStateSubButton(3);
    EXPECT_EQ(ReportWorld::text("lbStartHits1"), "60 (-60)");
    EXPECT_EQ(ReportWorld::image("imgBlackRibbon1"), "BR-deadunit.png");

    // The start: the first entry, no tooltips, no totals.
    w.report->OnClickStateSubButton(1);
    EXPECT_EQ(ReportWorld::text("lbStartHits1"), "100");
    EXPECT_EQ(ReportWorld::img("imgStartHits1").HintTitle, "");
    EXPECT_EQ(ReportWorld::image("imgBlackRibbon1"), "NothingBitmap.bmp");
    EXPECT_EQ(ReportWorld::text("lbTotalHitsRec"), "");

    // The summary's totals are the result view's.
    w.report->OnClickStateSubButton(0);
    w.report->OnSwitchClick();
    ASSERT_TRUE(GameStates().IsState(stGUIBattleSummary));
    EXPECT_EQ(GuiWorld::caption("GUIBattleSummary.lbTotalHitsRec"), "100");
    EXPECT_EQ(GuiWorld::caption("GUIBattleSummary.lbTotalHitsDone"), "10");
}

// The state menu offers the result, the start and each round fought; a
// round after an empty one is never fought.
TEST(GUIAdvBattleReport, TheStateMenuOffersTheRoundsFought) {
    ReportWorld w;
    const struct {
        const char* what;
        std::vector<int32_t> rounds;
        int32_t last, offered;
    } cases[] = {
        {"round 0 empty", {1}, -1, 2},
        {"rounds 0 and 1, round 2 empty", {0, 1, 3}, 1, 4},
        {"six rounds", {0, 1, 2, 3, 4, 5}, 5, 8},
    };
    for (const auto& c : cases) {
        TBattleSummary s = bsBattle();
        for (int32_t q : c.rounds) hit(s, 1, q, 1, 10, 9);
        w.open(s);
        EXPECT_EQ(w.report->LastRound, c.last) << c.what;
        EXPECT_EQ(w.offered(), c.offered) << c.what;
        if (c.last < 0) {
            EXPECT_EQ(ReportWorld::name(1), "") << c.what;
            EXPECT_EQ(ReportWorld::text("lbTotalHitsRec"), "0") << c.what;
        }
    }
}

// Scrolling moves six rows at a time and stops where the longer side's
// last six rows show; a round chosen after scrolling keeps the offset.
TEST(GUIAdvBattleReport, ScrollingStopsAtTheLongerSidesLastRows) {
    ReportWorld w;
    TBattleSummary s = bsBattle();
    for (int32_t u = 0; u < 7; ++u) hit(s, 1, 0, 100 + u, 10, 9);
    for (int32_t u = 0; u < 15; ++u) hit(s, 0, 0, 200 + u, 10, 9);
    w.open(s);
    w.report->OnScrollDown();
    EXPECT_EQ(w.report->RowOffset, 6);
    w.report->OnScrollDown();
    EXPECT_EQ(w.report->RowOffset, 9);
    w.report->OnScrollDown();
    EXPECT_EQ(w.report->RowOffset, 9);
    EXPECT_EQ(ReportWorld::name(1), "");
    EXPECT_EQ(ReportWorld::name(7), "Unit209");
    EXPECT_EQ(ReportWorld::name(12), "Unit214");

    w.report->OnClickStateSubButton(2);
    EXPECT_EQ(w.report->RowOffset, 9);
    EXPECT_EQ(w.report->Form->ScrollPos, 9);
    EXPECT_EQ(ReportWorld::name(7), "Unit209");
    w.report->OnScrollUp();
    w.report->OnScrollUp();
    EXPECT_EQ(w.report->RowOffset, 0);

    TBattleSummary few = bsBattle();
    for (int32_t u = 0; u < 6; ++u) hit(few, 0, 0, 300 + u, 10, 9);
    w.open(few);
    w.report->OnScrollDown();
    EXPECT_EQ(w.report->RowOffset, 0);
}

// Another battle opened while round 4 is shown keeps the view: with fewer
// rounds its rows are empty and its totals 0.
TEST(GUIAdvBattleReport, AnotherBattleKeepsTheRoundShown) {
    ReportWorld w;
    TBattleSummary longer = bsBattle();
    for (int32_t q = 0; q < 5; ++q) hit(longer, 1, q, 1, 10, 9);
    w.open(longer);
    w.report->OnClickStateSubButton(5);
    EXPECT_EQ(ReportWorld::name(1), "Unit1");

    TBattleSummary shorter = bsBattle();
    hit(shorter, 1, 0, 1, 10, 9);
    hit(shorter, 1, 1, 1, 9, 8);
    w.select(shorter.Serialize());
    GameStates().SetGUIAdvBattleReport(true);
    EXPECT_EQ(w.report->ShownRound, 3);
    EXPECT_EQ(ReportWorld::text("lbRoundNumberTitle"),
              Localize("strGUIBRD_DisplayingRound") + " 4");
    EXPECT_EQ(ReportWorld::name(1), "");
    EXPECT_EQ(ReportWorld::text("lbTotalHitsRec"), "0");
}

// A unit of support models alone shows only when it counts: alone in its
// side, led with more than its leader, or having dealt or taken damage.
TEST(GUIAdvBattleReport, SupportOnlyUnitsShowOnlyWhenTheyCount) {
    ReportWorld w;
    // Model 1 a wagon (support), model 2 a lancer; unit definitions 0 and
    // 1 made of one each.
    for (const bool support : {true, false}) {
        auto m = std::make_unique<TModel>();
        m->UID = Models().Count();
        m->Name = support ? "Wagon" : "Lancer";
        m->IsSupport = support;
        auto d = std::make_unique<TUnitDef>();
        d->UID = UnitDefs().Count();
        d->ModelCounts.Add(m->UID, 1);
        Models().Add(std::move(m));
        UnitDefs().Add(std::move(d));
    }
    constexpr int32_t wagons = 0, lancers = 1;
    const struct {
        const char* what;
        bool withLancers, led, damaged;
        std::string first;
    } cases[] = {
        {"alone in its side", false, false, false, "Unit1"},
        {"beside a combat unit, idle", true, false, false, "Unit2"},
        {"led, with more than its leader", true, true, false, "Unit1 (0-0-0)"},
        {"having taken damage", true, false, true, "Unit1"},
    };
    for (const auto& c : cases) {
        TBattleSummary s = bsBattle();
        TBattleLogUnitInfo& e = bsEntry(s, 1, 0, 1, 10, c.damaged ? 8 : 10);
        e.UnitDef = wagons;
        e.HitsReceived = c.damaged ? 2 : 0;
        if (c.led) e.LeaderModel = bsKhanModel;
        if (c.withLancers) bsEntry(s, 1, 0, 2, 10, 10).UnitDef = lancers;
        w.open(s);
        EXPECT_EQ(ReportWorld::name(1), c.first) << c.what;
    }
    EXPECT_EQ(w.countLines("Unit definition out of range"), 0);
}

// While a replay is shown the report shows the replay's battle, not the
// selected message's, and keeps nothing of it once the replay lets go.
TEST(GUIAdvBattleReport, AReplayShowsItsOwnBattle) {
    ReportWorld w;
    auto replayed = std::make_unique<TBattleSummary>(bsBattle());
    hit(*replayed, 0, 0, 2, 30, 10);
    TBattleSummary other = bsBattle();
    hit(other, 0, 0, 2, 30, 29);
    w.select(other.Serialize());
    w.showReplay({20}, 0);
    w.sim->ReplaySummary = replayed.get();
    w.sim->ReplayDay = 0;
    GameStates().SetGUIAdvBattleReport(true);
    EXPECT_EQ(ReportWorld::text("lbTotalHitsDone"), "20");
    EXPECT_NE(ReportWorld::text("lbTitle").find("|20"), std::string::npos);
    EXPECT_EQ(w.report->Message, nullptr);
    // The replay's battle goes: the window keeps what it showed, and its
    // scrolling counts its own copies of the rows.
    w.sim->ReplaySummary = nullptr;
    replayed.reset();
    w.report->OnScrollDown();
    w.report->OnClickStateSubButton(1);
    EXPECT_EQ(ReportWorld::name(7), "Unit2");
    EXPECT_EQ(ReportWorld::text("lbStartHits7"), "30 (-20)");
}

// Values no click gives, and indexes from the battle text out of range:
// logged (the text's once an opening), the window goes on.
TEST(GUIAdvBattleReport, BadValuesAreLoggedAndTheWindowGoesOn) {
    ReportWorld w;
    TBattleSummary s = bsBattle();
    TBattleLogUnitInfo& e = hit(s, 1, 0, 1, 10, 9);
    e.UnitDef = 999;
    e.ElementsText = "Rider{0{Rider{77{Rider{{";
    w.open(s);
    w.report->Update();
    EXPECT_EQ(w.countLines("Unit definition out of range"), 1);
    EXPECT_EQ(w.countLines("Element model out of range"), 2);
    EXPECT_EQ(ReportWorld::name(1), "Unit1");
    EXPECT_EQ(ReportWorld::image("imgEltPortrait10"), "Army_Oru.png");
    EXPECT_EQ(ReportWorld::image("imgEltPortrait11"), "NothingBitmap.bmp");
    w.open(s);
    EXPECT_EQ(w.countLines("Unit definition out of range"), 2);

    w.report->OnClickStateSubButton(9);
    EXPECT_EQ(w.countLines("Invalid value for state"), 1);
    EXPECT_EQ(w.report->State, TAbr::vwResult);
    w.report->State = TAbr::vwRound;
    w.report->ShownRound = 99;
    w.report->Update();
    EXPECT_EQ(w.countLines("Invalid round"), 1);
    w.report->State = 7;
    w.report->Update();
    EXPECT_EQ(w.countLines("Invalid state"), 1);
    EXPECT_EQ(w.countLines("Exception caught"), 0);
}

// The backdrop by place and trenches; the indicators of a land and a sea
// battle, the prisoners' only under their rule.
TEST(GUIAdvBattleReport, BackgroundsAndIndicatorsByPlace) {
    ReportWorld w;
    const struct {
        const char* what;
        int32_t region, weather, ownTrench, oppTrench;
        bool prisoners;
        std::string back, entrench, cityscape, prisoner;
    } cases[] = {
        {"land, entrenched 150 and 160", 0, 0, 150, 160, true, "GUIAdvBattleReportTrench.png",
         "BR-entranch_on.png", "BR-city_off.png", "BR-prisoners_off.png"},
        {"land, 150 and 149", 0, 0, 150, 149, false, "GUIAdvBattleReportLand.png",
         "BR-entranch_on.png", "BR-city_off.png", "NothingBitmap.bmp"},
        {"sea, whatever the trenches", 1, -1, 200, 200, true, "GUIAdvBattleReportSea.png",
         "NothingBitmap.bmp", "BR-navalweather_off.png", "NothingBitmap.bmp"},
    };
    for (const auto& c : cases) {
        Settings().rulPrisoners = c.prisoners;
        TBattleSummary s = bsBattle(c.region);
        s.Rows[bsrWeather] = c.weather;
        s.Rows[bsrOwnTrench] = c.ownTrench;
        s.Rows[bsrOppTrench] = c.oppTrench;
        s.Rows[bsrOwnSupply] = 1;
        hit(s, 1, 0, 1, 10, 9);
        w.open(s);
        EXPECT_EQ(w.report->Form->BackImage, c.back) << c.what;
        EXPECT_EQ(ReportWorld::image("imgSupplyOwn"), "BR-supply_on.png") << c.what;
        EXPECT_EQ(ReportWorld::image("imgSupplyEnm"), "BR-supply_off.png") << c.what;
        EXPECT_EQ(ReportWorld::image("imgEntrenchOwn"), c.entrench) << c.what;
        EXPECT_EQ(ReportWorld::image("imgCityscapeOwn"), c.cityscape) << c.what;
        EXPECT_EQ(ReportWorld::image("imgCityscapeEnm"), c.cityscape) << c.what;
        EXPECT_EQ(ReportWorld::image("imgPrisonerOwn"), c.prisoner) << c.what;
    }
}

// Plans show only where the battle stored them, in the outcome's colour; a
// round beyond the stored plans shows the last stored round's.
TEST(GUIAdvBattleReport, PlansPerRoundOnlyWhereStored) {
    ReportWorld w;
    GameDB().BattlePlanDefs = std::make_unique<TBattlePlanDefs>();
    for (const char* picture : {"bp_hold_s.png", "bp_feint_s.png"}) {
        auto d = std::make_unique<TBattlePlanDef>();
        d->UID = GameDB().BattlePlanDefs->Count();
        d->Name = picture;
        d->ImageSmall = picture;
        GameDB().BattlePlanDefs->Add(std::move(d));
    }
    TFileParser::AddParseVar("colABRPlanFail", "220|80|60|255");
    TBattleSummary s = bsBattle();
    hit(s, 1, 0, 1, 10, 9);
    hit(s, 1, 1, 1, 9, 8);
    w.open(s);
    EXPECT_FALSE(ReportWorld::shown("btnOwnBP1"));
    EXPECT_FALSE(ReportWorld::shown("btnOwnBP_back1"));
    EXPECT_FALSE(ReportWorld::shown("btnEnmBP1"));

    s.Plans.AddPlayerPlan(1);
    s.Plans.AddOtherPlan(0);
    s.Plans.AddOutcome(0, bpsPlayer, 0, 1, 0);
    w.open(s);
    TOrbGraphicButton* own = GUIButton("GUIAdvBattleReport.btnOwnBP1");
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->Visible);
    EXPECT_EQ(own->DefaultImage, "Left_bp_feint_s.png");
    EXPECT_EQ(GUIButton("GUIAdvBattleReport.btnOwnBP_back1")->ImageColor,
              MakeColor(220, 80, 60, 255));
    EXPECT_EQ(GUIButton("GUIAdvBattleReport.btnEnmBP1")->DefaultImage, "Right_bp_hold_s.png");
    // Round 2 of the result has a row too (the last stored plan's).
    EXPECT_TRUE(ReportWorld::shown("btnOwnBP2"));
    EXPECT_FALSE(ReportWorld::shown("btnOwnBP3"));

    // Round 6 in the round view: one row, the last stored round's plan.
    w.report->OnClickStateSubButton(7);
    EXPECT_TRUE(ReportWorld::shown("btnOwnBP1"));
    EXPECT_EQ(own->DefaultImage, "Left_bp_feint_s.png");
    EXPECT_FALSE(ReportWorld::shown("btnOwnBP2"));
}

// The two switch buttons swap the windows; closing leaves both states and
// starts the next opening from the result view.
TEST(GUIAdvBattleReport, SwitchingAndClosing) {
    ReportWorld w;
    TBattleSummary s = bsBattle();
    hit(s, 1, 0, 1, 10, 9);
    hit(s, 1, 1, 1, 9, 8);
    w.report->ShowSummary = true;
    w.open(s);
    TGameStatesHandler& states = GameStates();
    EXPECT_TRUE(states.IsState(stGUIBattleSummary));
    TOrbGraphicButton* toReport = GUIButton("GUIBattleSummary.btnSwitch");
    ASSERT_NE(toReport, nullptr);
    EXPECT_TRUE(toReport->Visible);
    w.summary->OnSwitchClick();
    EXPECT_TRUE(states.IsState(stGUIAdvBattleReport));
    EXPECT_FALSE(states.IsState(stGUIBattleSummary));
    EXPECT_TRUE(w.report->Initialized);
    w.report->OnClickStateSubButton(3);
    w.report->OnSwitchClick();
    EXPECT_TRUE(states.IsState(stGUIBattleSummary));
    EXPECT_TRUE(w.report->ShowSummary);
    w.summary->OnSwitchClick();
    // Still open: the view persists.
    EXPECT_EQ(w.report->ShownRound, 1);

    states.SetGUIAdvBattleReport(false);
    EXPECT_FALSE(states.IsGUIAdvBattleReport());
    EXPECT_FALSE(w.report->Initialized);
    EXPECT_FALSE(w.summary->Initialized);
    states.SetGUIAdvBattleReport(true);
    EXPECT_EQ(w.report->State, TAbr::vwResult);
    EXPECT_EQ(w.report->ShownRound, -1);
}

// The tooltips judge from the first side's point of view: the unit's hits
// line red when it suffered more than it inflicted; the sum-up lines of a
// pair share one colour.
TEST(GUIAdvBattleReport, TooltipsColourEachPairFromTheFirstSide) {
    ReportWorld w;
    TFileParser::AddParseVar("colAlmondGreen2", "0|200|0|255");
    TFileParser::AddParseVar("colTomato", "200|0|0|255");
    for (const char* key :
         {"strGUIBRD_TTSumUnit_DoneHits", "strGUIBRD_TTSumUnit_DoneCoh",
          "strGUIBRD_TTSumUnit_RecHits", "strGUIBRD_TTSumUnit_RecCoh", "strGUIBRD_TTSumUp_OwnTitle",
          "strGUIBRD_TTSumUp_OwnRange", "strGUIBRD_TTSumUp_OwnStart", "strGUIBRD_TTSumUp_OwnFire",
          "strGUIBRD_TTSumUp_OwnAssault", "strGUIBRD_TTSumUp_OppTitle",
          "strGUIBRD_TTSumUp_OppRange", "strGUIBRD_TTSumUp_OppStart", "strGUIBRD_TTSumUp_OppFire",
          "strGUIBRD_TTSumUp_OppAssault"})
        TFileParser::AddParseVar(key, std::string(key).substr(10) + ":");
    const std::string t = ColorTag(MakeColor(244, 226, 171, 255));
    const std::string g = ColorTextTag("0|200|0|255"), b = ColorTextTag("200|0|0|255");
    TBattleSummary s = bsBattle();
    TBattleLogUnitInfo& e = hit(s, 1, 0, 1, 50, 10);
    e.HitsInflicted = 5;
    e.CohInflicted = 90;
    s.Rows[bsrOwnMaxRange] = 2;
    s.Rows[bsrOppMaxRange] = 4;
    s.Lists[0] = {{0, 10}};  // own start
    s.Lists[1] = {{0, 6}};   // opponent start
    s.Lists[2] = {{0, 1}};   // opponent lost to fire
    s.Lists[4] = {{0, 3}};   // own lost to fire
    w.open(s);

    EXPECT_EQ(ReportWorld::img("imgStartHits1").HintTitle,
              t + "TTSumUnit_DoneHits:" + b + "5\xA7" + t + "TTSumUnit_DoneCoh:" + g + "90\xA7" +
                  t + "TTSumUnit_RecHits:" + b + "40\xA7" + t + "TTSumUnit_RecCoh:" + g +
                  "80\xA7\xA7");
    const std::string sumUp = ReportWorld::img("imgTotalHitsDone").HintTitle;
    EXPECT_EQ(sumUp, ReportWorld::img("imgTotalCohDone").HintTitle);
    EXPECT_EQ(ReportWorld::img("imgTotalHitsRec").HintTitle, "");
    for (const std::string& line :
         {t + "TTSumUp_OwnRange:" + b + "2\xA7", t + "TTSumUp_OwnStart:" + g + "10\xA7",
          t + "TTSumUp_OwnFire:" + b + "3\xA7", t + "TTSumUp_OwnAssault:" + g + "0\xA7\xA7",
          t + "TTSumUp_OppRange:" + b + "4\xA7", t + "TTSumUp_OppStart:" + g + "6\xA7",
          t + "TTSumUp_OppFire:" + b + "1\xA7", t + "TTSumUp_OppAssault:" + g + "0"})
        EXPECT_NE(sumUp.find(line), std::string::npos) << line;
}

}  // namespace

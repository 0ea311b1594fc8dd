// The battle summary on the demo form (one order-of-battle label a side)
// and on a fixture form of three category slots a side: the result totals
// over the rounds fought, the order of battle with its blurred losses, the
// category slots, the plan pictures, the layouts and failures logged once
// an opening, the two windows' state rule, and a battle of the replay
// shown. The view export's closing of both windows closes the file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "export/UExportBattleReport.h"
#include "export/UExportSteps.h"
#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UFileParser.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UBattlePlanDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UTerrainDef.h"
#include "gui/BattleReportWorld.h"
#include "gui/GuiWorld.h"
#include "gui/UBtlReportData.h"
#include "gui/UGUIBattleSummary.h"
#include "gui/UGUIControls.h"
#include "shell/UThing.h"
#include "support/TestPaths.h"
#include "world/URegionDef.h"

namespace {

using guitest::bsBattle;
using guitest::bsEntry;
using guitest::bsKhanModel;
using guitest::GuiWorld;

constexpr const char* bsBreak = "\xA7";

struct SummaryWorld : guitest::BattleWorld {
    TGUIBattleSummary* summary = nullptr;
    TGUIWindow* report = nullptr;

    // With `multi` the demo form gives way to the fixture form of
    // category slots.
    explicit SummaryWorld(bool multi = false) {
        if (multi) {
            TOrbDxComponentList& list = *FrontEnd()->Components;
            if (auto* demo =
                    GUIFind<TOrbMainForm>("GUIBattleSummary", true, TOrbWidgetKind::MainForm))
                list.RemoveFormComponents(*demo);
            EXPECT_TRUE(list.dfmLoadFrontEnd(
                orbtest::fixture("battlesummary") + "/GUIBattleSummaryMulti.dfm", 1024, 768));
        }
        summary = &put<TGUIBattleSummary>(&TOrbComponentManager::GUIBattleSummary);
        report = &put<TGUIWindow>(&TOrbComponentManager::GUIAdvBattleReport);
    }

    static std::string text(const char* control) {
        return caption(std::string("GUIBattleSummary.") + control);
    }
    static std::string image(const std::string& control) {
        TOrbImage* i = GUIImage("GUIBattleSummary." + control);
        return i ? i->ImageName : "(missing)";
    }
    static std::vector<std::string> totals() {
        return {text("lbTotalDone"), text("lbTotalHitsDone"), text("lbTotalCohDone"),
                text("lbTotalRec"),  text("lbTotalHitsRec"),  text("lbTotalCohRec")};
    }
};

// The totals add what each unit lost over the rounds fought, each round's
// end raised to the unit's start of the next one; a round after an empty
// round is not fought, and a leader alone counts for nothing.
TEST(GUIBattleSummary, TheTotalsAreTheResultOverTheRoundsFought) {
    SummaryWorld w;
    TBattleSummary s = bsBattle();
    // Round 0: the own unit 1 loses 10 (its next start is 95: only 5
    // count), the enemy unit 2 loses 30.
    bsEntry(s, 1, 0, 1, 100, 90);
    bsEntry(s, 0, 0, 2, 80, 50);
    // Round 1: unit 1 from 95 to 60 (35), unit 2 from 50 to 50.
    bsEntry(s, 1, 1, 1, 95, 60);
    bsEntry(s, 0, 1, 2, 50, 50);
    // A leader alone loses 40 and counts for nothing.
    TBattleLogUnitInfo& lone = bsEntry(s, 0, 1, 3, 40, 0);
    lone.LeaderModel = bsKhanModel;
    lone.ElementCount = 1;
    // Round 2 is empty: round 3 is never counted.
    bsEntry(s, 1, 3, 1, 60, 0);
    w.open(s);

    EXPECT_TRUE(GameStates().IsState(stGUIBattleSummary));
    EXPECT_EQ(SummaryWorld::totals(),
              (std::vector<std::string>{"Inflicted", "30", "60", "Suffered", "40", "80"}));
    EXPECT_EQ(SummaryWorld::text("lbTitle"),
              "won by Keshani, Kettle|" + TurnToDateText(0, true) + "|3");
    EXPECT_EQ(SummaryWorld::image("imgLeftFlag"), "KSH_Top.png");
    EXPECT_EQ(SummaryWorld::image("imgRightFlag"), "TAM_Top.png");
    EXPECT_EQ(SummaryWorld::image("imgLeftPosture"), "StackPosture2.png");
    EXPECT_EQ(SummaryWorld::image("imgRightPosture"), "StackPosture0.png");

    // A battle whose round 0 is empty totals nothing.
    TBattleSummary empty = bsBattle();
    bsEntry(empty, 1, 1, 1, 100, 0);
    w.open(empty);
    EXPECT_EQ(SummaryWorld::totals(),
              (std::vector<std::string>{"Inflicted", "0", "0", "Suffered", "0", "0"}));
}

// The leader's own nation decides its side's faction and emblem; the side
// without a leader shows its faction's unknown portrait.
TEST(GUIBattleSummary, ALeadersNationDecidesItsSide) {
    SummaryWorld w;
    TBattleSummary s = bsBattle();
    // The first side is Keshan's, but its commander is a Tamriki khan.
    s.Rows[bsrOwnCommander] = bsKhanModel;
    bsEntry(s, 1, 0, 1, 10, 5);
    w.open(s);
    EXPECT_EQ(SummaryWorld::text("lbTitle").rfind("won by Tamriki, ", 0), 0u);
    EXPECT_EQ(SummaryWorld::image("imgLeftFlag"), "TAM_Top.png");
    EXPECT_EQ(SummaryWorld::text("lbLeftLeaderName"), "Khan Oru");
    EXPECT_EQ(SummaryWorld::image("imgRightPortrait"), "Unit_TAM_unknown");
}

// The order of battle: three lines, the losses blurred but never above the
// start count, ships' hundredths rounded halves to even, the same figures
// at every opening of the same battle.
TEST(GUIBattleSummary, TheOrderOfBattleBlursItsLossesTheSameWayEachTime) {
    SummaryWorld w;
    const std::string black = BtlReportStartCountColorTag(), red = BtlReportLossColorTag();
    const auto part = [&](const char* silhouette, int32_t start, int32_t loss) {
        return std::string("@image=") + silhouette + "@ " + black + std::to_string(start) + red +
               " (-" + std::to_string(loss) + ")   ";
    };
    const struct {
        const char* what;
        TBattleRecord start, loss;
        std::string text;
    } cases[] = {
        {"no elements", {}, {}, std::string(bsBreak) + bsBreak},
        {"fewer lost than the divisor, capped at the start",
         {10},
         {19},
         part("Soldier_Silhouette", 10, 10) + bsBreak + bsBreak},
        {"ships' hundredths 250 and 350",
         {0, 0, 0, 0, 0, 0, 3},
         {0, 0, 0, 0, 0, 0, 250},
         part("Ship_Silhouette.png", 3, 2) + bsBreak + bsBreak},
        {"ships' hundredths 350",
         {0, 0, 0, 0, 0, 0, 5},
         {0, 0, 0, 0, 0, 0, 350},
         part("Ship_Silhouette.png", 5, 4) + bsBreak + bsBreak},
        {"ships wrap back to line 1",
         {4, 0, 2, 0, 1, 0, 1},
         {},
         part("Soldier_Silhouette", 4, 0) + part("Ship_Silhouette.png", 1, 0) + bsBreak +
             part("Gun_Silhouette.png", 2, 0) + bsBreak + part("Armor_Silhouette.png", 1, 0)},
    };
    for (const auto& c : cases) {
        TBattleSummary s = bsBattle();
        s.OwnStart = c.start;
        s.OwnLoss = c.loss;
        w.open(s);
        EXPECT_EQ(SummaryWorld::text("lbLeftTOE"), c.text) << c.what;
    }

    // 400 of 1000 lost: shown between 400 + 10 - 19 and 410, the same
    // over two openings whatever was drawn in between.
    TBattleSummary s = bsBattle();
    s.OwnStart = {1000};
    s.OwnLoss = {400};
    w.open(s);
    const std::string first = SummaryWorld::text("lbLeftTOE");
    const size_t at = first.find(" (-") + 3;
    const int32_t shown = std::stoi(first.substr(at));
    EXPECT_GE(shown, 391);
    EXPECT_LE(shown, 410);
    SeededRandom(1000);
    RandomState().SeededRandomSeed = 12345;
    w.open(s);
    EXPECT_EQ(SummaryWorld::text("lbLeftTOE"), first);
}

// A battle fought without the planner stored no plan: no plan picture; a
// stored plan of the first round shows on each side.
TEST(GUIBattleSummary, PlanPicturesOnlyForStoredPlans) {
    SummaryWorld w;
    GameDB().BattlePlanDefs = std::make_unique<TBattlePlanDefs>();
    for (const char* picture : {"bp_hold_s.png", "bp_feint_s.png"}) {
        auto d = std::make_unique<TBattlePlanDef>();
        d->UID = GameDB().BattlePlanDefs->Count();
        d->ImageSmall = picture;
        GameDB().BattlePlanDefs->Add(std::move(d));
    }
    TBattleSummary s = bsBattle();
    bsEntry(s, 1, 0, 1, 10, 5);
    w.open(s);
    EXPECT_EQ(SummaryWorld::image("imgLeftOOB"), "NothingBitmap.bmp");
    EXPECT_EQ(SummaryWorld::image("imgRightOOB"), "NothingBitmap.bmp");

    s.Plans.AddPlayerPlan(1);
    s.Plans.AddOtherPlan(0);
    w.open(s);
    EXPECT_EQ(SummaryWorld::image("imgLeftOOB"), "left_bp_feint_s.png");
    EXPECT_EQ(SummaryWorld::image("imgRightOOB"), "right_bp_hold_s.png");
}

// The category slots of the fixture form: on land infantry, cavalry and
// artillery in the slots they reach (a blank slot where artillery is
// missing); at sea ships, then troops aboard.
TEST(GUIBattleSummary, CategorySlotsOnLandAndAtSea) {
    SummaryWorld w(true);
    const std::string black = BtlReportStartCountColorTag(), red = BtlReportLossColorTag();
    const auto count = [&](int32_t start) {
        return black + std::to_string(start) + red + "\xA7-0";
    };
    const struct {
        const char* what;
        int32_t region;
        TBattleRecord start;
        std::vector<std::string> images, labels;
    } cases[] = {
        {"cavalry and artillery",
         0,
         {0, 5, 2},
         {"BtlSumCav", "BtlSumArty", "NothingBitmap.bmp"},
         {count(5), count(2), ""}},
        {"infantry only", 0, {7}, {"BtlSumInf", "blank", "NothingBitmap.bmp"}, {count(7), " ", ""}},
        {"troops aboard, no ships",
         1,
         {6},
         {"BtlSumInf", "NothingBitmap.bmp", "NothingBitmap.bmp"},
         {count(6), "", ""}},
        // The weather of the summary is unknown (-1): the sea stays sea.
        {"ships and troops",
         1,
         {6, 0, 0, 0, 0, 0, 2},
         {"BtlSumShip", "BtlSumInf", "NothingBitmap.bmp"},
         {count(2), count(6), ""}},
    };
    for (const auto& c : cases) {
        TBattleSummary s = bsBattle(c.region);
        s.Rows[bsrWeather] = c.start[6] > 0 ? -1 : 0;
        s.OwnStart = c.start;
        w.open(s);
        for (int32_t i = 1; i <= 3; ++i) {
            const auto k = static_cast<size_t>(i - 1);
            EXPECT_EQ(SummaryWorld::image("imgLeftUnit" + std::to_string(i)), c.images[k])
                << c.what << " " << i;
            EXPECT_EQ(GuiWorld::caption("GUIBattleSummary.lbLeftUnit" + std::to_string(i)),
                      c.labels[k])
                << c.what << " " << i;
        }
    }
    EXPECT_EQ(w.countLines("One must choose"), 0);

    // A sea frozen over at the battle still shows the ships that fought
    // there: the slots go by the region's own terrain.
    TTerrainDef& sea = *RegionDefs().GetTerrainDef(1);
    sea.DayCosts[3][MoveAllWater] = ImpassableCost;
    ASSERT_TRUE(RegionDefs().IsLandUnderWeather(1, 3));
    TBattleSummary frozen = bsBattle(1);
    frozen.Rows[bsrWeather] = 3;
    frozen.OwnStart = {6, 0, 0, 0, 0, 0, 2};
    w.open(frozen);
    EXPECT_EQ(SummaryWorld::image("imgLeftUnit1"), "BtlSumShip");
    EXPECT_EQ(SummaryWorld::image("imgLeftUnit2"), "BtlSumInf");
}

// A form with neither layout, a faction without definition: told once an
// opening. Without its form the summary does nothing, and says nothing.
TEST(GUIBattleSummary, FailuresAreToldOnceAnOpening) {
    {
        SummaryWorld w(true);
        for (const char* control : {"lbRightUnit1"})
            if (auto* l = GUILabel(std::string("GUIBattleSummary.") + control))
                FrontEnd()->Components->RemoveComponent(*l);
        TBattleSummary s = bsBattle();
        w.open(s);
        w.summary->Update();
        EXPECT_EQ(w.countLines("One must choose between single and multi labels."), 1);
        w.open(s);
        EXPECT_EQ(w.countLines("One must choose between single and multi labels."), 2);

        Settings().FullDebug = true;
        s.Rows[bsrOppFaction] = 7;
        w.open(s);
        w.summary->Update();
        EXPECT_EQ(w.countLines("One faction was not found"), 1);
    }
    {
        SummaryWorld w;
        auto* demo = GUIFind<TOrbMainForm>("GUIBattleSummary", true, TOrbWidgetKind::MainForm);
        ASSERT_NE(demo, nullptr);
        FrontEnd()->Components->RemoveFormComponents(*demo);
        auto& bare = w.put<TGUIBattleSummary>(&TOrbComponentManager::GUIBattleSummary);
        EXPECT_EQ(bare.Data, nullptr);
        TBattleSummary s = bsBattle();
        w.open(s);
        EXPECT_EQ(w.countLines("Exception caught"), 0);
    }
}

// The report's flag names the window a battle opens in; the switch sets it
// back and forth; closing leaves both states and resets both windows.
TEST(GUIBattleSummary, TheFlagOpensOneWindowAndClosingResetsBoth) {
    SummaryWorld w;
    TBattleSummary s = bsBattle();
    bsEntry(s, 1, 0, 1, 10, 5);
    w.open(s);
    TGameStatesHandler& states = GameStates();
    EXPECT_TRUE(states.IsState(stGUIBattleSummary));
    EXPECT_FALSE(states.IsState(stGUIAdvBattleReport));
    EXPECT_TRUE(w.summary->Initialized);

    const int32_t reportUpdates = w.report->Updates;
    w.summary->OnSwitchClick();
    EXPECT_FALSE(w.report->ShowSummary);
    EXPECT_TRUE(states.IsState(stGUIAdvBattleReport));
    EXPECT_FALSE(states.IsState(stGUIBattleSummary));
    EXPECT_EQ(w.report->Updates, reportUpdates + 1);

    // The next battle opens in the report, until the flag is set again.
    w.open(s);
    EXPECT_TRUE(states.IsState(stGUIAdvBattleReport));
    w.report->ShowSummary = true;
    states.SetGUIAdvBattleReport(true);
    EXPECT_TRUE(states.IsState(stGUIBattleSummary));

    const int32_t unInits = w.report->UnInits;
    states.SetGUIAdvBattleReport(false);
    EXPECT_FALSE(states.IsGUIAdvBattleReport());
    EXPECT_FALSE(w.summary->Initialized);
    EXPECT_EQ(w.report->UnInits, unInits + 1);
}

// While a replay is shown the summary shows the replay's battle, not the
// selected message's.
TEST(GUIBattleSummary, AReplayShowsItsOwnBattle) {
    SummaryWorld w;
    TBattleSummary replayed = bsBattle();
    bsEntry(replayed, 0, 0, 2, 30, 10);
    TBattleSummary other = bsBattle();
    bsEntry(other, 0, 0, 2, 30, 29);
    w.select(other.Serialize());
    w.showReplay({20}, 0);
    w.sim->ReplaySummary = &replayed;
    w.sim->ReplayDay = 0;
    GameStates().SetGUIAdvBattleReport(true);
    EXPECT_EQ(SummaryWorld::text("lbTotalHitsDone"), "20");
    EXPECT_NE(SummaryWorld::text("lbTitle").find("|20"), std::string::npos);
    w.sim->ReplaySummary = nullptr;
}

// The view export closes both windows once the selected message cannot be
// shown, and leaves them open on a battle that reads.
TEST(GUIBattleSummary, TheExportClosesBothWindowsWithoutABattleToShow) {
    SummaryWorld w;
    TBattleSummary s = bsBattle();
    bsEntry(s, 1, 0, 1, 10, 5);
    TListThings things("summary");
    TExportFrame frame{*w.sim, w.view, things};
    const struct {
        const char* what;
        std::function<void()> select;
        bool open;
    } cases[] = {
        {"a battle that reads", [&] { w.select(s.Serialize()); }, true},
        {"no message", [&] { w.sim->SelMessage.reset(); }, false},
        {"no battle message", [&] { w.select(s.Serialize(), 3, 40); }, false},
        {"no battle text", [&] { w.select(""); }, false},
        {"a text that does not read", [&] { w.select("not a battle"); }, false},
    };
    for (const auto& c : cases) {
        w.open(s);
        ASSERT_TRUE(GameStates().IsGUIAdvBattleReport()) << c.what;
        c.select();
        TGameSimExport::ExportAdvBattleReport(frame);
        EXPECT_EQ(GameStates().IsGUIAdvBattleReport(), c.open) << c.what;
    }
    EXPECT_EQ(w.countLines("No message selected"), 1);
}

// The step's hand-over: it closes the tutorial over the battle, leaves
// everything alone while the battle log is open, and holds the turn's days
// while it reads a battle of a busy host.
TEST(GUIBattleSummary, TheExportClosesTheTutorialAndWaitsOnTheBattleLog) {
    SummaryWorld w;
    TBattleSummary s = bsBattle();
    bsEntry(s, 1, 0, 1, 10, 5);
    TListThings things("summary");
    TExportFrame frame{*w.sim, w.view, things};
    w.put<TGUIWindow>(&TOrbComponentManager::GUITutorWin);
    w.put<TGUIWindow>(&TOrbComponentManager::GUIBattleLog);
    w.open(s);
    GameStates().ToState(stTutorWin);
    ASSERT_TRUE(GameStates().IsTutorWin());
    TGameSimExport::ExportAdvBattleReport(frame);
    EXPECT_FALSE(GameStates().IsTutorWin());
    EXPECT_TRUE(GameStates().IsGUIAdvBattleReport());
    // A battle that does not read waits while the battle log is open.
    w.select("not a battle");
    GameStates().ToState(stBattleLog);
    ASSERT_TRUE(GameStates().IsBattleLog());
    TGameSimExport::ExportAdvBattleReport(frame);
    EXPECT_TRUE(GameStates().IsGUIAdvBattleReport());
    GameStates().OutState(stBattleLog);
    TGameSimExport::ExportAdvBattleReport(frame);
    EXPECT_FALSE(GameStates().IsGUIAdvBattleReport());
}

}  // namespace

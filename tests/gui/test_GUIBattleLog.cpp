// The battle log on the demo form: the rounds it offers, the unit lines
// four a side with the down arrow's stop, the combat events of a line, the
// sides' leaders and flags, a battle text that does not read, and a battle
// of the replay shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UFileParser.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "gui/BattleReportWorld.h"
#include "gui/GuiWorld.h"
#include "gui/UGUIBattleLog.h"
#include "gui/UGUIControls.h"
#include "widgets/UOrbRadioGroup.h"

namespace {

using guitest::GuiWorld;

constexpr int32_t blKeshan = guitest::bsKeshan, blTamrik = guitest::bsTamrik;
constexpr int32_t blKhanModel = guitest::bsKhanModel;

// One unit's entry of a side (1 the first, 0 the second) in a round.
TBattleLogUnitInfo& blEntry(TBattleSummary& s, int32_t side, int32_t round,
                            const std::string& name) {
    auto e = std::make_unique<TBattleLogUnitInfo>();
    e->Round = round;
    e->UnitName = name;
    e->GroupName = "Horde";
    e->LeaderShortName = "NULL";
    // Every field holds a word: the log's text keeps no empty field.
    e->ElementsText = "Rider{3{";
    auto& list = side == 1 ? s.BattleLog.OwnUnits : s.BattleLog.OppUnits;
    list.push_back(std::move(e));
    return *list.back();
}

// A battle in region 1 won by the first side (Keshan), neither side led.
TBattleSummary blBattle() {
    TBattleSummary s;
    s.Rows[bsrRegion] = 1;
    s.Rows[bsrResult] = 1;
    s.Rows[bsrOwnFaction] = blKeshan;
    s.Rows[bsrOppFaction] = blTamrik;
    s.Rows[bsrOwnCommander] = -1;
    s.Rows[bsrOppCommander] = -1;
    return s;
}

struct BattleLogWorld : guitest::BattleWorld {
    TGUIBattleLog* log = nullptr;

    BattleLogWorld() { log = &put<TGUIBattleLog>(&TOrbComponentManager::GUIBattleLog); }

    // The battle selected as a message of the day and the log opened on it.
    void open(TBattleSummary& s, int32_t day = 3) {
        TGameEvent e;
        e.Kind = 23;
        e.Extra2 = day;
        e.Detail = s.Serialize();
        sim->SelMessage = std::make_shared<const TGameEvent>(e);
        GameStates().SetBattleLog(false);
        GameStates().SetBattleLog(true);
    }
    static std::string line(const char* control, int32_t i) {
        return caption(std::string("GUIBattleLog.") + control + std::to_string(i));
    }
    static std::string image(const std::string& control) {
        TOrbImage* i = GUIImage("GUIBattleLog." + control);
        return i ? i->ImageName : "(missing)";
    }
    static std::vector<bool> roundsShown() {
        auto* g =
            GUIFind<TOrbRadioGroup>("GUIBattleLog.rgRoundNumber", true, TOrbWidgetKind::RadioGroup);
        std::vector<bool> shown;
        for (int32_t r = 0; g && r < TGUIBattleLog::RoundCount; ++r)
            if (TOrbGraphicButton* b = g->GetItemButton(r)) {
                shown.push_back(b->Visible);
                // The item's number goes with its button.
                EXPECT_EQ(g->ItemLabels[static_cast<size_t>(r)]->Visible, b->Visible) << r;
            }
        return shown;
    }
};

// The rounds offered end one below the lowest round without an entry on
// either side, and a click on a round shows its totals.
TEST(GUIBattleLog, TheRoundsOfferedEndBelowTheFirstEmptyRound) {
    BattleLogWorld w;
    const struct {
        std::vector<int32_t> rounds;
        std::vector<bool> shown;
    } cases[] = {
        {{0, 1, 2}, {true, true, true, false, false, false}},
        {{0, 2}, {true, false, false, false, false, false}},
        {{0, 1, 2, 3, 4, 5}, {true, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        TBattleSummary s = blBattle();
        for (int32_t r : c.rounds) blEntry(s, r % 2 == 0 ? 1 : 0, r, "Lancers");
        w.open(s);
        EXPECT_EQ(BattleLogWorld::roundsShown(), c.shown) << c.rounds.size();
    }

    TBattleSummary s = blBattle();
    TBattleLogUnitInfo& a = blEntry(s, 1, 1, "Lancers");
    a.Commitments = 3;
    a.HitsInflicted = 7;
    a.CohInflicted = 11;
    a.HitsReceived = 2;
    a.CohReceived = 5;
    blEntry(s, 1, 1, "Archers").Commitments = 2;
    blEntry(s, 0, 1, "Clan band").Commitments = 4;
    blEntry(s, 1, 0, "Scouts");
    w.open(s);
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbOwnUnitsCommited"),
              "strGUIBRD_FriendlyCommitTotal 1 (0)");
    auto* rounds =
        GUIFind<TOrbRadioGroup>("GUIBattleLog.rgRoundNumber", true, TOrbWidgetKind::RadioGroup);
    ASSERT_NE(rounds, nullptr);
    rounds->SetItemIndex(1);
    w.log->OnRoundClick();
    EXPECT_EQ(w.log->ShownRound, 1);
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbRoundNumberTitle"), "strGUIBRD_DisplayingRound 2");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbOwnUnitsCommited"),
              "strGUIBRD_FriendlyCommitTotal 2 (5)");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbOppUnitsCommited"),
              "strGUIBRD_EnemyCommitTotal 1 (4)");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbTotalHitsDone"), "7");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbTotalCohDone"), "11");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbTotalHitsRec"), "2");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbTotalCohRec"), "5");
    EXPECT_EQ(BattleLogWorld::line("lbUnitName", 1), "[1/2] Lancers");
    EXPECT_EQ(BattleLogWorld::line("lbDoneHits", 1), "7");
    EXPECT_EQ(BattleLogWorld::line("lbRecCoh", 1), "5");
}

// Six units on the first side, two on the second: the down arrow stops at
// the first side's last four and the second side's lines stay blank; a
// round of one unit a side never scrolls (the step's bound would be -3).
TEST(GUIBattleLog, TheDownArrowStopsAtTheLongerSidesLastFour) {
    BattleLogWorld w;
    TBattleSummary s = blBattle();
    for (int32_t n = 1; n <= 6; ++n) blEntry(s, 1, 0, "Lancers " + std::to_string(n));
    blEntry(s, 0, 0, "Clan band 1");
    blEntry(s, 0, 0, "Clan band 2");
    blEntry(s, 1, 1, "Scouts");
    blEntry(s, 0, 1, "Clan band 3");
    w.open(s);
    EXPECT_EQ(BattleLogWorld::line("lbUnitName", 5), "[1/2] Clan band 1");
    EXPECT_EQ(BattleLogWorld::line("lbUnitName", 6), "[2/2] Clan band 2");
    EXPECT_EQ(BattleLogWorld::line("lbUnitName", 7), "");
    const int32_t stops[] = {2, 2};
    for (int32_t stop : stops) {
        w.log->OnDownArrowClick();
        EXPECT_EQ(w.log->ScrollPos, stop);
    }
    EXPECT_EQ(BattleLogWorld::line("lbUnitName", 1), "[3/6] Lancers 3");
    EXPECT_EQ(BattleLogWorld::line("lbUnitName", 4), "[6/6] Lancers 6");
    for (int32_t i = 5; i <= 8; ++i) {
        EXPECT_EQ(BattleLogWorld::line("lbUnitName", i), "") << i;
        EXPECT_EQ(BattleLogWorld::image("imgStartHits" + std::to_string(i)), "NothingBitmap.bmp");
    }
    EXPECT_EQ(w.log->Form->ScrollRowCount - w.log->Form->ScrollVisibleRows, 2);
    w.log->OnUpArrowClick();
    EXPECT_EQ(w.log->ScrollPos, 0);
    w.log->OnUpArrowClick();
    EXPECT_EQ(w.log->ScrollPos, 0);

    w.log->ShownRound = 1;
    w.log->OnDownArrowClick();
    EXPECT_EQ(w.log->ScrollPos, 0);
    EXPECT_EQ(BattleLogWorld::line("lbUnitName", 1), "[1/1] Scouts");
}

// A line's combat events in bit order, 17 at most, each with its hint; the
// slots after the last stay blank.
TEST(GUIBattleLog, ALineShowsItsFirstSeventeenCombatEvents) {
    BattleLogWorld w;
    const struct {
        uint32_t flags;
        std::vector<int32_t> shown;  // the event of each slot, 0 blank
    } cases[] = {
        {0xFFFFFFFFu, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
        {(1u << 1) | (1u << 4) | (1u << 31), {2, 5, 32, 0}},
        {0, {0}},
    };
    for (const auto& c : cases) {
        TBattleSummary s = blBattle();
        blEntry(s, 1, 0, "Lancers").CbtFlags = c.flags;
        w.open(s);
        for (size_t k = 0; k < c.shown.size(); ++k) {
            const std::string slot = "img" + std::to_string(k + 1) + "Flag1";
            const int32_t event = c.shown[k];
            const std::string two = (event < 10 ? "0" : "") + std::to_string(event);
            EXPECT_EQ(BattleLogWorld::image(slot),
                      event ? "CbtFlag" + two + ".png" : "NothingBitmap.bmp")
                << c.flags << " slot " << k + 1;
            if (event) {
                EXPECT_EQ(GUIImage("GUIBattleLog." + slot)->HintTitle, "strGUIBRD_CbtFlag" + two);
            }
        }
    }
}

// The sides: without a leader the portrait and the name stay empty and the
// flag is the summary's faction's; a leader's nation tag names its side's
// faction (flag and adjective) whatever the summary names. The title holds
// the place, the date and the message's day.
TEST(GUIBattleLog, ASideWithoutLeaderTakesItsFlagFromItsFaction) {
    BattleLogWorld w;
    TBattleSummary s = blBattle();
    blEntry(s, 1, 0, "Lancers").LeaderModel = blKhanModel;
    w.open(s, 4);
    EXPECT_EQ(BattleLogWorld::image("imgLeftFlag"), "KSH_FlagL.png");
    EXPECT_EQ(BattleLogWorld::image("imgLeftPortrait"), "NothingBitmap.bmp");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbLeftLeaderName"), "");
    EXPECT_EQ(BattleLogWorld::image("imgRightFlag"), "TAM_FlagR.png");
    const std::string title = GuiWorld::caption("GUIBattleLog.lbBattleLogTitle");
    EXPECT_EQ(title.rfind("Grey Sound|", 0), 0u) << title;
    EXPECT_NE(title.find("|4, won by Keshani"), std::string::npos) << title;
    EXPECT_EQ(BattleLogWorld::line("lbUnitName", 1), "[1/1] Lancers, Oru");

    // The Khan, a Tamrik, leads the first side of a battle Keshan's summary
    // names: his nation's flag and adjective.
    s.Rows[bsrOwnCommander] = blKhanModel;
    w.open(s);
    EXPECT_EQ(BattleLogWorld::image("imgLeftFlag"), "TAM_FlagL.png");
    EXPECT_EQ(BattleLogWorld::image("imgLeftPortrait"), "Portrait_Oru.png");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbLeftLeaderName"), "Khan Oru");
    EXPECT_NE(GuiWorld::caption("GUIBattleLog.lbBattleLogTitle").find("won by Tamriki"),
              std::string::npos);

    // Leader and faction UIDs out of every list name nothing.
    s.Rows[bsrOwnCommander] = 999;
    s.Rows[bsrOwnFaction] = 77;
    s.Rows[bsrRegion] = 55;
    w.open(s);
    EXPECT_EQ(BattleLogWorld::image("imgLeftFlag"), "NothingBitmap.bmp");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbLeftLeaderName"), "");
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbBattleLogTitle").rfind("|", 0), 0u);
}

// A battle text that does not read leaves the window as it was, and a
// window that has read none stays empty; the window reads into a summary
// of its own.
TEST(GUIBattleLog, ABattleTextThatDoesNotReadLeavesTheWindowAsItWas) {
    BattleLogWorld w;
    TGameEvent bad;
    bad.Kind = 24;
    bad.Detail = "1|2|3";
    w.sim->SelMessage = std::make_shared<const TGameEvent>(bad);
    GameStates().SetBattleLog(true);
    EXPECT_FALSE(w.log->MessageRead);
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbBattleLogTitle"), "");

    TBattleSummary s = blBattle();
    blEntry(s, 1, 0, "Lancers");
    w.open(s);
    const std::string title = GuiWorld::caption("GUIBattleLog.lbBattleLogTitle");
    w.sim->SelMessage = std::make_shared<const TGameEvent>(bad);
    w.log->OnRoundClick();
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbBattleLogTitle"), title);
    EXPECT_EQ(BattleLogWorld::line("lbUnitName", 1), "[1/1] Lancers");
    EXPECT_EQ(w.log->MessageSummary.BattleLog.OwnUnits.size(), 1u);
}

// While a replay is shown: its summary, and the day of the replay item of
// the day shown (the current item on day 0).
TEST(GUIBattleLog, AReplayShowsItsSummaryAndTheItemsDay) {
    BattleLogWorld w;
    TBattleSummary replayed = blBattle();
    blEntry(replayed, 0, 0, "Clan band");
    // A selected message is not what a replay shows.
    TBattleSummary other = blBattle();
    blEntry(other, 1, 0, "Lancers");
    TGameEvent e;
    e.Detail = other.Serialize();
    w.sim->SelMessage = std::make_shared<const TGameEvent>(e);
    w.showReplay({10, 20, 30}, 2);

    // No summary of the replay: nothing.
    GameStates().SetBattleLog(true);
    EXPECT_EQ(GuiWorld::caption("GUIBattleLog.lbBattleLogTitle"), "");

    w.sim->ReplaySummary = &replayed;
    const std::pair<int32_t, std::string> days[] = {{2, "|20, "}, {0, "|30, "}};
    for (const auto& [day, text] : days) {
        w.sim->ReplayDay = day;
        w.log->Show();
        EXPECT_NE(GuiWorld::caption("GUIBattleLog.lbBattleLogTitle").find(text), std::string::npos)
            << day;
        EXPECT_EQ(BattleLogWorld::line("lbUnitName", 5), "[1/1] Clan band");
        EXPECT_EQ(BattleLogWorld::line("lbUnitName", 1), "");
    }
    w.sim->ReplaySummary = nullptr;
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "factionmods/UBattleSummary.h"
#include "forces/ForcesWorld.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "support/TestSupport.h"

namespace {

// The states of the set, in number order.
std::vector<int32_t> active(const TGameStatesHandler& h) {
    std::vector<int32_t> out;
    for (int32_t n = 0; n < GameStateSlots; ++n)
        if (h.IsState(n)) out.push_back(n);
    return out;
}

// Every window of the registry exists, and each modal screen has a UID of
// its own.
struct States : ::testing::Test {
    orbtest::LogCapture log;
    TGameSim& sim = CreateGameSim();
    TGameStatesHandler h;
    States() {
        TOrbComponentManager& reg = CreateOrbComponents();
        for (const TOrbComponentManager::TWindowField& f : TOrbComponentManager::Windows())
            reg.*f.Field = std::make_unique<TGUIWindow>();
        h.ScreenUIDByName = [](const std::string& name) {
            return 60000 + static_cast<int32_t>(std::hash<std::string>()(name) % 1000);
        };
    }
    size_t errors() const { return log.problems().size(); }
};

TEST_F(States, NamesAreTheirPositionsAndNoNameReachesThirtyOne) {
    EXPECT_EQ(h.StrStateToGameState("stMainMenu"), 1);
    EXPECT_EQ(h.StrStateToGameState("stSeaTradeBox"), 32);
    EXPECT_EQ(h.StrStateToGameState("stGUIAllyRequest"), 100);
    for (int32_t n = 0; n < GameStateCount; ++n) {
        if (n == 31) continue;
        EXPECT_EQ(h.StrStateToGameState(TGameStatesHandler::GameStateName(n)), n);
    }
    EXPECT_EQ(errors(), 0u);
    // What a data file can hold around the gap finds no state 31.
    for (const std::string name : {"", "stRegisterWin ", "31", "stNone31", "st31"})
        EXPECT_EQ(h.StrStateToGameState(name), 0) << name;
    EXPECT_EQ(errors(), 5u);
    EXPECT_EQ(TGameStatesHandler::GameStateName(101), "");
}

TEST_F(States, IsStateOutsideTheSetIsFalse) {
    EXPECT_EQ(active(h), (std::vector<int32_t>{stMainMenu}));
    for (const int32_t n : {-1, -2147483647 - 1, 103, 104, 1000}) EXPECT_FALSE(h.IsState(n)) << n;
    EXPECT_FALSE(h.IsState(stMilitary));
    EXPECT_TRUE(h.IsForcesListChosen());
    EXPECT_EQ(h.YesNoPurpose, 0);
}

TEST_F(States, ALowerCaseNameEntersNothingAndLogsTwice) {
    h.ToStateByName("stmilitary");
    EXPECT_EQ(active(h), (std::vector<int32_t>{stMainMenu}));
    ASSERT_EQ(errors(), 2u);
    EXPECT_NE(log.problems()[0].find("The state stmilitary is unknown, check your DFMs."),
              std::string::npos);
    EXPECT_NE(log.problems()[1].find("TGameStatesHandler.ToState"), std::string::npos);
    EXPECT_NE(log.problems()[1].find("The state 0 is not handled."), std::string::npos);
}

TEST_F(States, FlagStatesAreNeitherEnteredNorLeft) {
    for (const int32_t n : {0, 10, 12, 26, 41, 45, 57, 31, -1, 101}) {
        log.clear();
        h.ToState(n);
        h.OutState(n);
        EXPECT_EQ(active(h), (std::vector<int32_t>{stMainMenu})) << n;
        ASSERT_EQ(errors(), 2u) << n;
        EXPECT_NE(log.problems()[1].find("TGameStatesHandler.OutState"), std::string::npos);
    }
}

// The weather view is the one flag with a Set operation: entered and left
// by number and by the name data files give it, alongside a lever and
// without a modal front end; going back to the main menu leaves it.
TEST_F(States, TheWeatherViewIsEnteredAndLeftByNumberAndName) {
    h.LeaveMainMenu();
    h.ToState(stMilitary);
    h.ToState(stWeather);
    EXPECT_TRUE(h.IsWeather());
    EXPECT_TRUE(h.IsMilitary());
    h.OutState(stWeather);
    EXPECT_FALSE(h.IsWeather());
    h.ToStateByName("stWeather");
    EXPECT_TRUE(h.IsWeather());
    EXPECT_EQ(sim.ModalFrontEndUID, -1);
    h.ReturnToMainMenu();
    EXPECT_FALSE(h.IsWeather());
    EXPECT_TRUE(h.IsMainMenu());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(States, TheMainMenuLeavesTheLeverAndItsWindowsButNotTheMinistry) {
    // The war map and the ministry exclude each other: one case each.
    struct Case {
        int32_t window;
        bool stays;
    };
    for (const Case c : {Case{stWarmap, false}, Case{stMinistryIndus, true}}) {
        TGameStatesHandler states;
        // The game's start leaves the main menu before the lever shows.
        states.LeaveMainMenu();
        states.ToState(stMilitary);
        states.ToState(c.window);
        states.ToState(stMainMenu);
        std::vector<int32_t> expected{stMainMenu};
        if (c.stays) expected.push_back(c.window);
        EXPECT_EQ(active(states), expected) << c.window;
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(States, LeversEnterAndLeaveByNumber) {
    h.ToState(stMilitary);
    h.OutState(stMilitary);
    EXPECT_FALSE(h.IsInAnyLever());
    // The other levers need the multi-mode option; one lever at a time.
    h.ToState(stEconomy);
    EXPECT_FALSE(h.IsEconomy());
    Settings().inoEnableMultiMode = true;
    h.ToState(stMilitary);
    h.ToState(stEconomy);
    EXPECT_EQ(h.CurrentLever(), stEconomy);
    EXPECT_FALSE(h.IsMilitary());
    // The lever shown again turns its second page.
    h.ToState(stEconomy);
    EXPECT_TRUE(h.IsMilitarySubState());
    h.ToState(stSocial);
    EXPECT_FALSE(h.IsMilitarySubState());
    h.ToState(stGUIRegionsList);
    EXPECT_TRUE(h.IsGUIRegionsList());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(States, ModalDialogsStoreTheirFrontEnd) {
    h.ToState(stGUIRenameGame);
    EXPECT_EQ(sim.ModalFrontEndUID, 50089);
    h.OutState(stGUIRenameGame);
    EXPECT_FALSE(h.IsGUIRenameGame());
    EXPECT_EQ(sim.ModalFrontEndUID, -1);
    // In a lever a new modal dialog closes the one open ...
    h.ToState(stMilitary);
    h.SetOptions(true);
    h.SetYesNoDialog(true);
    EXPECT_FALSE(h.IsOptions());
    EXPECT_TRUE(h.IsYesNoDialog());
    EXPECT_EQ(sim.ModalFrontEndUID, h.ModalUIDOf(stYesNoDialog));
    EXPECT_EQ(h.YesNoPurpose, 1);
    h.YesNoPurpose = 2;
    h.SetYesNoDialog(true);  // no change: the purpose stays
    EXPECT_EQ(h.YesNoPurpose, 2);
    h.SetYesNoDialog(false);
    EXPECT_EQ(h.YesNoPurpose, 0);
    // ... unless it is the text entry.
    h.SetEditText("Vorn");
    h.SetStringEdit(true);
    EXPECT_EQ(h.GetEditText(), "");
    EXPECT_EQ(h.TextEntryPurpose, 1);
    h.SetCredits(true);
    EXPECT_TRUE(h.IsStringEdit());
    EXPECT_TRUE(h.IsCredits());
    // Outside a lever nothing is closed for it.
    h.SetCredits(false);
    h.SetStringEdit(false);
    h.OutState(stMilitary);
    h.SetOptions(true);
    h.SetEvtWindow(true);
    EXPECT_TRUE(h.IsOptions());
    EXPECT_EQ(errors(), 0u);
    // A modal UID no open state owns cannot be closed.
    sim.ModalFrontEndUID = 12345;
    EXPECT_FALSE(h.CloseModalDialog());
    EXPECT_TRUE(log.contains("Front End not found (UID): 12345"));
}

TEST_F(States, ExclusiveWindowsCloseEachOther) {
    // The army outliner is refused in the main menu.
    h.LeaveMainMenu();
    Settings().inoCustomReports = true;
    h.SetHistory(true);
    h.SetObjectives(true);
    EXPECT_FALSE(h.IsHistory());
    EXPECT_TRUE(h.IsObjectives());
    // The army outliner and the custom report close nothing.
    h.SetArmyOutliner(true);
    h.SetGUICustomReport(true);
    EXPECT_TRUE(h.IsObjectives());
    EXPECT_TRUE(h.IsGUICustomReport());
    Settings().inoCustomReports = false;
    EXPECT_FALSE(h.IsGUICustomReport());
    Settings().inoCustomReports = true;
    // Opening the ledger closes them all; the outliner, closed first, is
    // reopened by the objectives as they close.
    h.SetLedger(true);
    EXPECT_EQ(active(h), (std::vector<int32_t>{stLedger, stArmyOutliner}));
}

TEST_F(States, CloseOthersKeepsOnlyWhatItIsGiven) {
    h.LeaveMainMenu();
    Settings().inoCustomReports = true;
    auto openAll = [&] {
        h.SetLedger(true);
        h.SetArmyOutliner(true);
        h.SetResearchTreeWin(true);
        h.SetResearchWin(true);  // closes the ledger, not the tree
        h.SetLedger(true);       // closes the research window, and its tree
        h.SetArmyOutliner(true);
        h.SetGUICustomReport(true);
    };
    openAll();
    EXPECT_EQ(active(h), (std::vector<int32_t>{stLedger, stArmyOutliner, stGUICustomReport}));
    h.CloseOthers(17);
    EXPECT_EQ(active(h), std::vector<int32_t>{stLedger});
    // Closing the ledger reopens the outliner closed just before it.
    openAll();
    h.CloseOthers(0);
    EXPECT_EQ(active(h), std::vector<int32_t>{stArmyOutliner});
    // The research window takes its tree with it.
    h.SetResearchWin(true);
    h.SetResearchTreeWin(true);
    h.CloseOthers(0);
    EXPECT_EQ(active(h), std::vector<int32_t>{stArmyOutliner});
    // Without the outliner's option nothing reopens it.
    Settings().inoArmyOutlinerDefined = false;
    h.SetArmyOutliner(true);
    EXPECT_EQ(active(h), std::vector<int32_t>{});
}

TEST_F(States, BattleReportAndSummaryShareOneOperation) {
    // Either state opens the window the report's flag names.
    h.ToState(stGUIAdvBattleReport);
    EXPECT_EQ(active(h), (std::vector<int32_t>{stMainMenu, stGUIBattleSummary}));
    OrbComponents()->GUIAdvBattleReport->ShowSummary = false;
    h.ToState(stGUIBattleSummary);
    EXPECT_EQ(active(h), (std::vector<int32_t>{stMainMenu, stGUIAdvBattleReport}));
    EXPECT_TRUE(h.IsGUIAdvBattleReport());
    h.OutState(stGUIBattleSummary);
    EXPECT_FALSE(h.IsGUIAdvBattleReport());
}

TEST_F(States, MainMenuOnlyAndReturnToMainMenu) {
    EXPECT_TRUE(h.IsMainMenuOnly());
    h.SetOptions(true);
    EXPECT_FALSE(h.IsMainMenuOnly());
    h.SetOptions(false);
    h.EnterFilePick();
    EXPECT_FALSE(h.IsMainMenuOnly());
    EXPECT_EQ(sim.ModalResult, INT32_MIN);
    EXPECT_NE(sim.ModalFrontEndUID, -1);
    h.ToState(stMilitary);
    h.SetGUIMsgBar(true);
    h.SetHostScale(true);
    h.ReturnToMainMenu();
    EXPECT_EQ(active(h), (std::vector<int32_t>{stMainMenu}));
    EXPECT_EQ(sim.ModalFrontEndUID, -1);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace

namespace {

// The game object's part of entering the ledger and leaving the replay's
// battle report, on a faction with an army.
struct StateEntries : forcestest::ForcesWorld {
    TGameStatesHandler h;
};

}  // namespace

TEST_F(StateEntries, TheLedgerRebuildsTheMaximumTableAndItsForceLists) {
    TFaction& keshan = *faction(forcestest::Keshan);
    TGroup* g = group(forcestest::Keshan, 2);
    unitOf(g, {forcestest::LineInfantry, forcestest::LineInfantry, forcestest::LightHorse});
    keshan.CalcMaxRempls();
    const std::vector<TFaction::TReplacementRecord> expected = keshan.MaxReplacements;
    ASSERT_FALSE(expected.empty()) << "the army gives the table something to hold";
    // A table and lists built before the army changed.
    keshan.MaxReplacements.clear();
    TLedgerPages& pages = LedgerPages();
    pages.UnitListSortColumn = pages.GroupListSortColumn = 3;
    pages.UnitListFilter = pages.GroupListFilter = 1;
    game().PlayerFaction = &keshan;
    game().SetSelGroup(g);

    h.SetLedger(true);
    ASSERT_EQ(keshan.MaxReplacements.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(keshan.MaxReplacements[i].Name, expected[i].Name);
        EXPECT_EQ(keshan.MaxReplacements[i].Values, expected[i].Values);
    }
    EXPECT_EQ(pages.UnitListSortColumn, -2);
    EXPECT_EQ(pages.UnitListFilter, -2);
    EXPECT_EQ(pages.GroupListSortColumn, -2);
    EXPECT_EQ(pages.GroupListFilter, -2);
    EXPECT_EQ(game().SelGroup, nullptr);
    EXPECT_TRUE(log.problems().empty());

    // Without a player faction there is nothing to rebuild.
    h.SetLedger(false);
    game().PlayerFaction = nullptr;
    h.SetLedger(true);
    EXPECT_TRUE(h.IsLedger());
}

TEST_F(StateEntries, LeavingTheReportOfAReplayLetsItsSummaryGo) {
    TBattleSummary summary;
    game().ReplaySummary = &summary;
    h.SetBattleReport(true);
    h.SetBattleReport(false);
    EXPECT_EQ(game().ReplaySummary, &summary) << "a live game's report keeps the replay's link";
    game().ReplayMode = true;
    h.SetBattleReport(true);
    h.SetBattleReport(false);
    EXPECT_EQ(game().ReplaySummary, nullptr);
}

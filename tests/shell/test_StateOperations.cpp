#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "forces/UGroup.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UButtonDef.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "shell/URenderer.h"
#include "support/TestSupport.h"

namespace {

using TReg = TOrbComponentManager;
using TField = std::unique_ptr<TGUIWindow> TOrbComponentManager::*;

std::vector<int32_t> activeStates(const TGameStatesHandler& h) {
    std::vector<int32_t> out;
    for (int32_t n = 0; n < GameStateSlots; ++n)
        if (h.IsState(n)) out.push_back(n);
    return out;
}

// A game object, an empty registry, and a catalogue whose sounds are
// recorded: what the operations play, show and refresh is seen here.
struct StateOps : ::testing::Test {
    orbtest::LogCapture log;
    orbtest::TempDir graphics;
    TGameSim& sim = CreateGameSim();
    TOrbComponentManager& reg = CreateOrbComponents();
    TGameStatesHandler h;
    std::vector<std::string> sounds;

    StateOps() {
        CreateMediaLibrarian(nullptr, graphics.path())->SetSoundProbe([this](const std::string& a) {
            sounds.push_back(a);
        });
        log.clear();
    }
    TGUIWindow& make(TField field) {
        reg.*field = std::make_unique<TGUIWindow>();
        return *(reg.*field);
    }
    // Sounds and status line since the last call.
    std::vector<std::string> takeSounds() { return std::exchange(sounds, {}); }
    std::string takeStatus() { return std::exchange(sim.StatusMessage, {}); }
    // What the game object asked of the front end's thread timer.
    static std::vector<std::string> timerCalls() {
        std::vector<std::string> calls;
        for (const std::string& c : HeadlessFrontService()->Calls)
            if (c.rfind("ThreadTimer", 0) == 0) calls.push_back(c);
        return calls;
    }
};

TEST_F(StateOps, LeversToggleTheirSecondPageWithSoundsAndStatus) {
    h.LeaveMainMenu();
    sim.ChosenUnitType = 12;
    h.EnterMilitary();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{});
    EXPECT_EQ(takeStatus(), "strMilitaryModeStatus");
    // Shown again: the building page, and the chosen unit type forgotten.
    h.EnterMilitary();
    EXPECT_TRUE(h.IsMilitarySubState());
    EXPECT_EQ(sim.ChosenUnitType, -1);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"$sndLever", "$sndToMilitarySubState"}));
    EXPECT_EQ(takeStatus(), "strMilitaryModeStatus strBuildingSubModeStatus");
    h.EnterMilitary();
    EXPECT_FALSE(h.IsMilitarySubState());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"$sndLever"});
    EXPECT_EQ(takeStatus(), "strMilitaryModeStatus ");

    // The other levers wait for the multi-mode option: nothing at all.
    h.EnterEconomy();
    EXPECT_EQ(h.CurrentLever(), stMilitary);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(takeStatus(), "");

    // From economy with its page on to military: one lever sound, the
    // page flag gone.
    Settings().inoEnableMultiMode = true;
    h.EnterEconomy();
    h.EnterEconomy();
    ASSERT_TRUE(h.IsMilitarySubState());
    takeSounds();
    h.EnterMilitary();
    EXPECT_FALSE(h.IsMilitarySubState());
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"$sndLever"});
    EXPECT_EQ(takeStatus(), "strMilitaryModeStatus");

    // The social lever shown again only sounds.
    h.EnterSocial();
    takeSounds();
    takeStatus();
    h.EnterSocial();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"$sndLever"});
    EXPECT_EQ(takeStatus(), "");
    EXPECT_FALSE(h.IsMilitarySubState());
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{stSocial});
    EXPECT_TRUE(log.problems().empty());
}

// No window exists until its class does: its state is not entered, and
// nothing is reached (the national summary's state neither). The replay
// list is never created by the registry: its form opens, its refresh is
// skipped.
TEST_F(StateOps, AStateWhoseWindowIsMissingIsNotEntered) {
    h.LeaveMainMenu();
    Settings().inoUseNewWindowsCW = true;
    Settings().inoCustomReports = true;
    Settings().inoTopBarGUI = true;
    Settings().inoHasORBComponents = 2;
    for (const int32_t state :
         {stWarmap, stHistory, stArmyOutliner, stGUIRegionsList, stGUIRenameGame, stAssetsBalance,
          stWMCols, stGUIAdvBattleReport, stGUIBattleSummary, stGUIStackPanel, stGUICustomReport,
          stTopBarUpg, stScoreWin, stTutorWin, stLandTradeBox, stGUINewScen, stNationalSum}) {
        h.ToState(state);
        EXPECT_EQ(activeStates(h), std::vector<int32_t>{}) << state;
    }
    EXPECT_EQ(sim.ModalFrontEndUID, -1);
    EXPECT_EQ(timerCalls(), std::vector<std::string>{});
    EXPECT_EQ(sim.MapFilter, 0);

    Settings().inoCanUseReplay = true;
    h.ToState(stGUILoadReplay);
    EXPECT_EQ(activeStates(h), (std::vector<int32_t>{stGUILoadReplay}));
    h.OutState(stGUILoadReplay);
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{});
    EXPECT_TRUE(log.problems().empty());
}

// The online service is built off: no status panel exists, and the state
// only runs the thread timer.
TEST_F(StateOps, TheMultiplayerStatusRunsTheThreadTimer) {
    Settings().MPCheckDelay = 15000;
    h.ToState(stMPStatusWin);
    h.ToState(stMPStatusWin);
    EXPECT_TRUE(h.IsState(stMPStatusWin));
    h.OutState(stMPStatusWin);
    EXPECT_EQ(timerCalls(), (std::vector<std::string>{"ThreadTimer on 15000", "ThreadTimer off"}));
    EXPECT_FALSE(reg.GUIMultiplayerStatus);
}

TEST_F(StateOps, TheHistoryClosesTheObjectivesAndTheMessagesComeBack) {
    Settings().inoUseNewMsgWindows = true;
    TGUIWindow& objectives = make(&TReg::GUIObjectives);
    TGUIWindow& history = make(&TReg::GUIHistory);
    TGUIWindow& cat = make(&TReg::GUIMsgCat);
    make(&TReg::GUIMsgBar);
    TGUIWindow& icons = make(&TReg::GUIMsgIcons);
    h.LeaveMainMenu();
    h.SetGUIMsgCat(true);
    h.SetObjectives(true);
    EXPECT_FALSE(h.IsGUIMsgCat());
    EXPECT_EQ(objectives.Updates, 1);
    h.SetHistory(true);
    EXPECT_EQ(activeStates(h), (std::vector<int32_t>{stHistory, stGUIMsgCat}));
    EXPECT_EQ(cat.Updates, 2);
    EXPECT_EQ(icons.Updates, 3);  // the category window refreshes them each time
    EXPECT_EQ(history.Inits, 1);
    EXPECT_EQ(history.Updates, 1);
    // Closed by the player, the categories stay closed: bar and icons
    // come back instead.
    cat.ClosedByUser = true;
    h.SetObjectives(true);
    h.SetObjectives(false);
    EXPECT_EQ(activeStates(h), (std::vector<int32_t>{stGUIMsgBar, stGUIMsgIcons}));
}

TEST_F(StateOps, TheReportsFlagPicksTheWindowAndClosingResetsBoth) {
    TGUIWindow& report = make(&TReg::GUIAdvBattleReport);
    TGUIWindow& summary = make(&TReg::GUIBattleSummary);
    h.LeaveMainMenu();
    // A battle opens in the summary first.
    h.ToState(stGUIAdvBattleReport);
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{stGUIBattleSummary});
    EXPECT_EQ(summary.Updates, 1);
    report.ShowSummary = false;
    h.ToState(stGUIAdvBattleReport);
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{stGUIAdvBattleReport});
    EXPECT_EQ(report.Updates, 1);
    h.OutState(stGUIAdvBattleReport);
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{});
    EXPECT_EQ(report.UnInits, 1);
    EXPECT_EQ(summary.UnInits, 1);
    // Without the report the summary opens; without either nothing does.
    reg.GUIAdvBattleReport.reset();
    h.ToState(stGUIAdvBattleReport);
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{stGUIBattleSummary});
    h.OutState(stGUIBattleSummary);
    reg.GUIBattleSummary.reset();
    h.ToState(stGUIAdvBattleReport);
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{});
}

// A refused entry leaves the player's overlay alone, so that a second try
// cannot keep the trade areas' overlay in its place.
TEST_F(StateOps, TheLandTradeBoxOutsideATradeAreaOnlySaysSo) {
    make(&TReg::GUILandTradeBox);
    make(&TReg::GUIMinistryIndustry);
    h.LeaveMainMenu();
    h.SetMinistryIndus(true);
    sim.MapFilter = 3;
    h.SavedMapOverlay = 0;
    for (int32_t attempt = 0; attempt < 2; ++attempt) {
        h.SetLandTradeBox(true);
        EXPECT_EQ(activeStates(h), std::vector<int32_t>{stMinistryIndus});
        EXPECT_EQ(takeStatus(), "strNotOverLandArea");
        EXPECT_EQ(sim.MapFilter, 3) << attempt;
        EXPECT_EQ(h.SavedMapOverlay, 0) << attempt;
    }
}

// While the host resolves a turn the battle report opens only inside a
// long operation; every entry ticks.
TEST_F(StateOps, TheBattleReportWaitsForTheHostsLongOperations) {
    h.LeaveMainMenu();
    sim.HostRunning = true;
    h.SetBattleReport(true);
    EXPECT_FALSE(h.IsBattleReport());
    EXPECT_TRUE(takeSounds().empty());
    sim.HostBurstCount = 1;
    h.SetBattleReport(true);
    h.SetBattleReport(true);
    EXPECT_TRUE(h.IsBattleReport());
    EXPECT_EQ(h.NewBattleReport, 1);
    EXPECT_EQ(takeSounds(), (std::vector<std::string>{"$sndTick", "$sndTick"}));
}

TEST_F(StateOps, LedgerTabsToggleTheirWindows) {
    make(&TReg::GUIGameOptions);
    make(&TReg::GUIForcesList);
    h.LeaveMainMenu();
    Settings().ledGameOpt3 = 5;
    Settings().ledGameOptVal3 = 40;
    EXPECT_EQ(h.GameOptionsPageOfTab(5), 3);
    EXPECT_EQ(h.GameOptionsPageOfTab(6), 0);
    EXPECT_EQ(h.GameOptionsPageValue(3), 40);
    EXPECT_EQ(h.GameOptionsPageValue(9), 0);
    h.OpenLedgerTab(5);
    EXPECT_TRUE(h.IsGameOptions());
    EXPECT_EQ(h.GameOptionsPage, 3);
    h.OpenLedgerTab(5);
    EXPECT_FALSE(h.IsGameOptions());
    // Tab 0 is the forces list's and the government's: the forces list.
    h.OpenLedgerTab(0);
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{stForcesList});
    h.OpenLedgerTab(0);
    // -1 names no tab, though every unset tab option holds it (the military
    // production needs no window with its option at 0).
    h.OpenLedgerTab(-1);
    EXPECT_EQ(h.GameOptionsPageOfTab(-1), 0);
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{});
}

// ---- StateScreens --------------------------------------------------------------------

// A manager with every name bound to 100 + its slot.
struct StateScreens : StateOps {
    TFrontEnd& fe = *(plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(1280, 720));
    StateScreens() {
        for (int32_t n = 0; n < FrontEndNameCount; ++n)
            fe.BindFrontEnd(FrontEndNameText(static_cast<TFrontEndName>(n)), 100 + n);
    }
    int32_t shown(TFrontEndName name) const { return h.FrontEndVisibility(100 + name); }
    TFrontEndDef& screen(int32_t uid, const std::string& state) {
        auto def = std::make_unique<TFrontEndDef>(&fe);
        def->UID = uid;
        def->GameState = state;
        TFrontEndDef& out = *def;
        fe.Add(std::move(def));
        return out;
    }
};

TEST_F(StateScreens, TheModesShowTheirScreens) {
    struct Case {
        TFrontEndName name;
        int32_t menu, lever, replay;
    };
    const Case cases[] = {
        {fnMainMap, 2, 1, 1},      {fnMinimap, 2, 1, 1},     {fnMainMenu, 1, 2, 2},
        {fnMainMenuBack, 1, 2, 2}, {fnMainBar, 2, 1, 2},     {fnMapMenu, 2, 1, 2},
        {fnMapFrame, 2, 1, 2},     {fnMsgDetail, 2, 2, 2},   {fnMessages, 2, 1, 2},
        {fnStackWin, 2, 2, 2},     {fnFactionPick, 0, 0, 0}, {fnVirtualScr, 0, 0, 0},
    };
    Settings().inoReplay = true;
    for (const Case& c : cases) {
        TGameStatesHandler states;
        EXPECT_EQ(states.FrontEndVisibility(100 + c.name), c.menu) << c.name;
        states.ToState(stMilitary);
        states.LeaveMainMenu();
        EXPECT_EQ(states.FrontEndVisibility(100 + c.name), c.lever) << c.name;
        states.OutState(stMilitary);
        states.SetReplay(true);
        EXPECT_EQ(states.FrontEndVisibility(100 + c.name), c.replay) << c.name;
    }
    // A UID no name is bound to is left alone.
    EXPECT_EQ(h.FrontEndVisibility(7), 0);
    EXPECT_EQ(h.FrontEndVisibility(-1), 0);
}

// The progress state shows the loading screen of the older interface; with
// either of the new window sets it is their progress ring alone, and the
// screen's empty backdrop stays hidden.
TEST_F(StateScreens, TheLoadingScreenIsTheOlderInterfaces) {
    h.SetProgress(true);
    for (const auto& [messages, panels, screen] : std::vector<std::tuple<bool, bool, int32_t>>{
             {false, false, 1}, {true, false, 2}, {false, true, 2}}) {
        Settings().inoUseNewMsgWindows = messages;
        Settings().inoUseNewWindowsCW = panels;
        EXPECT_EQ(shown(fnProgress), screen) << messages << panels;
    }
    Settings().inoUseNewMsgWindows = Settings().inoUseNewWindowsCW = false;
    h.SetProgress(false);
    EXPECT_EQ(shown(fnProgress), 2);
}

// An open picker's screen is live (its list rebuilt every frame) and shown
// until it closes; the file picker then starts again at its first file.
TEST_F(StateScreens, PickersAreLiveWhileOpen) {
    TFrontEndDef& files = screen(100 + fnFilePick, "stFilePick");
    TFrontEndDef& factions = screen(100 + fnFactionPick, "stFactionPick");
    files.ScrollPos = 3;
    h.EnterFilePick();
    EXPECT_TRUE(files.Live);
    EXPECT_FALSE(factions.Live);
    // The visibility rule leaves the pickers alone: opening shows them.
    EXPECT_TRUE(files.Visible);
    EXPECT_FALSE(factions.Visible);
    h.EnterFactionPick();
    h.LeaveFilePick();
    EXPECT_FALSE(files.Live);
    EXPECT_FALSE(files.Visible);
    EXPECT_EQ(files.ScrollPos, 0);
    EXPECT_TRUE(factions.Live);
    EXPECT_TRUE(factions.Visible);
    h.LeaveFactionPick();
    EXPECT_FALSE(factions.Live);
    EXPECT_FALSE(factions.Visible);
}

TEST_F(StateScreens, SubScreensFollowTheSelectionAndThePage) {
    h.LeaveMainMenu();
    h.EnterMilitary();
    EXPECT_EQ(shown(fnMessages), 1);
    EXPECT_EQ(shown(fnStackWin), 2);
    TGroup group;
    sim.SetSelGroup(&group);
    EXPECT_EQ(shown(fnMessages), 2);
    EXPECT_EQ(shown(fnStackWin), 1);
    EXPECT_EQ(shown(fnDetailWin), 1);
    // The widget set's panels stand in their place: the screens stay hidden.
    Settings().inoUseNewWindowsCW = true;
    EXPECT_EQ(shown(fnStackWin), 2);
    EXPECT_EQ(shown(fnDetailWin), 2);
    Settings().inoUseNewWindowsCW = false;
    sim.SetSelGroup(nullptr);
    Settings().inoEnableMultiMode = true;
    h.EnterEconomy();
    h.EnterEconomy();
    EXPECT_EQ(shown(fnEconWin), 1);
    EXPECT_EQ(shown(fnMessages), 2);
    // The research screen needs a lever as well as its state.
    make(&TReg::GUIResearchWin);
    h.SetResearchWin(true);
    EXPECT_EQ(shown(fnGUIResearchWin), 1);
    h.OutState(stEconomy);
    EXPECT_EQ(shown(fnGUIResearchWin), 2);
    // The units list's form carries a fixed UID.
    make(&TReg::GUIUnitsList);
    h.SetGUIUnitsList(true);
    EXPECT_EQ(h.FrontEndVisibility(50081), 1);
}

// The model sheet's screen is the look of style 0: under styles 1 to 3 the
// state shows the window alone.
TEST_F(StateScreens, TheModelSheetsScreenShowsOnlyInTheFirstStyle) {
    h.LeaveMainMenu();
    h.EnterMilitary();
    make(&TReg::GUIModelDetail);
    for (const auto& [style, open] :
         {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 2}, std::pair{3, 2}}) {
        Settings().inoModelDetailsStyle = style;
        h.SetModelDetail(true);
        EXPECT_EQ(shown(fnModelDetail), open) << style;
        h.SetModelDetail(false);
        EXPECT_EQ(shown(fnModelDetail), 2) << style;
    }
}

TEST_F(StateScreens, CancelClosesTheScreenAndReturnsToItsOpener) {
    TFrontEndDef& opener = screen(100 + fnCredits, "stCredits");
    TFrontEndDef& options = screen(100 + fnOptions, "stOptions");
    auto& buttons = *(plat::GlobalSlot<TListButtons>() = std::make_unique<TListButtons>());
    auto cancel = std::make_unique<TButtonDef>();
    cancel->UID = 900;
    cancel->ParentUID = options.UID;
    buttons.Add(std::move(cancel));

    // Opened for no flow: only its own state goes.
    h.SetOptions(true);
    options.SetCaller(opener.UID, NoActionCoded);
    EXPECT_TRUE(h.Cancel(900));
    EXPECT_EQ(activeStates(h), std::vector<int32_t>{stMainMenu});
    // Opened for a flow: the opener's state comes back.
    h.SetOptions(true);
    options.SetCaller(opener.UID, "NewGame");
    EXPECT_TRUE(h.Cancel(900));
    EXPECT_EQ(activeStates(h), (std::vector<int32_t>{stMainMenu, stCredits}));
    EXPECT_EQ(options.CallerUID, -1);
    EXPECT_EQ(options.CallerFlow, NoActionCoded);
    EXPECT_TRUE(log.problems().empty());

    // A stale UID from a click is an error, not the end of the game.
    EXPECT_FALSE(h.Cancel(901));
    sim.ModalFrontEndUID = 4242;
    EXPECT_FALSE(h.CloseModalDialog());
    const std::vector<std::string> problems = log.problems();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("[Error    ]"), std::string::npos);
    EXPECT_NE(problems[0].find("Button not found (UID): 901"), std::string::npos);
    EXPECT_NE(problems[1].find("[Error    ]"), std::string::npos);
    EXPECT_NE(problems[1].find("Front End not found (UID): 4242"), std::string::npos);
}

// Closing the text entry of a region search puts the map back where it was
// when the entry opened on the map, whatever the search did meanwhile.
TEST_F(StateScreens, ClosingTheRegionSearchUndoesIt) {
    TMain::TMainForm& f = TMain::Form();
    f.Renderer = std::make_unique<TRenderer>(1280, 720);
    TRenderInfos& view = f.Renderer->RenderInfos;
    view.OffsetX = 40;
    view.OffsetY = 50;
    view.Zoom = 80;
    TFrontEndDef& edit = screen(100 + fnStringEdit, "stStringEdit");
    h.ScreenUIDByName = [this](const std::string& name) { return fe.GetUIDByName(name); };
    h.ToState(stMilitary);
    h.SetStringEdit(true);
    EXPECT_EQ(sim.ModalFrontEndUID, edit.UID);
    h.TextEntryPurpose = 9;
    f.Renderer->CenterOn(900, 900);
    EXPECT_TRUE(h.CloseModalDialog());
    EXPECT_FALSE(h.IsStringEdit());
    f.Renderer->CenterOn(sim.MapCenterTarget[0], sim.MapCenterTarget[1]);
    EXPECT_EQ(view.OffsetX, 40);
    EXPECT_EQ(view.OffsetY, 50);
    EXPECT_EQ(sim.ModalFrontEndUID, -1);
    f.Renderer.reset();
}

}  // namespace

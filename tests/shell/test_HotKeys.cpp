// The hot keys over the demo game as the Keshan player sees it: what each
// key answers, which state or operation it reaches, and the sound and
// status line it leaves.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/front/Window.h"
#include "scengen/ScenarioGen.h"
#include "settings/USettings.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"
#include "world/URegionDef.h"

namespace {

using namespace plat::front;
using TReg = TOrbComponentManager;
using TField = std::unique_ptr<TGUIWindow> TOrbComponentManager::*;

// The console as the hot keys see it: shown or hidden, and one editing
// mode of each kind (-1 off).
struct FakeConsole : TGameStatesHandler::TConsoleKeys {
    bool Shown = false, Closed = false, Harbour = false;
    int32_t RegionCoo = -1, Doodad = -1, DynGx = -1;
    int32_t Shows = 0;
    bool IsShown() const override { return Shown; }
    void TileAndShow() override {
        Shown = true;
        ++Shows;
    }
    void Hide() override { Shown = false; }
    bool JustClosed() const override { return Closed; }
    void ClearJustClosed() override { Closed = false; }
    int32_t RegionCooEditIndex() const override { return RegionCoo; }
    int32_t DoodadEditIndex() const override { return Doodad; }
    int32_t DynGxEditIndex() const override { return DynGx; }
    bool HarbourEditing() const override { return Harbour; }
};

// The members are public: the table's rows reach them.
class HotKeys : public ::testing::Test {
public:
    HotKeys() {
        orbtest::CopyModules(tmp.path());
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        EXPECT_TRUE(scengen::LoadModule());
        plat::TStringList save;
        EXPECT_TRUE(save.LoadFromFile(tmp / "Zyv/Saves/Demo.hst"));
        sim = GameSim();
        EXPECT_TRUE(sim && sim->UnSerialize(save, "test"));
        player = sim->PlayerFaction;
        // The window's own side of the front-end seam: the yes/no dialog's
        // OK reads the purpose the key handler keeps.
        InstallShellFrontService();
        CreateOrbComponents();
        CreateMediaLibrarian(nullptr, tmp / "Zyv/Graphics")
            ->SetSoundProbe([this](const std::string& a) { sounds.push_back(a); });
        h.ConsoleKeys = &console;
        log.clear();
    }
    ~HotKeys() override { plat::resetFolderOverrides(); }

    TGUIWindow& make(TField field) {
        TOrbComponentManager& reg = *OrbComponents();
        if (!(reg.*field)) reg.*field = std::make_unique<TGUIWindow>();
        return *(reg.*field);
    }
    void lever() {
        h.LeaveMainMenu();
        h.EnterMilitary();
    }
    // The status line holds the hint of the overlay shown.
    void expectOverlayHint() {
        const std::string shown = sim->StatusMessage;
        sim->StatusMessage.clear();
        sim->ShowOverlayHint();
        EXPECT_EQ(shown, sim->StatusMessage);
        EXPECT_FALSE(shown.empty());
    }
    // The player's first land stack, selected.
    TGroup* selectLand() {
        for (int32_t i = 0; player && i < player->GroupCount(); ++i)
            if (TGroup* g = player->GetGroup(i); g->IsLand()) {
                sim->SetSelGroup(g);
                return g;
            }
        return nullptr;
    }

    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    TGameSim* sim = nullptr;
    TFaction* player = nullptr;
    TGameStatesHandler& h = GameStates();
    FakeConsole console;
    std::vector<std::string> sounds;
};

// One row: the states and options set up, the keys pressed in order with
// the answer each gives, then what the last press left.
struct KeyCase {
    const char* Name;
    std::function<void(HotKeys&)> Setup;
    std::vector<std::pair<int32_t, uint8_t>> Keys;
    std::vector<bool> Answers;
    std::vector<std::string> Sounds;
    std::string Status;  // a localisation key, the text itself, or "*": the check's
    std::function<void(HotKeys&)> Check;
};

class HotKeyTable : public HotKeys {
protected:
    void run(const KeyCase& c) {
        SCOPED_TRACE(c.Name);
        c.Setup(*this);
        sounds.clear();
        sim->StatusMessage.clear();
        for (size_t i = 0; i < c.Keys.size(); ++i)
            EXPECT_EQ(h.HandleKey(c.Keys[i].first, c.Keys[i].second), c.Answers[i])
                << "press " << i;
        EXPECT_EQ(sounds, c.Sounds);
        if (c.Status != "*") {
            EXPECT_EQ(sim->StatusMessage, c.Status.empty() || c.Status.rfind("str", 0) != 0
                                              ? c.Status
                                              : Localize(c.Status));
        }
        if (c.Check) c.Check(*this);
    }
};

constexpr int32_t F(int32_t n) {
    return vkF1 + n - 1;
}

TEST_F(HotKeyTable, KeysAnswerAndActByTheStatesOpen) {
    const std::vector<KeyCase> cases = {
        {"a locked function key is ignored: the renderer gets it",
         [](HotKeys& t) {
             t.lever();
             t.sim->SetKeyLocked(5, true);
         },
         {{F(5), 0}},
         {false},
         {},
         "",
         [](HotKeys& t) { EXPECT_FALSE(t.h.IsLedger()); }},
        {"the same key unlocked opens its ledger tab (the older ledger)",
         [](HotKeys& t) {
             t.lever();
             Settings().inoHasORBComponents = 1;
             t.sim->SetKeyLocked(5, false);
         },
         {{F(5), 0}},
         {true},
         {"$sndTab"},
         "",
         [](HotKeys& t) {
             EXPECT_TRUE(t.h.IsLedger());
             EXPECT_EQ(t.sim->LedgerPage, 4);
         }},
        {"Shift+F3 gives the last tab with the old ledger",
         [](HotKeys& t) { t.lever(); },
         {{F(3), ssShift}},
         {true},
         {"$sndTab"},
         "",
         [](HotKeys& t) { EXPECT_EQ(t.sim->LedgerPage, 9); }},
        {"the military options' tab pressed again turns its page, the other's stays",
         [](HotKeys& t) {
             t.lever();
             Settings().inoHasORBComponents = 0;
             Settings().ledMilOptions = 3;
             Settings().ledVarOptions = 6;
             LedgerPages().MilOptionsPage = LedgerPages().DipOptionsPage = 0;
         },
         {{F(4), 0}, {F(4), 0}, {F(4), 0}, {F(7), 0}},
         {true, true, true, true},
         {"$sndTab", "$sndTab", "$sndTab", "$sndTab"},
         "",
         [](HotKeys& t) {
             EXPECT_EQ(LedgerPages().MilOptionsPage, 2);
             EXPECT_EQ(LedgerPages().DipOptionsPage, 0);
             EXPECT_EQ(t.sim->LedgerPage, 6);
         }},
        {"Escape over the history closes only the history",
         [](HotKeys& t) {
             t.make(&TReg::GUIHistory);
             t.lever();
             t.h.SetHistory(true);
         },
         {{vkEscape, 0}},
         {true},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_FALSE(t.h.IsHistory());
             EXPECT_TRUE(t.h.IsMilitary());
         }},
        {"a second Escape returns to the main menu",
         [](HotKeys& t) {
             t.make(&TReg::GUIHistory);
             t.lever();
             t.h.SetHistory(true);
         },
         {{vkEscape, 0}, {vkEscape, 0}},
         {true, true},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_TRUE(t.h.IsMainMenuOnly());
             EXPECT_FALSE(t.h.IsYesNoDialog());
         }},
        {"a third asks whether to quit",
         [](HotKeys& t) {
             t.make(&TReg::GUIHistory);
             t.lever();
             t.h.SetHistory(true);
         },
         {{vkEscape, 0}, {vkEscape, 0}, {vkEscape, ssShift}},
         {true, true, true},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_TRUE(t.h.IsYesNoDialog());
             EXPECT_EQ(t.h.YesNoPurpose, 2);
         }},
        // On the map Escape closes what the player opened there before it
        // leaves for the main menu: the selected stack's panel, and the
        // military lever's second page (the recruitment panel).
        {"Escape with a stack selected closes its panel and stays on the map",
         [](HotKeys& t) {
             t.lever();
             ASSERT_NE(t.selectLand(), nullptr);
         },
         {{vkEscape, 0}},
         {true},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_EQ(t.sim->GetSelGroup(), nullptr);
             EXPECT_TRUE(t.h.IsMilitary());
         }},
        {"then the next Escape goes to the main menu",
         [](HotKeys& t) {
             t.lever();
             ASSERT_NE(t.selectLand(), nullptr);
         },
         {{vkEscape, 0}, {vkEscape, 0}},
         {true, true},
         {},
         "",
         [](HotKeys& t) { EXPECT_TRUE(t.h.IsMainMenuOnly()); }},
        {"Escape on the recruitment page turns back to the first page",
         [](HotKeys& t) {
             t.lever();
             t.h.EnterMilitary();
             ASSERT_TRUE(t.h.IsMilitarySubState());
         },
         {{vkEscape, 0}},
         {true},
         {"$sndLever"},
         "*",
         [](HotKeys& t) {
             EXPECT_TRUE(t.h.IsMilitary());
             EXPECT_FALSE(t.h.IsMilitarySubState());
         }},
        {"Escape leaves the battle planner open",
         [](HotKeys& t) {
             t.make(&TReg::GUIBattlePlanner);
             t.lever();
             t.h.SetGUIBattlePlanner(true);
         },
         {{vkEscape, 0}},
         {true},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_TRUE(t.h.IsGUIBattlePlanner());
             EXPECT_TRUE(t.h.IsMilitary());
         }},
        {"Escape closes the file picker and nothing more",
         [](HotKeys& t) { t.h.EnterFilePick(); },
         {{vkEscape, 0}},
         {true},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_FALSE(t.h.IsFilePick());
             EXPECT_FALSE(t.h.IsYesNoDialog());
         }},
        {"the text entry takes every key, Ctrl+F9 too",
         [](HotKeys& t) {
             t.lever();
             t.h.SetStringEdit(true);
         },
         {{F(9), ssCtrl}, {'3', 0}},
         {true, true},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_TRUE(t.h.IsStringEdit());
             EXPECT_EQ(t.sim->MapFilter, 0);
         }},
        {"overlay 3 pressed twice shows it, then none",
         [](HotKeys& t) { t.lever(); },
         {{'3', 0}, {'3', 0}},
         {true, true},
         {"$sndLever", "$sndLever"},
         "*",
         [](HotKeys& t) {
             EXPECT_EQ(t.sim->MapFilter, 0);
             t.expectOverlayHint();
         }},
        {"Alt+8 stops at the highest overlay",
         [](HotKeys& t) {
             t.lever();
             Settings().inoOVLNumber = 6;
         },
         {{'8', ssAlt}},
         {true},
         {"$sndLever"},
         "*",
         [](HotKeys& t) {
             EXPECT_EQ(t.sim->MapFilter, 6);
             t.expectOverlayHint();
         }},
        {"Ctrl+F opens the text entry for the region search",
         [](HotKeys& t) { t.lever(); },
         {{'F', ssCtrl}},
         {true},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_TRUE(t.h.IsStringEdit());
             EXPECT_EQ(t.h.TextEntryPurpose, 9);
         }},
        {"with the newer windows Ctrl+F opens the region finder",
         [](HotKeys& t) {
             Settings().inoUseNewWindowsCW = true;
             t.make(&TReg::GUIRegionFinder);
             t.lever();
         },
         {{'F', ssCtrl}},
         {true},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_TRUE(t.h.IsGUIRegionFinder());
             EXPECT_FALSE(t.h.IsStringEdit());
         }},
        {"R in the main menu continues the last game",
         [](HotKeys&) {},
         {{'R', ssShift}},
         {false},
         {},
         "",
         [](HotKeys& t) { EXPECT_TRUE(t.log.contains("ContinueGame")); }},
        {"Enter confirms the yes/no dialog: here, to quit",
         [](HotKeys& t) {
             t.h.SetYesNoDialog(true);
             t.h.YesNoPurpose = 2;
             TMain::Form().Quit = false;
         },
         {{vkReturn, 0}},
         {false},
         {},
         "",
         [](HotKeys&) { EXPECT_TRUE(TMain::Form().Quit); }},
        {"Ctrl+Space on a one-turn sentry keeps it until healed",
         [](HotKeys& t) {
             t.lever();
             ASSERT_NE(t.selectLand(), nullptr);
             t.sim->GetSelGroup()->SetSentry(1);
         },
         {{vkSpace, ssCtrl}},
         {false},
         {"$sndTick"},
         "strSentryHeal",
         [](HotKeys& t) { EXPECT_EQ(t.sim->GetSelGroup()->Sentry, 999); }},
        {"Space with no stack waiting for orders changes nothing",
         [](HotKeys& t) {
             Settings().inoUseNewMsgWindows = true;
             t.lever();
             t.player->ClearSentries();
             for (int32_t i = 0; i < t.player->GroupCount(); ++i)
                 t.player->GetGroup(i)->SetSentry(-999);
             t.sim->SetSelGroup(nullptr);
         },
         {{vkSpace, 0}},
         {false},
         {},
         "",
         [](HotKeys& t) { EXPECT_EQ(t.sim->GetSelGroup(), nullptr); }},
        {"Space selects the next stack waiting for orders",
         [](HotKeys& t) {
             Settings().inoUseNewMsgWindows = true;
             t.lever();
             t.player->ClearSentries();
             t.sim->SetSelGroup(nullptr);
         },
         {{vkSpace, 0}},
         {false},
         {"$sndGUIObjSmallClick"},
         "",
         [](HotKeys& t) { EXPECT_NE(t.sim->GetSelGroup(), nullptr); }},
        {"S puts the selected stack on permanent sentry",
         [](HotKeys& t) {
             t.lever();
             ASSERT_NE(t.selectLand(), nullptr);
             t.sim->GetSelGroup()->SetSentry(0);
         },
         {{'S', 0}},
         {false},
         {"$sndTick"},
         "strSentryPermanent",
         [](HotKeys& t) { EXPECT_EQ(t.sim->GetSelGroup()->Sentry, -999); }},
        {"Ctrl+F1 twice: filter 0 with its hint, then none",
         [](HotKeys& t) {
             t.lever();
             t.sim->UnitFilter = -1;
         },
         {{F(1), ssCtrl}, {F(1), ssCtrl}},
         {false, false},
         {"$sndTick", "$sndTick"},
         "strMapFilter0Hint",
         [](HotKeys& t) { EXPECT_EQ(t.sim->UnitFilter, -1); }},
        {"the recruit panel key without its window skips it",
         [](HotKeys& t) {
             Settings().inoUseNewWindowsCW = true;
             Settings().keyRecruitPanel = 'K';
             t.lever();
         },
         {{'K', 0}},
         {false},
         {},
         "",
         [](HotKeys& t) { EXPECT_FALSE(t.h.IsGUIRecruitPanel()); }},
        {"the recruit panel key with its window opens it",
         [](HotKeys& t) {
             Settings().inoUseNewWindowsCW = true;
             Settings().keyRecruitPanel = 'K';
             t.make(&TReg::GUIRecruitPanel);
             t.lever();
         },
         {{'K', 0}},
         {false},
         {},
         "",
         [](HotKeys& t) { EXPECT_TRUE(t.h.IsGUIRecruitPanel()); }},
        {"Down scrolls the open regions list by 16 rows",
         [](HotKeys& t) {
             Settings().inoUseNewWindowsCW = true;
             t.make(&TReg::GUIRegionsList);
             t.lever();
             t.h.SetGUIRegionsList(true);
         },
         {{vkDown, 0}, {vkDown, ssShift}},
         {false, false},
         {},
         "",
         [](HotKeys&) { EXPECT_EQ(OrbComponents()->GUIRegionsList->Scrolled, 32); }},
        {"Up scrolls the open population window's table by 16 rows",
         [](HotKeys& t) {
             t.make(&TReg::GUIPopulation);
             t.lever();
             t.h.SetPopulation(true);
         },
         {{vkUp, 0}},
         {false},
         {},
         "",
         [](HotKeys&) { EXPECT_EQ(OrbComponents()->GUIPopulation->Scrolled, -16); }},
        {"the console key shows the console",
         [](HotKeys& t) { t.lever(); },
         {{vkOem7, 0}},
         {false},
         {},
         "",
         [](HotKeys& t) { EXPECT_TRUE(t.console.Shown); }},
        {"the release of the key that hid the console shows nothing",
         [](HotKeys& t) {
             t.lever();
             t.console.Closed = true;
         },
         {{vkOem7, 0}, {vkOem3, 0}},
         {false, false},
         {},
         "",
         [](HotKeys& t) {
             EXPECT_EQ(t.console.Shows, 1);
             EXPECT_FALSE(t.console.Closed);
         }},
    };
    for (const KeyCase& c : cases) {
        // Each row starts from the main menu with the options as read.
        h.ReturnToMainMenu();
        h.SetStringEdit(false);
        h.SetYesNoDialog(false);
        Settings().inoUseNewWindowsCW = false;
        Settings().inoUseNewMsgWindows = false;
        Settings().keyRecruitPanel = 0;
        sim->MapFilter = 0;
        sim->UnitFilter = -1;
        sim->LedgerPage = -1;
        console = FakeConsole{};
        run(c);
    }
}

// The panel keys come from the options: an overlay binds K and J.
TEST_F(HotKeys, ThePanelKeysAreTheOptionsKeys) {
    USettings::LoadSettings(orbtest::fixture("settings/hotkeys"));
    ASSERT_EQ(Settings().keyRecruitPanel, 'K');
    ASSERT_EQ(Settings().keyDecisionsPanel, 'J');
    EXPECT_TRUE(Settings().FullDebug);
    Settings().inoUseNewWindowsCW = true;
    make(&TReg::GUIRecruitPanel);
    make(&TReg::GUIDecisionsPanel);
    lever();
    EXPECT_FALSE(h.HandleKey('K', ssShift));
    EXPECT_TRUE(h.IsGUIRecruitPanel());
    EXPECT_FALSE(h.HandleKey('J', 0));
    EXPECT_TRUE(h.IsGUIDecisionsPanel());
    EXPECT_FALSE(h.IsGUIRecruitPanel());
    // Outside a lever the keys are nothing.
    h.ReturnToMainMenu();
    EXPECT_FALSE(h.HandleKey('J', 0));
    EXPECT_FALSE(h.IsGUIDecisionsPanel());
}

TEST_F(HotKeys, ReplayKeysActOnlyInTheReplay) {
    // Outside the replay Space is no replay key.
    lever();
    sim->ReplayDay = 3;
    sim->ReplayPlay = 0;
    EXPECT_FALSE(h.HandleKey(vkSpace, 0));
    EXPECT_EQ(sim->ReplayPlay, 0);

    Settings().inoReplay = true;
    h.ReturnToMainMenu();
    h.LeaveMainMenu();
    h.SetReplay(true);
    ASSERT_TRUE(h.IsReplay());
    // The day shown and the play mode each key leaves: restart, play,
    // pause, stop.
    struct Case {
        int32_t Day, Play, Key;
        const char* Operation;
        int32_t DayAfter, PlayAfter;
    } cases[] = {
        {-1, 0, vkSpace, "OnReplayRestart", 0, 1},  // before the first day
        {3, 0, vkSpace, "OnReplayPlay", 3, 1},
        {3, 1, vkSpace, "OnReplayPause", 3, 0},
        {3, 1, vkEscape, "OnReplayStop", 0, 0},
    };
    ReplayRecorders().LastReplayDay = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Operation);
        sim->ReplayDay = c.Day;
        sim->ReplayPlay = c.Play;
        EXPECT_TRUE(h.HandleKey(c.Key, 0));
        EXPECT_EQ(sim->ReplayDay, c.DayAfter);
        EXPECT_EQ(sim->ReplayPlay, c.PlayAfter);
    }
    // Escape left the replay; back in it, F1 turns the information display
    // over.
    EXPECT_FALSE(h.IsReplay());
    h.SetReplay(true);
    EXPECT_FALSE(h.HandleKey(vkF1, 0));
    EXPECT_TRUE(h.ReplayInfoShown);
}

// Each arrow moves the edited coordinate in its own direction, as the
// keypad key of that direction does.
TEST_F(HotKeys, ArrowsNudgeTheEditedCoordinateTheirWay) {
    Settings().sysMapCoordinatesCoeff = 100;
    TRegionDef* def = nullptr;
    for (int32_t uid = 0; uid < 1000 && !def; ++uid)
        if (TRegionDef* d = RegionDefs().At(uid); d && d->DisplayCoos.Get(0)) def = d;
    ASSERT_NE(def, nullptr);
    sim->CurRegion = def->UID;
    lever();
    console.RegionCoo = 0;
    struct Case {
        int32_t Key, Dx, Dy;
    } cases[] = {
        {vkLeft, -5, 0},       {vkUp, 0, -5},          {vkRight, 5, 0},
        {vkDown, 0, 5},        {vkNumpad0 + 4, -5, 0}, {vkNumpad0 + 8, 0, -5},
        {vkNumpad0 + 6, 5, 0}, {vkNumpad0 + 2, 0, 5},  {vkNumpad0 + 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        const TCoo before = *def->DisplayCoos.Get(0);
        EXPECT_FALSE(h.HandleKey(c.Key, 0));
        EXPECT_EQ(def->DisplayCoos.Get(0)->X - before.X, c.Dx);
        EXPECT_EQ(def->DisplayCoos.Get(0)->Y - before.Y, c.Dy);
    }
    // The harbour mode turns keypad 0 to 3 into the facing instead.
    console = FakeConsole{};
    console.Harbour = true;
    EXPECT_FALSE(h.HandleKey(vkNumpad0 + 2, 0));
}

TEST(HotKeyLookups, LedgerFilterAndOverlayKeysByPosition) {
    struct Case {
        int32_t Key;
        uint8_t Shift;
        int32_t Ledger, Filter, Overlay;
    } cases[] = {
        {vkF1, 0, 0, -1, -1},
        {vkF1 + 10, 0, 10, -1, -1},
        {vkF1, ssShift, 11, -1, -1},
        {vkF1 + 10, ssShift, 21, -1, -1},
        {vkF12, 0, -1, -1, -1},
        {vkF1, ssCtrl, -1, 0, -1},
        {vkF1 + 3, ssCtrl, -1, 3, -1},
        {vkF1 + 4, ssCtrl, -1, -1, -1},
        {'1', 0, -1, -1, 0},
        {'8', ssCtrl, -1, -1, 15},
        {'8', ssAlt, -1, -1, 23},
        {'9', 0, -1, -1, -1},
        {'1', ssShift, -1, -1, -1},
        {vkF1, ssCtrl | ssAlt, -1, -1, -1},
        // A mouse button held makes no exact match.
        {'1', 8, -1, -1, -1},
        {70000, 0, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Key) + "/" + std::to_string(c.Shift));
        EXPECT_EQ(TGameStatesHandler::FindLedgerKey(c.Key, c.Shift), c.Ledger);
        EXPECT_EQ(TGameStatesHandler::FindMapFilterKey(c.Key, c.Shift), c.Filter);
        EXPECT_EQ(TGameStatesHandler::FindOverlayKey(c.Key, c.Shift), c.Overlay);
    }
}

TEST(HotKeyChars, TypedCharactersGoToTheTextEntry) {
    orbtest::FreshProcess fresh;
    TGameStatesHandler h;
    EXPECT_FALSE(h.HandleChar('a'));
    h.SetStringEdit(true);
    EXPECT_TRUE(h.HandleChar('b'));
    EXPECT_EQ(h.TypedKey, 'b');
    h.SetStringEdit(false);
    Settings().inoUseNewWindowsCW = true;
    EXPECT_TRUE(h.HandleChar('c'));
    EXPECT_EQ(h.TypedKey, 'c');
}

// A script locks F5 during a hosted turn: the host file keeps the lock on
// its header line, and the key does nothing once that file is loaded.
TEST(HotKeyLocks, AScriptsLockSurvivesTheHostedTurn) {
    orbtest::FreshProcess fresh;
    namespace fs = std::filesystem;
    orbtest::TempDir tmp;
    orbtest::CopyModules(tmp.path());
    orbtest::PlaceProgram(tmp / "orb");
    {
        std::string events;
        ASSERT_TRUE(plat::readFile(tmp / "Zyv/Events/Almanac.sct", events));
        events +=
            "\r\nStartEvent = EvtTestLockF5|1|0|NULL|NULL|NULL|NULL\r\nConditions\r\n"
            "SelectFaction = $TAG_KESHAN\r\nActions\r\nLockShortcut = F5;Lock\r\nEndEvent\r\n";
        ASSERT_TRUE(plat::writeFile(tmp / "Zyv/Events/Almanac.sct", events));
    }
    const std::string cmd =
        "cd '" + tmp.path() + "' && ./orb host Demo/Demo~KSH.trn >/dev/null 2>&1";
    ASSERT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 0);
    plat::TStringList host;
    ASSERT_TRUE(host.LoadFromFile(tmp / "Zyv/Saves/Demo/Demo.hst"));
    // The header line after the forced components, which follow the
    // scenario's minimap line.
    int32_t minimap = -1;
    for (int32_t i = 0; i < host.Count() && minimap < 0; ++i)
        if (host[i].rfind("ScenMM|", 0) == 0) minimap = i;
    ASSERT_GE(minimap, 0);
    ASSERT_GT(host.Count(), minimap + 2);
    // F11 and F12 are the demo's own locks.
    EXPECT_EQ(host[minimap + 2], "116|122|123|");

    plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
    ASSERT_TRUE(scengen::LoadModule());
    TGameSim* sim = GameSim();
    ASSERT_TRUE(sim->UnSerialize(host, "test"));
    TGameStatesHandler h;
    h.LeaveMainMenu();
    h.EnterMilitary();
    EXPECT_FALSE(h.HandleKey(vkF1 + 4, 0));
    EXPECT_FALSE(h.IsLedger());
    EXPECT_TRUE(h.HandleKey(vkF1 + 5, 0));
    plat::resetFolderOverrides();
}

}  // namespace

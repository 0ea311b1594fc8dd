/*
 * Checks how a registry of windows is built from the options and how it then works with widgets,
 * game states, scripts and saved text. Factories registered by the fixture note their class names:
 * a test sets Settings(), calls create() and compares the names made, or the fields filled, with
 * what it expects. Options, and widgets whose handlers creation binds, must be in place before
 * create(). Widgets belong to the front end's list and outlive the registry, so they can be looked
 * at again after FreeOrbComponents(). Where the game itself must reach the registry, the shell's
 * front service is installed first and taken out afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobVar.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "scripts/UComponentService.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "support/TestSupport.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbMainForm.h"

namespace {

using TReg = TOrbComponentManager;
using TField = std::unique_ptr<TGUIWindow> TOrbComponentManager::*;

// A front end whose widget list holds only the widgets a test adds, a game
// object, and a test constructor registered for every window class, which
// records the classes in the order they are made.
struct Registry : ::testing::Test {
    orbtest::LogCapture log;
    orbtest::TempDir dir;
    TGameSim& sim = CreateGameSim();
    // Members are initialised in the order they are declared: fe needs dir for its folder, and
    // widgets is bound to the list inside fe. Moving one of the three above what it uses would
    // read a member that does not exist yet.
    TFrontEnd& fe = makeFrontEnd();
    TOrbDxComponentList& widgets = *fe.Components;
    std::vector<std::string> made;
    std::vector<std::string> sounds;

    // Every class but the one named has a constructor.
    explicit Registry(const std::string& unregistered = "") {
        // A class named here gets no factory, so the registry meets a gate that is on with nothing
        // to build. The name is compared exactly, case included; a misspelt one would leave every
        // class registered.
        for (const TReg::TWindowField& f : TReg::Windows())
            if (f.Name != unregistered)
                RegisterWindowClass(f.Name, [this, name = std::string(f.Name)] {
                    // Written when the factory runs, not when it is registered, so made holds the
                    // order of creation. The factory keeps a pointer to this fixture and may only
                    // run while the fixture lives.
                    made.push_back(name);
                    return std::make_unique<TGUIWindow>();
                });
        // The quit button's exit splash counts itself in the option file.
        GlobVar().SettingsPath = dir / "Settings";
        std::filesystem::create_directories(GlobVar().SettingsPath);
        plat::writeFile(GlobVar().SettingsPath + "/General.opt", "SplishDone = 0\r\n");
        // The probe collects the names of the sounds asked for. Nothing clears the list later, so
        // a test that compares it whole also shows that no earlier step made a sound.
        CreateMediaLibrarian(nullptr, dir.path())->SetSoundProbe([this](const std::string& a) {
            sounds.push_back(a);
        });
        // Drops whatever the setup logged, so that log.problems() counts only what the test's own
        // steps cause.
        log.clear();
    }
    // Runs from the initialiser of fe, before the constructor's body, and so may use only members
    // declared above fe, such as dir.
    TFrontEnd& makeFrontEnd() {
        std::filesystem::create_directories(dir.path() + "FrontEnd");
        return CreateFrontEnd(dir.path() + "FrontEnd", 1024, 768);
    }
    // The list takes ownership, and GetItem turns the result of AddComponent into a reference.
    // That reference is good only as long as the list keeps the widget.
    TOrbDxComponent& widget(const std::string& name) {
        return widgets.GetItem(widgets.AddComponent(std::make_unique<TOrbDxComponent>(name)));
    }
    TOrbGraphicButton& button(const std::string& name) {
        // GetItem returns the base type; the cast holds because the object added in the same
        // expression is a TOrbGraphicButton.
        return static_cast<TOrbGraphicButton&>(
            widgets.GetItem(widgets.AddComponent(std::make_unique<TOrbGraphicButton>(name))));
    }
    TReg& create() {
        // Some tests call create() several times with changed options. Clearing first keeps the
        // names of an earlier registry out of the comparison.
        made.clear();
        return CreateOrbComponents(sim);
    }
    // The classes whose fields are filled, in field order.
    static std::vector<std::string> filled(const TReg& reg) {
        std::vector<std::string> out;
        // Reads each field through its member pointer: an empty unique_ptr counts as not filled.
        // Where made tells that a factory ran, this tells that the registry kept the window.
        for (const TReg::TWindowField& f : TReg::Windows())
            if (reg.*f.Field) out.push_back(f.Name);
        return out;
    }
};

TEST_F(Registry, InitialOptionsMakeThreeWindowsAndBindTheQuitButton) {
    TOrbDxComponent& ok = widget("YesNoDialog.BtnOk");
    TOrbDxComponent& login = widget("GUIRegisterWin.btnLogin");
    TOrbDxComponent& close = widget("ModelDetail.BtnClose");
    Settings().rulUseBattlePlanner = true;
    TReg& reg = create();
    EXPECT_EQ(made,
              (std::vector<std::string>{"TGUIModelDetail", "TGUIBattleLog", "TGUIArmyOutliner"}));
    // One list is in creation order and the other in field order; they can be compared directly
    // because the two orders agree for these three windows.
    EXPECT_EQ(filled(reg), made);
    EXPECT_FALSE(reg.GUIMultiplayerStatus);
    EXPECT_FALSE(reg.Online);
    // The planner's option is off: its rule goes off with it.
    EXPECT_FALSE(Settings().rulUseBattlePlanner);
    ASSERT_TRUE(ok.OnClick);
    EXPECT_FALSE(login.OnClick);
    EXPECT_FALSE(close.OnClick);
    // The OK button quits; once the registry is gone it reaches nothing.
    ok.OnClick(ok);
    // back() looks at the latest call alone, so calls recorded before the click do not matter.
    EXPECT_EQ(HeadlessFrontService()->Calls.back(), "EndProgram");
    FreeOrbComponents();
    EXPECT_FALSE(ok.OnClick);
    EXPECT_TRUE(log.problems().empty());
}

// The scripts find a window's components by their full names, without
// regard to case, while the registry lives, and nothing once it is gone.
TEST_F(Registry, TheScriptsFindTheComponentsWhileTheRegistryLives) {
    TOrbGraphicButton& decide = button("GUITopLeft.btn_act_ToDecision");
    TOrbDxComponent& title = widget("GUITopLeft.lbTitle");
    // The widgets are already in the list, yet the lookup finds nothing: it goes through the
    // registry, which create() has still to make.
    EXPECT_EQ(FindScriptComponent("GUITopLeft.btn_act_ToDecision"), nullptr);
    create();
    TScriptComponent* c = FindScriptComponent("guitopleft.BTN_ACT_TODECISION");
    ASSERT_NE(c, nullptr);
    // The full name comes back in the widget's own spelling, not in that of the query.
    EXPECT_EQ(c->FullName(), "GUITopLeft.btn_act_ToDecision");
    EXPECT_TRUE(c->IsButton());
    // Hiding by script does two things: it sets ScriptHidden and clears Visible. The separate flag
    // is what tells a widget hidden by a script from one that is merely not visible.
    c->SetHiddenByScript(true);
    EXPECT_TRUE(decide.ScriptHidden);
    EXPECT_FALSE(decide.Visible);
    c->SetDisabledByScript(true);
    EXPECT_TRUE(decide.ScriptDisabled);
    c = FindScriptComponent("GUITopLeft.lbTitle");
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsButton());
    c->SetHiddenByScript(true);
    EXPECT_TRUE(title.ScriptHidden);
    EXPECT_EQ(FindScriptComponent("GUITopLeft.btnNone"), nullptr);
    FreeOrbComponents();
    EXPECT_EQ(FindScriptComponent("GUITopLeft.btn_act_ToDecision"), nullptr);
}

// Each case turns options on from their initial values and names the
// windows made beyond the initial three, in creation order.
TEST_F(Registry, GatesDecideWhichWindowsAreMade) {
    struct Case {
        const char* what;
        std::function<void(TSettings&)> set;
        std::vector<std::string> extra;
    };
    // The cases with no extra windows show that a gate wants an exact value, not just a nonzero
    // one: production 1 and 2 each open a different window and 3 opens none; colonial mode 2 opens
    // two and 1 opens none.
    const std::vector<Case> cases = {
        {"military production 1",
         [](TSettings& o) { o.inoNewMilitaryProdScreen = 1; },
         {"TGUIMilitaryProd"}},
        {"military production 2",
         [](TSettings& o) { o.inoNewMilitaryProdScreen = 2; },
         {"TGUIReinforceReplace"}},
        {"military production 3", [](TSettings& o) { o.inoNewMilitaryProdScreen = 3; }, {}},
        {"colonial mode 2",
         [](TSettings& o) { o.rulColonialMode = 2; },
         {"TGUIWMCols", "TGUIColonialWin"}},
        {"colonial mode 1", [](TSettings& o) { o.rulColonialMode = 1; }, {}},
        {"planner", [](TSettings& o) { o.inoUIBattlePlanner = true; }, {"TGUIBattlePlanner"}},
        {"combat gauge 2", [](TSettings& o) { o.InoCombatGauge = 2; }, {"TGUICombatGauge"}},
        {"economy 2",
         [](TSettings& o) { o.rulEconomyMode = 2; },
         {"TGUIAssetsBalance", "TGUILandTradeBox", "TGUISeaTradeBox", "TGUIMinistryIndustry",
          "TGUIWMCommerce", "TGUIStructuresInfoWin", "TGUISpecNationalSum"}},
    };
    const std::vector<std::string> newWindows = {
        "TGUITutorWin",        "TGUIProgress",        "TGUITooltip",        "TGUITopLeft",
        "TGUITopRight",        "TGUIBottomLeft",      "TGUIStackPanel",     "TGUIInspector",
        "TGUIStructuresPanel", "TGUIRecruitPanel",    "TGUIDecisionsPanel", "TGUIUnitsList",
        "TGUIRegionsList",     "TGUIAdvBattleReport", "TGUICombiUnits",     "TGUIStatusMsg",
        "TGUIAITakeOver",      "TGUIRegionFinder",    "TGUIRenameGame",     "TGUIRenameGroup",
        "TGUIChangeUserPath",  "TGUINameNewGame",     "TGUIBattleSummary"};
    for (const Case& c : cases) {
        // Starts each case from the initial options. Without it the planner case would leave
        // inoUIBattlePlanner on, and the combat gauge case would find TGUIBattlePlanner among its
        // windows.
        Settings() = TSettings{};
        c.set(Settings());
        create();
        std::vector<std::string> got;
        // Takes out the three windows that the initial options make, keeping the order of the
        // rest. For colonial mode 2, five names are made and two remain.
        for (const std::string& n : made)
            if (n != "TGUIModelDetail" && n != "TGUIBattleLog" && n != "TGUIArmyOutliner")
                got.push_back(n);
        EXPECT_EQ(got, c.extra) << c.what;
    }
    // The new windows alone, then with their two sub-options.
    Settings() = TSettings{};
    Settings().inoUseNewWindowsCW = true;
    create();
    std::vector<std::string> expected = {"TGUIModelDetail", "TGUIBattleLog", "TGUIArmyOutliner"};
    // The 23 new windows follow the initial three, 26 names in all. The options are not reset
    // before the next creation, so the two sub-options only add to the end and make it 28.
    expected.insert(expected.end(), newWindows.begin(), newWindows.end());
    EXPECT_EQ(made, expected);
    Settings().inoCustomReports = true;
    Settings().inoCanAllyRequest = true;
    create();
    expected.push_back("TGUICustomReport");
    expected.push_back("TGUIAllyRequest");
    EXPECT_EQ(made, expected);
}

TEST_F(Registry, EveryWindowOnIsMadeInTheStepsOrder) {
    TSettings& o = Settings();
    o.inoModelDetailsStyle = 2;
    o.rulEconomyMode = 2;
    o.rulResearches = true;
    o.rulSocialMode = 2;
    o.InoCombatGauge = 2;
    o.rulDiplomacyMode = 2;
    o.inoMultiChoiceGUI = true;
    o.inoNewMilitaryProdScreen = 1;
    o.rulColonialMode = 2;
    o.inoWarmapStrat = o.inoWarmapReqs = o.inoAirModule = o.inoOMBWarfare = true;
    o.inoNavBombard = o.inoTopBarGUI = o.inoUseNewEntryMenus = o.inoUseNewMsgWindows = true;
    o.inoHasORBComponents = 2;
    o.inoUseNewWindowsCW = o.inoCustomReports = o.inoCanAllyRequest = true;
    o.inoUIBattlePlanner = o.rulUseBattlePlanner = true;
    TOrbDxComponent& close = widget("ModelDetail.BtnClose");
    TReg& reg = create();
    // The order is that of the creation steps, not of the options. Colonial mode 2 alone opens
    // both TGUIWMCols and TGUIColonialWin, but the first comes just before the war map and the
    // second after the naval bombardment window; the initial three are likewise spread out. A
    // window added to the registry with its gate on here needs its name at the matching place in
    // this list.
    const std::vector<std::string> expected = {"TGUIModelDetail",
                                               "TGUIAssetsBalance",
                                               "TGUILandTradeBox",
                                               "TGUISeaTradeBox",
                                               "TGUIMinistryIndustry",
                                               "TGUIWMCommerce",
                                               "TGUIStructuresInfoWin",
                                               "TGUISpecNationalSum",
                                               "TGUIResearchWin",
                                               "TGUIResearchTreeWin",
                                               "TGUIPopulation",
                                               "TGUICombatGauge",
                                               "TGUIDiplomacy",
                                               "TGUICrisisPlan",
                                               "TGUICrisisReport",
                                               "TGUIMultiChoiceWin",
                                               "TGUIMilitaryProd",
                                               "TGUIWMCols",
                                               "TGUIWarmap",
                                               "TGUIWMReqs",
                                               "TGUIBattleLog",
                                               "TGUIArmyOutliner",
                                               "TGUIAirBattle",
                                               "TGUIAirBombing",
                                               "TGUIOMBWarfare",
                                               "TGUINavBombard",
                                               "TGUIColonialWin",
                                               "TGUIGameOptions",
                                               "TGUIForcesList",
                                               "TGUIObjectives",
                                               "TGUIBackground",
                                               "TGUIHistory",
                                               "TGUIScoreWin",
                                               "TGUITopBarUpg",
                                               "TGUIMainMenu",
                                               "TGUINewScen",
                                               "TGUILoadGame",
                                               "TGUICredits",
                                               "TGUIMenuOptions",
                                               "TGUIQuitDialog",
                                               "TGUIMsgBar",
                                               "TGUIMsgCat",
                                               "TGUIMsgDetail",
                                               "TGUIMsgIcons",
                                               "TGUITutorWin",
                                               "TGUIProgress",
                                               "TGUITooltip",
                                               "TGUITopLeft",
                                               "TGUITopRight",
                                               "TGUIBottomLeft",
                                               "TGUIStackPanel",
                                               "TGUIInspector",
                                               "TGUIStructuresPanel",
                                               "TGUIRecruitPanel",
                                               "TGUIDecisionsPanel",
                                               "TGUIUnitsList",
                                               "TGUIRegionsList",
                                               "TGUIAdvBattleReport",
                                               "TGUICombiUnits",
                                               "TGUIStatusMsg",
                                               "TGUIAITakeOver",
                                               "TGUIRegionFinder",
                                               "TGUIRenameGame",
                                               "TGUIRenameGroup",
                                               "TGUIChangeUserPath",
                                               "TGUINameNewGame",
                                               "TGUIBattleSummary",
                                               "TGUICustomReport",
                                               "TGUIAllyRequest",
                                               "TGUIBattlePlanner"};
    EXPECT_EQ(made, expected);
    // The national summary's state comes with the economy windows; never
    // filled: the replay chooser while its own option is off; the online
    // panel stays out of this build.
    EXPECT_TRUE(reg.GUINationalSum);
    EXPECT_FALSE(reg.GUILoadReplay);
    EXPECT_FALSE(reg.GUIMultiplayerStatus);
    // With inoUIBattlePlanner on, creation leaves the rule as it was set; in the test of the
    // initial options the same rule is switched off. ModelDetail.BtnClose differs in the same way:
    // it has a handler here and had none there.
    EXPECT_TRUE(Settings().rulUseBattlePlanner);
    EXPECT_TRUE(close.OnClick);
    // With it the replay chooser joins the entry menus.
    o.inoCanUseReplay = true;
    EXPECT_TRUE(create().GUILoadReplay);
    // inoCanUseReplay is still on at this point, so the empty field shows that the replay chooser
    // needs both options. reg came from an earlier creation and is not used again; each check
    // reads the reference just returned.
    o.inoUseNewEntryMenus = false;
    EXPECT_FALSE(create().GUILoadReplay);
}

struct RegistryWithoutWarmap : Registry {
    RegistryWithoutWarmap() : Registry("TGUIWarmap") {}
};

TEST_F(RegistryWithoutWarmap, AGatedOnWindowWithoutAConstructorStaysNilQuietly) {
    Settings().inoWarmapStrat = true;
    Settings().inoWarmapReqs = true;
    EXPECT_EQ(FindWindowClass("TGUIWarmap"), nullptr);
    TReg& reg = create();
    // The missing factory costs only its own field: the requirements window, which comes after the
    // war map in creation order, is still made, and nothing is logged.
    EXPECT_FALSE(reg.GUIWarmap);
    EXPECT_TRUE(reg.GUIWMReqs);
    EXPECT_TRUE(log.problems().empty());
    // One registration per class: a second one is refused.
    EXPECT_TRUE(RegisterWindowClass("TGUIWarmap", [] { return std::make_unique<TGUIWindow>(); }));
    EXPECT_FALSE(RegisterWindowClass("TGUIWarmap", [] { return std::make_unique<TGUIWindow>(); }));
    // The refusal shows twice, as the false result above and as a line in the log.
    EXPECT_TRUE(log.contains("Window class registered twice:"));
}

struct RegistryWithoutMinistry : Registry {
    RegistryWithoutMinistry() : Registry("TGUIMinistryIndustry") {}
};

// The game object's two ministry percentages start as the ministry window's
// when the registry makes it; without the window (its gate off, or no
// constructor) the game keeps its own.
TEST_F(RegistryWithoutMinistry, TheGameTakesTheMinistryWindowsPercentages) {
    // These values differ from the 70 and 40 the window brings later, so each check below tells
    // which side wrote the number.
    sim.TransactionSellPercent = 55;
    sim.TransactionBuyPercent = 66;
    Settings().rulEconomyMode = 2;
    // First way to have no window: the gate is open, but this fixture left the class without a
    // factory.
    EXPECT_FALSE(create().GUIMinistryIndustry);
    EXPECT_EQ(sim.TransactionSellPercent, 55);
    EXPECT_EQ(sim.TransactionBuyPercent, 66);

    // The percentages are set inside the factory, so they are already there when the registry
    // receives the window. Percents[0] goes to TransactionSellPercent and Percents[1] to
    // TransactionBuyPercent.
    ASSERT_TRUE(RegisterWindowClass("TGUIMinistryIndustry", [] {
        auto w = std::make_unique<TGUIWindow>();
        w->Percents[0] = 70;
        w->Percents[1] = 40;
        return w;
    }));
    // Second way to have no window: the factory now exists, but economy mode 1 keeps the gate
    // shut, and the game's 55 and 66 stay.
    Settings().rulEconomyMode = 1;
    EXPECT_FALSE(create().GUIMinistryIndustry);
    EXPECT_EQ(sim.TransactionSellPercent, 55);
    EXPECT_EQ(sim.TransactionBuyPercent, 66);
    Settings().rulEconomyMode = 2;
    EXPECT_TRUE(create().GUIMinistryIndustry);
    EXPECT_EQ(sim.TransactionSellPercent, 70);
    EXPECT_EQ(sim.TransactionBuyPercent, 40);
}

TEST_F(Registry, WithoutAWidgetListNothingIsMade) {
    // Has to come before create(), which looks for the widget list. From here on the fixture's fe
    // and widgets must not be used.
    FreeFrontEnd();
    TReg& reg = create();
    EXPECT_TRUE(made.empty());
    // One problem for the whole creation, not one per window. The check is an ASSERT because the
    // next line reads the first entry.
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_NE(log.problems()[0].find("[Error    ]"), std::string::npos);
    EXPECT_TRUE(log.contains("OrbDxComponentList not created !"));
    // A registry is returned even so, with every window field empty: holding the reference does
    // not mean that there is a window behind a field.
    EXPECT_TRUE(filled(reg).empty());
}

TEST_F(Registry, TheFrameRefreshFollowsTheStatesAndTheFrameCount) {
    Settings().inoWarmapStrat = true;
    Settings().rulResearches = true;
    Settings().inoUseNewWindowsCW = true;
    TReg& reg = create();
    TRenderInfos view;
    // 40 is a multiple of twenty, so the clock's step is due in the first call; 41 below is not.
    view.FrameCount = 40;
    GameStates().LeaveMainMenu();
    GameStates().SetWarmap(true);
    GameStates().SetResearchWin(false);
    // The counts are compared as differences, so refreshes and updates from before the call do not
    // disturb the result.
    const int32_t warmapRefreshes = reg.GUIWarmap->Refreshes;
    const int32_t topUpdates = reg.GUITopRight->Updates;
    reg.UpdateDynComponents(view);
    EXPECT_EQ(reg.GUIWarmap->Refreshes, warmapRefreshes + 1);
    // The research window exists, since its option is on, but its state is off: having a window is
    // not enough to be refreshed.
    EXPECT_EQ(reg.GUIResearchWin->Refreshes, 0);
    EXPECT_EQ(reg.GUITopRight->Updates, topUpdates + 1);
    EXPECT_EQ(reg.GUITutorWin->Updates, 0);
    // Off the twentieth frame the clock waits; the war map's state without
    // its window skips the step.
    view.FrameCount = 41;
    reg.GUIWarmap.reset();
    // Makes sure that the state still says war map although the field is now empty. Only then does
    // the next call test the missing window and not simply a state that is off.
    ASSERT_TRUE(GameStates().IsWarmap());
    reg.UpdateDynComponents(view);
    EXPECT_EQ(reg.GUITopRight->Updates, topUpdates + 1);
}

TEST_F(Registry, ALoadResetsTheWindowsThroughTheFrontService) {
    // These four options must between them make every window read below. The checks follow the
    // fields without testing them, and a gate left shut would mean a null pointer.
    Settings().inoUseNewWindowsCW = true;
    Settings().inoHasORBComponents = 2;
    Settings().inoNewMilitaryProdScreen = 1;
    Settings().rulDiplomacyMode = 2;
    TReg& reg = create();
    InstallShellFrontService();
    // The game knows nothing of the registry: the resets reach the windows through the service
    // installed just before, so the order of these two calls matters.
    ASSERT_TRUE(sim.FinalizeLoading());
    InstallFrontService(nullptr);
    for (const TField f :
         {&TReg::GUIForcesList, &TReg::GUIObjectives, &TReg::GUIBackground, &TReg::GUIDiplomacy,
          &TReg::GUICrisisReport, &TReg::GUITopRight, &TReg::GUIUnitsList, &TReg::GUIRegionsList})
        EXPECT_EQ((reg.*f)->UnInits, 1);
    // Not reset: the options window, the tooltip; the production window
    // only drops its unit, the recruit panel its page and selection too.
    EXPECT_EQ(reg.GUIGameOptions->UnInits, 0);
    EXPECT_EQ(reg.GUITooltip->UnInits, 0);
    EXPECT_EQ(reg.GUIMilitaryProd->UnInits, 0);
    EXPECT_EQ(reg.GUIMilitaryProd->SelectionClears, 1);
    EXPECT_EQ(reg.GUIRecruitPanel->SelectionClears, 1);
}

TEST_F(Registry, LedgerTabsBeyondTheBookmarksAreBlanked) {
    // Twelve tabs, 0 to 11, against ten bookmarks: 0 to 9 are bound, 10 and 11 blanked. Number 12
    // is missing, and that gap ends the search before 13.
    for (int i = 0; i <= 11; ++i) button("GUIForcesList.imgLedgerTab" + std::to_string(i));
    // After the first gap nothing is looked at.
    TOrbDxComponent& stray = widget("GUIForcesList.imgLedgerTab13");
    Settings().ledBookmarkNb = 10;
    TReg& reg = create();
    reg.InitLedgerTabs("GUIForcesList");
    for (int i = 0; i <= 11; ++i) {
        const auto& tab = static_cast<const TOrbGraphicButton&>(
            *widgets.GetComponentByName("GUIForcesList.imgLedgerTab" + std::to_string(i), false));
        if (i < 10) {
            EXPECT_TRUE(tab.OnClick) << i;
            // Tag counts from 0 while hint and caption count from 1: the last bound tab has Tag 9,
            // the hint F10 and a caption ending in 10.
            EXPECT_EQ(tab.Tag, i);
            EXPECT_EQ(tab.HintTitle, "F" + std::to_string(i + 1));
            // Compares only as many characters as the number has, one up to 9 and two for 10. A
            // caption shorter than its number would make substr throw.
            EXPECT_EQ(tab.Caption.substr(tab.Caption.size() - std::to_string(i + 1).size()),
                      std::to_string(i + 1));
        } else {
            EXPECT_FALSE(tab.OnClick) << i;
            EXPECT_EQ(tab.DefaultImage, "blank");
            EXPECT_EQ(tab.OverImage, "blank");
            EXPECT_EQ(tab.DownImage, "blank");
            EXPECT_EQ(tab.DisaImage, "blank");
            EXPECT_EQ(tab.Caption, "");
        }
    }
    EXPECT_FALSE(stray.OnClick);
    EXPECT_EQ(stray.HintTitle, "");
    TOrbDxComponent& tab = *widgets.GetComponentByName("guiforceslist.imgledgertab2", false);
    tab.OnClick(tab);
    // Exactly one sound: binding and blanking the tabs made none, and the click made one.
    EXPECT_EQ(sounds, std::vector<std::string>{"$sndTick"});
    // The tabs outlive the registry: once it is gone they reach nothing.
    FreeOrbComponents();
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(
            widgets.GetComponentByName("GUIForcesList.imgLedgerTab" + std::to_string(i), false)
                ->OnClick)
            << i;
}

TEST_F(Registry, ARightClickClosesTheFirstWindowShowingThePicture) {
    Settings().inoUseNewMsgWindows = true;
    Settings().inoCustomReports = true;
    Settings().inoUseNewWindowsCW = true;
    TReg& reg = create();
    // The forms join the list after create(), so the registry cannot have picked them up while it
    // was made. All four show the same picture, which leaves the choice between them to the
    // registry's order and to what is open.
    for (const char* form : {"GUIMsgCat", "ModelDetail", "GUIMsgDetail", "GUICustomReport"}) {
        auto f = std::make_unique<TOrbMainForm>(form);
        f->ShownBackImage = "panel_paper";
        widgets.AddComponent(std::move(f));
    }
    TGameStatesHandler& states = GameStates();
    states.LeaveMainMenu();
    states.SetGUIMsgCat(true);
    states.SetModelDetail(true);
    sim.MouseOverImage = "panel_paper";
    reg.CloseByClick();
    // Two windows were open and both forms showed the picture, yet one click closed only the first
    // and brought back the message bar's state.
    EXPECT_FALSE(states.IsGUIMsgCat());
    EXPECT_TRUE(states.IsState(stGUIMsgBar));
    EXPECT_TRUE(states.IsModelDetail());
    // Another picture closes nothing; the message category window gone, the
    // model detail is next.
    sim.MouseOverImage = "other";
    reg.CloseByClick();
    EXPECT_TRUE(states.IsModelDetail());
    // Only the registry's window object goes; the form GUIMsgCat stays in the widget list with the
    // same picture.
    reg.GUIMsgCat.reset();
    sim.MouseOverImage = "panel_paper";
    reg.CloseByClick();
    EXPECT_FALSE(states.IsModelDetail());
}

// The model detail has two forms, one per look, and hides the one its look
// does not use: a right click on either's background closes the detail,
// but a hidden form's picture closes nothing.
TEST_F(Registry, ARightClickClosesTheModelDetailThroughTheFormItShows) {
    TReg& reg = create();
    TOrbMainForm* tabbed = nullptr;
    TOrbMainForm* sheet = nullptr;
    // Pairs each form's name with the address of the pointer to fill. The raw pointer is taken
    // before the list receives ownership, as the unique_ptr is empty after the move.
    for (auto [name, form] :
         {std::pair{"GUIModelDetail", &tabbed}, std::pair{"ModelDetail", &sheet}}) {
        auto f = std::make_unique<TOrbMainForm>(name);
        *form = f.get();
        widgets.AddComponent(std::move(f));
    }
    TGameStatesHandler& states = GameStates();
    states.LeaveMainMenu();
    sim.MouseOverImage = "md_back";
    // {form showing the picture, that form hidden, the detail closes}
    for (auto [form, hidden, closes] :
         {std::tuple{tabbed, false, true}, std::tuple{tabbed, true, false},
          std::tuple{sheet, false, true}}) {
        // Clears both forms first, so that only the one under test shows the picture beneath the
        // mouse. Otherwise the sheet's round could be closed by the tabbed form.
        tabbed->ShownBackImage = sheet->ShownBackImage = "";
        form->ShownBackImage = "md_back";
        form->Visible = !hidden;
        // Set again in each round, because a round that closes the detail leaves the state off and
        // the next would then prove nothing.
        states.SetModelDetail(true);
        reg.CloseByClick();
        EXPECT_EQ(states.IsModelDetail(), !closes) << form->Name << " hidden " << hidden;
        form->Visible = true;
    }
}

TEST_F(Registry, ForcedStatesRoundTripInListOrder) {
    TOrbGraphicButton& cd = button("C.d");
    TOrbDxComponent& ab = widget("A.b");
    widget("B.quiet");
    TReg& reg = create();
    std::string text;
    reg.GetForcedComponents(text);
    EXPECT_EQ(text, "NoScriptForcedComponent");
    // The text is a run of name and state pairs, each part ended by a bar. C.d stands first here
    // and was also added first, yet A.b leads when the text is written back.
    reg.SetForcedComponents("C.d|DISABLED|A.b|HIDDEN|");
    EXPECT_TRUE(ab.ScriptHidden);
    EXPECT_FALSE(ab.Visible);
    EXPECT_TRUE(cd.ScriptDisabled);
    EXPECT_TRUE(cd.IsDisabled());
    reg.GetForcedComponents(text);
    EXPECT_EQ(text, "A.b|HIDDEN|C.d|DISABLED|");

    // Texts without a pair, or with an unknown state, change nothing.
    for (const char* none : {"NULL", "NoScriptForcedComponent", "A.b|SHOWN|"}) {
        // On the first pass A.b and C.d are still forced from above: reading back the marker shows
        // that a text without pairs also releases the states set before it.
        reg.SetForcedComponents(none);
        reg.GetForcedComponents(text);
        EXPECT_EQ(text, "NoScriptForcedComponent") << none;
    }

    // A widget the list lacks keeps its entry for the next save.
    reg.SetForcedComponents("A.b|HIDDEN|M.c|DISABLED|");
    EXPECT_TRUE(ab.ScriptHidden);
    // M.c has no widget, so its entry comes from what the registry remembers and not from the
    // flags of a widget.
    reg.GetForcedComponents(text);
    EXPECT_EQ(text, "A.b|HIDDEN|M.c|DISABLED|");

    // A second game's text releases the first game's states.
    reg.SetForcedComponents("C.d|HIDDEN|");
    EXPECT_FALSE(ab.ScriptHidden);
    EXPECT_TRUE(ab.Visible);
    reg.GetForcedComponents(text);
    EXPECT_EQ(text, "C.d|HIDDEN|");

    // So does the game's flush, through the front service.
    InstallShellFrontService();
    // The flush knows no widgets itself; with the shell's service installed it releases C.d, which
    // the text above had hidden.
    sim.Flush();
    InstallFrontService(nullptr);
    EXPECT_FALSE(cd.ScriptHidden);
    EXPECT_TRUE(cd.Visible);
    reg.GetForcedComponents(text);
    EXPECT_EQ(text, "NoScriptForcedComponent");

    // What the game saves through the front service: with nothing forced
    // the text stays as read, as background hosting leaves it; a forced
    // state, or one lifted since the text was read, is written.
    InstallShellFrontService();
    for (const auto& [read, forced, saved] : {std::tuple{"NULL", "", "NULL"},
                                              {"A.b|HIDDEN|", "", "NoScriptForcedComponent"},
                                              {"NULL", "C.d|DISABLED|", "C.d|DISABLED|"}}) {
        // Each row first replaces the forced states, an empty text meaning none, and then starts
        // from its own read text. In the second row A.b was forced when the text was read but no
        // longer is, so the marker overwrites it; in the first nothing was forced before or after,
        // and NULL stays.
        reg.SetForcedComponents(forced);
        text = read;
        EXPECT_TRUE(FrontService().ForcedComponentsText(text));
        EXPECT_EQ(text, saved) << read << " " << forced;
    }
    InstallFrontService(nullptr);
}

// The revert and log-out questions: with no saved game selected and no
// online service nothing is touched, and the dialog closes.
TEST_F(Registry, TheRevertAndLogOutAnswersCloseTheDialog) {
    TReg& reg = create();
    TGameStatesHandler& states = GameStates();
    for (void (TReg::*answer)() : {&TReg::OnRevertConfirmed, &TReg::OnLogoutConfirmed}) {
        // Opened anew for each answer, so that the second one has a dialog of its own to close.
        states.SetYesNoDialog(true);
        (reg.*answer)();
        EXPECT_FALSE(states.IsYesNoDialog());
    }
    EXPECT_TRUE(log.problems().empty());
}

}  // namespace

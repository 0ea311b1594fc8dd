// The window registry: one field per window of the game screen, the panels,
// the menus and the ledger, each nil while its window is not created. The
// state set asks it for a window before calling the window, and leaves the
// state alone when the window is missing.
//
// Provisional: no window class exists yet, so no field is ever filled; each
// window type is the one stand-in below, whose operations only count their
// calls (tests fill a field to see the state operations reach it). A window
// class that arrives replaces its alias.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

class TGUIWindowStandIn {
public:
    // Show and refresh; hide; build once; the per-frame refresh.
    void Update() {
        ++Updates;
        Shown = true;
    }
    void Hide() {
        ++Hides;
        Shown = false;
    }
    void Init() { ++Inits; }
    void Refresh() { ++Refreshes; }
    // The main menu's buttons dimmed while a menu window is open.
    void LockButtons() { Locked = true; }
    void UnlockButtons() { Locked = false; }
    // The recruitment panel's selection.
    void ClearSelection() { ++SelectionClears; }
    int32_t Updates = 0, Hides = 0, Inits = 0, Refreshes = 0, SelectionClears = 0;
    // The window is on screen (the battle report reads it to switch to the
    // summary).
    bool Shown = false;
    bool Locked = false;
    // The message categories were closed by the player: not reopened.
    bool ClosedByUser = false;
    // The stack panel describes one clicked unit, not the whole stack.
    bool ClickedUnit = false;
    // The ally-request window: the UID of the faction whose request it
    // shows (-1 none).
    int32_t RequestFactionUID = -1;
    // The lists' scrolling by rows (the hot keys' Down and Up), and the
    // naming windows' confirmation (their Enter).
    void ScrollDown(int32_t rows) { Scrolled += rows; }
    void ScrollUp(int32_t rows) { Scrolled -= rows; }
    void Validate() { ++Validations; }
    int32_t Scrolled = 0, Validations = 0;
};

using TGUIModelDetail = TGUIWindowStandIn;
using TGUIAssetsBalance = TGUIWindowStandIn;
using TGUILandTradeBox = TGUIWindowStandIn;
using TGUIResearchWin = TGUIWindowStandIn;
using TGUISeaTradeBox = TGUIWindowStandIn;
using TGUIPopulation = TGUIWindowStandIn;
using TGUICombatGauge = TGUIWindowStandIn;
using TGUIMultiplayerStatus = TGUIWindowStandIn;
using TGUISpecNationalSum = TGUIWindowStandIn;
using TGUIMultiChoiceWin = TGUIWindowStandIn;
using TGUIMilitaryProd = TGUIWindowStandIn;
using TGUIReinforceReplace = TGUIWindowStandIn;
using TGUIMinistryIndustry = TGUIWindowStandIn;
using TGUIBattleLog = TGUIWindowStandIn;
using TGUIAirBattle = TGUIWindowStandIn;
using TGUIAirBombing = TGUIWindowStandIn;
using TGUIOMBWarfare = TGUIWindowStandIn;
using TGUINavBombard = TGUIWindowStandIn;
using TGUIArmyOutliner = TGUIWindowStandIn;
using TGUIWarmap = TGUIWindowStandIn;
using TGUIWMReqs = TGUIWindowStandIn;
using TGUIWMCols = TGUIWindowStandIn;
using TGUIWMCommerce = TGUIWindowStandIn;
using TGUIGameOptions = TGUIWindowStandIn;
using TGUIForcesList = TGUIWindowStandIn;
using TGUIObjectives = TGUIWindowStandIn;
using TGUIBackground = TGUIWindowStandIn;
using TGUIHistory = TGUIWindowStandIn;
using TGUIDiplomacy = TGUIWindowStandIn;
using TGUICrisisPlan = TGUIWindowStandIn;
using TGUICrisisReport = TGUIWindowStandIn;
using TGUIScoreWin = TGUIWindowStandIn;
using TGUIColonialWin = TGUIWindowStandIn;
using TGUIResearchTreeWin = TGUIWindowStandIn;
using TGUITopBarUpg = TGUIWindowStandIn;
using TGUIStructuresInfoWin = TGUIWindowStandIn;
using TGUINewScen = TGUIWindowStandIn;
using TGUIMainMenu = TGUIWindowStandIn;
using TGUILoadGame = TGUIWindowStandIn;
using TGUICredits = TGUIWindowStandIn;
using TGUIMenuOptions = TGUIWindowStandIn;
using TGUIQuitDialog = TGUIWindowStandIn;
using TGUILoadReplay = TGUIWindowStandIn;
using TGUIMsgBar = TGUIWindowStandIn;
using TGUIMsgCat = TGUIWindowStandIn;
using TGUIMsgDetail = TGUIWindowStandIn;
using TGUIMsgIcons = TGUIWindowStandIn;
using TGUIProgress = TGUIWindowStandIn;
using TGUITutorWin = TGUIWindowStandIn;
using TGUITooltip = TGUIWindowStandIn;
using TGUITopLeft = TGUIWindowStandIn;
using TGUITopRight = TGUIWindowStandIn;
using TGUIBottomLeft = TGUIWindowStandIn;
using TGUIStackPanel = TGUIWindowStandIn;
using TGUIInspector = TGUIWindowStandIn;
using TGUIStructuresPanel = TGUIWindowStandIn;
using TGUIRecruitPanel = TGUIWindowStandIn;
using TGUIDecisionsPanel = TGUIWindowStandIn;
using TGUIUnitsList = TGUIWindowStandIn;
using TGUIRegionsList = TGUIWindowStandIn;
using TGUIBattlePlanner = TGUIWindowStandIn;
using TGUIAdvBattleReport = TGUIWindowStandIn;
using TGUICombiUnits = TGUIWindowStandIn;
using TGUIStatusMsg = TGUIWindowStandIn;
using TGUIAITakeOver = TGUIWindowStandIn;
using TGUIRegionFinder = TGUIWindowStandIn;
using TGUIRenameGame = TGUIWindowStandIn;
using TGUIRenameGroup = TGUIWindowStandIn;
using TGUIChangeUserPath = TGUIWindowStandIn;
using TGUINameNewGame = TGUIWindowStandIn;
using TGUIBattleSummary = TGUIWindowStandIn;
using TGUICustomReport = TGUIWindowStandIn;
using TGUIAllyRequest = TGUIWindowStandIn;

class TOrbComponentManager {
public:
    template <class T>
    using Slot = std::unique_ptr<T>;

    // Every field with its window's class name, in field order.
    struct TWindowField {
        const char* Name;
        Slot<TGUIWindowStandIn> TOrbComponentManager::*Field;
    };
    static std::span<const TWindowField> Windows();

    Slot<TGUIModelDetail> GUIModelDetail;
    Slot<TGUIAssetsBalance> GUIAssetsBalance;
    Slot<TGUILandTradeBox> GUILandTradeBox;
    Slot<TGUIResearchWin> GUIResearchWin;
    Slot<TGUISeaTradeBox> GUISeaTradeBox;
    Slot<TGUIPopulation> GUIPopulation;
    Slot<TGUICombatGauge> GUICombatGauge;
    Slot<TGUIMultiplayerStatus> GUIMultiplayerStatus;
    // Never filled: the entry of its state skips the refresh.
    Slot<TGUISpecNationalSum> GUINationalSum;
    Slot<TGUIMultiChoiceWin> GUIMultiChoiceWin;
    Slot<TGUIMilitaryProd> GUIMilitaryProd;
    Slot<TGUIReinforceReplace> GUIReinforceReplace;
    Slot<TGUIMinistryIndustry> GUIMinistryIndustry;
    Slot<TGUIBattleLog> GUIBattleLog;
    Slot<TGUIAirBattle> GUIAirBattle;
    Slot<TGUIAirBombing> GUIAirBombing;
    Slot<TGUIOMBWarfare> GUIOMBWarfare;
    Slot<TGUINavBombard> GUINavBombard;
    Slot<TGUIArmyOutliner> GUIArmyOutliner;
    Slot<TGUIWarmap> GUIWarmap;
    Slot<TGUIWMReqs> GUIWMReqs;
    Slot<TGUIWMCols> GUIWMCols;
    Slot<TGUIWMCommerce> GUIWMCommerce;
    Slot<TGUIGameOptions> GUIGameOptions;
    Slot<TGUIForcesList> GUIForcesList;
    Slot<TGUIObjectives> GUIObjectives;
    Slot<TGUIBackground> GUIBackground;
    Slot<TGUIHistory> GUIHistory;
    Slot<TGUIDiplomacy> GUIDiplomacy;
    Slot<TGUICrisisPlan> GUICrisisPlan;
    Slot<TGUICrisisReport> GUICrisisReport;
    Slot<TGUIScoreWin> GUIScoreWin;
    Slot<TGUIColonialWin> GUIColonialWin;
    Slot<TGUIResearchTreeWin> GUIResearchTreeWin;
    Slot<TGUITopBarUpg> GUITopBarUpg;
    Slot<TGUIStructuresInfoWin> GUIStructuresInfoWin;
    Slot<TGUINewScen> GUINewScen;
    Slot<TGUIMainMenu> GUIMainMenu;
    Slot<TGUILoadGame> GUILoadGame;
    Slot<TGUICredits> GUICredits;
    Slot<TGUIMenuOptions> GUIMenuOptions;
    Slot<TGUIQuitDialog> GUIQuitDialog;
    // Never filled: the entry of its state skips the refresh.
    Slot<TGUILoadReplay> GUILoadReplay;
    Slot<TGUIMsgBar> GUIMsgBar;
    Slot<TGUIMsgCat> GUIMsgCat;
    Slot<TGUIMsgDetail> GUIMsgDetail;
    Slot<TGUIMsgIcons> GUIMsgIcons;
    Slot<TGUIProgress> GUIProgress;
    Slot<TGUITutorWin> GUITutorWin;
    Slot<TGUITooltip> GUITooltip;
    Slot<TGUITopLeft> GUITopLeft;
    Slot<TGUITopRight> GUITopRight;
    Slot<TGUIBottomLeft> GUIBottomLeft;
    Slot<TGUIStackPanel> GUIStackPanel;
    Slot<TGUIInspector> GUIInspector;
    Slot<TGUIStructuresPanel> GUIStructuresPanel;
    Slot<TGUIRecruitPanel> GUIRecruitPanel;
    Slot<TGUIDecisionsPanel> GUIDecisionsPanel;
    Slot<TGUIUnitsList> GUIUnitsList;
    Slot<TGUIRegionsList> GUIRegionsList;
    Slot<TGUIBattlePlanner> GUIBattlePlanner;
    Slot<TGUIAdvBattleReport> GUIAdvBattleReport;
    Slot<TGUICombiUnits> GUICombiUnits;
    Slot<TGUIStatusMsg> GUIStatusMsg;
    Slot<TGUIAITakeOver> GUIAITakeOver;
    Slot<TGUIRegionFinder> GUIRegionFinder;
    Slot<TGUIRenameGame> GUIRenameGame;
    Slot<TGUIRenameGroup> GUIRenameGroup;
    Slot<TGUIChangeUserPath> GUIChangeUserPath;
    Slot<TGUINameNewGame> GUINameNewGame;
    Slot<TGUIBattleSummary> GUIBattleSummary;
    Slot<TGUICustomReport> GUICustomReport;
    Slot<TGUIAllyRequest> GUIAllyRequest;
};

// The registry of the window; none before the game object is created at
// start-up, none in background hosting and none once the game object is
// freed.
TOrbComponentManager* OrbComponents();
// Made beside the game object at start-up (windows only), freed with it.
TOrbComponentManager& CreateOrbComponents();
void FreeOrbComponents();

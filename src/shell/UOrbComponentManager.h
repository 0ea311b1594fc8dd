// The window registry: one field per window of the game screen, the panels,
// the menus and the ledger, each nil while its window is not created. The
// state set asks it for a window before calling the window, and leaves the
// state alone when the window is missing.
//
// Each window class registers its constructor once (RegisterWindowClass);
// the registry creates a window only when its rule or interface option is
// on and its class is registered, so a gated-on window whose class is not
// built yet stays nil without a word. The registry also refreshes a few
// windows every frame, resets them after a load, wires the ledger tabs,
// keeps the click handlers of a few dialogs, and writes and reads the
// hidden and disabled states event scripts force on widgets.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "shell/UGUIMultiplayerStatus.h"

class TGameSim;
class TOrbDxComponent;
class TOrbDxComponentList;
class TOrbOnline;
class TRenderInfos;

// Provisional: the windows of the game screen, the panels, the menus and
// the ledger come with their own classes; until then each is this stand-in,
// whose operations only count their calls. A window class that arrives
// replaces its alias and registers its own constructor.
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
    // Reset for the game just loaded (true: the recruit panel's page and
    // selection too).
    void UnInit(bool reset = false) {
        ++UnInits;
        if (reset) ++SelectionClears;
    }
    int32_t UnInits = 0;
    // The ministry of industry's two percentage settings.
    int32_t Percents[2] = {100, 100};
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

// A window class's constructor, without arguments: it finds its widgets in
// the widget list by name.
using TWindowConstructor = std::function<std::unique_ptr<TGUIWindowStandIn>()>;
// Registers the class's constructor under the class name ("TGUIWarmap");
// one registration per class: a second one is refused (false, logged).
bool RegisterWindowClass(const std::string& className, TWindowConstructor constructor);
// The registered constructor of the class; none when it has none.
const TWindowConstructor* FindWindowClass(const std::string& className);

class TOrbComponentManager {
public:
    template <class T>
    using Slot = std::unique_ptr<T>;

    // Fixed when the program is built, never changed: the online account
    // service and its status panel stay out, the battle log is in.
    static constexpr bool MultiplayerBuild = false;
    static constexpr bool BattleLogBuild = true;

    // Every stand-in window's field with its class name, in field order
    // (the online status panel, a class of its own, is not among them).
    struct TWindowField {
        const char* Name;
        Slot<TGUIWindowStandIn> TOrbComponentManager::*Field;
    };
    static std::span<const TWindowField> Windows();

    // No window: the registry tests and the state set's tests fill fields.
    TOrbComponentManager() = default;
    // Creates the windows whose gates are on, in order, and binds the
    // dialogs' handlers, for the game object under construction; nothing
    // without the front end's widget list.
    explicit TOrbComponentManager(TGameSim& game);
    // Frees the windows and takes its handlers back from the widgets.
    ~TOrbComponentManager();
    TOrbComponentManager(const TOrbComponentManager&) = delete;
    TOrbComponentManager& operator=(const TOrbComponentManager&) = delete;

    // The per-frame refresh, last step of the game object's pre-export;
    // allocates nothing.
    void UpdateDynComponents(const TRenderInfos& view);
    // Resets the windows for the game just loaded; false when a window
    // failed (logged).
    bool UnInitDynComponents();
    // Wires the ledger tab buttons of one window's form.
    void InitLedgerTabs(const std::string& formName);
    // A right click nothing else used closes the window whose picture is
    // under the mouse.
    void CloseByClick();

    // The forced hidden and disabled widget states as the game file keeps
    // them ("Form.widget|HIDDEN|..."), in widget-list order, followed by the
    // entries of the last text applied whose widgets the list lacks;
    // "NoScriptForcedComponent" when there is none.
    void GetForcedComponents(std::string& text) const;
    // Applies a game's forced states: every forced state is released first,
    // so one game's states never reach the next. An entry for a widget the
    // list lacks is kept and written back by GetForcedComponents.
    void SetForcedComponents(const std::string& text);
    // Releases every forced state and forgets the kept entries (the game
    // object's flush).
    void FlushForcedComponents();

    // The click handlers of the dialogs and the ledger tabs.
    void OnQuitConfirmed();
    void OnAITakeOverConfirmed();
    void OnRevertConfirmed();
    void OnLogoutConfirmed();
    void OnLoginClick();
    void OnCloseClick(TOrbDxComponent* sender);
    void OnLedgerTabClick(TOrbDxComponent& sender);
    // The game object's thread timer: the online status panel's refresh.
    // Bound only under the multiplayer switch.
    void OnStatusTimer();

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
    // Zero after creation; nothing reads it.
    int32_t Spare = 0;

    // The online account service (log-in, links, user): only under the
    // multiplayer switch.
    std::unique_ptr<TOrbOnline> Online;

private:
    // Binds a widget's click to a handler; the name is kept for unbinding.
    void bind(TOrbDxComponentList& widgets, const std::string& name,
              std::function<void(TOrbDxComponent&)> handler);

    // The widgets this registry bound, by name.
    std::vector<std::string> bound_;
    // Entries of the last applied text whose widgets the list lacks.
    std::vector<std::pair<std::string, std::string>> keptForced_;
};

// The registry of the window; none before the game object is created at
// start-up, none in background hosting and none once the game object is
// freed.
TOrbComponentManager* OrbComponents();
// An empty registry (tests).
TOrbComponentManager& CreateOrbComponents();
// Made beside the game object at start-up (windows only), freed with it:
// the windows whose gates are on.
TOrbComponentManager& CreateOrbComponents(TGameSim& game);
void FreeOrbComponents();

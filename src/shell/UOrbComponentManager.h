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
#include "shell/UGUIWindow.h"

class TGameSim;
class TOrbDxComponent;
class TOrbDxComponentList;
class TOrbOnline;
class TRenderInfos;
class TWidgetScriptComponent;

// A window class's constructor, without arguments: it finds its widgets in
// the widget list by name.
using TWindowConstructor = std::function<std::unique_ptr<TGUIWindow>()>;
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
    // service and its status panel stay out unless the program is built
    // with them (UOnlineBuildSwitch.cpp), the battle log is in.
    static const bool MultiplayerBuild;
    static constexpr bool BattleLogBuild = true;

    // Every window's field with its class name, in field order
    // (the online status panel, a class of its own, is not among them).
    struct TWindowField {
        const char* Name;
        Slot<TGUIWindow> TOrbComponentManager::*Field;
    };
    static std::span<const TWindowField> Windows();

    // No window: the registry tests and the state set's tests fill fields.
    TOrbComponentManager();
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
    // The text of GetForcedComponents when nothing is forced.
    static constexpr const char* NoForcedComponents = "NoScriptForcedComponent";
    // Applies a game's forced states: every forced state is released first,
    // so one game's states never reach the next. An entry for a widget the
    // list lacks is kept and written back by GetForcedComponents.
    void SetForcedComponents(const std::string& text);
    // Releases every forced state and forgets the kept entries (the game
    // object's flush).
    void FlushForcedComponents();

    // The click handlers of the dialogs and the ledger tabs.
    void OnQuitConfirmed();
    // The take-over question's yes on the yes/no form: the agreement is
    // recorded and the question closes; the player ends the turn again.
    void OnYesNoRevertToAI();
    void OnRevertConfirmed();
    void OnLogoutConfirmed();
    void OnLoginClick();
    void OnCloseClick(TOrbDxComponent* sender);
    void OnLedgerTabClick(TOrbDxComponent& sender);
    // The game object's thread timer: the online status panel's refresh.
    // Bound only under the multiplayer switch.
    void OnStatusTimer();

    Slot<TGUIWindow> GUIModelDetail;
    Slot<TGUIWindow> GUIAssetsBalance;
    Slot<TGUIWindow> GUILandTradeBox;
    Slot<TGUIWindow> GUIResearchWin;
    Slot<TGUIWindow> GUISeaTradeBox;
    Slot<TGUIWindow> GUIPopulation;
    Slot<TGUIWindow> GUICombatGauge;
    Slot<TGUIMultiplayerStatus> GUIMultiplayerStatus;
    // The national summary's state (the page has no window of its own),
    // made with the economy windows.
    Slot<TGUIWindow> GUINationalSum;
    Slot<TGUIWindow> GUIMultiChoiceWin;
    Slot<TGUIWindow> GUIMilitaryProd;
    Slot<TGUIWindow> GUIReinforceReplace;
    Slot<TGUIWindow> GUIMinistryIndustry;
    Slot<TGUIWindow> GUIBattleLog;
    Slot<TGUIWindow> GUIAirBattle;
    Slot<TGUIWindow> GUIAirBombing;
    Slot<TGUIWindow> GUIOMBWarfare;
    Slot<TGUIWindow> GUINavBombard;
    Slot<TGUIWindow> GUIArmyOutliner;
    Slot<TGUIWindow> GUIWarmap;
    Slot<TGUIWindow> GUIWMReqs;
    Slot<TGUIWindow> GUIWMCols;
    Slot<TGUIWindow> GUIWMCommerce;
    Slot<TGUIWindow> GUIGameOptions;
    Slot<TGUIWindow> GUIForcesList;
    Slot<TGUIWindow> GUIObjectives;
    Slot<TGUIWindow> GUIBackground;
    Slot<TGUIWindow> GUIHistory;
    Slot<TGUIWindow> GUIDiplomacy;
    Slot<TGUIWindow> GUICrisisPlan;
    Slot<TGUIWindow> GUICrisisReport;
    Slot<TGUIWindow> GUIScoreWin;
    Slot<TGUIWindow> GUIColonialWin;
    Slot<TGUIWindow> GUIResearchTreeWin;
    Slot<TGUIWindow> GUITopBarUpg;
    Slot<TGUIWindow> GUIStructuresInfoWin;
    Slot<TGUIWindow> GUINewScen;
    Slot<TGUIWindow> GUIMainMenu;
    Slot<TGUIWindow> GUILoadGame;
    Slot<TGUIWindow> GUICredits;
    Slot<TGUIWindow> GUIMenuOptions;
    Slot<TGUIWindow> GUIQuitDialog;
    // Filled with the entry menus while "inoCanUseReplay" is on.
    Slot<TGUIWindow> GUILoadReplay;
    Slot<TGUIWindow> GUIMsgBar;
    Slot<TGUIWindow> GUIMsgCat;
    Slot<TGUIWindow> GUIMsgDetail;
    Slot<TGUIWindow> GUIMsgIcons;
    Slot<TGUIWindow> GUIProgress;
    Slot<TGUIWindow> GUITutorWin;
    Slot<TGUIWindow> GUITooltip;
    Slot<TGUIWindow> GUITopLeft;
    Slot<TGUIWindow> GUITopRight;
    Slot<TGUIWindow> GUIBottomLeft;
    Slot<TGUIWindow> GUIStackPanel;
    Slot<TGUIWindow> GUIInspector;
    Slot<TGUIWindow> GUIStructuresPanel;
    Slot<TGUIWindow> GUIRecruitPanel;
    Slot<TGUIWindow> GUIDecisionsPanel;
    Slot<TGUIWindow> GUIUnitsList;
    Slot<TGUIWindow> GUIRegionsList;
    Slot<TGUIWindow> GUIBattlePlanner;
    Slot<TGUIWindow> GUIAdvBattleReport;
    Slot<TGUIWindow> GUICombiUnits;
    Slot<TGUIWindow> GUIStatusMsg;
    Slot<TGUIWindow> GUIAITakeOver;
    Slot<TGUIWindow> GUIRegionFinder;
    Slot<TGUIWindow> GUIRenameGame;
    Slot<TGUIWindow> GUIRenameGroup;
    Slot<TGUIWindow> GUIChangeUserPath;
    Slot<TGUIWindow> GUINameNewGame;
    Slot<TGUIWindow> GUIBattleSummary;
    Slot<TGUIWindow> GUICustomReport;
    Slot<TGUIWindow> GUIAllyRequest;
    // Zero after creation; nothing reads it.
    int32_t Spare = 0;

    // The online account service (log-in, links, and the user record the
    // log-in fills): made with the registry under the multiplayer switch.
    std::unique_ptr<TOrbOnline> Online;

private:
    // Binds a widget's click to a handler; the name is kept for unbinding.
    void bind(TOrbDxComponentList& widgets, const std::string& name,
              std::function<void(TOrbDxComponent&)> handler);
    void bind(TOrbDxComponent& widget, std::function<void(TOrbDxComponent&)> handler);

    // The widgets this registry bound, by name.
    std::vector<std::string> bound_;
    // The scripts' view of the widget their last lookup found; the
    // component service it fills lives as long as this registry.
    std::unique_ptr<TWidgetScriptComponent> scriptComponent_;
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

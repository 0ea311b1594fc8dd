/*
 * Keeps the registry of the game's windows: window classes are registered by name, and the
 * registry's constructor makes the windows that the settings ask for. It then wires ledger tabs
 * and a few buttons to its own click handlers and gives the scripts a lookup of widgets by name.
 * Widgets belong to the front end's list, which is fetched again for each use and may be missing,
 * so the code tests it before use. Once the registry is stored in its global slot, it refreshes
 * some windows per frame, resets others when a game is unloaded, and writes and reads the widget
 * states forced by scripts. Its destructor takes back the script lookup and the click handlers,
 * which is why a new registry for a game may be built only after the old one is gone.
 */
#include "shell/UOrbComponentManager.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <map>

#include "foundation/Guard.h"
#include "foundation/UGlobClasses.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "platform/Global.h"
#include "scripts/UComponentService.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameSimFlows.h"
#include "shell/UGameStates.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbMultiplayer.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbMainForm.h"

namespace {

// Pairs each class name with the member that holds its window, for callers that walk Windows().
// The constructor does not read this table but names class and field again in its own calls, so a
// new window has to be entered in both places. The two names can differ, as TGUISpecNationalSum
// and GUINationalSum do.
const TOrbComponentManager::TWindowField windowFields[] = {
    {"TGUIModelDetail", &TOrbComponentManager::GUIModelDetail},
    {"TGUIAssetsBalance", &TOrbComponentManager::GUIAssetsBalance},
    {"TGUILandTradeBox", &TOrbComponentManager::GUILandTradeBox},
    {"TGUIResearchWin", &TOrbComponentManager::GUIResearchWin},
    {"TGUISeaTradeBox", &TOrbComponentManager::GUISeaTradeBox},
    {"TGUIPopulation", &TOrbComponentManager::GUIPopulation},
    {"TGUICombatGauge", &TOrbComponentManager::GUICombatGauge},
    {"TGUISpecNationalSum", &TOrbComponentManager::GUINationalSum},
    {"TGUIMultiChoiceWin", &TOrbComponentManager::GUIMultiChoiceWin},
    {"TGUIMilitaryProd", &TOrbComponentManager::GUIMilitaryProd},
    {"TGUIReinforceReplace", &TOrbComponentManager::GUIReinforceReplace},
    {"TGUIMinistryIndustry", &TOrbComponentManager::GUIMinistryIndustry},
    {"TGUIBattleLog", &TOrbComponentManager::GUIBattleLog},
    {"TGUIAirBattle", &TOrbComponentManager::GUIAirBattle},
    {"TGUIAirBombing", &TOrbComponentManager::GUIAirBombing},
    {"TGUIOMBWarfare", &TOrbComponentManager::GUIOMBWarfare},
    {"TGUINavBombard", &TOrbComponentManager::GUINavBombard},
    {"TGUIArmyOutliner", &TOrbComponentManager::GUIArmyOutliner},
    {"TGUIWarmap", &TOrbComponentManager::GUIWarmap},
    {"TGUIWMReqs", &TOrbComponentManager::GUIWMReqs},
    {"TGUIWMCols", &TOrbComponentManager::GUIWMCols},
    {"TGUIWMCommerce", &TOrbComponentManager::GUIWMCommerce},
    {"TGUIGameOptions", &TOrbComponentManager::GUIGameOptions},
    {"TGUIForcesList", &TOrbComponentManager::GUIForcesList},
    {"TGUIObjectives", &TOrbComponentManager::GUIObjectives},
    {"TGUIBackground", &TOrbComponentManager::GUIBackground},
    {"TGUIHistory", &TOrbComponentManager::GUIHistory},
    {"TGUIDiplomacy", &TOrbComponentManager::GUIDiplomacy},
    {"TGUICrisisPlan", &TOrbComponentManager::GUICrisisPlan},
    {"TGUICrisisReport", &TOrbComponentManager::GUICrisisReport},
    {"TGUIScoreWin", &TOrbComponentManager::GUIScoreWin},
    {"TGUIColonialWin", &TOrbComponentManager::GUIColonialWin},
    {"TGUIResearchTreeWin", &TOrbComponentManager::GUIResearchTreeWin},
    {"TGUITopBarUpg", &TOrbComponentManager::GUITopBarUpg},
    {"TGUIStructuresInfoWin", &TOrbComponentManager::GUIStructuresInfoWin},
    {"TGUINewScen", &TOrbComponentManager::GUINewScen},
    {"TGUIMainMenu", &TOrbComponentManager::GUIMainMenu},
    {"TGUILoadGame", &TOrbComponentManager::GUILoadGame},
    {"TGUICredits", &TOrbComponentManager::GUICredits},
    {"TGUIMenuOptions", &TOrbComponentManager::GUIMenuOptions},
    {"TGUIQuitDialog", &TOrbComponentManager::GUIQuitDialog},
    {"TGUILoadReplay", &TOrbComponentManager::GUILoadReplay},
    {"TGUIMsgBar", &TOrbComponentManager::GUIMsgBar},
    {"TGUIMsgCat", &TOrbComponentManager::GUIMsgCat},
    {"TGUIMsgDetail", &TOrbComponentManager::GUIMsgDetail},
    {"TGUIMsgIcons", &TOrbComponentManager::GUIMsgIcons},
    {"TGUIProgress", &TOrbComponentManager::GUIProgress},
    {"TGUITutorWin", &TOrbComponentManager::GUITutorWin},
    {"TGUITooltip", &TOrbComponentManager::GUITooltip},
    {"TGUITopLeft", &TOrbComponentManager::GUITopLeft},
    {"TGUITopRight", &TOrbComponentManager::GUITopRight},
    {"TGUIBottomLeft", &TOrbComponentManager::GUIBottomLeft},
    {"TGUIStackPanel", &TOrbComponentManager::GUIStackPanel},
    {"TGUIInspector", &TOrbComponentManager::GUIInspector},
    {"TGUIStructuresPanel", &TOrbComponentManager::GUIStructuresPanel},
    {"TGUIRecruitPanel", &TOrbComponentManager::GUIRecruitPanel},
    {"TGUIDecisionsPanel", &TOrbComponentManager::GUIDecisionsPanel},
    {"TGUIUnitsList", &TOrbComponentManager::GUIUnitsList},
    {"TGUIRegionsList", &TOrbComponentManager::GUIRegionsList},
    {"TGUIBattlePlanner", &TOrbComponentManager::GUIBattlePlanner},
    {"TGUIAdvBattleReport", &TOrbComponentManager::GUIAdvBattleReport},
    {"TGUICombiUnits", &TOrbComponentManager::GUICombiUnits},
    {"TGUIStatusMsg", &TOrbComponentManager::GUIStatusMsg},
    {"TGUIAITakeOver", &TOrbComponentManager::GUIAITakeOver},
    {"TGUIRegionFinder", &TOrbComponentManager::GUIRegionFinder},
    {"TGUIRenameGame", &TOrbComponentManager::GUIRenameGame},
    {"TGUIRenameGroup", &TOrbComponentManager::GUIRenameGroup},
    {"TGUIChangeUserPath", &TOrbComponentManager::GUIChangeUserPath},
    {"TGUINameNewGame", &TOrbComponentManager::GUINameNewGame},
    {"TGUIBattleSummary", &TOrbComponentManager::GUIBattleSummary},
    {"TGUICustomReport", &TOrbComponentManager::GUICustomReport},
    {"TGUIAllyRequest", &TOrbComponentManager::GUIAllyRequest},
};

// The registered window classes, by class name.
struct TWindowClasses {
    // A map keeps its nodes in place when others are added, so the pointer FindWindowClass returns
    // stays valid while further classes register.
    std::map<std::string, TWindowConstructor, std::less<>> Constructors;
};

// Makes the table on first use, so a class can register without any set-up call before it.
TWindowClasses& windowClasses() {
    auto& slot = plat::GlobalSlot<TWindowClasses>();
    if (!slot) slot = std::make_unique<TWindowClasses>();
    return *slot;
}

// The forced-state text's words.
constexpr const char* forcedHidden = "HIDDEN";
// GetForcedComponents writes these two words and SetForcedComponents skips any other, so changing
// one makes texts written earlier lose those entries.
constexpr const char* forcedDisabled = "DISABLED";

// The widgets whose pictures a right click closes, with their forms.
constexpr const char* msgCatForm = "GUIMsgCat";
constexpr const char* modelDetailForm = "ModelDetail";
constexpr const char* modelDetailTabbedForm = "GUIModelDetail";
constexpr const char* msgDetailForm = "GUIMsgDetail";
constexpr const char* customReportForm = "GUICustomReport";

// The last ledger tab looked for on a form.
constexpr int32_t maxLedgerTabs = 1000;

// Null while there is no front end or it has no widget list yet. The pointer is fetched anew by
// each caller and not stored, so a replaced list is picked up at the next call.
TOrbDxComponentList* widgetList() {
    TFrontEnd* fe = FrontEnd();
    return fe ? fe->Components.get() : nullptr;
}

// Splits a forced-state text into its "|"-separated fields (a text ends
// with "|", which adds no field).
std::vector<std::string> forcedFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t from = 0;
    // For "A|HIDDEN|" the bars are at 1 and 8: the fields are "A" and "HIDDEN", then from becomes
    // 9, the text's size, and the loop ends without an empty last field.
    while (from < text.size()) {
        const size_t bar = text.find('|', from);
        // A text that does not end with a bar still gives its rest as the last field.
        if (bar == std::string::npos) {
            fields.push_back(text.substr(from));
            break;
        }
        // Two bars in a row give an empty field, which keeps the names and states after it in
        // their pairs.
        fields.push_back(text.substr(from, bar - from));
        from = bar + 1;
    }
    return fields;
}

}  // namespace

// The scripts' view of one widget of the list, rebound by every lookup: the
// service hands it out for one command, which keeps nothing.
class TWidgetScriptComponent final : public TScriptComponent {
public:
    // The methods below use this without a test, so it has to be set before the component is
    // handed out; the registry's lookup does that.
    TOrbDxComponent* Widget = nullptr;
    std::string FullName() const override { return Widget->Name; }
    bool IsButton() const override { return Widget->Kind() == TOrbWidgetKind::GraphicButton; }
    void SetHiddenByScript(bool hidden) override { Widget->SetScriptHidden(hidden); }
    void SetDisabledByScript(bool disabled) override { Widget->SetDisabled(disabled); }
};

// The first registration of a name wins. An empty constructor is refused with the same log text,
// so FindWindowClass never returns one that cannot be called.
bool RegisterWindowClass(const std::string& className, TWindowConstructor constructor) {
    auto& table = windowClasses().Constructors;
    if (!constructor || table.contains(className)) {
        AddToLog({"RegisterWindowClass", "Window class registered twice:", className}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    table.emplace(className, std::move(constructor));
    return true;
}

// Reads the slot directly instead of through windowClasses(), so a search does not create the
// table. Null means that the class is unknown, and the registry then leaves that window out.
const TWindowConstructor* FindWindowClass(const std::string& className) {
    const auto& slot = plat::GlobalSlot<TWindowClasses>();
    if (!slot) return nullptr;
    const auto it = slot->Constructors.find(className);
    return it == slot->Constructors.end() ? nullptr : &it->second;
}

// The span views a constant table with static lifetime, so it stays valid without a registry.
std::span<const TOrbComponentManager::TWindowField> TOrbComponentManager::Windows() {
    return windowFields;
}

// ---------------------------------------------------------------------------
// Creation and destruction

TOrbComponentManager::TOrbComponentManager() = default;

// Runs before the registry is in its global slot, so OrbComponents() gives null to everything
// called from here, the window constructors included. Work that needs the registry is therefore
// done here through this, after the window concerned exists.
TOrbComponentManager::TOrbComponentManager(TGameSim& game)
    : scriptComponent_(std::make_unique<TWidgetScriptComponent>()) {
    // The scripts find the interface's components by their full names
    // while the window registry lives (the "AlterComponent" action).
    ComponentService().GetComponentByName =
        [view = scriptComponent_.get()](const std::string& name) -> TScriptComponent* {
        // The list is looked up at each call, so a script that asks while no list exists gets
        // null, as for an unknown name.
        TOrbDxComponentList* list = widgetList();
        TOrbDxComponent* w = list ? list->GetComponentByName(name, false) : nullptr;
        if (!w) return nullptr;
        // There is one view for all lookups: a second lookup turns the component returned by the
        // first into the second widget.
        view->Widget = w;
        return view;
    };
    TOrbDxComponentList* widgets = widgetList();
    if (!widgets) {
        // Only the front end makes a registry, and it makes the widget list
        // first: without it the older screens serve.
        AddToLog({"TOrbComponentManager.Create", "OrbDxComponentList not created !"}, lsError,
                 loPadFirst, MainChannel);
        // The script lookup set above stays in place, so the destructor has to clear it for this
        // registry too.
        return;
    }
    // Not const, because the battle planner's rule is written back further down.
    TSettings& o = Settings();
    // Names the widget being bound, for the log line of the catch below; it is still empty while
    // the windows are made.
    std::string component;
    // A class that is not registered leaves its field empty without an error. That is why later
    // code tests the field even when the option that asks for the window is on.
    const auto make = [](Slot<TGUIWindow>& field, const char* className) {
        if (const TWindowConstructor* ctor = FindWindowClass(className)) field = (*ctor)();
    };
    // An exception skips all that follows in this block, but the registry stays usable with the
    // windows made so far; the others remain empty.
    try {
        // Any style above 0 gets the window; style 2 also gets its close button bound at the end
        // of this block.
        if (o.inoModelDetailsStyle > 0) make(GUIModelDetail, "TGUIModelDetail");
        if (o.rulEconomyMode > 1) {
            make(GUIAssetsBalance, "TGUIAssetsBalance");
            make(GUILandTradeBox, "TGUILandTradeBox");
            make(GUISeaTradeBox, "TGUISeaTradeBox");
            make(GUIMinistryIndustry, "TGUIMinistryIndustry");
            // The game reads the two percentages from itself, so they start
            // as the window's; without the window the game keeps its own.
            if (GUIMinistryIndustry) {
                game.TransactionSellPercent = GUIMinistryIndustry->Percents[0];
                game.TransactionBuyPercent = GUIMinistryIndustry->Percents[1];
            }
            make(GUIWMCommerce, "TGUIWMCommerce");
            make(GUIStructuresInfoWin, "TGUIStructuresInfoWin");
            make(GUINationalSum, "TGUISpecNationalSum");
        }
        if (o.rulResearches) {
            make(GUIResearchWin, "TGUIResearchWin");
            make(GUIResearchTreeWin, "TGUIResearchTreeWin");
        }
        if (o.rulSocialMode > 1) make(GUIPopulation, "TGUIPopulation");
        if (o.InoCombatGauge == 2) make(GUICombatGauge, "TGUICombatGauge");
        if (MultiplayerBuild)
            GUIMultiplayerStatus = std::make_unique<TGUIMultiplayerStatus>(widgets);
        if (o.rulDiplomacyMode > 1) {
            make(GUIDiplomacy, "TGUIDiplomacy");
            make(GUICrisisPlan, "TGUICrisisPlan");
            make(GUICrisisReport, "TGUICrisisReport");
            // As the inspector's below: the crisis forms' ledger tabs are
            // wired once their windows exist.
            if (GUICrisisPlan) InitLedgerTabs("GUICrisisPlan");
            if (GUICrisisReport) InitLedgerTabs("GUICrisisReport");
            if (GUIDiplomacy) InitLedgerTabs("GUIDiplomacy");
        }
        if (o.inoMultiChoiceGUI) make(GUIMultiChoiceWin, "TGUIMultiChoiceWin");
        // The two production windows exclude each other: 1 makes the first, 2 the second, and any
        // other value neither. So at most one of the two tab set-ups below runs.
        if (o.inoNewMilitaryProdScreen == 1)
            make(GUIMilitaryProd, "TGUIMilitaryProd");
        else if (o.inoNewMilitaryProdScreen == 2)
            make(GUIReinforceReplace, "TGUIReinforceReplace");
        // As the inspector's below: the form's ledger tabs are wired once
        // the window exists.
        if (GUIReinforceReplace) InitLedgerTabs("GUIReinforceReplace");
        // InitLedgerTabs wants the name of the form, not of the field or class: here the form is
        // GUIMilitaryProduction while the field is GUIMilitaryProd.
        if (GUIMilitaryProd) InitLedgerTabs("GUIMilitaryProduction");
        if (MultiplayerBuild)
            SetShellThreadTimerEvent([] {
                // The registry is looked up at each tick instead of capturing this, because the
                // destructor does not take the event back: a tick after the registry is freed
                // finds null and does nothing.
                if (TOrbComponentManager* reg = OrbComponents()) reg->OnStatusTimer();
            });
        if (o.rulColonialMode == 2) make(GUIWMCols, "TGUIWMCols");
        if (o.inoWarmapStrat) make(GUIWarmap, "TGUIWarmap");
        if (o.inoWarmapReqs) make(GUIWMReqs, "TGUIWMReqs");
        if (GUIWarmap) InitLedgerTabs("GUIWarmap");
        if (GUIWMReqs) InitLedgerTabs("GUIWMReqs");
        // BattleLogBuild is fixed at compile time, so in a build without it no setting can bring
        // this window, and GUIBattleLog stays empty.
        if constexpr (BattleLogBuild) make(GUIBattleLog, "TGUIBattleLog");
        if (o.inoArmyOutlinerDefined) make(GUIArmyOutliner, "TGUIArmyOutliner");
        if (o.inoAirModule) {
            make(GUIAirBattle, "TGUIAirBattle");
            make(GUIAirBombing, "TGUIAirBombing");
        }
        if (o.inoOMBWarfare) make(GUIOMBWarfare, "TGUIOMBWarfare");
        if (o.inoNavBombard) make(GUINavBombard, "TGUINavBombard");
        if (o.rulColonialMode == 2) make(GUIColonialWin, "TGUIColonialWin");
        // UnInitDynComponents tests the same value before it resets windows of this group, so a
        // change of this condition has to be made there too.
        if (o.inoHasORBComponents == 2) {
            make(GUIGameOptions, "TGUIGameOptions");
            if (GUIGameOptions) InitLedgerTabs("GUIGameOptions");
            make(GUIForcesList, "TGUIForcesList");
            if (GUIForcesList) InitLedgerTabs("GUIForcesList");
            make(GUIObjectives, "TGUIObjectives");
            make(GUIBackground, "TGUIBackground");
            make(GUIHistory, "TGUIHistory");
            // Their constructors run before this registry is reachable.
            if (GUIBackground) InitLedgerTabs("GUIBackground");
            if (GUIHistory) InitLedgerTabs("GUIHistory");
            if (GUIObjectives) InitLedgerTabs("GUIObjectives");
            make(GUIScoreWin, "TGUIScoreWin");
        }
        if (o.inoTopBarGUI) make(GUITopBarUpg, "TGUITopBarUpg");
        if (o.inoUseNewEntryMenus) {
            make(GUIMainMenu, "TGUIMainMenu");
            make(GUINewScen, "TGUINewScen");
            make(GUILoadGame, "TGUILoadGame");
            make(GUICredits, "TGUICredits");
            make(GUIMenuOptions, "TGUIMenuOptions");
            make(GUIQuitDialog, "TGUIQuitDialog");
            // Replays need both options: without the new entry menus this window is not made even
            // if replays are allowed.
            if (o.inoCanUseReplay) make(GUILoadReplay, "TGUILoadReplay");
        }
        if (o.inoUseNewMsgWindows) {
            make(GUIMsgBar, "TGUIMsgBar");
            make(GUIMsgCat, "TGUIMsgCat");
            make(GUIMsgDetail, "TGUIMsgDetail");
            make(GUIMsgIcons, "TGUIMsgIcons");
        }
        // The largest group, and the custom report and ally request windows at its end hang on
        // options of their own as well as on this one.
        if (o.inoUseNewWindowsCW) {
            make(GUITutorWin, "TGUITutorWin");
            make(GUIProgress, "TGUIProgress");
            make(GUITooltip, "TGUITooltip");
            make(GUITopLeft, "TGUITopLeft");
            make(GUITopRight, "TGUITopRight");
            make(GUIBottomLeft, "TGUIBottomLeft");
            make(GUIStackPanel, "TGUIStackPanel");
            make(GUIInspector, "TGUIInspector");
            // The inspector's form carries ledger tabs; its constructor
            // runs before this registry is reachable, so they are wired here.
            if (GUIInspector) InitLedgerTabs("GUIInspector");
            make(GUIStructuresPanel, "TGUIStructuresPanel");
            make(GUIRecruitPanel, "TGUIRecruitPanel");
            make(GUIDecisionsPanel, "TGUIDecisionsPanel");
            make(GUIUnitsList, "TGUIUnitsList");
            if (GUIUnitsList) InitLedgerTabs("GUIUnitsList");
            make(GUIRegionsList, "TGUIRegionsList");
            make(GUIAdvBattleReport, "TGUIAdvBattleReport");
            make(GUICombiUnits, "TGUICombiUnits");
            make(GUIStatusMsg, "TGUIStatusMsg");
            make(GUIAITakeOver, "TGUIAITakeOver");
            make(GUIRegionFinder, "TGUIRegionFinder");
            make(GUIRenameGame, "TGUIRenameGame");
            make(GUIRenameGroup, "TGUIRenameGroup");
            make(GUIChangeUserPath, "TGUIChangeUserPath");
            make(GUINameNewGame, "TGUINameNewGame");
            make(GUIBattleSummary, "TGUIBattleSummary");
            if (o.inoCustomReports) make(GUICustomReport, "TGUICustomReport");
            if (o.inoCanAllyRequest) make(GUIAllyRequest, "TGUIAllyRequest");
        }
        // Without this option the planner's rule is switched off in the shared settings, so that
        // no code which reads the rule counts on a window that was not made. With the option on,
        // the rule keeps the value it had.
        if (o.inoUIBattlePlanner)
            make(GUIBattlePlanner, "TGUIBattlePlanner");
        else
            o.rulUseBattlePlanner = false;

        if (o.inoNewYesNoDialog == 1) {
            // Set before the binding, so that an exception thrown while binding is logged with
            // this name.
            component = "YesNoDialog.BtnOk";
            // The handler holds a plain pointer to this registry. It has to go through bind, which
            // records the widget's name so that the destructor can remove the handler.
            bind(*widgets, component, [this](TOrbDxComponent&) { OnQuitConfirmed(); });
        }
        if (MultiplayerBuild) {
            component = "GUIRegisterWin.btnLogin";
            bind(*widgets, component, [this](TOrbDxComponent&) { OnLoginClick(); });
            // The service reaches the servers of the options; the user
            // record exists from the start, empty until a log-in fills it.
            Online = std::make_unique<TOrbOnline>(MakeServiceSqlLink, MakeServiceFtpLink);
            Online->User = std::make_unique<TOrbMultiPlayerUser>();
        }
        if (o.inoModelDetailsStyle == 2) {
            component = "ModelDetail.BtnClose";
            // The clicked widget is passed on because OnCloseClick finds the form to close from
            // it, not from a fixed name.
            bind(*widgets, component, [this](TOrbDxComponent& w) { OnCloseClick(&w); });
        }
    } catch (const std::exception& e) {
        AddToLog(
            {"TOrbComponentManager.create", "Exception caught:", e.what(), "Component:", component},
            lsError, loPadFirst, MainChannel);
    }
}

TOrbComponentManager::~TOrbComponentManager() {
    // Only the constructor that takes a game fills scriptComponent_, so a registry made empty
    // leaves the lookup as it is. The lookup holds a plain pointer to the component and must be
    // cleared before that is freed.
    if (scriptComponent_) ComponentService().GetComponentByName = nullptr;
    // The widgets outlive the registry: no click may reach it once freed.
    if (TOrbDxComponentList* widgets = widgetList())
        for (const std::string& name : bound_)
            if (TOrbDxComponent* w = widgets->GetComponentByName(name, false)) w->OnClick = nullptr;
}

void TOrbComponentManager::bind(TOrbDxComponentList& widgets, const std::string& name,
                                std::function<void(TOrbDxComponent&)> handler) {
    // A name without a widget is passed over: nothing is bound and nothing recorded, so forms may
    // lack the button.
    if (TOrbDxComponent* w = widgets.GetComponentByName(name, false)) bind(*w, std::move(handler));
}

void TOrbComponentManager::bind(TOrbDxComponent& widget,
                                std::function<void(TOrbDxComponent&)> handler) {
    // Every handler the registry sets is recorded, for its destructor.
    widget.OnClick = std::move(handler);
    // Names are kept instead of pointers, so the destructor can look each widget up again and skip
    // one that has gone. Binding a widget twice replaces its handler but keeps a single entry.
    if (std::find(bound_.begin(), bound_.end(), widget.Name) == bound_.end())
        bound_.push_back(widget.Name);
}

// ---------------------------------------------------------------------------
// Every frame, and after a load

void TOrbComponentManager::UpdateDynComponents(const TRenderInfos& view) {
    // Each window is tested besides its option or state, since an option that is on does not prove
    // that the window was made.
    const TSettings& o = Settings();
    const TGameStatesHandler& states = GameStates();
    if (o.rulResearches && GUIResearchWin && states.IsResearchWin()) GUIResearchWin->Refresh();
    // The tutor window is updated only in frames where the mouse button is held or Ctrl is down,
    // not in each frame it is shown.
    if (o.inoUseNewWindowsCW && GUITutorWin && states.IsTutorWin() &&
        (view.MouseHeld || view.CtrlDown))
        GUITutorWin->Update();
    if (GUIWarmap && states.IsWarmap()) GUIWarmap->Refresh();
    // Runs in frames 0, 20, 40 and so on, which at 60 frames a second is three times a second.
    if (o.inoUseNewWindowsCW && GUITopRight && view.FrameCount % 20 == 0) GUITopRight->Update();
}

bool TOrbComponentManager::UnInitDynComponents() {
    // Tells which group is being reset: 0 for the windows of the ORB option, 10 for top bar and
    // production, 20 for war map and economy, 30 for diplomacy, research and colonies, 40 for the
    // main screen's panels.
    int step = 0;
    return Guarded("TOrbComponentManager.UnInitDynComponents", step, false, [&] {
        const TSettings& o = Settings();
        // Accepts an empty field, so the conditions below need only name the option. The windows
        // themselves stay in their fields and are used again for the next game.
        const auto reset = [](Slot<TGUIWindow>& w, bool full = false) {
            if (w) w->UnInit(full);
        };
        if (o.inoHasORBComponents == 2) {
            reset(GUIForcesList);
            reset(GUIObjectives);
            reset(GUIBackground);
        }
        step = 10;
        if (o.inoTopBarGUI) reset(GUITopBarUpg);
        // The production windows only drop the unit they had selected.
        if (o.inoNewMilitaryProdScreen == 1 && GUIMilitaryProd) GUIMilitaryProd->ClearSelection();
        if (o.inoNewMilitaryProdScreen == 2 && GUIReinforceReplace)
            GUIReinforceReplace->ClearSelection();
        step = 20;
        if (o.inoWarmapReqs) reset(GUIWMReqs);
        if (o.inoWarmapStrat) reset(GUIWarmap);
        if (o.rulEconomyMode > 1) {
            reset(GUIAssetsBalance);
            reset(GUIStructuresInfoWin);
        }
        step = 30;
        if (o.rulDiplomacyMode > 1) {
            reset(GUIDiplomacy);
            reset(GUICrisisPlan);
            reset(GUICrisisReport);
        }
        if (o.rulResearches) reset(GUIResearchTreeWin);
        // The colonial options' pool positions belong to the game unloaded.
        if (o.rulColonialMode == 2) reset(GUIColonialWin);
        step = 40;
        if (o.inoUseNewWindowsCW) {
            reset(GUITopLeft);
            reset(GUITopRight);
            reset(GUIBottomLeft);
            reset(GUIStackPanel);
            reset(GUIInspector);
            reset(GUIStructuresPanel);
            // The one window here that is reset with the full flag; the others take the default,
            // false.
            reset(GUIRecruitPanel, true);
            reset(GUIDecisionsPanel);
            reset(GUIUnitsList);
            reset(GUIRegionsList);
        }
        // Reached only when each reset before it has returned, so true means that the whole
        // sequence ran.
        return true;
    });
}

// ---------------------------------------------------------------------------
// Ledger tabs and the right click

void TOrbComponentManager::InitLedgerTabs(const std::string& formName) {
    TOrbDxComponentList* widgets = widgetList();
    if (!widgets) return;
    const int32_t bookmarks = Settings().ledBookmarkNb;
    const std::string caption = Localize("$strGUI_Ledger");
    // Tabs are numbered from 0 without gaps: the first missing number ends the scan. With 3
    // bookmarks and tabs 0 to 4 on the form, tabs 0 to 2 are wired with hints F1 to F3, tabs 3 and
    // 4 are blanked, and the search for tab 5 returns.
    for (int32_t i = 0; i <= maxLedgerTabs; ++i) {
        TOrbDxComponent* tab =
            widgets->GetComponentByName(formName + ".imgLedgerTab" + std::to_string(i), false);
        if (!tab) return;
        // The tabs are buttons; another kind of that name only takes the
        // click, tag and hint.
        auto* button = tab->Kind() == TOrbWidgetKind::GraphicButton
                           ? static_cast<TOrbGraphicButton*>(tab)
                           : nullptr;
        if (i < bookmarks) {
            bind(*tab, [this](TOrbDxComponent& w) { OnLedgerTabClick(w); });
            // The tag counts from 0 and is what OnLedgerTabClick passes on, while hint and caption
            // count from 1: the tab with tag 2 shows F3.
            tab->Tag = i;
            tab->SetHint("F" + std::to_string(i + 1));
            if (button) button->SetCaption(caption + std::to_string(i + 1));
        } else if (button) {
            // A tab beyond the bookmarks stays on the form but loses its picture and text; a
            // widget that is not a button is left as it is.
            button->SetAllImages("blank");
            button->SetCaption("");
        }
    }
}

void TOrbComponentManager::CloseByClick() {
    const TGameSim* game = GameSim();
    const TOrbDxComponentList* widgets = widgetList();
    // Without a game there is no picture under the mouse to compare with.
    if (!game || !widgets) return;
    // A window shows the picture when one of its forms that is not hidden
    // (the model detail hides the form its style does not use) has it as
    // its background.
    const auto shows = [&](const Slot<TGUIWindow>& window,
                           std::initializer_list<const char*> forms) {
        if (!window) return false;
        for (const char* form : forms) {
            const TOrbMainForm* main = widgets->FindMainForm(form);
            // The test for an empty name matters: with no picture under the mouse and a form
            // without background, two empty names would match and close the window.
            if (main && main->Visible && !main->ShownBackImage.empty() &&
                main->ShownBackImage == game->MouseOverImage)
                return true;
        }
        return false;
    };
    TGameStatesHandler& states = GameStates();
    // The tests form one chain, so a click closes one window at most, and the order decides when
    // two windows show the same picture.
    if (shows(GUIMsgCat, {msgCatForm})) {
        states.SetGUIMsgCat(false);
        // Closing the message category window brings the message bar back; the other branches only
        // hide their own window.
        states.SetGUIMsgBar(true);
    } else if (shows(GUIModelDetail, {modelDetailTabbedForm, modelDetailForm})) {
        states.SetModelDetail(false);
    } else if (shows(GUIMsgDetail, {msgDetailForm})) {
        states.SetGUIMsgDetail(false);
    } else if (states.IsGUICustomReport() && shows(GUICustomReport, {customReportForm})) {
        states.SetGUICustomReport(false);
    }
}

// ---------------------------------------------------------------------------
// Forced widget states

void TOrbComponentManager::GetForcedComponents(std::string& text) const {
    // The caller's text is replaced, not extended. One hidden and one disabled widget give
    // "A|HIDDEN|B|DISABLED|", the form that SetForcedComponents reads.
    text.clear();
    if (const TOrbDxComponentList* widgets = widgetList())
        for (const auto& w : widgets->AllComponents()) {
            // One entry is written for each widget, and hidden comes first: a widget that is both
            // hidden and disabled is written as hidden only.
            if (w->ScriptHidden)
                text += w->Name + "|" + forcedHidden + "|";
            else if (w->ScriptDisabled)
                text += w->Name + "|" + forcedDisabled + "|";
        }
    // Entries whose widget was not found when the text was read are written out again, so they are
    // not lost when a game is loaded and saved under an interface without those widgets.
    for (const auto& [name, state] : keptForced_) text += name + "|" + state + "|";
    // Stands in for a list without entries, so the caller gets this constant and not the cleared
    // text.
    if (text.empty()) text = NoForcedComponents;
}

void TOrbComponentManager::SetForcedComponents(const std::string& text) {
    // Old states go first, so the text replaces them instead of adding to them. A text without a
    // complete pair therefore just clears everything.
    FlushForcedComponents();
    const std::vector<std::string> fields = forcedFields(text);
    if (fields.size() < 2) return;
    TOrbDxComponentList* widgets = widgetList();
    // A last name without a state is ignored: with 5 fields the pairs start at 0 and 2, and 4
    // fails the test.
    for (size_t k = 0; k + 1 < fields.size(); k += 2) {
        const std::string& name = fields[k];
        const std::string& state = fields[k + 1];
        // A pair with an unknown state is dropped here, not kept, so it will not be written out
        // again either.
        if (state != forcedHidden && state != forcedDisabled) continue;
        TOrbDxComponent* w = widgets ? widgets->GetComponentByName(name, false) : nullptr;
        if (!w)
            keptForced_.emplace_back(name, state);
        else if (state == forcedHidden)
            w->SetScriptHidden(true);
        else
            w->SetDisabled(true);
    }
}

// Clears both halves of the forced state: the entries kept for absent widgets and the flags on the
// present ones. The first half is emptied even without a widget list.
void TOrbComponentManager::FlushForcedComponents() {
    keptForced_.clear();
    if (TOrbDxComponentList* widgets = widgetList()) widgets->ClearForcedStates();
}

// ---------------------------------------------------------------------------
// Click handlers

void TOrbComponentManager::OnQuitConfirmed() {
    if (TGameSim* game = GameSim()) QuitGame(*game);
}

void TOrbComponentManager::OnYesNoRevertToAI() {
    // The agreement is only noted in the game here; the dialog closes whether or not there is a
    // game.
    if (TGameSim* game = GameSim()) game->AITakeOverAgreed = true;
    GameStates().SetYesNoDialog(false);
}

void TOrbComponentManager::OnRevertConfirmed() {
    // The selected save is known by its UID, so its present row is worked out at the moment of the
    // click.
    if (TGameSim* game = GameSim())
        RestoreSaveOfRow(*game, game->FilePosOfUID(game->SelectedFileUID));
    GameStates().SetYesNoDialog(false);
}

void TOrbComponentManager::OnLogoutConfirmed() {
    // With the online service the whole step is left to Logout; the dialog is closed from here
    // only when there is no service.
    if (Online)
        Online->Logout();
    else
        GameStates().SetYesNoDialog(false);
}

void TOrbComponentManager::OnLoginClick() {
    // Logging in needs both the service, which exists only in multiplayer builds, and the widget
    // list that is handed to it; if either is missing, the click does nothing.
    if (TOrbDxComponentList* widgets = widgetList(); Online && widgets) Online->Login(*widgets);
}

void TOrbComponentManager::OnCloseClick(TOrbDxComponent* sender) {
    TFrontEnd* fe = FrontEnd();
    if (!sender || !fe) return;
    // The way goes from the widget to its form's UID and on to the form's definition; a UID
    // without definition closes nothing.
    if (TFrontEndDef* def = fe->GetFEDByUID(sender->FormUID, false))
        GameStates().CloseFrontEnd(*def);
}

void TOrbComponentManager::OnLedgerTabClick(TOrbDxComponent& sender) {
    // The sound is optional: without a media librarian the tab still opens.
    if (TMediaLibrarian* media = MediaLibrarian()) media->PlaySound("$sndTick");
    GameStates().OpenLedgerTab(sender.Tag);
}

void TOrbComponentManager::OnStatusTimer() {
    // The status is refreshed without the online service too, and then gets null in place of a
    // connection.
    if (GUIMultiplayerStatus) GUIMultiplayerStatus->Refresh(Online ? Online->Sql.get() : nullptr);
}

// Null before a registry is created, while the one for a game is being constructed, and after
// FreeOrbComponents, so callers have to test it.
TOrbComponentManager* OrbComponents() {
    return plat::GlobalSlot<TOrbComponentManager>().get();
}

TOrbComponentManager& CreateOrbComponents() {
    auto& slot = plat::GlobalSlot<TOrbComponentManager>();
    // The new registry is built before the old one is destroyed. That order works here because the
    // empty registry sets no script lookup and no click handlers that the old destructor could
    // clear.
    slot = std::make_unique<TOrbComponentManager>();
    return *slot;
}

TOrbComponentManager& CreateOrbComponents(TGameSim& game) {
    auto& slot = plat::GlobalSlot<TOrbComponentManager>();
    // The old registry must go first. Destroyed by the assignment below, its destructor would run
    // after the new constructor and clear the script lookup and the handlers of equally named
    // widgets that the new one had just set.
    slot.reset();
    slot = std::make_unique<TOrbComponentManager>(game);
    return *slot;
}

// The destructor runs within this call and unhooks the script lookup and the clicks; calling it
// without a registry does nothing.
void FreeOrbComponents() {
    plat::GlobalSlot<TOrbComponentManager>().reset();
}

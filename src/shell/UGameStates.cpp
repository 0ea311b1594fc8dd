#include "shell/UGameStates.h"

#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UMain.h"

namespace {

struct TStateRow {
    const char* Name;
    // ToState and OutState reach it through its Set operation.
    bool HasSet;
    // Closed by CloseOthers; opening it closes the others.
    bool Exclusive;
    // The screen it shows as the modal front end ("" none).
    const char* ModalScreen;
    // The form it shows as the modal front end (-1 none).
    int32_t ModalForm;
};

// A state's number is its name's position. Number 31 has no state: its name
// holds a line break, which no line of a data file can.
const TStateRow stateRows[GameStateCount] = {
    {"stNone", false, false, "", -1},                        // 0
    {"stMainMenu", false, false, "", -1},                    // 1
    {"stMilitary", false, false, "", -1},                    // 2
    {"stEconomy", false, false, "", -1},                     // 3
    {"stCommercial", false, false, "", -1},                  // 4
    {"stColonial", false, false, "", -1},                    // 5
    {"stDiplomacy", false, false, "", -1},                   // 6
    {"stSocial", false, false, "", -1},                      // 7
    {"stFactionPick", false, false, "FACTIONPICK", -1},      // 8
    {"stFilePick", false, false, "FILEPICK", -1},            // 9
    {"stControls", false, false, "", -1},                    // 10
    {"stWeather", false, false, "", -1},                     // 11
    {"stSeaLanes", false, false, "", -1},                    // 12
    {"stModelDetail", true, false, "MODELDETAIL", -1},       // 13
    {"stBattleReport", true, false, "", -1},                 // 14
    {"stEvtWindow", true, false, "EVENTWINDOW", -1},         // 15
    {"stOptions", true, false, "OPTIONS", -1},               // 16
    {"stLedger", true, true, "LEDGER", -1},                  // 17
    {"stYesNoDialog", true, false, "YESNODIALOG", -1},       // 18
    {"stStringEdit", true, false, "STRINGEDIT", -1},         // 19
    {"stScoreWin", true, true, "SCOREWIN", -1},              // 20
    {"stTutorWin", true, false, "", -1},                     // 21
    {"stHostScale", true, false, "", -1},                    // 22
    {"stCredits", true, false, "CREDITS", -1},               // 23
    {"stProgress", true, false, "PROGRESS", -1},             // 24
    {"stReplay", true, false, "REPLAY", -1},                 // 25
    {"stLoadReplay", false, false, "", -1},                  // 26
    {"stAssetsBalance", true, false, "", -1},                // 27
    {"stLandTradeBox", true, false, "GUILANDTRADEBOX", -1},  // 28
    {"stResearchWin", true, true, "GUIRESEARCHWIN", -1},     // 29
    {"stRegisterWin", true, false, "GUIREGISTERWIN", -1},    // 30
    {"\n(no state)", false, false, "", -1},                  // 31
    {"stSeaTradeBox", true, false, "", -1},                  // 32
    {"stPopulation", true, true, "", -1},                    // 33
    {"stMultiChEvt", true, false, "MULTICHOICEEVENT", -1},   // 34
    {"stMPMenu", false, false, "", -1},                      // 35
    {"stMPStatusWin", true, false, "", -1},                  // 36
    {"stNationalSum", true, true, "", -1},                   // 37
    {"stMilitaryProd", true, true, "", -1},                  // 38
    {"stMinistryIndus", true, true, "", -1},                 // 39
    {"stBattleLog", true, false, "", -1},                    // 40
    {"stMarkets", false, false, "", -1},                     // 41
    {"stFinance", false, false, "", -1},                     // 42
    {"stModifiers", false, false, "", -1},                   // 43
    {"stStrucList", false, false, "", -1},                   // 44
    {"stTransacList", false, false, "", -1},                 // 45
    {"stArmyOutliner", true, false, "", -1},                 // 46
    {"stAirBattle", true, false, "", -1},                    // 47
    {"stAirBombing", true, false, "", -1},                   // 48
    {"stOMBWarfare", true, false, "", -1},                   // 49
    {"stNavBombard", true, false, "", -1},                   // 50
    {"stWarmap", true, true, "", -1},                        // 51
    {"stWMReqs", true, true, "", -1},                        // 52
    {"stWMCols", true, true, "", -1},                        // 53
    {"stWMCommerce", true, true, "", -1},                    // 54
    {"stGameOptions", true, true, "", -1},                   // 55
    {"stForcesList", true, true, "", -1},                    // 56
    {"stTemplate", false, false, "", -1},                    // 57
    {"stObjectives", true, true, "", -1},                    // 58
    {"stBackground", true, true, "", -1},                    // 59
    {"stHistory", true, true, "", -1},                       // 60
    {"stGUIDiplomacy", true, true, "", -1},                  // 61
    {"stCrisisPlan", true, true, "", -1},                    // 62
    {"stCrisisReport", true, true, "", -1},                  // 63
    {"stResearchTreeWin", true, false, "", -1},              // 64
    {"stTopBarUpg", true, false, "", -1},                    // 65
    {"stStructuresInfoWin", true, true, "", -1},             // 66
    {"stGUINewScen", true, false, "", -1},                   // 67
    {"stGUILoadGame", true, false, "", -1},                  // 68
    {"stGUIMenuOptions", true, false, "", -1},               // 69
    {"stGUIQuitDialog", true, false, "", -1},                // 70
    {"stGUICredits", true, false, "", -1},                   // 71
    {"stGUILoadReplay", true, false, "", -1},                // 72
    {"stGUIMsgBar", true, false, "", -1},                    // 73
    {"stGUIMsgCat", true, false, "", -1},                    // 74
    {"stGUIMsgDetail", true, false, "", -1},                 // 75
    {"stGUIMsgIcons", true, false, "", -1},                  // 76
    {"stGUITooltip", true, false, "", -1},                   // 77
    {"stGUITopLeft", true, false, "", -1},                   // 78
    {"stGUITopRight", true, false, "", -1},                  // 79
    {"stGUIBottomLeft", true, false, "", -1},                // 80
    {"stGUIStackPanel", true, false, "", -1},                // 81
    {"stGUIInspector", true, false, "", -1},                 // 82
    {"stGUIStructuresPanel", true, false, "", -1},           // 83
    {"stGUIRecruitPanel", true, false, "", -1},              // 84
    {"stGUIDecisionsPanel", true, false, "", -1},            // 85
    {"stGUIUnitsList", true, true, "", -1},                  // 86
    {"stGUIRegionsList", true, true, "", -1},                // 87
    {"stGUIBattlePlanner", true, false, "", -1},             // 88
    {"stGUIAdvBattleReport", true, false, "", -1},           // 89
    {"stGUIBattleSummary", true, false, "", -1},             // 90
    {"stGUICombiUnits", true, false, "", -1},                // 91
    {"stGUIStatusMsg", true, false, "", -1},                 // 92
    {"stGUIAITakeOver", true, false, "", -1},                // 93
    {"stGUIRegionFinder", true, false, "", 50088},           // 94
    {"stGUIRenameGame", true, false, "", 50089},             // 95
    {"stGUIRenameGroup", true, false, "", 50090},            // 96
    {"stGUIChangeUserPath", true, false, "", 50091},         // 97
    {"stGUINameNewGame", true, false, "", 50089},            // 98
    {"stGUICustomReport", true, true, "", -1},               // 99
    {"stGUIAllyRequest", true, false, "", -1},               // 100
};

// CloseOthers tests them in this order.
const int32_t closeOrder[] = {stArmyOutliner,   stLedger,
                              stForcesList,     stNationalSum,
                              stMilitaryProd,   stMinistryIndus,
                              stGUIUnitsList,   stResearchWin,
                              stPopulation,     stWarmap,
                              stWMReqs,         stWMCols,
                              stWMCommerce,     stObjectives,
                              stBackground,     stHistory,
                              stGameOptions,    stGUIDiplomacy,
                              stCrisisPlan,     stCrisisReport,
                              stScoreWin,       stStructuresInfoWin,
                              stGUIRegionsList, stGUICustomReport};

const int32_t levers[] = {stMilitary, stEconomy, stDiplomacy, stSocial, stCommercial, stColonial};

// What the main menu and the multiplayer menu close, in this order.
const int32_t menuCloses[] = {stTutorWin,
                              stAssetsBalance,
                              stLandTradeBox,
                              stResearchWin,
                              stSeaTradeBox,
                              stPopulation,
                              stMPStatusWin,
                              stNationalSum,
                              stBattleLog,
                              stAirBattle,
                              stAirBombing,
                              stOMBWarfare,
                              stNavBombard,
                              stWarmap,
                              stWMReqs,
                              stWMCols,
                              stWMCommerce,
                              stGameOptions,
                              stForcesList,
                              stObjectives,
                              stBackground,
                              stHistory,
                              stGUIDiplomacy,
                              stCrisisPlan,
                              stCrisisReport,
                              stResearchTreeWin,
                              stStructuresInfoWin,
                              stTopBarUpg,
                              stGUITopLeft,
                              stGUITopRight,
                              stGUIBottomLeft,
                              stGUIStackPanel,
                              stGUIInspector,
                              stGUIStructuresPanel,
                              stGUIRecruitPanel,
                              stGUIDecisionsPanel,
                              stGUIBattlePlanner,
                              stGUIUnitsList};

bool inTable(int32_t state) {
    return state >= 0 && state < GameStateCount;
}

void notHandled(const char* where, int32_t state) {
    AddToLog({where, "The state", state, "is not handled."}, lsError, loPadFirst, MainChannel);
}

}  // namespace

TGameStatesHandler::TGameStatesHandler() {
    addState(stMainMenu);
}

bool TGameStatesHandler::IsState(int32_t state) const {
    return state >= 0 && state < GameStateSlots && States_.test(static_cast<size_t>(state));
}

std::string TGameStatesHandler::GameStateName(int32_t state) {
    return inTable(state) ? stateRows[state].Name : "";
}

int32_t TGameStatesHandler::StrStateToGameState(const std::string& name) const {
    for (int32_t n = 0; n < GameStateCount; ++n)
        if (name == stateRows[n].Name) return n;
    AddToLog({"TGameStatesHandler.StrStateToGameState", "The state", name,
              "is unknown, check your DFMs. Mistyped or 2+ occurences"},
             lsError, loPadFirst, MainChannel);
    return stNone;
}

void TGameStatesHandler::ToState(int32_t state) {
    switch (state) {
        case stMainMenu:
            EnterMainMenu();
            return;
        case stMilitary:
        case stEconomy:
        case stCommercial:
        case stColonial:
        case stDiplomacy:
        case stSocial:
            enterLever(state);
            return;
        case stFactionPick:
            EnterFactionPick();
            return;
        case stFilePick:
            EnterFilePick();
            return;
        case stMPMenu:
            EnterMPMenu();
            return;
        case stGUIAdvBattleReport:
        case stGUIBattleSummary:
            SetGUIAdvBattleReport(true);
            return;
        case stYesNoDialog:
            SetYesNoDialog(true);
            return;
        case stStringEdit:
            SetStringEdit(true);
            return;
        default:
            break;
    }
    if (inTable(state) && stateRows[state].HasSet)
        setState(state, true);
    else
        notHandled("TGameStatesHandler.ToState", state);
}

void TGameStatesHandler::OutState(int32_t state) {
    switch (state) {
        case stMainMenu:
            LeaveMainMenu();
            return;
        case stMilitary:
        case stEconomy:
        case stCommercial:
        case stColonial:
        case stDiplomacy:
        case stSocial:
            leaveLever(state);
            return;
        case stFactionPick:
            LeaveFactionPick();
            return;
        case stFilePick:
            LeaveFilePick();
            return;
        case stMPMenu:
            LeaveMPMenu();
            return;
        case stGUIAdvBattleReport:
        case stGUIBattleSummary:
            SetGUIAdvBattleReport(false);
            return;
        case stYesNoDialog:
            SetYesNoDialog(false);
            return;
        case stStringEdit:
            SetStringEdit(false);
            return;
        default:
            break;
    }
    if (inTable(state) && stateRows[state].HasSet)
        setState(state, false);
    else
        notHandled("TGameStatesHandler.OutState", state);
}

void TGameStatesHandler::ToStateByName(const std::string& name) {
    ToState(StrStateToGameState(name));
}

void TGameStatesHandler::OutStateByName(const std::string& name) {
    OutState(StrStateToGameState(name));
}

void TGameStatesHandler::CloseOthers(int32_t keep) {
    for (const int32_t state : closeOrder) {
        if (state == keep) continue;
        // The ledger is left without a test.
        if (state != stLedger && !IsState(state)) continue;
        setState(state, false);
        if (state == stResearchWin) setState(stResearchTreeWin, false);
    }
}

void TGameStatesHandler::ReturnToMainMenu() {
    for (int32_t n = 0; n < GameStateSlots; ++n)
        if (IsState(n)) OutState(n);
    EnterMainMenu();
}

bool TGameStatesHandler::CloseModalDialog() {
    TGameSim* sim = GameSim();
    const int32_t uid = sim ? sim->ModalFrontEndUID : -1;
    for (int32_t n = 0; n < GameStateCount; ++n)
        if (IsState(n) && uid != -1 && ModalUIDOf(n) == uid) {
            OutState(n);
            return true;
        }
    AddToLog({"TGameStatesHandler.CloseModalDialog", "Front End not found (UID):", uid}, lsError,
             loPadFirst, MainChannel);
    return false;
}

bool TGameStatesHandler::HandleKey(int32_t, uint8_t) {
    return false;
}

void TGameStatesHandler::HandleChar(char c) {
    TypedKey = c;
}

bool TGameStatesHandler::IsInAnyLever() const {
    return CurrentLever() != 0;
}

int32_t TGameStatesHandler::CurrentLever() const {
    for (int32_t n = stMilitary; n <= stSocial; ++n)
        if (IsState(n)) return n;
    return 0;
}

bool TGameStatesHandler::IsMainMenuOnly() const {
    if (!IsMainMenu()) return false;
    for (const int32_t n : {stFilePick, stFactionPick, stOptions, stStringEdit, stYesNoDialog,
                            stRegisterWin, stMPMenu})
        if (IsState(n)) return false;
    return !IsInAnyLever();
}

void TGameStatesHandler::leaveForMenu(bool plannerAfterUnits) {
    for (const int32_t lever : levers)
        if (IsState(lever)) leaveLever(lever);
    for (const int32_t state : menuCloses) {
        // The multiplayer menu leaves the units list before the planner.
        int32_t n = state;
        if (plannerAfterUnits && state == stGUIBattlePlanner)
            n = stGUIUnitsList;
        else if (plannerAfterUnits && state == stGUIUnitsList)
            n = stGUIBattlePlanner;
        if (IsState(n)) setState(n, false);
    }
    if (IsGUIAdvBattleReport()) SetGUIAdvBattleReport(false);
    if (IsState(stGUICombiUnits)) setState(stGUICombiUnits, false);
}

void TGameStatesHandler::EnterMainMenu() {
    if (IsState(stMPMenu)) removeState(stMPMenu);
    leaveForMenu(false);
    addState(stMainMenu);
    setMapShown(false);
    if (Settings().inoArmyOutlinerDefined) SetArmyOutliner(false);
}

void TGameStatesHandler::EnterMPMenu() {
    if (IsState(stMainMenu)) removeState(stMainMenu);
    leaveForMenu(true);
    addState(stMPMenu);
    setMapShown(false);
    if (Settings().inoArmyOutlinerDefined) SetArmyOutliner(false);
}

void TGameStatesHandler::enterLever(int32_t lever) {
    if (IsState(lever)) {
        // The lever shown again: its second page, for the levers that have
        // one.
        if (lever == stMilitary || lever == stEconomy || lever == stDiplomacy ||
            lever == stColonial)
            SubState_ = SubState_ ? 0 : 1;
        return;
    }
    if (lever != stMilitary && !Settings().inoEnableMultiMode) return;
    for (const int32_t other : levers)
        if (other != lever && IsState(other)) leaveLever(other);
    addState(lever);
    setMapShown(true);
}

void TGameStatesHandler::leaveLever(int32_t lever) {
    if (!IsState(lever)) return;
    removeState(lever);
    if (lever != stCommercial) SubState_ = 0;
    if (lever == stMilitary && Settings().inoArmyOutlinerDefined) SetArmyOutliner(false);
    if (!IsInAnyLever()) setMapShown(false);
}

void TGameStatesHandler::enterPicker(int32_t picker) {
    if (TGameSim* sim = GameSim()) sim->ModalResult = INT32_MIN;
    setModalFrontEnd(ModalUIDOf(picker));
    addState(picker);
}

void TGameStatesHandler::leavePicker(int32_t picker) {
    removeState(picker);
    if (TGameSim* sim = GameSim()) sim->ModalResult = INT32_MIN;
    setModalFrontEnd(-1);
}

bool TGameStatesHandler::IsGUIAdvBattleReport() const {
    return IsState(stGUIAdvBattleReport) || IsState(stGUIBattleSummary);
}

bool TGameStatesHandler::IsGUICustomReport() const {
    return Settings().inoCustomReports && IsState(stGUICustomReport);
}

void TGameStatesHandler::SetGUIAdvBattleReport(bool on) {
    if (!on) {
        removeState(stGUIAdvBattleReport);
        removeState(stGUIBattleSummary);
        return;
    }
    // No no-change test: the report shown switches to the summary.
    const bool reportShown = IsState(stGUIAdvBattleReport);
    States_.set(stGUIBattleSummary, reportShown);
    States_.set(stGUIAdvBattleReport, !reportShown);
}

void TGameStatesHandler::SetYesNoDialog(bool on) {
    const bool changes = IsState(stYesNoDialog) != on;
    setState(stYesNoDialog, on);
    if (changes) YesNoPurpose = on ? 1 : 0;
}

void TGameStatesHandler::SetStringEdit(bool on) {
    const bool changes = IsState(stStringEdit) != on;
    setState(stStringEdit, on);
    if (!changes) return;
    TextEntryPurpose = on ? 1 : 0;
    if (on) {
        EditText_.clear();
        TypedKey = 0;
    }
}

int32_t TGameStatesHandler::ModalUIDOf(int32_t state) const {
    if (!inTable(state)) return -1;
    const TStateRow& row = stateRows[state];
    if (row.ModalForm != -1) return row.ModalForm;
    if (!*row.ModalScreen) return -1;
    // The score and the progress have windows of their own that are not
    // modal.
    if (state == stScoreWin && Settings().inoHasORBComponents == 2) return -1;
    if (state == stProgress && Settings().inoUseNewWindowsCW) return -1;
    if (ScreenUIDByName) return ScreenUIDByName(row.ModalScreen);
    return ProvisionalScreenUIDBase + state;
}

void TGameStatesHandler::setState(int32_t state, bool on) {
    if (IsState(state) == on) return;
    const TStateRow& row = stateRows[state];
    if (on && row.Exclusive && state != stGUICustomReport) CloseOthers(state);
    States_.set(static_cast<size_t>(state), on);
    const int32_t uid = ModalUIDOf(state);
    if (uid != -1) setModalFrontEnd(on ? uid : -1);
}

void TGameStatesHandler::setModalFrontEnd(int32_t uid) {
    TGameSim* sim = GameSim();
    if (!sim) return;
    if (uid != -1 && sim->ModalFrontEndUID != -1 && sim->ModalFrontEndUID != uid &&
        IsInAnyLever() && sim->ModalFrontEndUID != ModalUIDOf(stStringEdit))
        CloseModalDialog();
    sim->SetModalFrontEnd(uid);
}

void TGameStatesHandler::setMapShown(bool shown) {
    if (TRenderer* renderer = TMain::Form().Renderer.get())
        renderer->RenderInfos.MapActive = shown ? 1 : 0;
}

TGameStatesHandler& GameStates() {
    return plat::Global<TGameStatesHandler>();
}

/*
 * Keeps the set of active user-interface states and moves the game between menus, map levers,
 * pickers and windows. ToState and OutState take a state number, choose a dedicated method or the
 * state's Set operation, and that method changes the bit in States_ and does the work that goes
 * with it. The row table ties a number to its name and to the modal screen or form whose UID is
 * stored in the game object while the state is open. A lever replaces the lever shown, and each
 * menu replaces the other menu, the levers and a list of windows. The game object, the renderer
 * and the front end may be absent, so each is tested before use.
 */
#include "shell/UGameStates.h"

#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UMain.h"

namespace {

// A row fills at most one of ModalScreen and ModalForm. A row with neither, such as stWarmap,
// belongs to a state that leaves the modal front end alone when it opens or closes.
struct TStateRow {
    const char* Name;
    // The screen it shows as the modal front end ("" none).
    const char* ModalScreen;
    // The form it shows as the modal front end (-1 none).
    int32_t ModalForm;
};

// A state's number is its name's position. Number 31 has no state: its name
// holds a line break, which no line of a data file can.
const TStateRow stateRows[GameStateCount] = {
    {"stNone", "", -1},                         // 0
    {"stMainMenu", "", -1},                     // 1
    {"stMilitary", "", -1},                     // 2
    {"stEconomy", "", -1},                      // 3
    {"stCommercial", "", -1},                   // 4
    {"stColonial", "", -1},                     // 5
    {"stDiplomacy", "", -1},                    // 6
    {"stSocial", "", -1},                       // 7
    {"stFactionPick", "FACTIONPICK", -1},       // 8
    {"stFilePick", "FILEPICK", -1},             // 9
    {"stControls", "", -1},                     // 10
    {"stWeather", "", -1},                      // 11
    {"stSeaLanes", "", -1},                     // 12
    {"stModelDetail", "MODELDETAIL", -1},       // 13
    {"stBattleReport", "", -1},                 // 14
    {"stEvtWindow", "EVENTWINDOW", -1},         // 15
    {"stOptions", "OPTIONS", -1},               // 16
    {"stLedger", "LEDGER", -1},                 // 17
    {"stYesNoDialog", "YESNODIALOG", -1},       // 18
    {"stStringEdit", "STRINGEDIT", -1},         // 19
    {"stScoreWin", "SCOREWIN", -1},             // 20
    {"stTutorWin", "", -1},                     // 21
    {"stHostScale", "", -1},                    // 22
    {"stCredits", "CREDITS", -1},               // 23
    {"stProgress", "PROGRESS", -1},             // 24
    {"stReplay", "REPLAY", -1},                 // 25
    {"stLoadReplay", "", -1},                   // 26
    {"stAssetsBalance", "", -1},                // 27
    {"stLandTradeBox", "GUILANDTRADEBOX", -1},  // 28
    {"stResearchWin", "GUIRESEARCHWIN", -1},    // 29
    {"stRegisterWin", "GUIREGISTERWIN", -1},    // 30
    {"\n(no state)", "", -1},                   // 31
    {"stSeaTradeBox", "", -1},                  // 32
    {"stPopulation", "", -1},                   // 33
    {"stMultiChEvt", "MULTICHOICEEVENT", -1},   // 34
    {"stMPMenu", "", -1},                       // 35
    {"stMPStatusWin", "", -1},                  // 36
    {"stNationalSum", "", -1},                  // 37
    {"stMilitaryProd", "", -1},                 // 38
    {"stMinistryIndus", "", -1},                // 39
    {"stBattleLog", "", -1},                    // 40
    {"stMarkets", "", -1},                      // 41
    {"stFinance", "", -1},                      // 42
    {"stModifiers", "", -1},                    // 43
    {"stStrucList", "", -1},                    // 44
    {"stTransacList", "", -1},                  // 45
    {"stArmyOutliner", "", -1},                 // 46
    {"stAirBattle", "", -1},                    // 47
    {"stAirBombing", "", -1},                   // 48
    {"stOMBWarfare", "", -1},                   // 49
    {"stNavBombard", "", -1},                   // 50
    {"stWarmap", "", -1},                       // 51
    {"stWMReqs", "", -1},                       // 52
    {"stWMCols", "", -1},                       // 53
    {"stWMCommerce", "", -1},                   // 54
    {"stGameOptions", "", -1},                  // 55
    {"stForcesList", "", -1},                   // 56
    {"stTemplate", "", -1},                     // 57
    {"stObjectives", "", -1},                   // 58
    {"stBackground", "", -1},                   // 59
    {"stHistory", "", -1},                      // 60
    {"stGUIDiplomacy", "", -1},                 // 61
    {"stCrisisPlan", "", -1},                   // 62
    {"stCrisisReport", "", -1},                 // 63
    {"stResearchTreeWin", "", -1},              // 64
    {"stTopBarUpg", "", -1},                    // 65
    {"stStructuresInfoWin", "", -1},            // 66
    {"stGUINewScen", "", -1},                   // 67
    {"stGUILoadGame", "", -1},                  // 68
    {"stGUIMenuOptions", "", -1},               // 69
    {"stGUIQuitDialog", "", -1},                // 70
    {"stGUICredits", "", -1},                   // 71
    {"stGUILoadReplay", "", -1},                // 72
    {"stGUIMsgBar", "", -1},                    // 73
    {"stGUIMsgCat", "", -1},                    // 74
    {"stGUIMsgDetail", "", -1},                 // 75
    {"stGUIMsgIcons", "", -1},                  // 76
    {"stGUITooltip", "", -1},                   // 77
    {"stGUITopLeft", "", -1},                   // 78
    {"stGUITopRight", "", -1},                  // 79
    {"stGUIBottomLeft", "", -1},                // 80
    {"stGUIStackPanel", "", -1},                // 81
    {"stGUIInspector", "", -1},                 // 82
    {"stGUIStructuresPanel", "", -1},           // 83
    {"stGUIRecruitPanel", "", -1},              // 84
    {"stGUIDecisionsPanel", "", -1},            // 85
    {"stGUIUnitsList", "", -1},                 // 86
    {"stGUIRegionsList", "", -1},               // 87
    {"stGUIBattlePlanner", "", -1},             // 88
    {"stGUIAdvBattleReport", "", -1},           // 89
    {"stGUIBattleSummary", "", -1},             // 90
    {"stGUICombiUnits", "", -1},                // 91
    {"stGUIStatusMsg", "", -1},                 // 92
    {"stGUIAITakeOver", "", -1},                // 93
    {"stGUIRegionFinder", "", 50088},           // 94
    {"stGUIRenameGame", "", 50089},             // 95
    {"stGUIRenameGroup", "", 50090},            // 96
    {"stGUIChangeUserPath", "", 50091},         // 97
    {"stGUINameNewGame", "", 50089},            // 98
    {"stGUICustomReport", "", -1},              // 99
    {"stGUIAllyRequest", "", -1},               // 100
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

// What the main menu and the multiplayer menu leave through their Set
// operations, in this order (the multiplayer menu swaps the planner and
// the units list; the battle report and summary go between).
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

// Guards each index into stateRows. It is narrower than the range of the set: 101 to 103 have a
// bit in States_ but no row, so they pass IsState's range test and fail here.
bool inTable(int32_t state) {
    return state >= 0 && state < GameStateCount;
}

void notHandled(const char* where, int32_t state) {
    AddToLog({where, "The state", state, "is not handled."}, lsError, loPadFirst, MainChannel);
}

}  // namespace

// Only the bit is set. EnterMainMenu is not used, so building the handler touches no game object,
// renderer or window.
TGameStatesHandler::TGameStatesHandler() {
    addState(stMainMenu);
}

// The range test comes before the cast because bitset::test throws for a position past its end,
// and a negative number would turn into a huge one. Callers may therefore ask about -1.
bool TGameStatesHandler::IsState(int32_t state) const {
    return state >= 0 && state < GameStateSlots && States_.test(static_cast<size_t>(state));
}

// The link goes one way: with only stAirBombing set, asking for stAirBattle gives true, while with
// only stAirBattle set, asking for stAirBombing gives false.
bool TGameStatesHandler::IsShown(int32_t state) const {
    return IsState(state) || (state == stAirBattle && IsState(stAirBombing));
}

// Number 31 lies inside the table, so it gives its placeholder text with the line break and not an
// empty string.
std::string TGameStatesHandler::GameStateName(int32_t state) {
    return inTable(state) ? stateRows[state].Name : "";
}

// Searches from 0 upwards and returns the first match. A result of 0 has two meanings: the name
// was "stNone", which is found without a log line, or the name was unknown, which is logged.
int32_t TGameStatesHandler::StrStateToGameState(const std::string& name) const {
    for (int32_t n = 0; n < GameStateCount; ++n)
        if (name == stateRows[n].Name) return n;
    AddToLog({"TGameStatesHandler.StrStateToGameState", "The state", name,
              "is unknown, check your DFMs. Mistyped or 2+ occurences"},
             lsError, loPadFirst, MainChannel);
    return stNone;
}

// The switch holds the states entered by a method other than their Set operation; the rest go
// through the table lookup below it. A new state needs either a case here and in OutState or an
// entry in setOpOf, otherwise both only log it.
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
        // Number 53 is taken here before the lookup, so by number or name it runs SetColonialWin.
        // CloseOthers and leaveForMenu call what setOpOf gives for 53 instead.
        case stWMCols:
            SetColonialWin(true);
            return;
        default:
            break;
    }
    if (const TSetOp op = setOpOf(state))
        (this->*op)(true);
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
        case stWMCols:
            SetColonialWin(false);
            return;
        default:
            break;
    }
    if (const TSetOp op = setOpOf(state))
        (this->*op)(false);
    else
        notHandled("TGameStatesHandler.OutState", state);
}

// An unknown name is logged by the lookup and becomes stNone, which is still passed on to ToState.
void TGameStatesHandler::ToStateByName(const std::string& name) {
    ToState(StrStateToGameState(name));
}

void TGameStatesHandler::OutStateByName(const std::string& name) {
    OutState(StrStateToGameState(name));
}

// The operation is called without a null test, so each state listed in closeOrder must have one in
// setOpOf. Passing 0 closes the whole list because stNone is not in it. The state is tested just
// before its own turn, so a window already closed by an earlier operation is skipped.
void TGameStatesHandler::CloseOthers(int32_t keep) {
    for (const int32_t state : closeOrder) {
        if (state == keep) continue;
        // The ledger is left without a test (its Set operation does nothing
        // when it is not open).
        if (state != stLedger && !IsState(state)) continue;
        (this->*setOpOf(state))(false);
    }
}

// Walks the numbers upwards and reads the set afresh at each step, since leaving one state can
// change others. The main menu's own bit is cleared on the way if it was set, and EnterMainMenu
// puts it back at the end.
void TGameStatesHandler::ReturnToMainMenu() {
    for (int32_t n = 0; n < GameStateSlots; ++n)
        if (IsState(n)) OutState(n);
    EnterMainMenu();
}

// The menu's bit stays set while a dialog or picker lies over it, so the bit alone does not tell
// that the menu is in front. The listed states and the levers make the answer false; others, such
// as stCredits, do not.
bool TGameStatesHandler::IsMainMenuOnly() const {
    if (!IsMainMenu()) return false;
    for (const int32_t n : {stFilePick, stFactionPick, stOptions, stStringEdit, stYesNoDialog,
                            stRegisterWin, stMPMenu})
        if (IsState(n)) return false;
    return !IsInAnyLever();
}

// Levers go first, then the windows of menuCloses, then the battle report pair and the combined
// units. As in CloseOthers, each entry of menuCloses needs a Set operation, because the pointer is
// called untested.
void TGameStatesHandler::leaveForMenu(bool plannerAfterUnits) {
    for (const int32_t lever :
         {stMilitary, stEconomy, stDiplomacy, stSocial, stCommercial, stColonial})
        if (IsState(lever)) leaveLever(lever);
    // With plannerAfterUnits the last two entries trade places while the list itself stays as it
    // is: at the planner's position the units list is closed, and at the units list's position the
    // planner. Both are still visited once.
    for (const int32_t state : menuCloses) {
        int32_t n = state;
        if (plannerAfterUnits && state == stGUIBattlePlanner)
            n = stGUIUnitsList;
        else if (plannerAfterUnits && state == stGUIUnitsList)
            n = stGUIBattlePlanner;
        if (IsState(n)) (this->*setOpOf(n))(false);
    }
    // One call serves states 89 and 90, which is why the test is IsGUIAdvBattleReport and not
    // IsState on a single number.
    if (IsGUIAdvBattleReport()) SetGUIAdvBattleReport(false);
    if (IsState(stGUICombiUnits)) SetGUICombiUnits(false);
}

// The other menu is left first, so the two menu bits are not set together. The new bit is added
// only after the windows are closed, so their operations run before this menu counts as entered.
// Pickers and dialogs such as the options are not closed here.
void TGameStatesHandler::EnterMainMenu() {
    if (IsState(stMPMenu)) LeaveMPMenu();
    leaveForMenu(false);
    addState(stMainMenu);
    if (TGameSim* sim = GameSim()) {
        setMapShown(false);
        sim->UnSelectGameElt();
        sim->ClearSelStructure();
    }
    // The outliner is missing from menuCloses, and leaving a full-map window can bring it back.
    // Closing it last, after those windows, keeps it from staying open over the menu.
    if (Settings().inoArmyOutlinerDefined) SetArmyOutliner(false);
}

// Mirrors EnterMainMenu with two differences: the units list closes before the planner, and the
// map is switched off even when there is no game object.
void TGameStatesHandler::EnterMPMenu() {
    if (IsState(stMainMenu)) LeaveMainMenu();
    leaveForMenu(true);
    addState(stMPMenu);
    setMapShown(false);
    if (TGameSim* sim = GameSim()) {
        sim->UnSelectGameElt();
        sim->ClearSelStructure();
    }
    if (Settings().inoArmyOutlinerDefined) SetArmyOutliner(false);
}

namespace {

// Indexed directly by lever number. The two empty entries stand for 0 and 1, which are not levers,
// so stColonial (5) finds "strColonialModeStatus". Reordering the levers in the enum means
// reordering this list.
const char* const leverStatus[] = {"",
                                   "",
                                   "strMilitaryModeStatus",
                                   "strEconomyModeStatus",
                                   "strCommerceModeStatus",
                                   "strColonialModeStatus",
                                   "strDiplomacyModeStatus",
                                   "strSocialModeStatus"};

}  // namespace

// Has two paths. For the lever already shown it only turns the page, plays sounds and writes the
// status line, then returns. For another lever it leaves the old one, adds the new bit and sets up
// the windows around it. It does not remove a menu's bit itself.
void TGameStatesHandler::enterLever(int32_t lever) {
    TGameSim* sim = GameSim();
    const TSettings& o = Settings();
    if (IsState(lever)) {
        // The lever shown again turns its second page (social and
        // commercial keep theirs) and says so.
        const bool toggles = lever == stMilitary || lever == stEconomy || lever == stDiplomacy ||
                             lever == stColonial;
        if (toggles) SubState_ = SubState_ ? 0 : 1;
        // Done on each repeated entry, whichever way the page turns, so a unit type chosen on one
        // page is not carried to the other.
        if (lever == stMilitary) {
            if (sim) sim->ChosenUnitType = -1;
            SetModelDetail(false);
        }
        playSound("$sndLever");
        // SubState_ already holds the new page here, so the extra sound comes on turning to the
        // second page and not on turning back. Social and commercial do not turn it above and are
        // heard only if it was set before.
        if (SubState_) {
            switch (lever) {
                case stMilitary:
                    playSound("$sndToMilitarySubState");
                    break;
                case stEconomy:
                    playSound("$sndToEconomySubState");
                    break;
                case stDiplomacy:
                    playSound("$sndToDiplomacySubState");
                    break;
                case stColonial: {
                    // A missing game object or player faction counts as not "USA" and gives the
                    // general sound.
                    const bool us =
                        sim && sim->PlayerFaction && sim->PlayerFaction->GetTag() == "USA";
                    playSound(us ? "$sndToColonialSubStateUS" : "$sndToColonialSubState");
                    break;
                }
                case stSocial:
                    playSound("$sndToSocialSubState");
                    break;
                default:
                    playSound("$sndToCommercialSubState");
                    break;
            }
        }
        // Social and commercial leave both pointers null, and so write no status line on a
        // repeated entry.
        const char* first = nullptr;
        const char* second = nullptr;
        switch (lever) {
            case stMilitary:
                first = "strMilitaryModeStatus", second = "strBuildingSubModeStatus";
                break;
            case stEconomy:
                first = "strEconomyMode", second = "strBuildingSubModeStatus";
                break;
            case stDiplomacy:
                first = "strDiplomacyMode", second = "strDiplomacySubModeStatus";
                break;
            case stColonial:
                first = "strColonialMode", second = "strColonialSubModeStatus";
                break;
            default:
                break;
        }
        // The second text is added only on the second page. Economy turned from 0 to 1 gives the
        // text of "strEconomyMode", a space, then that of "strBuildingSubModeStatus"; turned back
        // to 0 it gives the first text and the space.
        if (first) {
            std::string text = Localize(first) + " ";
            if (SubState_) text += Localize(second);
            statusMessage(text);
        }
        return;
    }
    // Without the setting, only the military lever can be newly entered. The test stands after the
    // repeated-entry path, so a lever that is already shown can still turn its page.
    if (lever != stMilitary && !o.inoEnableMultiMode) return;
    // Must be asked before the loop below clears the old lever. Coming from a menu with no lever
    // shown, the switch is silent.
    if (IsInAnyLever()) playSound("$sndLever");
    // Keeps at most one lever in the set. Leaving the old lever also puts SubState_ back to 0,
    // except when that lever is the commercial one.
    for (const int32_t other :
         {stMilitary, stEconomy, stCommercial, stColonial, stDiplomacy, stSocial})
        if (other != lever && IsState(other)) leaveLever(other);
    addState(lever);
    setMapShown(true);
    // Each of these two levers drops the selection of the other kind: military forgets the
    // selected structure, economy the selected group.
    if (sim && lever == stMilitary) sim->ClearSelStructure();
    if (sim && lever == stEconomy) sim->SetSelGroup(nullptr);
    if (lever == stEconomy) resetScroll("ECONWIN");
    if (lever == stMilitary)
        reopenArmyOutliner();
    else if (o.inoArmyOutlinerDefined)
        SetArmyOutliner(false);
    SetTopBarUpg(true);
    // Only these two levers decide about the tooltip; the other four leave it as they find it.
    if (lever == stMilitary) SetGUITooltip(true);
    if (lever == stEconomy) SetGUITooltip(false);
    // A missing game object counts as no group selected. With a group selected the message bar and
    // icons are not opened here.
    if (lever == stMilitary && !(sim && sim->GetSelGroup()) && o.inoUseNewMsgWindows) {
        SetGUIMsgBar(true);
        SetGUIMsgIcons(true);
    }
    if (o.inoUseNewWindowsCW) {
        SetGUITopLeft(true);
        SetGUITopRight(true);
        SetGUIBottomLeft(true);
        // The structures and recruit panels are closed for each lever, while the decisions panel
        // opens for social and closes for the other five.
        SetGUIStructuresPanel(false);
        SetGUIRecruitPanel(false);
        SetGUIDecisionsPanel(lever == stSocial);
    }
    statusMessage(Localize(leverStatus[lever]));
}

// Does nothing for a lever that is not shown, so such a call cannot reset the page of the one that
// is. The bit is cleared before the follow-up work, so that work already sees the lever as gone.
void TGameStatesHandler::leaveLever(int32_t lever) {
    if (!IsState(lever)) return;
    removeState(lever);
    // Returns before the reset, so SubState_ keeps its value when the commercial lever is left.
    if (lever == stCommercial) return;
    SubState_ = 0;
    switch (lever) {
        case stMilitary:
            if (Settings().inoArmyOutlinerDefined) SetArmyOutliner(false);
            break;
        case stEconomy:
            resetScroll("ECONWIN");
            break;
        case stDiplomacy:
            resetScroll("DIPLOWIN");
            break;
        case stColonial:
            resetScroll("COLONIALWIN");
            break;
        case stSocial:
            // The decisions panel takes the place of the older social screen, so only one of the
            // two needs tidying.
            if (Settings().inoUseNewWindowsCW)
                SetGUIDecisionsPanel(false);
            else
                resetScroll("SOCIALWIN");
            break;
        default:
            break;
    }
}

namespace {

// The picker's screen marked live (its list rebuilt every frame) or not.
// The screens' visibility rule leaves the two pickers alone, so the
// picker is shown exactly while it is open: nothing else would ever show
// it, and its list would be rebuilt on a screen nobody sees.
void markPickerLive(int32_t picker, bool live) {
    TFrontEnd* fe = FrontEnd();
    // Any number other than stFilePick is taken as the faction picker, so callers must pass one of
    // the two.
    const TFrontEndName name = picker == stFilePick ? fnFilePick : fnFactionPick;
    if (TFrontEndDef* def = fe ? fe->GetFEDByUID(fe->BoundUID(name), false) : nullptr) {
        def->Live = live;
        def->Visible = live;
    }
}

}  // namespace

// Pickers set their bit with addState, not setState, so the modal UID has to be stored by hand
// here and cleared by hand in leavePicker. Entering a picker that is already open runs each step
// again.
void TGameStatesHandler::enterPicker(int32_t picker) {
    if (TGameSim* sim = GameSim()) sim->ModalResult = INT32_MIN;
    setModalFrontEnd(ModalUIDOf(picker));
    addState(picker);
    markPickerLive(picker, true);
}

void TGameStatesHandler::leavePicker(int32_t picker) {
    removeState(picker);
    markPickerLive(picker, false);
    // The result is wiped on leaving as well as on entering, so code that needs the choice must
    // read ModalResult before the picker is left.
    if (TGameSim* sim = GameSim()) sim->ModalResult = INT32_MIN;
    setModalFrontEnd(-1);
    if (picker == stFilePick) resetScroll("FILEPICK");
}

bool TGameStatesHandler::IsGUIAdvBattleReport() const {
    return IsState(stGUIAdvBattleReport) || IsState(stGUIBattleSummary);
}

bool TGameStatesHandler::IsGUICustomReport() const {
    return Settings().inoCustomReports && IsState(stGUICustomReport);
}

// A form number wins over a screen name, and -1 means that the state has no modal front end. The
// UID does not always identify the state: stGUIRenameGame and stGUINameNewGame both give 50089.
int32_t TGameStatesHandler::ModalUIDOf(int32_t state) const {
    if (!inTable(state)) return -1;
    const TStateRow& row = stateRows[state];
    if (row.ModalForm != -1) return row.ModalForm;
    if (!*row.ModalScreen) return -1;
    // The score and the progress have windows of their own that are not
    // modal.
    if (state == stScoreWin && Settings().inoHasORBComponents == 2) return -1;
    if (state == stProgress && Settings().inoUseNewWindowsCW) return -1;
    return ScreenUIDByName ? ScreenUIDByName(row.ModalScreen) : -1;
}

// A call that changes nothing returns at once, so entering an open state does not store its UID
// again. The number must lie in 0 to 103 when on is true, because bitset::set throws beyond that.
void TGameStatesHandler::setState(int32_t state, bool on) {
    if (IsState(state) == on) return;
    States_.set(static_cast<size_t>(state), on);
    const int32_t uid = ModalUIDOf(state);
    // Leaving a modal state stores -1 without comparing it with the UID held at that moment.
    if (uid != -1) setModalFrontEnd(on ? uid : -1);
}

void TGameStatesHandler::setModalFrontEnd(int32_t uid) {
    TGameSim* sim = GameSim();
    if (!sim) return;
    // Closes the open dialog only when a different one is about to replace it while a lever is
    // shown. Outside the levers, or over the text entry, the UID is just overwritten and the older
    // state stays in the set. Clearing with -1 skips this branch, so the clearing done while a
    // dialog closes does not start another close.
    if (uid != -1 && sim->ModalFrontEndUID != -1 && sim->ModalFrontEndUID != uid &&
        IsInAnyLever() && sim->ModalFrontEndUID != ModalUIDOf(stStringEdit))
        CloseModalDialog();
    // Has to follow the close above. Closing the old dialog through its state stores -1, which
    // would wipe the new UID if that were stored first.
    sim->SetModalFrontEnd(uid);
}

// Without a renderer the request is dropped and not remembered, so a renderer made later does not
// learn of it from here.
void TGameStatesHandler::setMapShown(bool shown) {
    if (TRenderer* renderer = TMain::Form().Renderer.get())
        renderer->RenderInfos.MapActive = shown ? 1 : 0;
}

TGameStatesHandler& GameStates() {
    return plat::Global<TGameStatesHandler>();
}

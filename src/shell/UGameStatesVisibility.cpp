// Which screens the states show, the lever queries, and the actions that
// close screens and open ledger pages.
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "shell/UButtonDef.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"

namespace {

// The screens decided alone by one state being active; with the lever
// flag only while a lever is shown too.
struct TStateScreen {
    TFrontEndName Name;
    // The state number handed to IsState; FrontEndVisibility shows the screen while that state is
    // active and hides it otherwise.
    int32_t State;
    bool NeedsLever;
};
// FrontEndVisibility scans these rows after its own named tests and stops at the first row bound
// to the UID, so a screen that already has a test there gains nothing from a row here. With
// stResearchWin active but no lever, the research row answers 2; with a lever active as well it
// answers 1.
constexpr TStateScreen stateScreens[] = {
    {fnBattleReport, stBattleReport, false},
    {fnEventWindow, stEvtWindow, false},
    {fnOptions, stOptions, false},
    {fnLedger, stLedger, false},
    {fnYesNoDialog, stYesNoDialog, false},
    {fnStringEdit, stStringEdit, false},
    {fnScoreWin, stScoreWin, false},
    {fnTutorWin, stTutorWin, false},
    {fnHostScale, stHostScale, false},
    {fnCredits, stCredits, false},
    {fnReplay, stReplay, false},
    {fnGUIRegisterWin, stRegisterWin, false},
    {fnMultiChoiceEvent, stMultiChEvt, false},
    {fnGUIMultipStatus, stMPStatusWin, false},
    {fnGUIAssetsBalance, stAssetsBalance, true},
    {fnGUILandTradeBox, stLandTradeBox, true},
    {fnGUIResearchWin, stResearchWin, true},
};

// The units list's form carries this UID in the module.
constexpr int32_t unitsListUID = 50081;

// Turns a condition into the answer code of FrontEndVisibility: 1 shows the screen, 2 hides it.
// The third code, 0, means that no rule applies and is not produced here.
int32_t shownIf(bool condition) {
    return condition ? 1 : 2;
}

}  // namespace

// ---- Lever queries -----------------------------------------------------------

bool TGameStatesHandler::IsInAnyLever() const {
    // The loop walks state numbers, so it counts on the levers lying in one run from stMilitary to
    // stSocial. A state given a number inside that run would count as a lever too.
    for (int32_t n = stMilitary; n <= stSocial; ++n)
        if (IsState(n)) return true;
    return false;
}

int32_t TGameStatesHandler::CurrentLever() const {
    // The order of this list decides the answer if more than one lever state is active: the first
    // match is returned. With none active the result is 0.
    for (const int32_t n : {stMilitary, stEconomy, stDiplomacy, stSocial, stColonial, stCommercial})
        if (IsState(n)) return n;
    return 0;
}

bool TGameStatesHandler::IsInNonMilitaryLever() const {
    return IsEconomy() || IsCommercial() || IsDiplomacy() || IsColonial() || IsSocial();
}

// Raises the sub-screen only if the lever asked for is diplomacy or social and is also the active
// one. In other cases SubState_ keeps its value; this method does not clear it. Once raised, it
// brings up that lever's window and hides the messages.
void TGameStatesHandler::SetSubStateFor(int32_t lever) {
    if ((lever == stDiplomacy && IsDiplomacy()) || (lever == stSocial && IsSocial())) SubState_ = 1;
}

// Zoom 49 counts as zoomed out and 50 as zoomed in. Without a renderer the answer is false, so
// IsZoomedIn then reports true.
bool TGameStatesHandler::IsZoomedOut() const {
    const TRenderer* renderer = TMain::Form().Renderer.get();
    return renderer && renderer->RenderInfos.Zoom < 50;
}

bool TGameStatesHandler::IsZoomedIn() const {
    return !IsZoomedOut();
}

bool TGameStatesHandler::UseNatoSymbols() const {
    return Settings().inoNATOMode;
}

// ---- Sub-screens --------------------------------------------------------------

namespace {

// Without a game this is false, which lets the Shows... tests run before one exists.
bool groupSelected() {
    const TGameSim* sim = GameSim();
    return sim && sim->GetSelGroup();
}

bool structureSelected() {
    const TGameSim* sim = GameSim();
    return sim && sim->GetSelStructure();
}

}  // namespace

// The widget set's stack panel, recruitment panel and inspector take the
// places of the stack and detail screens: those stay hidden beneath them.
bool TGameStatesHandler::ShowsStackWin() const {
    // A raised SubState_ is enough here even with no group selected.
    return !Settings().inoUseNewWindowsCW && IsMilitary() && (groupSelected() || SubState_);
}

bool TGameStatesHandler::ShowsDetailWin() const {
    if (Settings().inoUseNewWindowsCW) return false;
    // The military lever opens the detail screen for a selected group or a raised SubState_.
    // Colonial, diplomacy and social need SubState_, and a selected group alone does not open it
    // there. Economy and commercial have no case, so they leave it hidden.
    return (IsMilitary() && (groupSelected() || SubState_)) ||
           ((IsColonial() || IsDiplomacy() || IsSocial()) && SubState_);
}

// The messages give way to whatever else the lever would show: first to a raised SubState_ or the
// new message windows, then to the current selection.
bool TGameStatesHandler::ShowsMessages() const {
    if (SubState_ || Settings().inoUseNewMsgWindows) return false;
    // Economy yields to a selected structure, not to a group. With a group and no structure
    // selected, the messages and the ShowsEcoDetail screen are therefore shown together.
    if (IsEconomy()) return !structureSelected();
    if (IsMilitary() || IsCommercial() || IsDiplomacy() || IsColonial() || IsSocial())
        return !groupSelected();
    return false;
}

// Unlike the stack and detail screens, this one does not depend on the new windows setting.
bool TGameStatesHandler::ShowsEconWin() const {
    return IsEconomy() && (structureSelected() || SubState_);
}

bool TGameStatesHandler::ShowsEcoDetail() const {
    return IsEconomy() && groupSelected();
}

bool TGameStatesHandler::ShowsCommercWin() const {
    return IsCommercial() && groupSelected();
}

bool TGameStatesHandler::ShowsColonialWin() const {
    return IsColonial() && SubState_;
}

bool TGameStatesHandler::ShowsDiploWin() const {
    return IsDiplomacy() && SubState_;
}

bool TGameStatesHandler::ShowsSocialWin() const {
    return IsSocial() && SubState_;
}

// ---- Visibility ----------------------------------------------------------------

int32_t TGameStatesHandler::FrontEndVisibility(int32_t uid) const {
    const TFrontEnd* fe = FrontEnd();
    if (!fe || uid == -1) return 0;
    // Screens are recognised by the UID now bound to their name. The tests below run in order and
    // the first match returns.
    const auto is = [&](TFrontEndName name) { return fe->BoundUID(name) == uid; };

    // The screens of the modes: a later mode overrides an earlier one.
    const bool mainMap = is(fnMainMap) || is(fnMinimap);
    const bool menu = is(fnMainMenu) || is(fnMainMenuBack);
    const bool bar = is(fnMainBar) || is(fnMapMenu);
    if (mainMap || menu || bar) {
        // Stays 0 when none of the four modes below is active. With a lever and the replay both
        // active, the map gets 1 and then 1 again, while the bar gets 1 and then 2, so the replay
        // leaves the map alone on view.
        int32_t answer = 0;
        if (IsMainMenu()) answer = menu ? 1 : 2;
        if (IsMPMenu()) answer = menu ? 1 : 2;
        if (IsInAnyLever()) answer = menu ? 2 : 1;
        if (IsReplay()) answer = mainMap ? 1 : 2;
        return answer;
    }

    if (is(fnStackWin)) return shownIf(ShowsStackWin());
    if (is(fnDetailWin)) return shownIf(ShowsDetailWin());
    if (is(fnMessages)) return shownIf(ShowsMessages());
    // Hidden in every state; no condition brings this screen up.
    if (is(fnMsgDetail)) return 2;
    if (is(fnEconWin)) return shownIf(ShowsEconWin());
    if (is(fnEcoDetail)) return shownIf(ShowsEcoDetail());
    if (is(fnCommercWin)) return shownIf(ShowsCommercWin());
    if (is(fnColonialWin)) return shownIf(ShowsColonialWin());
    if (is(fnDiploWin)) return shownIf(ShowsDiploWin());
    if (is(fnSocialWin)) return shownIf(ShowsSocialWin());
    if (is(fnMapFrame)) return shownIf(IsInAnyLever());
    // The model sheet's screen is the look of style 0 only: the other styles
    // show the state in a window, which the screen's backdrop would frame.
    if (is(fnModelDetail)) return shownIf(IsModelDetail() && Settings().inoModelDetailsStyle <= 0);
    if (is(fnProgress)) return shownIf(IsProgress() && !ProgressInWindow());
    for (const TStateScreen& s : stateScreens)
        if (is(s.Name)) return shownIf(IsState(s.State) && (!s.NeedsLever || IsInAnyLever()));
    // Compared with the fixed UID rather than through a bound name, unlike the screens above.
    if (uid == unitsListUID) return shownIf(IsGUIUnitsList());
    return 0;
}

// Either setting is enough to move the progress display into a window, and FrontEndVisibility then
// keeps the fnProgress screen hidden.
bool ProgressInWindow() {
    const TSettings& s = Settings();
    return s.inoUseNewMsgWindows || s.inoUseNewWindowsCW;
}

// ---- Closing front ends --------------------------------------------------------

void TGameStatesHandler::CloseFrontEnd(TFrontEndDef& def) {
    TGameSim* sim = GameSim();
    if (def.GameState == "stStringEdit") {
        // The region search is undone: the map goes back where it was.
        if (TextEntryPurpose == 9 && sim) sim->MapCenterTarget = sim->SavedMapView;
        setModalFrontEnd(-1);
    }
    // The closing screen's state is left before the opener's is entered, so the opener's state is
    // the last one set.
    OutStateByName(def.GameState);
    // Both the UID and the flow must be set for a return to the opener. If the opener is not
    // found, the screen just closes.
    if (def.CallerUID != -1 && def.CallerFlow != NoActionCoded) {
        const TFrontEnd* fe = FrontEnd();
        if (const TFrontEndDef* opener = fe ? fe->GetFEDByUID(def.CallerUID, true) : nullptr)
            ToStateByName(opener->GameState);
    }
    // Cleared on every close, even when no opener was found, so that a later opening without a
    // caller does not lead back to an old one.
    def.SetCaller(-1, NoActionCoded);
}

// Closes the screen that holds the clicked button. The result tells whether the button was found:
// it is true even when no front end matches the button's parent and nothing is closed.
bool TGameStatesHandler::Cancel(int32_t buttonUID) {
    const TListButtons* buttons = ListButtons();
    const TButtonDef* button = buttons ? buttons->Find(buttonUID) : nullptr;
    if (!button) {
        // A click names the button: a stale UID is an error, not the end.
        AddToLog({"TGameStatesHandler.Cancel", "Button not found (UID):", buttonUID}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    TFrontEnd* fe = FrontEnd();
    if (TFrontEndDef* def = fe ? fe->GetFEDByUID(button->ParentUID, true) : nullptr)
        CloseFrontEnd(*def);
    return true;
}

// Leaves the state and nothing more: no opener is entered again and no caller is cleared, as
// CloseFrontEnd would do.
void TGameStatesHandler::CloseModalForm(int32_t formState) {
    OutState(formState);
}

bool TGameStatesHandler::CloseModalDialog() {
    TGameSim* sim = GameSim();
    // Without a game the UID is -1, which skips both searches below and ends in the logged error
    // and false.
    const int32_t uid = sim ? sim->ModalFrontEndUID : -1;
    TFrontEnd* fe = FrontEnd();
    if (TFrontEndDef* def = (fe && uid != -1) ? fe->GetFEDByUID(uid, false) : nullptr) {
        CloseFrontEnd(*def);
        return true;
    }
    // The forms of the new dialogs carry their UIDs; the state open with
    // that form is left.
    for (int32_t n = 0; n < GameStateSlots; ++n)
        if (uid != -1 && IsState(n) && ModalUIDOf(n) == uid) {
            CloseModalForm(n);
            return true;
        }
    AddToLog({"TGameStatesHandler.CloseModalDialog", "Front End not found (UID):", uid}, lsError,
             loPadFirst, MainChannel);
    return false;
}

// ---- Ledger tabs -----------------------------------------------------------------

int32_t TGameStatesHandler::GameOptionsPageOfTab(int32_t tab) const {
    // -1 is the value of every tab option that names no tab.
    if (tab < 0) return 0;
    const TSettings& o = Settings();
    const int32_t pages[] = {o.ledGameOpt1, o.ledGameOpt2, o.ledGameOpt3, o.ledGameOpt4,
                             o.ledGameOpt5, o.ledGameOpt6, o.ledGameOpt7, o.ledGameOpt8};
    // Pages count from 1, leaving 0 for "no page". A tab equal to ledGameOpt3 matches at p = 2 and
    // returns 3. If two options hold the same tab, the lower page wins.
    for (int32_t p = 0; p < 8; ++p)
        if (pages[p] == tab) return p + 1;
    return 0;
}

int32_t TGameStatesHandler::GameOptionsPageValue(int32_t page) const {
    const TSettings& o = Settings();
    const int32_t values[] = {o.ledGameOptVal1, o.ledGameOptVal2, o.ledGameOptVal3,
                              o.ledGameOptVal4, o.ledGameOptVal5, o.ledGameOptVal6,
                              o.ledGameOptVal7, o.ledGameOptVal8};
    // A page outside 1 to 8 gives 0 instead of reading past the array; page 3 reads values[2].
    return page >= 1 && page <= 8 ? values[page - 1] : 0;
}

void TGameStatesHandler::OpenLedgerTab(int32_t tab) {
    // -1 is the value of every tab option that names no tab: no tab opens
    // the first of them.
    if (tab < 0) return;
    const TSettings& o = Settings();
    // Asking for a tab whose state is already active closes it, so the same button opens and
    // closes.
    const auto toggle = [&](int32_t state) {
        if (IsState(state))
            OutState(state);
        else
            ToState(state);
    };
    // Tested before the table because this tab has two possible states: the units list when the
    // new windows are on and the forces list is not the chosen one, otherwise the forces list.
    if (tab == o.ledForcesList) {
        if (o.inoUseNewWindowsCW && !IsForcesListChosen())
            toggle(stGUIUnitsList);
        else
            toggle(stForcesList);
        return;
    }
    // Pairs of tab number and state, built on each call because the numbers come from the
    // settings. The first pair with the tab wins, and a tab found here does not reach the game
    // options pages below.
    const std::pair<int32_t, int32_t> tabs[] = {{o.ledGovernment, stNationalSum},
                                                {o.ledMilitaryProd, stMilitaryProd},
                                                {o.ledIndusCom, stMinistryIndus},
                                                {o.ledResearch, stResearchWin},
                                                {o.ledpopulation, stPopulation},
                                                {o.ledWarmap, stWarmap},
                                                {o.ledWMReqs, stWMReqs},
                                                {o.ledColonial, stWMCols},
                                                {o.ledCommerce, stWMCommerce},
                                                {o.ledObjectives, stObjectives},
                                                {o.ledStructuresInfo, stStructuresInfoWin},
                                                {o.ledGUIRegionsList, stGUIRegionsList},
                                                {o.ledBackground, stBackground},
                                                {o.ledHistory, stHistory},
                                                {o.ledGUIDiplomacy, stGUIDiplomacy},
                                                {o.ledCrisisPlan, stCrisisPlan},
                                                {o.ledCrisisReport, stCrisisReport}};
    for (const auto& [value, state] : tabs)
        if (tab == value) {
            // The colonial tab opens the colonial window (ToState 53).
            toggle(state);
            return;
        }
    const int32_t page = GameOptionsPageOfTab(tab);
    if (page == 0) return;
    // Read before SetGameOptions(false), which would otherwise hide whether this page was the open
    // one. With page 3 open, its own tab closes the options; the tab of page 5 closes them, stores
    // 5 and opens them again.
    const bool openOnPage = IsGameOptions() && GameOptionsPage == page;
    SetGameOptions(false);
    if (openOnPage) return;
    GameOptionsPage = page;
    SetGameOptions(true);
}

// Opens the text entry with purpose 8. CloseFrontEnd moves the map back for purpose 9 only, so
// closing this entry leaves the map where it is. Without a game the entry still opens, but no file
// position is noted.
void TGameStatesHandler::AskNewGameName() {
    SetStringEdit(true);
    if (TGameSim* sim = GameSim()) sim->ChosenFilePos = sim->FilePosOfUID(sim->SelectedFileUID);
    TextEntryPurpose = 8;
}

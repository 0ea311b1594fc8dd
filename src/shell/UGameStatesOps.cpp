// The Set operations of the user-interface states: what opens, closes,
// sounds and refreshes when a state is entered (true) or left (false).
//
// Every operation follows one pattern: its option gate, the no-change test,
// the windows it closes first, the state itself, the modal front end, its
// window's refresh or hide, then its follow-ups. A state whose window the
// registry did not create is not entered (its window would be reached on
// every frame); leaving such a state only removes it. The national summary
// and the replay list are the exception: the registry never creates their
// windows, so their states open their forms and skip the refresh.
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIRegionFinder.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"

using TReg = TOrbComponentManager;

// Maps a state number to the Set operation that enters or leaves it, so a caller holding only the
// number can run the right one as a member pointer. A state without an operation here yields
// nullptr, so the result must be tested before the call. A new state needs its own case, or it
// falls into that default.
TGameStatesHandler::TSetOp TGameStatesHandler::setOpOf(int32_t state) {
    using H = TGameStatesHandler;
    switch (state) {
        case stWeather:
            return &H::SetWeather;
        case stModelDetail:
            return &H::SetModelDetail;
        case stBattleReport:
            return &H::SetBattleReport;
        case stEvtWindow:
            return &H::SetEvtWindow;
        case stOptions:
            return &H::SetOptions;
        case stLedger:
            return &H::SetLedger;
        case stYesNoDialog:
            return &H::SetYesNoDialog;
        case stStringEdit:
            return &H::SetStringEdit;
        case stScoreWin:
            return &H::SetScoreWin;
        case stTutorWin:
            return &H::SetTutorWin;
        case stHostScale:
            return &H::SetHostScale;
        case stCredits:
            return &H::SetCredits;
        case stProgress:
            return &H::SetProgress;
        case stReplay:
            return &H::SetReplay;
        case stAssetsBalance:
            return &H::SetAssetsBalance;
        case stLandTradeBox:
            return &H::SetLandTradeBox;
        case stResearchWin:
            return &H::SetResearchWin;
        case stRegisterWin:
            return &H::SetRegisterWin;
        case stSeaTradeBox:
            return &H::SetSeaTradeBox;
        case stPopulation:
            return &H::SetPopulation;
        case stMultiChEvt:
            return &H::SetMultiChEvt;
        case stMPStatusWin:
            return &H::SetMPStatusWin;
        case stNationalSum:
            return &H::SetNationalSum;
        case stMilitaryProd:
            return &H::SetMilitaryProd;
        case stMinistryIndus:
            return &H::SetMinistryIndus;
        case stBattleLog:
            return &H::SetBattleLog;
        case stArmyOutliner:
            return &H::SetArmyOutliner;
        case stAirBattle:
            return &H::SetAirBattle;
        case stAirBombing:
            return &H::SetAirBombing;
        case stOMBWarfare:
            return &H::SetOMBWarfare;
        case stNavBombard:
            return &H::SetNavBombard;
        case stWarmap:
            return &H::SetWarmap;
        case stWMReqs:
            return &H::SetWMReqs;
        case stWMCols:
            return &H::SetWMCols;
        case stWMCommerce:
            return &H::SetWMCommerce;
        case stGameOptions:
            return &H::SetGameOptions;
        case stForcesList:
            return &H::SetForcesList;
        case stObjectives:
            return &H::SetObjectives;
        case stBackground:
            return &H::SetBackground;
        case stHistory:
            return &H::SetHistory;
        case stGUIDiplomacy:
            return &H::SetGUIDiplomacy;
        case stCrisisPlan:
            return &H::SetCrisisPlan;
        case stCrisisReport:
            return &H::SetCrisisReport;
        case stResearchTreeWin:
            return &H::SetResearchTreeWin;
        case stTopBarUpg:
            return &H::SetTopBarUpg;
        case stStructuresInfoWin:
            return &H::SetStructuresInfoWin;
        case stGUINewScen:
            return &H::SetGUINewScen;
        case stGUILoadGame:
            return &H::SetGUILoadGame;
        case stGUIMenuOptions:
            return &H::SetGUIMenuOptions;
        case stGUIQuitDialog:
            return &H::SetGUIQuitDialog;
        case stGUICredits:
            return &H::SetGUICredits;
        case stGUILoadReplay:
            return &H::SetGUILoadReplay;
        case stGUIMsgBar:
            return &H::SetGUIMsgBar;
        case stGUIMsgCat:
            return &H::SetGUIMsgCat;
        case stGUIMsgDetail:
            return &H::SetGUIMsgDetail;
        case stGUIMsgIcons:
            return &H::SetGUIMsgIcons;
        case stGUITooltip:
            return &H::SetGUITooltip;
        case stGUITopLeft:
            return &H::SetGUITopLeft;
        case stGUITopRight:
            return &H::SetGUITopRight;
        case stGUIBottomLeft:
            return &H::SetGUIBottomLeft;
        case stGUIStackPanel:
            return &H::SetGUIStackPanel;
        case stGUIInspector:
            return &H::SetGUIInspector;
        case stGUIStructuresPanel:
            return &H::SetGUIStructuresPanel;
        case stGUIRecruitPanel:
            return &H::SetGUIRecruitPanel;
        case stGUIDecisionsPanel:
            return &H::SetGUIDecisionsPanel;
        case stGUIUnitsList:
            return &H::SetGUIUnitsList;
        case stGUIRegionsList:
            return &H::SetGUIRegionsList;
        case stGUIBattlePlanner:
            return &H::SetGUIBattlePlanner;
        // Both battle windows share one operation because it picks between them itself: entering
        // either state may turn on the other, and leaving either one clears both.
        case stGUIAdvBattleReport:
        case stGUIBattleSummary:
            return &H::SetGUIAdvBattleReport;
        case stGUICombiUnits:
            return &H::SetGUICombiUnits;
        case stGUIStatusMsg:
            return &H::SetGUIStatusMsg;
        case stGUIAITakeOver:
            return &H::SetGUIAITakeOver;
        case stGUIRegionFinder:
            return &H::SetGUIRegionFinder;
        case stGUIRenameGame:
            return &H::SetGUIRenameGame;
        case stGUIRenameGroup:
            return &H::SetGUIRenameGroup;
        case stGUIChangeUserPath:
            return &H::SetGUIChangeUserPath;
        case stGUINameNewGame:
            return &H::SetGUINameNewGame;
        case stGUICustomReport:
            return &H::SetGUICustomReport;
        case stGUIAllyRequest:
            return &H::SetGUIAllyRequest;
        default:
            return nullptr;
    }
}

// ---- Helpers ----------------------------------------------------------------

namespace {

// A window refreshed on entry and hidden on exit.
bool showHide(TGUIWindow* w, bool on) {
    // A missing window is reported as false and otherwise ignored. This matters on exit, where the
    // callers' guards let a null window through so that the state can still be removed.
    if (!w) return false;
    if (on)
        w->Update();
    else
        w->Hide();
    return true;
}

}  // namespace

// Follow-up for operations that took the outliner off the screen. Both conditions must hold: the
// outliner exists in these settings and its status is above 0. It can be called freely, since
// SetArmyOutliner returns at once when the outliner is already open or the main menu is showing.
void TGameStatesHandler::reopenArmyOutliner() {
    if (Settings().inoArmyOutlinerDefined && Settings().inoArmyOutlinerStatus > 0)
        SetArmyOutliner(true);
}

// Brings the message category window back unless the player closed it, it is already open, or the
// ledger is showing. It may therefore do nothing, and callers that need some message window on
// screen must test IsGUIMsgCat() afterwards.
void TGameStatesHandler::reopenMsgCat() {
    TGUIWindow* cat = window(&TReg::GUIMsgCat);
    if (!cat || cat->ClosedByUser || IsGUIMsgCat() || IsLedger()) return;
    SetGUIMsgCat(true);
}

// Used when the structures, recruit or decisions panel closes. The category window is tried first,
// since opening it closes the message bar; the bar and the icons are the fallback when it stays
// closed. Unlike RestoreMsgWindows, this ignores MsgCatMemory, so the category window can appear
// here even if it was closed when the panel opened.
void TGameStatesHandler::restoreAfterPanel() {
    if (Settings().inoUseNewMsgWindows) reopenMsgCat();
    if (!IsGUIMsgCat()) {
        SetGUIMsgBar(true);
        SetGUIMsgIcons(true);
    }
}

// First half of a pair with RestoreMsgWindows. It stores in MsgCatMemory whether the category
// window was open, then closes it; the bar and the icons are not touched. There is a single
// memory, so a second call before the restore would store 0 and lose the answer. The no-change
// test in the calling operations keeps a repeated entry from doing that.
void TGameStatesHandler::HideMsgWindows() {
    if (!Settings().inoUseNewMsgWindows) return;
    MsgCatMemory = IsGUIMsgCat() ? 1 : 0;
    SetGUIMsgCat(false);
}

// Second half of the pair. With MsgCatMemory at 1 it tries to reopen the category window, which
// can still be refused, for instance while the ledger is open. Whether it was refused or was never
// open before, the bar and icons are then shown instead, so the player is not left without message
// windows.
void TGameStatesHandler::RestoreMsgWindows() {
    if (!Settings().inoUseNewMsgWindows) return;
    if (MsgCatMemory) reopenMsgCat();
    if (!IsGUIMsgCat()) {
        SetGUIMsgBar(true);
        SetGUIMsgIcons(true);
    }
}

// Without a media librarian the sound is dropped silently, so callers need no test of their own.
void TGameStatesHandler::playSound(const std::string& alias) {
    if (TMediaLibrarian* media = MediaLibrarian()) media->PlaySound(alias);
}

void TGameStatesHandler::statusMessage(const std::string& text) {
    if (TGameSim* sim = GameSim()) sim->SetStatusMessage(text, 0);
}

// Sets the named front-end screen back to the top of its list. The name is first turned into a
// UID, then into the screen's definition; with no front end or no definition found, nothing
// happens.
void TGameStatesHandler::resetScroll(const char* screen) {
    TFrontEnd* fe = FrontEnd();
    if (!fe) return;
    if (TFrontEndDef* def = fe->GetFEDByUID(fe->GetUIDByName(screen), false)) def->SetScrollPos(0);
}

// ---- Screens and modal dialogs ------------------------------------------------

void TGameStatesHandler::SetModelDetail(bool on) {
    if (IsState(stModelDetail) == on) return;
    CloseOthers(0);
    setState(stModelDetail, on);
    // The outliner makes way for this screen and comes back on leaving, but only if
    // reopenArmyOutliner finds it enabled with a status above 0.
    if (on)
        SetArmyOutliner(false);
    else
        reopenArmyOutliner();
}

void TGameStatesHandler::SetBattleReport(bool on) {
    TGameSim* sim = GameSim();
    // While the host resolves a turn the report opens only inside a long
    // operation that runs its own frames.
    if (on && sim && sim->HostRunning && sim->HostBurstCount <= 0) on = false;
    // The tick comes before the no-change test, so asking for a report that is already open still
    // sounds. It comes after the host check, so a refused entry is silent. Such an entry goes on
    // as an exit: with HostRunning set and HostBurstCount at 0, SetBattleReport(true) closes an
    // open report.
    if (on) playSound("$sndTick");
    if (IsState(stBattleReport) == on) return;
    CloseOthers(0);
    setState(stBattleReport, on);
    if (on) {
        NewBattleReport = 1;
        return;
    }
    // Reached on leaving only, as the entry has returned above. The modal front end is reset here,
    // and in replay mode the battle summary is dropped along with the report.
    setModalFrontEnd(-1);
    if (sim && sim->ReplayMode) sim->DropBattleSummary();
}

void TGameStatesHandler::SetEvtWindow(bool on) {
    setState(stEvtWindow, on);
}

void TGameStatesHandler::SetOptions(bool on) {
    setState(stOptions, on);
}

void TGameStatesHandler::SetLedger(bool on) {
    if (IsState(stLedger) == on) return;
    CloseOthers(stLedger);
    setState(stLedger, on);
    if (on) {
        if (TGameSim* sim = GameSim()) {
            // The selection is cleared and the lists are rebuilt on every real entry, so the
            // ledger shows the game as it stands now and not as it was at its last opening.
            sim->UnSelectGameElt();
            sim->RebuildLedgerLists();
        }
        return;
    }
    // This tests only that the outliner is defined, not its status as reopenArmyOutliner does.
    // With a status of 0 the state is still entered, but SetArmyOutliner then skips the refresh of
    // its window.
    if (Settings().inoArmyOutlinerDefined) SetArmyOutliner(true);
    // This has to follow the removal of the ledger state above, because reopenMsgCat refuses while
    // IsLedger() holds.
    if (Settings().inoUseNewMsgWindows) reopenMsgCat();
}

void TGameStatesHandler::SetYesNoDialog(bool on) {
    if (IsState(stYesNoDialog) == on) return;
    setState(stYesNoDialog, on);
    // Entry always writes purpose 1 and exit writes 0. A caller that wants another purpose must
    // set it after this call, since a value set before it is overwritten.
    YesNoPurpose = on ? 1 : 0;
}

void TGameStatesHandler::SetStringEdit(bool on) {
    if (IsState(stStringEdit) == on) return;
    setState(stStringEdit, on);
    // As with the yes/no dialog, the purpose is set to 1 on entry and 0 on exit, so a more
    // specific one has to be assigned afterwards. The pending key is dropped in both directions,
    // so a key pressed before the dialog does not end up in its text.
    TextEntryPurpose = on ? 1 : 0;
    TypedKey = 0;
    // The rest prepares a new entry. The edit text is cleared on opening and not on closing, so
    // what the player typed can still be read after the state is left.
    if (!on) return;
    RegionNameIndex().Invalidate();
    EditText_.clear();
    TGameSim* sim = GameSim();
    TRenderer* renderer = TMain::Form().Renderer.get();
    // The current map view is kept only when the dialog opens over one of the lever screens and
    // both the game and the renderer exist; otherwise the earlier saved view remains.
    if (sim && renderer && IsInAnyLever()) sim->SavedMapView = renderer->RenderInfos.KeptView();
}

void TGameStatesHandler::SetScoreWin(bool on) {
    // Only the value 2 of this setting uses a registry window. With any other value the state is
    // switched without one, and a missing window does not block the entry.
    const bool windowed = Settings().inoHasORBComponents == 2;
    TGUIWindow* w = window(&TReg::GUIScoreWin);
    if (IsState(stScoreWin) == on || (on && windowed && !w)) return;
    CloseOthers(stScoreWin);
    setState(stScoreWin, on);
    // Every showing fills the window again from the model.
    if (on && windowed) w->Update();
}

void TGameStatesHandler::SetTutorWin(bool on) {
    const bool windowed = Settings().inoUseNewWindowsCW;
    TGUIWindow* w = window(&TReg::GUITutorWin);
    if (IsState(stTutorWin) == on || (on && windowed && !w)) return;
    // The army outliner stays open.
    CloseOthers(stArmyOutliner);
    setState(stTutorWin, on);
    // In the older window style the state change is all there is to do. In the new style a window
    // can be missing only on exit here, since the entry was refused above.
    if (!windowed || !w) return;
    if (on)
        w->Update();
    else
        w->Hide();
}

void TGameStatesHandler::SetWeather(bool on) {
    setState(stWeather, on);
}

void TGameStatesHandler::SetHostScale(bool on) {
    setState(stHostScale, on);
}

void TGameStatesHandler::SetCredits(bool on) {
    setState(stCredits, on);
}

// No other window is closed here, unlike in the score or tutor operations, so the progress display
// appears over whatever is open and leaves it in place when it ends.
void TGameStatesHandler::SetProgress(bool on) {
    const bool windowed = Settings().inoUseNewWindowsCW;
    TGUIWindow* w = window(&TReg::GUIProgress);
    if (IsState(stProgress) == on || (on && windowed && !w)) return;
    setState(stProgress, on);
    if (!windowed || !w) return;
    if (on)
        w->Update();
    else
        w->Hide();
}

void TGameStatesHandler::SetReplay(bool on) {
    // The option gate covers both directions: with inoReplay off, not even an exit does anything.
    if (!Settings().inoReplay || IsState(stReplay) == on) return;
    // Any active lever screen is left before the replay state changes, on entry and on exit alike.
    // The test matters because leaveLever is meant for a lever that is really on.
    for (const int32_t lever : {stMilitary, stEconomy, stDiplomacy})
        if (IsState(lever)) leaveLever(lever);
    SetTutorWin(false);
    TGameSim* sim = GameSim();
    setState(stReplay, on);
    if (on) {
        if (sim) sim->SetSelGroup(nullptr);
        return;
    }
    // Leaving the replay ends the session: the loaded replays are discarded and the player goes to
    // the main menu, not back to the screen the replay was started from.
    if (sim) sim->LoadedReplays.clear();
    ToState(stMainMenu);
}

void TGameStatesHandler::SetRegisterWin(bool on) {
    setState(stRegisterWin, on);
}

void TGameStatesHandler::SetMultiChEvt(bool on) {
    setState(stMultiChEvt, on);
}

// ---- Windows of the ledger and the economy -------------------------------------

void TGameStatesHandler::SetAssetsBalance(bool on) {
    TGUIWindow* w = window(&TReg::GUIAssetsBalance);
    if (IsState(stAssetsBalance) == on || (on && !w)) return;
    setState(stAssetsBalance, on);
    if (on) w->Update();
}

void TGameStatesHandler::SetLandTradeBox(bool on) {
    TGUIWindow* w = window(&TReg::GUILandTradeBox);
    if (IsState(stLandTradeBox) == on || (on && !w)) return;
    TGameSim* sim = GameSim();
    // Leaving is handled first and needs no window. The overlay it puts back was stored by the
    // matching entry, because the no-change test above stops an exit when the box was never
    // opened. For example, with MapFilter at 3 the entry stores 3 and sets 11, and the exit
    // returns it to 3.
    if (!on) {
        setState(stLandTradeBox, false);
        if (sim) sim->MapFilter = SavedMapOverlay;
        return;
    }
    // The ministry of industry stays open.
    CloseOthers(stMinistryIndus);
    // The player's overlay is kept only by an entry that opens the box, the
    // one the leaving gives back: a refused try leaves it as it is.
    if (sim && sim->GetSelRegion() && sim->SelRegionInLandTradeArea()) {
        SavedMapOverlay = sim->MapFilter;
        sim->MapFilter = 11;
        setState(stLandTradeBox, true);
        // Init runs last, when the selected region has been checked, the box's overlay is on and
        // the state is set. If the region test fails, the state is not entered and only the status
        // message appears; the windows closed by CloseOthers above stay closed.
        w->Init();
        return;
    }
    statusMessage(Localize("strNotOverLandArea"));
}

void TGameStatesHandler::SetResearchWin(bool on) {
    TGUIWindow* w = window(&TReg::GUIResearchWin);
    if (IsState(stResearchWin) == on || (on && !w)) return;
    if (on) CloseOthers(stResearchWin);
    setState(stResearchWin, on);
    if (on) {
        w->Update();
    } else {
        // The research tree belongs to this window: SetResearchTreeWin closes nothing when it
        // opens, so both can be on screen together, and the tree must not outlive the window it
        // was opened from.
        SetResearchTreeWin(false);
        reopenArmyOutliner();
    }
    SetLedger(false);
}

void TGameStatesHandler::SetSeaTradeBox(bool on) {
    setOwnWindow(stSeaTradeBox, on, &TReg::GUISeaTradeBox, TOnEntry::Update);
}

// Passes true for outlinerBack, so closing this window brings the army outliner back, which the
// sea trade box above does not ask for.
void TGameStatesHandler::SetPopulation(bool on) {
    setOwnWindow(stPopulation, on, &TReg::GUIPopulation, TOnEntry::Update, true);
}

void TGameStatesHandler::SetMPStatusWin(bool on) {
    // Without the status panel (the online service is built off) the state
    // only runs the game object's thread timer, which has no handler.
    if (IsState(stMPStatusWin) == on) return;
    setState(stMPStatusWin, on);
    if (TGameSim* sim = GameSim()) sim->SetThreadTimerEnabled(on);
    if (TGUIMultiplayerStatus* w = window(&TReg::GUIMultiplayerStatus); on && w) w->Init();
}

void TGameStatesHandler::SetNationalSum(bool on) {
    // Without the page's state (the economy rule off) the entry does
    // nothing.
    TGUIWindow* w = window(&TReg::GUINationalSum);
    if (IsState(stNationalSum) == on || (on && !w)) return;
    if (on) CloseOthers(stNationalSum);
    setState(stNationalSum, on);
    if (on) {
        w->Update();
    } else {
        reopenArmyOutliner();
    }
    SetLedger(false);
}

void TGameStatesHandler::SetMilitaryProd(bool on) {
    const int32_t screen = Settings().inoNewMilitaryProdScreen;
    // The setting picks the window: 1 the production window, 2 the reinforcement window. For any
    // other value there is no registry window, so w stays null and the state is entered without a
    // refresh. That is why the guard below demands a window only for 1 and 2, and why the entry
    // tests w again.
    TGUIWindow* w = screen == 1   ? window(&TReg::GUIMilitaryProd)
                    : screen == 2 ? window(&TReg::GUIReinforceReplace)
                                  : nullptr;
    if (IsState(stMilitaryProd) == on || (on && (screen == 1 || screen == 2) && !w)) return;
    if (on) {
        CloseOthers(stMilitaryProd);
        setState(stMilitaryProd, true);
        HideMsgWindows();
        if (w) w->Update();
    } else {
        setState(stMilitaryProd, false);
        reopenArmyOutliner();
        RestoreMsgWindows();
    }
    // Runs after the message windows were restored. If the ledger is still on at that point,
    // reopenMsgCat has refused, and the ledger's own exit makes the second attempt.
    SetLedger(false);
}

void TGameStatesHandler::SetMinistryIndus(bool on) {
    setOwnWindow(stMinistryIndus, on, &TReg::GUIMinistryIndustry, TOnEntry::Update);
}

void TGameStatesHandler::SetBattleLog(bool on) {
    setOwnWindow(stBattleLog, on, &TReg::GUIBattleLog, TOnEntry::Init);
}

void TGameStatesHandler::SetArmyOutliner(bool on) {
    // Without the outliner an entry is an exit.
    if (on && !Settings().inoArmyOutlinerDefined) on = false;
    // Only an entry is refused in the main menu; an exit must still work there, so that the state
    // can be cleared.
    if (on && IsMainMenu()) return;
    TGUIWindow* w = window(&TReg::GUIArmyOutliner);
    if (IsState(stArmyOutliner) == on || (on && !w)) return;
    setState(stArmyOutliner, on);
    // The state can be on while the window is not refreshed: with a status of 0 the outliner
    // counts as open but Update is not called. Other code must therefore not take the state alone
    // as proof that the window is filled.
    if (on && Settings().inoArmyOutlinerStatus > 0) w->Update();
}

void TGameStatesHandler::SetAirBattle(bool on) {
    setOwnWindow(stAirBattle, on, &TReg::GUIAirBattle, TOnEntry::Init);
}

void TGameStatesHandler::SetAirBombing(bool on) {
    // The air bombing report is the air battle window's.
    setOwnWindow(stAirBombing, on, &TReg::GUIAirBattle, TOnEntry::Init);
}

void TGameStatesHandler::SetOMBWarfare(bool on) {
    setOwnWindow(stOMBWarfare, on, &TReg::GUIOMBWarfare, TOnEntry::Nothing);
}

void TGameStatesHandler::SetNavBombard(bool on) {
    setOwnWindow(stNavBombard, on, &TReg::GUINavBombard, TOnEntry::Nothing);
}

// Shared body for windows that need nothing beyond being opened and closed. The entry kind says
// how the window is filled, and outlinerBack whether leaving brings the army outliner back.
// Leaving does not call Hide, so a window that must be hidden explicitly needs another helper or
// its own operation, as the diplomacy window has.
void TGameStatesHandler::setOwnWindow(int32_t state, bool on, TWindowField field, TOnEntry entry,
                                      bool outlinerBack) {
    TGUIWindow* w = window(field);
    if (IsState(state) == on || (on && !w)) return;
    // Others are closed only on entry. On exit the guard above lets a null window through, and the
    // function returns before w is used.
    if (on) CloseOthers(state);
    setState(state, on);
    if (!on) {
        if (outlinerBack) reopenArmyOutliner();
        return;
    }
    switch (entry) {
        case TOnEntry::Nothing:
            break;
        case TOnEntry::Update:
            w->Update();
            break;
        case TOnEntry::Init:
            w->Init();
            break;
        case TOnEntry::InitAndUpdate:
            w->Init();
            w->Update();
            break;
        case TOnEntry::Rebuild:
            // Built again from nothing every time.
            w->Shown = false;
            w->Update();
            break;
    }
}

// Shared body for windows that also push the message category window aside. Entry pairs
// HideMsgWindows with RestoreMsgWindows on exit, and both run only on a real change of state, so
// the pair stays balanced. The window gets either Init or Update, never both; hideOnLeave adds an
// explicit Hide on exit.
void TGameStatesHandler::setFullWindow(int32_t state, bool on, TWindowField field, bool init,
                                       bool hideOnLeave) {
    TGUIWindow* w = window(field);
    if (IsState(state) == on || (on && !w)) return;
    if (on) {
        // Must come before HideMsgWindows. Closing another window of this kind restores the
        // message windows, so the memory has to be taken after that; in the opposite order the
        // category window could reappear over the new window.
        CloseOthers(state);
        setState(state, true);
        HideMsgWindows();
        if (init)
            w->Init();
        else
            w->Update();
        return;
    }
    setState(state, false);
    RestoreMsgWindows();
    reopenArmyOutliner();
    if (hideOnLeave && w) w->Hide();
}

void TGameStatesHandler::SetWarmap(bool on) {
    setFullWindow(stWarmap, on, &TReg::GUIWarmap, false, true);
}

void TGameStatesHandler::SetWMReqs(bool on) {
    setOwnWindow(stWMReqs, on, &TReg::GUIWMReqs, TOnEntry::Update, true);
}

void TGameStatesHandler::SetWMCols(bool on) {
    setOwnWindow(stWMCols, on, &TReg::GUIWMCols, TOnEntry::Nothing);
}

// Uses the same state as SetWMCols but a different window. While either is open, entering through
// the other returns at the no-change test, and an exit through either one clears the state.
// setOpOf hands out SetWMCols for this state, so this operation is reached only by calling it
// directly.
void TGameStatesHandler::SetColonialWin(bool on) {
    TGUIWindow* w = window(&TReg::GUIColonialWin);
    if (IsState(stWMCols) == on || (on && !w)) return;
    CloseOthers(stWMCols);
    setState(stWMCols, on);
    // Filled on entry: otherwise it would show the last game's page until
    // its first click.
    if (on) w->Update();
}

void TGameStatesHandler::SetWMCommerce(bool on) {
    TGUIWindow* w = window(&TReg::GUIWMCommerce);
    if (IsState(stWMCommerce) == on || (on && !w)) return;
    if (on) CloseOthers(stWMCommerce);
    // The window is neither filled nor hidden here; the operation changes the state alone, and the
    // window test just prevents entering a state with nothing behind it.
    setState(stWMCommerce, on);
}

void TGameStatesHandler::SetGameOptions(bool on) {
    setFullWindow(stGameOptions, on, &TReg::GUIGameOptions, true, false);
}

// Works like setFullWindow with Update, except that on exit the outliner is reopened before the
// message windows.
void TGameStatesHandler::SetForcesList(bool on) {
    TGUIWindow* w = window(&TReg::GUIForcesList);
    if (IsState(stForcesList) == on || (on && !w)) return;
    if (on) {
        CloseOthers(stForcesList);
        setState(stForcesList, true);
        HideMsgWindows();
        w->Update();
        return;
    }
    setState(stForcesList, false);
    reopenArmyOutliner();
    RestoreMsgWindows();
}

void TGameStatesHandler::SetObjectives(bool on) {
    setFullWindow(stObjectives, on, &TReg::GUIObjectives, false, false);
}

void TGameStatesHandler::SetBackground(bool on) {
    setFullWindow(stBackground, on, &TReg::GUIBackground, false, false);
}

void TGameStatesHandler::SetHistory(bool on) {
    setOwnWindow(stHistory, on, &TReg::GUIHistory, TOnEntry::InitAndUpdate);
}

// Written out because this window has to be hidden on exit, which setOwnWindow does not do.
void TGameStatesHandler::SetGUIDiplomacy(bool on) {
    TGUIWindow* w = window(&TReg::GUIDiplomacy);
    if (IsState(stGUIDiplomacy) == on || (on && !w)) return;
    if (on) CloseOthers(stGUIDiplomacy);
    setState(stGUIDiplomacy, on);
    if (on)
        w->Update();
    else if (w)
        w->Hide();
}

void TGameStatesHandler::SetCrisisPlan(bool on) {
    setOwnWindow(stCrisisPlan, on, &TReg::GUICrisisPlan, TOnEntry::Rebuild);
}

void TGameStatesHandler::SetCrisisReport(bool on) {
    setOwnWindow(stCrisisReport, on, &TReg::GUICrisisReport, TOnEntry::Rebuild);
}

void TGameStatesHandler::SetResearchTreeWin(bool on) {
    TGUIWindow* w = window(&TReg::GUIResearchTreeWin);
    if (IsState(stResearchTreeWin) == on || (on && !w)) return;
    setState(stResearchTreeWin, on);
    if (on) w->Update();
}

void TGameStatesHandler::SetTopBarUpg(bool on) {
    // The gate stops exits as well as entries, so with the option off the state keeps whatever
    // value it has.
    if (!Settings().inoTopBarGUI) return;
    TGUIWindow* w = window(&TReg::GUITopBarUpg);
    if (on && !w) return;
    // Refreshed on every call, also when nothing changes.
    setState(stTopBarUpg, on);
    if (w) w->Update();
}

void TGameStatesHandler::SetStructuresInfoWin(bool on) {
    TGUIWindow* w = window(&TReg::GUIStructuresInfoWin);
    if (IsState(stStructuresInfoWin) == on || (on && !w)) return;
    CloseOthers(stStructuresInfoWin);
    setState(stStructuresInfoWin, on);
    if (!on) return;
    // Init comes before Update so that the refresh works on a window that has been set up for this
    // opening.
    w->Init();
    w->Update();
}

// ---- Main menu windows --------------------------------------------------------

void TGameStatesHandler::lockMenuWindow(int32_t state, bool on,
                                        std::unique_ptr<TGUIWindow> TOrbComponentManager::*field,
                                        bool refresh) {
    // Shared body for the windows over the main menu. Opening one locks the menu's buttons and
    // closing it unlocks them, so the menu behind cannot be used meanwhile. The no-change test
    // keeps the lock and unlock calls paired. With refresh false, the window gets neither Update
    // nor UnInit and only the locking is done.
    TGUIWindow* w = window(field);
    // The replay chooser's form opens without its window too; entering
    // never calls a window that does not exist.
    const bool needsWindow = state != stGUILoadReplay;
    if (IsState(state) == on || (on && needsWindow && !w)) return;
    TGUIWindow* menu = window(&TReg::GUIMainMenu);
    setState(state, on);
    if (on) {
        if (menu) menu->LockButtons();
        // The earlier file choice is reset before the refresh below, so the new list is not drawn
        // with a selection from a previous opening. Only the scenario and saved game lists do
        // this.
        if ((state == stGUINewScen || state == stGUILoadGame))
            if (TGameSim* sim = GameSim()) sim->SelectedFileUID = -1;
        if (refresh && w) w->Update();
        return;
    }
    // Leaving a list window ends its round: the next entry starts afresh.
    if (refresh && w) w->UnInit();
    if (menu) menu->UnlockButtons();
}

void TGameStatesHandler::SetGUINewScen(bool on) {
    lockMenuWindow(stGUINewScen, on, &TReg::GUINewScen, true);
}

void TGameStatesHandler::SetGUILoadGame(bool on) {
    lockMenuWindow(stGUILoadGame, on, &TReg::GUILoadGame, true);
}

void TGameStatesHandler::SetGUIMenuOptions(bool on) {
    lockMenuWindow(stGUIMenuOptions, on, &TReg::GUIMenuOptions, true);
}

void TGameStatesHandler::SetGUIQuitDialog(bool on) {
    lockMenuWindow(stGUIQuitDialog, on, &TReg::GUIQuitDialog, false);
}

void TGameStatesHandler::SetGUICredits(bool on) {
    lockMenuWindow(stGUICredits, on, &TReg::GUICredits, false);
}

void TGameStatesHandler::SetGUILoadReplay(bool on) {
    // Also blocks an exit when replays are not allowed, which is harmless as long as the option
    // does not change while the chooser is open, because the entry was blocked too.
    if (!Settings().inoCanUseReplay) return;
    lockMenuWindow(stGUILoadReplay, on, &TReg::GUILoadReplay, true);
}

// ---- Message windows ------------------------------------------------------------

void TGameStatesHandler::SetGUIMsgBar(bool on) {
    TGUIWindow* w = window(&TReg::GUIMsgBar);
    if (IsState(stGUIMsgBar) == on || (on && !w)) return;
    setState(stGUIMsgBar, on);
    showHide(w, on);
}

void TGameStatesHandler::SetGUIMsgCat(bool on) {
    TGUIWindow* w = window(&TReg::GUIMsgCat);
    if (IsState(stGUIMsgCat) == on || (on && !w)) return;
    // The category window replaces the message bar, so the bar goes first. Closing the category
    // window does not bring the bar back; restoreAfterPanel and RestoreMsgWindows do that.
    if (on) SetGUIMsgBar(false);
    setState(stGUIMsgCat, on);
    showHide(w, on);
    // The icons are refreshed on both opening and closing, whatever their own state is, as long as
    // their window exists.
    if (TGUIWindow* icons = window(&TReg::GUIMsgIcons)) icons->Update();
}

void TGameStatesHandler::SetGUIMsgDetail(bool on) {
    TGUIWindow* w = window(&TReg::GUIMsgDetail);
    if (IsState(stGUIMsgDetail) == on || (on && !w)) return;
    setState(stGUIMsgDetail, on);
    showHide(w, on);
}

void TGameStatesHandler::SetGUIMsgIcons(bool on) {
    TGUIWindow* w = window(&TReg::GUIMsgIcons);
    if (IsState(stGUIMsgIcons) == on || (on && !w)) return;
    setState(stGUIMsgIcons, on);
    showHide(w, on);
}

// ---- Bars and side panels of the new windows ------------------------------------

void TGameStatesHandler::setBar(int32_t state, bool on,
                                std::unique_ptr<TGUIWindow> TOrbComponentManager::*field) {
    // These bars belong to the new window style only; with it off, the call does nothing in either
    // direction.
    if (!Settings().inoUseNewWindowsCW) return;
    TGUIWindow* w = window(field);
    if (IsState(state) == on || (on && !w)) return;
    setState(state, on);
    showHide(w, on);
}

void TGameStatesHandler::SetGUITooltip(bool on) {
    // Placed beside the mouse by its refresh.
    setBar(stGUITooltip, on, &TReg::GUITooltip);
}

void TGameStatesHandler::SetGUITopLeft(bool on) {
    setBar(stGUITopLeft, on, &TReg::GUITopLeft);
}

void TGameStatesHandler::SetGUITopRight(bool on) {
    setBar(stGUITopRight, on, &TReg::GUITopRight);
}

void TGameStatesHandler::SetGUIBottomLeft(bool on) {
    setBar(stGUIBottomLeft, on, &TReg::GUIBottomLeft);
}

// Besides direct calls, the stack and recruit panels open and close the inspector as part of their
// own operations, so its state can change without a call aimed at it.
void TGameStatesHandler::SetGUIInspector(bool on) {
    setBar(stGUIInspector, on, &TReg::GUIInspector);
}

void TGameStatesHandler::SetGUIStackPanel(bool on) {
    if (!Settings().inoUseNewWindowsCW) return;
    TGUIWindow* w = window(&TReg::GUIStackPanel);
    if (IsState(stGUIStackPanel) == on || (on && !w)) return;
    setState(stGUIStackPanel, on);
    if (on) {
        // No unit clicked: the inspector describes the whole stack.
        w->ClickedUnit = false;
        w->Update();
    } else {
        if (w) w->Hide();
        // The combined units window goes with the stack panel, so it is closed when the panel is
        // left.
        SetGUICombiUnits(false);
    }
    // The inspector follows the stack panel in both directions. Any operation that closes the
    // stack panel and still wants the inspector must therefore open it afterwards, as
    // SetGUIRecruitPanel does.
    SetGUIInspector(on);
}

void TGameStatesHandler::SetGUIStructuresPanel(bool on) {
    if (!Settings().inoUseNewWindowsCW) return;
    TGUIWindow* w = window(&TReg::GUIStructuresPanel);
    if (IsState(stGUIStructuresPanel) == on || (on && !w)) return;
    setState(stGUIStructuresPanel, on);
    if (on) {
        w->Update();
        // The panels exclude one another, and they must be closed before the message windows. If
        // the recruit panel was open, its exit runs restoreAfterPanel, which opens the category
        // window or the bar and icons again; the calls below then close them. In the opposite
        // order they would stay visible beside this panel.
        SetGUIRecruitPanel(false);
        SetGUIDecisionsPanel(false);
        SetGUIStackPanel(false);
        SetGUIInspector(false);
        SetGUIMsgBar(false);
        SetGUIMsgIcons(false);
        SetGUIMsgCat(false);
        SetGUIMsgDetail(false);
        return;
    }
    if (w) w->Hide();
    restoreAfterPanel();
}

void TGameStatesHandler::SetGUIRecruitPanel(bool on) {
    if (!Settings().inoUseNewWindowsCW) return;
    TGUIWindow* w = window(&TReg::GUIRecruitPanel);
    if (IsState(stGUIRecruitPanel) == on || (on && !w)) return;
    setState(stGUIRecruitPanel, on);
    if (on) {
        w->Update();
        SetGUIStructuresPanel(false);
        SetGUIDecisionsPanel(false);
        SetGUIStackPanel(false);
        SetGUIMsgBar(false);
        SetGUIMsgIcons(false);
        SetGUIMsgCat(false);
        SetGUIMsgDetail(false);
        CloseOthers(0);
        // Must stay last. Closing the stack panel above also closes the inspector, so opening it
        // any earlier would lose it whenever the player came from a stack.
        SetGUIInspector(true);
        return;
    }
    if (w) {
        w->Hide();
        // The selection is dropped with the panel, so the next opening does not start from units
        // picked for an earlier order.
        w->ClearSelection();
    }
    restoreAfterPanel();
    // The recruit panel opened the inspector itself, so it has to close it too. The structures and
    // decisions panels do not, as they close the inspector on entry.
    SetGUIInspector(false);
}

void TGameStatesHandler::SetGUIDecisionsPanel(bool on) {
    if (!Settings().inoUseNewWindowsCW) return;
    TGUIWindow* w = window(&TReg::GUIDecisionsPanel);
    if (IsState(stGUIDecisionsPanel) == on || (on && !w)) return;
    setState(stGUIDecisionsPanel, on);
    if (on) {
        w->Update();
        SetGUIStructuresPanel(false);
        SetGUIRecruitPanel(false);
        SetGUIStackPanel(false);
        SetGUIInspector(false);
        SetGUIMsgBar(false);
        SetGUIMsgIcons(false);
        SetGUIMsgCat(false);
        SetGUIMsgDetail(false);
        // As in the recruit panel, the remaining windows are closed on entry too, after the panels
        // and the message windows have been dealt with.
        CloseOthers(0);
        return;
    }
    if (w) w->Hide();
    restoreAfterPanel();
}

// ---- Lists, battle windows and dialogs -------------------------------------------

void TGameStatesHandler::SetGUIUnitsList(bool on) {
    setOwnWindow(stGUIUnitsList, on, &TReg::GUIUnitsList, TOnEntry::Update, true);
}

void TGameStatesHandler::SetGUIRegionsList(bool on) {
    TGUIWindow* w = window(&TReg::GUIRegionsList);
    if (IsState(stGUIRegionsList) == on || (on && !w)) return;
    // Runs on exit as well as entry. On entry it also has to precede HideMsgWindows, so that any
    // message windows restored by a closing window are counted in the memory.
    CloseOthers(stGUIRegionsList);
    setState(stGUIRegionsList, on);
    if (on) {
        HideMsgWindows();
        w->Init();
        w->Update();
    } else {
        RestoreMsgWindows();
    }
}

void TGameStatesHandler::SetGUIBattlePlanner(bool on) {
    TGUIWindow* w = window(&TReg::GUIBattlePlanner);
    if (IsState(stGUIBattlePlanner) == on || (on && !w)) return;
    CloseOthers(stGUIBattlePlanner);
    setState(stGUIBattlePlanner, on);
    if (on) {
        w->Init();
        w->Update();
    } else if (w) {
        // The window test is needed on this branch only: an entry without a window was refused
        // above, but an exit may find none.
        w->Hide();
    }
}

void TGameStatesHandler::SetGUIAdvBattleReport(bool on) {
    TGUIWindow* report = window(&TReg::GUIAdvBattleReport);
    TGUIWindow* summary = window(&TReg::GUIBattleSummary);
    // There is no no-change test in this operation. An exit clears both states and then hides and
    // resets whichever windows exist, so it does not matter which of the two was showing.
    if (!on) {
        setState(stGUIAdvBattleReport, false);
        setState(stGUIBattleSummary, false);
        for (TGUIWindow* w : {report, summary})
            if (w) {
                w->Hide();
                w->UnInit();
            }
        return;
    }
    // The report's flag names the window a battle opens in (the summary
    // when there is no report to hold it); each opening refills it.
    const bool toSummary = report ? report->ShowSummary : true;
    TGUIWindow* shown = toSummary ? summary : report;
    // Leaves before any state is changed when the chosen window does not exist. Otherwise exactly
    // one of the two states ends up on: with ShowSummary true the summary state is set and the
    // report state is cleared, and with it false the reverse.
    if (!shown) return;
    setState(stGUIBattleSummary, toSummary);
    setState(stGUIAdvBattleReport, !toSummary);
    shown->Update();
}

void TGameStatesHandler::SetGUICombiUnits(bool on) {
    TGUIWindow* w = window(&TReg::GUICombiUnits);
    if (IsState(stGUICombiUnits) == on || (on && !w)) return;
    setState(stGUICombiUnits, on);
    showHide(w, on);
}

void TGameStatesHandler::SetGUIStatusMsg(bool on) {
    TGUIWindow* w = window(&TReg::GUIStatusMsg);
    if (IsState(stGUIStatusMsg) == on || (on && !w)) return;
    setState(stGUIStatusMsg, on);
    // Its title is the game object's status text.
    if (on) w->Update();
}

void TGameStatesHandler::SetGUIAITakeOver(bool on) {
    TGUIWindow* w = window(&TReg::GUIAITakeOver);
    if (IsState(stGUIAITakeOver) == on || (on && !w)) return;
    setState(stGUIAITakeOver, on);
    showHide(w, on);
}

// Shared body for the dialogs with a text field. The purpose tells the text entry what the typed
// text is for; a negative one, as for the user path, leaves TextEntryPurpose as it is. EditText_
// is not cleared on entry, so text placed there beforehand is still present when Update fills the
// dialog.
void TGameStatesHandler::setNamingDialog(int32_t state, bool on,
                                         std::unique_ptr<TGUIWindow> TOrbComponentManager::*field,
                                         int32_t purpose) {
    TGUIWindow* w = window(field);
    if (IsState(state) == on || (on && !w)) return;
    setState(state, on);
    if (on) {
        // Set before Update, so the refresh already sees the purpose of this opening.
        if (purpose >= 0) TextEntryPurpose = static_cast<uint8_t>(purpose);
        // The region names are searched through an index made afresh for
        // each opening.
        RegionNameIndex().Invalidate();
        w->Update();
        return;
    }
    if (w) w->Hide();
    // Purpose and text are wiped on exit, unlike in SetStringEdit, where the text survives.
    // Whoever needs the typed name must take it before closing the dialog.
    TextEntryPurpose = 0;
    EditText_.clear();
    // A character typed but not taken (the confirmations take none) must
    // not reach the next dialog.
    TypedKey = 0;
}

void TGameStatesHandler::SetGUIRegionFinder(bool on) {
    setNamingDialog(stGUIRegionFinder, on, &TReg::GUIRegionFinder, 9);
}

void TGameStatesHandler::SetGUIRenameGame(bool on) {
    setNamingDialog(stGUIRenameGame, on, &TReg::GUIRenameGame, 4);
}

void TGameStatesHandler::SetGUIRenameGroup(bool on) {
    setNamingDialog(stGUIRenameGroup, on, &TReg::GUIRenameGroup, 10);
}

void TGameStatesHandler::SetGUIChangeUserPath(bool on) {
    setNamingDialog(stGUIChangeUserPath, on, &TReg::GUIChangeUserPath, -1);
}

void TGameStatesHandler::SetGUINameNewGame(bool on) {
    setNamingDialog(stGUINameNewGame, on, &TReg::GUINameNewGame, 8);
}

void TGameStatesHandler::SetGUICustomReport(bool on) {
    if (!Settings().inoCustomReports) return;
    TGUIWindow* w = window(&TReg::GUICustomReport);
    if (IsState(stGUICustomReport) == on || (on && !w)) return;
    setState(stGUICustomReport, on);
    if (on) {
        w->Update();
        return;
    }
    // The report kind lasts for one opening only; clearing it on exit keeps the next report from
    // starting with the old kind.
    CustomReportKind = 0;
    if (w) w->Hide();
}

void TGameStatesHandler::SetGUIAllyRequest(bool on) {
    TGameSim* sim = GameSim();
    // Without an active ally the entry is simply dropped and an open dialog stays as it is. The
    // diplomacy check below acts differently: with a mode of 1 or less the call becomes an exit
    // and closes an open dialog. A plain exit passes both tests.
    if (on && !(sim && sim->PlayerHasActiveAlly())) return;
    // Without the diplomacy mode an entry is an exit.
    if (on && Settings().rulDiplomacyMode <= 1) on = false;
    TGUIWindow* w = window(&TReg::GUIAllyRequest);
    if (IsState(stGUIAllyRequest) == on || (on && !w)) return;
    CloseOthers(stGUIAllyRequest);
    setState(stGUIAllyRequest, on);
    if (on) {
        w->Init();
        w->Update();
        // The outliner is closed after the dialog is filled, and the exit below brings it back if
        // the settings still allow it.
        SetArmyOutliner(false);
        return;
    }
    if (w) w->Hide();
    reopenArmyOutliner();
}

// The front end's side of the seam the game object and the turn layer
// call (game/UFrontService.h): the state set, the screens and buttons, the
// catalogue's sounds, the status line, the window registry and the game
// object's thread timer.
#include "shell/UFrontServiceShell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/ULocalize.h"
#include "foundation/UPresentationRandom.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "gui/UGUILoadGame.h"
#include "gui/UGUIMsgCat.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "shell/UButtonDef.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimParticles.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UThreadTimer.h"

// State numbers cross this seam as plain integers and go to the state set untranslated, so both
// lists must agree value for value. A mismatch stops the build here instead of opening the wrong
// screen at run time.
static_assert(FrontStateYesNoDialog == stYesNoDialog);
static_assert(FrontStateHostScale == stHostScale &&
              FrontStateGUIBattlePlanner == stGUIBattlePlanner);
// The lever states are also used as a range, so its two ends are pinned as well as the single
// levers.
static_assert(FrontStateLeverFirst == stMilitary && FrontStateLeverLast == stSocial);
static_assert(FrontStateMilitary == stMilitary && FrontStateEconomy == stEconomy &&
              FrontStateDiplomacy == stDiplomacy);
static_assert(FrontStateFactionPick == stFactionPick && FrontStateFilePick == stFilePick);
static_assert(FrontStateArmyOutliner == stArmyOutliner);
static_assert(FrontStateGUIMsgBar == stGUIMsgBar && FrontStateGUIMsgCat == stGUIMsgCat &&
              FrontStateGUIMsgDetail == stGUIMsgDetail && FrontStateGUIMsgIcons == stGUIMsgIcons);
static_assert(FrontStateGUIStackPanel == stGUIStackPanel &&
              FrontStateGUIInspector == stGUIInspector &&
              FrontStateGUIStructuresPanel == stGUIStructuresPanel &&
              FrontStateGUIRecruitPanel == stGUIRecruitPanel &&
              FrontStateGUIDecisionsPanel == stGUIDecisionsPanel);
static_assert(FrontStateGUICustomReport == stGUICustomReport &&
              FrontStateGUIAllyRequest == stGUIAllyRequest);
static_assert(FrontStateMainMenu == stMainMenu && FrontStateModelDetail == stModelDetail &&
              FrontStateOptions == stOptions && FrontStateLedger == stLedger &&
              FrontStateStringEdit == stStringEdit && FrontStateCredits == stCredits &&
              FrontStateProgress == stProgress && FrontStateReplay == stReplay &&
              FrontStateForcesList == stForcesList);
static_assert(FrontStateGUIDiplomacy == stGUIDiplomacy);
static_assert(FrontStateMPStatusWin == stMPStatusWin);
static_assert(FrontStateBattleReport == stBattleReport && FrontStateEvtWindow == stEvtWindow &&
              FrontStateScoreWin == stScoreWin && FrontStateTutorWin == stTutorWin &&
              FrontStateMultiChEvt == stMultiChEvt && FrontStateAirBattle == stAirBattle &&
              FrontStateCrisisPlan == stCrisisPlan && FrontStateCrisisReport == stCrisisReport &&
              FrontStateGUIAdvBattleReport == stGUIAdvBattleReport &&
              FrontStateGUIBattleSummary == stGUIBattleSummary &&
              FrontStateGUIAITakeOver == stGUIAITakeOver);

namespace {

// Adapter between the game side and the window's objects. Apart from the timer it holds no state:
// the front end, button list, registry, sound library and game are looked up again on every call,
// because any of them may be absent. An absent one gives a neutral answer (false, 0, -1 or an
// empty string) or makes the call do nothing.
class TShellFrontService final : public TFrontService {
public:
    bool IsState(int32_t state) override { return GameStates().IsState(state); }
    void ToState(int32_t state) override { GameStates().ToState(state); }
    void OutState(int32_t state) override { GameStates().OutState(state); }
    void SetYesNoPurpose(uint8_t purpose) override { GameStates().YesNoPurpose = purpose; }
    uint8_t YesNoPurpose() override { return GameStates().YesNoPurpose; }
    // Gives -1 without a front end, a value ButtonUID tests for before it searches.
    int32_t ScreenUID(const std::string& name) override {
        const TFrontEnd* fe = FrontEnd();
        return fe ? fe->GetUIDByName(name) : -1;
    }
    // Two steps: the screen's name gives the parent UID, then the button is searched below that
    // parent by its up action. An unresolved screen returns early, so -1 is never used as a
    // parent.
    int32_t ButtonUID(const std::string& screen, const std::string& action) override {
        const TListButtons* buttons = ListButtons();
        const int32_t parent = ScreenUID(screen);
        if (!buttons || parent == -1) return -1;
        return buttons->GetUIDFromAction(parent, action, bmUpAction);
    }
    // Goes through ButtonUID and then translates the hint. An unknown screen, an unknown action or
    // a missing button list gives an empty string.
    std::string ButtonHint(const std::string& screen, const std::string& action) override {
        const TListButtons* buttons = ListButtons();
        const int32_t uid = ButtonUID(screen, action);
        return buttons && uid != -1 ? Localize(buttons->GetHint(uid)) : std::string();
    }
    void PlaySound(const std::string& alias) override {
        if (TMediaLibrarian* media = MediaLibrarian()) media->PlaySound(alias);
    }
    void StatusLine(const std::string& text, int32_t durationMs) override {
        if (TGameSim* sim = GameSim()) sim->SetStatusMessage(text, durationMs);
    }
    // Walks the registry's table, which pairs each window name with a pointer to the registry
    // member holding that window. The result is true only if a window was really updated: no
    // registry, an unknown name and a window not yet made all give false.
    bool RefreshWindow(const std::string& window) override {
        TOrbComponentManager* reg = OrbComponents();
        if (!reg) return false;
        for (const TOrbComponentManager::TWindowField& f : TOrbComponentManager::Windows())
            if (window == f.Name) {
                // The pointer is only borrowed for this call; the registry keeps ownership.
                TGUIWindow* w = (reg->*f.Field).get();
                if (!w) return false;
                w->Update();
                return true;
            }
        return false;
    }
    std::string ButtonAction(int32_t uid) override {
        // Most clicks are on things that are no buttons: quiet.
        const TListButtons* buttons = ListButtons();
        const TButtonDef* button = buttons ? buttons->Find(uid) : nullptr;
        return button ? button->UpAction : std::string();
    }
    bool CancelScreenOf(int32_t buttonUID) override { return GameStates().Cancel(buttonUID); }
    void ResetScrollPositions() override {
        if (TFrontEnd* fe = FrontEnd()) fe->ResetScrollPositions();
    }
    int32_t ButtonState(int32_t uid) override { return GetButtonState(uid); }
    void SetArmyOutliner(bool on) override { GameStates().SetArmyOutliner(on); }
    void SetScrollPos(const std::string& screen, int32_t pos) override {
        TFrontEnd* fe = FrontEnd();
        TFrontEndDef* def = fe ? fe->GetFEDByUID(fe->GetUIDByName(screen), false) : nullptr;
        if (def) def->SetScrollPos(pos);
    }
    int32_t ScrollPos(const std::string& screen) override {
        TFrontEnd* fe = FrontEnd();
        const TFrontEndDef* def = fe ? fe->GetFEDByUID(fe->GetUIDByName(screen), false) : nullptr;
        return def ? def->ScrollPos : 0;
    }
    int32_t ButtonParent(int32_t uid) override {
        const TListButtons* buttons = ListButtons();
        const TButtonDef* button = buttons ? buttons->Find(uid) : nullptr;
        return button ? button->ParentUID : -1;
    }
    // Reads the scroll position, the number of rows and the rows per page of a list screen in one
    // call.
    bool ScreenList(int32_t screenUID, int32_t& pos, int32_t& items, int32_t& page) override {
        TFrontEnd* fe = FrontEnd();
        const TFrontEndDef* def = fe ? fe->GetFEDByUID(screenUID, false) : nullptr;
        // Cleared before the screen is tested, so a caller that ignores the false result still
        // reads zeros and not leftovers.
        pos = items = page = 0;
        if (!def) return false;
        pos = def->ScrollPos;
        // A screen with a Contents callback is counted live, and the stored count serves only when
        // none is set. With a callback returning 12 and ItemCount at 5, items becomes 12.
        items = def->Contents ? def->Contents() : def->ItemCount;
        page = def->Capacity;
        return true;
    }
    void SetScreenScrollPos(int32_t screenUID, int32_t pos) override {
        TFrontEnd* fe = FrontEnd();
        if (TFrontEndDef* def = fe ? fe->GetFEDByUID(screenUID, false) : nullptr)
            def->SetScrollPos(pos);
    }
    bool IsMilitarySubState() override { return GameStates().IsMilitarySubState(); }
    // The leading :: picks the global function. Without it the member would call itself without
    // end.
    int32_t PresentationDice(int32_t n) override { return ::PresentationDice(n); }
    bool ScreenPoint(int32_t screenUID, int32_t index, int32_t& x, int32_t& y) override {
        x = y = 0;
        const TFrontEnd* fe = FrontEnd();
        const TFrontEndDef* def = fe ? fe->GetFEDByUID(screenUID, false) : nullptr;
        // Valid indexes run from 0 to Count() - 1. With three points, index 3 returns false and
        // leaves x and y at 0.
        if (!def || index < 0 || index >= def->VariousCoo.Count()) return false;
        def->GetVariousCoo(index, x, y);
        return true;
    }
    int32_t CurrentLever() override { return GameStates().CurrentLever(); }
    std::string ScreenPurpose(const std::string& screen) override {
        TFrontEnd* fe = FrontEnd();
        const TFrontEndDef* def = fe ? fe->GetFEDByUID(fe->GetUIDByName(screen), false) : nullptr;
        return def ? def->CallerFlow : std::string();
    }
    int32_t EditAction() override { return GameStates().TextEntryPurpose; }
    void SetEditAction(int32_t action) override {
        // The purpose is stored in one byte, so the value is clamped first: 300 is kept as 255 and
        // -5 as 0, where a bare cast would wrap them round to 44 and 251.
        GameStates().TextEntryPurpose = static_cast<uint8_t>(std::clamp(action, 0, 255));
    }
    std::string EditText() override { return GameStates().GetEditText(); }
    void SetEditText(const std::string& text) override { GameStates().SetEditText(text); }
    // The military lever's first page lists the selected stack's units and
    // the economy lever's the selected structure's rows: each needs that
    // selection.
    bool LeverNeedsSelection() override {
        const TGameStatesHandler& states = GameStates();
        const TGameSim* sim = GameSim();
        // A sub-page of the military lever needs no selection of its own, so this test must come
        // before the one on the lever itself.
        if (states.IsMilitarySubState()) return false;
        // True means that the selection is missing. A missing game counts as nothing selected, so
        // the military lever's first page then gives true as well.
        return (states.IsMilitary() && !(sim && sim->GetSelGroup())) ||
               (states.IsEconomy() && !(sim && sim->GetSelStructure()));
    }
    void MarkLeverAgain(int32_t lever) override { GameStates().SetSubStateFor(lever); }
    // A button's sound is a number of the catalogue or an alias; "-1" and
    // anything else play nothing.
    void PlayButtonSound(int32_t uid) override {
        const TListButtons* buttons = ListButtons();
        const TButtonDef* button = buttons ? buttons->Find(uid) : nullptr;
        TMediaLibrarian* media = MediaLibrarian();
        // An empty sound ends here, so the first character read below always belongs to real text.
        if (!button || !media || button->ClickSound.empty()) return;
        const std::string& sound = button->ClickSound;
        // The dollar sign marks an alias, which is passed on whole, sign included. Any other text
        // is tried as a number.
        if (sound[0] == '$') {
            media->PlaySound(sound);
            return;
        }
        // The fallback of -1 sends text that is no number down the same silent path as a written
        // "-1", while "12" plays entry 12 of the catalogue.
        const int32_t index = StrToIntSafe(sound, true, -1);
        if (index >= 0) media->PlaySoundByIndex(index);
    }
    void SetScreenCaller(const std::string& screen, const std::string& caller,
                         const std::string& flow) override {
        TFrontEnd* fe = FrontEnd();
        TFrontEndDef* def = fe ? fe->GetFEDByUID(fe->GetUIDByName(screen), false) : nullptr;
        // A screen definition can only have been found through the front end, so fe needs no test
        // of its own here. The caller is handed over as a UID, the flow as text.
        if (def) def->SetCaller(fe->GetUIDByName(caller), flow);
    }
    // Brings the windows into line with a finished turn. Each window is tested by itself, so one
    // that was never made does not keep the others from being refreshed.
    void TurnResolved() override {
        TOrbComponentManager* reg = OrbComponents();
        if (!reg) return;
        if (reg->GUIArmyOutliner) reg->GUIArmyOutliner->ClearGroups();
        // A cast from a null pointer gives null, so this one test covers both a window not made
        // and one of another type.
        if (auto* list = dynamic_cast<TGUIMsgCat*>(reg->GUIMsgCat.get())) list->SetScrollPos(0);
        if (reg->GUIMsgIcons) reg->GUIMsgIcons->Update();
        if (reg->GUIMsgBar) reg->GUIMsgBar->Update();
    }
    void OpenMultiChoice(int32_t actorUID, const std::string& entry) override {
        OpenMultiChoiceWindow(actorUID, entry);
    }
    // Entering resets the entry; the action and the preset text follow.
    void OpenStringEdit(int32_t action, const std::string& text) override {
        TGameStatesHandler& states = GameStates();
        states.ToState(stStringEdit);
        // The state set may not have entered the state. The purpose and the text are then left
        // alone, so they cannot alter an entry that was never opened.
        if (!states.IsState(stStringEdit)) return;
        states.TextEntryPurpose = static_cast<uint8_t>(action);
        states.SetEditText(text);
    }
    // The loop ends and the window's destroy path follows, as after a
    // confirmed close.
    bool ValidateLoadChoice(const std::string& choice) override {
        TOrbComponentManager* reg = OrbComponents();
        if (!reg || !reg->GUILoadGame) return false;
        // The field holds the browser whenever the registry made one.
        auto* browser = dynamic_cast<TGUILoadGame*>(reg->GUILoadGame.get());
        // False also when the field holds a window of another type, so the caller cannot tell that
        // from a refused choice.
        return browser && browser->OnValidateChoice(choice);
    }
    // Only raises the flag and returns, so the caller's own code still runs on after this call.
    void EndProgram() override { TMain::Form().Quit = true; }
    void SpawnMapParticle(int32_t defUID, int32_t depth, int32_t x, int32_t y, int32_t low,
                          int32_t high) override {
        // Without a game there is no particle list to add to, and the request is dropped.
        if (const TGameSim* sim = GameSim())
            ::SpawnMapParticle(GameParticles(*sim).General, defUID, depth, x, y, low, high);
    }
    // No handler is bound while the online service is built off.
    void ThreadTimerEnabled(bool enabled, int32_t interval) override {
        // The interval is set before the timer is switched on, so that it does not start with the
        // old one. When switching off, the interval passed in is ignored and the earlier one
        // stays.
        if (enabled) timer_.SetInterval(interval);
        timer_.SetEnabled(enabled);
    }
    // Not part of the seam's interface; SetShellThreadTimerEvent reaches it by casting to this
    // class.
    void SetThreadTimerEvent(std::function<void()> event) {
        // An empty event must clear the handler. Wrapped in the lambda it would look like a bound
        // handler and throw std::bad_function_call at the first tick.
        if (event)
            timer_.OnTimer = [event = std::move(event)](TThreadTimer&) { event(); };
        else
            timer_.OnTimer = nullptr;
    }
    void ResetWindowsAfterLoad() override {
        if (TOrbComponentManager* reg = OrbComponents()) reg->UnInitDynComponents();
    }
    // The text is both input and output: it comes in as read and is replaced only when needed.
    // True means the registry was there to ask, not that the text changed.
    bool ForcedComponentsText(std::string& text) override {
        const TOrbComponentManager* reg = OrbComponents();
        if (!reg) return false;
        std::string forced;
        reg->GetForcedComponents(forced);
        // Nothing forced now and nothing in the text as read: the text stays
        // as read, as it does without windows, so that a turn saved in a
        // window writes what background hosting writes.
        const bool namedForced = text.find("|HIDDEN|") != std::string::npos ||
                                 text.find("|DISABLED|") != std::string::npos;
        // The second condition covers components that were forced when the text was read but no
        // longer are. A text still naming |HIDDEN| is then replaced by the present state, so the
        // old force is not written out again.
        if (forced != TOrbComponentManager::NoForcedComponents || namedForced) text = forced;
        return true;
    }
    void ApplyForcedComponents(const std::string& text) override {
        if (TOrbComponentManager* reg = OrbComponents()) reg->SetForcedComponents(text);
    }
    void ClearForcedComponents() override {
        if (TOrbComponentManager* reg = OrbComponents()) reg->FlushForcedComponents();
    }

private:
    // Lives and ends with this service, and so does the handler bound to it.
    TThreadTimer timer_;
};

}  // namespace

// Hands ownership to the seam. Each install brings a new timer with no handler, so an event bound
// to an earlier service has to be bound again.
void InstallShellFrontService() {
    InstallFrontService(std::make_unique<TShellFrontService>());
}

void SetShellThreadTimerEvent(std::function<void()> event) {
    // With another service installed the cast gives null and the event is dropped, not kept for a
    // later install.
    if (auto* shell = dynamic_cast<TShellFrontService*>(&FrontService()))
        shell->SetThreadTimerEvent(std::move(event));
}

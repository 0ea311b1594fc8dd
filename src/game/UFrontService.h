// What the game object and the turn layer ask of the front end: the
// user-interface states tested, entered and left, the purpose of the open
// question, screen UIDs by name, button UIDs and hints by action, sounds by
// alias, status lines, window refreshes, the buttons' actions, the screens'
// scroll positions, the game object's thread timer and the end of the
// program. The front end installs its own
// implementation when the window opens; until then, and always in
// background hosting and the engine's tests, the headless one answers: it
// records every call and does nothing else, so a turn resolved behind a
// window and one resolved without run the same code on the same state.
// Cursors stay with the view service (game/UViewService.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The state set's number of the yes/no question (the front end checks that
// it matches its own table).
inline constexpr int32_t FrontStateYesNoDialog = 18;
// The states the selection tests, enters and leaves: the six levers (2 to
// 7), the pickers, the army outliner and the panels of the newer windows.
inline constexpr int32_t FrontStateLeverFirst = 2, FrontStateLeverLast = 7;
inline constexpr int32_t FrontStateMilitary = 2, FrontStateEconomy = 3, FrontStateDiplomacy = 6;
inline constexpr int32_t FrontStateFactionPick = 8, FrontStateFilePick = 9;
inline constexpr int32_t FrontStateArmyOutliner = 46;
inline constexpr int32_t FrontStateGUIMsgBar = 73, FrontStateGUIMsgCat = 74,
                         FrontStateGUIMsgDetail = 75, FrontStateGUIMsgIcons = 76;
inline constexpr int32_t FrontStateGUIStackPanel = 81, FrontStateGUIInspector = 82,
                         FrontStateGUIStructuresPanel = 83, FrontStateGUIRecruitPanel = 84,
                         FrontStateGUIDecisionsPanel = 85;
inline constexpr int32_t FrontStateGUICustomReport = 99, FrontStateGUIAllyRequest = 100;
// The windows the interface's commands open: the main menu, the model
// detail, the options, the ledger, the text entry, the credits, the
// progress window and the forces list.
inline constexpr int32_t FrontStateMainMenu = 1, FrontStateModelDetail = 13, FrontStateOptions = 16,
                         FrontStateLedger = 17, FrontStateStringEdit = 19, FrontStateCredits = 23,
                         FrontStateProgress = 24, FrontStateReplay = 25, FrontStateForcesList = 56;
inline constexpr int32_t FrontStateGUIDiplomacy = 61;
// The online game's status panel, entered when an online game is continued.
inline constexpr int32_t FrontStateMPStatusWin = 36;
// The windows a message opens, and the question of the computer's take-over
// in the newer windows.
inline constexpr int32_t FrontStateBattleReport = 14, FrontStateEvtWindow = 15,
                         FrontStateScoreWin = 20, FrontStateTutorWin = 21,
                         FrontStateMultiChEvt = 34, FrontStateAirBattle = 47,
                         FrontStateCrisisPlan = 62, FrontStateCrisisReport = 63,
                         FrontStateGUIAdvBattleReport = 89, FrontStateGUIBattleSummary = 90,
                         FrontStateGUIAITakeOver = 93;
// The game actor whose pool entries are the events with choices.
inline constexpr int32_t MultiChoiceEventActor = 5049;

class TFrontService {
public:
    virtual ~TFrontService() = default;
    // The user-interface states by number.
    virtual bool IsState(int32_t state) = 0;
    virtual void ToState(int32_t state) = 0;
    virtual void OutState(int32_t state) = 0;
    // The purpose of the yes/no question (0 none), stored after the dialog
    // was entered.
    virtual void SetYesNoPurpose(uint8_t purpose) = 0;
    virtual uint8_t YesNoPurpose() = 0;
    // The UID of a screen bound by name; -1 when none is.
    virtual int32_t ScreenUID(const std::string& name) = 0;
    // The UID and the hint of the first button of a screen (by name) whose
    // action is the text; -1 and "" when none has it.
    virtual int32_t ButtonUID(const std::string& screen, const std::string& action) = 0;
    virtual std::string ButtonHint(const std::string& screen, const std::string& action) = 0;
    virtual void PlaySound(const std::string& alias) = 0;
    // A status-line message shown for durationMs (0: until replaced).
    virtual void StatusLine(const std::string& text, int32_t durationMs) = 0;
    // Refreshes a window by its class name; false when the window does not
    // exist (nothing is done then).
    virtual bool RefreshWindow(const std::string& window) = 0;
    // The action of the screen button of the UID; "" when the UID is no
    // button.
    virtual std::string ButtonAction(int32_t uid) = 0;
    // Closes the screen that owns the button; false when the UID is no
    // button.
    virtual bool CancelScreenOf(int32_t buttonUID) = 0;
    // Every screen's list back at its first item.
    virtual void ResetScrollPositions() = 0;
    // Ends the program the way closing its window does.
    virtual void EndProgram() = 0;
    // The game object's thread timer (the multiplayer status's refresh):
    // started with its interval in milliseconds, or stopped.
    virtual void ThreadTimerEnabled(bool enabled, int32_t interval) = 0;
    // The army outliner opened (the state set refuses while it is not
    // defined) or closed.
    virtual void SetArmyOutliner(bool on) { (void)on; }
    // The look of a screen button this frame (0 pressed, 1 normal, 2 under
    // the mouse, 3 disabled, 4 hidden); without screens every button is
    // normal.
    virtual int32_t ButtonState(int32_t uid) {
        (void)uid;
        return 1;
    }
    // One sound of a "|"-separated list of aliases (empty names are none),
    // drawn through PresentationDice, never the game's dice; without a
    // window the first is played.
    void PlayOneSoundOf(const std::string& aliases);
    // A screen's list (by name) scrolled to an item.
    virtual void SetScrollPos(const std::string& screen, int32_t pos) {
        (void)screen;
        (void)pos;
    }
    // A screen's list position (by name); 0 without screens.
    virtual int32_t ScrollPos(const std::string& screen) {
        (void)screen;
        return 0;
    }
    // Whether a lever shows its military sub-state (the drops place and
    // allow by it); never without a window.
    virtual bool IsMilitarySubState() { return false; }
    // The UID of the screen that holds the button; -1 when the UID is no
    // button (always without screens).
    virtual int32_t ButtonParent(int32_t uid) {
        (void)uid;
        return -1;
    }
    // A screen's list (by UID): its position, its number of items and how
    // many one page shows; false when no such screen exists.
    virtual bool ScreenList(int32_t screenUID, int32_t& pos, int32_t& items, int32_t& page) {
        (void)screenUID;
        pos = items = page = 0;
        return false;
    }
    virtual void SetScreenScrollPos(int32_t screenUID, int32_t pos) {
        (void)screenUID;
        (void)pos;
    }
    // A draw of 1 to n from the presentation's own generator (sounds
    // chosen among several), never the game's dice; 1 without a window,
    // where nothing is played.
    virtual int32_t PresentationDice(int32_t n) { return n > 0 ? 1 : 0; }
    // A named point of a screen (by UID); false while no window binds
    // the screen or the screen lacks the point.
    virtual bool ScreenPoint(int32_t screenUID, int32_t index, int32_t& x, int32_t& y) {
        (void)screenUID;
        (void)index;
        x = y = 0;
        return false;
    }
    // The money the top-left window shows as spent in its ongoing
    // choices; 0 while that window does not exist.
    virtual int32_t OngoingMoney() { return 0; }
    // The lever shown (FrontStateLeverFirst to FrontStateLeverLast), 0 when
    // none is; never one without a window.
    virtual int32_t CurrentLever() { return 0; }
    // The text entry: the action its OK carries out (0 none; the entry
    // sets 1 when it opens) and its text.
    virtual int32_t EditAction() { return 0; }
    virtual void SetEditAction(int32_t action) { (void)action; }
    virtual std::string EditText() { return {}; }
    virtual void SetEditText(const std::string& text) { (void)text; }
    // Whether a lever shown lacks the selected stack or structure it
    // needs; never without a window.
    virtual bool LeverNeedsSelection() { return false; }
    // The diplomacy (6) or social (7) lever, when it is shown, turned to
    // its second page as if clicked again.
    virtual void MarkLeverAgain(int32_t lever) { (void)lever; }
    // A screen button's own click sound; nothing without a window.
    virtual void PlayButtonSound(int32_t uid) { (void)uid; }
    // Whether the debug console is shown; never without a window.
    virtual bool ConsoleShown() { return false; }
    // The flow a screen (by name) was opened for: a picker's "NewGame",
    // "LoadGame" or "Replay"; "" without screens.
    virtual std::string ScreenPurpose(const std::string& screen) {
        (void)screen;
        return {};
    }
    // The windows reset for the game just loaded (near the end of its
    // load); nothing without windows.
    virtual void ResetWindowsAfterLoad() {}
    // The widget states event scripts forced, as the game file keeps them:
    // false, text untouched, without windows (a background-hosted turn
    // writes back the text it read).
    virtual bool ForcedComponentsText(std::string& text) {
        (void)text;
        return false;
    }
    // A game's forced widget states applied (every earlier one released
    // first); released alone on the game's flush.
    virtual void ApplyForcedComponents(const std::string& text) { (void)text; }
    virtual void ClearForcedComponents() {}
    // A screen (by name) opened for a flow: the screen it returns to (by
    // name) and the flow's action text, which ScreenPurpose answers from
    // then on. Nothing without screens.
    virtual void SetScreenCaller(const std::string& screen, const std::string& caller,
                                 const std::string& flow) {
        (void)screen;
        (void)caller;
        (void)flow;
    }
    // The text entry opened for an edit action with its text preset (the
    // new game's name, action 8). Nothing without a window.
    virtual void OpenStringEdit(int32_t action, const std::string& text) {
        (void)action;
        (void)text;
    }
    // A resolved turn is in place: the windows that list the last turn's
    // stacks and messages start again (the army outliner's entries
    // emptied, the message list back at its first message, the message
    // icons and bar refilled). Nothing without windows.
    virtual void TurnResolved() {}
    // The load window's validation of a choice ("LastPlayedGame" as
    // written); false, with nothing done, while that window does not exist.
    virtual bool ValidateLoadChoice(const std::string& choice) {
        (void)choice;
        return false;
    }
    // A mark the turn leaves on the map (a battle's air support, an air
    // reconnaissance): a particle of the definition and depth in the map's
    // general engine, at the map point moved on each axis by an offset in
    // low..high that the front end draws from the presentation's
    // generator. Nothing without a window, so the turn draws nothing for it.
    virtual void SpawnMapParticle(int32_t defUID, int32_t depth, int32_t x, int32_t y, int32_t low,
                                  int32_t high) {
        (void)defUID;
        (void)depth;
        (void)x;
        (void)y;
        (void)low;
        (void)high;
    }
    // The widget-set window in which the player picks an option of the
    // actor's pool entry (by name), opened on it. Nothing without windows
    // or while that window does not exist.
    virtual void OpenMultiChoice(int32_t actorUID, const std::string& entry) {
        (void)actorUID;
        (void)entry;
    }
};

// The headless front end: every call is kept as one line ("ToState 2",
// "Sound $sndLever", "Status text|ms", "Refresh TGUIWarmap skipped",
// "ResetScrollPositions", "EndProgram", "ThreadTimer on 60000",
// "ThreadTimer off", "ArmyOutliner 1", "ScrollPos STACKWIN 0",
// "TurnResolved", "MultiChoice 5049 EvtName"), every
// question answers as no window would: no state
// is active, no screen or button is bound, no window exists.
class THeadlessFrontService final : public TFrontService {
public:
    bool IsState(int32_t state) override;
    void ToState(int32_t state) override;
    void OutState(int32_t state) override;
    void SetYesNoPurpose(uint8_t purpose) override;
    uint8_t YesNoPurpose() override;
    int32_t ScreenUID(const std::string& name) override;
    int32_t ButtonUID(const std::string& screen, const std::string& action) override;
    std::string ButtonHint(const std::string& screen, const std::string& action) override;
    void PlaySound(const std::string& alias) override;
    void StatusLine(const std::string& text, int32_t durationMs) override;
    bool RefreshWindow(const std::string& window) override;
    std::string ButtonAction(int32_t uid) override;
    bool CancelScreenOf(int32_t buttonUID) override;
    void ResetScrollPositions() override;
    void EndProgram() override;
    void ThreadTimerEnabled(bool enabled, int32_t interval) override;
    void SetArmyOutliner(bool on) override;
    void SetScrollPos(const std::string& screen, int32_t pos) override;
    void TurnResolved() override;
    void OpenMultiChoice(int32_t actorUID, const std::string& entry) override;
    void OpenStringEdit(int32_t action, const std::string& text) override;

    std::vector<std::string> Calls;
};

// The installed front end, the headless one when none is.
TFrontService& FrontService();
// Installs the window's front end (nullptr: back to the headless one).
void InstallFrontService(std::unique_ptr<TFrontService> service);
// The headless front end when it is the one installed, else nullptr.
THeadlessFrontService* HeadlessFrontService();

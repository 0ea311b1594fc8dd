// The user-interface state set: which mode of the map is shown and which
// screens, windows, panels and dialogs are open. Windows open and close only
// by entering and leaving states; every drawable thing asks the set each
// frame whether its state is active.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/UOrbComponentManager.h"

class TFrontEndDef;

// The states by number. Data files name them by these names; the number is
// the name's position in the table of names. Number 31 has no state.
enum TGameState : int32_t {
    stNone = 0,
    stMainMenu = 1,
    stMilitary = 2,
    stEconomy = 3,
    stCommercial = 4,
    stColonial = 5,
    stDiplomacy = 6,
    stSocial = 7,
    stFactionPick = 8,
    stFilePick = 9,
    stControls = 10,
    stWeather = 11,
    stSeaLanes = 12,
    stModelDetail = 13,
    stBattleReport = 14,
    stEvtWindow = 15,
    stOptions = 16,
    stLedger = 17,
    stYesNoDialog = 18,
    stStringEdit = 19,
    stScoreWin = 20,
    stTutorWin = 21,
    stHostScale = 22,
    stCredits = 23,
    stProgress = 24,
    stReplay = 25,
    stLoadReplay = 26,
    stAssetsBalance = 27,
    stLandTradeBox = 28,
    stResearchWin = 29,
    stRegisterWin = 30,
    stSeaTradeBox = 32,
    stPopulation = 33,
    stMultiChEvt = 34,
    stMPMenu = 35,
    stMPStatusWin = 36,
    stNationalSum = 37,
    stMilitaryProd = 38,
    stMinistryIndus = 39,
    stBattleLog = 40,
    stMarkets = 41,
    stFinance = 42,
    stModifiers = 43,
    stStrucList = 44,
    stTransacList = 45,
    stArmyOutliner = 46,
    stAirBattle = 47,
    stAirBombing = 48,
    stOMBWarfare = 49,
    stNavBombard = 50,
    stWarmap = 51,
    stWMReqs = 52,
    stWMCols = 53,
    stWMCommerce = 54,
    stGameOptions = 55,
    stForcesList = 56,
    stTemplate = 57,
    stObjectives = 58,
    stBackground = 59,
    stHistory = 60,
    stGUIDiplomacy = 61,
    stCrisisPlan = 62,
    stCrisisReport = 63,
    stResearchTreeWin = 64,
    stTopBarUpg = 65,
    stStructuresInfoWin = 66,
    stGUINewScen = 67,
    stGUILoadGame = 68,
    stGUIMenuOptions = 69,
    stGUIQuitDialog = 70,
    stGUICredits = 71,
    stGUILoadReplay = 72,
    stGUIMsgBar = 73,
    stGUIMsgCat = 74,
    stGUIMsgDetail = 75,
    stGUIMsgIcons = 76,
    stGUITooltip = 77,
    stGUITopLeft = 78,
    stGUITopRight = 79,
    stGUIBottomLeft = 80,
    stGUIStackPanel = 81,
    stGUIInspector = 82,
    stGUIStructuresPanel = 83,
    stGUIRecruitPanel = 84,
    stGUIDecisionsPanel = 85,
    stGUIUnitsList = 86,
    stGUIRegionsList = 87,
    stGUIBattlePlanner = 88,
    stGUIAdvBattleReport = 89,
    stGUIBattleSummary = 90,
    stGUICombiUnits = 91,
    stGUIStatusMsg = 92,
    stGUIAITakeOver = 93,
    stGUIRegionFinder = 94,
    stGUIRenameGame = 95,
    stGUIRenameGroup = 96,
    stGUIChangeUserPath = 97,
    stGUINameNewGame = 98,
    stGUICustomReport = 99,
    stGUIAllyRequest = 100,
};

// Numbers 0 to 103 fit in the set; states exist up to stGUIAllyRequest.
inline constexpr int32_t GameStateSlots = 104;
inline constexpr int32_t GameStateCount = 101;

class TGameStatesHandler {
public:
    TGameStatesHandler();

    // True when the state is in the set; false for numbers outside 0..103.
    bool IsState(int32_t state) const;
    // The whole set, for telling whether it changed since a frame was
    // shown.
    const std::bitset<GameStateSlots>& StateSet() const { return States_; }
    // Whether the forms of a state are on screen: its own state is in the
    // set, or a state that shows them (the air bombing report is the air
    // battle report's form).
    bool IsShown(int32_t state) const;
    // Enters or leaves a state by number through its operation; a state
    // that has none is logged.
    void ToState(int32_t state);
    void OutState(int32_t state);
    void ToStateByName(const std::string& name);
    void OutStateByName(const std::string& name);
    // The number of the state named exactly (case matters); 0 after a log
    // line for a name that is not in the table.
    int32_t StrStateToGameState(const std::string& name) const;
    // The name of a state number ("" outside the table).
    static std::string GameStateName(int32_t state);
    // Closes every exclusive window, the ledger and the army outliner
    // except keep; 0 closes them all.
    void CloseOthers(int32_t keep);
    // Leaves every active state, then enters the main menu.
    void ReturnToMainMenu();
    // Closes the modal front end that is open (through its state); false
    // with a log line when no state owns the modal UID.
    bool CloseModalDialog();

    // Hot keys: what a released key (virtual-key code, shift bits 1 Shift,
    // 2 Alt, 4 Ctrl, higher bits mouse buttons) means in the states open.
    // False sends the key on to the renderer (map scrolling, zoom). A
    // function key the game has locked is always false.
    bool HandleKey(int32_t key, uint8_t shift);
    // A typed character. Without the newer windows it goes first to the
    // focused edit box of the widget set; what the box refuses goes to the
    // text entry (kept as TypedKey) while it or the options screen is
    // open. With the newer windows no edit box hears it: it is always the
    // text entry's.
    bool HandleChar(char c);
    // The position of (key, shift) among the ledger keys (0 to 21: F1 to
    // F11 plain, then with Shift), the map-filter keys (0 to 3: Ctrl+F1 to
    // F4) and the overlay keys (0 to 23: 1 to 8 plain, with Ctrl, with
    // Alt); -1 when it is none of them.
    static int32_t FindLedgerKey(int32_t key, uint8_t shift);
    static int32_t FindMapFilterKey(int32_t key, uint8_t shift);
    static int32_t FindOverlayKey(int32_t key, uint8_t shift);

    // What the hot keys ask of the debug console: its window shown, tiled
    // and hidden, the flag it sets when it hides itself on its own key (so
    // the release of that key does not show it again), and its editing
    // modes (-1 none). The console fills it once its window exists;
    // without it the console counts as hidden with no mode on.
    class TConsoleKeys {
    public:
        virtual ~TConsoleKeys() = default;
        virtual bool IsShown() const = 0;
        virtual void TileAndShow() = 0;
        virtual void Hide() = 0;
        virtual bool JustClosed() const = 0;
        virtual void ClearJustClosed() = 0;
        virtual int32_t RegionCooEditIndex() const = 0;
        virtual int32_t DoodadEditIndex() const = 0;
        virtual int32_t DynGxEditIndex() const = 0;
        virtual bool HarbourEditing() const = 0;
    };
    // Not owned; none until the console's window is made.
    TConsoleKeys* ConsoleKeys = nullptr;

    void SetEditText(const std::string& text) { EditText_ = text; }
    const std::string& GetEditText() const { return EditText_; }
    // Which military list the forces tab opens while both exist: the forces
    // list when true (as at creation), the units list when false. The lists'
    // switch buttons flip it.
    void SetForcesListChosen(bool flag) { ForcesListChosen_ = flag ? 1 : 0; }
    bool IsForcesListChosen() const { return ForcesListChosen_ != 0; }
    bool IsMilitarySubState() const { return SubState_ != 0; }

    // --- Modes, levers and pickers
    bool IsInAnyLever() const;
    // The lever shown (2 to 7), 0 when none.
    int32_t CurrentLever() const;
    bool IsMainMenuOnly() const;
    void EnterMainMenu();
    void LeaveMainMenu() { removeState(stMainMenu); }
    void EnterMPMenu();
    void LeaveMPMenu() { removeState(stMPMenu); }
    void EnterMilitary() { enterLever(stMilitary); }
    void LeaveMilitary() { leaveLever(stMilitary); }
    void EnterEconomy() { enterLever(stEconomy); }
    void LeaveEconomy() { leaveLever(stEconomy); }
    void EnterCommercial() { enterLever(stCommercial); }
    void LeaveCommercial() { leaveLever(stCommercial); }
    void EnterColonial() { enterLever(stColonial); }
    void LeaveColonial() { leaveLever(stColonial); }
    void EnterDiplomacy() { enterLever(stDiplomacy); }
    void LeaveDiplomacy() { leaveLever(stDiplomacy); }
    void EnterSocial() { enterLever(stSocial); }
    void LeaveSocial() { leaveLever(stSocial); }
    void EnterFactionPick() { enterPicker(stFactionPick); }
    void LeaveFactionPick() { leavePicker(stFactionPick); }
    void EnterFilePick() { enterPicker(stFilePick); }
    void LeaveFilePick() { leavePicker(stFilePick); }

    // --- Tests and Set operations of the states (true enters, false leaves)
    bool IsMainMenu() const { return IsState(stMainMenu); }
    bool IsMilitary() const { return IsState(stMilitary); }
    bool IsEconomy() const { return IsState(stEconomy); }
    bool IsCommercial() const { return IsState(stCommercial); }
    bool IsColonial() const { return IsState(stColonial); }
    bool IsDiplomacy() const { return IsState(stDiplomacy); }
    bool IsSocial() const { return IsState(stSocial); }
    bool IsFactionPick() const { return IsState(stFactionPick); }
    bool IsFilePick() const { return IsState(stFilePick); }
    bool IsWeather() const { return IsState(stWeather); }
    // The weather view: clouds over the map showing the weather beneath
    // them while a lever shows. A flag only: no screen, window or modal
    // front end comes with it.
    void SetWeather(bool on);
    bool IsModelDetail() const { return IsState(stModelDetail); }
    void SetModelDetail(bool on);
    bool IsBattleReport() const { return IsState(stBattleReport); }
    void SetBattleReport(bool on);
    bool IsEvtWindow() const { return IsState(stEvtWindow); }
    void SetEvtWindow(bool on);
    bool IsOptions() const { return IsState(stOptions); }
    void SetOptions(bool on);
    bool IsLedger() const { return IsState(stLedger); }
    void SetLedger(bool on);
    bool IsYesNoDialog() const { return IsState(stYesNoDialog); }
    bool IsStringEdit() const { return IsState(stStringEdit); }
    bool IsScoreWin() const { return IsState(stScoreWin); }
    void SetScoreWin(bool on);
    bool IsTutorWin() const { return IsState(stTutorWin); }
    void SetTutorWin(bool on);
    bool IsHostScale() const { return IsState(stHostScale); }
    void SetHostScale(bool on);
    bool IsCredits() const { return IsState(stCredits); }
    void SetCredits(bool on);
    bool IsProgress() const { return IsState(stProgress); }
    void SetProgress(bool on);
    bool IsReplay() const { return IsState(stReplay); }
    void SetReplay(bool on);
    bool IsAssetsBalance() const { return IsState(stAssetsBalance); }
    void SetAssetsBalance(bool on);
    bool IsLandTradeBox() const { return IsState(stLandTradeBox); }
    void SetLandTradeBox(bool on);
    bool IsResearchWin() const { return IsState(stResearchWin); }
    void SetResearchWin(bool on);
    bool IsRegisterWin() const { return IsState(stRegisterWin); }
    void SetRegisterWin(bool on);
    bool IsSeaTradeBox() const { return IsState(stSeaTradeBox); }
    void SetSeaTradeBox(bool on);
    bool IsPopulation() const { return IsState(stPopulation); }
    void SetPopulation(bool on);
    bool IsMultiChEvt() const { return IsState(stMultiChEvt); }
    void SetMultiChEvt(bool on);
    bool IsMPMenu() const { return IsState(stMPMenu); }
    bool IsMPStatusWin() const { return IsState(stMPStatusWin); }
    void SetMPStatusWin(bool on);
    bool IsNationalSum() const { return IsState(stNationalSum); }
    void SetNationalSum(bool on);
    bool IsMilitaryProd() const { return IsState(stMilitaryProd); }
    void SetMilitaryProd(bool on);
    bool IsMinistryIndus() const { return IsState(stMinistryIndus); }
    void SetMinistryIndus(bool on);
    bool IsBattleLog() const { return IsState(stBattleLog); }
    void SetBattleLog(bool on);
    bool IsArmyOutliner() const { return IsState(stArmyOutliner); }
    void SetArmyOutliner(bool on);
    bool IsAirBattle() const { return IsState(stAirBattle); }
    void SetAirBattle(bool on);
    bool IsAirBombing() const { return IsState(stAirBombing); }
    void SetAirBombing(bool on);
    bool IsOMBWarfare() const { return IsState(stOMBWarfare); }
    void SetOMBWarfare(bool on);
    bool IsNavBombard() const { return IsState(stNavBombard); }
    void SetNavBombard(bool on);
    bool IsWarmap() const { return IsState(stWarmap); }
    void SetWarmap(bool on);
    bool IsWMReqs() const { return IsState(stWMReqs); }
    void SetWMReqs(bool on);
    bool IsWMCols() const { return IsState(stWMCols); }
    void SetWMCols(bool on);
    bool IsWMCommerce() const { return IsState(stWMCommerce); }
    void SetWMCommerce(bool on);
    bool IsGameOptions() const { return IsState(stGameOptions); }
    void SetGameOptions(bool on);
    bool IsForcesList() const { return IsState(stForcesList); }
    void SetForcesList(bool on);
    bool IsObjectives() const { return IsState(stObjectives); }
    void SetObjectives(bool on);
    bool IsBackground() const { return IsState(stBackground); }
    void SetBackground(bool on);
    bool IsHistory() const { return IsState(stHistory); }
    void SetHistory(bool on);
    bool IsGUIDiplomacy() const { return IsState(stGUIDiplomacy); }
    void SetGUIDiplomacy(bool on);
    bool IsCrisisPlan() const { return IsState(stCrisisPlan); }
    void SetCrisisPlan(bool on);
    bool IsCrisisReport() const { return IsState(stCrisisReport); }
    void SetCrisisReport(bool on);
    bool IsResearchTreeWin() const { return IsState(stResearchTreeWin); }
    void SetResearchTreeWin(bool on);
    bool IsTopBarUpg() const { return IsState(stTopBarUpg); }
    void SetTopBarUpg(bool on);
    bool IsStructuresInfoWin() const { return IsState(stStructuresInfoWin); }
    void SetStructuresInfoWin(bool on);
    bool IsGUINewScen() const { return IsState(stGUINewScen); }
    void SetGUINewScen(bool on);
    bool IsGUILoadGame() const { return IsState(stGUILoadGame); }
    void SetGUILoadGame(bool on);
    bool IsGUIMenuOptions() const { return IsState(stGUIMenuOptions); }
    void SetGUIMenuOptions(bool on);
    bool IsGUIQuitDialog() const { return IsState(stGUIQuitDialog); }
    void SetGUIQuitDialog(bool on);
    bool IsGUICredits() const { return IsState(stGUICredits); }
    void SetGUICredits(bool on);
    bool IsGUILoadReplay() const { return IsState(stGUILoadReplay); }
    void SetGUILoadReplay(bool on);
    void SetGUIMsgBar(bool on);
    bool IsGUIMsgCat() const { return IsState(stGUIMsgCat); }
    void SetGUIMsgCat(bool on);
    bool IsGUIMsgDetail() const { return IsState(stGUIMsgDetail); }
    void SetGUIMsgDetail(bool on);
    void SetGUIMsgIcons(bool on);
    void SetGUITooltip(bool on);
    bool IsGUITopLeft() const { return IsState(stGUITopLeft); }
    void SetGUITopLeft(bool on);
    bool IsGUITopRight() const { return IsState(stGUITopRight); }
    void SetGUITopRight(bool on);
    bool IsGUIBottomLeft() const { return IsState(stGUIBottomLeft); }
    void SetGUIBottomLeft(bool on);
    bool IsGUIStackPanel() const { return IsState(stGUIStackPanel); }
    void SetGUIStackPanel(bool on);
    bool IsGUIInspector() const { return IsState(stGUIInspector); }
    void SetGUIInspector(bool on);
    bool IsGUIStructuresPanel() const { return IsState(stGUIStructuresPanel); }
    void SetGUIStructuresPanel(bool on);
    bool IsGUIRecruitPanel() const { return IsState(stGUIRecruitPanel); }
    void SetGUIRecruitPanel(bool on);
    bool IsGUIDecisionsPanel() const { return IsState(stGUIDecisionsPanel); }
    void SetGUIDecisionsPanel(bool on);
    bool IsGUIUnitsList() const { return IsState(stGUIUnitsList); }
    void SetGUIUnitsList(bool on);
    bool IsGUIRegionsList() const { return IsState(stGUIRegionsList); }
    void SetGUIRegionsList(bool on);
    bool IsGUIBattlePlanner() const { return IsState(stGUIBattlePlanner); }
    void SetGUIBattlePlanner(bool on);
    bool IsGUICombiUnits() const { return IsState(stGUICombiUnits); }
    void SetGUICombiUnits(bool on);
    bool IsGUIStatusMsg() const { return IsState(stGUIStatusMsg); }
    void SetGUIStatusMsg(bool on);
    bool IsGUIAITakeOver() const { return IsState(stGUIAITakeOver); }
    void SetGUIAITakeOver(bool on);
    bool IsGUIRegionFinder() const { return IsState(stGUIRegionFinder); }
    void SetGUIRegionFinder(bool on);
    bool IsGUIRenameGame() const { return IsState(stGUIRenameGame); }
    void SetGUIRenameGame(bool on);
    bool IsGUIRenameGroup() const { return IsState(stGUIRenameGroup); }
    void SetGUIRenameGroup(bool on);
    bool IsGUIChangeUserPath() const { return IsState(stGUIChangeUserPath); }
    void SetGUIChangeUserPath(bool on);
    bool IsGUINameNewGame() const { return IsState(stGUINameNewGame); }
    void SetGUINameNewGame(bool on);
    bool IsGUIAllyRequest() const { return IsState(stGUIAllyRequest); }
    void SetGUIAllyRequest(bool on);
    // 89 or 90.
    bool IsGUIAdvBattleReport() const;
    // Only while "inoCustomReports" is on.
    bool IsGUICustomReport() const;
    // Shown from the report: entering again switches to the summary.
    void SetGUIAdvBattleReport(bool on);
    void SetGUICustomReport(bool on);
    void SetColonialWin(bool on);
    // Entering resets the purpose to 1; the caller stores its own after.
    void SetYesNoDialog(bool on);
    // Entering resets the purpose to 1 and clears the edit text and the
    // typed key.
    void SetStringEdit(bool on);

    // The UID a modal state stores in the game object while it is open:
    // its form's, or its screen's as the front-end manager numbers it.
    int32_t ModalUIDOf(int32_t state) const;
    // --- Screen visibility, levers and front-end actions
    // Whether the screen of the UID is shown this frame: 1 shows it, 2
    // hides it, 0 leaves it as it was. Runs for every screen every frame:
    // comparisons only.
    int32_t FrontEndVisibility(int32_t uid) const;
    bool ShowsStackWin() const;
    bool ShowsDetailWin() const;
    bool ShowsMessages() const;
    bool ShowsEconWin() const;
    bool ShowsEcoDetail() const;
    bool ShowsCommercWin() const;
    bool ShowsColonialWin() const;
    bool ShowsDiploWin() const;
    bool ShowsSocialWin() const;
    // Economy, commercial, diplomacy, colonial or social.
    bool IsInNonMilitaryLever() const;
    // Sets the sub-state for the diplomacy (6) or social (7) lever while
    // that lever is shown; nothing otherwise.
    void SetSubStateFor(int32_t lever);
    // The map's zoom below 50 percent, or at least 50.
    bool IsZoomedOut() const;
    bool IsZoomedIn() const;
    bool UseNatoSymbols() const;
    // Closes the screen that owns the button; false, logged, when no
    // button has the UID.
    bool Cancel(int32_t buttonUID);
    // Leaves the screen's state, enters its opener's again when the opener
    // waits for a flow, and forgets the opener.
    void CloseFrontEnd(TFrontEndDef& def);
    // Leaves the state of a modal form.
    void CloseModalForm(int32_t formState);
    // Toggles the window of a ledger tab number.
    void OpenLedgerTab(int32_t tab);
    // The upgraded top bar's bookmark: the same toggle of the ledger window
    // the settings assign to that number.
    void TopBarAction(int32_t bookmark) { OpenLedgerTab(bookmark); }
    // 1 to 8 for the game options tabs, 0 for any other tab.
    int32_t GameOptionsPageOfTab(int32_t tab) const;
    // The value kept for a game options page (0 outside 1 to 8).
    int32_t GameOptionsPageValue(int32_t page) const;
    // Opens the text entry to name a new game.
    void AskNewGameName();

    // The message windows hidden by a full-screen window, and brought back.
    void HideMsgWindows();
    void RestoreMsgWindows();

    // Filled by the front-end manager: the UID of a screen by name, -1 when
    // it has none. Empty (no manager: background hosting, tests): no screen
    // has a UID, so no screen becomes the modal front end.
    std::function<int32_t(const std::string&)> ScreenUIDByName;

    // Public fields the code opening a dialog or report writes directly.
    uint8_t YesNoPurpose = 0;
    uint8_t TextEntryPurpose = 0;
    char TypedKey = 0;
    uint8_t NewBattleReport = 0;
    int32_t GameOptionsPage = 0;
    uint8_t CustomReportKind = 0;
    uint8_t LandGroupFlag = 0;
    int32_t SavedMapOverlay = 0;
    uint8_t MsgCatMemory = 0;
    // F1 in the replay turns its information display over.
    bool ReplayInfoShown = false;
    // The ledger's scroll position kept for each view of the forces list
    // (100 and -100), so switching views returns to where each was.
    int32_t ForcesListScroll = 0, ForcesListScrollOther = 0;

private:
    // Steps of HandleKey: the text entry and the file list, the Escape and
    // Enter cascade (answers when it decided), the remaining keys.
    bool fileListKeys(int32_t key, uint8_t shift);
    bool escapeEnterKeys(int32_t key, uint8_t shift, bool& answer);
    bool otherKeys(int32_t key, uint8_t shift);
    bool ledgerKey(int32_t index);
    bool selectedStackKeys(int32_t key, uint8_t shift);
    // The state added or removed, and the modal front end of its screen or
    // form stored or cleared. Nothing else: the operations do the rest.
    void setState(int32_t state, bool on);
    // The Set operation of a state (53: the war map colonies); none for the
    // states without one.
    using TSetOp = void (TGameStatesHandler::*)(bool);
    static TSetOp setOpOf(int32_t state);
    void reopenArmyOutliner();
    // The message category window entered again unless it is open, closed
    // by the user or the ledger is open.
    void reopenMsgCat();
    // The message windows after a side panel closed.
    void restoreAfterPanel();
    void playSound(const std::string& alias);
    void statusMessage(const std::string& text);
    // The scroll position of a screen bound by name set to 0.
    void resetScroll(const char* screen);
    // The window of the registry field; none without a registry.
    template <class T>
    static T* window(std::unique_ptr<T> TOrbComponentManager::*field) {
        TOrbComponentManager* reg = OrbComponents();
        return reg ? (reg->*field).get() : nullptr;
    }
    // A window that takes the whole map: the others closed and the message
    // windows hidden on entry (Init or Update), and on leaving the message
    // windows and the army outliner back, then its Hide when asked.
    using TWindowField = std::unique_ptr<TGUIWindow> TOrbComponentManager::*;
    void setFullWindow(int32_t state, bool on, TWindowField field, bool init, bool hideOnLeave);
    // What a window of its own gets when its state is entered.
    enum class TOnEntry : uint8_t { Nothing, Update, Init, InitAndUpdate, Rebuild };
    // A window of its own: no entry without the window, the others closed
    // on entry, the state, the window's refresh on entry; with
    // outlinerBack the army outliner comes back on leaving.
    void setOwnWindow(int32_t state, bool on, TWindowField field, TOnEntry entry,
                      bool outlinerBack = false);
    // A dialog of the new windows with its text-entry purpose (-1 leaves
    // the purpose).
    void setNamingDialog(int32_t state, bool on,
                         std::unique_ptr<TGUIWindow> TOrbComponentManager::*field, int32_t purpose);
    // A bar of the new windows: refreshed on entry, hidden on exit.
    void setBar(int32_t state, bool on, std::unique_ptr<TGUIWindow> TOrbComponentManager::*field);
    void lockMenuWindow(int32_t state, bool on,
                        std::unique_ptr<TGUIWindow> TOrbComponentManager::*field, bool refresh);
    void addState(int32_t state) { States_.set(static_cast<size_t>(state)); }
    void removeState(int32_t state) { States_.reset(static_cast<size_t>(state)); }
    void enterLever(int32_t lever);
    void leaveLever(int32_t lever);
    void enterPicker(int32_t picker);
    void leavePicker(int32_t picker);
    // Leaves the windows the menus replace (the main menu and the
    // multiplayer menu).
    void leaveForMenu(bool plannerAfterUnits);
    // Stores the modal front end in the game object; a new one replaces the
    // one open in a lever unless that is the text entry.
    void setModalFrontEnd(int32_t uid);
    // Sets the map mode's scrolling switch of the renderer's view state.
    void setMapShown(bool shown);

    std::bitset<GameStateSlots> States_;
    std::string EditText_;
    uint8_t SubState_ = 0;
    uint8_t ForcesListChosen_ = 1;
};

// The process-wide state set.
TGameStatesHandler& GameStates();

// Whether the progress state shows the new windows' progress ring rather
// than the older loading screen (whose screen then stays hidden).
bool ProgressInWindow();

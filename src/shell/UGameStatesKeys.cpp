// The hot keys: what a released key means in the states open.
//
// A key runs one fixed path whatever the game holds: one look-up in the
// binding table (by key and shift) tells which bindings the key matches,
// and the Escape cascade is one ordered list of state and closing
// operation; no step searches the game.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProcGame.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "host/UGameFlows.h"
#include "host/UReplay.h"
#include "platform/front/Window.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimFlows.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbEditBox.h"

using TReg = TOrbComponentManager;
using namespace plat::front;

namespace {

// The fixed bindings a (key, shift) pair matches, one bit each.
enum THotKeyBind : uint64_t {
    hkConfirm = 1ull << 0,       // Enter, any shift
    hkCancel = 1ull << 1,        // Escape, any shift
    hkDeleteSave = 1ull << 2,    // Delete, any shift
    hkRenameSave = 1ull << 3,    // Insert, any shift
    hkRevertSave = 1ull << 4,    // Home, any shift
    hkRegionFinder = 1ull << 5,  // Ctrl+F
    hkResume = 1ull << 6,        // R, any shift
    hkSave = 1ull << 7,          // S with Shift and Ctrl, other bits allowed
    hkPosture = 1ull << 8,       // A O D P
    hkROE = 1ull << 9,           // Shift+A O D P
    hkSpecOrder = 1ull << 10,    // Shift+T F S M B R, Ctrl+R
    hkCombine = 1ull << 11,      // Ctrl+C
    hkSplit = 1ull << 12,        // Ctrl+D
    hkSentryOne = 1ull << 13,    // Space
    hkSentryHeal = 1ull << 14,   // Ctrl+Space
    hkEnterCity = 1ull << 15,    // H
    hkDeletePlain = 1ull << 16,  // Delete, no modifier
    hkCentre = 1ull << 17,       // C
    hkCentreDest = 1ull << 18,   // Shift+C
    hkSentryPerm = 1ull << 19,   // S
    hkSentryClear = 1ull << 20,  // Ctrl+S
    hkCycle = 1ull << 21,        // R E W Q Y T, plain or Ctrl
    hkLandFlag = 1ull << 22,     // Ctrl+L
    hkTradeBox = 1ull << 23,     // T, H
    hkBalance = 1ull << 24,      // B
    hkEndTurn = 1ull << 25,      // Ctrl+F9
    hkAlly = 1ull << 26,         // Tab, any shift
    hkScroll = 1ull << 27,       // Down, Up, any shift
    hkConsole = 1ull << 28,      // 192 and 222, any shift
    hkLedger = 1ull << 29,       // F1 to F11, plain or Shift
    hkFilter = 1ull << 30,       // Ctrl+F1 to F4
    hkOverlay = 1ull << 31,      // 1 to 8, plain, Ctrl or Alt
    hkSpace = 1ull << 32,        // Space, any shift (replay, automatic turns)
    hkReplayInfo = 1ull << 33,   // F1, any shift
};

// One cell of the table: the bindings matched and the number each carries
// (posture or rules-of-engagement index, special order, cycle key, ledger,
// filter or overlay index, scroll direction); -1 where none.
struct THotKeyCell {
    // Several bits may be set in one cell: plain H carries both hkEnterCity and hkTradeBox. The
    // table does not choose between them; the order of the tests in otherKeys and
    // selectedStackKeys does.
    uint64_t Binds = 0;
    // Index 0 to 3 in the order A, O, D, P. Posture and rules of engagement share the field, so
    // the bind bit must be read first to know which is meant.
    int8_t Stance = -1;
    int8_t SpecOrder = -1;  // 0 stands for "10 on land, 12 at sea"
    // Even values step to the next group and odd ones to the previous; the pair (0-1, 2-3, 4-5)
    // selects the sort of group.
    int8_t Cycle = -1;
    // 0 to 10 for plain F1 to F11, 11 to 21 for the same keys with Shift.
    int8_t Ledger = -1;
    int8_t Filter = -1;
    int8_t Overlay = -1;
    int8_t Scroll = 0;  // 1 down, -1 up
};

// Columns 0 to 7 are the shift bits exactly; 8 to 15 the same bits with a
// mouse button held as well (only the any-shift bindings and Save match).
constexpr int32_t hkKeys = 256, hkColumns = 16;
using THotKeyTable = std::array<THotKeyCell, hkKeys * hkColumns>;

// Bind bits are joined with OR, so one key can gather several bindings, while the numbers are
// plain assignments: two bindings that use the same number field must not share a cell, or the
// later one would overwrite the earlier.
constexpr THotKeyTable buildHotKeyTable() {
    THotKeyTable t{};
    // Cells lie key by key, sixteen columns to a key: plain C is key 67, column 0, hence index 67
    // * 16 + 0 = 1072.
    auto cell = [&t](int32_t key, int32_t column) -> THotKeyCell& {
        return t[static_cast<size_t>(key * hkColumns + column)];
    };
    auto anyShift = [&](int32_t key, uint64_t bind) {
        for (int32_t c = 0; c < hkColumns; ++c) cell(key, c).Binds |= bind;
    };
    anyShift(vkReturn, hkConfirm);
    anyShift(vkEscape, hkCancel);
    anyShift(vkDelete, hkDeleteSave);
    anyShift(vkInsert, hkRenameSave);
    anyShift(vkHome, hkRevertSave);
    anyShift('R', hkResume);
    anyShift(vkTab, hkAlly);
    anyShift(vkOem3, hkConsole);
    anyShift(vkOem7, hkConsole);
    anyShift(vkSpace, hkSpace);
    anyShift(vkF1, hkReplayInfo);
    for (int32_t c = 0; c < hkColumns; ++c) {
        // Only the two bits are compared, so Alt or a held mouse button does not stop the save.
        // Plain S, Ctrl+S and Shift+S are exact cells elsewhere and never meet this binding.
        if ((c & (ssShift | ssCtrl)) == (ssShift | ssCtrl)) cell('S', c).Binds |= hkSave;
        cell(vkDown, c).Binds |= hkScroll;
        cell(vkDown, c).Scroll = 1;
        cell(vkUp, c).Binds |= hkScroll;
        cell(vkUp, c).Scroll = -1;
    }
    // Naming a single column makes the match exact: Ctrl+Shift+F, or Ctrl+F with a mouse button
    // held, falls in another column and finds nothing.
    cell('F', ssCtrl).Binds |= hkRegionFinder;
    const char stances[4] = {'A', 'O', 'D', 'P'};
    for (int8_t i = 0; i < 4; ++i) {
        cell(stances[i], 0).Binds |= hkPosture;
        cell(stances[i], 0).Stance = i;
        cell(stances[i], ssShift).Binds |= hkROE;
        cell(stances[i], ssShift).Stance = i;
    }
    // Shift+T and Shift+A would also give orders 4 and 8, but order 1 and
    // the rules of engagement take those keys first.
    const struct {
        int32_t Key, Shift;
        int8_t Order;
    } orders[] = {{'T', ssShift, 1}, {'F', ssShift, 3},  {'S', ssShift, 5}, {'M', ssShift, 7},
                  {'B', ssShift, 0}, {'R', ssShift, 20}, {'R', ssCtrl, 21}};
    // R stands twice because Shift+R and Ctrl+R are different cells. The Ctrl+R cell also receives
    // hkCycle further down, and otherKeys tests the cycle first, so order 21 is reached only when
    // the conditions of the cycle fail.
    for (const auto& o : orders) {
        cell(o.Key, o.Shift).Binds |= hkSpecOrder;
        cell(o.Key, o.Shift).SpecOrder = o.Order;
    }
    cell('C', ssCtrl).Binds |= hkCombine;
    cell('D', ssCtrl).Binds |= hkSplit;
    cell(vkSpace, 0).Binds |= hkSentryOne;
    cell(vkSpace, ssCtrl).Binds |= hkSentryHeal;
    cell('H', 0).Binds |= hkEnterCity | hkTradeBox;
    cell('T', 0).Binds |= hkTradeBox;
    cell('B', 0).Binds |= hkBalance;
    cell(vkDelete, 0).Binds |= hkDeletePlain;
    cell('C', 0).Binds |= hkCentre;
    cell('C', ssShift).Binds |= hkCentreDest;
    cell('S', 0).Binds |= hkSentryPerm;
    cell('S', ssCtrl).Binds |= hkSentryClear;
    const char cycle[6] = {'R', 'E', 'W', 'Q', 'Y', 'T'};
    for (int8_t i = 0; i < 6; ++i)
        for (const int32_t c : {0, static_cast<int32_t>(ssCtrl)}) {
            // Plain and Ctrl share the cycle number; the handler tells them apart later from the
            // shift itself.
            cell(cycle[i], c).Binds |= hkCycle;
            cell(cycle[i], c).Cycle = i;
        }
    cell('L', ssCtrl).Binds |= hkLandFlag;
    // The offset counts from F1 as 0, so 8 is F9. The filters take only Ctrl+F1 to Ctrl+F4, so the
    // two never share a cell.
    cell(vkF1 + 8, ssCtrl).Binds |= hkEndTurn;
    for (int8_t i = 0; i < 11; ++i) {
        cell(vkF1 + i, 0).Binds |= hkLedger;
        cell(vkF1 + i, 0).Ledger = i;
        cell(vkF1 + i, ssShift).Binds |= hkLedger;
        // Shift carries on the numbering where the plain keys stop: Shift+F1 is 11 and Shift+F5 is
        // 15. ledgerKey limits the number to the tabs that exist.
        cell(vkF1 + i, ssShift).Ledger = static_cast<int8_t>(11 + i);
    }
    for (int8_t i = 0; i < 4; ++i) {
        cell(vkF1 + i, ssCtrl).Binds |= hkFilter;
        cell(vkF1 + i, ssCtrl).Filter = i;
    }
    for (int8_t i = 0; i < 8; ++i) {
        // These are the digits of the main row, whose key codes equal their characters; the keypad
        // digits have other codes and show no overlay.
        const int32_t key = '1' + i;
        cell(key, 0).Binds |= hkOverlay;
        cell(key, 0).Overlay = i;
        cell(key, ssCtrl).Binds |= hkOverlay;
        // Three blocks of eight follow each other: 3 gives 2, Ctrl+3 gives 10 and Alt+3 gives 18.
        cell(key, ssCtrl).Overlay = static_cast<int8_t>(8 + i);
        cell(key, ssAlt).Binds |= hkOverlay;
        cell(key, ssAlt).Overlay = static_cast<int8_t>(16 + i);
    }
    return t;
}

// Built at compile time, so a look-up needs no set-up and no order of initialisation to respect.
constexpr THotKeyTable hotKeyTable = buildHotKeyTable();
// Stands in for keys outside the table. It has no bind bits and -1 in the index fields, so callers
// can test it like any other cell without a null check.
constexpr THotKeyCell noHotKey{};

// The reference returned points to constant data of static duration, so callers may hold it for as
// long as they like.
const THotKeyCell& hotKeyCell(int32_t key, uint8_t shift) {
    if (key < 0 || key >= hkKeys) return noHotKey;
    // The low three bits pick the column, and whatever is set above them adds 8 once, however many
    // bits there are. A shift of 0 gives column 0; 8, 16 or 24 all give column 8, which keeps the
    // result within 0 to 15.
    const int32_t column = (shift & 7) | ((shift & ~7) ? 8 : 0);
    return hotKeyTable[static_cast<size_t>(key * hkColumns + column)];
}

bool hotKeyHas(const THotKeyCell& cell, uint64_t bind) {
    return (cell.Binds & bind) != 0;
}

// The keypad code of an arrow while a map edit is on: each arrow moves as
// the keypad key of its direction (Left 4, Up 8, Right 6, Down 2).
int32_t hotKeyEditCode(int32_t key) {
    switch (key) {
        case vkLeft:
            return vkNumpad0 + 4;
        case vkUp:
            return vkNumpad0 + 8;
        case vkRight:
            return vkNumpad0 + 6;
        case vkDown:
            return vkNumpad0 + 2;
        default:
            // Keypad digits 1 to 9 pass through unchanged. Keypad 0 and all other keys give -1,
            // which selectedStackKeys takes as "moves nothing".
            return key >= vkNumpad0 + 1 && key <= vkNumpad0 + 9 ? key : -1;
    }
}

// The Escape cascade: the first entry whose state is active decides.
enum class THotKeyEsc : uint8_t {
    Close,          // its operation closes it
    WithResearch,   // the research tree, only over the research window
    KeepOpen,       // the battle planner: nothing closes, the key is used
    NoModal,        // the load game window, only without a modal front end
    IfReplayList,   // the replay list, only with "inoCanUseReplay"
    MsgCategories,  // closed by the user: not reopened, messages back
    QuitFromMenu,   // the main menu opens the quit window (option at 2)
};
// Op is called with false to close, except under QuitFromMenu, where true opens a window. State
// and Op need not be a pair: stGUIBattleSummary is closed through SetGUIAdvBattleReport.
struct THotKeyEscEntry {
    int32_t State;
    void (TGameStatesHandler::*Op)(bool);
    THotKeyEsc Rule;
};
using H = TGameStatesHandler;
// The order is the priority. Several states can be active at once and one Escape acts on one
// entry, so a window lying over another must stand before it: the research tree before the
// research window, the quit window before the main menu that opens it. Put the other way round,
// Escape on the quit window would reach the menu's entry first.
constexpr THotKeyEscEntry hotKeyEscapes[] = {
    {stResearchTreeWin, &H::SetResearchTreeWin, THotKeyEsc::WithResearch},
    {stResearchWin, &H::SetResearchWin, THotKeyEsc::Close},
    {stStructuresInfoWin, &H::SetStructuresInfoWin, THotKeyEsc::Close},
    {stPopulation, &H::SetPopulation, THotKeyEsc::Close},
    {stTutorWin, &H::SetTutorWin, THotKeyEsc::Close},
    {stMultiChEvt, &H::SetMultiChEvt, THotKeyEsc::Close},
    {stNationalSum, &H::SetNationalSum, THotKeyEsc::Close},
    {stGUIBattlePlanner, &H::SetGUIBattlePlanner, THotKeyEsc::KeepOpen},
    {stMilitaryProd, &H::SetMilitaryProd, THotKeyEsc::Close},
    {stMinistryIndus, &H::SetMinistryIndus, THotKeyEsc::Close},
    {stAssetsBalance, &H::SetAssetsBalance, THotKeyEsc::Close},
    {stSeaTradeBox, &H::SetSeaTradeBox, THotKeyEsc::Close},
    {stBattleLog, &H::SetBattleLog, THotKeyEsc::Close},
    {stGUIAdvBattleReport, &H::SetGUIAdvBattleReport, THotKeyEsc::Close},
    {stGUIBattleSummary, &H::SetGUIAdvBattleReport, THotKeyEsc::Close},
    {stBattleReport, &H::SetBattleReport, THotKeyEsc::Close},
    {stAirBattle, &H::SetAirBattle, THotKeyEsc::Close},
    {stAirBombing, &H::SetAirBombing, THotKeyEsc::Close},
    {stOMBWarfare, &H::SetOMBWarfare, THotKeyEsc::Close},
    {stNavBombard, &H::SetNavBombard, THotKeyEsc::Close},
    {stGUIAITakeOver, &H::SetGUIAITakeOver, THotKeyEsc::Close},
    {stWarmap, &H::SetWarmap, THotKeyEsc::Close},
    {stWMReqs, &H::SetWMReqs, THotKeyEsc::Close},
    {stWMCols, &H::SetWMCols, THotKeyEsc::Close},
    {stWMCommerce, &H::SetWMCommerce, THotKeyEsc::Close},
    {stGameOptions, &H::SetGameOptions, THotKeyEsc::Close},
    {stForcesList, &H::SetForcesList, THotKeyEsc::Close},
    {stGUIUnitsList, &H::SetGUIUnitsList, THotKeyEsc::Close},
    {stGUIRegionsList, &H::SetGUIRegionsList, THotKeyEsc::Close},
    {stObjectives, &H::SetObjectives, THotKeyEsc::Close},
    {stBackground, &H::SetBackground, THotKeyEsc::Close},
    {stHistory, &H::SetHistory, THotKeyEsc::Close},
    {stGUIDiplomacy, &H::SetGUIDiplomacy, THotKeyEsc::Close},
    {stCrisisPlan, &H::SetCrisisPlan, THotKeyEsc::Close},
    {stCrisisReport, &H::SetCrisisReport, THotKeyEsc::Close},
    {stScoreWin, &H::SetScoreWin, THotKeyEsc::Close},
    // Opened over the general options: closed before them.
    {stGUIChangeUserPath, &H::SetGUIChangeUserPath, THotKeyEsc::Close},
    {stGUINewScen, &H::SetGUINewScen, THotKeyEsc::Close},
    {stGUIRenameGame, &H::SetGUIRenameGame, THotKeyEsc::Close},
    {stGUILoadGame, &H::SetGUILoadGame, THotKeyEsc::NoModal},
    {stGUIMenuOptions, &H::SetGUIMenuOptions, THotKeyEsc::Close},
    {stGUIQuitDialog, &H::SetGUIQuitDialog, THotKeyEsc::Close},
    {stGUICredits, &H::SetGUICredits, THotKeyEsc::Close},
    {stGUILoadReplay, &H::SetGUILoadReplay, THotKeyEsc::IfReplayList},
    {stGUIMsgDetail, &H::SetGUIMsgDetail, THotKeyEsc::Close},
    {stGUIMsgCat, &H::SetGUIMsgCat, THotKeyEsc::MsgCategories},
    {stMainMenu, &H::SetGUIQuitDialog, THotKeyEsc::QuitFromMenu},
    {stModelDetail, &H::SetModelDetail, THotKeyEsc::Close},
    {stGUICombiUnits, &H::SetGUICombiUnits, THotKeyEsc::Close},
    {stGUIRegionFinder, &H::SetGUIRegionFinder, THotKeyEsc::Close},
    {stGUIRenameGroup, &H::SetGUIRenameGroup, THotKeyEsc::Close},
    {stGUINameNewGame, &H::SetGUINameNewGame, THotKeyEsc::Close},
    {stGUICustomReport, &H::SetGUICustomReport, THotKeyEsc::Close},
    {stGUIAllyRequest, &H::SetGUIAllyRequest, THotKeyEsc::Close},
};

bool modalOpen(const TGameSim* sim) {
    // A window UID of 0 is valid; only a negative one means that no modal front end is open.
    // Without a game object the answer is false.
    return sim && sim->ModalFrontEndUID >= 0;
}

// The saved game selected in the file list, its row; -1 when none.
int32_t selectedSaveRow(const TGameSim* sim) {
    return sim && sim->SelectedFileUID >= 0 ? sim->FilePosOfUID(sim->SelectedFileUID) : -1;
}

}  // namespace

// Reads the same cell as the key handler, so the answer cannot drift from what the key does. The
// result is -1 for a key without a ledger and is not limited to the number of tabs.
int32_t TGameStatesHandler::FindLedgerKey(int32_t key, uint8_t shift) {
    return hotKeyCell(key, shift).Ledger;
}

int32_t TGameStatesHandler::FindMapFilterKey(int32_t key, uint8_t shift) {
    return hotKeyCell(key, shift).Filter;
}

// The result counts from 0, whereas the overlay number kept in the game object counts from 1.
int32_t TGameStatesHandler::FindOverlayKey(int32_t key, uint8_t shift) {
    return hotKeyCell(key, shift).Overlay;
}

// Returns whether the character was used. With the new windows on, it is stored in TypedKey and
// reported as used in every case; the edit boxes are asked only with them off.
bool TGameStatesHandler::HandleChar(char c) {
    if (!Settings().inoUseNewWindowsCW) {
        TOrbEditBox* box = nullptr;
        if (const TFrontEnd* fe = FrontEnd(); fe && fe->Components)
            box = fe->Components->FocusedEditBox();
        const bool took = box && box->KeyPress(c, false);
        // A character the focused box refuses is kept only while a text entry or the options are
        // open; otherwise it is reported as unused and TypedKey stays as it was.
        if (took || (!IsStringEdit() && !IsOptions())) return took;
    }
    TypedKey = c;
    return true;
}

// The steps run from the narrowest claim to the widest: locked function keys, text entry and file
// list, Escape and Enter, then the ordinary bindings. The first step that uses the key ends the
// search, so moving a step changes which meaning wins.
bool TGameStatesHandler::HandleKey(int32_t key, uint8_t shift) {
    TGameSim* sim = GameSim();
    // IsKeyLocked counts from 1: F1 asks for 1 and F12 for 12.
    if (key >= vkF1 && key <= vkF12 && sim && sim->IsKeyLocked(key - vkF1 + 1)) return false;
    // Only Alt by itself matches, and only under a debugger. The toggle does not end the handling:
    // the key skips fileListKeys and goes on through the tests below.
    if (key == 'F' && shift == ssAlt && RunningUnderDebugger()) {
        Settings().aiFlushOnCalc = !Settings().aiFlushOnCalc;
    } else if (fileListKeys(key, shift)) {
        // One key does one thing: the Escape that closed the text entry or
        // the file picker does not go on to leave the map or ask to quit.
        return true;
    }
    // While a text entry is open, a key not used above stops here, so typing an R or an S into a
    // name does not also fire its hot key.
    if (IsStringEdit()) return true;
    bool answer = false;
    // Two results come back: the return value says whether the search ends here, and answer is
    // what the caller is then told. They can differ, as when Escape leaves the multiplayer menu.
    if (escapeEnterKeys(key, shift, answer)) return answer;
    return otherKeys(key, shift);
}

// Returns true when the key is used up. The tests for an open text entry come before those that
// open one, so the Enter or Escape that ends an entry cannot start another in the same call.
bool TGameStatesHandler::fileListKeys(int32_t key, uint8_t shift) {
    TGameSim* sim = GameSim();
    const bool newWindows = Settings().inoUseNewWindowsCW;
    // A yes/no box or a text entry over the picker has the first claim on Escape; without these
    // two tests the picker would be left from under them.
    if (key == vkEscape && IsFilePick() && !IsYesNoDialog() && !IsStringEdit()) {
        LeaveFilePick();
        return true;
    }
    if (key == vkEscape && IsStringEdit()) {
        SetStringEdit(false);
        return true;
    }
    // Each purpose confirms an action prepared further down: 3 deletes, 4 renames or copies, 6
    // restores. The row was stored in ChosenFilePos when the entry was opened.
    if (key == vkReturn && IsStringEdit() && sim &&
        (TextEntryPurpose == 4 || TextEntryPurpose == 6 || TextEntryPurpose == 3)) {
        const int32_t row = sim->ChosenFilePos;
        // Row and purpose are copied before the entry is closed, so the choice of action does not
        // depend on what closing it does to those fields.
        const uint8_t purpose = TextEntryPurpose;
        // Only the rename needs the typed text. It is handed to the game object before
        // RenameOrCopyGame runs, and the handler's own buffer is emptied for the next entry.
        if (purpose == 4) {
            sim->EditText = EditText_;
            EditText_.clear();
        }
        // The entry closes once its action ran: it has nothing left to ask.
        SetStringEdit(false);
        if (purpose == 4)
            RenameOrCopyGame(*sim, row);
        else if (purpose == 6)
            RestoreSaveOfRow(*sim, row);
        else
            DeleteSaveOfRow(*sim, row);
        return true;
    }
    if (key == vkReturn && IsStringEdit() && TextEntryPurpose == 10) {
        if (TGroup* g = sim ? sim->GetSelGroup() : nullptr) {
            // Enter on an unchanged name leaves CustomName alone, so merely opening and confirming
            // the entry does not give the group a custom name.
            if (EditText_ != g->GetName()) g->CustomName = EditText_;
            g->SplitNameInLines();
        }
        SetStringEdit(false);
        return true;
    }
    const THotKeyCell& cell = hotKeyCell(key, shift);
    // Ctrl+F works only on the map levers. The old interface has no finder window here and asks
    // through the text entry with purpose 9 instead.
    if (hotKeyHas(cell, hkRegionFinder) && IsInAnyLever()) {
        if (newWindows) {
            SetGUIRegionFinder(true);
        } else {
            SetStringEdit(true);
            TextEntryPurpose = 9;
        }
        return true;
    }
    // What follows belongs to the screens off the map and needs a game object, as the selected row
    // is stored there.
    if (IsInAnyLever() || !sim) return false;
    const int32_t row = selectedSaveRow(sim);
    if (row >= 0) {
        // Delete, Home and the old Insert act only when the picker was opened to load a game. In a
        // picker opened for another purpose they find purpose 0 and fall through.
        const bool loading = FrontService().ScreenPurpose("FILEPICK") == "LoadGame";
        int32_t purpose = 0;
        if (key == vkDelete && loading)
            purpose = 3;
        else if (key == vkInsert && !newWindows && loading)
            purpose = 4;
        else if (key == vkHome && loading)
            purpose = 6;
        if (purpose) {
            // Nothing is done to the save yet: the key only opens the entry, and the action waits
            // for Enter, which reads back the purpose and row set here. Escape drops it.
            SetStringEdit(true);
            TextEntryPurpose = static_cast<uint8_t>(purpose);
            sim->ChosenFilePos = row;
            return true;
        }
        // With the new windows, Insert opens a rename window instead of the text entry, so the row
        // is stored for that window and no purpose is set.
        if (key == vkInsert && newWindows && IsGUILoadGame()) {
            sim->ChosenFilePos = row;
            SetGUIRenameGame(true);
            return true;
        }
    }
    // Purpose 8 needs no selected file, hence its place outside the row test. The typed text goes
    // to the game object before the faction choice is entered.
    if (key == vkReturn && TextEntryPurpose == 8) {
        sim->EditText = EditText_;
        EditText_.clear();
        ToState(stFactionPick);
        SetStringEdit(false);
        return true;
    }
    return false;
}

bool TGameStatesHandler::escapeEnterKeys(int32_t key, uint8_t shift, bool& answer) {
    (void)shift;
    TGameSim* sim = GameSim();
    const TSettings& s = Settings();
    const bool esc = key == vkEscape, enter = key == vkReturn;
    // Most branches below report the key as used, so true is the default; the exceptions set
    // answer themselves.
    answer = true;
    if (esc && IsMPMenu()) {
        EnterMainMenu();
        answer = false;
        return true;
    }
    // In the old interface a modal dialog takes Escape before the cascade. With the new windows
    // on, this test is passed over and the cascade runs even with a modal open, which is why the
    // NoModal rule checks for one again.
    if (esc && modalOpen(sim) && !s.inoUseNewWindowsCW) {
        answer = CloseModalDialog();
        return true;
    }
    if (esc) {
        for (const THotKeyEscEntry& e : hotKeyEscapes) {
            if (!IsState(e.State)) continue;
            switch (e.Rule) {
                case THotKeyEsc::Close:
                    (this->*e.Op)(false);
                    return true;
                case THotKeyEsc::WithResearch:
                    // Here continue belongs to the loop, not to the switch: a rule that refuses
                    // passes Escape on to the next active state in the list.
                    if (!IsResearchWin()) continue;
                    (this->*e.Op)(false);
                    return true;
                case THotKeyEsc::KeepOpen:
                    // Returning without a call uses the key up, so Escape cannot go on to close a
                    // window listed after the planner.
                    return true;
                case THotKeyEsc::NoModal:
                    if (modalOpen(sim)) continue;
                    (this->*e.Op)(false);
                    return true;
                case THotKeyEsc::IfReplayList:
                    if (!s.inoCanUseReplay) continue;
                    (this->*e.Op)(false);
                    return true;
                case THotKeyEsc::MsgCategories:
                    if (TGUIWindow* w = window(&TReg::GUIMsgCat)) w->ClosedByUser = true;
                    (this->*e.Op)(false);
                    SetGUIMsgBar(true);
                    SetGUIMsgIcons(true);
                    return true;
                case THotKeyEsc::QuitFromMenu:
                    // With any other option value the search goes on, and Escape on the main menu
                    // can come down to the yes/no box at the end of this method.
                    if (s.inoNewYesNoDialog != 2) continue;
                    (this->*e.Op)(true);
                    return true;
            }
        }
    }
    if (enter && IsGUIRenameGame()) {
        // The window must still be open when it validates, so this comes before the close.
        if (TGUIWindow* w = window(&TReg::GUIRenameGame)) w->Validate();
        SetGUIRenameGame(false);
        return true;
    }
    if (enter && IsGUIQuitDialog()) {
        SetGUIQuitDialog(false);
        if (sim) QuitGame(*sim);
        return true;
    }
    if (enter && IsGUIRenameGroup()) {
        if (TGUIWindow* w = window(&TReg::GUIRenameGroup)) w->Validate();
        return true;
    }
    const bool space = hotKeyHas(hotKeyCell(key, shift), hkSpace);
    if (IsReplay() && sim && space) {
        // Inside the recording a paused replay plays and a playing one
        // pauses; before its start or past its end it starts over.
        const int32_t day = sim->ReplayDay;
        // With LastReplayDay at 40, days 1 to 40 toggle between play and pause, while 0 and 41
        // start over.
        if (day > 0 && day <= ReplayRecorders().LastReplayDay) {
            if (sim->ReplayPlay == 0)
                OnReplayPlay(*sim);
            else
                OnReplayPause(*sim);
        } else {
            OnReplayRestart(*sim);
        }
        return true;
    }
    // The cascade has already run, so the first Escapes close the windows open over a replay and
    // only a later one stops it.
    if (IsReplay() && sim && esc) {
        OnReplayStop(*sim);
        return true;
    }
    if (s.aiAutoTurn > 0) {
        // Same settings object as s, taken again without const because the counter is written.
        TSettings& w = Settings();
        if (space) {
            // Each press adds one automatic turn, so three presses queue three. Escape drops the
            // whole queue; with none left it falls through to its usual meaning.
            ++w.AutoTurnsLeft;
            return true;
        }
        if (esc && w.AutoTurnsLeft > 0) {
            w.AutoTurnsLeft = 0;
            return true;
        }
    }
    // A visible console holds back the Escape steps for the map: neither of the next two blocks
    // applies, and the key goes on to otherKeys.
    const bool consoleShown = ConsoleKeys && ConsoleKeys->IsShown();
    if (esc && IsInAnyLever() && !consoleShown) {
        // What the player opened on the map closes first, as any window
        // does: the recruitment page turns back, then the selected stack's
        // panel closes; with neither, Escape goes to the main menu.
        if (IsMilitary() && IsMilitarySubState()) {
            EnterMilitary();
        } else if (sim && sim->GetSelGroup()) {
            sim->UnSelectGameElt();
        } else {
            EnterMainMenu();
        }
        return true;
    }
    if (esc && !IsInAnyLever()) {
        SetYesNoDialog(true);
        YesNoPurpose = 2;
        return true;
    }
    // Undoes the default set at the top; the caller goes on to otherKeys.
    answer = false;
    return false;
}

// Tries the ordinary bindings in order of priority; the tests are not exclusive, so their order
// settles which of two meanings on one key wins. Nearly every test adds the state it needs, and a
// binding whose state does not fit lets the key fall through to the next.
bool TGameStatesHandler::otherKeys(int32_t key, uint8_t shift) {
    TGameSim* sim = GameSim();
    const TSettings& s = Settings();
    const THotKeyCell& cell = hotKeyCell(key, shift);
    const bool lever = IsInAnyLever();
    const bool modal = modalOpen(sim);
    // Player and group are read through the game object, so a branch that has found either one
    // non-null may use sim without testing it again.
    TFaction* player = sim ? sim->PlayerFaction : nullptr;
    TGroup* group = sim ? sim->GetSelGroup() : nullptr;
    // A false answer does not mean that nothing happened: many branches act on the key and still
    // return this constant.
    const bool flag = false;

    if (key == vkReturn && IsYesNoDialog()) {
        if (sim) OnYesNoDialogValidate(*sim);
        return flag;
    }
    // These two keys come from the settings and are compared before the table's bindings for the
    // map, whatever the shift, so a key chosen there hides its fixed meaning. Key 0 is kept out so
    // that it cannot match a setting of 0.
    if (lever && s.inoUseNewWindowsCW && key != 0) {
        if (key == s.keyRecruitPanel) {
            CloseOthers(stArmyOutliner);
            SetGUIRecruitPanel(!IsGUIRecruitPanel());
            return flag;
        }
        if (key == s.keyDecisionsPanel) {
            CloseOthers(stArmyOutliner);
            SetGUIDecisionsPanel(!IsGUIDecisionsPanel());
            return flag;
        }
    }
    // Works only with no group selected, while the sentry on Space needs one, so the two uses of
    // the key do not compete.
    if (key == vkSpace && s.inoUseNewMsgWindows && !group && !modal && player &&
        (player->HasIdleGroup(0) || player->HasIdleGroup(2))) {
        playSound("$sndGUIObjSmallClick");
        sim->NextLandGroup();
        SetGUIStackPanel(true);
        return flag;
    }
    // Must come before the ledger test, as F1 also carries ledger 0 and would open the ledger
    // during a replay.
    if (hotKeyHas(cell, hkReplayInfo) && IsReplay()) {
        ReplayInfoShown = !ReplayInfoShown;
        return flag;
    }
    if (hotKeyHas(cell, hkResume) && IsMainMenuOnly() && !modal) {
        if (sim) ContinueGame(*sim);
        return flag;
    }
    if (hotKeyHas(cell, hkSave) && (IsMainMenuOnly() || lever)) {
        if (sim) OnSaveGame(*sim, false);
        return flag;
    }
    if (cell.Ledger >= 0 && lever) return ledgerKey(cell.Ledger);
    if (group && !modal && (hotKeyHas(cell, hkCentre) || hotKeyHas(cell, hkCentreDest))) {
        const bool dest = hotKeyHas(cell, hkCentreDest);
        const TGroup::TMapPoint at = dest ? group->GetMapEnd() : group->GetMapStart();
        sim->MapJumpX = at.X;
        sim->MapJumpY = at.Y;
        playSound("$sndTick");
        return true;
    }
    if (hotKeyHas(cell, hkLandFlag) && lever && player) {
        // The handler keeps the flag as 0 or 1 and passes it on, so the player's flag follows the
        // handler's copy rather than being flipped itself.
        LandGroupFlag = LandGroupFlag ? 0 : 1;
        player->SetLandGroupsFlag(LandGroupFlag != 0);
        playSound("$sndTick");
        return flag;
    }
    if (cell.Overlay >= 0 && lever && !IsLedger() && !IsStringEdit() && !IsYesNoDialog() &&
        TextEntryPurpose != 10 && sim) {
        // The game object's MapFilter is the overlay shown (its buttons and
        // hints read it); UnitFilter is the map filter.
        const int32_t wanted = cell.Overlay + 1;
        sim->MapFilter = sim->MapFilter == wanted ? 0 : std::min(wanted, s.inoOVLNumber);
        playSound("$sndLever");
        sim->ShowOverlayHint();
        return true;
    }
    if (hotKeyHas(cell, hkAlly) && lever) {
        SetGUIAllyRequest(!IsGUIAllyRequest());
        // The state is read again after the toggle, so the message appears only when the request
        // window is closed at this point and the player has no active ally.
        if (!IsGUIAllyRequest() && !(player && player->GetActiveAlly()))
            statusMessage("You have no active ally.");
        return flag;
    }
    if (cell.Filter >= 0 && lever && sim) {
        // Off is -1 here, not 0, because 0 is the first filter. Ctrl+F2 has index 1, sets
        // UnitFilter to 1 and shows "strMapFilter1Hint"; pressed again it goes back to -1.
        if (sim->UnitFilter == cell.Filter) {
            sim->UnitFilter = -1;
        } else {
            sim->UnitFilter = cell.Filter;
            statusMessage(Localize("strMapFilter" + std::to_string(cell.Filter) + "Hint"));
        }
        playSound("$sndTick");
        return flag;
    }
    const bool military = IsMilitary();
    if (cell.Cycle >= 0 && military && player && player->GroupCount() > 0 && !modal) {
        // R E W Q Y T: next or previous; land not fixed, land fixed, naval.
        const bool next = cell.Cycle % 2 == 0;
        const int32_t kind = cell.Cycle >= 4 ? 2 : 0;
        const bool fixed = cell.Cycle == 2 || cell.Cycle == 3;
        // With nothing selected the walk starts from the player's first group, which the
        // GroupCount test above ensures is there to ask for.
        TGroup* start = group ? group : player->GetGroup(0);
        // The cycle cells exist only for plain and Ctrl, so shift == 0 is exactly the difference
        // between the two.
        TGroup* found = start ? (next ? start->GetNextGroup(kind, shift == 0, fixed)
                                      : start->GetPrevGroup(kind, shift == 0, fixed))
                              : nullptr;
        // When the walk finds no group, the selection and the map stay as they are, but the key
        // still counts as used.
        if (found) {
            sim->SetSelGroup(found);
            sim->MapJumpX = found->GetMapStart().X;
            sim->MapJumpY = found->GetMapStart().Y;
        }
        return true;
    }
    if (hotKeyHas(cell, hkSentryPerm) && military && !IsStringEdit() && group && !modal) {
        // Any sentry at all is removed, not only the permanent one: a stack on a one-turn sentry
        // goes from 1 to 0, and it takes a second press to reach -999.
        const bool on = group->Sentry == 0;
        group->SetSentry(on ? -999 : 0);
        statusMessage(Localize(on ? "strSentryPermanent" : "strSentryRemoved"));
        playSound("$sndTick");
        return flag;
    }
    if (hotKeyHas(cell, hkSentryClear) && military && player && !modal) {
        // Plain S changes the selected stack alone; this one needs no selection and acts through
        // the player.
        player->ClearSentries();
        statusMessage(Localize("strSentryAllRemoved"));
        playSound("$sndTick");
        return flag;
    }
    // Tested before the general Delete in selectedStackKeys, so a stack made up wholly of new
    // recruits is cancelled rather than losing the last leg of its route.
    if (hotKeyHas(cell, hkDeletePlain) && military && group && group->IsAllNewRecruits()) {
        sim->CancelNewRecruits(group);
        return true;
    }
    if (hotKeyHas(cell, hkDeletePlain) && IsEconomy() && !modal && sim) {
        sim->CancelOrStrikeSelStructure();
        return true;
    }
    if (hotKeyHas(cell, hkEndTurn) && lever && !modal && sim) {
        if (sim->InternetGame)
            EndTurnMultiplayer(*sim);
        else
            EndTurn(*sim);
        return flag;
    }
    if (lever && s.rulEconomyMode > 1) {
        // Plain H also means "enter the city", but that test lies in selectedStackKeys; with this
        // economy mode on the map, the trade box takes the key first. Plain T arrives here only if
        // the group cycle above did not use it.
        if (hotKeyHas(cell, hkTradeBox)) {
            SetLandTradeBox(!IsLandTradeBox());
            return flag;
        }
        if (hotKeyHas(cell, hkBalance)) {
            SetAssetsBalance(!IsAssetsBalance());
            return flag;
        }
    }
    // Down and Up belong to an open list or the population window's region
    // table; without one they stay arrows (the map, the console's editing
    // modes).
    if (hotKeyHas(cell, hkScroll) && lever &&
        (IsForcesList() || IsGUIUnitsList() || IsGUIRegionsList() || IsPopulation())) {
        // Checks the lists in a fixed order, so with several open only the first one scrolls. The
        // last case needs no test, since the condition above leaves only the population window.
        TGUIWindow* list = IsForcesList()       ? window(&TReg::GUIForcesList)
                           : IsGUIUnitsList()   ? window(&TReg::GUIUnitsList)
                           : IsGUIRegionsList() ? window(&TReg::GUIRegionsList)
                                                : window(&TReg::GUIPopulation);
        if (list) {
            if (cell.Scroll > 0)
                list->ScrollDown(16);
            else
                list->ScrollUp(16);
        }
        return flag;
    }
    const bool consoleShown = ConsoleKeys && ConsoleKeys->IsShown();
    if (hotKeyHas(cell, hkConsole) && !consoleShown) {
        if (ConsoleKeys) {
            // A console that has just closed uses up this press by clearing its mark, so the key
            // does not open it again at once; the next press does.
            if (ConsoleKeys->JustClosed())
                ConsoleKeys->ClearJustClosed();
            else if (!IsYesNoDialog() && !IsStringEdit())
                ConsoleKeys->TileAndShow();
        }
        return flag;
    }
    // Reached only with the console shown, which also means that ConsoleKeys is not null.
    if (hotKeyHas(cell, hkConsole)) {
        ConsoleKeys->Hide();
        return flag;
    }
    return selectedStackKeys(key, shift);
}

// Last stop for a key. The map edits come first because they need no selected stack; everything
// after the group test does.
bool TGameStatesHandler::selectedStackKeys(int32_t key, uint8_t shift) {
    TGameSim* sim = GameSim();
    if (!sim) return false;
    const THotKeyCell& cell = hotKeyCell(key, shift);
    const int32_t editCode = hotKeyEditCode(key);
    if (ConsoleKeys && editCode >= 0) {
        // A negative index means that this kind of edit is off. The first one active takes the key
        // alone, so a single arrow never moves two things.
        if (const int32_t i = ConsoleKeys->RegionCooEditIndex(); i >= 0) {
            sim->NudgeRegionCoordinate(i, editCode);
            return false;
        }
        if (const int32_t i = ConsoleKeys->DoodadEditIndex(); i >= 0) {
            sim->NudgeDoodad(i, editCode);
            return false;
        }
        if (const int32_t i = ConsoleKeys->DynGxEditIndex(); i >= 0) {
            sim->NudgeDynGx(i, editCode);
            return false;
        }
    }
    // Keypad 0 to 3 set facings 0 to 3. Keypad 1 to 3 are direction codes too, and arrive here
    // only when none of the edits above is active.
    if (ConsoleKeys && key >= vkNumpad0 && key <= vkNumpad0 + 3 && ConsoleKeys->HarbourEditing()) {
        sim->SetSprFacing(key - vkNumpad0);
        return false;
    }
    TGroup* group = sim->GetSelGroup();
    if (!group || modalOpen(sim)) return false;
    bool flag = false;
    // Toggles towards one value: the same key again clears it, while a different sentry is
    // replaced. Space on a stack with 999 sets 1, and Space once more sets 0.
    auto sentry = [&](int32_t value, const char* onKey) {
        const bool on = group->Sentry != value;
        group->SetSentry(on ? value : 0);
        statusMessage(Localize(on ? onKey : "strSentryRemoved"));
        playSound("$sndTick");
    };
    if (hotKeyHas(cell, hkDeletePlain)) {
        // Only a leg really removed gives a message and a true answer; a stack without one to
        // delete leaves the key reported as unused.
        if (group->DeleteLastLeg()) {
            statusMessage(Localize("strDeletingLastDest"));
            playSound("$sndTick");
            flag = true;
        }
    } else if (hotKeyHas(cell, hkCombine)) {
        if (sim->CanCombineSelUnits()) sim->CombineSelUnits();
    } else if (hotKeyHas(cell, hkSplit)) {
        if (sim->CanDetachSelUnit()) sim->DetachSelUnit();
    } else if (hotKeyHas(cell, hkSentryOne)) {
        sentry(1, "strSentryOneTurn");
    } else if (hotKeyHas(cell, hkSentryHeal)) {
        sentry(999, "strSentryHeal");
    } else if (hotKeyHas(cell, hkEnterCity)) {
        if (group->IsLand() && group->InStructure == 0) {
            group->EnterCity();
            playSound("$sndTick");
        }
    } else if (hotKeyHas(cell, hkPosture)) {
        sim->OnPostureButton(cell.Stance);
    } else if (hotKeyHas(cell, hkROE)) {
        sim->OnROEButton(cell.Stance);
    } else if (hotKeyHas(cell, hkSpecOrder)) {
        // The stored 0 is worked out here because it depends on the stack: Shift+B gives order 12
        // to a naval group and 10 to any other. The other orders are used as they stand.
        const int32_t order = cell.SpecOrder != 0 ? cell.SpecOrder : group->IsNaval() ? 12 : 10;
        // The second argument is the new state, so the key gives an order the group does not have
        // and withdraws one it has.
        sim->SetSelGroupSpecOrder(order, !group->HasSpecOrder(order));
    }
    // Runs for every key that gets this far with a stack selected, matched or not, so each branch
    // above can change the stack without refreshing the panels itself.
    if (TGUIWindow* w = window(&TReg::GUIStackPanel)) w->Refresh();
    if (Settings().inoUseNewWindowsCW)
        if (TGUIWindow* w = window(&TReg::GUITopLeft)) w->Refresh();
    return flag;
}

bool TGameStatesHandler::ledgerKey(int32_t index) {
    TGameSim* sim = GameSim();
    const TSettings& s = Settings();
    const int32_t tabs = s.ledBookmarkNb;
    // Keys past the last tab lead to the last one: with 12 tabs, Shift+F5 has index 15 and gives
    // tab 11. With no tabs the result is -1, which the tab >= 0 tests keep from being used as a
    // page.
    const int32_t tab = std::min(index, tabs - 1);
    if (s.inoHasORBComponents == 2) {
        // Tests the index as pressed, not the limited tab, so in this mode a key past the last tab
        // does not open one.
        if (index < tabs) {
            if (sim) sim->UnSelectGameElt();
            OpenLedgerTab(index);
        }
    } else {
        // Must be read before SetLedger(true) below; afterwards a first opening could not be told
        // from a second press on the same tab.
        const bool wasOpen = IsLedger();
        // The tab pressed again turns an option page to its next page (the
        // page drawn past the last goes back to the first).
        if (s.inoHasORBComponents == 0 && wasOpen && sim && tab >= 0 && sim->LedgerPage == tab) {
            TLedgerPages& pages = LedgerPages();
            if (tab == s.ledMilOptions)
                ++pages.MilOptionsPage;
            else if (tab == s.ledVarOptions)
                ++pages.DipOptionsPage;
        }
        if (!wasOpen) SetLedger(true);
        if (sim && tab == s.ledForcesList) {
            TFrontEnd* fe = FrontEnd();
            TFrontEndDef* ledger =
                fe ? fe->GetFEDByUID(fe->GetUIDByName("LEDGER"), false) : nullptr;
            const int32_t scroll = ledger ? ledger->ScrollPos : 0;
            // Repeated presses alternate the two views: the first opens the list with 100, the
            // second finds 100 and turns to -100, the third finds -100 and goes back to 100.
            const bool toOther = wasOpen && sim->LedgerPage == tab && sim->LedgerSubView == 100;
            // Each view keeps its own place: the one left is remembered.
            if (sim->LedgerSubView == 100)
                ForcesListScroll = scroll;
            else
                ForcesListScrollOther = scroll;
            if (toOther) {
                sim->LedgerSubView = -100;
            } else if (s.inoHasORBComponents != 0 || !sim->IsTutorial) {
                sim->LedgerSubView = 100;
            }
            // LedgerSubView now names the view being entered, and its own remembered position is
            // put back.
            if (ledger)
                ledger->SetScrollPos(sim->LedgerSubView == 100 ? ForcesListScroll
                                                               : ForcesListScrollOther);
        }
    }
    // Comes last because the tests above compare LedgerPage with the tab to spot a repeated press;
    // set earlier, it would make a first press look like a second.
    if (sim && tab >= 0) sim->SetLedgerPage(tab);
    playSound("$sndTab");
    return true;
}

// The player's clicks as the window's data parser hands them over. A click
// is told apart by fixed rules, in order: the host's busy time, the panels'
// rows, the economy panel's buttons, the map's structures, the single
// interface elements, the ledger and its lists, then the replay, the map's
// markers and the screen buttons, whose action text runs the command table.
// Each UID family is found by its run's position (a subtraction) or a
// look-up, and the command table by one map from action text: no click
// scans every run.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimLedgerPages.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UReplay.h"
#include "host/UReplayShown.h"
#include "settings/USettings.h"
#include "shell/UGameSimFlows.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UUpdateCommand.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Bits of the shift state and buttons of the last input.
constexpr uint8_t shiftAlt = 2, shiftCtrl = 4;

// Names the source of the log lines that erroneous writes, so a bad click can be traced back to
// the dispatch.
const char* const dispatchTag = "TGameSim.DispatchEvent";

void erroneous(const char* what) {
    AddToLog({dispatchTag, what}, lsError, loPadFirst, MainChannel);
}

void sound(const char* alias) {
    FrontService().PlaySound(alias);
}

// Buttons are told apart by number: 0 is left and 1 is right. Another value is neither, so a rule
// must not take "not left" to mean "right".
bool leftClick(const TGameSim& g) {
    return g.MouseButton == 0;
}

bool rightClick(const TGameSim& g) {
    return g.MouseButton == 1;
}

// Tests one bit, so Ctrl counts even with other keys down: a state of 6 (Alt 2 plus Ctrl 4) is
// held. The renaming click in groupTabs compares the whole state instead.
bool ctrlHeld(const TGameSim& g) {
    return (g.ShiftState & shiftCtrl) != 0;
}

// The tabs are recognised by the picture under the mouse, not by a UID. The compare is exact and
// case-sensitive, so a new tab picture must be added to the list before clicks on it count as tab
// clicks.
bool isGroupTabPicture(const std::string& name) {
    static constexpr std::array<std::string_view, 6> tabs = {
        "GroupTab.png",        "GroupTabOn.png",     "GroupTab_Army.png",
        "GroupTab_ArmyOn.png", "GroupTab_Corps.png", "GroupTab_CorpsOn.png"};
    return std::find(tabs.begin(), tabs.end(), name) != tabs.end();
}

// A row of StrucPanelList: the player's own structure of that UID when it
// has one (the buttons act on it), else the catalogue's sample the row
// shows; none outside the list.
TStructure* panelStructure(TGameSim& g, int64_t index) {
    // The index is 64 bits wide and signed because economyPanel passes a difference that can fall
    // below zero; such an index gives none instead of wrapping in the cast below.
    if (index < 0 || index >= static_cast<int64_t>(g.StrucPanelList.size())) return nullptr;
    const TStructure* shown = g.StrucPanelList[static_cast<size_t>(index)];
    if (!shown) return nullptr;
    // The shown entry lends only its UID here. Without a player faction, or when that faction
    // lacks the structure, the sample itself is returned, so a caller that wants to change it must
    // go through ownStructure first.
    if (g.PlayerFaction)
        if (TStructure* own = g.PlayerFaction->FindStructure(shown->UID)) return own;
    // The selection only reads a sample: nothing changes it through here.
    return const_cast<TStructure*>(shown);
}

// The player's own structure (the buttons never act on a sample).
TStructure* ownStructure(TGameSim& g, TStructure* s) {
    if (!s || !g.PlayerFaction) return nullptr;
    // Compares the objects, not just the UIDs: a sample can carry the UID of a structure the
    // player owns and must still be refused.
    return g.PlayerFaction->FindStructure(s->UID) == s ? s : nullptr;
}

// Writes x and y only on success. Callers pass the map's jump target directly, so an unknown
// region leaves that target as it was.
bool mapPosition(int32_t region, int32_t& x, int32_t& y) {
    const TRegionDef* def = RegionDefs().At(region);
    if (!def) return false;
    x = def->X;
    y = def->Y;
    return true;
}

// ---- The command table ------------------------------------------------------

using TCommandRun = void (*)(TGameSim&, int32_t uid, const std::string& action);

// One entry of the table. Run is a plain function pointer, so the handlers below must be lambdas
// without captures; all they need comes in through the three arguments.
struct TCommand {
    const char* Word;
    // Match uses this number less one as an index into an array of three, so a value outside 1 to
    // 3 would write out of bounds.
    int32_t Group;  // 1 to 3
    bool Contains;  // the word anywhere in the action, else the whole action
    TCommandRun Run;
};

// The picker's lines are rebuilt from the folder at the next frame: the
// list's cache learns of the change through its one rebuild request.
void toggleFileFlag(TGameSim& g, int32_t& flag) {
    // A flag of any non-zero value becomes 0, so the flag holds 0 or 1 afterwards.
    flag = flag ? 0 : 1;
    // The selection belongs to the list as it was before the flag changed, so it is dropped before
    // the rebuild is asked for.
    g.FileListSel.clear();
    g.FileListRebuild = true;
}

// Order matters inside a group: when two of its entries match an action, the one higher up runs.
// Exact words keep similar names apart, so "ToReplay" does not also run "Replay". An entry marked
// as contained reacts to longer texts too, which lets its handler read the rest of the action. The
// array's size must grow with each entry added, or the table does not compile.
const std::array<TCommand, 39> commandTable = {{
    {"NewGame", 1, false, [](TGameSim& g, int32_t, const std::string&) { OnNewGame(g); }},
    {"GeneralOptions", 1, false,
     [](TGameSim& g, int32_t, const std::string&) { g.OnGeneralOptions(); }},
    {"LoadGame", 1, false, [](TGameSim& g, int32_t, const std::string&) { OnLoadGame(g); }},
    {"SaveGame", 1, false,
     [](TGameSim& g, int32_t, const std::string&) { OnSaveGame(g, ctrlHeld(g)); }},
    {"QuitGame", 1, false, [](TGameSim& g, int32_t, const std::string&) { QuitGame(g); }},
    {"ContinueGame", 1, false, [](TGameSim& g, int32_t, const std::string&) { ContinueGame(g); }},
    {"SwitchMilitary", 1, false,
     [](TGameSim& g, int32_t, const std::string&) { g.SwitchMilitary(); }},
    {"SwitchEconomy", 1, false,
     [](TGameSim& g, int32_t, const std::string&) { g.SwitchEconomy(); }},
    {"SwitchDiplomacy", 1, false,
     [](TGameSim& g, int32_t, const std::string&) { g.SwitchDiplomacy(); }},
    {"EndTurn", 1, false,
     [](TGameSim& g, int32_t, const std::string&) {
         // Both kinds of game share one button; an online game ends its turn by its own flow.
         if (g.InternetGame)
             EndTurnMultiplayer(g);
         else
             EndTurn(g);
     }},
    {"ScrollLeft", 1, false,
     [](TGameSim& g, int32_t uid, const std::string&) { g.OnScrollLeft(uid); }},
    {"ScrollRight", 1, false,
     [](TGameSim& g, int32_t uid, const std::string&) { g.OnScrollRight(uid); }},
    {"SeeAIFiles", 1, false,
     [](TGameSim& g, int32_t, const std::string&) {
         // The flag is turned first, so the value written to the settings file is the new one.
         // SeeTutoFiles below is changed in the game only, with no write here.
         toggleFileFlag(g, g.SeeAIFiles);
         WriteValue(GlobVar().SettingsPath + "Display.opt", "SeeAIFiles", g.SeeAIFiles ? "1" : "0");
     }},
    {"SeeTutoFiles", 1, false,
     [](TGameSim& g, int32_t, const std::string&) { toggleFileFlag(g, g.SeeTutoFiles); }},
    {"SwitchMessages", 1, false,
     [](TGameSim& g, int32_t, const std::string&) { g.OnSwitchMessages(); }},
    {"ToMainMenu", 1, false, [](TGameSim& g, int32_t, const std::string&) { g.OnToMainMenu(); }},
    {"ToSocial", 1, true,
     [](TGameSim&, int32_t, const std::string&) {
         TFrontService& front = FrontService();
         // The button works as a switch: pressed in the social state it leads back to the military
         // state, otherwise into the social one.
         if (front.IsState(stSocial)) {
             front.ToState(stMilitary);
         } else {
             front.ToState(stSocial);
             front.MarkLeverAgain(stSocial);
         }
     }},
    {"ToLedger", 2, true,
     [](TGameSim& g, int32_t, const std::string& action) { g.OnToLedger(action); }},
    {"ToBuildMode", 2, true,
     [](TGameSim&, int32_t, const std::string&) { FrontService().ToState(stMilitary); }},
    {"CancelAction", 2, false,
     [](TGameSim& g, int32_t uid, const std::string&) { g.OnCancelAction(uid); }},
    {"MiniMapClick", 3, false,
     [](TGameSim& g, int32_t, const std::string&) { g.OnMiniMapClick(); }},
    {"PolMiniMapClick", 3, false,
     [](TGameSim& g, int32_t, const std::string&) { g.OnMiniMapClick(); }},
    {"ToFilter", 3, true,
     [](TGameSim& g, int32_t, const std::string& action) { g.OnToFilter(action); }},
    {"ToUnitFilter", 3, true,
     [](TGameSim& g, int32_t, const std::string& action) { g.OnToUnitFilter(action); }},
    {"StringEditOpen", 3, false,
     [](TGameSim& g, int32_t, const std::string&) { g.OnStringEditOpen(); }},
    {"ChangeOptionTab", 3, true,
     [](TGameSim& g, int32_t, const std::string& action) { g.OnChangeOptionTab(action); }},
    {"Credits", 3, false, [](TGameSim& g, int32_t, const std::string&) { g.OnCredits(); }},
    {"Update", 3, false, [](TGameSim& g, int32_t, const std::string&) { OnUpdate(g); }},
    {"Progress", 3, false, [](TGameSim& g, int32_t, const std::string&) { g.OpenProgress(); }},
    {"Replay", 3, false, [](TGameSim& g, int32_t, const std::string&) { OnReplay(g); }},
    {"PrevPageLedger", 3, false,
     [](TGameSim& g, int32_t, const std::string&) { g.ShiftLedgerPage(-1); }},
    {"NextPageLedger", 3, false,
     [](TGameSim& g, int32_t, const std::string&) { g.ShiftLedgerPage(1); }},
    {"ToReplay", 3, false, [](TGameSim& g, int32_t, const std::string&) { OnToReplay(g); }},
    {"ToBattleLog", 3, false,
     [](TGameSim&, int32_t, const std::string&) { FrontService().ToState(stBattleLog); }},
    {"PrevGroupClick", 3, true, [](TGameSim& g, int32_t, const std::string&) { g.PrevGroup(); }},
    {"NextGroupClick", 3, true,
     [](TGameSim& g, int32_t, const std::string&) { g.NextLandGroup(); }},
    {"SentryOneTurn", 3, true,
     [](TGameSim& g, int32_t, const std::string&) { g.ToggleSentryOneTurn(); }},
    // The question screen's own Yes button, for screens drawn from files
    // rather than the bound OK slot.
    {"YesNoDialogValidate", 3, false,
     [](TGameSim& g, int32_t, const std::string&) { OnYesNoDialogValidate(g); }},
    // The weather view's clouds over the map, on or off: the state has no
    // window that would open it, so a screen button of the map does.
    {"SwitchWeather", 3, false,
     [](TGameSim&, int32_t, const std::string&) {
         TGameStatesHandler& states = GameStates();
         states.SetWeather(!states.IsWeather());
     }},
}};

// The table's look-up: the exact words in one map (a word may stand in
// several groups), the "contains" entries in their order.
class TCommandIndex {
public:
    // Stores positions in the table instead of pointers, because the position decides which of
    // several matches wins.
    TCommandIndex() {
        for (size_t i = 0; i < commandTable.size(); ++i) {
            const TCommand& c = commandTable[i];
            // An array larger than its list of entries is filled up with empty ones, whose word is
            // null. They are skipped here, so Match cannot meet their group number 0.
            if (!c.Word) continue;
            if (c.Contains)
                contains_.push_back(i);
            else
                exact_[c.Word].push_back(i);
        }
    }
    // The entries the action runs, at most one per group, group by group:
    // in each group the first entry of the table that matches.
    std::array<const TCommand*, 3> Match(const std::string& action) const {
        // Holds the lowest matching position for each group. An action such as "ToLedger2" matches
        // just the contained word "ToLedger" of group 2, so the result is {null, that entry,
        // null}; one that held both "ToLedger" and "ToFilter" would run an entry of group 2 and
        // then one of group 3.
        std::array<size_t, 3> best{npos, npos, npos};
        // Keeps the smaller position, so the result follows the table's order although the exact
        // words are looked up before the contained ones.
        auto consider = [&](size_t i) {
            const size_t g = static_cast<size_t>(commandTable[i].Group - 1);
            if (i < best[g]) best[g] = i;
        };
        // Uses find because the bracket operator would insert an empty list for each unknown
        // action, and could not be called in a const method.
        if (auto it = exact_.find(action); it != exact_.end())
            for (const size_t i : it->second) consider(i);
        for (const size_t i : contains_)
            if (action.find(commandTable[i].Word) != std::string::npos) consider(i);
        // Starts as three null pointers; a group without a match stays null and the caller must
        // skip it.
        std::array<const TCommand*, 3> out{};
        for (size_t g = 0; g < 3; ++g)
            if (best[g] != npos) out[g] = &commandTable[best[g]];
        return out;
    }

private:
    // The largest size_t, so that the first real position offered to a group is smaller and is
    // taken.
    static constexpr size_t npos = static_cast<size_t>(-1);
    std::unordered_map<std::string, std::vector<size_t>> exact_;
    std::vector<size_t> contains_;
};

const TCommandIndex& commandIndex() {
    // Built on the first call and kept until the program ends. The entries that Match points to
    // lie in the constant table, so they stay valid as long.
    static const TCommandIndex index;
    return index;
}

// ---- The rules ---------------------------------------------------------------

bool hostBusy(const TGameSim& g) {
    // Either sign is enough: the game's own flag or the host's answer. With no host, the flag
    // alone decides.
    const THost* host = GameHost();
    return g.HostRunning || (host && host->Busy());
}

// Rule A: while a turn is resolved only two buttons act.
void dispatchWhileBusy(TGameSim& g, int32_t uid) {
    TFrontService& front = FrontService();
    // The action is compared here directly and not run through the command table, so no other
    // command can start while the host works. Other clicks are dropped without a sound, though
    // DispatchEvent still records their UID.
    const std::string action = front.ButtonAction(uid);
    if (action == "CancelAction") {
        g.OnCancelAction(uid);
        front.PlayButtonSound(uid);
    } else if (action == "ToBattleLog") {
        front.ToState(stBattleLog);
        front.PlayButtonSound(uid);
    }
}

// Rule B, a panel row n: false when the dispatch stops there.
bool panelRow(TGameSim& g, int32_t n) {
    TFrontService& front = FrontService();
    // Played before the row is checked, so a click on an empty row ticks as well.
    sound("$sndTick");
    const bool sub = front.IsMilitarySubState();
    if (front.IsState(stMilitary)) {
        if (sub) {
            // Checks the upper end only. The caller passes n when it is 0 or more, and a negative
            // n would become a huge index in the cast.
            const TUnitDef* def = n < static_cast<int32_t>(g.RecruitList.size())
                                      ? UnitDefs().At(g.RecruitList[static_cast<size_t>(n)])
                                      : nullptr;
            if (!def) {
                erroneous("Erroneous logic for UnitWidgetSelect");
                return false;
            }
            // Returning true lets the click go on to the later rules; choosing a unit type does
            // not use it up.
            g.SelUnitDef = def;
            return true;
        }
        // Outside the recruiting sub-state a military row stands for a unit of the selected group.
        // No group and no unit at n are treated alike: an entry in the log. The dispatch stops in
        // both cases, so the row cannot also count as a screen button.
        TUnit* unit = g.SelGroup ? g.SelGroup->Get(n) : nullptr;
        if (unit)
            g.OnMultiSelect(unit->UID);
        else
            erroneous("Erroneous logic for OnMultiSelect");
        return false;
    }
    // Outside the sub-state the other states have nothing to choose here, and the click passes on;
    // in the economy state economyPanel then picks the structure.
    if (!sub) return true;
    if (front.IsState(stEconomy)) {
        if (n >= static_cast<int32_t>(g.StrucPanelList.size())) {
            erroneous("Erroneous logic for WidgetSelect");
            return false;
        }
        // economyPanel leaves row clicks alone in the sub-state, so the selection made here is not
        // replaced by that rule.
        g.SetSelStructure(panelStructure(g, n));
        return true;
    }
    // These three states share one list of decisions. DecisionList holds positions in the
    // definitions, so the row is turned into a definition in two steps, and a failure of either is
    // logged.
    if (front.IsState(stDiplomacy) || front.IsState(stColonial) || front.IsState(stSocial)) {
        const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
        const TRgnDecisionDef* def = defs && n < static_cast<int32_t>(g.DecisionList.size())
                                         ? defs->At(g.DecisionList[static_cast<size_t>(n)])
                                         : nullptr;
        if (!def) {
            erroneous("Erroneous logic for WidgetSelect");
            return false;
        }
        g.SetSelDecision(def);
    }
    return true;
}

// Rule C's upgrade buttons (which 1 or 2).
void upgradeButton(TGameSim& g, TStructure* s, int32_t which) {
    TFaction* f = g.PlayerFaction;
    if (!s || !f) return;
    // With an order pending, a click on either button withdraws it, whichever of the two it was.
    // With order 1 pending, a click on button 2 sets 0, and a second click is needed to order 2.
    if (s->UpgradeOrder != 0) {
        s->UpgradeOrder = 0;
        // The balance is recomputed after an order is withdrawn, as after one is placed, so that
        // it matches the orders now standing.
        f->UpdateOverallBalance();
        sound("$sndTick");
        return;
    }
    TAssets cost;
    // The cost is filled by the call and is used only when the call reports it as known; the test
    // below stops before the affordability check otherwise.
    const bool known = which == 1 ? f->GetUpgradeCost1(*s, cost) : f->GetUpgradeCost2(*s, cost);
    if (known && f->CanAffordFromBalance(cost)) {
        s->UpgradeOrder = which;
        f->UpdateOverallBalance();
        sound("$sndTick");
    } else {
        g.SetStatusMessage("You can't pay for this structure upgrade.", 0);
    }
}

// Rule C: true when the dispatch stops.
bool economyPanel(TGameSim& g, int32_t uid, int32_t panelRowIndex) {
    TFrontService& front = FrontService();
    // The panel's buttons count only in the economy state with a region selected; otherwise the
    // click is left to the next rules.
    if (!front.IsState(stEconomy) || !g.SelRegion) return false;
    // A negative scroll position is read as 0.
    const int64_t s = std::max(0, front.ScrollPos("ECONWIN"));
    if (panelRowIndex >= 0) {
        if (!front.IsMilitarySubState()) {
            if (TStructure* st = panelStructure(g, panelRowIndex - s)) g.SetSelStructure(st);
        }
        // A row click is not used up: after the selection it goes on to the map, the lists and the
        // screen buttons.
        return false;
    }
    if (!leftClick(g)) return false;
    if (const int32_t n = g.IndexOfRowWorkBtnUID(uid); n >= 0) {
        TStructure* st = panelStructure(g, n - s);
        // The row is selected even when it shows a mere sample, so its details can be read. The
        // orders below need the player's own structure.
        if (st) g.SetSelStructure(st);
        if (TStructure* own = ownStructure(g, st)) {
            // This test comes first, so a structure with no population efficiency gets the message
            // and cannot be switched on or off, built or not.
            if (own->GetPopulationEfficiency() == 0) {
                g.SetStatusMessage(Localize("strStrucNoReactivateStrike"), 0);
                sound("$sndTick");
            } else if (own->IsBuilt()) {
                own->SetActive(!own->IsActive());
                sound("$sndTick");
            } else if (own->IsNotStarted()) {
                // A structure not yet started has its order cancelled. One that is neither built
                // nor unstarted falls through all three cases, and the click changes nothing. The
                // call acts on the selection, which is why the row was selected first.
                g.CancelOrStrikeSelStructure();
            }
        }
        if (Settings().inoTopBarGUI) front.RefreshWindow("TGUITopBarUpg");
        // The button belongs to this panel, so the dispatch ends even when its row holds no
        // structure.
        return true;
    }
    // The two columns of upgrade buttons have separate UID runs and are asked in turn; the column
    // that knows the UID gives the number of the upgrade.
    for (const int32_t which : {1, 2}) {
        const int32_t n = which == 1 ? g.IndexOfRowUpgrade1UID(uid) : g.IndexOfRowUpgrade2UID(uid);
        if (n < 0) continue;
        TStructure* st = panelStructure(g, n - s);
        if (st) g.SetSelStructure(st);
        // For a sample ownStructure gives null, and upgradeButton then returns without an order or
        // a message.
        upgradeButton(g, ownStructure(g, st), which);
        return true;
    }
    return false;
}

// Rule D: a structure of a visible region; true when the UID is one.
bool mapStructure(TGameSim& g, int32_t uid) {
    // A negative UID is refused before the look-up, so a click on nothing cannot be taken for a
    // structure.
    TStructure* st = uid >= 0 ? g.FindVisibleStructure(uid) : nullptr;
    if (!st) return false;
    TFrontService& front = FrontService();
    const TSettings& o = Settings();
    const bool military = front.IsState(stMilitary);
    const bool economy = front.IsState(stEconomy);
    const bool sub = front.IsMilitarySubState();
    const bool ctrl = ctrlHeld(g);
    const bool special = st->IsCity() || st->IsHarbor() || st->IsFort() || st->IsDepot();
    if (leftClick(g)) {
        // Cities, harbors, forts and depots also matter to the military view. Outside that view a
        // plain left click on one switches to it; Ctrl makes the click select the structure as it
        // would any other.
        if (!special || military || ctrl) {
            // In the military view a plain click on a fort or depot is used up without any effect.
            // Cities and harbors go on to be selected.
            if ((st->IsFort() || st->IsDepot()) && military && !ctrl) return true;
            if (!g.GetSelStructure()) {
                if (!economy && o.rulEconomyMode > 1) front.ToState(stEconomy);
                g.SetSelStructure(st);
            } else if (economy) {
                // In the economy state a click on the structure already selected changes nothing,
                // nor does any click in the sub-state, where the player is choosing what to build.
                if (st->UID != g.GetSelStructure()->UID && !sub) g.SetSelStructure(st);
            } else {
                g.SetSelStructure(st);
                // LeverNeedsSelection is asked after the structure was selected, so its answer can
                // take the new selection into account.
                if (o.rulEconomyMode > 1 && !front.LeverNeedsSelection()) front.ToState(stEconomy);
            }
            // The selection is read again because the cases above may have kept the old one. The
            // region follows whatever is selected now, and with nothing selected it is the region
            // under the mouse.
            if (const TStructure* sel = g.GetSelStructure())
                g.SetSelRegion(g.RegionCmns ? g.RegionCmns->Get(sel->GetRegionUID()) : nullptr);
            else
                g.SetSelRegion(g.RegionCmns ? g.RegionCmns->Get(g.CurRegion) : nullptr);
        } else {
            front.ToState(stMilitary);
        }
    } else if (rightClick(g) && economy && !sub) {
        g.ClearSelStructure();
    }
    // A structure's UID uses up the click for either button, even where nothing was changed, so
    // the map markers and screen buttons do not see it.
    return true;
}

// Rule E: the single interface elements; true when one matched.
bool singleElement(TGameSim& g, int32_t uid) {
    TFrontService& front = FrontService();
    const TSysUIDRun& slots = g.SingleSlotUIDs;
    // The test against -1 keeps a slot that holds -1 from matching a click that carries the same
    // value.
    auto is = [&](TGameSim::TSingleSlot slot) { return uid == slots[slot] && uid != -1; };
    if (uid == g.CapitalMarkerUID && uid != -1) {
        // Called first because the choice below reads the target it leaves. With a target the
        // diplomacy window opens; without one the plain diplomacy state does, unless a right click
        // comes while already there.
        g.SetDiplomacyTarget();
        if (g.DiplomacyTargetUID != -1) {
            sound("$sndTick");
            front.ToState(stGUIDiplomacy);
        } else if (rightClick(g) && front.IsState(stDiplomacy)) {
            front.MarkLeverAgain(stDiplomacy);
        } else {
            front.ToState(stDiplomacy);
        }
    } else if (is(TGameSim::slotCommercialLever)) {
        front.ToState(stCommercial);
    } else if (is(TGameSim::slotSeaTradeBox)) {
        front.ToState(stSeaTradeBox);
        sound("$sndToSea");
    } else if (Settings().rulColonialMode == 2 && is(TGameSim::slotColonialLever)) {
        front.ToState(stColonial);
    } else if (const int32_t p = g.IndexOfPostureBtnUID(uid); p >= 0) {
        g.OnPostureButton(p);
        sound("$sndTick");
    } else if (g.IndexOfSpecOrderBtnUID(uid) >= 0) {
        g.OnSpecOrderButton(uid);
    } else if (g.IndexOfOptionRowUID(uid) >= 0) {
        g.OnOptionClick(uid);
    } else if (g.IndexOfBuildFilterUID(uid) >= 0) {
        g.OnBuildFilter(uid);
    } else if (g.IndexOfRecruitFilterUID(uid) >= 0) {
        g.OnRecruitKindFilter(uid);
    } else if (g.IndexOfSubFactionFilterUID(uid) >= 0) {
        g.OnRecruitNationFilter(uid);
    } else if (is(TGameSim::slotYesNoOK)) {
        OnYesNoDialogValidate(g);
    } else if (is(TGameSim::slotStringEditOK)) {
        StringEditValidate(g);
    } else {
        return false;
    }
    // A match skips the ledger and list rule only. The click still reaches the replay, marker and
    // screen button rules, so an action text on the same element runs too.
    return true;
}

// Rule F's group tabs and rules-of-engagement buttons.
// False when the click stops at a group tab.
bool groupTabs(TGameSim& g, int32_t uid) {
    TFrontService& front = FrontService();
    const TSettings& o = Settings();
    TGroup* sel = g.SelGroup;
    // Taken from the picture under the mouse, while the group itself comes from MouseOverUID; both
    // describe the mouse and not the UID being dispatched.
    const bool tab = isGroupTabPicture(g.MouseOverImage);
    if (sel && rightClick(g) && tab) {
        // The tab may belong to another group than the selected one, and the lock is then turned
        // on that group. The look-up goes through the player's faction, so a foreign group's UID
        // finds nothing.
        TGroup* target =
            sel->UID == g.MouseOverUID
                ? sel
                : (g.PlayerFaction ? g.PlayerFaction->GetGroupByUID(g.MouseOverUID) : nullptr);
        if (target) {
            target->SetLocked(!target->IsLocked());
            if (o.inoUseNewWindowsCW) front.RefreshWindow("TGUIStackPanel");
        }
        return false;
    }
    // The state must equal Alt exactly: Alt with Ctrl is 6 and does not rename. The general
    // headquarters stack is left out and cannot be renamed this way.
    if (sel && !sel->IsGHQStack() && leftClick(g) && g.ShiftState == shiftAlt && tab) {
        if (!o.inoUseNewWindowsCW) {
            front.ToState(stStringEdit);
            front.SetEditText(sel->GetName());
            // StringEditValidate reads this number back and takes 10 as the renaming of the
            // selected group, so the two places must agree.
            front.SetEditAction(10);
        } else {
            front.ToState(stGUIRenameGroup);
            front.SetEditText(sel->GetName());
        }
        return false;
    }
    if (const int32_t r = g.IndexOfROEBtnUID(uid); r >= 0) {
        g.OnROEButton(r);
        sound("$sndTick");
    }
    return true;
}

// A unit detail row r: the unit at r plus the unit panel's scroll position
// in the selected group; each click on the same unit shows its next
// element, past the last none.
void unitDetailRow(TGameSim& g, int32_t r) {
    TFrontService& front = FrontService();
    TGroup* group = g.SelGroup;
    if (!group) return;
    // The sum is made in 64 bits, so a large scroll position cannot overflow it. Row 2 with the
    // panel scrolled by 3 means the unit at 5.
    const int64_t at = int64_t{r} + std::max(0, front.ScrollPos("STACKWIN"));
    TUnit* unit = at < group->Count() ? group->Get(static_cast<int32_t>(at)) : nullptr;
    if (!unit) return;
    // Worked out before SelectSingleUnit, as it compares with the unit selected until now. A unit
    // of two elements shows 0, then 1; the third click gives 2, which closes the detail and stores
    // -1, so a fourth starts again at 0.
    g.SelElementIndex = unit == g.SelUnit ? g.SelElementIndex + 1 : 0;
    g.SelectSingleUnit(unit);
    // Also true at once for a unit without elements, so the reads below keep to indexes the unit
    // has.
    if (g.SelElementIndex >= unit->Count()) {
        g.SelElementIndex = -1;
        front.OutState(stModelDetail);
        return;
    }
    g.SetSelSubUnit(nullptr);
    g.ShowSubUnitDetail(unit->Get(g.SelElementIndex));
    sound("$sndTab");
}

// Rule F: false when the dispatch stops.
bool ledgerAndLists(TGameSim& g, int32_t uid) {
    TFrontService& front = FrontService();
    const TSettings& o = Settings();
    if (const int32_t n = g.IndexOfBookmarkUID(uid); n >= 0) {
        g.SetLedgerPage(n);
        sound("$sndTab");
        return true;
    }
    if (const int32_t b = g.ScrollBtnUIDs.IndexOf(uid); b >= 0) {
        // The buttons come in pairs, one pair per list: the even one scrolls up, the odd one down.
        // Button 5 is list 2 (5 / 2) and moves it down by one; button 4 moves the same list up,
        // stopping at 0.
        int32_t& pos = g.ListScrollPos[static_cast<size_t>(b / 2)];
        pos = b % 2 == 0 ? std::max(0, pos - 1) : pos + 1;
        return true;
    }
    // The place in this array is also the index into LedgerTabs, so the four runs must keep this
    // order.
    const std::array<const TSysUIDRun*, 4> tabRows = {&g.LedgerRowAUIDs, &g.LedgerRowBUIDs,
                                                      &g.LedgerRowCUIDs, &g.LedgerRowDUIDs};
    for (size_t row = 0; row < tabRows.size(); ++row) {
        const int32_t t = tabRows[row]->IndexOf(uid);
        if (t < 0) continue;
        int32_t& current = g.LedgerTabs[row];
        if (t != current) {
            current = t;
            // Clicking the open tab again closes it in the second and fourth rows only, leaving -1
            // for none. In the first and third rows that click changes nothing, so one of their
            // tabs stays chosen.
            sound("$sndTab");
        } else if (row == 1 || row == 3) {
            current = -1;
            sound("$sndTab");
        }
        return true;
    }
    // The forces list's switch: the group view (0) or the unit view (1),
    // each at the place it was left.
    if (const int32_t b = g.ForcesListBtnUIDs.IndexOf(uid); b >= 0) {
        // Puts back the stored scroll position of the view being opened, so switching between the
        // two views does not lose the reader's place.
        front.SetScrollPos("LEDGER", g.ForcesListScroll[static_cast<size_t>(b)]);
        g.SetLedgerPage(o.ledForcesList);
        g.LedgerSubView = b == 0 ? 100 : -100;
        return true;
    }
    const bool ledger = front.IsState(stLedger);
    if (ledger && OnLedgerPagingClick(uid)) return false;
    // The lines of the ledger can carry a unit's own UID. If the unit's group has a known map
    // position, the ledger closes and the map goes there with group and unit selected; if not, the
    // click still ends this rule without moving the map.
    if (ledger && uid > 1000000 && g.PlayerFaction) {
        if (TUnit* unit = g.PlayerFaction->GetUnitByUID(uid)) {
            TGroup* group = unit->GetGroup();
            if (group && mapPosition(group->StartSubSpace, g.MapJumpX, g.MapJumpY)) {
                front.OutState(stLedger);
                g.SetSelGroup(group);
                g.SelectSingleUnit(unit);
            }
            return true;
        }
    }
    // A region named by the objectives page or by a dispatch that names a
    // region (kind 28) in the event window: the map goes there.
    const bool regionDispatch =
        front.IsState(stEvtWindow) && g.SelMessage && g.SelMessage->Kind == 28;
    // Here the UID is itself the region's number. Small numbers could belong to other elements, so
    // they count as regions only on the objectives page or under such a dispatch.
    if (uid >= 0 && uid < RegionDefs().Count() &&
        ((ledger && g.LedgerPage == o.ledObjectives) || regionDispatch)) {
        if (mapPosition(uid, g.MapJumpX, g.MapJumpY)) {
            // Both states are left because the click may have come from either one.
            front.OutState(stLedger);
            front.OutState(stEvtWindow);
        }
        return true;
    }
    if (const int32_t t = g.IndexOfMsgCategoryUID(uid); t >= 0) {
        // The new category shows other messages, so the list starts again from its top.
        front.SetScrollPos("MESSAGES", 0);
        // A click on the category already chosen sets 8 instead, so each button switches its
        // category on and off.
        g.MsgCategory = t == g.MsgCategory ? 8 : t;
        g.LastClickedUID = -1;
        sound("$sndTab");
        return false;
    }
    // The new windows replace this panel, so its rows are looked up only with the old layout.
    if (!o.inoUseNewWindowsCW)
        if (const int32_t r = g.IndexOfStackPlateUID(uid); r >= 0) {
            unitDetailRow(g, r);
            return false;
        }
    if (const int32_t v = g.StrucViewBtnUIDs.IndexOf(uid); v >= 0) {
        g.StrucViewIndex = v;
        sound("$sndTab");
        return false;
    }
    if (ledger && g.IsOptionPageButton(uid)) {
        g.OnOptionPageClick(uid);
        return false;
    }
    if (const int32_t l = g.LedgerLineBtnUIDs.IndexOf(uid); l >= 0) {
        g.LedgerLineIndex = l;
        sound("$sndTab");
        return false;
    }
    if (const int32_t sel = g.IndexOfSelectorUID(uid); sel >= 0) {
        g.CycleSelector(sel);
        return true;
    }
    // Index 0 is not taken as a choice here and goes on to the group tabs, like a UID the run does
    // not know.
    if (g.IndexOfEventChoiceUID(uid) >= 1) {
        g.OnEventChoice(uid);
        return true;
    }
    return groupTabs(g, uid);
}

// The replay the replay window shows; none unless one read whole.
const TReplay* shownReplay() {
    const TReplayShown& shown = ReplayShown();
    return shown.Active ? shown.Replay.get() : nullptr;
}

// Rule G.1 and G.2: true when the dispatch stops.
bool replayAndCapital(TGameSim& g, int32_t uid) {
    TFrontService& front = FrontService();
    if (front.IsState(stReplay)) {
        if (const int32_t c = g.IndexOfReplayBtnUID(uid); c >= 0) {
            OnReplayButton(g, shownReplay(), c);
            sound("$sndTick");
        } else if (uid == g.ReplaySummaryUID && uid != -1) {
            // The summary is sought for the replay's day and the region under the mouse. With none
            // there the click has no effect here and goes on.
            if (const TBattleSummary* s =
                    ReplayBattleSummary(shownReplay(), g.ReplayDay, g.CurRegion)) {
                // The pointer leads into the replay's own data, so it is good only while that
                // replay is kept.
                g.ReplaySummary = s;
                front.ToState(stBattleReport);
            }
        }
    }
    if (uid == g.SingleSlotUIDs[TGameSim::slotGoToCapital] && uid != -1 && g.PlayerFaction) {
        // Without a capital or a known position for it, the click falls through to the rules
        // below.
        if (const TRegion* capital = g.PlayerFaction->GetCapital(true, false))
            if (mapPosition(capital->UID, g.MapJumpX, g.MapJumpY)) {
                sound("$sndTick");
                return true;
            }
    }
    return false;
}

// A right click on the i-th indicator icon of CurRegion's decisions.
void removeDecision(TGameSim& g, int32_t i) {
    TFaction* f = g.PlayerFaction;
    if (!f || g.CurRegion < 0) return;
    // Collects the acts of this region in the faction's order, since the icon's number counts only
    // those. With acts in regions 4, 7 and 4 and region 4 under the mouse, icon 1 is the third
    // act.
    std::vector<std::pair<int32_t, int32_t>> acts;  // decision, start turn
    for (int32_t k = 0; k < f->RgnDecisionActs.Count(); ++k) {
        int32_t decision = -1, start = 0;
        if (f->GetRgnDecisionActAt(k, decision, start) == g.CurRegion)
            acts.emplace_back(decision, start);
    }
    // There may be more icons than acts; the caller has already ruled out a negative number.
    if (i >= static_cast<int32_t>(acts.size())) return;
    const auto [decision, start] = acts[static_cast<size_t>(i)];
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    const TRgnDecisionDef* def = defs ? defs->At(decision) : nullptr;
    const TRegionDef* region = RegionDefs().At(g.CurRegion);
    // The order matters: the decision's name fills the first marker of the message and the
    // region's name the second. Either is empty when unknown.
    const std::vector<std::string> markers = {def ? def->Name : std::string(),
                                              region ? region->Name : std::string()};
    // A decision taken this turn can be withdrawn freely. One from an earlier turn stays unless
    // its definition allows the withdrawal, and one whose definition is not found is removed.
    if (start != g.Turn && def && !def->CanAbortPostRequest) {
        g.SetStatusMessage(ReplaceMarkers(Localize("rgd_Msg_DecisionCantRemove"), markers), 0);
        return;
    }
    sound("$sndTick");
    f->RemRgnDecisionAct(g.CurRegion, decision);
    // Balance, window and texts are brought up to date after the act is gone, since each depends
    // on the acts that remain.
    f->UpdateOverallBalance();
    if (Settings().inoUseNewWindowsCW) FrontService().RefreshWindow("TGUITopLeft");
    g.RebuildDecisionTexts();
    g.SetStatusMessage(ReplaceMarkers(Localize("rgd_Msg_DecisionRemoved"), markers), 0);
}

// A leg marker b of the selected group's path.
void legMarker(TGameSim& g, int32_t b) {
    TGroup* group = g.SelGroup;
    if (!group) return;
    // Read once before the loop, because deleting legs shortens the path while the loop still
    // needs the first length.
    const int32_t p = group->Path.Count();
    if (p - b - 2 < 0) return;
    // Cuts the path back to the clicked marker. With 5 points, marker 3 removes one leg (5 - 3 -
    // 1) and marker 1 removes three; marker 4 is turned away by the test above, as 5 - 4 - 2 is
    // below zero.
    for (int32_t attempt = 0; attempt < p - b - 1; ++attempt)
        if (group->DeleteLastLeg()) {
            sound("$sndTick");
            g.SetStatusMessage(
                Localize(attempt == 0 ? "strDeletingLastDest" : "strDeleteSeveralLegs"), 0);
        }
}

// Rule G.3: true when the dispatch stops.
bool mapMarkers(TGameSim& g, int32_t uid) {
    TFrontService& front = FrontService();
    const TSettings& o = Settings();
    const int32_t icon = g.IndexOfIndicatorUID(uid);
    // Comes before the other marker rules, so a right click on an indicator icon in a region with
    // decisions is not taken as painting for an ally.
    if (rightClick(g) && icon >= 0 && g.PlayerFaction && g.CurRegion >= 0 &&
        g.PlayerFaction->HasRgnDecisionAct(g.CurRegion)) {
        removeDecision(g, icon);
        return false;
    }
    if (front.IsState(stGUIAllyRequest) && g.CurRegion >= 0 && o.inoCanAllyRequest) {
        // The ally-request window paints the region for its selected ally:
        // the left button raises, the right one lowers.
        TOrbComponentManager* windows = OrbComponents();
        TGUIWindow* w = windows ? windows->GUIAllyRequest.get() : nullptr;
        if (w && w->RequestFactionUID != -1) w->PaintRegion(g.CurRegion, leftClick(g));
        // While the ally-request window is open, clicks on a region end this rule even when no
        // ally is chosen, so they cannot delete legs or move the group.
        return false;
    }
    if (const int32_t b = g.IndexOfLegMarkerUID(uid); b >= 0) {
        legMarker(g, b);
        return false;
    }
    TGroup* group = g.SelGroup;
    // A left click with Alt sends the selected group to the region under the mouse. The region it
    // stands in is left out, and so are the group tabs, where Alt means renaming: groupTabs lets
    // the headquarters stack through, and the picture test stops it here.
    if (group && g.CurRegion >= 0 && g.CurRegion != group->StartSubSpace && leftClick(g) &&
        !front.ConsoleShown() && o.inoClickAndMove && (g.ShiftState & shiftAlt) != 0 &&
        !isGroupTabPicture(g.MouseOverImage)) {
        g.UnifiedDrop(nullptr, nullptr);
        return true;
    }
    return false;
}

// Rule G.4: a screen button that is not disabled runs the command table.
void screenButton(TGameSim& g, int32_t uid) {
    TFrontService& front = FrontService();
    const std::string action = front.ButtonAction(uid);
    if (action.empty()) return;
    const int32_t state = g.GetBtnState(uid);
    // States 3 and 4 are the disabled ones; such a button makes no sound and runs nothing.
    if (state == 3 || state == 4) return;
    front.PlayButtonSound(uid);
    RunCommand(g, uid, action);
}

// Runs the rules in a fixed order until one uses up the click. Mind the return values: panelRow
// and ledgerAndLists give false to stop, while the other rules give true. Several rules act and
// still let the click go on, so one click can select something and also run a screen button's
// command.
void dispatchRules(TGameSim& g, int32_t uid) {
    if (hostBusy(g)) {
        dispatchWhileBusy(g, uid);
        return;
    }
    const int32_t row = g.IndexOfPanelRowUID(uid);
    if (row >= 0 && !panelRow(g, row)) return;
    if (economyPanel(g, uid, row)) return;
    if (mapStructure(g, uid)) return;
    // The lists are asked only when no single element matched, and only their answer can stop the
    // dispatch here.
    if (!singleElement(g, uid) && !ledgerAndLists(g, uid)) return;
    if (replayAndCapital(g, uid)) return;
    if (mapMarkers(g, uid)) return;
    screenButton(g, uid);
}

}  // namespace

// Runs up to three commands, one per group, in group order. The matches are settled before the
// first command runs, so what it changes cannot alter which others follow. An unknown action runs
// nothing.
void RunCommand(TGameSim& game, int32_t uid, const std::string& action) {
    for (const TCommand* c : commandIndex().Match(action))
        if (c) c->Run(game, uid, action);
}

void StringEditValidate(TGameSim& game) {
    TFrontService& front = FrontService();
    // The number was stored when the edit box was opened and says what its text is for. A number
    // not listed changes nothing and leaves the box open.
    switch (front.EditAction()) {
        case 3:
            DeleteSaveOfRow(game, game.EditTarget);
            break;
        case 4:
            // The text is copied into the game before the box is emptied, so the renaming that
            // follows can still use it.
            game.EditText = front.EditText();
            front.SetEditText("");
            RenameOrCopyGame(game, game.EditTarget);
            front.OutState(stStringEdit);
            break;
        case 6:
            RestoreSaveOfRow(game, game.EditTarget);
            break;
        case 8:
            game.EditText = front.EditText();
            front.SetEditText("");
            front.OutState(stStringEdit);
            front.ToState(stFactionPick);
            break;
        case 9:
            front.OutState(stStringEdit);
            break;
        case 10:
            if (TGroup* group = game.SelGroup) {
                const std::string text = front.EditText();
                // Confirming the name unchanged does not turn it into a custom one. The lines are
                // split again in either case, and with no group selected the box just closes.
                if (text != group->GetName()) group->CustomName = text;
                group->SplitNameInLines();
            }
            front.OutState(stStringEdit);
            break;
        default:
            break;
    }
}

const TBattleSummary* ReplayBattleSummary(const TReplay* replay, int32_t day, int32_t region) {
    if (!replay || day < 0 || region < 0) return nullptr;
    // Days count from 1 but items from 0, so day 5 reads item 4. Day 0 reads item 0 as well, the
    // same as day 1.
    const TReplayItem* item = replay->Get(day == 0 ? 0 : day - 1);
    if (!item) return nullptr;
    // Empty entries are skipped and the first battle in the region is returned. The summary stays
    // owned by the replay's item, so the caller must not keep it longer than the replay.
    for (const auto& s : item->Summaries)
        if (s && s->Rows[bsrRegion] == region) return s.get();
    return nullptr;
}

void DispatchEvent(TGameSim& game, int32_t uid) {
    dispatchRules(game, uid);
    // Recorded after the rules have run, so during a dispatch the game still holds the UID of the
    // click before. It is set for dropped clicks too.
    game.LastActionUID = uid;
}

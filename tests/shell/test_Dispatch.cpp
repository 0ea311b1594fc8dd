// The click dispatch on the demo game: the command table by button action,
// the rules for rows, structures, single elements, the ledger and the
// map's markers, each through a front end that records what it was asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/GameWorld.h"
#include "game/RecordingFront.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UUnitDef.h"
#include "host/UReplay.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UButtonDef.h"
#include "shell/UFrontEnd.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameSimFlows.h"
#include "shell/UGameStates.h"
#include "shell/UMain.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// The recording front end with screen buttons: a list keyed by action, each
// button with a UID, an action and a look; besides, it keeps the text
// entry's action and text and the screens' scroll positions, and records
// cancels, second lever pages and button sounds.
struct TDispatchFront final : orbtest::RecordingFront {
    std::map<int32_t, std::string> Actions;
    std::map<int32_t, int32_t> Looks;
    bool SubState = false;
    int32_t EditActionValue = 0;
    std::string Edit;
    std::map<std::string, int32_t> Scrolls;

    std::string ButtonAction(int32_t uid) override {
        auto it = Actions.find(uid);
        return it == Actions.end() ? std::string() : it->second;
    }
    int32_t ButtonState(int32_t uid) override {
        auto it = Looks.find(uid);
        return it == Looks.end() ? 1 : it->second;
    }
    bool CancelScreenOf(int32_t uid) override {
        Calls.push_back("Cancel " + std::to_string(uid));
        return true;
    }
    bool IsMilitarySubState() override { return SubState; }
    int32_t ScrollPos(const std::string& screen) override { return Scrolls[screen]; }
    void SetScrollPos(const std::string& screen, int32_t pos) override {
        Scrolls[screen] = pos;
        RecordingFront::SetScrollPos(screen, pos);
    }
    int32_t EditAction() override { return EditActionValue; }
    void SetEditAction(int32_t action) override { EditActionValue = action; }
    std::string EditText() override { return Edit; }
    void SetEditText(const std::string& text) override { Edit = text; }
    void MarkLeverAgain(int32_t lever) override {
        Calls.push_back("MarkLeverAgain " + std::to_string(lever));
    }
    void PlayButtonSound(int32_t uid) override {
        Calls.push_back("ButtonSound " + std::to_string(uid));
    }
};

// UIDs of the double's buttons: above every system UID, outside the units'
// range in the ledger only.
constexpr int32_t firstButton = 1900000;

class Dispatch : public gametest::GameWorld {
protected:
    Dispatch() {
        EXPECT_TRUE(load(demoSave()));
        player = game->PlayerFaction;
        EXPECT_NE(player, nullptr);
        game->BindSysObjects();
        auto owned = std::make_unique<TDispatchFront>();
        front = owned.get();
        InstallFrontService(std::move(owned));
    }
    ~Dispatch() override { InstallFrontService(nullptr); }

    void click(int32_t uid, uint8_t button = 0, uint8_t shift = 0) {
        game->MouseButton = button;
        game->ShiftState = shift;
        DispatchEvent(*game, uid);
    }
    // A button of the action, clicked.
    void press(const std::string& action, int32_t look = 1) {
        const int32_t uid = firstButton + static_cast<int32_t>(front->Actions.size());
        front->Actions[uid] = action;
        front->Looks[uid] = look;
        click(uid);
    }
    TGroup* groupWith(TFaction* f, int32_t units) const {
        for (int32_t g = 0; g < f->GroupCount(); ++g)
            if (TGroup* group = f->GetGroup(g); group && group->Count() >= units) return group;
        return nullptr;
    }
    // A land region another faction owns.
    int32_t foreignRegion() const {
        for (int32_t r = 0; r < RegionDefs().Count(); ++r) {
            const TRegionCmn* rc = game->RegionCmns->Get(r);
            if (rc && rc->Owner && rc->Owner != player && RegionDefs().IsLand(r)) return r;
        }
        return -1;
    }
    bool logged(const std::string& text) const {
        for (const auto& l : log.lines())
            if (l.find(text) != std::string::npos && l.find("[Error    ]") != std::string::npos)
                return true;
        return false;
    }

    TDispatchFront* front = nullptr;
    TFaction* player = nullptr;
};

// Each entry of the table reached by its action, a text of two groups
// running both, and a disabled or hidden button running nothing; the
// button's own sound plays first and the UID is kept after every click.
TEST_F(Dispatch, TheCommandTableRunsEachEntryByItsAction) {
    Settings().inoOVLNumber = 20;
    struct Case {
        const char* action;
        const char* call;  // a front-end call the entry makes ("" none)
    };
    const Case cases[] = {
        {"GeneralOptions", "ToState 16"}, {"ToMainMenu", "ToState 1"},
        {"Credits", "ToState 23"},        {"ToBattleLog", "ToState 40"},
        {"ToBuildMode2", "ToState 2"},    {"StringEditOpen", "ToState 19"},
        {"Progress", "ToState 24"},       {"SwitchMilitary", "ToState 2"},
        {"SwitchEconomy", "ToState 3"},   {"SwitchDiplomacy", "ToState 6"},
        {"ToLedger3", "ToState 17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        front->Calls.clear();
        press(c.action);
        EXPECT_TRUE(front->Called(c.call));
        EXPECT_EQ(front->Calls.front().rfind("ButtonSound ", 0), 0u);
        EXPECT_EQ(game->LastActionUID,
                  firstButton + static_cast<int32_t>(front->Actions.size()) - 1);
    }
    EXPECT_EQ(game->LedgerPage, 3);

    press("ToUnitFilter2");
    EXPECT_EQ(game->UnitFilter, 1);
    press("ChangeOptionTab2");
    EXPECT_EQ(game->OptionsTab, 2);
    press("NextPageLedger");
    EXPECT_EQ(game->LedgerPage, 4);
    press("PrevPageLedger");
    EXPECT_EQ(game->LedgerPage, 3);
    front->Calls.clear();
    press("CancelAction");
    EXPECT_TRUE(front->Called("Cancel " + std::to_string(game->LastActionUID)));

    // Outside the social lever it enters it and turns its page; inside it
    // goes back to the military lever.
    front->Calls.clear();
    press("ToSocial1");
    EXPECT_TRUE(front->Called("ToState 7"));
    EXPECT_TRUE(front->Called("MarkLeverAgain 7"));
    front->Calls.clear();
    press("ToSocial1");
    EXPECT_TRUE(front->Called("ToState 2"));

    // "SeeAIFiles" is one key of the display options.
    const std::string opt = GlobVar().SettingsPath + "Display.opt";
    const int32_t ai = game->SeeAIFiles, tuto = game->SeeTutoFiles;
    press("SeeAIFiles");
    press("SeeTutoFiles");
    EXPECT_EQ(game->SeeAIFiles, 1 - ai);
    EXPECT_EQ(game->SeeTutoFiles, 1 - tuto);
    std::string text;
    ASSERT_TRUE(plat::readFile(opt, text));
    EXPECT_NE(
        text.find(std::string("SeeAIFiles") + std::string(5, ' ') + "  = " + (ai ? "0" : "1")),
        std::string::npos);

    // A text holding words of groups 2 and 3 runs both entries.
    game->MapFilter = 0;
    press("ToLedger5ToFilter3");
    EXPECT_EQ(game->LedgerPage, 3);  // the last digit: page 3
    EXPECT_EQ(game->MapFilter, 5);   // the first number

    // Disabled (3) and hidden (4) buttons do nothing, not even their sound.
    for (const int32_t look : {3, 4}) {
        front->Calls.clear();
        press("GeneralOptions", look);
        EXPECT_TRUE(front->Calls.empty());
        EXPECT_EQ(game->LastActionUID,
                  firstButton + static_cast<int32_t>(front->Actions.size()) - 1);
    }
}

// While the host resolves a turn only the cancel and battle-log buttons act.
TEST_F(Dispatch, WhileTheHostIsBusyOnlyCancelAndBattleLogAct) {
    game->HostRunning = true;
    press("EndTurn");
    press("GeneralOptions");
    click(game->PanelRowUIDs[0]);
    click(game->BookmarkUIDs[2]);
    EXPECT_TRUE(front->Calls.empty());
    EXPECT_EQ(game->LedgerPage, -1);
    press("CancelAction");
    const int32_t cancel = game->LastActionUID;
    press("ToBattleLog");
    EXPECT_EQ(front->Calls,
              (std::vector<std::string>{"Cancel " + std::to_string(cancel),
                                        "ButtonSound " + std::to_string(cancel), "ToState 40",
                                        "ButtonSound " + std::to_string(game->LastActionUID)}));
}

// Rows of the panels by the lever and its page; a row past the list logs
// the erroneous-logic line (severity 2) and changes nothing.
TEST_F(Dispatch, PanelRowsSelectByLeverAndRefuseRowsPastTheirList) {
    const TGroup* group = groupWith(player, 2);
    ASSERT_NE(group, nullptr);
    front->States = {stMilitary};
    front->SubState = true;
    game->RecruitList = {0, 1};
    click(game->PanelRowUIDs[1]);
    EXPECT_EQ(game->SelUnitDef, UnitDefs().At(1));
    click(game->PanelRowUIDs[2]);
    EXPECT_TRUE(logged("Erroneous logic for UnitWidgetSelect"));
    EXPECT_EQ(game->SelUnitDef, UnitDefs().At(1));

    front->SubState = false;
    game->SetSelGroup(const_cast<TGroup*>(group));
    click(game->PanelRowUIDs[1]);
    EXPECT_EQ(game->GetSelUnitCount(), 2);
    click(game->PanelRowUIDs[group->Count()]);
    EXPECT_TRUE(logged("Erroneous logic for OnMultiSelect"));
    EXPECT_EQ(game->GetSelUnitCount(), 2);

    front->States = {stEconomy};
    front->SubState = true;
    game->StrucPanelList.clear();
    click(game->PanelRowUIDs[0]);
    EXPECT_TRUE(logged("Erroneous logic for WidgetSelect"));

    front->States = {stDiplomacy};
    game->DecisionList = {0};
    game->SetSelDecision(nullptr);
    click(game->PanelRowUIDs[0]);
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    EXPECT_EQ(game->GetSelDecision(), defs ? defs->At(0) : nullptr);
    log.clear();
    click(game->PanelRowUIDs[1]);
    EXPECT_TRUE(logged("Erroneous logic for WidgetSelect"));
}

// The economy panel's buttons act on the player's structure of the row
// (row minus the list's scroll): the work switch and the upgrade order,
// withdrawn when ordered; a row before the list's start selects nothing.
TEST_F(Dispatch, TheEconomyPanelsButtonsActOnTheRowsOwnStructure) {
    TStructure* own = nullptr;
    for (int32_t r = 0; r < RegionDefs().Count() && !own; ++r)
        if (const TRegion* rec = player->Regions.Fetch(r, false))
            for (int32_t i = 0; i < rec->Structures.Count() && !own; ++i)
                if (TStructure* s = rec->Structures.Get(i);
                    s && s->IsBuilt() && player->FindStructure(s->UID) == s)
                    own = s;
    ASSERT_NE(own, nullptr);
    front->States = {stEconomy};
    game->SetSelRegion(game->RegionCmns->Get(own->GetRegionUID()));
    game->StrucPanelList = {nullptr, own};
    front->Scrolls["ECONWIN"] = 1;

    // A structure its workers left (efficiency 0) stays as it is and the
    // player is told why; another one is switched.
    const bool active = own->IsActive();
    const bool striking = own->GetPopulationEfficiency() == 0;
    const bool after = striking ? active : !active;
    click(game->RowWorkBtnUIDs[2]);
    EXPECT_EQ(own->IsActive(), after);
    EXPECT_EQ(game->GetSelStructure(), own);
    EXPECT_EQ(game->StatusMessage == Localize("strStrucNoReactivateStrike"), striking);
    // Right clicks do nothing on the buttons.
    click(game->RowWorkBtnUIDs[2], 1);
    EXPECT_EQ(own->IsActive(), after);

    own->UpgradeOrder = 1;
    click(game->RowUpgrade1UIDs[2]);
    EXPECT_EQ(own->UpgradeOrder, 0);
    EXPECT_TRUE(front->Called("Sound $sndTick"));

    // n - s below 0: nothing selected, nothing switched.
    game->ClearSelStructure();
    front->Scrolls["ECONWIN"] = 5;
    click(game->RowWorkBtnUIDs[1]);
    click(game->PanelRowUIDs[1]);
    EXPECT_EQ(game->GetSelStructure(), nullptr);
    EXPECT_EQ(own->IsActive(), after);
}

// The capital marker opens the diplomacy window on the owner of the
// region under the mouse, else enters the diplomacy lever, or with a
// right click in it turns its page.
TEST_F(Dispatch, TheCapitalMarkerFindsAPartnerOrEntersTheLever) {
    const int32_t foreign = foreignRegion();
    ASSERT_GE(foreign, 0);
    game->CurRegion = foreign;
    click(game->CapitalMarkerUID);
    EXPECT_NE(game->DiplomacyTargetUID, -1);
    EXPECT_EQ(front->Calls, (std::vector<std::string>{"Sound $sndTick", "ToState 61"}));

    front->Calls.clear();
    front->States.clear();
    game->CurRegion = -1;
    click(game->CapitalMarkerUID);
    EXPECT_EQ(front->Calls, (std::vector<std::string>{"ToState 6"}));
    front->Calls.clear();
    click(game->CapitalMarkerUID, 1);
    EXPECT_EQ(front->Calls, (std::vector<std::string>{"MarkLeverAgain 6"}));
}

// The text entry's OK by its pending action; a row outside the file list
// and a rename with no stack selected change nothing.
TEST_F(Dispatch, TheTextEntrysOkRunsItsPendingAction) {
    const int32_t ok = game->SingleSlotUIDs[TGameSim::slotStringEditOK];
    front->States = {stStringEdit};
    front->EditActionValue = 8;
    front->Edit = "Iron Coast";
    click(ok);
    EXPECT_EQ(game->EditText, "Iron Coast");
    EXPECT_EQ(front->Edit, "");
    EXPECT_EQ(front->States, (std::set<int32_t>{stFactionPick}));

    front->States = {stStringEdit};
    front->EditActionValue = 9;
    click(ok);
    EXPECT_TRUE(front->States.empty());

    TGroup* group = groupWith(player, 1);
    ASSERT_NE(group, nullptr);
    front->EditActionValue = 10;
    front->Edit = "Salt Guard";
    game->SetSelGroup(nullptr);
    click(ok);
    EXPECT_NE(group->GetName(), "Salt Guard");
    game->SetSelGroup(group);
    click(ok);
    EXPECT_EQ(group->GetName(), "Salt Guard");

    // Rows past the file list: nothing is trashed, restored or renamed.
    for (const int32_t action : {3, 4, 6}) {
        SCOPED_TRACE(action);
        front->EditActionValue = action;
        front->Edit = "Elsewhere";
        game->EditTarget = 500;
        const std::string gameFile = game->GameFile;
        click(ok);
        EXPECT_EQ(game->GameFile, gameFile);
    }
}

// Bookmarks, the tab rows (a second click clears the second and fourth
// rows only), the scroll buttons clamped at 0, the forces-list buttons
// and the message category tab clicked twice.
TEST_F(Dispatch, LedgerTabsBookmarksScrollsAndCategories) {
    click(game->BookmarkUIDs[2]);
    EXPECT_EQ(game->LedgerPage, 2);
    EXPECT_TRUE(front->Called("Sound $sndTab"));

    struct TabCase {
        const TSysUIDRun* row;
        size_t index;
        int32_t afterSecond;
    };
    const TabCase tabs[] = {{&game->LedgerRowAUIDs, 0, 3},
                            {&game->LedgerRowBUIDs, 1, -1},
                            {&game->LedgerRowCUIDs, 2, 3},
                            {&game->LedgerRowDUIDs, 3, -1}};
    for (const TabCase& t : tabs) {
        SCOPED_TRACE(t.index);
        click((*t.row)[3]);
        EXPECT_EQ(game->LedgerTabs[t.index], 3);
        click((*t.row)[3]);
        EXPECT_EQ(game->LedgerTabs[t.index], t.afterSecond);
    }

    click(game->ScrollBtnUIDs[2]);  // the second list's minus
    EXPECT_EQ(game->ListScrollPos[1], 0);
    click(game->ScrollBtnUIDs[3]);
    click(game->ScrollBtnUIDs[3]);
    EXPECT_EQ(game->ListScrollPos[1], 2);

    Settings().ledForcesList = 4;
    game->ForcesListScroll = {7, 9};
    click(game->ForcesListBtnUIDs[1]);
    EXPECT_EQ(game->LedgerSubView, -100);
    EXPECT_EQ(game->LedgerPage, 4);
    EXPECT_TRUE(front->Called("ScrollPos LEDGER 9"));

    game->MsgCategory = 8;
    click(game->MsgCategoryUIDs[2]);
    EXPECT_EQ(game->MsgCategory, 2);
    click(game->MsgCategoryUIDs[2]);
    EXPECT_EQ(game->MsgCategory, 8);
    EXPECT_EQ(game->LastClickedUID, -1);
}

// In the ledger a unit of the player jumps to it and selects it alone; a
// region of the objectives page jumps there; a UID below 0 is no region.
TEST_F(Dispatch, LedgerJumpsToUnitsAndObjectives) {
    TGroup* group = groupWith(player, 2);
    ASSERT_NE(group, nullptr);
    TUnit* unit = group->Get(1);
    front->States = {stLedger};
    click(unit->UID);
    EXPECT_EQ(game->MapJumpX, RegionDefs().At(group->StartSubSpace)->X);
    EXPECT_EQ(game->GetSelGroup(), group);
    EXPECT_EQ(game->SelUnits, (std::vector<TUnit*>{unit}));
    EXPECT_FALSE(front->IsState(stLedger));

    Settings().ledObjectives = 5;
    game->LedgerPage = 5;
    front->States = {stLedger};
    game->MapJumpX = game->MapJumpY = -1;
    click(-7);
    EXPECT_EQ(game->MapJumpX, -1);
    click(3);
    EXPECT_EQ(game->MapJumpX, RegionDefs().At(3)->X);
    EXPECT_EQ(game->MapJumpY, RegionDefs().At(3)->Y);

    // Outside the ledger, a region named by the event window's dispatch of
    // kind 28 jumps there and closes the window; another kind does not.
    for (const int32_t kind : {1, 28}) {
        SCOPED_TRACE(kind);
        auto message = std::make_shared<TGameEvent>();
        message->Kind = kind;
        game->SelMessage = message;
        front->States = {stEvtWindow};
        game->MapJumpX = game->MapJumpY = -1;
        click(4);
        EXPECT_EQ(game->MapJumpX, kind == 28 ? RegionDefs().At(4)->X : -1);
        EXPECT_EQ(front->IsState(stEvtWindow), kind != 28);
    }
}

// A unit detail row past the stack's units (row plus the panel's scroll)
// does nothing; the same unit's row steps through its elements.
TEST_F(Dispatch, UnitDetailRowsStepThroughElementsWithinTheStack) {
    TGroup* group = groupWith(player, 1);
    ASSERT_NE(group, nullptr);
    game->SetSelGroup(group);
    TUnit* first = group->Get(0);
    game->SelectSingleUnit(first);
    game->SelElementIndex = -1;
    front->Scrolls["STACKWIN"] = group->Count();
    front->Calls.clear();
    click(game->StackPlateUIDs[0]);
    EXPECT_EQ(game->SelElementIndex, -1);
    EXPECT_TRUE(front->Calls.empty());

    front->Scrolls["STACKWIN"] = 0;
    click(game->StackPlateUIDs[0]);
    EXPECT_EQ(game->SelElementIndex, 0);
    EXPECT_TRUE(front->IsState(stModelDetail));
    for (int32_t i = 1; i < first->Count(); ++i) click(game->StackPlateUIDs[0]);
    click(game->StackPlateUIDs[0]);
    EXPECT_EQ(game->SelElementIndex, -1);
    EXPECT_FALSE(front->IsState(stModelDetail));
}

// Group tabs: a right click toggles the lock of the stack under the mouse
// (none when no stack of the player has that UID); Alt with a left click
// opens the rename entry with edit action 10.
TEST_F(Dispatch, GroupTabsLockAndRename) {
    TGroup* group = groupWith(player, 1);
    ASSERT_NE(group, nullptr);
    game->SetSelGroup(group);
    game->MouseOverImage = "GroupTab_Army.png";
    game->MouseOverUID = group->UID;
    const bool locked = group->IsLocked();
    click(firstButton + 77, 1);
    EXPECT_EQ(group->IsLocked(), !locked);
    game->MouseOverUID = 987654;
    click(firstButton + 77, 1);
    EXPECT_EQ(group->IsLocked(), !locked);

    click(firstButton + 77, 0, 2);
    EXPECT_TRUE(front->IsState(stStringEdit));
    EXPECT_EQ(front->EditActionValue, 10);
    EXPECT_EQ(front->Edit, group->GetName());
}

// A right click on a decision icon removes the active decision of that
// index in the region under the mouse; one taken on an earlier turn
// whose definition forbids it is refused; past the active ones nothing.
TEST_F(Dispatch, DecisionIconsRemoveActiveDecisions) {
    const TRgnDecisionDefs* defs = GameDB().RgnDecisionDefs.get();
    if (!defs || defs->Count() < 2) GTEST_SKIP() << "the demo has too few decisions";
    int32_t region = -1;
    for (int32_t r = 0; r < RegionDefs().Count() && region < 0; ++r)
        if (player->Regions.Fetch(r, false) && !player->HasRgnDecisionAct(r)) region = r;
    ASSERT_GE(region, 0);
    TRgnDecisionDef* kept = const_cast<TRgnDecisionDef*>(defs->At(0));
    kept->CanAbortPostRequest = false;
    ASSERT_TRUE(player->AddRgnDecisionAct(region, 0, game->Turn - 1));
    ASSERT_TRUE(player->AddRgnDecisionAct(region, 1, game->Turn));
    game->CurRegion = region;

    click(game->RegionIndicatorUIDs[2], 1);
    click(game->RegionIndicatorUIDs[0], 1);
    EXPECT_TRUE(player->IsRgnDecisionActive(region, 0, false));
    EXPECT_FALSE(front->Called("Sound $sndTick"));
    click(game->RegionIndicatorUIDs[1], 1);
    EXPECT_FALSE(player->IsRgnDecisionActive(region, 1, false));
    EXPECT_TRUE(front->Called("Sound $sndTick"));
}

// Leg markers on a path of five regions: marker 1 removes the last three
// legs, marker 4 none.
TEST_F(Dispatch, LegMarkersRemoveTheLegsAfterThem) {
    TGroup* group = groupWith(player, 1);
    ASSERT_NE(group, nullptr);
    game->SetSelGroup(group);
    // Five regions from the stack's own, each a neighbour of the last.
    TIntList path;
    path.Add(group->StartSubSpace);
    while (path.Count() < 5) {
        const TRegionDef* def = RegionDefs().At(path.Items(path.Count() - 1));
        ASSERT_NE(def, nullptr);
        int32_t next = -1;
        for (int32_t i = 0; i < def->Links.Count() && next < 0; ++i)
            if (const int32_t r = def->Links.Get(i)->TargetUID; path.IndexOf(r) < 0) next = r;
        ASSERT_GE(next, 0) << "no fresh neighbour";
        path.Add(next);
    }
    group->SetPath(path);
    ASSERT_EQ(group->Path.Count(), 5);
    click(game->LegMarkerUIDs[4]);
    EXPECT_EQ(group->Path.Count(), 5);
    click(game->LegMarkerUIDs[1]);
    EXPECT_EQ(group->Path.Count(), 2);
    EXPECT_EQ(game->StatusMessage, Localize("strDeleteSeveralLegs"));
}

// Click-and-move: a left click with Alt on another region drops the
// selected stack there; without Alt, or on a group tab, nothing moves.
TEST_F(Dispatch, ClickAndMoveNeedsAltAndTheOption) {
    TGroup* group = groupWith(player, 1);
    ASSERT_NE(group, nullptr);
    const TRegionDef* def = RegionDefs().At(group->StartSubSpace);
    ASSERT_TRUE(def && def->Links.Count() >= 1);
    game->SetSelGroup(group);
    const std::string before = group->Path.ToText();
    int32_t target = -1;
    for (int32_t i = 0; i < def->Links.Count() && target < 0; ++i)
        if (const int32_t r = def->Links.Get(i)->TargetUID;
            group->Path.Count() == 0 || group->Path.Items(group->Path.Count() - 1) != r)
            target = r;
    ASSERT_GE(target, 0);
    game->CurRegion = target;
    Settings().inoClickAndMove = 1;
    click(firstButton + 55);
    game->MouseOverImage = "GroupTab.png";
    click(firstButton + 55, 0, 2);
    EXPECT_EQ(group->Path.ToText(), before);
    game->MouseOverImage = "NothingBitmap.bmp";
    click(firstButton + 55, 0, 2);
    ASSERT_GE(group->Path.Count(), 2);
    EXPECT_EQ(group->Path.Items(group->Path.Count() - 1), target);
}

// The replay's battle summary by day: day 0 and 1 read the first item;
// a day past the replay, a negative day or no replay give none.
TEST(DispatchReplay, TheReplaysBattleSummaryIsFoundOnlyWithinTheReplay) {
    TReplay replay(nullptr);
    for (int32_t d = 0; d < 2; ++d) {
        auto item = std::make_unique<TReplayItem>(&replay);
        auto summary = std::make_unique<TBattleSummary>();
        summary->Rows[bsrRegion] = 12 + d;
        item->Summaries.push_back(std::move(summary));
        replay.Items.push_back(std::move(item));
    }
    EXPECT_EQ(ReplayBattleSummary(&replay, 0, 12), replay.Items[0]->Summaries[0].get());
    EXPECT_EQ(ReplayBattleSummary(&replay, 1, 12), replay.Items[0]->Summaries[0].get());
    EXPECT_EQ(ReplayBattleSummary(&replay, 2, 13), replay.Items[1]->Summaries[0].get());
    EXPECT_EQ(ReplayBattleSummary(&replay, 2, 12), nullptr);
    EXPECT_EQ(ReplayBattleSummary(&replay, 3, 12), nullptr);
    EXPECT_EQ(ReplayBattleSummary(&replay, -1, 12), nullptr);
    EXPECT_EQ(ReplayBattleSummary(nullptr, 1, 12), nullptr);
}

}  // namespace

// The demo's own screens and buttons at 1280 x 720 behind the window's
// front service, on a fresh game object.
class DispatchDemoScreens : public ::testing::Test {
protected:
    DispatchDemoScreens() { InstallShellFrontService(); }
    ~DispatchDemoScreens() override {
        InstallFrontService(nullptr);
        FreeFrontEnd();
        FreeListButtons();
    }

    orbtest::FreshProcess fresh;
    orbtest::LogCapture log;
    const std::string modules = ORB_MODULES_DIR;
    const std::string folder = modules + "/Zyv/FrontEnd";
    // The aliases first: the screens read them.
    const bool aliased = [this] {
        TFileParser::MakeAliases(modules + "/Zyv/Aliases");
        return true;
    }();
    TListButtons& buttons = CreateListButtons(folder, 1280, 720);
    TFrontEnd& fe = CreateFrontEnd(folder, 1280, 720);
    TGameSim& sim = CreateGameSim();
    TGameStatesHandler& states = GameStates();
};

// The demo's own screens behind the window's front service: a button of
// each group of the table, clicked by its bound UID, changes the state set
// as the player would see it.
TEST_F(DispatchDemoScreens, TheDemoButtonsRunTheirCommands) {
    auto uid = [&](const char* screen, const char* action) {
        return buttons.GetUIDFromAction(fe.GetUIDByName(screen), action, bmUpAction);
    };

    DispatchEvent(sim, uid("MainMenu", "GeneralOptions"));  // group 1
    EXPECT_TRUE(states.IsOptions());
    // The options screen is modal: the menu behind it does not answer until
    // the player closes it with its own button.
    DispatchEvent(sim, uid("MainMenu", "Credits"));
    EXPECT_FALSE(states.IsCredits());
    EXPECT_TRUE(states.IsOptions());
    DispatchEvent(sim, uid("Options", "CancelAction"));
    EXPECT_FALSE(states.IsOptions());
    DispatchEvent(sim, uid("MainMenu", "Credits"));  // group 3
    EXPECT_TRUE(states.IsCredits());
    states.ToState(stYesNoDialog);
    DispatchEvent(sim, uid("YesNoDialog", "CancelAction"));  // group 2
    EXPECT_FALSE(states.IsYesNoDialog());
    EXPECT_EQ(sim.LastActionUID, uid("YesNoDialog", "CancelAction"));
    DispatchEvent(sim, uid("MainMenu", "QuitGame"));
    EXPECT_TRUE(TMain::Form().Quit);
}

// The weather view has no window of its own: the demo's top bar carries the
// button that turns its clouds on over the map, and off again.
TEST_F(DispatchDemoScreens, TheBarsWeatherButtonTurnsTheWeatherViewOnAndOff) {
    const int32_t button =
        buttons.GetUIDFromAction(fe.GetUIDByName("MainBar"), "SwitchWeather", bmUpAction);
    ASSERT_NE(button, -1) << "the bar has no weather button";
    states.LeaveMainMenu();
    states.ToState(stMilitary);
    DispatchEvent(sim, button);
    EXPECT_TRUE(states.IsWeather());
    EXPECT_TRUE(states.IsMilitary());
    DispatchEvent(sim, button);
    EXPECT_FALSE(states.IsWeather());
    EXPECT_TRUE(log.problems().empty()) << log.problems().front();
}

// Orders dropped from the panels (structures, recruits, region decisions)
// and taken back, and the orders finished by a region picked on the map
// (strategic redeployment, distant unload), on the demo game as the
// Keshan player sees it.
#include <string>

#include "GameWorld.h"
#include "RecordingFront.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/ULocalize.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

using orbtest::RecordingFront;

// Regions of the demo map: Yurtfield and Tarsk Ford are the player's
// (control 100, inland), Tarsk Steppe holds its capital, Ashmere is held
// at 80, Salt Bay is sea.
constexpr int32_t yurtfield = 8, tarskFord = 7, tarskSteppe = 1, ashmere = 2, saltBay = 21;
// The Keshan riders, recruitable in Yurtfield.
constexpr int32_t riders = 0;
// A structure of the catalogue the player may build in Yurtfield and not
// in Tarsk Steppe.
constexpr int32_t catalogueRow = 8;

// Fixture for the order tests: every test gets the demo save loaded anew, with the player faction
// at hand, a front that records the sounds asked for, and a clock that stands still. The drop
// helpers feed the game the same elements its panels would, and the checks read the faction's
// records, the log and the status line.
class Orders : public gametest::GameWorld {
protected:
    Orders() {
        EXPECT_TRUE(load(demoSave()));
        game->BindSysObjects();
        player = game->PlayerFaction;
        EXPECT_NE(player, nullptr);
        // The clock reads "now" through the fixture at each call, so it stays at 100000 unless a
        // test moves it, and message expiries can be compared exactly.
        plat::SetTickSource([this] { return now; });
    }
    // The tick source holds a pointer to this fixture, so it has to go before the fixture does; a
    // later tick would otherwise read a destroyed object.
    ~Orders() override { plat::SetTickSource(nullptr); }

    // A panel element carries the UID of its row on the screen, not the index in the list behind
    // it. The drop has to find the index again from PanelRowUIDs.
    TGameMapElt row(int32_t index, const char* tag) const {
        return {game->PanelRowUIDs[index], tag, -1, -1, ""};
    }
    // Money here is entry 0 of the projected balance, which orders change at once. The stock
    // itself is GetResource(0), and the tests compare the two to show that an order spends nothing
    // yet.
    int32_t money() const { return player->GetProjectedBalance(0); }
    void setMoney(int32_t amount) { player->ProjectedBalance.SetValue(0, amount, false, false); }
    // Counts by StartSubSpace, the place where a stack begins the turn, so a stack that is ordered
    // elsewhere but has not moved still counts here.
    int32_t groupsIn(int32_t region) const {
        int32_t n = 0;
        for (int32_t g = 0; g < player->GroupCount(); ++g)
            n += player->GetGroup(g)->StartSubSpace == region;
        return n;
    }
    TGroup* group(int32_t uid) const { return player->GetGroupByUID(uid); }
    // Text and severity must be on the same log line. The severity is matched with its padding, as
    // in "[Error    ]".
    bool logged(const std::string& text, const char* severity) const {
        for (const auto& l : log.lines())
            if (l.find(text) != std::string::npos && l.find(severity) != std::string::npos)
                return true;
        return false;
    }
    bool anyCritical() const {
        for (const auto& l : log.lines())
            if (l.find("[Critical ]") != std::string::npos) return true;
        return false;
    }

    // Member initialisers run before the constructor's body, so the recording front is in place
    // before the save is loaded.
    RecordingFront& front = RecordingFront::Install();
    TFaction* player = nullptr;
    uint32_t now = 100000;
};

// ---------------------------------------------------------------------------
// Structures

TEST_F(Orders, AStructureDropOrdersItWhereThePlayerCanAffordIt) {
    const TStructure* sample = game->StrucCatalogue->Get(catalogueRow);
    ASSERT_NE(sample, nullptr);
    TStrucDef* def = sample->GetDefinition();
    // Two entries put the sample at row 1, so that a drop which ignored its row would pick the
    // wrong structure, and row 2 is the first one past the list.
    game->StrucPanelList = {game->StrucCatalogue->Get(1), sample};
    TRegion* record = player->Regions.Find(yurtfield);
    const int32_t before = record->Structures.Count();
    player->UpdateOverallBalance();
    const int32_t funds = money();
    TAssets cost;
    player->GetStrucBuildCost(*def, yurtfield, cost, true);
    // With a cost of zero the affordability cases below would prove nothing.
    ASSERT_GT(cost.Money, 0);

    struct Case {
        const char* name;
        TGameMapElt dragged;
        int32_t region;
        int32_t money;  // -1: as it stands
        bool result;
        const char* status;
    };
    // The result tells whether the drop got as far as the price, not whether something was
    // ordered: lack of money returns true with a message, the earlier refusals false with none. A
    // quarter of the inland price is below the price elsewhere too: at 200 inland and 100
    // elsewhere it is 50.
    const Case refused[] = {
        {"no region under the mouse", row(1, "{StructEco}"), -1, -1, false, ""},
        {"a row of no panel", {12345, "{StructEco}", -1, -1, ""}, yurtfield, -1, false, ""},
        {"a row past the list", row(2, "{StructEco}"), yurtfield, -1, false, ""},
        {"a region never met", row(1, "{StructEco}"), RegionDefs().Count(), -1, false, ""},
        {"refused by the building test", row(1, "{StructEco}"), tarskSteppe, -1, false, ""},
        {"affordable nowhere", row(1, "{StructEco}"), yurtfield, cost.Money / 4, true,
         "strNotEnoughAssetStruc"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        game->StatusMessage.clear();
        // The drop takes its target from CurRegion, the region under the mouse; the dragged
        // element names only the structure.
        game->CurRegion = c.region;
        if (c.money >= 0) setMoney(c.money);
        EXPECT_EQ(game->DropStructure(c.dragged, {}), c.result);
        EXPECT_EQ(record->Structures.Count(), before);
        EXPECT_EQ(game->StatusMessage, *c.status ? Localize(c.status) : "");
        // Put back after each case, so that the low balance of one does not decide the next.
        setMoney(funds);
    }
    EXPECT_TRUE(logged("don't have a reference on region", "[Error    ]"));
    EXPECT_FALSE(anyCritical());

    // The demo's trading post costs twice as much inland, and the riders
    // hold no coast: between the two costs it is affordable elsewhere,
    // not here.
    TAssets anywhere;
    // Region -1 asks for the price without a place, which is the one to compare with when the
    // structure is affordable somewhere else.
    player->GetStrucBuildCost(*def, -1, anywhere, true);
    ASSERT_LT(anywhere.Money, cost.Money);
    // Halfway between the prices: with 100 and 200 it is 150, enough elsewhere and short here.
    // Even prices one apart work, since the division rounds down to the lower one.
    setMoney((anywhere.Money + cost.Money) / 2);
    game->CurRegion = yurtfield;
    EXPECT_TRUE(game->DropStructure(row(1, "{StructEco}"), {}));
    EXPECT_EQ(game->StatusMessage, Localize("strNotEnoughAssetStrucTerrain"));
    EXPECT_EQ(record->Structures.Count(), before);
    setMoney(funds);

    // Affordable: ordered, not started, selected; nothing is spent, the
    // projected balance carries it.
    const int32_t stock = player->GetResource(0);
    EXPECT_TRUE(game->DropStructure(row(1, "{StructEco}"), {}));
    ASSERT_EQ(record->Structures.Count(), before + 1);
    // A new order goes to the end of the list, so the old count is its index. The count is
    // asserted first, because Get would otherwise be asked for an entry that is not there.
    TStructure* ordered = record->Structures.Get(before);
    EXPECT_EQ(ordered->DefUID, def->UID);
    EXPECT_TRUE(ordered->IsNotStarted());
    EXPECT_EQ(ordered->FactionUID, player->GetUID());
    EXPECT_EQ(game->SelStructure, ordered);
    EXPECT_TRUE(front.Called("Sound $sndConstruc"));
    EXPECT_EQ(player->GetResource(0), stock);
    EXPECT_EQ(money(), funds - cost.Money);
}

TEST_F(Orders, TheEditorBuildsAStructureAtOnceAndFree) {
    // The same drop as in play; only this setting makes the structure come out built and leaves
    // the projected balance alone.
    Settings().EditorMode = true;
    game->StrucPanelList = {game->StrucCatalogue->Get(catalogueRow)};
    game->CurRegion = yurtfield;
    player->UpdateOverallBalance();
    const int32_t funds = money();
    TRegion* record = player->Regions.Find(yurtfield);
    const int32_t before = record->Structures.Count();
    EXPECT_TRUE(game->DropStructure(row(0, "{StructEco}"), {}));
    ASSERT_EQ(record->Structures.Count(), before + 1);
    EXPECT_TRUE(record->Structures.Get(before)->IsBuilt());
    EXPECT_EQ(money(), funds);
    EXPECT_TRUE(game->StatusMessage.empty());
}

TEST_F(Orders, AStructureNotStartedIsCancelledAndABuiltOneStrikes) {
    // The demo's structures may not be razed from the panel: here they
    // may (below level 99).
    game->StrucCatalogue->Get(catalogueRow)->GetDefinition()->NoRazeLevel = 99;
    game->StrucPanelList = {game->StrucCatalogue->Get(catalogueRow)};
    game->CurRegion = yurtfield;
    player->UpdateOverallBalance();
    const int32_t funds = money();
    TRegion* record = player->Regions.Find(yurtfield);
    const int32_t before = record->Structures.Count();
    ASSERT_TRUE(game->DropStructure(row(0, "{StructEco}"), {}));
    // The order must have moved the balance, or finding it back at its old value after the cancel
    // would show nothing.
    ASSERT_NE(money(), funds);

    // Without a selected region nothing happens.
    game->CancelOrStrikeSelStructure();
    EXPECT_EQ(record->Structures.Count(), before + 1);
    // The drop selected the structure but no region. Cancelling needs both, which is why the call
    // above did nothing and the next one works.
    game->SelRegion = game->RegionCmns->Get(yurtfield);
    game->CancelOrStrikeSelStructure();
    EXPECT_EQ(record->Structures.Count(), before);
    // The selection has to be dropped along with the structure, or the next click would act on one
    // that is no longer in the region.
    EXPECT_EQ(game->SelStructure, nullptr);
    EXPECT_EQ(money(), funds);
    EXPECT_TRUE(front.Called("Sound $sndDestroyRailOrder"));

    // A built structure (the editor builds at once): on strike, back to
    // work.
    Settings().EditorMode = true;
    ASSERT_TRUE(game->DropStructure(row(0, "{StructEco}"), {}));
    // Editor mode is needed only to get a built structure; the strike itself is tested as in play.
    Settings().EditorMode = false;
    TStructure* built = game->SelStructure;
    ASSERT_TRUE(built && built->IsBuilt());
    // The skip ends the test here, after the cancel half has been checked.
    if (built->GetDefinition()->IsNonProducing()) GTEST_SKIP() << "a structure that never strikes";
    ASSERT_TRUE(built->IsActive());
    game->SelRegion = game->RegionCmns->Get(built->GetRegionUID());
    game->SelStructure = built;
    // The cancel above already recorded sndDestroyRailOrder, and without clearing the calls the
    // check below would pass on that old entry.
    front.Calls.clear();
    game->CancelOrStrikeSelStructure();
    EXPECT_FALSE(built->IsActive());
    EXPECT_TRUE(front.Called("Sound $sndDestroyRailOrder"));
    // One method goes both ways: what it does depends on the structure's state, first not started
    // or built, then active or on strike.
    game->CancelOrStrikeSelStructure();
    EXPECT_TRUE(built->IsActive());
    EXPECT_TRUE(front.Called("Sound $sndTick"));
}

// ---------------------------------------------------------------------------
// Recruits

TEST_F(Orders, ARecruitDropOrdersAnUnpaidUnitOrSaysWhyNot) {
    game->RecruitList = {riders};
    player->UpdateOverallBalance();
    const int32_t funds = money();
    const int32_t stock = player->GetResource(0);
    TAssets cost;
    player->GetUnitDefCost(*UnitDefs().At(riders), cost);

    // Refused by the recruitment test: its text for 3000 ms, no stack.
    game->CurRegion = tarskSteppe;
    // 0 means that recruiting is allowed; any other code selects the refusal text. The test asks
    // for the code itself, so it does not depend on which rule refuses here.
    const int32_t code = player->CanRecruitInRegion(tarskSteppe, *UnitDefs().At(riders));
    ASSERT_NE(code, 0);
    const int32_t groups = player->GroupCount();
    EXPECT_FALSE(game->DropUnit(row(0, "{UnitDef}"), {}));
    EXPECT_EQ(game->StatusMessage, TGameSim::GetRecruitRefusalText(code));
    // With the clock at 100000 this is exactly 103000.
    EXPECT_EQ(game->StatusMessageExpiry, now + 3000u);
    EXPECT_EQ(player->GroupCount(), groups);

    // Too little money in the projected balance.
    game->CurRegion = yurtfield;
    // One short of the price, the highest balance that must still be refused. As with structures,
    // lack of money returns true and a refusal by the test returns false.
    setMoney(cost.Money - 1);
    EXPECT_TRUE(game->DropUnit(row(0, "{UnitDef}"), {}));
    EXPECT_EQ(game->StatusMessage, Localize("strNotEnoughAssetsUnits"));
    EXPECT_EQ(player->GroupCount(), groups);
    setMoney(funds);

    // Affordable: one new stack of one new recruit, selected; the balance
    // carries the cost, the stock does not.
    const int32_t here = groupsIn(yurtfield);
    EXPECT_TRUE(game->DropUnit(row(0, "{UnitDef}"), {}));
    ASSERT_EQ(groupsIn(yurtfield), here + 1);
    // The drop hands the new stack back only through the selection.
    TGroup* recruit = game->SelGroup;
    ASSERT_NE(recruit, nullptr);
    EXPECT_EQ(recruit->Count(), 1);
    EXPECT_EQ(recruit->StartSubSpace, yurtfield);
    EXPECT_TRUE(recruit->IsAllNewRecruits());
    EXPECT_TRUE(front.Called("Sound $sndSoldierRecruit"));
    EXPECT_EQ(player->GetResource(0), stock);
    EXPECT_EQ(money(), funds - cost.Money);
    // The status line says so, with the price the turn will take: the
    // bar's treasury is the stock until then.
    const std::string ordered =
        Localize("strGUI_RP_NewUnitOrdered") + ": " + UnitDefs().At(riders)->Name;
    // rfind from position 0 finds the text only at the very start, so this checks how the line
    // begins; the price may follow it.
    EXPECT_EQ(game->StatusMessage.rfind(ordered, 0), 0u) << game->StatusMessage;
    // The leading space keeps the price from matching the tail of a longer number, such as 50 in
    // 150.
    EXPECT_NE(game->StatusMessage.find(" " + std::to_string(cost.Money)), std::string::npos)
        << game->StatusMessage;

    // Cancelled: gone, the balance back. An older stack is never
    // cancelled.
    EXPECT_TRUE(game->CancelNewRecruits(recruit));
    EXPECT_EQ(groupsIn(yurtfield), here);
    EXPECT_EQ(game->SelGroup, nullptr);
    EXPECT_EQ(money(), funds);
    TGroup* veteran = group(1000020);
    ASSERT_NE(veteran, nullptr);
    EXPECT_FALSE(game->CancelNewRecruits(veteran));
    EXPECT_EQ(group(1000020), veteran);
    EXPECT_FALSE(game->CancelNewRecruits(nullptr));

    // The newer windows: the definition's UID itself, and the message.
    EXPECT_TRUE(game->DropUnitAdvGUI({riders, "{UnitDef}", -1, -1, ""}, {}));
    EXPECT_EQ(game->StatusMessage.rfind(ordered, 0), 0u) << game->StatusMessage;
    EXPECT_EQ(groupsIn(yurtfield), here + 1);
    EXPECT_FALSE(game->DropUnitAdvGUI({-1, "{UnitDef}", -1, -1, ""}, {}));
    EXPECT_FALSE(game->DropUnitAdvGUI({9999, "{UnitDef}", -1, -1, ""}, {}));
    EXPECT_TRUE(logged("Unit of UID", "[Error    ]"));
    EXPECT_FALSE(anyCritical());
}

TEST_F(Orders, TheBuildCapacityRefusalNamesTheDroppedUnitsNeed) {
    // The dropped riders weigh more than the region can hold; the row
    // selected in the list is another definition, whose need is not the
    // one refused.
    UnitDefs().At(riders)->BuildWeight = 70000;
    UnitDefs().At(1)->BuildWeight = 5;
    // Results of earlier build tests are cached. They have to be dropped after the weights change,
    // or the old ones could still answer for the riders.
    TFaction::ClearBuildTestCaches();
    game->SelUnitDef = UnitDefs().At(1);
    game->RecruitList = {riders};
    game->CurRegion = yurtfield;
    ASSERT_EQ(player->CanRecruitInRegion(yurtfield, *UnitDefs().At(riders)), 8);
    EXPECT_FALSE(game->DropUnit(row(0, "{UnitDef}"), {}));
    // What is left is the region's capacity less what is already in use: a capacity of 40 with 15
    // used leaves 25, and the text then gives 25 against 70000.
    const int32_t room = player->Regions.Find(yurtfield)->GetBuildWeight(0) -
                         player->GetBuildCapacityUsed(yurtfield, 0);
    EXPECT_EQ(game->StatusMessage, TGameSim::GetRecruitRefusalText(8, room, 70000));
    // The comparison above builds both sides with the same function, so it would hold even if the
    // text left the number out; this line checks the number itself.
    EXPECT_NE(game->StatusMessage.find("70000"), std::string::npos);
}

TEST_F(Orders, RecruitRefusalTexts) {
    EXPECT_EQ(TGameSim::GetRecruitRefusalText(10), Localize("strUnitCity"));
    EXPECT_EQ(TGameSim::GetRecruitRefusalText(18), Localize("strUnitLocalPop"));
    // One below the range, one just past the last code and one far outside: each must fall back to
    // the general text.
    for (int32_t code : {-1, 19, 1000})
        EXPECT_EQ(TGameSim::GetRecruitRefusalText(code), Localize("strUnitUnknown"));
    const std::string weight = TGameSim::GetRecruitRefusalText(8, 12, 30);
    ASSERT_NE(weight.find("12"), std::string::npos);
    // The room left comes first and the need second; swapped arguments would still give a text
    // with both numbers in it.
    EXPECT_LT(weight.find("12"), weight.find("30"));
}

// ---------------------------------------------------------------------------
// Region decisions

TEST_F(Orders, ADecisionDroppedTwiceRunsOnce) {
    int32_t playable = -1;
    // Takes the first decision the player may play in Yurtfield, so the test is not tied to one
    // entry of the module. Index 0 is a valid find, hence -1 for none.
    for (int32_t d = 0; d < GameDB().RgnDecisionDefs->Count() && playable < 0; ++d)
        if (player->CanPlayRegionDecision(yurtfield, d, true, game->Turn) == 0) playable = d;
    ASSERT_GE(playable, 0);
    game->DecisionList = {playable};
    game->CurRegion = yurtfield;
    EXPECT_TRUE(game->DropDecision(row(0, "{RegionDecision}"), {}));
    EXPECT_TRUE(player->IsRgnDecisionActive(yurtfield, playable, true));
    EXPECT_TRUE(game->StatusMessage.empty());
    // The second drop is refused by the test or by the record: nothing
    // more runs.
    if (game->DropDecision(row(0, "{RegionDecision}"), {})) {
        EXPECT_EQ(game->StatusMessage, Localize("strNoDropDecision"));
    }
    int32_t running = 0;
    // The list has no count to ask for; it is walked until the region comes back as -1. The
    // decision and the turn are returned through the other two arguments.
    for (int32_t i = 0;; ++i) {
        int32_t d = -1, turn = 0;
        const int32_t region = player->GetRgnDecisionActAt(i, d, turn);
        if (region == -1) break;
        running += region == yurtfield && d == playable;
    }
    EXPECT_EQ(running, 1);
    // A region that refuses the decision: nothing, no message.
    game->StatusMessage.clear();
    game->CurRegion = saltBay;
    EXPECT_FALSE(game->DropDecision(row(0, "{RegionDecision}"), {}));
    EXPECT_TRUE(game->StatusMessage.empty());
    // A UID that belongs to no decision is refused and logged as an error, where the region's
    // refusal above is silent.
    EXPECT_FALSE(game->DropDecisionAdvGUI({4321, "{RegionDecision}", -1, -1, ""}, {}));
    EXPECT_TRUE(logged("Decision of UID", "[Error    ]"));
}

// ---------------------------------------------------------------------------
// Strategic redeployment

class Redeploy : public Orders {
protected:
    // The demo plays the rail model; these tests start from the first, on
    // the older game screen.
    Redeploy() {
        // The base constructor has already loaded the save, so these settings are made after the
        // load and hold for the test.
        Settings().rulStratRedeploy = 1;
        Settings().inoUseNewWindowsCW = false;
    }
    // Stands in for the click on the map: kind 1 waits for a redeployment's target, kind 2 for a
    // distant unload's. The finalizing call then reads both fields.
    void pick(int32_t kind, int32_t region) {
        game->PendingClickKind = kind;
        game->PendingClickRegion = region;
    }
    // 0 and -1 are the idle state. It must be reached after a refusal as well as after an order,
    // or the pick would stay pending.
    void pickEnded() const {
        EXPECT_EQ(game->PendingClickKind, 0);
        EXPECT_EQ(game->PendingClickRegion, -1);
    }
};

TEST_F(Redeploy, IllegalPicksChangeNothingAndEndThePick) {
    TGroup* stack = group(1000020);
    ASSERT_TRUE(stack && stack->Count() == 3 && stack->StartSubSpace == yurtfield);
    // Ashmere is the player's at 80; lowered to 24 it becomes an illegal target. The other picks
    // are a sea, a negative number and the first number past the last region.
    player->Regions.Find(ashmere)->Control = 24;
    const int32_t used = player->GetRedeploymentsUsed();
    for (const int32_t region : {saltBay, -5, RegionDefs().Count(), ashmere}) {
        SCOPED_TRACE(region);
        game->SetSelGroup(stack);
        pick(1, region);
        game->OnFinalizeStratRedeployOrder();
        EXPECT_EQ(game->StatusMessage, Localize("strIllegalRegionChoosen"));
        pickEnded();
        EXPECT_EQ(stack->StartSubSpace, yurtfield);
        EXPECT_EQ(stack->Count(), 3);
        EXPECT_EQ(player->GetRedeploymentsUsed(), used);
        // RedeployFrom is -1 as long as a unit has not been redeployed. Otherwise it holds the
        // region to go back to.
        EXPECT_EQ(stack->Get(0)->RedeployFrom, -1);
    }
    // No unit selected: as illegal.
    game->UnSelectGameElt();
    pick(1, tarskFord);
    game->OnFinalizeStratRedeployOrder();
    EXPECT_EQ(game->StatusMessage, Localize("strIllegalRegionChoosen"));
    pickEnded();
}

TEST_F(Redeploy, OneUnitOfSeveralGoesInANewStackAndComesBack) {
    TGroup* stack = group(1000020);
    ASSERT_TRUE(stack && stack->Count() == 3);
    game->SetSelGroup(stack);
    // Only the stack is selected by the test, and its first unit is the one expected to go. The
    // pointer is kept to show below that the unit itself moved and was not made anew.
    TUnit* unit = stack->Get(0);
    const int32_t used = player->GetRedeploymentsUsed();
    pick(1, tarskFord);
    game->OnFinalizeStratRedeployOrder();
    pickEnded();
    // Three units less the one sent. The status line is printed on failure, since it tells why the
    // order was refused.
    EXPECT_EQ(stack->Count(), 2) << game->StatusMessage;
    EXPECT_EQ(stack->StartSubSpace, yurtfield);
    TGroup* moved = game->SelGroup;
    ASSERT_NE(moved, nullptr);
    ASSERT_NE(moved, stack);
    EXPECT_EQ(moved->StartSubSpace, tarskFord);
    ASSERT_EQ(moved->Count(), 1);
    EXPECT_EQ(moved->Get(0), unit);
    EXPECT_EQ(unit->RedeployFrom, yurtfield);
    EXPECT_EQ(player->GetRedeploymentsUsed(), used + 1);
    EXPECT_NE(game->StatusMessage.find(unit->GetName()), std::string::npos);

    // Taken back: to where it came from, the count down again.
    game->OnRollBackStratRedeployOrder();
    EXPECT_EQ(game->SelGroup, moved);
    EXPECT_EQ(moved->StartSubSpace, yurtfield);
    EXPECT_EQ(unit->RedeployFrom, -1);
    EXPECT_EQ(player->GetRedeploymentsUsed(), used);
    EXPECT_NE(game->StatusMessage.find(unit->GetName()), std::string::npos);
}

TEST_F(Redeploy, TheOnlyUnitTakesItsStackAlong) {
    TGroup* stack = group(1000052);
    ASSERT_TRUE(stack && stack->Count() == 1 && stack->StartSubSpace == tarskFord);
    const int32_t groups = player->GroupCount();
    game->SetSelGroup(stack);
    pick(1, yurtfield);
    game->OnFinalizeStratRedeployOrder();
    EXPECT_EQ(game->SelGroup, stack);
    EXPECT_EQ(stack->StartSubSpace, yurtfield);
    // An unchanged count shows that no second stack was made and no empty one left behind.
    EXPECT_EQ(player->GroupCount(), groups);
}

TEST_F(Redeploy, TheRailModelSendsAStackDownTheRailwayOrDropsTheOrder) {
    // The khan's railway runs from Yurtfield over the Tarsk Steppe to
    // Ashmere; the Ford's line is wrecked, Brannoch Wood has none. Rail
    // moves are a rule the module leaves off.
    Settings().rulStratRedeploy = 2;
    Settings().rulRailMove = 1;
    constexpr int32_t railMove = 20, redeploy = 31, brannochWood = 9;
    TGroup* stack = group(1000020);
    ASSERT_TRUE(stack && stack->StartSubSpace == yurtfield);
    struct Case {
        const char* name;
        int32_t region;
        bool ordered;
        bool orderKept;  // refused: order 31 stays only after an illegal pick
    };
    const Case cases[] = {
        {"along the railway", tarskSteppe, true, true},
        {"to its far end", ashmere, true, true},
        {"onto the wrecked line", tarskFord, false, false},
        {"off the railway", brannochWood, false, false},
        {"a sea, an illegal pick", saltBay, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, because a rollback or a refused railway takes the order away.
        stack->SetSpecOrder(redeploy, true, false);
        game->SetSelGroup(stack);
        pick(1, c.region);
        game->OnFinalizeStratRedeployOrder();
        pickEnded();
        EXPECT_EQ(stack->StartSubSpace, yurtfield);
        if (c.ordered) {
            // The target waits in RedeployRegion together with order 20. The rollback must clear
            // both, as well as order 31.
            EXPECT_EQ(stack->RedeployRegion, c.region);
            EXPECT_TRUE(stack->HasSpecOrder(railMove));
            EXPECT_NE(game->StatusMessage.find(RegionDefs().At(c.region)->Name), std::string::npos);
            game->OnRollBackStratRedeployOrder();
            EXPECT_FALSE(stack->HasSpecOrder(railMove));
            EXPECT_FALSE(stack->HasSpecOrder(redeploy));
        } else {
            EXPECT_EQ(game->StatusMessage, Localize("strIllegalRegionChoosen"));
            EXPECT_FALSE(stack->HasSpecOrder(railMove));
            // Both kinds of refusal show the same message; only this order tells them apart. An
            // illegal pick leaves it for another try, a legal region without a usable railway ends
            // it.
            EXPECT_EQ(stack->HasSpecOrder(redeploy), c.orderKept);
        }
        EXPECT_EQ(stack->RedeployRegion, -1);
        stack->SetSpecOrder(redeploy, false, false);
    }
    // Without rail moves the railway carries nobody.
    Settings().rulRailMove = 0;
    // Ashmere was accepted above under the same model, so the refusal can come only from the rule
    // just switched off.
    EXPECT_FALSE(player->CanRedeployGroupTo(*stack, ashmere));
}

// ---------------------------------------------------------------------------
// Distant unload: an Orvali fleet in Orvali Roads with marines aboard.

class Unload : public Redeploy {
protected:
    static constexpr int32_t roads = 29, ombrel = 36, saltreach = 14;
    static constexpr int32_t marines = 3;
    Unload() {
        // The fleet is not the Keshan player's, so all factions are searched by its UID until one
        // has it.
        for (int32_t i = 0; i < game->Factions->Count() && !fleet; ++i)
            fleet = game->Factions->Get(i)->GetGroupByUID(1000068);
        EXPECT_NE(fleet, nullptr);
        // An EXPECT does not stop the constructor. Without this return the lines below would go
        // through a null fleet; the tests then assert it again for themselves.
        if (!fleet) return;
        orvali = fleet->GetFaction();
        // The game and the fixture must both change sides: the orders act for the game's player,
        // while the helpers read the fixture's.
        game->PlayerFaction = orvali;
        player = orvali;
        TUnit* aboard = fleet->CreateUnit(marines, -2, 0, "Harbour Marines");
        EXPECT_TRUE(aboard && aboard->CreateSubUnitsFromDef(-1, -1, 0, -1));
        fleet->Update(4);
        game->SetSelGroup(fleet);
        // Counted after the marines have come aboard, so that the tests can tell troops landed or
        // lost from troops still in the fleet.
        units = fleet->Count();
        groups = orvali->GroupCount();
    }
    TGroup* fleet = nullptr;
    TFaction* orvali = nullptr;
    int32_t units = 0, groups = 0;
};

TEST_F(Unload, TwoRegionsAwayTheTroopsStayAboardAndTheTargetIsKept) {
    ASSERT_NE(fleet, nullptr);
    ASSERT_EQ(fleet->StartSubSpace, roads);
    pick(2, saltreach);
    game->OnFinalizeDistantUnloadOrder();
    pickEnded();
    EXPECT_EQ(fleet->Count(), units);
    EXPECT_EQ(orvali->GroupCount(), groups);
    // The region is too far to land in now, so it stays noted on the fleet, and no landing stack
    // is made.
    EXPECT_EQ(fleet->RedeployRegion, saltreach);
    EXPECT_NE(game->StatusMessage.find(RegionDefs().At(saltreach)->Name), std::string::npos);
}

TEST_F(Unload, AnAdjacentCoastLinksTheLandedTroops) {
    ASSERT_NE(fleet, nullptr);
    constexpr int32_t unloadOrder = 14;
    fleet->SetSpecOrder(unloadOrder, true, false);
    pick(2, ombrel);
    game->OnFinalizeDistantUnloadOrder();
    pickEnded();
    EXPECT_EQ(orvali->GroupCount(), groups + 1);
    // The landing stack is found through the link from the fleet. While that link stands, the
    // fleet can do no second operation, as the next test shows.
    TGroup* land = fleet->GetLinkedGroup();
    ASSERT_NE(land, nullptr);
    EXPECT_TRUE(land->IsLand());
    EXPECT_EQ(land->EndSubSpace, ombrel);
    // Nobody is lost or doubled: a fleet of five with one unit ashore must give four and one.
    EXPECT_EQ(fleet->Count() + land->Count(), units);
    // The order has been carried out, so neither a target nor order 14 may remain, unlike the pick
    // two regions away.
    EXPECT_EQ(fleet->RedeployRegion, -1);
    EXPECT_FALSE(fleet->HasSpecOrder(unloadOrder));
}

TEST_F(Unload, ALinkedFleetOrAnIllegalPickLeavesNoEmptyStack) {
    ASSERT_NE(fleet, nullptr);
    struct Case {
        const char* name;
        int32_t region;
        bool linked;
        const char* status;
    };
    for (const Case c : {Case{"adjacent while linked", ombrel, true, "strOnlyOneNavGrpOp"},
                         Case{"a sea region", saltBay, false, "strIllegalRegionChoosen"},
                         Case{"off the map", -5, false, "strIllegalRegionChoosen"}}) {
        SCOPED_TRACE(c.name);
        // Ombrel is accepted in the test before this one, so in the first case the link alone
        // causes the refusal. -1 means no link.
        fleet->LinkedGroupUID = c.linked ? 1000170 : -1;
        pick(2, c.region);
        game->OnFinalizeDistantUnloadOrder();
        pickEnded();
        EXPECT_EQ(game->StatusMessage, Localize(c.status));
        EXPECT_EQ(fleet->Count(), units);
        // A stack made for the landing before the refusal would show up here as one group too
        // many.
        EXPECT_EQ(orvali->GroupCount(), groups);
        EXPECT_EQ(fleet->RedeployRegion, -1);
    }
    fleet->LinkedGroupUID = -1;
}

}  // namespace

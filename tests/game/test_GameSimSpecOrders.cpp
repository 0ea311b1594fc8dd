// Special orders of the selected stack given and withdrawn from both
// panels, their sounds, the orders acting at once, and the newer panel's
// hints over land, naval and air stacks, on the demo game as the Keshan
// player sees it.
#include <string>
#include <utility>
#include <vector>

#include "GameWorld.h"
#include "RecordingFront.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "world/URegionDef.h"

namespace {

using orbtest::RecordingFront;

// Drives the special-order code of the game simulation on the loaded demo save and checks what it
// leaves behind. The constructor loads the save and picks out one stack of the player's with three
// units, which the tests share as their subject. A test usually sets the rules it depends on, puts
// order flags straight onto a stack, then acts through a click or a panel button. The outcome is
// read back from the stack's orders and posture, the game's status message and pending click, and
// the calls recorded by the front. Hint and sound tests ask for a text or a sound name instead of
// clicking. State changed by one step carries into the next within a test, so selection, posture
// and pending click are set again where they matter.
class SpecOrders : public gametest::GameWorld {
protected:
    SpecOrders() {
        // Fatal assertions return from the function they stand in and cannot be used in a
        // constructor, so a failed setup is only recorded here. The tests therefore check march
        // for null again before they use it.
        EXPECT_TRUE(load(demoSave()));
        game->BindSysObjects();
        player = game->PlayerFaction;
        EXPECT_NE(player, nullptr);
        march = player ? player->GetGroupByUID(1000020) : nullptr;
        // Tests index units 0, 1 and 2 of this stack, so a demo save with another number of units
        // would break them.
        EXPECT_TRUE(march && march->Count() == 3);
    }

    // Expected wording goes through the same localisation as the game's, so a changed translation
    // does not break a test; the key and the filled-in values are what is compared.
    std::string text(const std::string& key, const std::vector<std::string>& values = {}) {
        return ReplaceMarkers(Localize(key), values);
    }
    // A stack of the player's made for the test in the region, of `count`
    // units of the definition.
    TGroup* makeStack(int32_t unitDef, int32_t count, int32_t region) {
        // May give null, in which case no unit is added and null is returned; callers assert on
        // the result.
        TGroup* g = player->CreateGroup(region, -2, "Test column");
        for (int32_t i = 0; g && i < count; ++i) {
            TUnit* u = g->CreateUnit(unitDef, -2, 0, "Test unit");
            EXPECT_TRUE(u && u->CreateSubUnitsFromDef(-1, -1, 0, -1));
        }
        // Runs after the last unit is in place. A test that adds more units afterwards has to call
        // Update again.
        if (g) g->Update(4);
        return g;
    }
    // Lists the held orders in ascending number, so an expected list must be ascending too: a
    // stack with 31 and 20 reads as {20, 31}.
    std::vector<int32_t> ordersOf(const TGroup* g) const {
        std::vector<int32_t> out;
        for (int32_t n = 1; n <= 36; ++n)
            if (g->HasSpecOrder(n)) out.push_back(n);
        return out;
    }
    void hold(TGroup* g, const std::vector<int32_t>& orders) {
        // Clears all 36 numbers before giving the listed ones, so nothing held by an earlier case
        // survives. The flags go directly onto the stack, without the steps of a click, which is
        // how a test can start from pairs such as 7 and 8 that a click would not leave together.
        for (int32_t n = 1; n <= 36; ++n) g->SetSpecOrder(n, false, false);
        for (int32_t n : orders) g->SetSpecOrder(n, true, false);
    }
    // A click that withdraws order 1, which nothing here holds: it runs
    // every later step of a click on the selected stack.
    void click() { game->SetSelGroupSpecOrder(1, false); }

    // Member initialisers run before the constructor's body, so the recording front is in place
    // before the save is loaded and the system objects are bound.
    RecordingFront& front = RecordingFront::Install();
    TFaction* player = nullptr;
    TGroup* march = nullptr;
};

// ---------------------------------------------------------------------------
// Giving and withdrawing

TEST_F(SpecOrders, EachClickKeepsOrdersApartAndRunsOneImmediateOrder) {
    ASSERT_NE(march, nullptr);
    // Model 1 redeploys single units; the row holding order 31 expects the question for a unit's
    // region.
    Settings().rulStratRedeploy = 1;
    struct Case {
        const char* name;
        std::vector<int32_t> held;
        int32_t posture;
        std::vector<int32_t> left;  // the orders the stack then holds
        std::string status;         // the status line's message
        int32_t pending;            // PendingClickKind
    };
    // The click withdraws order 1, so no row holds it and any change comes from the later steps.
    // With {30, 14} held, 30 runs and is dropped while 14 waits, leaving {14} and no question to
    // the player. Posture 0 is offensive and 1 defensive, which alone decides whether order 6
    // stays.
    const Case cases[] = {
        {"forced march withdraws ambush and order 2", {7, 2}, 1, {7}, "", 0},
        {"ambush withdraws forced march", {7, 8}, 1, {8}, "", 0},
        {"an assault stays while offensive", {6}, 0, {6}, "", 0},
        {"an assault goes once defensive", {6}, 1, {}, "", 0},
        {"private combination", {30}, 1, {}, "", 0},
        {"a unit redeployment asks for its region",
         {31},
         1,
         {},
         text("strUnitRedeployProcedure"),
         1},
        {"disbanding drops every other order", {33, 7, 3}, 0, {33}, "", 0},
        {"surrender too", {34, 13}, 0, {34}, "", 0},
        {"only the first immediate order runs", {30, 14}, 1, {14}, "", 0},
        {"form GHQ", {16}, 1, {}, "", 0},
        {"dismiss GHQ", {17}, 1, {}, "", 0},
        {"attach to HQ", {18}, 1, {}, "", 0},
        {"detach from HQ", {19}, 1, {}, "", 0},
        {"combine units", {23}, 1, {}, "", 0},
        {"detach from a combined unit", {24}, 1, {}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Selected afresh for each row, because running an order can change the selection, as
        // forming a GHQ does.
        game->SetSelGroup(march);
        hold(march, c.held);
        // Set per row since a disbanding row leaves the stack passive, which would otherwise
        // decide the rows after it.
        march->Posture = c.posture;
        game->PendingClickKind = 0;
        game->StatusMessage.clear();
        // Cleared after the selection and the setup, so that the sound and the refresh found below
        // come from the click itself.
        front.Calls.clear();
        click();
        EXPECT_EQ(ordersOf(march), c.left);
        EXPECT_EQ(game->StatusMessage, c.status);
        EXPECT_EQ(game->PendingClickKind, c.pending);
        // A withdrawal ticks, and the outliner follows every click.
        EXPECT_TRUE(front.Called("Sound $sndTick"));
        EXPECT_TRUE(front.Called("Refresh TGUIArmyOutliner"));
    }
    // Forming a GHQ leaves the stack's first unit alone selected.
    game->SetSelGroup(march);
    // The selection leaves out the first unit on purpose: finding that unit selected afterwards
    // proves that the order replaced the selection and did not just shorten it.
    game->SelUnits = {march->Get(2), march->Get(1)};
    hold(march, {16});
    click();
    EXPECT_EQ(game->SelUnits, std::vector<TUnit*>{march->Get(0)});
    // Disbanding made the stack passive.
    game->SetSelGroup(march);
    hold(march, {33});
    // Starts offensive, so the 2 checked below can only have been set by the click.
    march->Posture = 0;
    click();
    EXPECT_EQ(march->Posture, 2);
    // Order 30 ordered the first selected unit's private combination.
    game->SetSelGroup(march);
    hold(march, {30});
    click();
    EXPECT_EQ(game->SelUnits.front()->FormationLevel, 3);
    // Withdrawn, it is undone.
    march->SetSpecOrder(30, true, false);
    // Withdraws 30 by its own number. The flag was put back just before because running the order
    // had already cleared it; the formation level must return from 3 to 0.
    game->SetSelGroupSpecOrder(30, false);
    EXPECT_EQ(game->SelUnits.front()->FormationLevel, 0);
}

TEST_F(SpecOrders, RailAndRiverMovesNeverRunAPendingImmediateOrder) {
    ASSERT_NE(march, nullptr);
    game->SetSelGroup(march);
    // With {30, 20} held, withdrawing 20 leaves {30}: the move is gone and the combination is
    // still waiting. The same stack clicked on order 1 would have run it.
    for (const int32_t move : {20, 21}) {
        SCOPED_TRACE(move);
        hold(march, {30, move});
        game->SetSelGroupSpecOrder(move, false);
        EXPECT_EQ(ordersOf(march), std::vector<int32_t>{30});
    }
    // The next click on another button runs it.
    click();
    EXPECT_EQ(ordersOf(march), std::vector<int32_t>{});
}

TEST_F(SpecOrders, RedeploymentAndUnloadPicks) {
    ASSERT_NE(march, nullptr);
    Settings().rulStratRedeploy = 2;
    Settings().rulRailMove = true;
    // The rail model: the older panel also orders a rail move, the newer
    // does not; the order stays in both.
    for (const bool newer : {false, true}) {
        SCOPED_TRACE(newer);
        game->SetSelGroup(march);
        hold(march, {31});
        // Both mouse flags are raised beforehand to show that asking for a region drops clicks
        // already made, which could otherwise be taken as the answer.
        game->LeftClicked = game->RightClicked = true;
        if (newer) {
            click();
        } else {
            // In the older panel, slot 36 + n is the button withdrawing order n, so slot 37
            // withdraws order 1 just as click() does for the newer panel.
            game->OnSpecOrderButton(game->SpecOrderBtnUIDs[36 + 1]);
        }
        EXPECT_EQ(game->PendingClickKind, 1);
        // The pick starts out with -999, a value that names no region.
        EXPECT_EQ(game->PendingClickRegion, -999);
        EXPECT_FALSE(game->LeftClicked || game->RightClicked);
        EXPECT_EQ(game->StatusMessage, text("strUnitRedeployProcedure"));
        const std::vector<int32_t> expected =
            newer ? std::vector<int32_t>{31} : std::vector<int32_t>{20, 31};
        EXPECT_EQ(ordersOf(march), expected);
    }
    // A unit already redeployed (model 1) asks for nothing.
    Settings().rulStratRedeploy = 1;
    game->SetSelGroup(march);
    hold(march, {31});
    // The loop above left a pending pick of kind 1, so it is reset to show that this click asks
    // for nothing.
    game->PendingClickKind = 0;
    // A RedeployFrom that names a region marks the unit as already moved.
    game->SelUnits.front()->RedeployFrom = 3;
    click();
    EXPECT_EQ(game->PendingClickKind, 0);

    // Distant unload: a pick while no region is chosen, none after.
    game->SetSelGroup(march);
    hold(march, {14});
    click();
    EXPECT_EQ(game->PendingClickKind, 2);
    EXPECT_EQ(game->StatusMessage, text("strDistUnloadChooseRegion"));
    // Selects the stack anew with order 14 still on it. The pending kind is not reset by hand, so
    // the 0 expected below has to come from the game's own steps.
    game->SetSelGroup(nullptr);
    game->SetSelGroup(march);
    march->RedeployRegion = 11;
    game->StatusMessage.clear();
    click();
    EXPECT_EQ(game->PendingClickKind, 0);
    EXPECT_EQ(game->StatusMessage, "");
    EXPECT_EQ(march->RedeployRegion, 11);
}

TEST_F(SpecOrders, DisbandingAStackBoughtThisTurnCancelsThePurchase) {
    ASSERT_NE(march, nullptr);
    TGroup* recruits = makeStack(march->Get(0)->UnitType, 1, march->StartSubSpace);
    ASSERT_NE(recruits, nullptr);
    recruits->Get(0)->NewRecruit = 1;
    // Kept because the stack is gone once the purchase is cancelled; after that click the pointer
    // must not be followed, and the lookup goes by UID.
    const int32_t uid = recruits->UID;
    // Counted with the recruits already among the groups, so disbanding keeps this number and
    // cancelling the purchase gives one less.
    const int32_t groups = player->GroupCount();
    // The older panel disbands it.
    game->SetSelGroup(recruits);
    hold(recruits, {33});
    game->OnSpecOrderButton(game->SpecOrderBtnUIDs[36 + 1]);
    EXPECT_EQ(player->GroupCount(), groups);
    EXPECT_EQ(recruits->Posture, 2);
    // The newer takes the purchase back.
    game->SetSelGroup(recruits);
    // Order 33 is still held after the older panel's pass, so a plain click is enough to run it
    // again by the newer panel's rules.
    click();
    EXPECT_EQ(player->GroupCount(), groups - 1);
    EXPECT_EQ(player->GetGroupByUID(uid), nullptr);
    // A selection left on the removed stack would point at an object that no longer exists.
    EXPECT_EQ(game->SelGroup, nullptr);
}

TEST_F(SpecOrders, ButtonsOutsideTheOrdersDoNothing) {
    ASSERT_NE(march, nullptr);
    game->SetSelGroup(march);
    hold(march, {7});
    front.Calls.clear();
    // Withdrawal slots run from 37 to 72, so 0 and 73 lie just outside the buttons at either end;
    // 12345 stands for a UID unrelated to the panel.
    for (const int32_t uid : {game->SpecOrderBtnUIDs[0], game->SpecOrderBtnUIDs[73], 12345}) {
        game->OnSpecOrderButton(uid);
        EXPECT_EQ(ordersOf(march), std::vector<int32_t>{7});
    }
    EXPECT_TRUE(front.Calls.empty());
    // Withdrawn through the older panel's withdrawal button.
    game->OnSpecOrderButton(game->SpecOrderBtnUIDs[36 + 7]);
    EXPECT_EQ(ordersOf(march), std::vector<int32_t>{});
    EXPECT_TRUE(front.Called("Sound $sndTick"));
    // Nothing without a selected stack.
    game->UnSelectGameElt();
    front.Calls.clear();
    game->SetSelGroupSpecOrder(7, false);
    EXPECT_TRUE(front.Calls.empty());
}

TEST_F(SpecOrders, SoundsOfGivenOrders) {
    ASSERT_NE(march, nullptr);
    // Unit definitions of the demo: Keshan horse archers (cavalry), line
    // infantry.
    const int32_t horse = march->Get(0)->UnitType;
    // Six and five units sit on either side of the step between the two rail sounds: six gives the
    // large one, five the small one.
    TGroup* six = makeStack(horse, 6, march->StartSubSpace);
    TGroup* five = makeStack(horse, 5, march->StartSubSpace);
    ASSERT_TRUE(six && five);
    EXPECT_EQ(TGameSim::GetSpecOrderSound(*six, 20), "$sndRailLot");
    EXPECT_EQ(TGameSim::GetSpecOrderSound(*five, 20), "$sndRailFew");
    EXPECT_EQ(TGameSim::GetSpecOrderSound(*five, 3), "$sndConstruc");
    EXPECT_EQ(TGameSim::GetSpecOrderSound(*five, 11), "$sndTick");
    // The orders whose sound is their own, whatever the stack; an unknown
    // number ticks.
    const std::vector<std::pair<int32_t, std::string>> own = {{1, "$sndTick"},
                                                              {4, "$sndConstruc"},
                                                              {8, "$sndAmbushOrder"},
                                                              {9, "$sndDestroy"},
                                                              {10, "$sndDestroy"},
                                                              {16, "$sndNewGHQorHQOrder"},
                                                              {17, "$sndDismissHQ"},
                                                              {18, "$sndNewGHQorHQOrder"},
                                                              {19, "$sndDismissHQ"},
                                                              {21, "$sndSteamRiver"},
                                                              {22, "$sndBuildRailOrder"},
                                                              {23, "$sndAttention"},
                                                              {24, "$sndAttention"},
                                                              {26, "$sndPromoteOrder"},
                                                              {27, "$sndDestroyRailOrder"},
                                                              {30, "$sndAttention"},
                                                              {36, "$sndTick"},
                                                              {0, "$sndTick"},
                                                              {-1, "$sndTick"},
                                                              {37, "$sndTick"}};
    for (const auto& [order, sound] : own)
        EXPECT_EQ(TGameSim::GetSpecOrderSound(*five, order), sound) << order;

    // Half cavalry: two of four units of sub-type 3 ride, one does not.
    int32_t cavalry = -1, foot = -1;
    for (int32_t g = 0; g < player->GroupCount(); ++g)
        for (int32_t i = 0; i < player->GetGroup(g)->Count(); ++i) {
            TUnit* u = player->GetGroup(g)->Get(i);
            // Lone leaders and units of another model type are passed over, since they would count
            // neither as riders nor as foot. The last match of each sort is the one kept.
            if (u->IsLoneLeader() || u->GetModelType() != 0) continue;
            (u->GetSubType() == 3 ? cavalry : foot) = u->UnitType;
        }
    ASSERT_TRUE(cavalry >= 0 && foot >= 0);
    // Foot fills the stack up to four: 2 riders and 2 foot, then 1 rider and 3 foot. Exactly half
    // is enough for the cavalry sounds, a quarter is not.
    for (const int32_t riders : {2, 1}) {
        TGroup* mixed = makeStack(cavalry, riders, march->StartSubSpace);
        for (int32_t i = riders; mixed && i < 4; ++i) {
            TUnit* u = mixed->CreateUnit(foot, -2, 0, "Test foot");
            ASSERT_TRUE(u && u->CreateSubUnitsFromDef(-1, -1, 0, -1));
        }
        ASSERT_TRUE(mixed && mixed->Count() == 4);
        mixed->Update(4);
        EXPECT_EQ(TGameSim::GetSpecOrderSound(*mixed, 7),
                  riders == 2 ? "$sndMoveCav" : "$sndMoveForceMarch");
        // Order 29 is asked about in offensive posture, where the half-mounted stack gives the
        // charge sound and the other one just ticks.
        mixed->Posture = 0;
        EXPECT_EQ(TGameSim::GetSpecOrderSound(*mixed, 29),
                  riders == 2 ? "$sndUICavCharge" : "$sndTick");
    }

    TGroup* fleet = nullptr;
    // The fleet need not be the player's, so each faction is asked until one has it.
    for (int32_t i = 0; i < game->Factions->Count() && !fleet; ++i)
        fleet = game->Factions->Get(i)->GetGroupByUID(1000068);
    ASSERT_NE(fleet, nullptr);
    EXPECT_EQ(TGameSim::GetSpecOrderSound(*fleet, 32), "$sndSeaIntercept");
    EXPECT_EQ(TGameSim::GetSpecOrderSound(*five, 32), "$sndTick");
}

// ---------------------------------------------------------------------------
// Hints

TEST_F(SpecOrders, HintsOnlyReadAndAnAmbushLapsesByItsOwnStep) {
    ASSERT_NE(march, nullptr);
    game->SetSelGroup(march);
    hold(march, {8, 26, 14, 31});
    TUnit* lead = march->GetLeaderUnit();
    ASSERT_NE(lead, nullptr);
    // Without activation the leader can no longer keep the ambush, which makes order 8 a lapsed
    // order that is still held.
    lead->SetActivation(0);
    const auto before = ordersOf(march);
    // The random seed is compared as well, since a hint that drew a number would change later
    // results of the game without touching any order.
    const uint32_t seed = RandomState().RandSeed;
    std::string text1, text2;
    // Runs past both ends of the valid numbers 1 to 36. Each hint is asked for twice into separate
    // strings, so one that altered what it reads would show up as a different second answer.
    for (int32_t n = -1; n <= 40; ++n) {
        const bool a = game->GetSpecOrderHint(march, n, text1);
        const bool b = game->GetSpecOrderHint(march, n, text2);
        EXPECT_EQ(a, b) << n;
        EXPECT_EQ(text1, text2) << n;
    }
    EXPECT_EQ(ordersOf(march), before);
    EXPECT_EQ(RandomState().RandSeed, seed);
    EXPECT_TRUE(game->GetSpecOrderHint(march, 8, text1) == false);
    EXPECT_EQ(text1, text("strSpecAmbushNo"));
    // The explicit step withdraws it.
    EXPECT_TRUE(game->WithdrawLapsedAmbush(march));
    EXPECT_FALSE(march->HasSpecOrder(8));
    EXPECT_FALSE(game->WithdrawLapsedAmbush(march));
    EXPECT_FALSE(game->WithdrawLapsedAmbush(nullptr));
}

TEST_F(SpecOrders, HintsOverLandNavalAndAirStacks) {
    ASSERT_NE(march, nullptr);
    Settings().rulStratRedeploy = 2;
    TGroup* fleet = nullptr;
    for (int32_t i = 0; i < game->Factions->Count() && !fleet; ++i)
        fleet = game->Factions->Get(i)->GetGroupByUID(1000068);
    ASSERT_NE(fleet, nullptr);
    // The Keshan fire kites, taken to the air: an air stack.
    Models().Get(25)->Kind = 1;
    TGroup* air = makeStack(21, 1, march->StartSubSpace);
    ASSERT_NE(air, nullptr);
    ASSERT_EQ(air->GetKind(), 1);
    const std::string roads = RegionDefs().At(11) ? RegionDefs().At(11)->Name : "";
    struct Case {
        const char* name;
        TGroup* group;
        int32_t order;
        std::vector<int32_t> held;
        int32_t redeploy;  // RedeployRegion
        std::string text;
        bool enabled;
    };
    // The result tells whether the order can still be given: order 1 gives true while not held and
    // false once held, though both have a text. A redeployment region of 99999 has no definition,
    // so its name must come out empty.
    const Case cases[] = {
        {"enter while not inside", march, 1, {}, -1, text("strSpecToIn"), true},
        {"enter once given", march, 1, {1}, -1, text("strSpecInCity"), false},
        {"not besieged: no surrender", march, 34, {}, -1, text("strSpecSurrenderNo"), false},
        {"synchronised move given", march, 13, {13}, -1, text("strSpecSynchMove"), false},
        {"unload: a land stack has none", march, 14, {14}, -1, "", false},
        {"unload before a region is chosen", fleet, 14, {14}, -1, "", false},
        {"unload to a chosen region",
         fleet,
         14,
         {14},
         11,
         text("strSpecDistUnloadON", {roads}),
         false},
        {"unload to a region the map lacks",
         fleet,
         14,
         {14},
         99999,
         text("strSpecDistUnloadON", {""}),
         false},
        {"intercept given", fleet, 32, {32}, -1, text("strNavIntercept"), false},
        {"a fleet enters nothing", fleet, 1, {}, -1, "", false},
        {"evading at sea", fleet, 29, {29}, -1, text("strSpecEvadeFightNav"), false},
        {"an air stack enters nothing", air, 1, {}, -1, "", false},
        {"nor bombards", air, 12, {}, -1, "", false},
        {"an air stack's expeditionary force", air, 36, {36}, -1, text("strSpecExpForce"), false},
        {"a stack redeployment done",
         air,
         31,
         {31},
         11,
         text("strUnitRedeployed", {air->GetName(), roads}),
         false},
        {"a stack redeployment to a region the map lacks",
         march,
         31,
         {31},
         99999,
         text("strUnitRedeployed", {march->GetName(), ""}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hold(c.group, c.held);
        c.group->RedeployRegion = c.redeploy;
        // Filled beforehand so that rows expecting an empty text prove that the hint clears the
        // string.
        std::string hint = "stale";
        EXPECT_EQ(game->GetSpecOrderHint(c.group, c.order, hint), c.enabled);
        EXPECT_EQ(hint, c.text);
    }
    // An air stack has hints only for 26, 29, 31 and 36.
    hold(air, {});
    // The last air row left region 11 here, and order 31 would then speak of a finished
    // redeployment.
    air->RedeployRegion = -1;
    game->PendingClickKind = 0;
    for (int32_t n = 1; n <= 36; ++n) {
        std::string hint;
        game->GetSpecOrderHint(air, n, hint);
        const bool listed = n == 26 || n == 29 || n == 31 || n == 36;
        EXPECT_EQ(!hint.empty(), listed) << n << " " << hint;
    }
    // No stack: nothing.
    std::string hint = "stale";
    EXPECT_FALSE(game->GetSpecOrderHint(nullptr, 1, hint));
    EXPECT_EQ(hint, "");
}

TEST_F(SpecOrders, HintsWithoutASelectedUnitOrOfTheUnitModel) {
    ASSERT_NE(march, nullptr);
    Settings().rulStratRedeploy = 1;
    game->UnSelectGameElt();
    std::string hint;
    // Order 30 with nobody selected: the faction's reasons.
    EXPECT_FALSE(game->GetSpecOrderHint(march, 30, hint));
    // Which reason applies depends on the combinations the faction has free in the demo, so the
    // expected text follows that count.
    const std::string reasons = player->GetFreeCombis(3) > 0
                                    ? Localize("strCantDoPrivCombOthersCauses")
                                    : Localize("strCantDoPrivCombNotEnough");
    // Compares up to the first byte A4 of the unfilled text, leaving out whatever follows it.
    // Where the byte does not occur, find gives npos and the whole text is compared.
    EXPECT_EQ(hint.substr(0, reasons.find('\xA4')), reasons.substr(0, reasons.find('\xA4')));
    game->PendingClickKind = 0;
    // Order 31 with nobody selected: the reasons, without a name.
    EXPECT_FALSE(game->GetSpecOrderHint(march, 31, hint));
    const int32_t max = player->GetMaxRedeployments();
    // The last value is the number already used: with a maximum of 3 and 1 left it reads 2. The
    // name is empty because no unit is selected.
    EXPECT_EQ(hint, text("strUnitCantRedeployReasons",
                         {"", std::to_string(max),
                          std::to_string(max - player->GetRedeploymentsLeft())}));
    // A unit redeployed this turn says where it went.
    game->SetSelGroup(march);
    game->SelUnits.front()->RedeployFrom = 3;
    EXPECT_FALSE(game->GetSpecOrderHint(march, 31, hint));
    EXPECT_EQ(hint, text("strUnitRedeployed", {game->SelUnits.front()->GetName(),
                                               RegionDefs().At(march->StartSubSpace)->Name}));
}

TEST_F(SpecOrders, APromotionsPoliticalCostIsWholeOnceGivenAndHalfBefore) {
    ASSERT_NE(march, nullptr);
    TSubUnit* commander = march->GetLeader();
    ASSERT_NE(commander, nullptr);
    // Another leader of the player's of the same rank, nation and kind is
    // made the most senior of them, five ahead of the commander; the rest
    // fall far behind.
    TSubUnit* passed = nullptr;
    for (int32_t g = 0; g < player->GroupCount(); ++g)
        for (int32_t i = 0; i < player->GetGroup(g)->Count(); ++i) {
            TSubUnit* l = player->GetGroup(g)->Get(i)->GetLeader();
            // A lower seniority number is the more senior. Leaders failing one of these conditions
            // are left as they are; the first that meets them becomes the one passed over, and
            // later ones are pushed back by 1000.
            if (!l || l == commander || l->GetLeaderRank() != commander->GetLeaderRank() ||
                l->GetNationTag(true) != commander->GetNationTag(true) || !l->IsLeaderForKind(0))
                continue;
            if (!passed)
                passed = l;
            else
                l->SeniorityOffset += 1000;
        }
    if (!passed) {
        // None in the demo: one made in a stack of its own.
        TGroup* other = player->CreateGroup(march->StartSubSpace, -2, "Test staff");
        ASSERT_NE(other, nullptr);
        TUnit* u = other->CreateUnit(march->GetLeaderUnit()->UnitType, -2, 0, "Test staff");
        ASSERT_TRUE(u && u->CreateSubUnits(commander->ModelUID, 1, 100, 100, "Test general"));
        other->Update(4);
        passed = other->GetLeader();
    }
    ASSERT_NE(passed, nullptr);
    // Shifts the offset so the leader ends exactly 5 below the commander. With 40 for the
    // commander and 52 for the other, the shift is 40 - 5 - 52 = -17, giving 35.
    passed->SeniorityOffset += commander->GetSeniority() - 5 - passed->GetSeniority();
    ASSERT_EQ(passed->GetSeniority() + 5, commander->GetSeniority());
    const int32_t pol = passed->POLValue();
    hold(march, {26});
    std::string hint;
    EXPECT_FALSE(game->GetSpecOrderHint(march, 26, hint));
    const auto expected = [&](int32_t cost) {
        return text("strPOLCostLowerSenNewRankHint",
                    {commander->GetName(), passed->GetName(), std::to_string(cost),
                     std::to_string(player->ScaleByVP(pol)), passed->GetName()});
    };
    // With the order held the cost is a fifth of the passed leader's value; before it is given it
    // is a tenth. A value of 50 costs 10 here and 50 * 50 / 500 = 5 below.
    EXPECT_EQ(hint, expected(pol / 5));
    // The demo may not allow the promotion, and the half cost is shown only for an order that can
    // be given.
    if (march->CanUseSpecOrder(26)) {
        hold(march, {});
        EXPECT_TRUE(game->GetSpecOrderHint(march, 26, hint));
        EXPECT_EQ(hint, expected(RoundHalfEven(int64_t{pol} * 50, int64_t{500})));
    }
    // Four apart: no political cost.
    passed->SeniorityOffset += 1;
    hold(march, {26});
    EXPECT_FALSE(game->GetSpecOrderHint(march, 26, hint));
    EXPECT_EQ(hint, text("strPromotionOkHint", {commander->GetName()}));
}

TEST_F(SpecOrders, AllowedHintsWhoseObjectsAreMissingStillAnswer) {
    ASSERT_NE(march, nullptr);
    // Every order allowed, as the stack's kept availability says; the
    // stack is no headquarters and none is near.
    march->SpecOrderCache.fill(true);
    march->SpecOrderCacheValid = true;
    hold(march, {});
    struct Case {
        int32_t order;
        std::string text;
        bool enabled;
    };
    // Order 17 finds nothing to describe and still answers yes with an empty text; order 19 names
    // the stack and leaves the headquarters blank.
    const Case cases[] = {
        {17, "", true},
        {19, text("strDetachHQ", {march->GetName(), ""}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        std::string hint = "stale";
        EXPECT_EQ(game->GetSpecOrderHint(march, c.order, hint), c.enabled);
        EXPECT_EQ(hint, c.text);
    }
    // Forming a GHQ and attaching to an HQ answer yes with whatever they
    // find; a stack without a leader names nobody.
    for (const int32_t order : {16, 18, 26}) {
        std::string hint;
        EXPECT_TRUE(game->GetSpecOrderHint(march, order, hint)) << order;
        EXPECT_FALSE(hint.empty()) << order;
    }
    // Asking for the hints must not have given the orders.
    EXPECT_FALSE(march->HasSpecOrder(16) || march->HasSpecOrder(18));
}

TEST_F(SpecOrders, AStackWithoutALeaderNamesNobody) {
    ASSERT_NE(march, nullptr);
    int32_t foot = -1;
    for (int32_t i = 0; i < march->Count(); ++i)
        if (!march->Get(i)->HasLeader()) foot = march->Get(i)->UnitType;
    // Stays at -1 if each unit of the stack has a leader, and the test then has nothing to build
    // from.
    ASSERT_GE(foot, 0);
    TGroup* plain = makeStack(foot, 1, march->StartSubSpace);
    ASSERT_TRUE(plain && plain->GetLeader() == nullptr);
    plain->SpecOrderCache.fill(true);
    plain->SpecOrderCacheValid = true;
    std::string hint;
    EXPECT_TRUE(game->GetSpecOrderHint(plain, 16, hint));
    // The missing leader becomes an empty name in the text, for the promotion below as well.
    EXPECT_EQ(hint, text("strFormGHQNoCost", {""}));
    EXPECT_TRUE(game->GetSpecOrderHint(plain, 26, hint));
    EXPECT_EQ(hint, text("strPromotionOkHint", {""}));
    EXPECT_TRUE(game->GetSpecOrderHint(plain, 18, hint));
    EXPECT_FALSE(hint.empty());
}

}  // namespace

// Stacks and units dropped on the map: moves, splits, merges, refusals, and
// the closing steps that leave no empty or half-filled stack behind.
#include <algorithm>
#include <stdexcept>

#include "GameWorld.h"
#include "RecordingFront.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/ULocalize.h"
#include "game/UViewService.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

using orbtest::RecordingFront;

// Where the test puts the mouse on the map.
int32_t mouseX = 0, mouseY = 0;

// Moves a fleet of the faction into the region at once, as a turn's moves
// leave it: out of its region's record, into the new one's.
void moveFleet(TFaction& owner, TGroup& fleet, int32_t region) {
    // The old record is found through the fleet's start region, so the fleet must leave it before
    // that region is changed; afterwards the search would look in the new place.
    if (TRegion* from = owner.Regions.Find(fleet.StartSubSpace)) from->DetachGroup(&fleet, false);
    fleet.InCreation = true;
    fleet.SetStartSubSpace(region);
    fleet.SetEndSubSpace(region);
    fleet.InCreation = false;
    // Start and end are now the same region, so a path left from an earlier order would contradict
    // them.
    fleet.Path.Clear();
    if (TRegion* to = owner.Regions.Fetch(region, true)) to->AttachGroup(&fleet, false);
    // The units are brought along last, once the fleet itself stands in its new region.
    fleet.SetUnitsRegion();
}

// Holds what the drop tests share: the loaded demo, a front that records calls, a mouse at a fixed
// map point, and builders for the elements that a drag passes to the game.
class Drops : public gametest::GameWorld {
protected:
    // An ASSERT cannot be used in a constructor, so a failed load is reported but does not stop
    // the test. This is why the tests check their stacks before using them.
    Drops() {
        EXPECT_TRUE(load(demoSave()));
        player = game->PlayerFaction;
        EXPECT_NE(player, nullptr);
        // The hook reads the two variables of the namespace at each call, so a test can move the
        // mouse by setting them.
        ViewService().MouseMap = [](int32_t& x, int32_t& y) {
            x = mouseX;
            y = mouseY;
            return true;
        };
        mouseX = 1234;
        mouseY = 567;
    }
    // The view service outlives the fixture, so the mouse hook is removed with it.
    ~Drops() override { ViewService().MouseMap = nullptr; }

    TGroup* group(int32_t uid) const { return player->GetGroupByUID(uid); }
    // The third field depends on the kind: a stack gives its faction there, while a unit gives its
    // stack and puts the faction in the fourth field.
    TGameMapElt groupElt(const TGroup* g) const {
        return {g->UID, "{Group}", g->FactionUID, -1, ""};
    }
    TGameMapElt unitElt(const TGroup* g, const TUnit* u) const {
        return {u->UID, "{Unit}", g->UID, g->FactionUID, ""};
    }
    // The map itself under the cursor.
    TGameMapElt onMap() const { return {MainMapGameSpace(), "", -1, -1, ""}; }
    std::string text(const std::string& key, const std::vector<std::string>& values = {}) {
        return ReplaceMarkers(Localize(key), values);
    }
    int32_t groupCount() const { return player->GroupCount(); }
    // No group of the faction (the player's) is left without units.
    bool noEmptyStack(const TFaction* f = nullptr) const {
        // A default argument cannot name a member of the object, so null stands for the player's
        // faction.
        if (!f) f = player;
        for (int32_t i = 0; i < f->GroupCount(); ++i)
            if (f->GetGroup(i)->Count() == 0) return false;
        return true;
    }

    // This is set up before the constructor's body runs, so the recording front is already in
    // place while the demo loads.
    RecordingFront& front = RecordingFront::Install();
    TFaction* player = nullptr;
    // The demo's stacks of the player: three units in region 8 marching
    // to 11; two stacks of region 10.
    static constexpr int32_t march = 1000020, tenA = 1000037, tenB = 1000117;
    static constexpr int32_t whitecrown = 6;
};

TEST_F(Drops, WhatMayBeDragged) {
    TGroup* three = group(march);
    TGroup* single = group(tenB);
    ASSERT_TRUE(three && single);
    EXPECT_TRUE(game->CanDragGameElt(groupElt(three)));
    EXPECT_TRUE(game->CanDragGameElt(unitElt(three, three->Get(0))));
    // A unit alone in its stack is dragged as the stack.
    EXPECT_FALSE(game->CanDragGameElt(unitElt(single, single->Get(0))));
    // A unit type can be dragged as well, with the faction in the fourth field; an element of an
    // unknown kind cannot.
    EXPECT_TRUE(game->CanDragGameElt({3, "{UnitDef}", -1, player->GetUID(), ""}));
    EXPECT_FALSE(game->CanDragGameElt({3, "{File}", -1, -1, ""}));
    // The economy lever lets rows be dragged only in its military sub-state.
    front.States.insert(FrontStateEconomy);
    // The same stack could be dragged a few lines earlier, so the refusal comes from the economy
    // state alone.
    EXPECT_FALSE(game->CanDragGameElt(groupElt(three)));
}

TEST_F(Drops, ANeutralsLandIsClosedToADropUntilItGrantsPassage) {
    // A stack of the player's beside land of a faction at peace that bars
    // it (the module's diplomacy closes such land): no path, no move.
    TGroup* stack = nullptr;
    int32_t closed = -1;
    // The pair is searched for in the demo: the first land stack with a neighbouring land region
    // that bars the player. Both loops end as soon as it is found.
    for (int32_t g = 0; g < player->GroupCount() && !stack; ++g) {
        TGroup* candidate = player->GetGroup(g);
        if (candidate->GetKind() != 0) continue;
        TIntList beside;
        RegionDefs().GetAdjLandRegionsList(candidate->StartSubSpace, beside, false);
        for (int32_t n = 0; n < beside.Count() && !stack; ++n)
            if (player->GetRegionAccessBan(beside.Items(n), false, false) != 0) {
                stack = candidate;
                closed = beside.Items(n);
            }
    }
    ASSERT_NE(stack, nullptr);
    TFaction* owner = game->RegionCmns->Get(closed)->Owner;
    ASSERT_NE(owner, nullptr);
    // The stack may already be on its way somewhere, so a refused drop is recognised by the end
    // region staying as it was, not by start and end being equal.
    const int32_t end = stack->EndSubSpace;
    game->SetSelGroup(stack);
    game->CurRegion = closed;
    game->DropGameObject(groupElt(stack), onMap());
    EXPECT_EQ(stack->EndSubSpace, end);

    // Passage granted: the same drop finds its path at once.
    ASSERT_TRUE(owner->ForceGivePassageRightTo(player));
    // Shows that the ban itself is lifted, so the second drop differs from the first in nothing
    // but the passage right.
    EXPECT_EQ(player->GetRegionAccessBan(closed, false, false), 0);
    game->SetSelGroup(stack);
    game->CurRegion = closed;
    game->DropGameObject(groupElt(stack), onMap());
    EXPECT_EQ(stack->EndSubSpace, closed);
}

// The cases share one game and one stack, so their order matters: the first two expect the march
// to region 11 to stand, and the fourth redirects it to 9.
TEST_F(Drops, ForceDropsAsOneTable) {
    struct Case {
        const char* name;
        // Prepares the drop; returns the dragged element and the target.
        std::function<void(TGameMapElt& dragged, TGameMapElt& target)> setUp;
        std::function<void()> check;
    };
    TGroup* three = group(march);
    ASSERT_TRUE(three && three->Count() == 3);
    const int32_t before = groupCount();
    const Case cases[] = {
        // The riders have explored all but the far peaks of Whitecrown,
        // which the stack could reach; the rule that makes it count is off
        // in the module.
        {"a stack onto an unexplored region",
         [&](TGameMapElt& d, TGameMapElt& t) {
             // The rule is switched on for this case and off again in its check; left on, it would
             // also apply to the drops that follow.
             Settings().rulExploration = 1;
             d = groupElt(three);
             t = onMap();
             game->CurRegion = whitecrown;
         },
         [&] {
             EXPECT_EQ(three->EndSubSpace, 11);
             // This holds because the case runs first: the next one leaves a message behind.
             EXPECT_TRUE(game->StatusMessage.empty());
             EXPECT_FALSE(player->IsRegionExplored(whitecrown));
             // Region 9 is the target of later cases, so it must be explored already.
             EXPECT_TRUE(player->IsRegionExplored(9));
             Settings().rulExploration = 0;
         }},
        {"a stack onto a panel",
         [&](TGameMapElt& d, TGameMapElt& t) {
             d = groupElt(three);
             // The target is a screen other than the map. The region under the mouse, 9, is one
             // the stack can reach, so the refusal comes from the panel alone.
             t = {77, "", -1, -1, ""};
             game->CurRegion = 9;
         },
         [&] {
             EXPECT_EQ(game->StatusMessage, text("strDropOnMapOnly"));
             EXPECT_EQ(three->EndSubSpace, 11);
         }},
        {"a unit with every unit of its stack selected",
         [&](TGameMapElt& d, TGameMapElt& t) {
             game->SetSelGroup(three);
             // Splitting off the three units would leave the old stack empty, so the drop must not
             // create a new one.
             game->SelUnits = {three->Get(0), three->Get(1), three->Get(2)};
             d = unitElt(three, three->Get(0));
             t = onMap();
             game->CurRegion = 9;
         },
         [&] {
             EXPECT_EQ(groupCount(), before);
             EXPECT_EQ(three->Count(), 3);
         }},
        {"a stack onto a region of its road",
         [&](TGameMapElt& d, TGameMapElt& t) {
             d = groupElt(three);
             t = onMap();
             game->CurRegion = 9;
         },
         [&] {
             EXPECT_EQ(three->EndSubSpace, 9);
             EXPECT_EQ(game->SelGroup, three);
             // The point of arrival is snapped to a grid of 10.
             EXPECT_EQ(three->EndX % 10, 0);
             EXPECT_EQ(three->EndY % 10, 0);
         }},
        {"a unit split off onto a sea it cannot enter",
         [&](TGameMapElt& d, TGameMapElt& t) {
             game->SetSelGroup(three);
             d = unitElt(three, three->Get(0));
             t = onMap();
             game->CurRegion = 26;
         },
         [&] {
             // Confirms the premise: if region 26 were land in the module, the refusal would have
             // another cause.
             EXPECT_FALSE(RegionDefs().IsLand(26));
             // The unit is back in its stack and the number of stacks is unchanged, so no trace of
             // the split remains.
             EXPECT_EQ(three->Count(), 3);
             EXPECT_EQ(groupCount(), before);
             EXPECT_EQ(game->SelGroup, three);
             EXPECT_FALSE(game->StatusMessage.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TGameMapElt dragged, target;
        c.setUp(dragged, target);
        // False is expected even for the stack that is sent on to region 9, so the return value
        // does not tell whether the order took effect; the checks of each case do.
        EXPECT_FALSE(game->DropGameObject(dragged, target));
        c.check();
        EXPECT_TRUE(noEmptyStack());
    }
}

TEST_F(Drops, AStackDroppedOnAForeignStackNextDoorInterceptsIt) {
    TGroup* own = group(1000120);
    TFaction* clans = game->Factions->GetFactionByUID(1000003, false);
    ASSERT_TRUE(own && clans);
    TGroup* foe = clans->GetGroupByUID(1000213);
    // The demo must have the two stacks in regions 13 and 12, or the drop would test something
    // other than an interception next door.
    ASSERT_TRUE(foe && own->StartSubSpace == 13 && foe->StartSubSpace == 12);
    const int32_t foeUnits = foe->Count();
    game->SetSelGroup(own);
    game->CurRegion = 12;
    game->DropGameObject(groupElt(own), {foe->UID, "{Group}", clans->GetUID(), -1, ""});
    EXPECT_EQ(own->InterceptFactionUID, clans->GetUID());
    // The interception is stored as a faction and a unit, not as a stack, so the target is
    // confirmed by finding that unit in the foreign stack.
    EXPECT_NE(foe->GetUnitByUID(own->InterceptUnitUID, true), nullptr);
    EXPECT_EQ(own->EndSubSpace, 12);
    // The foreign stack keeps its units: a drop on it is an order to march there and not a merge.
    EXPECT_EQ(foe->Count(), foeUnits);
    EXPECT_EQ(own->GetFaction(), player);
}

TEST_F(Drops, AnAllysFortTakesTheStackInWhichStaysItsFactions) {
    TFaction* clans = game->Factions->GetFactionByUID(1000003, false);
    TGroup* own = group(1000120);
    ASSERT_TRUE(clans && own && own->StartSubSpace == 13);
    // A structure's element carries its own UID, its region in the third field and its owner in
    // the fourth.
    const TGameMapElt fort{1000014, "{Structure}", 13, clans->GetUID(), ""};
    const int32_t ownGroups = groupCount(), clanGroups = clans->GroupCount();
    for (bool allied : {false, true}) {
        SCOPED_TRACE(allied ? "allied" : "not allied");
        Settings().rulSimpleLoyalty = 1;
        // Under the simple loyalty rule set above, an equal side makes the clans an ally; a side
        // one higher makes them strangers.
        clans->Side = allied ? player->Side : player->Side + 1;
        // The stack starts outside in both passes, so a 1 afterwards can come only from the drop.
        own->SetInStructure(0);
        game->SetSelGroup(own);
        game->CurRegion = 13;
        game->DropGameObject(groupElt(own), fort);
        EXPECT_EQ(own->InStructure, allied ? 1 : 0);
        EXPECT_EQ(own->GetFaction(), player);
        EXPECT_EQ(groupCount(), ownGroups);
        // Neither count changes: the stack enters the fort without being merged or handed over to
        // its owner.
        EXPECT_EQ(clans->GroupCount(), clanGroups);
        EXPECT_EQ(game->SelGroup, own);
    }
}

TEST_F(Drops, RepositionedInItsRegionAMarchingStackStops) {
    TGroup* three = group(march);
    ASSERT_TRUE(three && three->IsMoving());
    game->SetSelGroup(three);
    game->CurRegion = 8;
    // Region 8 is where the stack stands, so the drop replaces the march to 11 by a new place in
    // the same region.
    game->DropGameObject(groupElt(three), onMap());
    EXPECT_FALSE(three->IsMoving());
    EXPECT_EQ(three->EndSubSpace, 8);
    // Start and end points are equal, so the stack stands at the new place at once and has no way
    // left to go.
    EXPECT_EQ(three->StartX, three->EndX);
    EXPECT_EQ(three->StartY, three->EndY);
    EXPECT_EQ(three->EndX % 10, 0);
    EXPECT_TRUE(front.Called("Sound $sndTick"));
}

// While the map centres counters on their point (the -999 shift), a stack
// dropped on the map is drawn where it was dropped: the point stored is the
// counter's centre, the corner the drop chose plus half a counter.
TEST_F(Drops, ADroppedStackIsDrawnWhereItWasDroppedUnderTheCentringShift) {
    TGroup* three = group(march);
    ASSERT_TRUE(three);
    Settings().Use3D = true;
    Settings().ino3DArmyShiftX = -999;
    game->SetSelGroup(three);
    game->CurRegion = 8;
    // Without a measured counter (as hosted) nothing is centred.
    game->DropGameObject(groupElt(three), onMap());
    ASSERT_EQ(three->EndSubSpace, 8);
    // The first drop stores the corner itself. The mouse does not move, so the second drop chooses
    // the same corner and the two results can be compared.
    const int32_t cornerX = three->EndX, cornerY = three->EndY;
    game->ArmySpriteSize = {60, 40};
    int32_t cdx = 0, cdy = 0;
    game->GetCounterCentring(three->GetKind(), cdx, cdy);
    // Half of a width of 60, taken as negative, is the step from the centre back to the corner.
    ASSERT_EQ(cdx, -30);
    game->DropGameObject(groupElt(three), onMap());
    // If the corner lies at 100, the stored centre is 130, and 130 - 30 leads back to 100.
    EXPECT_EQ(three->EndX + cdx, cornerX);
    EXPECT_EQ(three->EndY + cdy, cornerY);
    EXPECT_EQ(three->StartX, three->EndX);
}

// The sea power's side of the demo: a harbour and a fort of its own.
class SeaDrops : public Drops {
protected:
    // The base constructor has already loaded the demo, so the factions exist here. The game's
    // player changes, but the fixture's "player" still points to the first faction; tests of this
    // class must therefore count and search through "sea", not through group() or groupCount().
    SeaDrops() {
        sea = game->Factions->GetFactionByUID(1000002, false);
        EXPECT_NE(sea, nullptr);
        if (!sea) return;
        game->PlayerFaction = sea;
        sea->SetAILevel(0);
    }
    // Brings the fleet into the region (as the turn's moves do).
    void intoPort(TGroup& fleet, int32_t region) { moveFleet(*sea, fleet, region); }
    TFaction* sea = nullptr;
};

// The demo's fleets are warships without room for troops.
TEST_F(SeaDrops, AFleetInPortWithoutRoomTakesNobodyAboard) {
    ASSERT_NE(sea, nullptr);
    TGroup* fleet = sea->GetGroupByUID(1000068);
    TGroup* company = sea->GetGroupByUID(1000060);
    ASSERT_TRUE(fleet && company && company->StartSubSpace == 22);
    intoPort(*fleet, 22);
    ASSERT_TRUE(fleet->IsInPort());
    // Guards the premise: with room aboard, the drop would not be refused for lack of transport.
    ASSERT_EQ(fleet->GetFreeTransportCapacity(), 0);
    const int32_t fleetUnits = fleet->Count(), companyUnits = company->Count();
    const int32_t groups = sea->GroupCount();
    game->SetSelGroup(company);
    game->CurRegion = 22;
    game->DropGameObject(groupElt(company), groupElt(fleet));
    EXPECT_EQ(game->StatusMessage, text("strNotEnoughTransport"));
    EXPECT_EQ(sea->GroupCount(), groups);
    EXPECT_EQ(fleet->Count(), fleetUnits);
    EXPECT_EQ(company->Count(), companyUnits);
    // The company is not linked to the fleet either, so no boarding is left pending after the
    // refusal.
    EXPECT_EQ(company->LinkedGroupUID, -1);
    EXPECT_EQ(game->SelGroup, company);
}

TEST_F(SeaDrops, TwoFleetsOfOneSeaMerge) {
    ASSERT_NE(sea, nullptr);
    TGroup* a = sea->GetGroupByUID(1000068);
    TGroup* b = sea->GetGroupByUID(1000170);
    ASSERT_TRUE(a && b);
    // The dragged fleet is brought to the other one, so both share a region and the drop can merge
    // them without a journey.
    intoPort(*b, a->StartSubSpace);
    // The sizes are added before the drop, because the dragged fleet is gone after the merge.
    const int32_t units = a->Count() + b->Count();
    const int32_t groups = sea->GroupCount();
    game->SetSelGroup(b);
    game->CurRegion = a->StartSubSpace;
    game->DropGameObject(groupElt(b), groupElt(a));
    EXPECT_EQ(sea->GroupCount(), groups - 1);
    EXPECT_EQ(a->Count(), units);
    EXPECT_EQ(game->SelGroup, a);
    EXPECT_TRUE(noEmptyStack(sea));
}

TEST_F(SeaDrops, ALandStackDroppedOnItsOwnFortGoesInside) {
    ASSERT_NE(sea, nullptr);
    TGroup* garrison = sea->GetGroupByUID(1000235);
    ASSERT_TRUE(garrison && garrison->StartSubSpace == 15);
    // The garrison is put outside first; otherwise it could already be inside and the check on
    // InStructure would prove nothing.
    garrison->SetInStructure(0);
    // Order 7 is added so that the test can see the entry remove it.
    garrison->SpecOrders.Add(7);
    game->SetSelGroup(garrison);
    game->CurRegion = 15;
    game->DropGameObject(groupElt(garrison), {1000012, "{Structure}", 15, sea->GetUID(), ""});
    EXPECT_EQ(garrison->InStructure, 1);
    EXPECT_FALSE(garrison->HasSpecOrder(7));
    EXPECT_EQ(garrison->GetFaction(), sea);
    EXPECT_TRUE(front.Called("Sound $sndTick"));
}

TEST_F(Drops, ASplitToAReachableRegionMakesANamedSelectedStack) {
    TGroup* three = group(march);
    ASSERT_TRUE(three);
    const int32_t before = groupCount();
    game->SetSelGroup(three);
    TUnit* moved = three->Get(1);
    game->SelUnits = {moved};
    game->CurRegion = 9;
    game->DropGameObject(unitElt(three, moved), onMap());
    ASSERT_EQ(groupCount(), before + 1);
    // The unit knows its stack, which is the simplest way to reach the new one: the drop does not
    // return it.
    TGroup* split = moved->GetGroup();
    ASSERT_NE(split, three);
    EXPECT_EQ(split->Count(), 1);
    EXPECT_EQ(three->Count(), 2);
    EXPECT_EQ(split->EndSubSpace, 9);
    // The new stack still stands in region 8 and is only on its way to 9, so a split is an order
    // to march and not a jump.
    EXPECT_EQ(split->StartSubSpace, 8);
    EXPECT_FALSE(split->GetName().empty());
    EXPECT_EQ(game->SelGroup, split);
    EXPECT_EQ(game->StatusMessage, text("strNewGroupCreated", {split->GetName()}));
}

TEST_F(Drops, AStackDroppedOnItsNeighbourInTheRegionMerges) {
    TGroup* a = group(tenA);
    TGroup* b = group(tenB);
    ASSERT_TRUE(a && b);
    const int32_t before = groupCount();
    const int32_t units = a->Count() + b->Count();
    // The names are copied before the drop, because the message needs the name of a stack that no
    // longer exists by then.
    const std::string nameB = b->GetName(), nameA = a->GetName();
    game->SetSelGroup(b);
    game->CurRegion = 10;
    game->DropGameObject(groupElt(b), groupElt(a));
    EXPECT_EQ(groupCount(), before - 1);
    EXPECT_EQ(player->GetGroupByUID(tenB), nullptr);
    EXPECT_EQ(a->Count(), units);
    EXPECT_EQ(game->SelGroup, a);
    // The dragged stack comes first in the message, then the one that took it in, then the region.
    EXPECT_EQ(game->StatusMessage,
              text("strGroupsMergedNoDay", {nameB, nameA, a->GetStartRegionName()}));
}

TEST_F(Drops, AFailureInsideADropUndoesTheSplit) {
    TGroup* three = group(march);
    ASSERT_TRUE(three);
    const int32_t before = groupCount();
    game->SetSelGroup(three);
    game->SelUnits = {three->Get(0), three->Get(2)};
    // The probe is called with the number of the step reached, and throwing at step 50 breaks off
    // the drop at that point.
    game->DropStepProbe = [](int32_t step) {
        if (step == 50) throw std::runtime_error("forced");
    };
    game->CurRegion = 9;
    TGameMapElt dragged = unitElt(three, three->Get(0));
    TGameMapElt target = onMap();
    // The exception must not leave UnifiedDrop: it is caught, the two units go back, and the
    // caller sees false.
    EXPECT_FALSE(game->UnifiedDrop(&dragged, &target));
    EXPECT_EQ(three->Count(), 3);
    EXPECT_EQ(groupCount(), before);
    EXPECT_TRUE(noEmptyStack());
    EXPECT_EQ(game->SelGroup, three);
    bool logged = false;
    // The three parts must stand in one and the same log line, so an unrelated error elsewhere in
    // the log does not count.
    for (const auto& l : log.lines())
        logged |= l.find("TGameSim.UnifiedDrop") != std::string::npos &&
                  l.find("forced") != std::string::npos &&
                  l.find("[Error    ]") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(Drops, TheSplitButtonShiftsTheNewStackOnce) {
    struct Case {
        int32_t dx, dy;
    };
    for (const Case c : {Case{0, 0}, Case{20, 10}, Case{-5, -5}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        TGroup* three = group(march);
        ASSERT_TRUE(three);
        Settings().ino2DUnitDropShiftX = c.dx;
        Settings().ino2DUnitDropShiftY = c.dy;
        game->SetSelGroup(three);
        TUnit* moved = three->Get(0);
        game->SelUnits = {moved};
        const TRegion* record = player->Regions.Find(three->StartSubSpace);
        ASSERT_NE(record, nullptr);
        // A unit and a region record are passed here instead of map elements, which is the way of
        // the split button.
        EXPECT_TRUE(game->UnifiedDropUnits(moved, record));
        TGroup* split = moved->GetGroup();
        ASSERT_NE(split, three);
        // The shift is added to the old stack's point and the sum is then snapped. With 20 and 10,
        // a shift added twice would land 20 and 10 further on, which the grid of 10 cannot hide.
        int32_t x = three->StartX + c.dx, y = three->StartY + c.dy;
        TGameSim::SnapToGrid(x, y);
        EXPECT_EQ(split->EndX, x);
        EXPECT_EQ(split->EndY, y);
        EXPECT_TRUE(front.Called("Sound $sndTick"));
        // Back together for the next case.
        game->SetSelGroup(split);
        game->CurRegion = split->StartSubSpace;
        // Merging the split back restores the three units that the next pass starts from; the
        // check below ends the test if that fails.
        game->DropGameObject(groupElt(split), groupElt(three));
        ASSERT_EQ(three->Count(), 3);
    }
}

TEST_F(Drops, OrdersOfDisbandingAndSurrenderGoWithADrop) {
    TGroup* three = group(march);
    ASSERT_TRUE(three);
    // Orders 33 and 34 are put on by hand, so their absence later is the work of the drop.
    three->SpecOrders.Add(33);
    three->SpecOrders.Add(34);
    game->SetSelGroup(three);
    game->CurRegion = 9;
    game->DropGameObject(groupElt(three), onMap());
    EXPECT_FALSE(three->HasSpecOrder(33));
    EXPECT_FALSE(three->HasSpecOrder(34));
}

TEST_F(Drops, FleetSoundsByRollAndSteam) {
    struct Case {
        bool steam;
        int32_t roll;
        const char* harbour;
        const char* sea;
    };
    const Case cases[] = {
        {false, 1, "$sndToHarbor2", "$sndToSea2"},  {false, 5, "$sndToHarbor2", "$sndToSea2"},
        {false, 7, "$sndToHarbor", "$sndToSea"},    {false, 10, "$sndToHarbor", "$sndToSea"},
        {true, 2, "$sndToHarbor2", "$sndSteamSea"}, {true, 3, "$sndToHarbor3", "$sndSteamSea"},
        {true, 7, "$sndToHarbor3", "$sndSteamSea"}, {true, 8, "$sndToHarbor4", "$sndSteamSea"},
        {true, 10, "$sndToHarbor", "$sndSteamSea"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.roll));
        EXPECT_EQ(TGameSim::GetToHarborSound(c.steam, c.roll), c.harbour);
        // With steam the sound at sea is the same for each roll in the table, whereas the harbour
        // sound changes at 3, at 8 and by 10. The middle argument tells sea from river.
        EXPECT_EQ(TGameSim::GetToSeaSound(c.steam, true, c.roll), c.sea);
    }
    EXPECT_EQ(TGameSim::GetToSeaSound(true, false, 0), "$sndSteamRiver");
}

TEST_F(Drops, AClickToMoveSendsTheSelectedStack) {
    TGroup* three = group(march);
    ASSERT_TRUE(three);
    game->CurRegion = 9;
    game->UnSelectGameElt();
    // Two null elements mean a click to move, which uses the selected stack. With none selected
    // the call logs an error and moves nothing, yet still returns true.
    EXPECT_TRUE(game->UnifiedDrop(nullptr, nullptr));
    EXPECT_EQ(three->EndSubSpace, 11);
    bool logged = false;
    for (const auto& l : log.lines())
        logged |= l.find("GME is nil and no SelGroup either.") != std::string::npos &&
                  l.find("[Error    ]") != std::string::npos;
    EXPECT_TRUE(logged);
    game->SetSelGroup(three);
    // The result is the same true as without a selection, so the new end region is what shows that
    // the order was taken.
    EXPECT_TRUE(game->UnifiedDrop(nullptr, nullptr));
    EXPECT_EQ(three->EndSubSpace, 9);
    EXPECT_GT(three->Path.Count(), 1);
}

TEST_F(Drops, AnUnknownElementIsNoDrop) {
    // No element of this kind can be dropped, so the call returns false and leaves a warning, not
    // an error, in the log.
    EXPECT_FALSE(game->DropGameObject({3, "{File}", -1, -1, ""}, onMap()));
    bool logged = false;
    for (const auto& l : log.lines())
        logged |= l.find("Unknown game object - no drop") != std::string::npos &&
                  l.find("[Warning  ]") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace

namespace {

// The League's harbour in the advanced demo: a troop convoy with its galleys
// in port at Orvale, two marine companies ashore beside it, and a loaded
// convoy (hulks with a company aboard) in the Orvali Roads off the port.
class HarbourDrops : public gametest::GameWorld {
protected:
    static constexpr int32_t Orvale = 22, OrvaliRoads = 29;
    // Loads the advanced demo in place of the small one, makes the League the player, and then
    // sorts its stacks into the three roles that the tests use. A role without a match stays null,
    // which the tests check.
    HarbourDrops() {
        plat::TStringList save;
        EXPECT_TRUE(save.LoadFromFile(tmp / "Zyv/Saves/DemoAdvanced/DemoAdvanced.hst"));
        EXPECT_TRUE(load(save));
        league = game->Factions->GetFactionByTag("ORV", false);
        EXPECT_NE(league, nullptr);
        if (!league) return;
        game->PlayerFaction = league;
        league->SetAILevel(0);
        ViewService().MouseMap = [](int32_t& x, int32_t& y) {
            x = 1150;
            y = 2350;
            return true;
        };
        for (int32_t i = 0; i < league->GroupCount(); ++i) {
            // The loop does not stop at a match, so if two stacks fit a role the later one is
            // kept. A fleet counts as the convoy only if it can carry troops.
            TGroup* g = league->GetGroup(i);
            if (g->StartSubSpace == Orvale && g->GetKind() == 2 && g->GetTransportCapacity() > 0)
                convoy = g;
            else if (g->StartSubSpace == Orvale && g->GetKind() == 0 && g->InStructure == 0)
                marines = g;
            else if (g->StartSubSpace == OrvaliRoads && g->HasLandAndNavalUnits())
                loaded = g;
        }
    }
    ~HarbourDrops() override { ViewService().MouseMap = nullptr; }

    static TGameMapElt groupElt(const TGroup* g) {
        return {g->UID, "{Group}", g->FactionUID, -1, ""};
    }
    static TGameMapElt unitElt(const TGroup* g, const TUnit* u) {
        return {u->UID, "{Unit}", g->UID, g->FactionUID, ""};
    }
    // The status text is the key's text with its "¤" markers filled.
    static bool fills(const std::string& status, const std::string& key) {
        const std::string text = Localize(key);
        size_t at = 0, from = 0;
        // The text is cut at its markers and the pieces must appear in the status in the same
        // order. "A ¤ in ¤." gives "A ", " in " and ".". The filled-in values themselves are not
        // compared.
        while (from <= text.size()) {
            // Without a further marker the piece runs to the end of the text, and the step past it
            // then ends the loop.
            const size_t marker = std::min(text.find('\xA4', from), text.size());
            const std::string piece = text.substr(from, marker - from);
            at = status.find(piece, at);
            if (at == std::string::npos) return false;
            at += piece.size();
            from = marker + 1;
        }
        // An empty text has one empty piece, which is found in any status, so it is refused here.
        return !text.empty();
    }
    // Brings a fleet out of port onto the waters (as a turn's moves do).
    void putAt(TGroup& fleet, int32_t region) { moveFleet(*league, fleet, region); }
    int64_t msLeft() const {
        // Both times are turned into signed numbers before the subtraction, so a message that has
        // run out gives a negative result instead of a huge one.
        return static_cast<int64_t>(game->StatusMessageExpiry) -
               static_cast<int64_t>(plat::tickCount());
    }

    RecordingFront& front = RecordingFront::Install();
    TFaction* league = nullptr;
    TGroup *convoy = nullptr, *marines = nullptr, *loaded = nullptr;
};

}  // namespace

// Ashore beside its convoy in port, a company goes aboard at once: one
// stack, the convoy's room taken by the company's weight.
TEST_F(HarbourDrops, ACompanyDroppedOnItsConvoyInPortGoesAboard) {
    ASSERT_TRUE(convoy && marines);
    ASSERT_TRUE(convoy->IsInPort());
    const int32_t room = convoy->GetFreeTransportCapacity();
    ASSERT_GT(room, 0);
    const int32_t groups = league->GroupCount(), units = convoy->Count() + marines->Count();
    // The UID is copied now, because the company's stack no longer exists after the merge.
    const int32_t companyUID = marines->UID;
    game->SetSelGroup(marines);
    game->CurRegion = Orvale;
    game->DropGameObject(groupElt(marines), groupElt(convoy));
    EXPECT_EQ(league->GroupCount(), groups - 1);
    EXPECT_EQ(league->GetGroupByUID(companyUID), nullptr);
    EXPECT_EQ(convoy->Count(), units);
    EXPECT_TRUE(convoy->HasLandAndNavalUnits());
    // The room must shrink but not fall below 0, so the company's weight is counted and fits.
    EXPECT_LT(convoy->GetFreeTransportCapacity(), room);
    EXPECT_GE(convoy->GetFreeTransportCapacity(), 0);
    EXPECT_EQ(game->SelGroup, convoy);
    EXPECT_TRUE(fills(game->StatusMessage, "strGroupsMergedNoDay")) << game->StatusMessage;
}

// At sea, a company split off the loaded convoy cannot stay on the water by
// itself: dropped on the empty convoy beside it, it boards and merges there
// ("strHasBoardedFleet", then "strGroupsMergedNoDay" for a second), and no
// stack is added.
TEST_F(HarbourDrops, ACompanySplitAtSeaBoardsTheConvoyBesideIt) {
    ASSERT_TRUE(convoy && loaded);
    // The convoy leaves port to lie beside the loaded one; the split and the boarding then take
    // place in the same waters.
    putAt(*convoy, OrvaliRoads);
    TUnit* company = nullptr;
    // Picks the unit aboard whose domain is 0, the land troops among the hulks; the last one found
    // is used.
    for (int32_t u = 0; u < loaded->Count(); ++u)
        if (loaded->Get(u)->GetDomain() == 0) company = loaded->Get(u);
    ASSERT_NE(company, nullptr);
    const int32_t groups = league->GroupCount();
    const int32_t convoyUnits = convoy->Count(), loadedUnits = loaded->Count();
    game->SetSelGroup(loaded);
    game->SelUnits = {company};
    game->CurRegion = OrvaliRoads;
    game->DropGameObject(unitElt(loaded, company), groupElt(convoy));
    EXPECT_EQ(company->GetGroup(), convoy);
    EXPECT_EQ(convoy->Count(), convoyUnits + 1);
    EXPECT_EQ(loaded->Count(), loadedUnits - 1);
    // The split adds a stack and the merge takes one away, so the count ends where it began.
    EXPECT_EQ(league->GroupCount(), groups);
    EXPECT_TRUE(fills(game->StatusMessage, "strGroupsMergedNoDay")) << game->StatusMessage;
    EXPECT_GT(msLeft(), 0);
    // The second message is shown for no more than 1000 milliseconds, and some of that time must
    // still be left when the test reads it.
    EXPECT_LE(msLeft(), 1000);
}

// Ashore in Orvale with its convoy out in the Roads, a company dropped on
// the convoy will board it there: it is linked to the convoy and on its way.
TEST_F(HarbourDrops, ACompanyDroppedOnItsConvoyElsewhereWillBoardIt) {
    ASSERT_TRUE(convoy && marines);
    // The company stays in Orvale while the convoy moves out, so the two no longer share a region
    // and cannot merge at once.
    putAt(*convoy, OrvaliRoads);
    const int32_t groups = league->GroupCount();
    game->SetSelGroup(marines);
    game->CurRegion = OrvaliRoads;
    game->DropGameObject(groupElt(marines), groupElt(convoy));
    EXPECT_EQ(league->GroupCount(), groups);
    // The link carries the intention to board until the company arrives; up to then both stacks
    // exist side by side, which is why their number is unchanged.
    EXPECT_EQ(marines->LinkedGroupUID, convoy->UID);
    EXPECT_EQ(marines->EndSubSpace, OrvaliRoads);
    EXPECT_GT(marines->Path.Count(), 0);
    EXPECT_EQ(game->StatusMessage, ReplaceMarkers(Localize("strWillBoardFleet"),
                                                  {marines->GetName(), convoy->GetName()}));
}

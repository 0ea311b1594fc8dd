// Group movement: the move type, the day progress of a leg at the pace of
// the slowest unit, path costs (capped, impassable stays impassable), the
// path search, and whole moves run day by day: arrival on the computed day,
// a move saved and read back in the middle of its path, synchronised moves,
// interception, groups removed only after the faction's groups moved, and
// a group off the main map refused in one line.
#include "MoveWorld.h"
#include "forces/UGroupMoveStep.h"
#include "foundation/UMediaService.h"
#include "game/UMapAleas.h"
#include "world/UArea.h"

using namespace forcestest;

namespace {

class GroupMovement : public MoveWorld {};

std::vector<int32_t> unitMoveDays(TGroup* g) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < g->Count(); ++i) out.push_back(g->Get(i)->MoveDays);
    return out;
}

}  // namespace

TEST_F(GroupMovement, MoveTypeIsTheUnitsHighestPriorityThenTheLoneLeaders) {
    TGroup* g = group(Orvali, 0);
    addUnit(g, quick);  // move type 1, priority 30
    EXPECT_EQ(g->GetMoveType(), 1);
    TGroup* plain = group(Orvali, 0);
    Models().Get(quick)->MoveType = 0;
    addUnit(plain, quick);
    addUnit(plain, scout);  // a lone leader of move type 3 only counts when the troops give 0
    EXPECT_EQ(plain->GetMoveType(), 3);
}

TEST_F(GroupMovement, ALegAdvancesAtThePaceOfTheSlowestUnit) {
    // Plains: the quick unit needs 2 days, the slow one 4.
    TGroup* g = group(Orvali, 1);
    addUnit(g, quick);
    addUnit(g, slow);
    ASSERT_TRUE(order(g, 2));
    const std::vector<std::vector<int32_t>> expected = {{1, 1}, {1, 2}, {2, 3}, {2, 4}};
    for (size_t day = 0; day < expected.size(); ++day) {
        const std::vector<int32_t> costs = g->GetMaxDaysSpent(2, true);
        EXPECT_EQ(costs, (std::vector<int32_t>{2, 4}));
        EXPECT_EQ(unitMoveDays(g), expected[day]) << "day " << day + 1;
    }
    // Turning back toward the region of the previous leg resumes its days.
    g->GetMaxDaysSpent(0, true);
    EXPECT_EQ(unitMoveDays(g), (std::vector<int32_t>{1, 1}));
    g->GetMaxDaysSpent(2, false);
    EXPECT_EQ(unitMoveDays(g), (std::vector<int32_t>{2, 4}));
}

TEST_F(GroupMovement, PathCostsAddUpToTheImpassableCapAndNoFurther) {
    TGroup* g = group(Orvali, 0);
    addUnit(g, quick);
    ASSERT_TRUE(order(g, 4));
    EXPECT_EQ(g->Path.Count(), 5);
    g->UpdatePathCosts();
    // Hills 4, plains 2, hills 4, plains 2.
    EXPECT_EQ(g->PathCosts.ToText(), "0|4|6|10|12|");
    for (int32_t i = 0; i < g->Path.Count(); ++i)
        EXPECT_EQ(g->PathCosts.Items(i), g->GetPathCost(false, i)) << i;

    // Days already spent on the first step count, but it never drops below 1.
    g->GetMaxDaysSpent(1, true);
    g->GetMaxDaysSpent(1, true);
    g->GetMaxDaysSpent(1, true);
    g->GetMaxDaysSpent(1, true);
    EXPECT_EQ(g->GetPathCost(false, 1), 1);

    // Two impassable steps: the sum stops at 3000 instead of growing on.
    TIntList overSea;
    overSea.FromText("0|1|2|5|6|");
    EXPECT_EQ(g->GetPathCost(true, 0, &overSea), ImpassableCost);

    // A path that does not start where the group stands costs nothing.
    TIntList elsewhere;
    elsewhere.FromText("3|4|");
    EXPECT_EQ(g->GetPathCost(true, 0, &elsewhere), 0);
    EXPECT_TRUE(log.contains("The start region is not listed as the first region in the path"));
}

TEST_F(GroupMovement, PathSearchAndCancelling) {
    TGroup* g = group(Orvali, 0);
    addUnit(g, quick);
    ASSERT_TRUE(order(g, 3));
    EXPECT_EQ(g->Path.ToText(), "0|1|2|3|");
    EXPECT_EQ(g->GetNextSubSpaceUID(), 1);
    EXPECT_TRUE(g->IsMoving());
    // The start as target without force cancels the move.
    EXPECT_TRUE(g->PathExists(0, true, false, 1));
    EXPECT_FALSE(g->IsMoving());
    EXPECT_EQ(g->EndSubSpace, 0);
    EXPECT_EQ(g->Path.Count(), 0);
    // A land group cannot reach the open sea: the search fails and the
    // path is dropped.
    EXPECT_FALSE(order(g, 6));
    EXPECT_EQ(g->Path.Count(), 0);
}

TEST_F(GroupMovement, AMultiDayMoveWithMixedSpeedsArrivesOnTheComputedDay) {
    TGroup* g = group(Orvali, 0, "Column");
    addUnit(g, quick);
    addUnit(g, slow);
    addUnit(g, quick, 2);
    ASSERT_TRUE(order(g, 3));
    g->UpdatePathCosts();
    // The slow unit: hills 8, plains 4, hills 8.
    const int32_t computed = g->PathCosts.Items(g->PathCosts.Count() - 1);
    const std::vector<int32_t> firstLeg = g->GetLegCosts(0, 1);
    EXPECT_LT(firstLeg[0], firstLeg[1]);  // the quick unit needs fewer days
    EXPECT_GT(computed, 3);
    EXPECT_LT(computed, ImpassableCost);
    EXPECT_EQ(runDays(faction(Orvali), 30, "Column"), computed);
    EXPECT_EQ(g->StartSubSpace, 3);
    EXPECT_FALSE(g->IsMoving());
    EXPECT_EQ(g->PrevSubSpace, 2);
    TRegion* there = faction(Orvali)->Regions.Fetch(3, false);
    ASSERT_NE(there, nullptr);
    EXPECT_GE(there->Groups.IndexOf(g), 0);
}

TEST_F(GroupMovement, UnderStaticFireNobodyMovesOnTheMiddleDay) {
    for (const bool staticFire : {false, true}) {
        SCOPED_TRACE(staticFire);
        Settings().rulAllowStaticFire = staticFire;
        const std::string name = staticFire ? "Held" : "Free";
        TGroup* g = group(Orvali, 0, name);
        addUnit(g, slow);
        ASSERT_TRUE(order(g, 3));
        g->UpdatePathCosts();
        const int32_t computed = g->PathCosts.Items(g->PathCosts.Count() - 1);
        ASSERT_GT(computed, 15);  // the march spans day 15 of 30
        faction(Orvali)->Events.Clear();
        EXPECT_EQ(runDays(faction(Orvali), 30, name), computed + (staticFire ? 1 : 0));
    }
}

// The map draws a moving stack at its moving place until it has arrived:
// the day it reaches its destination sets its arrival, the days before do
// not, and the next turn's first day clears it.
TEST_F(GroupMovement, ArrivalIsSetOnTheDayOfTheDestinationAndClearedOnTheNextTurnsFirstDay) {
    TGroup* g = group(Orvali, 0, "Arriving");
    addUnit(g, quick);
    ASSERT_TRUE(order(g, 2));
    TFaction* f = faction(Orvali);
    int32_t arrivedOn = 0;
    for (int32_t d = 1; d <= 30 && arrivedOn == 0; ++d) {
        TIntList regions;
        MoveFactionGroups(*f, d, 30, regions);
        if (g->Arrived) arrivedOn = d;
        // Through the first region the stack has not arrived.
        if (g->StartSubSpace != 2) {
            EXPECT_FALSE(g->Arrived) << "day " << d;
        }
    }
    ASSERT_GT(arrivedOn, 1);
    EXPECT_EQ(g->StartSubSpace, 2);
    // Later days of the turn keep it; the next turn's first day clears it.
    TIntList regions;
    MoveFactionGroups(*f, arrivedOn + 1, 30, regions);
    EXPECT_TRUE(g->Arrived);
    MoveFactionGroups(*f, 1, 30, regions);
    EXPECT_FALSE(g->Arrived);
}

TEST_F(GroupMovement, AMoveSavedInTheMiddleOfItsPathKeepsItsDays) {
    TGroup* g = group(Orvali, 0, "Column");
    addUnit(g, quick);
    addUnit(g, slow);
    ASSERT_TRUE(order(g, 3));
    TFaction* f = faction(Orvali);
    for (int32_t d = 1; d <= 11; ++d) {  // into the second leg, 1 -> 2
        TIntList regions;
        MoveFactionGroups(*f, d, 30, regions);
    }
    ASSERT_EQ(g->StartSubSpace, 1);
    g->UpdatePathCosts();
    const std::string costs = g->PathCosts.ToText();
    const std::vector<int32_t> days = unitMoveDays(g);

    TStringList lines;
    ASSERT_TRUE(g->Serialize(&lines));
    std::unique_ptr<TGroup> copy = TGroup::CreateFromText(&lines);
    ASSERT_NE(copy, nullptr);
    TGroup* back = f->AdoptGroup(std::move(copy));
    ASSERT_NE(back, nullptr);
    back->Update(2);
    EXPECT_EQ(unitMoveDays(back), days);
    EXPECT_EQ(back->Path.ToText(), g->Path.ToText());
    back->UpdatePathCosts();
    EXPECT_EQ(back->PathCosts.ToText(), costs);
}

TEST_F(GroupMovement, SynchronisedFollowersWaitForTheSlowestFirstStep) {
    // From 2 into the hills of 3: a quick and a slow follower, and a quick
    // one with 2 days of delay already; all wait for the slowest.
    Settings().rulOpReserve = 1;
    Models().Get(FieldCommander)->LeaderRank = 2;
    auto follower = [&](int32_t model, int32_t delay) {
        TGroup* g = group(Orvali, 2);
        addUnit(g, model);
        addUnit(g, FieldCommander);
        g->SpecOrders.Add(13);
        g->SpecOrderDelay = delay;
        EXPECT_TRUE(order(g, 4));
        return g;
    };
    TGroup* a = follower(quick, 0);
    TGroup* b = follower(slow, 0);
    TGroup* c = follower(quick, 2);
    const int32_t costA = a->GetPathCost(false, 1), costB = b->GetPathCost(false, 1);
    ASSERT_LT(costA + 2, costB);
    a->CheckSynchMoveDelay();
    EXPECT_GE(a->SpecOrders.IndexOf(11), 0);
    EXPECT_EQ(a->SpecOrderDelay, costB - costA);
    EXPECT_GE(c->SpecOrders.IndexOf(11), 0);
    EXPECT_EQ(c->SpecOrderDelay, costB - costA);
    EXPECT_LT(b->SpecOrders.IndexOf(11), 0);
    EXPECT_EQ(b->SpecOrderDelay, 0);

    // Counting the waits down as the time-using orders do, every follower
    // arrives on the slowest one's day.
    TFaction* f = faction(Orvali);
    for (int32_t d = 1; d <= costB; ++d) {
        TIntList regions;
        MoveFactionGroups(*f, d, 30, regions);
        for (TGroup* g : {a, b, c})
            if (g->SpecOrderDelay > 0) --g->SpecOrderDelay;
        if (d < costB) {
            for (TGroup* g : {a, b, c}) EXPECT_EQ(g->StartSubSpace, 2) << "day " << d;
        }
    }
    EXPECT_EQ(a->StartSubSpace, 3);
    EXPECT_EQ(b->StartSubSpace, 3);
    EXPECT_EQ(c->StartSubSpace, 3);
}

TEST_F(GroupMovement, InterceptorsRetargetAndFriendsJoinAfterTheFactionMoved) {
    Settings().FoWActivated = false;
    TFaction* own = faction(Orvali);
    TGroup* hunter = group(Orvali, 0, "Hunters");
    addUnit(hunter, quick);
    TGroup* prey = group(Tamrik, 2, "Prey");
    TUnit* preyUnit = addUnit(prey, quick);
    hunter->InterceptFactionUID = Tamrik;
    hunter->InterceptUnitUID = preyUnit->UID;
    EXPECT_FALSE(hunter->UpdateInterceptTarget(1));
    EXPECT_EQ(hunter->EndSubSpace, 2);
    EXPECT_EQ(hunter->Path.ToText(), "0|1|2|");
    // The target moves on: the destination follows it.
    prey->InCreation = true;
    prey->SetStartSubSpace(3);
    prey->InCreation = false;
    EXPECT_FALSE(hunter->UpdateInterceptTarget(2));
    EXPECT_EQ(hunter->EndSubSpace, 3);

    // A friendly target in the same region absorbs the group; the emptied
    // group is removed only once all the faction's groups have moved.
    TGroup* host = group(Orvali, 4, "Host");
    TUnit* hostUnit = addUnit(host, quick);
    TGroup* joiner = group(Orvali, 4, "Joiners");
    addUnit(joiner, slow);
    addUnit(joiner, slow);
    joiner->InterceptFactionUID = Orvali;
    joiner->InterceptUnitUID = hostUnit->UID;
    const int32_t before = own->GroupCount();
    TIntList regions;
    EXPECT_TRUE(MoveFactionGroups(*own, 1, 30, regions));
    EXPECT_EQ(own->GroupCount(), before - 1);
    EXPECT_EQ(host->Count(), 3);
    EXPECT_EQ(own->MoveStepRemovals, nullptr);
    EXPECT_TRUE(log.contains("Removing ", HostChannel));
    bool joined = false;
    for (int32_t i = 0; i < own->Events.Count(); ++i) joined |= own->Events.Get(i)->Kind == 37;
    EXPECT_TRUE(joined);
}

TEST_F(GroupMovement, KillsDuringTheMoveStepWaitForTheEndOfTheFaction) {
    TFaction* own = faction(Orvali);
    TGroup* carrier = group(Orvali, 2, "Keeper");
    addUnit(carrier, quick);
    TGroup* emptied = group(Orvali, 2, "Emptied");
    addUnit(emptied, quick);
    std::vector<TGroup*> removals;
    own->MoveStepRemovals = &removals;
    TGroup* merged = emptied;
    EXPECT_TRUE(carrier->AddGroup(merged, true, false));
    // Still in the faction (its index and the loop over the groups stay
    // valid) but listed for removal.
    EXPECT_TRUE(own->HasGroup(emptied));
    EXPECT_EQ(removals, std::vector<TGroup*>{emptied});
    own->MoveStepRemovals = nullptr;
}

// Area UIDs start at 0 and one below -1 is the whole map: only a hazard
// naming no area (-1) or one that does not exist is reported.
TEST_F(GroupMovement, EveryHazardWithABadAreaIsReportedAndTheOthersStillChecked) {
    ResetAreas();
    auto first = std::make_unique<TArea>();
    first->UID = 0;
    first->Add(2);
    Areas().Add(std::move(first));
    game().MapAleas = std::make_unique<TMapAleas>(&game());
    for (int32_t area : {-1, 0, -2, 999})
        game().MapAleas->Add(std::make_unique<TMapAlea>(game().MapAleas.get(), false, area, 0));
    TGroup* g = group(Orvali, 2);
    addUnit(g, quick);
    g->CheckForMapAlea();
    std::vector<std::string> reported;
    for (const std::string& line : log.lines())
        if (line.find("Wrong Area UID") != std::string::npos)
            reported.push_back(line.substr(line.find("Wrong Area UID")));
    EXPECT_EQ(reported, (std::vector<std::string>{"Wrong Area UID -1", "Wrong Area UID 999"}));
    ResetAreas();
}

TEST_F(GroupMovement, MoveSoundFollowsTheSizeOfTheColumn) {
    TFileParser::AddAlias("$sndMoveBig", "7");
    TFileParser::AddAlias("$sndMoveInf", "3");
    TGroup* small = group(Orvali, 2);
    for (int32_t i = 0; i < 5; ++i) addUnit(small, quick);
    TGroup* big = group(Orvali, 2);
    for (int32_t i = 0; i < 10; ++i) addUnit(big, quick);
    EXPECT_EQ(small->GetMoveSound(), 3);
    EXPECT_EQ(big->GetMoveSound(), 7);
}

TEST_F(GroupMovement, AGroupThatMayNotStayIsMovedOrLost) {
    // An army standing on the coast sea (5) goes ashore to 2, one step away,
    // and stands there: no march back to the sea, no trench or structure
    // carried along.
    TFaction* f = faction(Orvali);
    TGroup* army = group(Orvali, 5, "Stranded");
    addUnit(army, quick);
    army->Trench = 2;
    army->InStructure = 1;
    army->PrevSubSpace = 4;
    f->Regions.Fetch(2, true);
    EXPECT_TRUE(CheckLockedGroupsInstantMove(*army));
    EXPECT_EQ(army->StartSubSpace, 2);
    EXPECT_EQ(army->EndSubSpace, 2);
    EXPECT_FALSE(army->IsMoving());
    EXPECT_EQ(army->PrevSubSpace, -1);
    EXPECT_EQ(army->Trench, 0);
    EXPECT_EQ(army->InStructure, 0);
    EXPECT_EQ(f->Events.Get(f->Events.Count() - 1)->Kind, 62);

    // With nowhere to go within the radius an army is lost, one message per
    // unit; a group that may stay is left alone.
    Settings().movArmyInstantRedeployDist = 1;
    TGroup* lost = group(Orvali, 6, "Lost");
    addUnit(lost, quick);
    addUnit(lost, slow);
    const int32_t before = f->Events.Count();
    EXPECT_FALSE(CheckLockedGroupsInstantMove(*lost));
    EXPECT_EQ(f->Events.Count(), before + 2);
    EXPECT_EQ(f->Events.Get(before)->Kind, 63);
    EXPECT_TRUE(CheckLockedGroupsInstantMove(*army));
    EXPECT_EQ(army->StartSubSpace, 2);
}

TEST_F(GroupMovement, CoastalFireNamesTheFirerAndDefersItsRemoval) {
    // A battery on the headland 7 fires at a fleet sailing 5 -> 6; the
    // fleet's return fire destroys the battery, which is named in the
    // messages all the same and removed only after the faction's groups.
    Settings().FoWActivated = false;
    Settings().rulSimpleLoyalty = true;  // two sides at war
    faction(Orvali)->Side = 1;
    faction(Tamrik)->Side = -1;
    Settings().bmbRange = 0;
    Models().Get(quick)->OffFire = 1;
    Models().Get(ship)->OffFire = 40;
    Models().Get(ship)->Assault = 40;  // at range 0 the fleet fires back with its assault
    // Bombardment fire goes through the ground's fire tables: plain here.
    for (int32_t i = 0; i < TerrainDefs().Count(); ++i)
        if (TTerrainDef* t = TerrainDefs().Get(i))
            for (auto* table : {&t->ATKFire, &t->DefFire})
                for (auto& row : *table) row.fill(100);
    TGroup* battery = group(Tamrik, 7, "Cliff Battery");
    TUnit* gunners = addUnit(battery, quick);
    gunners->Get(0)->Hits = 1;
    battery->Trench = 3;
    battery->SpecOrders.Add(12);
    ASSERT_TRUE(battery->CanBombard());
    TGroup* fleet = group(Orvali, 6, "Squadron");
    addUnit(fleet, ship, 3);
    fleet->PrevSubSpace = 5;
    ASSERT_TRUE(fleet->IsLegUnderFire(5, 6));
    for (auto* e : fleet->SubUnitList()) e->Hits = 50;  // nothing evades a sure shot
    TFaction* gunnersSide = faction(Tamrik);
    std::vector<TGroup*> removals;
    gunnersSide->MoveStepRemovals = &removals;
    bool fired = false;
    for (int32_t tries = 0; tries < 50 && !fired; ++tries) {
        EXPECT_FALSE(fleet->CheckCoastalFire(false));
        for (int32_t i = 0; i < gunnersSide->Events.Count(); ++i)
            fired |= gunnersSide->Events.Get(i)->Kind == 81;
    }
    gunnersSide->MoveStepRemovals = nullptr;
    ASSERT_TRUE(fired);
    const TGameEvent* report = nullptr;
    for (int32_t i = 0; i < gunnersSide->Events.Count(); ++i)
        if (gunnersSide->Events.Get(i)->Kind == 81) report = gunnersSide->Events.Get(i);
    EXPECT_EQ(report->Name1, "Cliff Battery");
    EXPECT_EQ(report->Name2, "Squadron");
    EXPECT_EQ(battery->Count(), 0);
    EXPECT_TRUE(gunnersSide->HasGroup(battery));
    EXPECT_EQ(removals, std::vector<TGroup*>{battery});
}

TEST_F(GroupMovement, OnlyGroupsOfTheMainMapMoveAndAnotherIsRefusedOnce) {
    TGroup* main = group(Orvali, 0, "Column");
    addUnit(main, quick);
    TGroup* away = group(Orvali, 0, "Lost Column");
    addUnit(away, quick);
    ASSERT_TRUE(order(main, 2));
    ASSERT_TRUE(order(away, 2));
    EXPECT_EQ(main->StartGameSpace, MainMapScreenUID);
    EXPECT_EQ(main->EndGameSpace, MainMapScreenUID);
    // A game space that is not the main map, as a saved game may hold it.
    away->StartGameSpace = away->EndGameSpace = 7;
    EXPECT_GT(runDays(faction(Orvali), 30, "Column"), 0);
    EXPECT_EQ(main->StartSubSpace, 2);
    EXPECT_EQ(away->StartSubSpace, 0);
    int refusals = 0;
    for (const std::string& l : log.lines())
        refusals +=
            l.find("Can only handle main map as of now, GameSpace UID: 7") != std::string::npos;
    EXPECT_EQ(refusals, 1);
    // Its path cost is refused in one line too, not one per step.
    away->UpdatePathCosts();
    refusals = 0;
    for (const std::string& l : log.lines())
        refusals += l.find("GameSpace UID: 7") != std::string::npos;
    EXPECT_EQ(refusals, 2);
}

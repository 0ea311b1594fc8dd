// Queries of the region table: control, loyalty, colonial standing, group
// and unit counts, strengths, victory points and detection.
#include "SeaWorld.h"

using namespace seatest;

namespace {

// Keshan and Orvali are friends and Tamrik is the enemy of both, so one region can hold the
// owner's, a friend's and an enemy's part of what is counted. Vessera gets no relation here.
class RegionQueries : public SeaWorld {
protected:
    RegionQueries() {
        relate(Keshan, Orvali, 50);
        relate(Keshan, Tamrik, -50);
        relate(Orvali, Tamrik, -50);
    }
    // The record is made before Update because the table has no entry for a faction without one:
    // GetRegionInfos then returns null, as it does for Tamrik in Hollin further down. A test
    // writes loyalty or detection straight into the returned entry.
    TRegionInfos* info(int32_t f, int32_t r) {
        record(f, r);
        table().Update(r, TRegionCmns::UpdOther);
        return table().GetRegionInfos(r, faction(f));
    }
};

}  // namespace

TEST_F(RegionQueries, VPLevels) {
    const int32_t expected[] = {0, 1, 1, 2, 2, 2, 3};
    for (int32_t vp = 0; vp <= 6; ++vp) EXPECT_EQ(TRegionCmns::GetVPLevel(vp), expected[vp]) << vp;
}

TEST_F(RegionQueries, AlliedAndEnemyControl) {
    record(Keshan, Kettle)->SetControl(30);
    record(Orvali, Kettle)->SetControl(20);
    record(Tamrik, Kettle)->SetControl(40);
    table().Update(Kettle, TRegionCmns::UpdOther);
    TFaction* k = faction(Keshan);
    EXPECT_EQ(table().GetFriendlyControl(k, Kettle), 50);
    EXPECT_EQ(record(Keshan, Kettle)->GetAlliedControl(), 50);
    EXPECT_EQ(table().GetEnemyControl(k, Kettle), 40);
    EXPECT_EQ(table().GetControl(Kettle, faction(Tamrik)), 40);
    // The controller is the single faction with the largest share, not the stronger side: Tamrik's
    // 40 beats Keshan's 30 although Keshan and Orvali hold 50 together.
    EXPECT_EQ(table().GetMilitaryController(Kettle, k), faction(Tamrik));
    EXPECT_EQ(table().GetMilitaryController(Kettle, nullptr), faction(Tamrik));
    std::vector<TFaction*> list;
    EXPECT_EQ(table().GetControlList(Kettle, &list), 90);
    EXPECT_EQ(list.size(), 3u);
    // Without a list the result is 0 although the shares still add up to 90, so a caller that
    // wants just the sum must pass a list too.
    EXPECT_EQ(table().GetControlList(Kettle, nullptr), 0);
    EXPECT_TRUE(log.contains("List is not initialized"));
}

TEST_F(RegionQueries, LoyaltyAndColonialEdges) {
    info(Keshan, Kettle)->Loyalty = 0;
    info(Orvali, Kettle)->Loyalty = -1;
    EXPECT_EQ(table().GetMostLoyal(Kettle, -1), nullptr);
    EXPECT_EQ(table().GetSecondMostLoyal(Kettle, -1), nullptr);
    EXPECT_EQ(table().GetTopColStatus(Hollin), -2);
    EXPECT_EQ(table().GetTopColStatusFaction(Hollin), nullptr);
    record(Keshan, Ombrel)->SetColonialPen(30);
    record(Tamrik, Ombrel)->SetColonialPen(50);
    table().Update(Ombrel, TRegionCmns::UpdOther);
    // The faction passed is left out of the comparison, so Keshan meets Tamrik's 50 and Tamrik
    // meets Keshan's 30. The last query skips enemies instead, which leaves Keshan's own 30.
    EXPECT_EQ(table().GetTopColPenRival(Ombrel, faction(Keshan)), faction(Tamrik));
    EXPECT_EQ(table().GetTopColPenOfOthers(Ombrel, faction(Tamrik)), 30);
    EXPECT_EQ(table().GetNonEnemyColPen(faction(Keshan), Ombrel), 30);
}

TEST_F(RegionQueries, GroupAndUnitCountFilters) {
    army(Keshan, Kettle, HordeRiders, 1, 2);  // passive
    army(Keshan, Kettle, HordeRiders, 2, 0);  // offensive, two units
    army(Keshan, Kettle, Khan, 1, 1);         // a lone leader
    army(Orvali, Kettle, ClanBand);
    TFaction* k = faction(Keshan);
    EXPECT_EQ(table().GetGroupsNb(-1, k, false, 0, 0, 0, Kettle), 3);
    // In GetGroupsNb the fourth argument selects groups: 1 keeps the passive ones, 2 the offensive
    // ones, and 16 drops the lone leader, leaving 2 of 3. In the unit counts below bit 1 has the
    // opposite sense and drops passive groups, so a flag cannot be carried over from one query to
    // the other.
    EXPECT_EQ(table().GetGroupsNb(-1, k, false, 1, 0, 0, Kettle), 1);  // passive only
    EXPECT_EQ(table().GetGroupsNb(-1, k, false, 2, 0, 0, Kettle), 1);  // offensive only
    EXPECT_EQ(table().GetGroupsNb(-1, k, false, 16, 0, 0, Kettle), 2);
    EXPECT_EQ(table().GetGroupsNb(0, k, false, 0, 0, 1, Kettle), 4);  // friends too
    EXPECT_EQ(table().GetGroupsNb(0, nullptr, false, 0, 0, 3, Kettle), 4);
    // Unit counts: bit 1 leaves passive groups out, bit 16 lone leaders.
    EXPECT_EQ(table().GetOwnedUnitsNb(0, Keshan, false, 0, Kettle), 4);
    EXPECT_EQ(table().GetOwnedUnitsNb(0, Keshan, false, 1, Kettle), 3);
    EXPECT_EQ(table().GetOwnedUnitsNb(0, Keshan, false, 1 | 16, Kettle), 2);
    // Despite the name this counts units: two offensive riders, the leader and Orvali's band make
    // 4, where groups would make 3. The enemy count for Tamrik likewise adds Keshan's 4 units and
    // Orvali's 1.
    EXPECT_EQ(table().GetFriendlyGroupsNb(0, Keshan, false, 1, Kettle), 4);
    // The kind must match exactly: -1 counts nothing.
    EXPECT_EQ(table().GetFriendlyGroupsNb(-1, Keshan, false, 0, Kettle), 0);
    EXPECT_EQ(table().GetEnemyGroupsNb(0, Tamrik, false, 0, Kettle), 5);
    EXPECT_EQ(table().GetOwnedUnitsNb(0, Keshan, false, 0, 99), 0);
    EXPECT_TRUE(log.contains("Region common infos not found for region UID:"));
}

TEST_F(RegionQueries, HostileGroupsAndStrengths) {
    TGroup* lone = army(Tamrik, Kettle, ClanBand, 1, 0);
    EXPECT_FALSE(table().HasHostileGroups(Kettle, false));  // one group alone
    army(Keshan, Kettle, HordeRiders, 1, 1);
    EXPECT_TRUE(table().HasHostileGroups(Kettle, false));
    lone->SetPosture(2);
    EXPECT_TRUE(table().HasHostileGroups(Kettle, false));  // the other is not passive
    EXPECT_FALSE(table().HasHostileGroups(Kettle, true));

    TFaction* k = faction(Keshan);
    const int32_t tamrikPower = lone->GetPower();
    EXPECT_GT(tamrikPower, 0);
    EXPECT_EQ(table().GetEnemyStrength(k, Kettle, false, 0, -1), tamrikPower);
    EXPECT_EQ(table().GetEnemyStrength(k, Kettle, false, 0, 2), 0);
    EXPECT_EQ(table().GetStrongestFaction(0, Kettle, false, k, 0), faction(Tamrik));
    EXPECT_EQ(table().GetStrongestFaction(0, Kettle, false, nullptr, 0) != nullptr, true);

    // Fleets next to a region, not in it.
    army(Tamrik, Kettle, Galleys);
    EXPECT_FALSE(table().HasAdjEnemyFleet(k, Kettle));
    army(Tamrik, Greywater, Galleys);
    EXPECT_TRUE(table().HasAdjEnemyFleet(k, Ombrel));
    EXPECT_FALSE(table().HasAdjEnemyFleet(k, TarskFord));
}

// An engagement needs an offensive stack reaching an enemy stack of its
// own kind: from the open, or from inside under the storm order.
TEST_F(RegionQueries, OffensiveEngagementNeedsAnAttackerReachingItsEnemy) {
    Settings().FoWActivated = false;
    // Postures are 0 offensive, 1 defensive and 2 passive. The target stack is made defensive in
    // each case, so just the attacker's posture can start an engagement. The storm flag gives the
    // attacker special order 6.
    struct Case {
        const char* what;
        int32_t attackerType, posture, attackerInside, targetFaction, targetType, targetInside;
        bool storm, engaged;
    };
    // An attacker in the open reaches a target in the open, but needs the storm order for one
    // inside. That order does not let an attacker inside reach a target outside. A leader alone
    // neither attacks nor serves as a target, and a fleet or a friend in the same region is passed
    // over.
    const Case cases[] = {
        {"offensive against the open", HordeRiders, 0, 0, Tamrik, ClanBand, 0, false, true},
        {"both defensive", HordeRiders, 1, 0, Tamrik, ClanBand, 0, false, false},
        {"target inside, no storm order", HordeRiders, 0, 0, Tamrik, ClanBand, 1, false, false},
        {"target inside, storm order", HordeRiders, 0, 0, Tamrik, ClanBand, 1, true, true},
        {"both inside, storm order", HordeRiders, 0, 1, Tamrik, ClanBand, 1, true, true},
        {"attacker inside, target out", HordeRiders, 0, 1, Tamrik, ClanBand, 0, true, false},
        {"a lone leader attacks", Khan, 0, 0, Tamrik, ClanBand, 0, false, false},
        {"a lone leader is the target", HordeRiders, 0, 0, Tamrik, Khan, 0, false, false},
        {"a fleet is no land target", HordeRiders, 0, 0, Tamrik, Galleys, 0, false, false},
        {"an ally is no target", HordeRiders, 0, 0, Orvali, ClanBand, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* a = army(Keshan, Kettle, c.attackerType, 1, c.posture);
        TGroup* b = army(c.targetFaction, Kettle, c.targetType, 1, 1);
        a->InStructure = c.attackerInside;
        b->InStructure = c.targetInside;
        if (c.storm) a->SetSpecOrder(6, true, false);
        EXPECT_EQ(table().HasOffensiveEngagement(Kettle), c.engaged);
        // Two factions at war stand there whatever the postures.
        if (c.attackerType != Khan && c.targetFaction == Tamrik && c.targetType == ClanBand) {
            EXPECT_TRUE(table().HasHostileGroups(Kettle, false));
        }
        // Both stacks are removed and the region's groups updated before the next case. Left
        // standing, the offensive riders of the first case would engage the target of the second,
        // where no engagement is expected.
        for (TGroup* g : {a, b}) g->GetFaction()->KillGroup(g, false);
        table().Update(Kettle, TRegionCmns::UpdGroups);
    }
}

TEST_F(RegionQueries, AreaPowerSkipsEveryBlockedRegion) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    army(Keshan, Ombrel, HordeRiders);
    TIntList area;
    area.Add(Kettle);
    area.Add(Ombrel);
    // The five numbers are percentages chosen by how long a unit is fixed: 100 when it is free, 25
    // for four turns, 10 beyond that. The two stacks are alike, so each gives half the sum.
    const int32_t both = table().GetOwnedPowerInArea(area, Keshan, 10, 25, 50, 75, 100, 0);
    EXPECT_GT(both, 0);
    common(Ombrel).BlockState = 1;
    EXPECT_EQ(table().GetOwnedPowerInArea(area, Keshan, 10, 25, 50, 75, 100, 0), both / 2);
    // A unit fixed for four turns counts a quarter (p4), for more a tenth.
    g->Get(0)->Fixing = -4;
    EXPECT_EQ(table().GetOwnedPowerInArea(area, Keshan, 10, 25, 50, 75, 100, 0), both / 2 / 4);
    g->Get(0)->Fixing = 9;
    EXPECT_EQ(table().GetOwnedPowerInArea(area, Keshan, 10, 25, 50, 75, 100, 0), both / 2 / 10);
    EXPECT_FALSE(table().AreAllBlocked(area));
    common(Kettle).BlockState = 2;
    EXPECT_TRUE(table().AreAllBlocked(area));
    TIntList bad;
    bad.Add(42);
    EXPECT_EQ(table().GetNumOfOwnedGroupsInArea(bad, Keshan, false, -1), 0);
    EXPECT_TRUE(log.contains("Unknown region"));
}

TEST_F(RegionQueries, StrategicValueAndVictoryPoints) {
    TFaction* k = faction(Keshan);
    common(Kettle).VP = 4;
    build(Keshan, Kettle, StStockade, 3);
    EXPECT_EQ(table().GetStrategicValue(k, Kettle, false), 4);  // Round(sqrt 2) + 0 + 3
    EXPECT_EQ(table().GetStrategicValue(k, Greywater, false), 0);
    common(Kettle).BlockState = 2;
    EXPECT_EQ(table().GetStrategicValue(k, Kettle, false), 0);
    common(Kettle).BlockState = 0;

    // The owner holds the victory points while the loyalty rule is off;
    // with it, it needs loyalty or troops of sub-type 0 or 3.
    EXPECT_EQ(table().GetVPOwner(Kettle), k);
    EXPECT_EQ(table().GetOwnedVP(k, Kettle), 4);
    game().LoyaltyRule = 1;
    EXPECT_EQ(table().GetVPOwner(Kettle), nullptr);
    record(Keshan, Kettle)->SetLoyalty(60);
    EXPECT_EQ(table().GetVPOwner(Kettle), k);
    TIntList vp;
    EXPECT_EQ(table().GetVPRegionsOnMap(&vp), 4);
    EXPECT_EQ(vp.Count(), 1);
    // VPInfos is filled by this call, so it comes after the loyalty of 60 has made Keshan the
    // owner again.
    table().BuildVPInfos();
    ASSERT_EQ(table().VPInfos.size(), 1u);
    EXPECT_EQ(table().VPInfos[0]->OwnerUID, Keshan);

    k->SetObjective(Ombrel, 2);
    EXPECT_TRUE(table().IsVPOrObjective(k, Ombrel));
    EXPECT_FALSE(table().IsHeldObjective(k, Ombrel, false));  // no troops, no structure
    army(Keshan, Ombrel, HordeRiders);
    EXPECT_TRUE(table().IsHeldObjective(k, Ombrel, false));
}

TEST_F(RegionQueries, StrongestClaimsGiveThePlainValueOfEveryRegion) {
    // Claims of every strength, two factions on one region, a capital that
    // is also an objective, and keys outside the map.
    faction(Keshan)->Capitals.SetValue(Kettle, 2, false, false);
    faction(Keshan)->Objectives.SetValue(Kettle, 1, false, false);
    faction(Keshan)->Objectives.SetValue(Ombrel, 1, false, false);
    faction(Orvali)->Objectives.SetValue(Ombrel, 4, false, false);
    faction(Orvali)->Objectives.SetValue(Saltreach, 0, false, false);
    faction(Tamrik)->Objectives.SetValue(Hollin, 9, false, false);
    faction(Tamrik)->Objectives.SetValue(42, 9, false, false);
    faction(Vessera)->Capitals.SetValue(-3, 1, false, false);
    common(Kettle).VP = 3;
    build(Keshan, Kettle, StStockade, 2);
    const std::vector<int8_t> claims = table().StrongestClaims();
    ASSERT_EQ(claims.size(), static_cast<size_t>(RegionCount));
    EXPECT_EQ(claims[Kettle], 3);
    // By the bands of GetVPLevel a worth of 4 counts 2 and a worth of 1 counts 1. The stronger
    // claim stands alone; adding both would give 3.
    EXPECT_EQ(claims[Ombrel], 2);  // Orvali's 4 over Keshan's 1
    EXPECT_EQ(claims[Saltreach], 0);
    // Handing in the gathered claims must not change a value, so each result has to match the call
    // that gets none. The vector is a snapshot: it must be built again after a change to capitals
    // or objectives.
    for (int32_t f : {Keshan, Orvali, Tamrik})
        for (int32_t r = 0; r < RegionCount; ++r)
            EXPECT_EQ(table().GetStrategicValue(faction(f), r, true, &claims),
                      table().GetStrategicValue(faction(f), r, true))
                << f << " " << r;
    EXPECT_GT(table().GetStrategicValue(faction(Tamrik), Kettle, true, &claims),
              table().GetStrategicValue(faction(Tamrik), Kettle, false));
}

TEST_F(RegionQueries, DetectionLevelTakesTheBestNeighbourLessOne) {
    info(Keshan, Ombrel)->DetectLand = 3;
    info(Keshan, Kettle)->DetectLand = 5;
    info(Keshan, Saltreach)->DetectLand = 0;
    info(Keshan, Greywater)->DetectLand = 0;
    record(Keshan, Ombrel)->SetAirRecoMod(2);
    // Kettle offers 5 - 1 = 4, which beats Ombrel's own 3, and the air modifier of 2 is added
    // after that choice. The zeros in Saltreach and Greywater keep them out of the comparison.
    EXPECT_EQ(table().GetDetectionLevel(Ombrel, faction(Keshan), 0), 4 + 2);
    EXPECT_EQ(table().GetDetectValue(Ombrel, faction(Keshan), 1), 0);
}

TEST_F(RegionQueries, DetectionLevelsKeptByAMemoAreEachFactionsAndKindsOwn) {
    record(Orvali, Ombrel);
    TRegionInfos* keshan = info(Keshan, Ombrel);  // every record of the region made first
    keshan->DetectLand = 3;
    keshan->DetectSea = 1;
    table().GetRegionInfos(Ombrel, faction(Orvali))->DetectLand = 6;
    const int32_t keshanLand = table().GetDetectionLevel(Ombrel, faction(Keshan), 0);
    const int32_t keshanSea = table().GetDetectionLevel(Ombrel, faction(Keshan), 2);
    const int32_t orvaliLand = table().GetDetectionLevel(Ombrel, faction(Orvali), 0);
    // A faction without a stake in the region or around it.
    ASSERT_EQ(table().GetRegionInfos(Hollin, faction(Tamrik)), nullptr);
    const int32_t tamrikLand = table().GetDetectionLevel(Hollin, faction(Tamrik), 0);
    // The levels must differ, or a memo that mixed up kinds or factions would still pass the
    // checks below.
    ASSERT_NE(keshanLand, keshanSea);
    ASSERT_NE(keshanLand, orvaliLand);
    {
        TRegionCmns::TDetectionMemo memo(&table());
        // The first pass can fill the memo and the second read from it; both must agree with the
        // levels worked out before it was opened. Tamrik in Hollin covers a null entry.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(table().GetDetectionLevel(Ombrel, faction(Keshan), 0), keshanLand);
            EXPECT_EQ(table().GetDetectionLevel(Ombrel, faction(Keshan), 2), keshanSea);
            EXPECT_EQ(table().GetDetectionLevel(Ombrel, faction(Orvali), 0), orvaliLand);
            EXPECT_EQ(table().GetDetectionLevel(Hollin, faction(Tamrik), 0), tamrikLand);
        }
        // The source changes while the memo is still open, so a level that outlived it would show
        // below as the old value.
        keshan->DetectLand = 9;
    }
    // Closed, the memo keeps nothing.
    EXPECT_GT(table().GetDetectionLevel(Ombrel, faction(Keshan), 0), keshanLand);
}

TEST_F(RegionQueries, DetectionMemoNumbersGoOnAcrossTablesAndStartAgainAfterAReset) {
    // The fixture reset the process's state: the first memo is number 1,
    // whatever earlier tests of the process opened.
    for (int32_t expected : {1, 2}) {
        TRegionCmns::TDetectionMemo memo(&table());
        // The nested memo takes no number of its own, otherwise the first pass would show 2
        // instead of 1. Once both are closed the number reads 0.
        TRegionCmns::TDetectionMemo nested(&table());
        EXPECT_EQ(table().DetectionMemoGeneration(), expected);
    }
    EXPECT_EQ(table().DetectionMemoGeneration(), 0);
}

// Asking about a faction that has nothing in a region must leave its region list as it was. A
// lookup that created the missing record would give the faction a stake there just by being asked.
TEST_F(RegionQueries, ADetectionLevelMakesNoRecordOfTheFaction) {
    ASSERT_EQ(faction(Tamrik)->Regions.Find(Hollin), nullptr);
    EXPECT_EQ(table().GetAirRecoMod(Hollin, faction(Tamrik)), 0);
    table().GetDetectionLevel(Hollin, faction(Tamrik), 0);
    EXPECT_EQ(faction(Tamrik)->Regions.Find(Hollin), nullptr);
}

TEST_F(RegionQueries, CitiesAndLoyaltyOfAnArea) {
    auto area = std::make_unique<TArea>();
    area->UID = 3;
    for (int32_t r : {Kettle, Ombrel, Saltreach}) area->Add(r);
    Areas().Add(std::move(area));
    build(Keshan, Kettle, StCity, 2);
    build(Orvali, Ombrel, StCity, 4);
    build(Tamrik, Saltreach, StCity, 1);
    common(Ombrel).VP = 2;
    TIntList list;
    table().GetOwnedCitiesInArea(list, 3, false, Keshan);
    EXPECT_EQ(list.Count(), 1);
    // Each query refills the list instead of adding to it: 1 owned city, 2 with Orvali's, then 1
    // again.
    table().GetFriendlyCitiesInArea(list, 3, false, Keshan);
    EXPECT_EQ(list.Count(), 2);
    table().GetFriendlyCitiesInArea(list, 3, true, Keshan);  // only Ombrel's VP
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), Ombrel);
    table().GetEnemyCitiesInArea(list, 3, false, Keshan);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), Saltreach);
    EXPECT_EQ(table().GetCitiesLevelSumInArea(Orvali, 3, false), 4);
    // The average is over the faction's own cities, here one of level 2. Vessera has none and gets
    // 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(table().GetAvgCityLevelInArea(Keshan, 3), 2.0);
    EXPECT_DOUBLE_EQ(table().GetAvgCityLevelInArea(Vessera, 3), 0.0);

    // One region with a loyalty of 50 is the highest, the lowest and the
    // average alike; regions without loyalty (-1) do not count.
    record(Keshan, Kettle)->SetLoyalty(50);
    record(Keshan, Ombrel)->SetLoyalty(-1);
    record(Keshan, Saltreach)->SetLoyalty(-1);
    int32_t hiRegion = 0, loRegion = 0, avg = 0, hi = 0, lo = 0;
    // If the regions at -1 counted, the lowest would be -1 and the average (50 - 1 - 1) / 3 = 16.
    table().GetLoyaltyInfos(Keshan, 3, hiRegion, loRegion, avg, hi, lo);
    EXPECT_EQ(hi, 50);
    EXPECT_EQ(lo, 50);
    EXPECT_EQ(avg, 50);
    EXPECT_EQ(hiRegion, Kettle);
    EXPECT_EQ(loRegion, Kettle);

    // The list still holds Saltreach from an earlier query, so an unknown area has to empty it as
    // well as log the error.
    table().GetOwnedCitiesInArea(list, 99, false, Keshan);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(log.contains("Unknown area"));
}

// The neighbourhood queries reach the given number of link steps, the
// region itself included.
TEST_F(RegionQueries, GroupsAroundReachTheirSteps) {
    army(Keshan, Ashmere, HordeRiders);
    army(Keshan, Saltreach, HordeRiders);
    army(Tamrik, Ombrel, ClanBand);
    std::vector<TGroup*> list;
    for (auto [steps, expected] : {std::pair{0, 1u}, {1, 1u}, {2, 2u}, {3, 3u}}) {
        // Ashmere's own stack is found at 0 steps, another at 2 and the third at 3. Each call
        // starts a fresh list; added up, the sizes would be 1, 2, 4 and 7.
        table().GetGroupsAround(list, Ashmere, true, -1, 4, nullptr, steps);
        EXPECT_EQ(list.size(), expected) << steps;
    }
    table().GetGroupsAround(list, Ashmere, true, 0, 3, faction(Keshan), 3);
    EXPECT_EQ(list.size(), 1u);
    // Keshan's land power against Tamrik's within two steps of Saltreach.
    const double ratio = table().GetPowerRatioAround(faction(Keshan), Saltreach, 2);
    EXPECT_GT(ratio, 0.2);
    EXPECT_LE(ratio, 10.0);
    // No enemy stands within one step of Ashmere, so there is no power to divide by. The ratio is
    // then 10, the upper bound checked above.
    EXPECT_DOUBLE_EQ(table().GetPowerRatioAround(faction(Keshan), Ashmere, 1), 10.0);
}

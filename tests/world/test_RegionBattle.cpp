// Battle queries of the region table: the rules of engagement by round and
// the crowding of a structure.
#include "SeaWorld.h"

using namespace seatest;

namespace {

// Gives every rules-of-engagement slot known values, so that a test can name the exact slot, table
// and round behind an answer.
class RegionBattle : public SeaWorld {
protected:
    // Each slot's tables hold the slot's number in their first entry, so a
    // look-up shows which slot it read.
    RegionBattle() {
        TSettings& s = Settings();
        // The four tables start at slot, 10 + slot, 20 + slot and 30 + slot. An answer of 26 in
        // round 0 can thus only be the own combat coefficient of slot 6. Each table defines rounds
        // 0 to 2.
        for (int slot = 0; slot < RoeListCount; ++slot) {
            s.RoeRetreatWill[slot] = {slot, 20, 40};
            s.RoeRetreatChance[slot] = {10 + slot, 21, 41};
            s.RoeCombatCoeffOwn[slot] = {20 + slot, 22, -50};
            s.RoeCombatCoeffOpp[slot] = {30 + slot, 23, 43};
        }
    }
    // Counts the reports of a missing round, whichever query wrote them, so the tests can follow
    // how many distinct ones were made.
    int32_t roeErrors() const {
        int32_t n = 0;
        for (const auto& l : log.lines())
            if (l.find("Round number not defined") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

TEST_F(RegionBattle, RoeSlotFromLevelAndPosture) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    g->SetROE(2);
    struct Case {
        int32_t posture, slot;
    } const cases[] = {{0, 2}, {1, 6}, {2, 6}};
    for (const auto& c : cases) {
        g->Posture = c.posture;
        EXPECT_EQ(table().ROE_GetRetreatWill(*g, 0), c.slot) << c.posture;
        EXPECT_EQ(table().ROE_GetRetreatChance(*g, 0), 10 + c.slot) << c.posture;
        EXPECT_EQ(table().ROE_GetCombatCoeffOwn(*g, 0), 20 + c.slot) << c.posture;
        EXPECT_EQ(table().ROE_GetCombatCoeffOpp(*g, 0), 30 + c.slot) << c.posture;
    }
    // Values are returned as stored, below 0 included.
    EXPECT_EQ(table().ROE_GetCombatCoeffOwn(*g, 2), -50);
    EXPECT_EQ(roeErrors(), 0);
}

TEST_F(RegionBattle, RoeMissingRoundAnswers100AndIsReportedOnce) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    g->SetROE(1);
    g->Posture = 1;  // slot 5
    // Round 2 is the last one defined and still answers from the table. Round 3 is the first
    // missing one; it answers 100 each time but is reported only the first time.
    EXPECT_EQ(table().ROE_GetRetreatWill(*g, 2), 40);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table().ROE_GetRetreatWill(*g, 3), 100);
    EXPECT_EQ(roeErrors(), 1);
    EXPECT_TRUE(log.contains("TRegionCmns.ROE_GetRetreatWill"));
    EXPECT_TRUE(log.contains("[Error    ]"));
    // Another round, another table or another slot is reported on its own.
    EXPECT_EQ(table().ROE_GetRetreatWill(*g, 4), 100);
    EXPECT_EQ(table().ROE_GetCombatCoeffOpp(*g, 3), 100);
    // Posture 0 at level 1 reads slot 1, so round 3 of the same table counts as new. With slot 5
    // in rounds 3 and 4 and the other table's round 3, that makes four reports.
    g->Posture = 0;
    EXPECT_EQ(table().ROE_GetRetreatWill(*g, 3), 100);
    EXPECT_EQ(roeErrors(), 4);
    // An absent key leaves the slot empty: every round answers 100.
    Settings().RoeRetreatChance[1].clear();
    EXPECT_EQ(table().ROE_GetRetreatChance(*g, 0), 100);
    EXPECT_EQ(table().ROE_GetRetreatChance(*g, -1), 100);
    EXPECT_EQ(roeErrors(), 6);
    EXPECT_TRUE(log.contains("TRegionCmns.ROE_GetRetreatChance"));
}

TEST_F(RegionBattle, RoeOffAnswers100WithoutLogging) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    g->SetROE(3);
    Settings().rulROE = false;
    // Rounds 0 and 2 have table values, which are not used while the rule is off. Round 9 has none
    // and still goes unreported, so the rule has to be asked before the table is read.
    for (int32_t round : {0, 2, 9}) {
        EXPECT_EQ(table().ROE_GetRetreatWill(*g, round), 100);
        EXPECT_EQ(table().ROE_GetRetreatChance(*g, round), 100);
        EXPECT_EQ(table().ROE_GetCombatCoeffOwn(*g, round), 100);
        EXPECT_EQ(table().ROE_GetCombatCoeffOpp(*g, round), 100);
    }
    EXPECT_EQ(roeErrors(), 0);
}

TEST_F(RegionBattle, StructureCapacityByKindAndLevel) {
    // Capacity is a figure per level times the level: 10 for the city gives 3 x 10 = 30, and 25
    // for the stockade gives 2 x 25 = 50.
    EXPECT_EQ(TRegionCmns::GetStructureCapacity(*build(Keshan, Kettle, StCity, 3)), 30);
    EXPECT_EQ(TRegionCmns::GetStructureCapacity(*build(Keshan, Kettle, StStockade, 2)), 50);
    TStructure* depot = build(Keshan, Kettle, StDepot, 2);
    EXPECT_EQ(TRegionCmns::GetStructureCapacity(*depot), 20);
    // The depot moves from 10 to 25 per level through its definition's garrison value alone. The
    // structure itself is unchanged, so capacity is worked out at each call.
    depot->GetDefinition()->Garrison = 100;
    EXPECT_EQ(TRegionCmns::GetStructureCapacity(*depot), 50);
}

TEST_F(RegionBattle, OvercrowdingCoefficients) {
    const TStructure* fort = build(Keshan, Kettle, StStockade, 2);  // holds 50
    const TStructure* city = build(Keshan, Kettle, StCity, 1);      // holds 10
    ASSERT_TRUE(fort && city);
    // The coefficient moves with the excess as a share of the capacity. With 75 in a fort for 50
    // the excess is 0.5, which takes 5 off inside, or 10 in an assault, and adds 10 outside, or 15
    // in an assault. An exactly full fort stays at 100, and so does a fight without a structure.
    // The city rows have an excess of 9 and run into the limits of 35 and 300.
    struct Case {
        int32_t occupancy;
        const TStructure* structure;
        bool inside, assault;
        float expected;
    } const cases[] = {
        {75, fort, true, false, 95.0f},   {75, fort, true, true, 90.0f},
        {75, fort, false, false, 110.0f}, {75, fort, false, true, 115.0f},
        {50, fort, false, true, 100.0f},  {500, nullptr, true, true, 100.0f},
        {0, fort, false, true, 100.0f},   {100, city, true, true, 35.0f},  // 100 - 9 x 20, clamped
        {100, city, false, true, 300.0f},                                  // 100 + 9 x 30, clamped
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(
            TRegionCmns::GetOvercrowdingCoeff(c.occupancy, c.structure, c.inside, c.assault),
            c.expected)
            << c.occupancy << " " << c.inside << c.assault;
    // A structure that holds nobody (a level of 0 from a saved game) is
    // never crowded.
    TStructure* ruin = build(Keshan, Ombrel, StStockade, 1);
    ASSERT_NE(ruin, nullptr);
    // The level is written directly because it feeds the capacity: 0 would give a divisor of 0 and
    // -2 a negative one. Both must be answered with 100 before any ratio is taken.
    ruin->Level = 0;
    EXPECT_FLOAT_EQ(TRegionCmns::GetOvercrowdingCoeff(40, ruin, true, true), 100.0f);
    ruin->Level = -2;
    EXPECT_FLOAT_EQ(TRegionCmns::GetOvercrowdingCoeff(40, ruin, false, true), 100.0f);
}

TEST_F(RegionBattle, OccupancyCountsGroupsInsideLessLeaders) {
    TGroup* riders = army(Keshan, Kettle, HordeRiders);  // six elements
    army(Orvali, Kettle, ClanBand);                      // outside
    EXPECT_EQ(table().GetStructureOccupancy(Kettle), 0);
    // A group is counted only once it is marked as being inside; its presence in the region is not
    // enough, and the other faction's group stays out.
    riders->InStructure = 1;
    EXPECT_EQ(table().GetStructureOccupancy(Kettle), 6);
    // A leader's element lowers the count wherever its group stands.
    army(Tamrik, Kettle, Khan);
    EXPECT_EQ(table().GetStructureOccupancy(Kettle), 5);
    // Without the riders only the leader's deduction is left, and the answer stops at 0 instead of
    // falling to -1.
    riders->InStructure = 0;
    EXPECT_EQ(table().GetStructureOccupancy(Kettle), 0);
}

namespace {

// Sets up one hostile and one friendly neighbour for Keshan, Orvali at -60 and Tamrik at 60, so
// that the queries by relation have somebody on each side.
class RegionSides : public SeaWorld {
protected:
    RegionSides() {
        relate(Keshan, Orvali, -60);
        relate(Keshan, Tamrik, 60);
    }
    static void setAmmoPercent(TGroup& g, int32_t percent) {
        // The list of elements has to be built before it is walked. The storage is read only after
        // the models have been given room, as the percentage is taken from it. The whole stock is
        // put on the first element, because the group's percentage follows the total and not how
        // it is spread.
        g.BuildSubUnitList();
        // The demo's ships carry no ammunition of their own.
        for (TSubUnit* e : g.SubUnitList()) Models().Get(e->ModelUID)->AmmoStore = 100;
        const int32_t storage = g.GetStorage(1);
        for (TSubUnit* e : g.SubUnitList()) e->SetStock(1, 0);
        g.SubUnitList().front()->SetStock(1, storage * percent / 100);
    }
    static void setCohesionPercent(TGroup& g, int32_t percent) {
        g.BuildSubUnitList();
        for (TSubUnit* e : g.SubUnitList()) e->SetCohesionPercent(percent);
    }
    // Gives the kinds of a faction's events in the order they were filed, so that a whole list can
    // be compared at once.
    std::vector<int32_t> eventKinds(int32_t f) {
        std::vector<int32_t> kinds;
        for (int32_t i = 0; i < faction(f)->Events.Count(); ++i)
            kinds.push_back(faction(f)->Events.Get(i)->Kind);
        return kinds;
    }
};

}  // namespace

TEST_F(RegionSides, CounterSurpriseFollowsHideAndCommanderAndKeepsAFailedAmbush) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    table().ResetGroupsBattleVals(Kettle, 0);
    const int32_t base = g->CounterSurprise;
    EXPECT_GE(base, 1);
    EXPECT_EQ(g->Surprise, 0);  // no ambush ability
    // The roll is random, so only its range of 1 to 10 is checked.
    EXPECT_GE(g->WindGaugeRoll, 1);
    EXPECT_LE(g->WindGaugeRoll, 10);
    // Three more points of hiding are worth 30.
    g->HideMod += 3;
    // HideMod was written directly, so the cached visibility values have to be dropped; otherwise
    // the reset below could work with the old ones.
    g->ResetVisibilityCaches();
    table().ResetGroupsBattleVals(Kettle, 0);
    EXPECT_EQ(g->CounterSurprise, base + 30);
    // A failed ambush keeps its value; the counter never drops below 1.
    g->Surprise = -12;
    // So low a value would drive the counter far below 0; the lower limit of 1 has to hold it up.
    g->HideMod = -100;
    g->ResetVisibilityCaches();
    table().ResetGroupsBattleVals(Kettle, 0);
    EXPECT_EQ(g->Surprise, -12);
    EXPECT_GE(g->CounterSurprise, 1);
}

TEST_F(RegionSides, WindGaugeTieGoesToTheEarlierGroup) {
    TGroup* a = army(Orvali, Greywater, Galleys);
    TGroup* b = army(Orvali, Greywater, Carracks);
    // A region without any ship group has no holder of the wind gauge, and the answer is null.
    EXPECT_EQ(table().GetWindGaugeGroup(Kettle), nullptr);
    a->WindGaugeRoll = b->WindGaugeRoll = 7;
    EXPECT_EQ(table().GetWindGaugeGroup(Greywater), a);
    b->WindGaugeRoll = 8;
    EXPECT_EQ(table().GetWindGaugeGroup(Greywater), b);
    a->Surprise = b->Surprise = 40;
    table().ResetSurprise(Greywater);
    EXPECT_EQ(a->Surprise + b->Surprise, 0);
}

TEST_F(RegionSides, ExhaustedStacksTurnDefensive) {
    // An ammunition level of 15 percent turns a fleet defensive and 16 does not. Low cohesion does
    // the same to fleets, and to land groups under an assault order. Each cause files its own
    // event, and a group already in posture 1 is left alone.
    struct Case {
        bool naval;
        int32_t ammo, cohesion, posture, roe;
        bool assault;
        int32_t posture2, roe2;
        std::vector<int32_t> events;
    } const cases[] = {
        {true, 15, 100, 0, 0, false, 1, 1, {169}},
        {true, 16, 10, 0, 0, false, 1, 1, {170}},
        {true, 16, 100, 0, 0, false, 0, 0, {}},
        {false, 100, 10, 1, 0, false, 1, 0, {}},  // already defensive: nothing
        {false, 100, 10, 0, 0, true, 1, 1, {171}},
        {false, 100, 30, 0, 0, true, 0, 0, {}},
    };
    for (const auto& c : cases) {
        TGroup* g = c.naval ? army(Orvali, Greywater, Galleys) : army(Keshan, Kettle, HordeRiders);
        const int32_t region = c.naval ? Greywater : Kettle;
        // Earlier cases' stacks stay, already defensive: they report nothing.
        const int32_t f = g->FactionUID;
        // Cleared once per case, so the list compared below holds only what this case's check
        // files.
        faction(f)->Events.Clear();
        setAmmoPercent(*g, c.ammo);
        setCohesionPercent(*g, c.cohesion);
        ASSERT_EQ(g->GetSupplyPercent(1), c.ammo);
        // Cohesion may not come out exactly as set, so only the side of the limit of 15 is
        // compared, while ammunition must match to the percent.
        ASSERT_EQ(g->GetCohesionPercent() <= 15, c.cohesion <= 15);
        g->Posture = c.posture;
        g->ROE = c.roe;
        if (c.assault) g->SetSpecOrder(6, true, false);
        table().CheckExhaustedGroups(region);
        EXPECT_EQ(g->Posture, c.posture2) << c.naval << c.ammo << " " << c.cohesion;
        EXPECT_EQ(g->GetROE(), c.roe2) << c.naval << c.ammo << " " << c.cohesion;
        // A stack that was turned defensive must have lost its assault order; one that kept its
        // posture may keep the order too.
        EXPECT_FALSE(g->HasSpecOrder(6) && c.posture2 != c.posture);
        EXPECT_EQ(eventKinds(f), c.events) << c.naval << c.ammo << " " << c.cohesion;
    }
}

TEST_F(RegionSides, EngagedFactionsInOrderOfTheirFirstEngagedGroup) {
    TGroup* k1 = army(Keshan, Kettle, HordeRiders);
    TGroup* o1 = army(Orvali, Kettle, MarineCompany);
    TGroup* k2 = army(Keshan, Kettle, HordeRiders);
    std::vector<TFaction*> engaged;
    table().GetEngagedFactions(Kettle, engaged);
    EXPECT_TRUE(engaged.empty());
    // With no engaged stack there is nothing to take a share of, and the answer is 0.
    EXPECT_EQ(table().GetRoutingShare(faction(Keshan), Kettle, 0), 0);
    // The groups are aimed in a different order from the one they were placed in, so the result
    // shows that the order of the groups in the region decides. Keshan has two engaged groups and
    // is still listed once.
    aim(k2, o1);
    aim(o1, k1);
    aim(k1, o1);
    table().GetEngagedFactions(Kettle, engaged);
    EXPECT_EQ(engaged, (std::vector<TFaction*>{faction(Keshan), faction(Orvali)}));
    // The region lists each faction's groups together: a faction engaged
    // by its later group still comes in its place.
    k1->ClearTarget();
    table().GetEngagedFactions(Kettle, engaged);
    EXPECT_EQ(engaged, (std::vector<TFaction*>{faction(Keshan), faction(Orvali)}));
    // The Orvali group still aims at k1, yet Keshan drops out: being a target does not make a
    // faction engaged, only having one does.
    k2->ClearTarget();
    table().GetEngagedFactions(Kettle, engaged);
    EXPECT_EQ(engaged, (std::vector<TFaction*>{faction(Orvali)}));
}

TEST_F(RegionSides, RoutingShareWeighsEngagedStacks) {
    TGroup* k1 = army(Keshan, Kettle, HordeRiders);
    TGroup* k2 = army(Keshan, Kettle, HordeRiders);
    TGroup* o1 = army(Orvali, Kettle, MarineCompany);
    aim(k1, o1);
    aim(k2, o1);
    k1->RoutingStack = k2->RoutingStack = true;
    EXPECT_EQ(table().GetRoutingShare(faction(Keshan), Kettle, 0), 100);
    // Argument 0 asks for the faction's own stacks and 3 for its enemies', so Orvali sees Keshan's
    // share here.
    EXPECT_EQ(table().GetRoutingShare(faction(Orvali), Kettle, 3), 100);
    // The two stacks are alike, so one of them routing makes 50. Once the other has no target, the
    // routing one is all that is left and the share is 100 again.
    k2->RoutingStack = false;
    EXPECT_EQ(table().GetRoutingShare(faction(Keshan), Kettle, 0), 50);
    // A stack that fights nobody does not count.
    k2->ClearTarget();
    EXPECT_EQ(table().GetRoutingShare(faction(Keshan), Kettle, 1), 100);
    // The routing marks are still set, but without the cohesion rule they count for nothing.
    Settings().rulCohesion = false;
    EXPECT_EQ(table().GetRoutingShare(faction(Keshan), Kettle, 0), 0);
}

TEST_F(RegionSides, BattlePowerLeavesOutIdleStacksAndTheOtherDomain) {
    TGroup* fort = army(Keshan, Kettle, HordeRiders, 1, 2);  // passive
    fort->InStructure = 1;
    TGroup* raiders = army(Orvali, Kettle, MarineCompany);
    // A passive group inside a structure adds no power until it has a target of its own.
    EXPECT_EQ(table().GetFactionBattlePower(Keshan, Kettle), 0);
    aim(fort, raiders);
    EXPECT_EQ(table().GetFactionBattlePower(Keshan, Kettle), fort->GetPower());
    // The opposing power is that of groups aiming at the faction, so it needs the raiders' own
    // target and not just the fort's.
    aim(raiders, fort);
    EXPECT_EQ(table().GetOpposingPower(Keshan, Kettle), raiders->GetPower());
    // A fleet in port fights neither for its side nor against the target.
    TGroup* port = army(Orvali, Saltreach, Galleys);
    TGroup* shore = army(Keshan, Saltreach, HordeRiders);
    aim(port, shore);
    aim(shore, port);
    // Targets are set both ways, yet the fleet in port counts on neither side. The land group
    // keeps its power even though its target is that fleet.
    EXPECT_EQ(table().GetFactionBattlePower(Orvali, Saltreach), 0);
    EXPECT_EQ(table().GetOpposingPower(Keshan, Saltreach), 0);
    EXPECT_EQ(table().GetFactionBattlePower(Keshan, Saltreach), shore->GetPower());
}

TEST_F(RegionSides, PrevailingLeaderByRelation) {
    TGroup* k = army(Keshan, Kettle, HordeRiders);
    TGroup* t = army(Tamrik, Kettle, ClanBand);
    army(Orvali, Kettle, MarineCompany);
    // Groups are present on all sides, but none has a leader yet, so both queries answer null.
    EXPECT_EQ(table().GetPrevailingLeader(faction(Keshan), Kettle, 1), nullptr);
    EXPECT_EQ(table().GetPrevailingLeaderGroup(Kettle, faction(Keshan), true), nullptr);
    TSubUnit* khan = lead(k, Khan);
    ASSERT_NE(khan, nullptr);
    EXPECT_EQ(table().GetPrevailingLeader(faction(Keshan), Kettle, 0), khan);
    EXPECT_EQ(table().GetPrevailingLeader(faction(Tamrik), Kettle, 1), khan);  // an ally's
    // The same leader is found from three points of view: as Keshan's own, as an ally's for Tamrik
    // and as an enemy's for Orvali. Asked for its own leader, Tamrik still gets none.
    EXPECT_EQ(table().GetPrevailingLeader(faction(Orvali), Kettle, 3), khan);
    EXPECT_EQ(table().GetPrevailingLeader(faction(Tamrik), Kettle, 0), nullptr);
    EXPECT_EQ(table().GetPrevailingLeaderGroup(Kettle, faction(Tamrik), true), k);
    EXPECT_EQ(table().GetPrevailingLeaderGroup(Kettle, faction(Tamrik), false), nullptr);
    (void)t;
}

TEST_F(RegionSides, AttackersWithADiscrepantTargetAreClearedNotCounted) {
    TGroup* k = army(Keshan, Kettle, HordeRiders);
    TGroup* o1 = army(Orvali, Kettle, MarineCompany);
    TGroup* o2 = army(Orvali, Kettle, MarineCompany);
    TListGroups list;
    EXPECT_EQ(table().GetTargetingGroup(*k, Kettle), nullptr);
    aim(o1, k);
    o2->TargetGroupUID = k->UID;  // names the group but another faction
    o2->TargetFactionUID = Tamrik;
    // The query also repairs: an attacker whose target faction does not match the group's is
    // logged, loses its target and is left out. Later queries therefore see a different state from
    // the one before this call.
    table().GetTargetingGroups(*k, list, Kettle);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0), o1);
    EXPECT_TRUE(log.contains("Data discrepancies for group"));
    EXPECT_EQ(o2->TargetGroupUID, -1);
    EXPECT_EQ(table().GetTargetingGroup(*k, Kettle), o1);
    // Aimed properly, with group and faction agreeing, the same attacker counts again, so the
    // clearing does not bar it for good.
    aim(o2, k);
    table().GetTargetingGroupsOfFaction(Keshan, list, Kettle);
    EXPECT_EQ(list.Count(), 2);
    // The list still holds two groups from the call before and must come back empty, since nobody
    // targets Orvali.
    table().GetTargetingGroupsOfFaction(Orvali, list, Kettle);
    EXPECT_EQ(list.Count(), 0);
}

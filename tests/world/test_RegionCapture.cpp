// The capture of a region's structures (exclusivity, scorched earth, the
// objective's morale), the siege state and the region's value.
#include "SeaWorld.h"

using namespace seatest;

namespace {

// Keshan starts at -50 towards Tamrik and +50 towards Orvali. The scorched earth test relies on
// the first counting as hostile, and the filter test on the second not counting as an enemy.
class RegionCapture : public SeaWorld {
protected:
    RegionCapture() {
        relate(Keshan, Tamrik, -50);
        relate(Keshan, Orvali, 50);
    }
    // Looks only at the newest event and gives -1 for an empty list, so a test must read it before
    // anything else posts to that faction.
    int32_t lastKind(int32_t f) {
        const TGameEvents& ev = faction(f)->Events;
        return ev.Count() > 0 ? ev.Get(ev.Count() - 1)->Kind : -1;
    }
    TRegionCmns::TTransferOptions quiet() {
        TRegionCmns::TTransferOptions o;
        o.LossEffects = false;
        return o;
    }
};

}  // namespace

// A level 3 city is taken three times. With no city of its own the gainer receives it (event 13,
// level 3); its own level 5 city outranks the captured one and stays (15, level 5); its own level
// 2 city gives way (14, level 3). The loser ends with event 16 and an empty record each time.
TEST_F(RegionCapture, CapturedCityIsKeptReplacedOrDiscardedByLevel) {
    struct Case {
        int32_t ownLevel;  // 0: the gainer holds no city there
        int32_t eventKind;
        int32_t keptLevel;
    };
    for (const Case c : {Case{0, 13, 3}, Case{5, 15, 5}, Case{2, 14, 3}}) {
        SCOPED_TRACE(c.ownLevel);
        // The cases share one region, so a city left by the previous case would change which
        // branch the next one takes.
        for (int32_t f : {Keshan, Tamrik})
            if (TRegion* r = faction(f)->Regions.Fetch(Kettle, false)) r->Structures.Clear();
        table().Update(Kettle, TRegionCmns::UpdOther);
        build(Tamrik, Kettle, StCity, 3);
        if (c.ownLevel > 0) build(Keshan, Kettle, StCity, c.ownLevel);
        EXPECT_TRUE(table().TransfertStruc(faction(Keshan), Kettle, quiet()));
        EXPECT_EQ(lastKind(Keshan), c.eventKind);
        EXPECT_EQ(lastKind(Tamrik), 16);
        EXPECT_EQ(record(Tamrik, Kettle)->Structures.Count(), 0);
        // Asserted rather than expected, because the next check dereferences the city and an empty
        // record would have none.
        ASSERT_EQ(record(Keshan, Kettle)->Structures.Count(), 1);
        EXPECT_EQ(record(Keshan, Kettle)->GetCity()->Level, c.keptLevel);
        EXPECT_EQ(table().GetCityOwner(Kettle), faction(Keshan));
    }
}

TEST_F(RegionCapture, NothingToTakeFromOneself) {
    build(Keshan, Kettle, StCity, 2);
    EXPECT_FALSE(table().TransfertStruc(faction(Keshan), Kettle, quiet()));
    EXPECT_EQ(record(Keshan, Kettle)->Structures.Count(), 1);
    // Filters: only from one faction, only from enemies.
    build(Orvali, Saltreach, StDepot);
    TRegionCmns::TTransferOptions o = quiet();
    o.FromFactionUID = Tamrik;
    EXPECT_FALSE(table().TransfertStruc(faction(Keshan), Saltreach, o));
    // Lifting the faction filter leaves EnemiesOnly as the sole reason for the refusal that
    // follows.
    o.FromFactionUID = -1;
    o.EnemiesOnly = true;
    EXPECT_FALSE(table().TransfertStruc(faction(Keshan), Saltreach, o));
    EXPECT_EQ(record(Orvali, Saltreach)->Structures.Count(), 1);
}

// The same settings serve both levels. The level 2 stockade changes hands with event 13, while the
// level 1 one is gone after the transfer, which still returns true, and the gainer gets event 80.
TEST_F(RegionCapture, ScorchedEarthBurnsOnlyLevelOneForts) {
    faction(Tamrik)->SetScorchEarthInfos(0, 0, 0, 100, 0);
    for (const int32_t level : {2, 1}) {
        SCOPED_TRACE(level);
        record(Tamrik, Kettle)->Structures.Clear();
        if (TRegion* r = faction(Keshan)->Regions.Fetch(Kettle, false)) r->Structures.Clear();
        table().Update(Kettle, TRegionCmns::UpdOther);
        build(Tamrik, Kettle, StStockade, level);
        ASSERT_TRUE(faction(Keshan)->IsHostile(faction(Tamrik)));
        EXPECT_TRUE(table().TransfertStruc(faction(Keshan), Kettle, quiet()));
        EXPECT_EQ(record(Keshan, Kettle)->Structures.Count(), level == 2 ? 1 : 0);
        EXPECT_EQ(lastKind(Keshan), level == 2 ? 13 : 80);
    }
}

// Burning needs both economy mode 2 and an empty pool: one point saves the structure in mode 2,
// and mode 1 saves it even with none.
TEST_F(RegionCapture, UnderTheFullEconomyAMarkedStructureBurnsWithoutBuildPoints) {
    StrucDefs().At(StStockade)->DestroyedNoFP = true;
    struct Case {
        int32_t economy, points;
        bool burns;
    } cases[] = {{2, 0, true}, {2, 1, false}, {1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.economy << " " << c.points);
        Settings().rulEconomyMode = c.economy;
        // Without this the point given in the second case would still be there in the third, which
        // would then no longer show that mode 1 alone prevents the burning.
        faction(Keshan)->StrucPool.Clear();
        if (c.points > 0) faction(Keshan)->ChangeStrucPool(StStockade, c.points);
        record(Tamrik, Kettle)->Structures.Clear();
        if (TRegion* r = faction(Keshan)->Regions.Fetch(Kettle, false)) r->Structures.Clear();
        table().Update(Kettle, TRegionCmns::UpdOther);
        build(Tamrik, Kettle, StStockade, 2);  // never burnt by scorched earth
        EXPECT_TRUE(table().TransfertStruc(faction(Keshan), Kettle, quiet()));
        EXPECT_EQ(record(Keshan, Kettle)->Structures.Count(), c.burns ? 0 : 1);
        EXPECT_EQ(lastKind(Keshan), c.burns ? 80 : 13);
    }
}

TEST_F(RegionCapture, NoMidAreaMeansNoMoraleOrWarScore) {
    Settings().rulNationalMorale = 1;
    faction(Keshan)->Objectives.Add(Kettle, 5);
    build(Tamrik, Kettle, StCity, 2);
    // Read after the objective is added, so the comparison covers the transfer alone.
    const int32_t morale = faction(Keshan)->GetMorale();
    TRegionCmns::TTransferOptions o;  // with the loss effects
    EXPECT_TRUE(table().TransfertStruc(faction(Keshan), Kettle, o));
    EXPECT_EQ(faction(Keshan)->GetMorale(), morale);
    EXPECT_TRUE(log.contains("No mid area found for region"));
}

TEST_F(RegionCapture, SiegeStatesAndSiegeGroups) {
    TStructure* fort = build(Tamrik, Kettle, StStockade, 3);
    EXPECT_EQ(table().GetSiegeState(Kettle), 0);  // nobody there
    TGroup* inside = army(Tamrik, Kettle, ClanBand);
    inside->SetInStructure(1);
    TGroup* outside = army(Keshan, Kettle, ClanBand);
    table().Update(Kettle, TRegionCmns::UpdGroups);
    EXPECT_EQ(table().GetSiegeState(Kettle), 1);
    // Breaches is written straight to the structure with no further table update, so the siege
    // state has to follow its current value on each call.
    fort->Breaches = 1;
    EXPECT_EQ(table().GetSiegeState(Kettle), 2);
    fort->Breaches = 3;
    EXPECT_EQ(table().GetSiegeState(Kettle), 3);
    std::vector<TGroup*> besiegers, defenders;
    EXPECT_TRUE(table().GetSiegeGroups(Kettle, besiegers, defenders));
    EXPECT_EQ(besiegers, std::vector<TGroup*>{outside});
    EXPECT_EQ(defenders, std::vector<TGroup*>{inside});
    // A defender in the open ends the siege.
    inside->SetInStructure(0);
    // Both lists still hold the groups of the previous call, so this also shows that a refused
    // call empties them.
    EXPECT_FALSE(table().GetSiegeGroups(Kettle, besiegers, defenders));
    EXPECT_TRUE(besiegers.empty() && defenders.empty());
}

TEST_F(RegionCapture, RegionValueAddsStructuresTransportAndPeople) {
    build(Tamrik, Kettle, StCity, 4);
    TRegionCmn& c = common(Kettle);
    c.VP = 2;
    c.Development = 12;
    c.TransportLvl = 132;
    const int32_t gain = StrucDefs().Get(StCity)->VPGainOnStcBuilt;
    const int32_t people = c.GetPopulation() / 50;
    // The city term multiplies before it halves: a gain of 3 gives 3 * 4 / 2 = 6, and a gain below
    // 2 counts as 2 and gives 4. The population share drops its remainder, so 149 people add 2.
    EXPECT_EQ(table().GetRegionValue(Kettle), std::max(2, gain) * 4 / 2 + 20 + 2 + 27 + people);
}

TEST_F(RegionCapture, HarbourQueriesOfAMissingRegionAreErrorsNotCritical) {
    build(Tamrik, Saltreach, StHarbour, 2);
    EXPECT_EQ(table().GetEnemyHarborLevel(Saltreach, faction(Keshan)), 2);
    EXPECT_EQ(table().GetDockableHarbor(Saltreach, faction(Keshan)), nullptr);
    // The owner can dock at this same harbour, so the null above comes from who is asking and not
    // from the harbour.
    EXPECT_NE(table().GetDockableHarbor(Saltreach, faction(Tamrik)), nullptr);
    EXPECT_EQ(table().GetDockableHarbor(99, faction(Keshan)), nullptr);
    EXPECT_EQ(table().GetEnemyHarborLevel(99, faction(Keshan)), 0);
    EXPECT_TRUE(log.contains("[Error    ]  Region common infos not found for region UID: 99"));
    EXPECT_FALSE(log.contains("[Critical ]"));
}

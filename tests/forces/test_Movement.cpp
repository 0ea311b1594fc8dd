// Movement costs against hand-computed values: an element's day cost on
// roads, tracks, rails and for lone leaders; crossings and straits; the
// unit's step cost and the per-turn cache that answers a second query with
// the first value of the turn, apart for each flag and for the AI's
// strength terms;
// unit supplies.
#include "ForcesWorld.h"
#include "forces/UAIPathContext.h"

using namespace forcestest;

namespace {

// Terrains of the fixture: 0 clear (2 days), 6 forest (6), 10 a river
// crossing (4), 11 a strait (a crossing only ships take), 1 ocean (water),
// every other one clear.
constexpr int32_t Clear = 0, Ocean = 1, Forest = 6, RiverCrossing = 10, Strait = 11;

class Movement : public ForcesWorld {
protected:
    Movement() {
        for (int32_t t = 0; t < 14; ++t) {
            auto def = std::make_unique<TTerrainDef>();
            def->UID = t;
            const bool water = t == Ocean || t == Strait;
            def->Kind = water ? 1 : 0;
            const int32_t days = t == Forest ? 6 : t == RiverCrossing ? 4 : 2;
            for (auto& weather : def->DayCosts)
                for (int32_t m = 0; m < MoveTypeCount; ++m) {
                    const bool waterMover = m >= 7 && m <= 10;
                    weather[static_cast<size_t>(m)] =
                        water == waterMover ? (water ? 1 : days) : ImpassableCost;
                }
            def->IsCrossing = t == RiverCrossing || t == Strait;
            if (t == Strait) def->Kind = 0;
            TerrainDefs().Add(std::move(def));
        }
        // Regions 0..5 forest, 6 clear, 7 ocean.
        for (int32_t r = 0; r < RegionCount; ++r)
            RegionDefs().Get(r)->SetTerrainType(r == 7 ? Ocean : r == 6 ? Clear : Forest);
        for (int32_t r = 0; r < RegionCount; ++r) game().RegionCmns->Get(r)->Development = 0;
        Settings().rulCohesion = false;
        for (int32_t f = 0; f < game().Factions->Count(); ++f) faction(f)->SetAILevel(2);
    }

    void road(int32_t region, int32_t level) {
        game().RegionCmns->Get(region)->TransportLvl = level;
    }

    // A unit of one element of the model in a new group of Keshan.
    TSubUnit* element(int32_t region, int32_t model, int32_t moveType = -1) {
        TGroup* g = group(Keshan, region);
        TUnit* u = g->AddUnit(std::make_unique<TUnit>(900 + g->UID, "Column"));
        TSubUnit* e = u->Add(std::make_unique<TSubUnit>(5000 + g->UID, model));
        e->FactionUID = Keshan;
        e->Hits = Models().Get(model)->Hits;
        if (moveType >= 0) Models().Get(model)->MoveType = moveType;
        return e;
    }
};

TEST_F(Movement, DayCostsOfRoadsTracksAndLeaders) {
    struct Case {
        const char* what;
        int32_t model, to, toRoad, from, fromRoad, transLink;
        int32_t expected;
    };
    const Case cases[] = {
        {"forest without road", LineInfantry, 2, 0, 1, 0, -1, 6},
        {"track: min(6, 150% of clear 2)", LineInfantry, 2, 1, 1, 0, -1, 3},
        {"road: min(6, 100% of clear 2)", LineInfantry, 2, 2, 1, 0, -1, 2},
        {"major road with an open direction: 66% of 2", LineInfantry, 2, 5, 1, 0, 1, 1},
        {"major road against the direction counts as a road", LineInfantry, 2, 5, 1, 0, -1, 2},
        {"lone leader in the wild forest", FieldCommander, 2, 0, 1, 0, -1, 3},
        {"lone leader on clear terrain", FieldCommander, 6, 0, 1, 0, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        road(c.to, c.toRoad);
        road(c.from, c.fromRoad);
        RegionDefs().Get(c.from)->TransLinks.Clear();
        if (c.transLink != -1) RegionDefs().Get(c.from)->TransLinks.Add(c.to, c.transLink);
        TSubUnit* e = element(c.from, c.model);
        EXPECT_EQ(e->GetDayCost(c.to, RegionDefs().Get(c.to)->GetTerrainType(), false, c.from),
                  c.expected);
    }
}

TEST_F(Movement, RailOnlyMoversNeedAUsableRailLink) {
    TSubUnit* train = element(3, LightHorse, 12);
    // No rail at all: impassable.
    EXPECT_EQ(train->GetDayCost(4, Forest, false, 3), ImpassableCost);
    // Rails on both ends but the link has no direction value: still closed.
    road(3, 3);
    road(4, 3);
    EXPECT_EQ(train->GetDayCost(4, Forest, false, 3), ImpassableCost);
    RegionDefs().Get(3)->TransLinks.Add(4, 1);
    EXPECT_EQ(train->GetDayCost(4, Forest, false, 3), 6);
    // A destroyed railroad at one end: ten times the cost.
    road(4, 131);
    EXPECT_EQ(train->GetDayCost(4, Forest, false, 3), 60);
}

TEST_F(Movement, CrossingsAndStraits) {
    TSubUnit* foot = element(1, LineInfantry);
    TSubUnit* leader = element(1, FieldCommander);
    EXPECT_EQ(foot->GetCrossingCost(RiverCrossing, 1, 2), 4);
    EXPECT_EQ(leader->GetCrossingCost(RiverCrossing, 1, 2), 2);
    // A strait: a foot soldier cannot take it.
    EXPECT_EQ(foot->GetCrossingCost(Strait, 1, 2), ImpassableCost);

    // The unit adds the crossing to the step; a blocked crossing blocks it.
    RegionDefs().Get(1)->Links.AddLink(2)->CrossingTerrain = RiverCrossing;
    RegionDefs().Get(1)->Links.AddLink(3)->CrossingTerrain = Strait;
    TUnit* unit = foot->GetUnit();
    EXPECT_EQ(unit->GetMoveCost(1, 2, false), 6);
    EXPECT_EQ(unit->GetMoveCost(1, 2, true), 10);
    EXPECT_EQ(unit->GetMoveCost(1, 3, true), ImpassableCost);
    EXPECT_EQ(unit->GetGroup()->MoveFailReason, 4);

    Settings().sysSimplePFCost = true;
    EXPECT_EQ(foot->GetMoveCost(1, 2), 1);
    EXPECT_EQ(foot->GetCrossingCost(RiverCrossing, 1, 2), 0);
}

TEST_F(Movement, TheTurnCacheKeepsTheFirstValueApartPerFlag) {
    TSubUnit* foot = element(1, LineInfantry);
    TUnit* unit = foot->GetUnit();
    RegionDefs().Get(1)->Links.AddLink(2)->CrossingTerrain = RiverCrossing;
    // Outside a turn nothing is kept.
    EXPECT_EQ(unit->GetMoveCost(1, 2, true), 10);
    EXPECT_EQ(unit->MoveCostCacheSize(), 0);

    game().HostRunning = true;
    EXPECT_EQ(unit->GetMoveCost(1, 2, true), 10);
    EXPECT_EQ(unit->GetMoveCost(1, 2, false), 6);
    road(2, 2);  // a road is built: the turn keeps its first answers
    EXPECT_EQ(unit->GetMoveCost(1, 2, true), 10);
    EXPECT_EQ(unit->GetMoveCost(1, 2, false), 6);
    // Region UIDs of 32768 and more keep keys of their own: a key of
    // from + to x 32768 makes 32769 -> 6 and 1 -> 7 one entry.
    EXPECT_EQ(unit->GetMoveCost(32769, 6, false), 2);
    EXPECT_EQ(unit->GetMoveCost(1, 7, false), ImpassableCost);

    // An answer with the AI's strength terms is kept apart from the others.
    RegionDefs().Get(7)->Links.AddLink(2);
    faction(Keshan)->Regions.Fetch(2, true)->AI().AIOppPower = 1000;
    AIPathContext().Running = true;
    // Asked first while the AI ignores enemy strength: that answer has no
    // strength terms and must not stand for the one that has them.
    AIPathContext().IgnoreStrength = true;
    EXPECT_LT(unit->GetMoveCost(7, 2, false), ImpassableCost);
    AIPathContext().IgnoreStrength = false;
    EXPECT_EQ(unit->GetMoveCost(7, 2, false), ImpassableCost);
    AIPathContext().IgnoreStrength = true;
    EXPECT_LT(unit->GetMoveCost(7, 2, false), ImpassableCost);
    AIPathContext().IgnoreStrength = false;
    AIPathContext().Running = false;
    EXPECT_LT(unit->GetMoveCost(7, 2, false), ImpassableCost);

    unit->ClearMoveCostCache();
    EXPECT_EQ(unit->GetMoveCost(1, 2, false), 2);
}

// The host is busy while it reads the host file, and groups price their
// paths as their block is read. An answer kept then would stand for the
// turn although the rest of the file changes its inputs (here the road of
// the region, whose record comes later): nothing is kept until the game is
// wholly read.
TEST_F(Movement, NothingIsKeptWhileTheGameIsRead) {
    TUnit* unit = element(1, LineInfantry)->GetUnit();
    game().HostRunning = true;
    game().Loading = true;
    EXPECT_EQ(unit->GetMoveCost(1, 2, false), 6);
    EXPECT_EQ(unit->MoveCostCacheSize(), 0);
    road(2, 2);
    game().Loading = false;
    EXPECT_EQ(unit->GetMoveCost(1, 2, false), 2);
    EXPECT_EQ(unit->MoveCostCacheSize(), 1);
}

// A kept answer priced the unit's stack as it stood. A land unit carried
// in a fleet steps at the fleet's pace, and the AI's landing test weighs
// the whole stack's power: after a merge or a split the unit's answers
// are those of the stack it is in now, not the turn's first.
TEST_F(Movement, KeptCostsFollowTheStackThroughMergesAndSplits) {
    TUnit* foot = element(1, LineInfantry)->GetUnit();
    foot->FactionUID = Keshan;
    TGroup* fleet = group(Keshan, 1, "Fleet");
    unitOf(fleet, {MerchantTransport}, -1);  // no unit type: the ship's kind
    ASSERT_EQ(fleet->GetKind(), 2);
    game().HostRunning = true;
    EXPECT_EQ(foot->GetMoveCost(1, 2, false), 6);

    TGroup* army = foot->GetGroup();
    ASSERT_TRUE(fleet->AddGroup(army, true, false));
    ASSERT_EQ(foot->GetGroup(), fleet);
    EXPECT_EQ(foot->GetMoveCost(1, 2, false), 1);

    TGroup* ashore = fleet->SplitLandFromNav(MainChannel);
    ASSERT_NE(ashore, nullptr);
    ASSERT_EQ(foot->GetGroup(), ashore);
    EXPECT_EQ(foot->GetMoveCost(1, 2, false), 6);

    // Landing against an enemy stronger than the stack, then with two more
    // units merged in, and after they are split off again.
    RegionDefs().Get(7)->Links.AddLink(2);
    const int32_t alone = ashore->GetPower();
    ASSERT_GT(alone, 0);
    faction(Keshan)->Regions.Fetch(2, true)->AI().AIOppPower = alone + 1;
    AIPathContext().Running = true;
    EXPECT_EQ(foot->GetMoveCost(7, 2, false), ImpassableCost);
    TGroup* reserve = group(Keshan, 1, "Reserve");
    unitOf(reserve, {LineInfantry});
    unitOf(reserve, {LineInfantry});
    ASSERT_TRUE(ashore->AddGroup(reserve, true, false));
    ASSERT_GT(ashore->GetPower(), alone + 1);
    EXPECT_LT(foot->GetMoveCost(7, 2, false), ImpassableCost);
    while (ashore->Count() > 1)
        ASSERT_NE(ashore->RemoveUnit(ashore->Get(ashore->Get(0) == foot ? 1 : 0)), nullptr);
    ASSERT_EQ(ashore->Count(), 1);
    EXPECT_EQ(foot->GetMoveCost(7, 2, false), ImpassableCost);
    AIPathContext().Running = false;
}

// While the AI plans, a land region whose threat, less what garrisons it,
// is above the group's power is closed to the group's path, unless it is
// the path's target.
TEST_F(Movement, ThePlannedPathAvoidsAThreatTheGarrisonDoesNotMeet) {
    TSubUnit* foot = element(1, LineInfantry);
    TUnit* unit = foot->GetUnit();
    unit->StartSubSpace = 1;
    const int32_t power = unit->GetGroup()->GetPower();
    ASSERT_GT(power, 0);
    TRegion::TAIValues& ai = faction(Keshan)->Regions.Fetch(2, true)->AI();
    ai.AIThreat = power + 5;
    const int32_t open = unit->GetMoveCost(1, 2, true);
    ASSERT_LT(open, ImpassableCost);
    struct Case {
        const char* what;
        bool running;
        int32_t garrison, target, expected;
    };
    const Case cases[] = {
        {"not planning", false, 0, -1, open},
        {"threat above the power", true, 0, -1, ImpassableCost},
        {"the garrison brings it down to the power", true, 5, -1, open},
        {"a garrison above the threat", true, power + 10, -1, open},
        {"the path's target", true, 0, 2, open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AIPathContext().Running = c.running;
        AIPathContext().TargetRegion = c.target;
        ai.AIGarrisonVal = c.garrison;
        EXPECT_EQ(unit->GetNodeCost(1, 2), c.expected);
    }
    AIPathContext() = TAIPathContext();
}

TEST_F(Movement, SupplyPointsMoveBetweenElements) {
    // Five elements holding 2 each: taking 3 takes one from each of the
    // first three.
    TGroup* g = group(Keshan, 1);
    TUnit* u = g->AddUnit(std::make_unique<TUnit>(700, "Train"));
    for (int32_t i = 0; i < 5; ++i) {
        TSubUnit* e = u->Add(std::make_unique<TSubUnit>(7000 + i, BaggageTrain));
        e->FactionUID = Keshan;
        e->Supply = 2;
    }
    Models().Get(BaggageTrain)->SupplyUsage = 0;
    Models().Get(BaggageTrain)->SupplyStore = 2;
    EXPECT_TRUE(u->TakeSupplies(0, 3));
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(u->Get(i)->Supply, i < 3 ? 1 : 2) << i;
    EXPECT_FALSE(u->TakeSupplies(0, 50));
    EXPECT_EQ(u->GetTotalCurrentSupplies(0), 7);
    EXPECT_EQ(u->AddSupplies(7, 1), 0);
    EXPECT_TRUE(log.contains("Unknown supply type"));

    // Power above the limit of 0 is given back whole.
    u->Get(0)->Power = 40;
    EXPECT_EQ(u->Get(0)->GiveExcess(2), 40);
    EXPECT_EQ(u->Get(0)->Power, 0);
}

}  // namespace

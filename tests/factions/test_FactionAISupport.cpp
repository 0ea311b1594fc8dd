// The faction's preparation of its AI turn on the movement tests' map:
//
//   North (theater 0): 0 - 1 - 2      South (theater 1): 3 - 4
//   Strait (theater 2, sea): 5 - 6    region 7, a headland in no theater
//
// with 2 - 3 and 2 - 5 linking the theaters. Which theaters a faction
// plans in, how far they reach, their force ratios, the guide's totals,
// dormancy, the staggered turns and the history trend tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "forces/MoveWorld.h"

using namespace forcestest;

namespace {

class FactionTheaters : public MoveWorld {
protected:
    FactionTheaters() {
        TerrainDefs().Get(1)->Kind = 1;  // regions 5 and 6 are water
        addTheater(0, "North", {0, 1, 2}, 0);
        addTheater(1, "South", {3, 4}, 0);
        addTheater(2, "Strait", {5, 6}, 2);
        CreateTheaters();
        home = faction(Keshan);
        home->SetAILevel(2);
        log.clear();
    }
    ~FactionTheaters() override { ResetAreas(); }

    static void addTheater(int32_t uid, const std::string& name, std::vector<int32_t> regions,
                           int32_t kind) {
        auto a = std::make_unique<TArea>();
        a->UID = uid;
        a->Name = a->InternalName = name;
        a->Hierarchy = 1;
        a->Kind = kind;
        a->AllWater = kind != 0;
        for (int32_t r : regions) {
            a->Add(r);
            RegionDefs().Get(r)->GrandArea = uid;
        }
        Areas().Add(std::move(a));
    }
    void atWar(TFaction* a, TFaction* b) {
        a->AlterRelationshipWithFaction(b, -50, false);
        b->AlterRelationshipWithFaction(a, -50, false);
    }
    TGroup* army(int32_t factionUID, int32_t region, int32_t units) {
        TGroup* g = group(factionUID, region, "Army");
        for (int32_t i = 0; i < units; ++i) addUnit(g, quick, 2);
        g->Update(3);
        return g;
    }
    std::vector<int32_t> theaterUIDs() const {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < home->AITheaters.Count(); ++i)
            out.push_back(home->AITheaters.At(i)->UID);
        return out;
    }
    TArea* record(int32_t uid) const { return home->AITheaters.FindByUID(uid); }
    int32_t aiLines(const std::string& text) const { return log.count(text, AIChannel); }
    TFaction* home = nullptr;
};

}  // namespace

// A major faction at war also plans in the theaters bordering those where
// its movable groups stand (saying so); at peace, or as a minor faction,
// only where they stand.
TEST_F(FactionTheaters, TheatersWhereTheGroupsStandAndAtWarTheirNeighbours) {
    army(Keshan, 1, 2);
    army(Orvali, 4, 1);
    struct Case {
        int32_t kind;
        bool war;
        std::vector<int32_t> theaters;
        int32_t zeroUnitLines;
    };
    const Case cases[] = {
        {0, true, {0, 1, 2}, 2},
        {0, false, {0}, 0},
        {1, true, {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " war " << c.war);
        home->SetKind(c.kind);
        home->AlterRelationshipWithFaction(faction(Orvali), c.war ? -50 : 50, true);
        faction(Orvali)->AlterRelationshipWithFaction(home, c.war ? -50 : 50, true);
        ASSERT_EQ(home->IsAtWar(), c.war);
        log.clear();
        EXPECT_TRUE(home->AIInitTheaters());
        EXPECT_EQ(theaterUIDs(), c.theaters);
        EXPECT_EQ(aiLines("0 unit there, but still added, as"), c.zeroUnitLines);
        EXPECT_EQ(aiLines("_FIT_ Ended AIInitTheaters"), 1);
    }
    home->SetKind(0);
    EXPECT_EQ(home->GetAreaOfRegion(1), record(0));
    EXPECT_EQ(home->GetAreaOfRegion(7), nullptr);
}

// A record reaches one ring beyond its theater, blocked regions left out,
// keeps the theater's own regions as its core and knows the faction's
// records it overlaps.
TEST_F(FactionTheaters, RecordsGrowByARingWithoutBlockedRegions) {
    army(Keshan, 1, 2);
    army(Keshan, 6, 0)->Update(3);
    game().RegionCmns->Get(3)->BlockState = 1;
    ASSERT_TRUE(home->AIInitTheaters());
    TArea* north = record(0);
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->ToText(), "0|1|2|5|");
    EXPECT_EQ(north->ListParams, "0|1|2|5|");
    EXPECT_EQ(north->CoreRegions.ToText(), "0|1|2|");
    TArea* strait = record(2);
    ASSERT_NE(strait, nullptr);
    EXPECT_TRUE(north->AdjTheaters.Contains(2));
    EXPECT_TRUE(strait->AdjTheaters.Contains(0));
    // The global theater is untouched.
    EXPECT_EQ(Areas().Get(0)->ToText(), "0|1|2|");
}

// The guide's totals stay as SumGroupPowers made them: the set-up does not
// add the movable groups a second time.
TEST_F(FactionTheaters, GuideTotalsAreSummedOnce) {
    TGroup* a = army(Keshan, 1, 3);
    TGroup* b = army(Keshan, 4, 2);
    home->SumGroupPowers();
    const int32_t land = home->AIGuide.LandPower, weight = home->AIGuide.LandTransportWeight;
    EXPECT_EQ(land, a->GetPower() + b->GetPower());
    EXPECT_EQ(home->AIGuide.NavalPower, 1);  // no fleet: at least 1
    ASSERT_TRUE(home->AIInitTheaters());
    EXPECT_EQ(home->AIGuide.LandPower, land);
    EXPECT_EQ(home->AIGuide.LandTransportWeight, weight);
    EXPECT_EQ(home->AIGuide.NavalPower, 1);
}

// Own power (with half the allies', itself among them) against the enemy's,
// scaled by 85 %, the aggressivity setting and the script's theater
// coefficient, kept within 0.20 .. 5.00.
TEST_F(FactionTheaters, ForceRatiosScaledAndClamped) {
    atWar(home, faction(Orvali));
    army(Keshan, 1, 4);
    army(Orvali, 2, 3);
    struct Case {
        int32_t aggressivity, aggro;
        double ratio;
    };
    const Case cases[] = {{1, 100, 1.70}, {0, 100, 1.275}, {2, 300, 5.00}, {1, 10, 0.20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.aggressivity << " / " << c.aggro);
        Settings().AIAgressivity = c.aggressivity;
        home->AIGuide.SetAggro(0, c.aggro);
        ASSERT_TRUE(home->AIInitTheaters());
        const TArea* north = record(0);
        ASSERT_NE(north, nullptr);
        ASSERT_EQ(north->OwnPowLand, 2 * north->OppPowLand);  // a raw ratio of 2
        EXPECT_NEAR(north->LandRatio, c.ratio, 1e-9);
        EXPECT_NEAR(north->LandCoreRatio, c.ratio, 1e-9);
        EXPECT_EQ(north->CoreSubType03Count + north->CoreSubType45Count, 8);
    }
}

// At peace no enemy counts: every ratio is own power / 1 x 85 % (then the
// clamp), and a region's local ratio is its own strength around it, held
// within three times the theater's ratio.
TEST_F(FactionTheaters, PeaceCountsNoEnemy) {
    home->SetKind(1);
    ASSERT_FALSE(home->IsAtWar());
    army(Keshan, 1, 1);
    army(Orvali, 2, 3);
    ASSERT_TRUE(home->AIInitTheaters());
    const TArea* north = record(0);
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->OppPowLand, 0);
    EXPECT_EQ(north->OppPowLandCore, 0);
    EXPECT_NEAR(north->LandRatio, std::min(5.0, north->OwnPowLand * 0.85), 1e-9);
    EXPECT_NEAR(north->NavRatio, 0.20, 1e-9);
    for (int32_t r : {0, 1, 2, 3, 4}) {
        const TRegion::TAIValues& v = home->Regions.Find(r)->AIValues();
        EXPECT_EQ(v.AIOppPower, 0) << r;
    }
    const double local = home->Regions.Find(1)->AIValues().LocalRatio;
    EXPECT_NEAR(local, std::clamp(3 * north->LandRatio, 0.2, 5.0), 1e-9);
}

// A quiet minor faction in a game of many factions tests on its turn
// whether it wakes: (turns played x 4) + (groups x 2) must reach 100.
TEST_F(FactionTheaters, DormancyOfAQuietMinorFaction) {
    Settings().aiLotFactions = 2;
    home->SetKind(1);
    // The turn of its dormancy test: UID + turn + the key's sum in 12.
    int32_t shift = 0;
    while ((Keshan + 10 + shift + ScheduleKeySum("DormancyTestOthers")) % 12 != 0) ++shift;
    game().FirstTurn = 1 + shift;
    game().Turn = 10 + shift;
    ASSERT_TRUE(IsScheduledTurn(*home, 12, "DormancyTestOthers"));
    for (int32_t i = 0; i < 20; ++i) group(Keshan, 0);
    EXPECT_TRUE(home->IsDormant());  // 36 + 40 = 76
    for (int32_t i = 0; i < 15; ++i) group(Keshan, 0);
    EXPECT_FALSE(home->IsDormant());  // 36 + 70 = 106
    game().Turn += 1;                 // not its test turn
    EXPECT_TRUE(home->IsDormant());
    home->SetAILevel(0);  // a person's faction never sleeps
    EXPECT_FALSE(home->IsDormant());
}

TEST_F(FactionTheaters, ScheduledTurnsAreStaggeredByKey) {
    EXPECT_EQ(ScheduleKeySum("abc"), 590);
    game().Turn = 2;
    EXPECT_TRUE(IsScheduledTurn(*faction(0), 4, "abc"));   // 0 + 2 + 590 = 592
    EXPECT_FALSE(IsScheduledTurn(*faction(1), 4, "abc"));  // 593
}

// Each trend test compares the series now with its value its look-back
// earlier: a value one turn nearer or farther gives another answer.
TEST_F(FactionTheaters, HistoryTrendsAtTheirLookBacks) {
    using Test = bool (TFaction::*)() const;
    struct Case {
        Test test;
        int32_t series, lookBack, needed;  // needed: the growth in percent
    };
    const Case cases[] = {
        {&TFaction::HasGrown1700, 1700, 8, 115},  {&TFaction::HasGrown1701, 1701, 8, 115},
        {&TFaction::HasGrown1730, 1730, 8, 125},  {&TFaction::HasGrown1707, 1707, 8, 115},
        {&TFaction::HasGrown1708, 1708, 10, 115}, {&TFaction::HasGrown1710, 1710, 10, 120},
        {&TFaction::HasGrown1711, 1711, 10, 120}, {&TFaction::HasGrown1712, 1712, 10, 120},
    };
    game().FirstTurn = 1;
    game().Turn = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        home->History.FreeSeries();
        home->History.SetOverTurnsData(c.series, 20 - c.lookBack - 1, true, 10);
        home->History.SetOverTurnsData(c.series, 20 - c.lookBack, true, 100);
        home->History.SetOverTurnsData(c.series, 20 - c.lookBack + 1, true, 1000);
        home->History.SetOverTurnsData(c.series, 20, true, c.needed);
        EXPECT_TRUE((home->*c.test)());
        home->History.SetOverTurnsData(c.series, 20, true, c.needed - 1);
        EXPECT_FALSE((home->*c.test)());
    }
    // Not before the first turn: a game of three turns compares with turn 1.
    game().FirstTurn = 1;
    game().Turn = 3;
    home->History.FreeSeries();
    home->History.SetOverTurnsData(1700, 1, true, 100);
    home->History.SetOverTurnsData(1700, 3, true, 115);
    EXPECT_TRUE(home->HasGrown1700());
}

// The share tests: the series grew by 10 %, its share of series 1700 by
// 20 % and reached the threshold; else the share alone at its fallback.
TEST_F(FactionTheaters, HistoryShareTestsWithTheirFallbacks) {
    game().FirstTurn = 1;
    game().Turn = 10;
    struct Case {
        int32_t series;
        int32_t before, now;  // the series, of a whole of 100 both turns
        bool rising;
    };
    const Case cases[] = {
        {1703, 20, 40, true},   // share 0.40 from 0.20, above 0.33
        {1703, 25, 30, false},  // share 0.30: below the threshold and 0.70
        {1703, 75, 75, true},   // steady, but 0.75 reaches the fallback
        {1703, 60, 66, false},  // grew 10 %, its share only 10 %
        {1704, 5, 12, true},    // 0.12 from 0.05
        {1704, 8, 9, false},    // 0.09: below 0.10
        {1704, 40, 40, true},   // the fallback 0.40
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.series << " " << c.before << " -> " << c.now);
        home->History.FreeSeries();
        for (int32_t turn : {5, 10}) home->History.SetOverTurnsData(1700, turn, true, 100);
        home->History.SetOverTurnsData(c.series, 5, true, c.before);
        home->History.SetOverTurnsData(c.series, 10, true, c.now);
        const bool answer =
            c.series == 1703 ? home->IsRisingShare1703() : home->IsRisingShare1704();
        EXPECT_EQ(answer, c.rising);
        // The build-up reasons read the same tests.
        EXPECT_EQ(home->IsBuildingUp(c.series == 1703 ? 20 : 11), c.rising);
        if (c.series == 1703) {
            EXPECT_EQ(home->IsBuildingUp(3), c.rising);
        }
    }
}

// The strongest military ally played by the computer (by anyone on the
// first turn), by land power + naval power div 2; none without power.
TEST_F(FactionTheaters, StrongestMilitaryAlly) {
    Settings().rulDiplomacyMode = 1;  // a relation of 25 makes an ally
    TFaction* orvali = faction(Orvali);
    TFaction* tamrik = faction(Tamrik);
    for (TFaction* f : {orvali, tamrik}) {
        home->AlterRelationshipWithFaction(f, 50, true);
        f->SetAILevel(2);
        f->PowerValues.fill(0);
    }
    ASSERT_TRUE(home->IsMilitaryAlly(orvali, false));
    game().FirstTurn = 1;
    game().Turn = 4;
    EXPECT_EQ(home->GetStrongestMilitaryAlly(), nullptr);
    orvali->PowerValues[2] = 100;  // land
    tamrik->PowerValues[1] = 300;  // naval: counts half, 150
    EXPECT_EQ(home->GetStrongestMilitaryAlly(), tamrik);
    tamrik->SetAILevel(0);
    EXPECT_EQ(home->GetStrongestMilitaryAlly(), orvali);
    game().Turn = 1;
    EXPECT_EQ(home->GetStrongestMilitaryAlly(), tamrik);
}

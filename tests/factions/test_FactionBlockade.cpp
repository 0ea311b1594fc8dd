// The blockade percentage that enemy fleets force on a faction's sea
// trade, and its spheres of influence with the colonial points they give.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"

namespace {

constexpr int32_t Corsair = 18;

class FactionBlockade : public forcestest::ForcesWorld {
protected:
    FactionBlockade() {
        Settings().rulBlockade = 1;
        Settings().rulDiplomacyMode = 0;  // every other faction is an enemy
        ves = faction(forcestest::Vessera);
    }
    // ORV corsairs of that total blockade strength (a multiple of 10) in
    // the region.
    void corsairs(int32_t region, int32_t strength) {
        Models().Get(Corsair)->Blockade = 10;
        TGroup* g = group(forcestest::Orvali, region, "Corsairs");
        for (int32_t i = 0; i < strength / 10; ++i) unitOf(g, {Corsair}, -1);
        g->Update(2);
    }
    int32_t percentage() {
        ves->CalcBlockadePercentage();
        return ves->GetInt(fiBlockadePerc);
    }
    TFaction* ves = nullptr;
};

TEST_F(FactionBlockade, EnemyStrengthMakesThePercentage) {
    EXPECT_EQ(percentage(), 0);  // no blockade regions
    ves->BlockadeRegions.Add(5, 1);
    corsairs(5, 100);
    EXPECT_EQ(percentage(), 16);  // 100 ^ 0.6 = 15.85
    EXPECT_EQ(ves->GetBlockadeEfficiency(), 92);
    EXPECT_EQ(factionfacts::HarborProdPerc(*ves), 92);

    // Several regions: the mean of the others and twice the weakest.
    ves->BlockadeRegions.Clear();
    const int32_t strengths[] = {10, 40, 70};
    for (int32_t i = 0; i < 3; ++i) {
        ves->BlockadeRegions.Add(i + 1, 1);
        corsairs(i + 1, strengths[i]);
    }
    EXPECT_EQ(percentage(), 7);  // F = round((120 / 2 + 20) / 3) = 27

    // A friend's ships, and the blockaded faction's own, blockade nothing.
    group(forcestest::Vessera, 5, "Own")->Update(2);
    ves->BlockadeRegions.Clear();
    ves->BlockadeRegions.Add(6, 1);
    EXPECT_EQ(percentage(), 0);

    // With the rule off nothing is blockaded.
    ves->BlockadeRegions.Add(5, 1);
    Settings().rulBlockade = 0;
    EXPECT_EQ(percentage(), 0);
    EXPECT_EQ(ves->GetBlockadeEfficiency(), 100);
}

TEST_F(FactionBlockade, HarbourAdjustmentsAndTheCeiling) {
    Settings().Verbosity_Blockade = 1;
    ves->BlockadeRegions.Add(5, 1);
    corsairs(5, 100);  // 16
    // Region 2 has no harbour: it counts as blockaded, never as operating.
    const struct {
        int32_t blockaded, operating, perc;
    } cases[] = {
        {20, 50, 36},  // only the blockaded adjustment applies
        {-30, 0, 0},   // never below 0
        {83, 0, 95},   // 99 reads 95: a stronger blockade never reads lower
        {84, 0, 95},   // 100 too
        {500, 0, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockaded);
        ves->HarborBlockadedAdj.Clear();
        ves->HarborNoBlockAdj.Clear();
        ves->HarborBlockadedAdj.Add(2, c.blockaded);
        ves->HarborNoBlockAdj.Add(2, c.operating);
        ves->HarborNoBlockAdj.Add(999, 40);  // off the map: ignored
        EXPECT_EQ(percentage(), c.perc);
    }
    EXPECT_TRUE(
        log.contains("Calc Blockade % Region 2 Harbor is NOT operational, % changed by"
                     " 500 (AddHarborBlockaded)"));
    EXPECT_TRUE(
        log.contains("Region 2 Harbor is NOT operational, no change in % (AddHarborNoBlock)"));
}

TEST_F(FactionBlockade, SavedListsTravelWithTheBlock) {
    ves->HarborBlockadedAdj.Add(2, 20);
    ves->HarborNoBlockAdj.Add(3, -10);
    ves->SOIValues.Add(1, 4);
    plat::TStringList block;
    ASSERT_TRUE(ves->Serialize(block));
    auto copy = TFaction::CreateForLoad(game().Factions.get(), -1);
    ASSERT_TRUE(copy->UnSerialize(block));
    EXPECT_EQ(copy->HarborBlockadedAdj.GetValue(2), 20);
    EXPECT_EQ(copy->HarborNoBlockAdj.GetValue(3), -10);
    EXPECT_EQ(copy->SOIValues.GetValue(1), 4);
}

class FactionSpheres : public FactionBlockade {
protected:
    FactionSpheres() {
        ResetAreas();
        for (const auto& regions : {std::vector<int32_t>{0, 1}, {2, 3}}) {
            auto a = std::make_unique<TArea>();
            a->UID = Areas().Count();
            for (int32_t r : regions) a->Add(r);
            Areas().Add(std::move(a));
        }
        Settings().rulColonialMode = 2;
    }
    ~FactionSpheres() override { ResetAreas(); }
    // VES's penetration and status in the region.
    void stake(int32_t region, int32_t pen, int32_t status) {
        TRegion* r = ves->Regions.Fetch(region, true);
        r->ColonialPen = pen;
        r->ColStatus = status;
    }
};

TEST_F(FactionSpheres, ValuesByAreaAndTheDefault) {
    EXPECT_EQ(ves->GetSOIValue(0), -5);  // before the first computation
    ves->CalcSOIValues();                // an empty list computes nothing
    EXPECT_EQ(ves->GetSOIValue(0), -5);
    ves->SOIValues.Add(0, 4);
    ves->SOIValues.Add(1, -2);
    ves->SOIValues.Add(77, 9);  // no such area
    // Region 1 is fully held by ORV: nobody has influence there.
    TRegion* held = faction(forcestest::Orvali)->Regions.Fetch(1, true);
    held->ColStatus = 5;
    game().RegionCmns->Update(1, 16);

    const struct {
        int32_t ext, values[5];
    } cases[] = {
        {0, {4, 0, -2, -2, -5}}, {1, {4, 0, 0, 0, 0}},  // extended: unlisted 0, listed at least 0
    };
    for (const auto& c : cases) {
        Settings().rulUIExtSOI = c.ext;
        ves->CalcSOIValues();
        for (int32_t r = 0; r < 5; ++r) EXPECT_EQ(ves->GetSOIValue(r), c.values[r]) << c.ext << r;
    }
    Settings().rulColonialMode = 1;
    ves->CalcSOIValues();
    EXPECT_EQ(ves->GetSOIValue(0), -5);
}

TEST_F(FactionSpheres, InfluencePointsAndVictoryPoints) {
    ves->SOIValues.Add(0, 5);
    ves->SOIValues.Add(1, -3);
    ves->CalcSOIValues();
    EXPECT_EQ(ves->GetSOIVPGain(), 0);
    const struct {
        int32_t pen, status, mod, points;
    } cases[] = {
        {80, 0, 0, 1},   // X = 4, without protection 35 %: 1.4
        {80, 1, 0, 3},   // a protectorate 70 %: 2.8
        {80, 2, 0, 4},   // a colony keeps it whole
        {80, 2, 50, 6},  // modifier 203 adds half
        {0, 2, 0, 0},    // no penetration
        {101, 6, 0, 0},  // fully held
    };
    for (const auto& c : cases) {
        stake(0, c.pen, c.status);
        ves->FM_SetFacModValue(203, -1, c.mod);
        EXPECT_EQ(ves->GetSOIPoints(0), c.points) << c.pen << " " << c.status << " " << c.mod;
    }
    stake(2, 90, 2);  // a negative value gives nothing
    EXPECT_EQ(ves->GetSOIPoints(2), 0);
    EXPECT_EQ(ves->GetSOIPoints(4), 0);  // no record
    // 100 points in all give 3 VP.
    for (int32_t r : {0, 1}) stake(r, 100, 2);
    ves->SOIValues.Clear();
    ves->SOIValues.Add(0, 50);
    ves->FM_SetFacModValue(203, -1, 0);
    ves->CalcSOIValues();
    EXPECT_EQ(ves->GetSOIPoints(0), 50);
    EXPECT_EQ(ves->GetSOIVPGain(), 3);
}

TEST_F(FactionSpheres, ColonizableRegionsNeedPenetration) {
    Settings().colCPFractionKeepCol = 30;
    stake(0, 30, 0);
    stake(1, 29, 0);
    std::vector<TRegion*> list{nullptr};
    EXPECT_EQ(ves->GetColonizableRegions(list, 0), 1);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->UID, 0);
    EXPECT_EQ(ves->GetColonizableRegions(list, 1), 0);  // no region is worth 1 yet
    EXPECT_TRUE(list.empty());
    TIntList areas;
    areas.Add(3);
    ves->GetProtectorateAreas(areas);
    EXPECT_EQ(areas.Count(), 0);
}

}  // namespace

// The fronts of a faction on a small border map:
//
//   Keshan:  0 (city) -- 2 -- 1 (city)        5: the sea, off 0, 2 and 1
//            |           |    |
//   Orvali:  3 ------ 6 (Keshan's, blocked, a depot) ------ 4
//              \             |             /
//                ----------- 7 ------------
//
// The two cities lie `spread` apart on the map; each faces Orvali's land.
#include <gtest/gtest.h>

#include <algorithm>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "forces/ForcesWorld.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

enum : int32_t { City = 2, Depot = 3 };

class AIFronts : public ForcesWorld {
protected:
    AIFronts() {
        for (int32_t t = 0; t < 2; ++t) {
            auto def = std::make_unique<TTerrainDef>();
            def->UID = t;
            def->Kind = t;  // 0 land, 1 water
            TerrainDefs().Add(std::move(def));
        }
        CreateStrucDefs(demo("GameData/Structures"));
        for (int32_t r = 0; r < RegionCount; ++r) RegionDefs().Get(r)->SetTerrainType(r == 5);
        for (auto [a, b] : {std::pair{0, 2},
                            {2, 1},
                            {0, 3},
                            {1, 4},
                            {3, 6},
                            {6, 4},
                            {2, 6},
                            {0, 5},
                            {2, 5},
                            {1, 5},
                            {3, 7},
                            {4, 7},
                            {6, 7}}) {
            RegionDefs().Get(a)->Links.AddLink(b);
            RegionDefs().Get(b)->Links.AddLink(a);
        }
        host = &CreateHost(game());
        keshan = faction(Keshan);
        Settings().rulDiplomacyMode = 1;
        keshan->AlterRelationshipWithFaction(faction(Orvali), -50, false);
        for (int32_t r : {0, 1, 2, 6}) own(r, keshan);
        for (int32_t r : {3, 4, 7}) own(r, faction(Orvali));
        game().RegionCmns->Get(6)->BlockState = 1;
        structure(0, City, 3);
        structure(1, City, 2);
        structure(6, Depot, 1);
        place(400);
        log.clear();
    }
    void own(int32_t region, TFaction* f) {
        game().RegionCmns->Get(region)->Owner = f;
        f->Regions.Fetch(region, true);
    }
    void structure(int32_t region, int32_t def, int32_t level) {
        TRegion& r = *keshan->Regions.Fetch(region, true);
        TStructureStruc rec = InitStructureStruc(def, keshan->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&r.Structures, rec);
        r.AddStructure(s);
    }
    // The cities `spread` apart, the rest around them.
    void place(int32_t spread) {
        const int32_t half = spread / 2;
        const int32_t at[RegionCount][2] = {{0, 0},        {spread, 0},  {half, 0},   {0, 300},
                                            {spread, 300}, {half, -300}, {half, 300}, {half, 600}};
        for (int32_t r = 0; r < RegionCount; ++r) {
            RegionDefs().Get(r)->XC = at[r][0];
            RegionDefs().Get(r)->YC = at[r][1];
        }
    }
    std::vector<TIntList> build() {
        std::vector<TIntList> fronts(3);  // what was there goes
        keshan->AIGuide.CreateFrontsLists(*keshan, fronts);
        return fronts;
    }
    bool onAnyFront(const std::vector<TIntList>& fronts, int32_t region) {
        return std::any_of(fronts.begin(), fronts.end(),
                           [&](const TIntList& f) { return f.Contains(region); });
    }
    const TRegion::TAIValues& values(int32_t region) {
        return keshan->Regions.Fetch(region, true)->AIValues();
    }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
};

}  // namespace

// Cities 400 apart share one front; 600 apart (the second worth more than
// a third of the first) each anchor one. A front never holds the sea, a
// blocked region or an enemy's, though the gaps were filled with some of
// them; the marks follow the fronts.
TEST_F(AIFronts, AnchorsAndWhatAFrontHolds) {
    struct Case {
        int32_t spread;
        size_t fronts;
    };
    for (const Case c : {Case{400, 1}, Case{600, 2}}) {
        SCOPED_TRACE(c.spread);
        place(c.spread);
        log.clear();
        const std::vector<TIntList> fronts = build();
        ASSERT_EQ(fronts.size(), c.fronts);
        EXPECT_TRUE(fronts[0].Contains(0));
        if (c.fronts == 2) {
            EXPECT_TRUE(fronts[1].Contains(1));
        }
        // The gaps were filled with the blocked region and Orvali's land;
        // the clean-up took them out again.
        EXPECT_TRUE(log.contains("Adding fill-gap region 6"));
        EXPECT_TRUE(log.contains("Adding fill-gap region 3"));
        for (int32_t r : {3, 4, 5, 6, 7}) EXPECT_FALSE(onAnyFront(fronts, r)) << r;
        for (int32_t r = 0; r < RegionCount; ++r) {
            const bool on = onAnyFront(fronts, r);
            EXPECT_EQ(values(r).AIFront != 0, on) << r;
            TIntList land;
            RegionDefs().GetAdjLandRegionsList(r, land, true);
            const bool near = on || std::any_of(land.begin(), land.end(),
                                                [&](int32_t n) { return onAnyFront(fronts, n); });
            EXPECT_EQ(values(r).AINearFront != 0, near && RegionDefs().IsLand(r)) << r;
        }
    }
}

// Without a city there is no front, and the marks of an earlier build are
// gone; a city with no enemy next to it anchors none either.
TEST_F(AIFronts, NoAnchorNoFront) {
    build();
    ASSERT_NE(values(0).AIFront, 0);
    keshan->Regions.Fetch(0, true)->Structures.Clear();
    keshan->Regions.Fetch(1, true)->Structures.Clear();
    EXPECT_TRUE(build().empty());
    for (int32_t r = 0; r < RegionCount; ++r) EXPECT_EQ(values(r).AINearFront, 0) << r;

    structure(0, City, 3);
    keshan->AlterRelationshipWithFaction(faction(Orvali), 0, false);
    EXPECT_TRUE(build().empty());
}

// Regions far beyond any fixed bound of the ordering are still ordered:
// the line takes the nearest region left however far it is.
TEST_F(AIFronts, FarRegionsAreOrderedAll) {
    place(300000);
    const std::vector<TIntList> fronts = build();
    ASSERT_EQ(fronts.size(), 2u);
    EXPECT_TRUE(fronts[0].Contains(0));
    EXPECT_TRUE(fronts[0].Contains(1));
}

// The phase: built and logged only with "aiUsesFronts"; off, every region
// is off the fronts whatever its marks say.
TEST_F(AIFronts, ThePhaseAndTheQueries) {
    TAIEngine& ai = *host->AIEngine;
    Settings().aiUsesFronts = false;
    ai.CreateFrontsLists(*keshan);
    EXPECT_TRUE(ai.Fronts.empty());
    EXPECT_FALSE(log.contains("_CFL_", AIChannel));
    build();
    ASSERT_NE(values(0).AIFront, 0);
    for (int32_t r = 0; r < RegionCount; ++r) {
        EXPECT_FALSE(ai.IsFrontRegion(*keshan, r));
        EXPECT_FALSE(ai.IsNearFrontRegion(*keshan, r));
    }

    Settings().aiUsesFronts = true;
    ai.CreateFrontsLists(*keshan);
    EXPECT_TRUE(log.contains("Entering CreateFrontsLists (_CFL_)", AIChannel));
    ASSERT_EQ(ai.Fronts.size(), 1u);
    EXPECT_TRUE(ai.IsFrontRegion(*keshan, 0));
    EXPECT_FALSE(ai.IsFrontRegion(*keshan, 3));
    EXPECT_TRUE(ai.IsNearFrontRegion(*keshan, 3));
    EXPECT_FALSE(ai.IsNearFrontRegion(*keshan, 5));
}

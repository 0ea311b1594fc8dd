// The region values of the computer player on the forces' small linked
// map (land 0 - 1 - 2 - 3 - 4, water 5 and 6 off region 2, the headland 7
// by the water only): threat spreading and its fog floor, what a region is
// worth, pick values, the special regions of a theater, and the ratio
// percentage.
#include <gtest/gtest.h>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "forces/MoveWorld.h"
#include "forces/UAIPathContext.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/UStructures.h"

using namespace forcestest;

namespace {

// The demo structures by definition UID.
enum : int32_t { Harbour = 0, Stockade = 1, City = 2, Depot = 3 };

class AIRegionValues : public MoveWorld {
protected:
    AIRegionValues() {
        TerrainDefs().Get(1)->Kind = 1;  // the sea
        CreateStrucDefs(demo("GameData/Structures"));
        host = &CreateHost(game());
        keshan = faction(Keshan);
        orvali = faction(Orvali);
        keshan->SetAILevel(2);
        auto area = std::make_unique<TArea>();
        area->UID = 3;
        area->InternalName = "Westmarch";
        for (int32_t r : {0, 1, 2, 3, 4, 5, 7}) area->Add(r);
        for (int32_t r : {0, 1, 2, 3}) area->CoreRegions.Add(r);
        theater = area.get();
        keshan->AITheaters.Add(std::move(area));
        ai().Theaters.Add(3, 0);
        game().Turn = 5;
        game().LastTurn = 50;
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    TRegion& record(int32_t region, TFaction* f = nullptr) {
        return *(f ? f : keshan)->Regions.Fetch(region, true);
    }
    TRegion::TAIValues& values(int32_t region) { return record(region).AI(); }
    TRegionCmn& common(int32_t region) { return *game().RegionCmns->Get(region); }
    TStructure* structure(TFaction* f, int32_t region, int32_t def, int32_t level) {
        TStructureStruc rec = InitStructureStruc(def, f->GetUID());
        rec.Level = level;
        auto s = TStructure::Create(&record(region, f).Structures, rec);
        TStructure* raw = s.get();
        record(region, f).AddStructure(s);
        game().RegionCmns->Update(region, TRegionCmns::UpdOther);
        return raw;
    }
    void atWar() {
        keshan->AlterRelationshipWithFaction(orvali, -50, false);
        orvali->AlterRelationshipWithFaction(keshan, -50, false);
    }

    THost* host = nullptr;
    TFaction* keshan = nullptr;
    TFaction* orvali = nullptr;
    TArea* theater = nullptr;
};

}  // namespace

// GetRatioPercent: the smaller amount's share of the larger, as a
// percentage of the one percentage or the other; the edges of no amounts.
TEST(AIRatioPercent, SharesOfTwoAmounts) {
    struct Case {
        int32_t a, b, c, d, expected;
    };
    const Case cases[] = {
        {50, 100, 80, 60, 40}, {100, 50, 80, 60, 30}, {0, 0, 80, 60, 100},
        {150, 0, 80, 60, 100}, {40, -5, 80, 60, 40},  {-3, 10, 80, 60, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAIEngine::GetRatioPercent(c.a, c.b, c.c, c.d), c.expected) << c.a << " " << c.b;
}

// A threat spreads over land only, 40 % of the threat at the start of
// each round (40, 16, 6.4, 2.56 of the first), and never into water or
// over it.
TEST_F(AIRegionValues, ThreatsSpreadFourRoundsOverLand) {
    for (int32_t r = 0; r < RegionCount; ++r) values(r).AIBaseThreat = 0;
    values(0).AIBaseThreat = 1000;
    values(6).AIBaseThreat = 500;  // water: spreads nothing
    ai().Theaters.Clear();         // no fog floor here
    ai().SpreadThreats(*keshan);
    const int32_t expected[RegionCount] = {1116, 663, 116, 7, 0, 0, 500, 0};
    for (int32_t r = 0; r < RegionCount; ++r) EXPECT_EQ(values(r).AIThreat, expected[r]) << r;
}

// Where the faction sees nothing of a core region its threat is at least
// 160, at detection level 1 at least 80, both divided by a land ratio
// below 1; better seen, outside the core or above the floor, the threat
// is what spreading made it.
TEST_F(AIRegionValues, TheFogFloor) {
    struct Case {
        const char* what;
        int32_t region, recon, threat;
        double ratio;
        int32_t floor;  // 0: none
    };
    const Case cases[] = {
        {"unseen", 1, 0, 0, 2.0, 160},
        {"unseen, weak", 1, 0, 0, 0.5, 320},
        {"half seen", 1, 1, 0, 1.0, 80},
        {"half seen, weak", 1, 1, 0, 0.5, 160},
        {"unseen, threat above the floor", 1, 0, 1000, 0.5, 0},
        {"well seen", 1, 2, 0, 0.5, 0},
        {"outside the core", 4, 0, 0, 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t r = 0; r < RegionCount; ++r) {
            values(r).AIBaseThreat = 0;
            // Its neighbours see no more than it does.
            record(r).SetAirRecoMod(r == c.region ? c.recon : 0);
        }
        values(c.region).AIBaseThreat = c.threat;
        theater->LandRatio = c.ratio;
        ai().Theaters.Clear();
        ai().SpreadThreats(*keshan);
        const int32_t spread = values(c.region).AIThreat;
        ai().Theaters.Add(3, 0);
        ai().SpreadThreats(*keshan);
        EXPECT_EQ(values(c.region).AIThreat, c.floor ? c.floor : spread);
        if (c.threat) EXPECT_GT(spread, 1000);
    }
}

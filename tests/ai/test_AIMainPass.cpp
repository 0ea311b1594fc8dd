// The main attack-defence pass of a faction's run on the forces' small
// world: which regions of a theater are drawn (by their pick values, a
// third outside the core, more on a front, never water), how many (three
// per idle land group, and one), and what each drawn region gets: skipped
// as garrisoned enough, or handed to the operation check.
#include <algorithm>

#include "ai/AITestLog.h"
#include "ai/UAIEngine.h"
#include "forces/ForcesWorld.h"
#include "foundation/UGlobVar.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "support/TestSupport.h"

using namespace forcestest;

namespace {

class AIMainPass : public ForcesWorld {
protected:
    orbtest::TempDir logs;
    AIMainPass() {
        for (int32_t t = 0; t < 2; ++t) {
            auto def = std::make_unique<TTerrainDef>();
            def->UID = t;
            def->Kind = t;  // 0 land, 1 water
            TerrainDefs().Add(std::move(def));
        }
        for (int32_t r = 0; r < RegionCount; ++r) RegionDefs().Get(r)->SetTerrainType(r == 7);
        // The agenda dumps go to a folder of the test's own.
        GlobVar().AILogsPath = logs / "Logs/AI/";
        host = &CreateHost(game());
        // Keshan plays, at war with Orvali; no order file is written here.
        faction(Keshan)->SetAILevel(2);
        faction(Keshan)->AlterRelationshipWithFaction(faction(Orvali), -50, false);
        faction(Orvali)->AlterRelationshipWithFaction(faction(Keshan), -50, false);
        Settings().rulNoOrderFileForAI = true;
        auto west = std::make_unique<TArea>();
        west->UID = 3;
        west->InternalName = "Westmarch";
        for (int32_t r : {1, 2, 3, 4, 7}) west->Add(r);
        west->CoreRegions.Add(1);
        west->CoreRegions.Add(2);
        west->OwnPowLand = 100;
        west->LandRatio = 2.0;
        theater = west.get();
        faction(Keshan)->AITheaters.Add(std::move(west));
        ai().Theaters.Add(3, 0);
        // The pass works on the values given here, not on an evaluation.
        ai().PhaseStandIn = [](TAIPhaseId id, TFaction&) {
            return id == TAIPhaseId::InitAndDumpData;
        };
        log.clear();
    }
    TAIEngine& ai() { return *host->AIEngine; }
    TRegion::TAIValues& values(int32_t region) {
        return faction(Keshan)->Regions.Fetch(region, true)->AI();
    }
    std::vector<std::string> aiText() const { return AILogTexts(log); }
    // The pass's line for each region drawn, in draw order.
    std::vector<std::string> drawn() const {
        std::vector<std::string> out;
        for (const std::string& l : aiText())
            for (const char* head : {"Primary Region ", "Secondary Region ", "Region "})
                if (l.rfind(head, 0) == 0) {
                    out.push_back(l);
                    break;
                }
        return out;
    }
    std::vector<int32_t> drawnRegions() const {
        std::vector<int32_t> out;
        for (const std::string& l : drawn()) {
            const size_t at = l.find("Region ") + 7;
            out.push_back(std::stoi(l.substr(at)));
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    bool logged(const std::string& text) const {
        const auto lines = aiText();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    bool play() {
        log.clear();
        return ai().Process(faction(Keshan)->GetUID());
    }
    TGroup* idleGroup(int32_t region) {
        TGroup* g = group(Keshan, region, "Vanguard");
        unitOf(g, {LineInfantry});
        return g;
    }

    THost* host = nullptr;
    TArea* theater = nullptr;
};

}  // namespace

// One region worth drawing (no idle group: one draw): what its values and
// its owner make of it.
TEST_F(AIMainPass, WhatADrawnRegionGets) {
    struct Case {
        const char* what;
        int32_t region, pick, need, garrison, threat;
        double ratio;
        bool enemyOwned;
        const char* line;  // nullptr: not drawn
    };
    const Case cases[] = {
        {"no pick value: never drawn", 1, 0, 0, 0, 0, 2.0, false, nullptr},
        {"a served core region", 1, 60, 0, 30, 0, 2.0, false,
         "Primary Region 1 Region 1 Pick 60 has enough garrison (Value: 30) - evaluation skipped"},
        {"a core region in need", 1, 60, 5, 0, 10, 2.0, false,
         "Region 1 Region 1 Pick 60 SelfVal 0 Need 5  no group candidate found"},
        {"outside the core, but the best pick", 3, 100, 0, 0, 0, 2.0, false,
         "Primary Region 3 Region 3 Pick 100 has enough garrison (Value: 0) - evaluation "
         "skipped"},
        {"outside the core, a high pick that is not the best", 3, 60, 0, 0, 0, 2.0, false,
         "Region 3 Region 3 Pick 60 SelfVal 0 Need 0  no group candidate found"},
        {"the garrison meets the threat at the theater's odds", 3, 40, 5, 10, 20, 2.0, false,
         "Secondary Region 3 Region 3 Pick 40 has enough garrison (Value: 10) - evaluation "
         "skipped"},
        {"one short of the threat at the theater's odds", 3, 40, 5, 9, 20, 2.0, false,
         "Region 3 Region 3 Pick 40 SelfVal 0 Need 5  no group candidate found"},
        {"no odds at all and no threat", 3, 40, 5, 0, 0, 0.0, false,
         "Secondary Region 3 Region 3 Pick 40 has enough garrison (Value: 0) - evaluation "
         "skipped"},
        {"no odds at all against a threat", 3, 40, 5, 1000, 1, 0.0, false,
         "Region 3 Region 3 Pick 40 SelfVal 0 Need 5  no group candidate found"},
        {"an enemy's region is always checked", 1, 60, 0, 30, 0, 2.0, true,
         "Region 1 Region 1 Pick 60 SelfVal 0 Need 0  no group candidate found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int32_t r = 0; r < RegionCount; ++r)
            faction(Keshan)->Regions.Fetch(r, true)->ResetAIValues();
        TRegion::TAIValues& v = values(c.region);
        v.AIPickVal = c.pick;
        v.AINeed = c.need;
        v.AIGarrisonVal = c.garrison;
        v.AIThreat = c.threat;
        theater->LandRatio = c.ratio;
        game().RegionCmns->Get(c.region)->Owner = c.enemyOwned ? faction(Orvali) : nullptr;
        EXPECT_TRUE(play());
        if (c.line)
            EXPECT_EQ(drawn(), std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(drawn().empty());
        game().RegionCmns->Get(c.region)->Owner = nullptr;
    }
}

// The bag: a core region at its pick value, one outside the core at 35 %
// of it (2 rounds down to none, 3 to one), a front region at 50 more, a
// water region never. Each region is drawn once at most, within three draws
// per idle land group and one.
TEST_F(AIMainPass, TheBagAndTheDrawBound) {
    values(1).AIPickVal = 40;
    values(2).AIPickVal = 0;
    values(3).AIPickVal = 3;
    values(4).AIPickVal = 2;
    values(7).AIPickVal = 100;
    for (int32_t r : {1, 2, 3, 4}) values(r).AINeed = 1;
    // No idle group: one draw.
    EXPECT_TRUE(play());
    EXPECT_EQ(drawn().size(), 1u);
    EXPECT_TRUE(logged("List of idle, non-fixed groups in extended theater:  <None>"));
    // A fixed group is not idle; one idle group allows four draws, more
    // than the bag holds.
    TGroup* fixed = idleGroup(2);
    fixed->Get(0)->Fixing = 3;
    EXPECT_TRUE(play());
    EXPECT_EQ(drawn().size(), 1u);
    TGroup* idle = idleGroup(4);
    EXPECT_TRUE(play());
    EXPECT_EQ(drawnRegions(), (std::vector<int32_t>{1, 3}));
    const std::string listed = std::to_string(idle->UID) + " " + idle->GetName() + " (Pow." +
                               std::to_string(idle->GetPower()) + ")";
    EXPECT_TRUE(logged(listed));
    // On a front (with the fronts in use) a region without pick value is
    // worth drawing. The map has no front: the mark is set once the fronts
    // phase has cleared the marks.
    faction(Keshan)->Regions.Fetch(2, true)->AI().AIFront = 1;
    EXPECT_TRUE(play());
    EXPECT_EQ(drawnRegions(), (std::vector<int32_t>{1, 3}));
    Settings().aiUsesFronts = true;
    ai().TraceHook = [&](const std::string& step, TFaction& f) {
        if (step == "InitAndDumpData") f.Regions.Fetch(2, true)->AI().AIFront = 1;
    };
    EXPECT_TRUE(play());
    EXPECT_EQ(drawnRegions(), (std::vector<int32_t>{1, 2, 3}));
    // A theater without land power of the faction is passed over.
    theater->OwnPowLand = 0;
    EXPECT_TRUE(play());
    EXPECT_TRUE(drawn().empty());
}

// The heading of each extended theater counts the enemy's stacks of all its
// regions, a region shared by two theaters in both, as the region table
// counts them over the theater; a stack of the enemy's put straight into a
// shared region is counted by both theaters at the next pass.
TEST_F(AIMainPass, EachTheaterCountsTheEnemyStacksOfAllItsRegions) {
    auto east = std::make_unique<TArea>();
    east->UID = 5;
    east->InternalName = "Eastmarch";
    for (int32_t r : {2, 3, 5}) east->Add(r);
    east->CoreRegions.Add(5);
    east->OwnPowLand = 100;
    TArea* second = east.get();
    faction(Keshan)->AITheaters.Add(std::move(east));
    ai().Theaters.Add(5, 0);
    for (int32_t r : {2, 4, 5}) unitOf(group(Orvali, r, "Raiders"), {LineInfantry});
    unitOf(group(Keshan, 3, "Own Guard"), {LineInfantry});
    const auto enemyArmies = [&](const TArea& t) {
        const std::string head = "*** Starting process on extended theater " +
                                 std::to_string(t.UID) + " " + t.InternalName + " ";
        for (const std::string& l : aiText())
            if (l.rfind(head, 0) == 0) {
                const size_t at = l.find("Enemy armies: ");
                return at == std::string::npos ? -1 : std::stoi(l.substr(at + 14));
            }
        return -1;
    };
    const auto plain = [&](const TArea& t) {
        return game().RegionCmns->GetNumOfEnemyGroupsInArea(t, faction(Keshan)->GetUID(), false,
                                                            -1);
    };
    ASSERT_TRUE(play());
    EXPECT_EQ(enemyArmies(*theater), 2);
    EXPECT_EQ(enemyArmies(*second), 2);
    unitOf(group(Orvali, 2, "Late Raiders"), {LineInfantry});
    ASSERT_TRUE(play());
    EXPECT_EQ(enemyArmies(*theater), 3);
    EXPECT_EQ(enemyArmies(*second), 3);
    EXPECT_EQ(plain(*theater), 3);
    EXPECT_EQ(plain(*second), 3);
}

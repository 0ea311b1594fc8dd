// Depots, railroad repairs, light troops and garrisons of the regions a
// faction holds: who is sent, who is not, and what each order says.
#include <gtest/gtest.h>

#include <memory>

#include "ai/AIMoveWorld.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

using namespace aitest;
using forcestest::Orvali;

namespace {

constexpr int32_t PostCityStructure = 2;

// Keshan holds the land road 0 .. 4 as one theater, Orvali is at war with
// it; region 2 carries a city worth victory points.
class AIPosts : public AIMoveWorld {
protected:
    AIPosts() {
        CreateStrucDefs(forcestest::demo("GameData/Structures"));
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
        for (int32_t r : {0, 1, 2, 3, 4}) {
            theater.Add(r);
            theater.CoreRegions.Add(r);
            game().RegionCmns->Get(r)->Owner = keshan();
            record(r).Control = 100;
            record(r).Loyalty = 100;
        }
        theater.OwnPowLandCore = 1;
        theater.OwnPowLand = 1;
        city(2);
        game().RegionCmns->Get(2)->VP = 10;
        game().Turn = 10;
        log.clear();
    }
    TRegion& record(int32_t region) { return *keshan()->Regions.Fetch(region, true); }
    void city(int32_t region) {
        TStructureStruc rec = InitStructureStruc(PostCityStructure, keshan()->GetUID());
        auto s = TStructure::Create(&record(region).Structures, rec);
        record(region).AddStructure(s);
    }
    // An Orvali city in the region, which Orvali then owns.
    void orvaliCity(int32_t region) {
        TStructureStruc rec = InitStructureStruc(PostCityStructure, Orvali);
        TRegion& enemy = *faction(Orvali)->Regions.Fetch(region, true);
        auto s = TStructure::Create(&enemy.Structures, rec);
        enemy.AddStructure(s);
        game().RegionCmns->Get(region)->Owner = faction(Orvali);
    }
    static std::vector<const TAIAgenda*> agendasOf(const TGroup* g, int32_t goal) {
        std::vector<const TAIAgenda*> out;
        for (int32_t i = 0; i < g->Agendas.Count(); ++i)
            if (g->Agendas.Items(i)->Goal == goal) out.push_back(g->Agendas.Items(i));
        return out;
    }
    int32_t count(const std::string& prefix) const {
        int32_t n = 0;
        for (const std::string& l : aiText())
            if (l.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    TArea theater;
};

// The budget: the rail pool, and the better of war supply and steel, each
// over 30 and taken to the nearest (halves to even).
TEST(AIRailBudget, ThePoolAndTheBetterAssetBoundIt) {
    struct Case {
        int32_t pool, warSupply, steel, budget;
    } const cases[] = {
        {0, 900, 900, 0}, {900, 0, 0, 0},  {90, 60, 0, 2},
        {90, 0, 300, 3},  {45, 900, 0, 2}, {15, 900, 0, 0},  // 0.5 to the even neighbour
    };
    for (const Case& c : cases)
        EXPECT_EQ(TAIEngine::RailRepairBudget(c.pool, c.warSupply, c.steel), c.budget)
            << c.pool << " " << c.warSupply << " " << c.steel;
}

// Site values: nothing where the faction is outmatched or under rules
// without supply; under advanced supply a neighbour holding a depot adds
// 10, and a richer neighbour another 10.
TEST_F(AIPosts, DepotSiteValues) {
    for (int32_t r : {0, 1, 2, 3, 4}) record(r).AI().LocalRatio = 2.0;
    Settings().rulSupply = 0;
    EXPECT_EQ(ai().GetDepotSiteValue(*keshan(), 1), 0);
    ai().DepotSiteValues.clear();
    Settings().rulSupply = 2;
    const int32_t without = ai().GetDepotSiteValue(*keshan(), 1);
    ai().DepotSiteValues.clear();
    const TStrucDef* depot = StrucDefs().GetFirstDepot();
    ASSERT_NE(depot, nullptr);
    TStructureStruc rec = InitStructureStruc(depot->UID, keshan()->GetUID());
    auto s = TStructure::Create(&record(2).Structures, rec);
    record(2).AddStructure(s);
    EXPECT_EQ(ai().GetDepotSiteValue(*keshan(), 1), std::min(100, without + 10));
    ai().DepotSiteValues.clear();
    record(1).AI().LocalRatio = 1.24;
    EXPECT_EQ(ai().GetDepotSiteValue(*keshan(), 1), 0);
    ai().DepotSiteValues.clear();
}

// A broken railroad: nobody is sent at full peace or without a budget, a
// region handled earlier in the faction's run is left alone, and a region
// of negative worth is logged but never drawn.
TEST_F(AIPosts, RailRepairsWithinTheBudget) {
    Settings().rulEconomyMode = 1;
    keshan()->SetAssetStock(14, 0);
    keshan()->SetAssetStock(2, 0);
    keshan()->SetAssetStock(18, 300);
    EXPECT_TRUE(ai().RepairRailNetwork(*keshan(), theater));
    EXPECT_EQ(count("Entering Repair Rail Network"), 0);
    keshan()->SetAssetStock(14, 3000);
    ASSERT_EQ(TAIEngine::RailRepairBudget(keshan()->GetRailPool(), keshan()->GetWSU(),
                                          keshan()->GetSteel()),
              10);
    game().RegionCmns->Get(2)->TransportLvl = 131;
    for (int32_t r : {0, 1, 2, 3, 4}) record(r).AI().LocalRatio = 1.0;
    TGroup* g = foot(2, 1, "Rail Crew");
    const auto repairs = [&] { return agendasOf(g, agRepairRailroad).size(); };

    ai().IsAtFullPeace = true;
    EXPECT_TRUE(ai().RepairRailNetwork(*keshan(), theater));
    EXPECT_EQ(count("Entering Repair Rail Network"), 0);
    ai().IsAtFullPeace = false;

    ai().RailRepairRegions = {2};
    EXPECT_TRUE(ai().RepairRailNetwork(*keshan(), theater));
    EXPECT_EQ(repairs(), 0u);
    EXPECT_EQ(count("_RRN_ - Repairing rail"), 0);

    ai().RailRepairRegions.clear();
    EXPECT_TRUE(ai().RepairRailNetwork(*keshan(), theater));
    EXPECT_EQ(ai().RailRepairRegions, std::vector<int32_t>{2});
    EXPECT_EQ(count("_RRN_ - Repairing rail"), 1);
}

// Broken lines at both ends of the road with nobody on them, and a rail
// crew a step from each: a crew that finds no work at its line (the region
// needs nobody) goes back to its post, yet the line is marked as handled
// and the attempt is paid for, so a budget of one handles one line and a
// budget of two both.
TEST_F(AIPosts, ARolledBackCrewStillUsesTheBudget) {
    keshan()->SetAssetStock(14, 3000);
    keshan()->SetAssetStock(2, 0);
    for (int32_t r : {0, 1, 2, 3, 4}) record(r).AI().LocalRatio = 1.0;
    game().RegionCmns->Get(0)->TransportLvl = 131;
    game().RegionCmns->Get(4)->TransportLvl = 132;
    TGroup* west = foot(1, 1, "West Crew");
    TGroup* east = foot(3, 1, "East Crew");
    for (const int32_t budget : {1, 2}) {
        SCOPED_TRACE(budget);
        keshan()->SetAssetStock(18, 30 * budget);
        ai().RailRepairRegions.clear();
        log.clear();
        const int32_t groups = keshan()->GroupCount();
        EXPECT_TRUE(ai().RepairRailNetwork(*keshan(), theater));
        EXPECT_EQ(count("_RRN_ - Repairing rail"), 0);
        EXPECT_EQ(static_cast<int32_t>(ai().RailRepairRegions.size()), budget);
        int32_t rollBacks = 0;
        for (const std::string& l : aiText())
            rollBacks += l.find("RollBack of") != std::string::npos;
        EXPECT_EQ(rollBacks, budget);
        EXPECT_EQ(keshan()->GroupCount(), groups);
        EXPECT_TRUE(agendasOf(west, agRepairRailroad).empty());
        EXPECT_TRUE(agendasOf(east, agRepairRailroad).empty());
    }
}

// A broken line among enemy works is worth less than nothing: it is
// logged with its value and never drawn, though a crew stands on it.
TEST_F(AIPosts, ANegativeRepairValueIsNeverDrawn) {
    keshan()->SetAssetStock(14, 3000);
    keshan()->SetAssetStock(18, 300);
    for (int32_t r : {3, 4}) {
        orvaliCity(r);
        ASSERT_TRUE(game().RegionCmns->HasEnemyStructure(r, keshan(), false));
    }
    // Under even odds the line is worth nothing of itself.
    for (int32_t r : {0, 1, 2, 3, 4}) record(r).AI().LocalRatio = 0.6;
    game().RegionCmns->Get(4)->TransportLvl = 131;
    const int32_t value = ai().GetRailRepairValue(*keshan(), record(4));
    ASSERT_LT(value, 0);
    TGroup* crew = foot(4, 1, "Crew");
    EXPECT_TRUE(ai().RepairRailNetwork(*keshan(), theater));
    EXPECT_EQ(count("_RRN_ Region"), 1);
    EXPECT_EQ(count("_RRN_ - Repairing rail"), 0);
    EXPECT_TRUE(ai().RailRepairRegions.empty());
    EXPECT_TRUE(agendasOf(crew, agRepairRailroad).empty());
}

// A group small enough stays in its city as its garrison; the lock is 100
// at even odds and 50 just above, and a region already served by more than
// it needs gets nobody.
TEST_F(AIPosts, SmallGroupsGarrisonWhereTheyStand) {
    ASSERT_GT(game().RegionCmns->GetStrategicValue(keshan(), 2, false), 0);
    struct Case {
        const char* what;
        double landRatio;
        int32_t garrisonVal, need, lock;
    } const cases[] = {
        {"even odds", 1.0, 0, 500, 100},
        {"just above", 1.01, 0, 500, 50},
        {"already served", 1.0, 501, 500, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TGroup* g = foot(2, 1, "Watch");
        theater.LandRatio = c.landRatio;
        record(2).AI() = {};
        record(2).AI().AIThreat = 100;
        record(2).AI().AINeed = c.need;
        record(2).AI().AIGarrisonVal = c.garrisonVal;
        record(2).AI().AISelfVal = 700;
        ASSERT_TRUE(ai().GarrisonObjectives(*keshan(), theater));
        const auto garrisons = agendasOf(g, agGarrison);
        ASSERT_EQ(garrisons.size(), c.lock < 0 ? 0u : 1u);
        if (c.lock >= 0) {
            EXPECT_EQ(garrisons[0]->Lock, c.lock);
            EXPECT_EQ(garrisons[0]->BaseValue, 500);
            EXPECT_EQ(record(2).AIValues().AIGarrisonVal, g->GetPower());
        }
        keshan()->KillGroup(g, false);
    }
}

// Minor and tribal factions, and a faction at full peace, run nothing.
TEST_F(AIPosts, LightTroopsOfMajorsAndUnorganisedOnly) {
    struct Case {
        int32_t kind;
        bool fullPeace, runs;
    } const cases[] = {
        {0, false, true}, {2, false, true}, {1, false, false}, {3, false, false}, {0, true, false},
    };
    foot(2, 1);
    for (const Case& c : cases) {
        keshan()->SetKind(c.kind);
        ai().IsAtFullPeace = c.fullPeace;
        log.clear();
        EXPECT_TRUE(ai().ReconAndRaids(*keshan(), theater));
        EXPECT_EQ(count("Entering ReconAndRaids (_RAR_)"), c.runs ? 1 : 0) << c.kind;
    }
    keshan()->SetKind(0);
    ai().IsAtFullPeace = false;
}

// A stack under a command penalty in its city leaves its worn-out units
// there, all in one new passive group garrisoning the city, and keeps the
// rest (never fewer than one unit).
TEST_F(AIPosts, WornOutUnitsStayAsOnePassiveGarrison) {
    // Units of a definition that costs command, and no leader.
    TGroup* g = group(forcestest::Keshan, 2, "Tired Host");
    for (int32_t k = 0; k < 8; ++k) unitOf(g, {quick}, 0);
    g->Update(3);
    ASSERT_GT(g->GetCmdPenalty(), 0);
    std::vector<int32_t> worn;
    for (int32_t k : {1, 4, 6}) {
        TUnit* u = g->Get(k);
        for (int32_t e = 0; e < u->Count(); ++e) u->Get(e)->Hits = 1;
        worn.push_back(u->UID);
    }
    ASSERT_LE(g->Get(1)->GetCondition(true), 35);
    ASSERT_GT(g->Get(0)->GetCondition(true), 35);
    const int32_t before = keshan()->GroupCount();
    // A city of no strategic worth: only the worn-out units stay.
    game().RegionCmns->Get(2)->VP = 0;
    ASSERT_TRUE(ai().GarrisonObjectives(*keshan(), theater));
    ASSERT_EQ(keshan()->GroupCount(), before + 1);
    TGroup* n = keshan()->GetGroup(keshan()->GroupCount() - 1);
    ASSERT_EQ(n->Count(), 3);
    for (int32_t k = 0; k < n->Count(); ++k)
        EXPECT_NE(std::find(worn.begin(), worn.end(), n->Get(k)->UID), worn.end());
    EXPECT_EQ(g->Count(), 5);
    EXPECT_EQ(n->Posture, 2);
    const auto garrisons = agendasOf(n, agGarrison);
    ASSERT_EQ(garrisons.size(), 1u);
    EXPECT_EQ(garrisons[0]->Posture, 2);
    EXPECT_EQ(garrisons[0]->Lock, 50);
    EXPECT_EQ(garrisons[0]->TargetRegion, 2);
    // Nothing is booked on the city for them.
    EXPECT_EQ(record(2).AIValues().AIGarrisonVal, 0);
}

// Two lone scouts a step from a line stack that has none: one of them is
// sent to join it, and the stack is not helped twice in one run; the other
// scout stays on its own.
TEST_F(AIPosts, AStackIsHelpedOnce) {
    Models().Get(slow)->Family = 32;
    foot(2, Settings().ldrCommandMaximaRank2, "Line");
    TGroup* first = group(forcestest::Keshan, 1, "First Scout");
    addUnit(first, slow);
    TGroup* second = group(forcestest::Keshan, 1, "Second Scout");
    addUnit(second, slow);
    ASSERT_TRUE(second->AreUnitsInFamilySet());
    ASSERT_TRUE(ai().ReconAndRaids(*keshan(), theater));
    EXPECT_EQ(count("_RAR_ - ReconHelper (Distant)"), 1);
    // The last scout of the list was the one sent. The scouts may then be
    // gathered into one group (which is looked up again, not held): one
    // merge agenda in all, toward the line stack.
    size_t merges = 0;
    for (int32_t i = 0; i < keshan()->GroupCount(); ++i)
        merges += agendasOf(keshan()->GetGroup(i), agMerge).size();
    EXPECT_EQ(merges, 1u);
}

// A scout in the hills 1 plans toward Orvali's city in the hills 3, two
// steps off: the staging region is the plains 2 before it. The group had
// the cost of that path cached while it stood on another route: the plan
// reads the path it priced, not the route it had. A plan turned down (a
// strong enemy on the way) leaves the scout its former route.
TEST_F(AIPosts, APlanReadsThePathItPriced) {
    Models().Get(quick)->Family = 32;
    orvaliCity(3);
    game().RegionCmns->Get(3)->VP = 10;
    ASSERT_TRUE(game().RegionCmns->HasEnemyStructure(3, keshan(), false));
    TGroup* scout = foot(1, 1, "Scout");
    ASSERT_TRUE(scout->AreUnitsInFamilySet());
    // Strong enough for the plan, too weak to attack the city itself.
    record(3).AI().AIOppPower = scout->GetPower() * 10;
    ASSERT_LT(ai().GetPathCost(*scout, 3), ai().DaysPerTurn());
    ASSERT_TRUE(order(scout, 0));
    const TIntList route = scout->Path;

    for (const bool blocked : {true, false}) {
        SCOPED_TRACE(blocked ? "blocked" : "open");
        record(2).AI().AIOppPower = blocked ? scout->GetPower() : 0;
        scout->Agendas.Clear();
        ASSERT_TRUE(ai().ReconAndRaids(*keshan(), theater));
        const auto plans = agendasOf(scout, agReconRaid);
        if (blocked) {
            EXPECT_TRUE(plans.empty());
            EXPECT_EQ(scout->Path.ToText(), route.ToText());
            EXPECT_EQ(scout->EndSubSpace, 0);
        } else {
            ASSERT_EQ(plans.size(), 1u);
            EXPECT_EQ(plans[0]->TargetRegion, 2);
            EXPECT_EQ(plans[0]->Posture, 1);
        }
    }
}

// Two lone leaders beside a raiding band without a commander: the one wholly
// of the raider's role takes it first, though the other is met first in the
// walk; the band, led, is then no target for the other.
TEST_F(AIPosts, TheWhollyRaidingLeaderLeadsFirst) {
    Models().Get(quick)->Family = 34;
    const int32_t captain = addModel("Raid Captain", 0, 3, 100, 1);
    for (const int32_t m : {scout, captain}) {
        Models().Get(m)->LeaderRank = 1;
        Models().Get(m)->LandLeader = true;
    }
    Models().Get(captain)->AIRole_Raider = 100;
    Models().Get(scout)->AIRole_Raider = 60;
    TGroup* band = foot(2, 1, "Band");
    ASSERT_TRUE(band->AreUnitsInProfileA());
    TGroup* wholly = group(forcestest::Keshan, 2, "Wholly");
    addUnit(wholly, captain);
    TGroup* partly = group(forcestest::Keshan, 2, "Partly");
    addUnit(partly, scout);
    ASSERT_TRUE(partly->Get(0)->IsLoneLeader());
    const int32_t captainUnit = wholly->Get(0)->UID;
    ASSERT_TRUE(ai().ReconAndRaids(*keshan(), theater));
    EXPECT_EQ(count("_RAR_ - LeadForRaid"), 1);
    int32_t ledBy = -1;
    for (int32_t i = 0; i < keshan()->GroupCount(); ++i) {
        const TGroup* g = keshan()->GetGroup(i);
        for (int32_t k = 0; k < g->Count(); ++k)
            if (g->Get(k)->UID == captainUnit) ledBy = g->UID;
    }
    EXPECT_EQ(ledBy, band->UID);
    EXPECT_EQ(partly->Count(), 1);
}

// A raiding band may plan toward a city up to two turns of march off; a
// scouting party only one.
TEST_F(AIPosts, ARaidReachesTwoTurnsAReconOne) {
    orvaliCity(3);
    game().RegionCmns->Get(3)->VP = 10;
    struct Case {
        int32_t family;
        bool plans;
    } const cases[] = {{34, true}, {32, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        Models().Get(quick)->Family = c.family;
        TGroup* party = foot(1, 1, "Party");
        ASSERT_TRUE(party->AreUnitsInFamilySet());
        ASSERT_EQ(party->AreUnitsInProfileA(), c.family == 34);
        // Too strong to attack, nobody in the way.
        record(3).AI().AIOppPower = party->GetPower() * 10;
        // A turn shorter than the march and at least half of it.
        const int32_t cost = ai().GetPathCost(*party, 3);
        int32_t turns = 4;
        while (turns < 360 && !(ai().DaysPerTurn() < cost && 2 * ai().DaysPerTurn() >= cost))
            SetTurnsPerYear(++turns);
        ASSERT_LT(ai().DaysPerTurn(), cost);
        ASSERT_GE(2 * ai().DaysPerTurn(), cost);
        ASSERT_TRUE(ai().ReconAndRaids(*keshan(), theater));
        EXPECT_EQ(agendasOf(party, agReconRaid).size(), c.plans ? 1u : 0u);
        keshan()->KillGroup(party, false);
        SetTurnsPerYear(12);
    }
}

// A host in a city that needs more garrison leaves a detachment there with
// a line unit and what support it can spare: no gun once the theater's odds
// reach 3.00, no wagon once they reach 4.00.
TEST_F(AIPosts, GarrisonDetachmentsLeaveSupportBehindAsTheOddsGrow) {
    ASSERT_GE(game().RegionCmns->GetStrategicValue(keshan(), 2, false), 2);
    const int32_t gun = addModel("Field Gun", 62, 1, 100, 10);
    const int32_t wagon = addModel("Wagon", 72, 1, 100, 10);
    struct Case {
        double landRatio;
        int32_t guns, wagons;
    } const cases[] = {{2.99, 1, 1}, {3.00, 0, 1}, {3.99, 0, 1}, {4.00, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.landRatio);
        TGroup* host = foot(2, 6, "Host");
        for (int32_t k = 0; k < 3; ++k) {
            addUnit(host, gun);
            addUnit(host, wagon);
        }
        host->Update(3);
        // Too strong to garrison whole.
        Settings().aiCMN_CbtPwrBigLine = host->GetPower();
        theater.LandRatio = c.landRatio;
        record(2).AI() = {};
        record(2).AI().AINeed = 100000;
        record(2).AI().AISelfVal = 700;
        const int32_t before = keshan()->GroupCount();
        ASSERT_TRUE(ai().GarrisonObjectives(*keshan(), theater));
        ASSERT_EQ(keshan()->GroupCount(), before + 1);
        TGroup* left = keshan()->GetGroup(keshan()->GroupCount() - 1);
        ASSERT_NE(left, host);
        int32_t guns = 0, wagons = 0, line = 0;
        for (int32_t k = 0; k < left->Count(); ++k) {
            TUnit* u = left->Get(k);
            guns += u->GetCachedSubType() == 4;
            wagons += u->IsHQUnit();
            line += u->GetCachedSubType() == 0;
        }
        EXPECT_EQ(line, 1);
        EXPECT_EQ(guns, c.guns);
        EXPECT_EQ(wagons, c.wagons);
        EXPECT_EQ(agendasOf(left, agGarrison).size(), 1u);
        keshan()->KillGroup(left, false);
        keshan()->KillGroup(host, false);
    }
}

// Builders standing on good sites all along the road: the one at its head
// goes whole, being a single unit; the one in the middle, within three
// steps of that site, is passed over; the one at its far end detaches a
// line unit and a wagon to build, and keeps the rest.
TEST_F(AIPosts, DepotBuildersOnTheSpot) {
    Settings().rulEconomyMode = 1;
    Settings().rulSupply = 2;
    // A depot costs war supplies only.
    keshan()->SetWSU(1000);
    for (int32_t r : {0, 1, 3, 4}) city(r);
    for (int32_t r : {0, 1, 2, 3, 4}) record(r).AI().LocalRatio = 2.0;
    const int32_t lancer = addModel("Lancer", 42, 1, 100, 10);
    const int32_t wagon = addModel("Wagon", 72, 1, 100, 10);
    TGroup* head = foot(0, 1, "Head");
    // Enough wagons in the theater that every site draws (its value and
    // the spare wagons reach 100).
    TGroup* train = group(forcestest::Keshan, 1, "Train");
    for (int32_t k = 0; k < 50; ++k) addUnit(train, wagon);
    TGroup* middle = foot(2, 1, "Middle");
    TGroup* tail = group(forcestest::Keshan, 4, "Tail");
    addUnit(tail, lancer);
    addUnit(tail, lancer);
    addUnit(tail, wagon);
    ASSERT_TRUE(head->CanBuildStruc(4, false));
    const int32_t before = keshan()->GroupCount();
    ASSERT_TRUE(ai().BuildAssets(*keshan(), theater));

    const auto built = agendasOf(head, agBuildDepot);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->TargetRegion, 0);
    EXPECT_EQ(built[0]->SpecOrder1, 4);
    EXPECT_EQ(built[0]->Lock, 100);
    EXPECT_TRUE(agendasOf(middle, agBuildDepot).empty());
    EXPECT_TRUE(agendasOf(train, agBuildDepot).empty());
    EXPECT_TRUE(agendasOf(tail, agBuildDepot).empty());
    ASSERT_EQ(keshan()->GroupCount(), before + 1);
    TGroup* detached = keshan()->GetGroup(keshan()->GroupCount() - 1);
    ASSERT_EQ(detached->Count(), 2);
    EXPECT_EQ(detached->GetHQUnitCount(), 1);
    EXPECT_EQ(
        detached->Get(0)->GetCachedSubType() == 2 || detached->Get(1)->GetCachedSubType() == 2,
        true);
    EXPECT_EQ(agendasOf(detached, agBuildDepot).size(), 1u);
    EXPECT_EQ(tail->Count(), 1);
    EXPECT_EQ(count("_BDA_ - Build Depot "), 2);
}

}  // namespace

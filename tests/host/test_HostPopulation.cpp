// Cities, population, attitudes, development and discovery before the
// days, on the small forces world (eight land regions of clear terrain).
#include <gtest/gtest.h>

#include <cmath>

#include "factionmods/UEconomy.h"
#include "forces/ForcesWorld.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UStrucDef.h"
#include "host/UHost.h"
#include "world/UStructures.h"

namespace hostpopulation {
namespace {

using forcestest::demo;
using forcestest::ForcesWorld;
using forcestest::Keshan;
using forcestest::Orvali;

class HostPopulation : public ForcesWorld {
protected:
    HostPopulation() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        CreateStrucDefs(demo("GameData/Structures"));
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        host = std::make_unique<THost>(&game());
        TSettings& s = Settings();
        s.rulSocialMode = 2;
        s.stcPopDynamicFreq = 1;
        s.stcPopMiliContFreq = 1;
        s.CityPopSettings.clear();
    }
    ~HostPopulation() override {
        GameDB().Merchandises.reset();
        GameDB().TerrainDefs.reset();
        GameDB().StrucDefs.reset();
    }
    TRegionCmn& rc(int32_t r) { return *game().RegionCmns->Get(r); }
    // The faction controls the region (and is its region faction).
    TRegion* hold(int32_t factionUID, int32_t r, int32_t control = 100) {
        TRegion* rec = faction(factionUID)->Regions.Fetch(r, true);
        rec->SetControl(control);
        rec->SetLoyalty(100);
        game().RegionCmns->Update(r, TRegionCmns::UpdOther);
        rc(r).CalcOwner();
        return rec;
    }
    const TStrucDef* cityDef() {
        for (int32_t i = 0; i < StrucDefs().Count(); ++i)
            if (StrucDefs().At(i)->IsCity) return StrucDefs().At(i);
        return nullptr;
    }
    TStructure* city(int32_t factionUID, int32_t r, int32_t level) {
        TStructure* c =
            faction(factionUID)
                ->CreateStructure(*cityDef(), r, "Brackwater", false, false, 100, level);
        game().RegionCmns->Update(r, TRegionCmns::UpdOther);
        return c;
    }
    void people(int32_t r, int32_t upper, int32_t middle, int32_t workers, int32_t peasants) {
        TRegionCmn& c = rc(r);
        c.PopUpper = upper;
        c.PopMiddle = middle;
        c.PopWorkers = workers;
        c.PopPeasants = peasants;
        c.GetPopulation();
        c.SetDevelopment(100);
    }
    std::unique_ptr<THost> host;
};

// ---------------------------------------------------------------------------
// Cities

TEST_F(HostPopulation, CitiesGainAndLoseLevelsTowardTheirPopulation) {
    TSettings& s = Settings();
    s.CityPopSettings = {0, 100, 200, 300};  // levels 1..3
    s.stcCityPopGrowth = 100;
    s.stcCityPopShrink = 100;
    struct Case {
        int32_t level, workers, maxLevel, expected;
    };
    // Weighted population is 90 % of the workers here.
    for (const Case c : {Case{1, 300, 20, 2},    // expects 3, gains one a check
                         Case{3, 0, 20, 2},      // expects 0, loses one
                         Case{1, 0, 20, 1},      // a level-1 city never shrinks
                         Case{2, 400, 2, 2}}) {  // at "stcCityMaxLevel" it never grows
        s.stcCityMaxLevel = c.maxLevel;
        hold(Keshan, 1);
        TStructure* made = city(Keshan, 1, c.level);
        people(1, 0, 0, c.workers, 0);
        ASSERT_TRUE(host->CheckCityDynamic());
        EXPECT_EQ(made->Level, c.expected) << c.level << " " << c.workers;
        faction(Keshan)->Regions.Fetch(1, true)->RemoveStructure(made);
    }
    // A gain is logged and told to the owner.
    EXPECT_TRUE(log.contains("has gained a level and is now level 2", HostChannel));
}

TEST_F(HostPopulation, ACityIsFoundedWithThePlannedNameOrNone) {
    TSettings& s = Settings();
    s.CityPopSettings = {0, 50};
    s.stcCityPopGrowth = 100;
    for (const std::string planned : {"Saltmere", ""}) {
        const int32_t r = planned.empty() ? 3 : 2;
        hold(Orvali, r);
        people(r, 0, 0, 100, 0);
        rc(r).PlannedCityName = planned;
        ASSERT_TRUE(host->CheckCityDynamic());
        const TStructure* made = game().RegionCmns->GetCity(r);
        ASSERT_NE(made, nullptr) << planned;
        EXPECT_EQ(made->Name, planned);
        EXPECT_EQ(made->Faction, faction(Orvali));
        EXPECT_EQ(made->Level, cityDef()->BuildLevel);
    }
    // Without any "CityPop" key nobody expects a city: none founded, and a
    // level-3 city shrinks.
    s.CityPopSettings.clear();
    s.stcCityPopShrink = 100;
    hold(Keshan, 4);
    people(4, 0, 0, 1000, 0);
    TStructure* big = city(Keshan, 4, 3);
    hold(Keshan, 5);
    people(5, 0, 0, 1000, 0);
    ASSERT_TRUE(host->CheckCityDynamic());
    EXPECT_EQ(big->Level, 2);
    EXPECT_EQ(game().RegionCmns->GetCity(5), nullptr);
}

TEST_F(HostPopulation, OutsideTheSocialModelOrTheFrequencyNothingMoves) {
    Settings().CityPopSettings = {0, 1};
    Settings().stcCityPopGrowth = 100;
    hold(Keshan, 1);
    people(1, 0, 0, 100, 0);
    for (const auto& [mode, freq] : {std::pair{1, 1}, std::pair{2, 0}}) {
        Settings().rulSocialMode = mode;
        Settings().stcPopDynamicFreq = freq;
        EXPECT_TRUE(host->CheckCityDynamic());
        EXPECT_EQ(game().RegionCmns->GetCity(1), nullptr);
    }
    EXPECT_TRUE(log.lines(HostChannel).empty());
}

TEST_F(HostPopulation, BusinessmenInvestByTheCapitalStock) {
    Settings().rulEconomyMode = 2;
    Settings().stcPopDynamicFreq = 12;  // the growth steps wait; businessmen do not
    game().Turn = 5;
    TFaction* k = faction(Keshan);
    TFaction* o = faction(Orvali);
    // Orvali's iron (merchandise 2) is the most stocked trade good.
    o->ChangeResource(2, 500);
    struct Case {
        int32_t capital, invested;
    };
    for (const Case c : {Case{1499, 0}, Case{1500, 75}, Case{20000, 2000}}) {
        k->SetCapital(c.capital);
        const int32_t iron = k->GetResource(2);
        ASSERT_TRUE(host->CheckPopulationDynamic());
        EXPECT_EQ(k->GetCapital(), c.capital - c.invested) << c.capital;
        if (c.invested == 0) {
            EXPECT_EQ(k->GetResource(2), iron);
            continue;
        }
        const int32_t spread = (5 * k->GetUID()) % 10;
        EXPECT_EQ(k->GetResource(2) - iron,
                  RoundHalfEven(std::sqrt(static_cast<double>(c.invested)) + spread));
    }
}

TEST_F(HostPopulation, EmigrationFollowsLandLinksButNotCrossingsOf21) {
    // Region 1 has too many peasants (no jobs); 2 and 3 offer farm jobs.
    // Region 2 is reached across terrain 21, region 3 over a plain link.
    for (int32_t to : {2, 3}) {
        TRegionLink* link = RegionDefs().Get(1)->Links.AddLink(to);
        if (to == 2) link->CrossingTerrain = 21;
    }
    hold(Keshan, 1);
    people(1, 0, 0, 0, 50);
    TFaction* k = faction(Keshan);
    for (int32_t m = 101; m <= 108; ++m) k->FM_SetFacModValue(m, 199, 100);
    const TStrucDef* fields = nullptr;
    for (int32_t i = 0; i < StrucDefs().Count(); ++i)
        if (StrucDefs().At(i)->Name.find("Grain") != std::string::npos) fields = StrucDefs().At(i);
    ASSERT_NE(fields, nullptr);
    for (int32_t r : {2, 3}) {
        hold(Keshan, r);
        people(r, 0, 0, 0, 0);
        rc(r).PopServiles = 1;
        rc(r).GetPopulation();
        ASSERT_NE(k->CreateStructure(*fields, r, "Fields", false, false, 100, 5), nullptr);
        game().RegionCmns->Update(r, TRegionCmns::UpdOther);
    }
    Settings().popGR_BasePerc = 0;  // keep the growth step out of the counts
    Settings().popGR_LoyaltyModPer10 = Settings().popGR_EducationModPer10 = 0;
    Settings().popGR_ContentmentModPer10 = Settings().popGR_DevelopmentModPer10 = 0;
    ASSERT_TRUE(host->CheckPopulationDynamic());
    EXPECT_EQ(rc(2).PopPeasants, 0);
    EXPECT_GT(rc(3).PopPeasants, 0);
    EXPECT_EQ(rc(1).PopPeasants + rc(3).PopPeasants, 50);
    EXPECT_TRUE(log.contains("Population migration from 1 Region 1 to 3 Region 3", HostChannel));
}

// ---------------------------------------------------------------------------
// Attitudes

TEST_F(HostPopulation, ContentmentOutsideNationalRegionsDriftsTowardFifty) {
    TFaction* k = faction(Keshan);
    hold(Keshan, 1);
    hold(Keshan, 2);
    k->NationalRegions.Add(2);  // region 1 is not national
    for (int32_t m = 117; m <= 146; ++m) k->FM_SetFacModValue(m, 199, 5000);
    people(1, 10, 10, 10, 10);
    rc(1).SetContentment(73);
    rc(1).SetMilitancy(40);
    ASSERT_TRUE(host->CheckPopContentment());
    EXPECT_EQ(rc(1).Contentment, 72);
    EXPECT_EQ(rc(1).RepContentmentClasses, 0);
    EXPECT_EQ(rc(1).RepContentmentReligion, 0);
}

TEST_F(HostPopulation, MilitancyResetsAndPoliceLowersBothAttitudes) {
    TFaction* k = faction(Keshan);
    hold(Keshan, 1);
    k->NationalRegions.Add(1);
    people(1, 10, 10, 10, 10);
    Settings().twkMilitancyResetTo = 0;
    rc(1).SetMilitancy(60);
    ASSERT_TRUE(host->CheckPopMilitantism());
    EXPECT_EQ(rc(1).Militancy, 0);

    // Police: a stack with police value in the region, repression at work
    // (militancy 30 or more), no class pressure.
    Settings().twkMilitancyResetTo = -1;
    TGroup* g = group(Keshan, 1);
    unitOf(g, {forcestest::LineInfantry, forcestest::LineInfantry});
    const int32_t police = game().RegionCmns->GetPoliceValue(1, Keshan, false);
    if (police <= 0) GTEST_SKIP() << "the demo's line infantry carries no police value";
    k->FM_SetFacModValue(115, 199, 10000);
    k->FM_SetFacModValue(116, 199, 100);
    rc(1).SetMilitancy(60);
    rc(1).SetContentment(60);
    ASSERT_TRUE(host->CheckPopMilitantism());
    EXPECT_LT(rc(1).Militancy, 60);
    EXPECT_LT(rc(1).Contentment, 60);
    EXPECT_EQ(rc(1).RepMilitancyPolice, rc(1).Militancy - 60);
    EXPECT_EQ(rc(1).RepContentmentPolice, rc(1).Contentment - 60);
}

TEST_F(HostPopulation, UnrestFollowsTheMatrixWithTheRubberBand) {
    TFaction* k = faction(Keshan);
    hold(Keshan, 1);
    k->NationalRegions.Add(1);
    people(1, 10, 10, 10, 10);
    rc(1).SetContentment(12);  // band 2
    rc(1).PopBehavior = 2;
    // No matrix rows: the level stays.
    ASSERT_TRUE(host->CheckPopContentmentEffects());
    EXPECT_EQ(rc(1).PopBehavior, 2);
    // Only 7 can be drawn; 5 steps from 2 pulls it back to 6, and no
    // police lowers it further. Level 6 burns stocks: none here.
    Settings().PopBehaviorMatrix[2][9] = 1;
    Settings().PopBhvRubberBandThres = 3;
    ASSERT_TRUE(host->CheckPopContentmentEffects());
    EXPECT_EQ(rc(1).PopBehavior, 6);
}

TEST_F(HostPopulation, ARiotBurnsTradeGoodsWorthTheBudget) {
    Settings().rulEconomyMode = 2;
    game().EcoModule = std::make_unique<TEcoModule>(&game(), "");
    TFaction* k = faction(Keshan);
    hold(Keshan, 1);
    k->NationalRegions.Add(1);
    people(1, 10, 10, 10, 10);
    rc(1).SetContentment(0);
    Settings().PopBehaviorMatrix[0][9] = 1;  // a severe revolt, 50 %
    Settings().PopBhvRubberBandThres = 99;
    k->ChangeResource(2, 100);
    ASSERT_TRUE(host->CheckPopContentmentEffects());
    EXPECT_EQ(rc(1).PopBehavior, 7);
    // One merchandise in the bag: one unit destroyed, one riot message.
    EXPECT_EQ(k->GetResource(2), 99);
    int32_t riots = 0;
    for (int32_t i = 0; i < k->Events.Count(); ++i) riots += k->Events.Get(i)->Kind == 179;
    EXPECT_EQ(riots, 1);
}

TEST_F(HostPopulation, EducationAboveItsCapFallsByOne) {
    TFaction* k = faction(Keshan);
    hold(Keshan, 1);
    k->NationalRegions.Add(1);
    people(1, 0, 0, 100, 0);              // workers only: share 100
    k->FM_SetFacModValue(137, 199, 360);  // cap round(100 x 360 / 100 / 6) = 60
    rc(1).SetEducation(80);
    ASSERT_TRUE(host->CheckPopEducation());
    EXPECT_EQ(rc(1).Education, 79);
    EXPECT_EQ(rc(1).RepEducation, -1);
}

// ---------------------------------------------------------------------------
// Development and discovery

TEST_F(HostPopulation, DevelopmentMovesTowardItsTargetAndBuildsRoads) {
    Settings().rulSocialMode = 1;
    struct Case {
        int32_t dev, pop, forage, transport;
        int32_t dev2, transport2;
    };
    // Target = population x 20 / 100 here.
    for (const Case c : {Case{60, 200, 0, 0, 60, 1},   // above a target of 40: kept
                         Case{60, 200, 1, 0, 59, 1},   // pillaged: falls
                         Case{74, 1000, 0, 1, 75, 2},  // reaches 75: roads
                         Case{34, 1000, 0, 0, 35, 1}}) {
        hold(Keshan, 1);
        TRegionCmn& r = rc(1);
        r.Owner = faction(Keshan);
        r.SetPopulation(c.pop);  // the stored total outside social mode 2
        r.SetDevelopment(c.dev);
        r.SetForage(c.forage);
        r.TransportLvl = c.transport;
        ASSERT_TRUE(host->CheckDevelopmentLevel());
        EXPECT_EQ(r.Development, c.dev2) << c.dev << " " << c.forage;
        EXPECT_EQ(r.TransportLvl, c.transport2) << c.dev;
    }
}

TEST_F(HostPopulation, DiscoveryOddsAreDevelopmentInTenThousandDoubledForTheComputer) {
    TFaction* k = faction(Keshan);
    hold(Keshan, 1);
    TRegionCmn& r = rc(1);
    // No people: a development of 50 stays 50 through the phase.
    r.Owner = k;
    const int32_t iron = 2;
    // The first seed whose draw of a die of 10,000 falls in the band.
    auto seedFor = [](int32_t low, int32_t high) {
        for (uint32_t seed = 1; seed < 1000000; ++seed) {
            RandomState().RandSeed = seed;
            const int32_t roll = Dice(10000);
            if (roll >= low && roll <= high) return seed;
        }
        return 0u;
    };
    struct Case {
        int32_t low, high, aiLevel;
        bool found;
    };
    for (const Case c : {Case{1, 50, 0, true}, Case{51, 100, 0, false}, Case{51, 100, 3, true},
                         Case{101, 10000, 3, false}}) {
        const uint32_t seed = seedFor(c.low, c.high);
        ASSERT_NE(seed, 0u);
        k->SetAILevel(c.aiLevel);
        r.SetDevelopment(50);
        r.ResourceSites.Clear();
        r.DiscoveredSites.Clear();
        r.ResourceSites.SetValue(iron, 1, true, false);
        RandomState().RandSeed = seed;
        ASSERT_TRUE(host->CheckDevelopmentLevel());
        EXPECT_EQ(r.Development, 50);
        EXPECT_EQ(r.DiscoveredSites.GetValue(iron), c.found ? 1 : 0)
            << c.low << ".." << c.high << " AI " << c.aiLevel;
    }
}

TEST_F(HostPopulation, AnUnorganisedProspectorFindsTabTwoGoodsAtHome) {
    Settings().rulEconomyMode = 2;
    // Iron shows on the organised tab, coal on the other.
    const int32_t tab1 = 2, tab2 = 3;
    GameDB().Merchandises->At(tab1)->DisplayTab = 1;
    GameDB().Merchandises->At(tab2)->DisplayTab = 2;
    Models().Get(forcestest::LineInfantry)->Attributes = "*ProspectorNatNorg* 100";
    TFaction* k = faction(Keshan);
    k->ResDiscoveryPercs.SetValue(tab1, 100, false, false);
    k->ResDiscoveryPercs.SetValue(tab2, 100, false, false);
    // No owner; the group's faction holds the region fully (penetration
    // 101), so the context is not colonial.
    k->Regions.Fetch(1, true)->SetColonialPen(101);
    TGroup* g = group(Keshan, 1, "Ore Seekers");
    unitOf(g, {forcestest::LineInfantry});
    struct Case {
        int32_t merc, found;
    };
    // A tab-1 good needs the organised prospector: chance 0.
    for (const Case c : {Case{tab1, 0}, Case{tab2, 1}}) {
        TRegionCmn& r = rc(1);
        r.ResourceSites.Clear();
        r.DiscoveredSites.Clear();
        r.ResourceSites.SetValue(c.merc, 3, true, false);
        ASSERT_TRUE(host->CheckResourcesDiscovery());
        EXPECT_EQ(r.DiscoveredSites.GetValue(c.merc), c.found) << c.merc;
    }
    // Every faction is told, naming the prospecting element.
    for (int32_t f : {Keshan, Orvali}) {
        bool told = false;
        for (int32_t i = 0; i < faction(f)->Events.Count(); ++i) {
            const TGameEvent* e = faction(f)->Events.Get(i);
            told |=
                e->Title == "strResourceFoundNatNorg" && e->Marker3 == g->Get(0)->Get(0)->GetName();
        }
        EXPECT_TRUE(told) << f;
    }
}

}  // namespace
}  // namespace hostpopulation

// Supply on the demo game. The distribution: the Keshan depot at Tarsk
// Ford feeds a wanting depot two steps away and an HQ group, in proportion
// to their calls and over paths its probe measures; a destination out of
// reach gets nothing; the probe never outlives the phase. Supply drawn from
// a neighbouring depot shows in both regions' flows. The simple rule's
// resupply from structures and land, and pillage under both rules. The
// regions a faction may raise a unit in toward a destination, measured by
// the same probe.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "host/DemoHostGame.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace hostdistribution {
namespace {

constexpr int32_t TarskSteppe = 1, TarskFord = 7, Yurtfield = 8, Highmoot = 13;
constexpr int32_t HordeRiders = 0, HorseArchers = 5;
constexpr int32_t SupplyColumn = 17;

struct Demo : orbtest::DemoHostGame {
    TFaction* ksh = game().FindFactionByTag("KSH");

    TRegionCmn& region(int32_t uid) const { return *game().RegionCmns->Get(uid); }

    // The demo's level-2 depot in Tarsk Steppe wants supply (below 20);
    // the Ford's holds 100. Both depots at work.
    void stockTheFord() {
        ASSERT_EQ(ksh->GetSupplyNetworkUnitUID(), SupplyColumn);
        ASSERT_NE(ksh->Regions.Find(TarskSteppe)->GetDepot(), nullptr);
        for (const int32_t r : {TarskSteppe, TarskFord})
            for (TStructure* s : region(r).Structures) s->SetActive(true);
        region(TarskFord).SetSupplyStock(100);
    }
    // An empty supply column standing in the region.
    TGroup* emptyColumn(int32_t at) {
        TGroup* g = ksh->CreateSingleUnitGroup(at, SupplyColumn, false, false);
        for (int32_t e = 0; e < g->Get(0)->Count(); ++e) {
            g->Get(0)->Get(e)->Supply = 0;
            g->Get(0)->Get(e)->Ammo = 0;
        }
        game().CalcRegionCommons(16);
        return g;
    }
    // The Keshan group at the Ford, its supplies emptied; no unit dies of
    // hunger in these tests.
    TGroup* hungryFordGroup() {
        for (int32_t m = 0; m < Models().Count(); ++m) Models().Get(m)->BaseAttrition = 0;
        TGroup* found = nullptr;
        for (int32_t gi = 0; gi < ksh->GroupCount(); ++gi)
            if (ksh->GetGroup(gi)->StartSubSpace == TarskFord) found = ksh->GetGroup(gi);
        for (int32_t u = 0; found && u < found->Count(); ++u)
            for (int32_t e = 0; e < found->Get(u)->Count(); ++e) found->Get(u)->Get(e)->Supply = 0;
        return found;
    }
    // Units of the probe stacks left in any faction.
    int32_t probes() const {
        int32_t n = 0;
        for (int32_t fi = 0; fi < game().Factions->Count(); ++fi) {
            TFaction* f = game().Factions->Get(fi);
            for (int32_t gi = 0; gi < f->GroupCount(); ++gi)
                for (int32_t u = 0; u < f->GetGroup(gi)->Count(); ++u) {
                    const std::string name = f->GetGroup(gi)->Get(u)->GetName();
                    n += name == "HostUnit" || name == "RecruitmentLandPFUnit" ||
                         name == "RecruitmentNavPFUnit";
                }
        }
        return n;
    }
};

}  // namespace

TEST(HostDistribution, AWantingDepotWithinReachGetsItsShareOfTheSourceStock) {
    struct Row {
        int32_t maxDays;
        int32_t received;
    };
    // The wanting depot calls for 4 of the source's total of 6 (its own
    // call of 2 counts): round(4 x 100 / 6) = 67. Beyond the limit, none.
    for (const Row row : {Row{30, 67}, Row{0, 0}}) {
        SCOPED_TRACE(row.maxDays);
        Demo d;
        d.stockTheFord();
        Settings().supMaxDistanceInDays = row.maxDays;
        const int32_t groups = d.ksh->GroupCount();
        ASSERT_TRUE(d.host->MakeSupplyDistribution());
        EXPECT_EQ(d.region(TarskSteppe).SupplyFlow[0], row.received);
        EXPECT_EQ(d.region(TarskFord).SupplyFlow[1], row.received);
        // The source spoils what it keeps above 12 times its call of 2.
        const int32_t kept = 100 - row.received;
        EXPECT_EQ(d.region(TarskFord).SupplyStock,
                  kept - (kept > 24 ? RoundHalfEven((kept - 24) * 0.25) : 0));
        EXPECT_LE(d.region(TarskSteppe).SupplyStock, row.received);
        EXPECT_EQ(d.ksh->GroupCount(), groups);
        EXPECT_EQ(d.probes(), 0);
    }
}

TEST(HostDistribution, AnHQGroupTakesWhatItsStorageHoldsAndTheFlowsAddUp) {
    Demo d;
    d.stockTheFord();
    TGroup* column = d.emptyColumn(Yurtfield);
    const int32_t storage = column->GetHQStorage(0);
    ASSERT_GT(storage, 0);
    ASSERT_TRUE(d.host->MakeSupplyDistribution());
    // Its call of 20 out of a total of 26 would be worth 77 of the 100:
    // the share stops at its free storage.
    const int32_t got = column->GetHQSupplies(0);
    EXPECT_EQ(got, storage);
    EXPECT_EQ(d.region(Yurtfield).SupplyFlow[0], got);
    EXPECT_EQ(d.region(TarskFord).SupplyFlow[1], got + d.region(TarskSteppe).SupplyFlow[0]);
}

TEST(HostDistribution, WithoutAProbeDefinitionAFactionDistributesNothingAndSaysSo) {
    Demo d;
    d.stockTheFord();
    d.ksh->SetText(22, "");
    ASSERT_TRUE(d.host->MakeSupplyDistribution());
    EXPECT_EQ(d.region(TarskSteppe).SupplyFlow[0], 0);
    int32_t said = 0;
    for (const auto& l : d.log.lines(MainChannel))
        said += l.find("No supply network unit") != std::string::npos;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(d.probes(), 0);
}

TEST(HostDistribution, ThePlayersDetailSettingComesBackAndPoolsWithoutShipsAreSilent) {
    for (const bool verbose : {false, true}) {
        Demo d;
        d.stockTheFord();
        Settings().FullDebug = true;
        Settings().Verbosity_Supp = verbose;
        TFaction* orv = d.game().FindFactionByTag("ORV");
        ASSERT_GT(orv->NavalPoolRegions.Count(), 0);
        ASSERT_EQ(orv->GetNavalPoolValue(0), 0);
        orv->Events.Clear();
        ASSERT_TRUE(d.host->MakeSupplyDistribution());
        EXPECT_EQ(Settings().Verbosity_Supp, verbose);
        EXPECT_EQ(orv->Events.Count(), 0);
    }
}

TEST(HostDistribution, TheFirstTwoTurnsOfAGameRunFewerPasses) {
    Demo d;
    struct Row {
        int32_t iterations, turn, passes;
    };
    for (const Row row : {Row{2, 1, 1}, Row{2, 2, 1}, Row{2, 3, 2}, Row{4, 1, 2}, Row{4, 2, 3},
                          Row{4, 9, 4}, Row{1, 1, 1}}) {
        Settings().supNbIter = row.iterations;
        d.game().FirstTurn = 1;
        d.game().Turn = row.turn;
        EXPECT_EQ(d.host->SupplyDistributionPasses(), row.passes)
            << row.iterations << " at turn " << row.turn;
    }
}

TEST(HostSimpleSupply, UnitsDrawFromStructuresOrForageAndPillagedLandFeedsNone) {
    struct Row {
        int32_t structures, land, forage;
        bool supplied, foraging;
    };
    for (const Row row :
         {Row{40, 0, 0, true, false}, Row{0, 40, 0, true, true}, Row{0, 40, 1, false, true}}) {
        SCOPED_TRACE(testing::Message() << row.structures << " " << row.land << " " << row.forage);
        Demo d;
        Settings().rulSupply = 1;
        TGroup* g = d.hungryFordGroup();
        ASSERT_NE(g, nullptr);
        TRegion* ford = d.ksh->Regions.Find(TarskFord);
        ford->StrucSupplyCache = row.structures;
        ford->SupplyLevelCache = row.land;
        d.region(TarskFord).Forage = row.forage;
        ASSERT_TRUE(d.host->CheckUnitsSupply());
        TUnit* u = g->Get(0);
        EXPECT_EQ(u->IsSupplied(), row.supplied);
        EXPECT_EQ(u->Foraging != 0, row.foraging);
    }
}

TEST(HostSimpleSupply, ForagersPillageOnlyDisloyalLandUnderTheLoyaltyRule) {
    struct Row {
        uint8_t rule;
        int32_t loyalty;
        bool pillaged;
    };
    // Without countryside supply the record's supply level is 0: nothing
    // holds a forager back where the loyalty and the rule let it pillage.
    for (const Row row : {Row{1, 50, true}, Row{1, 80, false}, Row{0, 50, false}}) {
        SCOPED_TRACE(testing::Message() << int(row.rule) << " " << row.loyalty);
        Demo d;
        Settings().rulSupply = 1;
        Settings().CountrySideSupply = false;
        TGroup* g = d.hungryFordGroup();
        ASSERT_NE(g, nullptr);
        d.game().LoyaltyRule = row.rule;
        TRegion* ford = d.ksh->Regions.Find(TarskFord);
        ford->Loyalty = row.loyalty;
        ford->StrucSupplyCache = 0;
        ford->SupplyLevelCache = 1;
        ASSERT_TRUE(d.host->CheckUnitsSupply());
        ASSERT_EQ(g->Get(0)->Foraging, 1);
        EXPECT_EQ(d.region(TarskFord).Forage != 0, row.pillaged);
    }
}

TEST(HostResupplyFlows, SupplyDrawnFromANeighbouringDepotIsCountedOnBothRegions) {
    Demo d;
    for (int32_t m = 0; m < Models().Count(); ++m) Models().Get(m)->BaseAttrition = 0;
    for (int32_t r = 0; r < d.game().RegionCmns->Count(); ++r) {
        d.region(r).SetSupplyStock(0);
        d.region(r).SetAmmoStock(0);
        d.region(r).SetPowerStock(0);
    }
    d.region(TarskFord).SetSupplyStock(100);
    TGroup* riders = nullptr;
    for (int32_t gi = 0; gi < d.ksh->GroupCount(); ++gi)
        if (d.ksh->GetGroup(gi)->StartSubSpace == Yurtfield) riders = d.ksh->GetGroup(gi);
    ASSERT_NE(riders, nullptr);
    for (int32_t u = 0; u < riders->Count(); ++u)
        for (int32_t e = 0; e < riders->Get(u)->Count(); ++e) riders->Get(u)->Get(e)->Supply = 0;
    ASSERT_TRUE(d.host->CheckAdvResupplyUnits());
    const int32_t sent = d.region(TarskFord).SupplyFlow[1];
    EXPECT_GT(sent, 0);
    EXPECT_EQ(d.region(Yurtfield).SupplyFlow[0], sent);
    // The Ford's own riders draw too, uncounted: their supply stays home.
    EXPECT_LE(d.region(TarskFord).SupplyStock, 100 - sent);
}

TEST(HostResupplyPillage, FullPillagersStripAHostileRegionWithoutARoll) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full);
        Demo d;
        Models().Get(HorseArchers)->Attributes = full ? "*fullpillage*" : "";
        TFaction* tam = d.game().FindFactionByTag("TAM");
        ASSERT_EQ(d.game().RegionCmns->GetOwner(Highmoot), tam);
        ASSERT_TRUE(tam->IsHostile(d.ksh));
        TGroup* raiders = d.ksh->CreateSingleUnitGroup(Highmoot, HordeRiders, false, false);
        ASSERT_NE(raiders, nullptr);
        d.game().CalcRegionCommons(16);
        ASSERT_TRUE(d.host->CheckAdvResupplyUnits());
        EXPECT_EQ(d.region(Highmoot).Forage != 0, full);
    }
}

TEST(FactionRecruitRegions, RegionsTowardADestinationComeCheapestFirstAndLeaveNoProbe) {
    Demo d;
    const TUnitDef& riders = *UnitDefs().At(HordeRiders);
    const_cast<TUnitDef&>(riders).BuildRule = 5;  // the wilds: no city needed
    d.ksh->SetForcePool(HordeRiders, 20);
    const int32_t groups = d.ksh->GroupCount();
    TDoubleList list;
    const int32_t n = d.ksh->CalcListRecruitRegions(riders, Yurtfield, list, false);
    ASSERT_GT(n, 1);
    ASSERT_EQ(list.Count(), n);
    for (int32_t i = 0; i < n; ++i) {
        EXPECT_EQ(d.ksh->CanRecruitInRegion(list.Keys.Items(i), riders), 0);
        EXPECT_LT(list.Values.Items(i), 3000);
        if (i > 0) {
            EXPECT_LE(list.Values.Items(i - 1), list.Values.Items(i));
        }
    }
    EXPECT_EQ(d.ksh->GroupCount(), groups);
    EXPECT_EQ(d.probes(), 0);
    // No asset to measure with: no list, no probe.
    d.ksh->SetText(22, "");
    EXPECT_EQ(d.ksh->CalcListRecruitRegions(riders, Yurtfield, list, false), 0);
    EXPECT_EQ(d.ksh->GroupCount(), groups);
}

// A sea region closes to a faction's supply network while an enemy
// battery able to bombard stands on its coast; under "rulStraitBlockOn"
// only straits close.
TEST(HostDistribution, AnEnemyBatteryOnTheCoastClosesTheSeaToTheNetwork) {
    constexpr int32_t Orvale = 22, OrvaliRoads = 29, MountainBattery = 8;
    struct Case {
        int32_t trench;
        bool straitRule;
        bool blocked;
    } cases[] = {{2, false, true}, {0, false, false}, {2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.trench) + (c.straitRule ? " strait rule" : ""));
        Demo d;
        Settings().rulStraitBlockOn = c.straitRule;
        TFaction* tam = d.game().FindFactionByTag("TAM");
        ASSERT_TRUE(tam->IsHostile(d.ksh));
        TGroup* battery = tam->CreateSingleUnitGroup(Orvale, MountainBattery, false, false);
        ASSERT_NE(battery, nullptr);
        battery->Trench = c.trench;
        d.game().CalcRegionCommons(16);
        TRegion* sea = d.ksh->Regions.Fetch(OrvaliRoads, true);
        EXPECT_EQ(sea->IsStraitBlocked(), c.blocked);
        EXPECT_EQ(d.ksh->CalcFreeMoveRegions()[OrvaliRoads], c.blocked ? 0 : 1);
    }
}

namespace {

// Each faction's free map drawn from facts kept across the factions, the
// way the distribution draws them, against the full scan of the moment.
// Every faction with a probe definition has one, and before each map the
// probes move on to another region holding their faction's structures.
struct TFreeMapComparison {
    int32_t Maps = 0, Free = 0, Closed = 0, Differing = 0;
    std::string Example;
};

TFreeMapComparison compareFreeMaps(TGameSim& game) {
    TFreeMapComparison out;
    TRegionCmns& table = *game.RegionCmns;
    TPhaseStackFacts facts;
    struct TProbe {
        TFaction* Faction;
        int32_t UID;
        std::vector<int32_t> Stops;
    };
    std::vector<TProbe> probes;
    for (int32_t fi = 0; fi < game.Factions->Count(); ++fi) {
        TFaction* f = game.Factions->Get(fi);
        std::vector<int32_t> stops;
        for (int32_t r = 0; r < table.Count(); ++r)
            if (table.GetStrucOwner(r) == f) stops.push_back(r);
        if (f->GetSupplyNetworkUnitUID() < 0 || stops.empty()) continue;
        TGroup* g = f->CreateSingleUnitGroup(stops.front(), f->GetSupplyNetworkUnitUID(), false,
                                             false, "SupplyDistribution", "HostUnit");
        if (!g) continue;
        facts.LeaveOut(g->UID);
        probes.push_back({f, g->UID, stops});
    }
    for (int32_t fi = 0; fi < game.Factions->Count(); ++fi) {
        for (TProbe& p : probes) {
            TGroup* g = p.Faction->GetGroupByUID(p.UID);
            const int32_t to = p.Stops[static_cast<size_t>(fi) % p.Stops.size()];
            if (TRegion* at = p.Faction->Regions.Fetch(to, true)) at->PlaceGroup(g, false);
            g->StartSubSpace = to;
        }
        TFaction* f = game.Factions->Get(fi);
        const std::vector<uint8_t> kept = f->CalcFreeMoveRegions(&facts);
        const std::vector<uint8_t> full = f->CalcFreeMoveRegions();
        ++out.Maps;
        for (size_t r = 0; r < full.size(); ++r) {
            if (!f->Regions.Find(static_cast<int32_t>(r))) continue;
            ++(full[r] ? out.Free : out.Closed);
            if (kept[r] == full[r]) continue;
            ++out.Differing;
            if (out.Example.empty())
                out.Example = f->GetTag() + " " + std::to_string(r) + ": kept " +
                              std::to_string(kept[r]) + ", full " + std::to_string(full[r]);
        }
    }
    for (const TProbe& p : probes)
        if (TGroup* g = p.Faction->GetGroupByUID(p.UID)) p.Faction->KillGroup(g, false);
    return out;
}

// Runs `check` over a small generated game, in a process state and a
// module copy of its own.
void onGeneratedGame(const std::function<void(TGameSim&)>& check) {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    tmp.HoldModules();
    const scengen::TLargePreset preset = scengen::SmallPreset();
    ASSERT_TRUE(scengen::LoadModule(&preset));
    plat::TStringList text;
    ASSERT_TRUE(scengen::GenerateScenario(scengen::LargeScenario(preset), text));
    check(*GameSim());
    plat::resetFolderOverrides();
}

}  // namespace

// The distribution reads each region's stacks once for all factions and
// leaves its moving probes out of what it keeps: under the loyalty and
// strait rules, on the demo map (an enemy battery on a coast) and on a
// generated one, every map equals the full scan.
TEST(HostDistribution, KeptStackFactsDrawTheFullScansFreeMaps) {
    const auto check = [](TGameSim& game) {
        for (const int32_t loyalty : {0, 1})
            for (const bool strait : {false, true}) {
                SCOPED_TRACE(std::to_string(loyalty) + (strait ? " strait rule" : ""));
                game.LoyaltyRule = static_cast<uint8_t>(loyalty);
                Settings().rulStraitBlockOn = strait;
                const TFreeMapComparison c = compareFreeMaps(game);
                EXPECT_EQ(c.Differing, 0) << c.Example;
                EXPECT_GT(c.Maps, 1);
                EXPECT_GT(c.Free, 0);
                EXPECT_GT(c.Closed, 0);
            }
    };
    {
        SCOPED_TRACE("demo");
        Demo d;
        TFaction* tam = d.game().FindFactionByTag("TAM");
        TGroup* battery = tam->CreateSingleUnitGroup(22, 8, false, false);
        ASSERT_NE(battery, nullptr);
        battery->Trench = 2;
        d.game().CalcRegionCommons(16);
        check(d.game());
    }
    SCOPED_TRACE("generated");
    onGeneratedGame(check);
}

// A probe that brings the only friendly land group into a disloyal region
// after its facts were kept opens the region, as in the full scan.
TEST(HostDistribution, AProbeArrivingInADisloyalRegionCountsAsItsFriendlyLandGroup) {
    Demo d;
    d.game().LoyaltyRule = 1;
    TPhaseStackFacts facts;
    TGroup* probe = d.ksh->CreateSingleUnitGroup(TarskFord, SupplyColumn, false, false,
                                                 "SupplyDistribution", "HostUnit");
    ASSERT_NE(probe, nullptr);
    facts.LeaveOut(probe->UID);
    // A Keshan land region where only a passive Tamarite group stands:
    // open while loyal, closed while not.
    TFaction* tam = d.game().FindFactionByTag("TAM");
    int32_t empty = -1;
    for (int32_t i = 0; i < d.ksh->Regions.Count() && empty < 0; ++i) {
        TRegion* rec = d.ksh->Regions.Get(i);
        if (!RegionDefs().IsLand(rec->UID) || d.region(rec->UID).Groups.Count() > 0) continue;
        rec->Loyalty = 100;
        if (d.ksh->CalcFreeMoveRegions()[rec->UID] == 1) empty = rec->UID;
        rec->Loyalty = 0;
    }
    ASSERT_GE(empty, 0);
    TGroup* passive = tam->CreateSingleUnitGroup(empty, 8, false, false);
    ASSERT_NE(passive, nullptr);
    passive->Posture = 2;
    d.game().CalcRegionCommons(16);
    d.ksh->Regions.Find(empty)->Loyalty = 100;
    ASSERT_EQ(d.ksh->CalcFreeMoveRegions()[empty], 1);
    d.ksh->Regions.Find(empty)->Loyalty = 0;
    EXPECT_EQ(d.ksh->CalcFreeMoveRegions(&facts)[empty], 0);
    TRegion* rec = d.ksh->Regions.Find(empty);
    rec->PlaceGroup(probe, false);
    probe->StartSubSpace = empty;
    EXPECT_EQ(d.ksh->CalcFreeMoveRegions()[empty], 1);
    EXPECT_EQ(d.ksh->CalcFreeMoveRegions(&facts)[empty], 1);
}

namespace {

// Every faction with a probe definition measures, from each region holding
// one of its structures, the regions within five steps both ways: by the
// group's own search per destination and by one search per source.
struct TPathComparison {
    int32_t Same = 0, Reached = 0;    // reached: the same cost, below the cap
    int32_t Cheaper = 0, Dearer = 0;  // the single search against the group's
    std::string Example;              // the first that differs
};

TPathComparison compareSupplyPaths(TGameSim& game, int32_t maxSources, bool everyRegionFree) {
    TPathComparison out;
    TRegionCmns& table = *game.RegionCmns;
    for (int32_t fi = 0; fi < game.Factions->Count(); ++fi) {
        TFaction* f = game.Factions->Get(fi);
        if (f->GetSupplyNetworkUnitUID() < 0) continue;
        int32_t sources = 0;
        for (int32_t r = 0; r < table.Count() && sources < maxSources; ++r) {
            if (table.GetStrucOwner(r) != f) continue;
            ++sources;
            TGroup* probe = f->CreateSingleUnitGroup(r, f->GetSupplyNetworkUnitUID(), false, false);
            if (!probe || probe->Count() == 0 || probe->Get(0)->Count() == 0) {
                ADD_FAILURE() << f->GetTag() << " gets no probe";
                return out;
            }
            probe->Get(0)->Get(0)->TransportElement = 1;
            f->CalcFreeMoveRegions();
            // With every region open the searches reach the whole
            // neighbourhood, not only the faction's own land.
            if (everyRegionFree) std::fill(f->FreeMoveRegions.begin(), f->FreeMoveRegions.end(), 1);
            TIntList near;
            RegionDefs().GetRegionsList(r, near, 5, true, nullptr);
            std::vector<int32_t> destinations;
            for (const int32_t n : near) destinations.push_back(n);
            const std::vector<int32_t> once =
                THost::SupplyPathCostsFromSource(*probe, destinations);
            for (size_t i = 0; i < destinations.size(); ++i) {
                const int32_t each = THost::SupplyPathCost(*probe, destinations[i]);
                if (once[i] == each) {
                    ++out.Same;
                    out.Reached += each > 0 && each < 3000;
                } else {
                    ++(once[i] < each ? out.Cheaper : out.Dearer);
                    if (out.Example.empty())
                        out.Example = f->GetTag() + " " + std::to_string(r) + " > " +
                                      std::to_string(destinations[i]) + ": " +
                                      std::to_string(once[i]) + " against " + std::to_string(each);
                }
            }
            f->KillGroup(probe, false);
        }
    }
    return out;
}

}  // namespace

// Why the distribution keeps a path search per destination. Over the
// factions' own free regions one search per source gives every destination
// within five steps the same cost, on the demo map and on a generated one.
// With every region open the routes grow longer, and the single search finds
// many destinations cheaper (never dearer) than the group's own search,
// which steps straight to a neighbour and is steered by its distance
// estimate: shares would go where the game's rule sends none.
TEST(HostDistribution, OneSearchPerSourceAgreesOnOwnLandButFindsCheaperRoutesAcrossOpenLand) {
    const auto check = [](TGameSim& game, int32_t maxSources) {
        const TPathComparison own = compareSupplyPaths(game, maxSources, false);
        EXPECT_EQ(own.Cheaper + own.Dearer, 0) << own.Example;
        EXPECT_GT(own.Reached, 0);
        const TPathComparison open = compareSupplyPaths(game, maxSources, true);
        EXPECT_GT(open.Cheaper, 0);
        EXPECT_EQ(open.Dearer, 0) << open.Example;
        EXPECT_GT(open.Reached, own.Reached);
    };
    {
        SCOPED_TRACE("demo");
        Demo d;
        check(d.game(), 1000);
    }
    SCOPED_TRACE("generated");
    onGeneratedGame([&](TGameSim& game) { check(game, 4); });
}

}  // namespace hostdistribution

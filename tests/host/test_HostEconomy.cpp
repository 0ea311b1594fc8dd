// The production phases before the days: structure scripts, the simple
// economy's regional production credited to the owner of the region's
// exclusive structure, and the advanced economy's intrinsic production.
#include <gtest/gtest.h>

#include "gamedb/UMerchandise.h"
#include "gamedb/UScriptService.h"
#include "host/UHost.h"
#include "support/TestSupport.h"
#include "world/RegionWorldState.h"

namespace {

// The faction whose structure script razes the other structure of its region.
TFaction*& razingOwner() {
    // The function-local static lets a script handler reach the owner without capturing it. The
    // razing test sets it before the phase runs, because the handler dereferences it unchecked.
    static TFaction* owner = nullptr;
    return owner;
}

// One log shared by the handlers and the tests. It outlives each fixture, so the constructor
// empties it and no test sees the runs of an earlier one.
std::vector<std::string>& scriptRuns() {
    static std::vector<std::string> runs;
    return runs;
}

class HostEconomy : public ::testing::Test {
protected:
    HostEconomy() {
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(regiontest::module("GameData/Merchandises"));
        ors = world.addFaction("ORS");
        ves = world.addFaction("VES");
        scriptRuns().clear();
        // Stands in for the script engine: nothing is executed, each request becomes one line of
        // file, event, region and faction, such as "Cities.sct:CityTurn@1 ORS", with "-" when the
        // run has no faction.
        ScriptService().TriggerScript = [](const TDefScriptRun& run) {
            scriptRuns().push_back(run.ScriptFile + ":" + run.EventName + "@" +
                                   std::to_string(run.RegionUID) + " " +
                                   (run.Faction ? run.Faction->GetName() : "-"));
            return true;
        };
        host = std::make_unique<THost>(world.game);
    }
    // The handler and the merchandise table are global and would outlast the fixture. The host
    // goes first, while both and the world's game still exist.
    ~HostEconomy() override {
        host.reset();
        ScriptService().TriggerScript = nullptr;
        GameDB().Merchandises.reset();
    }
    int32_t money(const TFaction* f) const { return f->GetResource(AssetMercs().MoneyAsset); }

    orbtest::LogCapture log;
    regiontest::RegionWorldState world;
    TFaction* ors = nullptr;
    TFaction* ves = nullptr;
    std::unique_ptr<THost> host;
};

TEST_F(HostEconomy, SimpleProductionGoesToTheExclusiveStructuresOwner) {
    Settings().rulEconomyMode = 1;
    world.addStructure(ors, 1, regiontest::City);
    world.addStructure(ves, 1, regiontest::GrainFields);  // not exclusive
    // The expected income is asked of the region record before the phase runs. It must be above 0,
    // or the equality below would also hold when nothing is credited.
    TAssets expected;
    ors->Regions.Fetch(1, false)->GetAssetsProduction(true, expected);
    ASSERT_GT(expected.Money, 0);
    const int32_t before = money(ors), vesBefore = money(ves);
    ASSERT_TRUE(host->CheckStructureScriptsAndSimpleProd());
    EXPECT_EQ(money(ors), before + expected.Money);
    EXPECT_EQ(money(ves), vesBefore);
    // The history holds the change of the phase.
    EXPECT_EQ(ors->History.GetOverTurnsData(800 + AssetMercs().MoneyAsset, world.game->Turn),
              expected.Money);
    EXPECT_TRUE(log.contains("Ending CheckStructureScriptsAndSimpleProd", 1));

    // Under the advanced economy no regional production is credited.
    Settings().rulEconomyMode = 2;
    // A fresh baseline is needed, since the first run has already raised the balance.
    const int32_t after = money(ors);
    ASSERT_TRUE(host->CheckStructureScriptsAndSimpleProd());
    EXPECT_EQ(money(ors), after);
}

TEST_F(HostEconomy, StructureScriptsRunInRegionOrderUnderEitherEconomy) {
    StrucDefs().At(regiontest::City)->ScriptFileName = "Cities.sct";
    StrucDefs().At(regiontest::City)->ScriptName = "CityTurn";
    // Region 3 is filled before region 1, so the expected list, 1 then 3, cannot come from the
    // order of insertion.
    world.addStructure(ves, 3, regiontest::City);
    world.addStructure(ors, 1, regiontest::City);
    world.addStructure(ors, 1, regiontest::Depot);
    for (int32_t mode : {1, 2}) {
        Settings().rulEconomyMode = mode;
        // Without this the second mode would compare four entries with the two expected.
        scriptRuns().clear();
        ASSERT_TRUE(host->CheckStructureScriptsAndSimpleProd());
        EXPECT_EQ(scriptRuns(), (std::vector<std::string>{"Cities.sct:CityTurn@1 ORS",
                                                          "Cities.sct:CityTurn@3 VES"}));
    }
}

TEST_F(HostEconomy, AStructureAScriptRemovesRunsNoScriptOfItsOwn) {
    StrucDefs().At(regiontest::City)->ScriptFileName = "Cities.sct";
    StrucDefs().At(regiontest::City)->ScriptName = "CityTurn";
    StrucDefs().At(regiontest::Depot)->ScriptFileName = "Depots.sct";
    StrucDefs().At(regiontest::Depot)->ScriptName = "DepotTurn";
    world.addStructure(ors, 1, regiontest::City);
    TStructure* depot = world.addStructure(ors, 1, regiontest::Depot);
    ASSERT_NE(depot, nullptr);
    // The common record has to list both structures first, or the final count of 1 would not show
    // a removal.
    world.game->RegionCmns->Update(1, 16);
    ASSERT_EQ(world.game->RegionCmns->Get(1)->Structures.size(), 2u);
    // The first script to run razes the other structure of its region.
    razingOwner() = ors;
    // Replaces the fixture's recorder. Whichever script runs first removes the other's structure,
    // Cities.sct the depot and Depots.sct the city, so the test does not depend on their order.
    ScriptService().TriggerScript = [](const TDefScriptRun& run) {
        scriptRuns().push_back(run.ScriptFile);
        TRegion* record = razingOwner()->Regions.Fetch(1, false);
        if (TStructure* other = record->GetStructureByDefUID(
                run.ScriptFile == "Cities.sct" ? regiontest::Depot : regiontest::City)) {
            record->Structures.Remove(other);
            // Refreshed after the removal, so that the common record drops the razed structure
            // too.
            run.Game->RegionCmns->Update(1, 16);
        }
        return true;
    };
    ASSERT_TRUE(host->CheckStructureScriptsAndSimpleProd());
    // A second entry would mean the razed structure's script still ran.
    EXPECT_EQ(scriptRuns().size(), 1u);
    EXPECT_EQ(world.game->RegionCmns->Get(1)->Structures.size(), 1u);
}

TEST_F(HostEconomy, IntrinsicProductionOnlyUnderTheAdvancedEconomy) {
    TMerchandise& iron = *GameDB().Merchandises->At(2);
    iron.IntrinsicProdCoeff = 100;
    TDoubleList prods;
    // The expected production is worked out under mode 2 and kept for the last check; the mode
    // then drops to 1 for the run that must credit nothing.
    Settings().rulEconomyMode = 2;
    ors->GetIntrinsicProds(prods);
    ASSERT_GT(prods.Count(), 0);
    Settings().rulEconomyMode = 1;
    const int32_t before = ors->GetResource(2);
    ASSERT_TRUE(host->CheckIntrinsicProduction());
    EXPECT_EQ(ors->GetResource(2), before);
    // Under mode 1 the phase still reports success, but leaves before logging its start.
    EXPECT_FALSE(log.contains("Starting CheckIntrinsicProduction", 1));
    Settings().rulEconomyMode = 2;
    ASSERT_TRUE(host->CheckIntrinsicProduction());
    EXPECT_EQ(ors->GetResource(2), before + prods.GetValue(2));
}

}  // namespace

// Selecting factions and regions, and the weighted area draw.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "factions/UFaction.h"
#include "factions/URegionSelectService.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UScriptService.h"
#include "gamedb/UUnitDef.h"
#include "scripts/ScriptHarness.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

std::string inEvent(const std::string& name, const std::string& body) {
    return "StartEvent = " + name + "|99|0|NULL|NULL|NULL|NULL\nActions\n" + body + "EndEvent\n";
}

plat::TStringList params(std::initializer_list<const char*> items) {
    plat::TStringList p;
    for (const char* i : items) p.Add(i);
    return p;
}

class SelectWorld : public ScriptWorld {
protected:
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    TStructure* city(int32_t region) {
        TStructure* c = nullptr;
        game->RegionCmns->GetCityOwner(region, &c);
        return c;
    }
    TGroup* groupIn(const char* t, int32_t region) {
        TFaction* f = tag(t);
        for (int32_t i = 0; i < f->GroupCount(); ++i)
            if (groupfacts::Region(*f->GetGroup(i)) == region) return f->GetGroup(i);
        return nullptr;
    }
    // A fresh engine's draw for the faction: the region list and the
    // selected region's UID.
    std::pair<std::vector<int32_t>, int32_t> draw(const char* t, const plat::TStringList& p,
                                                  bool loyalty = false, bool control = false) {
        TScriptEngine e(game);
        e.CurrentFaction = tag(t);
        e.SelectRegInArea(p, loyalty, control);
        return {e.RegionList.Values(), e.SelectedRegionUID()};
    }
};

}  // namespace

TEST_F(SelectWorld, SelectFactionByTagUidAndCommon) {
    TScriptEngine& e = engine();
    // "CMN": no faction, the flag on, neither the warning nor "selected".
    RunResult r = run("SelectFaction = KSH\nSelectFaction = CMN");
    EXPECT_EQ(e.CurrentFaction, nullptr);
    EXPECT_TRUE(e.NoFactionSelection);
    EXPECT_FALSE(hasLine(r.lines, "[WARNING]"));
    EXPECT_TRUE(hasLine(r.lines, "Line 0:  SelectFaction, selected: Keshan Horde"));
    // A known tag, then one naming nothing: no faction and the warning
    // with criteria 0.
    r = run("SelectFaction = ksh;ZZZ");
    EXPECT_EQ(e.CurrentFaction, nullptr);
    EXPECT_EQ(r.lines, std::vector<std::string>{
                           "Line 0:  [WARNING] SelectFaction, no faction selected, criteria:  0"});
    // By UID; an unknown UID ends the line at once with an error.
    r = run("SelectFaction = " + std::to_string(tag("ORV")->GetUID()) + ";4242");
    EXPECT_EQ(e.CurrentFaction, tag("ORV"));
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(r.lines, std::vector<std::string>{
                           "Line 0:  => SelectFaction, no faction selected, criteria:  4242"});
    r = run("SelectFaction");
    EXPECT_EQ(r.errors, 1);
}

TEST_F(SelectWorld, ReselectingKeepsTheSelectionSwitchingDoesNotUnlessTriggered) {
    TScriptEngine& e = engine();
    e.TriggeredMode = true;  // keeps the presets through the run
    TFaction* ksh = tag("KSH");
    e.CurrentFaction = ksh;
    e.SetSelectedRegion(ksh->Regions.Fetch(8, true));
    e.CurrentGroup = groupIn("KSH", 8);
    run("SelectFaction = KSH");
    EXPECT_EQ(e.SelectedRegionUID(), 8);
    EXPECT_NE(e.CurrentGroup, nullptr);
    // Triggered: the same region as the new faction's record.
    run("SelectFaction = TAM");
    EXPECT_EQ(e.SelectedRegion(), tag("TAM")->Regions.Fetch(8, false));
    EXPECT_EQ(e.CurrentGroup, nullptr);
    // A tag naming no faction leaves no region.
    run("SelectFaction = ZZZ");
    EXPECT_EQ(e.SelectedRegion(), nullptr);
    // Outside the triggered mode the region goes.
    e.TriggeredMode = false;
    run(inEvent("E1", "SelectFaction = KSH\nSelectRegion = 8\nSelectFaction = TAM\n"));
    EXPECT_EQ(e.SelectedRegion(), nullptr);
    EXPECT_EQ(e.CurrentFaction, tag("TAM"));
}

TEST_F(SelectWorld, SelectRegionModesAndRefusals) {
    TScriptEngine& e = engine();
    // No faction: the first is taken; the record becomes the selection.
    RunResult r = run(inEvent("E1", "SelectRegion = 3\n"));
    EXPECT_EQ(e.CurrentFaction, game->Factions->Get(0));
    EXPECT_EQ(e.SelectedRegionUID(), 3);
    EXPECT_TRUE(hasLine(r.lines, "selecting first faction"));
    EXPECT_TRUE(hasLine(r.lines, "selected (simple mode)"));
    // CondSkip: nothing while the list holds a region, the region when empty.
    r = run(inEvent("E2", "SelectFaction = KSH\nSelectRegion = 3\nSelectRegion = 5;CondSkip\n"));
    EXPECT_EQ(e.SelectedRegionUID(), 3);
    r = run(inEvent("E3", "SelectFaction = KSH\nSelectRegion = 5;CondSkip\n"));
    EXPECT_EQ(e.SelectedRegionUID(), 5);
    // A UID beyond the map, a word, too many parameters: errors, no change.
    for (const char* line : {"SelectRegion = 42", "SelectRegion = -1", "SelectRegion = $NOPE",
                             "SelectRegion = 3;a;b;c;d"}) {
        r = run(
            inEvent("E4", std::string("SelectFaction = KSH\nSelectRegion = 8\n") + line + "\n"));
        EXPECT_EQ(r.errors, 1) << line;
        EXPECT_EQ(e.SelectedRegionUID(), 8) << line;
        EXPECT_EQ(e.CurrentFaction->Regions.Fetch(42, false), nullptr);
    }
}

TEST_F(SelectWorld, SelectRegionNotEnemy) {
    TScriptEngine& e = engine();
    TFaction* ksh = tag("KSH");
    // ORV's city region is enemy-held for KSH only when they are at war:
    // find an enemy-held region of the fixture instead of assuming one.
    int32_t enemyHeld = -1;
    for (int32_t r = 0; r < 42 && enemyHeld < 0; ++r)
        if (mapfacts::IsLand(r) && ksh->Regions.Fetch(r, true)->IsEnemyControlled(true, false))
            enemyHeld = r;
    if (enemyHeld < 0) GTEST_SKIP() << "no enemy-held region in the demo game";
    const std::string uid = std::to_string(enemyHeld);
    run(inEvent("E1", "SelectFaction = KSH\nSelectRegion = 8\nSelectRegion = " + uid +
                          ";NotEnemy;NotAdj\n"));
    EXPECT_EQ(e.SelectedRegion(), nullptr);
    run(inEvent("E2", "SelectFaction = KSH\nSelectRegion = " + uid + ";NotEnemy\n"));
    if (e.SelectedRegion()) {
        EXPECT_FALSE(e.SelectedRegion()->IsEnemyControlled(true, false));
    }
}

TEST_F(SelectWorld, SelectRegionWithoutAnyFactionInTheGame) {
    TScriptEngine e(game);
    game->Factions->Clear();
    const RunResult r = runOn(e, inEvent("E1", "SelectRegion = 3\n"));
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(e.CurrentFaction, nullptr);
    EXPECT_EQ(e.SelectedRegion(), nullptr);
}

TEST_F(SelectWorld, AreaDrawOffersItsDomainOnlyAndNeverBlockedRegions) {
    // The western sea holds land regions 36 and 38 too.
    game->RegionCmns->Get(28)->BlockState = 1;
    const auto [list, chosen] = draw("KSH", params({"7"}));
    EXPECT_EQ(list, (std::vector<int32_t>{29, 30, 31, 35, 37}));
    EXPECT_NE(std::find(list.begin(), list.end(), chosen), list.end());
    // Called twice without clearing, the candidates are appended twice.
    TScriptEngine e(game);
    e.CurrentFaction = tag("KSH");
    e.SelectRegInArea(params({"3", "OwnedCities"}), false, false);
    e.SelectRegInArea(params({"3", "OwnedCities"}), false, false);
    EXPECT_EQ(e.RegionList.Values(), (std::vector<int32_t>{8, 8}));
    // CondSkip with a list: nothing more.
    e.SelectRegInArea(params({"3", "OwnedCities;CondSkip"}), false, false);
    EXPECT_EQ(e.RegionList.Count(), 2);
}

TEST_F(SelectWorld, AreaDrawRefusalsAndZeroWeights) {
    TScriptEngine e(game);
    EXPECT_EQ(e.SelectRegInArea(params({"3"}), false, false), 1);  // no faction
    e.CurrentFaction = tag("KSH");
    EXPECT_EQ(e.SelectRegInArea(params({}), false, false), 1);
    EXPECT_EQ(e.SelectRegInArea(params({"x"}), false, false), 1);
    EXPECT_EQ(e.SelectRegInArea(params({"999"}), false, false), 1);
    EXPECT_EQ(e.ReportLines.Count(), 4);
    // Every weight 0: nothing drawn, the candidate still listed.
    city(8)->Level = 0;
    EXPECT_EQ(e.SelectRegInArea(params({"3", "OwnedCities"}), false, false), 0);
    EXPECT_EQ(e.SelectedRegion(), nullptr);
    EXPECT_EQ(e.RegionList.Values(), std::vector<int32_t>{8});
    EXPECT_EQ(e.ReportLines.Lines().back(), "Line 0:  SelectRegInArea, no region selected");
}

TEST_F(SelectWorld, OwnedCitiesEmptyFirstPrefersUngarrisonedAndFallsBack) {
    const int32_t both = addArea({11, 19});
    const int32_t one = addArea({19});
    TGroup* g = groupIn("TAM", 19);
    ASSERT_NE(g, nullptr);
    const std::string p = "OwnedCitiesEmptyFirst";
    EXPECT_EQ(draw("TAM", params({std::to_string(both).c_str(), p.c_str()})).first,
              (std::vector<int32_t>{11, 19}));
    g->InStructure = 1;
    EXPECT_EQ(draw("TAM", params({std::to_string(both).c_str(), p.c_str()})).first,
              std::vector<int32_t>{11});
    // Every owned city garrisoned: the owned cities again.
    const auto [list, chosen] = draw("TAM", params({std::to_string(one).c_str(), p.c_str()}));
    EXPECT_EQ(list, std::vector<int32_t>{19});
    EXPECT_EQ(chosen, 19);
}

TEST_F(SelectWorld, SquaredWeightsUnderASeededGenerator) {
    const int32_t area = addArea({11, 19});
    city(11)->Level = 1;
    city(19)->Level = 3;
    const std::string a = std::to_string(area);
    // Weights 1:3 scale to 33:100, squared 1:9 to 11:100.
    for (const auto& [option, expected] :
         {std::pair{"OwnedCities", 33.0 / 133}, std::pair{"OwnedCities;Squared", 11.0 / 111}}) {
        RandomState().RandSeed = 12345;
        int hits = 0;
        constexpr int draws = 3000;
        for (int i = 0; i < draws; ++i)
            hits += draw("TAM", params({a.c_str(), option})).second == 11;
        EXPECT_NEAR(hits / double(draws), expected, 0.03) << option;
    }
}

TEST_F(SelectWorld, TheControlFlagDropsRegionsBelowTheBuildControl) {
    TFaction* ksh = tag("KSH");
    std::vector<int32_t> held;
    for (int32_t r : Areas().Get(3)->Values())
        if (ksh->Regions.Fetch(r, true)->GetAlliedControl() >= 50) held.push_back(r);
    ASSERT_FALSE(held.empty());
    ASSERT_LT(held.size(), 8u);
    // Without the flag: the area's eight regions but the blocked Frostholm.
    EXPECT_EQ(draw("KSH", params({"3"}), false, false).first.size(), 7u);
    const auto [list, chosen] = draw("KSH", params({"3"}), false, true);
    EXPECT_EQ(list, held);
    EXPECT_NE(std::find(held.begin(), held.end(), chosen), held.end());
}

TEST_F(SelectWorld, TheKeywordDrawsAsTheDirectCall) {
    RandomState().RandSeed = 777;
    const auto direct = draw("KSH", params({"3", "NotEnemy"}));
    RandomState().RandSeed = 777;
    TScriptEngine& e = engine();
    run(inEvent("E1", "SelectFaction = KSH\nSelRegFromArea = 3;NotEnemy\n"));
    EXPECT_EQ(e.SelectedRegionUID(), direct.second);
    EXPECT_EQ(e.RegionList.Values(), direct.first);
}

TEST_F(SelectWorld, SquaredObjectiveValuesDoNotWrap) {
    // Scripts set objective values without bound: squared, 2e9 stays the
    // largest weight instead of wrapping below the other's.
    TFaction* ksh = tag("KSH");
    ksh->SetObjective(8, 2000000000);
    ksh->SetObjective(7, 3);
    const auto [list, chosen] = draw("KSH", params({"3", "OwnedObjCities;Squared"}));
    EXPECT_EQ(list, (std::vector<int32_t>{7, 8}));
    EXPECT_EQ(chosen, 8);
}

TEST_F(SelectWorld, AFactionRaisingAUnitDrawsItsRegionThroughTheSelector) {
    constexpr int32_t ClanBand = 7;
    TFaction* tam = tag("TAM");
    TUnitDef& band = *UnitDefs().At(ClanBand);
    band.Area = addArea({11, 19});
    band.AltArea = -1;
    band.BuildRule = 0;  // an owned city above level 1
    city(11)->Level = 2;
    city(19)->Level = 2;
    // Room in the pool beside the bands already in the field.
    tam->SetForcePool(ClanBand, tam->GetUnitDefCount(ClanBand) + 5);
    ASSERT_EQ(tam->CanRecruitInRegion(11, band), 0);
    ASSERT_EQ(tam->CanRecruitInRegion(19, band), 0);
    // Without the selector the area's first region that passes.
    RegionSelectService().SelectRegInArea = nullptr;
    EXPECT_EQ(tam->ChooseBuildRegion(band), 11);
    InstallScriptService();
    std::set<int32_t> chosen;
    for (int32_t i = 0; i < 60; ++i) chosen.insert(tam->ChooseBuildRegion(band));
    EXPECT_EQ(chosen, (std::set<int32_t>{11, 19}));
    // No owned city left in the area: no region.
    city(11)->Level = 1;
    city(19)->Level = 1;
    TFaction::ClearBuildTestCaches();
    EXPECT_EQ(tam->ChooseBuildRegion(band), -1);
}

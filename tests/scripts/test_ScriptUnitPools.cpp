// Unit pools, unit type conversions and obsolete generations.
#include <gtest/gtest.h>

#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "gamedb/UUnitDef.h"
#include "scripts/StocksWorld.h"
#include "world/UArea.h"

using scripttest::hasLine;
using stockstest::StocksWorld;

namespace {

// The scripts below write these UIDs as plain numbers, so 15 and 16 in a command are Lancers and
// Warden. A change here has to be made in those strings too.
constexpr int32_t Riders = 0, Lancers = 15, Warden = 16, Levy = 19;

// The faction's units of the type on the map, with the region each
// stands in.
std::vector<std::pair<TUnit*, int32_t>> unitsOfType(TFaction& f, int32_t type) {
    // The pointers still belong to the groups. The tests take this list before a conversion and
    // read the same pointers after it, which works because a conversion changes the unit in place
    // and does not replace it.
    std::vector<std::pair<TUnit*, int32_t>> out;
    for (int32_t i = 0; i < f.Regions.Count(); ++i) {
        TRegion* r = f.Regions.Get(i);
        for (int32_t g = 0; g < r->Groups.Count(); ++g)
            for (int32_t u = 0; u < r->Groups.Get(g)->Count(); ++u)
                if (TUnit* unit = r->Groups.Get(g)->Get(u); unit->UnitType == type)
                    out.emplace_back(unit, r->UID);
    }
    return out;
}

}  // namespace

TEST_F(StocksWorld, UnitPool) {
    ASSERT_TRUE(loaded);
    // The cases count from a pool of 2: a change of 0 must leave 2, while -3 would give -1, so the
    // pair is removed and the report shows 0 instead of the negative sum.
    auto reset = [](StocksWorld& w) { w.ksh()->SetForcePool(Lancers, 2); };
    const std::vector<stockstest::Case> cases = {
        {"a change of 0 does nothing and says nothing", nullptr,
         "SelectFaction = KSH\nChangeUnitPool = 15; 0", 0, nullptr,
         [](StocksWorld& w) { return w.ksh()->ForcePool.GetValue(Lancers) == 2; }},
        {"a drop below 1 removes the pair, the report shows 0", nullptr,
         "SelectFaction = KSH\nChangeUnitPool = 15; -3", 0,
         "New Force Pool for unit (UID/Name) is 15 Keshan Lancer Host 0",
         [](StocksWorld& w) { return !w.ksh()->ForcePool.ContainsKey(Lancers); }},
        {"an alias that did not resolve", nullptr, "SelectFaction = KSH\nChangeUnitPool = $Foo; 2",
         1, "the UnitDef UID given is either negative or above the units definitions UID.  -1",
         nullptr},
        {"no faction", nullptr, "ChangeUnitPool = 15; 2", 1,
         "=> ChangeUnitPool command, no faction selected", nullptr},
    };
    stockstest::runCases(*this, cases, reset);
    // Inside a triggered run the unknown definition is only a warning.
    eng().TriggeredMode = true;
    const auto r = act("SelectFaction = KSH\nChangeUnitPool = $Foo; 2");
    // Put back before the checks, because the flag sits on the engine and would change how later
    // runs treat errors.
    eng().TriggeredMode = false;
    // The same command counted one error in the untriggered case above.
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "[Warning] ChangeUnitPool command, the current faction don't"));
}

TEST_F(StocksWorld, UnitTypeOnTheMapAndInThePool) {
    ASSERT_TRUE(loaded);
    TFaction& k = *ksh();
    const auto riders = unitsOfType(k, Riders);
    // Two are needed: front() gets a name of its own and back() keeps the definition's name.
    ASSERT_GE(riders.size(), 2u);
    // One rider carries a name of its own; the others the definition's.
    TUnit* named = riders.front().first;
    named->Name = "Wind of Oltun";
    // Starts at 1 to leave the named unit alone. A name equal to the old definition's is replaced
    // by the new definition's name on conversion, while any other name is kept; both outcomes are
    // checked below.
    for (size_t i = 1; i < riders.size(); ++i) riders[i].first->Name = UnitDefs().At(Riders)->Name;
    k.SetForcePool(Riders, 4);
    // Warden already has a pair, so the conversion has to add to it and not overwrite it.
    k.SetForcePool(Warden, 1);
    k.SetAIPoolRatio(Riders, 40);

    // OnMap converts the units standing in the regions and InFP the force pool; given together,
    // one command does both.
    auto r = act("SelectFaction = KSH\nChangeUnitType = 0; 16; OnMap; InFP");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(unitsOfType(k, Riders).empty());
    EXPECT_EQ(named->UnitType, Warden);
    EXPECT_EQ(named->Name, "Wind of Oltun");
    EXPECT_EQ(riders.back().first->Name, "Keshan Steppe Warden");
    EXPECT_TRUE(hasLine(r.lines, "Unit: Wind of Oltun of type 0 converted to type 16"));
    EXPECT_TRUE(hasLine(r.lines, "Force Pool conversion of 0 Keshan Horde Riders to 16"));
    EXPECT_FALSE(k.ForcePool.ContainsKey(Riders));
    // The 4 Riders join the 1 Warden already in the pool, 4 + 1 = 5, and the old pair is gone
    // instead of staying at 0.
    EXPECT_EQ(k.ForcePool.GetValue(Warden), 5);
    EXPECT_EQ(k.GetAIPoolRatios().GetValue(Warden), 40);  // the ratio goes along
    // The last unit converted and its group are selected.
    EXPECT_EQ(eng().CurrentUnit, riders.back().first);
    // back() is the last unit in region, group and unit order, so this also holds the conversion
    // to that order.
    EXPECT_EQ(eng().CurrentGroup, riders.back().first->GetGroup());

    // Back again, only in an area holding one of the regions.
    const int32_t region = riders.front().second;
    auto area = std::make_unique<TArea>();
    area->Add(region);
    const int32_t areaUID = Areas().Add(std::move(area));
    // The move has emptied the local pointer, so the UID is written through the list. It must
    // equal the index, since the script names the area by that number.
    Areas().Get(areaUID)->UID = areaUID;
    r = act("SelectFaction = KSH\nChangeUnitType = 16; 0; OnMap; AREA " + std::to_string(areaUID));
    EXPECT_EQ(r.errors, 0);
    // The regions were noted before the first conversion, and converting does not move units.
    // Riders from the chosen region are back at 0, the others still at 16.
    for (const auto& [unit, where] : riders) EXPECT_EQ(unit->UnitType, where == region ? 0 : 16);
    // Written without the blank the area reads as 0, which holds none of them.
    r = act("SelectFaction = KSH\nChangeUnitType = 16; 0; OnMap; AREA_" + std::to_string(areaUID));
    EXPECT_EQ(r.errors, 0);
}

TEST_F(StocksWorld, UnitTypeErrors) {
    ASSERT_TRUE(loaded);
    // The checks for an empty Warden list also need a faction that starts with no Warden on the
    // map.
    const std::vector<stockstest::Case> cases = {
        {"neither InFP nor OnMap", nullptr, "SelectFaction = KSH\nChangeUnitType = 0; 16", 1,
         "Must be either InFp or OnMap, or both.",
         [](StocksWorld& w) { return unitsOfType(*w.ksh(), Warden).empty(); }},
        {"REG without a region converts nothing", nullptr,
         "SelectFaction = KSH\nChangeUnitType = 0; 16; OnMap; REG", 1, "no region selected.",
         [](StocksWorld& w) { return unitsOfType(*w.ksh(), Warden).empty(); }},
        {"REG without a region and no option count two", nullptr,
         "SelectFaction = KSH\nChangeUnitType = 0; 16; REG", 2, nullptr, nullptr},
        {"an unknown old definition only warns", nullptr,
         "SelectFaction = KSH\nChangeUnitType = x; 16; OnMap", 0, "such (old) unit", nullptr},
        {"an unknown new definition only warns", nullptr,
         "SelectFaction = KSH\nChangeUnitType = 0; 999; OnMap", 0, "such (new) unit", nullptr},
        {"InFP without a pool pair writes nothing", nullptr,
         "SelectFaction = KSH\nChangeUnitType = 19; 16; InFP", 0, nullptr, nullptr},
        {"six parameters", nullptr, "SelectFaction = KSH\nChangeUnitType = 0;1;2;3;4;5", 1,
         "need to have from 2 to 6 parameters", nullptr},
    };
    stockstest::runCases(*this, cases);
    (void)Levy;
}

TEST_F(StocksWorld, UnitTypeByGeneration) {
    ASSERT_TRUE(loaded);
    TFaction& k = *ksh();
    TUnitDef& riders = *UnitDefs().At(Riders);
    riders.PoolGeneration = "Gen1";
    // Three different targets, so the type a unit ends up with shows which upgrade path was taken.
    riders.TechAutoUpg = Lancers;
    riders.TechUpgAlt = Warden;
    riders.TrainAutoUpg = Levy;
    UnitDefs().At(Levy)->PoolGeneration = "Gen1";  // no target on either path: stays
    const auto before = unitsOfType(k, Riders);
    ASSERT_FALSE(before.empty());
    k.SetForcePool(Riders, 3);
    // With Levy at 2 a wrong path would show: following the training target would raise it to 5
    // and leave Warden at 1.
    k.SetForcePool(Levy, 2);
    k.SetForcePool(Warden, 1);
    auto r = act("SelectFaction = KSH\nChangeUnitTypeByGen = Gen1;TechUpgAlt;OnMap;InFP");
    EXPECT_EQ(r.errors, 0);
    for (const auto& [unit, where] : before) EXPECT_EQ(unit->UnitType, Warden);
    // The pool follows the same path as the map (not the training path).
    EXPECT_EQ(k.ForcePool.GetValue(Warden), 4);
    EXPECT_EQ(k.ForcePool.GetValue(Levy), 2);
    EXPECT_TRUE(hasLine(r.lines, "units were found in FP and converted Gen1"));
    // Any other path text takes the technological upgrade; case counts in
    // the generation.
    UnitDefs().At(Warden)->PoolGeneration = "Gen2";
    // Warden now needs a target of its own, as the units converted above are the ones to be
    // upgraded next.
    UnitDefs().At(Warden)->TechAutoUpg = Lancers;
    // The tag differs from Gen2 by its first letter alone, so nothing matches and no conversion is
    // reported.
    r = act("SelectFaction = KSH\nChangeUnitTypeByGen = gen2; Tech; OnMap; InFP");
    EXPECT_FALSE(hasLine(r.lines, "converted"));
    r = act("SelectFaction = KSH\nChangeUnitTypeByGen = Gen2; Tech; OnMap; InFP");
    for (const auto& [unit, where] : before) EXPECT_EQ(unit->UnitType, Lancers);
    // All 4 Wardens of the pool move on, which shows that the lower-case run before had taken none
    // of them.
    EXPECT_EQ(k.ForcePool.GetValue(Lancers), 4);
}

TEST_F(StocksWorld, ObsoleteGenerations) {
    ASSERT_TRUE(loaded);
    TFaction& k = *ksh();
    // Gen12 comes before Gen1, so that a search for Gen1 inside the stored text would already find
    // something. The last command gives two tags at once, and both must be stored.
    auto r =
        act("SelectFaction = KSH\nObsoleteModelGen = Gen12\nObsoleteModelGen = Gen1\n"
            "ObsoleteStrucGen = Old;Older");
    EXPECT_EQ(r.errors, 0);
    // Whole tags: Gen1 is not part of Gen12.
    EXPECT_TRUE(k.IsObsoleteModelGen("Gen12"));
    EXPECT_TRUE(k.IsObsoleteModelGen("Gen1"));
    EXPECT_TRUE(k.IsObsoleteStrucGen("Old"));
    EXPECT_TRUE(k.IsObsoleteStrucGen("Older"));
    // The faction selected in the first run does not carry over to this one, so the command finds
    // none.
    r = act("ObsoleteStrucGen = X");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> ObsoleteStrucGen command, no faction selected"));
}

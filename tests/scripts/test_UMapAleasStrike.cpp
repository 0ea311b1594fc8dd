// A map hazard striking the groups of a region: odds, losses, limits,
// messages, clean-up and the checks of its region numbers.
#include "foundation/UGlobProc.h"
#include "gamedb/GameDbTest.h"
#include "scripts/HazardWorld.h"
#include "scripts/ScriptHarness.h"

using gamedbtest::logLine;
using namespace hazardtest;

class MapAleaStrikeTest : public gamedbtest::GameDbTest {
protected:
    // Every element of the group, in order.
    static std::vector<TSubUnit*> elements(TGroup* g) {
        g->BuildSubUnitList();
        return g->SubUnitList();
    }
    static int32_t supplyOf(TGroup* g, int index = 0) { return elements(g)[index]->Supply; }
    // Elements whose supply fell: the hazards below take half of it.
    int countStruck() {
        int n = 0;
        for (int32_t r = 0; r < HazardWorld::RegionCount; ++r)
            for (int32_t i = 0; i < world.groupsIn(r).Count(); ++i)
                for (TSubUnit* su : elements(world.groupsIn(r).Get(i)))
                    if (su->Supply < 20) ++n;
        return n;
    }
    // A hazard taking half of the supply of every element it strikes.
    TMapAleaDef& halfSupply(int32_t regionProba = 100) {
        TMapAleaDef& d = world.addDef();
        d.RegionProba = regionProba;
        d.Effect_SupLossPerc = 50;
        return d;
    }

    HazardWorld world;
};

// The roll of every group, last first, against RegionProba plus the change
// per element of the region minus the group's protection, replayed on the
// same seed: four more draws follow for each element struck (cohesion,
// hits, supply, fixing).
TEST_F(MapAleaStrikeTest, StrikesWithThePartsOddsUnderASeededGenerator) {
    TMapAleaDef& d = halfSupply(30);
    d.RgnProbaChgPerSU = 75;  // + 0.75 % per element
    TFaction* ksh = world.addFaction("KSH");
    std::vector<TGroup*> groups;
    for (int i = 0; i < 40; ++i)
        groups.push_back(world.addGroup(ksh, 2, {i % 5 == 0 ? Surgeons : Infantry}));
    groups.push_back(world.addGroup(ksh, 2, {General}));  // not counted in E
    TMapAlea& entry = world.addEntry(-1, 0);

    const uint32_t seed = 20240611u;
    RandomState().RandSeed = seed;
    entry.ApplyEffects(2, nullptr);

    RandomState().RandSeed = seed;
    const int32_t elementsInRegion = 40;
    const int64_t base = 30 + RoundHalfEven(75.0 * elementsInRegion / 100.0);
    int struck = 0;
    for (size_t i = groups.size(); i-- > 0;) {
        const int64_t protection = groups[i]->GetAttributeValueSum("*ProtectMapAlea0*");
        const bool hit = base - protection >= Dice(100);
        if (hit) {
            for (int k = 0; k < 4; ++k) Dice(100);
            ++struck;
        }
        EXPECT_EQ(supplyOf(groups[i]), hit ? 10 : 20) << "group " << i;
    }
    EXPECT_GT(struck, 5);
    EXPECT_LT(struck, 35);
    EXPECT_TRUE(problems().empty());
}

TEST_F(MapAleaStrikeTest, ProtectionAtTheChanceMeansNeverStruck) {
    halfSupply(60);
    TFaction* orv = world.addFaction("ORV");
    for (int i = 0; i < 10; ++i) world.addGroup(orv, 3, {Surgeons, Infantry});
    TMapAlea& entry = world.addEntry(-1, 0);
    for (uint32_t seed : {1u, 77u, 4242u}) {
        RandomState().RandSeed = seed;
        entry.ApplyEffects(3, nullptr);
    }
    EXPECT_EQ(countStruck(), 0);
}

// No more than Effect_MaxOccurs elements in one pass (not one more).
TEST_F(MapAleaStrikeTest, StopsAtMaxOccurs) {
    for (int32_t maxOccurs : {0, 1, 2, 4, 9999}) {
        SCOPED_TRACE(maxOccurs);
        for (int32_t i = 0; i < HazardWorld::RegionCount; ++i) world.clearGroupsIn(i);
        TMapAleaDef& d = halfSupply();
        d.Effect_MaxOccurs = maxOccurs;
        TFaction* f = world.addFaction("F" + std::to_string(maxOccurs));
        world.addGroup(f, 4, {Infantry, Infantry, Infantry});
        world.addGroup(f, 4, {Infantry, Infantry});
        world.addEntry(-1, d.UID).ApplyEffects(4, nullptr);
        EXPECT_EQ(countStruck(), std::min(maxOccurs, 5));
    }
}

TEST_F(MapAleaStrikeTest, ExposureFollowsTheElementAttribute) {
    TMapAleaDef& d = halfSupply();
    TFaction* tam = world.addFaction("TAM");
    TGroup* g = world.addGroup(tam, 5, {Infantry, Rangers, FenDwellers, Lowlanders});
    world.addEntry(-1, 0).ApplyEffects(5, nullptr);
    // Full, 60 %, none, 150 % of the 10 points of loss.
    EXPECT_EQ(supplyOf(g, 0), 10);
    EXPECT_EQ(supplyOf(g, 1), 14);
    EXPECT_EQ(supplyOf(g, 2), 20);
    EXPECT_EQ(supplyOf(g, 3), 5);

    // Only elements that carry the attribute, when the hazard says so.
    d.Effect_OnlyIfAttrib = true;
    TGroup* h = world.addGroup(tam, 6, {Infantry, Rangers});
    world.addEntry(-1, 0).ApplyEffects(6, nullptr);
    EXPECT_EQ(supplyOf(h, 0), 20);
    EXPECT_EQ(supplyOf(h, 1), 14);
}

TEST_F(MapAleaStrikeTest, SupplyNeverFallsBelowZero) {
    TMapAleaDef& d = halfSupply();
    d.Effect_SupLossPerc = 150;
    TGroup* g = world.addGroup(world.addFaction("VES"), 2, {Infantry, Lowlanders});
    world.addEntry(-1, 0).ApplyEffects(2, nullptr);
    EXPECT_EQ(supplyOf(g, 0), 0);
    EXPECT_EQ(supplyOf(g, 1), 0);
}

// An AI faction takes a share of the cohesion, hit and supply losses by its
// level, but the whole fixing.
TEST_F(MapAleaStrikeTest, AILevelScalesLossesButNotFixing) {
    TMapAleaDef& d = world.addDef();
    d.Effect_CohLossPerc = 50;
    d.Effect_HitLossPerc = 100;
    d.Effect_SupLossPerc = 50;
    d.Effect_LockDuration = 4;
    struct Case {
        int32_t level;
        int32_t cohesion, hits, supply;
    } cases[] = {{0, 20, 1, 10}, {1, 20, 1, 10}, {2, 30, 5, 15}, {3, 34, 7, 17}, {4, 37, 0, 0}};
    // Level 4: 40 x 0.5 x 0.15 = 3; the hit and supply losses, 1.5 each,
    // round either way, so only their bounds are fixed below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TFaction* f = world.addFaction("L" + std::to_string(c.level), c.level);
        TGroup* g = world.addGroup(f, 7, {Infantry});
        world.addEntry(-1, 0).ApplyEffects(7, g);
        TSubUnit* su = elements(g)[0];
        EXPECT_EQ(su->Cohesion, c.cohesion);
        if (c.level == 4) {
            EXPECT_TRUE(su->Hits == 8 || su->Hits == 9);
            EXPECT_TRUE(su->Supply == 18 || su->Supply == 19);
        } else {
            EXPECT_EQ(su->Hits, c.hits);
            EXPECT_EQ(su->Supply, c.supply);
        }
        EXPECT_EQ(g->Get(0)->Fixing, 4);
    }
}

TEST_F(MapAleaStrikeTest, FixingKeepsLongerAndNegativeCounters) {
    TMapAleaDef& d = world.addDef();
    d.Effect_LockDuration = 3;
    TFaction* f = world.addFaction("KSH");
    TGroup* g = world.addGroup(f, 1, {Infantry});
    TUnit* longer = world.addUnit(g, Infantry);
    TUnit* pinned = world.addUnit(g, Infantry);
    longer->Fixing = 5;
    pinned->Fixing = -1;
    world.addEntry(-1, 0).ApplyEffects(1, nullptr);
    EXPECT_EQ(g->Get(0)->Fixing, 3);
    EXPECT_EQ(longer->Fixing, 5);
    EXPECT_EQ(pinned->Fixing, -1);
}

TEST_F(MapAleaStrikeTest, ForbiddenRegionSparesAIGroupsOnly) {
    halfSupply();
    TFaction* ai = world.addFaction("ORV", 2);
    TFaction* human = world.addFaction("VES", 0);
    ai->AIGuide.SetLocalInterest(3, 1);
    human->AIGuide.SetLocalInterest(3, 1);
    TGroup* spared = world.addGroup(ai, 3, {Infantry});
    TGroup* hit = world.addGroup(human, 3, {Infantry});
    world.addEntry(-1, 0).ApplyEffects(3, nullptr);
    EXPECT_EQ(supplyOf(spared), 20);
    EXPECT_EQ(supplyOf(hit), 10);
    EXPECT_TRUE(log.contains("is spared any effect, as the region is forbidden for AI."));

    Settings().aiLocalInterestMoveCost = false;
    world.addEntry(-1, 0).ApplyEffects(3, spared);
    EXPECT_EQ(supplyOf(spared), 15);  // half the loss at AI level 2
}

TEST_F(MapAleaStrikeTest, KilledUnitsAndEmptiedGroupsAreCleanedUp) {
    TMapAleaDef& d = world.addDef();
    d.Effect_HitLossPerc = 100;
    d.Effect_CanKill = true;
    TFaction* ksh = world.addFaction("KSH");
    TGroup* led = world.addGroup(ksh, 2, {Infantry});
    world.addUnit(led, General);
    TGroup* doomed = world.addGroup(ksh, 2, {Infantry});
    const std::string doomedName = doomed->GetName();
    world.addEntry(-1, 0).ApplyEffects(2, nullptr);

    // The leader keeps a hit; the line infantry is gone, and with it the
    // group made of it alone.
    ASSERT_EQ(world.groupsIn(2).Count(), 1);
    EXPECT_EQ(world.groupsIn(2).Get(0), led);
    EXPECT_EQ(ksh->GroupCount(), 1);
    ASSERT_EQ(led->Count(), 1);
    EXPECT_EQ(elements(led)[0]->Hits, 1);
    EXPECT_EQ(ksh->LossCause, 6);
    EXPECT_EQ(ksh->Losses.Count(), 0);
    // Both losses are reported as land losses to the weather (kind 153).
    ASSERT_EQ(ksh->Events.Count(), 2);
    EXPECT_EQ(ksh->Events.Get(0)->Kind, 153);
    EXPECT_EQ(ksh->Events.Get(0)->Name1, "Line infantry");
    EXPECT_EQ(ksh->Events.Get(0)->Name2, doomedName);  // the last group is struck first
    EXPECT_EQ(ksh->Events.Get(1)->Name2, led->GetName());
    EXPECT_EQ(ksh->Events.Get(1)->RegionUID, 2);

    // Without the right to kill, hits stop at 1.
    d.Effect_CanKill = false;
    TGroup* tough = world.addGroup(ksh, 2, {Infantry});
    world.addEntry(-1, 0).ApplyEffects(2, tough);
    EXPECT_EQ(elements(tough)[0]->Hits, 1);
    EXPECT_EQ(tough->Count(), 1);
}

TEST_F(MapAleaStrikeTest, OneMessagePerGroupAndOnlyWhenSomethingChanged) {
    TMapAleaDef& d = halfSupply();
    d.Effect_UnitDesc = "strHazSteppeFeverUnit";
    TFaction* f = world.addFaction("TAM");
    TGroup* g = world.addGroup(f, 1, {Infantry, Infantry, Rangers});
    world.addEntry(-1, 0).ApplyEffects(1, nullptr);
    ASSERT_EQ(f->Events.Count(), 1);
    const TGameEvent* e = f->Events.Get(0);
    EXPECT_EQ(e->Kind, 193);  // a plain text message of category 2
    EXPECT_EQ(e->Title, "strHazSteppeFeverUnit");
    EXPECT_EQ(e->RegionUID, 1);
    EXPECT_EQ(e->Marker1, g->GetName());
    EXPECT_EQ(e->Marker2, "Ashmere");
    EXPECT_EQ(e->Marker3, "");

    // Nothing lost: no message.
    d.Effect_SupLossPerc = 0;
    world.addEntry(-1, 0).ApplyEffects(1, nullptr);
    EXPECT_EQ(f->Events.Count(), 1);
    // No title: no message whatever the losses.
    d.Effect_SupLossPerc = 50;
    d.Effect_UnitDesc.clear();
    world.addEntry(-1, 0).ApplyEffects(1, nullptr);
    EXPECT_EQ(f->Events.Count(), 1);
    EXPECT_EQ(supplyOf(g), 5);
}

TEST_F(MapAleaStrikeTest, WeatherSwitchesAndElementThreshold) {
    TFaction* f = world.addFaction("KSH");
    struct Case {
        int32_t weather, minWeather, maxWeather, minSU;
        bool disabled;
        bool struck;
    } cases[] = {
        {0, -1, 99, 0, false, true},  {3, -1, 2, 0, false, false}, {3, -1, -1, 0, false, true},
        {0, 1, 99, 0, false, false},  {2, 1, 2, 0, false, true},   {0, -1, 99, 0, true, false},
        {0, -1, 99, 5, false, false}, {0, -1, 99, 4, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        TMapAleaDef& d = halfSupply();
        d.MinWeather = c.minWeather;
        d.MaxWeather = c.maxWeather;
        d.MinSUTrigger = c.minSU;
        world.clearGroupsIn(4);
        TGroup* g = world.addGroup(f, 4, {Infantry, Infantry, Infantry, Infantry});
        world.addGroup(f, 4, {General});  // lone leaders do not count
        world.game.Weather->SetWeather(4, c.weather);
        TMapAlea& entry = world.addEntry(-1, d.UID);
        entry.SetActiveIn(4, !c.disabled);
        entry.ApplyEffects(4, nullptr);
        EXPECT_EQ(supplyOf(g), c.struck ? 10 : 20);
    }
}

TEST_F(MapAleaStrikeTest, AreaRegionsAreCheckedBeforeUse) {
    halfSupply();
    TFaction* f = world.addFaction("ORV");
    TGroup* a = world.addGroup(f, 2, {Infantry});
    TGroup* b = world.addGroup(f, 5, {Infantry});
    TGroup* outside = world.addGroup(f, 6, {Infantry});
    const int32_t area = world.addArea("Tarsk marches", {2, 99, -4, 5});
    world.addEntry(area, 0).ApplyEffects(-1, nullptr);
    EXPECT_EQ(supplyOf(a), 10);
    EXPECT_EQ(supplyOf(b), 10);
    EXPECT_EQ(supplyOf(outside), 20);
    EXPECT_EQ(problems(),
              (std::vector<std::string>{
                  logLine(2, {"TMapAlea.ApplyEffects", "Erroneous Region UID", "99"}),
                  logLine(2, {"TMapAlea.ApplyEffects", "Erroneous Region UID", "-4"})}));

    log.clear();
    world.addEntry(area + 1, 0).ApplyEffects(-1, nullptr);
    world.addEntry(2, 0).ApplyEffects(-5, nullptr);
    world.addEntry(2, 0).ApplyEffects(HazardWorld::RegionCount, nullptr);
    Settings().sysErroneousZero = true;
    world.addEntry(2, 0).ApplyEffects(0, nullptr);
    EXPECT_EQ(problems(), (std::vector<std::string>{
                              logLine(2, {"TMapAlea.ApplyEffects", "Erroneous Area UID", "1"}),
                              logLine(2, {"TMapAlea.ApplyEffects", "Erroneous Region UID", "-5"}),
                              logLine(2, {"TMapAlea.ApplyEffects", "Erroneous Region UID", "8"}),
                              logLine(2, {"TMapAlea.ApplyEffects", "Erroneous Region UID", "0"})}));
    EXPECT_EQ(supplyOf(a), 10);

    // A negative area stands for the whole map.
    world.addEntry(-2, 0).ApplyEffects(-1, nullptr);
    EXPECT_EQ(supplyOf(a), 5);
    EXPECT_EQ(supplyOf(outside), 10);
}

// A pass over many regions reads the attributes by model: the element's
// exposure and the group's protection come out the same in every region,
// letter case ignored, and a hazard whose attributes no model carries
// strikes every element in full.
TEST_F(MapAleaStrikeTest, AWholeMapPassReadsEveryModelsAttributes) {
    halfSupply();
    halfSupply();
    TFaction* f = world.addFaction("VES");
    std::vector<TGroup*> mixed;
    for (int32_t r : {2, 5})
        mixed.push_back(world.addGroup(f, r, {Infantry, Rangers, FenDwellers, Lowlanders}));
    TGroup* guarded = world.addGroup(f, 5, {Surgeons, Surgeons, Infantry});

    world.addEntry(-2, 0).ApplyEffects(-1, nullptr);
    for (TGroup* g : mixed) {
        EXPECT_EQ(supplyOf(g, 0), 10);
        EXPECT_EQ(supplyOf(g, 1), 14);
        EXPECT_EQ(supplyOf(g, 2), 20);
        EXPECT_EQ(supplyOf(g, 3), 5);
    }
    for (int32_t e = 0; e < 3; ++e) EXPECT_EQ(supplyOf(guarded, e), 20);

    world.addEntry(-2, 1).ApplyEffects(-1, nullptr);
    for (int32_t e = 0; e < 3; ++e) EXPECT_EQ(supplyOf(guarded, e), 10);
    EXPECT_EQ(supplyOf(mixed[0], 2), 10);
    EXPECT_TRUE(problems().empty());
}

// A script run for one group may remove other groups of the region while
// the strike walks them: the walk goes on over what is left, striking each
// group once.
TEST_F(MapAleaStrikeTest, ScriptsRemovingGroupsDuringTheWalk) {
    TMapAleaDef& d = halfSupply();
    d.Effect_ScriptFileName = "Hazards.sct";
    d.Effect_ScriptName = "Purge";
    TFaction* f = world.addFaction("VES");
    std::vector<TGroup*> g;
    for (int i = 0; i < 5; ++i) g.push_back(world.addGroup(f, 3, {Infantry}));
    TGroup* suicidal = nullptr;
    // The event's action line stands for a removal the scripts will make.
    scripttest::writeEventFile(tmp.path(), "Hazards.sct",
                               "StartEvent = Purge|999|0|NULL|NULL|NULL|NULL\n"
                               "Actions\nRemoveCuUnit = x\nEndEvent\n");
    ScriptDispatchHook() = [&](TScriptEngine& e, const TKeywordRow& row) {
        if (std::string(row.Name) != "RemoveCuUnit") return;
        EXPECT_TRUE(e.TriggeredMode);
        if (e.CurrentGroup == g[4]) {
            f->KillGroup(g[0], false);
            f->KillGroup(g[1], false);
        }
        if (e.CurrentGroup == suicidal) {
            TGroup* self = suicidal;
            suicidal = nullptr;
            f->KillGroup(self, false);
        }
    };
    world.addEntry(-1, 0).ApplyEffects(3, nullptr);
    ASSERT_EQ(world.groupsIn(3).Count(), 3);
    for (int i = 2; i < 5; ++i) EXPECT_EQ(supplyOf(g[i]), 10) << i;

    // The script removes the very group it runs for.
    suicidal = g[3];
    world.addEntry(-1, 0).ApplyEffects(3, nullptr);
    ASSERT_EQ(world.groupsIn(3).Count(), 2);
    EXPECT_EQ(supplyOf(g[2]), 5);
    EXPECT_EQ(supplyOf(g[4]), 5);
    EXPECT_TRUE(problems().empty());
}

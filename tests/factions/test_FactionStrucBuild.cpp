// Structure building: the refusal codes of the build test over the demo
// structures, the pool and its moves, the cost rules (production-site
// surcharge, the 25 % floor, the terrain reference), the ranking of
// building sites and the switching of structures.
#include <gtest/gtest.h>

#include "foundation/UAssetRecords.h"
#include "gamedb/UMerchandise.h"
#include "world/RegionWorld.h"

namespace {

using regiontest::City;
using regiontest::Depot;
using regiontest::GrainFields;
using regiontest::Harbour;
using regiontest::Stockade;

enum : int32_t {
    TimberCamp = 5,
    HorseRanch = 6,  // needs the resource 24
    Ironworks = 7,   // production site needing a city of level 2
    TradingPost = 8  // of sub-kind 4: neither production nor depot
};

class StrucBuild : public regiontest::RegionWorld {
protected:
    StrucBuild() {
        table().Build(RegionCount);
        f = addFaction("KSH");
        other = addFaction("ORV");
        for (int32_t r = 0; r < RegionCount; ++r) {
            common(r).Development = 50;
            common(r).PopPeasants = 100;
            common(r).PopWorkers = 100;
        }
    }
    const TStrucDef* def(int32_t uid) { return StrucDefs().At(uid); }
    int32_t test(int32_t region, int32_t uid, bool rules) {
        return f->CanBuildStruc(region, nullptr, false, rules, def(uid));
    }
    TFaction* f = nullptr;
    TFaction* other = nullptr;
};

}  // namespace

TEST_F(StrucBuild, RefusalCodes) {
    struct Case {
        const char* what;
        int32_t region, strucDef;
        bool rules;
        int32_t code;
    };
    // Region 1: blocked; region 2: development 5; region 3: already a city;
    // region 4: no peasants nor workers; region 5: development 101.
    common(1).BlockState = 1;
    common(2).Development = 5;
    common(4).PopPeasants = common(4).PopWorkers = 0;
    common(5).Development = 101;
    addStructure(f, 3, City, 1);
    table().Update(3, 16);
    const Case cases[] = {
        {"grain fields on open land", 0, GrainFields, true, 0},
        {"harbour away from the coast", 0, Harbour, true, 20},
        {"the same without the rules", 0, Harbour, false, 0},
        {"blocked region", 1, Stockade, true, 3},
        {"blocked region, rules off", 1, Stockade, false, 0},
        {"below the development minimum", 2, GrainFields, true, 24},
        {"minimum ignored without rules", 2, GrainFields, false, 0},
        {"a second city", 3, City, true, 21},
        {"a second city without rules", 3, City, false, 21},
        {"ironworks without a city", 0, Ironworks, true, 4},
        {"ironworks beside a city of level 1", 3, Ironworks, true, 4},
        {"no one to work the fields", 4, GrainFields, true, 18},
        {"above the development maximum", 5, Stockade, false, 23},
    };
    for (const Case& c : cases) EXPECT_EQ(test(c.region, c.strucDef, c.rules), c.code) << c.what;

    // A faction whose block is being read refuses nothing.
    f->Loading = true;
    EXPECT_EQ(test(0, Harbour, true), 0);
    f->Loading = false;

    // Economy mode 2: the pool decides.
    Settings().rulEconomyMode = 2;
    EXPECT_EQ(test(0, GrainFields, true), 1);
    f->ChangeStrucPool(GrainFields, 2);
    EXPECT_EQ(test(0, GrainFields, true), 0);
    EXPECT_EQ(f->GetStrucAvailable(*def(GrainFields), false), 2);
    f->ChangeStrucPool(GrainFields, 997);
    EXPECT_EQ(f->GetStrucAvailable(*def(GrainFields), false), 999);
}

TEST_F(StrucBuild, CostRules) {
    TAssets cost;
    f->GetStrucBuildCost(*def(GrainFields), 0, cost, true);
    EXPECT_EQ(cost.Money, 50);
    // Five grain fields counted: a sixth costs 20 % more, a seventh 40 %.
    for (int32_t i = 0; i < 5; ++i) addStructure(f, 0, GrainFields);
    f->RefreshStrucCounts();
    f->GetStrucBuildCost(*def(GrainFields), 0, cost, true);
    EXPECT_EQ(cost.Money, 60);
    f->GetStrucBuildCost(*def(GrainFields), 0, cost, false);
    EXPECT_EQ(cost.Money, 50);
    addStructure(f, 0, GrainFields);
    f->RefreshStrucCounts();
    f->GetStrucBuildCost(*def(GrainFields), 0, cost, true);
    EXPECT_EQ(cost.Money, 70);
    // The percentage never falls below 25.
    f->FM_SetFacModValue(200, def(Stockade)->Family, -500);
    f->GetStrucBuildCost(*def(Stockade), 0, cost, true);
    EXPECT_EQ(cost.Money, 15);
}

TEST_F(StrucBuild, CreateAndFind) {
    const TStrucDef& d = *def(GrainFields);
    TStructure* s = f->CreateStructure(d, 0, "Barley Rows", false, true, 100, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(f->FindStructure(s->UID), s);
    EXPECT_EQ(s->Level, 2);
    EXPECT_EQ(f->GetStrucCount(d, false, true), 1);
    // Refused by the rules: nothing is made.
    common(2).Development = 5;
    EXPECT_EQ(f->CreateStructure(d, 2, "Dry Rows", false, true, 100, 1), nullptr);
    EXPECT_EQ(f->FindStructure(-5), nullptr);
}

TEST_F(StrucBuild, CityScapeLeavesOutHarbours) {
    EXPECT_FALSE(table().HasCityScapeStruc(0));
    addStructure(f, 0, Harbour);
    table().Update(0, 16);
    ASSERT_TRUE(def(Harbour)->InCityScape);
    EXPECT_FALSE(table().HasCityScapeStruc(0));
    addStructure(f, 0, City);
    table().Update(0, 16);
    EXPECT_TRUE(table().HasCityScapeStruc(0));
}

// Moving pool entries between definitions: a part, the whole entry, or
// nothing.
TEST_F(StrucBuild, MovingThePool) {
    struct Case {
        const char* what;
        int32_t held, count;
        bool moved;
        int32_t oldLeft, newHas;  // the new definition holds 1 beforehand
    };
    const Case cases[] = {
        {"a part", 5, 2, true, 3, 3},
        {"exactly what it holds", 5, 5, true, 0, 6},
        {"more than it holds", 5, 9, true, 0, 6},
        {"all", 5, -1, true, 0, 6},
        {"none asked", 5, 0, false, 5, 1},
        {"a negative count", 5, -3, false, 5, 1},
        {"no entry", 0, 2, false, 0, 1},
    };
    for (const Case& c : cases) {
        f->StrucPool.Clear();
        if (c.held > 0) f->ChangeStrucPool(GrainFields, c.held);
        f->ChangeStrucPool(TimberCamp, 1);
        EXPECT_EQ(f->MoveStrucPool(GrainFields, TimberCamp, c.count), c.moved) << c.what;
        EXPECT_EQ(f->StrucPool.GetValue(GrainFields), c.oldLeft) << c.what;
        EXPECT_EQ(f->StrucPool.ContainsKey(GrainFields), c.oldLeft > 0) << c.what;
        EXPECT_EQ(f->StrucPool.GetValue(TimberCamp), c.newHas) << c.what;
    }
    EXPECT_FALSE(f->MoveStrucPool(TimberCamp, TimberCamp, -1));
    EXPECT_EQ(f->StrucPool.GetValue(TimberCamp), 1);
}

TEST_F(StrucBuild, CostAsMerchandises) {
    GameDB().Merchandises =
        std::make_unique<TMerchandises>(regiontest::module("GameData/Merchandises"));
    TDoubleList list;
    list.SetValue(999, 1, false, false);  // emptied first
    f->GetStrucBuildCostList(*def(GrainFields), 0, true, list);
    EXPECT_EQ(list.GetValue(AssetMercOfField(0)), 50);
    EXPECT_FALSE(list.ContainsKey(999));
}

// Where to build: owned regions that pass the build test with the rules
// off, rail adding to their worth and structures of the same sub-kind
// taking from it; equal worth puts the higher region first.
TEST_F(StrucBuild, RankingBuildingSites) {
    for (int32_t r : {0, 1, 2, 3, 4}) f->GetOwnedRgns().Add(r);
    common(1).TransportLvl = 3;
    addStructure(f, 2, GrainFields);
    table().Update(2, 16);
    common(4).Development = 101;  // above every maximum: refused
    TDoubleList list;
    f->RankRegionsForStruc(*def(GrainFields), list);
    ASSERT_EQ(list.Count(), 4);
    const int32_t order[] = {1, 3, 0, 2};
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(list.Keys.Items(i), order[i]) << i;
    EXPECT_EQ(list.GetValue(1), table().GetRegionValue(1) + 100);
    EXPECT_EQ(list.GetValue(0), table().GetRegionValue(0));
    EXPECT_EQ(list.GetValue(2), table().GetRegionValue(2) - 25);

    // A structure that needs a resource goes only where some is free, worth
    // 100 per free site.
    common(3).DiscoveredSites.SetValue(24, 2, false, false);
    ASSERT_EQ(table().GetResourceLevel(3, 24), 2);
    f->RankRegionsForStruc(*def(HorseRanch), list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Keys.Items(0), 3);
    EXPECT_EQ(list.GetValue(3), table().GetRegionValue(3) + 200);
}

// Switching by group: production sites, depots, the others; structures
// not finished are left as they are, and those that produce nothing stay
// on.
TEST_F(StrucBuild, SwitchingStructures) {
    TStructure* fields = addStructure(f, 0, GrainFields);
    TStructure* depot = addStructure(f, 1, Depot);
    TStructure* post = addStructure(f, 2, TradingPost);
    TStructure* harbour = addStructure(f, 3, regiontest::Harbour);
    TStructure* rising = addStructure(f, 4, GrainFields);
    for (TStructure* s : {fields, depot, post, rising}) s->Active = 1;
    rising->DaysLeft = 1;  // still under construction
    ASSERT_TRUE(rising->IsUnderConstruction());
    struct Case {
        bool production, depots, others, off;
        int32_t fields, depot, post;
    };
    for (const Case& c :
         {Case{true, false, false, true, 0, 1, 1}, Case{false, true, true, true, 0, 0, 0},
          Case{true, true, false, false, 1, 1, 0}}) {
        f->SwitchStructures(c.production, c.depots, c.others, c.off);
        EXPECT_EQ(fields->Active, c.fields);
        EXPECT_EQ(depot->Active, c.depot);
        EXPECT_EQ(post->Active, c.post);
        EXPECT_EQ(rising->Active, 1);
        EXPECT_TRUE(harbour->IsActive());
    }
}

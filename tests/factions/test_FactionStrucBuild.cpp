// Structure building: the refusal codes of the build test over the demo
// structures, the pool, and the cost rules (production-site surcharge, the
// 25 % floor, the terrain reference).
#include <gtest/gtest.h>

#include "world/RegionWorld.h"

namespace {

using regiontest::City;
using regiontest::GrainFields;
using regiontest::Harbour;
using regiontest::Stockade;

enum : int32_t { Ironworks = 7 };  // production site needing a city of level 2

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

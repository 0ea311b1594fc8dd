// The demo module's map: it loads from its region files and again from the
// cache with the same result and without a problem, every region belongs to
// a theater and a Mid Area, its lanes end in regions, and its weather
// patterns serve both calculations.
#include "WorldTest.h"
#include "support/ModuleCopy.h"

namespace {

class DemoMapTest : public worldtest::WorldTest {
protected:
    // The fixture works on a copy of the modules, because a load writes its region cache beside
    // the region files and the first load of each test must find none. The log is cleared last, so
    // problems() speaks only for what the test body does.
    DemoMapTest() {
        orbtest::CopyModules(tmp.path());
        TFileParser::MakeAliases(tmp / "Zyv/Aliases");
        CreateAreas(tmp / "Zyv/GameData/Areas.ini", tmp / "Zyv/GameData/AreasExtInfos.ini");
        CreateTheaters();
        log.clear();
    }
    std::string regions() const { return tmp / "Zyv/GameData/Regions"; }
};

// Flattens the map into text, one line per region and then one per lane, so that two loads compare
// with a single string equality. Links and triangles enter by their count, not their content; a
// field that the cache check is to cover has to be printed here.
std::string describe(TRegionDefs& map) {
    std::string s;
    for (int32_t r = 0; r < map.Count(); ++r) {
        const TRegionDef& d = *map.At(r);
        s += d.Name + " " + std::to_string(d.TerrainType) + " " + d.Adjacency.ToText() + " " +
             std::to_string(d.GrandArea) + "/" + std::to_string(d.MidArea) + " " +
             std::to_string(d.Links.Count()) + " " + std::to_string(d.Triangles.Count()) + " ";
        TIntList list;
        map.GetRegionsList(r, list, 2, true, nullptr);
        s += list.ToText() + " ";
        map.GetRegionsList(r, list, 1, false, nullptr);
        s += list.ToText() + "\n";
    }
    for (int32_t i = 0; i < map.LaneCoos.Count(); ++i)
        s += map.LaneNames[i] + " " + std::to_string(map.LaneKinds.Items(i)) + " " +
             std::to_string(map.GetSeaLaneOrigin(i)) + " " +
             std::to_string(map.GetSeaLaneDestination(i)) + "\n";
    return s;
}

TEST_F(DemoMapTest, LoadsFromFilesAndFromTheCacheAlike) {
    TRegionDefs& map = CreateRegionDefs(regions());
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
    ASSERT_GE(map.Count(), 30);
    ASSERT_LE(map.Count(), 60);
    EXPECT_FALSE(map.LoadedFromCache());
    // The text is taken before the second CreateRegionDefs, so the comparison does not rely on the
    // first map still being there.
    const std::string fromFiles = describe(map);
    log.clear();
    TRegionDefs& cached = CreateRegionDefs(regions());
    EXPECT_TRUE(cached.LoadedFromCache());
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
    EXPECT_EQ(describe(cached), fromFiles);
}

TEST_F(DemoMapTest, AWorldToStandOn) {
    TRegionDefs& map = CreateRegionDefs(regions());
    int32_t land = 0, water = 0, coastal = 0, rivers = 0, straits = 0;
    for (int32_t r = 0; r < map.Count(); ++r) {
        const TRegionDef& d = *map.At(r);
        EXPECT_NE(d.GrandArea, -1) << d.Name;
        EXPECT_NE(d.MidArea, -1) << d.Name;
        map.IsLand(r) ? ++land : ++water;
        if (map.IsLand(r) && map.IsCoastal(r)) ++coastal;
        // Crossings are counted from the side of each region that lists the link, so a river
        // linked both ways adds 2. The check below therefore asks only for more than none.
        for (int32_t i = 0; i < d.Links.Count(); ++i)
            if (map.GetCrossingTerrain(r, d.Links.Get(i)->TargetUID) == 10) ++rivers;
        straits += d.StraitBlock;
    }
    EXPECT_GT(land, 10);
    EXPECT_GT(water, 10);
    EXPECT_GT(coastal, 3);
    EXPECT_GT(rivers, 0);
    EXPECT_EQ(straits, 1);
    // Three theaters; the southern sea is a sea theater with islands.
    ASSERT_EQ(Theaters().Count(), 3);
    const TArea* sea = Theaters().Get(2);
    EXPECT_EQ(sea->Kind, 2);
    EXPECT_FALSE(sea->AllWater);
    EXPECT_TRUE(sea->Southern);
    // The homeland takes in the steppe by reference.
    const TArea* homeland = Areas().Get(10);
    EXPECT_EQ(homeland->SubAreas.ToText(), "3|");
    // The homeland counts the regions of area 3, which it names as a sub-area, plus one more: if
    // area 3 had 5 regions, the homeland would have 6.
    EXPECT_EQ(homeland->Count(), Areas().Get(3)->Count() + 1);
    ASSERT_EQ(map.LaneCoos.Count(), 2);
    EXPECT_NE(map.GetSeaLaneOrigin(0), -1);
    EXPECT_NE(map.GetSeaLaneDestination(1), -1);
}

TEST_F(DemoMapTest, WeatherPatternsServeBothCalculations) {
    CreateRegionDefs(regions());
    TGameSim& game = CreateGameSim();
    game.Weather = std::make_unique<TWeather>(&game, 1, tmp / "Zyv/GameData/Weathers");
    // Both calculations run on the same weather object each turn. The values are read between the
    // two calls, so they are those of CalcWeathersAlt; of CalcWeathers only the success is
    // checked, and any problem it logs shows up after the loop.
    for (int32_t turn = 1; turn <= 12; ++turn) {
        ASSERT_TRUE(game.Weather->CalcWeathersAlt(turn));
        for (int32_t r = 0; r < game.Weather->Count(); ++r)
            EXPECT_GE(game.Weather->GetWeather(r), 0) << turn << " " << r;
        ASSERT_TRUE(game.Weather->CalcWeathers(turn));
    }
    EXPECT_EQ(log.problems(), std::vector<std::string>{});
}

}  // namespace

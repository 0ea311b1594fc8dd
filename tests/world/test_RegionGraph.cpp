// The region graph on a small fixture map with hand-computed answers:
// neighbours over land and water, N-step lists in text order, crossings,
// distances, the point look-up, the RegionList rewrite, and the same map
// read back from the cache the first load wrote.
#include "WorldTest.h"
#include "gamedb/UGameDB.h"
#include "platform/Global.h"
#include "platform/StringList.h"

namespace {

using worldtest::RegionSpec;

// 0-1-2-3 land, 4 frozen-in-winter sea, 5 open sea; 10 and 11 close a ring
// through 0 and 2. 6..9 a second land mass with a river crossing (6-7), a
// fortress crossing (7-8), a jump link (8-9) and a crossing terrain no
// terrain list holds (9-8).
std::vector<RegionSpec> fixtureMap() {
    return {
        {0, "Ashgate", 0, 0, 0, {"1", "10"}, {}},
        {1, "Brightwater", 0, 95, 0, {"0", "2"}, {}},
        {2, "Cold Ford", 0, 500, 0, {"1", "3", "11"}, {}},
        {3, "Dunlin", 0, 1000, 0, {"2", "4"}, {}},
        {4, "Frostsea", 2, 1100, 0, {"3", "5"}, {}},
        {5, "Greyocean", 1, 1484, 0, {"4", "$NOWHERE", "99"}, {}},
        {6, "Hollow", 0, 0, 500, {"7"}, {"JumpLink0 = 7|10"}},
        {7, "Ironmere", 0, 500, 500, {"6", "8"}, {"JumpLink0 = 6|10", "JumpLink1 = 8|21"}},
        {8, "Juniper", 0, 1000, 500, {"7"}, {"JumpLink0 = 9|-1"}},
        {9, "Kestrel", 0, 1500, 500, {}, {"JumpLink0 = 8|99", "TransLink0 = 8|2"}},
        {10, "Larkspur", 0, 0, 1000, {"0", "11"}, {}},
        {11, "Millrace", 0, 500, 1000, {"10", "-1", "10", "2"}, {}},
    };
}

std::string listOf(TRegionDefs& map, int32_t region, int32_t depth, bool full,
                   const TIntList* exclusion = nullptr, std::vector<int32_t> seed = {}) {
    TIntList list;
    for (int32_t s : seed) list.Add(s);
    map.GetRegionsList(region, list, depth, full, exclusion);
    return list.ToText();
}

std::string linksOf(const TRegionDef& d) {
    std::string s;
    for (int32_t i = 0; i < d.Links.Count(); ++i)
        s += std::to_string(d.Links.Get(i)->TargetUID) + ":" +
             std::to_string(d.Links.Get(i)->CrossingTerrain) + " ";
    return s;
}

// Everything a load gives, as text, to compare two loads.
std::string dump(TRegionDefs& map) {
    std::string s;
    for (int32_t r = 0; r < map.Count(); ++r) {
        TRegionDef& d = *map.At(r);
        s += std::to_string(d.UID) + " " + d.Name + " t" + std::to_string(d.TerrainType) + " " +
             std::to_string(d.X) + "," + std::to_string(d.Y) + " " + std::to_string(d.XC) + "," +
             std::to_string(d.YC) + " adj " + d.Adjacency.ToText() + " links " + linksOf(d) +
             "poly " + std::to_string(d.Polygon.Count()) + " box " + std::to_string(d.PolyMinX) +
             "," + std::to_string(d.PolyMaxY) + " coo " + std::to_string(d.DisplayCoos.Count()) +
             " trans " + d.TransLinks.Serialize() + " bmp " + d.GetBitmap() + "/" +
             d.GetWinterBitmap() + " areas " + std::to_string(d.GrandArea) + "/" +
             std::to_string(d.MidArea) + "\n";
        for (int32_t depth = 1; depth <= 3; ++depth) s += "  " + listOf(map, r, depth, true) + "\n";
        s += "  seedless " + listOf(map, r, 1, false) + "\n";
    }
    return s;
}

class RegionGraphTest : public worldtest::WorldTest {
protected:
    TRegionDefs& load() {
        folder = writeMap("Regions", fixtureMap());
        return CreateRegionDefs(folder);
    }
    std::string folder;
};

TEST_F(RegionGraphTest, ReadsNeighboursCrossingsAndTotals) {
    TRegionDefs& map = load();
    ASSERT_EQ(map.Count(), 12);
    // Repeats and -1 stay in Adjacency; one link per neighbour.
    EXPECT_EQ(map.Get(11)->Adjacency.ToText(), "10|-1|10|2|");
    EXPECT_EQ(linksOf(*map.Get(11)), "10:-1 2:-1 ");
    // Entries that name no region keep their place as -1 and link nowhere.
    EXPECT_EQ(map.Get(5)->Adjacency.ToText(), "4|-1|-1|");
    EXPECT_EQ(linksOf(*map.Get(5)), "4:-1 ");
    EXPECT_EQ(count("names no region:"), 2);
    // A jump link to a neighbour sets its crossing; to another region it adds a link.
    EXPECT_EQ(linksOf(*map.Get(7)), "6:10 8:21 ");
    EXPECT_EQ(linksOf(*map.Get(8)), "7:-1 9:-1 ");
    EXPECT_TRUE(
        log.contains("TListRegionDefs.Create                12  Regions definitions loaded."));
    EXPECT_TRUE(
        log.contains("PolyCount:                            48 TriangleCount: 0 AdjacencyCount: 22 "
                     "JumpLinkCount: 5"));
    EXPECT_FALSE(map.LoadedFromCache());
}

TEST_F(RegionGraphTest, RegionsWithinStepsInTextOrder) {
    TRegionDefs& map = load();
    TIntList noOne;
    noOne.Add(1);
    struct Case {
        int32_t region, depth;
        bool full;
        const TIntList* exclusion;
        std::vector<int32_t> seed;
        const char* expected;
    } cases[] = {
        {0, 1, true, nullptr, {}, "0|1|10|"},
        {0, 2, true, nullptr, {}, "0|1|10|11|2|"},
        {0, 3, true, nullptr, {}, "0|1|10|11|2|3|"},
        // Depth 12 is the deepest list, 9: the whole land mass and its seas.
        {0, 12, true, nullptr, {}, "0|1|10|11|2|3|4|5|"},
        {5, 0, true, nullptr, {}, "5|"},
        // The excluded region is neither returned nor gone through.
        {0, 2, true, &noOne, {}, "0|10|11|"},
        {0, 3, true, &noOne, {}, "0|10|11|2|"},
        // Without full search one step from what the list holds.
        {0, 5, false, nullptr, {3, 6}, "2|3|4|6|7|"},
        // Without a seed the region's first list answers.
        {11, 4, false, nullptr, {}, "10|11|2|"},
        {9, 2, true, nullptr, {}, "7|8|9|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listOf(map, c.region, c.depth, c.full, c.exclusion, c.seed), c.expected)
            << "region " << c.region << " depth " << c.depth;
}

TEST_F(RegionGraphTest, MissingRegionListsAreWrittenIntoTheFiles) {
    TRegionDefs& map = load();
    const std::string text = read(folder + "/0Ashgate.rgn");
    // The old lines stay, line ends CR LF, and the nine lists close the file.
    EXPECT_EQ(text.find("UID = 0\r\n"), 0u);
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    const size_t lists = text.find("RegionList1");
    ASSERT_NE(lists, std::string::npos);
    EXPECT_EQ(text.substr(lists),
              "RegionList1 = 0|1|10|\r\nRegionList2 = 0|1|10|11|2|\r\n"
              "RegionList3 = 0|1|10|11|2|3|\r\nRegionList4 = 0|1|10|11|2|3|4|\r\n"
              "RegionList5 = 0|1|10|11|2|3|4|5|\r\nRegionList6 = 0|1|10|11|2|3|4|5|\r\n"
              "RegionList7 = 0|1|10|11|2|3|4|5|\r\nRegionList8 = 0|1|10|11|2|3|4|5|\r\n"
              "RegionList9 = 0|1|10|11|2|3|4|5|\r\n");
    EXPECT_EQ(map.Get(0)->RegionListText[1], "0|1|10|11|2|");
    // A second read of the files keeps them as they are.
    plat::deleteFile(folder + "/Regions.Cached");
    CreateRegionDefs(folder);
    EXPECT_EQ(read(folder + "/0Ashgate.rgn"), text);
}

TEST_F(RegionGraphTest, TheCacheGivesTheSameMap) {
    // Region files may leave out their pictures (region 1 both, region 2
    // its winter one); the cache must still read back without a complaint.
    folder = writeMap("Regions", fixtureMap());
    auto without = [&](const std::string& file, std::vector<std::string> keys) {
        std::string kept;
        for (const std::string& l : plat::splitLines(read(folder + "/" + file))) {
            bool drop = false;
            for (const std::string& k : keys) drop = drop || l.rfind(k + " =", 0) == 0;
            if (!drop) kept += l + "\r\n";
        }
        plat::writeFile(folder + "/" + file, kept);
    };
    without("1Brightwater.rgn", {"Bitmap", "WinterBmp"});
    without("2Cold Ford.rgn", {"WinterBmp"});
    const std::string fromFiles = dump(CreateRegionDefs(folder));
    EXPECT_NE(fromFiles.find("bmp 00001Region.bmp/Winter_00001Region.bmp"), std::string::npos);
    EXPECT_NE(fromFiles.find("bmp Cold Ford.png/Cold Ford.png"), std::string::npos);
    ASSERT_TRUE(plat::fileExists(folder + "/Regions.Cached"));
    log.clear();
    TRegionDefs& again = CreateRegionDefs(folder);
    EXPECT_TRUE(again.LoadedFromCache());
    EXPECT_TRUE(log.contains("Regions are cached."));
    EXPECT_EQ(count("Failed to retrieve key"), 0);
    EXPECT_EQ(dump(again), fromFiles);
}

TEST_F(RegionGraphTest, StaleOrDamagedCacheIsRebuilt) {
    load();
    const std::string cache = folder + "/Regions.Cached";
    // A region file changed since the cache was written.
    tmp.write("Regions/1Brightwater.rgn",
              worldtest::regionText({1, "Bright Water", 0, 95, 0, {"0", "2"}, {}}));
    log.clear();
    TRegionDefs& rebuilt = CreateRegionDefs(folder);
    EXPECT_FALSE(rebuilt.LoadedFromCache());
    EXPECT_EQ(rebuilt.Get(1)->Name, "Bright Water");
    EXPECT_TRUE(log.contains("its region files have changed"));
    EXPECT_NE(read(cache).find("Name = Bright Water"), std::string::npos);
    // A cache cut in the middle of a record.
    const std::string whole = read(cache);
    plat::writeFile(cache, whole.substr(0, whole.size() / 2));
    log.clear();
    TRegionDefs& repaired = CreateRegionDefs(folder);
    EXPECT_EQ(repaired.Count(), 12);
    EXPECT_TRUE(log.contains("it is damaged"));
    EXPECT_EQ(read(cache), whole);
    // A cache cut between two records is known by its region count.
    plat::writeFile(cache, whole.substr(0, whole.rfind("#RegionStart#")));
    log.clear();
    EXPECT_EQ(CreateRegionDefs(folder).Count(), 12);
    EXPECT_TRUE(log.contains("it is damaged"));
}

TEST_F(RegionGraphTest, ShippedCacheWithAnEmptyRecordReadsOn) {
    // A module may ship only the cache; an empty record once ended the
    // reading there.
    const auto regions = fixtureMap();
    std::string cache = "#RegionStart#\r\n" + worldtest::regionText(regions[0]) +
                        "#RegionEnd#\r\n#RegionStart#\r\n#RegionEnd#\r\n";
    for (size_t i = 1; i < regions.size(); ++i)
        cache += "#RegionStart#\r\n" + worldtest::regionText(regions[i]) + "#RegionEnd#\r\n";
    tmp.write("Shipped/Regions.Cached", cache);
    TRegionDefs& map = CreateRegionDefs(tmp / "Shipped");
    EXPECT_TRUE(map.LoadedFromCache());
    EXPECT_EQ(map.Count(), 12);
    EXPECT_EQ(count("Empty record skipped in region cache, record: 1"), 1);
    // The seedless search answers as after a load of the files.
    EXPECT_EQ(listOf(map, 0, 1, false), "0|1|10|");
}

TEST_F(RegionGraphTest, LandAndWaterNeighboursUnderTheWeather) {
    TRegionDefs& map = load();
    TGameSim& game = CreateGameSim();
    game.Weather = std::make_unique<TWeather>();
    TIntList list;
    map.GetAdjWaterRegionsList(3, list, false);
    EXPECT_EQ(list.ToText(), "4|");
    EXPECT_TRUE(map.IsCoastal(3));
    EXPECT_EQ(map.GetAdjWaterTerrain(3, 0), 2);
    EXPECT_EQ(map.GetNearestAdjLand(4), 3);
    EXPECT_EQ(map.GetNearestAdjLand(5), 5);
    int32_t ocean = 0, coastal = 0, shallow = 0;
    map.CountAdjWaterTerrains(4, ocean, coastal, shallow);
    EXPECT_EQ(ocean, 1);
    // Frozen: the northern sea cannot be sailed and counts as land.
    game.Weather->SetWeather(4, 3);
    map.GetAdjWaterRegionsList(3, list, false);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(map.IsLandUnderWeather(4, 3));
    EXPECT_FALSE(map.IsNavigable(4, 3));
    EXPECT_TRUE(map.IsNavigable(4, 0));
    // A crossing impassable on foot in fair weather.
    map.GetAdjLandRegionsList(6, list, false);
    EXPECT_EQ(list.ToText(), "7|");
    TerrainDefs().Get(10)->DayCosts[0][MoveMediumFoot] = ImpassableCost;
    map.GetAdjLandRegionsList(6, list, false);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(map.CountAdjLandRegions(6, true), 1);
}

TEST_F(RegionGraphTest, LinksCrossingsAndDistances) {
    TRegionDefs& map = load();
    EXPECT_TRUE(map.RegionAreLinked(7, 8, false, false));
    EXPECT_FALSE(map.RegionAreLinked(7, 8, true, false));
    EXPECT_FALSE(map.RegionAreLinked(0, 2, false, false));
    EXPECT_EQ(map.GetCrossingTerrain(6, 7), 10);
    EXPECT_EQ(map.GetCrossingTerrain(7, 8), -1);  // a fortress is no crossing
    log.clear();
    EXPECT_EQ(map.GetCrossing(9, 8), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(
        log.contains("[Critical ]  TRegionDefs.GetCrossing               Undefined "
                     "terrain type 99 between regions 9 and 8 please check the region "
                     "files for erroneous terrain type"));
    EXPECT_EQ(map.GetTransLink(9, 8), 2);
    EXPECT_EQ(map.GetTransLink(9, 7), -1);
    TIntList common;
    map.GetCommonRegion(1, 10, common);
    EXPECT_EQ(common.ToText(), "0|");
    map.GetCommonRegion(0, 2, common);
    EXPECT_EQ(common.ToText(), "1|");
    struct Case {
        int32_t a, b;
        bool units;
        int32_t expected;
    } cases[] = {
        {0, 1, true, 0},   // 95 on land
        {3, 4, true, 1},   // land to sea, 100: at least 1
        {4, 5, true, 1},   // 384 at sea
        {2, 3, true, 3},   // 500 / 192
        {0, 10, true, 5},  // 1000 / 192
        {0, 2, false, 500}, {7, 7, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.GetDistance(c.a, c.b, c.units), c.expected) << c.a << "-" << c.b;
}

TEST_F(RegionGraphTest, PointLookUpAnswersTheFirstRegion) {
    TRegionDefs& map = load();
    // 0 and 1 overlap between x 95 and 100: the first in index order wins.
    EXPECT_EQ(map.GetRegionAtPoint(97, 50), 0);
    EXPECT_EQ(map.GetRegionAtPoint(150, 50), 1);
    EXPECT_EQ(map.GetRegionAtPoint(1550, 550), 9);
    EXPECT_EQ(map.GetRegionAtPoint(5000, 5000), -1);
    EXPECT_EQ(map.GetRegionAtPoint(-5, 50), -1);
    EXPECT_EQ(map.GetRegionAtPoint(300, 50), -1);
}

TEST_F(RegionGraphTest, ScaledCoordinatesAndOutlines) {
    Settings().sysMapCoordinatesCoeff = 150;
    writeMap("Scaled", {{0, "Scaled", 0, 3, 5, {"1"}, {}}});
    // An outline whose first point is missing is empty.
    tmp.write("Scaled/1NoOutline.rgn",
              "UID = 1\r\nName = NoOutline\r\nx = 0\r\ny = 0\r\nxc = 0\r\nyc = 0\r\n"
              "DisplayNb = 0\r\nPoly1 = 0|0|0\r\nPoly2 = 900|0|0\r\nPoly3 = 900|900|0\r\n"
              "PolyMaxX = 900\r\nPolyMaxY = 900\r\nAdjacency0 = 0\r\nSprFacing = 9\r\n");
    TRegionDefs& map = CreateRegionDefs(tmp / "Scaled");
    const TRegionDef& d = *map.Get(0);
    EXPECT_EQ(d.X, 4);                    // 4.5, halves to even
    EXPECT_EQ(d.Y, 8);                    // 7.5
    EXPECT_EQ(d.XC, 80);                  // 79.5
    EXPECT_EQ(d.YC, 82);                  // 82.5
    EXPECT_EQ(d.Polygon.Get(2)->X, 154);  // 103 x 1.5 = 154.5
    EXPECT_EQ(d.Segments.Count(), 4);
    EXPECT_EQ(map.Get(1)->Polygon.Count(), 0);
    EXPECT_EQ(map.GetRegionAtPoint(450, 450), -1);
    EXPECT_EQ(map.GetRegionAtPoint(100, 100), 0);
    EXPECT_EQ(map.Get(1)->SprFacing, 0);
    EXPECT_TRUE(
        log.contains("Erroneous Sprite Facing for region (UID/Name) 1 NoOutline reverting to 0"));
}

}  // namespace

namespace {

TEST_F(RegionGraphTest, SeaLanesStayAligned) {
    writeMap("Lanes/Regions",
             {{0, "Ashgate", 1, 0, 0, {"1"}, {}}, {1, "Brightwater", 1, 100, 0, {"0"}, {}}});
    tmp.write(
        "Lanes/Map.ini",
        "{ORB_Lanes}\r\n0\r\nShort\r\n{/ORB_Lanes}\r\n"                           // 4 lines
        "{ORB_Lanes}\r\n1\r\nEmpty\r\n\r\n{/ORB_Lanes}\r\n"                       // no point
        "{ORB_Lanes}\r\n2\r\nCrossing\r\n50|50|0|150|50|0|9\r\n{/ORB_Lanes}\r\n"  // a spare value
        "{ORB_Lanes}\r\n3\r\nLong\r\n1|1|1\r\nextra\r\n{/ORB_Lanes}\r\n");        // 6 lines
    TRegionDefs& map = CreateRegionDefs(tmp / "Lanes/Regions");
    ASSERT_EQ(map.LaneCoos.Count(), 1);
    EXPECT_EQ(map.LaneNames[0], "Crossing");
    EXPECT_EQ(map.LaneKinds.Items(0), 2);
    EXPECT_EQ(map.LaneCoos.Get(0)->Count(), 2);
    EXPECT_EQ(count("While reading ORB lane"), 1);
    EXPECT_EQ(map.GetSeaLaneOrigin(0), 0);
    EXPECT_EQ(map.GetSeaLaneDestination(0), 1);
    EXPECT_EQ(map.GetSeaLaneOrigin(1), -1);
    EXPECT_TRUE(log.contains("Index out of range: 1"));
}

TEST_F(RegionGraphTest, DecorationsWidenTheDrawingBox) {
    CreateDoodadDefs(worldtest::demoData("Doodads"));
    MediaService().GetImageWidth = [](const std::string&) { return 40; };
    MediaService().GetImageHeight = [](const std::string&) { return 30; };
    writeMap("Decorated",
             {{0, "Ashgate", 0, 0, 0, {}, {"Doodad0 = 1|90|95", "Doodad1 = 2|-20|10"}}});
    TRegionDefs& map = CreateRegionDefs(tmp / "Decorated");
    const TRegionDef& d = *map.Get(0);
    EXPECT_EQ(d.Doodads.Count(), 2);
    EXPECT_EQ(d.DrawMinX, -20);
    EXPECT_EQ(d.DrawMinY, 0);
    EXPECT_EQ(d.DrawMaxX, 130);
    EXPECT_EQ(d.DrawMaxY, 125);
    plat::GlobalSlot<TMediaService>().reset();
    GameDB().DoodadDefs.reset();
}

}  // namespace

// Areas and theaters: records of the wrong length, corrected UIDs and
// hierarchies, sub-area references (nested, unknown, cyclic), aliases that
// do not resolve, the extended information, the cache priorities, and the
// attachment of regions that completes the areas' Kind.
#include "WorldTest.h"

namespace {

std::string area(const std::string& uid, const std::string& name, const std::string& hierarchy,
                 const std::string& list) {
    std::string t = "{Area}\r\nUID = " + uid + "\r\nName = " + name + "\r\n";
    if (!hierarchy.empty()) t += "Hierarchy = " + hierarchy + "\r\n";
    t += "ListParams = " + list + "\r\n{/Area}\r\n";
    return t;
}

std::string sub(int32_t n) {
    return "\xA7" + std::to_string(n);
}

class AreasTest : public worldtest::WorldTest {
protected:
    TAreas& load(const std::string& areas, const std::string& ext = "") {
        areasFile = tmp.write("GameData/Areas.ini", areas);
        extFile = tmp / "GameData/AreasExtInfos.ini";
        if (!ext.empty()) tmp.write("GameData/AreasExtInfos.ini", ext);
        return CreateAreas(areasFile, extFile);
    }
    std::string areasFile, extFile;
};

TEST_F(AreasTest, RecordsAreCorrectedAndKeepTheirUIDs) {
    const std::string shortRecord =
        "{Area}\r\nUID = 1\r\nName = Short\r\nListParams = 2|\r\n{/Area}\r\n";
    TAreas& areas = load(area("0", "First", "1", "0|1|") + shortRecord +
                         area("7", "Third", "3", "3||4|") + area("3", "Fourth", "", "5|"));
    ASSERT_EQ(areas.Count(), 4);
    // The short record is reported once and leaves its place to a stand-in,
    // so the areas after it keep their UIDs.
    EXPECT_EQ(count("Found 5 fields, expected: 6 in file: " + areasFile + " record: 1"), 1);
    EXPECT_EQ(areas.Get(1)->Count(), 0);
    EXPECT_EQ(areas.Get(2)->Name, "Third");
    EXPECT_EQ(areas.Get(2)->UID, 2);
    EXPECT_EQ(areas.Get(2)->ToText(), "3|4|");
    EXPECT_TRUE(log.contains("Erroneous UID for record 2 found UID = 7 data corrected to 2"));
    EXPECT_EQ(areas.Get(2)->Hierarchy, 1);
    EXPECT_TRUE(log.contains("Too high Hierarchy level for Area 2 Third Data corrected to 1"));
    EXPECT_EQ(areas.Get(3)->Hierarchy, -1);
    EXPECT_TRUE(log.contains("[Error    ]  TAreas.Create                         File not found: " +
                             extFile));
    EXPECT_TRUE(log.contains("Areas Loading"));
}

TEST_F(AreasTest, SubAreaReferences) {
    TAreas& areas =
        load(area("0", "Outer", "-1", "4|" + sub(2) + "|9|") +  //
             area("1", "Wrapper", "-1", sub(0) + "|") +         //
             area("2", "Inner", "-1", "5|6|") +                 //
             area("3", "Broken", "-1", "1|" + sub(17) + "|" + sub(2) + "|x" + sub(9) + "|\xA7z|") +
             area("4", "CycleA", "-1", "1|" + sub(5) + "|") +
             area("5", "CycleB", "-1", "2|" + sub(4) + "|"));
    EXPECT_EQ(areas.Get(0)->ToText(), "4|5|6|9|");
    EXPECT_EQ(areas.Get(0)->SubAreas.ToText(), "2|");
    EXPECT_EQ(areas.Get(1)->ToText(), "4|5|6|9|");
    // Unknown references are reported once and dropped (never read as
    // region 0); later references of the same area still resolve.
    EXPECT_EQ(areas.Get(3)->ToText(), "1|5|6|");
    EXPECT_EQ(count("17 is out of bounds, in area 3 Broken"), 1);
    EXPECT_EQ(count("z is not a numeric"), 1);
    // A cycle is cut where it closes, once.
    EXPECT_EQ(areas.Get(4)->ToText(), "1|2|");
    EXPECT_EQ(areas.Get(5)->ToText(), "2|");
    EXPECT_EQ(count("leads back to itself"), 1);
}

TEST_F(AreasTest, AliasesThatDoNotResolveAndNegativeRegions) {
    TFileParser::AddAlias("$RGN_KNOWN", "8");
    TFileParser::AddAlias("$AREA_SECOND", "1");
    TAreas& areas = load(area("0", "Aliased", "0", "$RGN_KNOWN|$RGN_TYPO|-3|2|") +
                             area("$AREA_SECOND", "Second", "0", "8|"),
                         "{Area}\r\nUID = $AREA_SECND\r\nKind = 2\r\n{/Area}\r\n"
                         "{Area}\r\nUID = $AREA_SECOND\r\nKind = 2\r\nInternalName = South\r\n"
                         "OverallHarshness = 3|south\r\nCachePriority = high\r\nFullName = "
                         "Second March\r\nCoo = 10|20\r\n{/Area}\r\n");
    EXPECT_EQ(areas.Get(0)->ToText(), "8|2|");
    EXPECT_EQ(count("has unconverted alias(es)"), 1);
    EXPECT_EQ(count("lists a negative region UID: -3"), 1);
    // The extended record with the alias typo changes nothing.
    EXPECT_EQ(count("Erroneous UID (alias parsed incorrectly?) in"), 1);
    EXPECT_EQ(areas.Get(0)->Kind, 0);
    const TArea& second = *areas.Get(1);
    EXPECT_EQ(second.Kind, 2);
    EXPECT_EQ(second.InternalName, "South");
    EXPECT_EQ(second.OverallHarshness, 3);
    EXPECT_TRUE(second.Southern);
    EXPECT_EQ(second.CachePriority, NoValue);
    EXPECT_EQ(second.Name, "Second March");
    EXPECT_EQ(second.CooX, 10);
    EXPECT_EQ(second.Coo3X, -1000);
    // The cache priority table ends with the highest listed region.
    EXPECT_EQ(areas.CachePriorityCount(), 9);
    EXPECT_EQ(areas.GetRegionCachePriority(8), NoValue);
    EXPECT_EQ(areas.GetRegionCachePriority(2), 0);
    EXPECT_EQ(areas.GetRegionCachePriority(9), 0);
}

TEST_F(AreasTest, RegionsAttachToAreasAndCompleteTheirKind) {
    using worldtest::RegionSpec;
    writeMap("Regions", {{0, "A", 0, 0, 0, {"1"}, {}},
                         {1, "B", 0, 100, 0, {"0", "2"}, {}},
                         {2, "C", 0, 200, 0, {"1", "3"}, {}},
                         {3, "D", 0, 300, 0, {"2", "4"}, {}},
                         {4, "E", 1, 400, 0, {"3", "5"}, {}},
                         {5, "F", 1, 500, 0, {"4"}, {}}});
    TAreas& areas =
        load(area("0", "West", "1", "0|1|4|5|") + area("1", "Sea", "1", "4|5|") +
                 area("2", "East", "1", "2|3|1|") + area("3", "All", "0", "0|1|2|3|4|5|") +
                 area("4", "Loose", "-1", "4|5|0|"),
             "{Area}\r\nUID = 3\r\nCachePriority = 7\r\n{/Area}\r\n"
             "{Area}\r\nUID = 4\r\n{/Area}\r\n");
    TTheaters& theaters = CreateTheaters();
    ASSERT_EQ(theaters.Count(), 3);
    TRegionDefs& map = CreateRegionDefs(tmp / "Regions");
    // Half of West is land: land (2 >= 2), not all water; Sea has none.
    EXPECT_EQ(areas.Get(0)->Kind, 0);
    EXPECT_FALSE(areas.Get(0)->AllWater);
    EXPECT_EQ(areas.Get(1)->Kind, 2);
    EXPECT_TRUE(areas.Get(1)->AllWater);
    // Kind unset in its record: computed (one land region of three).
    EXPECT_EQ(areas.Get(4)->Kind, 2);
    // The later Grand Area wins, with one message per region.
    EXPECT_EQ(map.Get(4)->GrandArea, 1);
    EXPECT_EQ(map.Get(1)->GrandArea, 2);
    EXPECT_EQ(count("trying to attach to area"), 3);
    EXPECT_TRUE(
        log.contains("Region 1 B trying to attach to area East 2 but is already attached "
                     "to the Grand Area 0"));
    EXPECT_EQ(map.Get(5)->MidArea, 3);
    EXPECT_EQ(areas.GetGrandAreaOfRegion(3), areas.Get(2));
    EXPECT_EQ(areas.GetMidAreaOfRegion(3), areas.Get(3));
    EXPECT_EQ(theaters.GetTheaterOfRegion(0), areas.Get(0));
    // The theaters are found through an index of their UIDs, which follows
    // the list: emptied, refilled, and a UID too far for the index.
    for (int32_t r = 0; r <= 5; ++r)
        EXPECT_EQ(theaters.GetTheaterOfRegion(r), areas.Get(map.Get(r)->GrandArea)) << r;
    theaters.Clear();
    EXPECT_EQ(theaters.GetTheaterOfRegion(1), nullptr);
    theaters.Add(areas.Get(2));
    EXPECT_EQ(theaters.GetTheaterOfRegion(1), areas.Get(2));
    EXPECT_EQ(theaters.GetTheaterOfRegion(0), nullptr);
    theaters.Add(areas.Get(0));
    EXPECT_EQ(theaters.GetTheaterOfRegion(0), areas.Get(0));
    TArea far;
    far.UID = 50'000'000;
    map.Get(3)->GrandArea = far.UID;
    theaters.Add(&far);
    EXPECT_EQ(theaters.GetTheaterOfRegion(3), &far);
    EXPECT_EQ(theaters.GetTheaterOfRegion(2), areas.Get(2));
    theaters.Clear();
    EXPECT_EQ(areas.GetRegionCachePriority(5), 7);
    EXPECT_EQ(areas.GetRegionCachePriority(6), 0);
    EXPECT_EQ(count("is not attached"), 0);
    // Growing an area takes in the regions one link away.
    TArea grown;
    grown.Add(2);
    grown.Grow(3, true, nullptr);
    EXPECT_EQ(grown.ListParams, "1|2|3|");
    std::vector<TArea*> overlapping;
    areas.GetOverlappingAreas(areas.Get(0), overlapping);
    EXPECT_EQ(overlapping, (std::vector<TArea*>{areas.Get(1), areas.Get(2)}));
}

TEST_F(AreasTest, MissingAreasFileIsCritical) {
    TAreas& areas = CreateAreas(tmp / "none/Areas.ini", tmp / "none/AreasExtInfos.ini");
    EXPECT_EQ(areas.Count(), 0);
    EXPECT_EQ(count("[Critical ]  TAreas.Create"), 1);
}

}  // namespace

/*
 * Checks how terrain definitions are loaded, what their getters compute and which weather group a
 * terrain falls into. A list reads a folder when it is constructed, so settings that steer the
 * reading are set beforehand, while the getters look at others when they are called. Several tests
 * compare the complete log, which also proves that the calls not mentioned there log nothing.
 * Getters given a bad argument answer with a fallback such as ImpassableCost or the fair weather
 * value instead of failing.
 */
#include "GameDbTest.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "gamedb/UTerrainDef.h"

using gamedbtest::fixtureDir;
using gamedbtest::logLine;

class TerrainDefTest : public gamedbtest::GameDbTest {
protected:
};

TEST_F(TerrainDefTest, LoadsEdgeValuesAndReportsWhatIsMissing) {
    Settings().FullDebug = true;
    const std::string folder = fixtureDir("terrains");
    TTerrainDefs& list = CreateTerrainDefs(folder);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.TerrainCount, 2);
    // CreateTerrainDefs also installs the list as the global one; both names must lead to the same
    // object.
    EXPECT_EQ(&::TerrainDefs(), &list);

    const TTerrainDef* salt = list.Get(0);
    ASSERT_NE(salt, nullptr);
    EXPECT_EQ(salt->Name, "Salt Flat");
    EXPECT_EQ(salt->Text, "White crust over mud.");
    EXPECT_TRUE(salt->IsOpenTerrain);
    EXPECT_FALSE(salt->IsWildTerrain);
    EXPECT_EQ(salt->WeatherHierarchy, 0);  // "2x" is not a number
    EXPECT_EQ(salt->Color, 0x00F0FAFAu);   // three components: transparent

    // Fair weather: -999, an absent key and a bad value are impassable;
    // 0 costs one day.
    EXPECT_EQ(salt->GetDayCost(0, Ranger), ImpassableCost);
    EXPECT_EQ(salt->GetDayCost(0, MedFoot), ImpassableCost);
    EXPECT_EQ(salt->GetDayCost(0, HvyFoot), ImpassableCost);
    EXPECT_EQ(salt->GetDayCost(0, LitFoot), 1);
    EXPECT_EQ(salt->GetDayCost(0, Wheeled), 4);
    EXPECT_EQ(salt->GetStandardMoveCost(0, 2), 4);
    // The missing mud record leaves every mover stuck, as an empty record
    // would, and takes every other default too.
    for (int32_t m = 0; m < MoveTypeCount; ++m) EXPECT_EQ(salt->GetDayCost(1, m), ImpassableCost);
    EXPECT_EQ(salt->GetMaxRange(1), 99);
    EXPECT_EQ(salt->GetSupply(1), 3);
    EXPECT_EQ(salt->GetCombatUnitsQuota(1), 230);
    EXPECT_EQ(salt->GetATKFire(1, 0, 1), 100);
    // Weather 2 is read normally although the record of weather 1 is missing, so a gap does not
    // shift or stop the records after it.
    EXPECT_EQ(salt->GetDayCost(2, LitFoot), 5);

    EXPECT_EQ(salt->GetATKFire(0, 0, 3), 51);   // 80 x 0.8 x 0.8 = 51.2
    // The first step gives the plain value, 150, and the third gives 150 x 2.25 = 337.5. Rounding
    // a half to the even neighbour goes up to 338 here but down from 202.5 to 202 for the combat
    // frontage, where rounding halves up would give 203.
    EXPECT_EQ(salt->GetATKFire(0, 1, 3), 338);  // 337.5, halves to even
    EXPECT_EQ(salt->GetATKFire(0, 1, 1), 150);
    EXPECT_EQ(salt->GetDEFFire(0, 0, 2), 100);
    EXPECT_EQ(salt->GetATKProt(0, 0, 3), 6);
    EXPECT_EQ(salt->GetOffensiveness(0, 0), 100);  // 80 + 20 + 30, clamped
    EXPECT_EQ(salt->GetDefensiveness(0, 6), 80);   // 100 - 20
    // An invalid weather gives ImpassableCost, even though this getter returns a rating and not a
    // cost.
    EXPECT_EQ(salt->GetOffensiveness(-1, 0), ImpassableCost);
    EXPECT_EQ(salt->GetHarshness(0), 2);
    EXPECT_EQ(salt->GetFatigueLevel(0), 2);      // absent: the harshness
    EXPECT_EQ(salt->GetCombatFrontage(0), 202);  // 225 x 90 / 100 = 202.5, to even
    EXPECT_EQ(salt->GetSupportFrontage(0), 120);
    EXPECT_EQ(salt->GetImageName(0), "Salt_Fair.png");
    // A weather without an image of its own falls back to the fair weather image.
    EXPECT_EQ(salt->GetImageName(7), "Salt_Fair.png");
    EXPECT_EQ(list.GetWeatherName(0, 0), "Dry");
    EXPECT_EQ(list.GetWeatherName(0, -1), Localize("strUnknown"));

    // Two beaches: the higher UID wins; too few terrains for a city.
    EXPECT_EQ(list.BeachTerrain, list.Get(1));
    EXPECT_EQ(list.FortTerrain, list.Get(1));
    EXPECT_EQ(list.ClearTerrain, salt);
    EXPECT_EQ(list.CityTerrain, nullptr);

    const std::string salted = folder + "\\00_SaltFlat.ter";
    // The whole log in order: faults in the files first, then the failed search for the city
    // terrain, then the summary. The bad weather values passed to the getters above leave no line
    // here. Terrain 23 is looked up for the city and lies beyond the two loaded ones, which causes
    // the two lines at level 3.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(2, {"TTerrainDefs.Create", "Incorrect Value for database object in file",
                              salted, "HvyFoot"}),
                  logLine(2, {"TTerrainDefs.Create", "Missing weather", "1", salted, "0"}),
                  logLine(3, {"TTerrainDefs.Get", "Terrain UID", "23", "too high"}),
                  logLine(3, {"TTerrainDefs.Create: You must define one terrain as the city "
                              "battleground."}),
                  logLine(0, {"TTerrainDefs.Create ", "2", " Terrains definitions loaded, out of ",
                              "2", " terrains files."})}));
}

TEST_F(TerrainDefTest, AdvancedTerrainsReadOtherRecords) {
    // Must be set before the list is constructed, because it decides which record names are looked
    // for in the files.
    Settings().weaAdvancedTerrains = true;
    TTerrainDefs list(fixtureDir("terrains"));
    ASSERT_EQ(list.Count(), 2);
    // "{Clear}", "{Frozen}" and "{Blizzard}" are not read: "{Fair}",
    // "{HarshWeather}" and "{VHarshWeather}" are missing.
    int missing = 0;
    for (const auto& l : log.lines())
        if (l.find("Missing weather") != std::string::npos) ++missing;
    // Both terrains lack the three records named above, and one also has no mud record, as in the
    // first test: 3 + 4 = 7.
    EXPECT_EQ(missing, 3 + 4);
    // The missing record of weather 0 leaves the mover stuck, while weather 1 is still read from
    // the same file.
    EXPECT_EQ(list.Get(1)->GetDayCost(0, LitFoot), ImpassableCost);
    EXPECT_EQ(list.Get(1)->GetDayCost(1, LitFoot), 3);
}

TEST_F(TerrainDefTest, UnusableFilesAreSkipped) {
    tmp.write("t/a.ter", "UID = zero\r\n");
    // The first file with a UID wins. The next one repeats UID 0 and is refused as redundant, so
    // it cannot replace a terrain already loaded.
    tmp.write("t/b.ter", "UID = 0\r\nName = First\r\n");
    tmp.write("t/c.ter", "UID = 0\r\nName = Second\r\n");
    TTerrainDefs list(tmp / "t");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.At(0)->Name, "First");
    EXPECT_EQ(log.lines().front(),
              logLine(3, {"TTerrainDefs.Create", "Terrain UID is not a numeric in file",
                          tmp / "t\\a.ter"}));
    EXPECT_TRUE(log.contains("TUIDObjectList.IsRedundant on UID"));
    // Skipped files still count as found, hence 1 loaded out of 3.
    EXPECT_EQ(log.lines().back(),
              logLine(0, {"TTerrainDefs.Create ", "1", " Terrains definitions loaded, out of ", "3",
                          " terrains files."}));
}

TEST_F(TerrainDefTest, GettersCheckTheirArguments) {
    // Built without a file, so the few values set below are known exactly and the rest keep their
    // defaults.
    TTerrainDef t;
    EXPECT_EQ(t.UID, -1);
    EXPECT_EQ(t.Name, "InvalidString");
    t.DayCosts[2][LitFoot] = 7;
    t.ATKFire[0][6] = 60;
    t.ATKFire[0][0] = 90;
    t.Combat_Units_Quota[0] = 230;
    TTerrainDefs empty;

    // Drops what constructing the empty list may have logged, because the full log is compared
    // below.
    log.clear();
    EXPECT_EQ(t.GetDayCost(2, LitFoot), 7);
    EXPECT_EQ(t.GetDayCost(-1, LitFoot), ImpassableCost);
    EXPECT_EQ(t.GetDayCost(2, 14), ImpassableCost);
    EXPECT_EQ(t.GetDayCost(5, LitFoot), ImpassableCost);
    // Standard move type 0 reads the cost of LitFoot, so it returns the 7 set above.
    EXPECT_EQ(t.GetStandardMoveCost(2, 0), 7);
    EXPECT_EQ(t.GetStandardMoveCost(2, 4), ImpassableCost);
    EXPECT_EQ(t.GetStandardMoveCost(-1, 0), ImpassableCost);
    // Sub-types are limited to 0 to 6: a higher one reads the last entry and a negative one the
    // first.
    EXPECT_EQ(t.GetATKFire(0, 9, 1), 60);      // sub-type 9 reads 6
    EXPECT_EQ(t.GetATKFire(0, -1, 1), 90);     // -1 reads 0
    EXPECT_EQ(t.GetCombatUnitsQuota(9), 230);  // logged, fair weather
    EXPECT_EQ(empty.Get(-1), nullptr);
    EXPECT_EQ(empty.Get(0), nullptr);
    // Not every refused argument is logged. A weather of -1 is answered silently by GetDayCost,
    // whereas 5 is reported, and neither the bad arguments of GetStandardMoveCost nor the limited
    // sub-types leave a line.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(3, {"TTerrainDef.GetDayCost", "Erroneous MoveType:", "14"}),
                  logLine(2, {"TTerrainDef.GetDayCost", "Erroneous Weather:", "5"}),
                  logLine(2, {"TTerrainDef.GetCombatUnitsQuota", "Erroneous Weather:", "9"}),
                  logLine(3, {"TTerrainDefs.Get", "Terrain UID", "-1", "too low"}),
                  logLine(3, {"TTerrainDefs.Get", "Terrain UID", "0", "too high"})}));

    // Out-of-range sub-types are reported only with "FullDebug".
    Settings().FullDebug = true;
    log.clear();
    // The value is the same as without the setting; the one difference is the added log line.
    EXPECT_EQ(t.GetATKFire(0, 7, 1), 60);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{logLine(
                               2, {"TTerrainDef.GetATKFire", "Erroneous ModelSubType:", "7"})}));
}

TEST_F(TerrainDefTest, WeatherCategoriesAndResistances) {
    TTerrainDef t;
    // Without advanced terrains the group depends on the UID alone. Several UIDs may share one,
    // such as 11 and 30, and a UID without a group of its own gives "Other".
    const std::pair<int32_t, const char*> fixed[] = {
        {1, "NoFreezeOcean"}, {2, "FreezeOcean"},    {3, "FreezeShallow"}, {4, "NoFreezeShallow"},
        {8, "Wilderness"},    {9, "Mountain"},       {11, "Alpine"},       {30, "Alpine"},
        {12, "Marsh"},        {13, "CoastalWaters"}, {14, "Hills"},        {15, "Wooded Hills"},
        {16, "Swamp"},        {32, "Moors"},         {0, "Other"},         {31, "Other"}};
    // Set before the loop to show that the terrain's own category is ignored until advanced
    // terrains are switched on.
    t.WeatherCategory = "Tundra";
    for (auto [uid, name] : fixed) {
        t.UID = uid;
        EXPECT_EQ(t.GetWeatherCategory(), name) << uid;
    }
    Settings().weaAdvancedTerrains = true;
    EXPECT_EQ(t.GetWeatherCategory(), "Tundra");

    // The lists are UIDs separated by |, with or without one at the end. Entries must match as a
    // whole: UID 12 is in "3|12|" but not in "1|2", although both of its digits appear there. An
    // empty list matches nothing.
    Settings().WeatherResistance1 = "3|12|";
    Settings().WeatherResistance2 = "";
    Settings().WeatherResistance3 = "1|2";
    t.UID = 12;
    EXPECT_TRUE(t.InWeatherResistance1());
    EXPECT_FALSE(t.InWeatherResistance2());
    EXPECT_FALSE(t.InWeatherResistance3());
    // UID 2 is the last entry of "1|2" and has no separator after it, so the end of the text must
    // close an entry too.
    t.UID = 2;
    EXPECT_TRUE(t.InWeatherResistance3());
}

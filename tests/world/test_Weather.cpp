// The weather: both calculations under fixed dice and a seeded generator,
// forced weathers, growth and late-season turns, and the saved block read
// back byte for byte, a region whose name starts with a digit included.
#include "WorldTest.h"
#include "gamedb/UGameDB.h"

namespace {

using worldtest::RegionSpec;

// Builds one pattern line per chance, pairing the chances with the weather words by position, so
// {50, 0, 50} gives Fair 50, Mud 0 and Snow 50. Fewer than five chances leave the later words
// without a line, which some tests rely on; more than five would read past the end of the word
// table.
std::string patterns(const std::string& area, const std::string& month, const std::string& category,
                     std::vector<int> chances) {
    // The order matches the weather codes the tests expect, from 0 for Fair to 4 for Blizzard.
    static const char* words[] = {"Fair", "Mud", "Snow", "Frozen", "Blizzard"};
    std::string t;
    for (size_t i = 0; i < chances.size(); ++i)
        t += area + "|" + month + "|" + category + "|" + words[i] + "|" +
             std::to_string(chances[i]) + "\r\n";
    return t;
}

// Lays out a small world of thirteen regions: 0 to 3 in the northern area, 4 to 12 in the southern
// one. Tests then call make() with the pattern text they need.
class WeatherTest : public worldtest::WorldTest {
protected:
    WeatherTest() {
        // The third value decides which pattern category a region draws from: 0 leads to Other, 14
        // to Hills and 1 to NoFreezeOcean. The name "2 Rivers" starts with a digit so that UID 1
        // and the name run together as "12 Rivers" in a saved block.
        std::vector<RegionSpec> regions = {{0, "Ashgate", 0, 0, 0, {"1"}, {}},
                                           {1, "2 Rivers", 14, 100, 0, {"0", "2"}, {}},
                                           {2, "Cold Ford", 0, 200, 0, {"1", "3"}, {}},
                                           {3, "Dunlin", 1, 300, 0, {"2"}, {}}};
        for (int32_t r = 4; r <= 12; ++r)
            regions.push_back({r, "South " + std::to_string(r), 0, 100 * r, 500, {}, {}});
        writeMap("Regions", regions);
        tmp.write("GameData/Areas.ini",
                  "{Area}\r\nUID = 0\r\nName = North\r\nHierarchy = 1\r\nListParams = "
                  "0|1|2|3|\r\n{/Area}\r\n{Area}\r\nUID = 1\r\nName = South\r\nHierarchy = "
                  "1\r\nListParams = 4|5|6|7|8|9|10|11|12|\r\n{/Area}\r\n");
        // The internal name is what pattern lines are matched by, so the area shown as South needs
        // patterns written for Southland.
        tmp.write("GameData/AreasExtInfos.ini",
                  "{Area}\r\nUID = 0\r\nInternalName = North\r\n{/Area}\r\n{Area}\r\nUID = "
                  "1\r\nInternalName = Southland\r\nOverallHarshness = 1|South\r\n{/Area}\r\n");
        CreateAreas(tmp / "GameData/Areas.ini", tmp / "GameData/AreasExtInfos.ini");
        CreateRegionDefs(tmp / "Regions");
        // The blank line between the two area UIDs is deliberate: loading must skip it and still
        // find areas 0 and 1.
        tmp.write("GameData/Weathers/WeatherAreas.ini", "0\r\n\r\n1\r\n");
        game = &CreateGameSim();
        // Every d100 roll reads 35.
        RandomState().PreRolledDice.assign(20, 35);
        RandomState().PreRolledIndex = 0;
        // Drops whatever the setup logged, so that the tests' message checks see only later
        // output.
        log.clear();
    }
    // The pattern file has to be on disk before the TWeather is constructed, because construction
    // loads it. The game owns the result, so a second call destroys the object an earlier
    // reference points to.
    TWeather& make(const std::string& patternText) {
        tmp.write("GameData/Weathers/January/Patterns.ini", patternText);
        game->Weather = std::make_unique<TWeather>(game, 1, tmp / "GameData/Weathers");
        return *game->Weather;
    }
    // One code per region in UID order, each followed by a space; the expected strings therefore
    // end in a space too.
    std::string weathers(const TWeather& w) const {
        std::string s;
        for (int32_t r = 0; r < w.Count(); ++r) s += std::to_string(w.GetWeather(r)) + " ";
        return s;
    }
    std::string block(const TWeather& w) const {
        plat::TStringList list;
        EXPECT_TRUE(w.Serialize(list));
        return list.Text();
    }
    // The alternative calculation's five lines for both areas.
    std::string standard() const {
        // NoFreezeOcean gets four lines on purpose, one short of what the alternative calculation
        // needs. The odd case of the last group checks that area, month and category match
        // regardless of case.
        return patterns("North", "January", "Other", {30, 20, 20, 20, 10}) +
               patterns("North", "January", "Hills", {0, 0, 0, 0, 100}) +
               patterns("North", "January", "NoFreezeOcean", {100, 0, 0, 0}) +
               patterns("SOUTHLAND", "january", "other", {100, 0, 0, 0, 0});
    }
    TGameSim* game = nullptr;
};

TEST_F(WeatherTest, LoadsAreasAndPatterns) {
    TWeather& w = make(standard());
    EXPECT_EQ(w.WeatherAreas.ToText(), "0|1|");
    EXPECT_EQ(RegionDefs().Get(7)->WeatherArea, 1);
    // The four groups add up to 5 + 5 + 4 + 5 = 19 lines, and each line has its own entry even
    // when the key repeats.
    EXPECT_EQ(w.PatternKeys.Count(), 19);
    EXPECT_EQ(w.PatternKeys[0], "North|January|Other");
    EXPECT_EQ(w.PatternValues[0], "Fair|30");
    EXPECT_TRUE(
        log.contains("TWeather.Create                       1  Weathers patterns loaded, "
                     "from  1 files."));
    // Loaded keys keep the case of the file, while a key built for searching comes out in upper
    // case.
    EXPECT_EQ(w.PatternKey(0, 1, 13), "NORTH|JANUARY|HILLS");
}

TEST_F(WeatherTest, AlternativeCalculationWithOneRollForAll) {
    Settings().weaUniqueDiceRoll = true;
    TWeather& w = make(standard());
    ASSERT_TRUE(w.CalcWeathersAlt(1));
    // Roll 35 against 30, 20, 20, 20: mud; chances 0, 0, 0, 0: blizzard;
    // four lines only: the region stays undrawn.
    EXPECT_EQ(weathers(w), "1 4 1 -1 0 0 0 0 0 0 0 0 0 ");
    EXPECT_EQ(count("Missing entries when searching this pattern NORTH|JANUARY|NOFREEZEOCEAN "
                    "when checking region 3"),
              1);
    EXPECT_TRUE(log.contains("Weather severity dice for area", HostChannel));
    EXPECT_TRUE(log.contains(" 0 North : 35", HostChannel));
    EXPECT_TRUE(log.contains("weaUniqueDiceRoll                     True", HostChannel));
}

TEST_F(WeatherTest, ForcedWeatherLastsItsTurns) {
    TWeather& w = make(standard());
    // The arguments are area, number of turns and weather code. Had this first call survived,
    // region 9 would read 3 instead of 2.
    w.SetForcedWeather(1, 5, 3);
    w.SetForcedWeather(1, 2, 2);  // replaces the first
    EXPECT_EQ(w.ForcedWeathers.Count(), 3);
    // Turns 1, 13 and 25 are all in January.
    for (int turn = 1; turn <= 25; turn += 12) {
        ASSERT_TRUE(w.CalcWeathersAlt(turn));
        EXPECT_EQ(w.GetWeather(9), turn <= 13 ? 2 : 0) << turn;
        // Each call uses up one turn of the forced weather. After the calls for turns 1 and 13 the
        // two turns are spent, so turn 25 draws from the Southland pattern, which is always fair.
        w.UpdateForcedWeather();
    }
    EXPECT_EQ(w.ForcedWeathers.Count(), 0);
    // A tutorial draws nothing but still takes a forced weather.
    GameDB().TutorialScenario = true;
    // No update follows, so this forced weather is still pending when the plain calculation below
    // ignores it.
    w.SetForcedWeather(0, 1, 4);
    ASSERT_TRUE(w.CalcWeathersAlt(1));
    EXPECT_EQ(weathers(w), "4 4 4 4 0 0 0 0 0 0 0 0 0 ");
    // The plain calculation knows no forced weather.
    ASSERT_TRUE(w.CalcWeathers(1));
    EXPECT_EQ(weathers(w), "0 0 0 0 0 0 0 0 0 0 0 0 0 ");
}

TEST_F(WeatherTest, PlainCalculationUnderASeededGenerator) {
    // The plain calculation accepts groups of fewer than five lines. Hills can only give frozen
    // (3) and Southland only mud (1), which leaves northern Other as the one real draw, between
    // fair and snow.
    TWeather& w = make(patterns("North", "January", "Other", {50, 0, 50}) +
                       patterns("North", "January", "Hills", {0, 0, 0, 100}) +
                       patterns("Southland", "January", "Other", {0, 100}));
    std::vector<std::string> runs;
    for (int run = 0; run < 2; ++run) {
        // Seeding again before each run is what makes the two results comparable, since drawing
        // moves the generator on.
        RandomState().RandSeed = 20261212;
        ASSERT_TRUE(w.CalcWeathers(1));
        runs.push_back(weathers(w));
    }
    EXPECT_EQ(runs[0], runs[1]);
    // One draw per area and category; the frozen hills are never fairer.
    EXPECT_EQ(w.GetWeather(0), w.GetWeather(2));
    EXPECT_TRUE(w.GetWeather(0) == 0 || w.GetWeather(0) == 2);
    EXPECT_EQ(w.GetWeather(1), 3);
    EXPECT_EQ(w.GetWeather(3), 0);  // no pattern: an empty bag draws fair
    EXPECT_EQ(w.GetWeather(12), 1);
    // Both draws happen over many seeds.
    bool fair = false, snow = false;
    // The seeds are fixed, so the outcome is the same on each test run, although either weather is
    // equally likely per draw.
    for (uint32_t seed = 1; seed < 40; ++seed) {
        RandomState().RandSeed = seed;
        w.CalcWeathers(1);
        fair |= w.GetWeather(0) == 0;
        snow |= w.GetWeather(0) == 2;
    }
    EXPECT_TRUE(fair && snow);
}

TEST_F(WeatherTest, GrowthLateSeasonAndAirMissions) {
    TWeather& w = make(standard());
    struct Case {
        int32_t turnsPerYear, region, turn;
        // Turn 10 of a twelve-turn year stops growth in the north but not in the south, and turn 4
        // does the reverse. The other year lengths check that the seasons scale with the number of
        // turns.
        bool noGrowth, late;
    } cases[] = {
        {12, 0, 10, true, true}, {12, 0, 4, false, false}, {12, 5, 10, false, false},
        {12, 5, 4, true, false}, {12, 5, 1, false, true},  {4, 0, 3, true, true},
        {4, 5, 4, false, true},  {48, 0, 31, true, true},  {24, 5, 7, true, false},
    };
    for (const Case& c : cases) {
        SetTurnsPerYear(c.turnsPerYear);
        EXPECT_EQ(w.IsNoGrowthTurn(c.region, c.turn), c.noGrowth)
            << c.turnsPerYear << " " << c.region << " " << c.turn;
        EXPECT_EQ(w.IsLateSeasonTurn(c.region, c.turn), c.late)
            << c.turnsPerYear << " " << c.region << " " << c.turn;
    }
    // Indexed by weather code: frozen ground (3) hinders air missions less than mud or snow, and a
    // blizzard stops them.
    const int32_t expected[] = {100, 25, 25, 66, 0};
    for (int32_t code = 0; code <= 4; ++code) {
        w.SetWeather(6, code);
        EXPECT_EQ(w.GetAirMissionPercent(6), expected[code]);
    }
    // UIDs run from 0 to 12, so 13 is the first one out of range.
    w.SetWeather(13, 2);
    EXPECT_TRUE(
        log.contains("TWeather.SetWeather                   not a valid region UID: 13 "
                     "weather ignored"));
}

// The winter quarter: the year's first quarter in the north, its third in
// the south; none under a number of turns a year the calendar does not
// know.
TEST_F(WeatherTest, WinterQuarter) {
    TWeather& w = make(standard());
    struct Case {
        int32_t turnsPerYear, region, turn;
        bool winter;
    } cases[] = {
        {12, 0, 0, true},   {12, 0, 2, true},  {12, 0, 3, false}, {12, 0, 11, false},
        {12, 0, 14, true},  {12, 5, 0, false}, {12, 5, 6, true},  {12, 5, 8, true},
        {12, 5, 9, false},  {4, 0, 4, true},   {4, 5, 2, true},   {48, 0, 11, true},
        {48, 0, 12, false}, {24, 5, 12, true}, {6, 0, 0, false},
    };
    for (const Case& c : cases) {
        SetTurnsPerYear(c.turnsPerYear);
        EXPECT_EQ(w.IsWinterTurn(c.region, c.turn), c.winter)
            << c.turnsPerYear << " " << c.region << " " << c.turn;
    }
}

TEST_F(WeatherTest, SavedBlockRoundTrip) {
    TWeather& w = make(standard());
    w.SetWeather(1, 3);
    w.SetWeather(12, 2);
    // Undrawn (-1) is a legal value and must be saved; only fair regions are left out of the
    // block.
    w.SetWeather(4, -1);
    const std::string text = block(w);
    EXPECT_EQ(text,
              "{Weather Patterns}\r\n12 Rivers = 3\r\n4South 4 = -1\r\n12South 12 = 2\r\n"
              "{/Weather Patterns}\r\n");
    TWeather fresh;
    plat::TStringList list;
    list.SetText(text);
    ASSERT_TRUE(fresh.UnSerialize(list));
    // "12 Rivers" is region 1 named "2 Rivers", not region 12.
    EXPECT_EQ(fresh.GetWeather(1), 3);
    EXPECT_EQ(fresh.GetWeather(12), 2);
    // Comparing the whole block also covers region 4's -1 and the omitted regions, which must read
    // back as fair.
    EXPECT_EQ(block(fresh), text);
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(WeatherTest, SavedBlockFaults) {
    TWeather& w = make(standard());
    w.SetWeather(2, 1);
    plat::TStringList list;
    struct Case {
        const char* text;
        bool ok;
        const char* weathersAfter;
        const char* message;
    } cases[] = {
        // An unknown region is skipped; the rest is read.
        {"{Weather Patterns}\r\n99Nowhere = 2\r\n0Ashgate = 4\r\n{/Weather Patterns}\r\n", true,
         "4 0 0 0 0 0 0 0 0 0 0 0 0 ", "not a valid region UID: 99 weather ignored"},
        {"{Weather Patterns}\r\n0Ashgate = 7\r\n3Dunlin = 2\r\n{/Weather Patterns}\r\n", true,
         "0 0 0 2 0 0 0 0 0 0 0 0 0 ", "not a valid weather code: 7"},
        {"{Weather Patterns}\r\nAshgate = 2\r\n{/Weather Patterns}\r\n", true,
         "0 0 0 0 0 0 0 0 0 0 0 0 0 ", "no UID found in string Ashgate = 2 weather ignored"},
        // A block that fails leaves the weathers as they were.
        {"{Weather Patterns}\r\n0Ashgate = 4\r\n{/Weather}\r\n", false,
         "0 0 1 0 0 0 0 0 0 0 0 0 0 ", "Wrong end tag, found: {/Weather}"},
        {"{Weather Patterns}\r\n", false, "0 0 1 0 0 0 0 0 0 0 0 0 0 ", "Too few entries 1"},
    };
    for (const Case& c : cases) {
        // Region 2 starts at mud as a marker: a block that is read resets it to 0 because it isn't
        // listed, while a failed block leaves it at 1.
        for (int32_t r = 0; r < w.Count(); ++r) w.SetWeather(r, r == 2 ? 1 : 0);
        log.clear();
        list.SetText(c.text);
        EXPECT_EQ(w.UnSerialize(list), c.ok) << c.text;
        EXPECT_EQ(weathers(w), c.weathersAfter) << c.text;
        EXPECT_EQ(count(c.message), 1) << c.text;
    }
}

TEST_F(WeatherTest, WithoutWeatherAreasEveryRegionIsFair) {
    // Replaces the fixture's area list and must come before make(), which loads it.
    tmp.write("GameData/Weathers/WeatherAreas.ini", "");
    TWeather& w = make(standard());
    EXPECT_EQ(count("Weather definition file exists, but is empty."), 1);
    // Gives region 0 snow first, so the result shows that the calculation resets old weather even
    // with no area to draw for.
    w.SetWeather(0, 2);
    ASSERT_TRUE(w.CalcWeathersAlt(1));
    EXPECT_EQ(weathers(w), "0 0 0 0 0 0 0 0 0 0 0 0 0 ");
}

}  // namespace

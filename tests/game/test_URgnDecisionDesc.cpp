// Region decision descriptions against the demo module's strings.
#include <iterator>

#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/GameDbTest.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UStrucDef.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

using gamedbtest::logLine;

namespace {

// The macro is wrapped in a std::string first because two character pointers cannot be joined with
// +.
std::string demo(const std::string& rel) {
    return std::string(ORB_MODULES_DIR) + "/Zyv/" + rel;
}

// The text starts out non-empty on purpose: if GetDescription appended to its argument instead of
// replacing it, "left over" would show up at the front of every comparison.
std::string describe(const TRgnDecisionDef& d) {
    std::string text = "left over";
    d.GetDescription(text);
    return text;
}

}  // namespace

// Prepares the names that descriptions look up: texts, structures, 25 regions and one area. The
// base class is built first, so the log capture already exists while this constructor runs.
class RgnDecisionDescTest : public gamedbtest::GameDbTest {
protected:
    RgnDecisionDescTest() {
        // The mask has to be set before the load, which takes no argument and so depends on it to
        // find the demo files.
        GlobVar().LocalStringsMask = demo("Settings/LocalStrings*.csv");
        LoadLocalStrings();
        // Needed by the line "Starts building: Watchtower", which takes its name from the
        // structure definitions.
        CreateStrucDefs(demo("GameData/Structures"));
        // Fenmire (24) is the colonial capital one decision is bound to.
        const char* names[] = {"Nowhere", "Tarsk Ford", "Kettle", "Saltreach"};
        // Regions are added in UID order without a gap, so that UID and position agree. 0 to 3
        // take their names from the array, 24 is Fenmire and the rest share a filler name; the
        // highest valid UID is therefore 24.
        for (int32_t r = 0; r <= 24; ++r) {
            auto region = std::make_unique<TRegionDef>();
            region->UID = r;
            region->Name = r < 4 ? names[r] : r == 24 ? "Fenmire" : "Far away";
            RegionDefs().Add(std::move(region));
        }
        // The area has UID 0, which lets a later case show that 0 is a real area and not a sign
        // for "no area".
        auto area = std::make_unique<TArea>();
        area->UID = 0;
        area->Name = "Ombrel Isles";
        Areas().Add(std::move(area));
        // Lines logged during the set-up are dropped, so what a test finds in the log comes from
        // its own work.
        log.clear();
    }
    // Lists made inside the tests get the address of this object. As a fixture member it outlives
    // them.
    TGameSim game;
};

// Compares the full text of each demo decision, in list order. An edit to a demo decision or to
// the demo strings changes the result here, so the two have to be kept in step.
TEST_F(RgnDecisionDescTest, DemoDecisions) {
    Settings().FullDebug = true;
    TRgnDecisionDefs defs(&game, demo("GameData/RgnDecisions"));
    ASSERT_EQ(defs.Count(), 12);
    // \xA7 ends a line of the description, and a second one in a row leaves a blank line. The
    // literals must be split right after it: a hex escape takes in every hex digit that follows,
    // so "\xA7Effects" in one piece would be read as \xA7Eff and not compile as meant.
    const char* expected[] = {
        "Cost: @40 crowns, @2 conscripts\xA7"
        "\xA7"
        "Effects:\xA7"
        "Starts building: Watchtower\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Takes effect after 2 turn(s)\xA7"
        "Only in our own regions\xA7"
        "Military control between 50% and 100%\xA7",

        "Cost: @25 crowns\xA7"
        "\xA7"
        "Effects:\xA7"
        "40% chance to find a new resource\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 1 turn(s)\xA7"
        "Needs 1 element(s) with *Engineer* in the region\xA7"
        "Only in our own regions\xA7"
        "Only in Saltreach\xA7"
        "Only where no resource is left to find in Saltreach\xA7",

        "Cost: @1 envoy\xA7"
        "Cost by size: @10 crowns\xA7"
        "\xA7"
        "Effects:\xA7"
        "Military control of the region falls by 5% (everyone's)\xA7"
        "Our standing in the area rises to colony\xA7"
        "Calls a clan moot\xA7"
        "Loyalty in the area rises by 10% (our own)\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Takes 3 turn(s)\xA7"
        "Can be called off once ordered\xA7"
        "Only in regions we do not hold\xA7"
        "Loyalty between 0% and 60%\xA7",

        "Cost: @60 crowns, @1 capital\xA7"
        "\xA7"
        "Effects:\xA7"
        "Transport network changes by 1 level(s)\xA7"
        "Gain: @1 point towards victory\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 1 turn(s)\xA7"
        "Wears off by 5 each turn\xA7"
        "Only in our own regions\xA7"
        "Also at sea\xA7"
        "Needs a structure with *Harbour*\xA7"
        "Transport network from No roads to Railway\xA7",
        "Cost: @80 crowns, @1 envoy\xA7"
        "\xA7"
        "Effects:\xA7"
        "Our standing in the area rises to colony\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 1 turn(s)\xA7"
        "Only in a colonial capital\xA7"
        "Only in Fenmire\xA7",

        "Cost: @30 crowns, @1 envoy\xA7"
        "\xA7"
        "Effects:\xA7"
        "100% chance to raise a revolt\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 1 turn(s)\xA7"
        "Only in regions we do not hold\xA7",

        "Cost: @50 crowns\xA7"
        "\xA7"
        "Effects:\xA7"
        "Development changes by 5\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Takes effect after 3 turn(s)\xA7"
        "Only in our own regions\xA7"
        "Development between 0 and 100 (capped at 90)\xA7",

        // Bound to no region: the prospecting line names none.
        "Cost: @20 crowns\xA7"
        "\xA7"
        "Effects:\xA7"
        "Development changes by 1\xA7"
        "Ends the others' *Prospector* in the region\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 1 turn(s)\xA7"
        "Only in our own regions\xA7"
        "Only where no resource is left to find in \xA7",

        "Cost: @30 crowns\xA7"
        "\xA7"
        "Effects:\xA7"
        "Explores the unknown regions around\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 2 turn(s)\xA7"
        "Wears off by 5 each turn\xA7"
        "Also at sea\xA7"
        "Only at sea\xA7",

        "Cost: @10 crowns\xA7"
        "\xA7"
        "Effects:\xA7"
        "Development changes by 1\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 1 turn(s)\xA7"
        "Only in our own regions\xA7"
        "Development between 0 and 100 (capped at 60)\xA7",

        "Cost: @40 crowns\xA7"
        "\xA7"
        "Effects:\xA7"
        "Revolt risk changes by -10 (not below 0)\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 2 turn(s)\xA7"
        "Only in our own regions\xA7",

        "Cost: @30 crowns\xA7"
        "\xA7"
        "Effects:\xA7"
        "Transport network changes by 1 level(s)\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 2 turn(s)\xA7"
        "Only in our own regions\xA7"
        "Transport network from No roads to Railway\xA7",
    };
    // Stops the test before the loop could read past the array. It also catches a missing comma
    // between two entries, which would silently join them into one.
    ASSERT_EQ(std::size(expected), static_cast<size_t>(defs.Count()));
    for (int32_t i = 0; i < defs.Count(); ++i) EXPECT_EQ(describe(*defs.Get(i)), expected[i]) << i;
    // The texts alone would not show a failed look-up that still gave the right wording, so the
    // log must hold no warning or error either.
    EXPECT_TRUE(problems().empty());
}

// Three ways to have nothing to say must give the same text: keys left out, keys set to 0, and a
// definition never read from a file. Both headings stay even when empty, there is no cost line,
// and the duration falls back to 1 turn.
TEST_F(RgnDecisionDescTest, DefaultsGiveTheBareFrame) {
    const std::string frame =
        "\xA7"
        "Effects:\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 1 turn(s)\xA7";
    TRgnDecisionDefs defs(&game, orbtest::fixture("decisions/loader"));
    EXPECT_EQ(describe(*defs.Get(0)), frame);  // no asset key at all
    EXPECT_EQ(describe(*defs.Get(1)), frame);  // every asset key 0
    EXPECT_EQ(describe(TRgnDecisionDef()), frame);
}

// A condition is worded only once it really limits something. MaxCP 100 leaves the full range and
// adds no line, while 99 adds "between 0% and 99%". In the same way a minimum standing of -6 is
// silent and -5 is not, with the untouched upper end shown as 7.
TEST_F(RgnDecisionDescTest, ConditionLinesAtTheirBounds) {
    const std::string head =
        "\xA7"
        "Effects:\xA7"
        "\xA7"
        "Conditions:\xA7"
        "Acts for 1 turn(s)\xA7";
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; one with a
        // capture would not convert to it.
        void (*set)(TRgnDecisionDef&);
        // The text expected after the bare frame. It is a std::string, since two of the cases
        // build theirs at run time from ColonialTypeToText.
        std::string extra;
    } cases[] = {
        {"MaxCP 100", [](TRgnDecisionDef& d) { d.MaxCP = 100; }, ""},
        {"MaxCP 99", [](TRgnDecisionDef& d) { d.MaxCP = 99; },
         "Colonial penetration between 0% and 99%\xA7"},
        {"MustBeLand 0", [](TRgnDecisionDef& d) { d.MustBeLand = false; }, "Also at sea\xA7"},
        {"colonial -6..7", [](TRgnDecisionDef& d) { d.MinMustHaveThisColAreaSelf = -6; }, ""},
        {"colonial -5", [](TRgnDecisionDef& d) { d.MinMustHaveThisColAreaSelf = -5; },
         "Our standing in the area: from " + ColonialTypeToText(-5) + " to " +
             ColonialTypeToText(7) + "\xA7"},
        {"colonial 6", [](TRgnDecisionDef& d) { d.MaxMustHaveThisColAreaSelf = 6; },
         "Our standing in the area: from " + ColonialTypeToText(-6) + " to " +
             ColonialTypeToText(6) + "\xA7"},
        {"city",
         [](TRgnDecisionDef& d) {
             // The two city bounds are worded on separate lines, unlike the ranges for development
             // or loyalty, so setting both adds two lines.
             d.CityMinLevel = 2;
             d.CityMaxLevel = 998;
         },
         "City of level 2 or more\xA7"
         "City of level 998 or less\xA7"},
        {"terrains",
         [](TRgnDecisionDef& d) {
             // The single terrain and the terrain list are separate conditions with the same
             // general wording. With both set the line appears twice, and neither names a terrain.
             d.MustBeThisTerrain = 3;
             d.MustBeTheseTerrains = "1|2";
         },
         "Only on some terrains\xA7"
         "Only on some terrains\xA7"},
        {"area", [](TRgnDecisionDef& d) { d.MustBeThisAreaUID = 0; }, "Only in Ombrel Isles\xA7"},
        {"development cap", [](TRgnDecisionDef& d) { d.DevLevelCap = 80; },
         "Development between 0 and 100 (capped at 80)\xA7"},
    };
    for (const Case& c : cases) {
        // A new definition for each case keeps the settings of one from adding lines to the next.
        TRgnDecisionDef d;
        c.set(d);
        EXPECT_EQ(describe(d), head + c.extra) << c.name;
    }
    EXPECT_TRUE(problems().empty());
}

TEST_F(RgnDecisionDescTest, CostsGainsAndEffects) {
    TRgnDecisionDef d;
    // Only the size-dependent cost is set, so the text opens with "Cost by size" and has no plain
    // "Cost" line before it.
    d.InputRel.Money = 10;
    EXPECT_EQ(describe(d),
              "Cost by size: @10 crowns\xA7"
              "\xA7"
              "Effects:\xA7"
              "\xA7"
              "Conditions:\xA7"
              "Acts for 1 turn(s)\xA7");

    TRgnDecisionDef e;
    // These special costs are listed under the effects, as a fall in loyalty or control, and not
    // among the costs. That is why the expected text opens with the blank line although something
    // is paid.
    e.SpecialInputCost_Loyalty = 3;
    e.SpecialInputCost_Control = 2;
    // Switches both cost lines from "of the region" to "of the area"; the gains further down do
    // not follow it and still speak of the region.
    e.SpecialInputCost_OnArea = true;
    // Kind 1 adds "(our enemies')" to both cost lines.
    e.SpecialInputCost_OwnKind = 1;
    e.Effect_Pillage = true;
    e.Effect_RevealUnknownRgn = true;
    e.Effect_CPChange = 5;
    // A negative change keeps its sign in the text: "changes by -2".
    e.Effect_HideModOther = -2;
    e.OutputRel.Diplomat = 2;
    e.SpecialOutputGain_Control = 7;
    e.SpecialOutputGain_Loyalty = 4;
    // The line mark goes missing together with the wording of the kind, so the two gains run on as
    // "rises by 7%Loyalty in the region rises by 4%", and the one mark after them ends that line
    // instead of leaving a blank one.
    e.SpecialOutputGain_OwnKind = 9;  // no such kind: no wording
    // Without the one-shot flag the duration reads "Takes 3 turn(s)" where the default frame has
    // "Acts for 1 turn(s)".
    e.Effect_IsOneShot = false;
    e.Duration = 3;
    EXPECT_EQ(describe(e),
              "\xA7"
              "Effects:\xA7"
              "Loyalty in the area falls by 3% (our enemies')\xA7"
              "Military control of the area falls by 2% (our enemies')\xA7"
              "Explores the unknown regions around\xA7"
              "Pillages the region\xA7"
              "Colonial penetration changes by 5 (up to 100)\xA7"
              "Enemy concealment changes by -2\xA7"
              "Gain by size: @2 envoys\xA7"
              "Military control of the region rises by 7%"
              "Loyalty in the region rises by 4%"
              "\xA7"
              "Conditions:\xA7"
              "Takes 3 turn(s)\xA7");
}

TEST_F(RgnDecisionDescTest, TutorialShowsNoSuccessAndOneTurn) {
    TRgnDecisionDefs defs(&game, demo("GameData/RgnDecisions"));
    // The third demo decision, the clan moot, normally reads "Takes 3 turn(s)", so a forced single
    // turn is visible in its text.
    TRgnDecisionDef* moot = defs.Get(2);
    // Set after the list is loaded: the flag acts when the description is made, not when the
    // definition is read.
    GameDB().TutorialScenario = true;
    const std::string text = describe(*moot);
    EXPECT_NE(text.find("Takes 1 turn(s)\xA7"), std::string::npos);
    EXPECT_EQ(text.find("Takes 3 turn(s)"), std::string::npos);
}

// A number that leads nowhere leaves its name empty, but the line around it is still written and
// the description runs to its end.
TEST_F(RgnDecisionDescTest, BadNumbersAreReportedNotFatal) {
    TRgnDecisionDef d;
    d.Effect_StartStructure = 42;
    // The fixture has regions 0 to 24 only. Two lines of the text name this region, which with the
    // unknown structure makes three blank names and three messages.
    d.MustBeThisRgnUID = 99;
    d.Attributes = "*Prospector*";
    EXPECT_EQ(describe(d),
              "\xA7"
              "Effects:\xA7"
              "Starts building: \xA7"
              "\xA7"
              "Conditions:\xA7"
              "Acts for 1 turn(s)\xA7"
              "Only in \xA7"
              "Only where no resource is left to find in \xA7");
    const std::vector<std::string> p = problems();
    // Has to stop the test on a mismatch, as the entries are indexed next.
    ASSERT_EQ(p.size(), 3u);
    // The highest index is taken from the loaded list, so adding a structure to the demo module
    // does not break this line.
    EXPECT_EQ(p[0], logLine(2, {"TStrucDefs.Get", "StrucDefs Index out of range (Index/MaxIndex):",
                                "42", std::to_string(GameDB().StrucDefs->Count() - 1)}));
    EXPECT_NE(p[1].find("[Error    ]  TMap.Get"), std::string::npos);

    // A prospecting decision bound to no region names none, and says so
    // without a message.
    log.clear();
    TRgnDecisionDef prospect;
    prospect.Attributes = "*Prospector*";
    EXPECT_NE(describe(prospect).find("left to find in \xA7"), std::string::npos);
    // Checks all lines, not just problems(), so even a plain report would fail here.
    EXPECT_TRUE(log.lines().empty());
}

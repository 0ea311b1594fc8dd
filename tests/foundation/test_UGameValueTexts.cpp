// Texts of game values against the demo module's English strings.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/UFileParser.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// Runs each text function against strings loaded from the demo module, so the expected words in
// the tables come from that module's files. SetUp fills the shared settings, global variables and
// string table before each test body, and the functions under test are then called without being
// handed any of them.
class GameValueTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The dates are counted from this year: with twelve turns a year, turn 1 falls in January
        // 1861 and turn 14 in February 1862.
        Settings().YearFirstTurn = 1861;
        // LoadLocalStrings takes no argument, so the mask has to be in place before the call.
        GlobVar().LocalStringsMask =
            std::string(ORB_MODULES_DIR) + "/Zyv/Settings/LocalStrings*.csv";
        LoadLocalStrings();
        // A fatal failure in SetUp keeps the test body from running, so a failed load shows up
        // here once and not as a mismatch in row after row. "Unknown" is checked because many rows
        // expect it for codes without a text.
        ASSERT_EQ(LocStrings()[TLocStrings::strUnknown], "Unknown");
    }
    orbtest::LogCapture log;
};

// Rows sit on both sides of the edges of a range: development 25 is still "Wilderness" and 26 is
// "Cleared land". Codes need not be contiguous: structure family 18 is "Unknown" although 110 has
// a name.
TEST_F(GameValueTextsTest, CodesAndLevels) {
    struct Case {
        // Wrapping each call lets functions with different parameters share one table, and delays
        // the call until the loop below.
        std::function<std::string()> call;
        const char* expected;
    } cases[] = {
        {[] { return DiploRequestStateToText(0); }, "New request"},
        {[] { return DiploRequestStateToText(2); }, "Unknown"},
        {[] { return DiploRequestStateToText(7); }, "No answer yet"},
        {[] { return AvailabilityToText(6); }, "Plentiful"},
        {[] { return AvailabilityToText(7); }, "Unknown"},
        {[] { return MessageCategoryName(3); }, "Production"},
        {[] { return MessageCategoryName(8); }, "Unknown"},
        {[] { return DaysRemainingToText(0); }, "Active"},
        {[] { return DaysRemainingToText(1); }, "1 day remaining"},
        {[] { return DaysRemainingToText(-2); }, "-2 days remaining"},
        {[] { return OwnerKindToText(1); }, "Unknown"},
        {[] { return ModelTypeToText(6); }, "Ship"},
        {[] { return ModelTypeToText(-1); }, "Unknown"},
        {[] { return MoveTypeToText(13); }, "Tracked"},
        {[] { return MoveTypeToText(14); }, "Unknown"},
        {[] { return PassabilityToText(0); }, "Nimble"},
        {[] { return PassabilityToText(7); }, "Ships only"},
        {[] { return PassabilityToText(14); }, "Unknown"},
        {[] { return PostureToText(1); }, "Offensive"},
        {[] { return PostureToText(4); }, "Unknown"},
        {[] { return RulesOfEngagementToText(true, 0); }, "Attack at any cost"},
        {[] { return RulesOfEngagementToText(true, 7); }, "Attack as the leader sees fit"},
        {[] { return RulesOfEngagementToText(false, -1); }, "Defend as the leader sees fit"},
        {[] { return CivLevelToText(3); }, "Developed land"},
        {[] { return DevelopmentToText(25); }, "Wilderness"},
        {[] { return DevelopmentToText(26); }, "Cleared land"},
        {[] { return DevelopmentToText(51); }, "Settled land"},
        {[] { return DevelopmentToText(76); }, "Developed land"},
        {[] { return ColonialTypeToText(-3); }, "unknown land"},
        {[] { return ColonialTypeToText(6); }, "home land"},
        {[] { return ColonialTypeToText(7); }, "Unknown"},
        {[] { return TransportNetworkToText(131); }, "Railway (destroyed)"},
        {[] { return TransportNetworkToText(6); }, "Unknown"},
        {[] { return FamilyToText(198); }, "Naval leader"},
        {[] { return FamilyToText(111); }, "Unknown"},
        {[] { return StructureFamilyToText(7); }, "Tobacco plantation"},
        {[] { return StructureFamilyToText(110); }, "Academy"},
        {[] { return StructureFamilyToText(18); }, "Unknown"},
        {[] { return UnitFilterToText(501); }, "Land units"},
        {[] { return UnitFilterToText(511); }, "Fixed in place"},
        {[] { return UnitFilterToText(500); }, "Unknown"},
        {[] { return ApplianceToText(0); }, "Itself"},
        {[] { return ApplianceToText(4); }, "Unknown"},
        {[] { return ApplianceToText(7); }, "The stack, when headquarters"},
    };
    // A lambda has no printable form, so the message gives the row's index, counted from 0.
    // EXPECT_EQ lets the remaining rows run after a mismatch.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].call(), cases[i].expected) << "case " << i;
}

// Here a word covers a span of values, so neighbours pin the limits: combat value 30 gives
// "Deadly", 29 "Superior". Values below the scale take the lowest word, not "Unknown": speed -5
// reads "Immobile". The blank in " Fast" is part of the expected text.
TEST_F(GameValueTextsTest, ThresholdWords) {
    struct Case {
        std::function<std::string()> call;
        const char* expected;
    } cases[] = {
        {[] { return SpeedToText(120); }, "Fastest"},
        {[] { return SpeedToText(100); }, " Fast"},
        {[] { return SpeedToText(1); }, "Static"},
        {[] { return SpeedToText(0); }, "Immobile"},
        {[] { return SpeedToText(-5); }, "Immobile"},
        {[] { return CombatValueToText(30); }, "Deadly"},
        {[] { return CombatValueToText(29); }, "Superior"},
        {[] { return CombatValueToText(3); }, "Nonexistent"},
        {[] { return SupplyLevelToText(5.5); }, "Plentiful"},
        {[] { return SupplyLevelToText(0.5); }, "Depleted"},
        {[] { return SupplyLevelToText(-2); }, "Depleted"},
        {[] { return AmmoLevelToText(4); }, "Good"},
        {[] { return AmmoLevelToText(3); }, "Good"},
        {[] { return AmmoLevelToText(0); }, "Depleted"},
        {[] { return HealthToText(100); }, "Full"},
        {[] { return HealthToText(19); }, "Depleted"},
        {[] { return MoraleToText(100, 80, 9); }, "Ironwill"},
        {[] { return MoraleToText(60, 60, 6); }, "High"},  // 60: the second "High" row
        {[] { return MoraleToText(0, 0, 0); }, "Routed"},
        // Large inputs do not wrap round into a high morale.
        {[] { return MoraleToText(INT32_MAX, INT32_MAX, INT32_MAX); }, "Unfaltering"},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].call(), cases[i].expected) << "case " << i;
}

TEST_F(GameValueTextsTest, AssetRecords) {
    TAssets a;
    a.Money = 1;
    a.Capital = 3;
    EXPECT_EQ(AssetsToText(a, false, false), "1 crown, 3 capital");
    // The first flag puts "@" before each amount. With the second flag also set, the amount gets a
    // colour tag and the tooltip's own colour tag follows it, so the name returns to the normal
    // colour.
    EXPECT_EQ(AssetsToText(a, true, false), "@1 crown, @3 capital");
    const std::string tip = ToolTipColorTag();
    EXPECT_EQ(
        AssetsToText(a, true, true),
        "@color=140|200|120|255@1" + tip + " crown, @color=140|200|120|255@3" + tip + " capital");

    // These three fields have no text, so a record holding nothing else gives an empty string even
    // though its values are not zero.
    TAssets onlyDay;
    onlyDay.Day = 5;
    onlyDay.ForeignEntry = 2;
    onlyDay.PHAsset4 = 1;
    EXPECT_EQ(AssetsToText(onlyDay, false, false), "");

    // The fields are set in a different order from the one expected, which shows that the output
    // order is fixed by the function. Only exactly 1 takes the singular: -1 gives "crowns", while
    // 1 gives "engagement point".
    TAssets b;
    b.Money = -1;
    b.VP = 1;
    b.Morale = 1;
    b.Goods = 1;
    b.Inflation = 5;
    b.RailPool = 2;
    b.RiverPool = 4;
    b.EngagementPts = 1;
    EXPECT_EQ(AssetsToText(b, false, false),
              "-1 crowns, 1 goods, 1 morale, 1 point towards victory, 5 % price change, 4 river "
              "transport points, 2 rail transport points, 1 engagement point");
}

// Turns 1 to 12 fill 1861, so turn 14 is the second turn of 1862. The flag decides whether a comma
// separates the two parts.
TEST_F(GameValueTextsTest, DatesAndWordOrder) {
    SetTurnsPerYear(12);
    LoadTurnNames();
    EXPECT_EQ(TurnToDateText(1, true), "1861, January");
    EXPECT_EQ(TurnToDateText(14, false), "1862 February");
    // The same turn now puts the month before the year, so the word order depends on the language
    // setting alone.
    Settings().Language = 3;
    EXPECT_EQ(TurnToDateText(14, true), "February, 1862");

    // The setting is shared and still holds 3 from the date check, so it is set again before the
    // next group.
    Settings().Language = 0;
    EXPECT_EQ(ColonialStatusText("Fen Reach", 2, "Zyvienne", "Zyvian"), "Fen Reach: Zyvian colony");
    Settings().Language = 2;
    EXPECT_EQ(ColonialStatusText("Fen Reach", 2, "Zyvienne", "Zyvian"),
              "Fen Reach: colony Zyvienne");
    // Language 2 puts the noun first for both codes, but the name used differs: status 2 takes the
    // third argument, status 3 the fourth.
    EXPECT_EQ(ColonialStatusText("Fen Reach", 3, "Zyvienne", "Zyvian"), "Fen Reach: vassal Zyvian");
}

TEST_F(GameValueTextsTest, FamilyLists) {
    TFamilySet set;
    // An empty set gives an empty string, not "Unknown".
    EXPECT_EQ(FamiliesToText(set), "");
    set.set(11).set(0);
    EXPECT_EQ(FamiliesToText(set), "Leader, General headquarters");
    // Shown in the display order, not by code; 111 has no text of its own.
    set.reset().set(98).set(92).set(111);
    EXPECT_EQ(FamiliesToText(set), "Carriers, Heavy warships, Unknown");
    // Codes outside the display order are not listed.
    set.reset().set(199);
    // Unlike 111, which is listed as "Unknown", 199 leaves no trace in the list, although
    // FamilyToText may still be asked about any code directly.
    EXPECT_EQ(FamiliesToText(set), "");
}

}  // namespace

/*
 * Checks shared lookup tables and the small functions that read them, from family codes and move
 * types to attribute lists, colours and system names. Several tests run a table of inputs against
 * expected answers and add values just outside the range, where the functions must give a fixed
 * fallback. The option and palette tests depend on the object returned by Settings(): one writes a
 * field before each call, the other expects the built-in colours to be unchanged.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/UFrontEndVars.h"
#include "foundation/UGlobConst.h"
#include "foundation/UGlobGameplay.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/USysInfo.h"
#include "settings/USettings.h"

namespace {

TEST(GlobConst, FamilyCodesAndGroups) {
    // A set drops duplicates, so equal sizes prove that every code in the table is different.
    EXPECT_EQ(std::set<int32_t>(std::begin(FamilyCodes), std::end(FamilyCodes)).size(),
              static_cast<size_t>(FamilyCodeCount));
    EXPECT_EQ(FamilyCodes[0], 0);
    EXPECT_EQ(FamilyCodes[FamilyCodeCount - 1], 121);
    EXPECT_TRUE(IsFamilyCode(100));
    EXPECT_FALSE(IsFamilyCode(13));
    // 193 is a group that FamilyGroup can return, not a family code itself.
    EXPECT_FALSE(IsFamilyCode(193));

    // A grouped family gives its group code. Any other number comes back unchanged, even one that
    // is no family code, such as -5.
    const struct {
        int32_t family, group;
    } groups[] = {{12, 196}, {21, 21},  {0, 196}, {34, 193}, {53, 194},
                  {66, 195}, {95, 197}, {91, 91}, {-5, -5},  {121, 121}};
    for (const auto& g : groups) EXPECT_EQ(FamilyGroup(g.family), g.group) << g.family;
    // Every grouped family is a family code.
    for (const TFamilyGroupDef& g : FamilyGroups)
        for (int i = 0; i < g.Count; ++i) EXPECT_TRUE(IsFamilyCode(g.Families[i]));
}

TEST(GlobConst, MoveTypesAndMoverClasses) {
    // The index is the move type and the entry its expected passability.
    const int32_t expected[MoveTypeCount] = {0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 3, 0, 3, 1};
    for (int32_t m = 0; m < MoveTypeCount; ++m) EXPECT_EQ(MoveTypeToPassability(m), expected[m]);
    // The table has 14 entries, so 14 is the first index past its end.
    EXPECT_EQ(MoveTypeToPassability(14), -1);
    EXPECT_EQ(MoveTypeToPassability(-1), -1);
    EXPECT_EQ(MoverClassToMoveType(0), LitFoot);
    EXPECT_EQ(MoverClassToMoveType(1), HvyFoot);
    EXPECT_EQ(MoverClassToMoveType(2), Wheeled);
    EXPECT_EQ(MoverClassToMoveType(3), AllWater);
    EXPECT_EQ(MoverClassToMoveType(4), -1);
    EXPECT_EQ(MoverClassToMoveType(-1), -1);
    EXPECT_STREQ(RangeNames[3], "Long");
}

TEST(GlobConst, EditCharacters) {
    for (char c : std::string("azAZ09 !\"#'*-./:[\\]_\xB0\xE0\xE8\xE9\xEA\xEE\xEF\xF4"))
        EXPECT_TRUE(IsEditChar(c)) << int(static_cast<unsigned char>(c));
    // The cast to unsigned char in the failure message matters because plain char may be signed,
    // and \xA7 would then print as a negative number.
    for (char c : std::string("$%&()+,;<=>?@^`{|}~\t\r\n\xA4\xA7\xE7\xFC"))
        EXPECT_FALSE(IsEditChar(c)) << int(static_cast<unsigned char>(c));
    // Tested apart from the others because a std::string built from a literal ends at the first
    // null character.
    EXPECT_FALSE(IsEditChar('\0'));
}

TEST(GlobGameplay, SpecialAttributes) {
    const std::string list = "*Commerce*|*Mobilize* 2";
    EXPECT_TRUE(HasSpecialAttribute("*Mobilize*", list));
    // Case is ignored and the number is a minimum level: the list holds level 2, so 2 is met and 3
    // is not.
    EXPECT_TRUE(HasSpecialAttribute("*mobilize* 2", list));
    EXPECT_FALSE(HasSpecialAttribute("*Mobilize* 3", list));
    EXPECT_TRUE(HasSpecialAttribute("*COMMERCE*", list));
    // An entry without a number has level 1, which is too low here.
    EXPECT_FALSE(HasSpecialAttribute("*Commerce* 2", list));
    EXPECT_FALSE(HasSpecialAttribute("*Peace*", list));
    // The first entry of a name decides.
    EXPECT_FALSE(HasSpecialAttribute("*Mobilize* 2", "*Mobilize*|*Mobilize* 3"));
    // A level that is no number counts as 1; runs of separators merge.
    EXPECT_TRUE(HasSpecialAttribute("*Mobilize* x", "||*Mobilize* 1|"));
    EXPECT_FALSE(HasSpecialAttribute("*Mobilize*", ""));

    // One matching alternative is enough: the first name is missing, but level 2 of the second is
    // met.
    EXPECT_TRUE(HasAnySpecialAttribute("*Peace*|*Mobilize* 2", list));
    EXPECT_FALSE(HasAnySpecialAttribute("*Peace*|*Mobilize* 3", list));
    EXPECT_FALSE(HasAnySpecialAttribute("", list));
}

TEST(GlobGameplay, OMBHandlingPercent) {
    const struct {
        int32_t option, percent;
    } cases[] = {{0, 100}, {1, 75}, {2, 66}, {3, 50}, {4, 100}, {-1, 100}};
    for (const auto& c : cases) {
        // Changes the shared settings object that OMBHandlingPercent reads. Options other than 1,
        // 2 and 3 leave the full 100 percent.
        Settings().OMBHandling = c.option;
        EXPECT_EQ(OMBHandlingPercent(), c.percent) << c.option;
    }
}

TEST(FrontEndVars, PaletteBeforeAnyOptionFile) {
    EXPECT_EQ(ColorToText(Settings().colRiver), "0|47|149|255");
    EXPECT_EQ(ColorToText(Settings().colImpMount), "0|0|0|0");
    EXPECT_EQ(ColorKey, 0x00FF00FFu);
    EXPECT_EQ(ClrParchment, 4289454836u);
    EXPECT_EQ(ColorToText(ClrThingText), "255|255|255|150");
    // The dialog background has no colour of its own; it must stay equal to ClrParchment.
    EXPECT_EQ(ClrDialogBack, ClrParchment);
    EXPECT_EQ(Settings().colSplashFont_R, 244);
}

TEST(SysInfo, NamesAreBounded) {
    EXPECT_LE(CurrentUserName().size(), 1023u);
    EXPECT_LE(CurrentComputerName().size(), 15u);
    // Only the computer name has to be non-empty; an empty user name passes this test.
    EXPECT_FALSE(CurrentComputerName().empty());
}

}  // namespace

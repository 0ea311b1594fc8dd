// Taxes, a faction's display texts and maxima, and the game rules a script
// switches, on the demo game.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "scripts/ActionWorld.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

using scripttest::ActionWorld;
using scripttest::hasLine;
using scripttest::RunResult;

namespace {

// Adds nothing to ActionWorld. TEST_F names its suite after the fixture class, so this gives the
// tests below a suite of their own.
class DisplayWorld : public ActionWorld {};

// Counts the lines that hold the text, not its occurrences: a line holding it twice still adds
// one.
int count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

}  // namespace

// A tax list is one unread entry followed by identifier;level pairs, so a well-formed list has an
// odd number of entries: X;2;30;7;5 is X, then tax 2 at 30, then tax 7 at 5.
TEST_F(DisplayWorld, TaxesForOneAndForAllFactions) {
    ASSERT_TRUE(loaded);
    // The first entry is not read; identifier 7 only warns, after its line.
    RunResult r = act("SetTaxes = X;2;30;7;5");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(ksh().TaxRates.GetValue(2), 30);
    // This must be an ASSERT: with no warning the second search below would return end(), and the
    // order check would pass for any "Tax 7" line found.
    ASSERT_EQ(count(r.lines, "[WARNING] SetTaxes command, Erroneous Tax identifier: 7"), 1);
    EXPECT_LT(std::find_if(r.lines.begin(), r.lines.end(),
                           [](const std::string& l) { return l.find("Tax 7 set to") != l.npos; }),
              std::find_if(r.lines.begin(), r.lines.end(),
                           [](const std::string& l) { return l.find("[WARNING]") != l.npos; }));

    // An even list changes nothing; one parameter writes no line.
    r = act("SetTaxes = 2;40");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> SetTaxes, Specify a list of paired data"));
    // Still the 30 of the first command, so the 40 was not stored.
    EXPECT_EQ(ksh().TaxRates.GetValue(2), 30);
    r = act("SetTaxes = X");
    EXPECT_EQ(r.errors, 0);
    EXPECT_FALSE(hasLine(r.lines, "SetTaxes,"));

    // Level 0 on a code never set keeps the default: no entry is made.
    ksh().TaxRates.Clear();
    act("SetTaxes = X;0;0");
    // Asks for the key, because a stored level 0 would look the same as the level requested.
    EXPECT_FALSE(ksh().TaxRates.ContainsKey(0));

    // The leading "-" makes act run the command with no faction selected, as the combined units
    // row of the next test shows by its error.
    r = act("-SetAllFacTaxes = X;1;25;9;1");
    EXPECT_EQ(r.errors, 0);
    const int32_t factions = game->Factions->Count();
    // The summary comes once for the whole command, while the warning for identifier 9 is repeated
    // for each faction.
    EXPECT_EQ(count(r.lines, "SetAllFacTaxes, Tax 1 set to 25 for all factions."), 1);
    EXPECT_EQ(count(r.lines, "[WARNING] SetAllFacTaxes command, Erroneous Tax identifier: 9"),
              factions);
    for (int32_t i = 0; i < factions; ++i)
        EXPECT_EQ(game->Factions->Get(i)->TaxRates.GetValue(1), 25);
}

TEST_F(DisplayWorld, DisplayTextsAndMaxima) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* name;
        std::string body;
        int32_t errors;
        const char* line;
        int32_t text;  // the faction text checked, -1 none
        const char* value;
    };
    // The rows run in order on one faction and build on each other. The short tags come before
    // kSh, while the tag is still empty, and five names must leave the six already set. The formed
    // commands start at 3|4; -5;2 gives 0|6 (3 - 5 is held at 0), and the last row gives 999|0,
    // held at both ends.
    const Case cases[] = {
        {"a tag of two", "ChgFacDisplayTag = Ab", 1, "Display Tag is not a 3 characters string.",
         ftDisplayTag, ""},
        {"a tag of four", "ChgFacDisplayTag = Abcd", 1, "is not a 3 characters", ftDisplayTag, ""},
        {"a tag of three, case kept", "ChgFacDisplayTag = kSh", 0, "Display Tag is now kSh",
         ftDisplayTag, "kSh"},
        {"six names", "SetFacDisplayNames = a;b;c;d;e;f", 0,
         "has now these data for its 6 DisplayNames a|b|c|d|e|f|", ftNameOverride, "a|b|c|d|e|f|"},
        {"five names", "SetFacDisplayNames = a;b;c;d;e", 1,
         "The correct syntax is SetFacDisplayNames", ftNameOverride, "a|b|c|d|e|f|"},
        {"colours written as numbers", "SetFacDisplayColors = 150|25|175|255;1|2|3|4;5|6|7|8", 1,
         "The correct syntax is SetFacDisplayColors", ftColorOverride, ""},
        {"three colours", "SetFacDisplayColors = Red;Sand;Ink", 0,
         "SetFacDisplayColors:", ftColorOverride, "Red|Sand|Ink|"},
        {"fourteen force names", "SetFacDisplayFrcNames = 1;2;3;4;5;6;7;8;9;10;11;12;13;14", 1,
         "=> Leader3ColoForce|", ftForceOverride, ""},
        {"combined units without a faction, count wrong too", "-SetCombiUnits = 1;2", 1,
         "=> SetCombiUnits command, no faction selected", -1, ""},
        {"combined units", "SetCombiUnits = 1;x;3", 0, "Combined Units Max number for faction",
         ftCombiUnitsMax, "1|x|3"},
        {"formed commands set", "SetFormedCmdMax = 3;4", 0, " set to  3|4", ftFormedCmdMax, "3|4"},
        {"formed commands changed and held", "ChgFormedCmdMax = -5;2", 0, " changed to  0|6",
         ftFormedCmdMax, "0|6"},
        {"formed commands changed past the top", "ChgFormedCmdMax = 2147483647;-2147483648", 0,
         " changed to  999|0", ftFormedCmdMax, "999|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult r = act(c.body);
        EXPECT_EQ(r.errors, c.errors) << ::testing::PrintToString(r.lines);
        EXPECT_TRUE(hasLine(r.lines, c.line)) << ::testing::PrintToString(r.lines);
        // The text is compared after refused commands too, which must leave it as it was. Rows
        // with -1 have no text to compare.
        if (c.text >= 0) {
            EXPECT_EQ(ksh().GetText(c.text), c.value);
        }
    }
    // The two-line count message counts once.
    EXPECT_EQ(count(act("SetFacDisplayFrcNames = 1").lines, "=> "), 2);

    // An empty maximum changes from 0.
    ksh().SetText(ftFormedCmdMax, "");
    // Both halves start at 0: 0 - 5 is held at 0 and 0 + 2 gives 2.
    act("ChgFormedCmdMax = -5;2");
    EXPECT_EQ(ksh().GetText(ftFormedCmdMax), "0|2");
}

TEST_F(DisplayWorld, GameRulesReachTheSettingsAndTheSavedRulesLine) {
    ASSERT_TRUE(loaded);
    TSettings& s = Settings();
    // Set to true first, so that the false below can only come from ResearchMode;2.
    s.rulResearches = true;
    // Rule names match in any case and blanks around a value are dropped. The unknown Bogus is
    // reported like the others and raises no error.
    RunResult r = act("-ChgGameRules = ResearchMode;2;morale; 2 ;Bogus;5;SupplyFrequency;0");
    EXPECT_EQ(r.errors, 0);
    EXPECT_FALSE(s.rulResearches);
    EXPECT_EQ(s.rulNationalMorale, 2);
    // The 0 asked for is raised to 1 in the setting, though the report line below still shows 0.
    EXPECT_EQ(s.rulSupplyFrequency, 1);
    EXPECT_TRUE(hasLine(r.lines, "Rule:  BOGUS has been changed to this value: 5"));
    EXPECT_TRUE(hasLine(r.lines, "Rule:  SUPPLYFREQUENCY has been changed to this value: 0"));
    EXPECT_TRUE(hasLine(r.lines, "Rule:  MORALE has been changed to this value: 2"));

    // Three entries leave EconomyMode without a value. The whole list is refused, so the complete
    // pair SupplyDecay;1 is not applied either.
    r = act("-ChgGameRules = SupplyDecay;1;EconomyMode");
    EXPECT_EQ(r.errors, 1);
    EXPECT_EQ(count(r.lines, "=> "), 2);
    EXPECT_FALSE(s.rulSupplyDecay);

    // The next save writes the changed rules, and a game read back has them.
    act("-ChgGameRules = SupplyDecay;1;EconomyMode;3;CommerceMode;4;PoliticalMode;5;"
        "DiplomacyMode;2");
    const std::string text = save();
    // These three settings are moved away from the saved values, so finding true, 3 and 5 after
    // the load shows that they came from the saved text.
    s.rulSupplyDecay = false;
    s.rulEconomyMode = 1;
    s.rulPoliticalMode = 0;
    plat::TStringList lines;
    lines.SetText(text);
    ASSERT_TRUE(load(lines));
    EXPECT_TRUE(Settings().rulSupplyDecay);
    EXPECT_EQ(Settings().rulEconomyMode, 3);
    EXPECT_EQ(Settings().rulCommerceMode, 4);
    EXPECT_EQ(Settings().rulPoliticalMode, 5);
    EXPECT_EQ(Settings().rulDiplomacyMode, 2);
}

// What scripts tune of a faction's computer player, and the map hazards
// they start and end, on the demo game. Areas 0 to 2 of the demo map are
// theaters, 3 (Tarsk Steppe, regions 0 to 7) a region-level area.
#include <gtest/gtest.h>

#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "game/UMapAleas.h"
#include "scripts/ScriptHarness.h"
#include "world/UArea.h"

using scripttest::hasLine;
using scripttest::RunResult;
using scripttest::ScriptWorld;

namespace {

class TuningWorld : public ScriptWorld {
public:
    TFaction* fac(const char* tag) { return game->Factions->GetFactionByTag(tag, false); }
    TAIFactionGuide& guide(const char* tag = "VES") { return fac(tag)->AIGuide; }
    // The selection stands before the event, not in its actions; an empty `select` runs the body
    // with no faction selected, which some commands count as an error and others take as all
    // factions.
    RunResult act(const std::string& body, const std::string& select = "SelectFaction = VES\n") {
        return run(select + "StartEvent = EvtTuning|99|0|NULL|NULL|NULL|NULL\nActions\n" + body +
                   "\nEndEvent\n");
    }
    // The game saved, read back and saved again gives the same text.
    void expectStableSave(bool guideWritten = true) {
        // Comparing two saves finds any value that is written but not read back the same. The
        // tests call this last, because the load reads over the game they were working on.
        const std::string first = save();
        if (guideWritten) {
            // A failed ASSERT leaves only this helper, not the test that called it. Callers pass
            // false for guideWritten when their commands need not have put anything in the guide's
            // text.
            ASSERT_NE(first.find("#Aifg#"), std::string::npos);
        }
        plat::TStringList text;
        text.SetText(first);
        ASSERT_TRUE(load(text));
        EXPECT_EQ(save(), first);
    }
};

}  // namespace

// A theater without an entry reads as 100, but a change to it starts from 0. A result of 0 or less
// becomes 1 when an entry exists and stores nothing when there is none.
TEST_F(TuningWorld, AggroAndInterestKeepStoredCoefficientsAboveZero) {
    ASSERT_TRUE(loaded);
    struct Case {
        const char* name;
        const char* body;
        int32_t errors;
        const char* line;
        int32_t theater, aggro;  // GetAggro(theater) after the line
        // Whether the theater has an entry of its own, which GetAggro alone can't tell from the
        // default of 100.
        bool stored;
    };
    // Pairs are applied from left to right and the first bad area ends the line. In "0;150;3;80"
    // theater 0 is already at 150 when area 3 fails; in "3;80;0;150" nothing is written.
    const Case cases[] = {
        {"set 0 on a stored theater", "AI.SetAggro = 1;40\nAI.SetAggro = 1;0", 0, "is now at 1", 1,
         1, true},
        {"set 0 on a missing theater", "AI.SetAggro = 1;0", 0, "is now at 100", 1, 100, false},
        {"change +10 on a missing theater", "AI.ChgAggro = 1;10", 0, "is now at 10", 1, 10, true},
        {"change -10 on a missing theater", "AI.ChgAggro = 1;-10", 0, "is now at 100", 1, 100,
         false},
        {"a theater, then a region-level area", "AI.SetAggro = 0;150;3;80", 1,
         "=> AI.SetAggro, Not a valid theater, skipped.", 0, 150, true},
        {"the error first: nothing written", "AI.SetAggro = 3;80;0;150", 1,
         "=> AI.SetAggro, Not a valid theater, skipped.", 0, 100, false},
        {"an area outside the map, in the change's text too", "AI.ChgAggro = 99;5", 1,
         "=> AI.SetAggro, Not a valid area, skipped.", 99, 100, false},
        {"odd and no faction count both", "AI.SetAggro = 1", 1,
         "=> AI.SetAggro, Specify a list of paired values", 1, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases on a missing theater need this, as earlier cases leave entries behind.
        guide().TheaterAggro.Clear();
        const RunResult r = act(c.body);
        EXPECT_EQ(r.errors, c.errors);
        EXPECT_TRUE(hasLine(r.lines, c.line)) << joined(r);
        EXPECT_EQ(guide().GetAggro(c.theater), c.aggro);
        EXPECT_EQ(guide().TheaterAggro.ContainsKey(c.theater), c.stored);
    }
    // One error for the unpaired value and one for the missing faction.
    EXPECT_EQ(act("AI.SetAggro = 1", "").errors, 2);

    // Prevalence has no floor and no theater check.
    RunResult r = act("AI.SetTheaPrev = 3;40\nAI.ChgTheaPrev = 3;-45");
    EXPECT_TRUE(hasLine(r.lines, "Prevalence coeff in Theater 3 is now at 40"));
    EXPECT_TRUE(hasLine(r.lines, "Prevalence coeff in Theater 3 is now at 0"));
    // 40 - 45 is below 0, so the report says 0 and the entry is removed, not kept at 0.
    EXPECT_FALSE(guide().TheaterPrevalence.ContainsKey(3));

    // Three pairs on one region: written three times, each line with the
    // final value; a region outside the map is skipped.
    r = act("AI.SetLocalInterest = 5;200;5;0;5;30;999;50");
    EXPECT_EQ(r.errors, 0);
    // The report is written after all pairs are applied, so the 200 and the 0 on the way to 30
    // never show.
    EXPECT_EQ(countLines(r, "Region 5 Interest Coeff.: 30"), 3) << joined(r);
    EXPECT_TRUE(hasLine(r.lines, "Interests changed by this command:"));
    EXPECT_FALSE(guide().LocalInterest.ContainsKey(999));
    r = act("AI.ChgLocalInterest = 5;-100");
    // 30 - 100 would be -70; a stored interest stops at 1, as aggro does.
    EXPECT_EQ(guide().GetInterest(5), 1);

    // Area interest: only the first pair's area is checked.
    r = act("AI.SetAreaLocalInterest = 3;70;99;10");
    EXPECT_EQ(r.errors, 0);
    // One line for each region of area 3; area 99 in the second pair adds neither a line nor an
    // error.
    EXPECT_EQ(countLines(r, "Interest Coeff.: 70"), Areas().At(3)->Count()) << joined(r);
    r = act("AI.ChgAreaLocalInterest = 99;10;3;10");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "=> AI.ChgAreaLocalInterest, Erroneous AreaUID 99"));
    // Still 70 and not 80: the bad first area stopped the line before its valid second pair.
    EXPECT_EQ(guide().GetInterest(Areas().At(3)->Items(0)), 70);
    r = act("AI.SetAreaLocalInterest = x;10");
    // A word that is no number reads as the lowest 32-bit integer here, and the message prints
    // that value.
    EXPECT_TRUE(hasLine(r.lines, "Erroneous AreaUID -2147483648"));

    // The build coefficients: lines holding "=>" that count nothing.
    r = act("AI.SetLandBuild = 70\nAI.SetNavBuild = 20");
    EXPECT_EQ(r.errors, 0);
    // Both commands report under the name AI.SetNavBuild, with two blanks before the number. The
    // land command reminds of the naval value, still 75 at that moment, and the naval command of
    // the land value just set to 70.
    EXPECT_TRUE(hasLine(r.lines, "=> AI.SetNavBuild: coefficient now set to  70"));
    // The naval coefficient as the demo scenario gives Vessera.
    EXPECT_TRUE(hasLine(r.lines, "=> AI.SetNavBuild: (reminder) naval coefficient is  75"));
    EXPECT_TRUE(hasLine(r.lines, "AI.SetNavBuild: (reminder) land coefficient is  70"));
    EXPECT_EQ(guide().NavBuildCoeff, 20);
    expectStableSave();
}

TEST_F(TuningWorld, PoolRatiosAndForcePool) {
    ASSERT_TRUE(loaded);
    TFaction& ves = *fac("VES");
    RunResult r = act("SetUnitPoolInfos = 2;4\nAI.SetPoolRatio = 7;30;8;0");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "New Pool Ratio is 100 %")) << joined(r);
    // Pairs of unit definition and ratio: 2 got its 100 from SetUnitPoolInfos, 7 its 30 from the
    // second line, and 8 with ratio 0 left no entry.
    EXPECT_EQ(ves.GetAIPoolRatios().Serialize(), "2|100|7|30|");
    r = act("ChgUnitPoolInfos = x;4");
    EXPECT_EQ(r.errors, 1);
    EXPECT_TRUE(hasLine(r.lines, "either negative or above the units definitions UID.  -1"));
    r = act("AI.SetPoolRatio = 7;0\nAI.SetPoolRatio = 7");
    EXPECT_EQ(r.errors, 1);
    // A ratio of 0 removes the entry of 7; the unpaired 7 that follows is the one error.
    EXPECT_EQ(ves.GetAIPoolRatios().Serialize(), "2|100|");
    expectStableSave(false);
}

TEST_F(TuningWorld, ParameterSetsAndEntrenchment) {
    ASSERT_TRUE(loaded);
    const int32_t bigCity = TAIFactionGuide::TuningIndex("aiCLR_BigCity");
    const int32_t base = TAIFactionGuide::TuningIndex("aiLRV_RegionBaseVal");
    // Names match whatever their case, with blanks around them ignored, and are reported in
    // capitals. An unknown name is reported but counts no error.
    RunResult r = act("AI.SetParams = aiclr_bigcity ;9;aiLRV_Nothing;3");
    EXPECT_EQ(r.errors, 0);
    EXPECT_EQ(guide().Tuning[static_cast<size_t>(bigCity)], 9);
    EXPECT_TRUE(hasLine(r.lines, "A param have been redefined AICLR_BIGCITY = 9"));
    EXPECT_TRUE(hasLine(r.lines, "Unknown parameter AILRV_NOTHING = 3"));
    // The syntax line's own form: a name and its value in one parameter.
    r = act("AI.SetParams = aiLRV_RegionBaseVal 3");
    EXPECT_EQ(guide().Tuning[static_cast<size_t>(base)], 3) << joined(r);
    EXPECT_EQ(act("AI.SetParams", "").errors, 1);

    // With no faction selected the level goes to every faction; with one selected, as below, to
    // that faction alone, so KSH stays at 2.
    r = act("SetFacMaxEntrench = 2", "");
    EXPECT_TRUE(hasLine(r.lines, "All factions Max Level of entrenchments is: 2"));
    for (int32_t i = 0; i < game->Factions->Count(); ++i)
        EXPECT_EQ(game->Factions->Get(i)->GetInt(fiMaxEntrench), 2);
    r = act("SetFacMaxEntrench = 4");
    // The report gives the level GetMaxEntrenchLevel works out, so the test asks that method and
    // does not expect the 4 from the line.
    EXPECT_TRUE(hasLine(r.lines, "Max Level of entrenchments is: " +
                                     std::to_string(fac("VES")->GetMaxEntrenchLevel())));
    EXPECT_EQ(fac("KSH")->GetInt(fiMaxEntrench), 2);
    expectStableSave();
}

TEST_F(TuningWorld, DiplomaticBiases) {
    ASSERT_TRUE(loaded);
    // Tags must match in case: "ksh" gives a warning, its pair is skipped and the line goes on to
    // ORV. TAM has no value after it and keeps the default of 100.
    RunResult r = act("AI.SetDiploRelBias = ksh;60;ORV;70;TAM");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "[WARNING] AI.SetDiploRelBias, No target faction selected: ksh"));
    EXPECT_EQ(guide().GetDiploRelBias("KSH"), 100);
    EXPECT_EQ(guide().GetDiploRelBias("ORV"), 70);
    EXPECT_EQ(guide().GetDiploRelBias("TAM"), 100);
    // A missing entry counts as 0 for a change.
    r = act("AI.ChgDiploRelBias = KSH;20");
    EXPECT_TRUE(hasLine(r.lines, "changed by 20 end value being 20"));
    act("AI.ChgDiploRelBias = KSH;-50");
    // 20 - 50 stops at 0 and reads as 0, not as the 100 of a missing entry.
    EXPECT_EQ(guide().GetDiploRelBias("KSH"), 0);

    r = act("AI.SetDiploItemBias = ORV;*War*;*80*;*Peace*;40");
    EXPECT_EQ(r.errors, 0);
    // The value is read from between its asterisks, and the attribute is found whatever its case.
    EXPECT_EQ(guide().GetDiploItemBias("ORV", "*war*"), 80);
    EXPECT_EQ(guide().GetDiploItemBias("ORV", "*Peace*"), 40);
    EXPECT_TRUE(hasLine(r.lines, "bias for Diplo Item Attribute *War* toward"));
    // "#" would cut the guide's saved text: the line is refused whole.
    r = act("AI.SetDiploItemBias = ORV;*Trade*;50;#Aifg#;10");
    EXPECT_EQ(r.errors, 1);
    // The valid *Trade* pair stands before the bad one, yet it isn't written either, so the line
    // is checked before any pair is stored.
    EXPECT_EQ(guide().GetDiploItemBias("ORV", "*Trade*"), 100);
    r = act("AI.SetDiploItemBias = orv;*War*;10");
    EXPECT_TRUE(hasLine(r.lines, "[WARNING] AI.SetDiploItemBias, No target faction selected: orv"));
    expectStableSave();
}

TEST_F(TuningWorld, MapHazards) {
    ASSERT_TRUE(loaded);
    TMapAleas& hazards = *game->MapAleas;
    // The demo game may bring hazards of its own, so the count is compared with this one.
    const int32_t before = hazards.Count();
    RunResult r = act("AddMapAlea = 3;1;true\nAddMapAlea = 3;1;1\nAddMapAlea = -1;2; 1");
    EXPECT_EQ(r.errors, 0);
    EXPECT_TRUE(hasLine(r.lines, "as an identical entry already exists."));
    EXPECT_TRUE(hasLine(r.lines, "Added an entry, AreaUID/DefUID -1 2"));
    ASSERT_EQ(hazards.Count(), before + 2);
    // The word "true" doesn't make an entry active. The second line names the same area and type,
    // so it is dropped and its 1 doesn't change the flag.
    EXPECT_FALSE(hazards.Find(3, 1)->Active);
    // The whole map is given as -1 and stored as -2, though the report repeats the -1; the flag "
    // 1" with its leading blank leaves the entry inactive.
    EXPECT_FALSE(hazards.Find(-2, 2)->Active);
    // The whole-map entry survives a save.
    const std::string saved = save();
    plat::TStringList text;
    text.SetText(saved);
    ASSERT_TRUE(load(text));
    // Asks the game for its list again, as `hazards` was bound before the load.
    EXPECT_TRUE(game->MapAleas->Exists(-2, 2));
    r = act("RemMapAlea = -5;2\nRemMapAlea = 3;3");
    // The area -5 reaches the whole-map entry too, and the report prints the number as given.
    EXPECT_TRUE(hasLine(r.lines, "Removed entry, AreaUID/TypeUID -5 2"));
    EXPECT_TRUE(hasLine(r.lines, "as no identical entry already exists."));
    // A type outside the definitions is refused before an entry is made.
    r = act("AddMapAlea = 3;40;1");
    EXPECT_EQ(r.errors, 1);
    EXPECT_FALSE(game->MapAleas->Exists(3, 40));
    // Shows that the type is checked before it is used as an index into the definitions.
    EXPECT_FALSE(hasLine(problems(), "Index out of range"));
}

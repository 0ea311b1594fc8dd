/*
 * Loads region decision definitions from fixture folders and checks the values, the log lines and
 * the behaviour that result. Each test builds a TRgnDecisionDefs over a folder, which loads it at
 * once, then fetches entries by index, so the expectations depend on which fixture file holds
 * which number. The log captured by the fixture base is compared as closely as the values are, and
 * a test that builds a second list or provokes an error clears it first. The last test goes
 * further and runs a definition's script through the engine, with a faction, a region and an event
 * file set up by hand.
 */
#include <set>
#include <stdexcept>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/UMediaService.h"
#include "foundation/UPresentationRandom.h"
#include "game/UGameSim.h"
#include "gamedb/GameDbTest.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "scripts/ScriptHarness.h"
#include "scripts/UScriptEngine.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

using gamedbtest::logLine;

namespace {

// The same string also goes into the expected log lines, so it must match the path the loader
// prints, character for character.
std::string decisions(const std::string& folder) {
    return orbtest::fixture("decisions/" + folder);
}

}  // namespace

// Google Test makes a new object of this class for each test, so the script service is installed
// again and the TGameSim is new every time.
class RgnDecisionDefTest : public gamedbtest::GameDbTest {
protected:
    RgnDecisionDefTest() { InstallScriptService(); }
    // The definition lists keep a pointer to this object. As a member it outlives the lists, which
    // are locals of the test bodies.
    TGameSim game;
};

// Four fixture files give one definition each: one nearly bare, one for zero assets, one with
// values at their limits and one with odd input.
TEST_F(RgnDecisionDefTest, DefaultsRaisedAndLoweredValues) {
    TRgnDecisionDefs defs(&game, decisions("loader"));
    // The count must stop the test when wrong: Get answers an index out of range with entry 0, so
    // later checks would quietly read the wrong definition.
    ASSERT_EQ(defs.Count(), 4);
    EXPECT_EQ(defs.Name, "Region Decisions Definitions");
    EXPECT_EQ(defs.Sim, &game);

    const TRgnDecisionDef* bare = defs.Get(0);
    EXPECT_EQ(bare->Kind, -1);
    EXPECT_EQ(bare->SubType, 0);
    EXPECT_EQ(bare->Duration, 1);
    EXPECT_EQ(bare->BaseSuccess, 100);
    EXPECT_EQ(bare->MustHaveNumQualify, 1);
    EXPECT_EQ(bare->MustBeWithinRange, 0);
    EXPECT_TRUE(bare->Effect_IsOneShot);
    EXPECT_TRUE(bare->Effect_ScriptFailIsFail);
    EXPECT_TRUE(bare->MustBeLand);
    EXPECT_EQ(bare->MaxCP, 101);
    EXPECT_EQ(bare->CityMaxLevel, 999);
    EXPECT_EQ(bare->MinMustHaveThisColAreaSelf, -6);
    EXPECT_EQ(bare->MaxMustHaveThisColAreaSelf, 7);
    EXPECT_EQ(bare->Effect_StartStructure, -1);
    EXPECT_EQ(bare->Effect_CbtRetPercCoeffOpp, 100);
    // Keys without a default of their own: 0 when left out (logged below),
    // never the no-value marker that a turn would sum as an amount.
    EXPECT_EQ(bare->SpecialInputCost_Loyalty, 0);
    EXPECT_EQ(bare->SpecialInputCost_Control, 0);
    EXPECT_EQ(bare->SpecialOutputGain_Loyalty, 0);
    EXPECT_EQ(bare->SpecialOutputGain_OwnKind, 0);
    EXPECT_EQ(bare->RelBaseFlatValue, 0);
    EXPECT_EQ(bare->AIRelativePickChance, 1);
    EXPECT_EQ(bare->AIBaseChance, 5);
    // Asset keys the file leaves out cost and gain nothing.
    EXPECT_TRUE(AssetsAreZero(bare->InputAbs));
    EXPECT_TRUE(AssetsAreZero(bare->OutputRel));
    EXPECT_EQ(bare->Text, "");
    // The qualified name reads the Text of the base class, which the unqualified one misses if the
    // definition declares its own.
    EXPECT_EQ(bare->TUIDObject::Text, "");

    const TRgnDecisionDef* zeros = defs.Get(1);
    EXPECT_TRUE(AssetsAreZero(zeros->InputAbs));
    EXPECT_TRUE(AssetsAreZero(zeros->OutputRel));

    const TRgnDecisionDef* clamps = defs.Get(2);
    EXPECT_EQ(clamps->Kind, 4);
    EXPECT_EQ(clamps->SubType, 2);
    EXPECT_EQ(clamps->Duration, 1);
    EXPECT_EQ(clamps->MustHaveNumQualify, 1);
    EXPECT_EQ(clamps->MustBeWithinRange, 0);
    EXPECT_EQ(clamps->Effect_ResDiscoverChance, 100);
    EXPECT_EQ(clamps->Effect_RevoltTriggerChance, 100);
    EXPECT_EQ(clamps->InputAbs.VP, 3);  // "VP" wins over "Prestige"
    EXPECT_EQ(clamps->OutputRel.VP, 5);
    EXPECT_FALSE(clamps->MustBeLand);
    EXPECT_FALSE(clamps->Effect_ScriptFailIsFail);
    EXPECT_EQ(clamps->AIBaseChance, 9);
    // The first entry and one far into the array are both checked, so a key stored under the wrong
    // index shows up.
    EXPECT_EQ(clamps->AIModChance[0], 7);
    EXPECT_EQ(clamps->AIModChance[31], -3);
    EXPECT_EQ(clamps->Effect_CbtToHitCoeffOpp, 90);

    const TRgnDecisionDef* odd = defs.Get(3);
    EXPECT_EQ(odd->Duration, 1);
    EXPECT_EQ(odd->BaseSuccess, 100);
    // This zero comes from a rejected value: Inp_Abs_Money is among the bad values expected in the
    // log below.
    EXPECT_EQ(odd->InputAbs.Money, 0);
    EXPECT_TRUE(odd->Effect_IsOneShot);
    EXPECT_EQ(odd->SpecialInputCost_Loyalty, 4);
    EXPECT_EQ(odd->RelBaseFlatValue, 0);  // "many": logged

    // Rebuilds the whole line logged for a key that is missing or unreadable. A backslash joins
    // folder and file name here, although the folder itself is written with forward slashes.
    auto badValue = [](const std::string& file, const std::string& key) {
        return logLine(
            0, {"TRgnDecisionDefs.LoadFromFile", "Incorrect Value for database object in file",
                decisions("loader") + "\\" + file, key});
    };
    // The complete log is compared in order: the keys of 00_Bare.rgd, then those of 03_Odd.rgd,
    // then the summary. The two files between them must log nothing, and one extra line anywhere
    // fails the test.
    std::vector<std::string> expected;
    for (const char* key :
         {"SubType", "SpecialInputCost_Loyalty", "SpecialInputCost_Control",
          "SpecialInputCost_OwnKind", "RelBaseFlatValue", "SpecialOutputGain_Loyalty",
          "SpecialOutputGain_Control", "SpecialOutputGain_OwnKind"})
        expected.push_back(badValue("00_Bare.rgd", key));
    expected.push_back(badValue("03_Odd.rgd", "Inp_Abs_Money"));
    expected.push_back(badValue("03_Odd.rgd", "RelBaseFlatValue"));
    expected.push_back(logLine(0, {"TRgnDecisionDefs.LoadFromFile ", "4",
                                   " Region Decisions loaded, from ", "4", " Decisions files."}));
    EXPECT_EQ(log.lines(), expected);
}

// Numbering faults are reported but do not stop the load, and a bad index or a missing parent is
// logged and survived.
TEST_F(RgnDecisionDefTest, NumberingDuplicatesAndRange) {
    TRgnDecisionDefs defs(&game, decisions("gaps"));
    ASSERT_EQ(defs.Count(), 2);
    EXPECT_EQ(defs.Get(0)->Name, "First");
    EXPECT_TRUE(log.contains("Region Decision"));
    EXPECT_EQ(log.lines().back(),
              logLine(3, {"TRgnDecisionDefs.LoadFromFile", "Index:", "1",
                          "Region Decisions definitions structure has some discrepancies, make "
                          "sure that 1 - the UID are numbered in sequence, 2 - Start from zero"}));

    log.clear();
    // With two entries the highest index is 1, so asking for 2 logs "2" and "1" and hands back
    // entry 0 instead of null.
    EXPECT_EQ(defs.Get(2), defs.Get(0));
    EXPECT_EQ(log.lines().front(),
              logLine(3, {"TRgnDecisionDefs.Get",
                          "Region Decisions Index out of range (Index/MaxIndex):", "2", "1"}));

    log.clear();
    // A null parent is logged before the loading starts, hence the first line, and all four files
    // are still read.
    TRgnDecisionDefs orphan(nullptr, decisions("loader"));
    EXPECT_EQ(log.lines().front(),
              logLine(3, {"TRgnDecisionDefs.Create", "Parent is not the GameSim"}));
    EXPECT_EQ(orphan.Count(), 4);
}

TEST_F(RgnDecisionDefTest, TutorialSuccessAndDuration) {
    TRgnDecisionDefs defs(&game, decisions("loader"));
    TRgnDecisionDef* d = defs.Get(2);
    // Both values differ from what a tutorial gives (100 and 1), so the switch below has a visible
    // effect. The flag is set after loading, which shows that the getters read it at each call.
    d->BaseSuccess = 40;
    d->Duration = 6;
    EXPECT_EQ(d->GetBaseSuccess(), 40);
    EXPECT_EQ(d->GetDuration(), 6);
    GameDB().TutorialScenario = true;
    EXPECT_EQ(d->GetBaseSuccess(), 100);
    EXPECT_EQ(d->GetDuration(), 1);
}

TEST_F(RgnDecisionDefTest, AttributesKindsSoundsAndPictures) {
    TRgnDecisionDefs defs(&game, decisions("loader"));
    const TRgnDecisionDef* clamps = defs.Get(2);
    EXPECT_TRUE(clamps->HasAttribute("Prosp"));
    // Letter case counts in this lookup.
    EXPECT_FALSE(clamps->HasAttribute("prosp"));
    // The result is the index of the definition carrying the attribute, or -1 when none does.
    EXPECT_EQ(defs.IndexOfAttribute("*Prospector*"), 2);
    EXPECT_EQ(defs.IndexOfAttribute("*CrisisMain*"), -1);

    TIntList kinds;
    // The stray 77 proves that ListByKind empties the list before filling it.
    kinds.Add(77);
    defs.ListByKind(4, &kinds);
    EXPECT_EQ(kinds.Values(), (std::vector<int32_t>{2, 3}));
    // A null list must be accepted; the test only needs this call to return.
    defs.ListByKind(4, nullptr);

    // The sound is drawn by the presentation, never from the game's dice.
    std::set<std::string> drawn;
    RandomState().RandSeed = 99;
    SeedPresentationRandom(7);
    // Sixty draws from a fixed seed give a repeatable set, large enough for all three sounds to
    // turn up. The game's own seed must still be 99 afterwards, or playing a sound would change
    // later dice rolls.
    for (int i = 0; i < 60; ++i) drawn.insert(clamps->GetSoundToPlay());
    EXPECT_EQ(drawn, (std::set<std::string>{"sndPick", "sndShovel", "sndBell"}));
    EXPECT_EQ(RandomState().RandSeed, 99u);
    EXPECT_EQ(defs.Get(3)->GetSoundToPlay(), "sndSolo");
    EXPECT_EQ(defs.Get(0)->GetSoundToPlay(), "");

    const TRgnDecisionDef* odd = defs.Get(3);
    EXPECT_EQ(odd->GetLargeImage(), "NothingBitmap");
    MediaService().GetMediaInfo = [](const std::string& name, bool) -> const TMediaInfo* {
        static const int known = 0;
        return name == "LG_RGD_Odd" ? reinterpret_cast<const TMediaInfo*>(&known) : nullptr;
    };
    EXPECT_EQ(odd->GetLargeImage(), "LG_RGD_Odd");
}

TEST_F(RgnDecisionDefTest, TriggerScriptActsForTheFactionInTheRegion) {
    TRgnDecisionDefs defs(&game, decisions("loader"));
    const TRgnDecisionDef* d = defs.Get(2);
    // The definition has to be registered before the faction is created from number 0. Its tag
    // also becomes the start of the report's file name.
    auto tamDef = std::make_unique<TFactionDef>();
    tamDef->UID = 0;
    tamDef->FactionTag = "TAM";
    FactionDefs().Add(std::move(tamDef));
    std::unique_ptr<TFaction> tamFaction = TFaction::Create(nullptr, 0);
    ASSERT_NE(tamFaction, nullptr);
    TFaction& tam = *tamFaction;
    // The engine's selected region is the faction's record of it.
    auto record = std::make_unique<TRegion>(12, &tam.Regions);
    ASSERT_TRUE(tam.Regions.Add(record));
    // The region is on the map: a record beyond it is never made.
    for (int32_t r = 0; r <= 12; ++r) {
        // Numbers run from 0 to 12 without a gap, so that each definition's UID agrees with its
        // place in the list.
        auto def = std::make_unique<TRegionDef>();
        def->UID = r;
        RegionDefs().Add(std::move(def));
    }
    // Fires has an action and no condition, so it succeeds. Fizzles has a condition that does not
    // hold, so triggering it returns false without any error.
    scripttest::writeEventFile(tmp.path(), "Survey.sct",
                               "StartEvent = Fires|99|0|NULL|NULL|NULL|NULL\n"
                               "Actions\nRegSumNum = 1;1\nEndEvent\n"
                               "StartEvent = Fizzles|99|0|NULL|NULL|NULL|NULL\n"
                               "Conditions\nRegEvalNum = 1;>;5\nActions\nEndEvent\n");
    int calls = 0;
    ScriptDispatchHook() = [&](TScriptEngine& e, const TKeywordRow& row) {
        // The hook sees other keywords too; counting StartEvent alone gives one call per event
        // run.
        if (std::string(row.Name) != "StartEvent") return;
        ++calls;
        EXPECT_EQ(e.Owner, &game);
        EXPECT_EQ(e.CurrentFaction, &tam);
        EXPECT_EQ(e.SelectedRegionUID(), 12);
        EXPECT_TRUE(e.TriggeredMode);
    };
    EXPECT_TRUE(d->TriggerScript("Survey.sct", "Fires", 12, &tam, &game));
    const auto report = scripttest::triggeredReport("TAM_Deep survey.txt");
    EXPECT_TRUE(scripttest::hasLine(report, "Entering triggered actions for event Fires"));
    // The file name works without its extension as well. The empty problem list and the call count
    // show that false comes from the condition, not from a file that was not found.
    EXPECT_FALSE(d->TriggerScript("Survey", "Fizzles", 12, &tam, &game));
    EXPECT_TRUE(problems().empty());
    // Without a faction the exception is caught inside TriggerScript, logged and turned into
    // false. It happens before the event starts, so the count stays at 2.
    EXPECT_FALSE(d->TriggerScript("Survey.sct", "Fires", 12, nullptr, &game));
    EXPECT_EQ(log.lines().back(), logLine(2, {"TRgnDecisionDef.TriggerScript", "Exception caught:",
                                              "no faction to act for", "DebugStep:", "20"}));
    EXPECT_EQ(calls, 2);
}

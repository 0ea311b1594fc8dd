/*
 * Checks how map hazard definitions are read from a folder, with their defaults and limits, and
 * how a hazard starts its script event. The loading tests build a TMapAleaDefs from files and
 * compare its entries with what the log says. The script tests fill in a definition by hand and
 * call TriggerScript with a region and a group. A hook on the script dispatcher copies the state
 * of the engine when StartEvent is reached, and the tests compare that copy, the return value and
 * the log.
 */
#include <stdexcept>

#include "foundation/UGlobVar.h"
#include "gamedb/GameDbTest.h"
#include "gamedb/UMapAleaDef.h"
#include "gamedb/UScriptService.h"
#include "scripts/HazardWorld.h"
#include "scripts/ScriptHarness.h"

using gamedbtest::logLine;
using namespace hazardtest;

namespace {

std::string hazardDefs() {
    return orbtest::fixture("hazards/defs");
}

}  // namespace

// Adds nothing to its base; it gives these tests their suite name and is the base of the script
// fixture below.
class MapAleaDefTest : public gamedbtest::GameDbTest {};

TEST_F(MapAleaDefTest, LoadsKeysAndDefaults) {
    TMapAleaDefs defs(hazardDefs());
    // The folder has four files, but two of them share UID 2, so three definitions remain.
    ASSERT_EQ(defs.Count(), 3);
    EXPECT_EQ(defs.Title, "Map Aleas Definitions");
    EXPECT_TRUE(defs.LoadStats().NumberingOK);

    // Entry 0 shows the defaults. Limits start wide open (weather -1 to 99, 9999 occurrences,
    // attribute count up to 999), and sounds start at -1, not 0.
    const TMapAleaDef* bare = defs.Get(0);
    EXPECT_EQ(bare->Kind, 0);
    EXPECT_EQ(bare->Name, "");
    EXPECT_EQ(bare->Color, 0u);
    EXPECT_EQ(bare->MinWeather, -1);
    EXPECT_EQ(bare->MaxWeather, 99);
    EXPECT_EQ(bare->Effect_MaxOccurs, 9999);
    EXPECT_EQ(bare->LocalEnable_MaxAttrib, 999);
    EXPECT_EQ(bare->Sound_Over, -1);
    EXPECT_EQ(bare->SoundRare_Over, -1);
    for (int32_t v : {bare->TurnProba, bare->MinSUTrigger, bare->RegionProba,
                      bare->RgnProbaChgPerSU, bare->LocalEnable_MinAttrib, bare->LocalEnable_Range,
                      bare->SoundProba_Over, bare->Effect_CohLossPerc, bare->Effect_HitLossPerc,
                      bare->Effect_SupLossPerc, bare->Effect_LockDuration})
        EXPECT_EQ(v, 0);
    EXPECT_FALSE(bare->Effect_OnlyIfAttrib);
    EXPECT_FALSE(bare->Effect_CanKill);
    for (const std::string* t :
         {&bare->Text, &bare->Attributes, &bare->TurnIndexes, &bare->LocalEnable_Attrib,
          &bare->Region_Icon, &bare->Region_Tooltip, &bare->Effect_AreaDesc, &bare->Effect_UnitDesc,
          &bare->Effect_ScriptFileName, &bare->Effect_ScriptName, &bare->Effect_OwnFaction})
        EXPECT_EQ(*t, "");

    const TMapAleaDef* full = defs.Get(1);
    EXPECT_EQ(full->Kind, 3);
    EXPECT_EQ(full->Name, "Marsh ague");
    EXPECT_EQ(full->Attributes, "");  // "NULL" reads as nothing
    // One byte for each part, the first in the lowest: 10, 20, 30, 40 give 0x281E140A.
    EXPECT_EQ(full->Color, 10u | 20u << 8 | 30u << 16 | 40u << 24);
    EXPECT_EQ(full->TurnIndexes, "0|11");
    EXPECT_EQ(full->TurnProba, 55);
    EXPECT_EQ(full->MinSUTrigger, 6);
    EXPECT_EQ(full->RgnProbaChgPerSU, -25);
    EXPECT_EQ(full->RegionProba, 45);
    EXPECT_EQ(full->MinWeather, 1);
    EXPECT_EQ(full->MaxWeather, 3);
    EXPECT_EQ(full->LocalEnable_Attrib, "*Fen*");
    EXPECT_EQ(full->LocalEnable_MaxAttrib, 8);
    EXPECT_EQ(full->LocalEnable_MinAttrib, 2);
    EXPECT_EQ(full->LocalEnable_Range, 3);  // 7 is capped
    EXPECT_EQ(full->Region_Icon, "nothingbitmap");
    // "NULL" is kept as text here, though it empties Attributes above; the rule belongs to the
    // single key, not to the reader as a whole.
    EXPECT_EQ(full->Region_Tooltip, "NULL");
    EXPECT_EQ(full->Sound_Over, 4);
    EXPECT_EQ(full->SoundProba_Over, 250);
    EXPECT_EQ(full->SoundRare_Over, 5);
    EXPECT_TRUE(full->Effect_OnlyIfAttrib);
    EXPECT_EQ(full->Effect_CohLossPerc, 30);
    EXPECT_EQ(full->Effect_HitLossPerc, 12);
    EXPECT_EQ(full->Effect_SupLossPerc, 40);
    EXPECT_EQ(full->Effect_MaxOccurs, 3);
    EXPECT_TRUE(full->Effect_CanKill);
    EXPECT_EQ(full->Effect_LockDuration, 2);
    EXPECT_EQ(full->Effect_AreaDesc, "strAgueArea");
    EXPECT_EQ(full->Effect_UnitDesc, "strAgueUnit");
    EXPECT_EQ(full->Effect_ScriptFileName, "Ague.sct");
    EXPECT_EQ(full->Effect_ScriptName, "AgueEvent");
    EXPECT_EQ(full->Effect_OwnFaction, "NOBODY");

    // The first of two files with UID 2 is kept; odd values give defaults.
    const TMapAleaDef* odd = defs.Get(2);
    EXPECT_EQ(odd->Name, "");
    // Lower case does not count as the empty mark and stays as text.
    EXPECT_EQ(odd->Attributes, "null");
    // The range is capped at the top alone: 7 became 3 above, while -2 passes unchanged.
    EXPECT_EQ(odd->LocalEnable_Range, -2);
    EXPECT_EQ(odd->TurnProba, 0);
    EXPECT_FALSE(odd->Effect_CanKill);
    EXPECT_EQ(odd->MaxWeather, -1);

    // Counts definitions kept against files read, so the dropped duplicate shows as 3 from 4.
    EXPECT_EQ(log.lines().back(), logLine(0, {"TMapAleaDefs.LoadFromFile ", "3",
                                              "TMapAleaDef loaded, from ", "4", "files."}));
    EXPECT_TRUE(problems().empty());

    // Cleared so that the comparison below sees nothing but the line written by the bad index.
    log.clear();
    // Index 3 is one past the last. Get logs it and returns entry 0, not null, so a caller cannot
    // tell from the pointer that the index was wrong.
    EXPECT_EQ(defs.Get(3), bare);
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{logLine(
            3, {"TMapAleaDefs.Get", "xxxx Index out of range (Index/MaxIndex):", "3", "2"})}));
}

TEST_F(MapAleaDefTest, NumberingGapIsReported) {
    // UIDs 0 and 2 leave 1 unused, and 1 is the index the log line must name.
    tmp.write("A/a.ale", "UID = 0\r\n");
    tmp.write("A/b.ale", "UID = 2\r\n");
    TMapAleaDefs defs(tmp / "A");
    EXPECT_FALSE(defs.LoadStats().NumberingOK);
    EXPECT_EQ(log.lines().back(),
              logLine(3, {"TMapAleaDefs.LoadFromFile", "Index:", "1", DefaultDiscrepancyMessage}));
}

// What a triggered run saw of its engine at its first keyword.
struct SeenRun {
    // Counts StartEvent keywords. It stays 0 when the run ends before the script starts, which the
    // failure tests rely on.
    int calls = 0;
    std::string faction;
    int32_t region = -2;
    const TGroup* group = nullptr;
    bool triggered = false;
    std::vector<std::string> lines;
};

class MapAleaScriptTest : public MapAleaDefTest {
protected:
    MapAleaScriptTest() {
        scripttest::writeEventFile(tmp.path(), "Ague.sct",
                                   "StartEvent = Fires|99|0|NULL|NULL|NULL|NULL\n"
                                   "Conditions\nSelectFaction = XXX\nActions\nEndEvent\n"
                                   "StartEvent = Fizzles|99|0|NULL|NULL|NULL|NULL\n"
                                   "Conditions\nRegEvalNum = 1;>;5\nActions\nEndEvent\n");
        ScriptDispatchHook() = [this](TScriptEngine& e, const TKeywordRow& row) {
            // The hook sees other keywords too; without this test calls would count them all and
            // the state would be overwritten by later ones.
            if (std::string(row.Name) != "StartEvent") return;
            ++seen.calls;
            // A run without a faction is noted as an empty tag, so the pointer is tested first.
            seen.faction = e.CurrentFaction ? e.CurrentFaction->GetTag() : "";
            seen.region = e.SelectedRegionUID();
            seen.group = e.CurrentGroup;
            seen.triggered = e.TriggeredMode;
            seen.lines = e.ScriptLines.Lines();
        };
    }
    HazardWorld world;
    SeenRun seen;
};

TEST_F(MapAleaScriptTest, RunsForTheOwnFactionElseTheStruckGroupsFaction) {
    TFaction* orv = world.addFaction("ORV");
    world.addFaction("VES");
    TGroup* g = world.addGroup(orv, 3, {Infantry});
    TMapAleaDef& d = world.addDef("Marsh ague");
    d.Effect_ScriptFileName = "Ague.sct";
    d.Effect_ScriptName = "Fires";

    // The name is set but matches no faction, so the choice falls back to the faction of the
    // group.
    d.Effect_OwnFaction = "NOBODY";  // names no faction: the group's own acts
    EXPECT_TRUE(d.TriggerScript(&world.game, 3, g));
    EXPECT_EQ(seen.faction, "ORV");
    EXPECT_EQ(seen.region, 3);
    EXPECT_EQ(seen.group, g);
    EXPECT_TRUE(seen.triggered);
    // The file says XXX at this place, so the line proves that the tag was filled in.
    EXPECT_TRUE(scripttest::hasLine(seen.lines, "SelectFaction = ORV"));
    // The report is named after the acting faction and the hazard, here ORV and "Marsh ague".
    EXPECT_FALSE(scripttest::triggeredReport("ORV_Marsh ague.txt").empty());

    // VES exists, so it acts although the struck group belongs to ORV.
    d.Effect_OwnFaction = "VES";
    d.Effect_ScriptName = "Fizzles";
    // False here means that the conditions failed, not that the run broke: the hook is reached a
    // second time, a report is written and no problem is logged.
    EXPECT_FALSE(d.TriggerScript(&world.game, 3, g));
    EXPECT_EQ(seen.faction, "VES");
    EXPECT_EQ(seen.calls, 2);
    EXPECT_FALSE(scripttest::triggeredReport("VES_Marsh ague.txt").empty());
    EXPECT_TRUE(problems().empty());
}

TEST_F(MapAleaScriptTest, FailuresAreLoggedAndGiveFalse) {
    TMapAleaDef& d = world.addDef();
    d.Effect_ScriptFileName = "Missing.sct";
    d.Effect_ScriptName = "Fires";
    TFaction* tam = world.addFaction("TAM");
    TGroup* g = world.addGroup(tam, 2, {Infantry});
    // The group has a faction, so the missing file is the one reason to fail.
    EXPECT_FALSE(d.TriggerScript(&world.game, 2, g));
    EXPECT_TRUE(log.contains("Cannot find event file:"));

    // A group without a faction and no faction of the hazard's own: nobody
    // can act.
    d.Effect_ScriptFileName = "Ague.sct";
    TGroup stray(7, "Stray");
    EXPECT_FALSE(d.TriggerScript(&world.game, 2, &stray));
    // Covers both calls above: neither came as far as the StartEvent keyword.
    EXPECT_EQ(seen.calls, 0);
    // The exception stays inside TriggerScript, which logs its text and returns false, so callers
    // need no handler for it.
    EXPECT_EQ(log.lines().back(), logLine(2, {"TMapAleaDef.TriggerScript", "Exception caught:",
                                              "no faction to act for", "DebugStep:", "20"}));
}

TEST_F(MapAleaScriptTest, WithoutAnInterpreterTheEventDoesNotFire) {
    // With no function to call, TriggerScript returns false and logs no problem, unlike the
    // missing file above, which is logged.
    ScriptService().TriggerScript = nullptr;
    TMapAleaDef& d = world.addDef();
    d.Effect_ScriptFileName = "Ague.sct";
    d.Effect_ScriptName = "Fires";
    TGroup* g = world.addGroup(world.addFaction("KSH"), 1, {Infantry});
    EXPECT_FALSE(d.TriggerScript(&world.game, 1, g));
    EXPECT_EQ(seen.calls, 0);
    EXPECT_TRUE(problems().empty());
}

TEST_F(MapAleaDefTest, DemoModuleHazardsLoadCleanly) {
    Settings().FullDebug = true;
    // Reads the real module data and not a fixture, so editing those hazards can require new
    // numbers here.
    TMapAleaDefs defs(std::string(ORB_MODULES_DIR) + "/Zyv/GameData/MapAleas");
    ASSERT_EQ(defs.Count(), 4);
    EXPECT_TRUE(defs.LoadStats().NumberingOK);
    EXPECT_EQ(defs.Get(2)->Effect_OwnFaction, "VES");
    // The dust storm strikes every turn of the year.
    EXPECT_EQ(defs.Get(3)->TurnProba, 100);
    // No turn list together with a chance of 100 is what makes it strike every turn.
    EXPECT_EQ(defs.Get(3)->TurnIndexes, "");
    EXPECT_EQ(defs.Get(2)->LocalEnable_Range, 1);
    EXPECT_TRUE(problems().empty());
}

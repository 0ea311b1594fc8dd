// Named events: finding the file and the event, tags, native-tag copies,
// the fired flag, nesting and the definitions' service.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "factions/UFaction.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UScriptService.h"
#include "scripts/ScriptHarness.h"

using scripttest::hasLine;
using scripttest::ScriptWorld;

namespace {

class TriggerWorld : public ScriptWorld {
protected:
    TriggerWorld() {
        scripttest::writeEventFile(tmp.path(), "Hazards.sct",
                                   "// two events of one name: the first runs\n"
                                   "StartEvent = MyEvent|99|0|NULL|NULL|NULL|NULL\n"
                                   "Actions\nRegSumNum = 1;1\nEndEvent\n"
                                   "StartEvent = MyEvent|99|0|NULL|NULL|NULL|NULL\n"
                                   "Actions\nRegSumNum = 1;50\nEndEvent\n"
                                   "StartEvent = Spaced |99|0|NULL|NULL|NULL|NULL\n"
                                   "Actions\nEndEvent\n"
                                   "StartEvent = Failing|99|0|NULL|NULL|NULL|NULL\n"
                                   "Conditions\nRegEvalNum = 1;>;5\nActions\nEndEvent\n"
                                   "StartEvent = Erring|99|0|NULL|NULL|NULL|NULL\n"
                                   "Actions\nRegInit = 5000\nEndEvent\n");
        plat::forceDirectories(tmp / "Events/Sub");
    }
    // Runs the event in a fresh triggered engine for KSH; its registry 1.
    bool trigger(const std::string& file, const std::string& event, int32_t* reg1 = nullptr,
                 const TTagPairs& tags = {}) {
        TScriptEngine e(game);
        e.CurrentFaction = e.FactionByTag("KSH");
        e.TriggeredMode = true;
        const bool fired = e.TriggerEvent(file, event, tags, GlobVar().ResSctReportPath + "/T");
        if (reg1) *reg1 = e.Registries[1];
        lastLines = e.ScriptLines.Lines();
        lastReport = e.ReportLines.Text();
        return fired;
    }
    std::vector<std::string> lastLines;
    // The text the last run's report holds.
    std::string lastReport;
};

}  // namespace

TEST_F(TriggerWorld, FileNamesAndEventNames) {
    int32_t reg = 0;
    for (const char* name : {"Hazards", "Hazards.sct", "Sub\\Hazards.sct", "Sub/Hazards"}) {
        EXPECT_TRUE(trigger(name, "myevent", &reg)) << name;
        EXPECT_EQ(reg, 1) << name;  // the first of the two
    }
    // Names leading out of the Events tree, or to nothing.
    for (const char* name : {"..\\Hazards", "/etc/Hazards", "C:\\Hazards", "Nothing"}) {
        log.clear();
        EXPECT_FALSE(trigger(name, "MyEvent")) << name;
        EXPECT_TRUE(log.contains("Cannot find event file:")) << name;
    }
    // The name is compared as written: a blank before the "|" is part of it.
    EXPECT_FALSE(trigger("Hazards", "Spaced"));
    EXPECT_TRUE(log.contains("This event not found while triggering a specific script"));
    log.clear();
    EXPECT_FALSE(trigger("Hazards", ""));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TriggerWorld, TheFiredFlag) {
    EXPECT_FALSE(trigger("Hazards", "Failing"));
    // Errors in the actions still leave the event fired.
    EXPECT_TRUE(trigger("Hazards", "Erring"));
    EXPECT_TRUE(hasLine(scripttest::triggeredReport("T.txt"), "Error(s) found: 1"));
}

TEST_F(TriggerWorld, EndEventWithATrailingBlank) {
    scripttest::writeEventFile(tmp.path(), "Loose.sct",
                               "StartEvent = A|9|0|NULL|NULL|NULL|NULL\nActions\nEndEvent \n"
                               "StartEvent = B|9|0|NULL|NULL|NULL|NULL\nActions\nEndEvent\n");
    EXPECT_FALSE(trigger("Loose", "Nope"));
    scripttest::writeEventFile(tmp.path(), "Alone.sct",
                               "StartEvent = A|9|0|NULL|NULL|NULL|NULL\nActions\nEndEvent \n");
    EXPECT_FALSE(trigger("Alone", "A"));
    EXPECT_TRUE(log.contains("was found but no"));
    // A proper EndEvent further on ends the copy: both events run.
    EXPECT_TRUE(trigger("Loose", "A"));
    EXPECT_EQ(lastLines.size(), 6u);
}

TEST_F(TriggerWorld, TagsAndNativeCopies) {
    scripttest::writeEventFile(
        tmp.path(), "Tags.sct",
        "StartEvent = T|99|0|NULL|NULL|NULL|NULL\nActions\nSelectFaction = XXX;XXX\n"
        "ChangeUnitPool = _KSH_Infantry;5\nSetName = _KSH_Infantry\n"
        "ChangeUnitTypeByGen = _KSH_Horse\nEndEvent\n");
    const_cast<TFactionDef*>(engine().FactionByTag("KSH")->GetDefinition())->NativeTag =
        "KSH|DEF||GHI|";
    // A replacement holding its own tag ends.
    EXPECT_TRUE(trigger("Tags", "T", nullptr, {{"XXX", "aXXXb"}}));
    EXPECT_EQ(lastLines[2], "SelectFaction = aXXXb;aXXXb");
    // Fields: KSH, DEF, GHI and an empty last one; copies in reverse order.
    EXPECT_EQ(std::vector<std::string>(lastLines.begin() + 3, lastLines.begin() + 7),
              (std::vector<std::string>{
                  "ChangeUnitPool = _KSH_Infantry;5", "ChangeUnitPool = __Infantry;5",
                  "ChangeUnitPool = _GHI_Infantry;5", "ChangeUnitPool = _DEF_Infantry;5"}));
    EXPECT_EQ(lastLines[7], "SetName = _KSH_Infantry");
    EXPECT_EQ(lastLines[9], "ChangeUnitTypeByGen = __Horse");
    EXPECT_EQ(lastLines.size(), 13u);
}

TEST_F(TriggerWorld, AChangedFileIsReadAgain) {
    int32_t reg = 0;
    EXPECT_TRUE(trigger("Hazards", "MyEvent", &reg));
    scripttest::writeEventFile(tmp.path(), "Hazards.sct",
                               "StartEvent = MyEvent|99|0|NULL|NULL|NULL|NULL\n"
                               "Actions\nRegSumNum = 1;7\nEndEvent\n");
    EXPECT_TRUE(trigger("Hazards", "MyEvent", &reg));
    EXPECT_EQ(reg, 7);
}

// Inside a batch an event file is looked at on disk once; an entry the
// file cache drops meanwhile is taken again, never read after it is gone.
TEST_F(TriggerWorld, ABatchTakesAFileAgainOnlyAfterTheCacheDroppedIt) {
    InstallScriptService();
    int32_t reg = 0;
    const TScriptTriggerBatch batch;
    EXPECT_TRUE(trigger("Hazards", "MyEvent", &reg));
    EXPECT_EQ(reg, 1);
    // A file changed while the batch runs is not looked at again: nothing a
    // run does writes an event file.
    scripttest::writeEventFile(tmp.path(), "Hazards.sct",
                               "StartEvent = Other|99|0|NULL|NULL|NULL|NULL\n"
                               "Actions\nRegSumNum = 1;7\nEndEvent\n");
    EXPECT_TRUE(trigger("Hazards", "Erring"));
    EXPECT_FALSE(trigger("Hazards", "Other"));
    ClearEventFileCache();
    EXPECT_TRUE(trigger("Hazards", "Other", &reg));
    EXPECT_EQ(reg, 7);
}

TEST_F(TriggerWorld, NestedRunsKeepTheOuterStateAndAreBounded) {
    scripttest::writeEventFile(tmp.path(), "Nest.sct",
                               "StartEvent = Inner|999|0|NULL|NULL|NULL|NULL\n"
                               "Actions\nRegSumNum = 1;1\nGenMsg = again\nEndEvent\n");
    // Each run's GenMsg line triggers the event again from inside the run,
    // as an effect event completing another research item would.
    int deepest = 0, depth = 0, refused = 0;
    ScriptDispatchHook() = [&](TScriptEngine& e, const TKeywordRow& row) {
        if (std::string(row.Name) != "GenMsg") return;
        ++depth;
        deepest = std::max(deepest, depth);
        TScriptEngine inner(e.Owner);
        inner.CurrentFaction = e.FactionByTag("TAM");
        inner.TriggeredMode = true;
        if (!inner.TriggerEvent("Nest", "Inner", {},
                                GlobVar().ResSctReportPath + "/N" + std::to_string(depth)))
            ++refused;
        --depth;
    };
    TScriptEngine outer(game);
    TFaction* ksh = outer.FactionByTag("KSH");
    outer.CurrentFaction = ksh;
    outer.SetSelectedRegion(ksh->Regions.Fetch(8, true));
    outer.TriggeredMode = true;
    EXPECT_TRUE(outer.TriggerEvent("Nest", "Inner", {}, GlobVar().ResSctReportPath + "/N0"));
    // Eight runs in all; the eighth one's trigger is refused.
    EXPECT_EQ(deepest, 8);
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(log.contains("Triggered events nested too deep"));
    EXPECT_EQ(outer.Registries[1], 1);
    EXPECT_EQ(outer.CurrentFaction, ksh);
    EXPECT_EQ(outer.SelectedRegionUID(), 8);
    EXPECT_FALSE(scripttest::triggeredReport("N0.txt").empty());
    EXPECT_FALSE(scripttest::triggeredReport("N7.txt").empty());
}

TEST_F(TriggerWorld, TheServiceRunsForTheFactionWithItsPairsAndASafeReportName) {
    InstallScriptService();
    scripttest::writeEventFile(tmp.path(), "Feast.sct",
                               "StartEvent = Feast|99|0|NULL|NULL|NULL|NULL\nConditions\n"
                               "SelectFaction = YYY\nSelectFaction = XXX\nActions\nEndEvent\n");
    TDefScriptRun run;
    run.Caller = "Test";
    run.Game = game;
    run.Faction = engine().FactionByTag("KSH");
    run.RegionUID = 8;
    run.ScriptFile = "Feast";
    run.EventName = "Feast";
    run.ReportName = "../Envoy/Feast";
    run.ExtraTags = {{"YYY", "ORV"}};
    EXPECT_TRUE(TriggerDefScript(run));
    const auto report = scripttest::triggeredReport("KSH_.._Envoy_Feast.txt");
    EXPECT_TRUE(hasLine(report, "SelectFaction, selected: Orvali Sea League"));
    EXPECT_TRUE(hasLine(report, "SelectFaction, selected: Keshan Horde"));
    // A region beyond the map is no selection.
    run.RegionUID = 4200;
    EXPECT_TRUE(TriggerDefScript(run));
    EXPECT_EQ(engine().FactionByTag("KSH")->Regions.Fetch(4200, false), nullptr);
}

// Inside a batch the runs are those they would be alone: each run's tags
// are its own though the event was prepared before (and lent to the run
// rather than copied), its occurrence counted, its error line saved; each
// report file is written when the outermost batch closes, holding what its
// last run left, framed.
TEST_F(TriggerWorld, ABatchKeepsEachRunAndWritesEachReportOnceWithItsLastText) {
    InstallScriptService();
    // The lines as the run walks them (after a batched run the engine
    // holds none: they went back to the batch).
    std::vector<std::string> walked;
    ScriptDispatchHook() = [&walked](TScriptEngine& e, const TKeywordRow& row) {
        if (std::string(row.Name) == "EndEvent") walked = e.ScriptLines.Lines();
    };
    scripttest::writeEventFile(tmp.path(), "Batch.sct",
                               "StartEvent = B|99|0|NULL|NULL|NULL|NULL\nActions\n"
                               "SelectFaction = XXX\nRegSumNum = 1;1\nRegInit = 5000\nEndEvent\n");
    const std::string file = plat::resolvePath(GlobVar().ResSctReportPath + "/T.txt");
    plat::deleteFile(file);
    auto read = [&] {
        std::string text;
        return plat::readFile(file, text) ? text : std::string("(none)");
    };
    std::string reports[3];
    {
        const TScriptTriggerBatch outer;
        for (int k = 0; k < 3; ++k) {
            const TScriptTriggerBatch inner;
            const std::string tag = k == 1 ? "TAM" : "KSH";
            EXPECT_TRUE(trigger("Batch", "B", nullptr, {{"XXX", tag}}));
            ASSERT_EQ(walked.size(), 6u) << k;
            EXPECT_EQ(walked[2], "SelectFaction = " + tag) << k;
            // The third run takes the first one's prepared lines.
            EXPECT_EQ(lastLines.empty(), k == 2) << k;
            reports[k] = lastReport;
        }
        EXPECT_EQ(read(), "(none)");
    }
    ScriptDispatchHook() = nullptr;
    EXPECT_EQ(read(),
              "Error(s) found: 1\r\n--------------START OF SCRIPT----------------\r\n" +
                  reports[2] +
                  "------------------------------\r\nError(s) found: 1\r\nWarning(s) found: "
                  "0\r\n--------------END OF SCRIPT----------------\r\n");
    EXPECT_NE(reports[2], reports[0]);  // the third occurrence, not the first
    EXPECT_TRUE(hasLine(scripttest::triggeredReport("T.txt"), "=> RegInit command"));
    // Without a batch the file is written at once again.
    plat::deleteFile(file);
    EXPECT_TRUE(trigger("Batch", "B"));
    EXPECT_EQ(read(), lastReport);
}

// A batch's runs write their reports by name without regard to case, each
// under the name it was first given: a run writing the same report as the
// one before, by the same name or another case of it, and a run writing
// another report in between, each leave the file its own last text.
TEST_F(TriggerWorld, ABatchFilesEachRunsReportUnderItsNameWhateverRanBefore) {
    InstallScriptService();
    scripttest::writeEventFile(tmp.path(), "Moot.sct",
                               "StartEvent = M|99|0|NULL|NULL|NULL|NULL\nActions\n"
                               "SelectFaction = YYY\nEndEvent\n");
    const std::string folder = plat::resolvePath(GlobVar().ResSctReportPath);
    plat::removeTree(folder);
    const struct {
        const char* faction;
        const char* name;
        const char* selects;
    } runs[] = {{"KSH", "Moot", "ORV"},
                {"TAM", "Moot", "ORV"},
                {"KSH", "MOOT", "ORV"},
                {"KSH", "MOOT", "KSH"}};
    {
        const TScriptTriggerBatch batch;
        for (const auto& r : runs) {
            TDefScriptRun run;
            run.Caller = "Test";
            run.Game = game;
            run.Faction = engine().FactionByTag(r.faction);
            run.ScriptFile = "Moot";
            run.EventName = "M";
            run.ReportName = r.name;
            run.ExtraTags = {{"YYY", r.selects}};
            TriggerDefScript(run);
        }
    }
    EXPECT_TRUE(plat::fileExists(folder + "/KSH_Moot.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/KSH_MOOT.txt"));
    const auto ksh = scripttest::triggeredReport("KSH_Moot.txt");
    EXPECT_TRUE(hasLine(ksh, "SelectFaction, selected: Keshan Horde"));
    EXPECT_FALSE(hasLine(ksh, "SelectFaction, selected: Orvali Sea League"));
    EXPECT_TRUE(hasLine(scripttest::triggeredReport("TAM_Moot.txt"),
                        "SelectFaction, selected: Orvali Sea League"));
}

// The engine a batch lends to run after run is set back each time: a table
// of runs whose events leave registries, stored references, the active
// registry, a pending bind and a commitment behind, and runs that read
// them, gives the same reports and the same game inside a batch as with a
// new engine for each run.
TEST_F(TriggerWorld, AnEngineLentAgainInABatchRunsEachEventAsANewOne) {
    InstallScriptService();
    scripttest::writeEventFile(tmp.path(), "Reuse.sct",
                               "StartEvent = Leave|999|0|NULL|NULL|NULL|NULL\nActions\n"
                               "RegSumNum = 1;5\nStoreFactionRef\nStoreRegionRef\n"
                               "RegActivate = 2\nSelectFaction = TAM\nSetCommit = 2\n"
                               "GMEParam = Hold\nCreateGroup = Stray\nSetName = Stray band\n"
                               "EndEvent\n"
                               "StartEvent = Probe|999|0|NULL|NULL|NULL|NULL\nActions\n"
                               "RegSumNum = 1;1\nRegSumNum = 2;0\nRestoreFactionRef\n"
                               "RestoreRegionRef\nApply\nEndEvent\n");
    const std::string initial = save();
    struct Run {
        const char* tag;
        int32_t region;
        const char* event;
    };
    const std::vector<Run> table = {
        {"KSH", 8, "Probe"},  {"KSH", 8, "Leave"},  {"KSH", 8, "Probe"}, {"TAM", -1, "Leave"},
        {"TAM", -1, "Leave"}, {"TAM", -1, "Probe"}, {"KSH", 8, "Leave"}, {"TAM", -1, "Probe"}};
    // The reports of the table's runs, in order, then the game saved.
    auto runTable = [&](bool batched) {
        plat::TStringList text;
        text.SetText(initial);
        EXPECT_TRUE(load(text));
        plat::removeTree(GlobVar().ResSctReportPath);
        std::optional<TScriptTriggerBatch> batch;
        if (batched) batch.emplace();
        for (size_t k = 0; k < table.size(); ++k) {
            TDefScriptRun run;
            run.Caller = "Test";
            run.Game = game;
            run.Faction = engine().FactionByTag(table[k].tag);
            run.RegionUID = table[k].region;
            run.ScriptFile = "Reuse";
            run.EventName = table[k].event;
            run.ReportName = "Reuse" + std::to_string(k);
            TriggerDefScript(run);
        }
        batch.reset();
        std::vector<std::string> out;
        for (size_t k = 0; k < table.size(); ++k) {
            std::string report;
            plat::readFile(plat::resolvePath(GlobVar().ResSctReportPath + "/" + table[k].tag +
                                             "_Reuse" + std::to_string(k) + ".txt"),
                           report);
            out.push_back(report);
        }
        out.push_back(save());
        return out;
    };
    const std::vector<std::string> fresh = runTable(false);
    const std::vector<std::string> lent = runTable(true);
    ASSERT_EQ(lent.size(), fresh.size());
    for (size_t k = 0; k < fresh.size(); ++k) EXPECT_EQ(lent[k], fresh[k]) << k;
    // The probes found nothing left behind: the table shows a leak.
    EXPECT_NE(fresh[2].find("Apply command, but nothing to do"), std::string::npos);
    EXPECT_NE(fresh[2].find("StoredFac was not set before"), std::string::npos);
}

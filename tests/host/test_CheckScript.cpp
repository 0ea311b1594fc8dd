// Scenario generation by the editor's scripts, once per run.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "host/UGameFlows.h"
#include "host/UHostConsole.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scripts/ScriptHarness.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class CheckScriptWorld : public scripttest::ScriptWorld {
protected:
    CheckScriptWorld() : ScriptWorld(false) {
        Settings().EditorMode = true;
        scripts = plat::resolvePath(GlobVar().ScriptsPath) + "/";
        fs::create_directories(scripts);
    }
    // The generation fixture under the name, saving as the scenario given
    // (and with an extra action line when given).
    void writeScript(const std::string& name, const std::string& scen,
                     const std::string& extra = "") {
        plat::TStringList fixture;
        ASSERT_TRUE(fixture.LoadFromFile(orbtest::fixture("scripts/ScenarioSetup.ini")));
        std::string text;
        for (const std::string& line : fixture.Lines()) {
            if (line.rfind("ScenName", 0) == 0) {
                text += "ScenName = \\" + scen + "\n";
            } else {
                text += line + "\n";
                if (line == "Actions" && !extra.empty()) text += extra + "\n";
            }
        }
        std::ofstream(scripts + name, std::ios::binary) << text;
    }
    void writeBatch(const std::string& text) {
        std::ofstream(scripts + "scriptbatch.ini", std::ios::binary) << text;
    }
    std::string scens() const { return plat::resolvePath(GlobVar().ScensPath) + "/"; }
    std::string scripts;
};

int64_t fileCalls() {
    const plat::FileCallCounts c = plat::fileCallCounts();
    return c.Listings + c.Opens + c.Stats;
}

}  // namespace

TEST_F(CheckScriptWorld, ScriptIniBuildsTheGameOnceAndOnlyInEditorMode) {
    writeScript("Script.ini", "Alone.scn");
    Settings().EditorMode = false;
    EXPECT_FALSE(CheckScript(*game));
    EXPECT_FALSE(game->ScriptsDone);
    Settings().EditorMode = true;
    ASSERT_TRUE(CheckScript(*game));
    EXPECT_TRUE(game->ScriptsDone);
    EXPECT_TRUE(game->EnterMapRequest);
    EXPECT_EQ(game->LoyaltyRule, 1);
    EXPECT_EQ(game->FileMode, 0);
    ASSERT_EQ(game->Factions->Count(), 2);
    ASSERT_NE(game->PlayerFaction, nullptr);
    EXPECT_EQ(game->PlayerFaction->GetTag(), "KSH");
    // One script alone is not saved: the editor shows it.
    EXPECT_FALSE(fs::exists(scens() + "Alone.scn"));
    // After the run: false, and not one look at the disk.
    const int64_t calls = fileCalls();
    EXPECT_FALSE(CheckScript(*game));
    EXPECT_EQ(fileCalls(), calls);
}

TEST_F(CheckScriptWorld, ABatchSavesEachScenarioAndSkipsWhatIsNoScriptOfTheFolder) {
    writeScript("First.ini", "First.scn");
    writeScript("Broken.ini", "Broken.scn", "CreateFaction = NOSUCHTAG");
    writeScript("Third.ini", "Third.scn");
    writeScript("../Outside.ini", "Outside.scn");
    writeScript("Notes.txt", "Notes.scn");
    writeBatch(
        "First.ini\r\nMissing.ini\r\nNotes.txt\r\n..\\Outside.ini\r\nBroken.ini\r\n"
        "Third.ini\r\n");
    ASSERT_TRUE(CheckScript(*game));
    for (const char* made : {"First.scn", "Third.scn"}) {
        plat::TStringList text;
        ASSERT_TRUE(text.LoadFromFile(scens() + made)) << made;
        // Each scenario starts from a flushed game: two factions, not more.
        ASSERT_TRUE(load(text)) << made;
        EXPECT_EQ(game->Factions->Count(), 2) << made;
    }
    for (const char* skipped : {"Broken.scn", "Outside.scn", "Notes.scn"})
        EXPECT_FALSE(fs::exists(scens() + skipped)) << skipped;
}

TEST_F(CheckScriptWorld, ThreeScriptsGiveThreeScenarios) {
    writeBatch("One.ini\r\nTwo.ini\r\nThree.ini\r\n");
    for (const char* name : {"One", "Two", "Three"})
        writeScript(std::string(name) + ".ini", std::string(name) + ".scn");
    ASSERT_TRUE(CheckScript(*game));
    for (const char* name : {"One", "Two", "Three"})
        EXPECT_TRUE(fs::exists(scens() + name + ".scn")) << name;
    // The last one stays loaded.
    EXPECT_EQ(game->Factions->Count(), 2);
}

TEST_F(CheckScriptWorld, NoScriptCostsTwoLooksAFrameAndAListThatNeverLoadsIsTriedOnce) {
    // A folder changed a moment ago is read afresh at each look; one left
    // alone is read once.
    fs::last_write_time(scripts, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_FALSE(CheckScript(*game));  // the folder read once
    const plat::FileCallCounts before = plat::fileCallCounts();
    EXPECT_FALSE(CheckScript(*game));
    // Two existence tests and nothing else: a name missing from the kept
    // listing costs a look at its folder (has it changed?) and one at the
    // name; no folder is read, no file opened.
    const plat::FileCallCounts after = plat::fileCallCounts();
    EXPECT_LE(after.Stats - before.Stats, 4);
    EXPECT_EQ(after.Listings, before.Listings);
    EXPECT_EQ(after.Opens, before.Opens);
    EXPECT_FALSE(game->ScriptsDone);
    writeBatch("Missing.ini\r\nGone.ini\r\n");
    EXPECT_FALSE(CheckScript(*game));
    EXPECT_TRUE(game->ScriptsDone);
    const int64_t calls = fileCalls();
    log.clear();
    EXPECT_FALSE(CheckScript(*game));
    EXPECT_EQ(fileCalls(), calls);
    EXPECT_TRUE(log.lines().empty());
}

// The console's GENERATESCEN runs the same generation on the script typed.
TEST_F(CheckScriptWorld, TheConsoleGeneratesTheTypedScriptAndSavesOnlyInEditorMode) {
    TConsole& console = Console();
    writeScript("Mine.ini", "Mine.scn");
    const std::string status = game->StatusMessage;

    // A missing file: the caption, nothing else.
    EXPECT_TRUE(console.ExecuteCommand("GENERATESCEN Nothing.ini"));
    EXPECT_EQ(console.Caption, "Generating scenario NOTHING.INI");
    EXPECT_EQ(game->StatusMessage, status);
    EXPECT_FALSE(game->EnterMapRequest);

    // A name leading out of the Scripts folder: refused with one status
    // line, nothing generated.
    writeScript("../Outside.ini", "Outside.scn");
    EXPECT_TRUE(console.ExecuteCommand("GENERATESCEN ..\\Outside.ini"));
    EXPECT_EQ(console.Caption, "Generating scenario ..\\OUTSIDE.INI");
    EXPECT_NE(game->StatusMessage.find("..\\OUTSIDE.INI"), std::string::npos);
    EXPECT_FALSE(game->EnterMapRequest);
    EXPECT_EQ(game->Factions->Count(), 0);

    // Outside editor mode the game is built but nothing is saved.
    Settings().EditorMode = false;
    EXPECT_TRUE(console.ExecuteCommand("generatescen Mine.ini"));
    EXPECT_TRUE(game->EnterMapRequest);
    EXPECT_EQ(game->Factions->Count(), 2);
    ASSERT_NE(game->PlayerFaction, nullptr);
    EXPECT_EQ(game->PlayerFaction->GetTag(), "KSH");
    EXPECT_FALSE(fs::exists(scens() + "Mine.scn"));
    // The console's run is no batch: the batch's own marks stay.
    EXPECT_FALSE(game->ScriptsDone);

    // In editor mode the scenario is written; a fresh flush before parsing
    // keeps it at the script's two factions.
    Settings().EditorMode = true;
    EXPECT_TRUE(console.ExecuteCommand("GENERATESCEN Mine.ini"));
    EXPECT_EQ(game->Factions->Count(), 2);
    EXPECT_TRUE(fs::exists(scens() + "Mine.scn"));
    console.Reset();
}

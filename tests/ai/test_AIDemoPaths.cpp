// The demo games hosted once with every faction given to the computer: what
// the late land phases do there, read from the AI log. Keshan's rail crew
// repairs the wrecked line at the Tarsk Ford, the stacks on the frozen
// plain go into winter quarters at the Ford's depot, and under the fronts
// option the riders send a stack to their front. Depots are built only under the
// simple economy: the advanced game never enters that phase.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/UGlobVar.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// A program folder with the module and a new game of the scenario (also the
// game's name), every faction the computer's, with the options given put
// before the module's; hosted once. The AI log's lines, or none when the
// game could not be made or hosted.
std::vector<std::string> hostedAILog(const std::string& scenario, const std::string& options) {
    orbtest::TempDir tmp;
    const fs::path root = fs::path(tmp.path()) / "p";
    {
        orbtest::FreshProcess fresh;
        orbtest::LogCapture log;
        fs::create_directories(root);
        orbtest::CopyModules(root);
        orbtest::PlaceProgram(root / "orb");
        fs::remove_all(root / "Zyv/Saves" / scenario);
        const fs::path opt = root / "Zyv/Settings/General.opt";
        std::string text;
        plat::readFile(opt.string(), text);
        plat::writeFile(opt.string(), "AllAI = 1\r\n" + options + text);
        plat::setFolderOverrides(root.string() + "/", (root / "docs/").string(),
                                 (root / "state/").string());
        std::string turnFile;
        const bool made = scengen::LoadModule() &&
                          scengen::NewGame(GlobVar().ScensPath + "\\" + scenario + ".scn", "KSH",
                                           scengen::DemoGameSeed, turnFile);
        plat::resetFolderOverrides();
        if (!made) return {};
    }
    const std::string cmd = "cd '" + root.string() + "' && ./orb host '" + scenario + "/" +
                            scenario + "~KSH.trn' >/dev/null 2>&1";
    if (WEXITSTATUS(std::system(cmd.c_str())) != 0) return {};
    plat::TStringList lines;
    lines.LoadFromFile((root / "Zyv/Logs/!AILog.txt").string());
    return lines.Lines();
}

bool has(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

bool hasBoth(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (const std::string& l : lines)
        if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
}

// The simple demo: the rail pool pays for one crew, the diggers on the
// wrecked line at the Tarsk Ford. The game's weather holds Ilbeg Plain
// frozen, so its stacks go into winter quarters whatever their packs hold:
// to the Ford's depot. The simple economy lets the riders weigh depots.
TEST(AIDemoPaths, TheRidersRepairTheFordsRailwayAndWinterThere) {
    const std::vector<std::string> ai = hostedAILog("Demo", "");
    ASSERT_FALSE(ai.empty());
    EXPECT_TRUE(has(ai, "Entering Repair Rail Network"));
    EXPECT_TRUE(hasBoth(ai, "_RRN_ Region 7 Tarsk Ford", "Interest value:"));
    EXPECT_TRUE(hasBoth(ai, "_RRN_ - Repairing rail", "Tarsk Ford"));
    EXPECT_TRUE(hasBoth(ai, "CheckForLandResupply", "will resupply, in region 7 Tarsk Ford"));
    EXPECT_TRUE(hasBoth(ai, "Ilbeg Plain>Tarsk Ford", "Mission:Resupply"));
    EXPECT_TRUE(has(ai, "Entering Build Depots Assets"));
    EXPECT_TRUE(has(ai, "_BDA_ Nb of land supply units in theater"));
    EXPECT_FALSE(has(ai, "Exception caught:"));
}

// The advanced demo under the fronts option: the riders send the warden's
// light stack from the Ford to their front on the League's border; the
// advanced economy leaves depots alone.
TEST(AIDemoPaths, TheRidersReinforceTheirFront) {
    const std::vector<std::string> ai = hostedAILog("DemoAdvanced", "aiUsesFronts = 1\r\n");
    ASSERT_FALSE(ai.empty());
    EXPECT_TRUE(has(ai, "Entering Reinforce Front (_RFF_)"));
    EXPECT_TRUE(has(ai, "Adding as Front Candidate"));
    EXPECT_TRUE(hasBoth(ai, "_RFF_", "7 Tarsk Ford"));
    EXPECT_TRUE(has(ai, "will reinforce front region"));
    EXPECT_FALSE(has(ai, "Entering Build Depots Assets"));
    EXPECT_FALSE(has(ai, "Exception caught:"));
}

}  // namespace

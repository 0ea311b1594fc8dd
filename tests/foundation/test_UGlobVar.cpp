/*
 * Checks how the folder set-up turns a command line, optional files in the program folder and the
 * state of the disk into the paths kept in the global record. Each test builds a throw-away
 * program folder, adds the files or links it needs, and then calls run, which sets the command
 * line and starts the set-up. The order matters, because the set-up reads the disk at that moment.
 * Later tests cover user data kept in the documents folder, the fall-back to a state folder, and
 * the case where no folder can be made.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "foundation/UGlobVar.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace {

// Lays out a program folder in a temporary folder and runs the folder
// set-up for a command line.
struct PathsRun {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    std::string program;

    PathsRun() {
        program = tmp / "Game/";
        std::filesystem::create_directories(program);
        plat::setFolderOverrides(program, tmp / "docs/", tmp / "state/");
    }
    ~PathsRun() {
        // The overrides and the command line belong to the whole process, so they are put back
        // before the members, and with them the temporary folder, are destroyed.
        plat::resetFolderOverrides();
        plat::SetCommandLine({});
    }
    void run(const std::vector<std::string>& args) {
        // The first argument stands for the program's own name, as in a real command line; the
        // test's arguments follow it.
        std::vector<std::string> argv{"orb"};
        argv.insert(argv.end(), args.begin(), args.end());
        plat::SetCommandLine(argv);
        SetupPaths();
    }
};

struct ModuleCase {
    const char* name;
    std::vector<std::string> args;
    // Null and empty differ: an empty file has no first line and leaves the default folder, while
    // a file with an empty first line gives a lone backslash.
    const char* modPathIni;  // nullptr: no file
    const char* expected;
};

TEST(SetupPaths, ModuleFolderFromCommandLineAndPathFile) {
    // An argument containing "mod" in either case loses its first four characters, wherever the
    // word stands: "modpath" leaves "ath", and "c:\games\model.hst" leaves "ames\model.hst". Such
    // an argument wins over the path file. A refused folder leads back to the default, not to the
    // next source.
    const ModuleCase cases[] = {
        {"default", {}, nullptr, "Zyv\\"},
        {"path file", {}, "Mods\\Alpha\r\nignored\r\n", "Mods\\Alpha\\"},
        {"path file empty first line", {}, "\r\nMods\r\n", "\\"},
        {"path file without lines", {}, "", "Zyv\\"},
        {"MOD= argument", {"MOD=Alpha"}, "Other\r\n", "Alpha\\"},
        {"MOD and blank", {"MOD  Alpha"}, nullptr, "Alpha\\"},
        {"lower-case mod", {"mod:Beta"}, nullptr, "Beta\\"},
        {"lone modpath", {"modpath"}, nullptr, "ath\\"},
        {"saved game path with m-o-d", {"c:\\games\\model.hst"}, nullptr, "ames\\model.hst\\"},
        {"argument without MOD", {"Alpha"}, "Gamma\r\n", "Gamma\\"},
        {"parent folder refused", {"MOD=..\\elsewhere"}, nullptr, "Zyv\\"},
        {"drive letter refused", {"MOD=c:\\elsewhere"}, nullptr, "Zyv\\"},
        {"path file leading outside", {}, "../..\r\n", "Zyv\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PathsRun r;
        if (c.modPathIni) r.tmp.write("Game/ModPath.ini", c.modPathIni);
        r.run(c.args);
        EXPECT_EQ(GlobVar().ModuleFolder, c.expected);
    }
}

TEST(SetupPaths, ModPathSwitchKeepsOneBackslash) {
    PathsRun r;
    // The switch has to be set before the run. It takes the folder as given, so "modpath" is not
    // cut to "ath" here, and the three closing backslashes shrink to one.
    SetModulePathSwitch("Beta\\\\\\");
    r.run({"modpath", "Beta\\\\\\"});
    EXPECT_EQ(GlobVar().ModuleFolder, "Beta\\");
}

TEST(SetupPaths, RefusedModuleFolderIsLogged) {
    PathsRun r;
    r.run({"MOD=..\\..\\etc"});
    EXPECT_EQ(GlobVar().ModuleFolder, "Zyv\\");
    EXPECT_TRUE(r.log.contains("Module folder refused"));
}

TEST(SetupPaths, LinkLeadingOutsideTheProgramFolderIsRefused) {
    PathsRun r;
    std::filesystem::create_directories(r.tmp / "outside");
    // The name itself looks harmless; the refusal has to come from following the link to its
    // target.
    std::filesystem::create_directory_symlink(r.tmp / "outside", r.program + "Linked");
    r.run({"MOD=Linked"});
    EXPECT_EQ(GlobVar().ModuleFolder, "Zyv\\");
}

TEST(SetupPaths, ModuleAndUserValues) {
    PathsRun r;
    r.run({});
    const TGlobVar& g = GlobVar();
    const std::string m = r.program + "Zyv\\";
    EXPECT_EQ(g.ProgramPath, r.program);
    EXPECT_EQ(g.ProgramFolderName, "Game");
    EXPECT_FALSE(g.UseUserPath);
    EXPECT_EQ(g.GraphicsPath, m + "Graphics");
    EXPECT_EQ(g.EventImagesPath, m + "Graphics\\Events");
    EXPECT_EQ(g.AIAgentsPath, m + "GameData\\AI");
    EXPECT_EQ(g.AreasFile, m + "GameData\\Areas.ini");
    EXPECT_EQ(g.TradeAreasPath, g.GameDataPath);
    EXPECT_EQ(g.LocalStringsMask, m + "Settings\\LocalStrings*.csv");
    EXPECT_EQ(g.SavesPath, m + "Saves");
    EXPECT_EQ(g.LogsPath, m + "Logs");
    EXPECT_EQ(g.AILogsPath, m + "Logs\\AI\\");
    EXPECT_EQ(g.ScriptReportPath, m + "Scripts\\ScriptReport");
    EXPECT_EQ(g.BackupFolderName, "\\Backup");
    EXPECT_EQ(g.TurnExt, "trn");
    EXPECT_EQ(g.SpecOrderSettings.size(), 37u);
    // Asserted rather than expected, because the next line reads row 63.
    ASSERT_EQ(g.AIAffinityTable.size(), 64u);
    EXPECT_EQ(g.AIAffinityTable[63][200], -1);
    // The user folders exist; the module folders are never created.
    EXPECT_TRUE(plat::directoryExists(g.LogsPath));
    EXPECT_TRUE(plat::directoryExists(g.SavesPath));
    EXPECT_TRUE(plat::directoryExists(g.UserScriptsPath));
    EXPECT_FALSE(plat::directoryExists(g.GraphicsPath));
    EXPECT_FALSE(plat::fileExists(r.program + "!"));
}

TEST(SetupPaths, UserPathFileMovesUserDataToDocuments) {
    PathsRun r;
    // The file is empty: its presence alone moves the user data.
    r.tmp.write("Game/UserPath.ini", "");
    r.run({});
    const TGlobVar& g = GlobVar();
    const std::string user = r.tmp / "docs/My Games\\Game\\";
    EXPECT_TRUE(g.UseUserPath);
    EXPECT_EQ(g.UserPath, user);
    EXPECT_EQ(g.SavesPath, user + "Zyv\\Saves");
    EXPECT_EQ(g.GraphicsPath, r.program + "Zyv\\Graphics");
    EXPECT_TRUE(plat::directoryExists(g.LogsPath));
    // The same folder as above written with slashes, showing that the backslashes in the stored
    // path led to real nested folders.
    EXPECT_TRUE(plat::directoryExists(r.tmp / "docs/My Games/Game/Zyv/Logs"));
}

TEST(SetupPaths, UnwritableProgramFolderFallsBackToStateFolder) {
    PathsRun r;
    // A folder under a plain file cannot be created, not even by root.
    r.tmp.write("blocker", "x");
    std::string program = r.tmp / "blocker/Game/";
    // Replaces the folders set by the constructor, and must come before run.
    plat::setFolderOverrides(program, r.tmp / "docs/", r.tmp / "state/");
    r.run({});
    const TGlobVar& g = GlobVar();
    // The fall-back path has no module folder in it, unlike the normal one.
    EXPECT_EQ(g.LogsPath, r.tmp / "state/ORB/Logs");
    EXPECT_EQ(g.SavesPath, r.tmp / "state/ORB/Saves");
    EXPECT_EQ(g.UserScriptsPath, r.tmp / "state/ORB/Scripts");
    EXPECT_TRUE(plat::directoryExists(g.LogsPath));
    // Values derived before the fall-back keep the first paths.
    EXPECT_EQ(g.AILogsPath, program + "Zyv\\Logs\\AI\\");
    struct stat st {};
    ASSERT_EQ(::stat((r.tmp / "state/ORB/Logs").c_str(), &st), 0);
    // The folder made in the fall-back is open to its owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(plat::TerminateRequested());
}

TEST(SetupPaths, NoFolderAtAllIsCritical) {
    PathsRun r;
    r.tmp.write("blocker", "x");
    // Program and state folders both lie under the plain file, so neither can be made. The
    // documents folder could be, but it is no substitute here, and the run ends with a request to
    // terminate.
    plat::setFolderOverrides(r.tmp / "blocker/Game/", r.tmp / "docs/", r.tmp / "blocker/state/");
    r.run({});
    EXPECT_TRUE(r.log.contains("[Critical ]  Unable to create log&save directories "));
    EXPECT_TRUE(plat::TerminateRequested());
}

}  // namespace

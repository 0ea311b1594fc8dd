#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

#include "foundation/UGlobVar.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "shell/UMain.h"
#include "support/ModuleCopy.h"
#include "support/TestSupport.h"

namespace {

// Runs the program in-process on a copy of the demo module.
struct HostRun {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    HostRun() {
        orbtest::CopyModules(tmp.path());
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
    }
    ~HostRun() {
        plat::resetFolderOverrides();
        plat::SetCommandLine({});
    }
    // Puts lines at the head of a module file: the first line of a key wins.
    void prepend(const std::string& rel, const std::string& lines) const {
        std::string data;
        ASSERT_TRUE(plat::readFile(tmp / rel, data)) << rel;
        plat::writeFile(tmp / rel, lines + data);
    }
    void fullDebug() const { prepend("Zyv/Settings/General.opt", "FullDebug = 1\r\n"); }
    // Runs `orb host Demo/Demo~KSH.trn`; its standard output in `out`.
    int host(std::string& out) const {
        testing::internal::CaptureStdout();
        const int code = TMain::Run({"orb", "host", "Demo/Demo~KSH.trn"});
        out = testing::internal::GetCapturedStdout();
        return code;
    }
    std::vector<std::string> mainLog() const {
        plat::TStringList l;
        l.LoadFromFile(tmp / "Zyv/Logs/!Main log.txt");
        return l.Lines();
    }
};

TEST(BackgroundHosting, MissingSavedGameExits) {
    HostRun r;
    // The previous run's logs are gone before this run writes.
    r.tmp.write("Zyv/Logs/old.txt", "stale");
    r.tmp.write("Zyv/Logs/AI/dump.txt", "stale");
    EXPECT_EQ(TMain::Run({"orb", "HOST", "NoSuchGame.hst"}), 1);
    EXPECT_TRUE(TMain::IsBackgroundHosting());
    EXPECT_FALSE(plat::fileExists(r.tmp / "Zyv/Logs/old.txt"));
    EXPECT_FALSE(plat::fileExists(r.tmp / "Zyv/Logs/AI/dump.txt"));
    EXPECT_TRUE(plat::directoryExists(r.tmp / "Zyv/Logs/AI"));
    auto lines = r.mainLog();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().substr(8), "  (Reporting)  BgHosting" + std::string(50 - 13 - 9, ' ') +
                                          " Saved Game does not exists...  Exiting.");
    EXPECT_TRUE(r.log.problems().empty());
}

// Another run of the program writes its logs in the folder now: this run
// appends to them and clears nothing. Temporary files that runs killed
// while writing a cache or the settings left go; a live writer's stays.
TEST(BackgroundHosting, AnotherRunsLogsStayAndKilledRunsTemporariesGo) {
    HostRun r;
    r.tmp.write("Zyv/Logs/!Main log.txt", "line of the other run\r\n");
    r.tmp.write("Zyv/Logs/!HostLog.txt", "host line of the other run\r\n");
    plat::FolderShare otherRun;
    otherRun.Join(r.tmp / "Zyv/Logs");
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    ::waitpid(child, nullptr, 0);
    const std::string dead = "tmp~" + std::to_string(child);
    const std::string live = "tmp~" + std::to_string(::getpid());
    const std::vector<std::string> stale = {"Zyv/GameData/Models/Models.Cached." + dead,
                                            "Zyv/GameData/Units/Units.Cached." + dead,
                                            "Zyv/Settings/General.opt." + dead};
    for (const std::string& rel : stale) r.tmp.write(rel, "half written");
    r.tmp.write("Zyv/Settings/General.opt." + live, "being written");
    EXPECT_EQ(TMain::Run({"orb", "host", "NoSuchGame.hst"}), 1);
    const auto lines = r.mainLog();
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], "line of the other run");
    EXPECT_NE(lines.back().find("Saved Game does not exists"), std::string::npos);
    std::string host;
    plat::readFile(r.tmp / "Zyv/Logs/!HostLog.txt", host);
    EXPECT_EQ(host, "host line of the other run\r\n");
    for (const std::string& rel : stale) {
        EXPECT_FALSE(plat::fileExists(r.tmp / rel)) << rel;
        EXPECT_TRUE(r.log.contains("Removed a temporary file left by a run that ended:")) << rel;
    }
    EXPECT_TRUE(plat::fileExists(r.tmp / ("Zyv/Settings/General.opt." + live)));
}

// A run that started while another resolved the game's turn (it waited
// on its start-up, the other took the lock first) finds the game at a
// later turn: it resolves nothing and fails, every file as the other left
// it.
TEST(BackgroundHosting, ARunWhoseTurnWasResolvedMeanwhileDoesNothing) {
    namespace fs = std::filesystem;
    auto filesOf = [](const std::string& folder) {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(folder)) {
            const std::string rel = fs::relative(e.path(), folder).string();
            if (!e.is_regular_file() || rel == ".host-lock") continue;
            plat::readFile(e.path().string(), out[rel]);
        }
        return out;
    };
    std::map<std::string, std::string> resolved;
    {
        HostRun first;
        std::string out;
        ASSERT_EQ(first.host(out), 0);
        resolved = filesOf(first.tmp / "Zyv/Saves/Demo");
    }
    HostRun late;
    const std::string game = late.tmp / "Zyv/Saves/Demo";
    TMain::SetBeforeGameLockSeam([&] {
        fs::remove_all(game);
        for (const auto& [rel, data] : resolved) {
            fs::create_directories((fs::path(game) / rel).parent_path());
            plat::writeFile(game + "/" + rel, data);
        }
    });
    std::string out;
    EXPECT_EQ(late.host(out), 1);
    EXPECT_EQ(filesOf(game), resolved);
    bool said = false;
    for (const auto& l : late.mainLog())
        said = said || (l.find("[Error    ]") != std::string::npos &&
                        l.find("The game moved from turn") != std::string::npos);
    EXPECT_TRUE(said);
}

// What may differ between runs: the user and computer names, the copy's
// folder, the times in milliseconds and microseconds and the working set.
std::vector<std::string> masked(const std::vector<std::string>& lines, const std::string& root) {
    static const std::regex user("User: .* Computer: .*$");
    static const std::regex ms("\\b[0-9]+ ms$");
    static const std::regex kb("\\b[0-9]+ kb$");
    // The file is UTF-8: the micro sign is two bytes there.
    static const std::regex us("\\b[0-9]+[.][0-9] \xC2\xB5s$");
    std::vector<std::string> out;
    for (std::string line : lines) {
        for (size_t p; (p = line.find(root)) != std::string::npos;)
            line.replace(p, root.size(), "<ROOT>/");
        line = std::regex_replace(line, user, "User: <USER> Computer: <COMPUTER>");
        line = std::regex_replace(line, ms, "# ms");
        line = std::regex_replace(line, kb, "# kb");
        line = std::regex_replace(line, us, "# \xC2\xB5s");
        out.push_back(line);
    }
    return out;
}

// The first line where the two differ ("" when none), for the message.
std::string firstDifference(const std::vector<std::string>& expected,
                            const std::vector<std::string>& actual) {
    const size_t n = std::max(expected.size(), actual.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string e = i < expected.size() ? expected[i] : "<end>";
        const std::string a = i < actual.size() ? actual[i] : "<end>";
        if (e != a)
            return "line " + std::to_string(i + 1) + ":\n  expected: " + e + "\n  actual:   " + a;
    }
    return "";
}

std::vector<std::string> expectedDemoLog() {
    plat::TStringList l;
    l.LoadFromFile(orbtest::fixture("hosting/DemoMainLog.txt"));
    return l.Lines();
}

TEST(BackgroundHosting, DemoGameStartsUpWithTheWholeExpectedLog) {
    HostRun r;
    EXPECT_EQ(TMain::Run({"orb", "host", "Demo/Demo~KSH.trn"}), 0);
    // With ORB_UPDATE_EXPECTED_LOG set, the run's log becomes the expected
    // one (after a change of the log on purpose; review the diff).
    if (std::getenv("ORB_UPDATE_EXPECTED_LOG")) {
        plat::TStringList l;
        for (const std::string& line : masked(r.mainLog(), r.tmp.path())) l.Add(line);
        l.SaveToFile(orbtest::fixture("hosting/DemoMainLog.txt"));
    }
    const std::vector<std::string> expected = expectedDemoLog();
    ASSERT_FALSE(expected.empty());
    const std::string diff = firstDifference(expected, masked(r.mainLog(), r.tmp.path()));
    EXPECT_EQ(diff, "");
    EXPECT_TRUE(r.log.problems().empty());
}

// The twin that must fail: with a terrain file gone from the copy, the
// comparison sees it, so the case above cannot pass vacuously.
TEST(BackgroundHosting, DemoGameStartsUpWithTheWholeExpectedLog_fail) {
    HostRun r;
    std::filesystem::remove(r.tmp / "Zyv/GameData/Terrains/25_Jungle.ter");
    EXPECT_EQ(TMain::Run({"orb", "host", "Demo/Demo~KSH.trn"}), 0);
    const std::string diff = firstDifference(expectedDemoLog(), masked(r.mainLog(), r.tmp.path()));
    EXPECT_NE(diff.find("TTerrainDefs.Create"), std::string::npos) << diff;
}

// A model that names an ability the module lacks: the critical line ends
// the run after the stage in progress; nothing is loaded or reported as
// hosted, and the exit code says so.
TEST(BackgroundHosting, CriticalErrorStopsTheRun) {
    HostRun r;
    r.prepend("Zyv/GameData/Models/01_LineInfantry.mdl", "Ability0 = 999\r\n");
    std::string out;
    EXPECT_EQ(r.host(out), 3);
    EXPECT_TRUE(r.log.contains("[Critical ]  TAbiDefs.Get"));
    EXPECT_TRUE(r.log.contains("not started: Loading Game..."));
    EXPECT_TRUE(r.log.contains("Hosting stopped: the program was asked to end."));
    EXPECT_FALSE(r.log.contains("Global Load Time:"));
    EXPECT_EQ(out.find("Hosted"), std::string::npos);
}

// A mistake in an alias file lands in the main log, named by its file and
// line, and in the turn's script report as a counted error: the log files
// are named before the alias files are read.
TEST(BackgroundHosting, AliasFileMistakeReachesTheMainLogAndTheReport) {
    HostRun r;
    r.prepend("Zyv/Aliases/01_Terrains.ini", "$NoValue =\r\n");
    std::string out;
    r.host(out);
    const std::vector<std::string> lines = r.mainLog();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("Alias without a value: $NoValue =") !=
                                           std::string::npos &&
                                       l.find("01_Terrains.ini Line: 1") != std::string::npos;
                            }),
              1);
    // The turn's report, wherever the user's scripts folder is.
    int32_t reports = 0;
    for (const auto& f : std::filesystem::recursive_directory_iterator(r.tmp.path())) {
        const std::string name = f.path().filename().string();
        if (name.rfind("ScriptReport", 0) != 0) continue;
        ++reports;
        plat::TStringList report;
        ASSERT_TRUE(report.LoadFromFile(f.path().string()));
        EXPECT_EQ(report[0].rfind("Error(s) found:", 0), 0u) << report[0];
        EXPECT_TRUE(
            std::any_of(report.Lines().begin(), report.Lines().end(), [](const std::string& l) {
                return l.find("=> Alias file mistake: Alias without a value") != std::string::npos;
            }));
    }
    EXPECT_EQ(reports, 1);
}

// A saved game that does not read (here cut inside a faction block) stops
// the run with a failure: no game goes on to be hosted, the saves folder
// and the last-played setting are untouched.
TEST(BackgroundHosting, SavedGameThatDoesNotLoadFails) {
    HostRun r;
    plat::TStringList save;
    ASSERT_TRUE(save.LoadFromFile(r.tmp / "Zyv/Saves/Demo/Demo~KSH.trn"));
    while (save.Count() > 120) save.Delete(save.Count() - 1);
    save.Add("{/Gamesim}");
    save.SaveToFile(r.tmp / "Zyv/Saves/Demo/Demo~KSH.trn");
    const auto before = std::filesystem::last_write_time(r.tmp / "Zyv/Saves/Demo/Demo~KSH.trn");
    std::string out;
    EXPECT_EQ(r.host(out), 1);
    EXPECT_TRUE(r.log.contains("block tags that do not pair; it is not read"));
    EXPECT_TRUE(r.log.contains("The saved game could not be loaded.  Exiting."));
    EXPECT_FALSE(r.log.contains("Global Load Time:"));
    EXPECT_EQ(out.find("Hosted"), std::string::npos);
    EXPECT_EQ(std::filesystem::last_write_time(r.tmp / "Zyv/Saves/Demo/Demo~KSH.trn"), before);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(r.tmp / "Zyv/Saves/Demo"))
        files += e.path().filename() != ".host-lock";
    EXPECT_EQ(files, 6);  // the host file and five turn files, no backup
    std::string opt;
    plat::readFile(r.tmp / "Zyv/Settings/General.opt", opt);
    EXPECT_NE(opt.find("LastPlayedGame  =\r\n"), std::string::npos);
}

// A critical line in an early stage: that stage finishes, no later one
// starts.
TEST(BackgroundHosting, NoStageStartsAfterTheRequest) {
    HostRun r;
    r.prepend("Zyv/GameData/Abilities/02_CavalryScreen.abi", "UID = x\r\n");
    std::string out;
    EXPECT_EQ(r.host(out), 3);
    EXPECT_TRUE(r.log.contains("Ability UID is not a numeric in file"));
    EXPECT_TRUE(r.log.contains("Units Abilities"));  // the stage in progress finished
    for (const char* stage : {"Structures", "Factions", "Starting Game World", "Loading Game..."})
        EXPECT_TRUE(r.log.contains(std::string("not started: ") + stage)) << stage;
    EXPECT_FALSE(r.log.contains("Creating GameSim"));
    EXPECT_EQ(out.find("Hosted"), std::string::npos);
}

// With "FullDebug" on a critical line asks whether to stop; No goes on.
TEST(BackgroundHosting, FullDebugQuestionAnsweredNoGoesOn) {
    HostRun r;
    r.fullDebug();
    r.prepend("Zyv/GameData/Models/01_LineInfantry.mdl", "Ability0 = 999\r\n");
    plat::HeadlessDialogs().QueueAnswer(plat::ModalResult::No);
    std::string out;
    EXPECT_EQ(r.host(out), 0);
    bool asked = false;
    for (const std::string& shown : plat::HeadlessDialogs().Shown())
        asked = asked || shown.rfind("FULLDEBUG:", 0) == 0;
    EXPECT_TRUE(asked);
    EXPECT_TRUE(r.log.contains("Global Load Time:"));
    EXPECT_NE(out.find("Hosted Demo/Demo~KSH.trn"), std::string::npos);
}

// Four errors within ten seconds ask whether to stop; Yes stops the run.
TEST(BackgroundHosting, StallQuestionAnsweredYesStops) {
    HostRun r;
    r.prepend("Zyv/GameData/Models/01_LineInfantry.mdl",
              "Seniority = 3\r\nMove Type = 99\r\nCohesion = 0\r\nHits = 0\r\n");
    plat::HeadlessDialogs().QueueAnswer(plat::ModalResult::Yes);
    std::string out;
    EXPECT_EQ(r.host(out), 3);
    EXPECT_TRUE(r.log.contains("has an erroneous Move Type"));
    EXPECT_FALSE(r.log.contains("Global Load Time:"));
    EXPECT_EQ(out.find("Hosted"), std::string::npos);
}

// Ends a window run after its first frames.
struct QuitAfterFrames {
    QuitAfterFrames() {
        ::setenv("ORB_QUIT_AFTER_FRAMES", "1", 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    ~QuitAfterFrames() {
        ::unsetenv("ORB_QUIT_AFTER_FRAMES");
        ::unsetenv("SDL_VIDEODRIVER");
    }
};

TEST(CommandLine, HelpPrintsTheUsageAndOtherCommandsOpenTheWindow) {
    orbtest::LogCapture log;
    for (const char* help : {"--help", "-h"}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(TMain::Run({"orb", help}), 0) << help;
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind("usage: orb host GAME", 0), 0u) << help;
        EXPECT_TRUE(log.lines().empty()) << help;  // nothing started up
    }
    HostRun r;
    QuitAfterFrames quit;
    EXPECT_EQ(TMain::Run({"orb", "frobnicate"}), 0);
    EXPECT_FALSE(TMain::IsBackgroundHosting());
    EXPECT_TRUE(r.log.contains("Global Load Time:"));
}

// The command line allows hosting with exactly two arguments; a module is
// then chosen by "ModPath.ini" beside the program (the first argument is
// "host", which names no module). A third argument makes the command line
// an ordinary one.
TEST(BackgroundHosting, CommandLineRules) {
    {
        HostRun r;
        std::filesystem::rename(r.tmp / "Zyv", r.tmp / "Other");
        r.tmp.write("ModPath.ini", "Other\r\n");
        EXPECT_EQ(TMain::Run({"orb", "host", "Demo/Demo~KSH.trn"}), 0);
        EXPECT_TRUE(plat::fileExists(r.tmp / "Other/Logs/!Main log.txt"));
        EXPECT_TRUE(r.log.contains("Data to Host: Demo/Demo~KSH.trn"));
    }
    for (const char* third : {"MOD=Zyv", "modpath"}) {
        HostRun r;
        QuitAfterFrames quit;
        EXPECT_EQ(TMain::Run({"orb", "host", "Demo/Demo~KSH.trn", third}), 0) << third;
        EXPECT_FALSE(TMain::IsBackgroundHosting()) << third;
        EXPECT_FALSE(r.log.contains("Data to Host:")) << third;
    }
}

}  // namespace

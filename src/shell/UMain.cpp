#include "shell/UMain.h"

#include <cstdio>

#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UTerrainDef.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

namespace TMain {
namespace {

bool backgroundHosting = false;

void banner(const std::string& text) {
    AddToLog({"BgHosting", text}, 0, true, false, MainChannel);
}
void starLine() {
    banner(std::string(80, '*'));
}
void titleLine() {
    banner("*****" + std::string(17, ' ') + "ORB Background Hosting" + std::string(31, ' ') +
           "*****");
}
// One start-up stage: its banner, the work, then its name and time. The
// definition loaders time themselves in slot 450, so a stage that runs
// several of them keeps its own slot to report its whole time.
constexpr int StageProfilerSlot = 451;
// Once the program has been asked to end, a stage does not start: the one
// in progress finishes and the run winds down.
template <class F>
void stage(const char* bannerText, const char* stageName, F&& work) {
    // A stage that logs its own lines has no name: its banner names it.
    if (TerminationPending(stageName ? stageName : bannerText)) return;
    banner(bannerText);
    ProfilerStart(StageProfilerSlot);
    work();
    if (stageName)
        AddToLog({stageName, ProfilerStop(StageProfilerSlot, "", false) / 1000, "ms"}, 0, false,
                 false, MainChannel);
}

// Folders, profiler, log channels and settings, as both start-ups do.
void startCommon() {
    SetupPaths();
    InitProfiler();
    InitLogChannels();
    InitFileParser();
    plat::SetRegistryFile(UserDataRoot() + "Registry.ini");
    InitLogsAndSettings();
    // Arm the error policy from the settings just read.
    TLogService& log = LogService();
    log.FullDebugLevel = Settings().FullDebug ? 1 : 3;
    log.CriticalEndsProgram = !Settings().FullDebug;
    log.FlushThreshold = Settings().LogBatch;
}

}  // namespace

bool IsBackgroundHosting() {
    return backgroundHosting;
}

bool BackgroundHosting() {
    backgroundHosting = true;
    ProfilerStart(333);
    startCommon();
    const std::string game = plat::ParamStr(2);
    starLine();
    titleLine();
    starLine();
    AddToLog({"BgHosting", "Data to Host:", game}, 0, true, false, MainChannel);
    starLine();
    banner("Initializing...");
    stage("Creating TerrainDefs", "Terrains Definitions",
          [] { CreateTerrainDefs(GlobVar().TerrainsPath); });
    stage("Creating Areas", "Areas",
          [] { CreateAreas(GlobVar().AreasFile, GlobVar().AreasExtInfosFile); });
    stage("Creating Theaters", "Theaters", [] { CreateTheaters(); });
    stage("Creating AbiDefs", "Units Abilities", [] { CreateAbiDefs(GlobVar().AbilitiesPath); });
    stage("Creating StrucDefs", "Structures", [] { CreateStrucDefs(GlobVar().StructuresPath); });
    stage("Creating FactionDefs", "Factions", [] { CreateFactionDefs(GlobVar().FactionsPath); });
    // The region definitions log their own loading lines and time.
    stage("Creating RegionDefs", nullptr, [] { CreateRegionDefs(GlobVar().RegionsPath); });
    stage("Creating GameSim", "Starting Game World", [] { CreateGameSim(true); });
    if (TerminationPending("Loading Game...")) {
        banner("Hosting stopped: the program was asked to end. No game was loaded or written.");
        std::fprintf(stderr,
                     "Hosting stopped: an error asked the program to end (no game was loaded or "
                     "written); see the main log in %s\n",
                     plat::resolvePath(GlobVar().LogsPath).c_str());
        return false;
    }
    const std::string saved = GlobVar().SavesPath + "\\" + game;
    if (!game.empty() && plat::fileExists(saved)) {
        starLine();
        banner("Loading Game...");
        // The game file's text cannot be read yet: the game flows are not built.
        AddToLog({"Global Load Time:", ProfilerStop(333, "", false) / 1000, "ms"}, 0, false, false,
                 MainChannel);
        starLine();
        titleLine();
        starLine();
        std::printf("Hosted %s; the logs are in %s\n", game.c_str(),
                    plat::resolvePath(GlobVar().LogsPath).c_str());
        return true;
    }
    banner("Saved Game does not exists...  Exiting.");
    std::printf("Saved Game does not exists...  Exiting.\n");
    return false;
}

static void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: orb host GAME      resolve the turn of the saved game GAME (a file of the "
                 "Saves folder)\n"
                 "       orb modpath DIR    use the module folder DIR (relative to the program "
                 "folder)\n"
                 "       orb --help         show this text\n");
}

int Run(const std::vector<std::string>& argv) {
    plat::SetCommandLine(argv);
    const std::string command = plat::ParamStr(1);
    if (plat::ParamCount() == 1 && (command == "--help" || command == "-h")) {
        printUsage(stdout);
        return 0;
    }
    // Headless dialogs write to standard error until the log is named.
    if (plat::ParamCount() == 2 && plat::sameText(command, "host")) {
        bool ok = BackgroundHosting();
        CloseLogChannels();
        if (ok) return 0;
        return plat::TerminateRequested() ? 3 : 1;
    }
    if (plat::ParamCount() == 2 && plat::sameText(command, "modpath"))
        SetModulePathSwitch(plat::ParamStr(2));
    startCommon();
    AddToLog({"The map front end is not available in this build; use: orb host GAME"}, 1, true,
             false, MainChannel);
    printUsage(stderr);
    CloseLogChannels();
    return 2;
}

}  // namespace TMain

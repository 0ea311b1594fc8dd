#include "shell/UMain.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "host/UHostJournal.h"
#include "platform/App.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Registry.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "shell/UStartup.h"

namespace TMain {
namespace {

void banner(const std::string& text) {
    AddToLog({"BgHosting", text}, lsInfo, loPadFirst, MainChannel);
}
void starLine() {
    banner(std::string(80, '*'));
}
void titleLine() {
    banner("*****" + std::string(17, ' ') + "ORB Background Hosting" + std::string(31, ' ') +
           "*****");
}

}  // namespace

void InstallServices() {
    InstallScriptService();
    InstallAIEconomyService();
}

void StartCommon() {
    {
        TProfilerRow row("start: folders and logs");
        SetupPaths();
        InitProfiler();
        InitLogChannels();
        // The log files are named before the alias files are read, so that
        // a mistake in one lands in the main log rather than in a
        // first-named file beside the program; the settings files read
        // after them use the aliases.
        InitLogFiles();
    }
    {
        TProfilerRow row("start: aliases");
        InitFileParser();
    }
    TProfilerRow row("start: settings and strings");
    plat::SetRegistryFile(UserDataRoot() + "Registry.ini");
    LoadStartupSettings();
    // Arm the error policy from the settings just read.
    TLogService& log = LogService();
    log.FullDebugLevel = Settings().FullDebug ? 1 : 3;
    log.CriticalEndsProgram = !Settings().FullDebug;
    log.FlushThreshold = Settings().LogBatch;
    // A run killed while it wrote a cache or the settings leaves the
    // temporary sibling behind; a live run's stays (it is being written).
    const TGlobVar& g = GlobVar();
    for (const std::string* folder :
         {&g.SettingsPath, &g.ModelsPath, &g.UnitsPath, &g.RegionsPath}) {
        std::vector<std::string> removed;
        plat::removeStaleTemporaries(*folder, &removed);
        for (const std::string& name : removed)
            AddToLog({"TMain.Startup",
                      "Removed a temporary file left by a run that ended:", *folder + "\\" + name},
                     lsInfo, loPadFirst, MainChannel);
    }
}

namespace {

// The turn of the game in the folder as its host file holds it now; -1
// when there is none (a scenario) or it does not read.
int32_t currentGameTurn(const std::string& savedGame) {
    return THost::ReadGameFileTurn(ExtractFilePath(savedGame) + THost::GetHostFileName(savedGame));
}

struct TLockSeam {
    std::function<void()> BeforeLock;
};

}  // namespace

bool HostLoadedGame(TGameSim& sim) {
    THost& host = HostOf(sim);
    // Nothing may escape this mode: an exception ends the turn unresolved.
    try {
        const int32_t turn = sim.Turn;
        starLine();
        banner("Hosting Process...");
        // No screen is loaded to bind the main map: its UID is the fixed one.
        sim.MainGameSpace = MainMapScreenUID;
        bool ok = EndTurn(sim);
        do {
            AddToLog({"Host MakeStep"}, lsInfo, loPadFirst, MainChannel);
            ok = host.MakeStep() && ok;
        } while (host.Busy());
        // Resolved: every day ran, the turn advanced and its files are written.
        return ok && sim.GameLoaded && sim.Turn == turn + 1;
    } catch (const std::exception& e) {
        AddToLog({"TMain.BackgroundHosting", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
    } catch (...) {
        AddToLog({"TMain.BackgroundHosting", "Exception caught:", "unknown exception"}, lsError,
                 loPadFirst, MainChannel);
    }
    if (host.Busy()) host.AbortProcess("BackgroundHosting");
    return false;
}

void SetBeforeGameLockSeam(std::function<void()> seam) {
    plat::Global<TLockSeam>().BeforeLock = std::move(seam);
}

bool IsBackgroundHosting() {
    return ::IsBackgroundHosting();
}

bool BackgroundHosting() {
    SetBackgroundHosting();
    ProfilerStart(psGlobalLoad);
    StartCommon();
    InstallServices();
    // Nobody reads a dialog of a background run: its texts go to the main
    // log, and standard error receives one line saying where that is.
    // The line is written as it is, outside the error policy: the policy
    // itself asks its questions through a dialog.
    plat::SetDialogSink([](const std::string& text) {
        WriteLogLine({"[Warning  ]  Dialog:", text}, 1, false, true, MainChannel);
    });
    const std::string game = plat::ParamStr(2);
    const std::string saved = GlobVar().SavesPath + "\\" + game;
    // The turn this run is for, before the long start-up: another run may
    // resolve it meanwhile, and this one must not resolve the next.
    const int32_t turnAtStart = [&] {
        TProfilerRow row("start: the game's turn");
        return game.empty() ? -1 : currentGameTurn(plat::resolvePath(saved));
    }();
    starLine();
    titleLine();
    starLine();
    AddToLog({"BgHosting", "Data to Host:", game}, lsInfo, loPadFirst, MainChannel);
    starLine();
    banner("Initializing...");
    RunStartupStages(HostingStages(), GlobVar());
    if (TerminationPending("Loading Game...")) {
        banner("Hosting stopped: the program was asked to end. No game was loaded or written.");
        std::fprintf(stderr,
                     "Hosting stopped: an error asked the program to end (no game was loaded or "
                     "written); see the main log in %s\n",
                     plat::resolvePath(GlobVar().LogsPath).c_str());
        return false;
    }
    if (const auto& seam = plat::Global<TLockSeam>().BeforeLock) seam();
    // One run per game folder, and a turn that an earlier run left half put
    // in place is finished (or undone) before anything of it is read.
    const std::string folder = THost::GameFolderOf(plat::resolvePath(saved));
    std::optional<TProfilerRow> lockRow(std::in_place,
                                        "start: lock and recovery of the game folder");
    if (!game.empty() && plat::directoryExists(folder)) {
        int why = 0;
        if (!hostjournal::LockGameFolder(folder, &why)) {
            if (why != 0) {
                // The lock file cannot be made: the folder cannot be
                // written, and no turn could be put in place there.
                const std::string reason = std::strerror(why);
                banner("The game folder cannot be written; nothing was done.  Exiting.");
                AddToLog({"TMain.BackgroundHosting",
                          "The game folder cannot be written (" + reason + "); nothing was done",
                          folder},
                         lsError, loPadFirst, MainChannel);
                std::fprintf(stderr,
                             "The game folder %s cannot be written (%s); nothing was done\n",
                             folder.c_str(), reason.c_str());
                return false;
            }
            banner("Another run is hosting this game; nothing was done.  Exiting.");
            AddToLog({"TMain.BackgroundHosting", "Another run is hosting this game", folder},
                     lsError, loPadFirst, MainChannel);
            std::fprintf(stderr, "Another run is hosting %s; nothing was done\n", game.c_str());
            return false;
        }
        std::string hint;
        switch (hostjournal::RecoverGameFolder(folder, &hint)) {
            case hostjournal::TRecovery::Completed:
                banner(
                    "The interrupted turn of this game was completed; no other turn is "
                    "resolved by this run.");
                std::printf(
                    "The interrupted turn of %s was completed from its journal; the logs "
                    "are in %s\n",
                    game.c_str(), plat::resolvePath(GlobVar().LogsPath).c_str());
                return true;
            case hostjournal::TRecovery::Failed:
                std::fprintf(
                    stderr, "The turn of %s cannot be hosted: %s; see the main log in %s\n",
                    game.c_str(), hint.c_str(), plat::resolvePath(GlobVar().LogsPath).c_str());
                return false;
            default:
                break;
        }
        const int32_t turnNow = currentGameTurn(plat::resolvePath(saved));
        if (turnNow != turnAtStart) {
            banner("Another run resolved this game's turn meanwhile; nothing was done.  Exiting.");
            AddToLog({"TMain.BackgroundHosting", "The game moved from turn", turnAtStart, "to turn",
                      turnNow, "while this run started; nothing was done", folder},
                     lsError, loPadFirst, MainChannel);
            std::fprintf(stderr,
                         "The turn of %s was resolved by another run meanwhile; nothing was "
                         "done\n",
                         game.c_str());
            return false;
        }
    }
    lockRow.reset();
    if (!game.empty() && plat::fileExists(saved)) {
        TGameSim& sim = *GameSim();
        // No window: the players' group names and map labels stay as their
        // files give them.
        sim.BackgroundHost = true;
        sim.GameFile = game;
        starLine();
        banner("Loading Game...");
        std::optional<TProfilerRow> loadRow(std::in_place, "load: the turn file");
        if (!sim.OnLoadGame_FilePicked(plat::resolvePath(saved))) {
            banner("The saved game could not be loaded.  Exiting.");
            std::fprintf(stderr,
                         "The saved game %s could not be loaded; no file was written. See the "
                         "main log in %s\n",
                         game.c_str(), plat::resolvePath(GlobVar().LogsPath).c_str());
            return false;
        }
        loadRow.reset();
        AddToLog({"BgHosting", "Game loaded:", sim.GameName, "Turn:", sim.Turn,
                  "Factions:", sim.Factions ? sim.Factions->Count() : 0,
                  "Player:", sim.PlayerFaction ? sim.PlayerFaction->GetTag() : std::string("none")},
                 lsInfo, loPadFirst, MainChannel);
        AddToLog({"Global Load Time:", ProfilerStop(psGlobalLoad, "", false) / 1000, "ms"}, lsInfo,
                 loNone, MainChannel);
        const bool hosted = HostLoadedGame(sim);
        starLine();
        titleLine();
        starLine();
        if (hosted)
            std::printf("Hosted %s; the logs are in %s\n", game.c_str(),
                        plat::resolvePath(GlobVar().LogsPath).c_str());
        else if (GameHost() && !GameHost()->RefusalText.empty())
            std::fprintf(stderr, "%s: %s; see the main log in %s\n", game.c_str(),
                         GameHost()->RefusalText.c_str(),
                         plat::resolvePath(GlobVar().LogsPath).c_str());
        else
            std::fprintf(stderr, "The turn of %s was not resolved; see the main log in %s\n",
                         game.c_str(), plat::resolvePath(GlobVar().LogsPath).c_str());
        return hosted;
    }
    banner("Saved Game does not exists...  Exiting.");
    std::printf("Saved Game does not exists...  Exiting.\n");
    return false;
}

static void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: orb host GAME      resolve the turn of the saved game GAME (a file of the "
                 "Saves folder)\n"
                 "       orb                open the window on the module\n"
                 "       orb modpath DIR    open the window on the module folder DIR (relative to "
                 "the program folder)\n"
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
        TProfilerRow row("exit: closing the logs");
        CloseLogChannels();
        if (ok) return 0;
        return plat::TerminateRequested() ? 3 : 1;
    }
    return RunWindow();
}

}  // namespace TMain

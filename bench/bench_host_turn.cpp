// One hosted turn of the large generated game (30 factions, 5,000 groups;
// see bench/scengen), started as a new game and hosted from its player's
// turn file, a fresh copy of the game folder each run. Printed: the median
// turn beside the turn's own I/O floor (reading its input files and
// writing as many bytes as the turn writes), then the per-phase times read
// from the profiler lines of the main log, sorted, with their share.
// Also the floor with the bytes written through fsync and a rename, and
// the shares of loading (the host file and the new turn file read whole),
// phases and the rest (writing the turn's files). Target: the turn within
// 10x of its floor without fsync while most phases are still stubs; later
// phases add their budgets here. Then the writing of the turn's files alone
// (the game after the turn written again as the host writes it) beside
// writing their bytes. Target: within 3x.
//
// Budget of the day phases that move, build, take ground and run the
// orders, and of the turn's rows for orders, activation and leaders (listed
// in daysOfTheTurn below): together at most 0.1 of the I/O floor.
//
// With "advanced" the large game runs under the advanced demo's rules,
// with markets, production structures and merchant fleets (see
// scengen::TLargePreset), and the economy phases' share of the floor is
// printed.
//
//   bench_host_turn [RUNS] [advanced]     (at least 5 runs; default 5)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

int64_t folderBytes(const std::string& folder, bool topOnly) {
    int64_t n = 0;
    if (topOnly) {
        for (const auto& e : fs::directory_iterator(folder))
            if (e.is_regular_file()) n += static_cast<int64_t>(e.file_size());
    } else {
        for (const auto& e : fs::recursive_directory_iterator(folder))
            if (e.is_regular_file()) n += static_cast<int64_t>(e.file_size());
    }
    return n;
}

// The rows of the turn's days and of its orders, activation and leaders,
// by table and number as the profiler lines name them.
const char* const daysOfTheTurn[] = {
    "day 01",  "day 02",  "day 03",  "day 04",  "day 09",  "day 10", "day 11", "day 12",
    "day 13",  "day 14",  "day 15",  "pre 10",  "pre 11",  "pre 41", "pre 42", "pre 43",
    "post 02", "post 08", "post 09", "post 13", "post 31", "post 32"};

bool isDayOfTheTurn(const std::string& phase) {
    for (const char* row : daysOfTheTurn)
        if (phase.compare(6, std::strlen(row), row) == 0 && phase[6 + std::strlen(row)] == ' ')
            return true;
    return false;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    scengen::TLargePreset preset;
    for (int a = 1; a < argc; ++a) {
        if (std::string(argv[a]) == "advanced")
            preset.Advanced = true;
        else
            runs = std::max(5, std::atoi(argv[a]));
    }
    plat::SetCommandLine({argv[0]});
    if (!scengen::LoadModule(&preset)) return 1;
    // One folder per run of the bench: two runs at once never share files.
    const std::string work = plat::tempFolder() + "orb_bench_host_" + std::to_string(getpid());
    fs::remove_all(work);
    fs::create_directories(work + "/saves");
    // The large scenario, then a new game of it: the pristine game folder.
    plat::TStringList text;
    if (!scengen::GenerateScenario(scengen::LargeScenario(preset), text)) return 1;
    const std::string scenario = work + "/Large.scn";
    text.SaveToFile(scenario);
    std::string turnFile;
    const std::string tag = GameSim()->Factions->Get(0)->GetTag();
    if (!scengen::NewGame(scenario, tag, 1000, turnFile, work + "/saves")) return 1;
    const std::string pristine = work + "/saves/Large";
    const std::string turnName = fs::path(plat::resolvePath(turnFile)).filename().string();
    int32_t groups = 0, marching = 0;
    for (int32_t i = 0; i < GameSim()->Factions->Count(); ++i) {
        const TFaction* f = GameSim()->Factions->Get(i);
        groups += f->GroupCount();
        for (int32_t g = 0; g < f->GroupCount(); ++g) marching += f->GetGroup(g)->IsMoving();
    }
    std::printf(
        "large game: %d factions, %d groups (%d marching), host file %lld bytes, game folder "
        "%lld bytes\n",
        GameSim()->Factions->Count(), groups, marching,
        static_cast<long long>(fs::file_size(pristine + "/Large.hst")),
        static_cast<long long>(folderBytes(pristine, true)));

    std::vector<double> turns, floors, syncedFloors, loads, fileWrites, fileFloors, fileSynced;
    int64_t fileBytes = 0;
    std::map<std::string, double> phaseUs;
    std::map<std::string, int> phaseRuns;
    const std::regex timed("(Phase (pre|day|post) [0-9]+ .+) day -?[0-9]+ +([0-9.]+) \xB5s");
    for (int run = 0; run < runs; ++run) {
        const std::string folder = work + "/run" + std::to_string(run);
        fs::remove_all(folder);
        fs::copy(pristine, folder, fs::copy_options::recursive);
        TGameSim& game = *GameSim();
        if (!game.OnLoadGame_FilePicked(folder + "/" + turnName)) return 1;
        FlushLogChannel(MainChannel);
        const std::string logFile = plat::resolvePath(GlobVar().LogsPath + "\\!Main log.txt");
        const auto logStart = fs::exists(logFile) ? fs::file_size(logFile) : 0;

        const auto t0 = Clock::now();
        bool ok = EndTurn(game);
        THost& host = HostOf(game);
        while (host.Busy()) ok = host.MakeStep() && ok;
        turns.push_back(msSince(t0));
        if (!ok) {
            std::fprintf(stderr, "run %d: the turn was not resolved (see the main log)\n", run);
            return 1;
        }
        // The floor: read what the turn read (the host file and the order
        // files, now in Backup1), write as many bytes as it wrote.
        int64_t readBytes = fs::file_size(folder + "/Backup1/Large.hst");
        for (const auto& e : fs::directory_iterator(folder + "/Backup1"))
            if (e.path().extension() == ".ord") readBytes += static_cast<int64_t>(e.file_size());
        // Written: the new host and turn files and the order files of the
        // turn (the backup's other files are links to the old ones).
        int64_t written = folderBytes(folder, true);
        for (const auto& e : fs::directory_iterator(folder + "/Backup1"))
            if (e.path().extension() == ".ord") written += static_cast<int64_t>(e.file_size());
        const auto f0 = Clock::now();
        std::string bytes;
        for (const auto& e : fs::directory_iterator(folder + "/Backup1")) {
            if (e.path().extension() != ".ord" && e.path().filename() != "Large.hst") continue;
            std::string part;
            plat::readFile(e.path().string(), part);
            bytes += part;
        }
        std::string out(static_cast<size_t>(written), 'x');
        std::copy_n(bytes.begin(), std::min(bytes.size(), out.size()), out.begin());
        const auto w0 = Clock::now();
        plat::writeFile(work + "/floor.bin", out);
        const double plainWrite = msSince(w0);
        floors.push_back(msSince(f0));
        // The same bytes written through a temporary file, fsync and rename.
        const auto s0 = Clock::now();
        plat::writeFileAtomic(work + "/floor.bin", out);
        syncedFloors.push_back(floors.back() - plainWrite + msSince(s0));
        // Loading: the two texts the turn reads whole (the host file at its
        // start, the player's new turn file at its end).
        {
            std::string host, turn;
            plat::readFile(folder + "/Backup1/Large.hst", host);
            plat::readFile(folder + "/" + turnName, turn);
            const auto l0 = Clock::now();
            const bool read =
                game.UnSerializeText(host, "host") && game.UnSerializeText(turn, "turn");
            loads.push_back(msSince(l0));
            if (!read) {
                std::fprintf(stderr, "run %d: the files of the turn do not read\n", run);
                return 1;
            }
        }
        if (run == 0)
            std::printf("the turn reads %lld bytes and writes %lld bytes\n",
                        static_cast<long long>(readBytes), static_cast<long long>(written));

        FlushLogChannel(MainChannel);
        std::FILE* f = std::fopen(logFile.c_str(), "rb");
        if (f) {
            std::fseek(f, static_cast<long>(logStart), SEEK_SET);
            char line[4096];
            while (std::fgets(line, sizeof line, f)) {
                std::cmatch m;
                if (std::regex_search(line, m, timed)) {
                    phaseUs[m[1].str()] += std::atof(m[3].str().c_str());
                    ++phaseRuns[m[1].str()];
                }
            }
            std::fclose(f);
        }
        std::string afterTurn;
        plat::readFile(folder + "/Large.hst", afterTurn);
        fs::remove_all(folder);
        // Writing the turn's files alone: the game after the turn (its new
        // host file) written again as the host writes it, into an empty
        // folder; beside it the same files' bytes written back, one plain
        // buffer, and file by file through fsync and a rename.
        {
            if (!game.UnSerializeText(afterTurn, "host")) return 1;
            const std::string gameFolder = GlobVar().CurrentGameFolder;
            game.FileMode = 1;  // a saved game, as the host's own game is
            const std::string target = work + "/write";
            fs::remove_all(target);
            fs::create_directories(target);
            const auto g0 = Clock::now();
            if (!HostOf(game).GenerateTurnFiles(target)) {
                std::fprintf(stderr, "run %d: the turn's files were not written\n", run);
                return 1;
            }
            fileWrites.push_back(msSince(g0));
            std::vector<std::pair<std::string, std::string>> files;
            std::string all;
            for (const auto& e : fs::directory_iterator(target)) {
                if (!e.is_regular_file()) continue;
                files.push_back({e.path().filename().string(), {}});
                plat::readFile(e.path().string(), files.back().second);
                all += files.back().second;
            }
            fileBytes = static_cast<int64_t>(all.size());
            const std::string again = work + "/writefloor";
            fs::remove_all(again);
            fs::create_directories(again);
            const auto p0 = Clock::now();
            plat::writeFile(again + "/all.bin", all);
            fileFloors.push_back(msSince(p0));
            const auto s0 = Clock::now();
            for (const auto& [name, bytes] : files)
                plat::writeFileAtomic(again + "/" + name, bytes);
            fileSynced.push_back(msSince(s0));
            fs::remove_all(target);
            fs::remove_all(again);
            GlobVar().CurrentGameFolder = gameFolder;
        }
    }
    const double turn = median(turns), floor = median(floors);
    std::printf(
        "median turn %.1f ms, I/O floor without fsync %.1f ms, ratio %.2f (target 10x), %d runs\n",
        turn, floor, turn / floor, runs);
    std::printf("  the floor with the written bytes through fsync and rename: %.1f ms\n",
                median(syncedFloors));
    std::vector<std::pair<double, std::string>> sorted;
    double total = 0;
    for (const auto& [name, us] : phaseUs) {
        sorted.push_back({us / runs, name});
        total += us / runs;
    }
    std::sort(sorted.rbegin(), sorted.rend());
    const double load = median(loads), phases = total / 1000.0;
    std::printf(
        "shares of the turn: loading %.1f ms (%.0f%%), phases %.1f ms (%.0f%%), writing and "
        "the rest %.1f ms (%.0f%%)\n",
        load, 100 * load / turn, phases, 100 * phases / turn, turn - load - phases,
        100 * (turn - load - phases) / turn);
    const double write = median(fileWrites);
    std::printf(
        "writing the turn's files (%lld bytes): %.1f ms; their bytes written once %.1f ms "
        "(ratio %.2f, target 3x), file by file through fsync and rename %.1f ms (ratio %.2f)\n",
        static_cast<long long>(fileBytes), write, median(fileFloors), write / median(fileFloors),
        median(fileSynced), write / median(fileSynced));
    double days = 0;
    for (const auto& [us, name] : sorted)
        if (isDayOfTheTurn(name)) days += us / 1000.0;
    std::printf(
        "the days' rows (movement, building, control, orders, activation, leaders): %.1f ms, "
        "%.0f%% of the turn, %.2f of the I/O floor (budget 0.10)\n",
        days, 100 * days / turn, days / floor);
    std::printf("phases: %.1f ms a turn in all\n", phases);
    if (preset.Advanced) {
        // The economy rows before the days: structure scripts and simple
        // production, intrinsic production, raiding income, structure
        // production, the market, unit upkeep, the national markets,
        // transport fees and taxes; after them manpower, power, conversion,
        // wastage and the economic crisis.
        const std::regex economy("Phase (pre (25|26|44|45|46|47|48|49|50)|post (20|21|22|23|24)) ");
        double us = 0;
        for (const auto& [phaseUsAvg, name] : sorted)
            if (std::regex_search(name, economy)) us += phaseUsAvg;
        std::printf(
            "economy rows: %.3f ms a turn, %.3f of the I/O floor (budget 0.04 with the "
            "population rows)\n",
            us / 1000.0, us / 1000.0 / floor);
    }
    for (const auto& [us, name] : sorted)
        std::printf("  %10.3f ms  %5.1f%%  %s (x%d)%s\n", us / 1000.0,
                    100.0 * us * runs / (total * runs), name.c_str(), phaseRuns[name] / runs,
                    isDayOfTheTurn(name) ? "  [days]" : "");
    fs::remove_all(work);
    CloseLogChannels();
    return 0;
}

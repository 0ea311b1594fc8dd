// The computer's order files of the large generated game (30 factions,
// 5,000 groups; see bench/scengen): each faction the computer plays gets
// its order file written by the AI driver (TAIEngine::WriteOrderFile: the
// faction's block written by the host's game-file writer into the run's
// staging folder as it is made), beside the floor: the same bytes written
// plainly, file by file, into the same folder, in the same run.
// Every figure is processor time of this thread (user and kernel); run it
// with TMPDIR on a RAM-backed folder (/dev/shm) so that its files are.
// Writer and floor alternate, each starting from an empty folder, as the
// turn's staging folder is. Printed: each run's figures, the medians of the
// writer and of the floor, and their ratio (target 2x).
//
//   bench_orderfiles [RUNS]  (at least 5 runs; default 9)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "BenchSupport.h"
#include "LargeGame.h"
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"

namespace fs = std::filesystem;

namespace {

double threadMs() {
    return static_cast<double>(plat::threadCpuNanos()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void emptyFolder(const std::string& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = orbbench::Size(argc > 1 ? std::max(5, std::atoi(argv[1])) : 9, 1);
    scengen::TLargePreset preset = orbbench::GamePreset();
    plat::SetCommandLine({argv[0]});
    if (!scengen::LoadModule(&preset)) return 1;
    const std::string work = orbbench::RunPath(plat::tempFolder(), "orb_bench_orders_");
    fs::remove_all(work);
    fs::create_directories(work + "/saves");
    std::string turnFile;
    if (!orbbench::NewLargeGame(preset, work, turnFile)) return 1;
    TGameSim& game = *GameSim();
    if (!game.OnLoadGame_FilePicked(turnFile)) return 1;
    // The whole game, as the host holds it when the computer plays (a turn
    // file shows only its player's view).
    std::string hostText;
    if (!plat::readFile(
            (fs::path(plat::resolvePath(turnFile)).parent_path() / "Large.hst").string(),
            hostText) ||
        !game.UnSerializeText(hostText, "host"))
        return 1;
    TAIEngine& ai = *HostOf(game).AIEngine;

    // The factions the computer plays and that send orders: all but the
    // player's and the tribes nobody plays.
    std::vector<TFaction*> played;
    for (int32_t i = 0; i < game.Factions->Count(); ++i) {
        TFaction* f = game.Factions->Get(i);
        if (f == game.PlayerFaction || (!f->IsPlayable() && f->GetKind() == 3)) continue;
        played.push_back(f);
    }
    if (played.empty()) return 1;
    const std::string staged =
        fs::path(plat::resolvePath(THost::StagedOrderFilePath(game.GameFile, *played.front())))
            .parent_path()
            .string();

    std::vector<double> writer, floor;
    int64_t bytes = 0;
    for (int run = 0; run < runs; ++run) {
        emptyFolder(staged);
        const double w0 = threadMs();
        for (TFaction* f : played)
            if (!ai.WriteOrderFile(*f)) {
                std::fprintf(stderr, "the order file of %s was not written\n",
                             f->GetName().c_str());
                return 1;
            }
        writer.push_back(threadMs() - w0);
        // The floor: the same files' bytes, written plainly into the same
        // folder, emptied as before.
        std::vector<std::pair<std::string, std::string>> files;
        bytes = 0;
        for (const auto& e : fs::directory_iterator(staged)) {
            files.push_back({e.path().string(), {}});
            plat::readFile(files.back().first, files.back().second);
            bytes += static_cast<int64_t>(files.back().second.size());
        }
        emptyFolder(staged);
        const double f0 = threadMs();
        for (const auto& [path, content] : files) plat::writeFile(path, content);
        floor.push_back(threadMs() - f0);
        std::printf("run %d: writer %.1f ms, floor %.1f ms\n", run, writer.back(), floor.back());
    }
    const double w = median(writer), fl = median(floor);
    std::printf(
        "the computer's order files (%zu files, %lld bytes), processor time, medians of %d runs:\n"
        "  the writer %.1f ms, their bytes written plainly %.1f ms: %.2fx (target 2x): %s\n",
        played.size(), static_cast<long long>(bytes), runs, w, fl, w / fl,
        w <= 2 * fl ? "within" : "OVER");
    // On a busy machine the fastest runs are the steadiest figures for
    // comparing builds.
    const double wMin = *std::min_element(writer.begin(), writer.end());
    const double flMin = *std::min_element(floor.begin(), floor.end());
    std::printf("  the fastest runs: the writer %.1f ms, the floor %.1f ms: %.2fx\n", wMin, flMin,
                wMin / flMin);
    fs::remove_all(work);
    CloseLogChannels();
    return 0;
}

// Loading and saving the game text of the large generated game (the demo
// module grown to 2,000 regions and 30 factions, a scenario of 5,000
// groups; see bench/scengen), beside the I/O floor: reading and writing
// the same bytes once. Target: load plus save within 5x of the floor.
//
// The module is the one beside the program (build/Zyv); its logs go to
// its Logs folder.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"

namespace {

struct LargeGame {
    std::string path;
    int64_t bytes = 0;
    LargeGame() {
        plat::SetCommandLine({"bench_gametext"});
        scengen::TLargePreset preset;
        scengen::LoadModule(&preset);
        plat::TStringList text;
        scengen::GenerateScenario(scengen::LargeScenario(preset), text);
        path = plat::tempFolder() + "/orb_bench_large.hst";
        text.SaveToFile(path);
        bytes = plat::fileSize(path);
        std::printf("large game: %d lines, %lld bytes, %d factions\n", text.Count(),
                    static_cast<long long>(bytes), GameSim()->Factions->Count());
    }
    ~LargeGame() { plat::deleteFile(path); }
};

LargeGame& largeGame() {
    static LargeGame game;
    return game;
}

void BM_LoadAndSaveGameText(benchmark::State& state) {
    LargeGame& g = largeGame();
    const std::string out = g.path + ".out";
    // The four parts, in milliseconds per iteration.
    double readMs = 0, loadMs = 0, saveMs = 0, writeMs = 0;
    using clock = std::chrono::steady_clock;
    auto ms = [](clock::time_point a, clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    for (auto _ : state) {
        const auto t0 = clock::now();
        // As the host reads and writes its files: the file's bytes, the
        // text written into one buffer, written as the floor writes.
        std::string text;
        plat::readFile(g.path, text);
        const auto t1 = clock::now();
        if (!GameSim()->UnSerializeText(text, g.path)) state.SkipWithError("the game did not load");
        const auto t2 = clock::now();
        std::string saved;
        GameSim()->SerializeText(saved, nullptr);
        const auto t3 = clock::now();
        plat::writeFile(out, saved);
        const auto t4 = clock::now();
        readMs += ms(t0, t1);
        loadMs += ms(t1, t2);
        saveMs += ms(t2, t3);
        writeMs += ms(t3, t4);
    }
    plat::deleteFile(out);
    const double n = static_cast<double>(state.iterations());
    state.counters["read_lines_ms"] = readMs / n;
    state.counters["unserialize_ms"] = loadMs / n;
    state.counters["serialize_ms"] = saveMs / n;
    state.counters["write_text_ms"] = writeMs / n;
    state.SetBytesProcessed(state.iterations() * g.bytes);
}
BENCHMARK(BM_LoadAndSaveGameText)->Unit(benchmark::kMillisecond)->MinTime(5.0);

// The floor: the same bytes read and written once.
void BM_ReadAndWriteSameBytes(benchmark::State& state) {
    LargeGame& g = largeGame();
    const std::string out = g.path + ".raw";
    for (auto _ : state) {
        std::string bytes;
        plat::readFile(g.path, bytes);
        plat::writeFile(out, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    plat::deleteFile(out);
    state.SetBytesProcessed(state.iterations() * g.bytes);
}
BENCHMARK(BM_ReadAndWriteSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Loading and saving the game text of the large generated game (the demo
// module grown to 2,000 regions and 30 factions, a scenario of 5,000
// groups; see bench/scengen), beside the I/O floor: reading and writing
// the same bytes once. Target: load plus save (with the file's reading and
// writing) within 5x of the floor, both in processor time.
//
// The module is the one beside the program (build/Zyv); its logs go to
// its Logs folder.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchSupport.h"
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
        const scengen::TLargePreset preset = orbbench::GamePreset();
        scengen::LoadModule(&preset);
        plat::TStringList text;
        scengen::GenerateScenario(scengen::LargeScenario(preset), text);
        // Named by the process: two runs at once keep their own files.
        path = orbbench::RunPath(plat::tempFolder(), "orb_bench_large_", ".hst");
        text.SaveToFile(path);
        bytes = plat::fileSize(path);
        std::printf("large game: %d lines, %lld bytes, %d factions\n", text.Count(),
                    static_cast<long long>(bytes), GameSim()->Factions->Count());
    }
    ~LargeGame() { plat::deleteFile(path); }
};

// Load plus save per iteration (reading the file, reading the game,
// writing the game, writing the file) in processor time, one figure per
// run of the benchmark, for the floor's ratio. With repetitions every run
// of the load comes before the first run of the floor: the ratio is taken
// against the median of them all, not the last.
std::vector<double> loadAndSaveCpuMs;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The processor time of this thread (user and kernel).
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

LargeGame& largeGame() {
    static LargeGame game;
    return game;
}

void BM_LoadAndSaveGameText(benchmark::State& state) {
    LargeGame& g = largeGame();
    const std::string out = g.path + ".out";
    // The parts, in milliseconds per iteration. Freeing the game read in
    // the iteration before is timed on its own: it is no part of reading
    // this file (the host frees its game before it reads the next).
    double readMs = 0, freeMs = 0, loadMs = 0, saveMs = 0, writeMs = 0;
    // The processor time of the reading and writing of the game text too:
    // on a busy machine the clock's times swing with what else runs.
    // The fastest iteration is the steadiest figure for comparing builds.
    double loadCpuMs = 0, saveCpuMs = 0, loadCpuMinMs = 1e300, saveCpuMinMs = 1e300;
    double ioCpuMs = 0;
    using clock = std::chrono::steady_clock;
    auto ms = [](clock::time_point a, clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    auto cpuMs = threadCpuMs;
    for (auto _ : state) {
        const auto t0 = clock::now();
        const double c0 = cpuMs();
        // As the host reads and writes its files: the file's bytes, the
        // text written into one buffer, written as the floor writes.
        std::string text;
        plat::readFile(g.path, text);
        ioCpuMs += cpuMs() - c0;
        const auto t1 = clock::now();
        state.PauseTiming();
        GameSim()->FreeGame();
        state.ResumeTiming();
        const auto t1Free = clock::now();
        const double c1 = cpuMs();
        if (!GameSim()->UnSerializeText(text, g.path, false))
            state.SkipWithError("the game did not load");
        const double c2 = cpuMs();
        const auto t2 = clock::now();
        std::string saved;
        GameSim()->SerializeText(saved, nullptr);
        const auto t3 = clock::now();
        const double c3 = cpuMs();
        loadCpuMs += c2 - c1;
        saveCpuMs += c3 - c2;
        loadCpuMinMs = std::min(loadCpuMinMs, c2 - c1);
        saveCpuMinMs = std::min(saveCpuMinMs, c3 - c2);
        plat::writeFile(out, saved);
        ioCpuMs += cpuMs() - c3;
        const auto t4 = clock::now();
        // The game is written back as it was read, byte for byte.
        if (saved != text) state.SkipWithError("the saved text differs from the text read");
        readMs += ms(t0, t1);
        freeMs += ms(t1, t1Free);
        loadMs += ms(t1Free, t2);
        saveMs += ms(t2, t3);
        writeMs += ms(t3, t4);
    }
    plat::deleteFile(out);
    const double n = static_cast<double>(state.iterations());
    state.counters["read_lines_ms"] = readMs / n;
    state.counters["free_previous_ms"] = freeMs / n;
    state.counters["unserialize_ms"] = loadMs / n;
    state.counters["serialize_ms"] = saveMs / n;
    state.counters["unserialize_cpu_ms"] = loadCpuMs / n;
    state.counters["serialize_cpu_ms"] = saveCpuMs / n;
    state.counters["unserialize_cpu_min_ms"] = loadCpuMinMs;
    state.counters["serialize_cpu_min_ms"] = saveCpuMinMs;
    state.counters["write_text_ms"] = writeMs / n;
    loadAndSaveCpuMs.push_back((ioCpuMs + loadCpuMs + saveCpuMs) / n);
    state.counters["load_save_cpu_ms"] = loadAndSaveCpuMs.back();
    state.SetBytesProcessed(state.iterations() * g.bytes);
}
BENCHMARK(BM_LoadAndSaveGameText)->Unit(benchmark::kMillisecond)->MinTime(orbbench::MinTime(5.0));

// The floor: the same bytes read and written once.
void BM_ReadAndWriteSameBytes(benchmark::State& state) {
    LargeGame& g = largeGame();
    const std::string out = g.path + ".raw";
    double floorCpuMs = 0;
    for (auto _ : state) {
        const double c0 = threadCpuMs();
        std::string bytes;
        plat::readFile(g.path, bytes);
        plat::writeFile(out, bytes);
        benchmark::DoNotOptimize(bytes.data());
        floorCpuMs += threadCpuMs() - c0;
    }
    // The target: load plus save within 5 times this floor (the median of
    // the load's runs before, in the same process), in processor time.
    floorCpuMs /= static_cast<double>(state.iterations());
    state.counters["floor_cpu_ms"] = floorCpuMs;
    const double loadAndSave = median(loadAndSaveCpuMs);
    if (loadAndSave > 0 && floorCpuMs > 0)
        state.counters["load_save_over_floor"] = loadAndSave / floorCpuMs;
    plat::deleteFile(out);
    state.SetBytesProcessed(state.iterations() * g.bytes);
}
BENCHMARK(BM_ReadAndWriteSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

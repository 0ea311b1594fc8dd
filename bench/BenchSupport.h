// What several benchmarks share: the smoke run of CI, and the reference
// every loader is measured against, a raw read of the same files and their
// split into lines.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"

namespace orbbench {

// CI's smoke run (ORB_BENCH_SMOKE=1 in the environment, see
// scripts/bench-smoke): every benchmark runs once on its smallest input, so
// that none stops building or running unseen. Its figures mean nothing.
inline bool SmokeRun() {
    static const bool on = [] {
        const char* v = std::getenv("ORB_BENCH_SMOKE");
        return v && std::string(v) == "1";
    }();
    return on;
}

// A size of a benchmark's input: full, or the smoke run's.
template <class T>
T Size(T full, T smoke) {
    return SmokeRun() ? smoke : full;
}

// A benchmark's least time in seconds; a smoke run stops after one
// iteration.
inline double MinTime(double seconds) {
    return Size(seconds, 1e-9);
}

// For Google Benchmark's Apply: each argument, or the first (the smallest)
// alone in a smoke run.
template <int64_t First, int64_t... Rest>
void Sizes(benchmark::internal::Benchmark* b) {
    b->Arg(First);
    if (!SmokeRun()) (b->Arg(Rest), ...);
}

// The generated game: the large preset, or the small one in a smoke run.
inline scengen::TLargePreset GamePreset() {
    return SmokeRun() ? scengen::SmallPreset() : scengen::TLargePreset{};
}

// The folder beside the program where a benchmark writes its generated
// data, with a trailing "/"; a smoke run's smaller data has a folder of
// its own, so that neither finds the other's in place.
inline std::string DataFolder(const std::string& name) {
    return plat::executableFolder() + "bench-data/" + name + (SmokeRun() ? "-smoke/" : "/");
}

inline void RawReadAndSplit(benchmark::State& state, const std::vector<std::string>& files,
                            int64_t totalBytes) {
    size_t lines = 0;
    for (auto _ : state) {
        for (const std::string& f : files) {
            std::string text;
            plat::readFile(f, text);
            std::vector<std::string> split = plat::splitLines(text);
            lines += split.size();
            benchmark::DoNotOptimize(split.data());
        }
    }
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(state.iterations() * totalBytes);
}

}  // namespace orbbench

// What several benchmarks share: the smoke run of CI, and the reference
// every loader is measured against, a raw read of the same files and their
// split into lines.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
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

// The work path of this run in a folder: "<prefix><process id><suffix>",
// so that two runs at once never share files. Paths of the same prefix
// left behind by runs that were killed (no process of that id is alive)
// are removed first: interrupted runs must not fill a RAM-backed folder.
inline std::string RunPath(std::string folder, const std::string& prefix,
                           const std::string& suffix = "") {
    namespace fs = std::filesystem;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        size_t end = prefix.size();
        while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
        if (end == prefix.size() || name.compare(end, std::string::npos, suffix) != 0) continue;
        std::error_code alive;
        if (fs::exists("/proc/" + name.substr(prefix.size(), end - prefix.size()), alive)) continue;
        std::error_code gone;
        fs::remove_all(entry.path(), gone);
    }
    return folder + prefix + std::to_string(getpid()) + suffix;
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

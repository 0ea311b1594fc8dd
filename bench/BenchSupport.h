// What several benchmarks share: the reference every loader is measured
// against, a raw read of the same files and their split into lines.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/StringList.h"

namespace orbbench {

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

// One frame of the display list: a list of things with their slaves made,
// looked up by UID a number of times, sorted into drawing order and looked
// up again, as the data parser and the renderer use it. The look-ups go
// through TListThings::FindByUID (a walk for the first few after a change,
// then an index) beside the same frame with every look-up a walk of the list
// in order, the reference. Prints the ratio to the reference per count of
// look-ups.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "BenchSupport.h"
#include "shell/UThing.h"

namespace {

// Things of a large map and its panels; 3 in 10 are plain (UID -1).
constexpr int32_t FullThings = 5000;

struct FrameData {
    std::vector<int32_t> uids, zs;
    std::vector<int32_t> probes;
    explicit FrameData(int32_t things) {
        std::mt19937 rng(20261214);
        std::uniform_int_distribution<int32_t> pct(0, 99), z(0, 210);
        int32_t uid = 500001;
        for (int32_t i = 0; i < things; ++i) {
            uids.push_back(pct(rng) < 30 ? -1 : uid++);
            zs.push_back(z(rng));
        }
        std::uniform_int_distribution<int32_t> probe(500001, uid + things / 10);
        for (int i = 0; i < 4096; ++i) probes.push_back(probe(rng));
    }
};

const FrameData& frameData() {
    static const FrameData data(orbbench::Size(FullThings, 200));
    return data;
}

TThing* walk(const TListThings& list, int32_t uid) {
    for (int i = 0; i < list.Count(); ++i)
        if (list.GetThing(i)->GetUID() == uid) return list.GetThing(i);
    return nullptr;
}

template <bool Indexed>
void frame(benchmark::State& state) {
    const FrameData& d = frameData();
    const int32_t lookups = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        TListThings list("Lst DataParser");
        for (size_t i = 0; i < d.uids.size(); ++i) {
            TThing* t = list.Adopt(std::make_unique<TThing>(MakeThingStruc(
                &list, 0, 0, d.uids[i], 1, -1, 0, "", d.zs[i], -1, false, 255, 255, 255, 255)));
            t->AddSlaveAt(0, 0, "&Text&");
            t->AddSlaveAt(4, 4, "");
        }
        size_t p = 0;
        for (int pass = 0; pass < 2; ++pass) {
            for (int32_t k = 0; k < lookups; ++k) {
                const int32_t uid = d.probes[p++ % d.probes.size()];
                benchmark::DoNotOptimize(Indexed ? list.FindByUID(uid, true) : walk(list, uid));
            }
            if (pass == 0) list.Sort();
        }
    }
}

void BM_Frame_FindByUID(benchmark::State& state) {
    frame<true>(state);
}
void BM_Frame_Walk(benchmark::State& state) {
    frame<false>(state);
}
BENCHMARK(BM_Frame_FindByUID)
    ->Apply(orbbench::Sizes<1, 8, 32, 256>)
    ->MinTime(orbbench::MinTime(0.3));
BENCHMARK(BM_Frame_Walk)->Apply(orbbench::Sizes<1, 8, 32, 256>)->MinTime(orbbench::MinTime(0.3));

// Collects the processor time per iteration of each run for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::pair<std::string, int64_t>, double> cpu;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // The plain runs, or with repetitions their medians.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            const auto slash = name.find('/');
            cpu[{name.substr(0, slash), std::stoll(name.substr(slash + 1))}] =
                r.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nthings per frame: %d; FindByUID / walk, processor time of a frame:\n",
                static_cast<int>(frameData().uids.size()));
    for (const auto& [key, t] : reporter.cpu)
        if (key.first == "BM_Frame_FindByUID")
            if (auto ref = reporter.cpu.find({"BM_Frame_Walk", key.second});
                ref != reporter.cpu.end() && ref->second > 0)
                std::printf("  %4lld look-ups per pass: %.2f\n", static_cast<long long>(key.second),
                            t / ref->second);
    benchmark::Shutdown();
    return 0;
}

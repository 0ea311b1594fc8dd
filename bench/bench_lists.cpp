// The list operations the game model uses most (Contains, IndexOf, the text
// form written into saved games and read back) on lists of 10,000 UIDs,
// each beside the same operation on a plain std::vector<int32_t> as the
// reference; a string list of decimal texts (the layout these lists mimic)
// is measured too, for scale. Prints the ratio to the reference at the end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "platform/StringList.h"

namespace {

constexpr int32_t ListSize = 10000;
// One pass of a lookup benchmark searches for all of these, so its time per iteration covers 256
// lookups rather than one.
constexpr int32_t ProbeCount = 256;

struct Data {
    std::vector<int32_t> uids;    // game UIDs in creation order, with gaps
    std::vector<int32_t> probes;  // half present, half absent
    Data() {
        // The fixed seed makes the draws repeat from run to run, so runs built with the same
        // standard library search the same lists for the same probes.
        std::mt19937 rng(20240601);
        int32_t uid = 1000001;
        for (int32_t i = 0; i < ListSize; ++i) {
            // Each step adds 1 to 5, so the values are unique and lie between 1000002 and 1050001.
            // All have seven digits, which makes their order as decimal text the same as their
            // numeric order.
            uid += 1 + static_cast<int32_t>(rng() % 5);
            uids.push_back(uid);
        }
        // Shuffling removes the link between value and position, so the lists are filled in random
        // order and the hits of a linear search are spread over the whole list.
        std::shuffle(uids.begin(), uids.end(), rng);
        // Even i picks a stored UID, possibly the same one twice. Odd i gives 900001 to 900255,
        // below the smallest UID and so sure to miss; a linear search then visits all 10,000
        // elements. As text these six-digit values sort after every UID, because '9' is greater
        // than '1', while as numbers they sort before them.
        for (int32_t i = 0; i < ProbeCount; ++i)
            probes.push_back(i % 2 == 0 ? uids[rng() % uids.size()] : 900000 + i);
    }
};

const Data& data() {
    // Built on the first call and shared from then on, so every benchmark works on identical
    // values.
    static Data d;
    return d;
}

TIntList makeIntList(bool sorted) {
    TIntList l;
    // The mode is set while the list is still empty, so every Add below already runs in it.
    l.SetSorted(sorted);
    for (int32_t v : data().uids) l.Add(v);
    return l;
}

plat::TStringList makeStringList(bool sorted) {
    plat::TStringList l;
    l.SetSorted(sorted);
    for (int32_t v : data().uids) l.Add(std::to_string(v));
    return l;
}

// Contains

void BM_Contains_TIntList(benchmark::State& state) {
    // Setup before the state loop is not timed; only the loop body is measured.
    const TIntList l = makeIntList(false);
    for (auto _ : state)
        for (int32_t p : data().probes) benchmark::DoNotOptimize(l.Contains(p));
    state.SetItemsProcessed(state.iterations() * ProbeCount);
}
BENCHMARK(BM_Contains_TIntList);

void BM_Contains_Vector(benchmark::State& state) {
    const std::vector<int32_t> v = data().uids;
    for (auto _ : state)
        for (int32_t p : data().probes)
            benchmark::DoNotOptimize(std::find(v.begin(), v.end(), p) != v.end());
    state.SetItemsProcessed(state.iterations() * ProbeCount);
}
BENCHMARK(BM_Contains_Vector);

void BM_Contains_StringList(benchmark::State& state) {
    const plat::TStringList l = makeStringList(false);
    // The probe is converted to text inside the timed loop, so the conversion counts as part of
    // the string list's lookup cost.
    for (auto _ : state)
        for (int32_t p : data().probes) benchmark::DoNotOptimize(l.IndexOf(std::to_string(p)) >= 0);
    state.SetItemsProcessed(state.iterations() * ProbeCount);
}
BENCHMARK(BM_Contains_StringList);

// IndexOf, unsorted

void BM_IndexOf_TIntList(benchmark::State& state) {
    const TIntList l = makeIntList(false);
    for (auto _ : state)
        for (int32_t p : data().probes) benchmark::DoNotOptimize(l.IndexOf(p));
    state.SetItemsProcessed(state.iterations() * ProbeCount);
}
BENCHMARK(BM_IndexOf_TIntList);

void BM_IndexOf_Vector(benchmark::State& state) {
    const std::vector<int32_t> v = data().uids;
    for (auto _ : state)
        for (int32_t p : data().probes) {
            auto it = std::find(v.begin(), v.end(), p);
            benchmark::DoNotOptimize(it == v.end() ? -1 : int32_t(it - v.begin()));
        }
    state.SetItemsProcessed(state.iterations() * ProbeCount);
}
BENCHMARK(BM_IndexOf_Vector);

void BM_IndexOf_StringList(benchmark::State& state) {
    const plat::TStringList l = makeStringList(false);
    for (auto _ : state)
        for (int32_t p : data().probes) benchmark::DoNotOptimize(l.IndexOf(std::to_string(p)));
    state.SetItemsProcessed(state.iterations() * ProbeCount);
}
BENCHMARK(BM_IndexOf_StringList);

// IndexOf in sorted mode (binary search in the order of the decimal texts)

void BM_SortedIndexOf_TIntList(benchmark::State& state) {
    const TIntList l = makeIntList(true);
    for (auto _ : state)
        for (int32_t p : data().probes) benchmark::DoNotOptimize(l.IndexOf(p));
    state.SetItemsProcessed(state.iterations() * ProbeCount);
}
BENCHMARK(BM_SortedIndexOf_TIntList);

void BM_SortedIndexOf_Vector(benchmark::State& state) {
    std::vector<int32_t> v = data().uids;
    // The sort stays outside the timed loop, which leaves only the binary search to be measured.
    std::sort(v.begin(), v.end());
    for (auto _ : state)
        for (int32_t p : data().probes) {
            auto it = std::lower_bound(v.begin(), v.end(), p);
            // lower_bound gives the first element not less than p, so a hit needs both checks.
            // Probe 900001 lands on the first element, which differs from it, and yields -1; the
            // end check keeps a probe above the largest value from being dereferenced.
            benchmark::DoNotOptimize(it != v.end() && *it == p ? int32_t(it - v.begin()) : -1);
        }
    state.SetItemsProcessed(state.iterations() * ProbeCount);
}
BENCHMARK(BM_SortedIndexOf_Vector);

void BM_SortedIndexOf_StringList(benchmark::State& state) {
    const plat::TStringList l = makeStringList(true);
    for (auto _ : state)
        for (int32_t p : data().probes) benchmark::DoNotOptimize(l.IndexOf(std::to_string(p)));
    state.SetItemsProcessed(state.iterations() * ProbeCount);
}
BENCHMARK(BM_SortedIndexOf_StringList);

// Text form: write "v|v|...|" and read it back

void BM_TextRoundTrip_TIntList(benchmark::State& state) {
    const TIntList l = makeIntList(false);
    TIntList back;
    for (auto _ : state) {
        std::string text = l.ToText();
        back.FromText(text);
        benchmark::DoNotOptimize(back.Count());
    }
    state.SetItemsProcessed(state.iterations() * ListSize);
}
BENCHMARK(BM_TextRoundTrip_TIntList);

void BM_TextRoundTrip_Vector(benchmark::State& state) {
    const std::vector<int32_t> v = data().uids;
    std::vector<int32_t> back;
    for (auto _ : state) {
        std::string text;
        // Seven digits plus the separator make 8 characters per value, so 80,000 are reserved and
        // the text never has to grow.
        text.reserve(v.size() * 8);
        char buf[16];
        for (int32_t x : v) {
            auto r = std::to_chars(buf, buf + sizeof buf, x);
            // to_chars writes no terminating zero, so the length comes from r.ptr. The longest
            // int32_t text has 11 characters and fits the buffer.
            text.append(buf, r.ptr);
            text += '|';
        }
        back.clear();
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            int32_t x = 0;
            auto r = std::from_chars(p, end, x);
            back.push_back(x);
            // from_chars stops at the '|', and the extra 1 steps over it. Because the last value
            // is also followed by '|', p ends exactly at end.
            p = r.ptr + 1;
        }
        benchmark::DoNotOptimize(back.size());
    }
    state.SetItemsProcessed(state.iterations() * ListSize);
}
BENCHMARK(BM_TextRoundTrip_Vector);

void BM_TextRoundTrip_StringList(benchmark::State& state) {
    const plat::TStringList l = makeStringList(false);
    plat::TStringList back;
    for (auto _ : state) {
        std::string text;
        for (const auto& s : l.Lines()) {
            text += s;
            text += '|';
        }
        back.Clear();
        size_t p = 0;
        while (p < text.size()) {
            // Every value was written with a '|' after it, so the search succeeds for each one.
            // With "12|7|", p goes 0, 3, 5 and the loop stops at the size, adding "12" and "7".
            size_t e = text.find('|', p);
            back.Add(text.substr(p, e - p));
            p = e + 1;
        }
        benchmark::DoNotOptimize(back.Count());
    }
    state.SetItemsProcessed(state.iterations() * ListSize);
}
BENCHMARK(BM_TextRoundTrip_StringList);

// Collects the times so that the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as mean or median, which appear with repetitions, are left out.
        // Repeated runs under one name overwrite each other, so the last one counts.
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        // This reporter takes the place of the default one, so the base call is what still prints
        // the usual table.
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nTime relative to std::vector<int32_t> (lower is better; 1.00 = same):\n");
    std::printf("%-16s %10s %12s\n", "operation", "TIntList", "string list");
    for (const char* op : {"Contains", "IndexOf", "SortedIndexOf", "TextRoundTrip"}) {
        // The keys must equal the registered function names, for example "BM_Contains_Vector".
        // Giving a benchmark arguments would add a suffix to its name, and its row would drop out
        // of the summary.
        std::string base = std::string("BM_") + op + "_";
        auto& t = reporter.times;
        // A command-line filter can leave benchmarks out. Without the reference or the TIntList
        // time there is no ratio, so the row is skipped; a missing string list time alone prints
        // as 0.00x. Testing with count first also keeps operator[] from inserting a zero time.
        if (!t.count(base + "Vector") || !t.count(base + "TIntList")) continue;
        double ref = t[base + "Vector"];
        // Times of 50 for TIntList and 40 for the vector print as 1.25x. The widths 9 and 11 plus
        // the "x" match the header columns of 10 and 12.
        std::printf("%-16s %9.2fx %11.2fx\n", op, t[base + "TIntList"] / ref,
                    t.count(base + "StringList") ? t[base + "StringList"] / ref : 0.0);
    }
    benchmark::Shutdown();
    return 0;
}

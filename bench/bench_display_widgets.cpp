// The widget list as the windows use it: many forms of twenty widgets,
// sorted by name, and thousands of markers that a war map appends without
// sorting. Two measures, each beside its reference:
// - look-ups by name (GetComponentByName through the case-folded index)
//   against a binary search that lower-cases both names at every step and
//   walks the list when the search misses (what an unsorted tail costs);
// - one widget pass (DrawAll over the buckets of the active states) against
//   a walk of the whole list that asks every widget for its state.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "platform/Text.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbMainForm.h"

namespace {

constexpr int32_t FullForms = 300, FullMarkers = 5000, WidgetsPerForm = 20;

struct Widgets {
    TOrbDxComponentList list{nullptr};
    std::vector<std::string> probes;
    Widgets() {
        const int32_t forms = orbbench::Size(FullForms, 5);
        const int32_t markers = orbbench::Size(FullMarkers, 50);
        for (int32_t f = 0; f < forms; ++f) {
            const std::string name = "GUIForm" + std::to_string(f);
            // The main menu shows three forms; the others and the war map's
            // markers wait in states not entered.
            const auto state = static_cast<uint8_t>(f < 3 ? stMainMenu : 3 + f % 90);
            auto form = std::make_unique<TOrbMainForm>(name);
            form->SetGameState(state);
            list.AddComponent(std::move(form), false);
            for (int32_t w = 0; w < WidgetsPerForm; ++w) {
                auto widget =
                    std::make_unique<TOrbDxComponent>(name + ".lbItem" + std::to_string(w));
                widget->SetGameState(state);
                list.AddComponent(std::move(widget), false);
            }
        }
        list.SortByName();
        for (int32_t m = 0; m < markers; ++m) {
            auto marker = std::make_unique<TOrbDxComponent>("GUIWarmap.Marker" + std::to_string(m));
            marker->SetGameState(stMilitary);
            list.AddComponent(std::move(marker), false);
        }
        std::mt19937 rng(20261215);
        std::uniform_int_distribution<int32_t> pick(0, list.Count() - 1);
        for (int i = 0; i < 1024; ++i)
            probes.push_back(plat::asciiUpper(list.GetItem(pick(rng)).Name));
    }
};

Widgets& widgets() {
    static Widgets data;
    return data;
}

// A search that lower-cases both names at every step and walks the list
// when the search misses.
TOrbDxComponent* searchThenWalk(const TOrbDxComponentList& list, const std::string& name) {
    const std::string key = plat::asciiLower(name);
    int32_t lo = 0, hi = list.Count() - 1;
    while (lo <= hi) {
        const int32_t mid = (lo + hi) / 2;
        const std::string at = plat::asciiLower(list.GetItem(mid).Name);
        if (at == key) return &list.GetItem(mid);
        if (at < key)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    for (const auto& w : list.AllComponents())
        if (plat::asciiLower(w->Name) == key) return w.get();
    return nullptr;
}

void BM_Lookup_Index(benchmark::State& state) {
    Widgets& d = widgets();
    for (auto _ : state)
        for (const std::string& name : d.probes)
            benchmark::DoNotOptimize(d.list.GetComponentByName(name, false));
}
void BM_Lookup_SearchThenWalk(benchmark::State& state) {
    Widgets& d = widgets();
    for (auto _ : state)
        for (const std::string& name : d.probes)
            benchmark::DoNotOptimize(searchThenWalk(d.list, name));
}
BENCHMARK(BM_Lookup_Index)->MinTime(orbbench::MinTime(0.3));
BENCHMARK(BM_Lookup_SearchThenWalk)->MinTime(orbbench::MinTime(0.3));

void BM_Pass_Buckets(benchmark::State& state) {
    Widgets& d = widgets();
    TListThings things("widgets");
    for (auto _ : state) d.list.DrawAll(things);
}
void BM_Pass_WholeList(benchmark::State& state) {
    Widgets& d = widgets();
    TListThings things("widgets");
    for (auto _ : state)
        for (const auto& w : d.list.AllComponents())
            if (w->IsInActiveState()) w->Draw(things);
}
BENCHMARK(BM_Pass_Buckets)->MinTime(orbbench::MinTime(0.3));
BENCHMARK(BM_Pass_WholeList)->MinTime(orbbench::MinTime(0.3));

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nwidgets in the list: %d (1024 look-ups per iteration)\n",
                widgets().list.Count());
    benchmark::Shutdown();
    return 0;
}

// Script selections of forces on the large generated game: a whole-map
// SelectSubUnits ("EveryOne") beside a plain walk of every group's units'
// elements (the reference), and 1,000 SelUnqUnit look-ups of unit names
// spread over the factions. Prints the median of several runs (the first
// argument, 5 by default) and the best of each, and the median of each
// run's selection against the walks just before and after it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/DemoGame.h"
#include "scengen/ScenarioGen.h"
#include "scripts/UScriptEngine.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double usSince(Clock::time_point t) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

plat::TStringList params(const std::string& a, const std::string& b = "") {
    plat::TStringList p;
    p.Add(a);
    if (!b.empty()) p.Add(b);
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    plat::SetCommandLine({argv[0]});
    // Runs (default 5): more give a steadier median on a busy machine.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : orbbench::Size(5, 1);
    const scengen::TLargePreset preset = orbbench::GamePreset();
    if (!scengen::LoadModule(&preset)) return 1;
    const std::string work = orbbench::RunPath(plat::tempFolder(), "orb_bench_script_forces_");
    fs::remove_all(work);
    fs::create_directories(work + "/saves");
    plat::TStringList text;
    if (!scengen::GenerateScenario(scengen::LargeScenario(preset), text)) return 1;
    text.SaveToFile(work + "/Large.scn");
    std::string turnFile;
    const std::string tag = GameSim()->Factions->Get(0)->GetTag();
    if (!scengen::NewGame(work + "/Large.scn", tag, 1000, turnFile, work + "/saves")) return 1;
    TGameSim& game = *GameSim();

    // The units' names, spread over the factions, for the look-ups.
    std::vector<std::string> names;
    int64_t elements = 0;
    for (int32_t i = 0; i < game.Factions->Count(); ++i) {
        TFaction* f = game.Factions->Get(i);
        for (int32_t g = 0; g < f->GroupCount(); ++g)
            for (int32_t u = 0; u < f->GetGroup(g)->Count(); ++u) {
                TUnit* unit = f->GetGroup(g)->Get(u);
                elements += unit->Count();
                if (!unit->InternalName.empty()) names.push_back(unit->InternalName);
            }
    }
    std::printf("large game: %d factions, %lld elements, %zu named units\n", game.Factions->Count(),
                static_cast<long long>(elements), names.size());

    TScriptEngine engine(&game);
    std::vector<double> walks, selects, ratios, lookups;
    size_t selected = 0;
    int64_t seen = 0;
    auto walk = [&] {
        const auto t0 = Clock::now();
        seen = 0;
        for (int32_t i = 0; i < game.Factions->Count(); ++i) {
            TFaction* f = game.Factions->Get(i);
            for (int32_t g = 0; g < f->GroupCount(); ++g) {
                TGroup* group = f->GetGroup(g);
                for (int32_t u = 0; u < group->Count(); ++u) {
                    const TUnit* unit = group->Get(u);
                    for (int32_t k = 0; k < unit->Count(); ++k) seen += unit->Get(k)->UID != 0;
                }
            }
        }
        return usSince(t0);
    };
    for (int run = 0; run < runs; ++run) {
        const double before = walk();
        walks.push_back(before);
        engine.CurrentFaction = game.Factions->Get(0);
        engine.ReportLines.Clear();
        auto t0 = Clock::now();
        engine.SelectSubUnits(params("EveryOne"));
        selects.push_back(usSince(t0));
        // The selection against the walks just before and after it: on a
        // busy machine both swing together, their ratio far less.
        ratios.push_back(selects.back() * 2 / (before + walk()));
        selected = engine.SelectedSubUnits.size();
        if (static_cast<int64_t>(selected) != seen)
            std::printf("selected %zu of %lld\n", selected, static_cast<long long>(seen));
        engine.ReportLines.Clear();
        t0 = Clock::now();
        for (int k = 0; k < 1000 && !names.empty(); ++k)
            engine.SelUnqUnit(params(names[(static_cast<size_t>(k) * 7919) % names.size()]));
        lookups.push_back(usSince(t0) / 1000.0);
    }
    const double walkTime = median(walks), select = median(selects);
    const double bestWalk = *std::min_element(walks.begin(), walks.end());
    const double bestSelect = *std::min_element(selects.begin(), selects.end());
    std::printf("reference walk of every group's elements: %.0f us (best %.0f)\n", walkTime,
                bestWalk);
    std::printf(
        "SelectSubUnits EveryOne (%zu elements): %.0f us, %.2f reference walks (best to best "
        "%.2f)\n",
        selected, select, select / walkTime, bestSelect / bestWalk);
    std::printf("SelectSubUnits against the walks beside it: %.2f reference walks (median of %d)\n",
                median(ratios), runs);
    std::printf("SelUnqUnit look-up: %.1f us each (1,000 look-ups)\n", median(lookups));
    fs::remove_all(work);
    return 0;
}

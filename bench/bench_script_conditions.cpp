// The condition evaluators on the large generated game (2,000 regions, 30
// factions): an event file of 10,000 events, each selecting a faction and a
// region, testing 3 to 6 conditions drawn from every family of conditions
// (dates and chance, values, registries, event states, unique units,
// regions and structures, colonies, power ratios, production, war and
// treaties), about a third of them firing into cheap actions. Prints the
// median of 5 runs of the whole file, the same for 20,000 events against
// it, and the ten costliest keywords per call (each line of the file
// replayed under its event's selection, the run's caches kept as a run
// keeps them). Arguments: "noarea" leaves the area ratio out of the draw,
// "once" (last) makes one run of the 20,000 events only, for a profiler.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "ScriptEventGen.h"
#include "factions/UFaction.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "scripts/UScriptEngine.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

using benchevents::eventText;
using benchevents::makeEvents;
using benchevents::TGenEvent;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double runFile(const std::string& text, int32_t& errors) {
    // Every run on the same game: no event has used up its occurrences.
    GameSim()->EventStates->Clear();
    TScriptEngine engine(GameSim());
    engine.ScriptLines.SetText(text);
    const auto t0 = std::chrono::steady_clock::now();
    errors = engine.Parse("");
    return seconds(t0);
}

}  // namespace

int main(int argc, char** argv) {
    plat::SetCommandLine({argv[0]});
    // "noarea": no EvalAreaPowerRatio in the draw.
    bool withAreaRatio = true;
    for (int a = 1; a < argc; ++a)
        if (std::string(argv[a]) == "noarea") withAreaRatio = false;
    const scengen::TLargePreset preset = orbbench::GamePreset();
    if (!scengen::LoadModule(&preset)) return 1;
    plat::TStringList scenario;
    if (!scengen::GenerateScenario(scengen::LargeScenario(preset), scenario)) return 1;
    TGameSim& game = *GameSim();
    std::vector<std::string> tags;
    for (int32_t i = 0; i < game.Factions->Count(); ++i)
        tags.push_back(game.Factions->Get(i)->GetTag());
    const int32_t regions = RegionDefs().Count(), areas = Areas().Count();
    std::printf("large game: %d regions, %d areas, %zu factions\n", regions, areas, tags.size());

    const std::vector<TGenEvent> small =
        makeEvents(orbbench::Size(10000, 100), regions, areas, tags, withAreaRatio);
    const std::vector<TGenEvent> large =
        makeEvents(orbbench::Size(20000, 200), regions, areas, tags, withAreaRatio);
    const std::string smallText = eventText(small), largeText = eventText(large);
    std::vector<double> smallRuns, largeRuns;
    int32_t errors = 0;
    // "once": one run of the 20,000 events (for a profiler).
    if (argc > 1 && std::string(argv[argc - 1]) == "once") {
        std::printf("20,000 events: %.1f ms\n", runFile(largeText, errors) * 1e3);
        return 0;
    }
    for (int run = 0; run < orbbench::Size(5, 1); ++run) {
        smallRuns.push_back(runFile(smallText, errors));
        largeRuns.push_back(runFile(largeText, errors));
    }
    const double s10 = median(smallRuns), s20 = median(largeRuns);
    std::printf("10,000 events: median of 5 runs %.1f ms (target under 500 ms)\n", s10 * 1e3);
    std::printf("20,000 events: median of 5 runs %.1f ms, %.2fx the 10,000 (target within 2.2x)\n",
                s20 * 1e3, s20 / s10);

    // Each condition line under its event's selection, in file order.
    TScriptEngine engine(&game);
    engine.CurrentEvent = "Bench";
    engine.InConditions = true;
    std::map<std::string, std::pair<double, int64_t>> perKeyword;
    for (const TGenEvent& ev : small) {
        engine.CurrentFaction = engine.FactionByTag(ev.Tag);
        engine.SetSelectedRegion(engine.CurrentFaction
                                     ? engine.CurrentFaction->Regions.Fetch(ev.Region, true)
                                     : nullptr);
        for (const std::string& line : ev.Lines) {
            const TScriptLine split = SplitScriptLine(line);
            engine.ConditionsFlag = 2;
            const auto t0 = std::chrono::steady_clock::now();
            engine.ExecuteLine(split.Keyword, split.Params);
            auto& slot = perKeyword[split.Keyword];
            slot.first += seconds(t0);
            ++slot.second;
        }
        engine.ReportLines.Clear();
    }
    std::vector<std::pair<double, std::string>> costs;
    for (const auto& [keyword, slot] : perKeyword)
        costs.emplace_back(slot.first * 1e6 / static_cast<double>(slot.second), keyword);
    std::sort(costs.rbegin(), costs.rend());
    std::printf("costliest keywords per call (target under 100 us each):\n");
    for (size_t i = 0; i < costs.size() && i < 10; ++i)
        std::printf("  %-24s %9.2f us  (%lld calls)\n", costs[i].second.c_str(), costs[i].first,
                    static_cast<long long>(perKeyword[costs[i].second].second));
    std::printf("last run's script errors: %d\n", errors);
    return 0;
}

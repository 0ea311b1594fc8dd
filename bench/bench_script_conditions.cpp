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

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One generated event: its selection and its condition lines.
struct TGenEvent {
    std::string Tag;
    int32_t Region = 0;
    std::vector<std::string> Lines;  // "Keyword = params"
};

// A small deterministic generator, so every run writes the same file.
struct TLcg {
    uint32_t s = 12345;
    uint32_t next(uint32_t n) {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) % n;
    }
};

// "noarea": no EvalAreaPowerRatio in the draw (a ratio over a whole area
// of the large map is the costliest condition once an action has dropped
// the run's measures).
bool withAreaRatio = true;

std::vector<TGenEvent> makeEvents(int count, int32_t regions, int32_t areas,
                                  const std::vector<std::string>& tags) {
    TLcg rng;
    std::vector<TGenEvent> out;
    auto num = [](int64_t v) { return std::to_string(v); };
    for (int i = 0; i < count; ++i) {
        TGenEvent ev;
        ev.Tag = tags[rng.next(static_cast<uint32_t>(tags.size()))];
        ev.Region = static_cast<int32_t>(rng.next(static_cast<uint32_t>(regions)));
        const std::string r = num(ev.Region), a = num(rng.next(static_cast<uint32_t>(areas)));
        const std::string other = tags[rng.next(static_cast<uint32_t>(tags.size()))];
        // Every family of conditions; each line holds on the generated game
        // or makes no test, so the draw decides how far an event gets.
        const std::vector<std::string> pool = {
            "MinDate = 1800/01/01",
            "Probability = 100",
            "CheckAILevel = 0",
            "EvalMoney = >=;-1000000",
            "EvalLoyalty = >=;0",
            "EvalMorale = >=;-1000",
            "RegEvalNum = " + num(1 + i % 50) + ";>=;0",
            "EvalEvent = Ev" + num(i / 2) + ";>=;0",
            "EvalUnqUnit = Unique " + num(i % 40) + ";0;NOT",
            "EvalRgnOwned = " + r + ";NOT",
            "NotEnemy = " + r,
            "EvalRgnStruc = " + r + ";FACALL;STRUCKIND 2;NOT",
            "EvalColStatus = " + r + ";>=;-3",
            "EvalColPen = " + r + ";>=;0",
            "EvalFacRelationships = " + other + ";>=;-100",
            "CheckPowerRatio = LAND|" + num(rng.next(3)) + "|0|>=|50|100",
            "EvalAreaPowerRatio = LAND|" + a + "|0|>=|50",
            "EvalStrucCount = " + a + ";FACALL;STRUCKIND 2;>=;0",
            "EvalStrucCount = MAP;ENEMY;STRUCKIND 3;>=;0",
            "EvalStrucProduction = 0;>=;0",
            "EvalHasCapital = NOT;",
            "EvalInflation = >=;-1",
            "EvalIsAtPeaceWith = " + other,
            "EvalHasThisTreatyAttrib = CMN;*War*;NOT",
            "EvalFacAttribute = 120;0;1;2;3",
        };
        const int n = 3 + static_cast<int>(rng.next(4));
        for (int k = 0; k < n; ++k) {
            const std::string& line = pool[rng.next(static_cast<uint32_t>(pool.size()))];
            if (withAreaRatio || line.rfind("EvalAreaPowerRatio", 0) != 0) ev.Lines.push_back(line);
        }
        // Two events in three end on a test that fails: only a third fire.
        if (i % 3 != 0) ev.Lines.push_back("EvalInflation = <;-1");
        out.push_back(std::move(ev));
    }
    return out;
}

std::string eventText(const std::vector<TGenEvent>& events) {
    std::string s = "// Generated condition events\r\n";
    for (size_t i = 0; i < events.size(); ++i) {
        const TGenEvent& ev = events[i];
        const std::string n = std::to_string(i);
        s += "SelectFaction = " + ev.Tag + "\r\n";
        s += "StartEvent = Ev" + n + "|3|0|NULL|NULL|NULL|NULL\r\nConditions\r\n";
        s += "SelectRegion = " + std::to_string(ev.Region) + "\r\n";
        for (const std::string& l : ev.Lines) s += l + "\r\n";
        s += "Actions\r\nRegSumNum = " + std::to_string(100 + i % 800) + ";1\r\n";
        s += "ChangeOption = 0;OptA;1\r\nEndEvent\r\n\r\n";
    }
    return s;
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
    for (int a = 1; a < argc; ++a)
        if (std::string(argv[a]) == "noarea") withAreaRatio = false;
    scengen::TLargePreset preset;
    if (!scengen::LoadModule(&preset)) return 1;
    plat::TStringList scenario;
    if (!scengen::GenerateScenario(scengen::LargeScenario(preset), scenario)) return 1;
    TGameSim& game = *GameSim();
    std::vector<std::string> tags;
    for (int32_t i = 0; i < game.Factions->Count(); ++i)
        tags.push_back(game.Factions->Get(i)->GetTag());
    const int32_t regions = RegionDefs().Count(), areas = Areas().Count();
    std::printf("large game: %d regions, %d areas, %zu factions\n", regions, areas, tags.size());

    const std::vector<TGenEvent> small = makeEvents(10000, regions, areas, tags);
    const std::vector<TGenEvent> large = makeEvents(20000, regions, areas, tags);
    const std::string smallText = eventText(small), largeText = eventText(large);
    std::vector<double> smallRuns, largeRuns;
    int32_t errors = 0;
    // "once": one run of the 20,000 events (for a profiler).
    if (argc > 1 && std::string(argv[argc - 1]) == "once") {
        std::printf("20,000 events: %.1f ms\n", runFile(largeText, errors) * 1e3);
        return 0;
    }
    for (int run = 0; run < 5; ++run) {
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

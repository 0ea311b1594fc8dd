// The evaluation benchmarks' event file: a deterministic draw of events,
// each selecting a faction and a region, testing 3 to 6 conditions drawn
// from every family of conditions (dates and chance, values, registries,
// event states, unique units, regions and structures, colonies, power
// ratios, production, war and treaties), about a third of them firing into
// cheap actions (a registry and a game actor's option).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace benchevents {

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

// Without the area ratio, no EvalAreaPowerRatio in the draw (a ratio over
// a whole area of the large map is the costliest condition whenever an
// action has dropped the run's measures).
inline std::vector<TGenEvent> makeEvents(int count, int32_t regions, int32_t areas,
                                         const std::vector<std::string>& tags,
                                         bool withAreaRatio = true) {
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

inline std::string eventText(const std::vector<TGenEvent>& events) {
    std::string s = "// Generated condition events\r\n";
    for (size_t i = 0; i < events.size(); ++i) {
        const TGenEvent& ev = events[i];
        const std::string n = std::to_string(i);
        s += "SelectFaction = " + ev.Tag + "\r\n";
        s += "StartEvent = Ev" + n + "|3|0|NULL|NULL|NULL|NULL\r\nConditions\r\n";
        s += "SelectRegion = " + std::to_string(ev.Region) + "\r\n";
        for (const std::string& l : ev.Lines) s += l + "\r\n";
        s += "Actions\r\nRegSumNum = " + std::to_string(100 + i % 800) + ";1\r\n";
        // A game actor's UID lies between 5000 and 9999 (the demo module's
        // volunteers are 5000): any other is refused as an error of the
        // script, and the bench would time error reports. No change, no
        // subtype, as the demo's own events write it: nothing is requested
        // that the turn's economy would then have to price.
        s += "ChangeOption = 5000;NULL;0\r\nEndEvent\r\n\r\n";
    }
    return s;
}

}  // namespace benchevents

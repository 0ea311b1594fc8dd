// The demo game with the helpers the stock, market, structure, unit-pool
// and game-actor command tests share: a body run inside an event's
// actions, tables of cases over the selected faction's stocks and forces.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "scripts/ScriptHarness.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace stockstest {

// The body runs in the actions of an event.
inline std::string actions(const std::string& body) {
    return "StartEvent = EvtStock|99|0|NULL|NULL|NULL|NULL\nActions\n" + body + "\nEndEvent\n";
}

class StocksWorld : public scripttest::ScriptWorld {
public:
    TScriptEngine& eng() { return engine(); }
    TFaction* fac(const std::string& tag) { return engine().FactionByTag(tag); }
    TFaction* ksh() { return fac("KSH"); }
    TRegionCmn* state(int32_t uid) { return game->RegionCmns->Get(uid); }
    scripttest::RunResult act(const std::string& body) { return run(actions(body)); }
};

// One line of a table: a setup, the body, the errors it counts, a report
// line that must be there (nullptr: none asked), and what must hold after.
struct Case {
    const char* name;
    std::function<void(StocksWorld&)> setup;
    std::string body;
    int32_t errors;
    const char* line;
    std::function<bool(StocksWorld&)> holds;
};

inline void runCases(StocksWorld& w, const std::vector<Case>& cases,
                     const std::function<void(StocksWorld&)>& reset = {}) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (reset) reset(w);
        if (c.setup) c.setup(w);
        const scripttest::RunResult r = w.act(c.body);
        EXPECT_EQ(r.errors, c.errors);
        if (c.line && !scripttest::hasLine(r.lines, c.line)) {
            std::string all;
            for (const std::string& l : r.lines) all += "\n  " + l;
            ADD_FAILURE() << "no line holds \"" << c.line << "\" in:" << all;
        }
        if (c.holds) {
            EXPECT_TRUE(c.holds(w));
        }
    }
}

}  // namespace stockstest

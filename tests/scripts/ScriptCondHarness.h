// Condition lines run one event at a time on the demo game, and tables of
// such lines with what each should give.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "scripts/ScriptHarness.h"

namespace condtest {

struct Outcome {
    bool fired = false;
    int32_t errors = 0;
    std::vector<std::string> lines;
};

// One line of a table: the condition lines (separated by "\n"), whether the
// event fires, the errors and a text some report line holds ("" for none).
struct CondCase {
    const char* line;
    bool fired;
    int32_t errors;
    const char* seen;
};

class CondWorld : public scripttest::ScriptWorld {
protected:
    // One event with the condition lines; the faction (none when empty) is
    // selected before it, the region (none when empty) inside it.
    Outcome cond(const std::string& body, const std::string& faction = "KSH",
                 const std::string& region = "") {
        const std::string name = "CK" + std::to_string(++n_);
        std::string text = faction.empty() ? "" : "SelectFaction = " + faction + "\n";
        text += "StartEvent = " + name + "|99|0|NULL|NULL|NULL|NULL\nConditions\n";
        if (!region.empty()) text += "SelectRegion = " + region + "\n";
        text += body + "\nActions\nEndEvent\n";
        const scripttest::RunResult r = run(text);
        return {engine().EventFired, r.errors, r.lines};
    }
    // Runs every case under the faction and region.
    void expectCases(const std::vector<CondCase>& cases, const std::string& faction = "KSH",
                     const std::string& region = "") {
        for (const CondCase& c : cases) {
            const Outcome o = cond(c.line, faction, region);
            EXPECT_EQ(o.fired, c.fired) << faction << ": " << c.line;
            EXPECT_EQ(o.errors, c.errors) << faction << ": " << c.line;
            // CONDDUMP=1 prints every case's report while a table is mended.
            if (std::getenv("CONDDUMP"))
                for (auto& l : o.lines) std::cerr << "   | " << l << "\n";
            if (*c.seen) {
                EXPECT_TRUE(scripttest::hasLine(o.lines, c.seen))
                    << faction << ": " << c.line << "\n  wanted: " << c.seen
                    << "\n  first: " << (o.lines.size() > 1 ? o.lines[1] : "");
            }
        }
    }
    TFaction* tag(const char* t) { return engine().FactionByTag(t); }
    int n_ = 0;
};

}  // namespace condtest

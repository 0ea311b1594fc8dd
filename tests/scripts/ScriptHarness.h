// Runs script texts and files on the demo game: the demo module loaded as
// background hosting loads it, the demo saved game read, and the game's own
// script engine at hand. A run gives the report lines without their frame
// and the error count.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobVar.h"
#include "game/GameWorld.h"
#include "game/UEventStates.h"
#include "platform/Files.h"
#include "scripts/UScriptEngine.h"
#include "world/UArea.h"

namespace scripttest {

struct RunResult {
    // The report between the START line and the closing dashes.
    std::vector<std::string> lines;
    int32_t errors = 0;
    // The whole framed report.
    std::vector<std::string> framed;
};

class ScriptWorld : public gametest::GameWorld {
protected:
    // loadDemo off: the game as made, without factions (a generation run).
    explicit ScriptWorld(bool loadDemo = true) {
        if (loadDemo) loaded = load(demoSave());
    }
    // A land area of the given regions, added after the module's; its UID.
    int32_t addArea(const std::vector<int32_t>& regions) {
        auto a = std::make_unique<TArea>();
        for (int32_t r : regions) a->Add(r);
        const int32_t uid = Areas().Add(std::move(a));
        Areas().Get(uid)->UID = uid;
        return uid;
    }

    TScriptEngine& engine() { return GameScriptEngine(*game); }

    // Runs the text (lines separated by "\n") under the report name (empty:
    // nothing saved).
    RunResult run(const std::string& text, const std::string& reportName = "") {
        return runOn(engine(), text, reportName);
    }
    // Runs the body as the actions of an event of its own (a new name each
    // call, so no firing limit stops it); `setup` runs once the actions
    // begin, to make the selection the body works on.
    RunResult runActions(const std::string& body,
                         const std::function<void(TScriptEngine&)>& setup = {}) {
        static int n = 0;
        TScriptEngine& e = engine();
        e.OnHandler = [&](const TKeywordRow& row) {
            if (setup && std::string(row.Name) == "Actions") setup(e);
        };
        RunResult r = run("StartEvent = Act" + std::to_string(++n) +
                          "|99|0|NULL|NULL|NULL|NULL\nActions\n" + body + "EndEvent\n");
        e.OnHandler = nullptr;
        return r;
    }
    static RunResult runOn(TScriptEngine& e, const std::string& text,
                           const std::string& reportName = "") {
        e.ScriptLines.SetText(text);
        RunResult r;
        r.errors = e.Parse(reportName);
        r.framed = e.ReportLines.Lines();
        // Two lines before (verdict, START), four after (dashes, errors,
        // warnings, END).
        if (r.framed.size() >= 6) r.lines.assign(r.framed.begin() + 2, r.framed.end() - 4);
        return r;
    }
    // A file of the scripts folder as lines.
    std::vector<std::string> fileLines(const std::string& path) const {
        plat::TStringList l;
        l.LoadFromFile(plat::resolvePath(path));
        return l.Lines();
    }
    // The event's record, or nullptr.
    TEventState* state(const std::string& name) const {
        return game->EventStates->FindByName(name);
    }

    // Demo forces found by a unit's name, so that objects added to the demo
    // scenario (which shift every later UID) leave the tests as they are.
    // The first unit of the name over the factions; nullptr when none.
    TUnit* unitNamed(const std::string& name) const {
        for (int32_t i = 0; i < game->Factions->Count(); ++i) {
            TFaction* f = game->Factions->Get(i);
            for (int32_t g = 0; g < f->GroupCount(); ++g)
                for (int32_t u = 0; u < f->GetGroup(g)->Count(); ++u)
                    if (TUnit* unit = f->GetGroup(g)->Get(u); unit->Name == name) return unit;
        }
        return nullptr;
    }
    // The UID of the unit's element at index k; -1 when none.
    int32_t elementUID(const std::string& unitName, int32_t k = 0) const {
        const TUnit* unit = unitNamed(unitName);
        const TSubUnit* e = unit ? unit->Get(k) : nullptr;
        return e ? e->UID : -1;
    }
    // The UID of the group holding the unit; -1 when none.
    int32_t groupUIDOf(const std::string& unitName) const {
        const TUnit* unit = unitNamed(unitName);
        const TGroup* g = unit ? unit->GetGroup() : nullptr;
        return g ? g->UID : -1;
    }

    bool loaded = false;
};

// Points the Events folder and the triggered reports' folder into root
// and writes the event file there (lines separated by "\n").
inline void writeEventFile(const std::string& root, const std::string& name,
                           const std::string& text) {
    GlobVar().EventsPath = root + "/Events";
    GlobVar().ResSctReportPath = root + "/Scripts/ResSctReport";
    plat::forceDirectories(root + "/Events");
    plat::TStringList lines;
    lines.SetText(text);
    plat::writeFile(root + "/Events/" + name, lines.Text());
}

// A triggered run's report, as lines; empty when there is none.
inline std::vector<std::string> triggeredReport(const std::string& fileName) {
    plat::TStringList l;
    l.LoadFromFile(plat::resolvePath(GlobVar().ResSctReportPath + "/" + fileName));
    return l.Lines();
}

// The report's lines as one text, each followed by "\n" (for failure
// messages).
inline std::string joined(const RunResult& r) {
    std::string out;
    for (const std::string& l : r.lines) out += l + "\n";
    return out;
}

// How many report lines hold the text.
inline int32_t countLines(const RunResult& r, const std::string& text) {
    int32_t n = 0;
    for (const std::string& l : r.lines) n += l.find(text) != std::string::npos;
    return n;
}

// True when some line contains the text.
inline bool hasLine(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& l : lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace scripttest

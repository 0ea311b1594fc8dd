// The script engine on a generated event file: 10,000 and 20,000 events
// (about ten lines each, with include lines, aliases, registry keywords and
// keywords whose handlers are not built yet) written under the build
// folder. Prints the reference (reading and splitting the same files into
// lines), the preparation of each file (includes, aliases, up to the first
// keyword's dispatch) against that reference, the whole run (preparation,
// walk and report) and the lines per second, and the 20,000-event run
// against the 10,000 one; then 1,000 triggered events from a 2,000-event
// file, each reading its file and from the kept file. Last, on the demo
// game, 10,000 events whose actions are region state and message commands,
// their lines per second against the registry walk's. Then, on the large
// generated game, ChgPopulation of 1,000,000 people on each region of an
// area of 20 land regions and of 2,000,000,000 on one region (target: each
// under 50 ms).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "BenchSupport.h"
#include "factions/UFaction.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"

namespace {

namespace fs = std::filesystem;

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::string makeEvents(int count) {
    std::string s = "// Generated events\r\nShared.inc\r\n";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        s += "StartEvent = Evt" + n + "|3|0|NULL|NULL|NULL|NULL\r\n";
        s += "Conditions\r\nRegEvalNum = 10;>=;$LOW\r\nFixedDate = 1900/01/01\r\n";
        s += "Actions\r\nRegSumNum = " + std::to_string(11 + i % 900) + ";1\r\n";
        s += "GenMsg = Text " + n + "\r\nAlliance = KSH;TAM\r\n";
        s += "EndEvent\r\n\r\n";
    }
    return s;
}

// Events acting on the demo game: each selects a faction and a region and
// changes the region, then sends the event's message.
std::string makeActionEvents(int count) {
    std::string s = "// Generated action events\r\n";
    const char* tags[] = {"KSH", "ORV", "TAM", "VES"};
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i), r = std::to_string(i % 20);
        s += "SelectFaction = " + std::string(tags[i % 4]) + "\r\n";
        s += "StartEvent = Evt" + n + " \xA4|3|1|Text|NULL|" + r + "|NULL\r\n";
        s += "Actions\r\nSetControl = " + r + ";" + std::to_string(i % 100) + "\r\n";
        s += "Transport = " + std::to_string(i % 4) + "\r\nDevelopment = 40\r\nVP = 3\r\n";
        s += "SetLoyalty = 50\r\nGenMsg\r\nEndEvent\r\n\r\n";
    }
    return s;
}

}  // namespace

int main() {
    const std::string root = (fs::current_path() / "bench_scripts_data").string() + "/";
    fs::remove_all(root);
    fs::create_directories(root + "Events");
    fs::create_directories(root + "Includes");
    fs::create_directories(root + "Scripts");
    TGlobVar& g = GlobVar();
    g.EventsPath = root + "Events";
    g.IncludesPath = root + "Includes";
    g.UserScriptsPath = root + "Scripts";
    g.ScriptReportPath = root + "Scripts/ScriptReport";
    g.ScriptPreParseFile = root + "Scripts/ScriptPreParse.txt";
    g.ScriptPostParseFile = root + "Scripts/ScriptPostParse.txt";
    TFileParser::AddAlias("$LOW", "0");
    plat::writeFile(root + "Includes/Shared.inc",
                    "RegInit = 10\r\nRegSumNum = 10;3\r\nRegDeActivate\r\n");

    double walk[2] = {};
    double walkRate = 0;
    for (int k = 0; k < 2; ++k) {
        const int events = orbbench::Size(k == 0 ? 10000 : 20000, k == 0 ? 100 : 200);
        const std::string file = root + "Events/Bench" + std::to_string(events) + ".sct";
        plat::writeFile(file, makeEvents(events));
        // The reference is the middle of three readings: one reading swings
        // with the heap's first growth and the page cache.
        double readings[3];
        size_t lines = 0;
        for (double& r : readings) {
            const auto start = std::chrono::steady_clock::now();
            std::string text;
            plat::readFile(file, text);
            lines = plat::splitLines(text).size();
            r = seconds(start);
        }
        std::sort(std::begin(readings), std::end(readings));
        const double reference = readings[1];
        // The engine's runs too: the middle of three, each in a fresh engine.
        double preparations[3], runs[3];
        int32_t errors = 0;
        for (int run = 0; run < 3; ++run) {
            TScriptEngine engine(nullptr);
            // The first dispatch ends the preparation: the walk starts there.
            double prepared = -1;
            const auto t0 = std::chrono::steady_clock::now();
            engine.OnHandler = [&](const TKeywordRow&) {
                if (prepared < 0) prepared = seconds(t0);
            };
            engine.LoadScriptFile(file);
            errors = engine.Parse("");
            runs[run] = seconds(t0);
            preparations[run] = prepared;
        }
        std::sort(std::begin(preparations), std::end(preparations));
        std::sort(std::begin(runs), std::end(runs));
        const double prepared = preparations[1];
        walk[k] = runs[1];
        if (k == 0) walkRate = lines / walk[k];
        std::printf(
            "%6d events, %8zu lines: reference %.3f s, preparation %.3f s (%.1fx, target within "
            "3x), run %.3f s (%.1fx), %.0f lines/s, errors %d\n",
            events, lines, reference, prepared, prepared / reference, walk[k], walk[k] / reference,
            lines / walk[k], errors);
    }
    std::printf("20,000 events against 10,000: %.2fx (target within 2.2x)\n", walk[1] / walk[0]);

    // Triggered events: 1,000 triggers of events of a 2,000-event file, each
    // reading its file (the cache emptied first), then the same from the
    // kept file.
    g.ResSctReportPath = root + "Scripts/ResSctReport";
    const int triggerable = orbbench::Size(2000, 20);
    plat::writeFile(root + "Events/Triggered.sct", makeEvents(triggerable));
    double triggers[2] = {};
    int fired = 0;
    for (int cached = 0; cached < 2; ++cached) {
        ClearEventFileCache();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < triggerable / 2; ++i) {
            if (!cached) ClearEventFileCache();
            TScriptEngine engine(nullptr);
            engine.TriggeredMode = true;
            fired += engine.TriggerEvent("Triggered", "Evt" + std::to_string(i * 2 % triggerable),
                                         {}, g.ResSctReportPath + "/Bench");
        }
        triggers[cached] = seconds(start);
    }
    std::printf(
        "1,000 triggers of a 2,000-event file: cold %.3f s, cached %.3f s (%.0f %%, target "
        "at most 20 %%), fired %d\n",
        triggers[0], triggers[1], 100 * triggers[1] / triggers[0], fired);

    // The action commands on the demo game.
    plat::SetCommandLine({"bench_scripts"});
    if (!scengen::LoadModule()) return 1;
    plat::TStringList save;
    save.LoadFromFile(plat::resolvePath(GlobVar().SavesPath + "/Demo.hst"));
    if (!GameSim()->UnSerialize(save, "bench")) {
        std::printf("the demo game did not load\n");
        return 1;
    }
    GlobVar().ScriptReportPath = root + "Scripts/ScriptReport";
    const std::string actionFile = root + "Events/Actions.sct";
    plat::writeFile(actionFile, makeActionEvents(orbbench::Size(10000, 100)));
    double actionRuns[3];
    size_t actionLines = 0;
    int32_t actionErrors = 0;
    for (double& run : actionRuns) {
        for (int32_t i = 0; i < GameSim()->Factions->Count(); ++i)
            GameSim()->Factions->Get(i)->Events.Clear();
        TScriptEngine engine(GameSim());
        engine.LoadScriptFile(actionFile);
        actionLines = static_cast<size_t>(engine.ScriptLines.Count());
        const auto start = std::chrono::steady_clock::now();
        actionErrors = engine.Parse("");
        run = seconds(start);
    }
    std::sort(std::begin(actionRuns), std::end(actionRuns));
    const double actionRate = actionLines / actionRuns[1];
    std::printf(
        "10,000 action events, %zu lines: run %.3f s, %.0f lines/s, %.0f %% of the registry "
        "walk's (target at least 67 %%), errors %d\n",
        actionLines, actionRuns[1], actionRate, 100 * actionRate / walkRate, actionErrors);

    // Population moved on the large game: the classes of each region set
    // to 10,000 people, the counts placed by the game's generator.
    ResetAll();
    plat::SetCommandLine({"bench_scripts"});
    const scengen::TLargePreset preset = orbbench::GamePreset();
    if (!scengen::LoadModule(&preset)) return 1;
    plat::TStringList large;
    if (!scengen::GenerateScenario(scengen::LargeScenario(preset), large)) return 1;
    GlobVar().ScriptReportPath = root + "Scripts/ScriptReport";
    Settings().rulSocialMode = 2;
    TGameSim& sim = *GameSim();
    auto area = [](const std::vector<int32_t>& regions) {
        auto a = std::make_unique<TArea>();
        for (int32_t r : regions) a->Add(r);
        const int32_t uid = Areas().Add(std::move(a));
        Areas().Get(uid)->UID = uid;
        return uid;
    };
    std::vector<int32_t> land;
    for (int32_t r = 0; r < sim.RegionCmns->Count() && land.size() < 21; ++r)
        if (mapfacts::IsLand(r)) land.push_back(r);
    if (land.size() < 21) return 1;
    for (int32_t r : land) {
        TRegionCmn& c = *sim.RegionCmns->Get(r);
        c.SetPopServiles(10000);
        c.SetPopPeasants(10000);
        c.SetPopWorkers(10000);
        c.SetPopMiddle(10000);
        c.SetPopUpper(10000);
        c.SetPopAristos(10000);
    }
    const int32_t twenty = area({land.begin(), land.begin() + 20});
    const int32_t one = area({land[20]});
    auto population = [&](int32_t first, int32_t count) {
        int64_t n = 0;
        for (int32_t i = first; i < first + count; ++i)
            n += sim.RegionCmns->Get(land[static_cast<size_t>(i)])->GetPopulation();
        return n;
    };
    auto move = [&](const std::string& amount, int32_t areaUID, int32_t& errors) {
        TScriptEngine engine(&sim);
        engine.ScriptLines.SetText("StartEvent = EvtPop" + std::to_string(areaUID) +
                                   "|1|0|NULL|NULL|NULL|NULL\nActions\nChgPopulation = " + amount +
                                   ";0;0;" + std::to_string(areaUID) + "\nEndEvent\n");
        // The handler alone: from its dispatch to the next line's (the
        // run's end refreshes the whole large game).
        std::chrono::steady_clock::time_point start;
        double handler = 0;
        engine.OnHandler = [&](const TKeywordRow& row) {
            if (std::string(row.Name) == "ChgPopulation") start = std::chrono::steady_clock::now();
            if (std::string(row.Name) == "EndEvent") handler = seconds(start);
        };
        RandomState().RandSeed = 7;
        errors = engine.Parse("");
        return handler;
    };
    int32_t areaErrors = 0, oneErrors = 0;
    const int64_t areaBefore = population(0, 20), oneBefore = population(20, 1);
    const double areaTime = move("1000000", twenty, areaErrors);
    const double oneTime = move("2000000000", one, oneErrors);
    std::printf(
        "ChgPopulation of 1,000,000 on each of 20 regions: %.1f ms (target under 50 ms), %lld "
        "placed of 20,000,000, errors %d\n",
        areaTime * 1000, static_cast<long long>(population(0, 20) - areaBefore), areaErrors);
    std::printf(
        "ChgPopulation of 2,000,000,000 on one region: %.1f ms (target under 50 ms), %lld "
        "placed, errors %d\n",
        oneTime * 1000, static_cast<long long>(population(20, 1) - oneBefore), oneErrors);
    fs::remove_all(root);
    return 0;
}

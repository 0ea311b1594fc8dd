// The script engine: includes over a small folder tree, aliases, line and
// parameter splitting, the dispatcher and every keyword's handler, run on
// no game; then the input's lines as the body of events run by the game's
// own engine on the demo game.
//
// Input: the script, then (each after a line "%%") an alias file, an
// include file "A.inc", an event file "Sub/B.sct" and a file "Loop.inc".
//
// On the game the script's lines run twice, once as the Conditions block
// and once as the Actions block of an event of their own. The game is
// restored from its saved text every few hundred inputs, so that what one
// input leaves meets the next; every few inputs the game must write a text
// that reads back and writes again the same bytes, with no game UID twice
// and no record of a region off the map, and at each restore the program's
// tree holds no file the scripts wrote outside the scripts and Logs
// folders. A critical log line is a finding: whatever a script supplies is
// a plain error. Run with -timeout=1 and a memory limit, so that a loop or
// an allocation a script number drives is a finding too.
//
// The seeds hold lines of every keyword of the table and the demo module's
// event bodies.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scripts/UScriptEngine.h"
#include "world/UMap.h"
#include "world/URegion.h"

namespace {

// How many inputs share one restored game, and how often the game's text
// is checked.
constexpr uint64_t RestoreEvery = 256;
constexpr uint64_t CheckEvery = 8;

plat::TStringList& savedText() {
    static plat::TStringList text;
    return text;
}

// The files of the program's tree a script may not write: all but those
// of the scripts and Logs folders.
std::set<std::string> programFiles() {
    namespace fs = std::filesystem;
    const fs::path scripts = plat::resolvePath(GlobVar().UserScriptsPath);
    const fs::path logs = plat::resolvePath(GlobVar().LogsPath);
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(fuzzsup::KeepDir() + "program", ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (it->path() == scripts || it->path() == logs) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.insert(it->path().string());
    }
    return files;
}

std::set<std::string>& programFilesAtStart() {
    static std::set<std::string> files;
    return files;
}

// The demo game again, after a check that the inputs since the last
// restore wrote nothing outside the scripts and Logs folders; the reports
// they left go.
void restoreGame() {
    const std::set<std::string> now = programFiles();
    for (const std::string& file : now)
        if (!programFilesAtStart().count(file)) {
            std::fprintf(stderr, "fuzz_scripts: a script wrote %s\n", file.c_str());
            std::abort();
        }
    std::error_code ec;
    std::filesystem::remove_all(plat::resolvePath(GlobVar().UserScriptsPath), ec);
    plat::TStringList lines = savedText();
    if (!GameSim()->UnSerialize(lines, "demo")) std::abort();
}

// Every game UID held once: groups, units, elements and structures.
void checkUIDs(TGameSim& game) {
    std::map<int32_t, std::string> uids;
    const auto fail = [](const char* what, int32_t uid) {
        std::fprintf(stderr, "fuzz_scripts: %s %d\n", what, uid);
        std::abort();
    };
    const auto once = [&](int32_t uid, const std::string& what) {
        auto [at, added] = uids.emplace(uid, what);
        if (!added)
            fail(("game UID held twice, by " + at->second + " and " + what + ":").c_str(), uid);
    };
    const int32_t regions = TMap::RegionCount();
    for (int32_t i = 0; i < game.Factions->Count(); ++i) {
        TFaction* f = game.Factions->Get(i);
        for (int32_t g = 0; g < f->GroupCount(); ++g) {
            TGroup* group = f->GetGroup(g);
            once(group->UID, "group " + group->Name);
            for (int32_t u = 0; u < group->Count(); ++u) {
                TUnit* unit = group->Get(u);
                once(unit->UID, "unit " + unit->Name);
                for (int32_t e = 0; e < unit->Count(); ++e)
                    once(unit->Get(e)->UID, "element of " + unit->Name);
            }
        }
        for (int32_t r = 0; r < f->Regions.Count(); ++r) {
            const TRegion* rec = f->Regions.Get(r);
            if (rec->UID < 0 || rec->UID >= regions)
                fail("record of a region off the map:", rec->UID);
            for (int32_t s = 0; s < rec->Structures.Count(); ++s)
                once(rec->Structures.Get(s)->UID, "structure");
        }
    }
}

// Written, read back and written again: the same bytes. The order-of-battle
// history of the current turn is refreshed when a game is read (forces a
// script changed show there only then), so the bytes compared are those of
// the text read back and of the one its reading gives.
void checkRoundTrip(TGameSim& game) {
    checkUIDs(game);
    std::string texts[3];
    for (std::string& text : texts) {
        plat::TStringList written;
        if (!game.Serialize(written, nullptr)) std::abort();
        text = written.Text();
        plat::TStringList back;
        back.SetText(text);
        if (!game.UnSerialize(back, "written")) std::abort();
    }
    if (texts[2] != texts[1]) {
        // With ORB_FUZZ_DUMP naming a folder, the two texts go there to be
        // compared.
        if (const char* dump = std::getenv("ORB_FUZZ_DUMP")) {
            plat::writeFile(std::string(dump) + "/first.txt", texts[1]);
            plat::writeFile(std::string(dump) + "/again.txt", texts[2]);
        }
        std::abort();
    }
    checkUIDs(game);
}

bool loggedCritical() {
    for (const auto& channel : LogService().Captured)
        for (const auto& line : channel)
            // The label follows the time of day ("hh:mm:ss  "); a script's
            // text quoted further on may hold the same characters.
            if (line.size() > 20 && line.compare(10, 11, "[Critical ]") == 0) return true;
    return false;
}

// The script's lines (before the first "%%") as the body of two events.
void runOnGame(std::string_view body, uint64_t n) {
    TGameSim& game = *GameSim();
    const std::string lines(body);
    const std::string id = std::to_string(n);
    const std::string text = "StartEvent = EvtFuzzCond" + id + "|1|0|NULL|NULL|NULL|NULL\n" +
                             "Conditions\n" + lines + "\nActions\nEndEvent\n" +
                             "StartEvent = EvtFuzzAct" + id + "|1|0|NULL|NULL|NULL|NULL\n" +
                             "Conditions\nActions\n" + lines + "\nEndEvent\n";
    TScriptEngine& engine = GameScriptEngine(game);
    engine.ScriptLines.SetText(text);
    engine.Parse("");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    const std::string root = fuzzsup::LoadDemoProgram();
    if (!savedText().LoadFromFile(root + "Zyv/Saves/Demo/Demo.hst")) std::abort();
    programFilesAtStart() = programFiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint64_t inputs = 0;
    const uint64_t n = inputs++;
    fuzzsup::QuietLog();
    fuzzsup::ClearDir();
    LogService().Capture = true;
    const auto parts = fuzzsup::SplitParts(data, size);
    const std::string dir = fuzzsup::Dir();
    const std::string script = fuzzsup::Write("Script.sct", parts[0]);
    fuzzsup::Write("Aliases/A.ini", parts.size() > 1 ? parts[1] : std::string_view());
    fuzzsup::Write("Includes/A.inc", parts.size() > 2 ? parts[2] : std::string_view());
    fuzzsup::Write("Events/Sub/B.sct", parts.size() > 3 ? parts[3] : std::string_view());
    fuzzsup::Write("Includes/Loop.inc", parts.size() > 4 ? parts[4] : "Loop.inc");
    TGlobVar& g = GlobVar();
    const TGlobVar demoPaths = g;
    g.EventsPath = dir + "Events";
    g.IncludesPath = dir + "Includes";
    g.ScriptReportPath = dir + "Scripts/ScriptReport";
    g.ScriptPreParseFile = dir + "Scripts/ScriptPreParse.txt";
    g.ScriptPostParseFile = dir + "Scripts/ScriptPostParse.txt";
    g.ResSctReportPath = dir + "Scripts/ResSctReport";
    FreeFileParser();
    TFileParser::MakeAliases(dir + "Aliases");
    try {
        {
            TScriptEngine engine(nullptr);
            engine.TriggeredMode = size > 0 && (data[size - 1] & 1);
            if (engine.LoadScriptFile(script)) {
                engine.Parse(TScriptEngine::ReportBaseName());
                engine.Parse(dir + "Scripts/Other.txt");
            }
            // A named event of the included event file, its tags replaced by
            // texts holding them.
            TScriptEngine triggered(nullptr);
            triggered.TriggeredMode = true;
            triggered.TriggerEvent("Sub/B", "Evt", {{"XXX", "aXXXb"}, {"YYY", ""}},
                                   g.ResSctReportPath + "/B");
        }
        // The game's run sees the demo module's aliases and includes.
        g = demoPaths;
        InitFileParser();
        if (n % RestoreEvery == 0) restoreGame();
        runOnGame(parts[0], n);
        if (n % CheckEvery == CheckEvery - 1) checkRoundTrip(*GameSim());
    } catch (const fuzzsup::HaltCalled&) {
        std::abort();
    }
    if (loggedCritical()) std::abort();
    return 0;
}

// The script engine: includes over a small folder tree, aliases, line and
// parameter splitting, the dispatcher with its not-built handlers, event
// blocks and registries, run on no game.
//
// Input: the script, then (each after a line "%%") an alias file, an
// include file "A.inc", an event file "Sub/B.sct" and a file "Loop.inc".
#include <string>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobVar.h"
#include "scripts/UScriptEngine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsup::FreshProcess();
    fuzzsup::ClearDir();
    const auto parts = fuzzsup::SplitParts(data, size);
    const std::string dir = fuzzsup::Dir();
    const std::string script = fuzzsup::Write("Script.sct", parts[0]);
    fuzzsup::Write("Aliases/A.ini", parts.size() > 1 ? parts[1] : std::string_view());
    fuzzsup::Write("Includes/A.inc", parts.size() > 2 ? parts[2] : std::string_view());
    fuzzsup::Write("Events/Sub/B.sct", parts.size() > 3 ? parts[3] : std::string_view());
    fuzzsup::Write("Includes/Loop.inc", parts.size() > 4 ? parts[4] : "Loop.inc");
    TGlobVar& g = GlobVar();
    g.EventsPath = dir + "Events";
    g.IncludesPath = dir + "Includes";
    g.ScriptReportPath = dir + "Scripts/ScriptReport";
    g.ScriptPreParseFile = dir + "Scripts/ScriptPreParse.txt";
    g.ScriptPostParseFile = dir + "Scripts/ScriptPostParse.txt";
    TFileParser::MakeAliases(dir + "Aliases");
    try {
        TScriptEngine engine(nullptr);
        engine.TriggeredMode = size > 0 && (data[size - 1] & 1);
        if (engine.LoadScriptFile(script)) {
            engine.Parse(TScriptEngine::ReportBaseName());
            engine.Parse(dir + "Scripts/Other.txt");
        }
        // A named event of the included event file, its tags replaced by
        // texts holding them.
        g.ResSctReportPath = dir + "Scripts/ResSctReport";
        TScriptEngine triggered(nullptr);
        triggered.TriggeredMode = true;
        triggered.TriggerEvent("Sub/B", "Evt", {{"XXX", "aXXXb"}, {"YYY", ""}},
                               g.ResSctReportPath + "/B");
    } catch (const fuzzsup::HaltCalled&) {
    }
    return 0;
}

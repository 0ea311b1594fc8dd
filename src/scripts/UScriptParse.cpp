// Loading a script and running it: the text prepared (includes, aliases),
// walked once line by line through the dispatcher, the report framed and
// saved.
#include <charconv>
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "game/UEventStates.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

TScriptLine SplitScriptLine(const std::string& line) {
    TScriptLine out;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        out.Keyword = plat::trim(line);
        return out;
    }
    out.Keyword = plat::trim(std::string_view(line).substr(0, eq));
    size_t i = eq;
    while (i < line.size() && (line[i] == ' ' || line[i] == '=')) ++i;
    out.Params = plat::trimRight(std::string_view(line).substr(i));
    return out;
}

plat::TStringList SplitScriptParams(const std::string& paramText) {
    constexpr int MaxParams = 16383;
    plat::TStringList out;
    const std::string text = plat::trim(paramText);
    size_t i = 0;
    while (i < text.size() && out.Count() < MaxParams) {
        while (i < text.size() && (text[i] == ';' || text[i] == '|')) ++i;
        if (i >= text.size()) break;
        const size_t start = i;
        while (i < text.size() && text[i] != ';' && text[i] != '|') ++i;
        out.Add(text.substr(start, i - start));
    }
    return out;
}

bool TScriptEngine::LoadScriptFile(const std::string& fileName) {
    const std::string path = plat::resolvePath(fileName);
    if (!plat::fileExists(path)) return false;
    plat::TStringList lines;
    if (!lines.LoadFromFile(path)) return false;
    ScriptLines.Lines() = std::move(lines.Lines());
    return true;
}

namespace {

int64_t textBytes(const plat::TStringList& lines) {
    int64_t n = 0;
    for (const std::string& l : lines.Lines()) n += static_cast<int64_t>(l.size()) + 2;
    return n;
}

void writeNumbered(const std::string& file, const plat::TStringList& lines) {
    std::string text;
    text.reserve(static_cast<size_t>(textBytes(lines)) + 8 * static_cast<size_t>(lines.Count()));
    char num[16];
    for (int32_t i = 0; i < lines.Count(); ++i) {
        // The line number, zero-padded to six digits ("%06d").
        const auto [end, ec] = std::to_chars(num, num + sizeof num, i);
        const size_t digits = static_cast<size_t>(end - num);
        if (digits < 6) text.append(6 - digits, '0');
        text.append(num, digits);
        text += ' ';
        text += lines[i];
        text += "\r\n";
    }
    // A dump is a diagnostic, written again by every run: it is not synced
    // to the disk, and the run goes on without it.
    if (!plat::writeFile(TScriptEngine::OutputPath(file), text))
        AddToLog({"TScriptEngine.Parse", "Cannot write", file}, lsError, loPadFirst, MainChannel);
}

}  // namespace

void TScriptEngine::prepareLines(bool triggered) {
    // Includes: event files below the Events folder, then include files of
    // the Includes folder, again while a pass inserts something. Each call
    // inserts at most incMaxNumber files; a call that reaches the limit ends
    // the expansion, so a file that includes itself cannot loop.
    const TGlobVar& g = GlobVar();
    for (;;) {
        const int sct = TFileParser::ParseForIncludes(ScriptLines, g.EventsPath, ".sct", true);
        const int inc = TFileParser::ParseForIncludes(ScriptLines, g.IncludesPath, ".inc", false);
        const bool tooBig =
            ScriptLines.Count() > MaxPreparedLines || textBytes(ScriptLines) > MaxPreparedBytes;
        if (tooBig) {
            AddToLog({"TScriptEngine.Parse", "Script too large after its includes, lines:",
                      ScriptLines.Count(), "kept:", MaxPreparedLines},
                     lsError, loPadFirst | loFlushNow, MainChannel);
            auto& lines = ScriptLines.Lines();
            if (lines.size() > static_cast<size_t>(MaxPreparedLines))
                lines.resize(static_cast<size_t>(MaxPreparedLines));
            int64_t bytes = 0;
            size_t keep = 0;
            while (keep < lines.size() &&
                   (bytes += static_cast<int64_t>(lines[keep].size()) + 2) <= MaxPreparedBytes)
                ++keep;
            lines.resize(keep);
            break;
        }
        if (sct >= TFileParser::incMaxNumber || inc >= TFileParser::incMaxNumber) {
            AddToLog({"TScriptEngine.Parse", "Include limit reached, expansion ended at",
                      TFileParser::incMaxNumber, "includes"},
                     lsError, loPadFirst | loFlushNow, MainChannel);
            break;
        }
        if (sct + inc == 0) break;
    }
    if (!triggered) writeNumbered(g.ScriptPostParseFile, ScriptLines);
}

void TScriptEngine::walkLines() {
    const TSettings& s = Settings();
    const int32_t count = ScriptLines.Count();
    for (int32_t j = 0; j < count; ++j) {
        CurrentLine = j;
        const TScriptLine line = SplitScriptLine(ScriptLines[j]);
        if (line.Keyword.empty()) continue;
        if (IsKnownKeyword(line.Keyword)) {
            const int32_t result = ExecuteLine(line.Keyword, line.Params);
            errors_ = ScriptAdd(errors_, result);
            if (s.FullDebug && result != 0)
                AddToLog(
                    {"FullDebug: Script Engine Error(s), while parsing line", j, ScriptLines[j]},
                    lsError, loFlushNow, MainChannel);
            continue;
        }
        const char first = line.Keyword[0];
        if (first == '#' || first == '(' || first == '/' || first == '{') continue;
        if (line.Keyword == "NULL" || plat::sameText(line.Keyword, "SCRIPTNAME")) continue;
        ReportLines.Add("=> Unknown keyword at line " + std::to_string(j) + " " + line.Keyword);
        AddToLog(
            {"FullDebug: Script Engine, while parsing line", j, "Unknown Keyword: ", line.Keyword},
            lsInfo, loFlushNow, MainChannel);
    }
}

int32_t TScriptEngine::Parse(const std::string& reportName) {
    const bool triggered = TriggeredMode;
    Parsing = true;
    errors_ = 0;
    ReportLines.Clear();
    runReportFile_ = ReportFileFor(reportName);
    savedLines_ = -1;
    // An event left open by the last run keeps its record only by name:
    // the game's records may have been read again since.
    if (EventState)
        EventState =
            Owner && Owner->EventStates ? Owner->EventStates->FindByName(CurrentEvent) : nullptr;
    std::string keyword;
    try {
        if (!ScriptLines.Empty()) {
            const TGlobVar& g = GlobVar();
            if (!triggered) writeNumbered(g.ScriptPreParseFile, ScriptLines);
            prepareLines(triggered);
            const TSettings& s = Settings();
            Today = !s.sysScriptForceTurn.empty() ? DateToTurn(s.sysScriptForceTurn)
                                                  : (Owner ? Owner->Turn : 0);
            {
                TFileParser::FlagScope blanks(TFileParser::AliasIgnoresBlank(), true);
                for (std::string& l : ScriptLines.Lines())
                    if (NeedsAliasSubstitution(l)) TFileParser::ReplaceAliasesInLine(l);
            }
            if (s.Language == 4 || s.Language == 6)
                for (std::string& l : ScriptLines.Lines()) l = StripAccents(l);
            GHQStack = nullptr;
            ProgressLine = -1;
            ResetTemplate(!triggered);
            ProfilerStart(psScripting);
            walkLines();
        }
        if (!triggered) {
            const int64_t us = ProfilerStop(psScripting, "", false);
            AddToLog({"Scripting ended", static_cast<int64_t>((us + 500) / 1000), "ms"}, lsInfo,
                     loPadFirst, MainChannel);
            FinalizeParsing();
        }
        if (RegionsRefresh) {
            if (Owner && Owner->RegionCmns) Owner->RegionCmns->SetLegitOwnersFromOwners();
            RegionsRefresh = false;
        }
        if (errors_ > 0)
            AddToLog({"Errors found in script:", errors_, " Check", reportName}, lsError,
                     loPadFirst, MainChannel);
    } catch (const std::exception& e) {
        // A script is module data: its failure ends the run, never the
        // program.
        if (CurrentLine >= 0 && CurrentLine < ScriptLines.Count())
            keyword = SplitScriptLine(ScriptLines[CurrentLine]).Keyword;
        AddToLog({"TScriptEngine.Parse", "Exception caught:", e.what(), "while parsing line",
                  CurrentLine, ":", keyword},
                 lsError, loPadFirst, MainChannel);
    }
    frameAndSaveReport(reportName);
    Parsing = false;
    return errors_;
}

void TScriptEngine::frameAndSaveReport(const std::string& reportName) {
    (void)reportName;
    ReportLines.Insert(0, "--------------START OF SCRIPT----------------");
    ReportLines.Insert(0, errors_ > 0 ? "Error(s) found: " + std::to_string(errors_)
                                      : std::string("No error in this script"));
    ReportLines.Add("------------------------------");
    ReportLines.Add("Error(s) found: " + std::to_string(errors_));
    int32_t warnings = 0;
    for (const std::string& l : ReportLines.Lines())
        if (plat::asciiUpper(l).find("[WARNING]") != std::string::npos) ++warnings;
    ReportLines.Add("Warning(s) found: " + std::to_string(warnings));
    ReportLines.Add("--------------END OF SCRIPT----------------");
    if (runReportFile_.empty()) return;
    if (!plat::writeFileAtomic(OutputPath(runReportFile_), ReportLines.Text()))
        AddToLog({"TScriptEngine.Parse", "Cannot write the script report", runReportFile_}, lsError,
                 loPadFirst, MainChannel);
}

void TScriptEngine::FinalizeParsing() {
    if (!Owner || !Owner->Factions) return;
    std::string step;
    try {
        for (int32_t i = 0; i < Owner->Factions->Count(); ++i) {
            step = "Faction " + std::to_string(i);
            TFaction* f = Owner->Factions->Get(i);
            if (!f) continue;
            for (int32_t k = 0; k < f->GroupCount(); ++k) {
                TGroup* g = f->GetGroup(k);
                if (g && g->CreatedByScript) g->Update(4);
            }
        }
    } catch (const std::exception& e) {
        AddToLog(
            {"TScriptEngine.FinalizeParsing", "Exception caught:", e.what(), "DebugStep:", step},
            lsError, loPadFirst, MainChannel);
    }
}

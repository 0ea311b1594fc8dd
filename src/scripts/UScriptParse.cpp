// Loading a script and running it: the text prepared (includes, aliases),
// walked once line by line through the dispatcher, the report framed and
// saved.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
    SplitScriptLineInto(line, out);
    return out;
}

void SplitScriptLineInto(const std::string& line, TScriptLine& out) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) {
        out.Keyword.assign(plat::trimView(line));
        out.Params.clear();
        return;
    }
    out.Keyword.assign(plat::trimView(std::string_view(line).substr(0, eq)));
    size_t i = eq;
    while (i < line.size() && (line[i] == ' ' || line[i] == '=')) ++i;
    out.Params.assign(plat::trimRightView(std::string_view(line).substr(i)));
}

plat::TStringList SplitScriptParams(const std::string& paramText) {
    plat::TStringList out;
    SplitScriptParamsInto(paramText, out);
    return out;
}

void SplitScriptParamsInto(std::string_view paramText, plat::TStringList& out) {
    constexpr size_t MaxParams = 16383;
    std::vector<std::string>& params = out.Lines();
    const std::string_view text = plat::trimView(paramText);
    size_t n = 0;
    size_t i = 0;
    while (i < text.size() && n < MaxParams) {
        while (i < text.size() && (text[i] == ';' || text[i] == '|')) ++i;
        if (i >= text.size()) break;
        const size_t start = i;
        while (i < text.size() && text[i] != ';' && text[i] != '|') ++i;
        const std::string_view param = text.substr(start, i - start);
        if (n < params.size())
            params[n].assign(param);
        else
            params.emplace_back(param);
        ++n;
    }
    params.resize(n);
}

bool TScriptEngine::LoadScriptFile(const std::string& fileName) {
    const std::string path = plat::resolvePath(fileName);
    if (!plat::fileExists(path)) return false;
    plat::TStringList lines;
    if (!lines.LoadFromFile(path)) return false;
    ScriptLines.Lines() = std::move(lines.Lines());
    scriptFile_ = path;
    scriptFirstLine_ = 0;
    return true;
}

void TScriptEngine::ReportMissingScript(const std::vector<std::string>& lookedFor,
                                        const std::string& reportName) {
    ReportLines.Clear();
    errors_ = 0;
    ReportFileFor(reportName, runReportFile_);
    runReportPath_.clear();
    savedLines_ = -1;
    CurrentLine = 0;
    std::string names;
    for (const std::string& f : lookedFor) names += (names.empty() ? "" : ", ") + f;
    const std::string text = "Script file not found, looked for: " + names;
    Report({"=> " + text});
    errors_ = ScriptAdd(errors_, 1);
    AddToLog({"TScriptEngine.Parse", text}, lsWarning, loPadFirst | loFlushNow, MainChannel);
    frameAndSaveReport(reportName);
}

std::string TScriptEngine::originText(int32_t preparedLine) const {
    TIncludeTrace::TOrigin at;
    if (preparedLine >= 0 && static_cast<size_t>(preparedLine) < source_.Lines.size())
        at = source_.Lines[static_cast<size_t>(preparedLine)];
    else if (preparedLine >= 0)
        at = {0, preparedLine};
    const std::string& file = source_.FileOf(at);
    return "File: " + (file.empty() ? std::string("(no file)") : file) +
           " Line: " + std::to_string(at.Line >= 0 ? at.Line + 1 : 0);
}

void TScriptEngine::authorMistake(int32_t preparedLine, const std::string& text, bool reported) {
    const std::string where = originText(preparedLine);
    if (!reported) {
        const int32_t keep = CurrentLine;
        CurrentLine = preparedLine < 0 ? 0 : preparedLine;
        Report({"=> " + text, "(" + where + ")"});
        CurrentLine = keep;
        errors_ = ScriptAdd(errors_, 1);
    }
    AddToLog({"TScriptEngine.Parse", text, where}, lsWarning, loPadFirst | loFlushNow, MainChannel);
}

void TScriptEngine::reportPreparationMistakes(bool triggered) {
    for (const TIncludeTrace::TProblem& p : source_.Problems) {
        int32_t at = -1;
        for (size_t j = 0; j < source_.Lines.size() && at < 0; ++j)
            if (source_.Lines[j] == p.At) at = static_cast<int32_t>(j);
        authorMistake(at, p.Text);
    }
    if (includeLimitReached_)
        authorMistake(-1, "Include limit reached, the includes after it are not expanded");
    // A mistake in an alias file changes what the script's lines say: a
    // full run counts each (each was logged, with its file and line, when
    // the files were read).
    if (triggered) return;
    for (const TAliasProblem& p : TFileParser::AliasProblems()) {
        const int32_t keep = CurrentLine;
        CurrentLine = 0;
        Report({"=> Alias file mistake:", p.Text,
                "(File: " + p.File + " Line: " + std::to_string(p.Line + 1) + ")"});
        CurrentLine = keep;
        errors_ = ScriptAdd(errors_, 1);
    }
}

namespace {

// A numbered dump ("%06d <line>" per line), written in pieces: the whole
// text of a large script is never held twice. A dump is a diagnostic,
// written again by every run: it is not synced, the old file is removed
// rather than truncated (a truncated file would be flushed on close), and
// the run goes on without it.
class NumberedDump {
public:
    explicit NumberedDump(const std::string& file) : file_(file) {
        if (file_.empty()) return;
        path_ = TScriptEngine::OutputPath(file_);
        plat::deleteFile(path_);
        ok_ = plat::writeFile(path_, "");
        buffer_.reserve(Chunk + 256);
    }
    ~NumberedDump() { flush(); }
    NumberedDump(const NumberedDump&) = delete;
    NumberedDump& operator=(const NumberedDump&) = delete;

    void add(const std::string& line) {
        if (!ok_) return;
        // The number, zero-padded to six digits, and its blank, made in
        // place: three appends a line (an event file has 100,000 lines).
        char num[24];
        char* digits = num + 6;
        char* end = std::to_chars(digits, num + sizeof num - 1, next_++).ptr;
        char* start = end - digits < 6 ? end - 6 : digits;
        std::fill(start, digits, '0');
        *end++ = ' ';
        buffer_.append(start, end);
        buffer_ += line;
        buffer_.append("\r\n", 2);
        if (buffer_.size() >= Chunk) flush();
    }

private:
    static constexpr size_t Chunk = 1 << 18;
    void flush() {
        if (ok_ && !buffer_.empty()) ok_ = plat::appendFile(path_, buffer_);
        buffer_.clear();
        if (!ok_ && !file_.empty() && !logged_) {
            logged_ = true;
            AddToLog({"TScriptEngine.Parse", "Cannot write", file_}, lsError, loPadFirst,
                     MainChannel);
        }
    }
    std::string file_, path_, buffer_;
    int32_t next_ = 0;
    bool ok_ = false;
    bool logged_ = false;
};

bool namesInclude(std::string_view line) {
    return line.find(".sct") != std::string_view::npos ||
           line.find(".inc") != std::string_view::npos;
}

// Stands between the include lines gathered for expansion; no line read
// from a file holds a line break, and it names no include.
const std::string IncludeSeparator = "#\n#";

}  // namespace

void TScriptEngine::prepareLines(bool triggered) {
    const TGlobVar& g = GlobVar();
    auto& lines = ScriptLines.Lines();
    // Each line's origin: the script's own file, until includes bring
    // others.
    source_ = TIncludeTrace{};
    source_.Files.push_back(scriptFile_.empty() ? std::string() : plat::resolvePath(scriptFile_));
    source_.Parents.push_back(-1);
    source_.Lines.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        source_.Lines[i] = {0, scriptFirstLine_ + static_cast<int32_t>(i)};
    includeLimitReached_ = false;
    const TSettings& s = Settings();
    const bool strip = s.Language == 4 || s.Language == 6;
    // The second pass's work on a line of the expanded text: its aliases
    // and (for the languages that need it) its accents.
    auto finish = [strip](std::string& line) {
        if (NeedsAliasSubstitution(line)) TFileParser::ReplaceAliasesInLine(line);
        if (strip) line = StripAccents(line);
    };
    // The lines before the first include line begin the expanded text as
    // they are, whatever the includes bring, and a text within its bounds as
    // loaded keeps them through any cut: the first pass then dumps and
    // finishes them while it holds them (a long event file is otherwise
    // walked once more from memory). The dumps must go to two files for it.
    int64_t loaded = 0;
    for (const std::string& line : lines) loaded += static_cast<int64_t>(line.size()) + 2;
    const bool early = lines.size() <= static_cast<size_t>(MaxPreparedLines) &&
                       loaded <= MaxPreparedBytes &&
                       (triggered || !plat::sameText(g.ScriptPreParseFile, g.ScriptPostParseFile));
    std::optional<NumberedDump> post;
    if (early) post.emplace(triggered ? std::string() : g.ScriptPostParseFile);
    // The lines through both passes.
    size_t finished = 0;
    // One pass over the loaded text: its dump, each line trimmed (as the
    // include walk trims every line it passes), and the include lines
    // gathered with separators between them.
    plat::TStringList gathered;
    std::vector<size_t> includeAt;
    int64_t bytes = 0;
    {
        NumberedDump pre(triggered ? std::string() : g.ScriptPreParseFile);
        std::optional<TFileParser::FlagScope> blanks;
        if (early) blanks.emplace(TFileParser::AliasIgnoresBlank(), true);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string& line = lines[i];
            if (!triggered) pre.add(line);
            const std::string_view trimmed = plat::trimView(line);
            if (trimmed.size() != line.size()) line = std::string(trimmed);
            bytes += static_cast<int64_t>(line.size()) + 2;
            if (!namesInclude(line)) {
                if (early && includeAt.empty()) {
                    if (!triggered) post->add(line);
                    finish(line);
                    finished = i + 1;
                }
                continue;
            }
            if (!includeAt.empty()) gathered.Add(IncludeSeparator);
            gathered.Add(line);
            includeAt.push_back(i);
            bytes -= static_cast<int64_t>(line.size()) + 2;
        }
    }
    const bool tooLarge =
        !includeAt.empty()
            ? expandIncludes(gathered, includeAt, bytes)
            : lines.size() > static_cast<size_t>(MaxPreparedLines) || bytes > MaxPreparedBytes;
    if (tooLarge) {
        AddToLog({"TScriptEngine.Parse", "Script too large after its includes, lines:",
                  static_cast<int64_t>(lines.size()), "kept at most:", MaxPreparedLines},
                 lsError, loPadFirst | loFlushNow, MainChannel);
        if (lines.size() > static_cast<size_t>(MaxPreparedLines))
            lines.resize(static_cast<size_t>(MaxPreparedLines));
        int64_t kept = 0;
        size_t keep = 0;
        while (keep < lines.size() &&
               (kept += static_cast<int64_t>(lines[keep].size()) + 2) <= MaxPreparedBytes)
            ++keep;
        lines.resize(keep);
        source_.Lines.resize(keep);
    }
    // The second pass over the rest: the expanded text's dump, then its
    // aliases and accents.
    if (!post) post.emplace(triggered ? std::string() : g.ScriptPostParseFile);
    TFileParser::FlagScope blanks(TFileParser::AliasIgnoresBlank(), true);
    for (size_t i = std::min(finished, lines.size()); i < lines.size(); ++i) {
        if (!triggered) post->add(lines[i]);
        finish(lines[i]);
    }
}

// Includes: event files below the Events folder, then include files of the
// Includes folder, again while a pass inserts something. The include lines
// alone are expanded (every other line stays as it is), then spliced into
// the text in one pass. Each call inserts at most incMaxNumber files; a call
// that reaches the limit ends the expansion, so a file that includes itself
// cannot loop; files that include each other end it at the bounds of the
// whole expansion; it ends too when the prepared text would pass its bounds
// (true: the caller cuts it).
bool TScriptEngine::expandIncludes(plat::TStringList& gathered,
                                   const std::vector<size_t>& includeAt, int64_t otherBytes) {
    const TGlobVar& g = GlobVar();
    auto& lines = ScriptLines.Lines();
    const int64_t otherLines = static_cast<int64_t>(lines.size() - includeAt.size());
    bool tooLarge = false;
    // The gathered lines' origins: each include line's own, none for the
    // separators between them.
    TIncludeTrace trace;
    trace.Files = std::move(source_.Files);
    trace.Parents = std::move(source_.Parents);
    for (size_t k = 0; k < includeAt.size(); ++k) {
        if (k > 0) trace.Lines.push_back({});
        trace.Lines.push_back(source_.Lines[includeAt[k]]);
    }
    int32_t expanded = 0;
    for (int32_t pass = 1;; ++pass) {
        const int sct = TFileParser::ParseForIncludes(gathered, g.EventsPath, ".sct", true, &trace);
        const int inc =
            TFileParser::ParseForIncludes(gathered, g.IncludesPath, ".inc", false, &trace);
        expanded += sct + inc;
        int64_t total = otherLines + gathered.Count() - static_cast<int64_t>(includeAt.size() - 1);
        int64_t bytes = otherBytes;
        for (const std::string& l : gathered.Lines()) bytes += static_cast<int64_t>(l.size()) + 2;
        if (total > MaxPreparedLines || bytes > MaxPreparedBytes) {
            tooLarge = true;
            break;
        }
        // A file that includes itself is refused where it does, so one
        // call's limit is no cycle: the next pass goes on where it ended.
        if (sct + inc > 0 && (expanded >= MaxExpandedIncludes || pass >= MaxIncludePasses)) {
            AddToLog({"TScriptEngine.Parse", "Include limit reached, expansion ended at", expanded,
                      "includes in all after", pass, "passes"},
                     lsError, loPadFirst | loFlushNow, MainChannel);
            includeLimitReached_ = true;
            break;
        }
        if (sct + inc == 0) break;
    }
    // The splice: each include line gives way to its expansion.
    std::vector<std::string> out;
    std::vector<TIncludeTrace::TOrigin> origins;
    out.reserve(static_cast<size_t>(otherLines) + static_cast<size_t>(gathered.Count()));
    origins.reserve(out.capacity());
    size_t from = 0;
    auto& pieces = gathered.Lines();
    size_t p = 0;
    auto keep = [&](std::string& line, const TIncludeTrace::TOrigin& at) {
        out.push_back(std::move(line));
        origins.push_back(at);
    };
    for (const size_t at : includeAt) {
        for (; from < at; ++from) keep(lines[from], source_.Lines[from]);
        ++from;
        for (; p < pieces.size() && pieces[p] != IncludeSeparator; ++p)
            keep(pieces[p], p < trace.Lines.size() ? trace.Lines[p] : TIncludeTrace::TOrigin{});
        ++p;
    }
    for (; from < lines.size(); ++from) keep(lines[from], source_.Lines[from]);
    lines = std::move(out);
    source_.Files = std::move(trace.Files);
    source_.Parents = std::move(trace.Parents);
    source_.Lines = std::move(origins);
    source_.Problems = std::move(trace.Problems);
    return tooLarge;
}

std::vector<TScriptEngine::TSplitLine> TScriptEngine::SplitPreparedLines(
    const std::vector<std::string>& lines) {
    std::vector<TSplitLine> out;
    out.reserve(lines.size());
    for (const std::string& text : lines) {
        TScriptLine line = SplitScriptLine(text);
        const int32_t row = line.Keyword.empty() ? -2 : KeywordRowIndex(line.Keyword);
        plat::TStringList split = SplitScriptParams(line.Params);
        out.push_back({std::move(line.Keyword), std::move(line.Params), std::move(split), row});
    }
    return out;
}

void TScriptEngine::walkLines() {
    const TSettings& s = Settings();
    const int32_t count = ScriptLines.Count();
    // Lines split before (an event run again in a batch) are taken as they
    // are; nothing a keyword does changes the lines being walked.
    const std::vector<TSplitLine>* split = std::exchange(splitLines_, nullptr);
    if (split && split->size() != static_cast<size_t>(count)) split = nullptr;
    TScriptLine own;
    for (int32_t j = 0; j < count; ++j) {
        CurrentLine = j;
        const std::string* keyword;
        const std::string* params;
        const plat::TStringList* paramList = nullptr;
        int32_t rowIndex;
        if (split) {
            const TSplitLine& l = (*split)[static_cast<size_t>(j)];
            keyword = &l.Keyword;
            params = &l.Params;
            paramList = &l.Split;
            rowIndex = l.Row;
        } else {
            // Into the same strings line after line: no allocation for
            // each.
            SplitScriptLineInto(ScriptLines[j], own);
            keyword = &own.Keyword;
            params = &own.Params;
            rowIndex = keyword->empty() ? -2 : KeywordRowIndex(*keyword);
        }
        if (keyword->empty()) continue;
        if (rowIndex != -2) {
            const int32_t result = dispatchRow(rowIndex, *params, paramList);
            errors_ = ScriptAdd(errors_, result);
            if (s.FullDebug && result != 0)
                AddToLog(
                    {"FullDebug: Script Engine Error(s), while parsing line", j, ScriptLines[j]},
                    lsError, loFlushNow, MainChannel);
            continue;
        }
        const char first = (*keyword)[0];
        if (first == '#' || first == '(' || first == '/' || first == '{') continue;
        if (*keyword == "NULL" || plat::sameText(*keyword, "SCRIPTNAME")) continue;
        // Counted: a misspelt condition would otherwise vanish without a
        // trace and let its event fire.
        const std::string where = originText(j);
        ReportLines.Add("=> Unknown keyword at line " + std::to_string(j) + " " + *keyword + " (" +
                        where + ")");
        errors_ = ScriptAdd(errors_, 1);
        AddToLog({"FullDebug: Script Engine, while parsing line", j, "Unknown Keyword: ", *keyword,
                  where},
                 lsWarning, loFlushNow, MainChannel);
    }
    // An event still open at the end of the text lacks its EndEvent: it
    // ends here as EndEvent would end it, so its occurrence still counts.
    if (!CurrentEvent.empty()) {
        authorMistake(eventStartLine_,
                      "Event " + CurrentEvent + " has no EndEvent, ended with the script");
        CurrentLine = count > 0 ? count - 1 : 0;
        EndEvent(plat::TStringList());
    }
}

int32_t TScriptEngine::Parse(const std::string& reportName) {
    const bool triggered = TriggeredMode;
    const bool prepared = std::exchange(linesPrepared_, false);
    if (!prepared) splitLines_ = nullptr;
    Parsing = true;
    errors_ = 0;
    ReportLines.Clear();
    ReportFileFor(reportName, runReportFile_);
    runReportPath_.clear();
    savedLines_ = -1;
    ForgetStartedEvent();
    // Forces may have changed since the last run.
    DropUniqueIndex();
    DropCondCaches();
    // An event left open by the last run keeps its record only by name:
    // the game's records may have been read again since.
    if (EventState)
        EventState =
            Owner && Owner->EventStates ? Owner->EventStates->FindByName(CurrentEvent) : nullptr;
    std::string keyword;
    try {
        if (!ScriptLines.Empty()) {
            if (!prepared) prepareLines(triggered);
            const TSettings& s = Settings();
            Today = !s.sysScriptForceTurn.empty() ? DateToTurn(s.sysScriptForceTurn)
                                                  : (Owner ? Owner->Turn : 0);
            GHQStack = nullptr;
            ProgressLine = -1;
            ResetTemplate(!triggered);
            // Only a full run is timed; a triggered run (hundreds a turn,
            // some inside a full run) leaves the full run's clock alone.
            if (!triggered) ProfilerStart(psScripting);
            reportPreparationMistakes(triggered);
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
    splitLines_ = nullptr;
    scriptFile_.clear();
    scriptFirstLine_ = 0;
    Parsing = false;
    return errors_;
}

namespace {

// "<label><count>" written over `room`: the frame of every run's report
// (thousands of triggered runs a turn) costs no allocation.
std::string_view countLine(char (&room)[48], std::string_view label, int32_t count) {
    std::copy(label.begin(), label.end(), room);
    char* end = std::to_chars(room + label.size(), room + sizeof room, count).ptr;
    return {room, static_cast<size_t>(end - room)};
}

}  // namespace

void TScriptEngine::frameAndSaveReport(const std::string& reportName) {
    (void)reportName;
    char errorsRoom[48], warningsRoom[48];
    const std::string_view errorsLine = countLine(errorsRoom, "Error(s) found: ", errors_);
    // No line of the frame holds the word: counted on the run's own lines.
    const int32_t warnings = ReportLines.CountLinesHolding("[WARNING]");
    const std::array<std::string_view, 2> head = {
        errors_ > 0 ? errorsLine : "No error in this script",
        "--------------START OF SCRIPT----------------"};
    const std::array<std::string_view, 4> tail = {
        "------------------------------", errorsLine,
        countLine(warningsRoom, "Warning(s) found: ", warnings),
        "--------------END OF SCRIPT----------------"};
    writeWholeReport(head, tail);
}

void TScriptEngine::FinalizeParsing() {
    if (!Owner || !Owner->Factions) return;
    std::string step;
    try {
        for (int32_t i = 0; i < Owner->Factions->Count(); ++i) {
            step = "Faction " + std::to_string(i);
            TFaction* f = Owner->Factions->Get(i);
            if (!f) continue;
            // A script may have placed stakes anywhere: every record that
            // holds something gets its neighbours' records.
            f->Regions.FetchNeighbours();
            f->CalcBlockadePercentage();
            f->RefreshStrucCounts();
            for (int32_t k = 0; k < f->GroupCount(); ++k) {
                TGroup* g = f->GetGroup(k);
                if (g && g->CreatedByScript) g->Update(4);
            }
        }
        // Without a faction there is nobody's colonial status or region
        // record to recompute.
        if (Owner->Factions->Count() == 0) return;
        step = "Colonial Update";
        // A refresh: the penetration of no faction decays here.
        if (Owner->ColonialModule) Owner->ColonialModule->CalcColonialStatus(-1, false);
        step = "Regions Update";
        Owner->CalcRegionCommons(16);
    } catch (const std::exception& e) {
        AddToLog(
            {"TScriptEngine.FinalizeParsing", "Exception caught:", e.what(), "DebugStep:", step},
            lsError, loPadFirst, MainChannel);
    }
}

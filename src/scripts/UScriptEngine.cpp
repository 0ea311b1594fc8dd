#include "scripts/UScriptEngine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UScriptService.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "world/URegion.h"

int32_t ScriptAdd(int32_t a, int32_t b) {
    return Saturate32(static_cast<int64_t>(a) + b);
}

int32_t ScriptSub(int32_t a, int32_t b) {
    return Saturate32(static_cast<int64_t>(a) - b);
}

int32_t ScriptInt(const std::string& text, int32_t fallback) {
    // StrToIntSafe reads the trimmed text itself: no trimmed copy.
    return StrToIntSafe(text, true, fallback);
}

TScriptEngine::TScriptEngine(TGameSim* owner) : Owner(owner) {
    ConditionsFlag = 0;
    GHQStack = nullptr;
    ResetTemplate(true);
    AddForceLinkHolder(Owner, this);
}

TScriptEngine::~TScriptEngine() {
    RemoveForceLinkHolder(Owner, this);
}

void TScriptEngine::ForgetGroup(const TGroup& group) {
    DropUniqueIndex();
    if (CurrentGroup == &group) CurrentGroup = nullptr;
    if (GHQStack == &group) GHQStack = nullptr;
}

void TScriptEngine::ForgetUnit(const TUnit& unit) {
    DropUniqueIndex();
    if (CurrentUnit == &unit) CurrentUnit = nullptr;
}

void TScriptEngine::ForgetSubUnit(const TSubUnit& element) {
    DropUniqueIndex();
    if (CurrentSubUnit == &element) CurrentSubUnit = nullptr;
    if (!SelectedSubUnits.empty()) std::erase(SelectedSubUnits, &element);
}

// ---------------------------------------------------------------------------
// Report

void TScriptEngine::Report(const TLogValues& values) {
    addReportLine([&](std::string& out) {
        for (const TLogValue& v : values) {
            out += ' ';
            out += v.text;
        }
    });
}

void TScriptEngine::Report(std::initializer_list<TReportValue> values) {
    // Most lines are short: written into a buffer first and added to the
    // report in one piece (thousands of triggered runs a turn report a few
    // lines each).
    constexpr size_t Room = 512;
    size_t bound = 0;
    for (const TReportValue& v : values) bound += 1 + std::min(v.MaxSize(), Room);
    if (bound <= Room) {
        // The opening, the values and the line break, added in one piece.
        char text[ReportLineStartRoom + Room + 2];
        char* const body = writeReportLineStart(text);
        char* at = body;
        for (const TReportValue& v : values) {
            *at++ = ' ';
            at = v.WriteTo(at);
        }
        const std::string_view written(body, static_cast<size_t>(at - body));
        *at++ = '\r';
        *at++ = '\n';
        ReportLines.AddEnded(std::string_view(text, static_cast<size_t>(at - text)));
        if (written.find("=>") != std::string_view::npos) saveReport();
        return;
    }
    addReportLine([&](std::string& out) {
        for (const TReportValue& v : values) {
            out += ' ';
            v.AppendTo(out);
        }
    });
}

char* TScriptEngine::writeReportLineStart(char* out) const {
    static constexpr std::string_view word = "Line ";
    char* at = std::copy(word.begin(), word.end(), out);
    at = std::to_chars(at, out + ReportLineStartRoom - 2, CurrentLine).ptr;
    *at++ = ':';
    *at++ = ' ';
    return at;
}

void TScriptEngine::appendReportLineStart(std::string& out) const {
    char start[ReportLineStartRoom];
    out.append(start, writeReportLineStart(start));
}

void TScriptEngine::ReportText(std::string_view values) {
    addReportLine([&](std::string& out) { out += values; });
}

void TScriptEngine::noteReportLine(std::string_view line, size_t textStart) {
    if (line.find("=>", textStart) != std::string_view::npos) saveReport();
}

const std::string& TScriptEngine::ReportBaseName() {
    return GlobVar().ScriptReportPath;
}

void TScriptEngine::ReportFileFor(const std::string& reportName, std::string& file) const {
    if (!reportName.empty() && reportName == ReportBaseName())
        file = reportName + std::to_string(Owner ? Owner->Turn : 0) + ".txt";
    else
        file.assign(reportName);
}

std::string TScriptEngine::OutputPath(const std::string& file) {
    const std::string path = plat::resolvePath(file);
    const size_t cut = path.find_last_of('/');
    if (cut != std::string::npos) plat::forceDirectories(path.substr(0, cut));
    return path;
}

namespace {

// The reports of the runs of an open batch, in memory until it closes: by
// file name without regard to case (as the files on disk are found), each
// under the name it was first given, in the order first written.
struct DeferredReports {
    int depth = 0;
    std::vector<std::pair<std::string, std::string>> files;
    std::unordered_map<std::string, size_t> index;
    // The buffer each look-up builds its key in.
    std::string key;
    // The names the last look-ups were given, as given, each with its
    // entry, the oldest replaced first: runs one after another mostly
    // write one of a few reports (a hazard striking the stacks of the few
    // factions in a region, region after region).
    std::array<std::pair<std::string, size_t>, 8> recent;
    size_t recentCount = 0;
    size_t recentNext = 0;
    void forgetRecent() {
        recentCount = 0;
        recentNext = 0;
    }
};

// The text a run left for the file, when a batch is open; nullptr otherwise.
std::string* deferredReport(const std::string& file) {
    DeferredReports& d = plat::Global<DeferredReports>();
    if (d.depth == 0) return nullptr;
    // The names share their folder: compared from the end, where they
    // differ, a name that is not the one asked for is passed over at once.
    const auto same = [&file](const std::string& name) {
        const size_t n = name.size(), tail = std::min<size_t>(n, 8);
        return n == file.size() &&
               std::memcmp(name.data() + n - tail, file.data() + n - tail, tail) == 0 &&
               std::memcmp(name.data(), file.data(), n - tail) == 0;
    };
    for (size_t i = 0; i < d.recentCount; ++i)
        if (same(d.recent[i].first)) return &d.files[d.recent[i].second].second;
    // Every run of a batch asks: its key is built in a buffer kept for it.
    std::string& key = d.key;
    key.assign(file);
    for (char& c : key) c = plat::asciiUpperChar(c);
    const auto [it, added] = d.index.try_emplace(key, d.files.size());
    if (added) d.files.emplace_back(file, std::string());
    auto& slot = d.recent[d.recentNext];
    slot.first.assign(file);
    slot.second = it->second;
    d.recentNext = (d.recentNext + 1) % d.recent.size();
    d.recentCount = std::max(d.recentCount, d.recentNext == 0 ? d.recent.size() : d.recentNext);
    return &d.files[it->second].second;
}

// Writes a whole report: the old file removed rather than truncated (a
// truncated file is flushed on close), not synced. False when it failed.
bool writeReportFile(const std::string& file, const std::string& text) {
    const std::string path = TScriptEngine::OutputPath(file);
    plat::deleteFile(path);
    return plat::writeFile(path, text);
}

}  // namespace

void OpenReportBatch() {
    ++plat::Global<DeferredReports>().depth;
}

void CloseReportBatch() {
    DeferredReports& d = plat::Global<DeferredReports>();
    if (d.depth == 0 || --d.depth > 0) return;
    std::vector<std::pair<std::string, std::string>> files = std::move(d.files);
    d.files.clear();
    d.index.clear();
    d.forgetRecent();
    // By folder, in the order first written: each folder is read once for
    // all its files, rather than searched again for each new name.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> folders;
    for (auto& [file, text] : files) {
        const size_t cut = file.find_last_of("\\/");
        const std::string folder =
            cut == std::string::npos ? std::string(".") : file.substr(0, cut);
        std::string name = cut == std::string::npos ? file : file.substr(cut + 1);
        auto it = std::find_if(folders.begin(), folders.end(),
                               [&](const auto& f) { return f.first == folder; });
        if (it == folders.end()) it = folders.insert(folders.end(), {folder, {}});
        it->second.emplace_back(std::move(name), std::move(text));
    }
    for (const auto& [folder, named] : folders) {
        const std::string real = plat::resolvePath(folder);
        plat::forceDirectories(real);
        std::vector<std::string> failed;
        plat::replaceFilesIn(real, named, failed);
        for (const std::string& name : failed)
            AddToLog(
                {"TScriptEngine.Parse", "Cannot write the script report", folder + "\\" + name},
                lsError, loPadFirst, MainChannel);
    }
}

void TScriptEngine::saveReport() {
    // Each run writes its own file: a nested or triggered run never
    // overwrites the report of the run around it.
    if (runReportFile_.empty()) return;
    const std::string_view text = ReportLines.TextFrom(savedLines_ < 0 ? 0 : savedLines_);
    if (std::string* kept = deferredReport(runReportFile_)) {
        if (savedLines_ < 0) kept->clear();
        *kept += text;
        savedLines_ = ReportLines.Count();
        return;
    }
    // A run with many error lines saves at each: its file is looked up once.
    if (runReportPath_.empty()) runReportPath_ = OutputPath(runReportFile_);
    const bool ok = savedLines_ < 0 ? plat::writeFile(runReportPath_, std::string(text))
                                    : runReportAppend_.Append(runReportPath_, text);
    // The report is a diagnostic: a turn's result never depends on whether
    // it could be written.
    if (!ok) {
        AddToLog({"TScriptEngine.Report", "Cannot write the script report", runReportFile_},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    savedLines_ = ReportLines.Count();
}

void TScriptEngine::writeWholeReport(const std::array<std::string_view, 2>& head,
                                     const std::array<std::string_view, 4>& tail) {
    runReportAppend_.Close();
    // In an open batch the framed text goes straight into the text kept for
    // the file (thousands of triggered runs a turn), with no copy of the
    // run's lines moved to make room for the head: the run's own lines stay
    // unframed.
    if (std::string* kept = runReportFile_.empty() ? nullptr : deferredReport(runReportFile_)) {
        constexpr std::string_view lineBreak = "\r\n";
        kept->clear();
        for (std::string_view line : head) kept->append(line).append(lineBreak);
        *kept += ReportLines.Text();
        for (std::string_view line : tail) kept->append(line).append(lineBreak);
        return;
    }
    ReportLines.InsertFront({head[0], head[1]});
    for (std::string_view line : tail) ReportLines.Add(line);
    if (runReportFile_.empty()) return;
    // The report is a diagnostic, written by hundreds of triggered runs a
    // turn outside a batch too: not synced.
    if (!writeReportFile(runReportFile_, ReportLines.Text()))
        AddToLog({"TScriptEngine.Parse", "Cannot write the script report", runReportFile_}, lsError,
                 loPadFirst, MainChannel);
}

// ---------------------------------------------------------------------------
// Parameters and words

std::string TScriptEngine::FindParam(const std::string& word, const plat::TStringList& params) {
    // Compared in place without regard to case: most parameters asked
    // about hold no such word, and each would otherwise be copied twice.
    for (const std::string& p : params.Lines()) {
        const std::string_view t = plat::trimView(p);
        if (plat::findText(t, word) != std::string_view::npos) return std::string(t);
    }
    return "";
}

void TScriptEngine::clearWords() {
    for (int32_t i = 0; i < wordsHeld_; ++i) Words[static_cast<size_t>(i)].clear();
    wordsHeld_ = 0;
}

void TScriptEngine::SplitWords(const std::string& text) {
    clearWords();
    // Word 1 is the option's name; words 2..129 land in Words[0..127].
    int32_t k = 0;
    size_t i = 0;
    while (i < text.size() && k <= WordSlots) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (k > 0) {
            Words[static_cast<size_t>(k - 1)].assign(text, start, i - start);
            wordsHeld_ = k;
        }
        ++k;
    }
}

const std::string& TScriptEngine::Word(int32_t n) const {
    static const std::string none;
    if (n < 1 || n > WordSlots) return none;
    return Words[static_cast<size_t>(n - 1)];
}

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

int32_t TScriptEngine::ExposedVarIndex(const std::string& text) {
    const std::string t = plat::trim(text);
    if (text.rfind("esvIntVar", 0) != 0) return -1;
    size_t i = 0;
    while (i < t.size() && !isDigit(t[i])) ++i;
    if (i == t.size()) return -1;
    // A run above 99, of any length, names nothing: read at most three
    // digits and refuse longer runs without converting them.
    int32_t value = 0;
    for (; i < t.size() && isDigit(t[i]); ++i) {
        value = value * 10 + (t[i] - '0');
        if (value > 99) return -1;
    }
    return value;
}

int32_t TScriptEngine::GetExposedVar(const std::string& text) const {
    const int32_t i = ExposedVarIndex(text);
    return i < 0 ? INT32_MIN : ExposedVars[static_cast<size_t>(i)];
}

void TScriptEngine::SetExposedVar(const std::string& text, int32_t value) {
    const int32_t i = ExposedVarIndex(text);
    if (i >= 0) ExposedVars[static_cast<size_t>(i)] = value;
}

void TScriptEngine::ResetTemplate(bool fullReset) {
    TCreationTemplate fresh;
    // The commitment and its parameter carry over (StartEvent and the
    // commitment itself clear the first).
    fresh.GMEParam = std::move(Template.GMEParam);
    fresh.SpecialCommit = Template.SpecialCommit;
    fresh.Pop = Template.Pop;
    Template = std::move(fresh);
    if (!fullReset) return;
    GHQStack = nullptr;
    CurrentFaction = nullptr;
    selectedRegion_ = nullptr;
    CurrentGroup = nullptr;
    CurrentUnit = nullptr;
    CurrentSubUnit = nullptr;
    SelectedSubUnits.clear();
    RegionList.Clear();
}

void TScriptEngine::ResetScriptState() {
    ResetTemplate(true);
    PendingBindNames.Clear();
    PendingBindUIDs.clear();
}

void TScriptEngine::ClearMessage() {
    MsgTitle.clear();
    MsgFlavor.clear();
    MsgImage.clear();
    MsgDisplayType = 0;
    MsgRegionFocus = -1;
    MsgSound = -1;
    MsgToAll = false;
}

void TScriptEngine::ResetForNextRun() {
    TriggeredMode = false;
    Parsing = false;
    // The script lines are replaced by the next event's before they are
    // read; the report is cleared by the run. Both keep their room.
    CurrentLine = 0;
    PendingBindNames.Clear();
    PendingBindUIDs.clear();
    PendingBindGeneration = 0;
    Binds.clear();
    bindIndex_.clear();
    CurrentEvent.clear();
    InConditions = false;
    InActions = false;
    EventFired = false;
    ConditionsFlag = 0;
    AllowedOccurs = 0;
    EventState = nullptr;
    ForgetStartedEvent();
    clearWords();
    ClearMessage();
    Today = 0;
    // The template as a new engine makes it: its commitment too.
    Template = TCreationTemplate();
    ResetTemplate(true);
    MsgNeedsRegion = false;
    NoFactionSelection = false;
    RegionsRefresh = false;
    ExposedVars.fill(0);
    Registries.Clear();
    ActiveRegistry = 0;
    StoredRegion = -1;
    StoredFaction = -1;
    ProgressLine = -1;
    linesPrepared_ = false;
    splitLines_ = nullptr;
    savedLines_ = -1;
    errors_ = 0;
    runReportFile_.clear();
    runReportPath_.clear();
    runReportAppend_.Close();
    subUnitWalk_.clear();
    DropUniqueIndex();
    DropCondCaches();
}

bool TScriptEngine::NeedsAliasSubstitution(const std::string& line) {
    return line.find("SelectSubUnits") == std::string::npos &&
           line.find("SelectSubUnit") == std::string::npos &&
           line.find("AI.AddLeaderAgent") == std::string::npos;
}

// ---------------------------------------------------------------------------
// Binds and look-ups

int32_t TScriptEngine::AddBind(const std::string& name, const std::vector<std::string>& values) {
    auto bind = std::make_unique<TBindList>();
    bind->Name = name;
    for (const std::string& v : values) bind->Add(v);
    Binds.push_back(std::move(bind));
    const int32_t index = static_cast<int32_t>(Binds.size()) - 1;
    bindIndex_.try_emplace(name, index);
    return index;
}

namespace {
// Binds may name each other; each name is resolved once per call and the
// depth is bounded, so a cycle ends.
constexpr int MaxBindDepth = 64;
void resolveInto(const std::vector<std::unique_ptr<TBindList>>& binds,
                 const std::unordered_map<std::string, int32_t>& index, const std::string& name,
                 int depth, std::vector<std::string>& seen, std::vector<std::string>& out) {
    if (depth > MaxBindDepth) return;
    const auto it = index.find(name);
    if (it == index.end()) return;
    seen.push_back(name);
    const TBindList& bind = *binds[static_cast<size_t>(it->second)];
    for (const std::string& v : bind.Lines()) out.push_back(v);
    for (const std::string& v : bind.Lines()) {
        if (IsNumeric(v)) continue;
        bool done = false;
        for (const std::string& s : seen) done = done || s == v;
        if (!done) resolveInto(binds, index, v, depth + 1, seen, out);
    }
}
}  // namespace

std::vector<std::string> TScriptEngine::ResolveBind(const std::string& name) const {
    std::vector<std::string> out, seen;
    resolveInto(Binds, bindIndex_, name, 0, seen, out);
    return out;
}

int32_t TScriptEngine::BindUID(const std::string& name) const {
    const std::vector<std::string> values = ResolveBind(name);
    if (values.empty()) return -1;
    return StrToIntSafe(values.front(), true, 0);
}

int32_t TScriptEngine::ParseUnitKind(const std::string& text, bool& error) {
    int32_t kind = -1;
    if (IsNumeric(text))
        kind = StrToIntSafe(text, true, -1);
    else if (plat::sameText(text, "LAND"))
        kind = 0;
    else if (plat::sameText(text, "NAV"))
        kind = 2;
    error = kind < 0 || kind > 2;
    if (error) Report({"=> SetKind command, failed to recognize this kind: ", text});
    return kind;
}

TFaction* TScriptEngine::FactionByTag(const std::string& tag) const {
    if (!Owner || !Owner->Factions) return nullptr;
    return Owner->Factions->GetFactionByTagAnyCase(plat::trimView(tag));
}

int32_t TScriptEngine::SelectedRegionUID() const {
    return selectedRegion_ ? selectedRegion_->UID : -1;
}

namespace {
struct GameEngineSlot : TGameSim::TScriptSlot {
    explicit GameEngineSlot(TGameSim* game) : engine(game) {}
    TScriptEngine engine;
};
}  // namespace

TScriptEngine& GameScriptEngine(TGameSim& game) {
    if (!game.ScriptSlot) game.ScriptSlot = std::make_unique<GameEngineSlot>(&game);
    return static_cast<GameEngineSlot&>(*game.ScriptSlot).engine;
}

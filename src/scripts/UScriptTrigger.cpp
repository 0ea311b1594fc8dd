// Named events: one event of an event file, copied out, its tags replaced,
// run in a short-lived engine in the triggered mode. Hazards, region
// decisions, structures, diplomatic objects and research items all come
// here through the definitions' script service.
#include <exception>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "factions/UFaction.h"
#include "factions/URegionSelectService.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UScriptService.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

// ---------------------------------------------------------------------------
// The event files, read once: a turn triggers hundreds of events from a few
// files. An entry is used again while the file keeps its size and time.

struct BadStart {
    int32_t line;
    int32_t found;
};

struct EventFile {
    int64_t size = -1;
    int64_t time = -1;
    std::vector<std::string> lines;
    // Upper-cased event name -> its first StartEvent line.
    std::unordered_map<std::string, int32_t> starts;
    // StartEvent lines without seven parameters, in file order: a search
    // passing them logs each.
    std::vector<BadStart> badStarts;
};

struct EventFileCache {
    std::map<std::string, EventFile> files;
    int64_t bytes = 0;
    // Counts the entries dropped: a pointer to an entry taken before the
    // count last changed may dangle.
    uint64_t drops = 0;
};

int64_t linesBytes(const std::vector<std::string>& lines) {
    int64_t n = 0;
    for (const std::string& l : lines) n += static_cast<int64_t>(l.size()) + 2;
    return n;
}

bool isStartEventLine(const std::string& line, plat::TStringList& params) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    if (!plat::sameText(plat::trimView(std::string_view(line).substr(0, eq)), "StartEvent"))
        return false;
    params = SplitScriptParams(line.substr(eq + 1));
    return true;
}

// The file's entry, read or read again; nullptr when it cannot be read or
// passes the prepared-text bound.
const EventFile* eventFile(const std::string& path) {
    EventFileCache& cache = plat::Global<EventFileCache>();
    const int64_t size = plat::fileSize(path);
    const int64_t time = plat::fileTimeNs(path);
    auto it = cache.files.find(path);
    if (it != cache.files.end() && it->second.size == size && it->second.time == time)
        return &it->second;
    if (it != cache.files.end()) {
        cache.bytes -= linesBytes(it->second.lines);
        cache.files.erase(it);
        ++cache.drops;
    }
    if (size > TScriptEngine::MaxPreparedBytes) {
        AddToLog({"TScriptEngine.LoadEventFromFile", "Event file too large:", path, size}, lsError,
                 loPadFirst, MainChannel);
        return nullptr;
    }
    plat::TStringList text;
    if (!text.LoadFromFile(path)) return nullptr;
    if (text.Count() > TScriptEngine::MaxPreparedLines) {
        AddToLog({"TScriptEngine.LoadEventFromFile", "Event file too large:", path, text.Count(),
                  "lines"},
                 lsError, loPadFirst, MainChannel);
        return nullptr;
    }
    // The files kept stay within the prepared-text bound together.
    const int64_t bytes = linesBytes(text.Lines());
    if (cache.bytes + bytes > TScriptEngine::MaxPreparedBytes) {
        cache.files.clear();
        cache.bytes = 0;
        ++cache.drops;
    }
    EventFile entry;
    entry.size = size;
    entry.time = time;
    entry.lines = std::move(text.Lines());
    plat::TStringList params;
    for (size_t i = 0; i < entry.lines.size(); ++i) {
        if (!isStartEventLine(entry.lines[i], params)) continue;
        if (params.Count() != 7) {
            entry.badStarts.push_back({static_cast<int32_t>(i), params.Count()});
            continue;
        }
        entry.starts.try_emplace(plat::asciiUpper(params[0]), static_cast<int32_t>(i));
    }
    cache.bytes += bytes;
    return &cache.files.emplace(path, std::move(entry)).first->second;
}

// A name of an event file as data gives it: no way out of the Events tree.
bool safeEventFileName(const std::string& name) {
    if (name.empty() || plat::isSeparator(name[0]) || name.find(':') != std::string::npos)
        return false;
    std::string part;
    for (char c : name + "\\") {
        if (plat::isSeparator(c)) {
            if (part == "..") return false;
            part.clear();
        } else {
            part += c;
        }
    }
    return true;
}

std::string withoutFolderAndExtension(const std::string& name) {
    size_t cut = name.find_last_of("\\/");
    std::string base = cut == std::string::npos ? name : name.substr(cut + 1);
    const size_t dot = base.find_last_of('.');
    if (dot != std::string::npos) base.resize(dot);
    return base;
}

// Triggered runs nest (an effect event completing another research item):
// the depth is bounded.
constexpr int MaxTriggerDepth = 8;
struct TriggerDepth {
    int depth = 0;
};

// The open batch of runs (TScriptTriggerBatch): the event files found, by
// the name the data gives ("" when there is none), and the events
// prepared, by file, event, tags and the acting faction's tags. Nothing a
// run does changes an event file, an include or an alias, so a prepared
// event stays right until the batch closes.
struct TriggerBatch {
    int depth = 0;
    std::unordered_map<std::string, std::string> paths;
    struct Prepared {
        std::vector<std::string> lines;
        std::vector<TScriptEngine::TSplitLine> split;
        // Where the lines came from, and what their preparation refused.
        TIncludeTrace source;
        // The lines and their origins are lent to the engine running them
        // (swapped in, swapped back after the run), not copied for each run;
        // a run nested in it that wants the same event prepares its own.
        bool lent = false;
    };
    std::unordered_map<std::string, Prepared> prepared;
    // The event files looked at, by path: each is checked on disk once a
    // batch (three look-ups of the file each time otherwise), its entry
    // taken again only when the cache dropped entries since.
    struct SeenFile {
        const EventFile* file = nullptr;
        uint64_t drops = 0;
    };
    std::unordered_map<std::string, SeenFile> files;
    // The engine the definitions' runs take in turn while the batch is
    // open, set back before each run (ResetForNextRun); a run triggered
    // from inside one of them gets an engine of its own.
    std::unique_ptr<TScriptEngine> engine;
    bool engineBusy = false;
    // The look-up key of the run being prepared, built in place.
    std::string key;
    // The tags and the report name of the run the engine is lent to.
    TTagPairs tags;
    std::string report;
    // The report file name the run is parsed under, busy while it runs.
    std::string reportFile;
    bool reportFileBusy = false;
};

// The event file named as data names it, within the Events tree; "" when
// there is none. While a batch is open the answer is the batch's own,
// kept until it closes; otherwise it is `own`.
const std::string& findEventFile(const std::string& scriptFile, std::string& own) {
    TriggerBatch& batch = plat::Global<TriggerBatch>();
    if (batch.depth > 0)
        if (const auto it = batch.paths.find(scriptFile); it != batch.paths.end())
            return it->second;
    const std::string folder = GlobVar().EventsPath + "\\";
    std::string path;
    if (safeEventFileName(scriptFile)) {
        path = plat::resolvePath(folder + withoutFolderAndExtension(scriptFile) + ".sct");
        if (!plat::fileExists(path)) path = plat::resolvePath(folder + scriptFile + ".sct");
    }
    if (!path.empty() && !plat::fileExists(path)) path.clear();
    if (batch.depth > 0) return batch.paths.emplace(scriptFile, std::move(path)).first->second;
    own = std::move(path);
    return own;
}

// The event file's entry (nullptr when it does not exist or cannot be
// read), looked at on disk once while a batch is open.
const EventFile* eventFileOnce(const std::string& path) {
    const auto look = [&]() { return plat::fileExists(path) ? eventFile(path) : nullptr; };
    TriggerBatch& batch = plat::Global<TriggerBatch>();
    if (batch.depth == 0) return look();
    const EventFileCache& cache = plat::Global<EventFileCache>();
    const auto [it, added] = batch.files.try_emplace(path);
    if (added || it->second.drops != cache.drops) {
        it->second.file = look();
        it->second.drops = cache.drops;
    }
    return it->second.file;
}

void openBatch() {
    ++plat::Global<TriggerBatch>().depth;
    OpenReportBatch();
}

void closeBatch() {
    TriggerBatch& batch = plat::Global<TriggerBatch>();
    if (batch.depth == 0) return;
    if (--batch.depth == 0) {
        batch.paths.clear();
        batch.prepared.clear();
        batch.files.clear();
        batch.engine.reset();
    }
    CloseReportBatch();
}

}  // namespace

void ClearEventFileCache() {
    EventFileCache& cache = plat::Global<EventFileCache>();
    cache.files.clear();
    cache.bytes = 0;
    ++cache.drops;
}

std::string ScriptReportFileName(const std::string& text) {
    std::string out = text;
    MakeScriptReportFileName(out);
    return out;
}

void MakeScriptReportFileName(std::string& text, size_t from) {
    for (size_t i = from; i < text.size(); ++i)
        if (char& c = text[i]; plat::isSeparator(c) || c == ':' || c == '*' || c == '?') c = '_';
    // Leading dots would make a hidden file or a way up.
    for (size_t i = from; i < text.size() && text[i] == '.'; ++i) text[i] = '_';
}

bool TScriptEngine::LoadEventFromFile(const std::string& eventName, const std::string& path) {
    ScriptLines.Clear();
    const EventFile* file = eventFileOnce(path);
    if (!file) return false;
    const auto hit = file->starts.find(plat::asciiUpper(eventName));
    const int32_t at = hit == file->starts.end() ? -1 : hit->second;
    // The lines a search from the top passes on its way.
    for (const BadStart& b : file->badStarts) {
        if (at >= 0 && b.line > at) break;
        AddToLog({"TScriptEngine.LoadEventFromFile",
                  "Start event command with erroneous number of params, found:", b.found,
                  "File:", path, "Line:", b.line},
                 lsWarning, loPadFirst, MainChannel);
    }
    if (at < 0) return false;
    auto& out = ScriptLines.Lines();
    for (size_t i = static_cast<size_t>(at); i < file->lines.size(); ++i) {
        out.push_back(file->lines[i]);
        if (plat::sameText(file->lines[i], "EndEvent")) {
            scriptFile_ = path;
            scriptFirstLine_ = at;
            return true;
        }
    }
    ScriptLines.Clear();
    AddToLog({"TScriptEngine.LoadEventFromFile", "\"StartEvent\" was found but no \"EndEvent\"",
              "File:", path, "Event:", eventName},
             lsWarning, loPadFirst, MainChannel);
    return false;
}

void TScriptEngine::ReplaceTag(const std::string& tag, const std::string& replacement) {
    if (tag.empty()) return;
    for (std::string& line : ScriptLines.Lines()) {
        // The search goes on after the inserted text, so a replacement that
        // holds its own tag ends.
        size_t at = line.find(tag);
        while (at != std::string::npos) {
            line.replace(at, tag.size(), replacement);
            at = line.find(tag, at + replacement.size());
        }
    }
}

void TScriptEngine::addNativeTagCopies() {
    if (!CurrentFaction) return;
    const std::string own = CurrentFaction->GetTag();
    const std::string marker = "_" + own + "_";
    const std::string native = CurrentFaction->GetNativeTag();
    size_t count = 0;
    for (char c : native) count += c == '|';
    if (!native.empty() && native.back() != '|') ++count;
    // Runs of "|" count as one when the fields are taken: the last fields
    // may be empty.
    std::vector<std::string> fields = SplitFieldsMerged(native, '|');
    fields.resize(count);
    std::vector<std::string> out;
    for (const std::string& line : ScriptLines.Lines()) {
        out.push_back(line);
        const size_t at = line.find(marker);
        if (at == std::string::npos) continue;
        const std::string upper = plat::asciiUpper(line);
        if (upper.find("CHANGEUNITPOOL") == std::string::npos &&
            upper.find("CHANGEUNITTYPE") == std::string::npos)
            continue;
        // Each copy goes directly after the line: they follow it in the
        // reverse order of the fields.
        const size_t first = out.size();
        for (const std::string& f : fields) {
            if (f == own) continue;
            std::string copy = line;
            copy.replace(at, marker.size(), "_" + f + "_");
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(first), std::move(copy));
        }
    }
    ScriptLines.Lines() = std::move(out);
}

bool TScriptEngine::TriggerEvent(const std::string& scriptFile, const std::string& eventName,
                                 const TTagPairs& tags, const std::string& reportName) {
    int step = 10;
    TriggerDepth& depth = plat::Global<TriggerDepth>();
    if (depth.depth >= MaxTriggerDepth) {
        AddToLog({"TScriptEngine.TriggerEvent", "Triggered events nested too deep, refused:",
                  eventName, "in", scriptFile, "depth", depth.depth},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    ++depth.depth;
    struct Leave {
        TriggerDepth& d;
        ~Leave() { --d.depth; }
    } leave{depth};
    try {
        step = 20;
        if (scriptFile.empty() || eventName.empty()) return false;
        std::string ownPath;
        const std::string& path = findEventFile(scriptFile, ownPath);
        if (path.empty()) {
            AddToLog({"TScriptEngine.TriggerEvent", "Cannot find event file:", scriptFile}, lsInfo,
                     loPadFirst, MainChannel);
            return false;
        }
        const std::string_view name = plat::trimView(eventName);
        linesPrepared_ = false;
        splitLines_ = nullptr;
        TriggerBatch& batch = plat::Global<TriggerBatch>();
        // The prepared entry whose lines this run borrows; given back
        // however the run ends.
        TriggerBatch::Prepared* lent = nullptr;
        const auto lendLines = [this](TriggerBatch::Prepared& entry) {
            std::swap(ScriptLines.Lines(), entry.lines);
            std::swap(source_, entry.source);
            entry.lent = !entry.lent;
        };
        // After the run the engine holds no lines: they went back to the
        // batch (and the engine's empty list is what the entry lends next).
        struct GiveBack {
            TriggerBatch::Prepared*& entry;
            const decltype(lendLines)& swap;
            plat::TStringList& lines;
            ~GiveBack() {
                if (!entry) return;
                swap(*entry);
                lines.Clear();
            }
        } giveBack{lent, lendLines, ScriptLines};
        // Read only before the run below, which may trigger runs of its own.
        std::string& key = batch.key;
        if (batch.depth > 0) {
            // Fields joined with a character no line of text holds, in one
            // string built in place (thousands of runs a batch).
            const auto field = [&key](std::string_view text) {
                key += '\0';
                key += text;
            };
            key.reserve(path.size() + name.size() + 64);
            key = path;
            field(name);
            for (size_t i = path.size() + 1; i < key.size(); ++i)
                key[i] = plat::asciiUpperChar(key[i]);
            for (const TTagPair& t : tags) {
                field(t.Tag);
                field(t.Replacement);
            }
            if (CurrentFaction) {
                field(CurrentFaction->GetTag());
                field(CurrentFaction->GetNativeTag());
            }
            // An entry lent to the run around this one (an event that
            // triggers itself) is prepared again below.
            if (const auto it = batch.prepared.find(key);
                it != batch.prepared.end() && !it->second.lent) {
                lent = &it->second;
                lendLines(*lent);
                splitLines_ = &lent->split;
                linesPrepared_ = true;
            }
        }
        if (!linesPrepared_) {
            if (!LoadEventFromFile(std::string(name), path)) {
                AddToLog(
                    {"TScriptEngine.TriggerEvent",
                     "This event not found while triggering a specific script", path, eventName},
                    lsInfo, loPadFirst, MainChannel);
                return false;
            }
            for (const TTagPair& t : tags) ReplaceTag(t.Tag, t.Replacement);
            addNativeTagCopies();
            if (batch.depth > 0) {
                prepareLines(TriggeredMode);
                linesPrepared_ = true;
                const auto& lines = ScriptLines.Lines();
                splitLines_ =
                    &batch.prepared
                         .emplace(key,
                                  TriggerBatch::Prepared{lines, SplitPreparedLines(lines), source_})
                         .first->second.split;
            }
        }
        if (batch.depth > 0 && !batch.reportFileBusy) {
            // The report's file name too is built in a buffer kept for the
            // batch; a run nested in this one builds its own.
            batch.reportFile.assign(reportName);
            batch.reportFile += ".txt";
            batch.reportFileBusy = true;
            struct Release {
                bool& busy;
                ~Release() { busy = false; }
            } release{batch.reportFileBusy};
            Parse(batch.reportFile);
        } else {
            Parse(reportName + ".txt");
        }
        return EventFired;
    } catch (const std::exception& e) {
        AddToLog({"TScriptEngine.TriggerEvent", "Exception caught:", e.what(), "DebugStep:", step},
                 lsError, loPadFirst, MainChannel);
    }
    return false;
}

namespace {

// The definitions' one way into the scripts: the faction that acts, the
// "*FacTag*" and "XXX" tags replaced by its tag (and the caller's other
// pairs), the report named after it and the definition, then the event in
// an engine of its own.
bool triggerDefinitionScript(const TDefScriptRun& run) {
    int step = 0;
    try {
        step = 20;
        TFaction* faction = run.Faction;
        if (!faction && !run.OwnFactionTag.empty() && run.Game && run.Game->Factions)
            faction = run.Game->Factions->GetFactionByTag(run.OwnFactionTag, false);
        if (!faction && run.Group) faction = run.Group->GetFaction();
        if (!faction) throw std::runtime_error("no faction to act for");

        // A new engine for each run, or the open batch's set back as new:
        // the selections hold while the event runs and no longer.
        TriggerBatch& batch = plat::Global<TriggerBatch>();
        std::unique_ptr<TScriptEngine> own;
        TScriptEngine* taken = nullptr;
        if (batch.depth > 0 && !batch.engineBusy) {
            if (batch.engine && batch.engine->Owner == run.Game)
                batch.engine->ResetForNextRun();
            else
                batch.engine = std::make_unique<TScriptEngine>(run.Game);
            taken = batch.engine.get();
            batch.engineBusy = true;
        } else {
            own = std::make_unique<TScriptEngine>(run.Game);
            taken = own.get();
        }
        struct Release {
            TriggerBatch& batch;
            bool shared;
            ~Release() {
                if (shared) batch.engineBusy = false;
            }
        } release{batch, !own};
        // The tags and the report's name, built where the lent engine's
        // runs build them run after run (a batch runs thousands): a run
        // triggered from inside one has buffers of its own.
        TTagPairs ownTags;
        std::string ownReport;
        TTagPairs& tags = own ? ownTags : batch.tags;
        std::string& report = own ? ownReport : batch.report;
        const std::string tag = faction->GetTag();
        tags.resize(2 + run.ExtraTags.size());
        tags[0].Tag = "*FacTag*";
        tags[0].Replacement = tag;
        tags[1].Tag = "XXX";
        tags[1].Replacement = tag;
        for (size_t i = 0; i < run.ExtraTags.size(); ++i) {
            tags[2 + i].Tag = run.ExtraTags[i].first;
            tags[2 + i].Replacement = run.ExtraTags[i].second;
        }
        {
            const std::string& folder = GlobVar().ResSctReportPath;
            report.assign(folder);
            report += '\\';
            const size_t name = report.size();
            report += tag;
            report += '_';
            report += run.ReportName;
            MakeScriptReportFileName(report, name);
        }
        TScriptEngine& engine = *taken;
        engine.CurrentFaction = faction;
        const bool onMap = run.RegionUID >= 0 && run.RegionUID < RegionDefs().Count();
        engine.SetSelectedRegion(onMap ? faction->Regions.Fetch(run.RegionUID, true) : nullptr);
        engine.CurrentGroup = run.Group;
        engine.TriggeredMode = true;
        const bool fired = engine.TriggerEvent(run.ScriptFile, run.EventName, tags, report);
        engine.TriggeredMode = false;
        return fired;
    } catch (const std::exception& e) {
        AddToLog({run.Caller, "Exception caught:", e.what(), "DebugStep:", step}, lsError,
                 loPadFirst, MainChannel);
    }
    return false;
}

}  // namespace

namespace {

// The selector for a faction raising a unit: an engine of its own, so no
// script's selections are touched; loyalty and control are tested as a
// builder must.
int32_t selectBuildRegion(TFaction& faction, int32_t areaUID, const std::string& criteria) {
    TScriptEngine engine(faction.Game ? faction.Game : GameSim());
    engine.CurrentFaction = &faction;
    plat::TStringList params;
    params.Add(std::to_string(areaUID));
    for (const std::string& option : SplitFieldsMerged(criteria, ';')) params.Add(option);
    engine.SelectRegInArea(params, true, true);
    return engine.SelectedRegionUID();
}

}  // namespace

void InstallScriptService() {
    ScriptService().TriggerScript = triggerDefinitionScript;
    ScriptService().OpenBatch = openBatch;
    ScriptService().CloseBatch = closeBatch;
    RegionSelectService().SelectRegInArea = selectBuildRegion;
}

/*
 * Reads definition files into a list, one object per file, and answers look-ups by index and by
 * name. ScanFiles drives the load: it caches a file in the parser, has AcceptUID vet its UID, lets
 * the list's body reader fill the object through TDefFile, and hands the result to Add. The UID
 * set, the load figures and the lazily built name index are shared state that StartScan, Add and
 * SortByUID keep in step with the items. The numbering check expects a list already sorted by UID.
 */
#include "gamedb/UDefList.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UProfiler.h"
#include "platform/App.h"
#include "platform/Text.h"
#include "settings/USettings.h"

int DefCheckSeverity() {
    return Settings().FullDebug ? 2 : 0;
}

// ---------------------------------------------------------------------------
// TDefFile

bool TDefFile::Has(const std::string& key) const {
    return TFileParser::KeyExists(path_, key);
}

std::string TDefFile::Text(const std::string& key, const std::string& defaultValue) const {
    return TFileParser::ReadValue(path_, key, defaultValue, false);
}

std::string TDefFile::TextCut(const std::string& key, const std::string& defaultValue) const {
    return TFileParser::ReadValue(path_, key, defaultValue, true);
}

int32_t TDefFile::Int(const std::string& key, int32_t defaultValue) const {
    int32_t value = defaultValue;
    // The default is assigned again because the parsed value is not to be used after a failure. A
    // text that parses to the NoValue marker itself counts as bad too.
    if (!StrToIntChecked(Text(key), value, defaultValue) || value == NoValue) value = defaultValue;
    return value;
}

int32_t TDefFile::IntRequired(const std::string& key, int32_t fallback) const {
    int32_t value = NoValue;
    if (!StrToIntChecked(Text(key), value, NoValue) || value == NoValue) {
        LogBadValue(key);
        return fallback;
    }
    return value;
}

bool TDefFile::Flag(const std::string& key, const std::string& defaultValue,
                    bool cutComments) const {
    // With "1 // on" in the file, the flag is on only when comments are cut; otherwise the whole
    // text is compared and gives off.
    return StrToBoolean(cutComments ? TextCut(key, defaultValue) : Text(key, defaultValue));
}

uint32_t TDefFile::Color(const std::string& key, const std::string& defaultValue) const {
    return ParseColor(Text(key, defaultValue));
}

bool TDefFile::Record(const std::string& startTag, const std::string& endTag,
                      plat::TStringList& out) const {
    out.Clear();
    return TFileParser::ReadFileRecord(path_, startTag, endTag, 0, out);
}

void TDefFile::LogBadValue(const std::string& key) const {
    AddToLog({rules_.LoadTag, rules_.BadValueMessage, path_, key}, DefCheckSeverity(), loPadFirst,
             MainChannel);
}

// ---------------------------------------------------------------------------
// TDefRecord

namespace {

// The value part of a trimmed key line as the parser's list look-up reads
// it: blanks, then "=" characters, then blanks removed from its start.
std::string valueAfterKey(const std::string& line, size_t keyLength) {
    // Order matters: for "Size == 5" and key length 4 this skips the blank, both "=" and the next
    // blank, and gives "5". For "Size = = 5" it stops at the second "=", which stays in the value.
    size_t p = keyLength;
    while (p < line.size() && line[p] == ' ') ++p;
    while (p < line.size() && line[p] == '=') ++p;
    while (p < line.size() && line[p] == ' ') ++p;
    return line.substr(p);
}

}  // namespace

// Keeps a reference to the file for logging, so the file must outlive the record. Lines without
// "=", such as the tags, are not indexed but still count in LineCount.
TDefRecord::TDefRecord(const TDefFile& file, const plat::TStringList& lines)
    : file_(file), lineCount_(lines.Count()) {
    for (const std::string& raw : lines.Lines()) {
        size_t eq = raw.find('=');
        if (eq == std::string::npos) continue;
        std::string line = plat::trim(raw);
        // The line is already trimmed, so the key starts at position 0 and its length is also the
        // offset where the value part begins. "  Size = 10" gives key "SIZE", length 4 and value
        // "10".
        std::string key = plat::asciiUpper(plat::trim(line.substr(0, line.find('='))));
        if (key.empty()) continue;
        // emplace leaves an existing entry alone, which is what makes the first line of a repeated
        // key win.
        values_.emplace(key, valueAfterKey(line, key.size()));
    }
}

// Returns a pointer so that callers can tell an absent key (nullptr) from one with an empty value.
// It points into values_, which does not change after construction.
const std::string* TDefRecord::find(const std::string& key) const {
    auto it = values_.find(plat::asciiUpper(plat::trim(key)));
    return it == values_.end() ? nullptr : &it->second;
}

bool TDefRecord::Has(const std::string& key) const {
    return find(key) != nullptr;
}

std::string TDefRecord::Text(const std::string& key, const std::string& defaultValue) const {
    const std::string* v = find(key);
    return v ? *v : defaultValue;
}

int32_t TDefRecord::Int(const std::string& key, int32_t defaultValue) const {
    int32_t value = defaultValue;
    if (!StrToIntChecked(Text(key), value, defaultValue) || value == NoValue) value = defaultValue;
    return value;
}

int32_t TDefRecord::IntChecked(const std::string& key, int32_t defaultValue) const {
    const std::string* v = find(key);
    if (!v) return defaultValue;
    int32_t value = NoValue;
    // Unlike Int, which falls back silently, a key that is present with an empty or malformed
    // value is logged here.
    if (!StrToIntChecked(*v, value, NoValue) || value == NoValue) {
        file_.LogBadValue(key);
        return defaultValue;
    }
    return value;
}

// ---------------------------------------------------------------------------
// TDefListBase

int32_t TDefListBase::Add(std::unique_ptr<TUIDObject> definition) {
    // The UID is read before the pointer is moved away, and it must be final by now: this set is
    // what AcceptUID consults for the files that follow.
    uids_.insert(definition->UID);
    nameIndexCount_ = -1;
    return TUIDObjectList::Add(std::move(definition));
}

int32_t TDefListBase::IndexOfName(const std::string& name) const {
    // Rebuilt on the first look-up after Add or SortByUID reset the count to -1, or when the
    // number of items has changed. A Name edited in place triggers no rebuild.
    if (nameIndexCount_ != Count()) {
        nameIndex_.clear();
        // Runs in ascending order, and emplace keeps the first entry, so definitions sharing a
        // name resolve to the lowest index.
        for (int32_t i = 0; i < Count(); ++i)
            nameIndex_.emplace(plat::asciiUpper(items_[static_cast<size_t>(i)]->Name), i);
        nameIndexCount_ = Count();
    }
    auto it = nameIndex_.find(plat::asciiUpper(name));
    return it == nameIndex_.end() ? -1 : it->second;
}

std::vector<std::string> TDefListBase::ListDefinitionFiles(const std::string& folder) const {
    // An empty string and one made only of separators, such as "//", both give npos here.
    if (folder.find_first_not_of("\\/") == std::string::npos) {
        AddToLog({rules_->LoadTag, "No definitions folder given:", "\"" + folder + "\""}, lsError,
                 loPadFirst, MainChannel);
        return {};
    }
    plat::TStringList files;
    files.SetText(GetFileList(folder + "\\*." + rules_->Extension, true));
    std::vector<std::string> out;
    // Empty lines are dropped so that they do not count as files in the load figures.
    for (const std::string& f : files.Lines())
        if (!f.empty()) out.push_back(f);
    return out;
}

int32_t TDefListBase::ScanFolder(const std::string& folder, const TFactory& make,
                                 const TBodyReader& body) {
    ProfilerStart(DefLoadProfilerSlot);
    return ScanFiles(ListDefinitionFiles(folder), make, body);
}

void TDefListBase::StartScan(int32_t files) {
    stats_ = TDefLoadStats{};
    stats_.FileCount = files;
    uids_.clear();
    // The scan adds to whatever the list already holds, so existing definitions must count as
    // taken UIDs too.
    for (const auto& item : items_) uids_.insert(item->UID);
}

bool TDefListBase::AcceptUID(const std::string& uidText, const std::string& path, int32_t& uid) {
    const TDefListRules& r = *rules_;
    uid = NoValue;
    if (!StrToIntChecked(uidText, uid, NoValue) || uid < 0) {
        // A UID is a list position: a file without a usable one would sort
        // before every other definition and shift them all.
        AddToLog({r.LoadTag, r.BadUIDMessage, path},
                 r.Pattern == TDefPattern::Early ? 3 : DefCheckSeverity(), loPadFirst, MainChannel);
        return false;
    }
    // IsRedundant is called only for a UID already in the set, so a new one costs a single hash
    // look-up. The UID is not reserved here but in Add: if the body reader drops a file with UID
    // 3, a later file may still use 3.
    return uids_.count(uid) == 0 || !IsRedundant(uid, r.RedundantText);
}

void TDefListBase::LogScanException(const char* what, const std::string& path, int step) const {
    const TDefListRules& r = *rules_;
    AddToLog({r.ExceptionTag ? r.ExceptionTag : r.LoadTag, "Exception caught:", what,
              "DebugStep:", path, step},
             lsCritical, loPadFirst, MainChannel);
}

int32_t TDefListBase::ScanFiles(const std::vector<std::string>& files, const TFactory& make,
                                const TBodyReader& body) {
    const TDefListRules& r = *rules_;
    StartScan(static_cast<int32_t>(files.size()));
    // Declared outside the try block so that the handlers can name the file and the step reached:
    // 10 for loading, 20 for the UID, 40 for creating, reading and adding.
    std::string current;
    int step = 0;
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string& path = files[i];
            current = path;
            step = 10;
            // Each file is read from disk afresh; an unreadable one is
            // reported by the parser and skipped.
            TFileParser::ForgetCache();
            if (!TFileParser::PreLoad(path)) continue;
            TDefFile file(path, r, static_cast<int32_t>(i));

            step = 20;
            int32_t uid = -1;
            // Placed before the object is made, so a rejected file costs no construction and its
            // body reader never runs.
            if (r.ReadsUID && !AcceptUID(file.Text("UID"), path, uid)) continue;

            step = 40;
            std::unique_ptr<TUIDObject> def = make();
            // Set before the body reader so that it can use the UID, and again after it so that a
            // reader which overwrites the field cannot replace the accepted value.
            if (r.ReadsUID) def->UID = uid;
            if (!body(*def, file)) continue;
            if (r.ReadsUID) def->UID = uid;
            Add(std::move(def));
            ++stats_.LoadedCount;
        }
    } catch (const std::exception& e) {
        // An exception ends the whole scan, not just the current file. Definitions added before it
        // stay in the list and in the returned count.
        LogScanException(e.what(), current, step);
    } catch (...) {
        LogScanException("unknown exception", current, step);
    }
    // Reached after an exception as well, so the last file does not linger in the parser's cache.
    TFileParser::ForgetCache();
    return stats_.LoadedCount;
}

void TDefListBase::LogSummary() const {
    LogSummary(stats_.LoadedCount, stats_.FileCount);
}

void TDefListBase::LogSummary(int32_t loaded, int32_t files) const {
    const TDefListRules& r = *rules_;
    TLogValues values{std::string(r.LoadTag) + " ", loaded, r.LoadedText, files, r.FilesText};
    // Stopping the slot here means the time covers everything since it was started. Callers of
    // ScanFiles must start it themselves, since only ScanFolder does so.
    if (r.TimedSummary) {
        values.emplace_back(
            static_cast<long long>(ProfilerStop(DefLoadProfilerSlot, "", false) / 1000));
        values.emplace_back("ms");
    }
    AddToLog(values, lsInfo, loPadFirst, MainChannel);
}

void TDefListBase::SortByUID() {
    // Stable, so definitions with equal UIDs keep their load order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const std::unique_ptr<TUIDObject>& a,
                        const std::unique_ptr<TUIDObject>& b) { return a->UID < b->UID; });
    // Sorting moves items without changing Count(), so the name index would otherwise pass as
    // current and return old positions.
    nameIndexCount_ = -1;
}

// On a sorted list with UIDs 0, 1, 3, 4, index 2 is the first to differ, which is also the first
// missing UID. A report that returns true is then called for index 3 as well. An empty list
// passes.
bool TDefListBase::CheckNumbering(const TNumberingReport& report) {
    const TDefListRules& r = *rules_;
    stats_.NumberingOK = true;
    for (int32_t i = 0; i < Count(); ++i) {
        const TUIDObject& def = *items_[static_cast<size_t>(i)];
        if (def.UID == i) continue;
        stats_.NumberingOK = false;
        if (report) {
            if (!report(i, def)) break;
            continue;
        }
        AddToLog({r.LoadTag, r.IndexWord, i, r.DiscrepancyMessage}, lsCritical, loPadFirst,
                 MainChannel);
        break;
    }
    return stats_.NumberingOK;
}

void TDefListBase::TerminateOnFailedCheck(const char* tag) {
    AddToLog({tag, "Error(s) while checking datas, the application will now terminate."},
             lsCritical, loPadFirst, MainChannel);
    plat::RequestTerminate();
}

bool TDefListBase::LoadFolderUntyped(const std::string& folder, const TFactory& make,
                                     const TBodyReader& body) {
    ScanFolder(folder, make, body);
    // Logged before the sort, so a timed summary leaves out the sort and the check.
    LogSummary();
    SortByUID();
    // With the check switched off the result is true whatever was loaded, even nothing.
    if (!rules_->CheckNumbering) return true;
    return CheckNumbering();
}

// With five definitions, index 7 logs 7 and 4 and returns the first one. An empty list logs a
// maximum of -1 and returns nullptr, so callers must allow for that.
TUIDObject* TDefListBase::GetChecked(int32_t index) const {
    if (index >= 0 && index < Count()) return items_[static_cast<size_t>(index)].get();
    AddToLog({rules_->GetTag, rules_->RangeMessage, index, Count() - 1}, lsCritical, loPadFirst,
             MainChannel);
    return Count() > 0 ? items_[0].get() : nullptr;
}

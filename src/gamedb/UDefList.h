// Definition lists: the one loading shape of the static lists of the game
// database. Every list here derives from TDefList: terrains, abilities,
// structures, factions, AI agents, rulers, merchandises, ethnic groups and
// religions, faction attributes and their overrides, faction modifier sets,
// map hazards, region decisions, unit models and unit types, and, without
// the UID step, the map decorations. Most read their files through the
// common scan; the unit models read theirs in two passes (templates) and
// use the scan's pieces (AcceptUID, LogScanException, LogSummary,
// SortByUID, CheckNumbering, TerminateOnFailedCheck).
//
// The shape
// ---------
// - One folder of the module's game data per kind; every file with the
//   kind's extension, sub-folders included, holds one definition as
//   key = value lines. Files are read through the data-file parser: "$"
//   aliases replaced, keys without regard to case, each file read from disk
//   once into the parser's cache and looked up through its key index.
// - Each file's "UID" comes first. A UID that is not a whole number, or is
//   negative, skips the file with the list's bad-UID message (a UID is a
//   list position). A UID already loaded skips the file through
//   TUIDObjectList::IsRedundant's message; duplicates are found through a
//   UID set, not by scanning the list.
// - The list's own keys are read by the list's body reader (TDefFile
//   below). Integer keys that have no default and hold no whole number are
//   logged with the list's bad-value message and take the field's default
//   (never the no-value marker, which would overflow later arithmetic).
// - After the scan: a summary line ("<tag> ", count, <loaded text>, files,
//   <files text>, and for timed lists the milliseconds), the sort by UID,
//   and, for most lists, the numbering check that logs the list's
//   discrepancy message at the first index whose UID differs from the
//   index (lists with a message of their own, or that report every entry
//   out of place, pass a report). Every definition stays loaded either
//   way; the unit models and unit types then ask the program to end.
// - Afterwards a definition's UID is its index: Get (UID) reads it back,
//   IndexOfName / FindByName look a name up (without regard to case).
//
// Adding a list
// -------------
//     class TFooDef : public TUIDObject {          // defaults in the constructor
//     public: TFooDef() { UID = -1; Name = "InvalidString"; }  int32_t Size = 0; };
//
//     class TFooDefs : public TDefList<TFooDef> {
//     public:
//         static constexpr TDefListRules Rules{
//             .Extension = "foo", .LoadTag = "TFooDefs.LoadFromFile",
//             .LoadedText = " Foos loaded, from ", .FilesText = " Foo files.",
//             .GetTag = "TFooDefs.Get",
//             .RangeMessage = "Foo Index out of range (Index/MaxIndex):"};
//         explicit TFooDefs(const std::string& folder) : TDefList(Rules) {
//             LoadFromFile(folder);
//         }
//         void LoadFromFile(const std::string& folder) {
//             LoadFolder(folder, [](TFooDef& d, const TDefFile& f) {
//                 d.Name = f.Text("Name");
//                 d.Size = f.Int("Size", 10);           // default for a bad value too
//                 d.Kind = f.IntRequired("Kind", 0);    // logged when not a number
//                 return true;                          // false drops the file
//             });
//         }
//     };
//
// LoadFolder runs scan, summary, sort and numbering check in that order and
// returns whether the numbering held (post-load steps usually run only
// then). A list that orders the steps otherwise calls ScanFolder,
// LogSummary, SortByUID and CheckNumbering itself (the terrain list does).
// Get follows the common range rule (the range message, then the first
// definition); a list with its own rule declares its own Get.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/UGlobClasses.h"
#include "foundation/UProfiler.h"
#include "platform/StringList.h"

// Which generation of the loading rules a list follows: they differ in the
// severity of a bad UID (later: error with "FullDebug", else report; early:
// critical).
enum class TDefPattern : uint8_t { Later, Early };

// The profiler slot in which a list times its load.
inline constexpr int DefLoadProfilerSlot = psDefinitionLoad;

inline constexpr const char* DefaultDiscrepancyMessage =
    "Definitions structure has some discrepancies, make sure that 1 - the UID are numbered in "
    "sequence, 2 - Start from zero";
inline constexpr const char* DefaultBadValueMessage = "Incorrect Value for database object in file";

// The messages and switches of one list.
struct TDefListRules {
    const char* Extension = "";  // of the scan mask, without the dot
    // First value of every load message ("TMerchandises.LoadFromFile").
    const char* LoadTag = "";
    const char* BadUIDMessage = DefaultBadValueMessage;
    const char* BadValueMessage = DefaultBadValueMessage;
    TDefPattern Pattern = TDefPattern::Later;
    // Summary: LoadTag + " ", count, LoadedText, file count, FilesText.
    const char* LoadedText = " loaded, from ";
    const char* FilesText = " files.";
    bool CheckNumbering = true;
    const char* IndexWord = "Index:";
    const char* DiscrepancyMessage = DefaultDiscrepancyMessage;
    // Get out of range: GetTag, RangeMessage, index, Count - 1 (critical).
    const char* GetTag = "";
    const char* RangeMessage = "Index out of range (Index/MaxIndex):";
    const char* RedundantText = "";  // the text passed to IsRedundant
    // First value of the line that reports an exception of the scan;
    // nullptr: LoadTag.
    const char* ExceptionTag = nullptr;
    // The summary ends with the time since profiler slot 450 was started
    // (the scan of a folder starts it) in milliseconds and "ms".
    bool TimedSummary = false;
    // False for a list whose files need no UID of their own (the map
    // decorations): no UID is read or checked, every file's definition is
    // added, and the body reader sets the UID.
    bool ReadsUID = true;
};

// Severity of the checks that the option "FullDebug" raises: error when it
// is on, report when it is off.
int DefCheckSeverity();

// One definition file while its keys are read. Every look-up goes through
// the parser's cache, which holds this file from the scan on.
class TDefFile {
public:
    TDefFile(const std::string& path, const TDefListRules& rules, int32_t index = -1)
        : path_(path), rules_(rules), index_(index) {}

    const std::string& Path() const { return path_; }
    // The file's position in the list's file listing (-1 when not scanned).
    int32_t Index() const { return index_; }
    const TDefListRules& Rules() const { return rules_; }

    bool Has(const std::string& key) const;
    // The value as it stands (no comment cut); the default when absent.
    std::string Text(const std::string& key, const std::string& defaultValue = "") const;
    // The value before any "//" comment, trimmed.
    std::string TextCut(const std::string& key, const std::string& defaultValue = "") const;
    // A whole number; the default when absent, empty or not a number.
    int32_t Int(const std::string& key, int32_t defaultValue) const;
    // A key with no default of its own: a value that is not a whole number
    // (absent included) is logged with the list's bad-value message and
    // gives `fallback`.
    int32_t IntRequired(const std::string& key, int32_t fallback) const;
    // On exactly for "1"; the default text when the key is absent.
    bool Flag(const std::string& key, const std::string& defaultValue = "0",
              bool cutComments = false) const;
    // "r|g|b|a"; the default text when absent.
    uint32_t Color(const std::string& key, const std::string& defaultValue) const;
    // Copies the first record opened by startTag and closed by endTag (tags
    // included); false, with what was found, when there is none or it is
    // not closed.
    bool Record(const std::string& startTag, const std::string& endTag,
                plat::TStringList& out) const;
    // The list's bad-value line for the key: LoadTag, BadValueMessage, file
    // path, key.
    void LogBadValue(const std::string& key) const;

private:
    std::string path_;
    const TDefListRules& rules_;
    int32_t index_;
};

// The key = value lines of one record of a definition file, indexed once
// (the first line of a key wins, as the parser's list look-up reads).
class TDefRecord {
public:
    TDefRecord(const TDefFile& file, const plat::TStringList& lines);

    int32_t LineCount() const { return lineCount_; }
    bool Has(const std::string& key) const;
    std::string Text(const std::string& key, const std::string& defaultValue = "") const;
    // As TDefFile::Int.
    int32_t Int(const std::string& key, int32_t defaultValue) const;
    // Absent: the default. Present but not a whole number: logged through
    // the file, and the default.
    int32_t IntChecked(const std::string& key, int32_t defaultValue) const;

private:
    const std::string* find(const std::string& key) const;
    const TDefFile& file_;
    std::unordered_map<std::string, std::string> values_;  // upper-cased key -> value
    int32_t lineCount_ = 0;
};

// What the last load found.
struct TDefLoadStats {
    int32_t FileCount = 0;
    int32_t LoadedCount = 0;
    bool NumberingOK = true;
};

// The untyped part of every definition list.
class TDefListBase : public TUIDObjectList {
public:
    explicit TDefListBase(const TDefListRules& rules) : rules_(&rules) {}

    const TDefListRules& Rules() const { return *rules_; }
    const TDefLoadStats& LoadStats() const { return stats_; }

    // Appends a definition; returns its index.
    int32_t Add(std::unique_ptr<TUIDObject> definition);
    // The first definition whose Name equals the text without regard to
    // case: its index, -1 when none.
    int32_t IndexOfName(const std::string& name) const;

    // The files of the folder with the list's extension, sub-folders
    // included, in listing order. A list made before the module's folders
    // are known gets no folder: that is logged and nothing is listed (a
    // listing would start at the file system's root and not end).
    std::vector<std::string> ListDefinitionFiles(const std::string& folder) const;

protected:
    using TFactory = std::function<std::unique_ptr<TUIDObject>()>;
    using TBodyReader = std::function<bool(TUIDObject&, const TDefFile&)>;
    // Reports a definition whose UID is not its index; returns whether the
    // check goes on to the next index.
    using TNumberingReport = std::function<bool(int32_t index, const TUIDObject& definition)>;

    // Starts profiler slot 450, then reads every file of the folder: UID
    // checks, then the body reader. Returns the number of definitions added.
    int32_t ScanFolder(const std::string& folder, const TFactory& make, const TBodyReader& body);
    // The same over a listing made by the caller (the slot is the caller's).
    int32_t ScanFiles(const std::vector<std::string>& files, const TFactory& make,
                      const TBodyReader& body);
    // Resets the load figures and the UID index before a scan of `files`
    // files (ScanFiles does it; lists that read their files their own way
    // call it first).
    void StartScan(int32_t files);
    // The UID step of one file: the text must be a whole number of 0 or
    // more (else the bad-UID message, at the pattern's severity) and no
    // definition of the list may have it yet (else IsRedundant's message).
    // Lists that read their files their own way (the unit models) call it
    // for each file before they add its definition with Add.
    bool AcceptUID(const std::string& uidText, const std::string& path, int32_t& uid);
    // An exception that ended the scan: the tag, "Exception caught:", its
    // message, "DebugStep:", the file and the step (critical).
    void LogScanException(const char* what, const std::string& path, int step) const;
    void LogSummary() const;
    void LogSummary(int32_t loaded, int32_t files) const;
    void SortByUID();
    // The numbering check: the definition at index i must carry UID i. By
    // default the first index that differs gets the list's discrepancy
    // message and the check stops; a list with its own message passes
    // `report`. False when some index differs.
    bool CheckNumbering(const TNumberingReport& report = {});
    // A failed check that the program cannot go on from: the tag and
    // "Error(s) while checking datas, the application will now terminate."
    // (critical), then the request to end the program, which the drivers
    // honour after the step in progress.
    static void TerminateOnFailedCheck(const char* tag);
    // Scan, summary, sort and (when the rules ask) numbering check.
    bool LoadFolderUntyped(const std::string& folder, const TFactory& make,
                           const TBodyReader& body);
    // The common Get: the range message and the first definition (none
    // when empty).
    TUIDObject* GetChecked(int32_t index) const;

private:
    const TDefListRules* rules_;
    TDefLoadStats stats_;
    std::unordered_set<int32_t> uids_;  // of the definitions, while a scan runs
    mutable std::unordered_map<std::string, int32_t> nameIndex_;
    mutable int32_t nameIndexCount_ = -1;  // Count() when the index was built
};

template <class TDef>
class TDefList : public TDefListBase {
public:
    using TDefListBase::TDefListBase;

    // The definition at the index, nullptr outside the list (no log).
    TDef* At(int32_t index) const {
        return index >= 0 && index < Count() ? static_cast<TDef*>(Items(index)) : nullptr;
    }
    // The definition of a UID (= index), with the common range rule.
    TDef* Get(int32_t index) const { return static_cast<TDef*>(GetChecked(index)); }
    TDef* FindByName(const std::string& name) const { return At(IndexOfName(name)); }

protected:
    template <class Body>
    bool LoadFolder(const std::string& folder, Body&& body) {
        return LoadFolderUntyped(folder, &makeDefinition, wrap(std::forward<Body>(body)));
    }
    template <class Body>
    int32_t ScanFolder(const std::string& folder, Body&& body) {
        return TDefListBase::ScanFolder(folder, &makeDefinition, wrap(std::forward<Body>(body)));
    }
    template <class Body>
    int32_t ScanFiles(const std::vector<std::string>& files, Body&& body) {
        return TDefListBase::ScanFiles(files, &makeDefinition, wrap(std::forward<Body>(body)));
    }

private:
    static std::unique_ptr<TUIDObject> makeDefinition() { return std::make_unique<TDef>(); }
    template <class Body>
    static TBodyReader wrap(Body body) {
        return [body](TUIDObject& d, const TDefFile& f) -> bool {
            return body(static_cast<TDef&>(d), f);
        };
    }
};

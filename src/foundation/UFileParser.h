// The data-file parser every loader of module data reads through: one
// process-wide line cache holding the file read last (its "$" aliases
// already replaced), keys looked up without regard to case through an index
// built once per load, tagged records, single-key write-back, the alias and
// parse-variable tables and the expansion of include lines.
//
// TFileParser has no instances: its methods are static and work on
// process-wide state, created by InitFileParser and freed by FreeFileParser
// (which returns it to its start state). Main thread only.
//
// Typical loader:
//     if (TFileParser::KeyExists(file, "Name"))
//         name = TFileParser::ReadValue(file, "Name", "InvalidString", false);
// The first request loads the file; the following ones use the cache until
// another file is asked for (or ForceReload() is set).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/StringList.h"

using plat::TLineSpan;
using plat::TStringList;

// The owned value of one alias or parse variable.
struct TStrObject {
    std::string Value;
};

// A name table: names stored upper-case (ASCII), looked up without regard
// to case, kept in name order; the first definition of a name stays.
class TNameTable {
public:
    // Adds the (already upper-cased) name; false when the name is present
    // (its first value stays).
    bool Add(const std::string& upperName, const std::string& value);
    // Position of the name in name order, -1 when absent.
    int IndexOf(std::string_view upperName) const;
    // The value of the name (any letter case), nullptr when absent.
    const std::string* Find(std::string_view name) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    void Clear() { entries_.clear(); }
    // Entries in name order.
    const std::map<std::string, TStrObject, std::less<>>& Entries() const { return entries_; }

private:
    std::map<std::string, TStrObject, std::less<>> entries_;
};

// What an include expansion records when its caller asks: where each line
// came from, and the include lines it refused, so that a mistake in a
// script can be named by its file and line.
struct TIncludeTrace {
    // A line's file (an index into Files, -1 when unknown) and its index
    // in that file (0-based).
    struct TOrigin {
        int32_t File = -1;
        int32_t Line = -1;
        bool operator==(const TOrigin&) const = default;
    };
    // Every file read, once for each time it was included; the caller
    // enters the text's own file first.
    std::vector<std::string> Files;
    // For each entry of Files, the entry whose line included it (-1: none).
    std::vector<int32_t> Parents;
    // One origin for each line of the list being expanded, kept parallel
    // to it by the expansion.
    std::vector<TOrigin> Lines;
    // The include lines refused: the line's origin and what was wrong.
    struct TProblem {
        TOrigin At;
        std::string Text;
    };
    std::vector<TProblem> Problems;
    // The name of an origin's file ("" when unknown).
    const std::string& FileOf(const TOrigin& at) const;
};

// A problem found in an alias file while it was read: the file, the line
// (0-based) and what was wrong.
struct TAliasProblem {
    std::string File;
    int32_t Line = -1;
    std::string Text;
};

class TFileParser {
public:
    // ---- Process-wide switches --------------------------------------------
    // While true, PreLoad reloads even the file the cache already holds.
    static bool& ForceReload();
    // While true (the default), loaded lines get their "$" aliases replaced.
    static bool& AliasesEnabled();
    // While true (the default), a blank does not end an alias token.
    static bool& AliasIgnoresBlank();
    // Restores a switch when leaving a scope, also on an exception:
    //     TFileParser::FlagScope keep(TFileParser::AliasesEnabled(), false);
    class FlagScope {
    public:
        FlagScope(bool& flag, bool value) : flag_(flag), old_(flag) { flag_ = value; }
        ~FlagScope() { flag_ = old_; }
        FlagScope(const FlagScope&) = delete;
        FlagScope& operator=(const FlagScope&) = delete;

    private:
        bool& flag_;
        bool old_;
    };

    // ---- The line cache -----------------------------------------------------
    // The file whose lines the cache holds (exact text); empty at start.
    static const std::string& CachedFileName();
    // The cache index of the line the last ReadValue matched, -1 for none.
    static int LastFoundLine();

    // Makes the cache hold the file; true only when it loaded the file now.
    // A missing or unreadable file is logged once and leaves the cache empty
    // for that name (a later PreLoad of the same name retries quietly).
    static bool PreLoad(const std::string& file);
    // The cached lines themselves (no copy). Read-only: edit through
    // EditCache or SetCacheLine, so that the key index follows.
    static const TStringList& GetCache();
    // Runs `edit` on the cache itself; the key index is rebuilt afterwards
    // on demand. Keep no reference for edits after later look-ups.
    static void EditCache(const std::function<void(TStringList&)>& edit);
    // Replaces one cached line (an index outside the cache is ignored).
    static void SetCacheLine(int index, const std::string& text);
    // Makes the next PreLoad read the file again.
    static void ForgetCache();

    // ---- Keys and values ------------------------------------------------------
    // True when the file has a line whose key (trimmed text before the first
    // "=") equals the key without regard to case; the key is not trimmed.
    static bool KeyExists(const std::string& file, const std::string& key);
    // The value of the first line of the key, or the default. With
    // cutComments the value ends before its first "//".
    static std::string ReadValue(const std::string& file, const std::string& key,
                                 const std::string& defaultValue = std::string(),
                                 bool cutComments = false);
    // ReadValue, and the matched line index (-1 when none) in lineIndex.
    static std::string ReadValueAt(const std::string& file, const std::string& key,
                                   const std::string& defaultValue, bool cutComments,
                                   int& lineIndex);
    // The same look-up in a caller's list, without the cache. Lines holding
    // "=" are trimmed in place as they are examined.
    static std::string ReadListValue(TStringList& list, const std::string& key,
                                     const std::string& defaultValue);
    // The value when the single line is a key line of that key, else the
    // default (GetLineValue: empty default).
    static std::string ReadLineValue(const std::string& key, const std::string& line,
                                     const std::string& defaultValue);
    static std::string GetLineValue(const std::string& key, const std::string& line);
    // The value as an integer (quiet, 0 when absent or not a whole number).
    static int32_t ReadLineInt(const std::string& key, const std::string& line);
    // Trimmed text before the first "="; empty when the line has none.
    static std::string KeyOfLine(const std::string& line);
    // Trimmed text after the first "="; the whole trimmed line without "=".
    static std::string ValueOfLine(const std::string& line);
    // The value part after a matched key as ReadValue gives it: one blank,
    // one "=", one tab at a time stripped, until a round removes nothing.
    static std::string StripValueStart(std::string_view rest);
    // Where a "//" comment starts in a value, npos when none. The "//" of
    // an address ("https://...") starts no comment.
    static size_t CommentStart(std::string_view value);

    // Names under which other units know the line routines above.
    static std::string GetKey(const std::string& line) { return KeyOfLine(line); }
    static std::string GetValue(const std::string& line) { return ValueOfLine(line); }
    static std::string GetKeyValue(const std::string& key, const std::string& line,
                                   const std::string& defaultValue) {
        return ReadLineValue(key, line, defaultValue);
    }
    static std::string ReadLineStr(const std::string& key, const std::string& line) {
        return GetLineValue(key, line);
    }

    // ---- Records ("{Unit}" .. "{/Unit}") ------------------------------------
    // Copies record number `recordNumber` (0 = first), start and end lines
    // included, into `output`. Tags match as prefixes of the trimmed line,
    // without regard to case. forgetCache empties CachedFileName first.
    static bool ReadRecord(const TStringList& list, const std::string& startTag,
                           const std::string& endTag, int recordNumber, TStringList& output,
                           bool forgetCache = false);
    static bool ReadRecord(const TStringList& list, const std::string& startTag,
                           const std::string& endTag, int recordNumber, TStringList* output,
                           bool forgetCache = false);
    // Copies the next record at or after lineIndex; on success lineIndex is
    // left on the end line (step past it before the next call).
    static bool ReadNextRecord(const TStringList& list, const std::string& startTag,
                               const std::string& endTag, int& lineIndex, TStringList& output,
                               bool forgetCache = false);
    static bool ReadNextRecord(const TStringList& list, const std::string& startTag,
                               const std::string& endTag, int& lineIndex, TStringList* output,
                               bool forgetCache = false);
    // The same over line views, without a copy: the record's lines, empty
    // when no whole record follows (lineIndex then past the last line).
    static TLineSpan NextRecord(TLineSpan lines, std::string_view startTag, std::string_view endTag,
                                int& lineIndex);
    // PreLoad of the file, then ReadRecord on the cache.
    static bool ReadFileRecord(const std::string& file, const std::string& startTag,
                               const std::string& endTag, int recordNumber, TStringList& output);
    static bool ReadFileRecord(const std::string& file, const std::string& startTag,
                               const std::string& endTag, int recordNumber, TStringList* output);

    // ---- Write-back ---------------------------------------------------------
    // Writes one key into the file: replaces the first line of the key (its
    // line end kept), or appends the line, or creates the file; every other
    // byte stays as it was, and the file is replaced through a temporary
    // file. Returns the line index written, -1 (logged) when saving failed.
    static int WriteValue(const std::string& file, const std::string& key, const std::string& value,
                          bool indent = false);
    // Several keys in one pass and one replacement of the file, each as
    // WriteValue writes it (keys not in the file appended in the order
    // given); false (logged) when saving failed, the old file then intact.
    using TKeyValues = std::vector<std::pair<std::string, std::string>>;
    static bool WriteValues(const std::string& file, const TKeyValues& keyValues,
                            bool indent = false);
    // "  " when indented, the key padded to 15 characters, "  = ", the value.
    static std::string FormatKeyLine(const std::string& key, const std::string& value,
                                     bool indent = false);
    static std::string FormatKeyLineInt(const std::string& key, int32_t value, bool indent = false);

    // ---- Aliases and parse variables ----------------------------------------
    static constexpr const char* AliasPrefix = "$";
    // The most includes one ParseForIncludes call inserts.
    static constexpr int incMaxNumber = 128;
    // Bound on the token replacements of one line (a circular alias would
    // otherwise never finish); see ReplaceAliasesInLine.
    static constexpr int MaxAliasPassesBase = 1024;

    // Empties the alias table and loads every "*.ini" of the folder (no
    // sub-folders); returns the number of definitions handed to AddAlias.
    static int MakeAliases(const std::string& folder, const std::string& prefix = AliasPrefix);
    // Adds one alias (name upper-cased, one leading "$" dropped); a name
    // already present keeps its first value. Always false.
    static bool AddAlias(const std::string& name, const std::string& value);
    // The value of the alias; when absent, empty text if asked, else the
    // name as written without its leading "$".
    static std::string GetAlias(const std::string& name, bool emptyWhenAbsent = false);
    // The value of the alias (leading "$" ignored), nullptr when absent.
    static const std::string* FindAlias(std::string_view name);
    static int AliasCount();
    static void ClearAliases();
    // The mistakes MakeAliases found in the alias files it read last (each
    // also logged, with its file and line, as it was found).
    static const std::vector<TAliasProblem>& AliasProblems();

    static bool AddParseVar(const std::string& name, const std::string& value);
    // The value; when absent, empty text if asked, else "$" + NAME upper-cased.
    static std::string GetParseVar(const std::string& name, bool emptyWhenAbsent = false);
    static const std::string* FindParseVar(std::string_view name);
    static int ParseVarCount();
    static void ClearParseVars();

    // Replaces the "$" tokens of the line's value part one after the other
    // (a replacement is scanned again); true when any token was replaced.
    // A token ends at the nearer of ";" and "|" (they separate alike), or at
    // a blank while blanks end names and no "|" follows, or at the end.
    // A line that would need more than MaxAliasPassesBase + 16 passes per
    // "$" of the original value, or that grows out of bounds, is left as it
    // stands then and logged.
    static bool ReplaceAliasesInLine(std::string& line, const std::string& prefix = AliasPrefix);
    static bool ReplaceAliasesInList(TStringList& list, const std::string& prefix = AliasPrefix);
    // "$" put in front unless present, then replaced; empty gives empty.
    static std::string ResolveAlias(const std::string& text);
    // Reads the key into target (unless target holds text and overwrite is
    // off) and records it as a parse variable; true when the key was found.
    static bool ReadStringVar(const std::string& file, const std::string& key, bool overwrite,
                              std::string& target);

    // ---- Includes -------------------------------------------------------------
    // Replaces every line holding `marker` that names exactly one file below
    // `folder` (sub-folders too when asked) by that file's lines followed by
    // an empty line, included files' own include lines too, up to
    // incMaxNumber includes. Names leading outside the folder and absolute
    // names are refused. Returns the number of includes inserted.
    //
    // With a trace (its Lines parallel to `lines`), the origins follow the
    // lines, and an include line that is refused gives way to an empty line
    // and a problem of the trace: a name leading outside the folder or
    // absolute, a file that includes itself through its own includes, and a
    // line that is only a file name (no "=", no comment mark) naming no
    // file or several.
    static int ParseForIncludes(TStringList& lines, const std::string& folder,
                                const std::string& marker, bool searchSubFolders,
                                TIncludeTrace* trace = nullptr);

private:
    // The one writer behind WriteValue and WriteValues: the line index of
    // each key given, in the order given.
    static bool writeKeyLines(const std::string& file, const TKeyValues& keyValues, bool indent,
                              std::vector<int>& lineIndexes);
};

// Creates the parser's state and loads the alias files of the module
// (GlobVar().AliasesPath). Run once at start-up, after the log channels.
void InitFileParser();
// Frees the cache and both tables.
void FreeFileParser();

// The same operations under their unprefixed names.
inline std::string ReadValue(const std::string& file, const std::string& key,
                             const std::string& defaultValue = std::string(),
                             bool cutComments = false) {
    return TFileParser::ReadValue(file, key, defaultValue, cutComments);
}
inline std::string ReadListValue(TStringList& list, const std::string& key,
                                 const std::string& defaultValue) {
    return TFileParser::ReadListValue(list, key, defaultValue);
}
inline int WriteValue(const std::string& file, const std::string& key, const std::string& value,
                      bool indent = false) {
    return TFileParser::WriteValue(file, key, value, indent);
}

#include "foundation/UFileParser.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

inline bool isBlankByte(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// The trimmed extent [b, e) of s[from, to).
inline void trimSpan(std::string_view s, size_t& b, size_t& e) {
    while (b < e && isBlankByte(s[b])) ++b;
    while (e > b && isBlankByte(s[e - 1])) --e;
}

inline uint32_t hashFolded(const char* p, size_t n) {
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < n; ++i) {
        h ^= static_cast<unsigned char>(plat::asciiUpperChar(p[i]));
        h *= 16777619u;
    }
    return h;
}

inline bool equalFolded(const char* a, const char* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (plat::asciiUpperChar(a[i]) != plat::asciiUpperChar(b[i])) return false;
    return true;
}

// True when the trimmed line begins with the (upper-cased) tag, letters
// compared without regard to case.
bool beginsWithTag(const std::string& line, const std::string& upperTag) {
    size_t b = 0, e = line.size();
    trimSpan(line, b, e);
    return e - b >= upperTag.size() &&
           equalFolded(line.data() + b, upperTag.data(), upperTag.size());
}

bool beginsWithTagFolded(std::string_view line, std::string_view tag) {
    size_t b = 0, e = line.size();
    trimSpan(line, b, e);
    return e - b >= tag.size() && equalFolded(line.data() + b, tag.data(), tag.size());
}

// One slot of the key index: the first cache line whose key part (trimmed
// text before the first "=") hashes to `hash`; line -1 marks a free slot.
struct KeySlot {
    uint32_t hash = 0;
    int32_t line = -1;
    uint32_t start = 0;
    uint32_t len = 0;
};

struct ParserState {
    TStringList FileCache;
    std::string CachedFileName;
    // The cache stands for a file that could not be loaded (it is empty).
    bool CacheFailed = false;
    bool ForceReload = false;
    bool AliasesEnabled = true;
    bool AliasIgnoresBlank = true;
    int LastFoundLine = -1;
    TNameTable AliasTable;
    std::vector<TAliasProblem> AliasProblems;
    TNameTable ParseVarTable;
    // Key index over FileCache, rebuilt on demand after a load or an edit.
    bool IndexValid = false;
    std::vector<KeySlot> Index;
};

ParserState& state() {
    return plat::Global<ParserState>();
}

void buildIndex(ParserState& st) {
    const auto& lines = st.FileCache.Lines();
    size_t cap = 16;
    while (cap < lines.size() * 2) cap <<= 1;
    st.Index.assign(cap, KeySlot{});
    const size_t mask = cap - 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const void* eqp = std::memchr(l.data(), '=', l.size());
        if (!eqp) continue;
        size_t b = 0, e = static_cast<size_t>(static_cast<const char*>(eqp) - l.data());
        trimSpan(l, b, e);
        if (l.size() > UINT32_MAX) continue;
        const size_t n = e - b;
        const uint32_t h = hashFolded(l.data() + b, n);
        size_t slot = h & mask;
        bool present = false;
        while (st.Index[slot].line >= 0) {
            const KeySlot& k = st.Index[slot];
            if (k.hash == h && k.len == n &&
                equalFolded(lines[static_cast<size_t>(k.line)].data() + k.start, l.data() + b, n)) {
                present = true;  // the first line of a key wins
                break;
            }
            slot = (slot + 1) & mask;
        }
        if (!present)
            st.Index[slot] = KeySlot{h, static_cast<int32_t>(i), static_cast<uint32_t>(b),
                                     static_cast<uint32_t>(n)};
    }
    st.IndexValid = true;
}

// The first cache line whose key part equals the key without regard to
// case; -1 when none.
int findKeyLine(ParserState& st, std::string_view key) {
    if (!st.IndexValid) buildIndex(st);
    const auto& lines = st.FileCache.Lines();
    const size_t mask = st.Index.size() - 1;
    const uint32_t h = hashFolded(key.data(), key.size());
    size_t slot = h & mask;
    while (st.Index[slot].line >= 0) {
        const KeySlot& k = st.Index[slot];
        if (k.hash == h && k.len == key.size() &&
            equalFolded(lines[static_cast<size_t>(k.line)].data() + k.start, key.data(),
                        key.size()))
            return k.line;
        slot = (slot + 1) & mask;
    }
    return -1;
}

void markCacheFailed(ParserState& st, const std::string& file) {
    st.FileCache.Clear();
    st.CachedFileName = file;
    st.CacheFailed = true;
    st.IndexValid = false;
}

// "MultipleAliasCheck", found by its key in the settings table, so that
// the parser does not depend on where the store declares it; 0 when the
// table has no such key.
int32_t multipleAliasCheck() {
    static const TSettingKey* const row = [] {
        for (const TSettingKey& r : SettingKeys())
            if (plat::sameText(r.Key, "MultipleAliasCheck")) return &r;
        return static_cast<const TSettingKey*>(nullptr);
    }();
    if (!row) return 0;
    if (auto p = std::get_if<int32_t TSettings::*>(&row->Field)) return Settings().*(*p);
    if (auto p = std::get_if<bool TSettings::*>(&row->Field)) return Settings().*(*p) ? 1 : 0;
    return 0;
}

std::string reversed(std::string_view s) {
    return std::string(s.rbegin(), s.rend());
}

std::string linePreview(const std::string& line) {
    return line.size() <= 100 ? line : line.substr(0, 100) + "...";
}

void logAliasBound(int passes, const std::string& line) {
    AddToLog({"TFileParser.ReplaceAliasesInLine", "Alias replacement stopped after", passes,
              "passes, check for a circular alias in line:", linePreview(line)},
             lsError, loPadFirst, MainChannel);
}

// One alias token: the name between the prefix and its terminator, upper-
// cased and trimmed, a trailing "//" comment dropped.
std::string tokenName(std::string_view raw) {
    std::string name = plat::trim(plat::asciiUpper(raw));
    size_t c = TFileParser::CommentStart(name);
    if (c != std::string::npos) name = plat::trim(std::string_view(name).substr(0, c));
    return name;
}

struct ReplaceContext {
    const TNameTable& aliases;
    const std::string& prefix;
    bool ignoreBlank;
    bool* unknownSeen;  // set when a token names no alias
    int passes = 0;
    int maxPasses = 0;
    size_t maxSize = 0;
    // Bytes the line-by-line form has rebuilt, and its bound: each of its
    // passes copies the whole line, so passes times size alone would let
    // one line of a hostile file cost tens of megabytes of copying.
    size_t work = 0;
    size_t maxWork = 0;
};

const std::string& replacementFor(ReplaceContext& cx, const std::string& name) {
    const std::string* v = cx.aliases.Find(name);
    if (!v && cx.unknownSeen) *cx.unknownSeen = true;
    return v ? *v : name;
}

// One pass of the line-by-line form of the replacement: the line rebuilt
// with the first token of its value part replaced. Used for the passes
// whose key part is empty (a line such as "= $X", whose key part a
// replacement can still change) and for prefixes longer than one
// character. False when no pass was made: no prefix is left in the value,
// or the line reached a bound (logged).
bool naivePass(std::string& line, ReplaceContext& cx) {
    const std::string& pre = cx.prefix;
    std::string v = TFileParser::ValueOfLine(line);
    size_t p = v.find(pre);
    if (p == std::string::npos) return false;
    cx.work += line.size();
    if (cx.passes >= cx.maxPasses || line.size() > cx.maxSize || cx.work > cx.maxWork) {
        logAliasBound(cx.passes, line);
        return false;
    }
    size_t from = p + pre.size();
    // ";" and "|" separate parameters alike, so the nearer one ends the
    // name; a blank ends it too when blanks end names and no "|" follows.
    const size_t bar = v.find('|', from);
    size_t t = std::min(bar, v.find(';', from));
    if (bar == std::string::npos && !cx.ignoreBlank) t = std::min(t, v.find(' ', from));
    const std::string_view vv = v;
    std::string name = tokenName(vv.substr(from, (t == std::string::npos ? v.size() : t) - from));
    const std::string& rep = replacementFor(cx, name);
    ++cx.passes;
    std::string value;
    value.reserve(v.size() + rep.size());
    value.append(vv.substr(0, p)).append(rep);
    if (t != std::string::npos) value.append(vv.substr(t));
    std::string key = TFileParser::KeyOfLine(line);
    line = key.empty() ? std::move(value) : TFileParser::FormatKeyLine(key, value, false);
    return true;
}

// A line whose key part (the text before its first "=") is empty.
bool hasEmptyKey(const std::string& line) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    size_t b = 0, e = eq;
    trimSpan(line, b, e);
    return b == e;
}

// How a sweep ended: whether it replaced anything, and whether it stopped
// because the line gained a key part (its caller goes on from there).
struct SweepEnd {
    bool replaced = false;
    bool keyGained = false;
};

// Replacement with the same result as the passes of naivePass, in one
// left-to-right sweep over a line whose key part is not empty (or that has
// no "="): the text already passed (no prefix left in it) is kept in `out`,
// the rest in `rest` stored back to front, so that a replacement that holds
// the prefix is pushed in front of the rest in time proportional to its own
// length. Each pass of the line-by-line form trims the value; the sweep
// keeps that effect (leading blanks of what is passed, trailing blanks of a
// replacement that ends the value and is scanned again).
SweepEnd replaceSweep(std::string& line, ReplaceContext& cx) {
    const char pc = cx.prefix[0];
    const size_t eq = line.find('=');
    std::string key;
    if (eq != std::string::npos) key = plat::trim(std::string_view(line).substr(0, eq));
    const bool keyless = key.empty();
    size_t vb = eq == std::string::npos ? 0 : eq + 1, ve = line.size();
    trimSpan(line, vb, ve);
    std::string_view v0 = std::string_view(line).substr(vb, ve - vb);
    if (v0.find(pc) == std::string_view::npos) return {};

    std::string out;
    std::string rest = reversed(v0);
    size_t nBar = 0, nBlank = 0, nSemi = 0, nPre = 0;
    auto count = [&](char c, int d) {
        if (c == '|') nBar += d;
        if (c == ' ') nBlank += d;
        if (c == ';') nSemi += d;
        if (c == pc) nPre += d;
    };
    for (char c : rest) count(c, 1);
    // Removes the front of the rest (its back in storage) down to `keep`.
    auto popTo = [&](size_t keep, std::string* into) {
        for (size_t q = rest.size(); q-- > keep;) {
            count(rest[q], -1);
            if (into) into->push_back(rest[q]);
        }
        rest.resize(keep);
    };
    // The replacements still being read, innermost last: where each begins
    // in the rest (its lowest index in storage) and the name it replaced.
    // A token read whole (its end included) from within the replacement of
    // the same name is read again from every further copy, so the line
    // would only grow until a bound stops it: it stops at once instead,
    // as it stands (a growing circular alias cost megabytes a line).
    std::vector<std::pair<size_t, std::string>> within;
    auto stop = [&] {
        std::string w = out + reversed(rest);
        logAliasBound(cx.passes, keyless ? w : TFileParser::FormatKeyLine(key, w, false));
    };
    bool replaced = false;
    while (nPre > 0) {
        if (cx.passes >= cx.maxPasses || out.size() + rest.size() > cx.maxSize) {
            stop();
            break;
        }
        // The pass trims the value: leading blanks of the passed text, and
        // of the rest when nothing non-blank has been passed.
        if (!out.empty() && isBlankByte(out[0])) {
            size_t b = 0;
            while (b < out.size() && isBlankByte(out[b])) ++b;
            out.erase(0, b);
        }
        if (out.empty()) {
            size_t keep = rest.size();
            while (keep > 0 && isBlankByte(rest[keep - 1])) --keep;
            popTo(keep, nullptr);
        }
        // Text before the prefix is passed as it stands.
        size_t j = rest.rfind(pc);
        popTo(j + 1, &out);
        popTo(j, nullptr);
        // The token ends at the nearer of "|" and ";" (the rest is stored
        // back to front, so the nearer one is the higher index); a blank
        // ends it too when blanks end tokens and no "|" follows.
        size_t t = std::string::npos;
        auto nearer = [&](size_t q) {
            if (q != std::string::npos && (t == std::string::npos || q > t)) t = q;
        };
        if (nBar > 0) nearer(rest.rfind('|'));
        if (nSemi > 0) nearer(rest.rfind(';'));
        if (nBar == 0 && !cx.ignoreBlank && nBlank > 0) nearer(rest.rfind(' '));
        while (!within.empty() && within.back().first > j) within.pop_back();
        std::string raw;
        popTo(t == std::string::npos ? 0 : t + 1, &raw);
        std::string name = tokenName(raw);
        bool circular = false;
        for (size_t k = 0; t != std::string::npos && k < within.size() && !circular; ++k)
            circular = within[k].first <= t && within[k].second == name;
        if (circular) {
            for (size_t q = raw.size(); q-- > 0;) {
                rest.push_back(raw[q]);
                count(raw[q], 1);
            }
            rest.push_back(pc);
            count(pc, 1);
            stop();
            break;
        }
        const std::string& rep = replacementFor(cx, name);
        replaced = true;
        ++cx.passes;
        const bool repHasPre = rep.find(pc) != std::string::npos;
        if (keyless && rep.find('=') != std::string::npos && (repHasPre || nPre > 0)) {
            // The rebuilt line now has a key part of its own, fixed from
            // here on: the caller goes on with it (a sweep over its value
            // part, unless that key part is empty). Going on pass by pass
            // instead rebuilt the whole grown line at every pass.
            line = out + rep + reversed(rest);
            return {true, true};
        }
        if (repHasPre) {
            size_t re = rep.size();
            if (rest.empty())
                while (re > 0 && isBlankByte(rep[re - 1])) --re;
            if (re > 0) within.emplace_back(rest.size(), name);
            for (size_t q = re; q-- > 0;) {
                rest.push_back(rep[q]);
                count(rep[q], 1);
            }
        } else {
            out += rep;
        }
    }
    std::string w = std::move(out);
    w.append(rest.rbegin(), rest.rend());
    line = keyless ? std::move(w) : TFileParser::FormatKeyLine(key, w, false);
    return {replaced, false};
}

// Every pass over the line: sweeps while the line's key part is not empty
// (or it has none), single passes while it is, until no prefix is left or
// a bound is reached.
bool replaceLine(std::string& line, ReplaceContext& cx) {
    bool replaced = false;
    for (;;) {
        if (cx.prefix.size() == 1 && !hasEmptyKey(line)) {
            const SweepEnd end = replaceSweep(line, cx);
            replaced = replaced || end.replaced;
            if (!end.keyGained) return replaced;
        } else {
            if (!naivePass(line, cx)) return replaced;
            replaced = true;
        }
    }
}

// What the lines of one list may still cost together: their growth, and
// the bytes the line-by-line form rebuilds.
struct ListBudget {
    size_t growth = 0;
    size_t work = 0;
};

// With a list's budget, the line's bounds are cut to what is left of it,
// and what the line used is taken from it.
bool replaceAliases(std::string& line, const std::string& prefix, bool* unknownSeen,
                    ListBudget* budget = nullptr) {
    if (prefix.empty() || line.find(prefix) == std::string::npos) return false;
    ParserState& st = state();
    ReplaceContext cx{st.AliasTable, prefix, st.AliasIgnoresBlank, unknownSeen};
    // The bound: a pass for every prefix of the value and nested
    // replacements of any ordinary depth, and room to grow.
    const size_t eq = line.find('=');
    std::string_view value = line;
    if (eq != std::string::npos) value.remove_prefix(eq + 1);
    size_t n = 0;
    for (size_t p = value.find(prefix); p != std::string_view::npos;
         p = value.find(prefix, p + prefix.size()))
        ++n;
    cx.maxPasses =
        TFileParser::MaxAliasPassesBase + 16 * static_cast<int>(std::min<size_t>(n, 1u << 20));
    cx.maxSize = 16 * value.size() + 65536;
    cx.maxWork = 8 * cx.maxSize;
    if (budget) {
        cx.maxSize = std::min(cx.maxSize, line.size() + budget->growth);
        cx.maxWork = std::min(cx.maxWork, budget->work);
    }
    const size_t before = line.size();
    const bool replaced = replaceLine(line, cx);
    if (budget) {
        if (line.size() > before) budget->growth -= std::min(budget->growth, line.size() - before);
        budget->work -= std::min(budget->work, cx.work);
    }
    return replaced;
}

}  // namespace

size_t TFileParser::CommentStart(std::string_view value) {
    size_t c = value.find("//");
    while (c != std::string_view::npos && c > 0 && value[c - 1] == ':') c = value.find("//", c + 2);
    return c;
}

std::string TFileParser::StripValueStart(std::string_view r) {
    size_t i = 0;
    for (;;) {
        bool removed = false;
        if (i < r.size() && r[i] == ' ') {
            ++i;
            removed = true;
        }
        if (i < r.size() && r[i] == '=') {
            ++i;
            removed = true;
        }
        if (i >= r.size()) break;
        if (r[i] == '\t') {
            ++i;
            removed = true;
        }
        if (!removed) break;
    }
    return std::string(r.substr(i));
}

namespace {

// Leading blanks, then every leading "=", then leading blanks.
std::string stripValueRuns(std::string_view r) {
    size_t i = 0;
    while (i < r.size() && r[i] == ' ') ++i;
    while (i < r.size() && r[i] == '=') ++i;
    while (i < r.size() && r[i] == ' ') ++i;
    return std::string(r.substr(i));
}

// True when the trimmed key part of the line equals the upper-cased key.
bool lineHasKey(std::string_view line, std::string_view upperKey) {
    size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    size_t b = 0, e = eq;
    trimSpan(line, b, e);
    return e - b == upperKey.size() && equalFolded(line.data() + b, upperKey.data(), e - b);
}

void logNoOutputList() {
    AddToLog({"TFileParser.ReadRecord", "Data list not initialized"}, lsCritical, loPadFirst,
             MainChannel);
}

}  // namespace

// ---- TNameTable -------------------------------------------------------------

bool TNameTable::Add(const std::string& upperName, const std::string& value) {
    return entries_.try_emplace(upperName, TStrObject{value}).second;
}

int TNameTable::IndexOf(std::string_view upperName) const {
    auto it = entries_.find(upperName);
    return it == entries_.end() ? -1 : static_cast<int>(std::distance(entries_.begin(), it));
}

const std::string* TNameTable::Find(std::string_view name) const {
    bool lower = false;
    for (char c : name)
        if (c >= 'a' && c <= 'z') {
            lower = true;
            break;
        }
    auto it = lower ? entries_.find(plat::asciiUpper(name)) : entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second.Value;
}

// ---- State --------------------------------------------------------------------

bool& TFileParser::ForceReload() {
    return state().ForceReload;
}
bool& TFileParser::AliasesEnabled() {
    return state().AliasesEnabled;
}
bool& TFileParser::AliasIgnoresBlank() {
    return state().AliasIgnoresBlank;
}
const std::string& TFileParser::CachedFileName() {
    return state().CachedFileName;
}
int TFileParser::LastFoundLine() {
    return state().LastFoundLine;
}

void InitFileParser() {
    FreeFileParser();
    TFileParser::MakeAliases(GlobVar().AliasesPath, TFileParser::AliasPrefix);
}

void FreeFileParser() {
    plat::GlobalSlot<ParserState>().reset();
}

// ---- The line cache -------------------------------------------------------------

bool TFileParser::PreLoad(const std::string& file) {
    ParserState& st = state();
    const bool sameName = file == st.CachedFileName;
    if (sameName && !st.ForceReload && !st.CacheFailed) return false;
    // A file that failed before is not reported again while it stays the
    // cached name: twenty look-ups in a missing file log one line.
    const bool quiet = sameName && st.CacheFailed;
    try {
        // One read; the reason is looked for only when it fails.
        std::string data;
        if (!plat::readFile(file, data)) {
            const bool missing = !plat::fileExists(file);
            if (!quiet)
                AddToLog({"TFileParser.PreLoad",
                          missing ? "File not found: " : "Error on loading file: ", file},
                         lsError, loPadFirst, MainChannel);
            markCacheFailed(st, file);
            return false;
        }
        st.FileCache.Lines() = plat::splitLines(data);
        st.IndexValid = false;
        if (st.AliasesEnabled) ReplaceAliasesInList(st.FileCache, AliasPrefix);
        st.CachedFileName = file;
        st.CacheFailed = false;
        return true;
    } catch (const std::exception&) {
        if (!quiet)
            AddToLog({"TFileParser.PreLoad", "Error on loading file: ", file}, lsError, loPadFirst,
                     MainChannel);
        markCacheFailed(st, file);
        return false;
    }
}

const TStringList& TFileParser::GetCache() {
    return state().FileCache;
}

void TFileParser::EditCache(const std::function<void(TStringList&)>& edit) {
    ParserState& st = state();
    st.IndexValid = false;
    edit(st.FileCache);
    st.IndexValid = false;
}

void TFileParser::SetCacheLine(int index, const std::string& text) {
    ParserState& st = state();
    if (index < 0 || index >= st.FileCache.Count()) return;
    st.FileCache[index] = text;
    st.IndexValid = false;
}

void TFileParser::ForgetCache() {
    ParserState& st = state();
    st.CachedFileName.clear();
    st.CacheFailed = false;
}

// ---- Keys and values ----------------------------------------------------------------

bool TFileParser::KeyExists(const std::string& file, const std::string& key) {
    PreLoad(file);
    // The key is compared as given: one with blanks around never matches a
    // trimmed key part.
    if (key.empty() || isBlankByte(key.front()) || isBlankByte(key.back())) return false;
    return findKeyLine(state(), key) >= 0;
}

std::string TFileParser::ReadValue(const std::string& file, const std::string& key,
                                   const std::string& defaultValue, bool cutComments) {
    int line;
    return ReadValueAt(file, key, defaultValue, cutComments, line);
}

std::string TFileParser::ReadValueAt(const std::string& file, const std::string& key,
                                     const std::string& defaultValue, bool cutComments,
                                     int& lineIndex) {
    ParserState& st = state();
    st.LastFoundLine = -1;
    std::string result = defaultValue;
    try {
        PreLoad(file);
        // The index folds letter case itself: the key needs only trimming.
        size_t kb = 0, ke = key.size();
        trimSpan(key, kb, ke);
        std::string_view k = std::string_view(key).substr(kb, ke - kb);
        int i = findKeyLine(st, k);
        if (i >= 0) {
            st.LastFoundLine = i;
            const std::string& line = st.FileCache[i];
            size_t b = 0, e = line.size();
            trimSpan(line, b, e);
            std::string_view r = std::string_view(line).substr(b, e - b);
            r = r.substr(std::min(k.size(), r.size()));
            if (r.empty()) {
                result.clear();
            } else {
                std::string cut;
                if (cutComments) {
                    size_t c = TFileParser::CommentStart(r);
                    if (c != std::string_view::npos) {
                        cut = plat::trim(r.substr(0, c));
                        r = cut;
                    }
                }
                result = TFileParser::StripValueStart(r);
            }
        }
    } catch (const std::exception&) {
        // A look-up never raises: the result is what it held.
    }
    lineIndex = st.LastFoundLine;
    return result;
}

std::string TFileParser::ReadListValue(TStringList& list, const std::string& key,
                                       const std::string& defaultValue) {
    try {
        std::string k = plat::asciiUpper(plat::trim(key));
        for (int i = 0; i < list.Count(); ++i) {
            std::string& line = list[i];
            if (line.find('=') == std::string::npos) continue;
            line = plat::trim(line);
            if (!lineHasKey(line, k)) continue;
            return stripValueRuns(std::string_view(line).substr(std::min(k.size(), line.size())));
        }
    } catch (const std::exception&) {
    }
    return defaultValue;
}

std::string TFileParser::ReadLineValue(const std::string& key, const std::string& line,
                                       const std::string& defaultValue) {
    std::string t = plat::trim(line);
    std::string k = plat::asciiUpper(plat::trim(key));
    if (!lineHasKey(t, k)) return defaultValue;
    return stripValueRuns(std::string_view(t).substr(std::min(k.size(), t.size())));
}

std::string TFileParser::GetLineValue(const std::string& key, const std::string& line) {
    return ReadLineValue(key, line, std::string());
}

int32_t TFileParser::ReadLineInt(const std::string& key, const std::string& line) {
    return StrToIntSafe(ReadLineValue(key, line, "0"), true, 0);
}

std::string TFileParser::KeyOfLine(const std::string& line) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) return std::string();
    return plat::trim(std::string_view(line).substr(0, eq));
}

std::string TFileParser::ValueOfLine(const std::string& line) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) return plat::trim(line);
    return plat::trim(std::string_view(line).substr(eq + 1));
}

// ---- Records ------------------------------------------------------------------------

bool TFileParser::ReadRecord(const TStringList& list, const std::string& startTag,
                             const std::string& endTag, int recordNumber, TStringList& output,
                             bool forgetCache) {
    if (forgetCache) ForgetCache();
    // The output may be the list itself: read from a copy then.
    TStringList copy;
    const TStringList& src = &list == &output ? (copy.Assign(list), copy) : list;
    output.Clear();
    const std::string s = plat::asciiUpper(startTag), e = plat::asciiUpper(endTag);
    int count = -1;
    for (int i = 0; i < src.Count(); ++i) {
        if (!beginsWithTag(src[i], s)) continue;
        if (++count != recordNumber) continue;
        for (int j = i; j < src.Count(); ++j) {
            output.Add(src[j]);
            if (beginsWithTag(src[j], e)) return true;
        }
        return false;
    }
    return false;
}

bool TFileParser::ReadRecord(const TStringList& list, const std::string& startTag,
                             const std::string& endTag, int recordNumber, TStringList* output,
                             bool forgetCache) {
    if (!output) {
        if (forgetCache) ForgetCache();
        logNoOutputList();
        return false;
    }
    return ReadRecord(list, startTag, endTag, recordNumber, *output, forgetCache);
}

bool TFileParser::ReadNextRecord(const TStringList& list, const std::string& startTag,
                                 const std::string& endTag, int& lineIndex, TStringList& output,
                                 bool forgetCache) {
    if (forgetCache) ForgetCache();
    TStringList copy;
    const TStringList& src = &list == &output ? (copy.Assign(list), copy) : list;
    output.Clear();
    const std::string s = plat::asciiUpper(startTag), e = plat::asciiUpper(endTag);
    if (lineIndex < 0) lineIndex = 0;
    while (lineIndex < src.Count() && !beginsWithTag(src[lineIndex], s)) ++lineIndex;
    while (lineIndex < src.Count()) {
        output.Add(src[lineIndex]);
        if (beginsWithTag(src[lineIndex], e)) return true;
        ++lineIndex;
    }
    return false;
}

namespace {

// beginsWithTagFolded, answered from the first character that is not
// blank for most lines: the lines of a record are mostly values, which
// never start as its tags do. An empty tag begins every line.
inline bool isTagLine(std::string_view line, std::string_view tag) {
    if (tag.empty()) return true;
    const size_t b = plat::leadingBlanks(line);
    if (b == line.size() || plat::asciiUpperChar(line[b]) != plat::asciiUpperChar(tag[0]))
        return false;
    return beginsWithTagFolded(line, tag);
}

}  // namespace

TLineSpan TFileParser::NextRecord(TLineSpan lines, std::string_view startTag,
                                  std::string_view endTag, int& lineIndex) {
    const int n = static_cast<int>(lines.size());
    if (lineIndex < 0) lineIndex = 0;
    while (lineIndex < n && !isTagLine(lines[static_cast<size_t>(lineIndex)], startTag))
        ++lineIndex;
    for (int i = lineIndex; i < n; ++i)
        if (isTagLine(lines[static_cast<size_t>(i)], endTag)) {
            const TLineSpan record = lines.subspan(static_cast<size_t>(lineIndex),
                                                   static_cast<size_t>(i - lineIndex + 1));
            lineIndex = i;
            return record;
        }
    lineIndex = n;
    return {};
}

bool TFileParser::ReadNextRecord(const TStringList& list, const std::string& startTag,
                                 const std::string& endTag, int& lineIndex, TStringList* output,
                                 bool forgetCache) {
    if (!output) {
        if (forgetCache) ForgetCache();
        logNoOutputList();
        return false;
    }
    return ReadNextRecord(list, startTag, endTag, lineIndex, *output, forgetCache);
}

bool TFileParser::ReadFileRecord(const std::string& file, const std::string& startTag,
                                 const std::string& endTag, int recordNumber, TStringList& output) {
    PreLoad(file);
    return ReadRecord(state().FileCache, startTag, endTag, recordNumber, output, false);
}

bool TFileParser::ReadFileRecord(const std::string& file, const std::string& startTag,
                                 const std::string& endTag, int recordNumber, TStringList* output) {
    PreLoad(file);
    return ReadRecord(state().FileCache, startTag, endTag, recordNumber, output, false);
}

// ---- Write-back -----------------------------------------------------------------------

std::string TFileParser::FormatKeyLine(const std::string& key, const std::string& value,
                                       bool indent) {
    std::string s = indent ? "  " : "";
    s += key;
    if (key.size() < 15) s.append(15 - key.size(), ' ');
    s += "  = ";
    s += value;
    return s;
}

std::string TFileParser::FormatKeyLineInt(const std::string& key, int32_t value, bool indent) {
    return FormatKeyLine(key, std::to_string(value), indent);
}

int TFileParser::WriteValue(const std::string& file, const std::string& key,
                            const std::string& value, bool indent) {
    std::vector<int> lines;
    if (!writeKeyLines(file, {{key, value}}, indent, lines)) return -1;
    return lines.empty() ? -1 : lines[0];
}

bool TFileParser::WriteValues(const std::string& file, const TKeyValues& keyValues, bool indent) {
    std::vector<int> lines;
    return writeKeyLines(file, keyValues, indent, lines);
}

bool TFileParser::writeKeyLines(const std::string& file, const TKeyValues& keyValues, bool indent,
                                std::vector<int>& lineIndexes) {
    ParserState& st = state();
    // A line end inside the key or value would add lines to the file.
    auto oneLine = [](std::string s) {
        std::replace(s.begin(), s.end(), '\r', ' ');
        std::replace(s.begin(), s.end(), '\n', ' ');
        return s;
    };
    // One entry per key (folded): a key given twice keeps its first place
    // and takes its last value, as two writes one after the other would.
    struct TKeyLine {
        std::string Upper, Formatted;
        int Line = -1;
        bool Done = false;
    };
    std::vector<TKeyLine> keys;
    std::vector<size_t> entryOf;
    for (const auto& [key, value] : keyValues) {
        std::string upper = plat::asciiUpper(plat::trim(key));
        std::string formatted = FormatKeyLine(oneLine(key), oneLine(value), indent);
        size_t at = 0;
        while (at < keys.size() && keys[at].Upper != upper) ++at;
        if (at == keys.size())
            keys.push_back({std::move(upper), std::move(formatted)});
        else
            keys[at].Formatted = std::move(formatted);
        entryOf.push_back(at);
    }
    auto saveFailed = [&] {
        AddToLog({"TFileParser.WriteValue", "Error on saving file: ", file}, lsError, loPadFirst,
                 MainChannel);
        return false;
    };
    try {
        std::string data;
        st.LastFoundLine = -1;
        int index = 0;
        if (plat::fileExists(file)) {
            if (!plat::readFile(file, data)) return saveFailed();
            // Walk the raw lines, keeping each line's own end (CR LF, LF or
            // CR), and replace only the first line of each key.
            size_t pos = 0, n = data.size(), left = keys.size();
            while (pos < n && left > 0) {
                size_t end = pos;
                while (end < n && data[end] != '\r' && data[end] != '\n') ++end;
                const std::string_view line = std::string_view(data).substr(pos, end - pos);
                for (TKeyLine& k : keys) {
                    if (k.Done || !lineHasKey(line, k.Upper)) continue;
                    data.replace(pos, end - pos, k.Formatted);
                    end = pos + k.Formatted.size();
                    n = data.size();
                    k.Line = index;
                    k.Done = true;
                    --left;
                    if (keys.size() == 1) st.LastFoundLine = index;
                    break;
                }
                // One line end: CR LF, CR or LF (an empty line after an LF
                // ends at its own LF).
                pos = end;
                if (pos < n && data[pos] == '\r') ++pos;
                if (pos < n && data[pos] == '\n') ++pos;
                ++index;
            }
            if (left > 0) {
                // The lines after the last key found still count for the
                // appended keys' indexes.
                while (pos < n) {
                    while (pos < n && data[pos] != '\r' && data[pos] != '\n') ++pos;
                    if (pos < n && data[pos] == '\r') ++pos;
                    if (pos < n && data[pos] == '\n') ++pos;
                    ++index;
                }
                if (!data.empty() && data.back() != '\n' && data.back() != '\r') data += "\r\n";
            }
        }
        for (TKeyLine& k : keys) {
            if (k.Done) continue;
            data += k.Formatted + "\r\n";
            k.Line = index++;
        }
        if (!plat::writeFileAtomic(file, data)) return saveFailed();
        // The cache follows the file it stands for.
        if (st.CachedFileName == file) {
            ForgetCache();
            int keep = st.LastFoundLine;
            PreLoad(file);
            st.LastFoundLine = keep;
        }
        lineIndexes.clear();
        for (size_t at : entryOf) lineIndexes.push_back(keys[at].Line);
        return true;
    } catch (const std::exception&) {
        return saveFailed();
    }
}

// ---- Aliases and parse variables --------------------------------------------------------

int TFileParser::MakeAliases(const std::string& folder, const std::string& prefix) {
    int count = 0;
    int files = 0;
    int step = 10;
    auto summary = [&] {
        if (Settings().FullDebug)
            AddToLog(
                {"TFileParser.MakeAliases ", count, " Aliases loaded, out of ", files, "files "},
                lsInfo, loPadFirst, MainChannel);
    };
    ClearAliases();
    std::vector<TAliasProblem>& problems = state().AliasProblems;
    problems.clear();
    // A mistake of the file's author: one line naming the file and the line
    // (counted from 1, as an editor shows it), kept for the script reports.
    auto problem = [&](const std::string& file, int32_t line, const std::string& text,
                       TLogSeverity severity) {
        AddToLog({"TFileParser.MakeAliases", text, "File:", file, "Line:", line + 1}, severity,
                 loPadFirst, MainChannel);
        problems.push_back({file, line, text});
    };
    GuardedVoid("TFileParser.MakeAliases", step, [&] {
        TStringList list;
        SplitToListBySet(ListFiles(folder + "\\*.ini", false), list, "\r\n", true);
        files = list.Count();
        step = 20;
        for (int f = 0; f < list.Count(); ++f) {
            const std::string& file = list[f];
            TStringList lines;
            if (!lines.LoadFromFile(file)) continue;
            for (int32_t at = 0; at < lines.Count(); ++at) {
                std::string t = plat::trim(lines[at]);
                if (t.empty() || prefix.empty() || t.compare(0, prefix.size(), prefix) != 0)
                    continue;
                size_t eq = t.find('=');
                if (eq == std::string::npos || eq < prefix.size()) {
                    problem(file, at, "Alias without \"=\": " + t, lsWarning);
                    continue;
                }
                std::string name =
                    plat::trim(std::string_view(t).substr(prefix.size(), eq - prefix.size()));
                std::string value = plat::trim(std::string_view(t).substr(eq + 1));
                if (name.empty() || value.empty()) {
                    problem(
                        file, at,
                        (name.empty() ? "Alias without a name: " : "Alias without a value: ") + t,
                        lsWarning);
                    continue;
                }
                size_t c = TFileParser::CommentStart(value);
                if (c != std::string::npos)
                    value = plat::trim(std::string_view(value).substr(0, c));
                if (IsNumeric(name))
                    AddToLog({"TFileParser.MakeAliases: Adding Alias:", name, "is a numeric",
                              "in file", file, "this is deemed misleading, please change."},
                             lsInfo, loPadFirst, MainChannel);
                ++count;
                // One leading prefix more is dropped as the table drops it.
                const size_t inner =
                    name.compare(0, prefix.size(), prefix) == 0 ? prefix.size() : 0;
                if (name.find(prefix, inner) != std::string::npos) {
                    problem(file, at, "Alias name holds \"" + prefix + "\": " + name, lsWarning);
                    continue;
                }
                if (value.find(prefix) != std::string::npos) {
                    const std::string original = value;
                    bool unknown = false;
                    bool any = replaceAliases(value, prefix, &unknown);
                    if (!any || unknown)
                        problem(file, at,
                                name + " " + original +
                                    " is an alias to an unparsed alias (circular reference). "
                                    "Rename your alias files so that the first to be parsed is "
                                    "read before the second.",
                                lsError);
                }
                AddAlias(name, value);
            }
        }
    });
    summary();
    return count;
}

bool TFileParser::AddAlias(const std::string& name, const std::string& value) {
    const std::string pre = AliasPrefix;
    std::string n = plat::asciiUpper(name);
    if (n.compare(0, pre.size(), pre) == 0) n.erase(0, pre.size());
    size_t p = n.find(pre);
    if (p != std::string::npos) {
        AddToLog({"=> TFileParser.AddAlias: Alias has an alias indicator at position:",
                  static_cast<int>(p + 1)},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    TNameTable& t = state().AliasTable;
    if (!t.Add(n, value) && multipleAliasCheck() == 1)
        AddToLog({"=> TFileParser.AddAlias", ": Alias already in list:", n, value, "at position",
                  t.IndexOf(n)},
                 lsInfo, loPadFirst, MainChannel);
    return false;
}

std::string TFileParser::GetAlias(const std::string& name, bool emptyWhenAbsent) {
    std::string_view n = name;
    if (!n.empty() && n.front() == AliasPrefix[0]) n.remove_prefix(1);
    if (const std::string* v = state().AliasTable.Find(n)) return *v;
    return emptyWhenAbsent ? std::string() : std::string(n);
}

const std::string* TFileParser::FindAlias(std::string_view name) {
    if (!name.empty() && name.front() == AliasPrefix[0]) name.remove_prefix(1);
    return state().AliasTable.Find(name);
}

int TFileParser::AliasCount() {
    return state().AliasTable.Count();
}

void TFileParser::ClearAliases() {
    state().AliasTable.Clear();
}

const std::vector<TAliasProblem>& TFileParser::AliasProblems() {
    return state().AliasProblems;
}

bool TFileParser::AddParseVar(const std::string& name, const std::string& value) {
    const std::string pre = AliasPrefix;
    std::string n = plat::asciiUpper(name);
    if (n.compare(0, pre.size(), pre) == 0) n.erase(0, pre.size());
    size_t p = n.find(pre);
    if (p != std::string::npos) {
        AddToLog({"=> TFileParser.AddParseVar: ParseVar has an ParseVar indicator at position:",
                  static_cast<int>(p + 1)},
                 lsWarning, loPadFirst, MainChannel);
        return false;
    }
    state().ParseVarTable.Add(n, value);
    return false;
}

std::string TFileParser::GetParseVar(const std::string& name, bool emptyWhenAbsent) {
    std::string_view n = name;
    if (!n.empty() && n.front() == AliasPrefix[0]) n.remove_prefix(1);
    if (const std::string* v = state().ParseVarTable.Find(n)) return *v;
    return emptyWhenAbsent ? std::string() : AliasPrefix + plat::asciiUpper(n);
}

const std::string* TFileParser::FindParseVar(std::string_view name) {
    if (!name.empty() && name.front() == AliasPrefix[0]) name.remove_prefix(1);
    return state().ParseVarTable.Find(name);
}

int TFileParser::ParseVarCount() {
    return state().ParseVarTable.Count();
}

void TFileParser::ClearParseVars() {
    state().ParseVarTable.Clear();
}

bool TFileParser::ReplaceAliasesInLine(std::string& line, const std::string& prefix) {
    return replaceAliases(line, prefix, nullptr);
}

bool TFileParser::ReplaceAliasesInList(TStringList& list, const std::string& prefix) {
    if (prefix.empty()) return false;
    bool any = false;
    const char pc = prefix[0];
    // Together the lines may grow to 16 times the list and a megabyte more,
    // and be rebuilt pass by pass for 64 times the list and 16 megabytes
    // more: each line's own bounds alone would let a file of many short
    // lines naming a circular alias claim gigabytes, or minutes.
    size_t total = 0;
    for (const std::string& line : list.Lines()) total += line.size();
    ListBudget budget{16 * total + (size_t(1) << 20), 64 * total + (size_t(16) << 20)};
    for (std::string& line : list.Lines()) {
        if (!std::memchr(line.data(), pc, line.size())) continue;
        if (replaceAliases(line, prefix, nullptr, &budget)) any = true;
    }
    return any;
}

std::string TFileParser::ResolveAlias(const std::string& text) {
    if (text.empty()) return text;
    std::string t = text.front() == AliasPrefix[0] ? text : AliasPrefix + text;
    ReplaceAliasesInLine(t, AliasPrefix);
    return t;
}

bool TFileParser::ReadStringVar(const std::string& file, const std::string& key, bool overwrite,
                                std::string& target) {
    if (!overwrite && !target.empty()) return false;
    int line = -1;
    // The found line decides, so that no value text can pass for "absent".
    std::string value = ReadValueAt(file, key, std::string(), false, line);
    if (line < 0) return false;
    target = value;
    AddParseVar(key, value);
    return true;
}

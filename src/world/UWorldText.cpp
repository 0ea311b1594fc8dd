/*
 * Turns raw lines of world files into keyed values, records, words and numbers. Blank trimming and
 * ASCII upper-casing are applied both when a record's keys are stored and when they are looked up,
 * so the two sides meet on the same text. Results come either as copies or as views into the
 * caller's text, and the views are valid only while that text stays unchanged. Malformed numbers
 * fall back to the caller's default instead of raising an error.
 */
#include "world/UWorldText.h"

#include <charconv>
#include <cmath>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "platform/Text.h"

namespace worldtext {

namespace {

// The cast keeps bytes above 127 from turning negative where char is signed, which would make
// accented letters count as blanks.
bool isBlank(char c) {
    return static_cast<unsigned char>(c) <= 32;
}

// The trimmed text, upper-cased (ASCII), in one pass.
std::string upperKey(std::string_view key) {
    size_t b = 0, e = key.size();
    while (b < e && isBlank(key[b])) ++b;
    while (e > b && isBlank(key[e - 1])) --e;
    std::string out(key.substr(b, e - b));
    for (char& c : out) c = plat::asciiUpperChar(c);
    return out;
}

std::string_view trimmed(std::string_view v) {
    size_t b = 0, e = v.size();
    while (b < e && isBlank(v[b])) ++b;
    while (e > b && isBlank(v[e - 1])) --e;
    return v.substr(b, e - b);
}

// Only the line is folded here, so the tag must arrive upper-cased; an empty tag matches every
// line.
bool beginsWithTag(const std::string& line, const std::string& upperTag) {
    const std::string_view t = trimmed(line);
    if (t.size() < upperTag.size()) return false;
    for (size_t i = 0; i < upperTag.size(); ++i)
        if (plat::asciiUpperChar(t[i]) != upperTag[i]) return false;
    return true;
}

}  // namespace

void TKeyLines::Assign(const std::vector<std::string>& lines) {
    values_.clear();
    values_.reserve(lines.size() * 2);
    for (const std::string& line : lines) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = upperKey(std::string_view(line).substr(0, eq));
        if (key.empty()) continue;
        // try_emplace leaves an existing entry alone, so "Name = A" followed by "name=B" keeps "A"
        // under NAME. Only the first "=" splits: "a=b=c" stores "b=c".
        values_.try_emplace(std::move(key), trimmed(std::string_view(line).substr(eq + 1)));
    }
}

const std::string_view* TKeyLines::Find(std::string_view key) const {
    auto it = values_.find(upperKey(key));
    return it == values_.end() ? nullptr : &it->second;
}

// Unlike Find, this does not trim the base, so a base with leading blanks finds nothing. "Region"
// with 12 looks up "REGION12".
const std::string_view* TKeyLines::FindNumbered(std::string_view base, int32_t number) const {
    std::string key(base);
    for (char& c : key) c = plat::asciiUpperChar(c);
    key += std::to_string(number);
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool TKeyLines::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

std::string TKeyLines::Value(std::string_view key, const std::string& defaultValue) const {
    const std::string_view* v = Find(key);
    return v ? std::string(*v) : defaultValue;
}

std::vector<std::vector<std::string>> TaggedRecords(const std::vector<std::string>& lines,
                                                    const std::string& startTag,
                                                    const std::string& endTag) {
    const std::string s = plat::asciiUpper(startTag), e = plat::asciiUpper(endTag);
    std::vector<std::vector<std::string>> records;
    // The scan moves on one line, not past the record just read, so a start tag inside a record
    // opens another that shares its end line.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!beginsWithTag(lines[i], s)) continue;
        std::vector<std::string> record;
        bool closed = false;
        for (size_t j = i; j < lines.size(); ++j) {
            record.push_back(lines[j]);
            if (beginsWithTag(lines[j], e)) {
                closed = true;
                break;
            }
        }
        // Later starts would search a subset of these same lines, so none of them could find an
        // end either.
        if (!closed) break;
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::string> Words(std::string_view text, char separator) {
    std::vector<std::string> out;
    for (const std::string& f : SplitFieldsMerged(text, separator)) {
        std::string t = plat::trim(f);
        if (!t.empty()) out.push_back(std::move(t));
    }
    return out;
}

size_t WordViews(std::string_view text, std::string_view* out, size_t max, char separator) {
    size_t n = 0, b = 0;
    while (b <= text.size() && n < max) {
        size_t e = text.find(separator, b);
        if (e == std::string_view::npos) e = text.size();
        const std::string_view w = trimmed(text.substr(b, e - b));
        if (!w.empty()) out[n++] = w;
        // At the last word e is the text's size, so b passes it and the loop ends.
        b = e + 1;
    }
    return n;
}

int32_t IntOfView(std::string_view text, int32_t defaultValue) {
    const std::string_view t = trimmed(text);
    if (t.empty()) return defaultValue;
    for (size_t i = 0; i < t.size(); ++i)
        if (!((t[i] >= '0' && t[i] <= '9') || (t[i] == '-' && i == 0))) return defaultValue;
    int32_t v = 0;
    // A lone "-" or a value beyond 32 bits passes the character check but fails here, giving the
    // default.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    return r.ec == std::errc() && r.ptr == t.data() + t.size() ? v : defaultValue;
}

int32_t IntOf(const std::string& text, int32_t defaultValue) {
    return StrToIntSafe(text, true, defaultValue);
}

int32_t Scaled(int32_t v, int32_t percent) {
    if (percent == 100) return v;
    // Unsigned multiplication wraps where signed overflow would be undefined. 5 at 50 percent
    // gives 250, then 2.5, rounded to 2; 7 gives 3.5, rounded to 4.
    const int32_t product =
        static_cast<int32_t>(static_cast<uint32_t>(v) * static_cast<uint32_t>(percent));
    return RoundHalfEven(static_cast<double>(product) / 100.0);
}

}  // namespace worldtext

/*
 * Takes apart separated texts, converts integers and Roman numerals, edits 8-bit texts and handles
 * files through the plat layer. Access to a field by number rests on FieldStart, which finds where
 * the field begins; FieldText cuts it out and the Extract routines convert it. Conversion of a
 * whole text to an integer goes through parseInt, which reports failure by its result and leaves
 * the default to its callers. Path routines split at the position lastSeparator gives. Bad input
 * mostly yields an empty text, a default or false, though StrToIntSafe can throw. Only
 * NoteIgnoredEntry remembers anything between calls.
 */
#include "foundation/OrbProcUtils.h"

#include <cstdio>
#include <set>
#include <stdexcept>

#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Registry.h"
#include "platform/Text.h"

namespace {

inline bool isSep(char c, const std::string& set) {
    return set.find(c) != std::string::npos;
}

// Writes out only on success, so a caller's variable is untouched after false. Leading blanks are
// accepted but trailing ones are refused: " 12" converts and "12 " does not, which is why callers
// with loose input trim first.
bool parseInt(std::string_view s, int32_t& out) {
    // Optional leading blanks, sign, then decimal digits or a hexadecimal
    // number after "$", "x", "X" or "0x"; nothing may follow.
    size_t i = 0, n = s.size();
    while (i < n && s[i] == ' ') ++i;
    bool neg = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        neg = s[i] == '-';
        ++i;
    }
    if (i >= n) return false;
    bool hex = false;
    if (s[i] == '$' || s[i] == 'x' || s[i] == 'X') {
        hex = true;
        ++i;
    } else if (s[i] == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // A prefix without digits, such as "$" or "0x", ends here; without this test it would convert
    // to 0.
    if (i >= n) return false;
    uint64_t v = 0;
    for (; i < n; ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * (hex ? 16 : 10) + static_cast<uint64_t>(d);
        // Testing after every digit keeps v within 32 bits before the next multiplication, so the
        // 64-bit accumulator cannot wrap however long the text is.
        if (v > 0xFFFFFFFFULL) return false;
    }
    // The value is taken as a bit pattern, so "$FFFFFFFF" gives -1, while the decimal text
    // 4294967295 is refused below.
    if (hex) {
        // Hexadecimal literals cover the whole 32-bit range, as bit patterns.
        int32_t r = static_cast<int32_t>(static_cast<uint32_t>(v));
        out = neg ? -r : r;
        return true;
    }
    if (neg) {
        // The negative side reaches one further than the positive: "-2147483648" is accepted, and
        // negating in 64 bits avoids overflow on that value.
        if (v > 2147483648ULL) return false;
        out = static_cast<int32_t>(-static_cast<int64_t>(v));
    } else {
        if (v > 2147483647ULL) return false;
        out = static_cast<int32_t>(v);
    }
    return true;
}

// Expects folder to be empty or to end with its separator, since names are appended directly. The
// mask applies to files only; with sub set, every sub-folder is entered whatever its name.
void listFilesInto(const std::string& folder, const std::string& mask, bool sub, std::string& out) {
    for (const auto& e : plat::listFolder(folder)) {
        if (e.isDir) {
            if (sub) {
                // The sub-folder's result is gathered apart, so that one without matches adds no
                // blank line to the list.
                std::string inner;
                listFilesInto(folder + e.name + "\\", mask, sub, inner);
                if (!inner.empty()) {
                    if (!out.empty()) out += "\r\n";
                    out += inner;
                }
            }
        } else if (plat::matchesMask(e.name, mask)) {
            if (!out.empty()) out += "\r\n";
            out += folder + e.name;
        }
    }
}

// Gives a 0-based index, or -1 when there is no separator. Callers rely on -1 so that p + 1 is the
// start of the file name in both cases.
int lastSeparator(const std::string& path) {
    size_t p = path.find_last_of("\\/");
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

}  // namespace

// Returns the 1-based position of field n, or 0 when it does not exist. Without merging, "a||b"
// has its fields at 1, 3 and 4, the second being empty; with merging, the fields are at 1 and 4.
// An empty piece after a final separator is not a field in either mode, which agrees with
// CountFields.
int FieldStart(int n, const std::string& text, const std::string& separators, bool mergeRuns) {
    if (n < 1) return 0;
    size_t p = 0, len = text.size();
    int count = 0;
    while (p < len && count != n) {
        // Merging skips the whole run, including separators at the start of the text. Otherwise
        // exactly one separator is stepped over, and none before the first field, so "|a" begins
        // with an empty field.
        if (mergeRuns) {
            while (p < len && isSep(text[p], separators)) ++p;
        } else if (count > 0 && p < len && isSep(text[p], separators)) {
            ++p;
        }
        // Only a position inside the text counts as a field; this is what drops the empty piece
        // after a final separator.
        if (p < len) ++count;
        if (count == n) return static_cast<int>(p) + 1;
        while (p < len && !isSep(text[p], separators)) ++p;
    }
    return 0;
}

std::string FieldText(int n, const std::string& text, const std::string& separators,
                      bool mergeRuns) {
    int start = FieldStart(n, text, separators, mergeRuns);
    // A missing field and an empty one both come back as an empty text; a caller that must tell
    // them apart needs FieldStart or CountFields.
    if (start == 0) return std::string();
    size_t b = static_cast<size_t>(start - 1), e = b;
    while (e < text.size() && !isSep(text[e], separators)) ++e;
    return text.substr(b, e - b);
}

std::string ExtractField(const std::string& text, int n, char separator, bool mergeRuns) {
    return FieldText(n, text, std::string(1, separator), mergeRuns);
}

// The field is trimmed because parseInt refuses trailing blanks. A missing, empty or malformed
// field gives defaultValue.
int32_t ExtractFieldInt(const std::string& text, int n, char separator, bool mergeRuns,
                        int32_t defaultValue) {
    std::string f = plat::trim(ExtractField(text, n, separator, mergeRuns));
    int32_t v;
    return parseInt(f, v) ? v : defaultValue;
}

// Runs of separators are merged here with no choice for the caller, so field numbers can differ
// from those of an unmerged ExtractFieldInt on the same text.
double ExtractFieldFloat(const std::string& text, int n, char separator) {
    double v = 0;
    return plat::textToFloat(ExtractField(text, n, separator, true), v) ? v : 0.0;
}

// "12|7" gives 12 and 7. As runs are merged, a leading separator does not stand for an empty first
// number: "|5" gives 5 and 0.
void ExtractIntPair(const std::string& text, int32_t& first, int32_t& second) {
    first = ExtractFieldInt(text, 1, '|', true, 0);
    second = ExtractFieldInt(text, 2, '|', true, 0);
}

// Counts every separator, so the number fits unmerged extraction only. "a|b" and "a|b|" both have
// 2 fields, and "a||b" has 3.
int CountFields(const std::string& text, char separator) {
    if (text.empty()) return 0;
    int n = CountChar(text, separator);
    if (text.back() != separator) ++n;
    return n;
}

void SplitToListBySet(const std::string& text, TStringList& list, const std::string& separators,
                      bool clearFirst) {
    if (clearFirst) list.Clear();
    // One pass over the text: fields with runs merged, up to the first
    // empty one, at most 16383.
    size_t p = 0, len = text.size();
    // Fields beyond the limit are dropped without a sign to the caller.
    for (int i = 0; i < 16383; ++i) {
        while (p < len && isSep(text[p], separators)) ++p;
        if (p >= len) break;
        size_t e = p;
        while (e < len && !isSep(text[e], separators)) ++e;
        list.Add(text.substr(p, e - p));
        p = e;
    }
}

void SplitToList(const std::string& text, TStringList& list, char separator, bool clearFirst) {
    SplitToListBySet(text, list, std::string(1, separator), clearFirst);
}

// Joins every groupSize fields into one line, each field closed by "|" whatever the input
// separator was: "a,b,c,d" in groups of 2 gives "a|b|" and "c|d|". A groupSize below 1 leaves the
// list as it was, whereas a field count that does not divide evenly leaves it empty.
void SplitGroups(const std::string& text, int groupSize, TStringList& list, char separator) {
    if (groupSize <= 0) return;
    list.Clear();
    int count = CountFields(text, separator);
    if (count % groupSize != 0) return;
    std::string line;
    for (int i = 1; i <= count; ++i) {
        line += ExtractField(text, i, separator, false) + "|";
        if (i % groupSize == 0) {
            list.Add(line);
            line.clear();
        }
    }
}

std::vector<std::string> SplitFieldsMerged(std::string_view text, char separator) {
    std::vector<std::string> out;
    size_t p = 0, n = text.size();
    while (p < n) {
        while (p < n && text[p] == separator) ++p;
        if (p >= n) break;
        size_t e = text.find(separator, p);
        if (e == std::string_view::npos) e = n;
        // Each field is copied into a string of its own, so the result may outlive the text,
        // unlike that of SplitFieldsEach.
        out.emplace_back(text.substr(p, e - p));
        p = e;
    }
    return out;
}

// The pieces are views into the caller's text and are valid only while that text lives unchanged.
// "a||b|" gives "a", an empty piece and "b".
std::vector<std::string_view> SplitFieldsEach(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t p = 0, n = text.size();
    while (p < n) {
        size_t e = text.find(separator, p);
        if (e == std::string_view::npos) e = n;
        out.push_back(text.substr(p, e - p));
        p = e + 1;
    }
    return out;
}

// Rebuilds the text from the remaining fields and closes each with the separator, so "a|b|c"
// without field 2 becomes "a|c|". An n out of range leaves the text exactly as it was, without an
// added separator.
void DeleteField(std::string& text, int n, char separator) {
    int count = CountFields(text, separator);
    if (n < 1 || n > count) return;
    std::string out;
    const std::string sep(1, separator);
    for (int i = 1; i <= count; ++i) {
        if (i == n) continue;
        out += FieldText(i, text, sep, false) + separator;
    }
    text = out;
}

int PosNth(const std::string& delimiter, const std::string& text, int n) {
    if (n < 1 || delimiter.empty()) return 0;
    size_t from = 0;
    size_t hit = std::string::npos;
    for (int i = 0; i < n; ++i) {
        hit = text.find(delimiter, from);
        if (hit == std::string::npos) return 0;
        // The search resumes one character after the hit, not after the whole delimiter, so
        // overlapping hits count: "##" occurs in "###" at 1 and at 2.
        from = hit + 1;
    }
    return static_cast<int>(hit) + 1;
}

std::string ExtractFieldStr(const std::string& text, const std::string& delimiter, int n) {
    if (delimiter.empty()) return std::string();
    int a = n == 0 ? 0 : PosNth(delimiter, text, n);
    int b = PosNth(delimiter, text, n + 1);
    // For n of 1 or more the field lies between delimiters n and n + 1, and both must be present;
    // text after the last delimiter is not a field. In "a#bc#d", n = 1 finds a = 2 and b = 5 and
    // yields "bc".
    if (b == 0 || (n > 0 && a == 0)) return std::string();
    int L = static_cast<int>(delimiter.size());
    int start = a + L;  // 1-based
    int count = b - a - L;
    if (count <= 0 || start < 1) return std::string();
    return text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count));
}

// Returns a field and removes it from text. Paired delimiters belong to one field each, so field 2
// lies between delimiters 3 and 4; unpaired ones are shared by neighbours, so field 2 lies between
// 2 and 3.
std::string CutFieldStr(std::string& text, const std::string& delimiter, int n, bool paired) {
    if (delimiter.empty()) return std::string();
    int L = static_cast<int>(delimiter.size());
    int open = paired ? 2 * n - 1 : n;
    int close = paired ? 2 * n : n + 1;
    int a = PosNth(delimiter, text, open);
    int b = PosNth(delimiter, text, close);
    // The last test refuses overlapping delimiter hits, for which the field length below would be
    // negative.
    if (a == 0 || b == 0 || b < a + L) return std::string();
    std::string field = text.substr(static_cast<size_t>(a - 1 + L), static_cast<size_t>(b - a - L));
    // A paired field goes with both its delimiters, so "x#bc#y" becomes "xy". An unpaired one
    // leaves the closing delimiter to the next field, giving "x#y".
    if (paired)
        text.erase(static_cast<size_t>(a - 1), static_cast<size_t>(b - a + L));
    else
        text.erase(static_cast<size_t>(a - 1), static_cast<size_t>(b - a));
    // A lone delimiter holds no field, so a text emptied by repeated cuts ends up truly empty,
    // which callers can test for.
    if (text == delimiter) text.clear();
    return field;
}

// Without the marker the whole text is the result, not an empty one.
std::string TextBefore(const std::string& text, const std::string& marker, bool ignoreCase,
                       bool trimResult) {
    size_t p = ignoreCase ? plat::findText(text, marker) : text.find(marker);
    std::string r = p == std::string::npos ? text : text.substr(0, p);
    return trimResult ? plat::trim(r) : r;
}

std::string KeyBefore(const std::string& text, char c) {
    // Without c the text is returned as it is, blanks included; only a text that holds c has its
    // key trimmed.
    if (text.find(c) == std::string::npos) return text;
    std::string t = plat::trim(text);
    // If trimming took away the only c, p is npos and substr returns the whole trimmed text.
    size_t p = t.find(c);
    return plat::trim(t.substr(0, p));
}

std::string ValueAfter(const std::string& text, char c) {
    size_t p = text.find(c);
    if (p == std::string::npos) return std::string();
    std::string v = plat::trim(text.substr(p + 1));
    // Only a value that starts with a quote is unquoted, but then every quote of that kind goes,
    // inner ones too. The closing trim removes blanks that stood inside the quotes.
    if (!v.empty() && v[0] == '"') v = RemoveChar(v, "\"");
    if (!v.empty() && v[0] == '\'') v = RemoveChar(v, "'");
    return plat::trim(v);
}

bool IsNumeric(const std::string& text) {
    int32_t v;
    return parseInt(text, v);
}

// Returns true when target holds a usable number, parsed or defaulted. A defaultValue of NoValue
// means that there is no default; a failed conversion then returns false and leaves NoValue in
// target.
bool StrToIntChecked(std::string_view text, int32_t& target, int32_t defaultValue) {
    target = NoValue;
    const std::string_view t = plat::trimView(text);
    int32_t v;
    if (parseInt(t, v)) {
        target = v;
        return true;
    }
    if (defaultValue != NoValue) {
        target = defaultValue;
        return true;
    }
    return false;
}

// A character other than a digit or minus gives defaultValue even when not quiet. The exception is
// left for texts that pass that test but do not convert, such as "5-3", "-", "99999999999" or
// blanks alone.
int32_t StrToIntSafe(std::string_view text, bool quiet, int32_t defaultValue) {
    if (text.empty()) return defaultValue;
    const std::string_view t = plat::trimView(text);
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '-')) return defaultValue;
    int32_t v;
    // Only a leading minus sign may stand; the digit check above already
    // refused "+", hexadecimal and blanks.
    bool ok = !t.empty() && t.find('-', 1) == std::string_view::npos && parseInt(t, v);
    if (ok) return v;
    if (quiet) return defaultValue;
    throw std::invalid_argument("'" + std::string(t) + "' is not a valid integer value");
}

bool StrToBoolean(const std::string& text, bool& target) {
    target = text == "1";
    return target;
}

bool StrToBoolean(const std::string& text) {
    return text == "1";
}

std::string IntToText(int64_t value) {
    return std::to_string(value);
}

// Returns -1 when there is no digit. A minus sign is passed over like other text, so "Level -12b3"
// gives 12 and a found number is never negative.
int32_t ExtractFirstNumber(const std::string& text) {
    std::string t = plat::trim(text);
    size_t i = 0;
    while (i < t.size() && !(t[i] >= '0' && t[i] <= '9')) ++i;
    if (i >= t.size()) return -1;
    int64_t v = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        v = v * 10 + (t[i] - '0');
        if (v > INT32_MAX) v = INT32_MAX;  // saturate rather than wrap
        ++i;
    }
    return static_cast<int32_t>(v);
}

// Accepts both cases. Zero means "not a Roman digit", and RomanToInteger and RomanPrefix use it as
// their stop signal.
static int romanValue(char c) {
    switch (plat::asciiUpperChar(c)) {
        case 'I':
            return 1;
        case 'V':
            return 5;
        case 'X':
            return 10;
        case 'L':
            return 50;
        case 'C':
            return 100;
        case 'D':
            return 500;
        case 'M':
            return 1000;
        default:
            return 0;
    }
}

// A digit before a larger one is subtracted: "XIV" is 10 - 1 + 5 = 14. The order of digits is not
// checked, so "IIX" passes as 1 - 1 + 10 = 10. Any other character makes the whole result 0, the
// same as an empty text.
int32_t RomanToInteger(const std::string& text) {
    std::string t = text;
    bool neg = false;
    if (!t.empty() && t[0] == '-') {
        neg = true;
        t.erase(0, 1);
    }
    int64_t total = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        int v = romanValue(t[i]);
        if (v == 0) return 0;
        int next = i + 1 < t.size() ? romanValue(t[i + 1]) : 0;
        if (next > v)
            total -= v;
        else
            total += v;
        if (total > INT32_MAX) total = INT32_MAX;
    }
    return static_cast<int32_t>(neg ? -total : total);
}

std::string IntegerToRoman(int32_t value) {
    // The greedy loop below needs the values in descending order with the subtractive pairs among
    // them: 1994 takes M, CM, XC and IV. Without the pair rows, 4 would come out as "IIII".
    static const struct {
        int v;
        const char* s;
    } table[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                 {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                 {5, "V"},    {4, "IV"},   {1, "I"}};
    std::string out;
    // Zero and negative values have no numeral here, so a negative number read by RomanToInteger
    // cannot be written back.
    if (value <= 0) return out;
    int64_t v = value;
    for (const auto& t : table) {
        while (v >= t.v) {
            out += t.s;
            v -= t.v;
        }
    }
    return out;
}

// Collects leading Roman digits in upper case without checking that they form a number: "xivth"
// gives "XIV", but "Dune" also gives "D".
std::string RomanPrefix(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (romanValue(c) == 0) break;
        out += plat::asciiUpperChar(c);
    }
    return out;
}

void ReplaceChar(std::string& text, char from, char to) {
    for (char& c : text)
        if (c == from) c = to;
}

// Only the first character of oneChar counts; an empty one removes nothing.
std::string RemoveChar(const std::string& text, const std::string& oneChar) {
    if (oneChar.empty()) return text;
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != oneChar[0]) out += c;
    return out;
}

std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement) {
    if (pattern.empty()) return text;
    std::string r = text;
    // Restarting at the beginning lets a replacement take part in a later
    // match, as callers expect; a replacement holding the pattern would
    // never end, so stop once the text can only grow without bound.
    size_t guard = 0;
    size_t p;
    // Searching from the start each time turns "aaaa" into "a" when "aa" is replaced by "a"; a
    // single pass would stop at "aa".
    while ((p = r.find(pattern)) != std::string::npos) {
        r.replace(p, pattern.size(), replacement);
        if (++guard > 1000000) break;
    }
    return r;
}

// Works on single bytes, as in Latin-1, and maps the accented letters listed to plain ones. Other
// bytes outside 32 to 126 are dropped, tabs and line breaks among them, so the result can be
// shorter and positions in it need not match the input.
std::string StripAccents(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        char r = 0;
        switch (c) {
            case 0xC2:
            case 0xC4:
                r = 'A';
                break;
            case 0xCA:
            case 0xCB:
                r = 'E';
                break;
            case 0xCE:
            case 0xCF:
                r = 'I';
                break;
            case 0xD4:
            case 0xD6:
                r = 'O';
                break;
            case 0xDB:
            case 0xDC:
                r = 'U';
                break;
            case 0xE0:
            case 0xE2:
            case 0xE4:
                r = 'a';
                break;
            case 0xE7:
                r = 'c';
                break;
            case 0xE8:
            case 0xE9:
            case 0xEA:
            case 0xEB:
                r = 'e';
                break;
            case 0xEE:
            case 0xEF:
                r = 'i';
                break;
            case 0xF4:
            case 0xF6:
                r = 'o';
                break;
            case 0xF9:
            case 0xFB:
            case 0xFC:
                r = 'u';
                break;
            default:
                if (c >= 32 && c <= 126) r = static_cast<char>(c);
        }
        if (r) out += r;
    }
    return out;
}

bool IsNameChar(char c) {
    return c == ' ' || c == '!' || c == '-' || c == '_' || (c >= '0' && c <= '9') ||
           plat::isAsciiAlpha(c);
}

// Width is a minimum: a longer text is returned uncut. A width below 1 gives an empty text even
// when text is not empty.
std::string PadRight(const std::string& text, int width, char fill) {
    if (width < 1) return std::string();
    if (static_cast<int>(text.size()) >= width) return text;
    return text + std::string(static_cast<size_t>(width) - text.size(), fill);
}

// The fill goes before any sign: "-5" at width 4 with '0' becomes "00-5".
std::string PadLeft(const std::string& text, int width, char fill) {
    if (width < 1) return std::string();
    if (static_cast<int>(text.size()) >= width) return text;
    return std::string(static_cast<size_t>(width) - text.size(), fill) + text;
}

int CountChar(const std::string& text, char c) {
    int n = 0;
    for (char x : text)
        if (x == c) ++n;
    return n;
}

// The position is 1-based, but absence is -1, not the 0 that PosNth and FieldStart use.
int LastCharPos(const std::string& text, char c) {
    size_t p = text.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p) + 1;
}

// start is 0-based and the result 1-based, so a result passed back as start goes on just after the
// hit: for '|' in "a|b|c", starts 0, 2 and 4 give 2, 4 and -1.
int CharPosFrom(const std::string& text, char c, int start) {
    if (start < 0) start = 0;
    if (start >= static_cast<int>(text.size())) return -1;
    size_t p = text.find(c, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p) + 1;
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    // With crossed limits low wins: Clamp(5, 10, 3) raises the upper limit to 10 and returns 10.
    int32_t hi = high > low ? high : low;
    int32_t v = value > low ? value : low;
    return v < hi ? v : hi;
}

void ClampVar(int32_t& value, int32_t low, int32_t high) {
    value = Clamp(value, low, high);
}

void DebugBeep() {}

bool ClearStringList(TStringList* list) {
    if (!list) return false;
    list->Clear();
    return true;
}

// Only a null list fails the check; an empty one still passes.
bool CheckStringList(TStringList* list) {
    if (!list) return false;
    if (list->Empty()) DebugBeep();
    return true;
}

std::string ListFiles(const std::string& pathWithMask, bool searchSubFolders) {
    int p = lastSeparator(pathWithMask);
    std::string folder = p < 0 ? std::string() : pathWithMask.substr(0, static_cast<size_t>(p) + 1);
    std::string mask = pathWithMask.substr(static_cast<size_t>(p + 1));
    std::string out;
    listFilesInto(folder, mask, searchSubFolders, out);
    return out;
}

std::string GetFileList(const std::string& pathWithMask, bool searchSubFolders) {
    return ListFiles(pathWithMask, searchSubFolders);
}

std::string ExtractFileName(const std::string& path) {
    int p = lastSeparator(path);
    return path.substr(static_cast<size_t>(p + 1));
}

std::string ExtractFilePath(const std::string& path) {
    int p = lastSeparator(path);
    return p < 0 ? std::string() : path.substr(0, static_cast<size_t>(p) + 1);
}

// Cuts at the last dot only: "a.tar.gz" becomes "a.tar", and a name such as ".cfg" becomes empty.
std::string ExtractFileNameNoExt(const std::string& path) {
    std::string name = ExtractFileName(path);
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string RemoveExtension(const std::string& path) {
    // Only a dot in the last component starts an extension.
    int sep = lastSeparator(path);
    size_t dot = path.rfind('.');
    // In "C:\v1.2\data" the last dot stands before the last separator, so the path is returned
    // whole.
    if (dot == std::string::npos || static_cast<int>(dot) < sep) return path;
    return path.substr(0, dot);
}

std::string ExtractLastFolder(const std::string& filePath) {
    std::string folder = ExtractFilePath(filePath);
    RemoveTrailingBackslashes(folder);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    if (folder.size() <= 1) return std::string();
    int p = lastSeparator(folder);
    if (p < 0) return folder;
    // The folder keeps its leading separator: "C:\Games\Maps\x.dat" gives "\Maps". A relative
    // "Maps\x.dat" has none to keep and gives "Maps".
    return folder.substr(static_cast<size_t>(p));
}

void RemoveTrailingBackslashes(std::string& text) {
    while (!text.empty() && text.back() == '\\') text.pop_back();
}

// Existing backslashes are stripped first, so the text ends in exactly one; an empty text becomes
// a lone backslash.
void SetTrailingBackslash(std::string& text) {
    RemoveTrailingBackslashes(text);
    text += '\\';
}

bool MoveFileToFolder(const std::string& file, const std::string& folder) {
    return plat::renamePath(file, folder + "\\" + ExtractFileName(file));
}

bool CopyFileTo(const std::string& source, const std::string& target, int overwrite) {
    // Only the value 1 permits overwriting; other non-zero values do not.
    return plat::copyFile(source, target, overwrite == 1);
}

bool ShellDelete(const std::string& file) {
    if (!plat::fileExists(file)) return false;
    return plat::deleteFile(file);
}

void ShellRename(const std::string& from, const std::string& to) {
    plat::renamePath(from, to);
}

// A failed deletion does not stop the rest but makes the result false. When no file matches, the
// result is true.
bool DeleteFiles(const std::string& pathWithMask) {
    try {
        int p = lastSeparator(pathWithMask);
        std::string folder =
            p < 0 ? std::string() : pathWithMask.substr(0, static_cast<size_t>(p) + 1);
        std::string mask = pathWithMask.substr(static_cast<size_t>(p + 1));
        bool ok = true;
        for (const auto& e : plat::listFolder(folder))
            if (!e.isDir && plat::matchesMask(e.name, mask) && !plat::deleteFile(folder + e.name))
                ok = false;
        return ok;
    } catch (...) {
        return false;
    }
}

// Deletes the files directly in the folder and leaves sub-folders alone. The result speaks for the
// files only, so it can be true while the folder itself is still there.
bool DeleteFolder(const std::string& folder, bool toRecycleBin) {
    try {
        std::string f = folder;
        RemoveTrailingBackslashes(f);
        bool ok = true;
        for (const auto& e : plat::listFolder(f)) {
            if (e.isDir) continue;
            std::string path = f + "\\" + e.name;
            if (!(toRecycleBin ? ShellDelete(path) : plat::deleteFile(path))) ok = false;
        }
        plat::removeFolder(f);  // fails silently while sub-folders remain
        return ok;
    } catch (...) {
        return false;
    }
}

namespace {
struct TIgnoredEntries {
    std::set<std::string> Named;
};
}  // namespace

void NoteIgnoredEntry(const std::string& who, const std::string& path, plat::EntryKind kind) {
    // insert reports second as false for a path already noted. The path alone is the key, so a
    // second reader with another who adds no log line for it.
    if (!plat::Global<TIgnoredEntries>().Named.insert(path).second) return;
    AddToLog({who, "Ignored, not a file of the folder itself:", plat::entryKindName(kind), path},
             lsError, loPadFirst, MainChannel);
}

// Works depth first, because a folder can be removed only once it is empty. A failure is
// remembered while the other entries are still tried; a folder that does not exist gives false.
bool DeleteTree(const std::string& folder) {
    std::string f = folder;
    RemoveTrailingBackslashes(f);
    if (!plat::directoryExists(f)) return false;
    bool ok = true;
    for (const auto& e : plat::listFolder(f)) {
        std::string path = f + "\\" + e.name;
        // A link to a folder is removed as a link, never followed.
        if (e.isDir && !plat::isSymlink(path)) {
            if (!DeleteTree(path)) ok = false;
        } else if (!plat::deleteFile(path)) {
            ok = false;
        }
    }
    if (!plat::removeFolder(f)) ok = false;
    return ok;
}

int64_t GetMemoryUsage() {
    return plat::workingSetBytes();
}

bool GetGlobalMemoryStatus(plat::MemoryStatus& status) {
    return plat::globalMemoryStatus(status);
}

std::string GetOSVersionText() {
    return plat::osName();
}

// Builds the same key as WriteAppPath, so the two must change together or a stored path is no
// longer found.
std::string ReadAppPath(const std::string& exeName) {
    return plat::ReadRegistryValue("App Paths\\" + exeName + "\\Path");
}

void WriteAppPath(const std::string& exeName) {
    plat::WriteRegistryValue("App Paths\\" + exeName + "\\Path", plat::executableFolder());
}

/*
 * Compares, searches, trims and converts byte texts without using the locale. Comparison and
 * search fold ASCII letters to upper case one byte at a time, so no folded copy is made. The
 * trimming functions share one test for blanks, and the copying trim and trimRight wrap their view
 * versions. Number conversion rests on to_chars and from_chars.
 */
#include "platform/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace plat {

std::string asciiUpper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = asciiUpperChar(c);
    return r;
}

std::string asciiLower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = asciiLowerChar(c);
    return r;
}

bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (asciiUpperChar(a[i]) != asciiUpperChar(b[i])) return false;
    return true;
}

int compareText(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        // Unsigned, so that bytes above 127 sort after ASCII. Folding to upper case also places
        // '_' after the letters.
        unsigned char x = static_cast<unsigned char>(asciiUpperChar(a[i]));
        unsigned char y = static_cast<unsigned char>(asciiUpperChar(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    // With an equal beginning the shorter text comes first: "ab" before "ABC".
    return a.size() < b.size() ? -1 : 1;
}

size_t findText(std::string_view hay, std::string_view needle, size_t from) {
    // An empty needle matches at from itself, the end of hay included.
    if (needle.empty()) return from <= hay.size() ? from : std::string_view::npos;
    if (hay.size() < needle.size()) return std::string_view::npos;
    for (size_t i = from; i + needle.size() <= hay.size(); ++i) {
        size_t k = 0;
        while (k < needle.size() && asciiUpperChar(hay[i + k]) == asciiUpperChar(needle[k])) ++k;
        if (k == needle.size()) return i;
    }
    return std::string_view::npos;
}

static inline bool blank(char c) {
    // Without the cast, bytes above 127 would be negative where char is signed, and would be
    // trimmed as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string_view trimRightView(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && blank(s[e - 1])) --e;
    return s.substr(0, e);
}

std::string trim(std::string_view s) {
    return std::string(trimView(s));
}

std::string trimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && blank(s[b])) ++b;
    return std::string(s.substr(b));
}

std::string trimRight(std::string_view s) {
    return std::string(trimRightView(s));
}

std::string floatToStr(double v) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[64];
    // Shortest of up to 15 significant digits that prints the value.
    for (int prec = 1; prec <= 15; ++prec) {
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, prec);
        double back = 0;
        std::from_chars(buf, r.ptr, back);
        // At 15 digits the text is taken even if it does not read back exactly: 0.1 + 0.2 gives
        // "0.3".
        if (back == v || prec == 15) {
            std::string s(buf, r.ptr);
            return s;
        }
    }
    return "0";
}

std::string formatFixed(double v, int decimals) {
    char buf[128];
    // Rounds the exact binary value: 0.125 is a true half and gives "0.12" with two decimals.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    // A result too long for the buffer, such as 1e200 with two decimals, falls back to the general
    // form.
    if (r.ec != std::errc()) return floatToStr(v);
    return std::string(buf, r.ptr);
}

bool textToFloat(std::string_view s, double& out) {
    std::string t = trim(s);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (*b == '+') ++b;
    if (b == e) return false;
    double v = 0;
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    // The number must reach the end of the text: "1.5x" fails, as does "1e999", which is out of
    // range. On failure out keeps its old value.
    if (r.ec != std::errc() || r.ptr != e) return false;
    out = v;
    return true;
}

}  // namespace plat

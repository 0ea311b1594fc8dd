// Byte-text helpers every layer shares: ASCII-only case folding (texts are
// 8-bit code-page bytes, so letters above 127 are left alone), trimming of
// blanks and control characters, and locale-free number formatting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

inline bool isAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline char asciiUpperChar(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}
inline char asciiLowerChar(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

std::string asciiUpper(std::string_view s);
std::string asciiLower(std::string_view s);
bool sameText(std::string_view a, std::string_view b);    // equal without regard to case
int compareText(std::string_view a, std::string_view b);  // <0, 0, >0 on case-folded bytes
// Position of needle in hay without regard to case, npos when absent.
size_t findText(std::string_view hay, std::string_view needle, size_t from = 0);

// Blanks and control characters (bytes up to 32) are trimmed, as the
// system's trimming does.
std::string trim(std::string_view s);
std::string trimLeft(std::string_view s);
std::string trimRight(std::string_view s);
// The same without a copy: views into s.
std::string_view trimView(std::string_view s);
std::string_view trimRightView(std::string_view s);

// Reals with "." whatever the locale: the shortest text that reads back
// (at most 15 significant digits, as the system prints them).
std::string floatToStr(double v);
// Fixed decimals with ".", halves to even as the system's formatting.
std::string formatFixed(double v, int decimals);
// Reads a whole real written with "." (blanks trimmed); false when not a real.
bool textToFloat(std::string_view s, double& out);

}  // namespace plat

// The 8-bit code pages the string tables are written in, and the
// conversions between them and UTF-8 where the program meets the outside:
// typed text comes in UTF-8, message boxes show UTF-8, the log files are
// read as UTF-8. Western (Windows-1252) unless the language's strings use
// Cyrillic (1251) or Central European (1250) letters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

enum class TCodePage : uint8_t { Western1252, Cyrillic1251, Central1250 };

// The code page of the option "Language": 4 Cyrillic, 6 Central European,
// every other the Western one.
TCodePage CodePageOfLanguage(int32_t language);

// The byte of a Unicode code point in the code page; false when the page
// has no such character.
bool CodePointToByte(uint32_t codePoint, TCodePage page, unsigned char& byte);
// The Unicode code point of a byte of the code page.
uint32_t ByteToCodePoint(unsigned char byte, TCodePage page);

// UTF-8 text in the code page: characters the page lacks and malformed
// sequences are left out.
std::string Utf8ToCodePage(std::string_view utf8, TCodePage page);
// Code-page text as UTF-8.
std::string CodePageToUtf8Text(std::string_view text, TCodePage page);

}  // namespace plat

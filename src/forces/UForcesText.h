#pragma once
// Pieces shared by the readers of the sub-unit, unit and group blocks.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/OrbProcUtils.h"
#include "platform/StringList.h"

namespace forcestext {

// The name a record carries when the element's name is to be generated.
inline constexpr const char* GenName = "_genName";

// A line without the blanks (control characters included) around it.
inline std::string_view trimmedLine(std::string_view line) {
    const size_t b = plat::leadingBlanks(line);
    size_t e = line.size();
    while (e > b && static_cast<unsigned char>(line[e - 1]) <= 32) --e;
    return line.substr(b, e - b);
}

// A line of digits and "-" reads as an integer; digits and "-" that do not
// make a 32-bit number (a "-" past the first character, a lone "-", a value
// out of range) read 0. Any other line is no integer line (an older,
// shorter block has reached its next record). Read in one pass: these
// lines are most of a game text.
inline bool readIntLine(std::string_view line, int32_t& value) {
    if (line.empty()) return false;
    const bool negative = line[0] == '-';
    bool wellFormed = line.size() > (negative ? 1u : 0u);
    uint64_t v = 0;
    for (size_t i = negative ? 1 : 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c >= '0' && c <= '9') {
            // Held below 10^11: far past the range, never past 64 bits.
            if (v < 10'000'000'000ULL) v = v * 10 + static_cast<uint64_t>(c - '0');
        } else if (c == '-') {
            wellFormed = false;
        } else {
            return false;
        }
    }
    if (!wellFormed || v > (negative ? 2147483648ULL : 2147483647ULL))
        value = 0;
    else
        value = static_cast<int32_t>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
    return true;
}

}  // namespace forcestext

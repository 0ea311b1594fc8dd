#pragma once
// Pieces shared by the readers of the sub-unit, unit and group blocks.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/OrbProcUtils.h"

namespace forcestext {

// The name a record carries when the element's name is to be generated.
inline constexpr const char* GenName = "_genName";

// A line of digits and "-" reads as an integer; digits and "-" that do not
// make a number read 0. Any other line is no integer line (an older, shorter
// block has reached its next record).
inline bool readIntLine(std::string_view line, int32_t& value) {
    if (line.empty()) return false;
    for (char c : line)
        if (!(c >= '0' && c <= '9') && c != '-') return false;
    value = StrToIntSafe(line, true, 0);
    return true;
}

}  // namespace forcestext

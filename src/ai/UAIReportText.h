// Columns of the computer player's text reports (the data dump, the
// theater evaluation and naval values files): texts and numbers padded on
// the right with blanks, and regions named by their definition.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/URegionDef.h"

namespace aireport {

// The text, then blanks up to the width; a longer text is kept whole.
inline void appendPadded(std::string& out, std::string_view text, size_t width) {
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

inline void appendPadded(std::string& out, int32_t value, size_t width) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    appendPadded(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), width);
}

// A real number with two decimals.
inline void appendPadded(std::string& out, double value, size_t width) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    appendPadded(out, std::string_view(buf, static_cast<size_t>(r.ptr - buf)), width);
}

// The region's name, empty for a UID the map does not hold.
inline std::string regionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

}  // namespace aireport

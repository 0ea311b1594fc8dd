#pragma once
// Pieces shared by the readers of the sub-unit, unit and group blocks.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "foundation/OrbProcUtils.h"
#include "platform/StringList.h"
#include "platform/Text.h"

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

// Whether a trimmed line begins with the tag (which opens with "{"),
// letters compared without regard to case: how a block's nested blocks and
// its end are found.
inline bool beginsWithTag(std::string_view trimmed, std::string_view tag) {
    return !trimmed.empty() && trimmed[0] == '{' &&
           plat::sameText(trimmed.substr(0, tag.size()), tag);
}

// The head of a saved block, after its start tag: its integer lines, then
// its text lines, in the order of the block's field table.
struct TBlockHead {
    // Read into; a line the block does not carry keeps the value held.
    std::span<int32_t> Ints;
    std::span<std::string> Texts;
    // A text line that opens a nested block (NestedTag begins it) or closes
    // this one (EndTag is the whole line) ends the texts early and reads
    // empty; none for an empty tag.
    std::string_view NestedTag;
    std::string_view EndTag;
};

// Where a head ended: the line after it, and how many integers it held.
struct THeadRead {
    size_t Next = 0;
    size_t IntsRead = 0;
};

// Reads the head from lines[line]: integers while lines read as integers
// (an older, shorter block reaches its texts sooner), then texts ("NULL"
// reads empty), never at or past the line where atEnd holds: the block's
// own end.
template <class AtEnd>
THeadRead readBlockHead(plat::TLineSpan lines, size_t line, const TBlockHead& head, AtEnd atEnd) {
    const size_t n = lines.size();
    size_t ints = 0;
    for (; ints < head.Ints.size() && line < n && !atEnd(line); ++line, ++ints)
        if (!readIntLine(trimmedLine(lines[line]), head.Ints[ints])) break;
    for (size_t read = 0; read < head.Texts.size() && line < n && !atEnd(line); ++line, ++read) {
        const std::string_view text = trimmedLine(lines[line]);
        if ((!head.NestedTag.empty() && beginsWithTag(text, head.NestedTag)) ||
            (!head.EndTag.empty() && plat::sameText(text, head.EndTag))) {
            head.Texts[read].clear();
            break;
        }
        head.Texts[read].assign(text == "NULL" ? std::string_view() : text);
    }
    return {line, ints};
}

}  // namespace forcestext

#pragma once
// Pieces shared by the readers of the sub-unit, unit and group blocks.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

// The run of digits and "-" at b (before end) read as an integer: digits
// and "-" that do not make a 32-bit number (a "-" past the first
// character, a lone "-", a value out of range) read 0. Returns the end of
// the run (b when there is none).
inline const char* readIntRun(const char* b, const char* end, int32_t& value) {
    const char* p = b;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    bool wellFormed = true;
    uint64_t v = 0;
    for (; p < end; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            // Held below 10^11: far past the range, never past 64 bits.
            if (v < 10'000'000'000ULL) v = v * 10 + static_cast<uint64_t>(c - '0');
        } else if (c == '-') {
            wellFormed = false;
        } else {
            break;
        }
    }
    if (p == b) return b;
    if (!wellFormed || p == b + (negative ? 1 : 0) ||
        v > (negative ? 2147483648ULL : 2147483647ULL))
        value = 0;
    else
        value = static_cast<int32_t>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
    return p;
}

// A line of digits and "-" reads as an integer (readIntRun); any other
// line is no integer line (an older, shorter block has reached its next
// record). Read in one pass: these lines are most of a game text.
inline bool readIntLine(std::string_view line, int32_t& value) {
    const char* end = line.data() + line.size();
    int32_t v = 0;
    if (line.empty() || readIntRun(line.data(), end, v) != end) return false;
    value = v;
    return true;
}

// A forward walk over the lines of a saved block: the lines of a span, or
// the lines of a text's bytes (split as nextLineView splits them), each
// found as the walk reaches it, so a large block is never split into a
// list of lines before it is read. An integer line is read where it
// stands, in the same pass that finds its end.
class TLineCursor {
public:
    explicit TLineCursor(plat::TLineSpan lines) : lines_(lines), overLines_(true) {}
    explicit TLineCursor(std::string_view bytes) : bytes_(bytes) {}

    // No line left.
    bool Done() const { return overLines_ ? index_ >= lines_.size() : pos_ >= bytes_.size(); }

    // The current line as it stands (not Done).
    std::string_view Line() {
        if (overLines_) return lines_[index_];
        findLine();
        return line_;
    }
    std::string_view Trimmed() { return trimmedLine(Line()); }

    // On to the next line.
    void Next() {
        if (overLines_) {
            ++index_;
            return;
        }
        findLine();
        pos_ = next_;
        next_ = NotFound;
    }

    // The current line read as an integer line (readIntLine) and passed;
    // false, with the cursor left where it is, when it is none or Done.
    bool ReadInt(int32_t& value) {
        if (overLines_) {
            if (index_ >= lines_.size() || !readIntLine(trimmedLine(lines_[index_]), value))
                return false;
            ++index_;
            return true;
        }
        const char* p = bytes_.data();
        const size_t n = bytes_.size();
        size_t b = pos_;
        // The indentation: spaces, eight at a time.
        for (uint64_t w; b + 8 <= n; b += 8) {
            std::memcpy(&w, p + b, 8);
            const uint64_t other = w ^ 0x2020202020202020ULL;
            if (other != 0) {
                if constexpr (std::endian::native == std::endian::little)
                    b += static_cast<size_t>(__builtin_ctzll(other)) / 8;
                break;
            }
        }
        while (b < n && isInlineBlank(p[b])) ++b;
        int32_t v = 0;
        const size_t e = static_cast<size_t>(readIntRun(p + b, p + n, v) - p);
        if (e == b) return false;
        size_t t = e;
        while (t < n && isInlineBlank(p[t])) ++t;
        if (t < n && p[t] != '\n' && p[t] != '\r') return false;
        value = v;
        pos_ = breakEnd(t);
        next_ = NotFound;
        return true;
    }

    // Splits off a block's first and last lines, leaving the cursor on the
    // lines between them; false when the block has fewer than two lines.
    bool SplitEnds(std::string_view& first, std::string_view& last) {
        if (overLines_) {
            if (lines_.size() - std::min(index_, lines_.size()) < 2) return false;
            first = lines_[index_];
            last = lines_.back();
            lines_ = lines_.subspan(index_ + 1, lines_.size() - index_ - 2);
            index_ = 0;
            return true;
        }
        if (Done()) return false;
        first = Line();
        Next();
        if (Done()) return false;
        // The last line: after the last line break but the one that ends
        // the text.
        const char* p = bytes_.data();
        size_t end = bytes_.size();
        if (end >= 2 && p[end - 2] == '\r' && p[end - 1] == '\n')
            end -= 2;
        else if (p[end - 1] == '\n' || p[end - 1] == '\r')
            --end;
        size_t from = end;
        while (from > pos_ && p[from - 1] != '\n' && p[from - 1] != '\r') --from;
        last = bytes_.substr(from, end - from);
        bytes_ = bytes_.substr(0, from);
        return true;
    }

private:
    static constexpr size_t NotFound = static_cast<size_t>(-1);
    static bool isInlineBlank(char c) {
        return static_cast<unsigned char>(c) <= 32 && c != '\n' && c != '\r';
    }
    // The start of the next line, from the line end at e.
    size_t breakEnd(size_t e) const {
        const size_t n = bytes_.size();
        if (e >= n) return n;
        return bytes_[e] == '\r' && (e + 1 == n || bytes_[e + 1] == '\n') ? e + 2 : e + 1;
    }
    void findLine() {
        if (next_ != NotFound) return;
        size_t at = pos_;
        if (!plat::nextLineView(bytes_, at, line_)) line_ = {};
        next_ = std::max(at, pos_);
    }

    plat::TLineSpan lines_;
    size_t index_ = 0;
    bool overLines_ = false;
    std::string_view bytes_;
    size_t pos_ = 0;
    size_t next_ = NotFound;
    std::string_view line_;
};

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

// Reads the head from the cursor's line: integers while lines read as
// integers (an older, shorter block reaches its texts sooner), then texts
// ("NULL" reads empty), never at or past a line (trimmed) for which atEnd
// holds, nor past the cursor's last line: the block's own end. Gives the
// number of integers read; the cursor stops on the line after the head.
// A line that reads as an integer never opens with "{", so the block's end,
// when it is a tag, is looked for only among the text lines.
template <class AtEnd>
size_t readBlockHead(TLineCursor& lines, const TBlockHead& head, AtEnd atEnd) {
    size_t ints = 0;
    while (ints < head.Ints.size() && lines.ReadInt(head.Ints[ints])) ++ints;
    for (size_t read = 0; read < head.Texts.size() && !lines.Done(); lines.Next(), ++read) {
        const std::string_view text = lines.Trimmed();
        if (atEnd(text)) break;
        if ((!head.NestedTag.empty() && beginsWithTag(text, head.NestedTag)) ||
            (!head.EndTag.empty() && plat::sameText(text, head.EndTag))) {
            head.Texts[read].clear();
            break;
        }
        head.Texts[read].assign(text == "NULL" ? std::string_view() : text);
    }
    return ints;
}

// A block whose end is its last line: nothing ends it early.
inline bool noTagEnds(std::string_view) {
    return false;
}

}  // namespace forcestext

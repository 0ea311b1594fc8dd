/*
 * Builds the report as one growing text plus a list of the offsets where its lines start. Values
 * turn themselves into characters, either appended to a string or written into room the caller
 * provides, and closeLine ends a built line and records its start. Readers find a line's end from
 * the next line's start, so the text and the offsets have to change together. The views handed out
 * point into the text and stop being valid once it changes.
 */
#include "scripts/UScriptReport.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/Text.h"

namespace {

constexpr std::string_view reportLineBreak = "\r\n";

}  // namespace

void TReportValue::AppendTo(std::string& out) const {
    // The longest 64-bit number, signed or unsigned, takes 20 characters. No terminator is
    // written; the end comes from the returned pointer.
    char digits[24];
    switch (kind_) {
        case Kind::Text:
            out += text_;
            return;
        case Kind::Signed:
            out.append(digits, std::to_chars(digits, digits + sizeof digits, signed_).ptr);
            return;
        case Kind::Unsigned:
            out.append(digits, std::to_chars(digits, digits + sizeof digits, unsigned_).ptr);
            return;
        case Kind::Float:
            out += plat::floatToStr(float_);
            return;
    }
}

size_t TReportValue::MaxSize() const {
    switch (kind_) {
        case Kind::Text:
            return text_.size();
        case Kind::Signed:
        case Kind::Unsigned:
            return 20;
        case Kind::Float:
            break;
    }
    // Half of the largest size is beyond any real buffer, yet leaves room to add the sizes of
    // other values without wrapping to a small sum.
    return std::string::npos / 2;
}

// Does not check the room: the caller has to provide MaxSize() characters. For a real it writes
// nothing and returns the position it was given.
char* TReportValue::WriteTo(char* out) const {
    switch (kind_) {
        case Kind::Text:
            return std::copy(text_.begin(), text_.end(), out);
        case Kind::Signed:
            return std::to_chars(out, out + 20, signed_).ptr;
        case Kind::Unsigned:
            return std::to_chars(out, out + 20, unsigned_).ptr;
        case Kind::Float:
            break;
    }
    return out;
}

std::string_view TScriptReportLines::operator[](int32_t i) const {
    if (i < 0 || i >= Count()) return {};
    const size_t start = starts_[static_cast<size_t>(i)];
    const size_t end = i + 1 < Count() ? starts_[static_cast<size_t>(i) + 1] : text_.size();
    return std::string_view(text_).substr(start, end - start - reportLineBreak.size());
}

std::string_view TScriptReportLines::closeLine(size_t start) {
    // The break goes in before the view is taken, because appending can move the buffer.
    text_ += reportLineBreak;
    starts_.push_back(start);
    return std::string_view(text_).substr(start, text_.size() - start - reportLineBreak.size());
}

void TScriptReportLines::Add(std::string_view line) {
    Build([&](std::string& out) { out += line; });
}

void TScriptReportLines::Reserve(size_t lines, size_t bytes) {
    starts_.reserve(starts_.size() + lines);
    text_.reserve(text_.size() + bytes + lines * reportLineBreak.size());
}

// The given lines must not be views into this report, since its text moves before they are copied
// in. Putting "x" and "yz" in front needs 3 + 4 = 7 characters: old starts move up by 7 and the
// new ones are 0 and 3.
void TScriptReportLines::InsertFront(std::initializer_list<std::string_view> lines) {
    // In place: the buffers keep their room (a lent engine frames run after
    // run in them).
    size_t headSize = 0;
    for (std::string_view line : lines) headSize += line.size() + reportLineBreak.size();
    for (size_t& s : starts_) s += headSize;
    starts_.insert(starts_.begin(), lines.size(), 0);
    // Opens the whole gap at once, so the old text moves one time; the replacements below keep the
    // length.
    text_.insert(0, headSize, '\0');
    size_t at = 0, i = 0;
    for (std::string_view line : lines) {
        starts_[i++] = at;
        text_.replace(at, line.size(), line);
        at += line.size();
        text_.replace(at, reportLineBreak.size(), reportLineBreak);
        at += reportLineBreak.size();
    }
}

void TScriptReportLines::Clear() {
    text_.clear();
    starts_.clear();
}

std::string_view TScriptReportLines::TextFrom(int32_t first) const {
    if (first >= Count()) return {};
    const size_t start = first <= 0 ? 0 : starts_[static_cast<size_t>(first)];
    return std::string_view(text_).substr(start);
}

std::vector<std::string> TScriptReportLines::Lines() const {
    std::vector<std::string> out;
    out.reserve(starts_.size());
    for (int32_t i = 0; i < Count(); ++i) out.emplace_back((*this)[i]);
    return out;
}

// Jumps from one possible first character to the next and compares the whole needle just there. An
// empty needle counts every line.
int32_t TScriptReportLines::CountLinesHolding(std::string_view needle) const {
    if (needle.empty()) return Count();
    const char lower = plat::asciiLowerChar(needle[0]);
    const char upper = plat::asciiUpperChar(needle[0]);
    const std::string_view text(text_);
    int32_t count = 0;
    size_t at = 0;
    while (at + needle.size() <= text.size()) {
        // The next place the first character stands, in either case.
        const char* base = text.data() + at;
        const size_t left = text.size() - at;
        const void* lo = std::memchr(base, lower, left);
        const void* up = upper == lower ? nullptr : std::memchr(base, upper, left);
        const char* hit = static_cast<const char*>(
            !lo   ? up
            : !up ? lo
                  : std::min(static_cast<const void*>(lo), up, std::less<>()));
        if (!hit) break;
        at = static_cast<size_t>(hit - text.data());
        // The piece compared is exactly as long as the needle, so a match can only be at position
        // 0; anything else moves the search on by one character.
        if (plat::findText(text.substr(at, needle.size()), needle) != 0) {
            ++at;
            continue;
        }
        // Counted once per line: go on from the next line's start.
        ++count;
        // Finds the first line start beyond the match, which skips further matches in the same
        // line. If there is none, the match was in the last line.
        const auto next = std::upper_bound(starts_.begin(), starts_.end(), at);
        if (next == starts_.end()) break;
        at = *next;
    }
    return count;
}

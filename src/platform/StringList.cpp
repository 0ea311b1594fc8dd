/*
 * Cuts texts into lines and keeps them in a list that can also serve as a sorted set or a
 * name/value table. Loading a file runs through SetText, splitLines and splitLineViews; saving
 * joins the lines again through Text. One comparison, governed by the case flag, drives sorting,
 * searching and IndexOf. Find relies on the lines being in that order, so the setters that change
 * the order rule sort again.
 */
#include "platform/StringList.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/Files.h"
#include "platform/Text.h"

namespace plat {

namespace {
// The LFs of a text, eight bytes at a time: a byte of the word equal to LF
// becomes zero after the exclusive or, and only zero bytes keep their top
// bit clear after the carry-free test.
size_t countLineFeeds(std::string_view text) {
    constexpr uint64_t lf = 0x0A0A0A0A0A0A0A0AULL, low7 = 0x7F7F7F7F7F7F7F7FULL;
    size_t n = 0, i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t w;
        // Copying the bytes into w allows a load from an unaligned address.
        std::memcpy(&w, text.data() + i, 8);
        const uint64_t x = w ^ lf;
        // Masking off the top bits keeps each byte's sum at 0xFE or less, so nothing carries into
        // the next byte. An LF gives 0x00 and then 0x7F, top bit clear; a space gives 0x2A and
        // then 0xA9, top bit set. A byte that is 0x80 after the exclusive or gets its top bit back
        // from the final or.
        const uint64_t t = ((x & low7) + low7) | x;
        n += static_cast<size_t>(__builtin_popcountll(~t & ~low7));
    }
    for (; i < text.size(); ++i) n += text[i] == '\n';
    return n;
}
}  // namespace

std::vector<std::string_view> splitLineViews(std::string_view text) {
    std::vector<std::string_view> out;
    // One allocation for the list (a saved game holds millions of lines);
    // only lone CRs, which files rarely hold, may grow it.
    const size_t n = text.size();
    const char* base = text.data();
    // The extra one is for a last line without an LF.
    out.reserve(countLineFeeds(text) + 1);
    size_t pos = 0;
    // Each round handles the stretch up to the next LF, or to the text's end. "a\rb\r\n\nc" gives
    // "a", "b", an empty line and "c".
    while (pos < n) {
        const void* lf = std::memchr(base + pos, '\n', n - pos);
        const size_t nl = lf ? static_cast<size_t>(static_cast<const char*>(lf) - base) : n;
        // CRs before the LF: a CR right before it is part of the line end,
        // any other ends a line of its own.
        bool crlf = false;
        while (const void* crp = std::memchr(base + pos, '\r', nl - pos)) {
            const size_t cr = static_cast<size_t>(static_cast<const char*>(crp) - base);
            out.push_back(text.substr(pos, cr - pos));
            pos = cr + 1;
            // With no LF left, nl is n, so a CR that ends the text also counts as a full line end
            // and adds no empty line.
            if (pos == nl) {
                crlf = true;
                break;
            }
        }
        if (crlf) {
            pos = nl + 1;
            continue;
        }
        if (pos < nl || nl < n) out.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    return out;
}

// Changing the list can invalidate these views, even by appending: growth moves the strings, and
// short ones carry their characters inside the string object.
std::vector<std::string_view> lineViewsOf(const TStringList& list) {
    return std::vector<std::string_view>(list.Lines().begin(), list.Lines().end());
}

std::vector<std::string> splitLines(const std::string& text) {
    const std::vector<std::string_view> views = splitLineViews(text);
    return std::vector<std::string>(views.begin(), views.end());
}

std::string TStringList::Get(int i) const {
    if (i < 0 || i >= Count()) return std::string();
    return lines_[static_cast<size_t>(i)];
}

int TStringList::compare(const std::string& a, const std::string& b) const {
    if (caseSensitive_) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return compareText(a, b);
}

// Needs the lines to be in compare order already; it does not look at the sorted flag.
bool TStringList::Find(const std::string& s, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = compare(lines_[static_cast<size_t>(mid)], s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                // Without Accept one match is enough: lo = mid passes hi and ends the loop at mid.
                // With Accept the search goes on to the left, so for "b" in a, b, b, b it ends at
                // index 1, the first of the equal lines.
                if (duplicates_ != Duplicates::Accept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::Add(const std::string& s) {
    if (!sorted_) {
        lines_.push_back(s);
        return Count() - 1;
    }
    int idx = 0;
    if (Find(s, idx)) {
        if (duplicates_ == Duplicates::Ignore) return -1;
        if (duplicates_ == Duplicates::Error)
            throw std::runtime_error("String list does not allow duplicates");
    }
    // Equal lines get here only under Accept, and the new one goes in front of them.
    lines_.insert(lines_.begin() + idx, s);
    return idx;
}

int TStringList::Add(std::string&& s) {
    // Sorted mode takes the copying overload, which finds the place; only the plain append moves
    // the string.
    if (sorted_) return Add(static_cast<const std::string&>(s));
    lines_.push_back(std::move(s));
    return Count() - 1;
}

void TStringList::AddNested(TStringList& block) {
    for (std::string& l : block.lines_) {
        l.insert(0, 2, ' ');
        Add(std::move(l));
    }
    block.lines_.clear();
}

void TStringList::Insert(int i, const std::string& s) {
    // An index out of range is clamped here, while Delete throws. The order is not checked, so in
    // sorted mode the caller must pass the position that Find gives.
    if (i < 0) i = 0;
    if (i > Count()) i = Count();
    lines_.insert(lines_.begin() + i, s);
}

void TStringList::Delete(int i) {
    if (i < 0 || i >= Count()) throw std::out_of_range("List index out of bounds");
    lines_.erase(lines_.begin() + i);
}

void TStringList::AddStrings(const TStringList& other) {
    for (const auto& s : other.lines_) Add(s);
}

int TStringList::IndexOf(const std::string& s) const {
    // Both paths return the first equal line when duplicates are accepted.
    if (sorted_) {
        int idx = 0;
        return Find(s, idx) ? idx : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (compare(lines_[static_cast<size_t>(i)], s) == 0) return i;
    return -1;
}

std::string TStringList::Name(int i) const {
    // at() throws for an index out of range, a negative one included, since the cast turns it into
    // a huge number.
    const std::string& s = lines_.at(static_cast<size_t>(i));
    size_t p = s.find(NameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::ValueFromIndex(int i) const {
    const std::string& s = lines_.at(static_cast<size_t>(i));
    size_t p = s.find(NameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

int TStringList::IndexOfName(const std::string& name) const {
    // Scans from the start even in sorted mode, because the order is that of whole lines, not of
    // names. Names are not trimmed: "a =1" has the name "a ".
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = lines_[static_cast<size_t>(i)];
        size_t p = s.find(NameValueSeparator);
        if (p == std::string::npos) continue;
        std::string_view n(s.data(), p);
        if (caseSensitive_ ? n == name : sameText(n, name)) return i;
    }
    return -1;
}

std::string TStringList::Value(const std::string& name) const {
    int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValue(const std::string& name, const std::string& value) {
    int i = IndexOfName(name);
    // An empty value removes the first line with that name, or does nothing when there is none.
    if (value.empty()) {
        if (i >= 0) Delete(i);
        return;
    }
    std::string line = name + NameValueSeparator + value;
    if (i >= 0)
        lines_[static_cast<size_t>(i)] = line;
    else
        Add(line);
}

void TStringList::SetSorted(bool s) {
    if (s && !sorted_) {
        sorted_ = true;
        // Sorting does not apply the duplicates rule, so equal lines already in the list stay.
        Sort();
    }
    sorted_ = s;
}

void TStringList::SetCaseSensitive(bool c) {
    caseSensitive_ = c;
    // The order depends on the case flag; without a new sort the binary search could miss lines.
    if (sorted_) Sort();
}

void TStringList::Sort() {
    // Stable, so lines that differ only in case keep their relative order when case is ignored.
    std::stable_sort(
        lines_.begin(), lines_.end(),
        [this](const std::string& a, const std::string& b) { return compare(a, b) < 0; });
}

std::string TStringList::Text() const {
    std::string out;
    size_t total = 0;
    for (const auto& s : lines_) total += s.size() + 2;
    out.reserve(total);
    for (const auto& s : lines_) {
        out += s;
        out += "\r\n";
    }
    return out;
}

void TStringList::SetText(const std::string& text) {
    lines_.clear();
    auto lines = splitLines(text);
    if (!sorted_) {
        lines_ = std::move(lines);
        return;
    }
    // Sorted lists take each line through Add, so the text's order is lost, and repeated lines are
    // dropped, kept or cause an exception by the duplicates rule.
    for (auto& l : lines) Add(l);
}

bool TStringList::LoadFromFile(const std::string& path) {
    std::string data;
    // A failed read returns before SetText, so the old lines stay.
    if (!readFile(path, data)) return false;
    SetText(data);
    return true;
}

bool TStringList::SaveToFile(const std::string& path) const {
    return writeFileAtomic(path, Text());
}

}  // namespace plat

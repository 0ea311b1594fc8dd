// The string list the system is built on: lines, "name=value" pairs, an
// optional sorted mode with a duplicates rule, and loading and saving of
// text files (read with CR LF, LF or CR, written with CR LF).
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

enum class Duplicates { Ignore, Accept, Error };

class TStringList {
public:
    TStringList() = default;

    int Count() const { return static_cast<int>(lines_.size()); }
    bool Empty() const { return lines_.empty(); }
    const std::string& operator[](int i) const { return lines_[static_cast<size_t>(i)]; }
    std::string& operator[](int i) { return lines_[static_cast<size_t>(i)]; }
    // Checked access: an empty text outside the list.
    std::string Get(int i) const;
    const std::vector<std::string>& Lines() const { return lines_; }
    std::vector<std::string>& Lines() { return lines_; }

    // In sorted mode the line goes to its place (and the duplicates rule
    // applies); returns its index, -1 when ignored as a duplicate.
    int Add(const std::string& s);
    int Add(std::string&& s);
    // Moves the lines of block to the end, each with two spaces in front
    // (the nesting of the saved texts); block is left empty. Unsorted mode.
    void AddNested(TStringList& block);
    void Insert(int i, const std::string& s);
    void Delete(int i);
    void Clear() { lines_.clear(); }
    void Assign(const TStringList& other) { lines_ = other.lines_; }
    void AddStrings(const TStringList& other);

    // Index of the line equal to s (without regard to case unless
    // CaseSensitive); binary search in sorted mode. -1 when absent.
    int IndexOf(const std::string& s) const;
    // Sorted mode: true and the index when found, else false and the
    // insertion point.
    bool Find(const std::string& s, int& index) const;

    // "name=value" access; names compare without regard to case.
    std::string Name(int i) const;
    std::string ValueFromIndex(int i) const;
    int IndexOfName(const std::string& name) const;
    std::string Value(const std::string& name) const;
    void SetValue(const std::string& name, const std::string& value);

    bool Sorted() const { return sorted_; }
    void SetSorted(bool s);
    Duplicates DuplicatesRule() const { return duplicates_; }
    void SetDuplicates(Duplicates d) { duplicates_ = d; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool c);
    void Sort();

    // Lines each ended by CR LF.
    std::string Text() const;
    void SetText(const std::string& text);
    bool LoadFromFile(const std::string& path);
    bool SaveToFile(const std::string& path) const;  // through a temporary file and a rename

    char NameValueSeparator = '=';

private:
    int compare(const std::string& a, const std::string& b) const;
    std::vector<std::string> lines_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    Duplicates duplicates_ = Duplicates::Ignore;
};

// Splits a text into lines at CR LF, LF or a lone CR; a final line end
// does not start another line.
std::vector<std::string> splitLines(const std::string& text);
// The same lines as views into the text, which must outlive them.
std::vector<std::string_view> splitLineViews(std::string_view text);
// One line of the same split at a time: the line from byte pos on, with pos
// moved past its end; false at the text's end. For readers that walk a
// large text without holding a view of every line.
inline bool nextLineView(std::string_view text, size_t& pos, std::string_view& line) {
    const size_t n = text.size();
    if (pos >= n) return false;
    const char* base = text.data();
    // The first CR or LF, sixteen bytes at a time: the lines of a game
    // text are short, so most are found in one step.
    size_t e = pos;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; e + 16 <= n; e += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + e));
        const unsigned hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        if (hits != 0) {
            e += static_cast<size_t>(__builtin_ctz(hits));
            break;
        }
    }
#endif
    while (e < n && base[e] != '\n' && base[e] != '\r') ++e;
    line = text.substr(pos, e - pos);
    // A CR right before the LF is part of the line end; any other ends a
    // line of its own (a CR that ends the text counts as CR LF).
    pos = e < n && base[e] == '\r' && (e + 1 == n || base[e + 1] == '\n') ? e + 2 : e + 1;
    return true;
}

// The blanks (bytes up to 32) a line starts with, counted; the writer's
// indentation is passed eight spaces at a time.
inline size_t leadingBlanks(std::string_view s) {
    size_t b = 0;
    const size_t n = s.size();
    for (uint64_t w; b + 8 <= n; b += 8) {
        std::memcpy(&w, s.data() + b, 8);
        const uint64_t other = w ^ 0x2020202020202020ULL;
        if (other != 0) {
            // The spaces before the first other byte, counted at once:
            // most lines are indented by fewer than eight.
            if constexpr (std::endian::native == std::endian::little)
                b += static_cast<size_t>(__builtin_ctzll(other)) / 8;
            break;
        }
    }
    while (b < n && static_cast<unsigned char>(s[b]) <= 32) ++b;
    return b;
}

// Lines of a block as the readers of saved blocks take them: views into
// one text (a loaded file, or a list's lines), handed down to the nested
// blocks without copies.
using TLineSpan = std::span<const std::string_view>;
// Views of a list's lines, which must outlive them.
std::vector<std::string_view> lineViewsOf(const TStringList& list);

}  // namespace plat

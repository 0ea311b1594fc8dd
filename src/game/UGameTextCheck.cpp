#include "game/UGameTextCheck.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/StringList.h"
#include "platform/Text.h"

namespace {

// The header's lines that hold numbers (the player's faction, the turn,
// the last turn, turns per year, the first turn, the seed).
constexpr int32_t HeaderLineCount = 51;
bool headerHoldsNumber(int32_t at) {
    return at == 1 || at == 2 || at == 3 || at == 17 || at == 18 || at == 19;
}
// A faction block opens with its sixty integers.
constexpr int32_t FactionIntegers = 60;

// The first byte below 32 (a line break, a tab or a control byte) at or
// after from; n when there is none.
[[gnu::always_inline]] inline size_t firstLowByte(const char* p, size_t from, size_t n) {
    size_t i = from;
#if defined(__SSE2__)
    const __m128i top = _mm_set1_epi8(31);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // v <= 31, unsigned: the smaller of the two is v itself.
        const unsigned hits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(v, top), v)));
        if (hits != 0) return i + static_cast<size_t>(__builtin_ctz(hits));
    }
#endif
    while (i < n && static_cast<unsigned char>(p[i]) >= 32) ++i;
    return i;
}

bool isInteger(std::string_view s) {
    s = plat::trimView(s);
    if (!s.empty() && s[0] == '-') s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

void TGameTextChecker::bad(std::string_view l, bool nul, int64_t at) {
    damage_.Note(at == 0 ? lineNo_ : at, l, nul);
}

void TGameTextChecker::line(std::string_view l) {
    ++lineNo_;
    bool nul = false;
    if (LineHoldsControl(l, nul)) {
        bad(l, nul);
        return;
    }
    cleanLine(l);
}

void TGameTextChecker::cleanLine(std::string_view l) {
    if (withHeader_ && headerAt_ < HeaderLineCount) {
        if (headerAt_ < 0) {
            if (plat::trimView(l).empty()) return;
            headerAt_ = 0;
        }
        const int32_t at = headerAt_++;
        if (at == 0) {
            // "{Gamesim}" opens the game's block (a text that starts
            // otherwise is no game: its reader says so).
            const std::string_view t = plat::trimView(l);
            if (t.size() >= 3 && t.front() == '{' && t.back() == '}')
                open_.push_back({std::string(t.substr(1, t.size() - 2)), lineNo_});
            return;
        }
        if (headerHoldsNumber(at) && !isInteger(l)) bad(l);
        return;
    }
    const size_t b = plat::leadingBlanks(l);
    if (b >= l.size() || l[b] != '{') {
        if (factionInts_ > 0) {
            --factionInts_;
            if (!isInteger(l)) {
                factionInts_ = 0;
                bad(l);
            }
        }
        return;
    }
    const std::string_view tag = plat::trimView(l);
    if (tag.size() < 3 || tag.back() != '}') {
        factionInts_ = 0;
        return;
    }
    if (factionInts_ > 0) {
        // A tag where the faction's integers go: they were cut short.
        factionInts_ = 0;
        bad(l);
    }
    if (tag[1] != '/') {
        open_.push_back({std::string(tag.substr(1, tag.size() - 2)), lineNo_});
        if (tag == "{Faction}") factionInts_ = FactionIntegers;
        return;
    }
    const std::string_view name = tag.substr(2, tag.size() - 3);
    for (size_t k = open_.size(); k-- > 0;) {
        if (open_[k].Name != name) continue;
        // The blocks opened inside it and never closed are its damage.
        if (k + 1 != open_.size()) {
            damage_.TagsUnpaired = true;
            bad(l);
        }
        open_.resize(k);
        return;
    }
    damage_.TagsUnpaired = true;
    bad(l);
}

void TGameTextChecker::Feed(std::string_view wholeLines) {
    if (wholeLines.empty()) {
        line(wholeLines);
        return;
    }
    // A game text is tens of megabytes of short lines: each line's end and
    // its control bytes are found in one pass, as the first byte below 32
    // that is no tab. A line whose first such byte is no line break holds
    // a control byte and is taken the slow way, as nextLineView splits it.
    const char* p = wholeLines.data();
    const size_t n = wholeLines.size();
    size_t pos = 0;
    while (pos < n) {
        size_t e = firstLowByte(p, pos, n);
        while (e < n && p[e] == '\t') e = firstLowByte(p, e + 1, n);
        if (e < n && p[e] != '\n' && p[e] != '\r') {
            std::string_view l;
            plat::nextLineView(wholeLines, pos, l);
            line(l);
            continue;
        }
        ++lineNo_;
        // Most lines are a block's values, past the header and the
        // faction's integers: only a tag line is looked at further.
        const std::string_view l = wholeLines.substr(pos, e - pos);
        const size_t b = plat::leadingBlanks(l);
        const bool value = factionInts_ == 0 && (!withHeader_ || headerAt_ >= HeaderLineCount) &&
                           (b >= l.size() || l[b] != '{');
        if (!value) cleanLine(l);
        pos = e < n && p[e] == '\r' && (e + 1 == n || p[e + 1] == '\n') ? e + 2 : e + 1;
    }
}

const TTextDamage& TGameTextChecker::Finish() {
    if (finished_) return damage_;
    finished_ = true;
    // Each block left open counts, shown by its opening tag.
    for (const TOpen& o : open_) {
        damage_.TagsUnpaired = true;
        bad("{" + o.Name + "}", false, o.Line);
    }
    open_.clear();
    return damage_;
}

TTextDamage CheckGameText(std::string_view text, bool withHeader) {
    TGameTextChecker checker(withHeader);
    checker.Feed(text);
    return checker.Finish();
}

#include "game/UGameTextCheck.h"

#include <algorithm>
#include <cstring>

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
    size_t pos = 0;
    std::string_view l;
    if (wholeLines.empty()) {
        line(wholeLines);
        return;
    }
    while (plat::nextLineView(wholeLines, pos, l)) line(l);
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

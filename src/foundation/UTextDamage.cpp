/*
 * Finds control bytes in text line by line and sums them up as one log line. Both ControlDamage
 * overloads test lines with LineHoldsControl and pass the bad ones to Note, which fills a
 * TTextDamage. ReportTextDamage then logs what Describe makes of that record.
 */
#include "foundation/UTextDamage.h"

#include <algorithm>
#include <cstring>

#include "foundation/UProfiler.h"
#include "platform/StringList.h"

namespace {
constexpr size_t ShownBytes = 40;
}  // namespace

void TTextDamage::Note(int64_t at, std::string_view line, bool nul) {
    if (nul) Nul = true;
    ++BadLines;
    if (FirstBadLine != 0 && FirstBadLine <= at) return;
    FirstBadLine = at;
    FirstBad.clear();
    // The min keeps the start inside the line, as substr throws beyond the end.
    const std::string_view shown =
        line.substr(std::min(line.size(), plat::leadingBlanks(line)), ShownBytes);
    FirstBad.reserve(shown.size());
    for (char c : shown) FirstBad += static_cast<unsigned char>(c) < 32 ? '^' : c;
}

std::string TTextDamage::Describe() const {
    std::string what;
    if (Nul) what = "NUL bytes";
    if (TagsUnpaired) what += std::string(what.empty() ? "" : ", ") + "block tags that do not pair";
    if (what.empty()) what = "lines outside the format";
    return "first bad line " + std::to_string(FirstBadLine) + " (\"" + FirstBad + "\"), " +
           std::to_string(BadLines) + (BadLines == 1 ? " bad line" : " bad lines") + ": " + what;
}

bool LineHoldsControl(std::string_view l, bool& nul) {
    nul = false;
    const char* p = l.data();
    const size_t n = l.size();
    size_t i = 0;
    for (uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, p + i, 8);
        // A byte below 32 (below 128 and not above 31) in the word: the
        // bytes from it on are looked at one by one. The lines of a large
        // game are tens of megabytes: most words pass at once.
        if (((w - 0x2020202020202020ULL) & ~w & 0x8080808080808080ULL) != 0) break;
    }
    // This loop decides. A tab also stops the word scan but passes here, and the tail shorter than
    // a word is read here too: bytes 16 to 19 of a plain 20-byte line.
    bool control = false;
    for (; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c >= 32 || c == '\t') continue;
        control = true;
        if (c == 0) nul = true;
    }
    return control;
}

TTextDamage ControlDamage(std::string_view text) {
    TTextDamage damage;
    size_t pos = 0;
    std::string_view line;
    int64_t n = 0;
    while (plat::nextLineView(text, pos, line)) {
        ++n;
        bool nul = false;
        if (LineHoldsControl(line, nul)) damage.Note(n, line, nul);
    }
    return damage;
}

TTextDamage ControlDamage(const std::vector<std::string>& lines) {
    TTextDamage damage;
    int64_t n = 0;
    for (const std::string& line : lines) {
        ++n;
        bool nul = false;
        if (LineHoldsControl(line, nul)) damage.Note(n, line, nul);
    }
    return damage;
}

bool ReportTextDamage(const std::string& where, const std::string& file, const TTextDamage& damage,
                      int severity, const std::string& outcome) {
    // Goes by BadLines alone, so TagsUnpaired set without a Note call logs nothing.
    if (!damage.Damaged()) return false;
    // The outcome is appended directly, so it must bring its own separator.
    AddToLog({where, "The file is damaged:", file, damage.Describe() + outcome}, severity,
             loPadFirst, MainChannel);
    return true;
}

// Automatic garrison rules given by the scripts.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "factions/UFaction.h"
#include "world/UArea.h"

namespace {

// The rules live in one faction text: each entry ends in '&' and its fields are parted by '|'.
// AddGarrisonsInfos writes that text and GetGarrisonRule reads it back, where the order of the
// entries counts because the first match wins.
constexpr char GarrisonEntryEnd = '&';
constexpr char GarrisonFieldSep = '|';

struct TGarrisonRuleFields {
    int32_t Area = -1, Family = -1, UnitDef = -1, Chance = 0;
};

// Empty pieces are dropped, so the '&' that closes the last entry adds none: "a&b&" gives two
// entries.
std::vector<std::string> garrisonEntries(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(GarrisonEntryEnd, pos);
        if (end == std::string::npos) end = text.size();
        if (end > pos) out.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// A field that is not a whole number reads as 0.
int32_t garrisonInt(std::string_view field) {
    if (field.empty()) return 0;
    size_t i = field[0] == '-' ? 1 : 0;
    if (i == field.size()) return 0;
    int64_t v = 0;
    for (; i < field.size(); ++i) {
        if (field[i] < '0' || field[i] > '9') return 0;
        // Capped at each digit, so a long run of digits stays at INT32_MAX instead of overflowing.
        v = std::min<int64_t>(v * 10 + (field[i] - '0'), INT32_MAX);
    }
    return static_cast<int32_t>(field[0] == '-' ? -v : v);
}

// Missing fields keep the defaults of the struct, while a field that is present but empty reads as
// 0. "12|-1|305|50|Gar1" gives area 12, family -1, unit definition 305 and chance 50; anything
// after the fourth field is ignored.
TGarrisonRuleFields garrisonFields(const std::string& entry) {
    std::vector<std::string_view> f;
    size_t pos = 0;
    while (f.size() < 4) {
        size_t end = entry.find(GarrisonFieldSep, pos);
        if (end == std::string::npos) end = entry.size();
        f.emplace_back(std::string_view(entry).substr(pos, end - pos));
        if (end == entry.size()) break;
        pos = end + 1;
    }
    TGarrisonRuleFields r;
    if (f.size() > 0) r.Area = garrisonInt(f[0]);
    if (f.size() > 1) r.Family = garrisonInt(f[1]);
    if (f.size() > 2) r.UnitDef = garrisonInt(f[2]);
    if (f.size() > 3) r.Chance = garrisonInt(f[3]);
    return r;
}

}  // namespace

// Holds one rule per pair of area and family: an earlier rule for the pair is erased and the new
// one goes to the end, so a replaced rule also loses its place in the order.
void TFaction::AddGarrisonsInfos(int32_t areaUID, int32_t family, int32_t chance,
                                 int32_t unitDefUID) {
    std::vector<std::string> entries = garrisonEntries(GetText(ftGarrisonRules));
    for (size_t i = 0; i < entries.size(); ++i) {
        const TGarrisonRuleFields r = garrisonFields(entries[i]);
        if (r.Area == areaUID && r.Family == family) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    std::string text;
    for (const auto& e : entries) text += e + GarrisonEntryEnd;
    // The text holds the unit definition before the chance, the reverse of the parameters;
    // garrisonFields relies on this order.
    text += std::to_string(areaUID) + GarrisonFieldSep + std::to_string(family) + GarrisonFieldSep +
            std::to_string(unitDefUID) + GarrisonFieldSep + std::to_string(chance) +
            "|Gar1|Gar2|Gar3|Gar4" + GarrisonEntryEnd;
    SetText(ftGarrisonRules, text);
}

// An empty list is an empty text (written as "NULL" in the block), so no
// entry is ever read from the marker itself.
void TFaction::ClearGarrisonRules() {
    SetText(ftGarrisonRules, std::string());
}

int32_t TFaction::GetGarrisonRuleCount() const {
    return static_cast<int32_t>(garrisonEntries(GetText(ftGarrisonRules)).size());
}

// Gives the first rule that fits the region and family, where -1 in a rule stands for any area or
// any family. A general rule listed early therefore hides a specific one behind it, unless exact
// is set, which passes over rules for any family. Without a match the outputs are -1 and 0.
bool TFaction::GetGarrisonRule(int32_t regionUID, int32_t family, bool exact, int32_t& unitDefUID,
                               int32_t& chance) const {
    unitDefUID = -1;
    chance = 0;
    for (const auto& e : garrisonEntries(GetText(ftGarrisonRules))) {
        const TGarrisonRuleFields r = garrisonFields(e);
        if (r.Area != -1) {
            const TArea* area = Areas().FindByUID(r.Area);
            // A rule whose area is unknown matches no region.
            if (!area || !area->ContainsRegion(regionUID)) continue;
        }
        if (r.Family != -1 && r.Family != family) continue;
        if (exact && r.Family == -1) continue;
        unitDefUID = r.UnitDef;
        chance = r.Chance;
        return true;
    }
    return false;
}

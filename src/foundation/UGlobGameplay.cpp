/*
 * Answers each query afresh from the fixed tables of UGlobConst.h, the settings or the texts
 * passed in, and keeps nothing between calls. Numbers without an entry are not errors: they yield
 * false, -1, the number itself or 100, depending on the function. For attributes,
 * HasAnySpecialAttribute splits the required text and hands each entry to HasSpecialAttribute,
 * which parses both sides with the same helper so that names and levels compare alike.
 */
#include "foundation/UGlobGameplay.h"

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobConst.h"
#include "platform/Text.h"
#include "settings/USettings.h"

bool IsFamilyCode(int32_t code) {
    for (int32_t f : FamilyCodes)
        if (f == code) return true;
    return false;
}

// Family 32 gives 193, while 21 is in no group and stays 21. No group code is itself a listed
// family, so applying this twice changes nothing.
int32_t FamilyGroup(int32_t family) {
    for (const TFamilyGroupDef& g : FamilyGroups)
        for (int i = 0; i < g.Count; ++i)
            if (g.Families[i] == family) return g.Code;
    return family;
}

int32_t MoveTypeToPassability(int32_t moveType) {
    if (moveType < 0 || moveType >= MoveTypeCount) return -1;
    return MoveTypePassability[moveType];
}

int32_t MoverClassToMoveType(int32_t moverClass) {
    if (moverClass < 0 || moverClass >= MoverClassCount) return -1;
    return MoverClassMoveTypes[moverClass];
}

namespace {

// Name (first blank-separated word, upper-cased) and level (second word,
// 1 when absent or not a number) of a special-attribute entry.
void splitEntry(const std::string& entry, std::string& name, int32_t& level) {
    name = plat::asciiUpper(ExtractField(entry, 1, ' ', true));
    const std::string levelText = ExtractField(entry, 2, ' ', true);
    int32_t v = 1;
    level = (!levelText.empty() && StrToIntChecked(levelText, v, NoValue)) ? v : 1;
}

}  // namespace

bool HasSpecialAttribute(const std::string& required, const std::string& list) {
    std::string wanted, name;
    int32_t wantedLevel = 1, level = 1;
    splitEntry(required, wanted, wantedLevel);
    const int n = CountFields(list, '|');
    for (int i = 1; i <= n; ++i) {
        const std::string entry = ExtractField(list, i, '|', true);
        if (entry.empty()) break;  // runs of "|" merged: no further entry
        splitEntry(entry, name, level);
        // The first name match decides: "*Mobilize* 2" fails against "*Mobilize* 1|*Mobilize* 3".
        if (name == wanted) return level >= wantedLevel;
    }
    return false;
}

bool HasAnySpecialAttribute(const std::string& required, const std::string& list) {
    const int n = CountFields(required, '|');
    for (int i = 1; i <= n; ++i) {
        const std::string entry = ExtractField(required, i, '|', true);
        if (entry.empty()) break;
        if (HasSpecialAttribute(entry, list)) return true;
    }
    return false;
}

int32_t OMBHandlingPercent() {
    switch (Settings().OMBHandling) {
        case 1:
            return 75;
        case 2:
            return 66;
        case 3:
            return 50;
        default:
            return 100;
    }
}

// Amount 14 with width 3 pays 3 units at cost 1 and 3 at cost 2, which leaves 5; that buys one
// unit at cost 3, so the result is 7.
int32_t StepCount(int32_t amount, int32_t width) {
    if (amount <= 0 || width <= 0) return 0;
    int64_t remaining = amount, count = 0;
    for (int64_t cost = 1; remaining >= cost; ++cost) {
        const int64_t take = std::min<int64_t>(width, remaining / cost);
        count += take;
        remaining -= take * cost;
        if (take < width) break;
    }
    // Every unit costs at least 1, so the count cannot exceed amount and fits 32 bits.
    return static_cast<int32_t>(count);
}

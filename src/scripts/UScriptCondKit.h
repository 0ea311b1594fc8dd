// Small readers that the conditions on events, units, regions, selections,
// actors and rulers share.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/OrbProcUtils.h"
#include "platform/StringList.h"
#include "scripts/UScriptEngine.h"
#include "world/URegionDef.h"

namespace condkit {

// The last word of a result line: whether the conditions still hold.
inline const char* Verdict(const TScriptEngine& e) {
    return e.ConditionsFlag != 1 ? "True" : "False";
}

// An option word: some parameter contains it, in any case.
inline bool HasWord(const char* word, const plat::TStringList& params) {
    return !TScriptEngine::FindParam(word, params).empty();
}

// A number of a parameter, read quietly (the fallback for anything else).
inline int32_t IntOf(const std::string& text, int32_t fallback = 0) {
    return StrToIntSafe(text, true, fallback);
}

// The region's name from the map; empty off the map.
inline std::string RegionNameOf(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

}  // namespace condkit

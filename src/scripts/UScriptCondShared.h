// What the conditions on colonies, power, economy and standing share: the
// result word and what the measuring conditions keep for one run of the
// engine. Conditions change nothing, so a value measured once holds until a
// line of the Actions block that may change it runs (the dispatcher then
// drops what that keyword can reach, TScriptEngine::DropCondCachesFor) or
// the next run starts.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "scripts/UScriptCondKit.h"
#include "scripts/UScriptEngine.h"

struct TScriptEngine::TCondRunCache {
    // One faction's units of one model type in one region: the power of the
    // units that are not fixed, summed, and each fixed unit's power on its
    // own, so that each takes its percentage with its own truncation.
    struct TPowerShare {
        int32_t FactionUID = -1;
        int64_t Plain = 0;
        std::vector<int32_t> NonPerm, Perm;
    };
    // Region UID x 4 + model type -> the shares of the factions standing
    // there (none for a blocked region).
    std::unordered_map<int64_t, std::vector<TPowerShare>> Power;
    // The power of each faction standing in a list of regions, summed
    // for every faction asking about the same list: (regions, capped depth,
    // model type, the two percentages, keyed as the ratios are) -> faction
    // UID and its power, in the order first met. Exact while no partial
    // sum can reach the bound the ratio's sums saturate at: only then does
    // summing by faction first give the ratio's own sums.
    struct TFactionPowers {
        bool Exact = true;
        std::vector<std::pair<int32_t, int64_t>> ByFaction;
    };
    std::map<std::array<int32_t, 5>, TFactionPowers> FactionPowers;
    // The ratios measured: (regions: area UID, or -2 - region UID for the
    // regions around a region, capped depth, faction UID, model type, the
    // two percentages) -> the ratio.
    std::map<std::array<int32_t, 6>, int32_t> Ratios;
    // (region UID, capped depth) -> the region and those within the depth.
    std::map<std::pair<int32_t, int32_t>, TIntList> RegionLists;
    // The factions whose production list this run has collected.
    std::unordered_set<int32_t> ProductionCollected;
    // (area UID or -1 for the map, search key, value, attribute name) ->
    // the matching structures there per owner UID.
    using TStrucKey = std::tuple<int32_t, int32_t, int32_t, std::string>;
    std::map<TStrucKey, std::vector<std::pair<int32_t, int32_t>>> StrucCounts;
    // The UIDs of the regions holding structures, in UID order.
    bool StrucRegionsBuilt = false;
    std::vector<int32_t> StrucRegions;
    // (faction UID << 32 | other faction UID) -> whether the faction holds
    // the other for a friend, and for an enemy. The hostility test reads the
    // treaties, and power sums ask it for every faction standing in every
    // region; relations and treaties change only through keywords that drop
    // the whole cache.
    std::unordered_map<int64_t, std::pair<bool, bool>> Relations;
};

namespace scriptcond {

// The result word: "True" while the conditions flag holds after the test;
// in the Actions block, where it is 0, always "False" (the measuring
// conditions run there too).
inline const char* ResultWord(const TScriptEngine& e) {
    return e.ConditionsFlag == 2 ? "True" : "False";
}

// A share's power under the fixed percentages: each fixed unit's part
// truncated on its own.
int64_t SharePower(const TScriptEngine::TCondRunCache::TPowerShare& share, int32_t percNoPerm,
                   int32_t percPerm);
// The power ratio of the sums: own plus half the allies' (friendly holds
// the own), in percent of the hostile power taken as at least 1, rounded
// halves to even; each sum saturated to 32 bits first.
int32_t PowerRatioOf(int64_t own, int64_t friendly, int64_t hostile);

}  // namespace scriptcond

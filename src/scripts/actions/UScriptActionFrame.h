// What every action handler shares: counted error lines, the integer and
// option readers, the region-UID form and the checks that keep a UID from
// the script inside the map. A handler runs all its checks in order (count,
// selection, values), adds one for each counted failure and changes the
// model only when none counted.
#pragma once

#include <climits>
#include <cstdint>
#include <string>

#include "foundation/OrbProcUtils.h"
#include "platform/StringList.h"
#include "scripts/UScriptEngine.h"

class TRegion;
class TRegionCmn;
class TRegionCmns;
class TFaction;
class TGameSim;

namespace scriptact {

// Reports the line; 1, the one error it counts.
int32_t Fail(TScriptEngine& e, const TLogValues& values);

// A number read quietly: the default for anything that is not a plain
// decimal 32-bit integer (an alias that did not resolve reads as 0).
inline int32_t IntOr(const std::string& text, int32_t def = 0) {
    return StrToIntSafe(text, true, def);
}
// A number read strictly: false when the text is not an integer (the
// handler then writes its "is not an integer" line).
inline bool CheckedInt(const std::string& text, int32_t& value) {
    return StrToIntChecked(text, value, INT_MIN) && value != INT_MIN;
}
// An option word: some parameter contains it, in any case.
inline bool HasOption(const std::string& word, const plat::TStringList& params) {
    return !TScriptEngine::FindParam(word, params).empty();
}

// A region UID of the script: 0 when it names a region of the map, else
// the counted line "=> <command> command, invalid region UID:" and the value.
int32_t CheckRegionUID(TScriptEngine& e, const std::string& command, int32_t uid);
// The same for an area UID.
int32_t CheckAreaUID(TScriptEngine& e, const std::string& command, int32_t uid);
// The region-UID form: the selected faction's record of the region (made
// when the faction has none) becomes the selected region and stays so. The
// UID has passed CheckRegionUID; nullptr without a selected faction.
TRegion* SelectRegionByUID(TScriptEngine& e, int32_t uid);

bool IsLandRegion(int32_t uid);
// A region UID of the main map (a group off it has no region record).
bool OnMainMap(int32_t uid);
// The definition's name of a region UID; empty off the map.
std::string RegionDefName(int32_t uid);
// The run-time state of the record's region; nullptr for none.
TRegionCmn* RegionState(const TScriptEngine& e, const TRegion* record);
TRegionCmn* RegionStateOf(const TScriptEngine& e, int32_t uid);

// Every faction of the game, in list order.
template <class F>
void ForEachFaction(const TScriptEngine& e, F&& fn);
int32_t FactionCount(const TScriptEngine& e);
TFaction* FactionAt(const TScriptEngine& e, int32_t index);
template <class F>
void ForEachFaction(const TScriptEngine& e, F&& fn) {
    const int32_t n = FactionCount(e);
    for (int32_t i = 0; i < n; ++i)
        if (TFaction* f = FactionAt(e, i)) fn(*f);
}

// A paired list (entries 0 and 1, 2 and 3, ...); a last odd entry is not
// visited. fn(first, second) for each pair.
template <class F>
void ForEachPair(const plat::TStringList& params, F&& fn) {
    for (int32_t i = 0; i + 1 < params.Count(); i += 2) fn(params[i], params[i + 1]);
}

// Holds a command's region refreshes and makes them, each touched region
// once, when the command ends (moving many units or structures one refresh
// at a time would refresh a region once per object).
class TDeferredRegionUpdates {
public:
    explicit TDeferredRegionUpdates(TGameSim* game);
    ~TDeferredRegionUpdates();
    TDeferredRegionUpdates(const TDeferredRegionUpdates&) = delete;
    TDeferredRegionUpdates& operator=(const TDeferredRegionUpdates&) = delete;
    // Asks a refresh of a main-map region (made at the end).
    void Update(int32_t region);

private:
    TRegionCmns* commons_;
};

}  // namespace scriptact

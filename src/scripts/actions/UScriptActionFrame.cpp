// The action handlers' shared frame.
#include "scripts/actions/UScriptActionFrame.h"

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "world/UArea.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"

namespace scriptact {

// The constant result lets a handler write the line and count it in one step, as in errors +=
// Fail(...), or return it as its own result.
int32_t Fail(TScriptEngine& e, const TLogValues& values) {
    e.Report(values);
    return 1;
}

int32_t CheckRegionUID(TScriptEngine& e, const std::string& command, int32_t uid) {
    // A UID outside the map would give the faction a saved record of a
    // region that does not exist.
    if (uid >= 0 && uid < TMap::RegionCount()) return 0;
    return Fail(e, {"=> " + command + " command, invalid region UID:", uid});
}

// Validity is decided by the area lookup itself and not by a range, unlike the region check.
int32_t CheckAreaUID(TScriptEngine& e, const std::string& command, int32_t uid) {
    if (Areas().At(uid)) return 0;
    return Fail(e, {"=> " + command + " command, invalid area UID:", uid});
}

TRegion* SelectRegionByUID(TScriptEngine& e, int32_t uid) {
    if (!e.CurrentFaction) return nullptr;
    TRegion* record = e.CurrentFaction->Regions.Fetch(uid, true);
    e.SetSelectedRegion(record);
    return record;
}

// The range test must stay first, so that the map facts are never asked about a UID off the map.
bool IsLandRegion(int32_t uid) {
    return uid >= 0 && uid < TMap::RegionCount() && mapfacts::IsLand(uid);
}

bool OnMainMap(int32_t uid) {
    return uid >= 0 && uid < TMap::RegionCount();
}

std::string RegionDefName(int32_t uid) {
    const TRegionDef* def = OnMainMap(uid) ? RegionDefs().At(uid) : nullptr;
    return def ? def->Name : std::string();
}

// The bound here is the count of the game's state list, not the map's region count; a missing game
// or list gives nullptr as well.
TRegionCmn* RegionStateOf(const TScriptEngine& e, int32_t uid) {
    if (!e.Owner || !e.Owner->RegionCmns || uid < 0 || uid >= e.Owner->RegionCmns->Count())
        return nullptr;
    return e.Owner->RegionCmns->Get(uid);
}

TRegionCmn* RegionState(const TScriptEngine& e, const TRegion* record) {
    return record ? RegionStateOf(e, record->UID) : nullptr;
}

int32_t FactionCount(const TScriptEngine& e) {
    return e.Owner && e.Owner->Factions ? e.Owner->Factions->Count() : 0;
}

// Only the game and its list are checked, not the index; ForEachFaction keeps it between 0 and the
// count less 1.
TFaction* FactionAt(const TScriptEngine& e, int32_t index) {
    return e.Owner && e.Owner->Factions ? e.Owner->Factions->Get(index) : nullptr;
}

TDeferredRegionUpdates::TDeferredRegionUpdates(TGameSim* game)
    : commons_(game ? game->RegionCmns.get() : nullptr) {
    if (commons_) commons_->DeferUpdates();
}

// Flushing in the destructor makes the held refreshes happen on early returns too. The list is
// held by a bare pointer and must outlive this object.
TDeferredRegionUpdates::~TDeferredRegionUpdates() {
    if (commons_) commons_->FlushUpdates();
}

void TDeferredRegionUpdates::Update(int32_t region) {
    if (commons_ && OnMainMap(region)) commons_->Update(region, 16);
}

}  // namespace scriptact

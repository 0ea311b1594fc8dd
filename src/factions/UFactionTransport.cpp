// Controlled victory points of the faction. Provisional: the least the
// victory rules need, computed at each request.
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

int32_t TFaction::GetControlledVP() const {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return 0;
    int32_t sum = 0;
    for (int32_t uid = 0; uid < table->Count(); ++uid)
        sum = SaturatingAdd(sum, table->GetOwnedVP(this, uid));
    return sum;
}

int32_t TFaction::GetHeldObjectiveCount() const {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < Objectives.Count(); ++i)
        if (table->IsHeldObjective(this, Objectives.Keys.Items(i), false)) ++n;
    return n;
}

// Rail and river transport. Provisional: the least the rail and river move
// orders need until the transport rules are built here: the pools as the
// capacities (-1 while the rule is off), the groups moving by rail or by
// river as their use.

int32_t TFaction::GetRailCapacity() {
    return Settings().rulRailMove ? GetRailPool() : -1;
}

int32_t TFaction::GetRiverCapacity() {
    return Settings().rulRiverMove ? GetTransportPool() : -1;
}

int32_t TFaction::GetRailTransportInUse() {
    int32_t used = 0;
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (TGroup* g = GetGroup(i); g && g->SpecOrders.Contains(20, false))
            used = SaturatingAdd(used, g->GetTransportWeight(true));
    return used;
}

int32_t TFaction::GetRiverTransportInUse() {
    int32_t used = 0;
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (TGroup* g = GetGroup(i); g && g->SpecOrders.Contains(21, false))
            used = SaturatingAdd(used, g->GetTransportWeight(false));
    return used;
}

void TFaction::CalcTransportUsage() {}

int32_t TFaction::GetAllPowerUsage() {
    return 0;
}

// Theater intelligence. Provisional: no leader gives intelligence yet.

void TFaction::CalcTheaterIntelMods() {}

std::array<int32_t, 7> TFaction::GetTheaterIntelMods(int32_t /*theater*/) const {
    return {};
}

// Provisional: the least forms of the faction's rail and river transport
// that the rail and river move orders read, until the transport rules are
// built here. Rail use counts the groups moving by rail, river use the
// groups moving by river.
#include "factions/UFaction.h"
#include "settings/USettings.h"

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
            used = SaturatingAdd(used, g->GetTransportWeightNoRail(100));
    return used;
}

int32_t TFaction::GetRiverTransportInUse() {
    int32_t used = 0;
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (TGroup* g = GetGroup(i); g && g->SpecOrders.Contains(21, false))
            used = SaturatingAdd(used, g->GetTransportWeight());
    return used;
}

void TFaction::CalcTransportUsage() {}

int32_t TFaction::GetAllPowerUsage() {
    return 0;
}

// What the factions ask of the event scripts' region selector: a region of
// an area drawn for a faction under a criteria text ("OwnedCities;NotEnemy;
// Squared" ...), testing loyalty and allied control as a builder must. The
// scripts fill the service at start-up; until then it answers -1 and the
// callers take the area's regions in order.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Global.h"

class TFaction;

struct TRegionSelectService {
    int32_t (*SelectRegInArea)(TFaction& faction, int32_t areaUID,
                               const std::string& criteria) = nullptr;
};

inline TRegionSelectService& RegionSelectService() {
    return plat::Global<TRegionSelectService>();
}

// The drawn region's UID; -1 when none was drawn or no selector is there.
inline int32_t SelectRegionInArea(TFaction& faction, int32_t areaUID, const std::string& criteria) {
    const TRegionSelectService& s = RegionSelectService();
    return s.SelectRegInArea ? s.SelectRegInArea(faction, areaUID, criteria) : -1;
}

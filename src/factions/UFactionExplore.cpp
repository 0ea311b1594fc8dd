// Provisional: the least forms of the faction's link tests, free-movement
// regions and theater intelligence that the forces read, until the
// faction's exploration and link rules are built here. No strait is cut;
// a region is rail-usable by its transport level alone; no leader gives
// intelligence.
#include <algorithm>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

int32_t exploreTransportLevel(int32_t region) {
    TGameSim* g = GameSim();
    if (!g || !g->RegionCmns || region < 0 || region >= g->RegionCmns->Count()) return 0;
    const TRegionCmn* r = g->RegionCmns->Get(region);
    return r ? r->TransportLvl : 0;
}

bool exploreRailLevel(int32_t level, bool strict) {
    return level == 3 || level == 4 || (!strict && (level == 131 || level == 132));
}

}  // namespace

bool TFaction::IsLinkOpen(int32_t a, int32_t b) const {
    if (!Settings().rulDirectionalLinkON) return true;
    return RegionDefs().GetTransLink(a, b) >= 1;
}

bool TFaction::CanUseRailLink(int32_t a, int32_t b, bool strict) const {
    if (!exploreRailLevel(exploreTransportLevel(a), strict) ||
        !exploreRailLevel(exploreTransportLevel(b), strict))
        return false;
    return a == b || (IsLinkOpen(a, b) && RegionDefs().RegionAreLinked(a, b, false, false));
}

const std::vector<uint8_t>& TFaction::CalcFreeMoveRegions() {
    const int32_t n = RegionDefs().Count();
    FreeMoveRegions.assign(static_cast<size_t>(std::max(0, n)), 0);
    for (int32_t i = 0; i < n; ++i) {
        TRegion* r = Regions.Fetch(i, false);
        if (!r || r->IsEnemyControlled(false, true)) continue;
        if (RegionDefs().IsLand(i) && r->GetAlliedControl() < Settings().supMinCtrlForMoving)
            continue;
        FreeMoveRegions[static_cast<size_t>(i)] = 1;
    }
    return FreeMoveRegions;
}

void TFaction::CalcTheaterIntelMods() {}

std::array<int32_t, 7> TFaction::GetTheaterIntelMods(int32_t /*theater*/) const {
    return {};
}

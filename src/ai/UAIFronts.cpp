// The faction's fronts of the turn and the queries on them.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "settings/USettings.h"
#include "world/URegion.h"

bool TAIEngine::CreateFrontsLists(TFaction&) {
    return true;
}

bool TAIEngine::IsNearFrontRegion(TFaction& faction, int32_t regionUID) const {
    if (!Settings().aiUsesFronts) return false;
    const TRegion* r = faction.Regions.Find(regionUID);
    return r && r->AIValues().AINearFront != 0;
}

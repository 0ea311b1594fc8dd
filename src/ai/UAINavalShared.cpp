// The naval routines the fleet, landing and agenda phases share.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "world/UArea.h"
#include "world/URegion.h"

TAIAgenda* TAIEngine::GiveNavalMission(TGroup&, int32_t, int32_t, int32_t, TRegion&) {
    return nullptr;
}

bool TAIEngine::HasNavalSuperiority(TFaction&, TRegion&, int32_t) {
    return false;
}

void TAIEngine::GetAdjacentSeaTheaters(TFaction&, const TRegion&, std::vector<TArea*>& theaters) {
    theaters.clear();
}

TRegion* TAIEngine::PickNavalGathering(TFaction&, TArea&) {
    return nullptr;
}

void TAIEngine::GetHarborLevels(TFaction&, const TRegion&, int32_t& enemyLevel, int32_t& ownLevel) {
    enemyLevel = 0;
    ownLevel = 0;
}

TAIEngine::TMoveResult TAIEngine::LoadIntoFleet(TGroup&, TGroup&) {
    return {};
}

TRegion* TAIEngine::GetLandingSeaRegion(TFaction&, const TRegion&) {
    return nullptr;
}

bool TAIEngine::IsCallingFleetTarget(TRegion&) {
    return false;
}

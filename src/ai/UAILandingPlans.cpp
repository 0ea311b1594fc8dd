// Where the faction lands: the planned landing regions, the staging
// regions of the transports, and a carrying fleet's landing.
#include "ai/UAIEngine.h"
#include "gamedb/UAgendaDef.h"

bool TAIEngine::CalcPlannedLandingRegions(TFaction& faction) {
    return notBuilt("CalcPlannedLandingRegions", faction);
}

TRegion* TAIEngine::PickLandingRegion(TFaction&, TGroup&, bool, TGroup*) {
    return nullptr;
}

bool TAIEngine::EnableStagingRegions(TFaction& faction) {
    return notBuilt("EnableStagingRegions", faction);
}

TRegion* TAIEngine::PickStagingTarget(TFaction&, TRegion&) {
    return nullptr;
}

bool TAIEngine::PrepareForDisembark(TFaction&, TGroup&, TArea&) {
    return false;
}

void TAIEngine::ReserveLandingRegion(TRegion&, TGroup&, const AgendaDesc&) {}

// The faction's fleets: their composition, the calls for a fleet, their
// ports and docking.
#include "ai/UAIEngine.h"

bool TAIEngine::ManageFleetsComposition(TFaction& faction) {
    return notBuilt("ManageFleetsComposition", faction);
}

bool TAIEngine::CallFleet(TFaction& faction) {
    return notBuilt("CallFleet", faction);
}

TRegion* TAIEngine::PickFleetPort(TGroup&, bool, bool) {
    return nullptr;
}

void TAIEngine::DockToHarbor(TFaction&, TArea&, TGroup&) {}

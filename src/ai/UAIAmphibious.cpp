// Amphibious operations: staging and launching, evacuation and simple
// landings.
#include "ai/UAIEngine.h"

bool TAIEngine::AmpibiousStaging(TFaction& faction, TArea&) {
    return notBuilt("AmpibiousStaging", faction);
}

bool TAIEngine::AmphibiousLaunching(TFaction& faction, TArea&) {
    return notBuilt("AmphibiousLaunching", faction);
}

bool TAIEngine::EvacuateForce(TFaction& faction, TArea&) {
    return notBuilt("EvacuateForce", faction);
}

bool TAIEngine::CheckSimpleLanding(TFaction& faction, TArea&) {
    return notBuilt("CheckSimpleLanding", faction);
}

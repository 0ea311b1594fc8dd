// The fleets' missions: transport, escort, blockade, blockade running,
// convoy hunting, and naval superiority.
#include "ai/UAIEngine.h"

bool TAIEngine::AssignFleetsOperations(TFaction& faction, TArea&) {
    return notBuilt("AssignFleetsOperations", faction);
}

int32_t TAIEngine::CalcTransportNeed(TFaction&, TRegion*& region) {
    region = nullptr;
    return 0;
}

int32_t TAIEngine::CalcEscortNeed(TFaction&, TRegion*& region) {
    region = nullptr;
    return 0;
}

int32_t TAIEngine::CalcBlockaderNeed(TFaction&, TRegion*& region) {
    region = nullptr;
    return 0;
}

int32_t TAIEngine::CalcBlockadeRunNeed(TFaction&, TRegion*& region) {
    region = nullptr;
    return 0;
}

int32_t TAIEngine::CalcConvoyHuntNeed(TFaction&, TRegion*& region) {
    region = nullptr;
    return 0;
}

void TAIEngine::AssignNavalSuperiority(TFaction&, TArea&, TGroup&) {}

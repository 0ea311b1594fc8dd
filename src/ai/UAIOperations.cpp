// The operation checks of the main attack-defence pass: how well a group
// suits attacking or defending a region, and which group (and helper) is
// given the task.
#include "ai/UAIEngine.h"
#include "forces/UGroup.h"

int32_t TAIEngine::GetGroupFitness(TFaction&, TArea&, TRegion&, int32_t, TGroup&, int32_t) {
    return 0;
}

TGroup* TAIEngine::CheckRegionForOperation(TFaction&, TArea&, TRegion&) {
    return nullptr;
}

TGroup* TAIEngine::ScanRegionForOperation(TFaction&, TArea&, TOperationCheck&, TRegion&,
                                          int32_t& best) {
    best = 0;
    return nullptr;
}

void TAIEngine::AssignOperation(TFaction&, TOperationCheck&, TGroup&, TGroup*) {}

bool TAIEngine::CanAssistOperation(TFaction&, TOperationCheck&, TGroup&, TGroup&) {
    return false;
}

void TAIEngine::AddAuxiliaryAgenda(TGroup&, TGroup&, int32_t, int32_t) {}

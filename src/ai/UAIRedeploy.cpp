// Strategic redeployment of the AI's groups, counted by leader rank.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"

bool TAIEngine::CanStratRedeploy(TGroup&, int32_t) {
    return false;
}

TAIEngine::TMoveResult TAIEngine::RedeployIntoGroup(TGroup&, TGroup&) {
    return {};
}

void TAIEngine::StratRedeployTo(TGroup&, int32_t) {}

bool TAIEngine::HasSlowUnit(const TGroup&) {
    return false;
}

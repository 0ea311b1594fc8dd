// The computer player's economic budgets: how much of each merchandise
// the faction played may spend this turn on its forces and on the rest.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"

// Provisional: filled in by the budgets' next change.
bool TAIEngine::InitializeAdvancedEconomics(TFaction&) {
    MilSpend.Clear();
    CivSpend.Clear();
    return true;
}

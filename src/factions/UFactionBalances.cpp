// The faction's balances and summaries whose rules belong to the economy
// and sight work still to come: each answers its least value and says once
// that it is not built.
#include "factions/UFaction.h"
#include "foundation/UNotBuilt.h"

// Provisional until the turn's projected incomes and costs are summed: the
// projected balance is the stocks as they stand, so a decision asked for
// outside a turn is weighed against what the faction holds.
void TFaction::UpdateOverallBalance() {
    LogNotBuiltOnce("TFaction.UpdateOverallBalance");
    ProjectedBalance.CopyFrom(ResourceStock, true);
}

void TFaction::AdjustFoWAbilities() {
    LogNotBuiltOnce("TFaction.AdjustFoWAbilities");
}

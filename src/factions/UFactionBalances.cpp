// The faction's balances and summaries whose rules belong to the economy
// and sight work still to come: each answers its least value and says once
// that it is not built.
#include "factions/UFaction.h"
#include "foundation/UNotBuilt.h"

void TFaction::UpdateOverallBalance() {
    LogNotBuiltOnce("TFaction.UpdateOverallBalance");
}

void TFaction::AdjustFoWAbilities() {
    LogNotBuiltOnce("TFaction.AdjustFoWAbilities");
}

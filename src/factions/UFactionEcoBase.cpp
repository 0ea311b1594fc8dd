// What the computer player's economy asks of the faction: its economic
// base, the stock it wants to keep, and the producers it idles.
#include "factions/UFaction.h"

// Provisional: filled in by the economic set-up's next change.
int32_t TFaction::GetEcoBase() const {
    return 0;
}
int32_t TFaction::GetStockpileNeed(int32_t) const {
    return 0;
}
void TFaction::IdleOverstockedProducers() {}

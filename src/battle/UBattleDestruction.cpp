// The end of an action: what the two strikes leave behind (destroyed
// elements, experience, the leaders' experience).
#include "battle/UBattleEngine.h"

// Provisional: nothing is settled yet; the destroyed elements wait for the
// battle loop's clean-up.
void TBattleEngine::SettleDestruction(TBattleAction&) {}

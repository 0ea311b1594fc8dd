// The movement orders of a group the AI sends toward a region.
#include "ai/UAIEngine.h"
#include "forces/UGroup.h"

void TAIEngine::ChooseMoveOrders(TGroup&, int32_t) {}

// The faction guide's land and naval threat figures.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"

void TAIEngine::CalcThreatRatios(TFaction&) {}

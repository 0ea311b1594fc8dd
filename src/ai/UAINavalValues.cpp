// The naval values map of a faction's theaters: where its fleets matter.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "world/UArea.h"

void TAIEngine::MakeNavalValuesMap(TFaction&, TArea&) {}

void TAIEngine::CommitNavalValuesMap(TFaction&, TArea&) {}

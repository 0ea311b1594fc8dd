// The turn's answers to the yes/no questions. Provisional: not built yet.
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"

void OnAITakeOverConfirmed(TGameSim&) {
    AddToLog({"TGameSim.OnAITakeOverConfirmed", "not built yet"}, lsInfo, loPadFirst, MainChannel);
}

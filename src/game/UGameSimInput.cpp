// The player's clicks, selections and drops on the map and the panels, as
// the window's data parser hands them to the game. Provisional: the click
// is logged and selection, drag and drop are refused until the command
// table and the drop orders arrive.
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"

void TGameSim::DispatchEvent(int32_t uid) {
    // The command table is not there yet: the click is only recorded.
    AddToLog({"TGameSim.DispatchEvent", "Clicked UID:", uid}, lsInfo, loPadFirst, MainChannel);
}

bool TGameSim::CanSelectGameElt(const TGameMapElt&) const {
    return false;
}

int32_t TGameSim::SelectGameElt(const TGameMapElt&) {
    return -1;
}

bool TGameSim::CanDragGameElt(const TGameMapElt&) const {
    return false;
}

bool TGameSim::DropGameObject(const TGameMapElt&, const TGameMapElt&) {
    return false;
}

int32_t TGameSim::IndexOfPanelUID(int32_t) const {
    return -1;
}

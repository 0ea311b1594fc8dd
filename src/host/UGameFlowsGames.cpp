// The main menu's games and the replays. Provisional: not built yet; each
// says so in the log.
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"

namespace {

bool gamesNotBuilt(const char* name) {
    AddToLog({name, "not built yet"}, lsInfo, loPadFirst, MainChannel);
    return false;
}

}  // namespace

bool OnNewGame(TGameSim&) {
    return gamesNotBuilt("TGameSim.OnNewGame");
}
bool OnLoadGame(TGameSim&) {
    return gamesNotBuilt("TGameSim.OnLoadGame");
}
bool ContinueGame(TGameSim&) {
    return gamesNotBuilt("TGameSim.ContinueGame");
}
void OnReplay(TGameSim&) {
    gamesNotBuilt("TGameSim.OnReplay");
}
bool OnReplay_FilePicked(TGameSim&, const std::string&) {
    return gamesNotBuilt("TGameSim.OnReplay_FilePicked");
}
bool OnToReplay(TGameSim&) {
    return gamesNotBuilt("TGameSim.OnToReplay");
}
void OnReplayRestart(TGameSim&) {
    gamesNotBuilt("TGameSim.OnReplayRestart");
}
void OnReplayPause(TGameSim&) {
    gamesNotBuilt("TGameSim.OnReplayPause");
}
void OnReplayPlay(TGameSim&) {
    gamesNotBuilt("TGameSim.OnReplayPlay");
}
void OnReplayStop(TGameSim&) {
    gamesNotBuilt("TGameSim.OnReplayStop");
}

// The end of the program the player asks for. Provisional: the exit splash
// comes later.
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "shell/UGameSimFlows.h"

void QuitGame(TGameSim&) {
    FrontService().EndProgram();
}

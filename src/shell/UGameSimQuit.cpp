// The end of the program the player asks for: the exit splash now and then,
// then the window's own close path.
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "shell/UGameSimFlows.h"
#include "shell/UMain.h"
#include "shell/USplash.h"

void QuitGame(TGameSim&) {
    // The splash's chance is the presentation's, never the game's dice:
    // quitting leaves the game's generator as it was.
    RunExitSplash(TMain::Form().Window.get(),
                  [](int32_t n) { return FrontService().PresentationDice(n); });
    FrontService().EndProgram();
}

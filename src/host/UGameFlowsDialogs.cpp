// The turn's answers to the yes/no questions.
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "settings/USettings.h"

void OnAITakeOverConfirmed(TGameSim& game) {
    game.AITakeOverAgreed = true;
    FrontService().OutState(Settings().inoUseNewWindowsCW ? FrontStateGUIAITakeOver
                                                          : FrontStateYesNoDialog);
    // Asked again, the end of the turn now goes on without the question.
    if (game.InternetGame)
        EndTurnMultiplayer(game);
    else
        EndTurn(game);
}

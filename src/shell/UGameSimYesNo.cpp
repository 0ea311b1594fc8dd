// The yes/no dialog's OK, by the purpose the dialog was opened for.
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "shell/UGameSimFlows.h"

void OnYesNoDialogValidate(TGameSim& game) {
    TFrontService& front = FrontService();
    switch (front.YesNoPurpose()) {
        case 0:
        case 1:
            AddToLog({"TGameSim.OnYesNoDialogValidate",
                      front.YesNoPurpose() == 0 ? "YesNo Dialog visible, but in uninvoked state"
                                                : "YesNo Dialog visible, but in unknown state"},
                     lsError, loPadFirst, MainChannel);
            front.OutState(FrontStateYesNoDialog);
            break;
        case 2:
            QuitGame(game);
            break;
        case 6:
            // Row -1 or a row past the list restores nothing.
            RestoreSaveOfRow(game, game.EditTarget);
            front.OutState(FrontStateYesNoDialog);
            break;
        case 7:
            OnAITakeOverConfirmed(game);
            break;
        default:
            // 12 only informs: its OK has nothing to do.
            break;
    }
}

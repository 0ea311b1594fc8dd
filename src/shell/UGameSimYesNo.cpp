// The yes/no dialog's OK, by the purpose the dialog was opened for.
// Provisional: only the quit question and the two states without a
// question are handled.
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "shell/UGameSimFlows.h"

void OnYesNoDialogValidate(TGameSim& game) {
    TFrontService& front = FrontService();
    const uint8_t purpose = front.YesNoPurpose();
    if (purpose == 0 || purpose == 1) {
        AddToLog({"TGameSim.OnYesNoDialogValidate",
                  purpose == 0 ? "YesNo Dialog visible, but in uninvoked state"
                               : "YesNo Dialog visible, but in unknown state"},
                 lsError, loPadFirst, MainChannel);
        front.OutState(FrontStateYesNoDialog);
    } else if (purpose == 2) {
        QuitGame(game);
    }
}

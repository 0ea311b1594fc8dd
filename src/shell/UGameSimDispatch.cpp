// The player's clicks as the window's data parser hands them over.
// Provisional: three button actions run (the quit question, its Yes, a
// screen's cancel); other clicks are logged until the command table
// arrives.
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "shell/UGameSimFlows.h"

namespace {

// The question's purpose that quits the game.
constexpr uint8_t dispatchQuitPurpose = 2;

}  // namespace

void DispatchEvent(TGameSim& game, int32_t uid) {
    TFrontService& front = FrontService();
    const std::string action = front.ButtonAction(uid);
    // A disabled or hidden button does nothing.
    const int32_t state = action.empty() ? 0 : game.GetBtnState(uid);
    if (state == 3 || state == 4) return;
    if (action == "QuitGame") {
        // Until the quit flow exists the button asks first, as closing the
        // window does; Yes then quits.
        front.ToState(FrontStateYesNoDialog);
        front.SetYesNoPurpose(dispatchQuitPurpose);
    } else if (action == "YesNoDialogValidate") {
        OnYesNoDialogValidate(game);
    } else if (action == "CancelAction") {
        front.CancelScreenOf(uid);
    } else {
        AddToLog({"TGameSim.DispatchEvent", "Clicked UID:", uid}, lsInfo, loPadFirst, MainChannel);
    }
}

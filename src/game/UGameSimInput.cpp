// The player's clicks, selections and drops on the map and the panels, as
// the window's data parser hands them to the game. Provisional: three
// button actions run (the quit question, its Yes, a screen's cancel), other
// clicks are logged until the command table arrives. Selection is in
// UGameSimSelection.cpp, drag and drop in UGameSimDrops.cpp.
#include "foundation/UProfiler.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"

namespace {

// The question's purpose that quits the game.
constexpr uint8_t quitPurpose = 2;

}  // namespace

void TGameSim::DispatchEvent(int32_t uid) {
    TFrontService& front = FrontService();
    const std::string action = front.ButtonAction(uid);
    // A disabled or hidden button does nothing.
    const int32_t state = action.empty() ? 0 : GetBtnState(uid);
    if (state == 3 || state == 4) return;
    if (action == "QuitGame") {
        // Until the quit flow exists the button asks first, as closing the
        // window does; Yes then quits.
        front.ToState(FrontStateYesNoDialog);
        front.SetYesNoPurpose(quitPurpose);
    } else if (action == "YesNoDialogValidate") {
        OnYesNoDialogValidate();
    } else if (action == "CancelAction") {
        front.CancelScreenOf(uid);
    } else {
        // The command table is not there yet: the click is only recorded.
        AddToLog({"TGameSim.DispatchEvent", "Clicked UID:", uid}, lsInfo, loPadFirst, MainChannel);
    }
}

int32_t TGameSim::GetBtnState(int32_t buttonUID) const {
    return FrontService().ButtonState(buttonUID);
}

void TGameSim::OnYesNoDialogValidate() {
    TFrontService& front = FrontService();
    const uint8_t purpose = front.YesNoPurpose();
    if (purpose == 0 || purpose == 1) {
        AddToLog({"TGameSim.OnYesNoDialogValidate",
                  purpose == 0 ? "YesNo Dialog visible, but in uninvoked state"
                               : "YesNo Dialog visible, but in unknown state"},
                 lsError, loPadFirst, MainChannel);
        front.OutState(FrontStateYesNoDialog);
    } else if (purpose == quitPurpose) {
        QuitGame();
    }
}

void TGameSim::QuitGame() {
    FrontService().EndProgram();
}

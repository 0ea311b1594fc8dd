/*
 * Shows the game date and the time of day and passes the end turn, save and main menu buttons on
 * to the game. Update fills the labels, running Init first if the buttons are not wired yet. The
 * time comes from a replaceable Clock function, which the constructor sets to the machine's local
 * time. The three click handlers share one test and do nothing while the host is busy or no game
 * exists.
 */
#include "gui/UGUITopRight.h"

#include <ctime>
#include <string>

#include "foundation/Guard.h"
#include "foundation/UGameValueTexts.h"
#include "foundation/UGlobClasses.h"
#include "foundation/ULocalize.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/front/Window.h"
#include "shell/UFrontEnd.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbLabel.h"

namespace {

constexpr const char* topRightForm = "GUITopRight";

void topRightMachineClock(int32_t& hours, int32_t& minutes) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r writes into the caller's own buffer, so the result does not sit in storage
    // shared with other calls.
    localtime_r(&now, &local);
    hours = local.tm_hour;
    minutes = local.tm_min;
}

// Pads for the clock: 7 becomes 07 and 12 stays 12.
std::string topRightTwoDigits(int32_t n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// A turn is being resolved: the bar's buttons do nothing meanwhile.
bool topRightHostBusy() {
    const THost* host = GameHost();
    // A missing host counts as not busy, so the buttons also work without one.
    return host && host->Busy();
}

// A missing label is skipped, so a form may leave out the shadow or clock labels.
void topRightSetCaption(const char* name, const std::string& text) {
    if (TOrbLabel* label = GUILabel(name, false)) label->SetCaption(text);
}

}  // namespace

TGUITopRight::TGUITopRight() : Clock(topRightMachineClock) {
    // The form is required: a module without it is told at start-up.
    GUIFindWidget(topRightForm, true);
}

void TGUITopRight::Init() {
    TGUIWindow::Init();
    Initialised = true;
    const struct {
        const char* Name;
        const char* HintKey;
        void (TGUITopRight::*Handler)();
    } buttons[] = {
        {"GUITopRight.btn_act_EndTurn", "NextTurn", &TGUITopRight::OnClickEndTurn},
        {"GUITopRight.btn_act_SaveTurn", "SaveYourGame", &TGUITopRight::OnClickSave},
        {"GUITopRight.btn_act_MainMenu", "ToMainMenu", &TGUITopRight::OnClickMainMenu},
    };
    for (const auto& b : buttons) {
        TOrbGraphicButton* button = GUIButton(b.Name, true);
        if (!button) continue;
        // The handler is copied because the local buttons array no longer exists when the click
        // arrives.
        button->OnClick = [this, handler = b.Handler](TOrbDxComponent&) { (this->*handler)(); };
        button->SetHint(Localize(b.HintKey));
    }
}

void TGUITopRight::Update() {
    TGUIWindow::Update();
    int step = 0;
    GuardedVoid("TGUITopRight.Update", step, [&] {
        if (!Initialised) Init();
        step = 10;
        // F4: without the date label the refresh ends here (the list tells
        // the missing label once, however often the bar refreshes).
        TOrbLabel* date = GUILabel("GUITopRight.lb_Date", true);
        if (!date) return;
        const TGameSim* game = GameSim();
        // Without a game the date shown is that of turn 0.
        const int32_t turn = game ? game->Turn : 0;
        date->SetCaption(TurnToDateText(turn, true));
        topRightSetCaption("GUITopRight.lb_DateShadow", TurnToDateText(turn, true));
        step = 20;
        int32_t hours = 0, minutes = 0;
        // An empty Clock leaves both numbers at 0, and the label reads 00:00.
        if (Clock) Clock(hours, minutes);
        const std::string time = topRightTwoDigits(hours) + ":" + topRightTwoDigits(minutes);
        topRightSetCaption("GUITopRight.lbClocktime", time);
        topRightSetCaption("GUITopRight.lbClocktimeShadow", time);
    });
}

void TGUITopRight::OnClickEndTurn() {
    TGameSim* game = GameSim();
    // Tested before anything else, so a click during turn resolution cannot end another turn. The
    // tick sound comes last, which keeps an ignored click silent.
    if (topRightHostBusy() || !game) return;
    EndTurn(*game);
    FrontService().PlaySound("$sndTick");
}

void TGUITopRight::OnClickSave() {
    TGameSim* game = GameSim();
    if (topRightHostBusy() || !game) return;
    // The shift state the renderer kept from the last key event.
    const TFrontEnd* fe = FrontEnd();
    // Without a front end or view, the save goes on as if Ctrl were not held.
    const bool ctrl = fe && fe->View && (fe->View->LastShift & plat::front::ssCtrl) != 0;
    OnSaveGame(*game, ctrl);
    FrontService().PlaySound("$sndTick");
}

void TGUITopRight::OnClickMainMenu() {
    TGameSim* game = GameSim();
    if (topRightHostBusy() || !game) return;
    game->OnToMainMenu();
    FrontService().PlaySound("$sndTick");
}

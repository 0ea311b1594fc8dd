/*
 * Fills the captions of two small windows on each update; the user-path window runs the status
 * update first, then writes its folder line.
 */
#include "gui/UGUIStatusMsg.h"

#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIMenuOptions.h"
#include "widgets/UOrbLabel.h"

TGUIStatusMsg::TGUIStatusMsg(const std::string& formName) : formName_(formName) {
    Form = GUIForm(formName);
}

void TGUIStatusMsg::Update() {
    TGUIWindow::Update();
    Initialised = true;
    const TGameSim* sim = GameSim();
    // With no game the title keeps its last text; an equal caption is not set again.
    if (TOrbLabel* title = GUILabel(formName_ + ".lbTitle", false);
        title && sim && title->Caption != sim->StatusMessage)
        title->SetCaption(sim->StatusMessage);
}

void TGUIChangeUserPath::Update() {
    TGUIStatusMsg::Update();
    if (TOrbLabel* path = GUILabel(formName_ + ".lbPath", false))
        path->SetCaption(MenuOptionsFolderText());
}

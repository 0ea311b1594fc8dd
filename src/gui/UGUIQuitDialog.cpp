/*
 * Wires the yes button to OnClickYes, which calls QuitGame on the running game and does nothing
 * when there is none.
 */
#include "gui/UGUIQuitDialog.h"

#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "shell/UGameSimFlows.h"

TGUIQuitDialog::TGUIQuitDialog() {
    GUIForm("GUIQuitDialog");
    if (TOrbGraphicButton* yes = GUIButton("GUIQuitDialog.btnYes"))
        yes->OnClick = [this](TOrbDxComponent&) { OnClickYes(); };
}

void TGUIQuitDialog::OnClickYes() {
    if (TGameSim* game = GameSim()) QuitGame(*game);
}

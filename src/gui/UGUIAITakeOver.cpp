/*
 * Fills a two-button question and passes its answer to the game. The constructor binds the buttons
 * and the destructor unbinds them; accepting goes on to OnAITakeOverConfirmed, while cancelling
 * clears the game's AITakeOverAgreed flag.
 */
#include "gui/UGUIAITakeOver.h"

#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "host/UGameFlows.h"
#include "shell/UGameStates.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabel.h"

namespace {

constexpr const char* guiTakeOverForm = "GUIAITakeOver";

TOrbDxComponent* guiTakeOverButton(const char* name) {
    return GUIFindWidget(std::string(guiTakeOverForm) + "." + name, false);
}

}  // namespace

TGUIAITakeOver::TGUIAITakeOver() {
    const std::string form = guiTakeOverForm;
    Form = GUIForm(form);
    if (TOrbLabel* l = GUILabel(form + ".lbTitle", true))
        l->SetCaption(Localize("strGUI_AIT_Title"));
    if (TOrbLabel* l = GUILabel(form + ".lbMessage", true))
        l->SetCaption(Localize("strDialogTitleRevertToAI"));
    TOrbDxComponent* accept = guiTakeOverButton("btnAccept");
    // Without an accept button the cancel button stays unbound too, and bound_ stays false.
    if (!accept) return;
    accept->SetHint(Localize("strBtnYesCaption"));
    accept->OnClick = [this](TOrbDxComponent&) { OnClickAccept(); };
    bound_ = true;
    if (TOrbDxComponent* cancel = guiTakeOverButton("btnCancel")) {
        cancel->SetHint(Localize("strBtnCancelCaption"));
        cancel->OnClick = [this](TOrbDxComponent&) { OnClickCancel(); };
    }
}

TGUIAITakeOver::~TGUIAITakeOver() {
    // The handlers capture this, so they must not outlast the window. A window that bound nothing
    // leaves the buttons alone.
    if (!bound_) return;
    for (const char* name : {"btnAccept", "btnCancel"})
        if (TOrbDxComponent* b = guiTakeOverButton(name)) b->OnClick = nullptr;
}

void TGUIAITakeOver::Update() {
    TGUIWindow::Update();
    // The texts are fixed: nothing to do but note the opening.
    Initialised = true;
}

void TGUIAITakeOver::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

void TGUIAITakeOver::OnClickAccept() {
    // The question is closed before the confirmation runs, because that ends the turn again.
    GameStates().SetGUIAITakeOver(false);
    // The same answer as the older yes/no question's: agreed, and the turn
    // ended again.
    if (TGameSim* sim = GameSim()) OnAITakeOverConfirmed(*sim);
}

void TGUIAITakeOver::OnClickCancel() {
    // The refusal is stored before the dialog closes; without a game the dialog still closes.
    if (TGameSim* sim = GameSim()) sim->AITakeOverAgreed = false;
    GameStates().SetGUIAITakeOver(false);
}

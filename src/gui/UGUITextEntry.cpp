/*
 * Runs the dialogs that ask for one line of text, on a common base that binds the controls and
 * shows the text. Update initialises the dialog once per opening and then copies the edit text
 * from the game states into the label. The accept handlers read that same text, act on the game
 * object and call close, which switches the dialog's state off through the setter given at
 * construction. An accept with empty text returns early and leaves the dialog open.
 */
#include "gui/UGUITextEntry.h"

#include <exception>

#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "host/UGameFlows.h"
#include "shell/UFrontEnd.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbLabel.h"
#include "widgets/UOrbMainForm.h"

namespace {

// How long the rename's result stays on the status line.
constexpr int64_t guiTextEntryStatusMs = 3000;

void guiTextEntryFailure(const std::string& where, const std::exception& e) {
    AddToLog({where, "Exception caught:", e.what()}, lsError, loPadFirst, MainChannel);
}

}  // namespace

// ---------------------------------------------------------------------------
// The pattern

TGUITextEntry::TGUITextEntry(const std::string& formName, const std::string& titleKey,
                             const std::string& invalidKey, TStateSetter setter)
    : formName_(formName), invalidKey_(invalidKey), setter_(setter) {
    Form = GUIForm(formName);
    if (TOrbLabel* title = GUILabel(formName + ".lbTitle", true))
        title->SetCaption(Localize(titleKey));
    accept_ = GUIFindWidget(formName + ".btnAccept", false);
    if (!accept_) return;
    // Without an accept button the dialog closes by the cancel key only.
    accept_->SetHint(Localize("strBtnYesCaption"));
    // The call is virtual and made at click time, so the member's own OnClickAccept runs although
    // the base constructor binds it.
    accept_->OnClick = [this](TOrbDxComponent&) { OnClickAccept(); };
    cancel_ = GUIFindWidget(formName + ".btnCancel", false);
    if (!cancel_) return;
    cancel_->SetHint(Localize("strBtnCancelCaption"));
    cancel_->OnClick = [this](TOrbDxComponent&) { OnClickCancel(); };
}

TGUITextEntry::~TGUITextEntry() {
    // The widgets outlive the dialog: no click may reach it once freed.
    if (accept_) accept_->OnClick = nullptr;
    if (cancel_) cancel_->OnClick = nullptr;
}

TOrbLabel* TGUITextEntry::message(bool required) const {
    return GUILabel(formName_ + ".lbMessage", required);
}

TOrbLabel* TGUITextEntry::textInput(bool required) const {
    return GUILabel(formName_ + ".lbTextInput", required);
}

void TGUITextEntry::Init() {
    TGUIWindow::Init();
    if (TOrbLabel* l = message(true)) l->SetCaption("");
    if (TOrbLabel* l = textInput(true)) l->SetCaption("");
    // Runs after the labels are emptied and before the flag is set: if it throws, the dialog stays
    // uninitialised and the next Update tries again.
    initDialog();
    Initialised = true;
}

void TGUITextEntry::UnInit(bool reset) {
    TGUIWindow::UnInit(reset);
    Initialised = false;
}

void TGUITextEntry::Update() {
    TGUIWindow::Update();
    try {
        if (!Initialised) Init();
        // Comes after Init so that an edit text set by initDialog is already shown on the first
        // pass.
        refresh();
    } catch (const std::exception& e) {
        guiTextEntryFailure("T" + formName_ + ".Update", e);
    }
}

void TGUITextEntry::refresh() {
    const std::string& text = GameStates().GetEditText();
    if (TOrbLabel* l = textInput(false)) l->SetCaption(text);
    // The invalid-name message stands for as long as the text is empty and goes with the first
    // character, matching the test in the accept handlers.
    if (TOrbLabel* l = message(false)) l->SetCaption(text.empty() ? Localize(invalidKey_) : "");
}

// The setter is a pointer to a member of the state handler, so each dialog leaves its own state:
// for TGUIRenameGame this calls SetGUIRenameGame(false).
void TGUITextEntry::close() {
    (GameStates().*setter_)(false);
}

void TGUITextEntry::OnClickCancel() {
    close();
}

// ---------------------------------------------------------------------------
// The members

TGUIRenameGame::TGUIRenameGame()
    : TGUITextEntry("GUIRenameGame", "strGUI_RSG_Title", "strGUI_RSG_InvalidName",
                    &TGameStatesHandler::SetGUIRenameGame) {}

void TGUIRenameGame::initDialog() {
    TGameStatesHandler& states = GameStates();
    // The full name must be kept before SetEditText below replaces the edit text with the short
    // one. The player edits the short name, while RenameGame later needs the full one.
    OldFileName = states.GetEditText();
    // The browser's rename key opens the dialog on its chosen row alone.
    const TGameSim* sim = GameSim();
    // The chosen row serves only when no edit text came along, and its position is checked against
    // the row count before it is used as an index.
    if (OldFileName.empty() && sim && sim->ChosenFilePos >= 0 &&
        sim->ChosenFilePos < TGameSim::FileRowCount)
        OldFileName = sim->FileRowPaths[static_cast<size_t>(sim->ChosenFilePos)];
    states.SetEditText(ExtractFileNameNoExt(OldFileName));
}

void TGUIRenameGame::UnInit(bool reset) {
    // Must come before the base call, which resets Initialised.
    if (Initialised) OldFileName.clear();
    TGUITextEntry::UnInit(reset);
}

void TGUIRenameGame::OnClickAccept() {
    TGameStatesHandler& states = GameStates();
    TGameSim* sim = GameSim();
    if (states.GetEditText().empty() || !sim) return;
    try {
        // RenameGame is given only the game object and the old name, so the new name has to be in
        // EditText before the call.
        sim->EditText = states.GetEditText();
        // A name taken or a rename refused leaves the game as it was: the
        // status line is all the player hears of it.
        const bool renamed = RenameGame(*sim, OldFileName);
        sim->SetStatusMessage(
            Localize(renamed ? "strGUINS_FileRename_done" : "strGUINS_FileRename_fail"),
            guiTextEntryStatusMs);
        // The saved-game browser is refreshed only after a successful rename and while its state
        // is on.
        if (TOrbComponentManager* reg = OrbComponents();
            renamed && reg && reg->GUILoadGame && states.IsGUILoadGame())
            reg->GUILoadGame->Update();
    } catch (const std::exception& e) {
        guiTextEntryFailure("TGUIRenameGame.OnClickAccept", e);
    }
    // Stands outside the try block, so the dialog also closes after a logged exception.
    close();
}

TGUIRenameGroup::TGUIRenameGroup()
    : TGUITextEntry("GUIRenameGroup", "strGUI_RG_Title", "strGUI_RG_InvalidName",
                    &TGameStatesHandler::SetGUIRenameGroup) {}

void TGUIRenameGroup::initDialog() {
    TGameSim* sim = GameSim();
    const TFrontEnd* fe = FrontEnd();
    // Stores the map's kept view in the game object on opening. The edit text is left as the state
    // holds it, unlike in TGUIRenameGame.
    if (sim && fe && fe->View) sim->SavedMapView = fe->View->KeptView();
}

void TGUIRenameGroup::OnClickAccept() {
    TGameStatesHandler& states = GameStates();
    const std::string text = states.GetEditText();
    if (text.empty()) return;
    TGameSim* sim = GameSim();
    TGroup* group = sim ? sim->GetSelGroup() : nullptr;
    if (group) {
        // Accepting the name unchanged does not turn it into a custom name. The split into lines
        // runs in both cases.
        if (text != group->GetName()) group->CustomName = text;
        group->SplitNameInLines();
    }
    close();
    if (TOrbComponentManager* reg = OrbComponents(); group && reg && reg->GUIStackPanel)
        reg->GUIStackPanel->Update();
}

TGUINameNewGame::TGUINameNewGame()
    : TGUITextEntry("GUINameNewGame", "strGUI_NNG_Title", "strGUI_NNG_InvalidName",
                    &TGameStatesHandler::SetGUINameNewGame) {}

void TGUINameNewGame::OnClickAccept() {
    TGameStatesHandler& states = GameStates();
    TGameSim* sim = GameSim();
    if (states.GetEditText().empty() || !sim) return;
    try {
        sim->EditText = states.GetEditText();
        // The chosen row's position is passed on unchecked by this handler; the choice between
        // copying and renaming is left to the call.
        RenameOrCopyGame(*sim, sim->ChosenFilePos);
    } catch (const std::exception& e) {
        guiTextEntryFailure("TGUINameNewGame.OnClickAccept", e);
    }
    close();
}

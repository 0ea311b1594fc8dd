/*
 * Binds the main menu's buttons to handlers that mostly play a tick and ask the game states to
 * open the matching window. The constructor does the one-time work: it picks the background and
 * sets hints, handlers and StayOnScreen. After that DisableMenu and EnableMenu switch the buttons
 * and the logo picture together, reached through the LockButtons and UnlockButtons overrides.
 * Widgets are looked up by name at each use and tested for null, so a form may lack some of them.
 */
#include "gui/UGUIMainMenu.h"

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "foundation/UPresentationRandom.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "host/UGameFlows.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"

namespace {

constexpr const char* mainMenuForm = "GUIMainMenu";

constexpr TGUIControlNames mainMenuName{mainMenuForm};

}  // namespace

// The order must match menuButtons in the constructor, which pairs names with hints and handlers
// by position. Swapping two names here alone would give each button the other's action.
const char* const TGUIMainMenu::ButtonNames[7] = {"btnNewGame",  "btnLoadGame", "btnContinue",
                                                  "btnQuit",     "btnOptions",  "btnCredits",
                                                  "btnCommunity"};
const char* const TGUIMainMenu::ReplayButtonName = "btnReplay";

TGUIMainMenu::TGUIMainMenu() {
    Form = GUIForm(mainMenuForm);
    if (Form) {
        Form->DesignWidth = Form->Width;
        Form->DesignHeight = Form->Height;
        // The background: one picture of the module's folder, sub-folders
        // included, drawn from the presentation's generator (never the
        // game's dice); the form's own without any.
        plat::TStringList files;
        // The file list arrives as one text and is split into lines; empty lines are dropped below
        // so that they do not count in the draw.
        files.SetText(GetFileList(
            GlobVar().GraphicsPath + "\\FrontEnd\\GUIMainMenu\\Backgrounds\\*.*", true));
        std::vector<std::string> pictures;
        for (const std::string& f : files.Lines())
            if (!f.empty()) pictures.push_back(f);
        if (!pictures.empty()) {
            // The draw counts from 1, hence the n - 1: with four pictures a 4 takes the entry at
            // index 3. The test for an empty list keeps that index valid.
            const int32_t n = PresentationDice(static_cast<int32_t>(pictures.size()));
            Form->BackImage = ExtractFileName(pictures[static_cast<size_t>(n - 1)]);
        }
    }
    using THandler = void (TGUIMainMenu::*)();
    struct TMenuButton {
        const char* HintKey;
        THandler Handler;
    };
    static constexpr TMenuButton menuButtons[7] = {
        {"$NewGame", &TGUIMainMenu::OnClickNewGame},
        {"$LoadGame", &TGUIMainMenu::OnClickLoadGame},
        {"$ContinueGame", &TGUIMainMenu::OnClickContinue},
        {"$QuitGame", &TGUIMainMenu::OnClickQuit},
        {"$GeneralOptions", &TGUIMainMenu::OnClickOptions},
        {"$btnCredits", &TGUIMainMenu::OnClickCredits},
        {"$btnCommunity", &TGUIMainMenu::OnClickCommunity},
    };
    for (int i = 0; i < 7; ++i) {
        TOrbGraphicButton* b = GUIButton(mainMenuName(ButtonNames[i]));
        if (!b) continue;
        // The member pointer is copied into the lambda, since the click comes long after the loop
        // and its variables are gone.
        const THandler handler = menuButtons[i].Handler;
        b->OnClick = [this, handler](TOrbDxComponent&) { (this->*handler)(); };
        b->SetHint(menuButtons[i].HintKey);
        b->StayOnScreen = true;
    }
    // The replay chooser's button: a form of the module may hold it beside
    // the seven; it is bound only while the chooser can be opened.
    if (TOrbGraphicButton* b = GUIButton(mainMenuName(ReplayButtonName), false)) {
        if (Settings().inoCanUseReplay) {
            b->OnClick = [this](TOrbDxComponent&) { OnClickReplay(); };
            b->SetHint("$ReplayGame");
        } else {
            b->Hide();
        }
        b->StayOnScreen = true;
    }
    if (TOrbImage* logo = GUIImage(mainMenuName("imgLogo"))) logo->StayOnScreen = true;
    if (TOrbImage* logo2 = GUIImage(mainMenuName("imgLogo2"))) logo2->StayOnScreen = true;
    if (TOrbImage* fore = GUIImage(mainMenuName("imgForeGround"), false)) fore->StayOnScreen = true;
}

// The base method is called by its qualified name because this class's LockButtons override calls
// DisableMenu; an unqualified call would recurse without end. EnableMenu does the same with
// UnlockButtons.
void TGUIMainMenu::DisableMenu() {
    TGUIWindow::LockButtons();
    for (const char* name : ButtonNames)
        if (TOrbGraphicButton* b = GUIButton(mainMenuName(name))) b->Disable();
    if (TOrbGraphicButton* b = GUIButton(mainMenuName(ReplayButtonName), false)) b->Disable();
    // The logo's two pictures are named in the form's storage: entry 2 for the disabled menu,
    // entry 1 for the enabled one.
    if (TOrbImage* logo = GUIImage(mainMenuName("imgLogo")))
        logo->SetImage(GUIStorageText(Form, 2));
}

void TGUIMainMenu::EnableMenu() {
    TGUIWindow::UnlockButtons();
    for (const char* name : ButtonNames)
        if (TOrbGraphicButton* b = GUIButton(mainMenuName(name))) b->Enable();
    if (TOrbGraphicButton* b = GUIButton(mainMenuName(ReplayButtonName), false)) b->Enable();
    if (TOrbImage* logo = GUIImage(mainMenuName("imgLogo")))
        logo->SetImage(GUIStorageText(Form, 1));
}

void TGUIMainMenu::OnClickNewGame() {
    GUIPlaySound("$sndTick");
    GameStates().SetGUINewScen(true);
}

void TGUIMainMenu::OnClickLoadGame() {
    GUIPlaySound("$sndTick");
    GameStates().SetGUILoadGame(true);
}

void TGUIMainMenu::OnClickContinue() {
    GUIPlaySound("$sndTick");
    // Without a running simulation object the click only plays its sound.
    if (TGameSim* game = GameSim()) ContinueGame(*game);
}

void TGUIMainMenu::OnClickQuit() {
    GUIPlaySound("$sndTick");
    GameStates().SetGUIQuitDialog(true);
}

void TGUIMainMenu::OnClickOptions() {
    GUIPlaySound("$sndTick");
    GameStates().SetGUIMenuOptions(true);
}

void TGUIMainMenu::OnClickCredits() {
    GUIPlaySound("$sndTick");
    GameStates().SetGUICredits(true);
}

void TGUIMainMenu::OnClickReplay() {
    GUIPlaySound("$sndTick");
    GameStates().SetGUILoadReplay(true);
}

void TGUIMainMenu::OnClickCommunity() {
    GUIPlaySound("$sndTick");
    // The page address is taken from the settings at the moment of the click; the second argument
    // names this method as the caller.
    GUIOpenWebPage(Settings().sysPatchURL, "TGUIMainMenu.OnClickCommunity");
}

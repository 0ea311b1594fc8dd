// The text-entry dialogs and the take-over question: opening by their
// states, the text they show, accept and cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "forces/UGroup.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "gui/GuiWorld.h"
#include "gui/UGUIAITakeOver.h"
#include "gui/UGUITextEntry.h"
#include "platform/Files.h"
#include "platform/front/Window.h"
#include "widgets/UOrbDxComponents.h"

namespace {

namespace fs = std::filesystem;
using guitest::GuiWorld;

// Runs the dialogs through the game-states handler: a setter opens one, SetEditText supplies the
// text, and an accept, a cancel or a key ends it. The text, its purpose and the pending key live
// in that shared handler and not in the dialog, so what one leaves behind could show up in the
// next. Outcomes are read from the captions, the states and the simulation. The saved-game test
// also works on real files, which tePutFile writes into a temporary folder after making the parent
// folders.
void tePutFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

TOrbDxComponent& teWidget(const std::string& name) {
    TOrbDxComponent* w = FrontEnd()->Components->GetComponentByName(name, true);
    EXPECT_NE(w, nullptr) << name;
    return *w;
}

TEST(GUITextEntry, EachSetterOpensItsDialogInItsModeAndClosingClearsTheText) {
    GuiWorld w;
    TGameStatesHandler& states = GameStates();
    struct Case {
        // Pointers to members let one loop run the same steps on both dialogs: field picks the
        // window's slot in the manager, setter the call that opens it.
        std::unique_ptr<TGUIWindow> TOrbComponentManager::*field;
        void (TGameStatesHandler::*setter)(bool);
        int32_t state, mode;
        const char* form;
    } cases[] = {
        {&TOrbComponentManager::GUIRenameGroup, &TGameStatesHandler::SetGUIRenameGroup,
         stGUIRenameGroup, 10, "GUIRenameGroup"},
        {&TOrbComponentManager::GUINameNewGame, &TGameStatesHandler::SetGUINameNewGame,
         stGUINameNewGame, 8, "GUINameNewGame"},
    };
    w.put<TGUIRenameGroup>(&TOrbComponentManager::GUIRenameGroup);
    w.put<TGUINameNewGame>(&TOrbComponentManager::GUINameNewGame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto* dialog = static_cast<TGUITextEntry*>((w.windows->*c.field).get());
        // The text is set before the opening, since the dialog shows what the handler holds at
        // that moment.
        states.SetEditText("Old Guard");
        (states.*c.setter)(true);
        EXPECT_TRUE(states.IsState(c.state));
        EXPECT_EQ(states.TextEntryPurpose, c.mode);
        EXPECT_TRUE(dialog->Initialised);
        EXPECT_EQ(GuiWorld::caption(std::string(c.form) + ".lbTextInput"), "Old Guard");
        EXPECT_EQ(GuiWorld::caption(std::string(c.form) + ".lbMessage"), "");
        // Emptied, the text asks for a name.
        states.SetEditText("");
        // The message is worked out from the text on Update, so it is called by hand after the
        // text changes.
        dialog->Update();
        EXPECT_NE(GuiWorld::caption(std::string(c.form) + ".lbMessage"), "");
        // An empty accept leaves the dialog open.
        dialog->OnClickAccept();
        EXPECT_TRUE(states.IsState(c.state));
        // The text was empty until here; without a new one, the check after the cancel could not
        // tell clearing from leaving it alone.
        states.SetEditText("Gone");
        states.TypedKey = 'x';
        teWidget(std::string(c.form) + ".btnCancel")
            .OnClick(teWidget(std::string(c.form) + ".btnCancel"));
        EXPECT_FALSE(states.IsState(c.state));
        EXPECT_FALSE(dialog->Initialised);
        EXPECT_EQ(states.GetEditText(), "");
        EXPECT_EQ(states.TextEntryPurpose, 0);
        // A character not taken does not reach the next dialog.
        EXPECT_EQ(states.TypedKey, 0);
    }
}

TEST(GUITextEntry, TheGroupDialogRenamesTheSelectedGroupOrOnlyCloses) {
    GuiWorld w;
    TGameStatesHandler& states = GameStates();
    w.put<TGUIRenameGroup>(&TOrbComponentManager::GUIRenameGroup);
    // A plain window stands in the stack panel's place, and its Updates counter shows how often a
    // rename refreshes it.
    auto& panel = w.put<TGUIWindow>(&TOrbComponentManager::GUIStackPanel);
    TGroup group(7, "3rd Lancers");
    group.CustomName = "Old Guard";
    // The simulation gets a plain pointer to a local. The group is declared after w and so
    // destroyed before it, which is why the pointer must not outlast the test; it is set to null
    // further down.
    w.sim->SelGroup = &group;
    struct Case {
        const char* typed;
        const char* custom;
    } cases[] = {
        {"Old Guard", "Old Guard"},  // unchanged: kept, still re-split
        {"Ashmere Horse", "Ashmere Horse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        group.NameLine1.clear();
        // Read before the dialog opens, so the single refresh expected below covers opening,
        // typing and accepting together.
        const int32_t refreshes = panel.Updates;
        states.SetGUIRenameGroup(true);
        states.SetEditText(c.typed);
        w.windows->GUIRenameGroup->Validate();
        EXPECT_EQ(group.CustomName, c.custom);
        // The name may end up on either line, so only two empty lines count as no split.
        EXPECT_FALSE(group.NameLine1.empty() && group.NameLine2.empty());
        EXPECT_FALSE(states.IsGUIRenameGroup());
        EXPECT_EQ(panel.Updates, refreshes + 1);
    }
    // No group selected: the accept closes and renames nothing.
    w.sim->SelGroup = nullptr;
    states.SetGUIRenameGroup(true);
    states.SetEditText("Nobody");
    w.windows->GUIRenameGroup->Validate();
    EXPECT_FALSE(states.IsGUIRenameGroup());
    // Still the name from the last case, so the typed "Nobody" went nowhere.
    EXPECT_EQ(group.CustomName, "Ashmere Horse");
}

TEST(GUITextEntry, RenamingASavedGameRenamesItsFolderOrSaysItFailed) {
    GuiWorld w;
    orbtest::TempDir tmp;
    // The saves folder points into the temporary one, so the renames below touch only files made
    // here.
    GlobVar().SavesPath = tmp / "Saves";
    const fs::path saves = tmp / "Saves";
    tePutFile(saves / "Campaign/Campaign.hst", "host");
    tePutFile(saves / "Campaign/Campaign~ABC.trn", "turn");
    fs::create_directories(saves / "Taken");
    w.sim->FileMode = 2;
    TGameStatesHandler& states = GameStates();
    w.put<TGUIRenameGame>(&TOrbComponentManager::GUIRenameGame);
    auto& dialog = static_cast<TGUIRenameGame&>(*w.windows->GUIRenameGame);

    // Onto a folder that exists: refused, nothing renamed, the failure said.
    states.SetEditText((saves / "Campaign/Campaign~ABC.trn").string());
    // For this dialog the text first carries the full path of the chosen file. Opening cuts it to
    // the name without folder and extension, so ".../Campaign/Campaign~ABC.trn" becomes
    // "Campaign~ABC".
    states.SetGUIRenameGame(true);
    EXPECT_EQ(states.GetEditText(), "Campaign~ABC");
    EXPECT_EQ(GuiWorld::caption("GUIRenameGame.lbTextInput"), "Campaign~ABC");
    states.SetEditText("Taken");
    dialog.OnClickAccept();
    EXPECT_FALSE(states.IsGUIRenameGame());
    // The remembered file is forgotten even though the rename failed, so it cannot carry over into
    // the next opening.
    EXPECT_TRUE(dialog.OldFileName.empty());
    EXPECT_EQ(w.sim->StatusMessage, Localize("strGUINS_FileRename_fail"));
    EXPECT_TRUE(fs::exists(saves / "Campaign/Campaign~ABC.trn"));

    // A free name: the folder and every file follow, and the open browser
    // lists the games again.
    auto& browser = w.put<TGUIWindow>(&TOrbComponentManager::GUILoadGame);
    states.SetGUILoadGame(true);
    // Taken after the browser opens, so that an update made by the opening itself is not counted
    // as the refresh after the rename.
    const int32_t listed = browser.Updates;
    states.SetEditText((saves / "Campaign/Campaign~ABC.trn").string());
    states.SetGUIRenameGame(true);
    // The typed name replaces only the part before the tilde: Campaign~ABC.trn becomes
    // Spring~ABC.trn and Campaign.hst becomes Spring.hst, both in the folder Spring.
    states.SetEditText("Spring");
    dialog.OnClickAccept();
    EXPECT_EQ(browser.Updates, listed + 1);
    EXPECT_EQ(w.sim->StatusMessage, Localize("strGUINS_FileRename_done"));
    EXPECT_TRUE(fs::exists(saves / "Spring/Spring~ABC.trn"));
    EXPECT_TRUE(fs::exists(saves / "Spring/Spring.hst"));
    // The old folder must be gone, which tells a move from a copy.
    EXPECT_FALSE(fs::exists(saves / "Campaign"));
}

TEST(GUIAITakeOver, AcceptAgreesAndEndsTheTurnCancelAndTheKeyKeepItWaiting) {
    GuiWorld w;
    TGameStatesHandler& states = GameStates();
    w.put<TGUIAITakeOver>(&TOrbComponentManager::GUIAITakeOver);
    EXPECT_NE(GuiWorld::caption("GUIAITakeOver.lbMessage"), "");

    states.SetGUIAITakeOver(true);
    // Set to the opposite of the expected answer, so that the cancel button has to write false
    // itself.
    w.sim->AITakeOverAgreed = true;
    teWidget("GUIAITakeOver.btnCancel").OnClick(teWidget("GUIAITakeOver.btnCancel"));
    EXPECT_FALSE(w.sim->AITakeOverAgreed);
    EXPECT_FALSE(states.IsState(stGUIAITakeOver));

    // The cancel key closes without answering.
    states.SetGUIAITakeOver(true);
    // True again on purpose: the cancel button would turn it to false, so a flag still true shows
    // that the key gave no answer.
    w.sim->AITakeOverAgreed = true;
    // The result true says that the dialog's state took the key.
    EXPECT_TRUE(states.HandleKey(plat::front::vkEscape, 0));
    EXPECT_FALSE(states.IsState(stGUIAITakeOver));
    EXPECT_TRUE(w.sim->AITakeOverAgreed);

    // Accept: agreed, closed, and the end of the turn runs again (here it
    // stops at once: the game has no file).
    states.SetGUIAITakeOver(true);
    // Starts from false, so only the accept can make it true.
    w.sim->AITakeOverAgreed = false;
    teWidget("GUIAITakeOver.btnAccept").OnClick(teWidget("GUIAITakeOver.btnAccept"));
    EXPECT_TRUE(w.sim->AITakeOverAgreed);
    EXPECT_FALSE(states.IsState(stGUIAITakeOver));
}

}  // namespace

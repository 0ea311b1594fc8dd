// The status window follows the status message: open while one exists,
// showing the latest, closed 2000 ms after the message's own time.
#include <gtest/gtest.h>

#include "gui/GuiWorld.h"
#include "gui/UGUIStatusMsg.h"
#include "platform/SysInfo.h"
#include "shell/UThing.h"

namespace {

using guitest::GuiWorld;

TEST(GUIStatusMsg, AMessageShowsAtOnceAndTheWindowClosesTwoSecondsAfterItsTime) {
    GuiWorld w;
    uint64_t now = 0x1'0000'0000ull - 1000;  // the 32-bit tick wraps on the way
    plat::SetTickSource64([&] { return now; });
    TListThings things("frame");
    FrontEnd()->Things = &things;
    auto& status = w.put<TGUIStatusMsg>(&TOrbComponentManager::GUIStatusMsg);
    TGameStatesHandler& states = GameStates();

    w.sim->SetStatusMessage("The stack was renamed.", 3000);
    FrontEnd()->ExportMessages();
    EXPECT_TRUE(states.IsState(stGUIStatusMsg));
    EXPECT_EQ(GuiWorld::caption("GUIStatusMsg.lbTitle"), "The stack was renamed.");
    // A second message replaces the first in the open window.
    now += 100;
    w.sim->SetStatusMessage("The game was saved.", 3000);
    FrontEnd()->ExportMessages();
    EXPECT_EQ(GuiWorld::caption("GUIStatusMsg.lbTitle"), "The game was saved.");
    EXPECT_TRUE(status.Initialised);

    now += 5000;
    FrontEnd()->ExportMessages();
    EXPECT_TRUE(states.IsState(stGUIStatusMsg));
    now += 1;
    FrontEnd()->ExportMessages();
    EXPECT_FALSE(states.IsState(stGUIStatusMsg));
    EXPECT_TRUE(w.sim->StatusMessage.empty());
    FrontEnd()->Things = nullptr;
    plat::SetTickSource64(nullptr);
}

}  // namespace

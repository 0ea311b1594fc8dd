// The battle planner in the program's own window (off-screen) over the demo
// game: opened on a battle, a deployment and a plan clicked with the mouse,
// the chosen deployment's background tinted with the plan's colour on
// screen, and the commit button closing it with the round lists written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/UGlobVar.h"
#include "gui/BattlePlannerSetUp.h"
#include "platform/Files.h"
#include "shell/FrontRig.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbButton.h"
#include "widgets/UOrbMainForm.h"

namespace {

// A widget's top left on the screen: a widget raised above its form's
// level is placed on the screen, the others within the form.
void plannerWindowCorner(const TOrbDxComponent& w, int32_t& x, int32_t& y) {
    const bool own = w.LevelOffset != 0;
    x = (own ? 0 : w.ParentForm->AbsX) + w.AbsX;
    y = (own ? 0 : w.ParentForm->AbsY) + w.AbsY;
}

// The screen's colour (0xRRGGBB) at a point of a widget.
uint32_t plannerWindowPixel(const TOrbDxComponent& w, int32_t dx, int32_t dy) {
    int32_t x = 0, y = 0;
    plannerWindowCorner(w, x, y);
    return orbtest::TFrontRig::Pixel(x + dx, y + dy) & 0xFFFFFFu;
}

void plannerWindowClick(orbtest::TFrontRig& rig, const std::string& name) {
    TOrbDxComponent* w = rig.Widget(name);
    ASSERT_TRUE(w && w->ParentForm) << name;
    int32_t x = 0, y = 0;
    plannerWindowCorner(*w, x, y);
    rig.Click(x + w->Width / 2, y + w->Height / 2);
}

TEST(GUIBattlePlannerWindow, ADeploymentAndAPlanClickedThenCommitted) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("newwindows"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    ASSERT_TRUE(rig.LoadSavedGame());
    rig.Frames(2);
    guitest::TPlannerBattle battle;
    battle.Start(*GameSim());
    guitest::TPlannerBattle::Plan("", 1, "bp_hold_m.png");      // 0
    guitest::TPlannerBattle::Plan("", 2, "bp_crescent_m.png");  // 1
    guitest::TPlannerBattle::Plan("0|1", 1, "bp_lance_m.png");  // 2
    TOrbComponentManager* reg = OrbComponents();
    ASSERT_NE(reg, nullptr);
    // The demo's options leave the planner out; made as the registry does.
    if (!reg->GUIBattlePlanner) reg->GUIBattlePlanner = (*FindWindowClass("TGUIBattlePlanner"))();
    GameStates().SetGUIBattlePlanner(true);
    rig.Frames(3);
    ASSERT_TRUE(GameStates().IsGUIBattlePlanner());

    // The second slot holds deployment 0 (the first is 1, fitter).
    plannerWindowClick(rig, "GUIBattlePlanner.btnOurDeploy1");
    plannerWindowClick(rig, "GUIBattlePlanner.btnOurPlan0");
    const TBattlePlans& plans = battle.Host->BattleEngine->Plans;
    const TOrbDxComponent* back = rig.Widget("GUIBattlePlanner.btnOurDeploy_back1");
    ASSERT_NE(back, nullptr);
    const TOrbDxComponent* commit = rig.Widget("GUIBattlePlanner.btnCommitSelection");
    ASSERT_TRUE(commit && commit->Visible) << rig.TreeText();
    rig.Frames(2);
    rig.SaveShot("battle-planner");
    // The slot's white background under the plan's colour shows in the
    // ring around the plan's picture, which lies above it (its own colour
    // at its (2, 2)); the enemy's hidden deployment is tan.
    EXPECT_EQ(plannerWindowPixel(*back, 1, 1), 0x0A1400u);
    EXPECT_EQ(plannerWindowPixel(*rig.Widget("GUIBattlePlanner.btnOurDeploy1"), 2, 2), 0x5A4A2Eu);
    EXPECT_EQ(plannerWindowPixel(*rig.Widget("GUIBattlePlanner.btnEnmDeploy_back0"), 1, 1),
              0xD5AC63u);

    plannerWindowClick(rig, "GUIBattlePlanner.btnCommitSelection");
    EXPECT_FALSE(GameStates().IsGUIBattlePlanner());
    EXPECT_EQ(plans.PlayerPlans, (std::vector<int32_t>{0, 2, 2, 2, 2, 2}));
    EXPECT_EQ(plans.OtherPlans, (std::vector<int32_t>{1, 2, 2, 2, 2, 2}));
    EXPECT_EQ(rig.MissingControls(), "");
}

}  // namespace

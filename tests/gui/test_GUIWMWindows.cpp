// The war map's colonies and commerce windows: made by the registry under
// their rules, they show nothing; entering their state closes the window
// that was open.
#include <gtest/gtest.h>

#include <memory>

#include "StackPanelWorld.h"
#include "gui/UGUIWMCols.h"
#include "gui/UGUIWMCommerce.h"
#include "gui/UGUIWindows.h"

namespace {

// One test builds windows from the registry's constructors; the other fills the window slots by
// hand and walks the game state from population to commerce to colonies, each step starting from
// the state the last one left.
class WarMapWindows : public guitest::StackPanelWorld {};

TEST_F(WarMapWindows, RegisteredClassesAreTheWindowsOfTheirRules) {
    RegisterGUIWindows();
    const TWindowConstructor* cols = FindWindowClass("TGUIWMCols");
    const TWindowConstructor* commerce = FindWindowClass("TGUIWMCommerce");
    // Fatal on failure, since both pointers are dereferenced below.
    ASSERT_TRUE(cols && commerce);
    // The constructor's returned owner lives until the statement ends, so the cast sees a live
    // object; another class would give null.
    EXPECT_TRUE(dynamic_cast<TGUIWMCols*>((*cols)().get()));
    EXPECT_TRUE(dynamic_cast<TGUIWMCommerce*>((*commerce)().get()));
}

TEST_F(WarMapWindows, EnteringCommerceClosesTheOpenWindowAndShowsNothing) {
    windows->GUIPopulation = std::make_unique<TGUIWindow>();
    windows->GUIWMCommerce = std::make_unique<TGUIWMCommerce>();
    windows->GUIWMCols = std::make_unique<TGUIWMCols>();
    TGameStatesHandler& states = GameStates();
    states.SetPopulation(true);
    ASSERT_TRUE(states.IsState(stPopulation));
    states.ToState(stWMCommerce);
    EXPECT_TRUE(states.IsState(stWMCommerce));
    EXPECT_FALSE(states.IsState(stPopulation));
    // Commerce is the open state by now, so it is closed in its turn, this time through a setter
    // instead of ToState.
    states.SetWMCols(true);
    EXPECT_TRUE(states.IsState(stWMCols));
    EXPECT_FALSE(states.IsState(stWMCommerce));
    EXPECT_EQ(windows->GUIWMCommerce->Updates, 0);
    EXPECT_EQ(windows->GUIWMCols->Updates, 0);
    EXPECT_TRUE(log.problems().empty());
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "shell/UViewState.h"
#include "support/TestSupport.h"

namespace {

TEST(ViewState, LoadingTipsNeverHang) {
    TLocStrings& s = LocStrings();
    s.TipTexts = {"first", "second", "third", ""};
    s.TipCount = 4;
    TViewState& view = ViewState();
    std::vector<std::string> seen;
    for (int i = 0; i < 10; ++i) {
        view.DrawLoadingTip("<", ">", true);
        seen.push_back(view.LoadingTip);
    }
    // Each round of three shows every tip once.
    for (int round = 0; round < 3; ++round) {
        std::vector<std::string> r(seen.begin() + round * 3, seen.begin() + round * 3 + 3);
        std::sort(r.begin(), r.end());
        EXPECT_EQ(r, (std::vector<std::string>{"first", "second", "third"}));
    }
    EXPECT_EQ(view.ProgressText, "<" + seen.back() + ">");
    s.TipTexts = {"", "second"};
    view.LoadingTip.clear();
    view.ShownTips.clear();
    view.DrawLoadingTip("a", "b", true);
    EXPECT_EQ(view.ProgressText, "ab");
}

// Without a window the game object reaches no view state: its cursors go
// nowhere and no region is in view. Once a window installs the service,
// the cursors of a load come back to the one shown before.
TEST(ViewState, TheGameReachesTheViewOnlyThroughItsService) {
    TGameSim& game = CreateGameSim();
    game.PushCursor("curLoad");
    game.CalcVisibleRegions(false);
    EXPECT_EQ(ViewState().ScreenCursor, "curDefault");
    EXPECT_TRUE(ViewState().CursorStack.empty());
    EXPECT_TRUE(game.VisibleRegions.empty());

    InstallViewService();
    game.PushCursor("curWait");
    game.PushCursor("curLoad");
    EXPECT_EQ(ViewState().ScreenCursor, "curLoad");
    game.PopCursor(false);
    EXPECT_EQ(ViewState().ScreenCursor, "curWait");
    game.PopCursor(true);
    EXPECT_EQ(ViewState().ScreenCursor, "curDefault");
    EXPECT_TRUE(ViewState().CursorStack.empty());
}

}  // namespace

// The bars a window shows are refreshed once a turn is resolved, when the
// new turn is in place; background hosting asks for none.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/RecordingFront.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "host/MiniGame.h"
#include "host/UHost.h"

namespace {

// Records each window refresh with the turn the game is at when it comes.
class ClosingRefreshFront : public orbtest::RecordingFront {
public:
    explicit ClosingRefreshFront(std::vector<std::string>& seen) : seen_(seen) {}
    bool RefreshWindow(const std::string& window) override {
        const TGameSim* game = GameSim();
        seen_.push_back(window + " " + std::to_string(game ? game->Turn : -1));
        return true;
    }
    void TurnResolved() override {
        const TGameSim* game = GameSim();
        seen_.push_back("TurnResolved " + std::to_string(game ? game->Turn : -1));
    }

private:
    std::vector<std::string>& seen_;
};

TEST(HostClosingRefresh, BackgroundHostingAsksForNoBar) {
    orbtest::MiniGame g;
    g.writeOrders(0, 5, g.faction(0)->GetUID());
    ASSERT_TRUE(g.resolve());
    for (const std::string& c : HeadlessFrontService()->Calls)
        for (const char* bar : {"TGUITopRight", "TGUITopLeft", "TGUIBottomLeft", "TurnResolved"})
            EXPECT_EQ(c.find(bar), std::string::npos) << c;
}

TEST(HostClosingRefresh, BehindAWindowTheBarsAreRefreshedOnTheNewTurn) {
    std::vector<std::string> seen;
    orbtest::MiniGame g;
    g.writeOrders(0, 5, g.faction(0)->GetUID());
    InstallFrontService(std::make_unique<ClosingRefreshFront>(seen));
    ASSERT_TRUE(g.resolve());
    InstallFrontService(nullptr);
    // Then the turn's lists start again (outliner, message list, icons, bar).
    const std::vector<std::string> bars = {"TGUIBottomLeft 6", "TGUITopRight 6", "TGUITopLeft 6",
                                           "TurnResolved 6"};
    ASSERT_GE(seen.size(), bars.size());
    EXPECT_EQ(std::vector<std::string>(seen.end() - 4, seen.end()), bars);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "TurnResolved 6"), 1);
}

}  // namespace

// The history window over turns the host played: the demo game hosted here
// turn after turn, then the window reads the series the phases recorded
// for the League (a major power keeps its history; the player's horde,
// tribal by its organisation, keeps only its last turn).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "AdvancedDemoGame.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gui/UGUIHistory.h"
#include "shell/UGameStates.h"

namespace {

// The demo game loaded for the Keshan player, with a host over it, and the
// demo's forms in a front end.
struct HostedHistory : guitest::DemoGameWindows {
    HostedHistory() : DemoGameWindows("Demo", "KSH") {
        windows->GUIHistory = std::make_unique<TGUIHistory>();
    }
    TGUIHistory& window() const { return static_cast<TGUIHistory&>(*windows->GUIHistory); }
    // Opens the window and picks the faction's flag.
    void showFaction(const TFaction& f) {
        GameStates().SetHistory(false);
        GameStates().SetHistory(true);
        for (int32_t k = 1;; ++k) {
            TOrbImage* flag = dynamic_cast<TOrbImage*>(
                FrontEnd()->Components->FastFind("GUIHistory.imgNationFlag" + std::to_string(k)));
            ASSERT_NE(flag, nullptr) << "no flag of " << f.GetTag();
            if (flag->Tag != f.GetUID()) continue;
            ASSERT_TRUE(flag->OnClick);
            flag->OnClick(*flag);
            break;
        }
        ASSERT_EQ(window().ShownFactionUID, f.GetUID());
    }
    static std::string value(int32_t k) {
        return label("GUIHistory.lbValue" + std::to_string(k)).GetCaption();
    }
    static std::string turnLabel(int32_t k) {
        return label("GUIHistory.lbTurn" + std::to_string(k)).GetCaption();
    }
    // The bar's number: "HistoryBar-175.png" gives -175.
    static int32_t bar(int32_t k) {
        const std::string& name = image("GUIHistory.imgTurn" + std::to_string(k)).ImageName;
        EXPECT_EQ(name.rfind("HistoryBar", 0), 0u) << name;
        return std::atoi(name.c_str() + 10);
    }
};

TEST(HistoryHosted, TheBarsOfTheHostedTurns) {
    HostedHistory h;
    // Each hosted turn loads the game again: the League is looked up anew.
    const auto league = [&h] { return h.game().Factions->GetFactionByTag("ORV", false); };
    ASSERT_NE(league(), nullptr);
    ASSERT_EQ(league()->GetKind(), 0);

    // Five turns hosted (the game at turn 6): the four turns shown before
    // the first repeat the first turn's strength; every hosted turn has
    // one.
    for (int32_t k = 0; k < 5; ++k) ASSERT_TRUE(h.hostTurn()) << k;
    ASSERT_EQ(h.game().Turn, h.game().FirstTurn + 5);
    h.showFaction(*league());
    EXPECT_EQ(h.window().Statistic, 1700);
    EXPECT_EQ(h.turnLabel(0), "Current");
    EXPECT_EQ(h.turnLabel(9), Localize("strTurn") + "-9");
    // (The current turn's strength is recorded when the turn is hosted.)
    for (int32_t k = 1; k < TGUIHistory::Turns; ++k) {
        EXPECT_NE(h.value(k), "0") << k;
        EXPECT_GE(h.bar(k), 0) << k;
        if (k > 5) {
            EXPECT_EQ(h.value(k), h.value(5)) << k;
            EXPECT_EQ(h.bar(k), h.bar(5)) << k;
        }
    }

    // Ten turns hosted: the ten shown are all hosted ones. The League's
    // running costs (the second type button's series) stay below 0: the
    // bars go down, the largest cost's the longest (-475: (d + 10) div 25
    // truncates toward 0).
    for (int32_t k = 5; k < 10; ++k) ASSERT_TRUE(h.hostTurn()) << k;
    h.showFaction(*league());
    TOrbGraphicButton& costs = h.button("GUIHistory.btnHistory1");
    costs.OnClick(costs);
    const int32_t series = h.window().Statistic;
    int32_t lowest = 0, negative = 0;
    for (int32_t k = 0; k < TGUIHistory::Turns; ++k) {
        const int32_t v = league()->History.GetOverTurnsData(series, h.game().Turn - k);
        EXPECT_EQ(h.value(k), std::to_string(v)) << k;
        lowest = std::min(lowest, h.bar(k));
        negative += v < 0;
        EXPECT_LE(std::abs(h.bar(k)), 500) << k;
    }
    EXPECT_EQ(negative, TGUIHistory::Turns);
    EXPECT_EQ(lowest, -475);

    // The horde, tribal, keeps its last turn alone: the turns before read 0.
    h.window().Statistic = 1700;
    h.showFaction(*h.game().PlayerFaction);
    EXPECT_NE(h.value(0), "0");
    EXPECT_EQ(h.value(1), "0");
    EXPECT_EQ(h.bar(1), 0);
}

}  // namespace

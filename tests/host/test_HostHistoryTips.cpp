// The asset tooltips of the top-left bar over the advanced demo game: only
// the "no history" text on its first turn, then, after two hosted turns,
// the lines the phases recorded, each table's "always" lines shown at 0
// and its other lines left out at 0.
#include <gtest/gtest.h>

#include <string>

#include "DemoHostGame.h"
#include "factionmods/UFactionHistory.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "foundation/ULocalize.h"
#include "game/RecordingFront.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"

namespace {

// The advanced demo loaded for the Keshan player, with a host over it.
struct AdvancedDemo : orbtest::DemoSavedGame {
    AdvancedDemo() : DemoSavedGame("DemoAdvanced", "KSH") {}
};

using TTip = void (TGameSim::*)(std::string&) const;

std::string line(const char* key, int32_t value) {
    return ReplaceMarkers(Localize(key), {std::to_string(value)});
}

std::string tipOf(const TGameSim& game, TTip tip) {
    std::string text;
    (game.*tip)(text);
    return text;
}

TEST(HostHistoryTips, FirstTurnSaysNoHistoryThenTheTurnsLinesShow) {
    AdvancedDemo d;
    TGameSim& game = d.game();
    ASSERT_NE(game.PlayerFaction, nullptr);
    ASSERT_EQ(game.FirstTurn, game.Turn);
    const std::string none = Localize("strNoHistoryAvailable");
    ASSERT_NE(none, "strNoHistoryAvailable");
    for (TTip tip : {&TGameSim::MoraleHistoryText, &TGameSim::MoneyHistoryText,
                     &TGameSim::ConscriptHistoryText, &TGameSim::EPHistoryText,
                     &TGameSim::WSUHistoryText, &TGameSim::GoodsHistoryText})
        EXPECT_EQ(tipOf(game, tip), none);
    // The victory points keep their gain per turn before it.
    const std::string vpHeader = Localize("strVPGainPerTurn") + " " +
                                 std::to_string(game.PlayerFaction->GetVPAccrual()) + "\xA7\xA7";
    EXPECT_EQ(tipOf(game, &TGameSim::VPHistoryText), vpHeader + none);

    ASSERT_TRUE(d.hostTurn());
    ASSERT_TRUE(d.hostTurn());
    TFaction& f = *game.PlayerFaction;
    ASSERT_EQ(game.Turn, game.FirstTurn + 2);
    const int32_t last = game.Turn - 1, now = game.Turn;
    const TFactionHistory& h = f.History;

    // Money, as the phases left it: the header, the lines always shown
    // with the values recorded, the inflation after them.
    const std::string money = tipOf(game, &TGameSim::MoneyHistoryText);
    const std::string moneyHeader = std::to_string(f.GetMoney()) + " (+" +
                                    std::to_string(f.GetProjectedBalance(AssetMercs().MoneyAsset)) +
                                    ")\xA7\xA7" + Localize("strAssetHistoryTitle");
    EXPECT_EQ(
        money.rfind(moneyHeader + line("strMoneyHistoryStart", h.GetOverTurnsData(0, last)), 0), 0u)
        << money;
    EXPECT_NE(money.find(line("strMoneyHistoryMoneyExtIncome", h.GetOverTurnsData(800, last))),
              std::string::npos);
    const std::string moneyEnd = line("strHistoryEnd", h.GetOverTurnsData(1104, now)) + "\xA7" +
                                 Localize("strInflation") + ": " +
                                 std::to_string(f.GetInflation()) + "%";
    EXPECT_EQ(money.substr(money.size() - moneyEnd.size()), moneyEnd) << money;
    EXPECT_NE(h.GetOverTurnsData(0, last), 0);  // the phases wrote the money series

    // Each table: a line shown only when not 0, and one always shown,
    // through a series of the table written here.
    struct {
        int32_t Morale, VP, Conscript, WSU, EP, Goods;
    } const m{AssetMercs().MoraleAsset, AssetMercs().VPAsset, AssetMercs().ConscriptAsset,
              AssetMercs().WSUAsset,    AssetMercs().EPAsset, AssetMercs().MfgAsset};
    ASSERT_TRUE(m.Morale >= 0 && m.VP >= 0 && m.Conscript >= 0 && m.WSU >= 0 && m.EP >= 0 &&
                m.Goods >= 0);
    struct Row {
        TTip tip;
        const char* key;
        int32_t series, turn;
        bool always;
    };
    const Row rows[] = {
        {&TGameSim::MoraleHistoryText, "strHistoryRPL", 1310, last, false},
        {&TGameSim::MoraleHistoryText, "strHistoryEvents", m.Morale + 500, last, false},
        {&TGameSim::MoraleHistoryText, "strMoraleHistoryWeariness", 1304, now, false},
        {&TGameSim::MoraleHistoryText, "strHistoryEnd", 1350, now, true},
        {&TGameSim::MoneyHistoryText, "strMoneyHistoryMoneyUpkeep", 1102, last, false},
        {&TGameSim::MoneyHistoryText, "strMoneyEvents", 500, last, true},
        {&TGameSim::VPHistoryText, "strHistoryPettyWar", 1060, last, false},
        {&TGameSim::VPHistoryText, "strVPHistoryDecay", 1059, now, false},
        {&TGameSim::VPHistoryText, "strVPHistoryStart", m.VP, last, true},
        {&TGameSim::ConscriptHistoryText, "strConscriptAutoRaise", m.Conscript + 1500, last, false},
        {&TGameSim::ConscriptHistoryText, "strConscriptEvents", m.Conscript + 500, last, true},
        {&TGameSim::EPHistoryText, "strEPHistoryOMBRunners", 1200, last, false},
        {&TGameSim::EPHistoryText, "strEPHistoryMainIncome", 1202, last, true},
        {&TGameSim::WSUHistoryText, "strAssetHistoryCapture", 1404, last, false},
        {&TGameSim::WSUHistoryText, "strHistoryActorOptions", m.WSU + 1600, last, false},
        {&TGameSim::WSUHistoryText, "strVPHistoryStrucProd", m.WSU + 800, last, true},
        {&TGameSim::GoodsHistoryText, "strHistoryRGD", 1653, last, false},
        {&TGameSim::GoodsHistoryText, "strHistoryEnd", 1660, now, true},
    };
    for (const Row& r : rows) {
        f.History.SetOverTurnsData(r.series, r.turn, true, 0);
        const std::string atZero = tipOf(game, r.tip);
        EXPECT_EQ(atZero.find(line(r.key, 0)) != std::string::npos, r.always)
            << r.key << " " << r.series << ": " << atZero;
        f.History.SetOverTurnsData(r.series, r.turn, true, 41);
        EXPECT_NE(tipOf(game, r.tip).find(line(r.key, 41)), std::string::npos)
            << r.key << " " << r.series;
    }

    // The money spent in the top-left window's ongoing choices.
    orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
    front.Ongoing = 30;
    EXPECT_EQ(tipOf(game, &TGameSim::MoneyHistoryText)
                  .rfind(std::to_string(int64_t{f.GetMoney()} - 30) + " (+", 0),
              0u);
    EXPECT_NE(tipOf(game, &TGameSim::MoneyHistoryText)
                  .find("\xA7" + Localize("strHistoryOngoingMoney") + "-30\xA7\xA7"),
              std::string::npos);

    // An asset no merchandise stands for shows its header alone.
    AssetMercs().EPAsset = -1;
    EXPECT_EQ(tipOf(game, &TGameSim::EPHistoryText),
              std::to_string(f.GetEP()) + "\xA7\xA7" + Localize("strAssetHistoryTitle"));
    EXPECT_EQ(tipOf(game, &TGameSim::MoraleHistoryText).empty(), false);
    AssetMercs().EPAsset = m.EP;

    // In editor mode the text is left as it was.
    Settings().EditorMode = true;
    std::string kept = "kept";
    game.GoodsHistoryText(kept);
    game.VPHistoryText(kept);
    EXPECT_EQ(kept, "kept");
}

}  // namespace

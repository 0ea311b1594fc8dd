// The top left bar: the indicators and their hints, the transport colours
// and lines, the foreign entry of an unorganised faction, the flag without
// a capital, and the refresh a stock-changing command asks for.
#include <gtest/gtest.h>

#include <memory>

#include "factions/UFaction.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/ULocalize.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gui/BarsWorld.h"
#include "gui/UGUITopLeft.h"
#include "settings/USettings.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UOrbComponentManager.h"

namespace {

// Drives the top left bar over a form made from these names: each gives a btn_ button and an lb_
// label, so the spelling has to match what the bar looks up. Tests change the player's faction,
// the settings or the shared definitions, call Update, and read captions, hints and font colours
// back from the controls. Nothing reaches the form until that refresh. One test replaces the
// direct call with a refresh by window name through the front service.
const char* const topLeftTestIndicators[] = {"Morale", "VP", "Money", "Conscript", "WSU",  "Rail",
                                             "River",  "FE", "EP",    "Goods",     "Ammos"};

// Lays the form before building the bar, and holds the bar for the length of a test. The flag
// button stands apart from the indicator pairs because it has no label.
class TopLeft : public guitest::BarsWorld {
protected:
    TopLeft() {
        TOrbMainForm& f = form("GUITopLeft");
        // Three different colours, so a label's font colour tells which storage entry it was taken
        // from.
        f.StorageVal[0] = "1|1|1|255";
        f.StorageVal[1] = "2|2|2|255";
        f.StorageVal[2] = "3|3|3|255";
        button(f, "btn_Flag");
        for (const char* x : topLeftTestIndicators) {
            button(f, std::string("btn_") + x);
            label(f, std::string("lb_") + x);
        }
        for (int n = 1; n <= 4; ++n) {
            button(f, "btnResGen" + std::to_string(n));
            label(f, "lbResGen" + std::to_string(n));
        }
        // Made once its form is laid, as the registry makes it after the forms load.
        bar = std::make_unique<TGUITopLeft>();
    }
    const std::string& caption(const std::string& n) {
        return find<TOrbLabel>("GUITopLeft." + n).Caption;
    }
    // The lookup is untyped, so the same helper reads hints from buttons and labels.
    const std::string& hint(const std::string& n) { return find("GUITopLeft." + n).HintTitle; }
    std::unique_ptr<TGUITopLeft> bar;
};

TEST_F(TopLeft, IndicatorsShowTheirValuesWithRawHintsOfTitleSeparatorAndDetail) {
    player->SetResource(AssetMercs().MoneyAsset, 1234);
    bar->Update();
    EXPECT_EQ(caption("lb_Money"), "1234");
    // The history text is asked of the game instead of being written out, so the test checks how
    // the hint is put together and not the wording of the history.
    std::string history;
    game->MoneyHistoryText(history);
    const std::string expected =
        ToolTipColorTag() + Localize("strMoney") + "\xA7@image=line_separator.png@\xA7" + history;
    EXPECT_EQ(hint("btn_Money"), expected);
    EXPECT_EQ(hint("lb_Money"), expected);
    EXPECT_TRUE(find("GUITopLeft.lb_Money").RawHint);
    EXPECT_EQ(caption("lb_Ammos"), std::to_string(player->GetAmmoStockTotal()));
    // With no detail to add, the hint still ends in the separator.
    EXPECT_EQ(hint("lb_Ammos"),
              ToolTipColorTag() + Localize("strLEDAmmosTitle") + TGUITopLeft::GetSeparator());
    // The transport labels carry no hint of their own.
    EXPECT_EQ(hint("lb_Rail"), "");
    EXPECT_TRUE(log.problems().empty()) << testing::PrintToString(log.problems());
}

TEST_F(TopLeft, GenericResourcesStopAtTheFirstGap) {
    TMerchandises& mercs = *GameDB().Merchandises;
    ASSERT_GE(mercs.Count(), 3);
    // Display numbers from the loaded data are cleared first; otherwise another merchandise could
    // fill the gap the test needs.
    for (int32_t i = 0; i < mercs.Count(); ++i) mercs.Get(i)->GenericDisplayID = 0;
    mercs.Get(0)->GenericDisplayID = 1;
    mercs.Get(1)->GenericDisplayID = 2;
    // Number 3 is missing, so the walk ends after slot 2 and slot 4 stays blank although this
    // merchandise asks for it.
    mercs.Get(2)->GenericDisplayID = 4;
    player->SetResource(0, 11);
    bar->Update();
    EXPECT_EQ(caption("lbResGen1"), std::to_string(player->GetResource(0)));
    EXPECT_EQ(caption("lbResGen2"), std::to_string(player->GetResource(1)));
    EXPECT_EQ(hint("btnResGen2"), ToolTipColorTag() + mercs.Get(1)->Name +
                                      TGUITopLeft::GetSeparator() + mercs.Get(1)->Text);
    EXPECT_EQ(caption("lbResGen3"), "");
    EXPECT_EQ(caption("lbResGen4"), "");
}

TEST_F(TopLeft, RailAndRiverTakeTheirColoursOnDifferentScales) {
    TSettings& s = Settings();
    s.rulEconomyMode = 2;           // rail at the cap unless half the pool is used
    s.rulRiverFreeTrpstSup = true;  // river always at the cap
    s.rulRailMove = s.rulRiverMove = true;
    struct Case {
        int32_t Level;
        uint32_t Rail, River;
    };
    // River runs one colour ahead of rail. Level 1 gives rail the first colour and river the
    // second, level 2 gives the second and third, and at level 3 both have the third because there
    // is no fourth.
    const Case cases[] = {{1, ParseColor("1|1|1|255"), ParseColor("2|2|2|255")},
                          {2, ParseColor("2|2|2|255"), ParseColor("3|3|3|255")},
                          {3, ParseColor("3|3|3|255"), ParseColor("3|3|3|255")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Level);
        s.supNbIter = c.Level;
        // These checks confirm that the setting really produced the level for both kinds of
        // transport; without them a wrong colour could come from a wrong level.
        ASSERT_EQ(player->GetRailSupplyIterations(), c.Level);
        ASSERT_EQ(player->GetRiverSupplyIterations(), c.Level);
        bar->Update();
        EXPECT_EQ(find<TOrbLabel>("GUITopLeft.lb_Rail").FontColor, c.Rail);
        EXPECT_EQ(find<TOrbLabel>("GUITopLeft.lb_River").FontColor, c.River);
    }
}

TEST_F(TopLeft, TransportSummaryAndLines) {
    TSettings& s = Settings();
    // With rail movement off, the summary shows -1 where the rail capacity would stand, while
    // river still shows its real capacity.
    s.rulRailMove = false;
    s.rulRiverMove = true;
    // A pool of 3 appears as 3 in the summary and as 60 in the separate naval line.
    player->NavalPoolTotal = 3;
    bar->Update();
    const std::string summary = ReplaceMarkers(
        Localize("strTrsPoolsSummary"), {std::to_string(player->GetFreeRailPool(false)), "-1",
                                         std::to_string(player->GetFreeRiverPool(false)),
                                         std::to_string(player->GetRiverCapacity()), "3"});
    const std::string railHint = hint("btn_Rail");
    EXPECT_NE(railHint.find(summary), std::string::npos) << railHint;
    EXPECT_NE(railHint.find(ReplaceMarkers(Localize("strNavalPoolYes"), {"60"})), std::string::npos)
        << railHint;
    player->NavalPoolTotal = 0;
    bar->Update();
    EXPECT_NE(hint("btn_River").find(Localize("strNavalPoolNo")), std::string::npos);
}

TEST_F(TopLeft, AnUnorganisedFactionShowsItsStrongestEnemysForeignEntry) {
    // The faction hands out its definition as const, so the cast is what lets the test edit it.
    // The edit lands in the definition itself, not in a copy.
    auto& own = const_cast<TFactionDef&>(*player->GetDefinition());
    TFaction* enemy = nullptr;
    for (int32_t i = 0; i < game->Factions->Count() && !enemy; ++i)
        if (game->Factions->Get(i) != player) enemy = game->Factions->Get(i);
    ASSERT_NE(enemy, nullptr);
    auto& theirs = const_cast<TFactionDef&>(*enemy->GetDefinition());
    own.ForeignEntryKind = 0;
    // The two stocks differ, so the caption shows whose was read: 17 for the enemy, 5 for the
    // player.
    enemy->SetAssetStock(22, 17);
    player->SetAssetStock(22, 5);
    player->StrongestEnemy = enemy;
    struct Case {
        int32_t OwnKind, EnemyEntryKind;
        const char* Shown;
    };
    // The enemy's 17 needs both conditions: own kind 2 and an enemy with an entry of its own.
    // Dropping either one gives 0, as the second and third cases show.
    for (const Case c : {Case{2, 1, "17"}, Case{2, 0, "0"}, Case{1, 1, "0"}}) {
        SCOPED_TRACE(c.Shown);
        own.Kind = c.OwnKind;
        theirs.ForeignEntryKind = c.EnemyEntryKind;
        bar->Update();
        EXPECT_EQ(caption("lb_FE"), c.Shown);
    }
    // Once the faction has its own entry, its own stock of 5 is shown, although its kind is still
    // 1 from the last case.
    own.ForeignEntryKind = 1;
    bar->Update();
    EXPECT_EQ(caption("lb_FE"), "5");
}

TEST_F(TopLeft, WithoutACapitalTheFlagSaysSoAndDoesNothing) {
    bar->Update();
    auto& flag = find<TOrbGraphicButton>("GUITopLeft.btn_Flag");
    EXPECT_EQ(flag.HintTitle, Localize("strGoToCapital"));
    EXPECT_EQ(flag.DefaultImage, "left_banner" + player->GetTag());
    click(flag);
    EXPECT_EQ(calls("Sound $sndTick"), 1);
    player->Capitals.Clear();
    // The flag's hint and click are set when the window initialises. Without UnInit the next
    // Update would keep those made while a capital existed.
    bar->UnInit();
    bar->Update();
    EXPECT_EQ(flag.HintTitle, "No capital defined");
    EXPECT_FALSE(flag.OnClick);
}

TEST_F(TopLeft, AStockChangingCommandRefreshesTheBarThroughTheFrontEnd) {
    // The service has to be in place and the window in the registry before a refresh by name can
    // find it. This is a second bar beside the fixture's, working on the same form.
    InstallShellFrontService();
    TOrbComponentManager& reg = CreateOrbComponents();
    reg.GUITopLeft = std::make_unique<TGUITopLeft>();
    // Shows the old stock first, so that 777 can only come from the later refresh.
    reg.GUITopLeft->Update();
    player->SetResource(AssetMercs().MoneyAsset, 777);
    EXPECT_TRUE(FrontService().RefreshWindow("TGUITopLeft"));
    EXPECT_EQ(caption("lb_Money"), "777");
    // Both installs are global, so they are undone here to keep them out of the tests that follow.
    FreeOrbComponents();
    InstallFrontService(nullptr);
}

}  // namespace

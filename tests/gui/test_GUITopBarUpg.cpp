// The upgraded top bar: its bookmark row, the ledger a bookmark opens and
// closes, and the indicators of the economy and colonial levers.
#include <gtest/gtest.h>

#include <vector>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "gamedb/UStrucDef.h"
#include "gui/BarsWorld.h"
#include "gui/UGUITopBarUpg.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Runs the upgraded top bar over a form laid by hand, with twelve bookmark buttons and three
// indicators, each a button and a label. The constructor of TGUITopBarUpg wires the bookmarks, and
// Update fills the indicators for the lever that the game state names. Tests therefore prepare
// settings, game data and state first, then build the bar, then call Update and read captions,
// hints and images back from the form. The small helpers look controls up by their one-based
// names.
class TopBarUpg : public guitest::BarsWorld {
protected:
    TopBarUpg() {
        TSettings& s = Settings();
        s.inoTopBarGUI = s.inoTopBarGUIExtra = true;
        s.inoEnableMultiMode = true;  // levers other than the military one
        // Two fewer than the twelve buttons laid below, which leaves btnF11 and btnF12 as the
        // spare ones.
        s.ledBookmarkNb = 10;
        TOrbMainForm& f = form("GUITopBarUpg");
        for (int i = 1; i <= 12; ++i) button(f, "btnF" + std::to_string(i));
        for (int j = 1; j <= 3; ++j) {
            button(f, "btnMultiModeIndic" + std::to_string(j));
            label(f, "lbMMI" + std::to_string(j));
        }
    }
    const std::string& caption(int j) {
        return find<TOrbLabel>("GUITopBarUpg.lbMMI" + std::to_string(j)).Caption;
    }
    const std::string& hint(int j) {
        return find("GUITopBarUpg.btnMultiModeIndic" + std::to_string(j)).HintTitle;
    }
    TOrbGraphicButton& bookmark(int i) {
        return find<TOrbGraphicButton>("GUITopBarUpg.btnF" + std::to_string(i));
    }
    // Every structure of the player's records.
    std::vector<TStructure*> structures() const {
        std::vector<TStructure*> all;
        for (int32_t i = 0; i < player->Regions.Count(); ++i) {
            TRegion* r = player->Regions.Get(i);
            // The pointers still belong to the regions, so a test that writes through them changes
            // the live game.
            for (int32_t k = 0; k < r->Structures.Count(); ++k) all.push_back(r->Structures.Get(k));
        }
        return all;
    }
};

TEST_F(TopBarUpg, TenBookmarksOfTwelveButtonsAndTheRestBlank) {
    TGUITopBarUpg bar;
    EXPECT_EQ(bar.BookmarkCount, 10);
    EXPECT_EQ(bar.IndicatorCount, 3);
    for (int i = 1; i <= 12; ++i) {
        SCOPED_TRACE(i);
        if (i <= 10) {
            EXPECT_TRUE(bookmark(i).OnClick);
            // The tag counts from zero while the names count from one, so btnF3 stands for page 2.
            EXPECT_EQ(bookmark(i).Tag, i - 1);
        } else {
            EXPECT_FALSE(bookmark(i).OnClick);
            EXPECT_EQ(bookmark(i).DefaultImage, "blank");
            EXPECT_EQ(bookmark(i).DisaImage, "blank");
        }
    }
}

TEST_F(TopBarUpg, ASecondClickOnTheOpenPageClosesTheLedger) {
    Settings().inoHasORBComponents = 0;
    TGUITopBarUpg bar;
    click(bookmark(3));
    EXPECT_TRUE(GameStates().IsLedger());
    EXPECT_EQ(game->LedgerPage, 2);
    click(bookmark(5));
    EXPECT_TRUE(GameStates().IsLedger());
    EXPECT_EQ(game->LedgerPage, 4);
    // Page 4 is already open from the click before, so this one closes the ledger instead of
    // opening it again.
    click(bookmark(5));
    EXPECT_FALSE(GameStates().IsLedger());
    // The closing click sounds as well: three clicks, three sounds.
    EXPECT_EQ(calls("Sound $sndTab"), 3);
}

TEST_F(TopBarUpg, TheEconomyLeverCountsSitesAndListsThoseSwitchedOff) {
    // The demo's production sites of sub-kind 3 (workshops) stand for any.
    const TStrucDef* mine = nullptr;
    const TStrucDef* other = nullptr;
    for (int32_t i = 0; i < StrucDefs().Count(); ++i) {
        const TStrucDef* d = StrucDefs().At(i);
        if (!d || d->IsNonProducing()) continue;
        // The first match is kept. The other definition must lie outside sub-kinds 1 to 3, or the
        // remaining structures would add to one of the three indicators.
        if (d->SubKind == 3 && !mine) mine = d;
        if ((d->SubKind < 1 || d->SubKind > 3) && !other) other = d;
    }
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(other, nullptr);
    std::vector<TStructure*> all = structures();
    // The first five structures become the counted sites, so fewer would make the expected caption
    // wrong.
    ASSERT_GE(all.size(), 5u);
    for (size_t i = 0; i < all.size(); ++i) {
        all[i]->DefUID = i < 5 ? mine->UID : other->UID;
        all[i]->DaysLeft = 0;
        // Sites 0 to 2 run, while 3 and 4 are switched off. That gives five sites with two off,
        // shown as "5 (2)".
        all[i]->Active = i < 3 ? 1 : 0;
        all[i]->Name = "Pit " + std::to_string(i);
    }
    GameStates().ToState(stEconomy);
    TGUITopBarUpg bar;
    bar.Update();
    EXPECT_EQ(caption(3), "5 (2)");
    EXPECT_EQ(caption(1), "0 (0)");
    const std::string h = hint(3);
    // The comma and space belong to the search: "Pit 3" alone would also match "Pit 30".
    EXPECT_NE(h.find("Pit 3, "), std::string::npos) << h;
    EXPECT_NE(h.find("Pit 4, "), std::string::npos) << h;
    EXPECT_EQ(h.find("Pit 2, "), std::string::npos) << h;
    EXPECT_EQ(find<TOrbGraphicButton>("GUITopBarUpg.btnMultiModeIndic3").DefaultImage,
              "indus3.png");
}

TEST_F(TopBarUpg, TheColonialLeverListsRegionsCloseToRevoltInPercent) {
    TColonialModule& module = *game->ColonialModule;
    // The table is indexed by region UID, so it needs an entry for each region definition before
    // the writes below.
    module.RevoltRisk.assign(static_cast<size_t>(RegionDefs().Count()), 0);
    ASSERT_GE(player->Regions.Count(), 2);
    TRegion* restless = player->Regions.Get(0);
    TRegion* calm = player->Regions.Get(1);
    // Risks are in hundredths of a percent: 4512 is shown as 45.12%, and 39 would be 0.39%, too
    // low to be listed.
    module.RevoltRisk[static_cast<size_t>(restless->UID)] = 4512;
    module.RevoltRisk[static_cast<size_t>(calm->UID)] = 39;
    // Equal values here leave the revolt risk as the difference the test sets between the two
    // regions.
    restless->ColonialPen = calm->ColonialPen = 100;
    GameStates().ToState(stColonial);
    TGUITopBarUpg bar;
    bar.Update();
    EXPECT_EQ(caption(2), "1");
    const std::string name = RegionDefs().At(restless->UID)->Name;
    EXPECT_NE(hint(2).find(name + " 45.12%\xA7"), std::string::npos) << hint(2);
}

TEST_F(TopBarUpg, WithoutTheExtraRefreshTheIndicatorsNeverChange) {
    Settings().inoTopBarGUIExtra = false;
    GameStates().ToState(stMilitary);
    TGUITopBarUpg bar;
    bar.Update();
    EXPECT_EQ(caption(1), "");
    EXPECT_EQ(find<TOrbGraphicButton>("GUITopBarUpg.btnMultiModeIndic1").DefaultImage,
              "NothingBitmap.bmp");
    // The same bar picks up the change without being rebuilt, so the setting is read on each
    // Update and not kept from construction.
    Settings().inoTopBarGUIExtra = true;
    bar.Update();
    EXPECT_NE(caption(1), "");
    EXPECT_EQ(find<TOrbGraphicButton>("GUITopBarUpg.btnMultiModeIndic1").DefaultImage,
              "milit1.png");
}

}  // namespace

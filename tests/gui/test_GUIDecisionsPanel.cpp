// The regional decisions panel on the demo game and its form: which cards
// show and what they say, the selection feeding the map overlay, a card
// dropped on a region, the filters, a form short of slot controls and the
// top-left bar's decisions button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoPanelsWorld.h"
#include "export/UExportRegionIndics.h"
#include "factions/UFaction.h"
#include "foundation/ULocalize.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URgnDecisionDef.h"
#include "gui/UGUIDecisionsPanel.h"
#include "gui/UGUITopLeft.h"
#include "shell/UGameStates.h"
#include "world/URegionCommon.h"

namespace {

class DecisionsPanel : public guitest::DemoPanelsWorld {
protected:
    // The demo game's own cards (the Keshan court's) are put away: each
    // case lays out the cards it shows.
    DecisionsPanel() {
        for (int32_t uid = 0; uid < GameDB().RgnDecisionDefs->Count(); ++uid)
            if (def(uid).Kind == 3) player->SetRgnDecisionPlays(uid, 0);
    }
    TGUIDecisionsPanel& panel() {
        return window<TGUIDecisionsPanel>(&TOrbComponentManager::GUIDecisionsPanel);
    }
    static TRgnDecisionDef& def(int32_t uid) { return *GameDB().RgnDecisionDefs->At(uid); }
    // The decision made one the panel lists, with that many plays.
    void offer(int32_t uid, int32_t plays) {
        def(uid).Kind = 3;
        player->SetRgnDecisionPlays(uid, plays);
    }
    static std::string card(int32_t slot) {
        return label("GUIDecisionsPanel.lbDecision" + std::to_string(slot)).Caption;
    }
    static std::string plays(int32_t slot) {
        return label("GUIDecisionsPanel.lbRGD_FP" + std::to_string(slot)).Caption;
    }
    static std::string title() { return label("GUIDecisionsPanel.lbPanelTitle").Caption; }
    static TOrbMainForm& panelForm() { return form("GUIDecisionsPanel"); }
    // The page made two cards long (the form's value is read when the
    // panel is first shown).
    void twoCardPages() {
        panel().Update();
        panelForm().ScrollVisibleRows = 2;
        panel().Update();
    }
};

TEST_F(DecisionsPanel, NoDecisionOfTheKindLeavesTheRowEmptyAndTheOverlayOff) {
    // The demo's other decisions are of the other kinds.
    game->SetSelDecision(&def(0));
    panel().Update();
    EXPECT_EQ(title(), Localize("strDecisionsTitleDiplomacy") + " (@0)");
    EXPECT_EQ(card(0), " ");
    EXPECT_EQ(panel().GetSelRGDCount(), 0);
    EXPECT_EQ(game->GetSelDecision(), nullptr);
    EXPECT_EQ(lines("is missing."), 0);
}

TEST_F(DecisionsPanel, CardsShowPlaysLeftAndTheFirstIsSelected) {
    offer(2, 999);
    offer(4, 1);
    offer(5, 0);  // no plays: not listed
    TGameSimExport::OverlayDecisionColors().assign(3, 0xFF00FF00u);
    panel().Update();
    EXPECT_EQ(title(), Localize("strDecisionsTitleDiplomacy") + " (@2)");
    EXPECT_EQ(card(0), def(2).ShortName);
    EXPECT_EQ(plays(0), "--");
    EXPECT_EQ(card(1), def(4).ShortName);
    EXPECT_EQ(plays(1), "1");
    EXPECT_EQ(button("GUIDecisionsPanel.btnDecisionPlate1").DefaultImage,
              "single_rgd_back_white.png");
    EXPECT_EQ(card(2), " ");
    EXPECT_EQ(game->GetSelDecision(), &def(2));
    EXPECT_EQ(image("GUIDecisionsPanel.imgSelector00").ImageName, "Unit_Selector.png");
    // The overlay of the decision chosen before vanishes until recomputed.
    for (uint32_t c : TGameSimExport::OverlayDecisionColors()) EXPECT_EQ(c, 0x0000FF00u);
    // The picture carries the decision for a drag.
    const TOrbGraphicButton& picture = button("GUIDecisionsPanel.btnDecision1");
    EXPECT_EQ(picture.ElementTag, "{RegionDecision}");
    EXPECT_EQ(picture.ButtonUID, 4);
    EXPECT_EQ(picture.ElementFactionUID, player->GetUID());
    // Hovering another card selects it silently.
    panel().OnEnterStructure(button("GUIDecisionsPanel.btnDecision1"));
    EXPECT_EQ(game->GetSelDecision(), &def(4));
    EXPECT_EQ(panel().GetSelRGDs(0), 4);
}

TEST_F(DecisionsPanel, ScrollingMovesOrDropsTheSelection) {
    for (int32_t uid : {0, 1, 2, 3}) offer(uid, 2);
    twoCardPages();
    // Forward while the first card is selected: cleared, then the new
    // first card is selected by the refill.
    panel().OnRightClick();
    EXPECT_EQ(panelForm().ScrollPos, 1);
    EXPECT_EQ(panel().GetSelRGDs(0), 1);
    // Back while the last card shown is selected: the card before it.
    panel().OnClickStructure(button("GUIDecisionsPanel.btnBack1"));
    EXPECT_EQ(panel().GetSelRGDs(0), 2);
    panel().OnLeftClick();
    EXPECT_EQ(panelForm().ScrollPos, 0);
    EXPECT_EQ(panel().GetSelRGDs(0), 1);
    // Beyond either end nothing moves.
    panel().OnLeftClick();
    EXPECT_EQ(panelForm().ScrollPos, 0);
    panelForm().ScrollPos = 2;
    panel().Update();
    panel().OnRightClick();
    EXPECT_EQ(panelForm().ScrollPos, 2);
    EXPECT_EQ(card(0), def(2).ShortName);
}

TEST_F(DecisionsPanel, ADropUsingTheLastPlayTakesTheCardAway) {
    offer(0, 1);
    offer(1, 3);
    // Anywhere the player holds, whatever it costs.
    for (int32_t uid : {0, 1}) {
        TRgnDecisionDef& d = def(uid);
        d.MustBeLand = false;
        d.MustBeWater = false;
        d.InputAbs = TAssets{};
        d.InputRel = TAssets{};
    }
    panel().Update();
    ASSERT_EQ(panel().GetSelRGDs(0), 0);
    int32_t region = -1;
    for (int32_t r = 0; r < game->RegionCmns->Count() && region == -1; ++r)
        if (player->CanPlayRegionDecision(r, 0, true, game->Turn) == 0) region = r;
    ASSERT_NE(region, -1) << "no region of the demo takes the decision";
    game->CurRegion = region;
    TGameMapElt dragged;
    dragged.UID = 0;
    dragged.Tag = "{RegionDecision}";
    ASSERT_TRUE(game->DropDecisionAdvGUI(dragged, dragged));
    EXPECT_EQ(player->GetRgnDecisionPlaysLeft(0, false), 0);
    // The game refreshes the panel by name; the headless seam only records
    // it, so the refresh is the window's own.
    panel().Update();
    EXPECT_EQ(title(), Localize("strDecisionsTitleDiplomacy") + " (@1)");
    EXPECT_EQ(card(0), def(1).ShortName);
    EXPECT_EQ(panel().GetSelRGDs(0), 1);
}

TEST_F(DecisionsPanel, AFilterWithoutDecisionsEmptiesTheRowUntilReopened) {
    offer(2, 2);  // sub-type 1
    panel().Update();
    panel().OnClickFilterMenu();
    EXPECT_TRUE(button("GUIDecisionsPanel.btnFilter0").Visible);
    panel().OnClickFilter(button("GUIDecisionsPanel.btnFilter6"));  // sub-type 5
    EXPECT_FALSE(button("GUIDecisionsPanel.btnFilter0").Visible);
    EXPECT_EQ(title(), Localize("strDecisionsTitleDiplomacy") + " (@0)");
    EXPECT_EQ(game->GetSelDecision(), nullptr);
    EXPECT_EQ(button("GUIDecisionsPanel.btnFilterMenu").DefaultImage, "RGDFilter6.png");
    panel().OnClickFilter(button("GUIDecisionsPanel.btnFilter2"));  // sub-type 1
    EXPECT_EQ(card(0), def(2).ShortName);
    panel().OnClickFilter(button("GUIDecisionsPanel.btnFilter6"));
    panel().Hide();
    panel().Update();
    EXPECT_EQ(panel().Filter, 1);
    EXPECT_EQ(card(0), def(2).ShortName);
}

TEST(DecisionsPanelFilter, EachFilterKeepsItsSubType) {
    TRgnDecisionDef d;
    const struct {
        int32_t subType, filter;
        bool kept;
    } cases[] = {{4, 1, true}, {0, 2, true},  {1, 2, false}, {5, 7, true},
                 {3, 5, true}, {3, 6, false}, {0, 0, false}, {0, 8, false}};
    for (const auto& c : cases) {
        d.SubType = c.subType;
        EXPECT_EQ(TGUIDecisionsPanel::MatchesFilter(d, c.filter), c.kept)
            << c.subType << " " << c.filter;
    }
}

TEST_F(DecisionsPanel, AFormShortOfSlotsFillsTheSlotsItHas) {
    for (int32_t uid : {0, 1, 2, 3, 5, 6}) offer(uid, 2);
    // Slot 1 has no picture; slot 4 is gone altogether.
    drop("GUIDecisionsPanel.btnDecision1");
    for (const char* c : {"btnBack4", "btnDecision4", "btnDecisionPlate4", "lbDecision4",
                          "imgRGDback_FP4", "lbRGD_FP4", "imgSelector04"})
        drop(std::string("GUIDecisionsPanel.") + c);
    panel().Update();
    EXPECT_EQ(card(0), def(0).ShortName);
    // Every later card tried slot 1 in turn: none filled its name.
    EXPECT_EQ(card(1), " ");
    EXPECT_EQ(card(2), " ");
    EXPECT_EQ(lines("Exception caught"), 0);
}

TEST_F(DecisionsPanel, AskingPastTheSelectionAnswersMinusOneQuietly) {
    offer(2, 2);
    panel().Update();
    EXPECT_EQ(panel().GetSelRGDs(0), 2);
    EXPECT_EQ(panel().GetSelRGDs(1), -1);
    EXPECT_EQ(panel().GetSelRGDs(-1), -1);
    EXPECT_EQ(lines("Index too high"), 0);
    TOrbGraphicButton& back = button("GUIDecisionsPanel.btnBack0");
    back.Tag = 977;
    panel().OnClickStructure(back);
    EXPECT_EQ(lines("Unable to fetch RGD"), 1);
}

TEST_F(DecisionsPanel, TheTopLeftButtonOpensAndClosesThePanel) {
    panel();
    auto& bar = window<TGUITopLeft>(&TOrbComponentManager::GUITopLeft);
    bar.OnClickToDecision();
    EXPECT_TRUE(GameStates().IsGUIDecisionsPanel());
    EXPECT_TRUE(panel().Initialised);
    bar.OnClickToDecision();
    EXPECT_FALSE(GameStates().IsGUIDecisionsPanel());
    EXPECT_FALSE(panel().Initialised);
}

}  // namespace

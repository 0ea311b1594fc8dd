// The war map's area requirements on the demo's form: which areas get
// buttons (level 0, an outline, not excluded; numbered without gaps), the
// decision sprites, and a click cycling the decision of the area's most
// valuable region through those playable this turn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StackPanelWorld.h"
#include "foundation/ULocalize.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/URgnDecisionDef.h"
#include "gamedb/UTerrainDef.h"
#include "gui/UGUIControls.h"
#include "gui/UGUIWMReqs.h"
#include "gui/UGUIWindows.h"
#include "world/UArea.h"

namespace {

// Tests the war map's requirement window on a small set of areas added by hand over loaded
// terrain, merchandise and decision data. Setting the WMReqs state shows the window, which on
// first showing makes an outline button and a sprite for each qualifying area, with the area's UID
// in the tag. A click on an outline runs through the window to the player's list of decision acts,
// and the sprite and detail labels follow from it. window() has to run before the state is set, so
// that there is a window to show.
class WMReqs : public guitest::StackPanelWorld {
protected:
    WMReqs() {
        CreateTerrainDefs(forcestest::demo("GameData/Terrains"));
        GameDB().Merchandises =
            std::make_unique<TMerchandises>(forcestest::demo("GameData/Merchandises"));
        GameDB().RgnDecisionDefs =
            std::make_unique<TRgnDecisionDefs>(&game(), forcestest::demo("GameData/RgnDecisions"));
        player = faction(forcestest::Keshan);
        // The player gets all the regions, so ownership does not stand in the way of a decision.
        // The faction's list and the region's owner are both written to keep the two in agreement.
        for (int32_t r = 0; r < RegionCount; ++r) {
            player->GetOwnedRgns().Add(r);
            game().RegionCmns->Get(r)->Owner = player;
        }
        // Areas by UID: a theater, then areas of level 0 with and without
        // an outline, one the player may not decide in, one without
        // regions.
        area(1, "Theater", "Theater.png", {3});
        // This becomes UID 1, after the theater at 0. The areas have one region at most, so which
        // region is the most valuable never depends on the terrain or merchandise data.
        area(0, "Steppe", "Steppe.png", {3});
        area(0, "Sea", "", {4});
        area(0, "Excluded", "Excluded.png", {4});
        area(0, "Highlands", "Highlands.png", {5});
        area(0, "Empty", "Empty.png", {});
        // 3 is the UID of "Excluded", counted from the theater at 0. Reordering the areas above
        // would exclude a different one.
        player->NoDecisionAreas.Add(3);
        // Drops whatever loading has logged, so that later counts cover the test's own messages.
        log.clear();
    }
    ~WMReqs() override {
        GameDB().RgnDecisionDefs.reset();
        GameDB().Merchandises.reset();
        GameDB().TerrainDefs.reset();
    }

    void area(int32_t hierarchy, const std::string& name, const std::string& outline,
              std::initializer_list<int32_t> regions) {
        auto a = std::make_unique<TArea>();
        // The count before the area is added equals its index in the list, so UID and position
        // agree.
        a->UID = Areas().Count();
        a->Name = name;
        a->Hierarchy = hierarchy;
        a->OutlineImg = outline;
        // The position depends on the UID, so a button placed for the wrong area shows in its Left
        // value.
        a->CooX = 10 * a->UID;
        a->CooY = 5;
        for (int32_t r : regions) a->Add(r);
        Areas().Add(std::move(a));
    }
    // A decision playable anywhere, with its plays for the player: its
    // index in the list.
    int32_t decision(int32_t plays) {
        auto d = std::make_unique<TRgnDecisionDef>();
        d->UID = GameDB().RgnDecisionDefs->Count();
        d->Name = "Decree " + std::to_string(d->UID);
        d->Text = "Text of decree " + std::to_string(d->UID);
        d->ImageMap = "Decree" + std::to_string(d->UID) + ".png";
        // A plain pointer back to the list, which itself owns the definition after the Add below.
        d->Owner = GameDB().RgnDecisionDefs.get();
        // Copied out because d is empty once it has been moved into the list.
        const int32_t uid = d->UID;
        GameDB().RgnDecisionDefs->Add(std::move(d));
        player->SetRgnDecisionPlays(uid, plays);
        return uid;
    }
    TGUIWMReqs& window() {
        // Made on the first call and reused afterwards, so a test that calls this again gets the
        // same window with its buttons.
        if (!windows->GUIWMReqs) windows->GUIWMReqs = std::make_unique<TGUIWMReqs>();
        return static_cast<TGUIWMReqs&>(*windows->GUIWMReqs);
    }
    static TOrbGraphicButton* find(const std::string& control, int32_t n) {
        // Gives null when there is no such control or it is of another type; the tests use that to
        // show that a button does not exist.
        return dynamic_cast<TOrbGraphicButton*>(
            FrontEnd()->Components->FastFind("GUIWMReqs." + control + std::to_string(n)));
    }
    int32_t active(int32_t region) {
        // Turns "no decision" into -1, which is no list index, so the tests can compare one
        // number.
        int32_t d = -1, t = 0;
        return TGUIWMReqs::ActiveDecision(region, d, t) ? d : -1;
    }

    TFaction* player = nullptr;
};

TEST_F(WMReqs, QualifyingAreasGetConsecutiveButtonsOnceUntilUnInit) {
    RegisterGUIWindows();
    const TWindowConstructor* ctor = FindWindowClass("TGUIWMReqs");
    ASSERT_TRUE(ctor);
    EXPECT_TRUE(dynamic_cast<TGUIWMReqs*>((*ctor)().get()));

    TGUIWMReqs& w = window();
    GameStates().SetWMReqs(true);
    // This is the last index, not a count: three areas qualify and their buttons are numbered 0 to
    // 2.
    EXPECT_EQ(w.LastButton, 2);
    // Button number and area UID differ. Area 0 is not of level 0, area 2 has no outline and area
    // 3 is excluded, so buttons 0, 1 and 2 stand for areas 1, 4 and 5.
    const int32_t tags[] = {1, 4, 5};
    const TOrbImage& picture = image("GUIWMReqs.imgWarmap");
    for (int32_t n = 0; n <= 2; ++n) {
        TOrbGraphicButton* outline = find("imgArea", n);
        TOrbGraphicButton* sprite = find("imgAreaSprite", n);
        ASSERT_TRUE(outline && sprite) << n;
        EXPECT_EQ(outline->Tag, tags[n]);
        EXPECT_EQ(sprite->Tag, tags[n]);
        EXPECT_EQ(outline->Left, 10 * tags[n] + picture.Left);
        EXPECT_EQ(outline->LevelOffset, 1);
        // One level above its outline, so the sprite is not hidden behind it.
        EXPECT_EQ(sprite->LevelOffset, 2);
        EXPECT_EQ(outline->GameState(), stWMReqs);
    }
    EXPECT_FALSE(find("imgArea", 3));
    // Shown again: only the sprites are refreshed.
    GameStates().SetWMReqs(false);
    window();
    GameStates().SetWMReqs(true);
    EXPECT_EQ(w.LastButton, 2);
    int32_t buttons = 0;
    for (const auto& widget : FrontEnd()->Components->AllComponents())
        buttons += widget->Name.rfind("GUIWMReqs.imgArea", 0) == 0;
    EXPECT_EQ(buttons, 6);
    w.UnInit();
    EXPECT_FALSE(find("imgArea", 0));
    EXPECT_FALSE(find("imgAreaSprite", 2));
    EXPECT_FALSE(w.Initialised);
}

TEST_F(WMReqs, ClicksWalkThePlayableDecisionsThenBackToNone) {
    const int32_t closed = decision(0);
    const int32_t open = decision(999);
    // 0 means the decision may be played. If region 3 refused it, the clicks below would fail for
    // an unrelated reason.
    ASSERT_EQ(player->CanPlayRegionDecision(3, open, true, game().Turn), 0);
    window();
    GameStates().SetWMReqs(true);
    TOrbGraphicButton& steppe = *find("imgArea", 0);
    TOrbGraphicButton& sprite = *find("imgAreaSprite", 0);
    // Only one decision has plays: clicks alternate between it and none.
    for (int32_t expected : {open, -1, open}) {
        // The cycle starts from none: the first click sets the decision, the second removes it and
        // the third sets it again.
        steppe.OnClick(steppe);
        EXPECT_EQ(active(3), expected);
    }
    EXPECT_NE(active(3), closed);
    EXPECT_EQ(sprite.LookImage(), "Decree" + std::to_string(open) + ".png");
    EXPECT_EQ(label("GUIWMReqs.lbtext").GetCaption(), "Text of decree " + std::to_string(open));
    EXPECT_EQ(label("GUIWMReqs.lbAreaName").GetCaption(),
              Localize("strGUIWMR_AreaName") + " Steppe (Region 3)");
    // Leaving the sprite blanks the details.
    sprite.OnMouseLeave(sprite);
    EXPECT_EQ(label("GUIWMReqs.lbtext").GetCaption(), " ");

    // A decision of an earlier turn stays whatever the clicks.
    TOrbGraphicButton& highlands = *find("imgArea", 1);
    // Region 5 belongs to Highlands. Dated one turn back, the entry is no longer the player's to
    // change by clicking.
    player->AddRgnDecisionAct(5, open, game().Turn - 1);
    highlands.OnClick(highlands);
    EXPECT_EQ(active(5), open);
    // An area without regions ignores clicks.
    TOrbGraphicButton& empty = *find("imgArea", 2);
    empty.OnClick(empty);
    // One act for region 3 from this turn and the older one for region 5. The click on the empty
    // area added none.
    EXPECT_EQ(player->RgnDecisionActs.Count(), 2);
}

TEST_F(WMReqs, NoPlayableDecisionAddsNothing) {
    decision(0);
    window();
    GameStates().SetWMReqs(true);
    TOrbGraphicButton& steppe = *find("imgArea", 0);
    steppe.OnClick(steppe);
    EXPECT_EQ(active(3), -1);
    // A click that finds nothing to play leaves the general explanation in the text label, not a
    // blank as after the mouse leaves.
    EXPECT_EQ(label("GUIWMReqs.lbtext").GetCaption(), Localize("strGUIWMR_ExplainReqs"));
    EXPECT_EQ(label("GUIWMReqs.lbDecNameDuration").GetCaption(), " ");
}

TEST_F(WMReqs, AnEntryNamingNoDecisionShowsNoneAndIsReportedOnce) {
    // Five past the end of the list, so the entry names no decision however many were loaded.
    const int32_t past = GameDB().RgnDecisionDefs->Count() + 5;
    player->AddRgnDecisionAct(3, past, game().Turn);
    TGUIWMReqs& w = window();
    GameStates().SetWMReqs(true);
    TOrbGraphicButton& sprite = *find("imgAreaSprite", 0);
    EXPECT_TRUE(GUIBlankPicture(sprite.LookImage()));
    // Entering the sprite and showing the window again both come back to the same bad entry, yet
    // the log must hold a single line for it.
    sprite.OnMouseEnter(sprite);
    w.Show();
    EXPECT_EQ(label("GUIWMReqs.lbtext").GetCaption(), Localize("strGUIWMR_ExplainReqs"));
    EXPECT_EQ(log.count("active decision index out of range:"), 1);
}

}  // namespace

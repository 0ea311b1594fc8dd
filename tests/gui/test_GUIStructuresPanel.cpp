// The structures panel on the demo game and its form: the title and the
// empty slots, the progress plates (a "DayCost" of 0 among them), the
// tooltips' region production and supply heading, the region followed from
// the game's selection, and the selection while scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoPanelsWorld.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "gamedb/UStrucDef.h"
#include "gui/UGUIStructuresPanel.h"
#include "gui/UGUIWindows.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameStates.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// Drives the structures panel with SetRegion, UpdatePanel and its click handlers, then reads the
// outcome from the named labels, buttons and images of its form. The fixture picks regions of the
// demo game by how many structures they hold, so the tests need no fixed region numbers.
// Structures, definitions and scroll settings are changed in place, and a SetRegion or UpdatePanel
// call must follow before the widgets show the change. Slots count from 0 on the visible page, and
// the form's ScrollPos is the index of the structure in slot 0.
class StructuresPanel : public guitest::DemoPanelsWorld {
protected:
    TGUIStructuresPanel& panel() {
        return window<TGUIStructuresPanel>(&TOrbComponentManager::GUIStructuresPanel);
    }
    // The first region whose record lists at least `count` structures (and
    // exactly none for 0); -1 when the demo has none.
    int32_t regionWith(size_t count) const {
        for (int32_t r = 0; r < game->RegionCmns->Count(); ++r) {
            const size_t n = game->RegionCmns->Get(r)->Structures.size();
            // A count of 0 needs its own test: n >= 0 holds for every region, so the first one
            // would be returned whether empty or not.
            if (count == 0 ? n == 0 : n >= count) return r;
        }
        return -1;
    }
    TStructure* structureIn(int32_t region, size_t i) const {
        return game->RegionCmns->Get(region)->Structures.at(i);
    }
    static std::string hint(int32_t slot) {
        return button("GUIStructuresPanel.btnBack" + std::to_string(slot)).HintTitle;
    }
    static std::string plate(int32_t slot) {
        return button("GUIStructuresPanel.btnStructurePlate" + std::to_string(slot)).DefaultImage;
    }
    // The selection is read from the image name alone, so a slot with any other image counts as
    // not selected.
    static bool selected(int32_t slot) {
        return image("GUIStructuresPanel.imgSelector0" + std::to_string(slot)).ImageName ==
               "Unit_Selector.png";
    }
    static TOrbMainForm& panelForm() { return form("GUIStructuresPanel"); }
};

TEST_F(StructuresPanel, ARegionWithoutStructuresShowsZeroAndEmptySlots) {
    // The full region is shown first, so that slot 0 holds a name and the blanks checked later
    // prove that the switch cleared it.
    const int32_t full = regionWith(1), empty = regionWith(0);
    ASSERT_NE(full, -1);
    ASSERT_NE(empty, -1);
    panel().SetRegion(full);
    ASSERT_EQ(label("GUIStructuresPanel.lbStructure0").Caption, structureIn(full, 0)->Name);
    panel().SetRegion(empty);
    EXPECT_NE(label("GUIStructuresPanel.lbRegionTitle").Caption.find("(@0)"), std::string::npos);
    for (int32_t s = 0; s < 5; ++s) {
        // An empty slot's label holds one space, not an empty string.
        EXPECT_EQ(label("GUIStructuresPanel.lbStructure" + std::to_string(s)).Caption, " ");
        EXPECT_FALSE(button("GUIStructuresPanel.btnBack" + std::to_string(s)).HasImages);
        EXPECT_FALSE(selected(s));
    }
    EXPECT_EQ(panel().PreviousRegion, full);
    EXPECT_EQ(lines("is missing."), 0);
}

TEST_F(StructuresPanel, ThePlateShowsTheTenthsBuilt) {
    const int32_t region = regionWith(1);
    ASSERT_NE(region, -1);
    TStructure* s = structureIn(region, 0);
    TStrucDef* def = s->GetDefinition();
    ASSERT_NE(def, nullptr);
    struct Case {
        int32_t dayCost, daysLeft;
        const char* plate;
    };
    // The plate number is the share built in tenths, cut down and not rounded: 10 days with 3 left
    // gives 7, 20 days with 1 left gives 9.5 and so 09. Out of range, 15 left of 10 would be -5
    // and becomes 00, while -5 left would be 15 and becomes 10. Exactly 0 days left takes the
    // plate without a number instead.
    const Case cases[] = {
        {10, 3, "rgd_name_bgd_07.png"},   // under construction
        {10, 10, "rgd_name_bgd_00.png"},  // ordered, not started
        {10, 0, "rgd_name_bgd.png"},      // finished
        {10, 15, "rgd_name_bgd_00.png"},  // more days left than it costs: clamped
        {0, 5, "rgd_name_bgd.png"},       // no build time given: shown finished
        {20, 1, "rgd_name_bgd_09.png"},   // 95 %: nine tenths
        {10, -5, "rgd_name_bgd_10.png"},  // past its cost: clamped
    };
    for (const Case& c : cases) {
        def->Cost.Day = c.dayCost;
        s->DaysLeft = c.daysLeft;
        // The region stays the same after the first case; setting it again still refreshes, which
        // redraws the plate from the changed days.
        panel().SetRegion(region);
        EXPECT_EQ(plate(0), c.plate) << c.dayCost << " " << c.daysLeft;
    }
    // No case may end in a logged exception, the one with a cost of 0 days included.
    EXPECT_EQ(lines("Exception caught"), 0);
}

TEST_F(StructuresPanel, TheRegionsOwnProductionIsOnTheFirstPlateShown) {
    // Two structures are needed so that a page of one plate has something to scroll to.
    const int32_t region = regionWith(2);
    ASSERT_NE(region, -1);
    TRegionCmn* record = game->RegionCmns->Get(region);
    record->SupplyProd = 40;
    panel().SetRegion(region);
    // One plate a page, so that the second structure becomes the first
    // plate shown.
    panelForm().ScrollVisibleRows = 1;
    panel().UpdatePanel();
    const std::string innate = Localize("strInnateSupplyProd");
    EXPECT_NE(hint(0).find(innate), std::string::npos);
    panel().OnRightClick();
    ASSERT_EQ(panelForm().ScrollPos, 1);
    TStructure* second = structureIn(region, 1);
    // The region's 40 is scaled by the efficiency of the structure now in slot 0, not by that of
    // the region's first one. An efficiency of 73, for instance, gives 2920 / 100 = 29.2, shown as
    // 29.
    const std::string expected =
        innate + " @color=114|172|086|255@" +
        std::to_string(RoundHalfEven(int64_t{40} * second->GetOutputEfficiency(), int64_t{100}));
    EXPECT_NE(hint(0).find(expected), std::string::npos) << hint(0);
    EXPECT_EQ(label("GUIStructuresPanel.lbStructure0").Caption, second->Name);
}

TEST_F(StructuresPanel, SupplyWithoutOutputsStillGetsTheOutputsHeading) {
    const int32_t region = regionWith(1);
    ASSERT_NE(region, -1);
    TStructure* s = structureIn(region, 0);
    // A depot: supply and ammunition, no merchandise made.
    s->DefUID = 3;
    s->Level = 2;
    // Guards the premise: with any merchandise in the outputs, the heading could come from that
    // and the test would prove nothing about supply.
    ASSERT_EQ(s->GetOutputs(true).Count(), 0);
    const std::string h = TGUIStructuresPanel::StructureHint(*s, false);
    // Built as one string, so the search also proves that the supply entry follows the heading
    // directly, with nothing in between.
    const std::string heading = "\xA7@color=114|172|086|255@" +
                                TGUIStructuresPanel::GetSeparator() + Localize("strOutputRes") +
                                ": " + ToolTipColorTag() + "\xA7" + Localize("strGenSupply");
    EXPECT_NE(h.find(heading), std::string::npos) << h;
    EXPECT_EQ(h.find(Localize("strInnateSupplyProd")), std::string::npos);
}

TEST_F(StructuresPanel, TheSameRegionOrNoneOnlyRefreshes) {
    const int32_t a = regionWith(1), b = regionWith(0);
    panel().SetRegion(a);
    panel().SetRegion(b);
    // The repeated call must not count as a change of region, or PreviousRegion would become b and
    // the way back to a would be lost.
    panel().SetRegion(b);
    EXPECT_EQ(panel().Region, b);
    EXPECT_EQ(panel().PreviousRegion, a);
    structureIn(a, 0)->Name = "Renamed Keep";
    panel().SetRegion(a);
    // -1 keeps the region shown: Region stays a, and PreviousRegion stays b from the switch just
    // before.
    panel().SetRegion(-1);
    EXPECT_EQ(panel().Region, a);
    EXPECT_EQ(panel().PreviousRegion, b);
    EXPECT_EQ(label("GUIStructuresPanel.lbStructure0").Caption, "Renamed Keep");
}

TEST_F(StructuresPanel, TheSeamsRefreshShowsTheGamesSelectedRegion) {
    const int32_t region = regionWith(1);
    RegisterGUIWindows();
    InstallShellFrontService();
    panel();
    // SetRegion is not called in this test; the region can reach the panel only through the game's
    // selection when the window is refreshed by its class name.
    game->SetSelRegion(game->RegionCmns->Get(region));
    EXPECT_TRUE(FrontService().RefreshWindow("TGUIStructuresPanel"));
    EXPECT_EQ(panel().Region, region);
    EXPECT_EQ(label("GUIStructuresPanel.lbStructure0").Caption, structureIn(region, 0)->Name);
    GameStates().SetGUIStructuresPanel(true);
    EXPECT_TRUE(GameStates().IsGUIStructuresPanel());
    GameStates().SetGUIStructuresPanel(false);
    // Clearing the state also closes the window, which then no longer counts as initialised.
    EXPECT_FALSE(panel().Initialised);
    EXPECT_NE(FindWindowClass("TGUIStructuresPanel"), nullptr);
}

TEST_F(StructuresPanel, ScrollingMovesOrDropsTheSelectionAtTheEdges) {
    const int32_t region = regionWith(3);
    ASSERT_NE(region, -1);
    panel().SetRegion(region);
    // Two plates a page with at least three structures leaves room for one step forward.
    panelForm().ScrollVisibleRows = 2;
    panel().UpdatePanel();
    // Forward while the first plate shown is selected: no selection.
    panel().OnClickStructure(button("GUIStructuresPanel.btnBack0"));
    EXPECT_TRUE(selected(0));
    panel().OnRightClick();
    // The page now starts at index 1, so the selected structure, index 0, has left it and the
    // selection falls to -1.
    EXPECT_EQ(panelForm().ScrollPos, 1);
    EXPECT_EQ(panel().SelectedUID, -1);
    // Back while the last plate shown is selected: the plate before it.
    panel().OnClickStructure(button("GUIStructuresPanel.btnBack1"));
    // Slot 1 holds index 2 here. One step back makes the page show 0 and 1, so index 2 drops out
    // and the selection moves to index 1, which is again in slot 1.
    const int32_t last = panel().SelectedUID;
    panel().OnLeftClick();
    EXPECT_EQ(panelForm().ScrollPos, 0);
    EXPECT_EQ(panel().SelectedUID, structureIn(region, 1)->UID);
    EXPECT_NE(panel().SelectedUID, last);
    EXPECT_TRUE(selected(1));
    // Beyond either end nothing moves and the selection stays.
    panel().OnLeftClick();
    EXPECT_EQ(panelForm().ScrollPos, 0);
    const int32_t n = static_cast<int32_t>(game->RegionCmns->Get(region)->Structures.size());
    // n - 2 is the last start that still fills both slots, such as 1 for three structures.
    // ScrollPos is written directly, so UpdatePanel has to refill the slots before the click.
    panelForm().ScrollPos = n - 2;
    panel().UpdatePanel();
    panel().OnClickStructure(button("GUIStructuresPanel.btnBack0"));
    const int32_t kept = panel().SelectedUID;
    panel().OnRightClick();
    EXPECT_EQ(panelForm().ScrollPos, n - 2);
    EXPECT_EQ(panel().SelectedUID, kept);
}

TEST_F(StructuresPanel, ASlotWithoutItsNameLabelIsTakenByTheNextStructure) {
    const int32_t region = regionWith(2);
    ASSERT_NE(region, -1);
    drop("GUIStructuresPanel.lbStructure0");
    panel().SetRegion(region);
    // Every structure stopped at slot 0's missing label: the region's last
    // one holds the slot, and slot 1 stays empty.
    const auto& all = game->RegionCmns->Get(region)->Structures;
    // The tag carries the UID of the structure in the slot. Each structure overwrites the one
    // before, which shows that the tag is written even though the name label is not found.
    EXPECT_EQ(button("GUIStructuresPanel.btnBack0").Tag, all.back()->UID);
    EXPECT_EQ(label("GUIStructuresPanel.lbStructure1").Caption, " ");
    EXPECT_EQ(lines("Exception caught"), 0);
}

TEST_F(StructuresPanel, AClickOnAStructureGoneIsLoggedAndChangesNothing) {
    const int32_t region = regionWith(1);
    panel().SetRegion(region);
    TOrbGraphicButton& back = button("GUIStructuresPanel.btnBack0");
    // A click finds its structure by the button's tag, so a UID that belongs to none stands in for
    // a structure that has gone since the last refresh.
    back.Tag = -77;
    panel().OnClickStructure(back);
    EXPECT_EQ(lines("Unable to fetch structure"), 1);
    EXPECT_EQ(panel().SelectedUID, -1);
}

}  // namespace

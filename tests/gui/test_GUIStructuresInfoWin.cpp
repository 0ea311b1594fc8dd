// The structures catalogue on the demo's form over a small market: sites
// filtered by their inputs or outputs, the margin over every input and
// output, the switch through the structure's own rule, the two upgrade
// choices and a module with more merchandises than icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "LedgerMarketWorld.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "gui/UGUIStructuresInfoWin.h"
#include "world/UStructures.h"

namespace {

class StructuresInfo : public guitest::LedgerMarketWorld {
protected:
    using W = TGUIStructuresInfoWin;
    // Eight inputs of 1 each, every one at price 1; iron at 2.
    static constexpr int32_t Inputs[] = {3, 4, 5, 6, 7, 22, 23, 24};
    StructuresInfo() {
        TStrucDef& def = fields();
        for (int32_t m : Inputs) {
            def.InputGoods.Add(m, 1);
            merc(m).CanTrade = true;
            world.game->EcoModule->SetWorldPrice(m, 1);
        }
        world.game->EcoModule->SetWorldPrice(Iron, 2);
        site = ors->FindStructure(ors->Regions.Get(0)->Structures.Get(0)->UID);
        windows->GUIStructuresInfoWin = std::make_unique<TGUIStructuresInfoWin>();
    }
    static TStrucDef& fields() { return *StrucDefs().At(regiontest::GrainFields); }
    W& catalogue() { return static_cast<W&>(*windows->GUIStructuresInfoWin); }
    void open() {
        catalogue().Init();
        catalogue().Update();
    }
    static bool rowShown(int32_t i) {
        return label("GUIStructuresInfoWin.lbStructure_Name" + std::to_string(i)).Visible;
    }
    static TOrbGraphicButton& icon(int32_t merchandise, W& w) {
        return button("GUIStructuresInfoWin.botMer" +
                      std::to_string(w.IconIndex[static_cast<size_t>(merchandise)]));
    }
    TStructure* site = nullptr;
};

TEST_F(StructuresInfo, ASiteShowsSevenInputsAndCountsThemAll) {
    ASSERT_TRUE(site);
    open();
    ASSERT_EQ(catalogue().Sites.size(), 1u);
    EXPECT_TRUE(rowShown(1));
    EXPECT_FALSE(rowShown(2));
    EXPECT_EQ(label("GUIStructuresInfoWin.lbStructure_Name1").GetCaption(), site->Name);
    EXPECT_TRUE(image("GUIStructuresInfoWin.imgStructure_MerInput17").Visible);
    EXPECT_EQ(image("GUIStructuresInfoWin.imgStructure_MerOutput11").ImageName,
              merc(Iron).ImageSmall);
    EXPECT_FALSE(image("GUIStructuresInfoWin.imgStructure_MerOutput12").Visible);
    // 30 iron at 2 less eight inputs at 1: the eighth, not shown, counts.
    EXPECT_EQ(W::Margin(*site), 60 - 8);
    EXPECT_EQ(label("GUIStructuresInfoWin.lbStructure_TotMargin1").FontColor,
              MakeColor(255, 255, 255, 255));

    for (int32_t m : Inputs) world.game->EcoModule->SetWorldPrice(m, 10);
    catalogue().Update();
    EXPECT_EQ(W::Margin(*site), 60 - 80);
    EXPECT_EQ(label("GUIStructuresInfoWin.lbStructure_TotMargin1").FontColor,
              MakeColor(255, 0, 0, 255));
}

// A faction without production sites: an empty page, nothing logged.
TEST_F(StructuresInfo, NoSiteShowsAnEmptyPage) {
    fields().IsProdSite = false;
    open();
    EXPECT_TRUE(catalogue().Sites.empty());
    for (int32_t i = 1; i <= W::PageRows; ++i) EXPECT_FALSE(rowShown(i)) << i;
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(StructuresInfo, TheFilterSelectsByInputsOrOutputs) {
    open();
    catalogue().OnSelectNoneClick();
    EXPECT_TRUE(catalogue().Sites.empty());
    for (int32_t i = 1; i <= W::PageRows; ++i) EXPECT_FALSE(rowShown(i)) << i;
    const std::string& grey = icon(Iron, catalogue()).DefaultImage;
    EXPECT_EQ(grey.substr(grey.size() - 15), "Iron_M_grey.png") << grey;
    // Every opening selects all the icons again.
    open();
    EXPECT_TRUE(rowShown(1));
    EXPECT_EQ(icon(Iron, catalogue()).DefaultImage, merc(Iron).ImageMedium);

    // Iron unselected: listed by its inputs, not by its output.
    TOrbGraphicButton& iron = icon(Iron, catalogue());
    iron.OnClick(iron);
    EXPECT_TRUE(rowShown(1));
    button("GUIStructuresInfoWin.butFilterOutput")
        .OnClick(button("GUIStructuresInfoWin.butFilterOutput"));
    EXPECT_FALSE(catalogue().FilterInputs);
    EXPECT_FALSE(rowShown(1));
    EXPECT_EQ(button("GUIStructuresInfoWin.butFilterOutput").DefaultImage,
              "structure_filter_tick_ON.png");
}

TEST_F(StructuresInfo, SwitchAndUpgradeChoices) {
    site->SetActive(true);
    open();
    TOrbGraphicButton& switcher = button("GUIStructuresInfoWin.butStructure_ActiveSwitcher1");
    switcher.OnClick(switcher);
    EXPECT_FALSE(site->IsActive());
    EXPECT_EQ(switcher.DefaultImage, "switch_struct_OFF.png");
    switcher.OnClick(switcher);
    EXPECT_TRUE(site->IsActive());
    // A site that produces nothing is always active: the switch keeps it on.
    fields().OutputGoods.Clear();
    fields().Outputs = TAssets{};
    switcher.OnClick(switcher);
    EXPECT_TRUE(site->IsActive());

    // Upgrades show for an obsolete generation with targets.
    EXPECT_FALSE(button("GUIStructuresInfoWin.butStructure_Upgrade11").Visible);
    fields().UpgradeTo1 = regiontest::Depot;
    fields().UpgradeTo2 = regiontest::Stockade;
    fields().Generation = "OLD";
    ors->AddObsoleteStrucGen("OLD");
    catalogue().Update();
    TOrbGraphicButton& second = button("GUIStructuresInfoWin.butStructure_Upgrade12");
    ASSERT_TRUE(second.Visible);
    second.OnClick(second);
    EXPECT_EQ(site->UpgradeOrder, 2);
    site->UpgradeOrder = 1;
    second.OnClick(second);
    EXPECT_EQ(site->UpgradeOrder, 0);  // cleared, not switched
}

TEST_F(StructuresInfo, MoreMerchandisesThanIcons) {
    TMerchandises& list = *GameDB().Merchandises;
    while (list.Count() < 60) {
        auto m = std::make_unique<TMerchandise>(*list.At(Grain));
        m->UID = list.Count();
        m->Name = "Extra " + std::to_string(m->UID);
        list.Add(std::move(m));
    }
    open();
    EXPECT_EQ(catalogue().Selected.size(), 60u);
    EXPECT_EQ(*std::max_element(catalogue().IconIndex.begin(), catalogue().IconIndex.end()),
              W::MaxIcons);
    EXPECT_EQ(catalogue().IconIndex[59], 0);
    EXPECT_EQ(log.count("More merchandises to filter than"), 1);
    open();
    EXPECT_EQ(log.count("More merchandises to filter than"), 1);
    EXPECT_TRUE(rowShown(1));
}

}  // namespace

// The army outliner, the sea trade zone box and the war map's windows in
// the program's own window (off-screen), with the economy and colonial
// rules of the fixture: the start-up makes them from the demo's forms,
// and on the demo game each fills without a missing control.
#include <gtest/gtest.h>

#include <string>

#include "factionmods/UEconomy.h"
#include "foundation/UGlobVar.h"
#include "gui/UGUIArmyOutliner.h"
#include "gui/UGUISeaTradeBox.h"
#include "gui/UGUIWMCols.h"
#include "gui/UGUIWMCommerce.h"
#include "shell/FrontRig.h"
#include "shell/UOrbComponentManager.h"
#include "widgets/UOrbDataSet.h"
#include "world/UArea.h"
#include "world/URegionDef.h"

namespace {

TEST(DemoOutlinerWindows, TheyComeFromTheDemosFormsAndFillOnTheDemoGame) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("outliner"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    TOrbComponentManager* reg = OrbComponents();
    ASSERT_NE(reg, nullptr);
    auto* outliner = dynamic_cast<TGUIArmyOutliner*>(reg->GUIArmyOutliner.get());
    auto* box = dynamic_cast<TGUISeaTradeBox*>(reg->GUISeaTradeBox.get());
    ASSERT_TRUE(outliner && box);
    EXPECT_TRUE(dynamic_cast<TGUIWMCols*>(reg->GUIWMCols.get()));
    EXPECT_TRUE(dynamic_cast<TGUIWMCommerce*>(reg->GUIWMCommerce.get()));

    TGameSim& game = *GameSim();
    ASSERT_TRUE(rig.LoadSavedGame());
    // The map is entered as after the load flow; the military lever opens
    // the outliner.
    game.EnterMapRequest = true;
    rig.Frames(3);
    ASSERT_TRUE(GameStates().IsState(stArmyOutliner));
    outliner->Update();
    rig.Frames(2);
    // 720 pixels high: three of the form's four expanded slots.
    EXPECT_EQ(outliner->ExpandedSlots, 3);
    EXPECT_EQ(outliner->NameOnlySlots, 3);
    EXPECT_EQ(outliner->CorpsButtons, 4);
    rig.SaveShot("demo-outliner");

    // A sea zone of the demo's trade areas, given rows and cells in memory
    // (the demo's areas carry no box pictures).
    int32_t zone = -1;
    for (int32_t r = 0; r < RegionDefs().Count() && zone < 0; ++r)
        if (TRegionDef* def = RegionDefs().At(r); def && !def->TradeAreaInfos.empty()) zone = r;
    ASSERT_GE(zone, 0);
    auto* info = static_cast<TTradeAreaInfo*>(RegionDefs().At(zone)->TradeAreaInfos[0]);
    ASSERT_TRUE(info && info->Area);
    info->Area->MedOutlineImg = "STZ_Heartlands.png|1";
    info->Area->SmlOutlineImg = "STZ_Cell_Heartlands.png|1";
    game.CurRegion = zone;
    GameStates().SetSeaTradeBox(true);
    rig.Frames(2);
    ASSERT_TRUE(GameStates().IsState(stSeaTradeBox));
    EXPECT_EQ(DataSet().Get(TGUISeaTradeBox::SlotName), RegionDefs().At(zone)->Name);
    EXPECT_EQ(DataSet().Get(TGUISeaTradeBox::SlotRow + 1), "STZ_Heartlands.png");
    EXPECT_TRUE(rig.Widget("GUISeaTradeZone.btnTradeZone1")->Visible);

    GameStates().ToState(stWMCommerce);
    rig.Frames(2);
    EXPECT_TRUE(GameStates().IsState(stWMCommerce));
    EXPECT_EQ(rig.MissingControls(), "");
}

}  // namespace

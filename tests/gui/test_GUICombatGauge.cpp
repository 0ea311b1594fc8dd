// The combat gauge on the demo form: the balance picture by its thresholds,
// the slots of a round, the strengths in thousands, one side's trenches,
// the narrative lines by the form's count in both modes, and the form's
// storage values read soundly.
#include <gtest/gtest.h>

#include <string>

#include "game/UGameSimHostBattle.h"
#include "gui/GuiWorld.h"
#include "gui/UGUICombatGauge.h"
#include "gui/UGUIControls.h"
#include "shell/UThing.h"
#include "widgets/UOrbDataSet.h"

namespace {

using guitest::GuiWorld;

TCombatGaugeInfos combatGaugeRound() {
    TCombatGaugeInfos g;
    g.RegionID = 0;
    g.Gauge = 300;
    g.FirstName = "Khan Oru";
    g.SecondName = "Tamrik";
    g.FirstPower = 640;
    g.SecondPower = 12500;
    g.FirstBanner = "banner_KSH.png";
    g.SecondBanner = "banner_TMR.png";
    g.Day = 4;
    g.Range = 0;
    g.FirstTrench = 2;
    g.SecondTrench = 3;
    for (size_t i = 0; i < g.Lines.size(); ++i) g.Lines[i] = "L" + std::to_string(i);
    return g;
}

TEST(GUICombatGauge, TheBalancePictureTakesTheFirstThresholdNotBelowIt) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "NothingBitmap.bmp"}, {1, "CombatGauge_005"},  {5, "CombatGauge_005"},
        {6, "CombatGauge_010"},   {42, "CombatGauge_045"}, {96, "CombatGauge_100"},
        {100, "CombatGauge_100"}, {300, "CombatGauge_100"}};
    for (const auto& [balance, picture] : cases)
        EXPECT_EQ(TGUICombatGauge::GetGaugeImage(balance), picture) << balance;
}

// A round on the demo form (mode 2, nine lines): the slots, the names with
// strengths of at least 1k, only the first side's trenches, nine lines with
// no break after the last. A record without a region fills nothing.
TEST(GUICombatGauge, ARoundFillsTheSlotsAndTheNarrative) {
    GuiWorld w;
    GuiWorld::regions({"Kettle"});
    TGUICombatGauge gauge;
    ASSERT_NE(gauge.Form, nullptr);
    EXPECT_EQ(gauge.LineCount, 9);
    EXPECT_EQ(gauge.Mode, 2);
    TCombatGaugeInfos g = combatGaugeRound();
    g.RegionID = -1;
    gauge.Update(g);
    EXPECT_EQ(DataSet().Get(632), "");
    g.RegionID = 0;
    gauge.Update(g);
    const TOrbDataSet& slots = DataSet();
    EXPECT_EQ(slots.Get(632), "4");
    // Close combat in a region no land terrain defines: the sea's word.
    EXPECT_EQ(slots.Get(633), "strNavCloseRange");
    EXPECT_EQ(slots.Get(634), "640");
    EXPECT_EQ(slots.Get(639), "banner_TMR.png");
    EXPECT_EQ(slots.Get(640), "CombatGauge_100");
    EXPECT_EQ(GuiWorld::caption("GUICombatGauge.lbAttackName"), "Khan Oru(1k strMen)");
    EXPECT_EQ(GuiWorld::caption("GUICombatGauge.lbDefenserName"), "Tamrik(12k strMen)");
    EXPECT_EQ(slots.Get(643), "Entrenchment_level.png");
    EXPECT_EQ(slots.Get(644), "2");
    EXPECT_EQ(slots.Get(641), "NothingBitmap.bmp");
    EXPECT_EQ(slots.Get(642), "");
    EXPECT_EQ(slots.Get(645), "L0\xA7L1\xA7L2\xA7L3\xA7L4\xA7L5\xA7L6\xA7L7\xA7L8");
    auto* portrait = GUIImage("GUICombatGauge.imgAttackPortrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->ImageName, "NothingBitmap.bmp");
    g.Range = 3;
    g.FirstTrench = 0;
    gauge.Update(g);
    EXPECT_EQ(slots.Get(633), "3");
    EXPECT_EQ(slots.Get(641), "Entrenchment_level.png");
    EXPECT_EQ(slots.Get(642), "3");
    EXPECT_EQ(slots.Get(643), "NothingBitmap.bmp");
}

// The form's line count: 4 shows six lines; 0 or a text that is no number
// gives nine. Mode 1 writes the lines on the older message screen, which
// the demo front end lacks: nothing drawn, a blank status line.
TEST(GUICombatGauge, TheFormsLineCountAndModeDecideTheLines) {
    GuiWorld w;
    GuiWorld::regions({"Kettle"});
    const std::pair<const char*, const char*> counts[] = {
        {"4", "L0\xA7L1\xA7L2\xA7L3\xA7L4\xA7L5\xA7"},
        {"0", "L0\xA7L1\xA7L2\xA7L3\xA7L4\xA7L5\xA7L6\xA7L7\xA7L8"},
        {"many", "L0\xA7L1\xA7L2\xA7L3\xA7L4\xA7L5\xA7L6\xA7L7\xA7L8"}};
    for (const auto& [stored, text] : counts) {
        SCOPED_TRACE(stored);
        GUIForm("GUICombatGauge")->StorageVal[0] = stored;
        TGUICombatGauge gauge;
        gauge.Update(combatGaugeRound());
        EXPECT_EQ(DataSet().Get(645), text);
    }
    GUIForm("GUICombatGauge")->StorageVal[1] = "1";
    DataSet().Set(645, "");
    TGUICombatGauge gauge;
    EXPECT_EQ(gauge.Mode, 1);
    gauge.Update(combatGaugeRound());
    EXPECT_EQ(DataSet().Get(645), "");
    EXPECT_EQ(w.sim->StatusMessage, " ");
}

}  // namespace

// The hosting animations: the battle display of the hosting screen (its
// balance picture by thresholds, its texts and the narrative on the message
// strip, told once when the strip is missing), the gauge window refreshed
// whatever the delay, and the bombardment mark's 75 frames, restarted by a
// second bombardment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/NamedPictures.h"
#include "export/ScreenWorld.h"
#include "export/UExportHostAnim.h"
#include "foundation/UMediaService.h"
#include "game/UGameSimHostBattle.h"
#include "shell/UGUIWindow.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"

namespace {

using exporttest::NamedPictures;
using exporttest::ScreenWorld;

struct HostAnim : ScreenWorld {
    NamedPictures named;
    HostAnim() {
        Settings().InoCombatGauge = 1;
        GameStates().SetHostScale(true);
        TCombatGaugeInfos& g = HostBattle().CombatGauge;
        g = TCombatGaugeInfos{};
        g.Gauge = 42;
        g.FirstBanner = "banner_KSH.png";
        g.SecondBanner = "banner_TMR.png";
        g.Day = 3;
        g.Range = 2;
        g.FirstPower = 900;
        g.SecondPower = 1200;
        for (size_t i = 0; i < g.Lines.size(); ++i) g.Lines[i] = "line" + std::to_string(i);
    }
    ~HostAnim() override {
        GameStates().SetHostScale(false);
        HostBattle() = THostBattle{};
    }
    void hostScale() {
        screen("HOSTSCALE", 50060, 100, 100, {},
               {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}});
    }
    std::vector<std::string> pictures(int32_t uid) {
        std::vector<std::string> out;
        const TThing* t = shown(uid);
        for (int i = 0; t && i < t->Slaves.Count(); ++i)
            if (t->Slaves.Get(i)->Kind() == TSlaveKind::Picture)
                out.push_back(t->Slaves.Get(i)->GetBitmap());
        return out;
    }
};

// The balance picture: 42 shows "hosting_scale45.png", above 100 the one
// for 100. The texts and the narrative lines (one per place of the strip).
TEST_F(HostAnim, TheHostingScreenShowsTheBalanceTheTextsAndTheLines) {
    hostScale();
    screen("MESSAGES", 50005, 0, 700, {{8, 8}, {8, 20}}, {});
    TGameSimExport::ExportHostBattleAnim(frame);
    // No commander on either side: no portrait.
    EXPECT_EQ(pictures(50060), (std::vector<std::string>{"banner_KSH.png", "banner_TMR.png",
                                                         "hosting_scale45.png"}));
    std::vector<std::string> seen;
    for (const auto& t : texts(*shown(50060))) seen.push_back(t.Text);
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "900", "1200"}));
    std::vector<std::string> lines;
    for (const auto& t : texts(*shown(50005))) lines.push_back(t.Text);
    EXPECT_EQ(lines, (std::vector<std::string>{"line0", "line1"}));

    HostBattle().CombatGauge.Gauge = 300;
    shown(50060)->Slaves.Clear();
    TGameSimExport::ExportHostBattleAnim(frame);
    EXPECT_EQ(pictures(50060)[2], "hosting_scale100.png");
}

// Without the message strip the display says so once, at severity 2, for
// every frame of the battle.
TEST_F(HostAnim, AMissingMessageStripIsToldOnce) {
    hostScale();
    for (int i = 0; i < 3; ++i) TGameSimExport::ExportHostBattleAnim(frame);
    int told = 0;
    for (const std::string& l : log.lines())
        if (l.find("Target front end definition not found") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
}

// A delay of 0 draws nothing on the hosting screen; the gauge window is
// refreshed all the same.
TEST_F(HostAnim, NoDelayDrawsNothingButTheGaugeWindowIsRefreshed) {
    hostScale();
    Settings().HostScaleDelay = 0;
    TGameSimExport::ExportHostBattleAnim(frame);
    EXPECT_EQ(shown(50060)->Slaves.Count(), 0);
    TOrbComponentManager& windows = CreateOrbComponents();
    windows.GUICombatGauge = std::make_unique<TGUIWindow>();
    Settings().InoCombatGauge = 2;
    TGameSimExport::ExportHostBattleAnim(frame);
    EXPECT_EQ(windows.GUICombatGauge->Updates, 1);
    EXPECT_EQ(shown(50060)->Slaves.Count(), 0);
    FreeOrbComponents();
}

// The mark: the sound and the centring on its first frame, 75 frames in
// all; a second bombardment restarts it.
TEST_F(HostAnim, TheBombardmentMarkPlaysSeventyFiveFramesAndRestarts) {
    static std::vector<std::string> played;
    played.clear();
    MediaService().PlaySound = [](const std::string& alias) { played.push_back(alias); };
    Settings().Use3D = false;
    StartBombardMark(300, 400);
    int32_t drawn = 0;
    for (int i = 0; i < 100; ++i) {
        const int32_t before = things.Count();
        TGameSimExport::ExportHostBombardAnim(frame);
        drawn += things.Count() - before;
        if (i == 0) {
            EXPECT_EQ(sim.MapJumpX, 300);
            EXPECT_EQ(things.GetThing(things.Count() - 1)->GetBitmap(), "map_navalbomb.png");
        }
        if (i == 10) {
            sim.MapJumpX = -1;
            StartBombardMark(500, 600);
        }
    }
    EXPECT_EQ(drawn, 11 + 75);
    EXPECT_EQ(played, (std::vector<std::string>{"$sndBroadsides", "$sndBroadsides"}));
    EXPECT_EQ(sim.MapJumpX, 500);
    MediaService().PlaySound = nullptr;
}

}  // namespace

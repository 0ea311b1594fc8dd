// What the frames compute stays on the screen: the demo game drawn on the
// map for a hundred frames (every stack's place brought up to date once)
// saves the same game as the demo game never drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "export/UGameSimExport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "game/UGameSim.h"
#include "host/DemoHostGame.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "world/UMap.h"
#include "world/URegionDef.h"

namespace {

struct TTurnFilesSave {
    std::string Text;
    // Stacks whose map place differs from their stored position.
    int32_t Placed = 0;
};

// The demo game as the player's turn file loads it, drawn for `frames`
// frames on the map in the military lever, then saved whole.
TTurnFilesSave turnFilesSaved(int32_t frames) {
    orbtest::DemoHostGame demo;
    TGameSim& game = demo.game();
    TTurnFilesSave out;
    EXPECT_TRUE(game.OnLoadGame_FilePicked(demo.tmp / "Zyv/Saves/Demo/Demo~KSH.trn"));
    EXPECT_NE(game.PlayerFaction, nullptr);
    if (!game.PlayerFaction) return out;
    TRenderInfos view;
    view.Width = 1280;
    view.Height = 720;
    view.Zoom = 100;
    TListThings screens{"screens"}, things{"frame"};
    plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(1280, 720);
    FrontEnd()->Things = &screens;
    FrontEnd()->View = &view;
    GameStates().ToState(stMilitary);
    game.VisibleRegions.clear();
    for (int32_t r = 0; r < RegionDefs().Count(); ++r) game.VisibleRegions.push_back(r);
    for (int32_t f = 0; f < frames; ++f) {
        view.FrameCount = f;
        TGameSimExport::ExportData(game, view, things);
    }
    GameStates().OutState(stMilitary);
    plat::GlobalSlot<TFrontEnd>().reset();
    for (int32_t fi = 0; fi < game.Factions->Count(); ++fi)
        for (int32_t i = 0; i < game.Factions->Get(fi)->GroupCount(); ++i) {
            const TGroup* g = game.Factions->Get(fi)->GetGroup(i);
            out.Placed += g->GetMapStart().X != g->StartX || g->GetMapStart().Y != g->StartY;
        }
    plat::TStringList lines;
    EXPECT_TRUE(game.Serialize(lines, nullptr));
    out.Text = lines.Text();
    return out;
}

TEST(ExportTurnFiles, TheMapsPlacesReachNoSavedGame) {
    const TTurnFilesSave drawn = turnFilesSaved(100);
    ASSERT_GT(drawn.Placed, 0) << "the frames placed no stack: the check proves nothing";
    const TTurnFilesSave plain = turnFilesSaved(0);
    ASSERT_FALSE(plain.Text.empty());
    if (drawn.Text == plain.Text) return;
    // The first line that differs, with its neighbours, says what leaked.
    plat::TStringList a, b;
    a.SetText(drawn.Text);
    b.SetText(plain.Text);
    for (int32_t i = 0; i < std::min(a.Count(), b.Count()); ++i)
        if (a[i] != b[i]) {
            std::string before;
            for (int32_t k = std::max(0, i - 12); k < i; ++k) before += a[k] + "|";
            FAIL() << "line " << i + 1 << ": drawn \"" << a[i] << "\", never drawn \"" << b[i]
                   << "\" (after " << before << ")";
        }
    FAIL() << "the saves differ in length: " << a.Count() << " and " << b.Count() << " lines";
}

}  // namespace

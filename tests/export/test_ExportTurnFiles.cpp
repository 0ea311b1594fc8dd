// What the frames compute stays on the screen: the demo game drawn on the
// map for a hundred frames (every stack's place brought up to date once)
// saves the same game as the demo game never drawn, and its turn resolved
// under the frames writes the files of the turn hosted without them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "export/UGameSimExport.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "game/UFrontService.h"
#include "game/UGameSim.h"
#include "game/UGameSimHostBattle.h"
#include "game/UViewService.h"
#include "host/DemoHostGame.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/StringList.h"
#include "shell/UFrontEnd.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "support/GameFiles.h"
#include "world/UMap.h"
#include "world/URegionDef.h"

namespace {

// The map in the military lever over every region at 1280 x 720, drawn by
// the view export as a window draws it (which also steps the host's days
// while it resolves a turn).
struct TTurnFilesMap {
    TRenderInfos view;
    TListThings screens{"screens"}, things{"frame"};
    int32_t frame = 0;
    explicit TTurnFilesMap(TGameSim& game) {
        view.Width = 1280;
        view.Height = 720;
        view.Zoom = 100;
        plat::GlobalSlot<TFrontEnd>() = std::make_unique<TFrontEnd>(1280, 720);
        FrontEnd()->Things = &screens;
        FrontEnd()->View = &view;
        GameStates().ToState(stMilitary);
        game.VisibleRegions.clear();
        for (int32_t r = 0; r < RegionDefs().Count(); ++r) game.VisibleRegions.push_back(r);
    }
    ~TTurnFilesMap() {
        GameStates().OutState(stMilitary);
        plat::GlobalSlot<TFrontEnd>().reset();
    }
    TTurnFilesMap(const TTurnFilesMap&) = delete;
    TTurnFilesMap& operator=(const TTurnFilesMap&) = delete;
    void draw(TGameSim& game) {
        view.FrameCount = frame++;
        TGameSimExport::ExportData(game, view, things);
    }
};

// The first line where two texts differ, with the lines before it.
std::string turnFilesFirstDifference(const std::string& got, const std::string& want) {
    plat::TStringList a, b;
    a.SetText(got);
    b.SetText(want);
    for (int32_t i = 0; i < std::min(a.Count(), b.Count()); ++i)
        if (a[i] != b[i]) {
            std::string before;
            for (int32_t k = std::max(0, i - 12); k < i; ++k) before += a[k] + "|";
            return "line " + std::to_string(i + 1) + ": \"" + a[i] + "\" where \"" + b[i] +
                   "\" was expected (after " + before + ")";
        }
    return "the lengths differ: " + std::to_string(a.Count()) + " and " +
           std::to_string(b.Count()) + " lines";
}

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
    {
        TTurnFilesMap map(game);
        for (int32_t f = 0; f < frames; ++f) map.draw(game);
    }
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

// The demo's turn ended by the player: with `drawn`, the map is drawn for a
// hundred frames first and the frames step the days, as in a window;
// otherwise the days are stepped with no frame, as in background hosting.
// The game files the turn leaves (host, turn and order files) by name.
// With `watched`, the window's seams are installed as well: the frame seam
// draws the map (the battle presentation and the planner's call then run,
// the gauge's and the watched battles' frames drawn inside the day step),
// and the state set answers the front end's questions.
TTurnFilesMap*& turnFilesCurrentMap() {
    static TTurnFilesMap* map = nullptr;
    return map;
}
// Frames drawn while a battle's region or gauge was shown.
int32_t& turnFilesBattleFrames() {
    static int32_t frames = 0;
    return frames;
}
std::map<std::string, std::string> turnFilesOfTheTurn(bool drawn, bool watched = false) {
    orbtest::DemoHostGame demo;
    TGameSim& game = demo.game();
    std::map<std::string, std::string> files;
    const std::string folder = demo.tmp / "Zyv/Saves/Demo";
    EXPECT_TRUE(game.OnLoadGame_FilePicked(folder + "/Demo~KSH.trn"));
    if (!game.PlayerFaction) return files;
    THost& host = HostOf(game);
    {
        TTurnFilesMap map(game);
        if (watched) {
            turnFilesCurrentMap() = &map;
            InstallShellFrontService();
            ViewService().RenderFrame = [] {
                const THostBattle& shown = HostBattle();
                if (shown.HostBattleRegion != -1 || shown.CombatGauge.RegionID != -1)
                    ++turnFilesBattleFrames();
                turnFilesCurrentMap()->draw(*GameSim());
            };
        }
        if (drawn)
            for (int32_t f = 0; f < 100; ++f) map.draw(game);
        EXPECT_TRUE(EndTurn(game));
        // A day a third frame: the demo's turn is far within this.
        for (int32_t f = 0; host.Busy() && f < 3000; ++f) {
            if (drawn)
                map.draw(game);
            else if (!host.MakeStep())
                break;
        }
        EXPECT_FALSE(host.Busy());
        ViewService() = TViewService{};
        InstallFrontService(nullptr);
        turnFilesCurrentMap() = nullptr;
    }
    return orbtest::GameFilesIn(folder);
}

// The files of two runs of the turn, name by name.
void turnFilesExpectSame(const std::map<std::string, std::string>& drawn,
                         const std::map<std::string, std::string>& plain) {
    ASSERT_EQ(plain.size(), 6u) << "the host file and the five turn files";
    for (const auto& [name, bytes] : plain) {
        const auto it = drawn.find(name);
        if (it == drawn.end())
            ADD_FAILURE() << name << " was written without frames only";
        else
            EXPECT_TRUE(it->second == bytes)
                << name << ", drawn against not: " << turnFilesFirstDifference(it->second, bytes);
    }
    for (const auto& [name, bytes] : drawn)
        EXPECT_TRUE(plain.count(name)) << name << " was written under the frames only";
}

TEST(ExportTurnFiles, TheMapsPlacesReachNoSavedGame) {
    const TTurnFilesSave drawn = turnFilesSaved(100);
    ASSERT_GT(drawn.Placed, 0) << "the frames placed no stack: the check proves nothing";
    const TTurnFilesSave plain = turnFilesSaved(0);
    ASSERT_FALSE(plain.Text.empty());
    EXPECT_TRUE(drawn.Text == plain.Text)
        << "drawn against never drawn, " << turnFilesFirstDifference(drawn.Text, plain.Text);
}

// A turn resolved under the map's frames writes the files of the same turn
// resolved with no frame: nothing a frame computes reaches a file.
TEST(ExportTurnFiles, TheTurnEndedOnTheMapWritesTheFilesOfBackgroundHosting) {
    const std::map<std::string, std::string> drawn = turnFilesOfTheTurn(true);
    const std::map<std::string, std::string> plain = turnFilesOfTheTurn(false);
    turnFilesExpectSame(drawn, plain);
}

// The player's battles watched behind the window (their sounds, gauge and
// frames drawn inside the day steps, from the presentation's own draws)
// leave the files of the turn hosted in the background.
TEST(ExportTurnFiles, TheWatchedBattlesWriteTheFilesOfBackgroundHosting) {
    turnFilesBattleFrames() = 0;
    const std::map<std::string, std::string> watched = turnFilesOfTheTurn(true, true);
    EXPECT_GT(turnFilesBattleFrames(), 0) << "no battle frame was drawn: the check proves nothing";
    const std::map<std::string, std::string> plain = turnFilesOfTheTurn(false);
    turnFilesExpectSame(watched, plain);
}

}  // namespace

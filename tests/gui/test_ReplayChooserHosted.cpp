// A turn of the demo hosted with "inoReplay" on records the Keshan
// player's replay in the game's folder; the replay chooser lists the game,
// chosen with the horde's flag it names that replay, and GO plays it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AdvancedDemoGame.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "gui/UGUILoadReplay.h"
#include "host/UReplay.h"
#include "host/UReplayShown.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UFrontServiceShell.h"
#include "shell/UGameStates.h"

namespace {

TEST(ReplayChooserHosted, AHostedTurnsReplayIsListedChosenAndPlayed) {
    guitest::DemoGameWindows demo("Demo", "KSH");
    Settings().inoReplay = true;
    Settings().inoCanUseReplay = true;
    demo.windows->GUILoadReplay = std::make_unique<TGUILoadReplay>();
    auto& chooser = static_cast<TGUILoadReplay&>(*demo.windows->GUILoadReplay);
    ASSERT_TRUE(demo.hostTurn());
    const std::string replay = demo.folder + "/Replay_KSH.rpl";
    ASSERT_TRUE(plat::regularFileExists(replay)) << "the hosted turn recorded no replay";
    // The flows open their windows through the front end as the program's do.
    InstallShellFrontService();

    GameStates().SetGUILoadReplay(true);
    ASSERT_TRUE(GameStates().IsGUILoadReplay());
    int32_t row = -1;
    for (size_t i = 0; i < chooser.Items().size(); ++i)
        if (ExtractFileName(chooser.Items()[i]->FileName) == "Demo~KSH.trn")
            row = static_cast<int32_t>(i);
    ASSERT_NE(row, -1) << "the hosted game is not listed";
    chooser.OnClickRow(row);
    EXPECT_EQ(plat::resolvePath(chooser.ChosenReplayFile()), plat::resolvePath(replay));

    chooser.OnClickGO();
    EXPECT_FALSE(GameStates().IsGUILoadReplay());
    EXPECT_TRUE(GameStates().IsReplay());
    ASSERT_TRUE(ReplayShown().Active && ReplayShown().Replay);
    EXPECT_EQ(ReplayShown().Replay->Infos.Turn, demo.game().Turn - 1);
    EXPECT_GT(ReplayShown().Replay->Count(), 0);
}

}  // namespace

// The demo's saved games loaded from a copy of the module, with a host over
// them: the start of the tests that act on a saved demo game in memory.
#pragma once

#include <filesystem>
#include <string>

#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "support/ModuleCopy.h"
#include "support/TestSupport.h"

namespace orbtest {

// A saved game of the module's Saves folder ("Demo", "DemoAdvanced"): its
// host file read as the host reads it and, given a player's tag, that
// player's turn file loaded over it as the player loads the game.
struct DemoSavedGame {
    FreshProcess fresh;
    TempDir tmp;
    LogCapture log;
    THost* host = nullptr;
    // The copy's saved-game folder.
    std::string folder;

    explicit DemoSavedGame(const std::string& save, const std::string& player = {}) {
        orbtest::CopyModules(tmp.path());
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        EXPECT_TRUE(scengen::LoadModule());
        folder = tmp / ("Zyv/Saves/" + save);
        plat::TStringList lines;
        EXPECT_TRUE(lines.LoadFromFile(folder + "/" + save + ".hst"));
        EXPECT_TRUE(game().UnSerialize(lines, "host file"));
        host = &CreateHost(game());
        if (!player.empty()) {
            EXPECT_TRUE(game().OnLoadGame_FilePicked(folder + "/" + save + "~" + player + ".trn"));
        }
    }
    ~DemoSavedGame() { plat::resetFolderOverrides(); }
    DemoSavedGame(const DemoSavedGame&) = delete;
    DemoSavedGame& operator=(const DemoSavedGame&) = delete;

    static TGameSim& game() { return *GameSim(); }
    // The player's turn ended and hosted to its end, step by step: false
    // when a step fails or no player is left to play the next turn.
    static bool hostTurn() {
        if (!EndTurn(game())) return false;
        THost& h = HostOf(game());
        while (h.Busy())
            if (!h.MakeStep()) return false;
        return game().PlayerFaction != nullptr;
    }
};

// The demo game as the host reads it, no player's turn loaded.
struct DemoHostGame : DemoSavedGame {
    DemoHostGame() : DemoSavedGame("Demo") {}
};

}  // namespace orbtest

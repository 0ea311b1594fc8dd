// A small hosted game for the tests of the turn layer: a few factions,
// their host file, and the host that resolves their turn.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/UFactionDef.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "platform/StringList.h"
#include "support/TestSupport.h"

namespace orbtest {

// A small game of factions of their own definitions (by default two),
// turn 5, its host file in Game/ of a temporary folder, and its host.
struct MiniGame {
    LogCapture log;
    TempDir tmp;
    TGameSim& game = CreateGameSim();
    THost* host = nullptr;
    std::string folder;

    explicit MiniGame(std::initializer_list<const char*> tags = {"ORV", "KEL"}) {
        game.Factions = std::make_unique<TFactions>(&game);
        for (const char* tag : tags) add(tag);
        game.Turn = 5;
        game.GameLoaded = true;
        game.FileMode = 1;
        folder = tmp / "Game";
        std::filesystem::create_directories(folder);
        game.GameFile = folder + "/Mini.hst";
        // The computer player's reports go beside the game, not into the
        // folder the tests run from.
        GlobVar().AILogsPath = tmp / "Logs/AI/";
        host = &CreateHost(game);
        plat::TStringList text;
        EXPECT_TRUE(game.Serialize(text, nullptr));
        EXPECT_TRUE(text.SaveToFile(game.GameFile));
    }
    TFaction* add(const std::string& tag) {
        auto def = std::make_unique<TFactionDef>();
        def->UID = FactionDefs().Count();
        def->FactionTag = tag;
        def->FactionFileID = tag;
        def->Name = tag + " realm";
        const int32_t uid = def->UID;
        FactionDefs().Add(std::move(def));
        return game.Factions->Add(TFaction::Create(game.Factions.get(), uid));
    }
    TFaction* faction(int i) const { return game.Factions->Get(i); }
    std::string orderFile(int i) const { return THost::OrderFilePath(game.GameFile, *faction(i)); }
    // A faction's block as a person's order file, with the turn and UID it
    // claims (a person's orders carry the AI level 0, as the game writes
    // them).
    void writeOrders(int i, int32_t turn, int32_t uid) const {
        plat::TStringList block;
        ASSERT_TRUE(faction(i)->Serialize(block));
        block[16] = std::to_string(turn);
        block[1] = std::to_string(uid);
        block[6] = "0";
        ASSERT_TRUE(block.SaveToFile(orderFile(i)));
    }
    // Runs the turn as background hosting does; true when it resolved.
    bool resolve() {
        bool ok = host->StartProcess();
        while (host->Busy()) ok = host->MakeStep() && ok;
        return ok;
    }
    // Every file under the game folder with its bytes (the run's lock file
    // left out: it stays, empty, and holds nothing of the game).
    std::map<std::string, std::string> files() const { return FilesUnder(folder); }
    int count(const std::string& text, int channel = MainChannel) const {
        return log.count(text, channel);
    }
};

}  // namespace orbtest

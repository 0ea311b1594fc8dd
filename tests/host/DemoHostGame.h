// The demo game loaded from a copy of the module, with a host over it: the
// start of the host tests that act on the saved demo game in memory.
#pragma once

#include <filesystem>

#include "game/UGameSim.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "support/TestSupport.h"

namespace orbtest {

struct DemoHostGame {
    FreshProcess fresh;
    TempDir tmp;
    LogCapture log;
    THost* host = nullptr;

    DemoHostGame() {
        std::filesystem::copy(ORB_MODULES_DIR, tmp.path(),
                              std::filesystem::copy_options::recursive);
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        EXPECT_TRUE(scengen::LoadModule());
        plat::TStringList lines;
        EXPECT_TRUE(lines.LoadFromFile(tmp / "Zyv/Saves/Demo/Demo.hst"));
        EXPECT_TRUE(game().UnSerialize(lines, "host file"));
        host = &CreateHost(game());
    }
    ~DemoHostGame() { plat::resetFolderOverrides(); }
    TGameSim& game() const { return *GameSim(); }
};

}  // namespace orbtest

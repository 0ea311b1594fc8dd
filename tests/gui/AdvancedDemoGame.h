// The advanced demo's saved game loaded as a player loads it, in a copy of
// the module, with the demo's forms and strings: for the windows' checks
// on what the demo itself holds.
#pragma once

#include <filesystem>
#include <string>

#include "DemoFrontEnd.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "support/TestSupport.h"

namespace guitest {

struct AdvancedDemoGame : DemoWidgets {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    TRenderInfos view;
    TOrbComponentManager* windows = nullptr;
    // The copy's saved-game folder.
    std::string folder;

    // The game as the player of the tag loads it.
    explicit AdvancedDemoGame(const std::string& player = "KSH") {
        std::filesystem::copy(ORB_MODULES_DIR, tmp.path(),
                              std::filesystem::copy_options::recursive);
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        EXPECT_TRUE(scengen::LoadModule());
        folder = tmp / "Zyv/Saves/DemoAdvanced";
        plat::TStringList lines;
        EXPECT_TRUE(lines.LoadFromFile(folder + "/DemoAdvanced.hst"));
        EXPECT_TRUE(GameSim()->UnSerialize(lines, "host file"));
        CreateHost(*GameSim());
        EXPECT_TRUE(GameSim()->OnLoadGame_FilePicked(folder + "/DemoAdvanced~" + player + ".trn"));
        GlobVar().LocalStringsMask = tmp / "Zyv/Settings/LocalStrings*.csv";
        LoadLocalStrings();
        windows = &MakeDemoFrontEnd(view, 1920, 1080);
    }
    ~AdvancedDemoGame() {
        FreeDemoFrontEnd();
        plat::resetFolderOverrides();
    }
};

}  // namespace guitest

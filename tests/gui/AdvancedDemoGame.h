// The demo's saved games loaded as a player loads them, in a copy of the
// module, with the demo's forms and strings: for the windows' checks on
// what the demo itself holds.
#pragma once

#include <string>

#include "DemoFrontEnd.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "host/DemoHostGame.h"

namespace guitest {

// The save of the name ("Demo", "DemoAdvanced") as the player of the tag
// loads it, with a host over it and the front end's windows.
struct DemoGameWindows : DemoWidgets, orbtest::DemoSavedGame {
    TRenderInfos view;
    TOrbComponentManager* windows = nullptr;

    DemoGameWindows(const std::string& save, const std::string& player)
        : DemoSavedGame(save, player) {
        GlobVar().LocalStringsMask = tmp / "Zyv/Settings/LocalStrings*.csv";
        LoadLocalStrings();
        windows = &MakeDemoFrontEnd(view, 1920, 1080);
    }
    ~DemoGameWindows() { FreeDemoFrontEnd(); }
};

// The advanced demo's saved game.
struct AdvancedDemoGame : DemoGameWindows {
    explicit AdvancedDemoGame(const std::string& player = "KSH")
        : DemoGameWindows("DemoAdvanced", player) {}
};

}  // namespace guitest

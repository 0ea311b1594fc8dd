// The demo module loaded as background hosting loads it (from a copy in a
// temporary folder), with the game object made and the demo scenario's
// text at hand.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "scengen/ScenarioGen.h"
#include "support/ModuleCopy.h"
#include "support/TestSupport.h"

namespace gametest {

class GameWorld : public ::testing::Test {
protected:
    GameWorld() {
        orbtest::CopyModules(tmp.path());
        plat::setFolderOverrides(tmp.path(), tmp / "docs/", tmp / "state/");
        plat::SetCommandLine({"orb"});
        scengen::LoadModule();
        game = GameSim();
    }
    ~GameWorld() override {
        plat::resetFolderOverrides();
        plat::SetCommandLine({});
    }
    // The committed demo scenario's text.
    plat::TStringList demoText() const {
        plat::TStringList t;
        t.LoadFromFile(tmp / "Zyv/Scens/Demo.scn");
        return t;
    }
    // The demo game saved for the Keshan player.
    plat::TStringList demoSave() const {
        plat::TStringList t;
        t.LoadFromFile(tmp / "Zyv/Saves/Demo.hst");
        return t;
    }
    bool load(plat::TStringList text) { return game->UnSerialize(text, "test"); }
    std::string save(TFaction* faction = nullptr) {
        plat::TStringList out;
        game->Serialize(out, faction);
        return out.Text();
    }
    // Log lines at severity 1 and above, as captured.
    std::vector<std::string> problems() { return log.problems(); }

    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    TGameSim* game = nullptr;
};

}  // namespace gametest

// A window check's comparison of a turn resolved in the program's window
// with the same turn hosted in the background: `orb host` run on a fresh
// copy of the module, and the game files both leave compared byte for
// byte. Both sets stay in the screenshots' folder for a person to compare.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/Files.h"
#include "shell/XScreen.h"
#include "support/GameFiles.h"
#include "support/ModuleCopy.h"
#include "support/PlaceProgram.h"
#include "support/TestSupport.h"

namespace xscreen {

// The game files of the demo's saved game (as "Demo/Demo~KSH.trn") once
// `orb host` has resolved its turn in a fresh copy of the module, after
// prepare (when given) has laid on the folder what the window's run had
// (the same options); fails the check when the program does not end well.
inline std::map<std::string, std::string> BackgroundTurnFiles(
    const std::string& game, const std::function<void(const std::string& folder)>& prepare = {}) {
    namespace fs = std::filesystem;
    orbtest::TempDir hosted;
    orbtest::CopyModules(hosted.path());
    orbtest::PlaceProgram(hosted / "orb");
    if (prepare) prepare(hosted.path());
    const pid_t host =
        Spawn({hosted / "orb", "host", game}, {"SDL_AUDIODRIVER=dummy"}, hosted / "host.out");
    EXPECT_GT(host, 0);
    if (host <= 0) return {};
    EXPECT_EQ(WaitExit(host, std::chrono::seconds(120)), 0);
    const fs::path folder = hosted / "Zyv/Saves" / fs::path(game).parent_path();
    return orbtest::GameFilesIn(folder);
}

// Every file of the window's turn equal to the background's, none written
// by one alone; both sets kept as ShotFolder()/name-window and name-host.
inline void ExpectFilesOfBackgroundHosting(const std::map<std::string, std::string>& window,
                                           const std::map<std::string, std::string>& background,
                                           const std::string& name) {
    namespace fs = std::filesystem;
    ASSERT_FALSE(background.empty());
    for (const auto& [kind, files] : {std::pair{"-window", &window}, {"-host", &background}}) {
        const fs::path dir = fs::path(ShotFolder()) / (name + kind);
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const auto& [file, bytes] : *files) plat::writeFile((dir / file).string(), bytes);
    }
    for (const auto& [file, bytes] : background) {
        const auto it = window.find(file);
        if (it == window.end())
            ADD_FAILURE() << file << " was written by `orb host` only";
        else
            EXPECT_TRUE(it->second == bytes) << file << " differs";
    }
    for (const auto& [file, bytes] : window)
        EXPECT_TRUE(background.count(file)) << file << " was written in the window only";
}

}  // namespace xscreen

// The start every window check on a demo game shares: skipped without
// Xvfb, the demo's picture manifest read, a dump folder, the program run on
// the virtual display continuing a game as a person does, and its first
// screen.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "scengen/DemoMedia.h"
#include "shell/FrontEndPictures.h"
#include "shell/ModuleOverlay.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace xscreen {

// What a check of the widget-set windows lays into the program's folder:
// the window's settings, the demo's saved game of the name (a game of its
// Saves folder) as the last played, and the new windows' fixture over the
// module.
inline void PrepareNewWindowsGame(const std::string& folder, const std::string& game) {
    WriteScreenFileOptions(folder);
    SetLastPlayedGame(folder, game);
    std::string why;
    EXPECT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("newwindows"), why))
        << why;
}

class DemoGameWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
        std::string why;
        manifest = orbtest::DemoPictureManifest(why);
        ASSERT_FALSE(manifest.empty()) << why;
    }

    // ContinueLastGame with prepare, then its first screen in shot; false
    // with the reason in run.Why.
    bool Continue(const std::function<void(const std::string& folder)>& prepare) {
        return ContinueLastGame(run, dump.path(), prepare, place) &&
               run.WaitForScreen(shot, std::chrono::seconds(60));
    }
    // The same on the demo's saved game of the name under the screen-file
    // windows (ContinueScreenFileGame).
    bool ContinueScreenFiles(const std::string& game) {
        return ContinueScreenFileGame(run, dump.path(), game, place) &&
               run.WaitForScreen(shot, std::chrono::seconds(60));
    }
    const std::string& folder() const { return dump.path(); }
    // Ctrl+Shift+S, then the order file of the name it wrote (an earlier
    // one removed first, so that the text read is this save's).
    bool SaveOrders(const std::string& orderFile, std::string& text) {
        if (const std::string old = FindProgramFile(run.Folder(), orderFile); !old.empty())
            std::filesystem::remove(old);
        return run.Key(place, place.Width / 2, place.Height - 40, "s", {"Control_L", "Shift_L"}) &&
               ReadSavedOrderFile(run.Folder(), orderFile, text);
    }
    // The flat colour of a manifest picture at a widget's top-left corner
    // (2, 2 inside it).
    bool ShowsPicture(const TShot& s, const TWidgetTree& t, const std::string& widget,
                      const std::string& picture) const {
        const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, picture);
        const TDumpedWidget* w = t.Find(widget);
        return p && !p->Colours.empty() && w &&
               ColoursNear(s.At(place.X + w->X + 2, place.Y + w->Y + 2), p->Colours[0], 8);
    }

    scengen::TPictureManifest manifest;
    orbtest::TempDir dump;
    TWindowRun run;
    TPlace place;
    TShot shot;
};

}  // namespace xscreen

// The strategic war map and its area requirements as a person uses them on
// a virtual display: F7 opens the war map, a press on the first marker
// (the Keshan player's first stack: the player's faction comes first)
// closes it, selects the stack and centres the map on it; F8 opens the
// requirements, where a press on an area sets a decision in its most
// valuable region (its name and date shown).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "shell/DemoGameWindow.h"

namespace {

constexpr const char* wmxGame = "Demo/Demo~KSH.trn";
constexpr int32_t wmxStWarmap = 51, wmxStWMReqs = 52;
// The screenshots are taken as the screen is, never waiting for it to
// hold: the pointer may rest on something whose tooltip comes and goes.
// What is checked comes from the widget tree.
constexpr int64_t wmxAnyShot = 1920 * 1080;

void wmxPrepare(const std::string& folder) {
    xscreen::PrepareNewWindowsGame(folder, wmxGame);
    std::string why;
    EXPECT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("warmap"), why)) << why;
}

class WarmapXvfb : public xscreen::DemoGameWindow {
protected:
    // Taps the ledger key until the tree shows the window open with the
    // widget drawn, and still open half a second later: a key repeated
    // under load toggles it shut again. Three taps at most.
    bool open(const std::string& key, int32_t state, const std::string& widget,
              xscreen::TWidgetTree& tree, int32_t x, int32_t y) {
        const auto shown = [&](const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedWidget* w = t.Find(widget);
            return t.StateActive(state) && w && w->Visible && w->Width > 0;
        };
        for (int32_t tap = 0; tap < 3; ++tap) {
            if (!run.Key(place, x, y, key)) return false;
            if (!xscreen::WaitForTree(run, folder(), tree, shown)) continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (xscreen::RequestWidgetTree(run, folder(), tree) && shown(tree)) return true;
        }
        return false;
    }
};

TEST_F(WarmapXvfb, AMarkerPressedSelectsTheStackAndCentresTheMap) {
    ASSERT_TRUE(Continue(wmxPrepare)) << run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        return t.MapRegions > 0;
    })) << run.Why;
    const int32_t restX = place.Width / 2, restY = place.Height - 40;

    const std::string first = "GUIWarmap.Img1";
    ASSERT_TRUE(open("F7", wmxStWarmap, first, tree, restX, restY))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, wmxAnyShot));
    shot.SavePng(xscreen::ShotFolder() + "/warmap-open.png");

    ASSERT_TRUE(xscreen::PressWidget(
        run, folder(), place, first,
        [](const xscreen::TWidgetTree& t) { return !t.StateActive(wmxStWarmap); }))
        << run.Why;
    // The view moves to the centre of the stack's region: wait until it
    // shows the selected counter within half a region (300 map units) of
    // the window's centre (a stack on the move also has its ghost counter
    // drawn at its destination).
    const auto centred = [&](const xscreen::TWidgetTree& t) {
        const int32_t zoom = std::max(t.Zoom, 1);
        for (const xscreen::TDumpedStack& s : t.Stacks) {
            if (!s.Selected || !s.Own) continue;
            const int32_t dx = s.X + s.Width / 2 - t.ViewWidth / 2,
                          dy = s.Y + s.Height / 2 - t.ViewHeight / 2;
            if (std::abs(dx) * 100 / zoom <= 300 && std::abs(dy) * 100 / zoom <= 300) return true;
        }
        return false;
    };
    const auto where = [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedStack* s = xscreen::SelectedStack(t);
        return "view " + std::to_string(t.ViewX) + "," + std::to_string(t.ViewY) + " of " +
               std::to_string(t.ViewWidth) + "x" + std::to_string(t.ViewHeight) + " zoom " +
               std::to_string(t.Zoom) +
               (s ? ", selected at " + std::to_string(s->X) + "," + std::to_string(s->Y) +
                        (s->Own ? " own" : " foreign")
                  : std::string(", none selected"));
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, centred))
        << run.Why << "; " << xscreen::TreeState(tree) << "; " << where(tree);
    EXPECT_FALSE(tree.Find(first) && tree.Find(first)->Visible);
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, wmxAnyShot));
    shot.SavePng(xscreen::ShotFolder() + "/warmap-jumped.png");

    // F8: the requirements with an area button per qualifying area; the
    // first one pressed shows its details.
    const std::string area = "GUIWMReqs.imgArea0";
    ASSERT_TRUE(open("F8", wmxStWMReqs, area, tree, restX, restY))
        << run.Why << "; " << xscreen::TreeState(tree);
    // The button acts on its release: the press only has to be seen held.
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, area, [](const xscreen::TWidgetTree& t) {
        return t.Buttons & 1;
    })) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         const xscreen::TDumpedWidget* name =
                                             t.Find("GUIWMReqs.lbAreaName");
                                         const xscreen::TDumpedWidget* decision =
                                             t.Find("GUIWMReqs.lbDecNameDuration");
                                         return name && name->Caption.size() > 1 && decision &&
                                                decision->Caption.find(", ") != std::string::npos;
                                     }))
        << run.Why << "; " << xscreen::TreeState(tree);
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, wmxAnyShot));
    shot.SavePng(xscreen::ShotFolder() + "/warmap-reqs.png");
}

}  // namespace

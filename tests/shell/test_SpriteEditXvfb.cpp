// The region sprite editor in the program's window on a virtual display, as
// a designer uses it: the demo game under "FullDebug", "REGIONSPRITE"
// typed into the debug console, the pointer on a settlement of the player,
// its city sprite dragged away: the region's file holds the new "Coo0" (the
// map point under the pointer when the button came up) and the next frame
// draws the sprite there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/Files.h"
#include "shell/DemoGameWindow.h"
#include "shell/ModuleOverlay.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"

namespace {

namespace fs = std::filesystem;

// The "Coo0" line of the region's definition file ("<uid><name>.rgn");
// empty when there is none.
std::string cooZero(const std::string& folder, int32_t region, std::string* file = nullptr) {
    const std::string prefix = std::to_string(region);
    for (const auto& entry : fs::directory_iterator(folder + "Zyv/GameData/Regions")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() ||
            std::isdigit(static_cast<unsigned char>(name[prefix.size()])))
            continue;
        std::string text;
        plat::readFile(entry.path().string(), text);
        if (file) *file = text;
        const size_t at = text.find("Coo0");
        if (at == std::string::npos) return std::string();
        return text.substr(at, text.find_first_of("\r\n", at) - at);
    }
    return std::string();
}

// The log's lines that name the editor or a coordinate.
std::string logLines(const std::string& log) {
    std::string out;
    size_t from = 0;
    while (from < log.size()) {
        size_t end = log.find('\n', from);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(from, end - from);
        if (line.find("Sprite") != std::string::npos || line.find("oordinate") != std::string::npos)
            out += line + "\n";
        from = end + 1;
    }
    return out;
}

const xscreen::TDumpedStructure* citySprite(const xscreen::TWidgetTree& t) {
    for (const xscreen::TDumpedStructure& s : t.Structures)
        if (s.Picture == "Edit_City") return &s;
    return nullptr;
}

class SpriteEditXvfb : public xscreen::DemoGameWindow {};

TEST_F(SpriteEditXvfb, TheCitySpriteDraggedIsWrittenToTheRegionFileAndDrawnThere) {
    ASSERT_TRUE(Continue([](const std::string& folder) {
        xscreen::WriteScreenFileOptions(folder);
        xscreen::SetLastPlayedGame(folder, "Demo/Demo~KSH.trn");
        const std::string options = folder + "Zyv/Settings/General.opt";
        std::string base;
        plat::readFile(options, base);
        plat::writeFile(options, orbtest::MergeOptionText(base, "FullDebug = 1\r\n"));
    })) << run.Why;
    const std::string& dump = folder();
    xscreen::TWidgetTree tree;
    // "R" (the player's next land stack) until a settlement is in view in
    // the map's middle, away from the edges that scroll and the stack
    // window below.
    // No stack counter near it either: a counter over the sprite would take
    // the pointer's pick.
    const xscreen::TWidgetTree* shown = nullptr;
    const auto middle = [&shown](const xscreen::TDumpedStructure& s) {
        const int32_t x = s.X + s.Width / 2, y = s.Y + s.Height / 2;
        for (const xscreen::TDumpedStack& c : shown->Stacks)
            if (std::abs(c.X + c.Width / 2 - x) < 90 && std::abs(c.Y + c.Height / 2 - y) < 90)
                return false;
        return x > 200 && x < 1000 && y > 140 && y < 380;
    };
    ASSERT_TRUE(xscreen::SelectLandStackUntil(
        run, dump, place,
        [&](const xscreen::TWidgetTree& t) {
            shown = &t;
            return std::any_of(t.Structures.begin(), t.Structures.end(), middle);
        },
        tree, 20))
        << run.Why << "; " << xscreen::TreeState(tree);
    shown = &tree;
    const xscreen::TDumpedStructure town =
        *std::find_if(tree.Structures.begin(), tree.Structures.end(), middle);

    // "REGIONSPRITE" in the console, which then goes.
    ASSERT_TRUE(run.Key(place, 40, 40, "apostrophe"));
    xscreen::TPlace console;
    for (int32_t i = 0; i < 600 && !console.Found; ++i) {
        console = run.Window("Console");
        if (!console.Found) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(console.Found) << "the console did not show";
    for (const char c : std::string("regionsprite"))
        ASSERT_TRUE(run.Key(console, 100, 258, std::string(1, c)));
    ASSERT_TRUE(run.Key(console, 100, 258, "Return"));
    ASSERT_TRUE(run.Key(console, 100, 258, "apostrophe"));

    // The pointer on the settlement: the editor's sprites of its region.
    const int32_t tx = town.X + town.Width / 2, ty = town.Y + town.Height / 2;
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + tx, place.Y + ty));
    ASSERT_TRUE(xscreen::WaitForTree(
        run, dump, tree, [](const xscreen::TWidgetTree& t) { return citySprite(t) != nullptr; }))
        << run.Why << "; " << xscreen::TreeState(tree);
    const xscreen::TDumpedStructure before = *citySprite(tree);
    const std::string fileBefore = cooZero(run.Folder(), before.Region);
    ASSERT_FALSE(fileBefore.empty()) << "region " << before.Region << " has no Coo0";
    const int32_t zoom = std::max(tree.Zoom, 1);

    // Dragged 48 pixels right and 24 down from its centre.
    const int32_t fromX = before.X + before.Width / 2, fromY = before.Y + before.Height / 2;
    const int32_t toX = fromX + 48, toY = fromY + 24;
    const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
    // The pointer on the sprite: the map picks it (the region under the
    // pointer stays the sprite's).
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + fromX, place.Y + fromY));
    ASSERT_TRUE(xscreen::WaitForTree(
        run, dump, tree, [&](const xscreen::TWidgetTree& t) { return t.PickedUID == before.UID; }))
        << run.Why << "; town " << town.Region << " at " << town.X << "," << town.Y << "; sprite "
        << before.UID << " of region " << before.Region << " at " << before.X << "," << before.Y
        << "; " << xscreen::TreeState(tree);
    if (!xscreen::DragWith(run, dump, place, fromX, fromY, toX, toY, held)) {
        run.WaitForScreen(shot, std::chrono::seconds(10));
        shot.SavePng(xscreen::ShotFolder() + "/sprite-edit-missed.png");
        FAIL() << run.Why << "; " << xscreen::TreeState(tree) << "; buttons " << tree.Buttons;
    }
    const int32_t mapX = toX * 100 / zoom - tree.ViewX, mapY = toY * 100 / zoom - tree.ViewY;
    std::string file;
    std::string written;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree,
                                     [&](const xscreen::TWidgetTree&) {
                                         written = cooZero(run.Folder(), before.Region, &file);
                                         return written != fileBefore;
                                     }))
        << run.Why << "; " << fileBefore << "; region " << before.Region << " sprite at "
        << before.X << "," << before.Y << " " << before.Width << "x" << before.Height << "; "
        << xscreen::TreeState(tree) << "; sprite work " << logLines(run.MainLog());
    // The key keeps its place in the file; its value is the map point.
    int32_t newX = 0, newY = 0;
    ASSERT_EQ(std::sscanf(written.c_str(), "Coo0 = %d|%d", &newX, &newY), 2) << written;
    EXPECT_EQ(newX, mapX) << written;
    EXPECT_EQ(newY, mapY) << written;
    // The drawn sprite followed: moved by the map points' difference.
    int32_t oldX = 0, oldY = 0;
    ASSERT_EQ(std::sscanf(fileBefore.c_str(), "Coo0 = %d|%d", &oldX, &oldY), 2);
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [&](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedStructure* now = citySprite(t);
        return now && now->X == before.X + (mapX - oldX) * zoom / 100 &&
               now->Y == before.Y + (mapY - oldY) * zoom / 100;
    })) << run.Why;
    // The worked sprite pulses: one grab, no settled screen.
    ASSERT_TRUE(xscreen::GrabRoot(run.Display(), shot));
    shot.SavePng(xscreen::ShotFolder() + "/sprite-edit-dragged.png");
    EXPECT_EQ(run.MainLog().find("[Critical"), std::string::npos);
}

}  // namespace

// The economy lever's list of what may be built, on the older screens, as a
// person uses it on a virtual display: the advanced demo game with a button
// for the lever below the map menu's (tests/fixtures/economylever) and a
// larger structure pool in its copy of the turn file; the button pressed
// twice shows the list, an entry dragged onto one of the player's
// regions orders that structure there, and the order file saved by
// Ctrl+Shift+S holds the construction.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "shell/DemoGameWindow.h"
#include "shell/TurnFileEdit.h"

namespace {

// The advanced demo: its rules give the economy lever its panels and list
// (rulEconomyMode 2), and Keshan may raise watchtowers.
constexpr const char* blxGame = "DemoAdvanced/DemoAdvanced~KSH.trn";
constexpr const char* blxOrderFile = "DemoAdvanced~KSH.ord";
// The lever's button, in any of its looks (normal, under the pointer,
// pressed).
constexpr const char* blxLeverButton = "BtnEcoLever";
constexpr int32_t blxStEconomy = 3;
// The Tarsk Ford, the player's: only a depot stands there and no enemy (the
// steppe has its watchtower, and a Tamari army stands in Yurtfield).
constexpr int32_t blxFord = 7;
// Keshan's structure pool (the faction's text 38, 38 lines below its name)
// allows two watchtowers; the demo's structure definitions all share family
// 0, whose pool (the sum of its definitions') the player's other structures
// already fill. The check's copy of the turn file allows nine.
constexpr const char* blxFaction = "Keshan Horde";
constexpr int32_t blxPoolLine = 38;
constexpr const char* blxDemoPool = "9|2|";
constexpr const char* blxPool = "9|9|";
// A structure a turn or order file holds: its region, UID, definition,
// days left to build and name.
struct TBlxStructure {
    int32_t Region = -1, UID = -1, Def = -1, DaysLeft = 0;
    std::string Name;
};

// The structures of the file's region records, in their order.
std::vector<TBlxStructure> blxStructures(const std::string& text) {
    std::vector<TBlxStructure> out;
    std::vector<std::string> block;
    int32_t region = -1;
    bool inRegion = false, inStructure = false;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        const size_t last = line.find_last_not_of(" \t\r");
        line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
        if (line == "{Region}") {
            inRegion = true;
            region = -1;
        } else if (line == "{/Region}") {
            inRegion = false;
        } else if (inRegion && !inStructure && line.rfind("UID", 0) == 0 &&
                   line.find('=') != std::string::npos) {
            region = std::atoi(line.substr(line.find('=') + 1).c_str());
        } else if (inRegion && line == "{Structure}") {
            inStructure = true;
            block.clear();
        } else if (inStructure && line == "{/Structure}") {
            inStructure = false;
            if (block.size() < 13) continue;
            TBlxStructure s;
            s.Region = region;
            s.UID = std::atoi(block[0].c_str());
            s.Def = std::atoi(block[1].c_str());
            s.DaysLeft = std::atoi(block[3].c_str());
            s.Name = block[12];
            out.push_back(s);
        } else if (inStructure) {
            block.push_back(line);
        }
    }
    return out;
}

std::vector<xscreen::TDumpedElement> blxEntries(const xscreen::TWidgetTree& t) {
    std::vector<xscreen::TDumpedElement> entries;
    for (const xscreen::TDumpedElement& e : t.Elements)
        if (e.Type == "{StructEco}") entries.push_back(e);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.X + 1000 * a.Y < b.X + 1000 * b.Y; });
    return entries;
}

const xscreen::TDumpedPart* blxLever(const xscreen::TWidgetTree& t) {
    for (const xscreen::TDumpedPart& p : t.Parts)
        if (p.Picture.rfind(blxLeverButton, 0) == 0) return &p;
    return nullptr;
}

// What a failed step tells: the tree's state, the entries and the states.
std::string blxState(const xscreen::TWidgetTree& t) {
    std::string out =
        xscreen::TreeState(t) + ", entries " + std::to_string(blxEntries(t).size()) + ", screens";
    for (const xscreen::TDumpedScreen& s : t.Screens) out += " " + s.Name;
    out += ", states";
    for (const int32_t s : t.States) out += " " + std::to_string(s);
    return out;
}

class BuildListXvfb : public xscreen::DemoGameWindow {};

TEST_F(BuildListXvfb, AStructureDraggedOntoTheFordIsOrderedAndSaved) {
    ASSERT_TRUE(Continue([](const std::string& folder) {
        xscreen::WriteScreenFileOptions(folder);
        std::string why;
        EXPECT_TRUE(
            orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("economylever"), why))
            << why;
        xscreen::SetLastPlayedGame(folder, blxGame);
        EXPECT_TRUE(xscreen::ReplaceTurnFileLine(folder + "Zyv/Saves/" + blxGame, blxFaction,
                                                 blxPoolLine, blxDemoPool, blxPool))
            << "no structure pool " << blxDemoPool << " in the copy of " << blxGame;
    })) << run.Why;
    std::string turn;
    ASSERT_TRUE(plat::readFile(run.Folder() + "Zyv/Saves/" + blxGame, turn));
    const std::vector<TBlxStructure> before = blxStructures(turn);
    ASSERT_FALSE(before.empty()) << "no structure in " << blxGame;

    // "R" (the pointer at the window's centre) picks the player's next land
    // stack and brings it into view: on until the ford's middle is in view,
    // above the panels at the foot of the window.
    xscreen::TWidgetTree tree;
    const auto fordInView = [&](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedRegion* ford = t.Region(blxFord);
        if (!ford) return false;
        const int32_t x = ford->X + ford->Width / 2, y = ford->Y + ford->Height / 2;
        return x > 0 && x < place.Width && y > 60 && y < place.Height - 240;
    };
    ASSERT_TRUE(xscreen::SelectLandStackUntil(run, folder(), place, fordInView, tree, 20))
        << "the ford never came into view: " << run.Why << "; " << blxState(tree);

    // A point of the ford where the map lies bare, as its tooltip names it
    // (the military lever shows the regions' tooltips; the economy lever
    // leaves the view where it is).
    const xscreen::TDumpedRegion region = *tree.Region(blxFord);
    xscreen::TWindowPoint target;
    ASSERT_TRUE(xscreen::PointNamingRegion(run, folder(), place, region, tree, target))
        << run.Why << "; " << blxState(tree) << ", tooltip " << tree.Tip.Text;

    // The lever's button: once for the lever, again for its list.
    const auto press = [&](const std::function<bool(const xscreen::TWidgetTree&)>& shown) {
        if (!xscreen::WaitForTree(run, folder(), tree,
                                  [](const xscreen::TWidgetTree& t) { return blxLever(t); }))
            return false;
        const xscreen::TDumpedPart button = *blxLever(tree);
        return xscreen::PressAt(run, folder(), place, button.X + button.Width / 2,
                                button.Y + button.Height / 2,
                                [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }) &&
               xscreen::WaitForTree(run, folder(), tree, shown);
    };
    ASSERT_TRUE(press([](const xscreen::TWidgetTree& t) { return t.StateActive(blxStEconomy); }))
        << run.Why << "; " << blxState(tree);
    const auto listed = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(blxStEconomy) && t.Screen("ECONWIN") && !blxEntries(t).empty();
    };
    ASSERT_TRUE(press(listed)) << run.Why << "; " << blxState(tree);

    // The list settled over the player's land: the first entry's name plate
    // (ECONWIN's StrParam 1 at its Various 1, 60 pixels below the entry's
    // corner) shows its flat colour.
    const auto overOwnLand = [&](const xscreen::TWidgetTree& t) {
        return listed(t) && t.Region(blxFord) != nullptr;
    };
    const scengen::TManifestPicture* plate =
        scengen::FindManifestPicture(manifest, "Interface/Economy/EcoPlate.png");
    ASSERT_TRUE(plate && !plate->Colours.empty());
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, folder(), tree, shot, overOwnLand,
        [&](const xscreen::TShot& s, const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedElement first = blxEntries(t).front();
            return xscreen::ColoursNear(s.At(place.X + first.X + 2, place.Y + first.Y + 62),
                                        plate->Colours[0], 8);
        }))
        << run.Why << "; " << blxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/buildlist-window.png");
    const xscreen::TDumpedScreen window = *tree.Screen("ECONWIN");
    ASSERT_FALSE(target.X >= window.X && target.X < window.X + window.Width &&
                 target.Y >= window.Y && target.Y < window.Y + window.Height)
        << "the economy window covers the ford's point " << target.X << "," << target.Y;

    // The entries dragged there in a few moves, one after another, each
    // followed by Ctrl+Shift+S, until the order file holds a construction
    // there that the turn file did not (a region may refuse a structure:
    // nothing is ordered then).
    ASSERT_TRUE(xscreen::FindProgramFile(run.Folder(), blxOrderFile).empty());
    const std::vector<xscreen::TDumpedElement> entries = blxEntries(tree);
    std::vector<TBlxStructure> ordered;
    for (size_t i = 0; i < entries.size() && ordered.empty(); ++i) {
        const xscreen::TDumpedElement& entry = entries[i];
        const int32_t x = entry.X + entry.Width / 2, y = entry.Y + entry.Height / 3;
        std::vector<xscreen::TWindowPoint> path;
        for (int32_t k = 0; k <= 6; ++k)
            path.push_back({x + (target.X - x) * k / 6, y + (target.Y - y) * k / 6});
        ASSERT_TRUE(xscreen::DragThrough(
            run, folder(), place, path,
            [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; }))
            << run.Why << "; " << blxState(tree);
        if (const std::string old = xscreen::FindProgramFile(run.Folder(), blxOrderFile);
            !old.empty())
            std::filesystem::remove(old);
        ASSERT_TRUE(
            run.Key(place, place.Width / 2, place.Height / 2, "s", {"Control_L", "Shift_L"}));
        std::string text;
        ASSERT_TRUE(xscreen::ReadSavedOrderFile(run.Folder(), blxOrderFile, text))
            << "no order file of the player";
        for (const TBlxStructure& s : blxStructures(text))
            if (std::none_of(before.begin(), before.end(),
                             [&](const TBlxStructure& b) { return b.UID == s.UID; }))
                ordered.push_back(s);
    }
    ASSERT_EQ(ordered.size(), 1u) << "the region took none of the " << entries.size()
                                  << " entries; " << blxState(tree);
    EXPECT_EQ(ordered[0].Region, region.Index);
    EXPECT_GT(ordered[0].DaysLeft, 0) << ordered[0].Name << " is not under construction";
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, 20000)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/buildlist-ordered.png");

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace

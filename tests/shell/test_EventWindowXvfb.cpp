// The demo game's dispatch on the older screens as a person opens it on a
// virtual display: the message strip at the foot of the map lists the
// Keshan player's one dispatch of the turn ("The clans gather at
// Clanhold"); a press on its line chooses it, a second press opens the
// dispatch window over the map with the dispatch's picture, date and text.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "shell/DemoGameWindow.h"
#include "shell/TurnFileEdit.h"

namespace {

constexpr const char* evxGame = "Demo/Demo~KSH.trn";
// The dispatch window's interface state.
constexpr int32_t evxStEvtWindow = 15;
// The dispatch's picture stands at the window's Various 6
// (FrontEnd/EventWindow.fte).
constexpr int32_t evxPictureX = 20, evxPictureY = 40;
// The dispatch names "evt_Storm.png" of the module's Events folder, which
// the picture catalogue (the Graphics folder) does not hold; the check's
// copy of the turn file names a catalogued landscape picture instead.
constexpr const char* evxTitle = "The clans gather at Clanhold";
constexpr const char* evxDemoPicture = "evt_Storm.png";
constexpr const char* evxPicture = "EvtIllus_Large.png";

std::vector<xscreen::TDumpedElement> evxLines(const xscreen::TWidgetTree& t) {
    std::vector<xscreen::TDumpedElement> lines;
    for (const xscreen::TDumpedElement& e : t.Elements)
        if (e.Type == "{Message}") lines.push_back(e);
    return lines;
}

// What a failed step tells: the tree's state, the dispatch lines, the
// screens drawn and the states.
std::string evxState(const xscreen::TWidgetTree& t) {
    std::string out =
        xscreen::TreeState(t) + ", lines " + std::to_string(evxLines(t).size()) + ", screens";
    for (const xscreen::TDumpedScreen& s : t.Screens) out += " " + s.Name;
    out += ", states";
    for (const int32_t s : t.States) out += " " + std::to_string(s);
    return out;
}

class EventWindowXvfb : public xscreen::DemoGameWindow {};

TEST_F(EventWindowXvfb, TheDispatchOfTheMessageStripOpensItsWindow) {
    ASSERT_TRUE(Continue([](const std::string& folder) {
        xscreen::WriteScreenFileOptions(folder);
        xscreen::SetLastPlayedGame(folder, evxGame);
        EXPECT_TRUE(xscreen::ReplaceTurnFileLine(folder + "Zyv/Saves/" + evxGame, evxTitle, 2,
                                                 evxDemoPicture, evxPicture))
            << "no dispatch naming " << evxDemoPicture << " in the copy of " << evxGame;
    })) << run.Why;

    // The strip lists the one dispatch of the turn.
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return t.Screen("MESSAGES") && evxLines(t).size() == 1;
                                     }))
        << run.Why << "; " << evxState(tree);
    ASSERT_FALSE(tree.StateActive(evxStEvtWindow));

    // A first press chooses the line, a second opens it (each held until
    // the program shows the button down).
    const xscreen::TDumpedElement line = evxLines(tree).front();
    const int32_t x = line.X + line.Width / 2, y = line.Y + line.Height / 2;
    const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
    ASSERT_TRUE(xscreen::PressAt(run, folder(), place, x, y, held)) << run.Why;
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60)))
        << run.Why;
    EXPECT_FALSE(tree.StateActive(evxStEvtWindow)) << "one press opened the dispatch";
    ASSERT_TRUE(xscreen::PressAt(run, folder(), place, x, y, held)) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return t.StateActive(evxStEvtWindow) &&
                                                t.Screen("EVENTWINDOW");
                                     }))
        << run.Why << "; " << evxState(tree);

    // The dispatch's own picture shows its flat colour at its corner.
    const scengen::TManifestPicture* picture =
        scengen::FindManifestPicture(manifest, std::string("Interface/Events/") + evxPicture);
    ASSERT_TRUE(picture && !picture->Colours.empty());
    const xscreen::TDumpedScreen window = *tree.Screen("EVENTWINDOW");
    const int32_t px = place.X + window.X + evxPictureX + 2;
    const int32_t py = place.Y + window.Y + evxPictureY + 2;
    ASSERT_TRUE(run.WaitForScreen(
        shot, std::chrono::seconds(60),
        [&](const xscreen::TShot& s) {
            return xscreen::ColoursNear(s.At(px, py), picture->Colours[0], 8);
        },
        20000))
        << run.Why << "; the picture shows " << std::hex << shot.At(px, py);
    shot.SavePng(xscreen::ShotFolder() + "/eventwindow-dispatch.png");

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

}  // namespace

// The stack panel and the inspector of the widget set as a person uses them
// on a virtual display: a stack selected on the map opens both over their
// backgrounds, a unit's plate pressed shows that unit in the inspector, and
// the posture row opened and its defensive choice taken sets the stack's
// posture.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "scengen/DemoMedia.h"
#include "shell/FrontEndPictures.h"
#include "shell/ModuleOverlay.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* gspGame = "Demo/Demo~KSH.trn";
constexpr const char* gspHousehold = "Khan's Household";
// The panel's and the inspector's interface states.
constexpr int32_t gspStPanel = 81, gspStInspector = 82;

std::string gspShotFolder() {
    const fs::path dir = fs::path(orbtest::OrbProgram()).parent_path() / "window-xvfb";
    fs::create_directories(dir);
    return dir.string();
}

// The new windows' fixture, and the new message windows on: a stack
// selected while a lever shows enters the panel's state only with them.
void gspPrepare(const std::string& folder) {
    xscreen::WriteScreenFileOptions(folder);
    xscreen::SetLastPlayedGame(folder, gspGame);
    std::string why;
    EXPECT_TRUE(orbtest::LayModuleOverlay(folder + "Zyv", orbtest::fixture("newwindows"), why))
        << why;
    const std::string options = folder + "Zyv/Settings/General.opt";
    std::string base;
    EXPECT_TRUE(plat::readFile(options, base)) << options;
    EXPECT_TRUE(plat::writeFileAtomic(
        options, orbtest::MergeOptionText(base, "inoUseNewMsgWindows = 1\r\n")));
}

bool gspNear(uint32_t a, uint32_t b, int32_t tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t d = int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance) return false;
    }
    return true;
}

std::string gspCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

bool gspInside(const xscreen::TDumpedWidget& w, int32_t x, int32_t y) {
    return x >= w.X && y >= w.Y && x < w.X + w.Width && y < w.Y + w.Height;
}

// A point of the form's background that none of its visible widgets
// covers, inside its rim.
bool gspBareBackground(const xscreen::TWidgetTree& t, const xscreen::TDumpedWidget& form,
                       int32_t& x, int32_t& y) {
    const std::string prefix = form.Name + ".";
    for (y = form.Y + 4; y < form.Y + form.Height - 4; y += 3)
        for (x = form.X + 4; x < form.X + form.Width - 4; x += 3) {
            bool covered = false;
            for (const xscreen::TDumpedWidget& w : t.Widgets)
                covered = covered || (w.Visible && w.Name.rfind(prefix, 0) == 0 && w.Width > 0 &&
                                      gspInside(w, x, y));
            if (!covered) return true;
        }
    return false;
}

bool gspOpen(const xscreen::TWidgetTree& t) {
    const xscreen::TDumpedWidget* panel = t.Find("GUIStackPanel");
    const xscreen::TDumpedWidget* inspector = t.Find("GUIInspector");
    return t.StateActive(gspStPanel) && t.StateActive(gspStInspector) && panel && panel->Visible &&
           inspector && inspector->Visible;
}

// The tooltip shown while the pointer rests on the widget, once it names
// the text. The pointer first rests on the panel's bare background until
// no tip names the text, so a tip left from the choice pressed before
// (whose hint names the same posture) cannot pass.
bool gspHintOf(xscreen::TWindowRun& run, const std::string& folder, const xscreen::TPlace& place,
               const std::string& widget, const std::string& text, xscreen::TWidgetTree& tree) {
    const auto names = [&](const xscreen::TWidgetTree& t) {
        return t.Tip.Shown && t.Tip.Text.find(text) != std::string::npos;
    };
    const xscreen::TDumpedWidget* panel = tree.Find("GUIStackPanel");
    int32_t bx = 0, by = 0;
    if (!panel || !gspBareBackground(tree, *panel, bx, by)) return false;
    if (!xscreen::PointerTo(run.Display(), place.X + bx, place.Y + by)) return false;
    if (!xscreen::WaitForTree(run, folder, tree, [&](const xscreen::TWidgetTree& t) {
            return t.CursorX == bx && t.CursorY == by && !names(t);
        }))
        return false;
    const xscreen::TDumpedWidget* w = tree.Find(widget);
    if (!w) return false;
    const int32_t x = w->X + w->Width / 2, y = w->Y + w->Height / 2;
    if (!xscreen::PointerTo(run.Display(), place.X + x, place.Y + y)) return false;
    return xscreen::WaitForTree(run, folder, tree, [&](const xscreen::TWidgetTree& t) {
        return t.CursorX == x && t.CursorY == y && names(t);
    });
}

TEST(GUIStackPanelXvfb, AStackSelectedOpensThePanelAPlateShowsItsUnitAndThePostureIsChosen) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    std::string why;
    const scengen::TPictureManifest manifest = orbtest::DemoPictureManifest(why);
    ASSERT_FALSE(manifest.empty()) << why;
    orbtest::TempDir dump;
    xscreen::TWindowRun run;
    xscreen::TPlace place;
    ASSERT_TRUE(xscreen::ContinueLastGame(run, dump.path(), gspPrepare, place)) << run.Why;
    xscreen::TShot shot;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;

    // "R" selects the player's next land stack: on to the household.
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::SelectLandStackNamed(run, dump.path(), place, gspHousehold, tree))
        << run.Why;

    // The panel and the inspector open on it, the inspector on the whole
    // stack, each over its background.
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(
        run, dump.path(), tree, shot,
        [](const xscreen::TWidgetTree& t) {
            return gspOpen(t) && gspCaption(t, "GUIInspector.lbTitle1") == gspHousehold;
        }))
        << run.Why << " (inspector title: " << gspCaption(tree, "GUIInspector.lbTitle1") << ")";
    shot.SavePng(gspShotFolder() + "/guistackpanel-open.png");
    for (const auto& [form, picture] :
         {std::pair<std::string, std::string>{"GUIStackPanel",
                                              "Interface/StackPanel/StackPanelBack.png"},
          {"GUIInspector", "Interface/StackPanel/Inspector_Back.png"}}) {
        const scengen::TManifestPicture* back = scengen::FindManifestPicture(manifest, picture);
        ASSERT_NE(back, nullptr) << picture;
        ASSERT_FALSE(back->Colours.empty()) << picture;
        const xscreen::TDumpedWidget* w = tree.Find(form);
        ASSERT_NE(w, nullptr) << form;
        int32_t x = 0, y = 0;
        ASSERT_TRUE(gspBareBackground(tree, *w, x, y)) << form << " is covered everywhere";
        EXPECT_TRUE(gspNear(shot.At(place.X + x, place.Y + y), back->Colours[0], 8))
            << form << " at " << x << "," << y << " shows " << std::hex
            << shot.At(place.X + x, place.Y + y);
    }

    // The second unit's plate pressed: the inspector shows that unit.
    const std::string plateName = gspCaption(tree, "GUIStackPanel.lbUnit1");
    ASSERT_FALSE(plateName.empty());
    ASSERT_NE(plateName, " ") << "the household's second plate is empty";
    ASSERT_TRUE(xscreen::PressWidget(run, dump.path(), place, "GUIStackPanel.btnUnit1", nullptr))
        << run.Why;
    const auto unitShown = [&](const xscreen::TWidgetTree& t) {
        const std::string title = gspCaption(t, "GUIInspector.lbTitle1");
        return gspOpen(t) && !title.empty() && title != gspHousehold;
    };
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, dump.path(), tree, shot, unitShown))
        << run.Why << " (inspector title: " << gspCaption(tree, "GUIInspector.lbTitle1") << ")";
    shot.SavePng(gspShotFolder() + "/guistackpanel-unit.png");
    std::string plate = plateName;
    if (plate.size() > 2 && plate.compare(plate.size() - 2, 2, " +") == 0)
        plate.resize(plate.size() - 2);
    EXPECT_EQ(gspCaption(tree, "GUIInspector.lbTitle1").rfind(plate, 0), 0u)
        << "plate " << plateName << ", inspector " << gspCaption(tree, "GUIInspector.lbTitle1");

    // The household stands defensive: its posture button says so. The
    // posture row opened from that button and passive chosen in it, then
    // defensive again: the button tells each new posture.
    ASSERT_TRUE(
        gspHintOf(run, dump.path(), place, "GUIStackPanel.btnStackPosture", "Defensive", tree))
        << run.Why << " (tip: " << tree.Tip.Text << ")";
    for (const auto& [choice, posture] :
         {std::pair<std::string, std::string>{"3", "Passive"}, {"2", "Defensive"}}) {
        ASSERT_TRUE(
            xscreen::PressWidget(run, dump.path(), place, "GUIStackPanel.btnStackPosture", nullptr))
            << run.Why;
        ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, dump.path(), tree, shot, gspOpen)) << run.Why;
        shot.SavePng(gspShotFolder() + "/guistackpanel-postures-" + choice + ".png");
        ASSERT_TRUE(xscreen::PressWidget(run, dump.path(), place,
                                         "GUIStackPanel.btnSubPosture" + choice, nullptr))
            << run.Why;
        EXPECT_TRUE(
            gspHintOf(run, dump.path(), place, "GUIStackPanel.btnStackPosture", posture, tree))
            << posture << ": " << run.Why << " (tip: " << tree.Tip.Text << ")";
    }

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

}  // namespace

// The stack panel and the inspector of the widget set as a person uses them
// on a virtual display: a stack selected on the map opens both over their
// backgrounds, a unit's plate pressed shows that unit in the inspector, the
// posture row opened and its defensive choice taken sets the stack's
// posture, an order given from a category stands in the saved order file,
// a plate dragged onto a neighbouring region marches off as a new stack,
// and the inspector's header of the demo's GHQ stack names its wings.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "scengen/DemoMedia.h"
#include "shell/DemoGameWindow.h"
#include "shell/FrontEndPictures.h"
#include "shell/ModuleOverlay.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* gspGame = "Demo/Demo~KSH.trn";
constexpr const char* gspHousehold = "Khan's Household";
// The demo's GHQ stack, with the "Left Wing" and "Right Wing" HQ stacks.
constexpr const char* gspHost = "Khagan's Host";
// The household stands in the Tarsk Steppe; Ashmere lies beside it.
constexpr int32_t gspNeighbour = 2;
// The panel's and the inspector's interface states.
constexpr int32_t gspStPanel = 81, gspStInspector = 82;

// The new windows' fixture, and the new message windows on: a stack
// selected while a lever shows enters the panel's state only with them.
void gspPrepare(const std::string& folder) {
    xscreen::PrepareNewWindowsGame(folder, gspGame);
    const std::string options = folder + "Zyv/Settings/General.opt";
    std::string base;
    EXPECT_TRUE(plat::readFile(options, base)) << options;
    EXPECT_TRUE(plat::writeFileAtomic(
        options, orbtest::MergeOptionText(base, "inoUseNewMsgWindows = 1\r\n")));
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

// The special orders of the named group as the order file holds them: a
// group's texts follow its integers, and its orders come three lines after
// its name. "?" when the file holds no group of that name.
std::string gspSavedOrders(const std::string& file, const std::string& name) {
    std::string text;
    if (!plat::readFile(file, text)) return "?";
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        const size_t first = line.find_first_not_of(" \t\r");
        const size_t last = line.find_last_not_of(" \t\r");
        lines.push_back(first == std::string::npos ? std::string()
                                                   : line.substr(first, last - first + 1));
    }
    for (size_t i = 0; i + 3 < lines.size(); ++i)
        if (lines[i] == name) return lines[i + 3];
    return "?";
}

// Ctrl+Shift+S over the point, as a player saves the orders; waits until
// the order file is written anew.
bool gspSaveOrders(xscreen::TWindowRun& run, const xscreen::TPlace& place, int32_t x, int32_t y,
                   const std::string& file) {
    std::error_code ec;
    const auto before = fs::last_write_time(file, ec);
    if (!run.Key(place, x, y, "s", {"Control_L", "Shift_L"})) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        const auto now = fs::last_write_time(file, ec);
        if (!ec && now != before) {
            // Written through a sibling and a rename: whole once it is there.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    run.Why = "the order file was not written: " + file;
    return false;
}

// The points of the region's box where the map lies bare: no visible
// widget, screen-file window or its buttons, stack counter or structure
// over them (a drop there is a drop on the map, not on a stack or a
// window), in the order they are tried. The box is not the region's
// shape: the caller checks by the tooltip which region a point is in.
std::vector<xscreen::TWindowPoint> gspBareRegionPoints(const xscreen::TWidgetTree& t,
                                                       const xscreen::TDumpedRegion& r,
                                                       const xscreen::TPlace& place) {
    const auto covers = [](int32_t px, int32_t py, int32_t x0, int32_t y0, int32_t w, int32_t h) {
        return px >= x0 && py >= y0 && px < x0 + w && py < y0 + h;
    };
    std::vector<xscreen::TWindowPoint> points;
    for (int32_t i = 4; i >= 1; --i)
        for (int32_t j = 1; j < 8; ++j)
            for (const int32_t side : {1, -1}) {
                const int32_t x = r.X + r.Width / 2 + side * r.Width * (4 - i) / 8;
                const int32_t y = r.Y + r.Height * j / 8;
                // Away from the window's rim, where the pointer scrolls the map.
                if (x < 60 || y < 80 || x >= place.Width - 60 || y >= place.Height - 60) continue;
                bool covered = false;
                // A widget of a window not shown (its state off) covers nothing.
                for (const xscreen::TDumpedWidget& w : t.Widgets)
                    covered =
                        covered || (w.Visible && w.Active && w.Width > 0 &&
                                    covers(x, y, w.X - 4, w.Y - 4, w.Width + 8, w.Height + 8));
                for (const auto& sc : t.Screens)
                    covered = covered || (sc.Width > 0 && covers(x, y, sc.X - 4, sc.Y - 4,
                                                                 sc.Width + 8, sc.Height + 8));
                for (const auto& pt : t.Parts)
                    covered = covered || covers(x, y, pt.X, pt.Y, pt.Width, pt.Height);
                for (const xscreen::TDumpedStack& s : t.Stacks)
                    covered =
                        covered || covers(x, y, s.X - 8, s.Y - 8, s.Width + 16, s.Height + 16);
                for (const xscreen::TDumpedStructure& s : t.Structures)
                    covered =
                        covered || covers(x, y, s.X - 8, s.Y - 8, s.Width + 16, s.Height + 16);
                if (!covered) points.push_back({x, y});
            }
    return points;
}

class GUIStackPanelXvfb : public xscreen::DemoGameWindow {};

TEST_F(GUIStackPanelXvfb, ThePanelOnAStackShowsItsUnitsAndTakesPostureOrderAndDrag) {
    std::string folder;
    ASSERT_TRUE(Continue([&folder](const std::string& f) {
        folder = f;
        gspPrepare(f);
    })) << run.Why;
    // The player's orders, as Ctrl+Shift+S saves them beside the turn file.
    const std::string orderFile = folder + "Zyv/Saves/Demo/Demo~KSH.ord";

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
    shot.SavePng(xscreen::ShotFolder() + "/guistackpanel-open.png");
    for (const auto& [form, picture] :
         {std::pair<std::string, std::string>{"GUIStackPanel",
                                              "Interface/StackPanel/StackPanelBack_Compact.png"},
          {"GUIInspector", "Interface/StackPanel/Inspector_Back.png"}}) {
        const scengen::TManifestPicture* back = scengen::FindManifestPicture(manifest, picture);
        ASSERT_NE(back, nullptr) << picture;
        ASSERT_FALSE(back->Colours.empty()) << picture;
        const xscreen::TDumpedWidget* w = tree.Find(form);
        ASSERT_NE(w, nullptr) << form;
        int32_t x = 0, y = 0;
        ASSERT_TRUE(gspBareBackground(tree, *w, x, y)) << form << " is covered everywhere";
        EXPECT_TRUE(xscreen::ColoursNear(shot.At(place.X + x, place.Y + y), back->Colours[0], 8))
            << form << " at " << x << "," << y << " shows " << std::hex
            << shot.At(place.X + x, place.Y + y);
    }

    // At 1280 pixels the panel (its compact form) stands between the
    // bottom-left bar and the inspector.
    {
        const xscreen::TDumpedWidget* panel = tree.Find("GUIStackPanel");
        const xscreen::TDumpedWidget* inspector = tree.Find("GUIInspector");
        const xscreen::TDumpedWidget* bar = tree.Find("GUIBottomLeft");
        ASSERT_TRUE(panel && inspector);
        EXPECT_LE(panel->X + panel->Width, inspector->X);
        if (bar && bar->Visible) {
            EXPECT_LE(bar->X + bar->Width, panel->X);
        }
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
    shot.SavePng(xscreen::ShotFolder() + "/guistackpanel-unit.png");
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
        // The open row's shot is for a person (the selected tab pulses).
        ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, gspOpen)) << run.Why;
        if (run.WaitForScreen(shot, std::chrono::seconds(60)))
            shot.SavePng(xscreen::ShotFolder() + "/guistackpanel-postures-" + choice + ".png");
        ASSERT_TRUE(xscreen::PressWidget(run, dump.path(), place,
                                         "GUIStackPanel.btnSubPosture" + choice, nullptr))
            << run.Why;
        EXPECT_TRUE(
            gspHintOf(run, dump.path(), place, "GUIStackPanel.btnStackPosture", posture, tree))
            << posture << ": " << run.Why << " (tip: " << tree.Tip.Text << ")";
    }

    // An order from the combat category: the category opens the row, and
    // its orders are pressed in turn until one is taken (a press on an
    // order the stack cannot take now does nothing); the order file then
    // holds it beside the household's earlier orders.
    int32_t bx = 0, by = 0;
    {
        const xscreen::TDumpedWidget* panel = tree.Find("GUIStackPanel");
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(gspBareBackground(tree, *panel, bx, by));
    }
    ASSERT_TRUE(gspSaveOrders(run, place, bx, by, orderFile)) << run.Why;
    const std::string ordersBefore = gspSavedOrders(orderFile, gspHousehold);
    ASSERT_NE(ordersBefore, "?") << orderFile;
    ASSERT_TRUE(
        xscreen::PressWidget(run, dump.path(), place, "GUIStackPanel.btnStackActionCbt", nullptr))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* first = t.Find("GUIStackPanel.btnOrder0");
        return gspOpen(t) && first && first->Visible;
    })) << run.Why;
    std::string ordersAfter = ordersBefore;
    for (int32_t i = 0; i < 8 && ordersAfter == ordersBefore; ++i) {
        const std::string order = "GUIStackPanel.btnOrder" + std::to_string(i);
        const xscreen::TDumpedWidget* w = tree.Find(order);
        if (!w || !w->Visible) break;
        ASSERT_TRUE(xscreen::PressWidget(run, dump.path(), place, order, nullptr)) << run.Why;
        ASSERT_TRUE(gspSaveOrders(run, place, bx, by, orderFile)) << run.Why;
        ordersAfter = gspSavedOrders(orderFile, gspHousehold);
        // Kept for a person to look at, not compared: the given order's
        // frame and the selected tab pulse, so no two shots need agree.
        if (ordersAfter != ordersBefore && run.WaitForScreen(shot, std::chrono::seconds(60)))
            shot.SavePng(xscreen::ShotFolder() + "/guistackpanel-order.png");
    }
    EXPECT_NE(ordersAfter, ordersBefore) << "no order of the combat row was taken";

    // The selected unit's plate dragged onto the neighbouring region: the
    // unit leaves the household as a new stack, selected and marching there,
    // as the panel's title tells.
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, [](const xscreen::TWidgetTree& t) {
        return gspOpen(t) && t.Region(gspNeighbour) != nullptr;
    })) << run.Why;
    const std::string neighbour = tree.Region(gspNeighbour)->Name;
    // A bare point that the region's tooltip names.
    int32_t tx = -1, ty = -1;
    const xscreen::TDumpedRegion region = *tree.Region(gspNeighbour);
    for (const xscreen::TWindowPoint& p : gspBareRegionPoints(tree, region, place)) {
        ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + p.X, place.Y + p.Y));
        ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree,
                                         [&](const xscreen::TWidgetTree& t) {
                                             return t.CursorX == p.X && t.CursorY == p.Y &&
                                                    t.Tip.Shown;
                                         }))
            << run.Why << " (no tooltip at " << p.X << "," << p.Y << ")";
        if (tree.Tip.Text.find(neighbour) != std::string::npos) {
            tx = p.X;
            ty = p.Y;
            break;
        }
    }
    ASSERT_GE(tx, 0) << neighbour << " shows no bare point that its tooltip names";
    const xscreen::TDumpedWidget* dragged = tree.Find("GUIStackPanel.btnUnit1");
    ASSERT_NE(dragged, nullptr);
    const int32_t px = dragged->X + dragged->Width / 2, py = dragged->Y + dragged->Height / 2;
    // Six even steps from the plate to the point, each awaited in the tree.
    std::vector<xscreen::TWindowPoint> path;
    for (int32_t k = 0; k <= 6; ++k)
        path.push_back({px + (tx - px) * k / 6, py + (ty - py) * k / 6});
    ASSERT_TRUE(
        xscreen::DragThrough(run, dump.path(), place, path,
                             [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; }))
        << run.Why;
    const auto marching = [&](const xscreen::TWidgetTree& t) {
        return gspOpen(t) && gspCaption(t, "GUIStackPanel.lbArmyTitle").find(" > " + neighbour) !=
                                 std::string::npos;
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, marching))
        << run.Why << " (title: " << gspCaption(tree, "GUIStackPanel.lbArmyTitle")
        << ", status: " << tree.Status << ")";
    if (run.WaitForScreen(shot, std::chrono::seconds(60)))
        shot.SavePng(xscreen::ShotFolder() + "/guistackpanel-dragged.png");
    EXPECT_EQ(gspCaption(tree, "GUIStackPanel.lbArmyTitle").find(gspHousehold), std::string::npos);

    // The demo's GHQ stack: the inspector's army header names in its hint
    // the two wings attached to it.
    ASSERT_TRUE(xscreen::SelectLandStackNamed(run, dump.path(), place, gspHost, tree)) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* header = t.Find("GUIInspector.imgHeader");
        return gspOpen(t) && gspCaption(t, "GUIInspector.lbTitle1") == gspHost && header &&
               header->Visible;
    })) << run.Why;
    ASSERT_TRUE(gspHintOf(run, dump.path(), place, "GUIInspector.imgHeader", "Left Wing", tree))
        << run.Why << " (tip: " << tree.Tip.Text << ")";
    EXPECT_NE(tree.Tip.Text.find("Right Wing"), std::string::npos) << tree.Tip.Text;

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(120)), 0);
}

}  // namespace

// The demo game's stack window on the screen files as a person uses it on a
// virtual display: a stack chosen on the map opens the window over its
// backdrop, a unit picked in it fills the detail window, two units picked
// and dragged onto a neighbouring region march off as a new stack, a
// special order is given by its button, and the saved order file holds
// that stack with its order.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scengen/DemoMedia.h"
#include "shell/DemoGameWindow.h"
#include "shell/FrontEndPictures.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* spxGame = "Demo/Demo~KSH.trn";
constexpr const char* spxHousehold = "Khan's Household";
// The Tarsk Steppe, where the household stands, and Ashmere beside it.
constexpr int32_t spxSteppe = 1;
constexpr const char* spxNeighbour = "Ashmere";
constexpr int32_t spxNeighbourIndex = 2;

// The window as the tree shows it, for a person to look at: once the tree
// meets the condition, the screen is taken and kept under the name in the
// build folder. Nothing is compared on it: a selected stack's counter
// pulses, so the whole screen may never hold still under a slow build.
bool spxKeepShot(xscreen::TWindowRun& run, const std::string& folder, xscreen::TWidgetTree& tree,
                 const std::function<bool(const xscreen::TWidgetTree&)>& condition,
                 const std::string& name) {
    xscreen::TShot shot;
    if (!xscreen::WaitForTree(run, folder, tree, condition)) return false;
    if (!xscreen::GrabRoot(run.Display(), shot)) return run.Why = "no screenshot", false;
    shot.SavePng(xscreen::ShotFolder() + "/" + name);
    return true;
}

// Two screenshots half a second apart that agree around the point (x, y
// of the window): what the screen shows there has settled; the later one
// in shot. 60 s at most.
bool spxSteadyAt(xscreen::TWindowRun& run, const xscreen::TPlace& place, int32_t x, int32_t y,
                 xscreen::TShot& shot) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    xscreen::TShot before;
    while (std::chrono::steady_clock::now() < until) {
        if (!xscreen::GrabRoot(run.Display(), before)) return run.Why = "no screenshot", false;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (!xscreen::GrabRoot(run.Display(), shot)) return run.Why = "no screenshot", false;
        bool same = true;
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                same = same && before.At(place.X + x + dx, place.Y + y + dy) ==
                                   shot.At(place.X + x + dx, place.Y + y + dy);
        if (same) return true;
    }
    run.Why = "the screen never settled at " + std::to_string(x) + "," + std::to_string(y);
    return false;
}

// The unit entries of the stack window, in the stack's order (units are
// numbered as they were raised).
std::vector<xscreen::TDumpedElement> spxEntries(const xscreen::TWidgetTree& t) {
    std::vector<xscreen::TDumpedElement> entries;
    for (const xscreen::TDumpedElement& e : t.Elements)
        if (e.Type == "{Unit}") entries.push_back(e);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.UID < b.UID; });
    return entries;
}

int32_t spxCount(const xscreen::TWidgetTree& t, const std::string& type) {
    return static_cast<int32_t>(std::count_if(t.Elements.begin(), t.Elements.end(),
                                              [&](const auto& e) { return e.Type == type; }));
}

bool spxCovers(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height) {
    return x >= left && y >= top && x < left + width && y < top + height;
}

// A point of the window's backdrop that nothing drawn on it covers: its
// field, inside the rim.
bool spxBareBackdrop(const xscreen::TWidgetTree& t, const xscreen::TDumpedScreen& sc, int32_t& x,
                     int32_t& y) {
    for (y = sc.Y + sc.Height - 3; y > sc.Y + sc.Height / 4; y -= 3)
        for (x = sc.X + 3; x < sc.X + sc.Width - 3; x += 3) {
            bool covered = false;
            for (const auto& e : t.Elements)
                covered = covered || spxCovers(x, y, e.X, e.Y, e.Width, e.Height);
            for (const auto& p : t.Parts)
                covered = covered || spxCovers(x, y, p.X, p.Y, p.Width, p.Height);
            for (const auto& o : t.Screens)
                covered =
                    covered || (o.UID != sc.UID && spxCovers(x, y, o.X, o.Y, o.Width, o.Height));
            if (!covered) return true;
        }
    return false;
}

// The special orders a land stack's button gives as a standing order (its
// picture's base and the order's number), in the order tried.
struct TSpxOrder {
    const char* Picture;
    int32_t Order;
};
constexpr TSpxOrder spxOrders[] = {
    {"SO_Evade", 29}, {"SO_ForceMarch", 7}, {"SO_SynchMove", 13}, {"SO_Ambush", 8}};

// A picture's name without its extension.
std::string spxBase(const std::string& picture) {
    return picture.substr(0, picture.rfind('.'));
}

// The button of the order in the tree, in the state whose suffix is given
// ("" offered, "_ON" given); none when the window does not show it so.
const xscreen::TDumpedPart* spxOrderButton(const xscreen::TWidgetTree& t, const char* picture,
                                           const std::string& suffix) {
    for (const xscreen::TDumpedPart& p : t.Parts)
        if (spxBase(p.Picture) == std::string(picture) + suffix) return &p;
    return nullptr;
}

// What a failed step tells: the status line, the thing under the pointer,
// the selected stack, the entries and the window's buttons.
std::string spxState(const xscreen::TWidgetTree& t) {
    std::string out = xscreen::TreeState(t);
    out += ", entries " + std::to_string(spxEntries(t).size()) + ", buttons";
    for (const xscreen::TDumpedPart& p : t.Parts) out += " " + p.Picture;
    return out;
}

bool spxListHolds(const std::string& list, int32_t order) {
    return ("|" + list).find("|" + std::to_string(order) + "|") != std::string::npos;
}

class StackPanelXvfb : public xscreen::DemoGameWindow {};

TEST_F(StackPanelXvfb, AStacksWindowPicksUnitsThatMarchOffAsANewStackAndItsOrdersAreSaved) {
    ASSERT_TRUE(ContinueScreenFiles(spxGame)) << run.Why;

    // "R" selects the player's next land stack: on to the household.
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::SelectLandStackNamed(run, dump.path(), place, spxHousehold, tree))
        << run.Why;

    // The stack window shows its four units over its backdrop.
    const scengen::TManifestPicture* backdrop =
        scengen::FindManifestPicture(manifest, "Interface/Screens/StackWin.png");
    ASSERT_NE(backdrop, nullptr);
    ASSERT_FALSE(backdrop->Colours.empty());
    const auto windowShown = [&](const xscreen::TWidgetTree& t) {
        return t.Screen("STACKWIN") && spxEntries(t).size() == 4 && spxCount(t, "{SubUnit}") > 0;
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, windowShown)) << run.Why;
    const xscreen::TDumpedScreen window = *tree.Screen("STACKWIN");
    int32_t bx = 0, by = 0;
    ASSERT_TRUE(spxBareBackdrop(tree, window, bx, by)) << "the window is covered everywhere";
    ASSERT_TRUE(spxSteadyAt(run, place, bx, by, shot)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/stackpanel-window.png");
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60)))
        << run.Why;
    ASSERT_TRUE(windowShown(tree)) << "the window went while the screen was taken";
    EXPECT_TRUE(xscreen::ColoursNear(shot.At(place.X + bx, place.Y + by), backdrop->Colours[0], 8))
        << "the backdrop at " << bx << "," << by << " shows " << std::hex
        << shot.At(place.X + bx, place.Y + by);

    // The marshal leads the stack: picked with it, he fills the detail
    // window alone. The great horde (the first unit raised) picked instead lays its
    // eight companies out.
    EXPECT_EQ(spxCount(tree, "{SubUnit}"), 1);
    const std::vector<xscreen::TDumpedElement> entries = spxEntries(tree);
    const xscreen::TDumpedElement horde = entries[0];
    const auto centre = [](const xscreen::TDumpedElement& e, int32_t& x, int32_t& y) {
        x = e.X + e.Width / 2;
        y = e.Y + e.Height / 3;
    };
    int32_t x = 0, y = 0;
    centre(horde, x, y);
    ASSERT_TRUE(xscreen::PressAt(run, dump.path(), place, x, y, [](const xscreen::TWidgetTree& t) {
        return t.Buttons & 1;
    })) << run.Why;
    ASSERT_TRUE(spxKeepShot(
        run, dump.path(), tree,
        [](const xscreen::TWidgetTree& t) {
            return t.Screen("DETAILWIN") && spxCount(t, "{SubUnit}") == 8;
        },
        "stackpanel-detail.png"))
        << run.Why << " (detail rows: " << spxCount(tree, "{SubUnit}") << ")";

    // Ctrl and a press on the lancers' entry pick them beside the horde.
    const xscreen::TDumpedElement lancers = entries[2];
    centre(lancers, x, y);
    ASSERT_TRUE(xscreen::KeyTo(run.Display(), "Control_L", true));
    const bool picked =
        xscreen::PressAt(run, dump.path(), place, x, y,
                         [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; });
    ASSERT_TRUE(xscreen::KeyTo(run.Display(), "Control_L", false));
    ASSERT_TRUE(picked) << run.Why;

    // A point of Ashmere where the map lies bare, as its tooltip names it.
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60)))
        << run.Why;
    ASSERT_NE(tree.Region(spxNeighbourIndex), nullptr) << spxNeighbour << " is not in view";
    const xscreen::TDumpedRegion ashmere = *tree.Region(spxNeighbourIndex);
    ASSERT_EQ(ashmere.Name, spxNeighbour);
    xscreen::TWindowPoint target;
    ASSERT_TRUE(xscreen::PointNamingRegion(run, dump.path(), place, ashmere, tree, target))
        << run.Why << "; " << spxState(tree) << ", tooltip " << tree.Tip.Text;

    // The horde's entry dragged there in a few moves: the two units split
    // off as a new stack bound for Ashmere, which the window now shows.
    centre(horde, x, y);
    std::vector<xscreen::TWindowPoint> path;
    for (int32_t k = 0; k <= 6; ++k)
        path.push_back({x + (target.X - x) * k / 6, y + (target.Y - y) * k / 6});
    ASSERT_TRUE(
        xscreen::DragThrough(run, dump.path(), place, path,
                             [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; }))
        << run.Why << "; " << spxState(tree);
    const auto splitOff = [&](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedStack* s = xscreen::SelectedStack(t);
        return s && s->Name != spxHousehold && t.Screen("STACKWIN") && spxEntries(t).size() == 2;
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, splitOff))
        << run.Why << "; " << spxState(tree);
    const std::string newStack = xscreen::SelectedStack(tree)->Name;
    ASSERT_TRUE(spxKeepShot(run, dump.path(), tree, splitOff, "stackpanel-split.png")) << run.Why;

    // A special order the new stack is offered, given by its button: the
    // button shows it given.
    const TSpxOrder* given = nullptr;
    xscreen::TDumpedPart button;  // a copy: the next tree replaces this one
    for (const TSpxOrder& o : spxOrders)
        if (const xscreen::TDumpedPart* offered = spxOrderButton(tree, o.Picture, "")) {
            given = &o;
            button = *offered;
            break;
        }
    ASSERT_NE(given, nullptr) << "no standing order offered; " << spxState(tree);
    const int32_t bx2 = button.X + button.Width / 2, by2 = button.Y + button.Height / 2;
    ASSERT_TRUE(xscreen::PressAt(run, dump.path(), place, bx2, by2,
                                 [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree,
                                     [&](const xscreen::TWidgetTree& t) {
                                         const xscreen::TDumpedPart* on =
                                             spxOrderButton(t, given->Picture, "_ON");
                                         return on && on->X == button.X && on->Y == button.Y;
                                     }))
        << run.Why << "; " << spxState(tree);
    ASSERT_TRUE(spxKeepShot(
        run, dump.path(), tree,
        [&](const xscreen::TWidgetTree& t) {
            return spxOrderButton(t, given->Picture, "_ON") != nullptr;
        },
        "stackpanel-order.png"))
        << run.Why;

    // Ctrl+Shift+S saves the orders: the order file holds the new stack on
    // the steppe, bound for Ashmere with its order, beside the household.
    ASSERT_TRUE(xscreen::FindProgramFile(run.Folder(), "Demo~KSH.ord").empty());
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "s", {"Control_L", "Shift_L"}));
    std::string text;
    ASSERT_TRUE(xscreen::ReadSavedOrderFile(run.Folder(), "Demo~KSH.ord", text))
        << "no order file of the player";
    bool stackSaved = false, householdSaved = false;
    for (const xscreen::TSavedGroup& g : xscreen::SavedGroups(text)) {
        if (g.Name == spxHousehold) householdSaved = g.Region == spxSteppe;
        if (g.Name != newStack) continue;
        stackSaved = true;
        EXPECT_EQ(g.Region, spxSteppe);
        EXPECT_EQ(g.Destination, spxNeighbourIndex);
        EXPECT_GE(g.Units, 2);
        EXPECT_TRUE(spxListHolds(g.Orders, given->Order)) << g.Orders;
    }
    EXPECT_TRUE(stackSaved) << newStack << " is not in the order file";
    EXPECT_TRUE(householdSaved);

    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

}  // namespace

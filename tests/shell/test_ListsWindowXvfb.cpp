// The ledger's military lists as a person uses them on a virtual display:
// F1 opens the forces list (the tab of "ledForcesList"), its switch the
// units list; a header sorted twice turns the direction the title names; a
// nation flag checked shows its pressed picture; the wheel turns the page; a
// row's flag closes the list, selects that row's stack and centres the view
// on its region.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "shell/DemoGameWindow.h"
#include "support/TestPaths.h"

namespace {

constexpr const char* lwxGame = "Demo/Demo~KSH.trn";
constexpr int32_t lwxStForces = 56, lwxStUnits = 86;

std::string lwxCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

std::string lwxState(const xscreen::TWidgetTree& t) {
    std::string out = xscreen::TreeState(t) + ", title \"" +
                      lwxCaption(t, "GUIUnitsList.lbTableTitle") + "\", states";
    for (int32_t s : t.States) out += " " + std::to_string(s);
    return out;
}

bool lwxEndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the middle of the map's view lies in the middle half of the
// named region's shape on the screen (the demo's regions are drawn 600
// pixels wide at zoom 100, their centre points near their middles).
bool lwxCentredOn(const xscreen::TWidgetTree& t, const std::string& name) {
    const int32_t cx = t.ViewWidth / 2, cy = t.ViewHeight / 2;
    for (const xscreen::TDumpedRegion& r : t.Regions)
        if (r.Name == name && r.Width > 0 && r.Height > 0 &&
            std::abs(2 * (cx - r.X) - r.Width) <= r.Width / 2 &&
            std::abs(2 * (cy - r.Y) - r.Height) <= r.Height / 2)
            return true;
    return false;
}

// The view and where the region was drawn, for a failed wait.
std::string lwxView(const xscreen::TWidgetTree& t, const std::string& name) {
    std::string out = "view " + std::to_string(t.ViewX) + "," + std::to_string(t.ViewY) + " zoom " +
                      std::to_string(t.Zoom) + " size " + std::to_string(t.ViewWidth) + "x" +
                      std::to_string(t.ViewHeight);
    for (const xscreen::TDumpedRegion& r : t.Regions)
        if (r.Name == name)
            out += ", " + name + " at " + std::to_string(r.X) + "," + std::to_string(r.Y) + " " +
                   std::to_string(r.Width) + "x" + std::to_string(r.Height);
    return out;
}

class ListsWindowXvfb : public xscreen::DemoGameWindow {};

TEST_F(ListsWindowXvfb, TheUnitsListSortsFiltersAndJumpsToAStack) {
    ASSERT_TRUE(Continue([](const std::string& f) {
        xscreen::PrepareNewWindowsGame(f, lwxGame);
        std::string why;
        EXPECT_TRUE(orbtest::LayModuleOverlay(f + "Zyv", orbtest::fixture("lists"), why)) << why;
    })) << run.Why;

    // F1, the forces tab: the forces list, chosen first.
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F1", {}));
    ASSERT_TRUE(
        xscreen::WaitForTree(run, folder(), tree,
                             [](const xscreen::TWidgetTree& t) {
                                 return t.StateActive(lwxStForces) &&
                                        !lwxCaption(t, "GUIForcesList.lbTableTitle").empty();
                             }))
        << run.Why << "; " << lwxState(tree);

    // Its switch: the units list, sorted by name.
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUIForcesList.btnSwitchGUI", nullptr))
        << run.Why;
    const auto unitsBy = [](const std::string& end) {
        return [end](const xscreen::TWidgetTree& t) {
            return t.StateActive(lwxStUnits) && !t.StateActive(lwxStForces) &&
                   lwxEndsWith(lwxCaption(t, "GUIUnitsList.lbTableTitle"), end);
        };
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, unitsBy("by name (rising)")))
        << run.Why << "; " << lwxState(tree);
    const std::string first = lwxCaption(tree, "GUIUnitsList.lbForceName1");
    EXPECT_NE(first, " ");

    // The name's header twice: falling, then rising again.
    ASSERT_TRUE(
        xscreen::PressWidget(run, folder(), place, "GUIUnitsList.btnHeadForceName", nullptr))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, unitsBy("by name (falling)")))
        << run.Why << "; " << lwxState(tree);
    ASSERT_TRUE(
        xscreen::PressWidget(run, folder(), place, "GUIUnitsList.btnHeadForceName", nullptr))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, unitsBy("by name (rising)")))
        << run.Why << "; " << lwxState(tree);
    EXPECT_EQ(lwxCaption(tree, "GUIUnitsList.lbForceName1"), first);

    // The first nation's flag checked: its pressed look, the nation's
    // counter, is drawn; the power header shows its own picture.
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUIUnitsList.btnFlag1", nullptr))
        << run.Why;
    const auto flagged = [&unitsBy](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* f = t.Find("GUIUnitsList.btnFlag1");
        return unitsBy("(rising)")(t) && f && f->Checked;
    };
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, flagged))
        << run.Why << "; " << lwxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/unitslist-flag.png");
    const struct {
        const char* Widget;
        const char* Picture;
    } probes[] = {{"GUIUnitsList.btnFlag1", "Units/Counters/Counter_KSH.png"},
                  {"GUIUnitsList.btnHeadPower", "Interface/Lists/ULHeadPower.png"}};
    for (const auto& p : probes) {
        const scengen::TManifestPicture* picture =
            scengen::FindManifestPicture(manifest, p.Picture);
        const xscreen::TDumpedWidget* w = tree.Find(p.Widget);
        ASSERT_TRUE(picture && !picture->Colours.empty() && w) << p.Widget;
        const uint32_t shown =
            xscreen::WidgetPixel(shot, place, *w, picture->FlatX(0), picture->FlatY());
        EXPECT_TRUE(xscreen::ColoursNear(shown, picture->Colours[0], 8))
            << p.Widget << " " << std::hex << shown;
    }

    // The wheel over the rows turns the page by a row: the title's first row
    // is no longer 1 and another unit heads the page.
    const xscreen::TDumpedWidget* rows = tree.Find("GUIUnitsList.lbRegionName5");
    ASSERT_NE(rows, nullptr);
    // The pointer first, once a frame has it there: a wheel turned before
    // the program knows the pointer is over the rows turns nothing.
    const int32_t wx = rows->X + rows->Width / 2, wy = rows->Y + rows->Height / 2;
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + wx, place.Y + wy));
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [&](const xscreen::TWidgetTree& t) {
        return t.CursorX == wx && t.CursorY == wy;
    })) << run.Why;
    ASSERT_TRUE(xscreen::ClickAt(run.Display(), place.X + wx, place.Y + wy, 5));
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree,
                                     [&](const xscreen::TWidgetTree& t) {
                                         const std::string title =
                                             lwxCaption(t, "GUIUnitsList.lbTableTitle");
                                         return t.StateActive(lwxStUnits) &&
                                                title.rfind("Units 1 to", 0) != 0 &&
                                                lwxCaption(t, "GUIUnitsList.lbForceName1") != first;
                                     }))
        << run.Why << "; " << lwxState(tree);

    // The first row's flag: the list closes, a stack is selected and the
    // view comes to rest centred on the row's region: the middle of the
    // map's view lies in the middle of the region's shape as drawn.
    const std::string region = lwxCaption(tree, "GUIUnitsList.lbRegionName1");
    ASSERT_FALSE(region.empty() || region == " " || region == "--") << region;
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUIUnitsList.imgFacTag1", nullptr))
        << run.Why;
    xscreen::TWidgetTree last;
    const auto centredAtRest = [&](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedStack* s = xscreen::SelectedStack(t);
        if (t.StateActive(lwxStUnits) || !s || !s->Own) return false;
        // At rest: the same view a few frames apart.
        const bool rests = t.Frame >= last.Frame + 3 && t.ViewX == last.ViewX &&
                           t.ViewY == last.ViewY && t.Zoom == last.Zoom;
        if (t.Frame >= last.Frame + 3) last = t;
        return rests && lwxCentredOn(t, region);
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, centredAtRest))
        << run.Why << "; " << lwxState(tree) << "; " << lwxView(tree, region);

    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace

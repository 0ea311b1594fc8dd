// The advanced demo game's recruitment list on the screen files as a person
// uses it on a virtual display: the map menu's button turns the military
// lever to its second page, whose list of recruits fills the stack window;
// an entry dragged onto the player's city orders that regiment there (a new
// stack of its own, chosen), and the order file saved by Ctrl+Shift+S holds
// it.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "scengen/DemoMedia.h"
#include "shell/DemoGameWindow.h"
#include "shell/FrontEndPictures.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

// The advanced demo: Keshan's force pool there has room (the simple demo's
// first orders have filled it), and Yurtfield, its city, recruits.
constexpr const char* rlxGame = "DemoAdvanced/DemoAdvanced~KSH.trn";
constexpr const char* rlxOrderFile = "DemoAdvanced~KSH.ord";
constexpr int32_t rlxCity = 8;
// An entry's name plate below its corner (ECONWIN's Various 1).
constexpr int32_t rlxPlateY = 60;

std::vector<xscreen::TDumpedElement> rlxEntries(const xscreen::TWidgetTree& t) {
    std::vector<xscreen::TDumpedElement> entries;
    for (const xscreen::TDumpedElement& e : t.Elements)
        if (e.Type == "{UnitDef}") entries.push_back(e);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.UID < b.UID; });
    return entries;
}

// What a failed step tells: the status line, the thing under the pointer,
// the selected stack and the entries.
std::string rlxState(const xscreen::TWidgetTree& t) {
    std::string out = xscreen::TreeState(t);
    out += ", entries " + std::to_string(rlxEntries(t).size()) + ", regions";
    for (const xscreen::TDumpedRegion& r : t.Regions)
        out += " " + std::to_string(r.Index) + ":" + r.Name;
    return out;
}

class RecruitListXvfb : public xscreen::DemoGameWindow {};

TEST_F(RecruitListXvfb, ARecruitDraggedOntoTheCityIsOrderedThereAndSaved) {
    ASSERT_TRUE(ContinueScreenFiles(rlxGame)) << run.Why;

    // The map menu's button: the lever's second page lists the recruits.
    xscreen::TWidgetTree tree;
    const auto buttonShown = [](const xscreen::TWidgetTree& t) {
        return std::any_of(t.Parts.begin(), t.Parts.end(),
                           [](const auto& p) { return p.Picture == "BtnBuildMode.png"; });
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, buttonShown)) << run.Why;
    const xscreen::TDumpedPart button =
        *std::find_if(tree.Parts.begin(), tree.Parts.end(),
                      [](const auto& p) { return p.Picture == "BtnBuildMode.png"; });
    ASSERT_TRUE(xscreen::PressAt(run, dump.path(), place, button.X + button.Width / 2,
                                 button.Y + button.Height / 2,
                                 [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
        << run.Why;
    ASSERT_TRUE(
        xscreen::WaitForTree(run, dump.path(), tree,
                             [](const xscreen::TWidgetTree& t) { return !rlxEntries(t).empty(); }))
        << run.Why << "; " << rlxState(tree);
    // "R" (the pointer at the window's centre, away from the band that
    // scrolls the map) picks the player's next land stack and brings it
    // into view: on until the city is in view.
    ASSERT_TRUE(xscreen::SelectLandStackUntil(
        run, dump.path(), place,
        [](const xscreen::TWidgetTree& t) { return t.Region(rlxCity) != nullptr; }, tree, 20))
        << "the city never came into view: " << run.Why << "; " << rlxState(tree);

    const auto listed = [](const xscreen::TWidgetTree& t) {
        return t.Screen("STACKWIN") && !rlxEntries(t).empty() && t.Region(rlxCity);
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, listed))
        << run.Why << "; " << rlxState(tree);
    // The pointer rests on the stack window's backdrop, off the stack just
    // chosen (its hint would never let the screen settle).
    const xscreen::TDumpedScreen window = *tree.Screen("STACKWIN");
    const int32_t rx = window.X + window.Width - 6, ry = window.Y + window.Height - 6;
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + rx, place.Y + ry));
    ASSERT_TRUE(xscreen::WaitForTree(run, dump.path(), tree, [&](const xscreen::TWidgetTree& t) {
        return t.CursorX == rx && t.CursorY == ry && listed(t);
    })) << run.Why;
    // The first entry's name plate (the economy window's affordable plate,
    // ECONWIN's StrParam 1 at its Various 1, 60 pixels below the entry's
    // corner) shows its flat colour: the window settled on the list. The
    // chosen stack's counter pulses and the map's edges may still be drawn
    // in under a slow build, so the two shots may differ elsewhere.
    const xscreen::TDumpedElement first = rlxEntries(tree).front();
    const scengen::TManifestPicture* plate =
        scengen::FindManifestPicture(manifest, "Interface/Economy/EcoPlate.png");
    ASSERT_TRUE(plate && !plate->Colours.empty());
    const int32_t px = place.X + first.X + 2, py = place.Y + first.Y + rlxPlateY + 2;
    ASSERT_TRUE(run.WaitForScreen(
        shot, std::chrono::seconds(60),
        [&](const xscreen::TShot& s) {
            return xscreen::ColoursNear(s.At(px, py), plate->Colours[0], 8);
        },
        20000))
        << run.Why << "; the plate shows " << std::hex << shot.At(px, py);
    shot.SavePng(xscreen::ShotFolder() + "/recruitlist-window.png");

    // A point of the city where the map lies bare, as its tooltip names it.
    const xscreen::TDumpedRegion city = *tree.Region(rlxCity);
    xscreen::TWindowPoint target;
    ASSERT_TRUE(xscreen::PointNamingRegion(run, dump.path(), place, city, tree, target))
        << run.Why << "; " << rlxState(tree) << ", tooltip " << tree.Tip.Text;

    // The entries dragged there in a few moves, one after another until
    // the city takes one: the regiment ordered stands as a new stack of
    // the player, chosen; a refused one only says why on the status line.
    std::string recruit;
    const std::vector<xscreen::TDumpedElement> entries = rlxEntries(tree);
    for (const xscreen::TDumpedElement& entry : entries) {
        ASSERT_TRUE(xscreen::RequestWidgetTree(run, dump.path(), tree, std::chrono::seconds(60)))
            << run.Why;
        const int32_t before =
            xscreen::SelectedStack(tree) ? xscreen::SelectedStack(tree)->UID : -1;
        const std::string status = tree.Status;
        const int32_t x = entry.X + entry.Width / 2, y = entry.Y + entry.Height / 3;
        std::vector<xscreen::TWindowPoint> path;
        for (int32_t k = 0; k <= 6; ++k)
            path.push_back({x + (target.X - x) * k / 6, y + (target.Y - y) * k / 6});
        ASSERT_TRUE(xscreen::DragThrough(
            run, dump.path(), place, path,
            [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; }))
            << run.Why << "; " << rlxState(tree);
        ASSERT_TRUE(
            xscreen::WaitForTree(run, dump.path(), tree,
                                 [&](const xscreen::TWidgetTree& t) {
                                     const xscreen::TDumpedStack* s = xscreen::SelectedStack(t);
                                     return (s && s->UID != before && s->Own) || t.Status != status;
                                 }))
            << run.Why << "; " << rlxState(tree);
        const xscreen::TDumpedStack* s = xscreen::SelectedStack(tree);
        if (s && s->UID != before) {
            recruit = s->Name;
            break;
        }
    }
    ASSERT_FALSE(recruit.empty()) << "the city took none of the " << entries.size() << " entries; "
                                  << rlxState(tree);
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, 20000)) << run.Why;
    shot.SavePng(xscreen::ShotFolder() + "/recruitlist-ordered.png");

    // Ctrl+Shift+S saves the orders: the order file holds the new stack of
    // one regiment in the city.
    ASSERT_TRUE(xscreen::FindProgramFile(run.Folder(), rlxOrderFile).empty());
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "s", {"Control_L", "Shift_L"}));
    std::string text;
    ASSERT_TRUE(xscreen::ReadSavedOrderFile(run.Folder(), rlxOrderFile, text))
        << "no order file of the player";
    bool saved = false;
    for (const xscreen::TSavedGroup& g : xscreen::SavedGroups(text)) {
        if (g.Name != recruit) continue;
        saved = true;
        EXPECT_EQ(g.Region, rlxCity);
        EXPECT_EQ(g.Units, 1);
    }
    EXPECT_TRUE(saved) << recruit << " is not in the order file";
    ASSERT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(30)), 0);
}

}  // namespace

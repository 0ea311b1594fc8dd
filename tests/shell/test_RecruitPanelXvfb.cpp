// The recruitment and structures panels of the widget set as a person uses
// them on a virtual display: the top-left bar's production button opens the
// recruitment panel on the Keshan force pool; the river rafts' plate
// dragged onto Yurtfield, the one city that raises them, orders a flotilla
// there (the pool's last rafts: their plate leaves the panel) and the
// order file saved by Ctrl+Shift+S holds its new stack; Ctrl and a click on
// the city open the structures panel on Yurtfield.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "shell/DemoGameWindow.h"

namespace {

constexpr const char* rpxGame = "Demo/Demo~KSH.trn";
constexpr const char* rpxOrderFile = "Demo~KSH.ord";
// The panels' interface states.
constexpr int32_t rpxStRecruit = 84, rpxStStructures = 83;
// Yurtfield, the khan's city: the only region of the player where the
// pool's definitions may be raised.
constexpr int32_t rpxCity = 8;
constexpr const char* rpxCityName = "Yurtfield";
// The stack the turn file split off there.
constexpr const char* rpxCityStack = "Ford Riders";
// What the pool has left once the turn file's own recruits are counted:
// one flotilla of river rafts.
constexpr const char* rpxRafts = "Rafts";

std::string rpxCaption(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w ? w->Caption : std::string();
}

bool rpxShown(const xscreen::TWidgetTree& t, const std::string& name) {
    const xscreen::TDumpedWidget* w = t.Find(name);
    return w && w->Visible;
}

// The recruitment panel's slot showing the definition of that short name;
// -1 when none does.
int32_t rpxSlotOf(const xscreen::TWidgetTree& t, const std::string& shortName) {
    for (int32_t s = 0; s < 10; ++s)
        if (rpxCaption(t, "GUIRecruitPanel.lbUnit" + std::to_string(s)) == shortName) return s;
    return -1;
}

// The plates the panel fills, in slot order.
std::vector<std::string> rpxPlates(const xscreen::TWidgetTree& t) {
    std::vector<std::string> plates;
    for (int32_t s = 0; s < 10; ++s) {
        const std::string c = rpxCaption(t, "GUIRecruitPanel.lbUnit" + std::to_string(s));
        if (!c.empty() && c != " ") plates.push_back(c);
    }
    return plates;
}

// What a failed step tells: the tree's state, the panels, the plates and
// the states.
std::string rpxState(const xscreen::TWidgetTree& t) {
    std::string out = xscreen::TreeState(t);
    out += rpxShown(t, "GUIRecruitPanel") ? ", recruitment panel shown" : ", no recruitment panel";
    out += " \"" + rpxCaption(t, "GUIRecruitPanel.lbPanelTitle") + "\", plates";
    for (const std::string& p : rpxPlates(t)) out += " \"" + p + "\"";
    out += rpxShown(t, "GUIStructuresPanel")
               ? ", structures panel shown \"" + rpxCaption(t, "GUIStructuresPanel.lbRegionTitle") +
                     "\""
               : ", no structures panel";
    out += ", states";
    for (int32_t s : t.States) out += " " + std::to_string(s);
    out += ", regions";
    for (const xscreen::TDumpedRegion& r : t.Regions) out += " " + std::to_string(r.Index);
    return out;
}

// The saved stacks as (region, units, name), sorted, to compare two saves.
std::vector<std::tuple<int32_t, int32_t, std::string>> rpxStacks(const std::string& orderFile) {
    std::vector<std::tuple<int32_t, int32_t, std::string>> out;
    for (const xscreen::TSavedGroup& g : xscreen::SavedGroups(orderFile))
        out.emplace_back(g.Region, g.Units, g.Name);
    std::sort(out.begin(), out.end());
    return out;
}

class RecruitPanelXvfb : public xscreen::DemoGameWindow {
protected:
    // Ctrl+Shift+S, then the order file as saved (the one before removed).
    bool saveOrders(std::string& text) {
        const std::string before = xscreen::FindProgramFile(run.Folder(), rpxOrderFile);
        if (!before.empty()) std::filesystem::remove(before);
        return run.Key(place, place.Width / 2, place.Height / 2, "s", {"Control_L", "Shift_L"}) &&
               xscreen::ReadSavedOrderFile(run.Folder(), rpxOrderFile, text);
    }
    // A point of the structure, away from the window's rim (where the
    // pointer scrolls the map) and the widgets, where the resting pointer
    // picks the structure itself and not a stack counter over it; false
    // when none does.
    bool pointOnStructure(const xscreen::TDumpedStructure& s, xscreen::TWidgetTree& tree,
                          int32_t& x, int32_t& y) {
        const xscreen::TWidgetTree shown = tree;
        for (int32_t j = 1; j < 6; ++j)
            for (int32_t i = 1; i < 6; ++i) {
                const int32_t px = s.X + s.Width * i / 6, py = s.Y + s.Height * j / 6;
                if (px < 60 || py < 80 || px >= place.Width - 60 || py >= place.Height - 60)
                    continue;
                const bool covered =
                    std::any_of(shown.Widgets.begin(), shown.Widgets.end(), [&](const auto& w) {
                        // A form as large as the window is the map's own; a widget of
                        // a window not shown covers nothing.
                        const bool whole = w.Width * 2 > place.Width && w.Height * 2 > place.Height;
                        return w.Visible && w.Active && w.Width > 0 && !whole && px >= w.X &&
                               py >= w.Y && px < w.X + w.Width && py < w.Y + w.Height;
                    });
                if (covered || !xscreen::PointerTo(run.Display(), place.X + px, place.Y + py))
                    continue;
                if (!xscreen::WaitForTree(run, folder(), tree, [&](const xscreen::TWidgetTree& t) {
                        return t.CursorX == px && t.CursorY == py;
                    }))
                    return false;
                for (int32_t k = 0; k < 3 && tree.PickedUID != s.UID; ++k)
                    if (!xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60)))
                        return false;
                if (tree.PickedUID == s.UID) {
                    x = px;
                    y = py;
                    return true;
                }
            }
        return false;
    }
};

TEST_F(RecruitPanelXvfb, APlateDroppedOnTheCityOrdersItsUnitAndCtrlClickShowsTheCitysStructures) {
    ASSERT_TRUE(Continue([](const std::string& f) { xscreen::PrepareNewWindowsGame(f, rpxGame); }))
        << run.Why;

    // The stacks as the turn file holds them, saved before any order.
    std::string text;
    ASSERT_TRUE(saveOrders(text)) << "no order file of the player";
    const auto before = rpxStacks(text);
    ASSERT_FALSE(before.empty());

    // "R" picks the player's next land stack: on to the riders split off
    // in the city, which brings it to the middle of the view.
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::SelectLandStackNamed(run, folder(), place, rpxCityStack, tree))
        << run.Why << "; " << rpxState(tree);

    // The top-left bar's production button opens the panel on the pool:
    // the rafts alone.
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        return rpxShown(t, "GUITopLeft.btn_act_ToProduction");
    })) << run.Why;
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUITopLeft.btn_act_ToProduction",
                                     [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; }))
        << run.Why;
    const auto open = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(rpxStRecruit) && rpxShown(t, "GUIRecruitPanel") &&
               rpxSlotOf(t, rpxRafts) >= 0 && t.Region(rpxCity) != nullptr;
    };
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, open))
        << run.Why << "; " << rpxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/recruitpanel-open.png");
    const std::vector<std::string> plates = rpxPlates(tree);
    ASSERT_EQ(plates, std::vector<std::string>{rpxRafts}) << rpxState(tree);
    const int32_t slot = rpxSlotOf(tree, rpxRafts);
    EXPECT_EQ(rpxCaption(tree, "GUIRecruitPanel.lbUnit_FP" + std::to_string(slot)), "1");
    const std::string title = rpxCaption(tree, "GUIRecruitPanel.lbPanelTitle");
    EXPECT_NE(title.find("(@1)"), std::string::npos) << title;
    // The rafts' plate, which the faction can afford, shows the white
    // plate's flat colour.
    const scengen::TManifestPicture* white =
        scengen::FindManifestPicture(manifest, "Interface/RecruitPanel/single_unit_back_white.png");
    ASSERT_TRUE(white && !white->Colours.empty());
    const xscreen::TDumpedWidget* plate =
        tree.Find("GUIRecruitPanel.btnUnitPlate" + std::to_string(slot));
    ASSERT_NE(plate, nullptr);
    const uint32_t shown =
        xscreen::WidgetPixel(shot, place, *plate, white->FlatX(0), white->FlatY());
    EXPECT_TRUE(xscreen::ColoursNear(shown, white->Colours[0], 8)) << std::hex << shown;

    // A bare point of the city, as its tooltip names it.
    xscreen::TDumpedRegion city = *tree.Region(rpxCity);
    xscreen::TWindowPoint target;
    ASSERT_TRUE(xscreen::PointNamingRegion(run, folder(), place, city, tree, target))
        << run.Why << "; " << rpxState(tree) << ", tooltip " << tree.Tip.Text;

    // The rafts' portrait dragged there in a few moves: the pool's last
    // rafts are ordered, their plate leaves the panel empty.
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60)))
        << run.Why;
    ASSERT_TRUE(xscreen::DragWidgetOnto(
        run, folder(), place, "GUIRecruitPanel.btnUnit" + std::to_string(rpxSlotOf(tree, rpxRafts)),
        target))
        << run.Why << "; " << rpxState(tree);
    const auto ordered = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(rpxStRecruit) && rpxPlates(t).empty() && t.Region(rpxCity) != nullptr;
    };
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot, ordered))
        << run.Why << "; " << rpxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/recruitpanel-ordered.png");
    const std::string after = rpxCaption(tree, "GUIRecruitPanel.lbPanelTitle");
    EXPECT_NE(after.find("(@0)"), std::string::npos) << after;

    // Ctrl+Shift+S again: the orders hold one stack more, of one unit, in
    // the city.
    ASSERT_TRUE(saveOrders(text)) << "no order file of the player";
    const auto now = rpxStacks(text);
    std::vector<std::tuple<int32_t, int32_t, std::string>> added;
    std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                        std::back_inserter(added));
    ASSERT_EQ(now.size(), before.size() + 1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(std::get<0>(added[0]), rpxCity);
    EXPECT_EQ(std::get<1>(added[0]), 1);

    // Ctrl and a press on the city's structure, where the pointer picks it:
    // the structures panel opens on Yurtfield (the recruitment panel gives
    // it the bottom).
    ASSERT_TRUE(xscreen::RequestWidgetTree(run, folder(), tree, std::chrono::seconds(60)))
        << run.Why;
    const auto structure =
        std::find_if(tree.Structures.begin(), tree.Structures.end(),
                     [](const xscreen::TDumpedStructure& s) { return s.Region == rpxCity; });
    ASSERT_NE(structure, tree.Structures.end()) << "the city's structure is not drawn";
    const xscreen::TDumpedStructure cityStructure = *structure;
    int32_t sx = 0, sy = 0;
    ASSERT_TRUE(pointOnStructure(cityStructure, tree, sx, sy))
        << "no point picks " << cityStructure.Name << " " << cityStructure.UID << " at "
        << cityStructure.X << "," << cityStructure.Y << " " << cityStructure.Width << "x"
        << cityStructure.Height << ": " << run.Why << "; " << rpxState(tree);
    ASSERT_TRUE(xscreen::KeyTo(run.Display(), "Control_L", true));
    const bool pressed = xscreen::PressAt(
        run, folder(), place, sx, sy, [](const xscreen::TWidgetTree& t) { return t.Buttons & 1; });
    ASSERT_TRUE(xscreen::KeyTo(run.Display(), "Control_L", false));
    ASSERT_TRUE(pressed) << run.Why;
    const auto structures = [&](const xscreen::TWidgetTree& t) {
        return t.StateActive(rpxStStructures) && !t.StateActive(rpxStRecruit) &&
               rpxShown(t, "GUIStructuresPanel") &&
               rpxCaption(t, "GUIStructuresPanel.lbRegionTitle").find(rpxCityName) !=
                   std::string::npos &&
               rpxCaption(t, "GUIStructuresPanel.lbStructure0") != " ";
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, structures))
        << run.Why << "; " << rpxState(tree);
    // The screenshot is for a person to look at: the structure's tooltip,
    // under the pointer, may come and go while a slow machine takes it, so
    // a screen that never holds is kept as it was last seen.
    xscreen::TWidgetTree held = tree;
    if (!xscreen::WaitForSteadyScreen(run, folder(), held, shot, structures))
        run.WaitForScreen(shot, std::chrono::seconds(60), nullptr, 6000);
    shot.SavePng(xscreen::ShotFolder() + "/structurespanel-city.png");
    std::vector<std::string> names;
    for (int32_t s = 0; s < 6; ++s) {
        const std::string c =
            rpxCaption(tree, "GUIStructuresPanel.lbStructure" + std::to_string(s));
        if (!c.empty() && c != " ") names.push_back(c);
    }
    EXPECT_NE(std::find(names.begin(), names.end(), cityStructure.Name), names.end())
        << cityStructure.Name << "; " << rpxState(tree);
    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace

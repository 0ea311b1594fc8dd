// The population window as a person uses it on a virtual display: F7 (the
// fixture's population tab) opens it on the Keshan player's regions; the
// name's header turns the table to falling names; a reform's slot clicked
// enacts it, and its picture turns from the idle to the enacted one.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "shell/DemoGameWindow.h"
#include "shell/TurnFileEdit.h"
#include "support/TestPaths.h"

namespace {

constexpr const char* pwxGame = "Demo/Demo~KSH.trn";
constexpr int32_t pwxStPopulation = 33;
// The table's and the first reform slot's data-set slots.
constexpr int32_t pwxTableSlot = 569, pwxReformSlot = 588;
constexpr int32_t pwxColumns = 29;

// A reform of the Keshan pool (game actor 5032) as the turn file keeps it.
std::string pwxReform(const std::string& name, int32_t choices) {
    TActorPoolRec r;
    ClearActorPoolRec(r);
    r.IntsA[0] = 1;
    r.IntsA[1] = choices;
    r.TextsA = {"GUIPopulationReform" + name + ".png", "strPopReform" + name + "Title",
                "strPopReform" + name + "Text", "strPopReform" + name + "Desc"};
    r.TextE = name;
    return "5032|" + TFaction::WriteActorPoolRec(r) + "|";
}

std::string pwxSlot(const xscreen::TWidgetTree& t, int32_t slot) {
    const auto it = t.Slots.find(slot);
    return it == t.Slots.end() ? std::string() : it->second;
}

// The names of the table's rows (the first cell of each), the blank rows
// left out: the dump writes each cell's line break as two blanks.
std::vector<std::string> pwxNames(const xscreen::TWidgetTree& t) {
    const std::string text = pwxSlot(t, pwxTableSlot);
    std::vector<std::string> cells;
    size_t from = 0;
    for (size_t at = text.find("  "); at != std::string::npos; at = text.find("  ", from)) {
        cells.push_back(text.substr(from, at - from));
        from = at + 2;
    }
    std::vector<std::string> names;
    for (size_t i = 0; i < cells.size(); i += pwxColumns)
        if (!cells[i].empty()) names.push_back(cells[i]);
    return names;
}

std::string pwxState(const xscreen::TWidgetTree& t) {
    std::string out = xscreen::TreeState(t) + ", rows";
    for (const std::string& n : pwxNames(t)) out += " \"" + n + "\"";
    out += ", reform \"" + pwxSlot(t, pwxReformSlot) + "\", states";
    for (int32_t s : t.States) out += " " + std::to_string(s);
    return out;
}

class PopulationXvfb : public xscreen::DemoGameWindow {};

TEST_F(PopulationXvfb, TheTableSortsAndAReformSlotEnactsItsReform) {
    ASSERT_TRUE(Continue([](const std::string& f) {
        xscreen::PrepareNewWindowsGame(f, pwxGame);
        std::string why;
        EXPECT_TRUE(orbtest::LayModuleOverlay(f + "Zyv", orbtest::fixture("population"), why))
            << why;
        // Two reforms in the player's pool: its line follows the faction's
        // name by 20 lines.
        EXPECT_TRUE(xscreen::EditTurnFileLine(
            f + "Zyv/Saves/" + pwxGame, "Keshan Horde", 20, [](std::string& line) {
                if (line.rfind("5000|", 0) != 0) return false;
                line += pwxReform("Serfdom", 1) + pwxReform("Charter", 2);
                return true;
            }));
    })) << run.Why;

    // F7, the population tab: the table by name, rising.
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(run.Key(place, place.Width / 2, place.Height / 2, "F7", {}));
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return t.StateActive(pwxStPopulation) &&
                                                pwxNames(t).size() >= 2;
                                     }))
        << run.Why << "; " << pwxState(tree);
    std::vector<std::string> names = pwxNames(tree);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << pwxState(tree);

    // The name's header: falling names.
    ASSERT_TRUE(
        xscreen::PressWidget(run, folder(), place, "GUIPopulation.imgRgnLstColHead1", nullptr))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree,
                                     [&](const xscreen::TWidgetTree& t) {
                                         const std::vector<std::string> now = pwxNames(t);
                                         return t.StateActive(pwxStPopulation) &&
                                                now.size() == names.size() &&
                                                std::is_sorted(now.rbegin(), now.rend()) &&
                                                now.front() == names.back();
                                     }))
        << run.Why << "; " << pwxState(tree);

    // The first reform slot shows the idle picture, then, clicked, the
    // enacted one.
    const auto probe = [&](const char* picture) {
        const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, picture);
        const xscreen::TDumpedWidget* w = tree.Find("GUIPopulation.imgReformItem1");
        if (!p || p->Colours.empty() || !w) return testing::AssertionFailure() << picture;
        const uint32_t shown = xscreen::WidgetPixel(shot, place, *w, p->FlatX(0), p->FlatY());
        if (xscreen::ColoursNear(shown, p->Colours[0], 8)) return testing::AssertionSuccess();
        return testing::AssertionFailure() << picture << " " << std::hex << shown;
    };
    const auto reformIs = [](const std::string& picture) {
        return [picture](const xscreen::TWidgetTree& t) {
            return t.StateActive(pwxStPopulation) && pwxSlot(t, pwxReformSlot) == picture;
        };
    };
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot,
                                             reformIs("GUIPopulationReformSerfdom_OFF.png")))
        << run.Why << "; " << pwxState(tree);
    EXPECT_TRUE(probe("Interface/Population/GUIPopulationReformSerfdom_OFF.png"));
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUIPopulation.imgReformItem1", nullptr))
        << run.Why;
    ASSERT_TRUE(
        xscreen::WaitForTree(run, folder(), tree, reformIs("GUIPopulationReformSerfdom_ON.png")))
        << run.Why << "; " << pwxState(tree);
    // The pointer leaves the slot: its tooltip would come and go over it.
    const xscreen::TDumpedWidget* title = tree.Find("GUIPopulation.lbTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + title->X + 4, place.Y + title->Y + 4));
    ASSERT_TRUE(xscreen::WaitForSteadyScreen(run, folder(), tree, shot,
                                             reformIs("GUIPopulationReformSerfdom_ON.png")))
        << run.Why << "; " << pwxState(tree);
    shot.SavePng(xscreen::ShotFolder() + "/population-reform.png");
    EXPECT_TRUE(probe("Interface/Population/GUIPopulationReformSerfdom_ON.png"));

    EXPECT_TRUE(run.Signal(SIGTERM));
    EXPECT_EQ(run.WaitExit(std::chrono::seconds(60)), 0);
}

}  // namespace

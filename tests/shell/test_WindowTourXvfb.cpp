// The tour of the windows a person opens from the demo's game screen on a
// virtual display: every page of the ledger through its function key (the
// keys the top bar's bookmarks name in their hints), each shown with the
// loaded game's own data in its widgets, screenshotted, closed by its key
// again; then the main menu's replay button opens the chooser. The main
// log holds no error line at the end. A page whose way in is lost fails,
// naming its window.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "shell/DemoGameWindow.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* wtxGame = "Demo/Demo~KSH.trn";
// The user-interface states of the pages (the state set's numbers).
constexpr int32_t wtxStUnitsList = 86, wtxStForcesList = 56, wtxStGameOptions = 55,
                  wtxStObjectives = 58, wtxStBackground = 59, wtxStHistory = 60,
                  wtxStMilitaryProd = 38, wtxStRegionsList = 87, wtxStDiplomacy = 61,
                  wtxStWarmap = 51, wtxStLoadReplay = 72, wtxStMainMenu = 1, wtxStMilitary = 2;

// A page of the ledger: its key, the states that show it (either), the
// window's form, and a text of the loaded game one of its widgets shows.
struct TTourPage {
    const char* Window;
    const char* Key;
    std::vector<int32_t> States;
    const char* Form;
    std::vector<std::string> GameTexts;
};

// The demo game is Keshan's: its name, its regions and its rivals are what
// the pages list.
const std::vector<TTourPage>& wtxPages() {
    static const std::vector<TTourPage> pages = {
        {"forces list", "F1", {wtxStUnitsList, wtxStForcesList}, "GUIForcesList", {"Ilbeg Plain"}},
        {"military options", "F2", {wtxStGameOptions}, "GUIGameOptions", {"Drill"}},
        {"objectives", "F3", {wtxStObjectives}, "GUIObjectives", {"Yurtfield"}},
        {"background", "F4", {wtxStBackground}, "GUIBackground", {"Demo"}},
        {"history", "F5", {wtxStHistory}, "GUIHistory", {"3715"}},
        {"replacements", "F6", {wtxStMilitaryProd}, "GUIReinforceReplace", {"Keshan"}},
        {"regions list", "F7", {wtxStRegionsList}, "GUIRegionsList", {"Yurtfield"}},
        {"diplomacy", "F8", {wtxStDiplomacy}, "GUIDiplomacy", {"Orval"}},
        // The war map's markers are pictures: the screenshot shows them.
        {"war map", "F9", {wtxStWarmap}, "GUIWarmap", {}},
    };
    return pages;
}

bool wtxShowsPage(const xscreen::TWidgetTree& t, const TTourPage& page) {
    return std::any_of(page.States.begin(), page.States.end(),
                       [&](int32_t s) { return t.StateActive(s); });
}

// The captions and drawn texts of the form's visible widgets.
std::string wtxFormTexts(const xscreen::TWidgetTree& t, const std::string& form) {
    std::string out;
    const std::string prefix = form + ".";
    for (const xscreen::TDumpedWidget& w : t.Widgets)
        if (w.Visible && w.Name.compare(0, prefix.size(), prefix) == 0 && !w.Caption.empty())
            out += w.Caption + "\n";
    for (const xscreen::TDumpedRun& r : t.Runs)
        if (r.Widget.compare(0, prefix.size(), prefix) == 0) out += r.Text + "\n";
    return out;
}

// The tree's state for a failed step: the pointer, the states on.
std::string wtxStates(const xscreen::TWidgetTree& t) {
    std::string out = xscreen::TreeState(t) + ", states";
    for (int32_t s : t.States) out += " " + std::to_string(s);
    return out;
}

// The error and critical lines of a log.
std::vector<std::string> wtxErrorLines(const std::string& log) {
    std::vector<std::string> out;
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        const std::string line = log.substr(at, end - at);
        if (line.find("[Error    ]") != std::string::npos ||
            line.find("[Critical ]") != std::string::npos)
            out.push_back(line);
        at = end + 1;
    }
    return out;
}

class WindowTourXvfb : public xscreen::DemoGameWindow {
protected:
    // The screenshot beside the program, for a person to look at.
    void keepShot(const std::string& name) {
        if (!run.WaitForScreen(shot, std::chrono::seconds(30))) return;
        const std::filesystem::path out =
            std::filesystem::path(orbtest::OrbProgram()).parent_path() / "window-xvfb";
        std::filesystem::create_directories(out);
        shot.SavePng((out / ("tour-" + name + ".png")).string());
    }
    // Taps the key until the tree shows the page and still shows it half
    // a second later (a key repeated under load toggles it shut again).
    bool tap(const std::string& key, const std::function<bool(const xscreen::TWidgetTree&)>& shown,
             xscreen::TWidgetTree& tree) {
        for (int32_t i = 0; i < 2; ++i) {
            if (!run.Key(place, place.Width / 2, place.Height / 2, key)) return false;
            if (!xscreen::WaitForTree(run, folder(), tree, shown)) continue;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            if (xscreen::RequestWidgetTree(run, folder(), tree) && shown(tree)) return true;
        }
        return false;
    }
};

TEST_F(WindowTourXvfb, EveryLedgerPageOpensOnTheGameAndTheMenuOpensTheReplays) {
    // The shipped demo as it is: its own options and menus, the game
    // continued from the main menu's button.
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::StartWidgetWindow(run, folder(), [](const std::string& f) {
        xscreen::WriteWindowOptions(f);
        xscreen::SetLastPlayedGame(f, wtxGame);
    })) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* menu = t.Find("GUIMainMenu");
        return menu && menu->Visible && menu->Active;
    })) << run.Why;
    place = run.Window("ORB");
    ASSERT_TRUE(place.Found) << "no window of the program";
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUIMainMenu.btnContinue", held))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(
        run, folder(), tree,
        [](const xscreen::TWidgetTree& t) { return t.StateActive(wtxStMilitary); }))
        << run.Why << " " << wtxStates(tree);
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
        return t.MapRegions > 0;
    })) << run.Why;
    for (const TTourPage& page : wtxPages()) {
        SCOPED_TRACE(page.Window);
        const auto open = [&](const xscreen::TWidgetTree& t) { return wtxShowsPage(t, page); };
        if (!tap(page.Key, open, tree)) {
            ADD_FAILURE() << "the " << page.Window << " does not open on " << page.Key << ": "
                          << run.Why << " " << wtxStates(tree);
            continue;
        }
        // A list may fill a frame after its window shows.
        const auto showsGame = [&](const xscreen::TWidgetTree& t) {
            const std::string texts = wtxFormTexts(t, page.Form);
            return open(t) && std::all_of(page.GameTexts.begin(), page.GameTexts.end(),
                                          [&](const std::string& text) {
                                              return texts.find(text) != std::string::npos;
                                          });
        };
        EXPECT_TRUE(xscreen::WaitForTree(run, folder(), tree, showsGame))
            << "the " << page.Window << " does not show the game; it shows:\n"
            << wtxFormTexts(tree, page.Form);
        keepShot(page.Key);
        EXPECT_TRUE(tap(
            page.Key, [&](const xscreen::TWidgetTree& t) { return !open(t); }, tree))
            << "the " << page.Window << " does not close on " << page.Key;
    }

    // Escape leads to the main menu, whose replay button opens the chooser.
    ASSERT_TRUE(tap(
        "Escape", [](const xscreen::TWidgetTree& t) { return t.StateActive(wtxStMainMenu); }, tree))
        << run.Why;
    const auto chooser = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(wtxStLoadReplay);
    };
    if (xscreen::PressWidget(run, folder(), place, "GUIMainMenu.btnReplay", held) &&
        xscreen::WaitForTree(run, folder(), tree, chooser)) {
        keepShot("replays");
    } else {
        ADD_FAILURE() << "the replay chooser does not open from the main menu: " << run.Why;
    }
    EXPECT_EQ(wtxErrorLines(run.MainLog()), std::vector<std::string>{});
}

}  // namespace

// The tour of the windows a person opens from the demo's game screen on a
// virtual display: every page of the ledger through its function key (the
// keys the top bar's bookmarks name in their hints), each shown with the
// loaded game's own data in its widgets, screenshotted, closed by its key
// again (the area requirements also by their bookmark, and an area under
// the pointer names itself); then the main menu's replay button opens the
// chooser, and the general options' folder button the user-path window.
// The main log holds no error line at the end. A page whose way in is lost
// fails, naming its window: a demo without the area requirements' page
// shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Files.h"
#include "shell/DemoGameWindow.h"
#include "support/TestSupport.h"

namespace {

constexpr const char* wtxGame = "Demo/Demo~KSH.trn";
// The user-interface states of the pages (the state set's numbers).
constexpr int32_t wtxStUnitsList = 86, wtxStForcesList = 56, wtxStGameOptions = 55,
                  wtxStObjectives = 58, wtxStBackground = 59, wtxStHistory = 60,
                  wtxStMilitaryProd = 38, wtxStRegionsList = 87, wtxStDiplomacy = 61,
                  wtxStWarmap = 51, wtxStWMReqs = 52, wtxStLoadReplay = 72, wtxStMainMenu = 1,
                  wtxStMilitary = 2, wtxStMenuOptions = 69, wtxStUserPath = 97, wtxStLedger = 17,
                  wtxStYesNo = 18, wtxStCredits = 23;

// A page of the ledger: its key, the states that show it (either), the
// window's form, and a text of the loaded game one of its widgets shows.
struct TTourPage {
    const char* Window;
    const char* Key;
    std::vector<int32_t> States;
    const char* Form;
    std::vector<std::string> GameTexts;
    // A widget the pointer rests on and the text the form shows then; the
    // page's bookmark on the top bar, pressed once the key has closed it.
    const char* Hover = nullptr;
    const char* HoverText = nullptr;
    const char* Bookmark = nullptr;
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
        // The steppe is the first area with an outline on the map.
        {"area requirements",
         "F10",
         {wtxStWMReqs},
         "GUIWMReqs",
         {"Regional requirements"},
         "GUIWMReqs.imgArea0",
         "Tarsk Steppe",
         "GUITopBarUpg.btnF10"},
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

// Every text the frame laid out (screen files' and widgets' alike).
std::string wtxAllTexts(const xscreen::TWidgetTree& t) {
    std::string out;
    for (const xscreen::TDumpedText& text : t.Texts) out += text.Text + "\n";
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
    // The screenshot beside the program, for a person to look at (a
    // selected counter's pulse or a scrolling label never rests).
    void keepShot(const std::string& name) {
        if (!run.WaitForScreen(shot, std::chrono::seconds(30), nullptr, 4000)) return;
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
    // The demo under test, its options changed by plant (none: as shipped),
    // continued from the main menu's button; each page opened, checked
    // and closed. What failed, one line a page.
    std::vector<std::string> tourPages(const std::function<void(const std::string&)>& plant) {
        std::vector<std::string> failed;
        const auto fail = [&](const std::string& why) {
            failed.push_back(why);
            return failed;
        };
        if (!xscreen::StartWidgetWindow(run, folder(), [&](const std::string& f) {
                xscreen::WriteWindowOptions(f);
                xscreen::SetLastPlayedGame(f, wtxGame);
                if (plant) plant(f);
            }))
            return fail("no start: " + run.Why);
        if (!xscreen::WaitForTree(run, folder(), tree, [](const xscreen::TWidgetTree& t) {
                const xscreen::TDumpedWidget* menu = t.Find("GUIMainMenu");
                return menu && menu->Visible && menu->Active;
            }))
            return fail("no main menu: " + run.Why);
        place = run.Window("ORB");
        if (!place.Found) return fail("no window of the program");
        if (!run.WaitForScreen(shot, std::chrono::seconds(60))) return fail(run.Why);
        if (!xscreen::PressWidget(run, folder(), place, "GUIMainMenu.btnContinue", held) ||
            !xscreen::WaitForTree(
                run, folder(), tree,
                [](const xscreen::TWidgetTree& t) { return t.StateActive(wtxStMilitary); }) ||
            !xscreen::WaitForTree(run, folder(), tree,
                                  [](const xscreen::TWidgetTree& t) { return t.MapRegions > 0; }))
            return fail("the game does not open: " + run.Why + " " + wtxStates(tree));
        for (const TTourPage& page : wtxPages()) {
            const std::string window = std::string("the ") + page.Window;
            const auto open = [&](const xscreen::TWidgetTree& t) { return wtxShowsPage(t, page); };
            const auto closed = [&](const xscreen::TWidgetTree& t) { return !open(t); };
            if (!tap(page.Key, open, tree)) {
                fail(window + " does not open on " + page.Key + ": " + run.Why + " " +
                     wtxStates(tree));
                continue;
            }
            // A list may fill a frame after its window shows.
            const auto shows = [&](const std::vector<std::string>& wanted) {
                return [&, wanted](const xscreen::TWidgetTree& t) {
                    const std::string texts = wtxFormTexts(t, page.Form);
                    return open(t) &&
                           std::all_of(wanted.begin(), wanted.end(), [&](const std::string& text) {
                               return texts.find(text) != std::string::npos;
                           });
                };
            };
            if (!xscreen::WaitForTree(run, folder(), tree, shows(page.GameTexts)))
                fail(window + " does not show the game; it shows:\n" +
                     wtxFormTexts(tree, page.Form));
            if (page.Hover) {
                const xscreen::TDumpedWidget* w = tree.Find(page.Hover);
                if (!w || !w->Visible ||
                    !xscreen::PointerTo(run.Display(), place.X + w->X + w->Width / 2,
                                        place.Y + w->Y + w->Height / 2) ||
                    !xscreen::WaitForTree(run, folder(), tree, shows({page.HoverText})))
                    fail(window + " does not name " + page.HoverText + " under the pointer at " +
                         page.Hover + "; it shows:\n" + wtxFormTexts(tree, page.Form));
            }
            keepShot(page.Key);
            if (!tap(page.Key, closed, tree)) fail(window + " does not close on " + page.Key);
            if (page.Bookmark &&
                !(xscreen::PressWidget(run, folder(), place, page.Bookmark, held) &&
                  xscreen::WaitForTree(run, folder(), tree, open) && tap("Escape", closed, tree)))
                fail(window + " does not open and close by its bookmark " + page.Bookmark + ": " +
                     run.Why + " " + wtxStates(tree));
        }
        return failed;
    }

    static bool held(const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; }
    xscreen::TWidgetTree tree;
};

TEST_F(WindowTourXvfb, EveryLedgerPageOpensOnTheGameAndTheMenuOpensTheReplaysAndTheFolder) {
    // The shipped demo as it is: its own options and menus.
    EXPECT_EQ(tourPages(nullptr), std::vector<std::string>{});
    if (!place.Found) return;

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
    ASSERT_TRUE(tap(
        "Escape", [&](const xscreen::TWidgetTree& t) { return !chooser(t); }, tree))
        << run.Why;

    // The general options' folder button opens the user-path window on the
    // folder the program keeps its games in; Escape closes it, then the
    // options.
    const auto options = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(wtxStMenuOptions);
    };
    const auto userPath = [](const xscreen::TWidgetTree& t) {
        return t.StateActive(wtxStUserPath);
    };
    ASSERT_TRUE(xscreen::PressWidget(run, folder(), place, "GUIMainMenu.btnOptions", held) &&
                xscreen::WaitForTree(run, folder(), tree, options))
        << run.Why << " " << wtxStates(tree);
    const xscreen::TDumpedWidget* button = tree.Find("GUIMenuOptions.btnUserPath");
    ASSERT_TRUE(button && button->Visible) << "the general options have no folder button";
    EXPECT_TRUE(
        xscreen::PressWidget(run, folder(), place, "GUIMenuOptions.btnUserPath", held) &&
        xscreen::WaitForTree(
            run, folder(), tree,
            [&](const xscreen::TWidgetTree& t) {
                return userPath(t) &&
                       wtxFormTexts(t, "GUIChangeUserPath").find("kept in: " + run.Folder()) !=
                           std::string::npos;
            }))
        << "the user-path window does not open on the folder: " << run.Why << " " << wtxStates(tree)
        << "\n"
        << wtxFormTexts(tree, "GUIChangeUserPath");
    keepShot("userpath");
    EXPECT_TRUE(tap(
        "Escape", [&](const xscreen::TWidgetTree& t) { return !userPath(t) && options(t); }, tree))
        << "Escape does not close the user-path window alone: " << wtxStates(tree);
    EXPECT_TRUE(tap(
        "Escape", [&](const xscreen::TWidgetTree& t) { return !options(t); }, tree))
        << wtxStates(tree);
    EXPECT_EQ(wtxErrorLines(run.MainLog()), std::vector<std::string>{});
}

// A demo whose options lose the area requirements' ledger page: the tour
// fails there, naming that window, and nowhere else.
TEST_F(WindowTourXvfb, ALostOpenerFailsTheTourNamingItsWindow) {
    const std::vector<std::string> failed = tourPages([](const std::string& f) {
        std::string opt;
        const std::string file = f + "/Zyv/Settings/General.opt";
        ASSERT_TRUE(plat::readFile(file, opt));
        const size_t at = opt.find("ledWMReqs = 9");
        ASSERT_NE(at, std::string::npos);
        ASSERT_TRUE(plat::writeFile(file, opt.replace(at, 13, "ledWMReqs = -1")));
    });
    ASSERT_EQ(failed.size(), 1u) << ::testing::PrintToString(failed);
    EXPECT_EQ(failed[0].rfind("the area requirements does not open on F10", 0), 0u) << failed[0];
}

// The demo's older variant as a person starts it ("orb modpath ZyvScreens",
// its folders linked to the demo's as the build links them): the screen
// files' main menu, its credits and its quit question, then the game
// continued from the menu's button and the older ledger's forces page on
// the loaded game. No error line in the main log.
TEST_F(WindowTourXvfb, TheOlderVariantPlaysTheScreenFilesMenusQuestionAndLedger) {
    const auto variant = [](const std::string& f) {
        xscreen::WriteWindowOptions(f);
        xscreen::SetLastPlayedGame(f, wtxGame);
        const std::string cmd = "cmake -DVARIANT='" + f + "ZyvScreens' -P '" +
                                std::string(ORB_SOURCE_DIR) +
                                "/cmake/LinkModuleVariant.cmake' >/dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    };
    ASSERT_TRUE(run.Start(1920, 1080, 24, {"modpath", "ZyvScreens"},
                          {"SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
                           "SDL_AUDIODRIVER=dummy", xscreen::WidgetDumpEnv(folder())},
                          variant) &&
                run.WaitForLog("Global Load Time:", std::chrono::seconds(180)))
        << run.Why;
    const auto menu = [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* form = t.Find("GUIMainMenu");
        return t.StateActive(wtxStMainMenu) && !(form && form->Visible);
    };
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, menu)) << run.Why << wtxStates(tree);
    place = run.Window("ORB");
    ASSERT_TRUE(place.Found) << "no window of the program";
    keepShot("older-menu");
    const auto click = [&](const char* action) {
        int32_t x = 0, y = 0;
        return xscreen::ScreenButtonCentre(run.Folder(), "MainMenu@1280.fte", action, place, x,
                                           y) &&
               run.Click(place, x, y);
    };
    const auto state = [](int32_t s) {
        return [s](const xscreen::TWidgetTree& t) { return t.StateActive(s); };
    };
    const auto notState = [](int32_t s) {
        return [s](const xscreen::TWidgetTree& t) { return !t.StateActive(s); };
    };

    // The credits screen, closed by Escape.
    EXPECT_TRUE(click("Credits") && xscreen::WaitForTree(run, folder(), tree, state(wtxStCredits)))
        << "the older credits do not open: " << run.Why << wtxStates(tree);
    keepShot("older-credits");
    EXPECT_TRUE(tap("Escape", notState(wtxStCredits), tree))
        << "the older credits do not close: " << wtxStates(tree);

    // Escape on the menu asks whether to quit on the older question screen
    // (closing the window asks the same); Escape again answers no.
    EXPECT_TRUE(tap("Escape", state(wtxStYesNo), tree))
        << "the older quit question does not open: " << run.Why << wtxStates(tree);
    keepShot("older-question");
    EXPECT_TRUE(tap("Escape", notState(wtxStYesNo), tree))
        << "the older question is not answered no: " << wtxStates(tree);
    ASSERT_TRUE(xscreen::WaitForTree(run, folder(), tree, menu)) << run.Why << wtxStates(tree);

    // The game continued; F1 opens the older ledger's forces page on it.
    ASSERT_TRUE(click("ContinueGame") &&
                run.WaitForLog("Turn file loaded", std::chrono::seconds(180)) &&
                xscreen::WaitForTree(run, folder(), tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         return t.StateActive(wtxStMilitary) && t.MapRegions > 0;
                                     }))
        << run.Why << wtxStates(tree);
    const auto ledger = [](const xscreen::TWidgetTree& t) {
        // Its first page: the khan's stacks by name, the clans' hold among
        // their regions.
        const std::string texts = wtxAllTexts(t);
        return t.StateActive(wtxStLedger) && texts.find("Forces List") != std::string::npos &&
               texts.find("Clanhold") != std::string::npos;
    };
    EXPECT_TRUE(tap("F1", state(wtxStLedger), tree) &&
                xscreen::WaitForTree(run, folder(), tree, ledger))
        << "the older ledger does not show the forces: " << wtxStates(tree) << "\n"
        << wtxAllTexts(tree);
    keepShot("older-ledger");
    EXPECT_TRUE(tap("Escape", notState(wtxStLedger), tree)) << wtxStates(tree);
    EXPECT_EQ(wtxErrorLines(run.MainLog()), std::vector<std::string>{});
}

}  // namespace

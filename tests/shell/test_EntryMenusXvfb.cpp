// The demo's entry menus in the program's window on a virtual display, as
// a person uses them: the main menu, the scenario chooser into a new game,
// back to the menu and through the saved-game browser into that game, and
// the quit question answered no.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/Files.h"
#include "shell/DemoShots.h"
#include "shell/UGameStates.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The demo in a 1280 x 720 window, one main-menu background of the two
// (the menu draws one at random: the window and its off-screen frame must
// draw the same).
void entryMenusPrepare(const std::string& folder) {
    xscreen::WriteWindowOptions(folder);
    std::error_code ec;
    fs::remove(folder + "Zyv/Graphics/FrontEnd/GUIMainMenu/Backgrounds/MenuBackReeds.png", ec);
}

// The flat colour of the picture at (2, 2) of the widget, on the screen.
bool showsPicture(const xscreen::TShot& shot, const xscreen::TPlace& place,
                  const xscreen::TDumpedWidget& w, const std::string& picture) {
    return xscreen::ShowsDemoPicture(shot, place, w.X, w.Y, picture);
}

// The first row of the form whose caption holds the text; 0 when none.
int32_t rowHolding(const xscreen::TWidgetTree& tree, const std::string& form,
                   const std::string& text) {
    for (int32_t n = 1; n <= 10; ++n) {
        const xscreen::TDumpedWidget* label = tree.Find(form + ".lbFile" + std::to_string(n));
        if (label && label->Caption.find(text) != std::string::npos) return n;
    }
    return 0;
}

// The last row of the form that shows a line; 0 when none does.
int32_t lastRow(const xscreen::TWidgetTree& tree, const std::string& form) {
    int32_t last = 0;
    for (int32_t n = 1; n <= 10; ++n) {
        const xscreen::TDumpedWidget* label = tree.Find(form + ".lbFile" + std::to_string(n));
        if (label && label->Caption.find_first_not_of(' ') != std::string::npos) last = n;
    }
    return last;
}

// The rows' captions, for a failure's message.
std::string captions(const xscreen::TWidgetTree& tree, const std::string& form) {
    std::string text;
    for (int32_t n = 1; n <= 10; ++n)
        if (const xscreen::TDumpedWidget* label = tree.Find(form + ".lbFile" + std::to_string(n)))
            text += "[" + label->Caption + "] ";
    return text;
}

TEST(EntryMenusXvfb, NewGameThenTheSavedGameThenTheQuitQuestionAnsweredNo) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    xscreen::TWidgetCheck check;
    ASSERT_TRUE(check.Start(entryMenusPrepare)) << check.Run.Why;
    xscreen::TWindowRun& run = check.Run;
    const xscreen::TPlace& place = check.Place;
    const std::string& dump = check.Folder();
    const std::string folder = run.Folder();
    xscreen::TWidgetTree tree;
    xscreen::TShot shot;
    const auto click = [&](const std::string& name,
                           const std::function<bool(const xscreen::TWidgetTree&)>& then) {
        const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
        return xscreen::PressWidget(run, dump, place, name, held) &&
               xscreen::WaitForTree(run, dump, tree, then);
    };
    // The widget as the last tree showed it (an empty one, failing, when absent).
    const auto widget = [&](const std::string& name) {
        const xscreen::TDumpedWidget* w = tree.Find(name);
        if (!w) ADD_FAILURE() << name << " is not in the widget tree";
        return w ? *w : xscreen::TDumpedWidget{};
    };
    const auto state = [](int32_t s) {
        return [s](const xscreen::TWidgetTree& t) { return t.StateActive(s); };
    };

    // The main menu: its form over the screen file's, the active logo.
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* menu = t.Find("GUIMainMenu");
        return menu && menu->Visible && menu->Active;
    })) << run.Why;
    const xscreen::TDumpedWidget logo = widget("GUIMainMenu.imgLogo");
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), [&](const xscreen::TShot& s) {
        return showsPicture(s, place, logo, "MenuLogo.png");
    })) << run.Why;
    check.SaveShot("entry-main-menu");
    EXPECT_TRUE(xscreen::LooksLikeProgramFrame(shot, place, entryMenusPrepare));
    const xscreen::TDumpedWidget menu = widget("GUIMainMenu");
    EXPECT_TRUE(showsPicture(shot, place, menu, "MenuBackDunes.png"));
    EXPECT_EQ(menu.X, (1280 - 360) / 2);
    EXPECT_EQ(menu.Y, (720 - 440) / 2);

    // New Game: the chooser, the demo scenario, GO: the map.
    ASSERT_TRUE(click("GUIMainMenu.btnNewGame", state(stGUINewScen))) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        return rowHolding(t, "GUINewScen", " Demo") > 0;
    })) << run.Why;
    const xscreen::TDumpedWidget chooser = widget("GUINewScen");
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60), [&](const xscreen::TShot& s) {
        return showsPicture(s, place, chooser, "ChooserBack.png");
    })) << run.Why;
    check.Shot = shot;
    check.SaveShot("entry-chooser");
    const int32_t demoRow = rowHolding(tree, "GUINewScen", " Demo");
    // The row shows the scenario's sides; GO waits for one of them.
    ASSERT_TRUE(click("GUINewScen.btnFile" + std::to_string(demoRow), state(stGUINewScen)))
        << run.Why;
    ASSERT_TRUE(click("GUINewScen.btnSide1", [](const xscreen::TWidgetTree& t) {
        const xscreen::TDumpedWidget* side = t.Find("GUINewScen.lbSelectSide");
        return side && side->Visible && side->Caption.find("Keshan") != std::string::npos;
    })) << run.Why;
    const xscreen::TDumpedWidget chooserGO = widget("GUINewScen.btnGO");
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60),
                                  [&](const xscreen::TShot& s) {
                                      return showsPicture(s, place, chooserGO, "ChooserGO.png");
                                  }))
        << run.Why << ": GO is not enabled";
    check.Shot = shot;
    check.SaveShot("entry-chooser-row");
    ASSERT_TRUE(click("GUINewScen.btnGO", state(stMilitary))) << run.Why;
    EXPECT_FALSE(tree.StateActive(stGUINewScen));
    const std::string last = xscreen::LastPlayedGameOf(folder);
    const size_t bar = last.find('|');
    ASSERT_NE(bar, std::string::npos) << last;
    const std::string started = plat::resolvePath(last.substr(bar + 1));
    EXPECT_TRUE(plat::regularFileExists(started)) << started;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    check.Shot = shot;
    check.SaveShot("entry-new-game-map");

    // Back to the menu by the top right bar's button, Load Game: the game
    // just begun, Keshan, GO.
    ASSERT_TRUE(click("GUITopRight.btn_act_MainMenu", state(stMainMenu))) << run.Why;
    ASSERT_TRUE(click("GUIMainMenu.btnLoadGame", state(stGUILoadGame))) << run.Why;
    // The browser lists the newest game last: the one just begun.
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        return lastRow(t, "GUILoadGame") > 0;
    })) << run.Why;
    const int32_t gameRow = lastRow(tree, "GUILoadGame");
    ASSERT_TRUE(click("GUILoadGame.btnFile" + std::to_string(gameRow), state(stGUILoadGame)))
        << run.Why << "; rows: " << captions(tree, "GUILoadGame");
    const xscreen::TDumpedWidget portrait = widget("GUILoadGame.btnSide1");
    const xscreen::TDumpedWidget browserGO = widget("GUILoadGame.btnGO");
    ASSERT_TRUE(run.WaitForScreen(
        shot, std::chrono::seconds(60),
        [&](const xscreen::TShot& s) {
            return showsPicture(s, place, portrait, "NewGame_Portrait_KSH_OFF.png") ||
                   showsPicture(s, place, portrait, "NewGame_Portrait_KSH_HL.png");
        }))
        << run.Why << ": no Keshan portrait";
    check.Shot = shot;
    check.SaveShot("entry-browser");
    ASSERT_TRUE(click("GUILoadGame.btnSide1", state(stGUILoadGame))) << run.Why;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60),
                                  [&](const xscreen::TShot& s) {
                                      return showsPicture(s, place, browserGO, "ChooserGO.png");
                                  }))
        << run.Why << ": GO is not enabled";
    ASSERT_TRUE(click("GUILoadGame.btnGO", state(stMilitary))) << run.Why;
    EXPECT_FALSE(tree.StateActive(stGUILoadGame));

    // Quit, then no: the menu is clickable again, its active logo back.
    ASSERT_TRUE(click("GUITopRight.btn_act_MainMenu", state(stMainMenu))) << run.Why;
    ASSERT_TRUE(click("GUIMainMenu.btnQuit", state(stGUIQuitDialog))) << run.Why;
    ASSERT_TRUE(run.WaitForScreen(
        shot, std::chrono::seconds(60),
        [&](const xscreen::TShot& s) { return showsPicture(s, place, logo, "MenuLogoDim.png"); }))
        << run.Why << ": the greyed logo is not shown";
    check.Shot = shot;
    check.SaveShot("entry-quit-question");
    ASSERT_TRUE(click("GUIQuitDialog.btnNo", [](const xscreen::TWidgetTree& t) {
        return !t.StateActive(stGUIQuitDialog) && t.StateActive(stMainMenu);
    })) << run.Why;
    EXPECT_TRUE(run.WaitForScreen(
        shot, std::chrono::seconds(60),
        [&](const xscreen::TShot& s) { return showsPicture(s, place, logo, "MenuLogo.png"); }))
        << run.Why << ": the active logo is not back";
    EXPECT_EQ(run.MainLog().find("[Critical"), std::string::npos);
    EXPECT_TRUE(check.Stop());
}

}  // namespace

// The general options window in the program's window on a virtual display,
// as a person uses it: from the main menu, one setting changed on the AI
// tab and one on the system tab; the two option files hold them, and the
// program started again shows them.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>

#include "platform/Files.h"
#include "shell/UGameStates.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/DemoTexts.h"
#include "support/TestSupport.h"

namespace {

// The value of the key in the option file of the program folder; empty
// when the file or the key is missing.
std::string moxOption(const std::string& folder, const std::string& file, const std::string& key) {
    std::string text;
    plat::readFile(folder + "Zyv/Settings/" + file, text);
    std::smatch m;
    const std::regex line("(^|\\n)\\s*" + key + "\\s*=\\s*([^\\r\\n]*)", std::regex::icase);
    return std::regex_search(text, m, line) ? m[2].str() : std::string();
}

// Waits (60 s) until the key of the file has the value.
bool moxWaitForOption(const std::string& folder, const std::string& file, const std::string& key,
                      const std::string& value) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
        if (moxOption(folder, file, key) == value) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return false;
}

// The item button of a row's radio group: "GUIMenuOptions.btnRadioBox_",
// the group's name, "_" and the item.
std::string moxItem(int32_t row, int32_t item) {
    return "GUIMenuOptions.btnRadioBox_rgOption" + std::to_string(row) + "_" + std::to_string(item);
}

struct MoxKept {
    std::string General, Display;
};

// The options run: the demo in a 1280 x 720 window, the main menu's
// options opened, the tab shown.
struct MoxRun {
    xscreen::TWidgetCheck check;
    xscreen::TWidgetTree tree;

    bool start(const MoxKept* kept) {
        const auto prepare = [kept](const std::string& folder) {
            xscreen::WriteWindowOptions(folder);
            if (!kept) return;
            plat::writeFile(folder + "Zyv/Settings/General.opt", kept->General);
            plat::writeFile(folder + "Zyv/Settings/Display.opt", kept->Display);
        };
        if (!check.Start(prepare)) return false;
        return xscreen::WaitForTree(check.Run, check.Folder(), tree,
                                    [](const xscreen::TWidgetTree& t) {
                                        const xscreen::TDumpedWidget* m = t.Find("GUIMainMenu");
                                        return m && m->Visible && m->Active;
                                    }) &&
               press("GUIMainMenu.btnOptions",
                     [](const xscreen::TWidgetTree& t) { return t.StateActive(stGUIMenuOptions); });
    }
    bool press(const std::string& name,
               const std::function<bool(const xscreen::TWidgetTree&)>& then) {
        const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };
        return xscreen::PressWidget(check.Run, check.Folder(), check.Place, name, held) &&
               xscreen::WaitForTree(check.Run, check.Folder(), tree, then);
    }
    // The tab shown: its first row's label changed from what it was.
    bool tab(int32_t n) {
        const xscreen::TDumpedWidget* label = tree.Find("GUIMenuOptions.lbOption0");
        const std::string before = label ? label->Caption : std::string();
        return press("GUIMenuOptions.btnTab" + std::to_string(n),
                     [before](const xscreen::TWidgetTree& t) {
                         const xscreen::TDumpedWidget* l = t.Find("GUIMenuOptions.lbOption0");
                         return l && l->Caption != before;
                     });
    }
    // The item clicked, until the tree shows it checked.
    bool choose(const std::string& item) {
        return press(item, [item](const xscreen::TWidgetTree& t) {
            const xscreen::TDumpedWidget* w = t.Find(item);
            return w && w->Checked;
        });
    }
    // The row whose label shows the text; -1 when none.
    int32_t rowLabelled(const std::string& text) const {
        for (int32_t row = 0; row < 14; ++row) {
            const xscreen::TDumpedWidget* l =
                tree.Find("GUIMenuOptions.lbOption" + std::to_string(row));
            if (l && l->Visible && l->Caption == text) return row;
        }
        return -1;
    }
    bool checked(const std::string& name) {
        const xscreen::TDumpedWidget* w = tree.Find(name);
        return w && w->Checked;
    }
};

TEST(MenuOptionsXvfb, TwoOptionsChangedOnTwoTabsAreWrittenAndShownAgain) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    // The AI tab's fourth row is the aggressiveness (items for 0..2; the
    // difficulty the demo's winter variant sets again at every start), the
    // system tab's eighth the larger fonts (a switch: on, off).
    std::string aggressive, largeFonts;
    MoxKept kept;
    {
        MoxRun r;
        ASSERT_TRUE(r.start(nullptr)) << r.check.Run.Why;
        const std::string folder = r.check.Run.Folder();
        ASSERT_TRUE(r.tab(2)) << r.check.Run.Why;
        aggressive = moxItem(3, 2);
        ASSERT_TRUE(r.choose(aggressive)) << r.check.Run.Why;
        EXPECT_TRUE(moxWaitForOption(folder, "General.opt", "AIAgressivity", "2"))
            << moxOption(folder, "General.opt", "AIAgressivity");
        ASSERT_TRUE(r.tab(3)) << r.check.Run.Why;
        largeFonts = moxItem(7, 0);
        ASSERT_FALSE(r.checked(largeFonts));
        ASSERT_TRUE(r.choose(largeFonts)) << r.check.Run.Why;
        EXPECT_TRUE(moxWaitForOption(folder, "Display.opt", "fntUse120DPI", "1"))
            << moxOption(folder, "Display.opt", "fntUse120DPI");
        // The first change is still in its file after the second.
        EXPECT_EQ(moxOption(folder, "General.opt", "AIAgressivity"), "2");
        r.check.Shot = {};
        ASSERT_TRUE(r.check.Run.WaitForScreen(r.check.Shot, std::chrono::seconds(60)))
            << r.check.Run.Why;
        r.check.SaveShot("menu-options-system");
        plat::readFile(folder + "Zyv/Settings/General.opt", kept.General);
        plat::readFile(folder + "Zyv/Settings/Display.opt", kept.Display);
        EXPECT_TRUE(r.check.Stop());
    }
    // Started again on the files written: both tabs show the values.
    MoxRun again;
    ASSERT_TRUE(again.start(&kept)) << again.check.Run.Why;
    ASSERT_TRUE(again.tab(2)) << again.check.Run.Why;
    EXPECT_TRUE(again.checked(aggressive));
    ASSERT_TRUE(again.tab(3)) << again.check.Run.Why;
    EXPECT_TRUE(again.checked(largeFonts));
    EXPECT_TRUE(again.check.Stop());
}

// The demo's first language text of a key.
std::string moxText(const std::string& key) {
    for (const orbtest::TTableRow& r : orbtest::TableRows(std::string(ORB_MODULES_DIR) + "/Zyv"))
        if (r.Key == key) return r.Text;
    return key;
}

// The sound and display rows are offered on the interface and system tabs,
// named in the demo's words, and a click on each is written into the file
// the row belongs to: the music and the sounds into General.opt, the flat
// panels into Display.opt.
TEST(MenuOptionsXvfb, TheSoundAndDisplayRowsAreOfferedAndWritten) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    MoxRun r;
    ASSERT_TRUE(r.start(nullptr)) << r.check.Run.Why;
    const std::string folder = r.check.Run.Folder();
    ASSERT_TRUE(xscreen::WaitForTree(r.check.Run, r.check.Folder(), r.tree,
                                     [](const xscreen::TWidgetTree& t) {
                                         const xscreen::TDumpedWidget* l =
                                             t.Find("GUIMenuOptions.lbOption0");
                                         return l && l->Caption == moxText("strMusicDelay");
                                     }))
        << r.check.Run.Why;
    const int32_t sounds = r.rowLabelled(moxText("strSounds"));
    const int32_t flat = r.rowLabelled(moxText("FlatUIOpt"));
    ASSERT_GE(sounds, 0);
    ASSERT_GE(flat, 0);
    // The music off (its first position), the sounds off, the flat panels on.
    ASSERT_TRUE(r.choose(moxItem(0, 0))) << r.check.Run.Why;
    EXPECT_TRUE(moxWaitForOption(folder, "General.opt", "MusicDelay", "0"))
        << moxOption(folder, "General.opt", "MusicDelay");
    ASSERT_TRUE(r.choose(moxItem(sounds, 1))) << r.check.Run.Why;
    EXPECT_TRUE(moxWaitForOption(folder, "General.opt", "LoadSounds", "0"))
        << moxOption(folder, "General.opt", "LoadSounds");
    ASSERT_TRUE(r.choose(moxItem(flat, 0))) << r.check.Run.Why;
    EXPECT_TRUE(moxWaitForOption(folder, "Display.opt", "inoFlatUI", "1"))
        << moxOption(folder, "Display.opt", "inoFlatUI");
    EXPECT_EQ(moxOption(folder, "General.opt", "inoFlatUI"), "");
    r.check.Shot = {};
    ASSERT_TRUE(r.check.Run.WaitForScreen(r.check.Shot, std::chrono::seconds(60)))
        << r.check.Run.Why;
    r.check.SaveShot("menu-options-interface");
    // The system tab's picture rows.
    ASSERT_TRUE(r.tab(3)) << r.check.Run.Why;
    for (const char* key : {"strDisableWinterImages", "strTexSize", "120DPIOpt"})
        EXPECT_GE(r.rowLabelled(moxText(key)), 0) << key;
    EXPECT_TRUE(r.check.Stop());
}

}  // namespace

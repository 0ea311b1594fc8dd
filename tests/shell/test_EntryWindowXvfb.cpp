// The entry fixture's form in the program's window on a virtual display, as
// a person uses it: a click on the warden's box gives it the focus, keys
// typed through the window (Backspace among them) and Ctrl+V with the
// clipboard that xclip holds fill its data-set slot, and the window, once
// the focus has gone and the screen is stable, is the program's own
// off-screen frame but for the typed text.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/Files.h"
#include "scengen/DemoMedia.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* entryXclip = "/usr/bin/xclip";

std::string entrySlot(const xscreen::TWidgetTree& tree, int32_t slot) {
    const auto it = tree.Slots.find(slot);
    return it == tree.Slots.end() ? std::string() : it->second;
}

// xclip holding a text on the display's clipboard until it is ended.
struct EntryClipboard {
    pid_t Pid = -1;
    EntryClipboard(const std::string& display, const std::string& utf8, const std::string& folder) {
        const std::string file = folder + "/clipboard.txt";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << utf8;
        Pid = xscreen::Spawn({entryXclip, "-quiet", "-selection", "clipboard", "-i", file},
                             {"DISPLAY=" + display}, folder + "/xclip-output.txt");
    }
    // Waits until the clipboard gives the text back to a reader (60 s at
    // most), so that the program's paste finds it.
    bool WaitServed(const std::string& display, const std::string& folder) const {
        const std::string file = folder + "/clipboard.txt", back = folder + "/clipboard-out.txt";
        std::string want, got;
        plat::readFile(file, want);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            const pid_t reader = xscreen::Spawn({entryXclip, "-o", "-selection", "clipboard"},
                                                {"DISPLAY=" + display}, back);
            const int code = xscreen::WaitExit(reader, std::chrono::seconds(60));
            if (code == -1) {
                ::kill(reader, SIGKILL);
                xscreen::WaitExit(reader, std::chrono::seconds(60));
            }
            if (code == 0 && plat::readFile(back, got) && got == want) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    ~EntryClipboard() {
        if (Pid <= 0) return;
        ::kill(Pid, SIGTERM);
        xscreen::WaitExit(Pid, std::chrono::seconds(60));
    }
};

TEST(EntryWindowXvfb, TypingBackspaceAndPasteFillTheFocusedBoxsSlot) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    if (!fs::exists(entryXclip)) GTEST_SKIP() << "xclip is not installed (scripts/setup)";
    const auto prepare = xscreen::WidgetFixturePrepare(1280, 720, {"MarshEntry"});
    xscreen::TWidgetCheck c;
    ASSERT_TRUE(c.Start(prepare)) << c.Run.Why;

    // The click gives the box the focus in the frame after the release;
    // the press waits until the program has seen the button down and up,
    // so a loaded machine cannot lose it.
    const std::string warden = "GUIMarshEntry.edWarden";
    ASSERT_TRUE(xscreen::PressWidget(c.Run, c.Folder(), c.Place, warden, nullptr)) << c.Run.Why;
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree, [&](const xscreen::TWidgetTree& t) {
        return t.Focused == warden;
    })) << "the box never took the focus";
    const xscreen::TDumpedWidget box = *tree.Find(warden);
    const int32_t cx = box.X + box.Width / 2, cy = box.Y + box.Height / 2;

    // Typed keys, a space the box refuses, and two backspaces.
    for (const char* key : {"m", "a", "r", "space", "s", "h", "y", "BackSpace", "BackSpace"})
        ASSERT_TRUE(c.Run.Key(c.Place, cx, cy, key)) << key;
    ASSERT_TRUE(xscreen::WaitForTree(
        c.Run, c.Folder(), tree,
        [](const xscreen::TWidgetTree& t) { return entrySlot(t, 1201) == "mars"; }))
        << "slot 1201 holds \"" << entrySlot(tree, 1201) << "\"";

    // Ctrl+V: the blank and the line break are dropped, the u with
    // diaeresis comes as its byte of the Western code page, and the box
    // stops at its 12 characters.
    {
        EntryClipboard clip(c.Run.Display(),
                            "moor \xC3\xBC"
                            "7\nfen-and-reed",
                            c.Folder());
        ASSERT_GT(clip.Pid, 0);
        ASSERT_TRUE(clip.WaitServed(c.Run.Display(), c.Folder()))
            << "xclip does not serve the clipboard";
        ASSERT_TRUE(c.Run.Key(c.Place, cx, cy, "v", {"Control_L"}));
        ASSERT_TRUE(xscreen::WaitForTree(
            c.Run, c.Folder(), tree,
            [](const xscreen::TWidgetTree& t) { return entrySlot(t, 1201).size() >= 12; }))
            << "slot 1201 holds \"" << entrySlot(tree, 1201) << "\"";
    }
    EXPECT_EQ(entrySlot(tree, 1201),
              "marsmoor\xFC"
              "7fe");
    EXPECT_EQ(entrySlot(tree, 1202), "") << "the other boxes heard nothing";

    // A click beside the box takes the focus (and the caret) away.
    ASSERT_TRUE(c.Run.Click(c.Place, box.X + box.Width + 120, box.Y + 150));
    ASSERT_TRUE(xscreen::WaitForTree(
        c.Run, c.Folder(), tree, [](const xscreen::TWidgetTree& t) { return t.Focused.empty(); }));
    ASSERT_TRUE(c.Run.WaitForScreen(c.Shot, std::chrono::seconds(60))) << c.Run.Why;
    c.SaveShot("entry-typed");

    // The box's picture at its right end, and the typed text on its left.
    const uint32_t entryBoxColour = xscreen::FixturePictureColour("MarshEntryBox.png");
    EXPECT_EQ(xscreen::WidgetPixel(c.Shot, c.Place, box, 150, 12), entryBoxColour);
    int32_t ink = 0;
    for (int32_t y = box.Y + 4; y < box.Y + 20; ++y)
        for (int32_t x = box.X + 2; x < box.X + 80; ++x)
            ink += c.Shot.At(c.Place.X + x, c.Place.Y + y) != entryBoxColour;
    EXPECT_GT(ink, 20) << "no text in the box";

    // The window is the frame the program draws off-screen (which has no
    // typed text) but for a few pixels: the text, the pointer.
    xscreen::TShot reference;
    EXPECT_TRUE(xscreen::LooksLikeProgramFrame(c.Shot, c.Place, prepare, &reference));
    ASSERT_EQ(reference.Width, 1280);
    EXPECT_EQ(reference.At(box.X + 150, box.Y + 12), entryBoxColour);

    EXPECT_TRUE(c.Stop());
}

}  // namespace

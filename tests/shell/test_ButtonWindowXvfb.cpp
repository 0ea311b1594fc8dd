// The widget fixture's button form in the program's window on a virtual
// display, as a person sees it: the looks of its buttons at flat areas of
// their pictures, the window against the program's own off-screen frame,
// and a two-state button pressed through the X server's input, its
// checked state read from the dumped widget tree and its pressed look from
// the screen.
#include <gtest/gtest.h>

#include <chrono>

#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

TEST(ButtonWindowXvfb, ATwoStateButtonTakesAPressAndShowsItsLooks) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    const auto prepare = xscreen::WidgetFixturePrepare(1280, 720, {"MarshButtons"});
    xscreen::TWidgetCheck c;
    ASSERT_TRUE(c.Start(prepare)) << c.Run.Why;
    c.SaveShot("buttons-1280");

    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::RequestWidgetTree(c.Run, c.Folder(), tree)) << c.Run.Why;
    const xscreen::TDumpedWidget* form = tree.Find("GUIMarshButtons");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Active && form->Visible);
    struct Look {
        const char* widget;
        int32_t dx, dy;  // a point of the widget away from its caption
        const char* picture;
    } looks[] = {
        {"GUIMarshButtons.btnReed", 20, 10, "MarshReedUp.png"},
        {"GUIMarshButtons.btnFord", 2, 10, "MarshReedUp.png"},
        {"GUIMarshButtons.btnTide", 20, 10, "MarshReedUp.png"},
        {"GUIMarshButtons.imgToad", 16, 12, "MarshToad.png"},
        // Only a disabled picture: the form's background shows where the
        // form file puts it (190, 50). It never places itself: the form's
        // own c.Place is taken.
        {"GUIMarshButtons", 190 + 20, 50 + 10, "MarshButtonsBack.png"},
    };
    for (const Look& l : looks) {
        SCOPED_TRACE(l.widget);
        const xscreen::TDumpedWidget* w = tree.Find(l.widget);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(xscreen::WidgetPixel(c.Shot, c.Place, *w, l.dx, l.dy),
                  xscreen::FixturePictureColour(l.picture));
    }
    const xscreen::TDumpedWidget tide = *tree.Find("GUIMarshButtons.btnTide");
    EXPECT_EQ(tide.Kind, "TOrbGraphicButton");
    EXPECT_FALSE(tide.Checked);

    // The window is the frame the program draws off-screen, but for a few
    // pixels (text edges).
    EXPECT_TRUE(xscreen::LooksLikeProgramFrame(c.Shot, c.Place, prepare));

    // A person's press: the pointer comes first and the program picks the
    // button under it; then the button goes down, and the button flips
    // while it is held; then it comes up.
    ASSERT_TRUE(xscreen::PressWidget(c.Run, c.Folder(), c.Place, "GUIMarshButtons.btnTide",
                                     [](const xscreen::TWidgetTree& t) {
                                         const xscreen::TDumpedWidget* w =
                                             t.Find("GUIMarshButtons.btnTide");
                                         return w && w->Checked;
                                     }))
        << c.Run.Why;
    // Checked, it shows its pressed look, pointer or not.
    const uint32_t down = xscreen::FixturePictureColour("MarshReedDown.png");
    ASSERT_TRUE(c.Run.WaitForScreen(c.Shot, std::chrono::seconds(60), [&](const xscreen::TShot& s) {
        return xscreen::WidgetPixel(s, c.Place, tide, tide.Width / 2, tide.Height / 2) == down;
    })) << c.Run.Why;
    c.SaveShot("buttons-1280-checked");
    ASSERT_TRUE(xscreen::RequestWidgetTree(c.Run, c.Folder(), tree)) << c.Run.Why;
    EXPECT_TRUE(tree.Find("GUIMarshButtons.btnTide")->Checked);

    EXPECT_TRUE(c.Stop());
}

}  // namespace

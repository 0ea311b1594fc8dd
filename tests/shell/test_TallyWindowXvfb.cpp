// The tally form in the program's window on a virtual display, as a person
// uses it: a radio item and a check box pressed with the pointer, their
// state read from the widget tree the program shows and their looks from
// the screen, and the window against the program's own off-screen frame.
#include <gtest/gtest.h>

#include <chrono>

#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

bool checkedIn(const xscreen::TWidgetTree& tree, const std::string& name) {
    const xscreen::TDumpedWidget* w = tree.Find(name);
    return w && w->Checked;
}

TEST(TallyWindowXvfb, ARadioItemAndACheckBoxTakeTheirPresses) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    const auto prepare = xscreen::WidgetFixturePrepare(1280, 720, {"MarshTally"});
    xscreen::TWidgetCheck c;
    ASSERT_TRUE(c.Start(prepare)) << c.Run.Why;

    const std::string item1 = "GUIMarshTally.btnRadioBox_rgFerry_1";
    const std::string item3 = "GUIMarshTally.btnRadioBox_rgFerry_3";
    const std::string box = "GUIMarshTally.btnCheckBox_cbTolls";
    xscreen::TWidgetTree tree;
    ASSERT_TRUE(xscreen::WaitForTree(c.Run, c.Folder(), tree, [&](const xscreen::TWidgetTree& t) {
        return t.Find(item3) && t.Find(box);
    })) << c.Run.Why;
    ASSERT_NE(tree.Find("GUIMarshTally"), nullptr);
    EXPECT_TRUE(tree.Find("GUIMarshTally")->Active);
    // The form's "itemindex" is 1; the box starts unchecked.
    EXPECT_TRUE(checkedIn(tree, item1));
    EXPECT_FALSE(checkedIn(tree, item3));
    EXPECT_FALSE(checkedIn(tree, "GUIMarshTally.cbTolls"));

    // The window is the frame the program draws off-screen, but for a few
    // pixels (the pointer, text edges).
    EXPECT_TRUE(xscreen::LooksLikeProgramFrame(c.Shot, c.Place, prepare));

    ASSERT_TRUE(xscreen::PressWidget(
        c.Run, c.Folder(), c.Place, item3,
        [&](const xscreen::TWidgetTree& t) { return checkedIn(t, item3) && !checkedIn(t, item1); }))
        << "the radio item did not take the press; " << c.Run.Why;
    ASSERT_TRUE(xscreen::PressWidget(
        c.Run, c.Folder(), c.Place, box,
        [](const xscreen::TWidgetTree& t) { return checkedIn(t, "GUIMarshTally.cbTolls"); }))
        << "the check box did not take the press; " << c.Run.Why;

    // What a person sees once the screen settles: the pressed item and the
    // box in their checked looks, the item chosen before in its plain look.
    ASSERT_TRUE(xscreen::RequestWidgetTree(c.Run, c.Folder(), tree)) << c.Run.Why;
    const xscreen::TDumpedWidget i1 = *tree.Find(item1), i3 = *tree.Find(item3),
                                 b = *tree.Find(box);
    const auto at = [&c](const xscreen::TShot& s, const xscreen::TDumpedWidget& w) {
        return xscreen::WidgetPixel(s, c.Place, w, 2, 2);
    };
    ASSERT_TRUE(c.Run.WaitForScreen(c.Shot, std::chrono::seconds(60), [&](const xscreen::TShot& s) {
        return at(s, i3) == xscreen::FixturePictureColour("TallyRushOn.png");
    })) << c.Run.Why;
    c.SaveShot("tally");
    EXPECT_EQ(at(c.Shot, i3), xscreen::FixturePictureColour("TallyRushOn.png"));
    EXPECT_EQ(at(c.Shot, i1), xscreen::FixturePictureColour("TallyRush.png"));
    EXPECT_EQ(at(c.Shot, b), xscreen::FixturePictureColour("TallyBoxOn.png"));

    EXPECT_TRUE(c.Stop());
}

}  // namespace

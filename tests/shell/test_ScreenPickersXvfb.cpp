// The older menus of the screen files in the program's window on a virtual
// display, as a person uses them: New Game on the MAINMENU screen, the
// file picker's line of the skirmish, Return on the name entry, the
// Keshan flag of the faction picker, and the map.
#include <gtest/gtest.h>

#include <string>

#include "platform/Files.h"
#include "shell/DemoShots.h"
#include "shell/UGameStates.h"
#include "shell/WidgetRun.h"
#include "shell/XScreen.h"
#include "support/TestSupport.h"

namespace {

// The picker screens' picture (480 x 360), centred in the 1280 x 720
// window; the file picker's first line and the faction picker's first slot
// at (24, 48) on it, the line drawn 7 pixels further left.
constexpr int32_t spxPickerX = (1280 - 480) / 2, spxPickerY = (720 - 360) / 2;
constexpr int32_t spxSlotX = spxPickerX + 24, spxSlotY = spxPickerY + 48;

TEST(ScreenPickersXvfb, NewGameThroughTheFilePickerTheNameAndTheFactionPicker) {
    if (!xscreen::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup)";
    xscreen::TWidgetCheck check;
    ASSERT_TRUE(check.Start(xscreen::WriteScreenFileOptions)) << check.Run.Why;
    xscreen::TWindowRun& run = check.Run;
    const xscreen::TPlace& place = check.Place;
    const std::string& dump = check.Folder();
    const std::string folder = run.Folder();
    xscreen::TWidgetTree tree;
    xscreen::TShot shot;
    const auto state = [](int32_t s) {
        return [s](const xscreen::TWidgetTree& t) { return t.StateActive(s); };
    };
    const auto held = [](const xscreen::TWidgetTree& t) { return (t.Buttons & 1) != 0; };

    // New Game on the screen's menu: the file picker over it.
    int32_t x = 0, y = 0;
    ASSERT_TRUE(xscreen::ScreenButtonCentre(folder, "MainMenu@1280.fte", "NewGame", place, x, y));
    ASSERT_TRUE(xscreen::PressAt(run, dump, place, x, y, held)) << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, state(stFilePick))) << run.Why;
    // The pointer leaves the lines, and the picker settles as the program
    // draws it off-screen.
    ASSERT_TRUE(xscreen::PointerTo(run.Display(), place.X + 40, place.Y + 40));
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, [](const xscreen::TWidgetTree& t) {
        return t.CursorX == 40 && t.CursorY == 40;
    })) << run.Why;
    ASSERT_TRUE(run.WaitForScreen(
        shot, std::chrono::seconds(60),
        [&](const xscreen::TShot& s) {
            return xscreen::ShowsDemoPicture(s, place, spxPickerX, spxPickerY,
                                             "Interface/Screens/Picker.png") &&
                   xscreen::ShowsDemoPicture(s, place, spxSlotX - 7 + 270, spxSlotY,
                                             "Interface/Entry/FilePicker Line.bmp");
        }))
        << run.Why << ": the file picker with its line is not drawn";
    check.Shot = shot;
    check.SaveShot("screen-file-picker");
    // The program's own frame of the picker drawn off-screen (its frame
    // benchmark's entry opens it): all but a few pixels (text edges) alike.
    xscreen::TShot reference;
    ASSERT_TRUE(
        xscreen::RenderProgramFrame(xscreen::WriteScreenFileOptions, reference, 25,
                                    {"ORB_FRAME_BENCH=window", "ORB_FRAME_BENCH_ENTRY=filepick",
                                     "ORB_FRAME_BENCH_WARMUP=3", "ORB_FRAME_BENCH_FRAMES=3"}));
    ASSERT_EQ(reference.Width, place.Width);
    ASSERT_EQ(reference.Height, place.Height);
    const int64_t differing = xscreen::PixelsDifferingFrom(shot, place, reference);
    EXPECT_LE(differing * 1000, int64_t{place.Width} * place.Height * 5)
        << differing << " pixels differ from the off-screen frame";

    // The skirmish's line (the one scenario that names a person's faction),
    // then Return on the name entry: the faction picker.
    ASSERT_TRUE(
        xscreen::PressAt(run, dump, place, spxSlotX + 40, spxSlotY + 14, state(stStringEdit)))
        << run.Why;
    ASSERT_TRUE(run.Key(place, 40, 40, "Return"));
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, state(stFactionPick))) << run.Why;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60),
                                  [&](const xscreen::TShot& s) {
                                      return xscreen::ShowsDemoPicture(s, place, spxSlotX, spxSlotY,
                                                                       "Factions/KSH_Pick.png");
                                  }))
        << run.Why << ": the Keshan flag is not drawn";
    check.Shot = shot;
    check.SaveShot("screen-faction-picker");

    // The Keshan flag: the map, the game's first turn file written.
    ASSERT_TRUE(xscreen::PressAt(run, dump, place, spxSlotX + 8, spxSlotY + 8, state(stMilitary)))
        << run.Why;
    ASSERT_TRUE(xscreen::WaitForTree(run, dump, tree, state(stMilitary))) << run.Why;
    EXPECT_FALSE(tree.StateActive(stFactionPick));
    const std::string started = plat::resolvePath(xscreen::LastPlayedGameOf(folder));
    EXPECT_NE(started.find("~KSH."), std::string::npos) << started;
    EXPECT_TRUE(plat::regularFileExists(started)) << started;
    ASSERT_TRUE(run.WaitForScreen(shot, std::chrono::seconds(60))) << run.Why;
    check.Shot = shot;
    check.SaveShot("screen-picked-map");
    EXPECT_EQ(run.MainLog().find("[Critical"), std::string::npos);
    EXPECT_TRUE(check.Stop());
}

}  // namespace

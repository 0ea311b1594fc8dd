// The program's window in the test process, as the widget checks drive it.
#include <gtest/gtest.h>

#include <filesystem>

#include "scengen/DemoMedia.h"
#include "shell/FrontEndPictures.h"
#include "shell/FrontRig.h"

namespace {

// The start-up on the demo with the widget fixture laid over it reaches the
// main menu; frames draw the menu's panel (its flat fill where the manifest
// says), pumped events move the cursor, a set pointer reaches the game
// object, and a screenshot lands in the build's test-output folder.
TEST(FrontRig, StartsTheWindowOnAModuleCopyAndRunsItsFrames) {
    orbtest::TFrontRigOptions options;
    options.Width = 1280;
    options.Height = 720;
    options.Overlay = orbtest::fixture("widgets/module");
    orbtest::TFrontRig rig(options);
    ASSERT_TRUE(rig.Ready) << rig.Why;
    EXPECT_TRUE(rig.Log().contains("Global Load Time:"));
    rig.Frames(3);
    EXPECT_TRUE(orbtest::TFrontRig::StateActive(stMainMenu));

    const TListThings* frame = orbtest::TFrontRig::LastFrame();
    ASSERT_NE(frame, nullptr);
    bool panel = false;
    for (int i = 0; i < frame->Count(); ++i)
        panel = panel || frame->GetThing(i)->GetBitmap() == "MenuPanel.png";
    EXPECT_TRUE(panel) << "no menu panel in the display list";

    std::string why;
    const scengen::TPictureManifest manifest = orbtest::DemoPictureManifest(why);
    const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, "MenuPanel.png");
    ASSERT_NE(p, nullptr);
    // The panel is centred in the window; its lower right corner is clear
    // of the fixture's form.
    EXPECT_EQ(orbtest::TFrontRig::Pixel((1280 + p->Width) / 2 - p->FlatX(0) - 1,
                                        (720 + p->Height) / 2 - p->FlatY() - 1),
              p->Colours[0]);

    rig.MouseMove(300, 200);
    rig.Frame();
    EXPECT_EQ(TMain::Form().MouseX, 300);
    EXPECT_EQ(TMain::Form().MouseY, 200);
    rig.SetPointer(10, 20, 51001, 1);
    rig.Frame();
    EXPECT_EQ(TMain::Form().MouseX, 10);
    EXPECT_EQ(GameSim()->ButtonsDown, 1);

    const std::string shot = rig.SaveShot("front-rig-main-menu");
    ASSERT_FALSE(shot.empty());
    EXPECT_TRUE(std::filesystem::exists(shot));
}

}  // namespace

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/SysInfo.h"
#include "platform/front/Window.h"
#include "scengen/DemoMedia.h"
#include "settings/USettings.h"
#include "shell/FrontEndPictures.h"
#include "shell/UMediaLibrarian.h"
#include "shell/USplash.h"
#include "support/ModuleCopy.h"
#include "support/TestSupport.h"

namespace {

// A Graphics and a Settings folder holding the demo media, the splash
// picture names of the demo's strings and a clock the test moves. The
// media are the module's committed files (DemoMedia's test holds them to
// be the generator's output): drawing them again for each test cost
// seconds of processor time a test, minutes under the sanitizers.
struct SplashRig {
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    uint32_t now = 50000;
    SplashRig() {
        GlobVar().GraphicsPath = tmp / "Graphics";
        GlobVar().SettingsPath = tmp / "Settings";
        orbtest::CopyModules(tmp / "Graphics", "Zyv/Graphics");
        tmp.write("Settings/General.opt", "Language=0\r\n");
        LocStrings()[TLocStrings::ImgSplashScreen] = "ZyvSplash.png";
        LocStrings()[TLocStrings::ImgSplishScreen] = "ZyvFarewell.png";
        plat::SetTickSource([this] { return now; });
    }
    ~SplashRig() {
        plat::SetTickSource(nullptr);
        MediaService() = TMediaService{};
    }
    void addTimedPicture() const {
        tmp.write("Graphics/TimedSplash.png", scengen::EncodePng(scengen::TimedSplashPicture()));
    }
    std::string graphics(const std::string& name) const {
        return GlobVar().GraphicsPath + "\\" + name;
    }
};

TEST(Splash, WithoutTimedPictureTheMainPictureComesAtTheFirstTick) {
    SplashRig rig;
    TSplash splash(nullptr);
    EXPECT_TRUE(splash.PictureFile().empty());
    EXPECT_FALSE(splash.LabelsVisible());
    EXPECT_TRUE(splash.TimerEnabled());
    splash.LogoTimerTimer();
    EXPECT_EQ(splash.PictureFile(), rig.graphics("ZyvSplash.png"));
    EXPECT_TRUE(splash.LabelsVisible());
    EXPECT_TRUE(splash.ProgressVisible());
    EXPECT_FALSE(splash.TimerEnabled());
    EXPECT_TRUE(plat::HeadlessDialogs().Shown().empty());
}

// The image catalogue fills the loading splash's labels as it starts and,
// its pictures loaded, hides the bar and says what is loaded next.
TEST(Splash, TheCatalogueFillsTheLabelsAndEndsTheBar) {
    SplashRig rig;
    LocStrings().VersionText = "ZYV 0.1";
    TSplash splash(nullptr);
    SetLoadingSplash(&splash);
    // The version reads as it is from the first frame: no design caption.
    EXPECT_EQ(splash.VersionLabel(), "ZYV 0.1");
    EXPECT_TRUE(splash.ProgressVisible());
    CreateMediaLibrarian(nullptr, GlobVar().GraphicsPath);
    EXPECT_EQ(splash.VersionLabel(), "ZYV 0.1");
    EXPECT_EQ(splash.StatusLabel(),
              ReplaceMarkers(Localize("strORBEngineVersion"), {EngineVersionText}));
    EXPECT_EQ(splash.ContactLabel(), Localize("strAppTitle"));
    EXPECT_FALSE(splash.ProgressVisible());
    EXPECT_EQ(splash.LoadStatus(), Localize("strLoadingData"));
    FreeMediaLibrarian();
    SetLoadingSplash(nullptr);
}

// The timed picture stays three seconds, or until any key.
TEST(Splash, TimedPictureEndsAfterThreeSecondsOrAtAKey) {
    SplashRig rig;
    rig.addTimedPicture();
    TSplash waiting(nullptr);
    TSplash keyed(nullptr);
    for (TSplash* s : {&waiting, &keyed}) {
        EXPECT_EQ(s->PictureFile(), rig.graphics("TimedSplash.png"));
        EXPECT_FALSE(s->ProgressVisible());
    }
    rig.now += 1000;
    keyed.FormKeyDown('A');
    for (TSplash* s : {&waiting, &keyed}) s->LogoTimerTimer();
    EXPECT_EQ(waiting.PictureFile(), rig.graphics("TimedSplash.png"));
    EXPECT_TRUE(waiting.TimerEnabled());
    EXPECT_EQ(keyed.PictureFile(), rig.graphics("ZyvSplash.png"));
    EXPECT_TRUE(keyed.LabelsVisible());

    rig.now += 2000;  // exactly 3000 ms: still the timed picture
    waiting.LogoTimerTimer();
    EXPECT_FALSE(waiting.LabelsVisible());
    rig.now += 1;
    waiting.LogoTimerTimer();
    EXPECT_EQ(waiting.PictureFile(), rig.graphics("ZyvSplash.png"));
    EXPECT_FALSE(waiting.TimerEnabled());
}

// The labels show the module's version and no caption of the form's
// design ("Version...", "X.Y.Z" and the like).
TEST(Splash, TheLabelsShowTheVersionAndNothingOfTheDesign) {
    SplashRig rig;
    LocStrings().VersionText = "ZYV 0.1";
    TSplash splash(nullptr);
    EXPECT_EQ(splash.VersionLabel(), "ZYV 0.1");
    EXPECT_EQ(splash.StatusLabel(), " ");
    EXPECT_EQ(splash.ContactLabel(), " ");
}

TEST(Splash, F9AndF10ToggleTheEditorModes) {
    SplashRig rig;
    Settings().EditorMode = false;
    Settings().MapEditorMode = false;
    TSplash splash(nullptr);
    splash.FormKeyDown(plat::front::vkF1 + 8);
    EXPECT_TRUE(Settings().EditorMode);
    EXPECT_EQ(splash.StatusLabel(), "Edit Mode ON");
    splash.FormKeyDown(plat::front::vkF1 + 8);
    EXPECT_FALSE(Settings().EditorMode);
    EXPECT_EQ(splash.StatusLabel(), "Edit Mode OFF");
    splash.FormKeyDown(plat::front::vkF1 + 9);
    EXPECT_TRUE(Settings().MapEditorMode);
    EXPECT_FALSE(Settings().EditorMode);
    EXPECT_EQ(splash.StatusLabel(), "Map Edit Mode ON");
}

// Without the named picture: "Splash.bmp", then "Splash.png"; a picture
// that does not load gives the message.
TEST(Splash, MainPictureFallsBackAndReportsAFailedLoad) {
    SplashRig rig;
    LocStrings()[TLocStrings::ImgSplashScreen] = "";
    const std::string png = scengen::EncodePng(scengen::TimedSplashPicture());
    rig.tmp.write("Graphics/Splash.png", png);
    {
        TSplash splash(nullptr);
        splash.LogoTimerTimer();
        EXPECT_EQ(splash.PictureFile(), rig.graphics("Splash.png"));
    }
    rig.tmp.write("Graphics/Splash.bmp", "not a picture");
    TSplash splash(nullptr);
    splash.LogoTimerTimer();
    EXPECT_TRUE(splash.PictureFile().empty());
    EXPECT_TRUE(splash.LabelsVisible());
    ASSERT_EQ(plat::HeadlessDialogs().Shown().size(), 1u);
    EXPECT_NE(plat::HeadlessDialogs().Shown()[0].find("Error when loading Splash picture !"),
              std::string::npos);
}

TEST(Splash, FirstScreenPlacementAndProgress) {
    SplashRig rig;
    struct Case {
        bool fullScreen, borderless, windowed;
        int32_t left, top;
    };
    // A 1280 x 720 window on a 1920 x 1080 screen.
    for (const Case& c : {Case{true, false, true, 0, 0}, Case{false, true, false, 0, 0},
                          Case{false, true, true, 320, 180}, Case{false, false, false, 320, 180}}) {
        TSettings& s = Settings();
        s.FullScreen = c.fullScreen;
        s.Borderless = c.borderless;
        s.Windowed = c.windowed;
        s.ScreenWidth = 1920;
        s.ScreenHeight = 1080;
        TFSplash first(nullptr);
        first.SetWindow(1280, 720);
        EXPECT_EQ(first.Left(), c.left) << c.fullScreen << c.borderless << c.windowed;
        EXPECT_EQ(first.Top(), c.top) << c.fullScreen << c.borderless << c.windowed;
    }
    TFSplash first(nullptr);
    EXPECT_EQ(first.PictureFile(), rig.graphics("FirstScreen.png"));
    EXPECT_FALSE(first.ProgressVisible());
    first.SetProgressMax(2);
    EXPECT_TRUE(first.ProgressVisible());
    for (int i = 0; i < 3; ++i) first.StepProgress();
    EXPECT_EQ(first.ProgressPosition(), 2);
}

// The exit splash with a media catalogue that knows the exit picture: the
// count decides, a negative count is 0, and the game's dice stay untouched.
TEST(Splash, ExitSplashCountsItsShowings) {
    SplashRig rig;
    MediaService().GetImageWidth = [](const std::string& name) {
        return name == "ZyvFarewell.png" ? 640 : 0;
    };
    struct Case {
        const char* stored;
        const char* written;
    };
    const std::string opt = rig.tmp / "Settings/General.opt";
    for (const Case& c : {Case{nullptr, "1"}, Case{"0", "1"}, Case{"999", "999"}, Case{"-5", "1"},
                          Case{"abc", "1"}}) {
        rig.tmp.write("Settings/General.opt", "Language=0\r\n");
        if (c.stored) TFileParser::WriteValue(opt, "SplishDone", c.stored, false);
        const uint32_t seed = RandomState().RandSeed;
        RunExitSplash(nullptr);
        EXPECT_EQ(TFileParser::ReadValue(opt, "SplishDone", "absent", false), c.written)
            << (c.stored ? c.stored : "absent");
        EXPECT_EQ(RandomState().RandSeed, seed);
        EXPECT_FALSE(ExitSplashFlag());
    }
    // At 3 one quit in three shows it; the draws never touch the game's
    // generator.
    int32_t shown = 0;
    const uint32_t seed = RandomState().RandSeed;
    for (int i = 0; i < 90; ++i) {
        TFileParser::WriteValue(opt, "SplishDone", "3", false);
        RunExitSplash(nullptr);
        shown += TFileParser::ReadValue(opt, "SplishDone", "", false) == "4";
    }
    EXPECT_EQ(RandomState().RandSeed, seed);
    EXPECT_GT(shown, 12);
    EXPECT_LT(shown, 48);
}

// Unknown to the catalogue (or no wider than 10): no exit splash, nothing
// written.
// A picture whose header claims more than a splash may show is never
// decoded: the first screen and the loading splash stay without it, and
// the log names the file and the size the header gives.
TEST(Splash, PicturesWhoseHeaderIsTooLargeAreNotDecoded) {
    SplashRig rig;
    for (const char* name : {"FirstScreen.png", "ZyvSplash.png"}) {
        std::string bytes;
        ASSERT_TRUE(plat::readFile(orbtest::fixture("damaged/pictures/") + name, bytes));
        rig.tmp.write(std::string("Graphics/") + name, bytes);
    }
    TFSplash first(nullptr);
    EXPECT_TRUE(first.PictureFile().empty());
    EXPECT_TRUE(rig.log.contains("FirstScreen.png its header gives 9000 x 9000 pixels"));
    TSplash loading(nullptr);
    loading.LogoTimerTimer();
    EXPECT_TRUE(loading.PictureFile().empty());
    EXPECT_TRUE(rig.log.contains("ZyvSplash.png its header gives 8200 x 9100 pixels"));
    // The Part's own message for a main picture that does not load.
    ASSERT_FALSE(plat::HeadlessDialogs().Shown().empty());
    EXPECT_EQ(plat::HeadlessDialogs().Shown().back(), "Error when loading Splash picture !");
}

TEST(Splash, ExitSplashNeedsTheCataloguedPicture) {
    SplashRig rig;
    for (int32_t width : {0, 10}) {
        static int32_t knownWidth;
        knownWidth = width;
        MediaService().GetImageWidth = [](const std::string&) { return knownWidth; };
        RunExitSplash(nullptr);
        EXPECT_EQ(
            TFileParser::ReadValue(rig.tmp / "Settings/General.opt", "SplishDone", "absent", false),
            "absent");
    }
}

// A key ends the exit splash before its time.
TEST(Splash, KeyClosesTheExitSplash) {
    SplashRig rig;
    TSplash exitSplash(nullptr, true);
    EXPECT_TRUE(ExitSplashFlag());
    EXPECT_EQ(exitSplash.PictureFile(), rig.graphics("Logos\\ZyvFarewell.png"));
    exitSplash.LogoTimerTimer();  // the timer does nothing for the exit splash
    EXPECT_FALSE(exitSplash.LabelsVisible());
    exitSplash.FormKeyDown(plat::front::vkEscape);
    EXPECT_FALSE(ExitSplashFlag());

    // Without its picture the exit splash ends at once.
    plat::deleteFile(rig.graphics("Logos\\ZyvFarewell.png"));
    TSplash missing(nullptr, true);
    EXPECT_FALSE(ExitSplashFlag());
}

}  // namespace

namespace {

// The pixel of a decoded picture as 0xRRGGBB.
uint32_t picturePixel(SDL_Surface* s, int32_t x, int32_t y) {
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

// What the window shows, read back from its renderer as 0xRRGGBB.
std::vector<uint32_t> windowPixels(plat::front::TWindow& window, int32_t w, int32_t h) {
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_XRGB8888, pixels.data(),
                         w * 4);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    return pixels;
}

// Both splashes draw their pictures into the one window, centred.
TEST(Splash, PicturesAreDrawnInTheWindow) {
    SplashRig rig;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_RENDER_DRIVER", "software", 1);
    ASSERT_TRUE(plat::front::InitVideo());
    {
        plat::front::TWindow window;
        plat::front::WindowSpec spec;
        spec.Width = 800;
        spec.Height = 600;
        spec.Borderless = true;
        ASSERT_TRUE(window.Open(spec));
        auto decodeFile = [](const std::string& path) {
            SDL_Surface* raw = IMG_Load(plat::resolvePath(path).c_str());
            SDL_Surface* s =
                raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            SDL_FreeSurface(raw);
            return s;
        };
        SDL_Surface* first = decodeFile(rig.graphics("FirstScreen.png"));
        SDL_Surface* splashPic = decodeFile(rig.graphics("ZyvSplash.png"));
        ASSERT_TRUE(first && splashPic);
        {
            TFSplash fs(&window);
            fs.SetStatusText("ORB 2.0");
            // Above the 41-pixel panel: 800 x 559, the 640 x 439 picture at (80, 60).
            const std::vector<uint32_t> px = windowPixels(window, 800, 600);
            for (auto [x, y] : {std::pair{0, 0}, {320, 200}, {639, 438}, {100, 392}})
                EXPECT_EQ(px[size_t(60 + y) * 800 + size_t(80 + x)], picturePixel(first, x, y))
                    << x << "," << y;
            EXPECT_EQ(px[size_t(10) * 800 + 10], 0u);  // black around it
        }
        {
            TSplash splash(&window);
            splash.Show();
            splash.LogoTimerTimer();
            // The 403 x 301 picture centred in 800 x 600: at (198, 149).
            const std::vector<uint32_t> px = windowPixels(window, 800, 600);
            for (auto [x, y] : {std::pair{0, 0}, {300, 112}, {402, 300}, {200, 250}})
                EXPECT_EQ(px[size_t(149 + y) * 800 + size_t(198 + x)],
                          picturePixel(splashPic, x, y))
                    << x << "," << y;
        }
        SDL_FreeSurface(first);
        SDL_FreeSurface(splashPic);
        window.Close();
    }
    plat::front::QuitVideo();
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace

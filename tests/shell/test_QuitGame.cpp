// The quit command: the exit splash as "SplishDone" and the presentation's
// draws decide, then the program's end requested every time.
#include <gtest/gtest.h>

#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UMediaService.h"
#include "game/RecordingFront.h"
#include "game/UGameSim.h"
#include "shell/UGameSimFlows.h"
#include "support/TestSupport.h"

namespace {

TEST(QuitGame, TheExitSplashByItsCountThenTheEnd) {
    orbtest::FreshProcess fresh;
    orbtest::TempDir tmp;
    orbtest::LogCapture log;
    GlobVar().SettingsPath = tmp / "Settings";
    GlobVar().GraphicsPath = tmp / "Graphics";
    LocStrings()[TLocStrings::ImgSplishScreen] = "ZyvFarewell.png";
    MediaService().GetImageWidth = [](const std::string& name) {
        return name == "ZyvFarewell.png" ? 640 : 0;
    };
    TGameSim& game = CreateGameSim();
    const std::string opt = tmp / "Settings/General.opt";
    struct Case {
        const char* stored;
        std::vector<int32_t> draws;
        const char* written;  // the splash shown: the count + 1; else as stored
    };
    const Case cases[] = {
        {"0", {}, "1"},      {"3", {1}, "4"}, {"3", {2}, "3"},
        {"999", {1}, "999"}, {"-4", {}, "1"}, {"junk", {}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        tmp.write("Settings/General.opt", "Language=0\r\n");
        TFileParser::WriteValue(opt, "SplishDone", c.stored, false);
        orbtest::RecordingFront& front = orbtest::RecordingFront::Install();
        front.Draws = c.draws;
        const uint32_t seed = RandomState().RandSeed;
        QuitGame(game);
        EXPECT_EQ(TFileParser::ReadValue(opt, "SplishDone", "absent", false), c.written);
        EXPECT_TRUE(front.Called("EndProgram"));
        // A draw given was used (none when the count alone decides).
        EXPECT_TRUE(front.Draws.empty() || std::string(c.stored) == "999");
        EXPECT_EQ(RandomState().RandSeed, seed);
    }
    MediaService() = TMediaService{};
}

}  // namespace

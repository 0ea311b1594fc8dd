// File and folder names of a game.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/UGlobVar.h"
#include "host/UHost.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

// The base name loses its folder, its extension and the part behind the last tilde. The ID is that
// last part; without a tilde it is the first three letters of the base name, as "For" from
// Ford.hst.
TEST(HostNames, BaseNamesAndFileIDs) {
    struct Case {
        const char* path;
        const char* base;
        const char* id;
    };
    for (const Case c :
         {Case{"C:\\Saves\\Ford\\Ford~ORV.trn", "Ford", "ORV"},
          Case{"Saves/Ford/Ford.hst", "Ford", "For"}, Case{"Ford~a~KEL.ord", "Ford~a", "KEL"},
          Case{"Ford.of.Orv~ORV.trn", "Ford.of.Orv", "ORV"}}) {
        EXPECT_EQ(THost::GetGameBaseName(c.path), c.base) << c.path;
        EXPECT_EQ(THost::GetFileFactionID(c.path), c.id) << c.path;
    }
    EXPECT_EQ(THost::GetHostFileName("x/Ford~ORV.trn"), "Ford.hst");
    EXPECT_EQ(THost::GetOrderFileName("x/Ford~ORV.trn", "KEL"), "Ford~KEL.ord");
    EXPECT_EQ(THost::GetTurnFileName("x/Ford.hst", "KEL"), "Ford~KEL.trn");
    EXPECT_EQ(THost::GetScenarioFileName("x/Ford.hst"), "Ford.scn");
    // In this mode the turn file is the host file itself, so the faction tag has no effect on the
    // name.
    Settings().sysNFS = true;
    EXPECT_EQ(THost::GetTurnFileName("x/Ford.hst", "KEL"), "Ford.hst");
}

TEST(HostNames, NewGameFoldersTakeTheFirstFreeNumberAndOnlineNamesStayInside) {
    orbtest::LogCapture log;
    orbtest::TempDir tmp;
    GlobVar().SavesPath = tmp / "Saves";
    GlobVar().MPSavesPath = tmp / "MPSaves";
    // Ford and Ford0 are both taken, so a new single-player game gets Ford1, which the call also
    // creates.
    std::filesystem::create_directories(tmp / "Saves/Ford");
    std::filesystem::create_directories(tmp / "Saves/Ford0");
    EXPECT_EQ(THost::GetGameFolder("Scens/Ford.scn", false, ""), tmp / "Saves\\Ford1");
    EXPECT_TRUE(plat::directoryExists(tmp / "Saves/Ford1"));
    // An online game takes the folder of the given name even if it exists, and empties it of the
    // earlier match's files.
    tmp.write("MPSaves/Match/old.trn", "old");
    EXPECT_EQ(THost::GetGameFolder("Scens/Ford.scn", true, "Match"), tmp / "MPSaves\\Match");
    EXPECT_FALSE(plat::fileExists(tmp / "MPSaves/Match/old.trn"));
    // This file lies one level above MPSaves, where a clean-up that followed ".." would reach it.
    // It must survive the refused names below.
    tmp.write("keep.txt", "mine");
    for (const char* name : {"..", "../..", "a/b", "a\\b", "c:x", ""})
        EXPECT_EQ(THost::GetGameFolder("Scens/Ford.scn", true, name), "") << name;
    EXPECT_TRUE(plat::fileExists(tmp / "keep.txt"));
}

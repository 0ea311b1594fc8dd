// The region sprite editor: the switch and "FullDebug", picking, dropping,
// the drag's delay, map coordinates at any zoom, and the region file's
// "Coo" lines written when the place changes.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "export/SelGroupWorld.h"
#include "export/UExportSpriteEdit.h"
#include "foundation/UFileParser.h"
#include "gamedb/UTerrainDef.h"
#include "host/UHostConsole.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "world/URegionDef.h"
#include "world/WorldTest.h"

using namespace exporttest;
using namespace TGameSimExport;

namespace {

constexpr int32_t speHere = 2, speThere = 5;

struct SpriteEdit : SelGroupWorld {
    orbtest::TempDir tmp;
    std::string folder;

    SpriteEdit() {
        Settings().sysMapCoordinatesCoeff = 100;
        // The map read from region files, one square of 100 a region, each
        // with four display places.
        for (int32_t r = 0; r < RegionCount; ++r) {
            worldtest::RegionSpec spec{r, "R" + std::to_string(r), 0, 200 * r, 100, {}, {}};
            std::string text = worldtest::regionText(spec);
            const std::string one = "DisplayNb = 1\r\n";
            text.replace(text.find(one), one.size(), "DisplayNb = 4\r\n");
            for (int32_t n = 1; n < 4; ++n)
                text += "Coo" + std::to_string(n) + " = " + std::to_string(200 * r + 10 * n) + "|" +
                        std::to_string(100 + n) + "|0\r\n";
            tmp.write("Regions/" + std::to_string(r) + "R" + std::to_string(r) + ".rgn", text);
        }
        folder = tmp / "Regions";
        CreateRegionDefs(folder);
        CreateTerrainDefs(worldtest::demoData("Terrains"));
        for (int32_t f = 0; f < game().Factions->Count(); ++f)
            for (int32_t r = 0; r < RegionCount; ++r) faction(f)->Regions.Fetch(r, true);
        rig.screen("MAINMAP", 51501, 0, 0, {}, {});
        GameStates().LeaveMainMenu();
        GameStates().EnterMilitary();
        Settings().FullDebug = true;
        Console().RegionSpriteEdit = true;
        game().CurRegion = speHere;
        rig.view.Zoom = 100;
        rig.view.OffsetX = rig.view.OffsetY = 0;
        ResetSpriteEdit();
        plat::HeadlessDialogs().ClearShown();
        log.clear();
    }
    ~SpriteEdit() override {
        ResetSpriteEdit();
        Console().RegionSpriteEdit = false;
    }
    int32_t uid(int32_t entry) { return SpriteEditUIDs(game())[static_cast<size_t>(entry)]; }
    void frame(int32_t frameNo, uint8_t buttons, int32_t mouseX = 0, int32_t mouseY = 0) {
        newFrame();
        rig.view.FrameCount = frameNo;
        rig.view.MouseX = mouseX;
        rig.view.MouseY = mouseY;
        game().ButtonsDown = buttons;
        ExportConsoleSpriteEdit(rig.frame);
    }
    std::vector<std::string> sprites() {
        std::vector<std::string> out;
        for (int i = 0; i < rig.things.Count(); ++i)
            if (rig.things.GetThing(i)->GetUID() != -1 &&
                rig.things.GetThing(i)->GetBitmap().rfind("Edit_", 0) == 0)
                out.push_back(rig.things.GetThing(i)->GetBitmap());
        return out;
    }
    std::string file(int32_t region) {
        std::string data;
        plat::readFile(
            folder + "/" + std::to_string(region) + "R" + std::to_string(region) + ".rgn", data);
        return data;
    }
    const TCoo& place(int32_t region, int32_t entry) {
        return *RegionDefs().At(region)->DisplayCoos.Get(entry);
    }
};

// Without "FullDebug" the first frame over a region in a lever turns the
// switch off with one message; off the map nothing is drawn or changed.
TEST_F(SpriteEdit, TheSwitchNeedsFullDebugAndARegionUnderTheMouse) {
    game().CurRegion = -1;
    frame(1, 0);
    EXPECT_TRUE(sprites().empty());
    EXPECT_TRUE(Console().RegionSpriteEdit) << "nothing changes off the map";

    game().CurRegion = speHere;
    frame(2, 0);
    // The region has no owner: the armies are the player's and his
    // strongest enemy's.
    ASSERT_NE(game().PlayerFaction->FindStrongestEnemy(-1), nullptr);
    EXPECT_EQ(sprites(),
              (std::vector<std::string>{"Edit_City", "Edit_Army_Owner", "Edit_Army_Enemy",
                                        "Edit_Harbor", "Edit_Pillage"}));
    EXPECT_TRUE(rig.frameShows("Region Edit Instructions:"));
    EXPECT_TRUE(rig.frameShows("Saving is done in real time."));

    Settings().FullDebug = false;
    for (int32_t f = 3; f < 6; ++f) frame(f, 0);
    EXPECT_FALSE(Console().RegionSpriteEdit);
    EXPECT_EQ(plat::HeadlessDialogs().Shown(),
              std::vector<std::string>{"Disabling Sprite Edit, not in Full debug"});
    EXPECT_TRUE(sprites().empty());
}

// A left press picks the hovered sprite; another press on a second sprite
// does nothing while one is chosen; a right press drops it, and the next
// pick with Shift keeps the region edited before.
TEST_F(SpriteEdit, PickDropAndShiftKeepingTheRegion) {
    game().MouseOverUID = uid(2);
    frame(1, 1);
    EXPECT_EQ(SpriteEditWork().SpriteUID, uid(2));
    EXPECT_EQ(SpriteEditWork().Region, speHere);
    game().MouseOverUID = uid(3);
    frame(2, 0);
    frame(3, 1);
    EXPECT_EQ(SpriteEditWork().SpriteUID, uid(2)) << "a second sprite while one is chosen";
    frame(4, 2);
    EXPECT_EQ(SpriteEditWork().SpriteUID, -1);
    EXPECT_EQ(SpriteEditWork().Region, -1);
    EXPECT_EQ(SpriteEditWork().PrevRegion, speHere);

    game().CurRegion = speThere;
    rig.view.ShiftDown = 1;
    frame(5, 1);
    EXPECT_EQ(SpriteEditWork().SpriteUID, uid(3));
    EXPECT_EQ(SpriteEditWork().Region, speHere) << "Shift keeps the region";
    // The region edited and the one under the mouse are the editor's.
    EXPECT_TRUE(SpriteEditHidesRegion(game(), speHere));
    EXPECT_TRUE(SpriteEditHidesRegion(game(), speThere));
    EXPECT_FALSE(SpriteEditHidesRegion(game(), 0));
}

// The city sprite is centred on its place while centring is on (half the
// cityscape's width to the left, half its height up), its corner on it
// otherwise.
TEST_F(SpriteEdit, TheCitySpriteFollowsTheCentringOption) {
    Settings().riCityscape = 0;
    game().CityScapeWidth = 40;
    game().CityScapeHeight = 24;
    const TCoo& city = place(speHere, 0);
    for (const bool centred : {true, false}) {
        Settings().inoCSE_RecenterSprite = centred;
        frame(1, 0);
        const TThing* first = rig.things.GetThing(0);
        ASSERT_EQ(first->GetBitmap(), "Edit_City");
        EXPECT_EQ(first->X, city.X - (centred ? 20 : 0)) << centred;
        EXPECT_EQ(first->Y, city.Y - (centred ? 12 : 0)) << centred;
    }
}

// Nothing moves in the first 10 frames after the pick; then the place
// follows the map point under the mouse at the zoom (50: twice the screen
// distance), in memory and in the file, whose other lines stay. A held
// button without motion writes once.
TEST_F(SpriteEdit, ADragAtZoom50WritesMapCoordinatesWhenThePlaceChanges) {
    rig.view.Zoom = 50;
    rig.view.OffsetX = -100;
    const std::string before = file(speHere);
    game().MouseOverUID = uid(0);
    frame(100, 1, 300, 200);
    for (int32_t f = 101; f <= 110; ++f) frame(f, 1, 300 + f - 100, 200);
    EXPECT_EQ(file(speHere), before) << "no drag in the first 10 frames";
    EXPECT_EQ(place(speHere, 0).X, 2 * 200 + 50);

    frame(111, 1, 300, 200);
    EXPECT_EQ(place(speHere, 0).X, 700);
    EXPECT_EQ(place(speHere, 0).Y, 400);
    const std::string line = TFileParser::FormatKeyLine("Coo0", "700|400|0");
    // The "Coo0" line replaced, every other line kept.
    std::string expected = before;
    const std::string old = "Coo0 = 450|150|0";
    ASSERT_NE(expected.find(old), std::string::npos) << before;
    expected.replace(expected.find(old), old.size(), line);
    EXPECT_EQ(file(speHere), expected);

    // Held still, then let go: nothing more is written, the file holding
    // the place already.
    const std::string path = folder + "/" + std::to_string(speHere) + "R2.rgn";
    plat::writeFile(path, "Coo0 = 1|1|0\r\n");
    for (int32_t f = 112; f < 120; ++f) frame(f, 1, 300, 200);
    frame(120, 0, 300, 200);
    EXPECT_EQ(file(speHere), "Coo0 = 1|1|0\r\n") << "written again without a change";
    // The next change is written.
    frame(121, 1, 302, 200);
    EXPECT_NE(file(speHere).find("704|400|0"), std::string::npos) << file(speHere);
}

// A region without file: the coordinate changes in memory, one log line
// and one status message however long the drag.
TEST_F(SpriteEdit, ARegionWithoutFileIsSaidOnce) {
    std::filesystem::remove(folder + "/" + std::to_string(speHere) + "R2.rgn");
    game().MouseOverUID = uid(0);
    frame(1, 1, 10, 10);
    for (int32_t f = 12; f < 20; ++f) frame(f, 1, 10 + f, 10);
    frame(20, 0, 30, 10);
    EXPECT_EQ(place(speHere, 0).X, 10 + 19);
    EXPECT_EQ(log.count("can't edit coordinate."), 1);
    EXPECT_NE(game().StatusMessage.find("does not exist, can't edit coordinate."),
              std::string::npos);
    EXPECT_TRUE(plat::HeadlessDialogs().Shown().empty()) << "no message box during a frame";
}

}  // namespace

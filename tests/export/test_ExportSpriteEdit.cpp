// The region sprite editor: switched off without "FullDebug", picking,
// dropping and dragging sprites, and the region file's "Coo" lines it
// writes (only when a point moved, in map units at any zoom).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "export/NamedPictures.h"
#include "export/ScreenWorld.h"
#include "export/UExportSpriteEdit.h"
#include "forces/ForcesWorld.h"
#include "gamedb/UTerrainDef.h"
#include "host/UHostConsole.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "shell/UGameStates.h"

using namespace forcestest;
using namespace TGameSimExport;

namespace {

constexpr int32_t SpriteEditMapUID = 50001;

class ExportSpriteEdit : public ForcesWorld {
protected:
    ExportSpriteEdit() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        RegionDefs().SetRegionsFolder(tmp.path() + "Regions");
        for (int32_t r = 0; r < RegionCount; ++r) {
            TRegionDef& d = *RegionDefs().At(r);
            d.TerrainType = 5;  // farmland
            for (int32_t f = 0; f < game().Factions->Count(); ++f)
                faction(f)->Regions.Fetch(r, true);
            for (int32_t k = 0; k < 10; ++k) d.DisplayCoos.AddXYZ(100 * r + k, 300 + k, 0);
            tmp.write("Regions/" + std::to_string(r) + d.Name + ".rgn",
                      "Name = " + d.Name + "\r\nCoo0 = 1|2|0\r\nCoo1 = 3|4|0\r\nOther = keep\r\n");
        }
        Settings().FullDebug = true;
        GameStates().ToState(stMilitary);
        rig.screen("MAINMAP", SpriteEditMapUID, 0, 0, {}, {});
        rig.view.Zoom = 100;
        rig.view.OffsetX = rig.view.OffsetY = 0;
        game().PlayerFaction = faction(Keshan);
        game().CurRegion = 1;
        game().CityScapeWidth = 60;
        Console().RegionSpriteEdit = true;
        SpriteEditState() = TSpriteEditState();
        frame();  // the sprites' UIDs
        log.clear();
    }
    ~ExportSpriteEdit() override {
        Console().RegionSpriteEdit = false;
        SpriteEditState() = TSpriteEditState();
    }

    void frame() {
        rig.things.Clear();
        ++rig.view.FrameCount;
        TExportFrame f{game(), rig.view, rig.things};
        ExportConsoleSpriteEdit(f);
    }
    int32_t uid(int n) const { return SpriteEditState().UIDs[static_cast<size_t>(n)]; }
    // A left (1) or right (2) click on the sprite n (-1: none).
    void press(int32_t buttons, int n) {
        game().MouseOverUID = n < 0 ? -1 : uid(n);
        game().ButtonsDown = static_cast<uint8_t>(buttons);
        frame();
    }
    std::string file(int32_t r) const {
        std::string text;
        plat::readFile(
            tmp.path() + "Regions/" + std::to_string(r) + "Region " + std::to_string(r) + ".rgn",
            text);
        return text;
    }
    const TThing* sprite(const std::string& image) const {
        for (int i = 0; i < rig.things.Count(); ++i)
            if (rig.things.GetThing(i)->GetBitmap() == image) return rig.things.GetThing(i);
        return nullptr;
    }

    orbtest::TempDir tmp;
    exporttest::NamedPictures named;
    exporttest::ScreenRig rig{game()};
};

// Without "FullDebug" the first frame switches the editor off and says so
// once; off the map nothing is drawn.
TEST_F(ExportSpriteEdit, OffWithoutFullDebugAndOffTheMap) {
    game().CurRegion = -1;
    frame();
    EXPECT_EQ(rig.things.Count(), 0);
    game().CurRegion = 1;
    Settings().FullDebug = false;
    plat::HeadlessDialogs().ClearShown();
    frame();
    frame();
    EXPECT_FALSE(Console().RegionSpriteEdit);
    EXPECT_EQ(plat::HeadlessDialogs().Shown(),
              std::vector<std::string>{"Disabling Sprite Edit, not in Full debug"});
    EXPECT_EQ(rig.things.Count(), 0);
}

// A pick takes the sprite under the mouse; another is not taken while one
// is chosen; a right click drops it; Shift keeps the region worked before.
TEST_F(ExportSpriteEdit, PickDropAndShift) {
    press(1, 2);
    EXPECT_EQ(SpriteEditState().Sprite, uid(2));
    EXPECT_EQ(SpriteEditState().Region, 1);
    press(1, 3);
    EXPECT_EQ(SpriteEditState().Sprite, uid(2)) << "a second sprite while one is chosen";
    press(2, -1);
    EXPECT_EQ(SpriteEditState().Sprite, -1);
    EXPECT_EQ(SpriteEditState().PrevRegion, 1);
    game().CurRegion = 4;
    rig.view.ShiftDown = 1;
    press(1, 0);
    EXPECT_EQ(SpriteEditState().Region, 1);
    rig.view.ShiftDown = 0;
}

// The city sprite stands centred on its point with the centring option,
// with its corner on it without.
TEST_F(ExportSpriteEdit, CityCentring) {
    int32_t x = 0, y = 0;
    game().GetCoo(game().PlayerFaction, 1, 5, x, y);
    Settings().inoCSE_RecenterSprite = true;
    frame();
    ASSERT_NE(sprite("Edit_City"), nullptr);
    EXPECT_EQ(sprite("Edit_City")->X, x - 30);
    Settings().inoCSE_RecenterSprite = false;
    frame();
    EXPECT_EQ(sprite("Edit_City")->X, x);
}

// No drag in the first 10 frames; then the point follows the mouse in map
// units at zoom 50 and the file's "Coo0" line alone changes; a button held
// still writes nothing more.
TEST_F(ExportSpriteEdit, DragWritesTheRegionFile) {
    const std::string before = file(1);
    press(1, 0);
    rig.view.Zoom = 50;
    rig.view.OffsetX = 10;
    rig.view.OffsetY = 20;
    rig.view.MouseX = 100;
    rig.view.MouseY = 60;
    for (int i = 0; i < SpriteEditDragDelay; ++i) frame();
    EXPECT_EQ(file(1), before) << "no drag in the first 10 frames";
    frame();
    EXPECT_EQ(RegionDefs().At(1)->DisplayCoos.Get(0)->X, 190);
    EXPECT_EQ(RegionDefs().At(1)->DisplayCoos.Get(0)->Y, 100);
    EXPECT_EQ(file(1),
              "Name = Region 1\r\nCoo0             = 190|100|0\r\nCoo1 = 3|4|0\r\nOther = "
              "keep\r\n");
    tmp.write("Regions/1Region 1.rgn", "Coo0 = 9|9|0\r\n");
    frame();
    EXPECT_EQ(file(1), "Coo0 = 9|9|0\r\n") << "held still: written once";
}

// A region without its file: the point moves in memory, the missing file
// is logged and put on the status line once, and no box is shown.
TEST_F(ExportSpriteEdit, RegionWithoutFile) {
    std::remove((tmp.path() + "Regions/1Region 1.rgn").c_str());
    plat::HeadlessDialogs().ClearShown();
    press(1, 2);
    for (int i = 0; i <= SpriteEditDragDelay; ++i) frame();
    rig.view.MouseX += 5;
    frame();
    EXPECT_EQ(RegionDefs().At(1)->DisplayCoos.Get(2)->X, rig.view.MouseX);
    EXPECT_EQ(log.count("does not exist, can't edit coordinate."), 1);
    EXPECT_NE(game().StatusMessage.find("does not exist"), std::string::npos);
    EXPECT_TRUE(plat::HeadlessDialogs().Shown().empty());
}

}  // namespace

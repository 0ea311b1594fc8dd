// The older menus of the screen files in the program's own window
// (off-screen): New Game on the MAINMENU screen opens the file picker,
// whose lines a click chooses; the name entry's Return opens the faction
// picker, whose flag a click chooses; the game starts on the map.
#include <gtest/gtest.h>

#include "factions/UFaction.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "platform/Files.h"
#include "shell/FrontRig.h"
#include "shell/UFrontEnd.h"
#include "shell/UMediaLibrarian.h"

namespace {

// The thing of the UID in the last frame; none when it was not drawn.
const TThing* drawnThing(int32_t uid) {
    const TListThings* list = orbtest::TFrontRig::LastFrame();
    for (int i = 0; list && i < list->Count(); ++i)
        if (list->GetThing(i)->GetUID() == uid) return list->GetThing(i);
    return nullptr;
}

// A left click at the point, as the program's event pump sees it.
void clickAt(orbtest::TFrontRig& rig, int32_t x, int32_t y) {
    rig.Click(x, y);
}

// The centre of a picture drawn at (x, y).
void clickPicture(orbtest::TFrontRig& rig, int32_t x, int32_t y, const std::string& picture) {
    TMediaLibrarian* media = MediaLibrarian();
    ASSERT_NE(media, nullptr);
    clickAt(rig, x + media->GetImageWidth(picture) / 2, y + media->GetImageHeight(picture) / 2);
}

// The faction picker's flag of the faction, and the file picker's line of
// the path, drawn in the last frame.
const TThing* drawnLineOf(const TGameSim& game, const std::string& fileName) {
    for (size_t i = 0; i < game.FileRows.size(); ++i)
        if (ExtractFileName(game.FileRows[i].Path) == fileName)
            return drawnThing(game.FileRowUIDs[static_cast<int32_t>(i)]);
    return nullptr;
}

TEST(ScreenPickersWindow, NewGameThroughTheFilePickerTheNameAndTheFactionPicker) {
    orbtest::TFrontRig rig(
        {.Width = 1280, .Height = 720, .Overlay = orbtest::fixture("screenfile"), .Forms = {}});
    ASSERT_TRUE(rig.Ready) << rig.Why;
    rig.Frames(3);
    TGameSim& game = *GameSim();
    TFrontEnd& fe = *FrontEnd();

    // New Game on the screen's menu: the picker is drawn with its lines.
    const TFrontEndDef* menu = fe.GetFEDByUID(fe.BoundUID(fnMainMenu), false);
    ASSERT_NE(menu, nullptr);
    const TThing* menuThing = drawnThing(menu->UID);
    ASSERT_NE(menuThing, nullptr);
    const TCoo* newGame = menu->BtnCoo.Get(0);
    ASSERT_NE(newGame, nullptr);
    clickPicture(rig, menuThing->X + newGame->X, menuThing->Y + newGame->Y, "MenuButton.png");
    ASSERT_TRUE(orbtest::TFrontRig::StateActive(stFilePick));
    const int32_t filePick = fe.BoundUID(fnFilePick);
    ASSERT_NE(drawnThing(filePick), nullptr) << "the file picker is not drawn";
    // Only the skirmish names a faction a person plays: the others are
    // the computer's and stay hidden.
    const TThing* line = drawnLineOf(game, "FordSkirmish.scn");
    ASSERT_NE(line, nullptr) << "the skirmish's line is not drawn";
    EXPECT_EQ(fe.GetFEDByUID(filePick, false)->ItemCount, 1);
    EXPECT_EQ(game.FileRows[0].Text, "1. The Tarsk Ford");

    // Its line, then Return on the name entry: the faction picker.
    clickPicture(rig, line->X, line->Y, "FilePicker Line.bmp");
    ASSERT_TRUE(orbtest::TFrontRig::StateActive(stStringEdit)) << rig.TreeText();
    EXPECT_EQ(drawnThing(filePick), nullptr) << "the file picker stays drawn";
    rig.Key(true, SDLK_RETURN);
    rig.Key(false, SDLK_RETURN);
    rig.Frames(3);
    ASSERT_TRUE(orbtest::TFrontRig::StateActive(stFactionPick));
    ASSERT_NE(drawnThing(fe.BoundUID(fnFactionPick)), nullptr) << "the faction picker is not drawn";
    TFaction* keshan = game.FindFactionByTag("KSH");
    ASSERT_NE(keshan, nullptr);
    const TThing* flag = drawnThing(keshan->GetUID());
    ASSERT_NE(flag, nullptr) << "the Keshan flag is not drawn";
    EXPECT_EQ(flag->GetBitmap(), "KSH_Pick.png");

    // The flag: the game starts on the map, its first file written.
    clickPicture(rig, flag->X, flag->Y, flag->GetBitmap());
    EXPECT_TRUE(orbtest::TFrontRig::StateActive(stMilitary));
    EXPECT_FALSE(orbtest::TFrontRig::StateActive(stFactionPick));
    EXPECT_EQ(drawnThing(fe.BoundUID(fnFactionPick)), nullptr);
    ASSERT_EQ(game.PlayerFaction, keshan);
    EXPECT_TRUE(plat::regularFileExists(plat::resolvePath(game.GameFile))) << game.GameFile;
    for (const std::string& l : rig.Log().lines())
        EXPECT_EQ(l.find("[Critical"), std::string::npos) << l;
}

}  // namespace

// The editor's map edits on the demo module's copied region files: each
// key moves a value in memory and rewrites its one line of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "foundation/UFileParser.h"
#include "game/GameWorld.h"
#include "gamedb/UDoodadDef.h"
#include "platform/Dialogs.h"
#include "platform/StringList.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Reads region files back from disk around each edit, so a test compares what was really written
// with the values held in memory. All paths lie under the fixture's temporary folder, which the
// tests may rename or delete from freely.
class EditorEdits : public gametest::GameWorld {
protected:
    std::string regionFile(const std::string& name) const {
        return tmp / ("Zyv/GameData/Regions/" + name + ".rgn");
    }
    // Loads the file anew on each call, so a list taken before an edit stays as the old state to
    // compare with.
    std::vector<std::string> lines(const std::string& path) const {
        plat::TStringList l;
        l.LoadFromFile(path);
        return l.Lines();
    }
    // The lines that differ from before (same count expected, or one
    // appended).
    std::vector<std::string> changed(const std::vector<std::string>& before,
                                     const std::vector<std::string>& after) const {
        // Compares by position: {a, b, c} against {a, x, c, d} gives {x, d}. A line inserted in
        // the middle would therefore report the lines shifted after it as well, and fail a test
        // that expects one change.
        std::vector<std::string> out;
        for (size_t i = 0; i < after.size(); ++i)
            if (i >= before.size() || before[i] != after[i]) out.push_back(after[i]);
        // Without this marker a file that lost its last line would look unchanged, because the
        // loop stops at the end of the shorter list.
        if (after.size() < before.size()) out.push_back("<lines lost>");
        return out;
    }
    // The result of At is dereferenced unchecked, so the UID must be one the demo module defines.
    TRegionDef& region(int32_t uid) { return *RegionDefs().At(uid); }
};

}  // namespace

// Keys 98 and 104 add and take 5 on Y, 102 and 100 do the same on X, and 97 stands for a key that
// moves nothing.
TEST_F(EditorEdits, CoordinateKeysMoveByFiveAndWriteOnlyTheirLine) {
    const std::string file = regionFile("0Frostholm");
    game->CurRegion = 0;
    struct Case {
        int32_t key;
        int32_t x, y;
    };
    // Expected values start from the loaded ones and are carried from case to case, since each
    // nudge builds on the one before.
    int32_t x = region(0).DisplayCoos.Get(0)->X, y = region(0).DisplayCoos.Get(0)->Y;
    for (const Case c :
         {Case{98, 0, 5}, Case{100, -5, 0}, Case{102, 5, 0}, Case{104, 0, -5}, Case{97, 0, 0}}) {
        const auto before = lines(file);
        game->NudgeRegionCoordinate(0, c.key);
        x += c.x;
        y += c.y;
        EXPECT_EQ(region(0).DisplayCoos.Get(0)->X, x) << c.key;
        EXPECT_EQ(region(0).DisplayCoos.Get(0)->Y, y) << c.key;
        // File and memory numbers are equal in this loop; the coefficient of 200 further down
        // makes them differ.
        const std::string coo = std::to_string(x) + "|" + std::to_string(y) + "|0";
        if (c.x == 0 && c.y == 0)
            EXPECT_TRUE(changed(before, lines(file)).empty());
        else
            EXPECT_EQ(changed(before, lines(file)),
                      std::vector<std::string>{TFileParser::FormatKeyLine("Coo0", coo)});
    }
    // File units: 105 x 100 / 200 = 52.5, rounded to the even 52.
    Settings().sysMapCoordinatesCoeff = 200;
    // Set in memory alone, so the Coo1 line written next comes from these numbers: X goes from 100
    // to 105, Y stays 300 and is written as 150.
    region(0).DisplayCoos.Get(1)->X = 100;
    region(0).DisplayCoos.Get(1)->Y = 300;
    game->NudgeRegionCoordinate(1, 102);
    EXPECT_NE(std::find(lines(file).begin(), lines(file).end(),
                        TFileParser::FormatKeyLine("Coo1", "52|150|0")),
              lines(file).end());
    // No coefficient, an index outside the list, no region: nothing.
    const auto before = lines(file);
    Settings().sysMapCoordinatesCoeff = 0;
    game->NudgeRegionCoordinate(1, 102);
    Settings().sysMapCoordinatesCoeff = 100;
    // Index 2 is the first one past the list. The coefficient is back at 100 here, so it is the
    // index that stops these calls.
    for (int32_t index : {-1, 2, 99}) game->NudgeRegionCoordinate(index, 102);
    game->CurRegion = -1;
    game->NudgeRegionCoordinate(0, 102);
    EXPECT_EQ(lines(file), before);
    // Still the 105 of the first nudge, so the refused ones left memory alone as well as the file.
    EXPECT_EQ(region(0).DisplayCoos.Get(1)->X, 105);
    EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

TEST_F(EditorEdits, AMissingRegionFileIsFoundBySearchOrSaidInABox) {
    // A file named otherwise but beginning with the UID is found.
    std::filesystem::rename(regionFile("0Frostholm"), regionFile("0_old_Frostholm"));
    game->CurRegion = 0;
    // The coordinate starts at 500|500, so this first step down gives the 505 looked for in the
    // renamed file.
    game->NudgeRegionCoordinate(0, 98);
    const auto found = lines(regionFile("0_old_Frostholm"));
    EXPECT_NE(
        std::find(found.begin(), found.end(), TFileParser::FormatKeyLine("Coo0", "500|505|0")),
        found.end());
    // None: the value moves in memory, and a box names the file.
    std::filesystem::remove(regionFile("0_old_Frostholm"));
    // Empties the list of boxes, so the count of one below belongs to the next nudge.
    plat::HeadlessDialogs().ClearShown();
    game->NudgeRegionCoordinate(0, 98);
    // The second step counts on from 505 although there is no file left to write.
    EXPECT_EQ(region(0).DisplayCoos.Get(0)->Y, 510);
    ASSERT_EQ(plat::HeadlessDialogs().Shown().size(), 1u);
    EXPECT_NE(plat::HeadlessDialogs().Shown()[0].find("00000Region.rgn does not exist, can't edit "
                                                      "coordinate."),
              std::string::npos);
    // The sprite facing without its file: in memory only, no box.
    game->SetSprFacing(3);
    EXPECT_EQ(region(0).SprFacing, 3);
    // Still the one box from the coordinate edit.
    EXPECT_EQ(plat::HeadlessDialogs().Shown().size(), 1u);
}

TEST_F(EditorEdits, DoodadsFacingAndDynamicGraphics) {
    const std::string file = regionFile("10Ilbeg Plain");
    game->CurRegion = 10;
    // The list takes ownership of the doodad. It exists in memory alone until the first nudge
    // writes its line, which holds the 4 and then X and Y.
    region(10).Doodads.Add(std::make_unique<TDoodad>(4, 300, 310));
    auto before = lines(file);
    game->NudgeDoodad(0, 104);
    game->NudgeDoodad(1, 104);  // past the last: nothing
    EXPECT_EQ(changed(before, lines(file)),
              std::vector<std::string>{TFileParser::FormatKeyLine("Doodad0", "4|300|305")});
    // Taken again so that the doodad line just written does not count as a change of the facing.
    before = lines(file);
    game->SetSprFacing(2);
    EXPECT_EQ(region(10).SprFacing, 2);
    EXPECT_EQ(changed(before, lines(file)),
              std::vector<std::string>{TFileParser::FormatKeyLine("SprFacing", "2")});
    game->SetSprFacing(9);  // no such facing
    EXPECT_EQ(region(10).SprFacing, 2);
    std::filesystem::remove(file);
    plat::HeadlessDialogs().ClearShown();
    game->NudgeDoodad(0, 100);
    // One step left from 300, kept in memory even though the file is gone.
    EXPECT_EQ(region(10).Doodads.Get(0)->X, 295);
    ASSERT_EQ(plat::HeadlessDialogs().Shown().size(), 1u);
    EXPECT_NE(plat::HeadlessDialogs().Shown()[0].find("can't edit doodad."), std::string::npos);

    // Dynamic graphics move by one, in memory, and the map line says where.
    TRegionCmn* r = game->RegionCmns->Get(10);
    ASSERT_NE(r, nullptr);
    // The 40 is Y and the 30 is X, as the map line shows: key 102 turns X from 30 to 31, then key
    // 98 turns Y from 40 to 41.
    r->AddDynGraphic("Camp.png", "", 0, "A camp", 40, 30, -1);
    game->NudgeDynGx(0, 102);
    EXPECT_EQ(game->MapConsoleText, "DynGx Idx 0 x: 31y: 40");
    game->NudgeDynGx(0, 98);
    EXPECT_EQ(game->MapConsoleText, "DynGx Idx 0 x: 31y: 41");
    // One graphic exists, at index 0, so index 1 is refused and the map line gives the count, the
    // region and the index.
    game->NudgeDynGx(1, 102);
    EXPECT_EQ(game->MapConsoleText,
              "Only 1 Dyn Gx exists in region 10 , so you can't edit index 1");
}

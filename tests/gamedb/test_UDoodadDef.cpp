/*
 * Writes small decoration files into a temporary folder, loads them, and checks the sorted list,
 * the look-ups by UID and the exact log lines. The log also collects what loading writes, so a
 * test clears it after loading when only later calls matter. Placed decorations find their
 * definition through the list made by CreateDoodadDefs, so that list has to exist before they are
 * built.
 */
#include <stdexcept>

#include "GameDbTest.h"
#include "gamedb/UDoodadDef.h"

using gamedbtest::logLine;

class DoodadDefTest : public gamedbtest::GameDbTest {
protected:
    // A folder of decoration files: a bare one, a full one, one without a
    // winter picture, two sharing a UID (one in a sub-folder) and a file of
    // another kind.
    std::string writeFolder() {
        // With nothing but a UID, this file shows the default of each other field, and being first
        // in the listing gives it position 0.
        tmp.write("Doodads/a_Bare.dod", "UID = 5\r\n");
        tmp.write("Doodads/b_Tree.dod",
                  "UID = 2\r\nName = Lone pine\r\nz = 1\r\nImageID = Pine.png\r\n"
                  "AltImageID = PineSnow.png\r\n");
        tmp.write("Doodads/c_Rock.dod",
                  "UID = 0\r\nName = Rock\r\nz = 0\r\nImageID = Rock.png\r\n");
        tmp.write("Doodads/d_Twin.dod",
                  "UID = 2\r\nName = Twin\r\nz = 3\r\nImageID = Twin.png\r\n");
        tmp.write("Doodads/sub/e_Hut.dod",
                  "UID = 7\r\nName = Hut\r\nz = 2\r\nImageID = Hut.png\r\n");
        // If the extension were not checked, this file would load as a sixth definition with UID 9
        // and upset the counts below.
        tmp.write("Doodads/notes.txt", "UID = 9\r\n");
        return tmp / "Doodads";
    }
};

TEST_F(DoodadDefTest, LoadsEveryFileWithDefaultsAndSortsByUID) {
    TDoodadDefs& defs = CreateDoodadDefs(writeFolder());
    ASSERT_EQ(defs.Count(), 5);
    // Sorted by UID; the twins keep their file order.
    EXPECT_EQ(defs.Items(0)->UID, 0);
    EXPECT_EQ(defs.Items(1)->Name, "Lone pine");
    EXPECT_EQ(defs.Items(2)->Name, "Twin");
    EXPECT_EQ(defs.Items(3)->UID, 5);
    EXPECT_EQ(defs.Items(4)->Name, "Hut");

    const TDoodadDef* bare = defs.Items(3);
    EXPECT_EQ(bare->z, -1);
    EXPECT_EQ(bare->Name, "Doodad0");  // the file's position in the listing
    EXPECT_EQ(bare->ImageID, "InvalidBitmap.bmp");
    EXPECT_EQ(bare->AltImageID, "InvalidBitmap.bmp");
    // Without a winter picture the summer one stands in.
    EXPECT_EQ(defs.Items(0)->AltImageID, "Rock.png");
    EXPECT_EQ(defs.Items(1)->AltImageID, "PineSnow.png");

    // Only the bare file causes warnings, for its missing layer and picture. The missing name and
    // the repeated UID 2 pass without a line.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            logLine(2, {"TDoodadDefs.Create", "no layer specified for DoodadDef ", "Doodad0"}),
            logLine(2, {"TDoodadDefs.Create", "Invalid image for DoodadDef ", "Doodad0"}),
            logLine(0, {"TDoodadDefs.Create ", "5", " doodads definitions loaded, out of ", "5",
                        " files."})}));
}

TEST_F(DoodadDefTest, FetchFindsByUIDAndRefusesTheRest) {
    TDoodadDefs& defs = CreateDoodadDefs(writeFolder());
    log.clear();
    EXPECT_EQ(defs.Fetch(7)->Name, "Hut");
    EXPECT_EQ(defs.Fetch(0)->Name, "Rock");
    const TDoodadDef* twin = defs.Fetch(2);
    ASSERT_NE(twin, nullptr);
    // Both twins have UID 2, so the test accepts either and checks the UID alone.
    EXPECT_EQ(twin->UID, 2);
    EXPECT_TRUE(log.lines().empty());

    // The two refusals differ: -1 is reported as undefined without its number, while 4, which lies
    // between the loaded 2 and 5, is searched for and reported as not found.
    EXPECT_EQ(defs.Fetch(-1), nullptr);
    EXPECT_EQ(defs.Fetch(4), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(3, {"TDoodadDefs.Fetch", "Undefined doodad"}),
                  logLine(3, {"TDoodadDefs.Fetch", "DoodadDef UID", "4", "not found"})}));
}

TEST_F(DoodadDefTest, InvalidUIDIsLoggedKeptAndNeverFetched) {
    tmp.write("D/x.dod", "UID = many\r\nName = Odd\r\nz = 1\r\nImageID = Odd.png\r\n");
    TDoodadDefs defs(tmp / "D");
    ASSERT_EQ(defs.Count(), 1);
    // A UID that is not a number becomes -1, the value Fetch refuses above, yet the entry still
    // counts in the list.
    EXPECT_EQ(defs.Items(0)->UID, -1);
    EXPECT_EQ(log.lines().front(),
              logLine(2, {"TDoodadDefs.Create", "Invalid UID for DoodadDef ", "Odd"}));
    // Items throws one past the end, where Fetch answers an unknown UID with nullptr.
    EXPECT_THROW(defs.Items(1), std::out_of_range);
}

TEST_F(DoodadDefTest, PlacedDecorationsLinkTheirDefinition) {
    // Before the definitions exist a decoration keeps no definition.
    TDoodad early(2, 10, 20);
    // UID 2 is in the folder loaded below, so the null here comes from the order of calls alone.
    EXPECT_EQ(early.Def, nullptr);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               logLine(2, {"TDoodad.Create ", "DoodadDefs is not initialized"})}));

    CreateDoodadDefs(writeFolder());
    log.clear();
    TDoodads placed;
    // Add takes ownership of the decoration and returns its index.
    EXPECT_EQ(placed.Add(std::make_unique<TDoodad>(7, 120, 340)), 0);
    EXPECT_EQ(placed.Add(std::make_unique<TDoodad>(11, 5, 6)), 1);
    EXPECT_EQ(placed.Count(), 2);
    EXPECT_EQ(placed.Get(0)->Def->ImageID, "Hut.png");
    EXPECT_EQ(placed.Get(0)->X, 120);
    EXPECT_EQ(placed.Get(0)->Y, 340);
    // An unknown UID does not stop the placing: DefUID keeps 11 and Def stays null, so code that
    // follows Def has to allow for null.
    EXPECT_EQ(placed.Get(1)->Def, nullptr);
    EXPECT_EQ(placed.Get(1)->DefUID, 11);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{logLine(
                               3, {"TDoodadDefs.Fetch", "DoodadDef UID", "11", "not found"})}));
    EXPECT_THROW(placed.Get(2), std::out_of_range);
    EXPECT_THROW(placed.Get(-1), std::out_of_range);
}

TEST_F(DoodadDefTest, DemoModuleDecorationsLoadCleanly) {
    Settings().FullDebug = true;
    TDoodadDefs& defs = CreateDoodadDefs(std::string(ORB_MODULES_DIR) + "/Zyv/GameData/Doodads");
    ASSERT_EQ(defs.Count(), 4);
    // Four entries and four UIDs found, 0 to 3, together prove that the numbering has neither gaps
    // nor repeats.
    for (int32_t uid = 0; uid < 4; ++uid) ASSERT_NE(defs.Fetch(uid), nullptr);
    EXPECT_EQ(defs.Fetch(1)->AltImageID, "SaltPans.png");
    EXPECT_TRUE(problems().empty());
}

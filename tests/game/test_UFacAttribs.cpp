/*
 * Loads small folders of definition files into TFacAttribDefs and TFacAttribsOverrides and checks
 * both the entries kept and the log lines written. Each list reads its folder in its constructor,
 * so settings and files must be in place before the list is built. The captured log keeps growing
 * during a test. A check on the whole log therefore covers everything since the start or the last
 * clear, while a check on the last line sees the newest load.
 */
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "gamedb/GameDbTest.h"
#include "gamedb/UFacAttribs.h"

using gamedbtest::logLine;

namespace {

// The orbtest qualifier is needed: without it the call would find this function and recurse
// without end.
std::string fixture(const std::string& rel) {
    return orbtest::fixture("facattribs/" + rel);
}

}  // namespace

class FacAttribsTest : public gamedbtest::GameDbTest {
protected:
};

TEST_F(FacAttribsTest, DefinitionsLoadModifierListsAndChecks) {
    TGameSim& game = CreateGameSim();
    TFacAttribDefs list(&game, fixture("defs"));
    EXPECT_EQ(list.Owner, &game);
    EXPECT_EQ(list.Title, "Faction Attributes Definitions");
    // Four files give three entries. The one with the bad UID is reported and dropped, hence "3"
    // and "4" in the summary line below.
    ASSERT_EQ(list.Count(), 3);

    const TFacAttribDef* levies = list.Get(0);
    EXPECT_EQ(levies->Kind, 70);
    EXPECT_EQ(levies->SubType, 1);
    EXPECT_EQ(levies->Text, "Every village sends its sons.");
    EXPECT_EQ(levies->ImageLarge, "lev_l.png");
    EXPECT_EQ(levies->ElectionRuler, 2);
    EXPECT_EQ(levies->ElectionCabinet, 0);
    // The unknown alias is skipped, the scan goes on; a gap ends it.
    EXPECT_EQ(levies->Modifiers.ToText(), "3|5|");

    // Faulty fields do not cost an entry its place: unreadable numbers become NoValue and the
    // two-letter name is kept, each with a log line.
    const TFacAttribDef* faulty = list.Get(2);
    EXPECT_EQ(faulty->Kind, NoValue);
    EXPECT_EQ(faulty->SubType, NoValue);
    EXPECT_EQ(faulty->Name, "Ab");
    EXPECT_EQ(faulty->Modifiers.Count(), 0);  // no Modifier0

    // Same code and level twice: the smaller UID.
    EXPECT_EQ(list.GetByKindAndSubType(70, 1), levies);
    // Kind 70 exists, but not at level 2; the lookup does not fall back to another level.
    EXPECT_EQ(list.GetByKindAndSubType(70, 2), nullptr);

    const std::string tag = "TFacAttribDefs.LoadFromFile";
    const std::string levFile = fixture("defs") + "\\00_Levies.att";
    const std::string badFile = fixture("defs") + "\\02_Faulty.att";
    // The whole log is compared, so order counts: files by name, then Kind, SubType and Name
    // within a file, and the summary last.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            // The parser leaves an unknown alias without its "$".
            logLine(2, {tag, "Alias not parsed correctly", "FMS_UNKNOWN", levFile, "60"}),
            logLine(0, {tag, "Incorrect Value for database object (Kind) in file", badFile}),
            logLine(0, {tag, "Incorrect Value for database object (SubType) in file", badFile}),
            logLine(0, {tag, "Incorrect entry for database object (Name): Length < 3", badFile}),
            logLine(0, {tag, "Incorrect Value for database object (UID) in file",
                        fixture("defs") + "\\03_BadUID.att"}),
            logLine(0, {tag + " ", "3", " Faction Atttributes loaded from ", "4",
                        " Attributes Definition files."}),
        }));

    log.clear();
    // An index out of range yields the first entry, not null, and logs the highest valid index,
    // here 2 for three entries.
    EXPECT_EQ(list.Get(-1), levies);
    EXPECT_EQ(log.lines().front(), logLine(3, {"TFacAttribDefs.Get",
                                               "Index out of range (Index/MaxIndex):", "-1", "2"}));
}

TEST_F(FacAttribsTest, WithoutTheModuleFoldersNothingIsListed) {
    // Before the module's folders are known (or in a program that never
    // sets them) the list would search the file system from its root.
    TGameSim& game = CreateGameSim();
    ASSERT_EQ(GlobVar().FacAttribsPath, "");
    TFacAttribDefs list(&game);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(log.count(logLine(
                  2, {"TFacAttribDefs.LoadFromFile", "No definitions folder given:", "\"\""})),
              1);
    TFacAttribDefs root(&game, "\\");
    EXPECT_EQ(root.Count(), 0);
}

TEST_F(FacAttribsTest, OverridesCapThePriority) {
    // Must be set before the list is built, because the checks log while loading; with it they
    // come out at level 2.
    Settings().FullDebug = true;
    TFacAttribsOverrides list(nullptr, fixture("overrides"));
    EXPECT_EQ(list.Title, "Faction Attributes Override Definitions");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(0)->Kind, 10);
    EXPECT_EQ(list.Get(0)->Value, 2);
    EXPECT_EQ(list.Get(0)->Priority, 10);
    EXPECT_EQ(list.Get(0)->Text, "The guilds decide.");
    // The check on negative priorities reports but does not correct: -3 stays in the entry.
    EXPECT_EQ(list.Get(1)->Priority, -3);
    EXPECT_EQ(list.Get(2)->Kind, NoValue);
    EXPECT_EQ(list.Get(2)->Value, 0);  // logged; 0 for the factions' sums
    // An unreadable priority becomes 0, which is not positive either, so this one field gives two
    // log lines below.
    EXPECT_EQ(list.Get(2)->Priority, 0);

    // The tag is singular here, while the numbering check in the next test logs under the plural
    // class name.
    const std::string tag = "TFacAttribsOverride.LoadFromFile";
    const std::string negative = fixture("overrides") + "\\01_Negative.fao";
    const std::string faulty = fixture("overrides") + "\\02_Faulty.fao";
    const std::string positive =
        "Incorrect entry for Priority in DB file, must be a positive value";
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            logLine(2, {tag, positive, negative}),
            logLine(2, {tag, "Incorrect entry for Kind in DB file", faulty}),
            logLine(2, {tag, "Incorrect entry for Value in DB file", faulty}),
            logLine(2, {tag, "Incorrect entry for Priority in DB file", faulty}),
            logLine(2, {tag, positive, faulty}),
            logLine(2, {tag, "Incorrect entry for database object (Name): Length < 3", faulty}),
            logLine(0, {tag + " ", "3", " F.A. Overrides loaded from ", "3",
                        " Attributes Definition files."}),
        }));
}

TEST_F(FacAttribsTest, NumberingGapsAreReportedUnderEachListsTag) {
    tmp.write("o/a.fao", "UID = 0\nKind = 1\nValue = 1\nPriority = 1\nName = Aaa\n");
    tmp.write("o/b.fao", "UID = 2\nKind = 1\nValue = 1\nPriority = 1\nName = Bbb\n");
    TFacAttribsOverrides overrides(nullptr, tmp / "o");
    // The number reported is the position in the list, not the UID: position 1 holds UID 2. In the
    // second list, position 0 holds UID 1, so "0" is reported.
    EXPECT_EQ(log.lines().back(), logLine(3, {"TFacAttribsOverrides.LoadFromFile", "Index", "1",
                                              TFacAttribsOverrides::DiscrepancyText}));

    tmp.write("d/a.att", "UID = 1\nKind = 1\nSubType = 1\nName = Aaa\n");
    TFacAttribDefs defs(nullptr, tmp / "d");
    EXPECT_EQ(log.lines().back(), logLine(3, {"TFacAttribDefs.LoadFromFile", "Index", "0",
                                              TFacAttribDefs::Rules.DiscrepancyMessage}));
}

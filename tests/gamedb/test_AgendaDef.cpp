/*
 * Loads agenda definitions from fixture folders and compares the kept definitions, the look-ups,
 * the filled descriptors and the log with exact expected values. Loading happens in the list's
 * constructor, except for the helper list, which runs the load steps itself with a reader that
 * throws. The tests read the fixture's log, and several clear it between the load and the look-ups
 * so that the load's own lines are not compared. The folder agendas/keys serves four of the tests,
 * so a change to one of its files shows up in several expectations.
 */
#include <stdexcept>

#include "GameDbTest.h"
#include "gamedb/UAgendaDef.h"

using gamedbtest::fixtureDir;
using gamedbtest::logLine;

namespace {

class AgendaDefTest : public gamedbtest::GameDbTest {};

// The list's per-file load with a reader that fails on one file.
class FailingAgendaDefs : public TAgendaDefs {
public:
    // Runs the steps of a load in order: list the files, read each one through the callback, then
    // hand both counts to finishLoad for the summary line. The second count is the number of files
    // found, so a file that throws still counts there.
    void LoadWithFailureAt(const std::string& folder, const std::string& failingName) {
        const std::vector<std::string> files = ListDefinitionFiles(folder);
        const int32_t loaded = loadEachFile(files, [&](TAgendaDef& d, const TDefFile& f) {
            // The name is matched as a part of the path, so "K1_Strike" needs no extension. A text
            // that occurs in several paths would fail each of those files.
            if (f.Path().find(failingName) != std::string::npos)
                throw std::runtime_error("unreadable");
            // The callback sets no UID, yet the definitions are later found by UID, so that key is
            // read outside the callback.
            d.Name = f.Text("Name");
            return true;
        });
        finishLoad(loaded, static_cast<int32_t>(files.size()));
    }
};

}  // namespace

TEST_F(AgendaDefTest, ReadsEveryKeyAndReportsBadValues) {
    const std::string folder = fixtureDir("agendas/keys");
    TAgendaDefs list(folder);
    ASSERT_EQ(list.Count(), 4);  // the file without a whole-number UID is left out
    EXPECT_EQ(list.Title, "Agendas Definitions and parameters");

    const TAgendaDef* bare = list.Get(0);
    EXPECT_EQ(bare->Name, "Stand Easy");
    EXPECT_EQ(bare->TypeInfo, "");
    EXPECT_FALSE(bare->ClearIfHostile);
    EXPECT_FALSE(bare->ClearOnArrival);

    const TAgendaDef* strike = list.Get(1);
    EXPECT_EQ(strike->Kind, 2);
    EXPECT_EQ(strike->TypeInfo, "Attack_Region");
    EXPECT_EQ(strike->Description, "Go for the region");
    // The value -1 goes with a parameter text: this definition later gives a lock of 50 from LockP
    // and, with DurationP "3" from turn 10, the end turn 13.
    EXPECT_EQ(strike->LockF, -1);
    EXPECT_EQ(strike->LockP, "50");
    EXPECT_EQ(strike->DurationF, -1);
    EXPECT_EQ(strike->DurationP, "3");
    EXPECT_TRUE(strike->ClearIfHostile);
    EXPECT_FALSE(strike->ClearOnArrival);

    // Only "1" switches a rule on; a bad flag gives no default.
    const TAgendaDef* odd = list.Get(2);
    EXPECT_EQ(odd->Kind, -1);
    EXPECT_EQ(odd->Name, "Abc");  // reported, kept
    EXPECT_FALSE(odd->ClearIfHostile);
    EXPECT_TRUE(odd->ClearOnArrival);
    // A bad Duration_F ends as 0, which the descriptor test sees as no duration: start and end
    // stay -1.
    EXPECT_EQ(odd->DurationF, 0);

    // The loader writes a backslash between folder and file name, so the expected paths must too.
    const std::string k2 = folder + "\\K2_Odd.orb";
    const std::string k4 = folder + "\\K4_BadUID.orb";
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            logLine(0, {"TAgendaDefs.LoadFromFile",
                        "Incorrect Value for database object (Kind) in file", k2}),
            logLine(0, {"TAgendaDefs.LoadFromFile",
                        "Incorrect entry for database object (Name): Length < 3", k2}),
            logLine(0, {"TAgendaDefs.LoadFromFile", DefaultBadValueMessage, k2, "Duration_F"}),
            logLine(0, {"TAgendaDefs.LoadFromFile",
                        "Incorrect Value for database object (UID) in file", k4}),
            logLine(0, {"TAgendaDefs.LoadFromFile ", "4", " AI Agendas loaded from ", "5",
                        " AI Agendas files."})}));
}

TEST_F(AgendaDefTest, FillsADescriptorFromADefinition) {
    TAgendaDefs list(fixtureDir("agendas/keys"));
    log.clear();
    AgendaDesc reset;
    struct Case {
        const char* typeInfo;  // nullptr: by goal
        int32_t goal;
        bool found;
        // Start and end of -1 mean that no duration was given; a duration of 0 turns gives 10 and
        // 10 instead.
        int32_t lock, start, end;
    } cases[] = {
        // Case ignored; a lock and a duration of 3 turns from turn 10.
        {"attack_region", -1, true, 50, 10, 13},
        // The first of two equal texts; no default lock (Lock_F 0), no
        // default duration (a bad Duration_F).
        {"HOLD_FAST", -1, true, 0, -1, -1},
        // Parameters that are not numbers count 0.
        {nullptr, 3, true, 0, 10, 10},
        {nullptr, 0, true, 0, -1, -1},
        {"Nothing_Like_It", -1, false, 0, -1, -1},
        {nullptr, 4, false, 0, -1, -1},
        {nullptr, -1, false, 0, -1, -1},
    };
    for (const Case& c : cases) {
        AgendaDesc desc;
        // Values left over from an earlier use. The final comparison fails if InitAIADesc keeps
        // them, even where it finds no definition and returns false.
        desc.OwnerUID = 77;
        desc.TargetRegion = 5;
        const bool found = c.typeInfo ? list.InitAIADesc(c.typeInfo, desc, 10)
                                      : list.InitAIADesc(c.goal, desc, 10);
        const std::string what = c.typeInfo ? c.typeInfo : std::to_string(c.goal);
        EXPECT_EQ(found, c.found) << what;
        AgendaDesc expected;
        if (c.found) {
            // Only found cases reach this extra look-up, so it adds no "not found" line to the log
            // compared after the loop.
            expected.Goal = c.typeInfo ? list.TypeInfoToDef(c.typeInfo, true)->UID : c.goal;
            expected.Lock = c.lock;
            expected.StartTurn = c.start;
            expected.EndTurn = c.end;
        }
        EXPECT_EQ(desc, expected) << what;  // everything else reset
    }
    // A missing text logs two lines, one from the look-up and one from InitAIADesc; a goal out of
    // range logs one. The largest index is 3 because four definitions were kept.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(2, {"TAgendaDefs.TypeInfoToDef", "TypeInfo", "Nothing_Like_It"}),
                  logLine(0, {"TAgendaDefs.InitAIADesc", "AgendaDef not found from TypeInfo",
                              "Nothing_Like_It"}),
                  logLine(2, {"TAgendaDefs.InitAIADesc",
                              "AgendaDefs Index out of range (Index/MaxIndex):", "4", "3"}),
                  logLine(2, {"TAgendaDefs.InitAIADesc",
                              "AgendaDefs Index out of range (Index/MaxIndex):", "-1", "3"})}));
    EXPECT_EQ(list.TypeInfoToDef("Nothing_Like_It", true), nullptr);
    EXPECT_EQ(reset, AgendaDesc{});
}

TEST_F(AgendaDefTest, ADuplicateUIDKeepsTheFirstFileRead) {
    TAgendaDefs list(fixtureDir("agendas/duplicate"));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(1)->Name, "First Of Two");
    EXPECT_EQ(list.TypeInfoToDef("Twin", true), list.Get(1));
    // The second file with UID 1 is dropped before the numbering is judged, so 0 and 1 remain and
    // form a full sequence.
    EXPECT_TRUE(list.LoadStats().NumberingOK);
    EXPECT_TRUE(log.contains(logLine(0, {"TUIDObjectList.IsRedundant on UID", "1", ""})));
}

// The kept UIDs are 0, 1 and 3, so position 2 holds UID 3 and the first mismatch is reported at
// index 2.
TEST_F(AgendaDefTest, AGapIsReportedAndLooksUpByUIDFindNothingForIt) {
    TAgendaDefs list(fixtureDir("agendas/gap"));
    ASSERT_EQ(list.Count(), 3);  // the agents' file beside them is not read
    EXPECT_FALSE(list.LoadStats().NumberingOK);
    EXPECT_EQ(problems(), (std::vector<std::string>{logLine(3, {"TAgendaDefs.LoadFromFile", "Index",
                                                                "2", DefaultDiscrepancyMessage})}));
    log.clear();

    // By position the gap shifts the later definitions; by UID it does not.
    EXPECT_EQ(list.Get(2)->UID, 3);
    EXPECT_EQ(list.GetByUID(2), nullptr);
    EXPECT_EQ(list.GetByUID(3)->Name, "Goal Three");
    EXPECT_EQ(list.ForGoal(2), nullptr);
    EXPECT_EQ(list.ForGoal(1)->Name, "Goal One");
    EXPECT_EQ(list.GetByUID(-1), nullptr);
    // ForGoal(2) stays silent because 2 is a valid position whose definition merely has another
    // UID. A goal of 40 lies beyond the last position and is logged.
    EXPECT_TRUE(log.lines().empty());

    // A goal from a saved game outside the list: none, at error level.
    EXPECT_EQ(list.ForGoal(40), nullptr);
    // An index out of range gives nullptr here, unlike the lists whose Get falls back to the first
    // definition.
    EXPECT_EQ(list.Get(-1), nullptr);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(2, {"TAgendaDefs.Get",
                              "AgendaDef Index out of range (Index/MaxIndex):", "40", "2"}),
                  logLine(2, {"TAgendaDefs.Get",
                              "AgendaDef Index out of range (Index/MaxIndex):", "-1", "2"})}));

    TAgendaDefs none;
    log.clear();
    EXPECT_EQ(none.Get(0), nullptr);
    EXPECT_EQ(none.ForGoal(0), nullptr);
    // One line for each call: on an empty list even index 0 is out of range.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(AgendaDefTest, AFileThatRaisesIsLeftOutAndTheNextOnesAreRead) {
    FailingAgendaDefs list;
    list.LoadWithFailureAt(fixtureDir("agendas/keys"), "K1_Strike");
    // Five files less the one with a bad UID and the one that throws.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetByUID(1), nullptr);
    EXPECT_EQ(list.GetByUID(3)->Name, "Hold Again");
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_TRUE(log.contains(logLine(0, {"TAgendaDefs.LoadFromFile ", "3",
                                         " AI Agendas loaded from ", "5", " AI Agendas files."})));
}

// The computer player's attack and defence operations need their two
// definitions: each one missing is named once.
TEST_F(AgendaDefTest, OperationDefinitionsAreChecked) {
    TAgendaDefs keys(fixtureDir("agendas/keys"));  // an attack, no defence
    log.clear();
    // The result is the number of missing definitions: 1 here, and 2 for the empty list below.
    EXPECT_EQ(keys.CheckOperationTypes(), 1);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(2, {"TAgendaDefs.CheckOperationTypes", "No agenda definition of TypeInfo",
                              "Defend_Region", "its operations will be worth 0"})}));
    TAgendaDefs none;
    log.clear();
    EXPECT_EQ(none.CheckOperationTypes(), 2);
    EXPECT_EQ(log.lines().size(), 2u);
}

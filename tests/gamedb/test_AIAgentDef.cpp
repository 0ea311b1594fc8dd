/*
 * Loads a folder of four agent definitions and checks the values read, the defaults for keys left
 * out and the complete log. Each definition is checked as it is read, and the numbering of the
 * whole list comes after the summary line. Faults are reported but do not remove a definition, so
 * all four files end up in the list.
 */
#include "GameDbTest.h"
#include "gamedb/UAIAgentDef.h"

using gamedbtest::fixtureDir;
using gamedbtest::logLine;

class AIAgentDefTest : public gamedbtest::GameDbTest {};

TEST_F(AIAgentDefTest, LoadsDefaultsAndChecksEachDefinition) {
    const std::string folder = fixtureDir("aiagents");
    TAIAgentDefs list(folder);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Title, "TAIAgentDefs Definitions");

    const TAIAgentDef* idle = list.Get(0);
    EXPECT_EQ(idle->Kind, 5);  // position 0 is never checked
    EXPECT_EQ(idle->HostKind, -1);
    EXPECT_EQ(idle->Attributes, "");

    const TAIAgentDef* hunter = list.Get(1);
    EXPECT_EQ(hunter->HostKind, 0);
    EXPECT_EQ(hunter->ObjectiveRule, 2);
    EXPECT_TRUE(hunter->DormantOnAllDone);
    EXPECT_FALSE(hunter->RemObjOnAchieve);
    EXPECT_TRUE(hunter->RemAllControlObj);
    // The entry with no such key gets 35, so 0 here is a value of its own and not a sign of a
    // missing one.
    EXPECT_EQ(hunter->SkipHealth, 0);
    EXPECT_EQ(hunter->SkipCohesion, 20);
    EXPECT_EQ(hunter->Priority, 150);
    EXPECT_EQ(hunter->LowHits, 10);
    EXPECT_EQ(hunter->HighHits, 500);
    EXPECT_FALSE(hunter->AcceptTakeOver);
    EXPECT_TRUE(hunter->AllowTOAllTags);
    EXPECT_TRUE(hunter->AllowRaiding);
    EXPECT_EQ(hunter->FIFODepth, 5);
    EXPECT_EQ(hunter->Aggressivity, 120);
    EXPECT_EQ(hunter->RecklessDuration, 2);
    EXPECT_EQ(hunter->AssaultThreshold, 180);
    EXPECT_EQ(hunter->Attributes, "*Naval*");

    // At takes a position: UID 4 sits at position 3, which is the gap reported at the end of the
    // log.
    const TAIAgentDef* bare = list.At(3);
    EXPECT_EQ(bare->UID, 4);
    // Kind and rule stay at -1 when nothing is given, and the check then reports both for this
    // entry.
    EXPECT_EQ(bare->Kind, -1);
    EXPECT_EQ(bare->HostKind, -1);
    EXPECT_EQ(bare->ObjectiveRule, -1);
    EXPECT_FALSE(bare->DormantOnAllDone);
    EXPECT_TRUE(bare->RemObjOnAchieve);
    EXPECT_TRUE(bare->AcceptTakeOver);
    EXPECT_EQ(bare->SkipHealth, 35);
    EXPECT_EQ(bare->SkipCohesion, 35);
    EXPECT_EQ(bare->Priority, 300);
    EXPECT_EQ(bare->HighHits, 99999);
    EXPECT_EQ(bare->FIFODepth, 3);
    EXPECT_EQ(bare->Aggressivity, 100);
    EXPECT_EQ(bare->AssaultThreshold, 200);

    // Position 0 is not checked; only the first gap is reported.
    EXPECT_EQ(
        log.lines(),
        (std::vector<std::string>{
            logLine(2, {"TAIAgentDef.PostRead", "2", "Wanderer", "Objective Rule not handled"}),
            logLine(2, {"TAIAgentDef.PostRead", "4", "", " Kind not handled"}),
            logLine(2, {"TAIAgentDef.PostRead", "4", "", "Objective Rule not handled"}),
            logLine(0, {"TAIAgentDefs.LoadFromFile ", "4", "AIAgentDefs loaded, from ", "4",
                        " aia files."}),
            logLine(3, {"TAIAgentDefs.LoadFromFile", "Index:", "3", DefaultDiscrepancyMessage})}));

    log.clear();
    // A bad index is logged as critical and answered with the first definition, so the caller
    // never gets a null pointer here.
    EXPECT_EQ(list.Get(-1), idle);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  logLine(3, {"TAIAgentDefs.Get",
                              "AIAgentDef Index out of range (Index/MaxIndex):", "-1", "3"})}));
}

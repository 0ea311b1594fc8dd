// The AI's agenda reports: the dump appended at each checkpoint of a
// faction's turn, the agenda table and the per-goal mission lists.
#include "ai/UAIAgendaReport.h"
#include "ai/UAIEngine.h"
#include "forces/ForcesWorld.h"
#include "foundation/UGlobVar.h"
#include "host/UHost.h"
#include "platform/Files.h"

using namespace forcestest;

namespace {

// The order matters to the dump test: its loop adds the second stack's agenda at index 3, so
// "_SPG_ end" is the first heading under which that stack appears. Each string is written to the
// dump unchanged.
const char* const Checkpoints[] = {"_PCA_ end",   "_STR_ end", "_GHQ_ end",
                                   "_SPG_ end",   "_MSG_ end", "_CSS_ end",
                                   "_MAD_ start", "_MAD_ end", "_Apply Agenda_ start"};

// Reported values are the base scaled by the weight, so with weight 100 a base of 3 reads as 300.
// A region of -1 means no target, and the dump line then carries no region part.
AgendaDesc agenda(int32_t goal, int32_t base, int32_t region = -1) {
    AgendaDesc d;
    d.Goal = goal;
    d.BaseValue = base;
    d.Weight = 100;
    d.Lock = 100;
    d.TargetRegion = region;
    return d;
}

class AgendaReports : public ForcesWorld {
protected:
    AgendaReports() {
        GlobVar().AILogsPath = tmp.path() + "Logs\\AI\\";  // not made yet
        // Must match the turn 4 that read() and the tests put into the report paths.
        game().Turn = 4;
        host = &CreateHost(game());
    }
    std::string read(const std::string& ending) const {
        std::string text;
        plat::readFile(AgendaReportPath(tag(), 4, ending), text);
        return text;
    }
    std::string tag() const { return GameSim()->Factions->Get(Keshan)->GetTag(); }

    orbtest::TempDir tmp;
    THost* host = nullptr;
};

}  // namespace

TEST_F(AgendaReports, TheNineCheckpointsOfATurnAppendToOneDump) {
    TFaction* k = faction(Keshan);
    TGroup* first = group(Keshan, 2, "First Host");
    unitOf(first, {FieldCommander, LineInfantry});
    first->Agendas.AddFromDesc(agenda(agAttack, 3, 5));
    // Scaling this base by 100 would leave the 32-bit range; the expected dump line shows the
    // value held at -2147483648 instead of wrapping.
    first->Agendas.AddFromDesc(agenda(agGarrison, INT32_MIN));
    // A stack without agendas gets no block at all, not even its description.
    TGroup* idle = group(Keshan, 3, "Idle Host");
    TGroup* later = group(Keshan, 4, "Later Host");
    // Another faction's stack with an agenda, in the same region as one of Keshan's: the dump of
    // Keshan must leave it out.
    group(Orvali, 4, "Not Ours")->Agendas.AddFromDesc(agenda(agDefend, 1));

    // A dump of this turn left by an earlier run stays at the start.
    ASSERT_TRUE(plat::forceDirectories(GlobVar().AILogsPath));
    ASSERT_TRUE(plat::writeFile(AgendaReportPath(tag(), 4, "_AgendasDump.txt"), "earlier\r\n"));

    for (int i = 0; i < 9; ++i) {
        // The stacks' agendas as they stand at each checkpoint.
        if (i == 3) later->Agendas.AddFromDesc(agenda(agDefend, 2));
        host->AIEngine->DumpAgendas(Checkpoints[i], *k);
    }

    const std::string stars(50, '*'), dashes(50, '-');
    // Agendas stand in the order they were added. The description comes from the same method the
    // dump is compared with, so its opening is checked against literal text further down.
    const std::string firstBlock = dashes + "\r\n" + first->GetAIDescription() + "\r\n" +
                                   "Agenda: Attack, Value: 300, Region: 5 Region 5\r\n" +
                                   "Agenda: Garrison, Value: -2147483648\r\n";
    std::string expected = "earlier\r\n";
    for (int i = 0; i < 9; ++i) {
        expected +=
            std::string(" \r\n \r\n") + Checkpoints[i] + "\r\n" + stars + "\r\n" + firstBlock;
        if (i >= 3)
            expected +=
                dashes + "\r\n" + later->GetAIDescription() + "\r\nAgenda: Defend, Value: 200\r\n";
    }
    EXPECT_EQ(read("_AgendasDump.txt"), expected);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test
    // that leaves the power figure free.
    EXPECT_EQ(first->GetAIDescription().rfind(
                  std::to_string(first->UID) + " First Host, 2 Region 2, Pow:", 0),
              0u);
    EXPECT_EQ(idle->Agendas.Count(), 0);
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(AgendaReports, ADumpThatCannotBeWrittenIsReportedAndTheTurnGoesOn) {
    // A file where the AI folder should be.
    plat::writeFile(tmp.path() + "Blocked", "x");
    // The path runs through a plain file, so the folder cannot be created and the write has to
    // fail.
    GlobVar().AILogsPath = tmp.path() + "Blocked\\AI\\";
    group(Keshan, 2)->Agendas.AddFromDesc(agenda(agAttack, 3));
    host->AIEngine->DumpAgendas("_PCA_ end", *faction(Keshan));
    // The failure stays inside DumpAgendas: the call returns normally and leaves exactly one log
    // line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("TAIEngine.DumpAgendas"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("Exception caught:"), std::string::npos);
    EXPECT_NE(log.lines()[0].find("(Reporting)"), std::string::npos);
}

TEST_F(AgendaReports, TheAgendaTableAndTheMissionLists) {
    TGroup* g = group(Keshan, 2, "Coast Watch");
    unitOf(g, {FieldCommander});
    unitOf(g, {LineInfantry});
    unitOf(g, {BaggageTrain});
    // Added out of the row's order on purpose: the row puts Attack before Defend and Landing. Two
    // Landing agendas give the Landing entry twice, each time with both values, 7 * 100 and -1 *
    // 100.
    g->Agendas.AddFromDesc(agenda(agDefend, 5, 3));
    TAIAgenda* chosen = g->Agendas.AddFromDesc(agenda(agLanding, 7, 6));
    g->Agendas.AddFromDesc(agenda(agLanding, -1, 6));
    g->Agendas.AddFromDesc(agenda(agAttack, 2, 6));
    g->Agendas.AddFromDesc(agenda(agConcentrate, 1));

    TAgendaReports reports;
    reports.AddTableRow(*g, *chosen);
    const std::string row =
        std::to_string(g->UID) + ";Coast Watch;LAND;" + std::to_string(g->GetPower()) +
        ";Region 2;Count: 3(l 1/L 1/S 1);Landing > 6 Region 6;" +
        "Attack: 200;Defend: 500;Landing: 700|-100;Landing: 700|-100;" + "Concentrate: 100;";
    EXPECT_EQ(reports.Table(), (std::vector<std::string>{AgendaTableHeader, row}));

    reports.AddMission(agLanding, "S1");
    reports.AddMission(agLanding, "S2");
    reports.AddMission(7, "S7");
    reports.AddMission(10, "S10");
    // A goal the reports do not accept: the line is dropped and its list stays empty.
    reports.AddMission(37, "never");
    // Every mission line is followed by a line holding one space, which also reaches the saved
    // file.
    EXPECT_EQ(reports.Missions(agLanding), (std::vector<std::string>{"S1", " ", "S2", " "}));
    EXPECT_TRUE(reports.Missions(37).empty());
    ASSERT_TRUE(reports.Save(tag(), 4));
    EXPECT_EQ(read("_Agendas.csv"), std::string(AgendaTableHeader) + "\r\n" + row + "\r\n");
    EXPECT_EQ(read("_Landing.txt"), "S1\r\n \r\nS2\r\n \r\n");
    // Goals 7 and 10 share their name, and so their file.
    EXPECT_EQ(read("_Unknown objective.txt"), "S7\r\n \r\nS10\r\n \r\n");
    // The Attack agenda in the table row makes no mission file; only AddMission fills those lists.
    EXPECT_FALSE(plat::fileExists(AgendaReportPath(tag(), 4, "_Attack.txt")));

    // A run that gave no orders writes the header alone.
    ASSERT_TRUE(TAgendaReports().Save(tag(), 4));
    // The earlier row is gone, so saving replaces the table, whereas the dump is appended to.
    EXPECT_EQ(read("_Agendas.csv"), std::string(AgendaTableHeader) + "\r\n");
}

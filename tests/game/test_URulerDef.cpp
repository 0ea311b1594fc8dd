/*
 * Reads ruler definitions from fixture folders and from files written by a test, then checks the
 * values kept, the limits applied and the exact log text. A TRulerDefList reads its folder in its
 * constructor, so the diplomacy mode must be set before one is built. The log capture is shared by
 * all steps of a test, and it is cleared wherever a later check looks at the first line or expects
 * none. The summary line of a load contains a varying time, so it is matched by its beginning
 * only.
 */
#include "gamedb/GameDbTest.h"
#include "foundation/OrbProcUtils.h"
#include "game/UGameSim.h"
#include "gamedb/URulerDef.h"

using gamedbtest::logLine;

namespace {

std::string rulerFixture(const std::string& rel) {
    return orbtest::fixture("rulers/" + rel);
}

}  // namespace

class RulerDefTest : public gamedbtest::GameDbTest {
protected:
    // A mode that loads rulers has to be in force before a test builds its list; with mode 1 the
    // list stays empty.
    RulerDefTest() { Settings().rulDiplomacyMode = 2; }
    // The lines before the summary, whose time varies; the summary checked
    // up to its time.
    std::vector<std::string> linesBeforeSummary(const std::string& summaryStart) const {
        std::vector<std::string> out;
        bool seen = false;
        for (const std::string& l : log.lines()) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test.
            if (l.rfind(summaryStart, 0) == 0) {
                seen = true;
                break;
            }
            out.push_back(l);
        }
        // A non-fatal check is required here, because the ASSERT macros return without a value and
        // cannot be used in a function that returns one. If the summary is missing, all lines are
        // returned and the test fails.
        EXPECT_TRUE(seen) << summaryStart;
        return out;
    }
};

TEST_F(RulerDefTest, LoadsRatingsDatesAttributesAndChecks) {
    TGameSim& game = CreateGameSim();
    TRulerDefList list(&game, rulerFixture("edges/Rulers"), rulerFixture("edges/Rulers102"));
    EXPECT_EQ(list.Game, &game);
    EXPECT_EQ(list.Title, "Ruler Definitions");
    // Three files are read but only two rulers kept: the one with a bad UID is logged and dropped,
    // while a file with other faulty values still gives a ruler.
    ASSERT_EQ(list.Count(), 2);

    const TRulerDef* khan = list.Get(0);
    EXPECT_EQ(khan->FactionTag, "SMC");
    EXPECT_EQ(khan->Name, "Orsk the Tall");
    EXPECT_EQ(khan->Title, "Khan");
    EXPECT_EQ(khan->Text, "He rides at the head of the host.");
    EXPECT_EQ(khan->ImageLarge, "orsk_l.png");
    EXPECT_EQ(khan->Imperialism, 9);  // 12, capped
    EXPECT_EQ(khan->Administration, 9);
    EXPECT_EQ(khan->RemChanceEndDate, 100);  // 250, clamped
    EXPECT_EQ(khan->StartDate, "0812/01/01");
    EXPECT_EQ(khan->AbsEndDate, "0825/01/01");
    EXPECT_EQ(khan->Seniority, 2);
    EXPECT_EQ(khan->FactionSwitch, "ZZA");
    EXPECT_EQ(khan->FactionOrganization, 3);
    EXPECT_EQ(khan->PowerProjection, 3);
    EXPECT_EQ(khan->Bureaucracy, 3);
    EXPECT_EQ(khan->FacModAdd.ToText(), "3|0|7|");
    EXPECT_TRUE(khan->HasAttribute("*warlord*"));
    EXPECT_TRUE(khan->HasAttribute("*Elder*"));
    // *Tents* is an election attribute, worth 3 below, and must not be found among the ordinary
    // ones: the two sets are kept apart.
    EXPECT_FALSE(khan->HasAttribute("*Tents*"));
    EXPECT_TRUE(khan->HasElectionAttribute("*Merchants*"));
    struct Case {
        const char* name;
        int32_t value;
    } cases[] = {{"*TENTS*", 3}, {"*Merchants*", 1}, {"*Debt*", 0}, {"*Odd*", 0}, {"*None*", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(khan->GetElectionAttributeValue(c.name), c.value) << c.name;

    const TRulerDef* faulty = list.Get(1);
    EXPECT_EQ(faulty->FactionTag, "");
    // The rating is limited at the top only: 12 became 9 above, but -3 stays -3.
    EXPECT_EQ(faulty->Imperialism, -3);
    EXPECT_EQ(faulty->Diplomacy, 0);  // missing: logged, counts as 0
    // This date is 9 characters long instead of 10. The fault is logged, yet the text is kept as
    // it was read.
    EXPECT_EQ(faulty->StartDate, "0812/3/01");
    EXPECT_EQ(faulty->EndDate, "0001/01/01");
    EXPECT_EQ(faulty->RemChanceEndDate, 0);
    // Left out or not a number: logged, and 0 for the sums and comparisons
    // of a turn.
    EXPECT_EQ(faulty->Seniority, 0);
    EXPECT_EQ(faulty->Position, 0);
    EXPECT_EQ(faulty->TradeAttitude, 0);
    EXPECT_EQ(faulty->FacModAdd.Count(), 0);

    // Contains goes by position, so with two rulers 1 is the last valid one. It is the way to ask
    // beforehand, since Get answers a bad index with a ruler as well.
    EXPECT_TRUE(list.Contains(1));
    EXPECT_FALSE(list.Contains(2));

    const std::string tag = "TRulerDefList.LoadFromFile";
    const std::string f = rulerFixture("edges/Rulers") + "\\01_Faulty.rul";
    // The messages come file by file in name order. The values capped for the first ruler leave no
    // line, so limiting a rating or a chance is silent.
    EXPECT_EQ(
        linesBeforeSummary(logLine(
            0, {tag + " ", "2", " Rulers loaded from ", "3", " Ruler Definition files in"})),
        (std::vector<std::string>{
            logLine(0, {tag, "Incorrect Value for database object (FactionTag) in file", f}),
            logLine(0, {tag, "Incorrect Value for database object (Diplomacy) in file", f}),
            logLine(
                0,
                {tag, "Incorrect entry for database object (StartDate): Length <> 10 (yyyy/mm/dd)",
                 f}),
            logLine(
                0,
                {tag, "Incorrect entry for database object (AbsEndDate): Length <> 10 (yyyy/mm/dd)",
                 f}),
            logLine(0, {tag, "Incorrect Value for database object (Seniority) in file", f}),
            logLine(0, {tag, "Incorrect Value for database object (Position) in file", f}),
            logLine(0, {tag, "Incorrect Value for database object (Trade) in file", f}),
            logLine(0, {tag, "Incorrect Value for database object (UID) in file",
                        rulerFixture("edges/Rulers") + "\\02_BadUID.rul"}),
        }));
    // Eight messages and the summary: nothing is logged after it, so these UIDs passed the
    // numbering check.
    EXPECT_EQ(log.lines().size(), 9u);

    log.clear();
    // An index past the end logs a critical line and falls back to the first ruler instead of a
    // null pointer.
    EXPECT_EQ(list.Get(2), khan);
    EXPECT_EQ(log.lines().front(),
              logLine(3, {"TRulerDefList.Get", "Index out of range (Index/MaxIndex):", "2", "1"}));
}

TEST_F(RulerDefTest, FolderChoiceAndDiplomacyMode) {
    // Only the second folder exists: it is read.
    TRulerDefList old(nullptr, rulerFixture("only102/Rulers"), rulerFixture("only102/Rulers102"));
    ASSERT_EQ(old.Count(), 1);
    EXPECT_EQ(old.Get(0)->FactionTag, "OLD");
    EXPECT_TRUE(problems().empty());

    // Both exist: only the first.
    TRulerDefList both(nullptr, rulerFixture("edges/Rulers"), rulerFixture("edges/Rulers102"));
    EXPECT_EQ(both.Get(0)->FactionTag, "SMC");

    // Mode 1: nothing is read, no title, no line.
    log.clear();
    Settings().rulDiplomacyMode = 1;
    TGameSim& game = CreateGameSim();
    TRulerDefList none(&game, rulerFixture("edges/Rulers"), rulerFixture("edges/Rulers102"));
    EXPECT_EQ(none.Count(), 0);
    // The game was passed in but is not stored: in this mode the constructor leaves before it sets
    // anything.
    EXPECT_EQ(none.Game, nullptr);
    EXPECT_EQ(none.Title, "");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(RulerDefTest, NumberingGapAndSetters) {
    // The UID is left out so that each file can put its own in front of the same text.
    const std::string body =
        "FactionTag = A\nImperialism = 1\nDiplomacy = 1\nAdministration = 1\n"
        "AbsEndDate = 0900/01/01\nSeniority = 1\nPosition = 0\nIsActive = 1\n";
    // With UIDs 1 and 2 neither ruler sits at the position equal to its UID. Both are still
    // loaded, and only the first mismatch, at index 0, is reported, after the summary.
    tmp.write("Rulers/a.rul", "UID = 1\n" + body);
    tmp.write("Rulers/b.rul", "UID = 2\n" + body);
    TRulerDefList list(nullptr, tmp / "Rulers", tmp / "none");
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(log.lines().back(), logLine(3, {"TRulerDefList.LoadFromFile", "Index", "0",
                                              TRulerDefList::Rules.DiscrepancyMessage}));

    TRulerDef def;
    def.SetDiplomacy(10);
    // NoValue passes through the setter unchanged, whereas the chance below turns a negative
    // number into 0.
    def.SetAdministration(NoValue);
    def.SetRemChanceEndDate(-1);
    EXPECT_EQ(def.Diplomacy, 9);
    EXPECT_EQ(def.Administration, NoValue);
    EXPECT_EQ(def.RemChanceEndDate, 0);
}

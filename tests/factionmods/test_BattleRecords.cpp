// The battle records: chosen plans, battle log and battle summary, read and
// written back byte for byte, and the malformed texts that must log and
// never overrun.
#include <gtest/gtest.h>

#include "factionmods/UBattleLog.h"
#include "factionmods/UBattlePlans.h"
#include "factionmods/UBattleSummary.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "support/TestSupport.h"

namespace {

// Matches a part of the text in a captured line of whatever severity, so a test can name the
// telling words without fixing the prefix or the data that follow.
bool logged(const orbtest::LogCapture& log, const std::string& text) {
    for (const std::string& l : log.lines())
        if (l.find(text) != std::string::npos) return true;
    return false;
}

// A log entry with every number distinct, as the engine would leave it.
std::unique_ptr<TBattleLogUnitInfo> unitEntry(int32_t uid, int32_t round) {
    auto e = std::make_unique<TBattleLogUnitInfo>();
    e->UnitUID = uid;
    e->Round = round;
    e->UnitName = "1st Lancers";
    e->GroupName = "Army of the Vale";
    e->LeaderShortName = "NULL";
    e->UnitDef = 12;
    e->StartHits = 40;
    e->StartCohesion = 300;
    e->StartExperience = 2;
    e->EndHits = 31;
    e->EndCohesion = 210;
    e->EndExperience = 2;
    e->HitsInflicted = 7;
    e->CohInflicted = 55;
    e->HitsReceived = 9;
    e->CohReceived = 90;
    e->LeaderModel = 44;
    e->LeaderStrategic = 3;
    e->LeaderOffensive = 4;
    e->LeaderDefensive = 5;
    // Bits 0, 1 and 31 are set; as a signed 32-bit number that is -2147483645, so the round trip
    // also covers a minus sign in the text.
    e->CbtFlags = 0x80000003u;  // bit 31 writes a negative number
    e->Commitments = 2;
    e->ElementCount = 2;
    // Each element is a name and a number, each closed by '{', so these four words must agree with
    // the ElementCount of 2 above.
    e->ElementsText = "Lancer A{17{Lancer B{17{";
    return e;
}

}  // namespace

class BattlePlansText : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so the counts of logged problems start from zero
    // every time.
    orbtest::LogCapture log;
};

TEST_F(BattlePlansText, EmptyShortAndRoundTrip) {
    TBattlePlans p;
    EXPECT_EQ(p.Serialize(), "BPL");
    p.UnSerialize("BPL");
    EXPECT_TRUE(p.PlayerPlans.empty());
    p.UnSerialize("1|0|0|0|");  // not longer than 12 characters: ignored quietly
    EXPECT_TRUE(p.PlayerPlans.empty());
    EXPECT_TRUE(log.problems().empty());

    // Each round is a pack of eight words: plan, successes, failures and counter of the player,
    // then the same four for the other side. Here round 0 has plans 2 and 5, and round 1 has plans
    // 0 and 3. The 2 in round 1 is a player failure and the 4 a success of the other side.
    const std::string text = "2|1|0|0|5|0|0|1|0|0|2|0|3|4|0|0|";
    p.UnSerialize(text);
    // Plan 0 in the second round still takes a place in the list; dropping it would shift the
    // rounds after it.
    ASSERT_EQ(p.PlayerPlans, (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(p.OtherPlans, (std::vector<int32_t>{5, 3}));
    EXPECT_EQ(p.PlayerFailures[1], 2);
    EXPECT_EQ(p.OtherSuccesses[1], 4);
    EXPECT_EQ(p.Serialize(), text);
}

TEST_F(BattlePlansText, BadPacksLogAndNeverOverrun) {
    TBattlePlans p;
    // One character over the length limit, so the text gets as far as the check on the number of
    // words, and 6 is no multiple of 8.
    p.UnSerialize("1|0|0|0|20|0|");  // 13 characters, 6 words
    EXPECT_TRUE(logged(log, "Data must be in pack of 8, exiting, data were"));
    EXPECT_TRUE(p.PlayerPlans.empty());
    EXPECT_TRUE(p.OtherPlans.empty());

    // Eight packs with six rounds a day: the first six are kept.
    log.clear();
    std::string text;
    for (int k = 0; k < 8; ++k)
        text += std::to_string(k) + "|1|0|0|" + std::to_string(k) + "|0|1|0|";
    p.UnSerialize(text);
    EXPECT_EQ(p.PlayerPlans.size(), 6u);
    EXPECT_EQ(p.PlayerSuccesses.size(), 6u);
    // The two surplus packs together give one message, not one each.
    EXPECT_EQ(log.problems().size(), 1u);
}

TEST_F(BattlePlansText, SevenPlansWriteSixRoundsAndEachSideClampsToItsOwnList) {
    TBattlePlans p;
    for (int i = 0; i < 7; ++i) p.AddPlayerPlan(i + 1);
    // All seven plans stay in the list, but the text stops at six rounds: 6 x 8 = 48 words.
    EXPECT_EQ(CountFields(p.Serialize(), '|'), 48);

    p.ClearOtherSide();
    p.AddOtherPlan(9);
    p.AddOutcome(0, bpsOther, 1, 0, 0);
    // The last round is index 5 even though the player's list has a seventh plan at index 6.
    p.AddOutcome(99, bpsPlayer, 0, 0, 2);  // clamped to the last round
    EXPECT_EQ(p.PlayerCounters[5], 2);
    // The index is clamped to the list of the side asked for. Index 4 becomes 0 in the other
    // side's list of one, but stays 4 in the player's list of seven and gives plan 5; -3 rises to
    // 0 and gives plan 1.
    const TBattlePlanInfo other = p.GetPlanInfo(4, bpsOther);  // one plan: index 0
    EXPECT_EQ(other.PlanUID, 9);
    EXPECT_EQ(other.Successes, 1);
    EXPECT_EQ(p.GetPlanInfo(4, bpsPlayer).PlanUID, 5);
    EXPECT_EQ(p.GetPlanInfo(-3, bpsPlayer).PlanUID, 1);

    // Clearing writes zeros from index 2 on and keeps the length at seven, so the indices of the
    // rounds hold.
    p.ClearFrom(2, bpsPlayer);
    EXPECT_EQ(p.PlayerPlans, (std::vector<int32_t>{1, 2, 0, 0, 0, 0, 0}));
    p.ClearFrom(40, bpsPlayer);  // beyond the list: nothing
    // An empty list has no index to clamp to: the definition comes back as null, the info as a
    // record with plan 0.
    TBattlePlans none;
    EXPECT_EQ(none.GetPlanDef(0, bpsPlayer), nullptr);
    EXPECT_EQ(none.GetPlanInfo(0, bpsOther).PlanUID, 0);
}

class BattleLogText : public ::testing::Test {
protected:
    orbtest::LogCapture log;
};

TEST_F(BattleLogText, EmptyAndTwoOwnUnitsRoundTrip) {
    TBattleLog l;
    // Five markers enclose four sections, in the order own SUs, opposing SUs, own units, opposing
    // units. An empty section is written as NULL, so the later ones keep their places.
    const std::string empty = "#BtlLog#NULL#BtlLog#NULL#BtlLog#NULL#BtlLog#NULL#BtlLog#";
    EXPECT_EQ(l.Serialize(), empty);
    l.UnSerialize(empty);
    EXPECT_TRUE(l.OwnUnits.empty() && l.OppUnits.empty() && l.OwnSUs.empty());

    l.OwnUnits.push_back(unitEntry(7, 1));
    l.OwnUnits.push_back(unitEntry(8, 1));
    auto su = std::make_unique<TBattleLogSUInfo>();
    su->Name = "Old Guard";
    su->Values = {1, -2, 3, 4};
    l.OppSUs.push_back(std::move(su));
    const std::string text = l.Serialize();
    // Marker, NULL and marker take 20 characters, which leaves eight for the name: the opposing SU
    // must stand in the second section.
    EXPECT_EQ(text.substr(0, 28), "#BtlLog#NULL#BtlLog#Old Guar");

    TBattleLog back;
    back.UnSerialize(text);
    ASSERT_EQ(back.OwnUnits.size(), 2u);
    EXPECT_EQ(back.OwnUnits[1]->UnitUID, 8);
    EXPECT_EQ(back.OwnUnits[0]->CbtFlags, 0x80000003u);
    EXPECT_EQ(back.OwnUnits[0]->ElementsText, "Lancer A{17{Lancer B{17{");
    ASSERT_EQ(back.OppSUs.size(), 1u);
    EXPECT_EQ(back.OppSUs[0]->Values[1], -2);
    // Comparing the whole text covers the fields that are not checked one by one above.
    EXPECT_EQ(back.Serialize(), text);
}

// A unit without elements writes an empty elements text: its own words and
// the next unit's keep their places.
TEST_F(BattleLogText, UnitWithoutElementsKeepsTheWordsAfterIt) {
    TBattleLog l;
    l.OppUnits.push_back(unitEntry(7, 2));
    l.OppUnits.back()->ElementCount = 0;
    l.OppUnits.back()->ElementsText.clear();
    l.OppUnits.push_back(unitEntry(8, 3));
    TBattleLog back;
    back.UnSerialize(l.Serialize());
    ASSERT_EQ(back.OppUnits.size(), 2u);
    EXPECT_EQ(back.OppUnits[0]->ElementsText, "");
    EXPECT_EQ(back.OppUnits[1]->UnitUID, 8);
    EXPECT_EQ(back.OppUnits[1]->Round, 3);
    EXPECT_EQ(back.OppUnits[1]->ElementsText, "Lancer A{17{Lancer B{17{");
    EXPECT_EQ(back.Serialize(), l.Serialize());
}

TEST_F(BattleLogText, MalformedSectionsYieldNothing) {
    TBattleLog l;
    l.OwnUnits.push_back(unitEntry(7, 1));
    std::string text = l.Serialize();
    // Drop the last word of the unit: 29 words, then 59 with a second one.
    const std::string unit = text.substr(text.find("NULL#BtlLog#NULL#BtlLog#") + 24);
    // The search text above is 24 characters long, so unit starts at the first word of the own
    // units, and the next marker ends their section.
    const std::string pack = unit.substr(0, unit.find("#BtlLog#"));
    const std::string cut = pack.substr(0, pack.size() - 4);  // "PH8|" gone
    TBattleLog back;
    // One whole unit and one short of a word make 30 + 29 = 59 words. The section is refused as a
    // whole, so even the complete first unit is not kept.
    back.UnSerialize("#BtlLog#NULL#BtlLog#NULL#BtlLog#" + pack + cut + "#BtlLog#NULL#BtlLog#");
    EXPECT_TRUE(back.OwnUnits.empty());
    back.UnSerialize("#BtlLog#NULL#BtlLog#NULL#BtlLog#" + pack);  // no closing marker
    EXPECT_TRUE(back.OwnUnits.empty());
    back.UnSerialize("#BtlLog#");
    EXPECT_TRUE(back.OwnUnits.empty());
    // Unlike a bad pack of plans, a malformed section of the log is dropped without a message.
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(BattleLogText, ValuesFlagsAndCloseRound) {
    TBattleLog l;
    l.OwnUnits.push_back(unitEntry(7, 1));
    // unitEntry sets bits 0, 1 and 31. They are cleared here so that the flags checked after
    // CloseRound come from the updates below alone.
    l.OwnUnits.back()->CbtFlags = 0;
    l.OwnUnits.push_back(unitEntry(9, 1));
    l.OwnUnits.back()->CbtFlags = 0;
    l.OwnUnits.push_back(unitEntry(7, 2));
    EXPECT_EQ(l.CountRoundEntries(1, 1), 2);
    // The index counts from 0 within the round, so 1 is the second entry of round 1; round 2 has a
    // single entry and gives null.
    EXPECT_EQ(l.GetRoundEntry(1, 1, 1)->UnitUID, 9);
    EXPECT_EQ(l.GetRoundEntry(2, 1, 1), nullptr);
    EXPECT_EQ(l.UpdateValueByUID(7, 3, 1, 9, 1), nullptr);  // no entry in round 3

    // Updates change the entry in place, so this pointer sees them, and the end state set by
    // CloseRound too.
    TBattleLogUnitInfo* e = l.FindEntryByUID(1, 7, 1);
    const int32_t before = e->Commitments;
    l.UpdateValueByUID(7, 1, 1, 9, 1);
    l.UpdateValueByUID(7, 1, 1, 9, 1);
    EXPECT_EQ(e->Commitments, before + 2);
    // The third argument is the amount and the fourth picks the field; the amount is added to what
    // is there: 7 + 5 = 12.
    l.UpdateValueByUID(7, 1, 5, 4, 1);
    EXPECT_EQ(e->HitsInflicted, 12);

    // Values given for the same unit and flag are averaged: (30 + 10) / 2 = 20 sets the bit, while
    // the single 50 for unit 9 does not.
    l.UpdateCbtFlagByUID(7, 1, 30, 1, 1);
    l.UpdateCbtFlagByUID(7, 1, 10, 1, 1);   // average 20: bit 1 only
    l.UpdateCbtFlagByUID(9, 1, 50, 27, 1);  // average 50: no bit
    // Flag 33 lies beyond the 32 bits of CbtFlags. It is logged and sets nothing, yet the entry is
    // still returned.
    EXPECT_EQ(l.UpdateCbtFlagByUID(9, 1, 1, 33, 1), l.FindEntryByUID(1, 9, 1));
    EXPECT_TRUE(logged(log, "Erroneous CbtFlag"));

    // Without a game the units are gone: the end state is 0.
    l.CloseRound(1);
    EXPECT_EQ(e->CbtFlags, 2u);
    EXPECT_EQ(l.FindEntryByUID(1, 9, 1)->CbtFlags, 0u);
    EXPECT_EQ(e->EndHits, 0);
    EXPECT_EQ(e->EndCohesion, 0);
    EXPECT_EQ(l.FindEntryByUID(1, 7, 2)->EndHits, 31);  // other round untouched
}

TEST(BattleLogNames, SeparatorsInNamesAreReplaced) {
    // The literal is split after \xA4 because a hex escape takes in every hex digit that follows,
    // and D is one.
    EXPECT_EQ(TBattleLog::SafeName("A|B{C\xA4"
                                   "D#BtlLog#E"),
              "A_B_C_D_BtlLog_E");
    // An empty name still yields a word that is not empty.
    EXPECT_EQ(TBattleLog::SafeName(""), "_");
}

class BattleSummaryText : public ::testing::Test {
protected:
    orbtest::LogCapture log;
};

TEST_F(BattleSummaryText, ResetSummaryWritesPlaceholdersAndReadsBackEmpty) {
    TBattleSummary s;
    const std::string line = s.Serialize();
    const std::vector<std::string> f = SplitFieldsMerged(line, '\xA4');
    // Words are found by position alone, so a field with nothing to say still writes a
    // placeholder. Adding or dropping one moves every index checked below.
    ASSERT_EQ(f.size(), 95u);
    EXPECT_EQ(f[0], " | |");
    EXPECT_EQ(f[12], "-1");  // own commander
    EXPECT_EQ(f[82], "NoLeader");
    EXPECT_EQ(f[85], "BPL");
    // These ten values have no closing separator, unlike the plans and the model lists.
    EXPECT_EQ(f[86], "0|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(f[94], "PH10");
    EXPECT_EQ(s.OwnLeadersText, "NoLeader");

    TBattleSummary back;
    ASSERT_TRUE(back.UnSerialize(line));
    // " | |" reads as an empty list (no phantom element of model 0).
    EXPECT_TRUE(back.Lists[0].empty());
    EXPECT_TRUE(back.Lists[2].empty());
    EXPECT_TRUE(back.Lists[5].empty());
    EXPECT_EQ(back.OwnLeadersText, "NoLeader");
    // The posture of a reset summary is 2, not 0.
    EXPECT_EQ(back.Rows[bsrOwnPosture], 2);
    EXPECT_EQ(back.Serialize(), line);
    EXPECT_TRUE(log.problems().empty());
}

TEST_F(BattleSummaryText, FilledSummaryRoundTripsAndWritesTheSameLineTwice) {
    TBattleSummary s;
    s.AddOwnModel(30);
    s.AddOwnModel(31);
    s.AddOwnModel(31);
    s.AddOppModel(40);
    s.AddOppLoss(40, true);
    s.AddOwnLoss(31, false);
    s.Rows[bsrOwnRandomShare] = 25;
    s.Rows[bsrOwnRandomCount] = 2;  // 12.5 written as 12 (halves to even)
    s.Rows[bsrOppVPChange] = -3;
    s.Rows[bsrViewY] = 812;
    s.OwnLeadersText = "44|3|4|5|2|1|";
    s.OwnStart = {1200, 300, 8, 0, 0, 0, 2, 0, 0, 0};
    s.BattleLog.OppUnits.push_back(unitEntry(5, 0));
    s.Plans.AddPlayerPlan(2);
    s.Plans.AddOtherPlan(1);
    s.Plans.AddOutcome(0, bpsPlayer, 1, 0, 0);

    const std::string line = s.Serialize();
    // Writing must leave the summary as it was. If the average from the two random rows were
    // stored back, a second call would divide it again.
    EXPECT_EQ(s.Serialize(), line);
    const std::vector<std::string> f = SplitFieldsMerged(line, '\xA4');
    // Adding model 31 twice raises its count instead of making a second pair.
    EXPECT_EQ(f[0], "31|2|30|1|");  // largest model first
    EXPECT_EQ(f[31], "12");
    EXPECT_EQ(f[85], "2|1|0|0|1|0|0|0|");

    TBattleSummary back;
    ASSERT_TRUE(back.UnSerialize(line));
    EXPECT_EQ(back.Lists[2], (TBattleDoubleList{{40, 1}}));
    EXPECT_EQ(back.Rows[bsrOppVPChange], -3);
    EXPECT_EQ(back.OwnStart[0], 1200);
    EXPECT_EQ(back.Plans.PlayerPlans, (std::vector<int32_t>{2}));
    ASSERT_EQ(back.BattleLog.OppUnits.size(), 1u);
    EXPECT_EQ(back.Serialize(), line);
}

TEST_F(BattleSummaryText, OddAndNegativeListsAndTruncatedText) {
    TBattleSummary s;
    s.AddOwnModel(30);
    std::vector<std::string> f = SplitFieldsMerged(s.Serialize(), '\xA4');
    // The fields are captured by reference, so each call joins them as they stand at that moment,
    // with the separator only between words.
    const auto join = [&f] {
        std::string line;
        for (size_t i = 0; i < f.size(); ++i) line += (i ? "\xA4" : "") + f[i];
        return line;
    };
    f[0] = "-5|9|30|1|";  // a negative model drops its pair whole
    const std::string good = join();
    TBattleSummary back;
    ASSERT_TRUE(back.UnSerialize(good));
    EXPECT_EQ(back.Lists[0], (TBattleDoubleList{{30, 1}}));

    // Three words in the second list: the text is refused and the summary
    // keeps what it held, none of the text's first list.
    f[0] = "31|2|";
    f[1] = "40|1|41|";
    // A value set on this object alone shows whether a refused text has touched the rows.
    back.Rows[bsrTurn] = 77;
    EXPECT_FALSE(back.UnSerialize(join()));
    EXPECT_EQ(back.Lists[0], (TBattleDoubleList{{30, 1}}));
    EXPECT_EQ(back.Rows[bsrTurn], 77);
    EXPECT_TRUE(logged(log, "Second double-list don't have even number of words"));

    // A text cut short reads what it has and never reads past its end.
    log.clear();
    EXPECT_TRUE(back.UnSerialize(good.substr(0, good.size() / 3)));
    // An empty text is accepted, not refused, and so empties the list that the refused text had
    // left alone.
    EXPECT_TRUE(back.UnSerialize(""));
    EXPECT_EQ(back.Lists[0], (TBattleDoubleList{}));
}

TEST_F(BattleSummaryText, CasualtiesCountShipsInHundredths) {
    TModel ship;
    ship.MenPerHit = 20;
    ship.GunsPerHit = 2;
    ship.HitsPerShip = 10;
    TModel foot;
    foot.MenPerHit = 50;
    foot.HorsesPerHit = 1;
    TBattleSummary s;
    // Three hits on a ship of 10 hits are 3 x 100 / 10 = 30 hundredths of a ship.
    EXPECT_EQ(s.AddOwnCasualties(3, ship), 30);
    EXPECT_EQ(s.AddOwnCasualties(4, foot), 0);  // no hits per ship: no ship
    EXPECT_EQ(s.OwnLoss[6], 30);
    // Both calls add to the same totals: 3 x 20 men of the ship and 4 x 50 of the foot make 260.
    // The horses come from the foot alone (4 x 1), the guns from the ship alone (3 x 2).
    EXPECT_EQ(s.Rows[bsrOwnMenLost], 260);
    EXPECT_EQ(s.Rows[bsrOwnHorsesLost], 4);
    EXPECT_EQ(s.Rows[bsrOwnGunsLost], 6);
    EXPECT_EQ(s.OwnLoss[0], 260);
    // The opposing side keeps its own totals: one hit gives 10 hundredths and 20 men, with nothing
    // of the 260 above.
    EXPECT_EQ(s.AddOppCasualties(1, ship), 10);
    EXPECT_EQ(s.Rows[bsrOppMenLost], 20);
}

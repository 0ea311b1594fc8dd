// The air battle report's text form: the empty record, a round trip of
// its slots and lists, names that hold the markers, and lists or combat
// entries the reader refuses.
#include "factionmods/UComplexReport.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "world/SeaWorld.h"

using namespace seatest;

namespace {

// Writes reports out with Serialize, reads them into a fresh record with UnSerialize and compares
// the fields. The plain tests need only hand-written text, while the fixture supplies a world
// whose real subunits fill the start and final lists.
class ComplexReport : public SeaWorld {
protected:
    TSubUnit* element(int32_t f, int32_t type) {
        TGroup* g = army(f, Kettle, type, 1, 0);
        g->BuildSubUnitList();
        return g->SubUnitList().front();
    }
};

}  // namespace

TEST(ComplexReportText, AnEmptyRecordIsAllZeroesAndNull) {
    TComplexReport r;
    // The layout is 32 numbers, 64 numbers and 96 texts; a marker opens the record, ends each
    // number block and follows each text.
    std::string expected = "#CoRe#";
    for (int i = 0; i < 32; ++i) expected += "0|";
    expected += "#CoRe#";
    for (int i = 0; i < 64; ++i) expected += "0|";
    expected += "#CoRe#";
    for (int i = 0; i < 96; ++i) expected += "NULL#CoRe#";
    EXPECT_EQ(r.Serialize(), expected);
    EXPECT_EQ(r.Texts[9], "NULL");  // the record itself holds "NULL" now
    TComplexReport back;
    back.UnSerialize(expected);
    // "NULL" stands for an empty text, so it reads back as empty and not as the word.
    EXPECT_TRUE(back.Texts[9].empty());
    EXPECT_TRUE(back.OwnStart.empty());
}

TEST_F(ComplexReport, SlotsAndSidesComeBackAsWritten) {
    TSubUnit* own = element(Keshan, HordeRiders);
    TSubUnit* opp = element(Tamrik, ClanBand);
    own->SetName("Red|Banner #SU# of #CoRe# Ash");
    TComplexReport r;
    r.Values[0] = 4;
    r.Values[1] = 7;
    r.MoreValues[0] = 3;
    r.MoreValues[63] = -2;
    // A whole marker here would split the text on reading, so its last # comes back as _.
    r.MoreTexts[5] = "a text with #CoRe# inside";
    r.AddStartSubUnit(*own, true);
    r.AddStartSubUnit(*own, true);
    r.AddStartSubUnit(*opp, false);
    r.AddFinalSubUnit(*opp, false);
    r.Texts[15] = "#CBT#3|first pass#CBT#4|NULL sortie#CBT#";
    TComplexReport back;
    back.UnSerialize(r.Serialize());
    EXPECT_EQ(back.Values[0], 4);
    EXPECT_EQ(back.Values[1], 7);
    EXPECT_EQ(back.MoreValues[0], 3);
    EXPECT_EQ(back.MoreValues[63], -2);
    EXPECT_EQ(back.MoreTexts[5], "a text with #CoRe_ inside");
    ASSERT_EQ(back.OwnStart.size(), 2u);
    ASSERT_EQ(back.OppStart.size(), 1u);
    EXPECT_EQ(back.OppFinal.size(), 1u);
    EXPECT_TRUE(back.OwnEnd.empty());
    const TCRSUInfo& e = *back.OwnStart[0];
    EXPECT_EQ(e.ModelUID, own->ModelUID);
    // Names lose every | and #, since both delimit the fields and entries of a subunit list.
    EXPECT_EQ(e.Name, "Red/Banner _SU_ of _CoRe_ Ash");
    EXPECT_EQ(e.Hits, own->Hits);
    EXPECT_EQ(e.Cohesion, own->GetCohesion());
    EXPECT_EQ(e.FactionDefUID, Keshan - 1);
    EXPECT_EQ(back.OppStart[0]->FactionDefUID, Tamrik - 1);
    // The entry holding "NULL" is dropped.
    ASSERT_EQ(back.CombatTexts.Count(), 1);
    EXPECT_EQ(back.CombatTexts.Keys.Items(0), 3);
    EXPECT_EQ(back.CombatTexts.Values[0], "first pass");
}

TEST(ComplexReportText, ListsNotOpenedOrNotClosedByTheirMarkerEndThere) {
    TComplexReport r;
    // Text ahead of the first marker voids the list, even though a complete entry follows.
    r.Texts[2] = "stray#SU#1|x|0|0|0|0|0|PH1|PH2#SU#";
    // Entry 2 breaks off without a closing marker, so only entry 1 survives, its fourth field
    // giving Hits 5.
    r.Texts[3] = "#SU#1|a|0|5|0|0|0|PH1|PH2#SU#2|b|0|6";
    r.Texts[15] = "note#CBT#1|x#CBT#";
    TComplexReport back;
    back.UnSerialize(r.Serialize());
    EXPECT_TRUE(back.OwnStart.empty());
    ASSERT_EQ(back.OppStart.size(), 1u);
    EXPECT_EQ(back.OppStart[0]->Hits, 5);
    EXPECT_EQ(back.CombatTexts.Count(), 0);
}

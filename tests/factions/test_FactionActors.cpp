// Game actors: the text records, the writes that keep or drop a request,
// the rules of what may be requested together, the cost scan and the
// check of an order file's requests.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"

using namespace forcestest;

namespace {

// Sets up the two sides of a request: pool() writes what a faction may ask for, actor() builds the
// record of what it does ask for. A test normally fills the pool first, because a UID without a
// pool record cannot be requested.
class FactionActors : public ForcesWorld {
protected:
    // A pool record of the UID with the maximum level and money cost.
    void pool(TFaction* f, int32_t uid, int32_t maxUse, int32_t money = 0,
              const std::string& subType = "NULL", int32_t maxChoices = 1) {
        TActorPoolRec rec;
        // Cleared first so that the fields not set below hold defaults. TextE is the sub-type the
        // record is later found by, and IntsA[1] limits how many choices of a named option may be
        // requested.
        ClearActorPoolRec(rec);
        rec.MaxUse() = maxUse;
        rec.Assets.Money = money;
        rec.TextE = subType;
        rec.IntsA[1] = maxChoices;
        f->SetActorPoolRec(uid, rec);
    }
    // The count may be zero or negative: passed to ChangeComplexActorBuilt, such a record changes
    // an existing entry instead of making a new one.
    static TComplexActor actor(int32_t count, int32_t active = 0, const std::string& n1 = "",
                               const std::string& n2 = "") {
        TComplexActor a = MakeComplexActor(count, n1, n2);
        a.Active() = active;
        return a;
    }
};

}  // namespace

TEST_F(FactionActors, RecordsReadAndWriteTheirTexts) {
    TComplexActor a = actor(3, 1, "12", "");
    a.IntsB[5] = 7;
    const std::string text = TFaction::EncodeComplexActor(a);
    // The names come first, then count and active, three texts and the six IntsB values, with the
    // 7 last. The empty second name is written as NULL and reads back as an empty string.
    EXPECT_EQ(text, "12&NULL&3&1&NULL&NULL&NULL&0&0&0&0&0&7");
    const TComplexActor back = TFaction::DecodeComplexActor(text);
    EXPECT_EQ(back.Name1, "12");
    EXPECT_EQ(back.Name2, "");
    EXPECT_EQ(back.Count(), 3);
    EXPECT_EQ(back.Active(), 1);
    EXPECT_EQ(back.IntsB[5], 7);

    // Empty fields of a pool text read as "NULL", texts are trimmed, and
    // missing integers read as 0 (MaxChoices at least 1).
    const TActorPoolRec rec = TFaction::ReadActorPoolRec("2&12&&strTitle & strMsg&&5&80&x");
    EXPECT_EQ(rec.MaxUse(), 2);
    EXPECT_EQ(rec.ResetFreq(), 12);
    EXPECT_EQ(rec.TextsA[0], "NULL");
    EXPECT_EQ(rec.Title(), "strTitle");
    EXPECT_EQ(rec.MsgString(), "strMsg");
    EXPECT_EQ(rec.TextsA[3], "NULL");
    EXPECT_EQ(rec.Param(1), 5);
    EXPECT_EQ(rec.Param(2), 80);
    // The ninth field is "x", which is no number, so it reads as 0 just as a missing field does.
    EXPECT_EQ(rec.Param(3), 0);
    EXPECT_EQ(rec.SubType(), "NULL");
    EXPECT_EQ(rec.MaxChoices(), 1);
    const std::string written = TFaction::WriteActorPoolRec(rec);
    // Nine fields went in, but 35 separators make 36 fields: the writer fills in those the text
    // left out. Reading and writing that full form again must not change it.
    EXPECT_EQ(std::count(written.begin(), written.end(), '&'), 35);
    EXPECT_EQ(TFaction::WriteActorPoolRec(TFaction::ReadActorPoolRec(written)), written);
}

TEST_F(FactionActors, WritesKeepCarryConsumeAndDrop) {
    TFaction* f = faction(Keshan);
    f->ChangeComplexActorBuilt(5008, actor(2));
    f->ChangeComplexActorBuilt(5008, actor(0, 1));  // carried
    // A count of 0 with an active value leaves the count at 2 and sets active to 1. "NULL" and the
    // empty string name the same entry in a lookup.
    EXPECT_EQ(f->GetComplexActor(5008, "NULL", "NULL").Count(), 2);
    EXPECT_EQ(f->GetComplexActor(5008, "", "").Active(), 1);
    f->ChangeComplexActorBuilt(5008, actor(-1));  // consume one
    EXPECT_EQ(f->GetComplexActor(5008, "", "").Count(), 1);
    f->ChangeComplexActorBuilt(5008, actor(-1000));  // drop
    EXPECT_EQ(f->ActorList.Count(), 0);
    // Names tell entries of one UID apart; a non-positive record adds none.
    f->ChangeComplexActorBuilt(5100, actor(1, 0, "KSH", "34"));
    f->ChangeComplexActorBuilt(5100, actor(0, 0, "KSH", "53"));
    EXPECT_EQ(f->ActorList.Count(), 1);
    log.clear();
    f->ChangeComplexActorBuilt(-1, actor(1));
    EXPECT_TRUE(log.contains("ActorUID is not initialized."));
    EXPECT_EQ(f->ActorList.Count(), 1);

    f->ChangeSimpleActorBuilt(5015, 3);
    f->ChangeSimpleActorBuilt(5015, -1);
    // Simple counts add up: 3 - 1 = 2.
    EXPECT_EQ(f->GetSimpleActorBuilt(5015), 2);
    f->ChangeSimpleActorBuilt(5015, -1000);
    f->ChangeSimpleActorBuilt(5016, -2);
    EXPECT_EQ(f->GetSimpleActorBuilt(5015), 0);
    // Simple and complex requests share ActorList. The one entry left is the 5100 request, so 5015
    // was removed and the negative write to 5016 added nothing.
    EXPECT_EQ(f->ActorList.Count(), 1);

    // The lists travel in texts 19 and 20.
    pool(f, 5015, 1);
    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    // The block is read into a fresh faction, so what is found there came from the texts and not
    // from earlier writes.
    auto copy = TFaction::CreateForLoad(game().Factions.get(), -1);
    ASSERT_TRUE(copy->UnSerialize(block));
    EXPECT_EQ(copy->GetComplexActor(5100, "KSH", "34").Count(), 1);
    EXPECT_TRUE(copy->HasActorPool({5015}));
}

TEST_F(FactionActors, PoolRecordsAreFoundByUIDAndSubType) {
    TFaction* f = faction(Keshan);
    pool(f, 5025, 1, 10, "Drill");
    pool(f, 5025, 1, 20, "Forage");
    EXPECT_EQ(f->GetActorPoolRec(5025, "Forage").Assets.Money, 20);
    // "NULL" as sub-type accepts whichever record of the UID comes first: Drill with 10 here, and
    // Forage with 30 once Drill has been removed below.
    EXPECT_EQ(f->GetActorPoolRec(5025, "NULL").Assets.Money, 10);
    pool(f, 5025, 1, 30, "Forage");  // replaces
    TIntList idx;
    f->GetActorPoolIndexes(5025, idx, true);
    EXPECT_EQ(idx.Count(), 2);
    pool(f, 5025, 0, 0, "Drill");  // MaxUse 0 removes
    EXPECT_FALSE(f->HasActorPool({5024, 5025}) && f->GetActorPoolRec(5025, "Drill").MaxUse() > 0);
    EXPECT_EQ(f->GetActorPoolRec(5025, "NULL").Assets.Money, 30);
    // Starts as true so that the call itself has to clear it.
    bool found = true;
    f->GetActorPoolRec(5030, "NULL", &found);
    EXPECT_FALSE(found);
}

TEST_F(FactionActors, RequestRulesKeepExclusiveGroupsToOneMember) {
    TFaction* f = faction(Keshan);
    for (int32_t uid : {5001, 5003, 5004, 5015}) pool(f, uid, 2);
    pool(f, 5025, 1, 0, "Drill", 2);
    EXPECT_FALSE(f->CanRequestActor(5002, "", ""));  // no pool record
    EXPECT_TRUE(f->CanRequestActor(5001, "", ""));
    // 5003 and 5001 exclude each other, so this request closes 5001 although its pool record still
    // allows it. 5004 and 5015 stay open.
    f->ChangeComplexActorBuilt(5003, actor(1));
    EXPECT_FALSE(f->CanRequestActor(5001, "", ""));
    EXPECT_TRUE(f->CanRequestActor(5004, "", ""));
    EXPECT_TRUE(f->CanRequestActor(5015, "", ""));
    // A named option up to its number of choices.
    EXPECT_TRUE(f->CanRequestActor(5025, "Drill", ""));
    // Two requests use up the two choices given to the pool record above, so a third is refused.
    f->ChangeComplexActorBuilt(5025, actor(2, 0, "Drill"));
    EXPECT_FALSE(f->CanRequestActor(5025, "Drill", ""));

    int32_t requested = 0, active = 0;
    f->FindActiveActor({5000, 5001, 5002, 5003}, "", "", requested, active);
    EXPECT_EQ(requested, 5003);
    // -1 means that no member of the list is active. The request for 5003 is still reported, and
    // the write of active 1 below makes the same UID the active one.
    EXPECT_EQ(active, -1);
    f->ChangeComplexActorBuilt(5003, actor(0, 1));
    f->FindActiveActor({5000, 5001, 5002, 5003}, "", "", requested, active);
    EXPECT_EQ(active, 5003);
}

TEST_F(FactionActors, TheCostScanCountsPastAnInvalidEntry) {
    TFaction* f = faction(Keshan);
    pool(f, 5023, 1, 40);
    pool(f, 5025, 1, 7, "Drill");
    // A request of 0 before the valid ones: logged and passed over, and
    // left in place for the turn's options phase to drop.
    f->ActorList.Add(5020, TFaction::EncodeComplexActor(actor(0)));
    f->ChangeComplexActorBuilt(5023, actor(1));
    f->ChangeComplexActorBuilt(5025, actor(1, 0, "Drill"));
    // A unit request costs what the unit does.
    f->ChangeSimpleActorBuilt(0, 2);
    TAssets unit;
    f->GetUnitDefCost(*UnitDefs().Get(0), unit);
    std::array<int32_t, 8> counts{};
    TAssets cost;
    f->GetRequestedActorsCosts(counts, cost);
    EXPECT_EQ(cost.Money, 40 + 7 + 2 * unit.Money);
    // Units are also counted by the sub-type of their first model, here the two requested of
    // definition 0.
    EXPECT_EQ(counts[static_cast<size_t>(UnitDefs().Get(0)->GetFirstModel()->SubType)], 2);
    EXPECT_TRUE(log.contains("This Complex Game Actor"));
    // Entries 5020, 5023, 5025 and unit 0 remain: the scan removes nothing.
    EXPECT_EQ(f->ActorList.Count(), 4);
}

TEST_F(FactionActors, AForgedOrderListKeepsOnlyWhatMayBeAsked) {
    TFaction* f = faction(Keshan);
    for (int32_t uid : {5001, 5003, 5101, 5102, 5100, 5015}) pool(f, uid, 2);
    // Three units of definition 0 are available, so the row asking for four goes beyond the pool.
    f->SetForcePool(0, 3);
    // The game carried 5001 once already.
    f->ChangeComplexActorBuilt(5001, actor(2, 1));
    // Builds one entry as it stands in an order text: the UID and the encoded record, each closed
    // by a bar.
    auto complex = [](int32_t uid, const TComplexActor& a) {
        return std::to_string(uid) + "|" + TFaction::EncodeComplexActor(a) + "|";
    };
    struct Row {
        const char* what;
        std::string entry;
        bool kept;
    };
    const std::string tag = f->GetTag();
    // The rows are checked together as one list, so they affect each other: 5003 fails because
    // 5001 is already held. 5101 and 5102 both have a maximum of 2 and are asked for at level 3,
    // but only 5102 passes.
    const Row rows[] = {
        {"done values are the game's", complex(5001, actor(2, 9)), true},
        {"no pool record", complex(5002, actor(1)), false},
        {"below 0", complex(5101, actor(-1, 0, "3")), false},
        {"a second member of a group", complex(5003, actor(1)), false},
        {"a level above the maximum", complex(5101, actor(3, 0, "3")), false},
        {"economics up to level 3", complex(5102, actor(3, 0, "3")), true},
        {"replacements of another faction", complex(5100, actor(1, 0, "ORV", "34")), false},
        {"replacements of its own", complex(5100, actor(1, 0, tag, "34")), true},
        {"units beyond the pool", "0|4|", false},
        {"a negative UID", "-5|1|", false},
    };
    std::string ordered;
    for (const Row& row : rows) ordered += row.entry;
    ordered += "5015|5000|";
    // Emptied here so that the log checks at the end see only what CheckedActorOrders wrote.
    log.clear();
    TMixedDoubleList kept;
    kept.UnSerialize(f->CheckedActorOrders(ordered), false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TMixedDoubleList one;
        one.UnSerialize(row.entry, false);
        const int32_t uid = one.Keys.Items(0);
        bool present = false;
        // A kept entry must match in UID and text, which tells the two 5101 rows apart. 5001 is
        // matched by UID alone, since its text changes when the ordered active value of 9 gives
        // way to the game's 1.
        for (int32_t i = 0; i < kept.Count(); ++i)
            present = present || (kept.Keys.Items(i) == uid && kept.Values[i] == one.Values[0]) ||
                      (uid == 5001 && kept.Keys.Items(i) == 5001);
        EXPECT_EQ(present, row.kept);
    }
    EXPECT_EQ(f->GetComplexActor(5001, "", "").Active(), 1);
    // Read from the faction, not from the returned text: the check also stores accepted requests
    // in the faction's own list. The 5000 ordered is cut to 999 and the cut is logged.
    EXPECT_EQ(f->GetSimpleActorBuilt(5015), 999);
    EXPECT_TRUE(log.contains("count clamped", HostChannel));
    EXPECT_FALSE(log.contains("[Critical ]"));
}

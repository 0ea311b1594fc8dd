// The faction's chain of command: free GHQ entries, stack counts and
// allowances, leader searches and the theater commanders' modifiers.
#include <gtest/gtest.h>

#include <algorithm>

#include "forces/ForcesWorld.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"

using namespace forcestest;

namespace {

// Fixture for chain-of-command tests. It replaces the GHQ entries of the Tamrik definition and
// puts one-leader units into stacks, so that a test decides which leader holds which GHQ or HQ
// name.
class FactionCommand : public ForcesWorld {
protected:
    // GHQ entries of the Tamrik definition: name tag, name, region.
    void ghqEntries(std::initializer_list<std::tuple<const char*, const char*, int32_t>> list) {
        TFactionDef* def = FactionDefs().Get(Tamrik);
        // Clearing first makes an entry's place in the given list its index in GHQInfos, and those
        // indices are what the tests expect back.
        def->GHQInfos.Clear();
        for (const auto& [tag, name, region] : list) {
            auto e = std::make_unique<TClassGen>(3, 1, 0, 0);
            e->Strs[0] = tag;
            e->Strs[1] = name;
            e->Ints[0] = region;
            def->GHQInfos.Add(std::move(e));
        }
    }
    // A unit of one leader element (rank and seniority adjusted).
    TUnit* leaderUnit(TGroup* g, int32_t rank, int32_t seniority, const std::string& ghq = "",
                      const std::string& hq = "") {
        auto u = std::make_unique<TUnit>(-2, "Staff");
        TSubUnit* e = u->Add(std::make_unique<TSubUnit>(nextUID_++, FieldCommander));
        e->Hits = 1;
        // Both values are offsets on the FieldCommander definition, taken here as rank 1 and
        // seniority 10: rank 3 with seniority 5 becomes 2 promotions and an offset of -5.
        e->Promotions = rank - 1;
        e->SeniorityOffset = seniority - 10;
        u->UID = nextUID_++;
        u->GHQTag = ghq;
        u->HQTag = hq;
        TUnit* added = g->AddUnit(std::move(u));
        g->Update(4);
        return added;
    }
    // Elements and units draw from the same counter, the element first, so the first call gives
    // element 500 and unit 501 and no UID repeats within a test.
    int32_t nextUID_ = 500;
};

}  // namespace

TEST_F(FactionCommand, GHQAvailabilityFollowsTheStacksThatUseThem) {
    TFaction* f = faction(Tamrik);
    ghqEntries({{"TAM", "First Host", 1}, {"TAM", "Second Host", 2}, {"TAM", "Third Host", 6}});
    TGroup* g = group(Tamrik, 3);
    leaderUnit(g, 3, 5, "First Host");
    TUnit* second = leaderUnit(g, 3, 6, "Second Host");
    // A marker that is no entry index: it stays while the chain is off and has to be gone once the
    // list is really computed.
    f->AvailableGHQs.Add(99);

    Settings().ldrOutOfChainCmdCoeff = 100;  // the chain is off: nothing changes
    f->CalcAvailableGHQs();
    // The vector starts filled to show that GetGHQStacks empties what it is given, even when the
    // chain is off.
    std::vector<TGroup*> stacks{g};
    f->GetGHQStacks(stacks);
    EXPECT_TRUE(stacks.empty());
    EXPECT_EQ(f->AvailableGHQs.Count(), 1);

    Settings().ldrOutOfChainCmdCoeff = 50;
    f->CalcAvailableGHQs();
    EXPECT_EQ(second->GHQTag, "");  // one GHQ name per stack
    // Entry 0 is held by the stack. Entry 1 is free again because the second unit lost its tag in
    // the same call, and entry 2 was not claimed, so the list holds 1 and 2.
    ASSERT_EQ(f->AvailableGHQs.Count(), 2);
    EXPECT_EQ(f->AvailableGHQs.Items(0), 1);
    EXPECT_EQ(f->AvailableGHQs.Items(1), 2);
    f->GetGHQStacks(stacks);
    EXPECT_EQ(stacks, std::vector<TGroup*>{g});

    // The nearest free entry of exactly the name tag.
    RegionDefs().At(2)->XC = 1000;
    RegionDefs().At(6)->XC = 200;
    // The result is an entry index, not a region: entry 2 lies in region 6, now at X 200, while
    // entry 1 lies in region 2 at X 1000.
    EXPECT_EQ(f->FindNearestFreeGHQ(0, "TAM"), 2);
    EXPECT_EQ(f->FindNearestFreeGHQ(0, "TA"), -1);
}

TEST_F(FactionCommand, FormedCommandsAndCombinedUnitAllowances) {
    TFaction* f = faction(Tamrik);
    ghqEntries({{"TAM", "First Host", 1}});
    TGroup* ghq = group(Tamrik, 3);
    leaderUnit(ghq, 3, 5, "First Host");
    TGroup* corps = group(Tamrik, 4);
    // An HQ leader names the GHQ it serves in HQTag and leaves GHQTag empty; with rank 2 its stack
    // counts as an HQ.
    leaderUnit(corps, 2, 5, "", "First Host");
    TGroup* lowRank = group(Tamrik, 4);  // a rank-1 leader heads no HQ stack
    leaderUnit(lowRank, 1, 5, "", "First Host");
    int32_t ghqs = 0, hqs = 0, combis = 0;
    f->CountCommandStacks(ghqs, hqs, combis);
    EXPECT_EQ(ghqs, 1);
    EXPECT_EQ(hqs, 1);

    // Text 47 gives the HQ limit first, then the GHQ limit. Unless it has exactly two fields, both
    // limits read 9999.
    struct Case {
        const char* text;
        int32_t hqMax, ghqMax;
    } cases[] = {{"4|2", 4, 2}, {"4|2|1", 9999, 9999}, {"4", 9999, 9999}, {"", 9999, 9999}};
    for (const auto& c : cases) {
        f->SetText(47, c.text);
        EXPECT_EQ(f->GetFormedCmdMax(true), c.hqMax) << c.text;
        EXPECT_EQ(f->GetFormedCmdMax(false), c.ghqMax) << c.text;
    }
    // The last case left the text empty, so the limits are set again. One stack of each kind is
    // formed, which leaves 4 - 1 = 3 HQs and 2 - 1 = 1 GHQ.
    f->SetText(47, "4|2");
    EXPECT_EQ(f->GetFreeFormedCmd(true), 3);
    EXPECT_EQ(f->GetFreeFormedCmd(false), 1);

    // Allowances are looked up by a number that starts at 1. Numbers 3 and 4 lie past the end of
    // the text and give 0, and with the rule off the text is not used.
    f->SetText(26, "2|0");
    Settings().rulCombi = true;
    EXPECT_EQ(f->GetCombiAllowance(1), 2);
    EXPECT_EQ(f->GetCombiAllowance(2), 0);
    EXPECT_EQ(f->GetCombiAllowance(3), 0);
    EXPECT_EQ(f->GetCombiAllowance(4), 0);
    Settings().rulCombi = false;
    EXPECT_EQ(f->GetCombiAllowance(1), 0);
}

TEST_F(FactionCommand, LeaderSearchesAndThePenaltyCap) {
    TFaction* f = faction(Tamrik);
    TGroup* g = group(Tamrik, 3);
    TSubUnit* five = leaderUnit(g, 2, 5)->Get(0);
    TSubUnit* three = leaderUnit(g, 2, 3)->Get(0);
    TSubUnit* otherThree = leaderUnit(g, 2, 3)->Get(0);
    const std::string tag = five->GetNationTag(true);
    EXPECT_EQ(f->FindLeader(tag, 2, nullptr, -1, 0), three);  // lowest; first of a tie
    TIntList skip;
    // The skip list holds element UIDs, so leaving out the first of the two leaders with seniority
    // 3 brings up the other one.
    skip.Add(three->UID);
    EXPECT_EQ(f->FindLeader(tag, 2, &skip, -1, 0), otherThree);
    EXPECT_EQ(f->FindLeader(tag, 3, nullptr, -1, 0), nullptr);
    EXPECT_EQ(f->FindLeader(tag, 2, nullptr, -1, 2), nullptr);  // no naval leader

    Settings().ldrMaxStackCmdPenalty = 35;
    // Indexed by AI level: levels 0 and 1 keep the 35 of the setting, and higher levels get a
    // smaller cap.
    const int32_t caps[] = {35, 35, 20, 10, 5};
    for (int32_t level = 0; level <= 4; ++level) {
        f->SetAILevel(level);
        EXPECT_EQ(f->GetMaxStackCmdPenalty(), caps[level]) << level;
    }
}

TEST_F(FactionCommand, TheaterCommandersGiveModifiersWithinTheTable) {
    auto theater = std::make_unique<TArea>();
    theater->UID = 40;
    theater->Hierarchy = 1;
    theater->Add(3);
    Areas().Add(std::move(theater));
    // Build takes the theaters from the areas, so the new area has to be in the list before this
    // call.
    Theaters().Build(Areas());
    RegionDefs().At(3)->GrandArea = 40;

    TFaction* f = faction(Tamrik);
    TGroup* g = group(Tamrik, 3);
    TSubUnit* leader = leaderUnit(g, 3, 5)->Get(0);
    game().RegionCmns->Update(3, 4);
    ASSERT_EQ(f->GetTheaterCommander(40), leader);

    // The ability keeps only the address of this local, so it has to outlive both calculations
    // below.
    TAbiDef def;
    def.Kind = 23;
    def.Appliance = apLeader;
    def.Params[0] = 5;   // index 5 ...
    def.Params[1] = 10;  // ... gains 10
    def.Params[2] = 45;  // no such modifier: refused
    def.Params[3] = 7;
    def.Params[4] = 5;  // index 5 again
    def.Params[5] = -4;
    auto holder = std::make_unique<TAbiSubU>();
    holder->Definition = &def;
    holder->Level = 1;
    leader->Abilities.push_back(std::move(holder));

    f->CalcCiCAbiMods();
    // The two pairs for index 5 add up: 10 - 4 = 6.
    EXPECT_EQ(f->GetCiCAbiMod(40, 5), 6);
    EXPECT_EQ(f->GetCiCAbiMod(40, 0), 0);  // the empty pairs add 0 at index 0
    EXPECT_EQ(f->GetCiCAbiMod(41, 5), 0);
    // The refused pair leaves nothing behind: its index reads 0, not 7, and the pair after it
    // still counted.
    EXPECT_EQ(f->GetCiCAbiMod(40, 45), 0);
    EXPECT_TRUE(log.contains("Modifier index out of range:"));
    f->CalcCiCAbiMods();
    EXPECT_EQ(f->GetCiCAbiMod(40, 5), 6);  // rebuilt, not added up
}

TEST_F(FactionCommand, OneWalkOfATheaterFindsEveryFactionsOwnCommander) {
    auto theater = std::make_unique<TArea>();
    theater->UID = 40;
    theater->Hierarchy = 1;
    theater->Add(3);
    theater->Add(4);
    Areas().Add(std::move(theater));
    Theaters().Build(Areas());
    // Two Tamrik hosts, the weaker met first; a Keshan host between them
    // and an Orvali one outside the theater.
    leaderUnit(group(Tamrik, 3), 2, 5);
    // Same region and rank as the first Tamrik host, so the walk has to keep a separate best
    // leader for each faction.
    TSubUnit* keshan = leaderUnit(group(Keshan, 3), 2, 9)->Get(0);
    TSubUnit* tamrik = leaderUnit(group(Tamrik, 4), 3, 5)->Get(0);
    leaderUnit(group(Orvali, 5), 3, 1);
    for (int32_t r : {3, 4, 5}) game().RegionCmns->Update(r, 4);
    ASSERT_EQ(faction(Tamrik)->GetTheaterCommander(40), tamrik);
    ASSERT_EQ(faction(Keshan)->GetTheaterCommander(40), keshan);

    // The table has a row for each theater, and a row pairs faction UIDs with their commanders.
    // The Orvali leader in region 5 must not appear, although his rank is 3.
    const TFaction::TTheaterCommanders table = TFaction::TakeTheaterCommanders(*game().RegionCmns);
    ASSERT_EQ(table.size(), 1u);
    using Row = std::vector<std::pair<int32_t, TSubUnit*>>;
    Row row = table[0];
    // Sorting makes the check independent of the order in which the walk met the factions. The
    // UIDs in a row differ, so the pointers are not compared; the expected row relies on Keshan
    // having the lower UID.
    std::sort(row.begin(), row.end());
    EXPECT_EQ(row, (Row{{Keshan, keshan}, {Tamrik, tamrik}}));
}

TEST_F(FactionCommand, ADeadLeaderIsRecordedOnceAndTravelsWithTheBlock) {
    TFaction* f = faction(Tamrik);
    game().Turn = 7;
    TUnit* u = leaderUnit(group(Tamrik, 3), 1, 10);
    f->RecordDeadLeader(*u);
    game().Turn = 9;
    // A second record of the same leader changes nothing: the count stays 1 and the turn stays 7,
    // not 9.
    f->RecordDeadLeader(*u);
    EXPECT_EQ(f->DeadLeaders.Count(), 1);
    // The key is the leader's definition, not the UID of the element, and the value is the turn.
    EXPECT_EQ(f->DeadLeaders.GetValue(FieldCommander), 7);

    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    // The block is read into a separate faction, so the turn found there can only have come
    // through the text.
    auto copy = TFaction::CreateForLoad(game().Factions.get(), -1);
    ASSERT_TRUE(copy->UnSerialize(block));
    EXPECT_EQ(copy->DeadLeaders.GetValue(FieldCommander), 7);
}

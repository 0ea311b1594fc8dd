// Battle queries of the region table: the rules of engagement by round and
// the crowding of a structure.
#include "SeaWorld.h"

using namespace seatest;

namespace {

class RegionBattle : public SeaWorld {
protected:
    // Each slot's tables hold the slot's number in their first entry, so a
    // look-up shows which slot it read.
    RegionBattle() {
        TSettings& s = Settings();
        for (int slot = 0; slot < RoeListCount; ++slot) {
            s.RoeRetreatWill[slot] = {slot, 20, 40};
            s.RoeRetreatChance[slot] = {10 + slot, 21, 41};
            s.RoeCombatCoeffOwn[slot] = {20 + slot, 22, -50};
            s.RoeCombatCoeffOpp[slot] = {30 + slot, 23, 43};
        }
    }
    int32_t roeErrors() const {
        int32_t n = 0;
        for (const auto& l : log.lines())
            if (l.find("Round number not defined") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace

TEST_F(RegionBattle, RoeSlotFromLevelAndPosture) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    g->SetROE(2);
    struct Case {
        int32_t posture, slot;
    } const cases[] = {{0, 2}, {1, 6}, {2, 6}};
    for (const auto& c : cases) {
        g->Posture = c.posture;
        EXPECT_EQ(table().ROE_GetRetreatWill(*g, 0), c.slot) << c.posture;
        EXPECT_EQ(table().ROE_GetRetreatChance(*g, 0), 10 + c.slot) << c.posture;
        EXPECT_EQ(table().ROE_GetCombatCoeffOwn(*g, 0), 20 + c.slot) << c.posture;
        EXPECT_EQ(table().ROE_GetCombatCoeffOpp(*g, 0), 30 + c.slot) << c.posture;
    }
    // Values are returned as stored, below 0 included.
    EXPECT_EQ(table().ROE_GetCombatCoeffOwn(*g, 2), -50);
    EXPECT_EQ(roeErrors(), 0);
}

TEST_F(RegionBattle, RoeMissingRoundAnswers100AndIsReportedOnce) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    g->SetROE(1);
    g->Posture = 1;  // slot 5
    EXPECT_EQ(table().ROE_GetRetreatWill(*g, 2), 40);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table().ROE_GetRetreatWill(*g, 3), 100);
    EXPECT_EQ(roeErrors(), 1);
    EXPECT_TRUE(log.contains("TRegionCmns.ROE_GetRetreatWill"));
    EXPECT_TRUE(log.contains("[Error    ]"));
    // Another round, another table or another slot is reported on its own.
    EXPECT_EQ(table().ROE_GetRetreatWill(*g, 4), 100);
    EXPECT_EQ(table().ROE_GetCombatCoeffOpp(*g, 3), 100);
    g->Posture = 0;
    EXPECT_EQ(table().ROE_GetRetreatWill(*g, 3), 100);
    EXPECT_EQ(roeErrors(), 4);
    // An absent key leaves the slot empty: every round answers 100.
    Settings().RoeRetreatChance[1].clear();
    EXPECT_EQ(table().ROE_GetRetreatChance(*g, 0), 100);
    EXPECT_EQ(table().ROE_GetRetreatChance(*g, -1), 100);
    EXPECT_EQ(roeErrors(), 6);
    EXPECT_TRUE(log.contains("TRegionCmns.ROE_GetRetreatChance"));
}

TEST_F(RegionBattle, RoeOffAnswers100WithoutLogging) {
    TGroup* g = army(Keshan, Kettle, HordeRiders);
    g->SetROE(3);
    Settings().rulROE = false;
    for (int32_t round : {0, 2, 9}) {
        EXPECT_EQ(table().ROE_GetRetreatWill(*g, round), 100);
        EXPECT_EQ(table().ROE_GetRetreatChance(*g, round), 100);
        EXPECT_EQ(table().ROE_GetCombatCoeffOwn(*g, round), 100);
        EXPECT_EQ(table().ROE_GetCombatCoeffOpp(*g, round), 100);
    }
    EXPECT_EQ(roeErrors(), 0);
}

TEST_F(RegionBattle, StructureCapacityByKindAndLevel) {
    EXPECT_EQ(TRegionCmns::GetStructureCapacity(*build(Keshan, Kettle, StCity, 3)), 30);
    EXPECT_EQ(TRegionCmns::GetStructureCapacity(*build(Keshan, Kettle, StStockade, 2)), 50);
    TStructure* depot = build(Keshan, Kettle, StDepot, 2);
    EXPECT_EQ(TRegionCmns::GetStructureCapacity(*depot), 20);
    depot->GetDefinition()->Garrison = 100;
    EXPECT_EQ(TRegionCmns::GetStructureCapacity(*depot), 50);
}

TEST_F(RegionBattle, OvercrowdingCoefficients) {
    const TStructure* fort = build(Keshan, Kettle, StStockade, 2);  // holds 50
    const TStructure* city = build(Keshan, Kettle, StCity, 1);      // holds 10
    ASSERT_TRUE(fort && city);
    struct Case {
        int32_t occupancy;
        const TStructure* structure;
        bool inside, assault;
        float expected;
    } const cases[] = {
        {75, fort, true, false, 95.0f},   {75, fort, true, true, 90.0f},
        {75, fort, false, false, 110.0f}, {75, fort, false, true, 115.0f},
        {50, fort, false, true, 100.0f},  {500, nullptr, true, true, 100.0f},
        {0, fort, false, true, 100.0f},   {100, city, true, true, 35.0f},  // 100 - 9 x 20, clamped
        {100, city, false, true, 300.0f},                                  // 100 + 9 x 30, clamped
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(
            TRegionCmns::GetOvercrowdingCoeff(c.occupancy, c.structure, c.inside, c.assault),
            c.expected)
            << c.occupancy << " " << c.inside << c.assault;
    // A structure that holds nobody (a level of 0 from a saved game) is
    // never crowded.
    TStructure* ruin = build(Keshan, Ombrel, StStockade, 1);
    ASSERT_NE(ruin, nullptr);
    ruin->Level = 0;
    EXPECT_FLOAT_EQ(TRegionCmns::GetOvercrowdingCoeff(40, ruin, true, true), 100.0f);
    ruin->Level = -2;
    EXPECT_FLOAT_EQ(TRegionCmns::GetOvercrowdingCoeff(40, ruin, false, true), 100.0f);
}

TEST_F(RegionBattle, OccupancyCountsGroupsInsideLessLeaders) {
    TGroup* riders = army(Keshan, Kettle, HordeRiders);  // six elements
    army(Orvali, Kettle, ClanBand);                      // outside
    EXPECT_EQ(table().GetStructureOccupancy(Kettle), 0);
    riders->InStructure = 1;
    EXPECT_EQ(table().GetStructureOccupancy(Kettle), 6);
    // A leader's element lowers the count wherever its group stands.
    army(Tamrik, Kettle, Khan);
    EXPECT_EQ(table().GetStructureOccupancy(Kettle), 5);
    riders->InStructure = 0;
    EXPECT_EQ(table().GetStructureOccupancy(Kettle), 0);
}

// A faction's trade areas: the metropolitan and adjacent trade areas, the
// collection points per trade area and the state of every trade area.
#include "factionmods/MarketWorld.h"

namespace {

class FactionTradeTest : public markettest::MarketTest {
protected:
    FactionTradeTest() {
        load("0|4\r\n1|4\r\n2|4\r\n3|4\r\n");
        ors->NationalRegions.Add(0);
    }
    std::string states(const TFaction& f) const {
        std::string s;
        for (int32_t a = 0; a < 4; ++a) s += std::to_string(f.GetTradeAreaState(a)) + " ";
        return s;
    }
};

TEST_F(FactionTradeTest, StatesFollowMetropolisAndCollectionPoints) {
    using regiontest::Depot;
    using regiontest::GrainFields;
    world.addStructure(ors, 0, Depot);        // national, a collection point: 3
    world.addStructure(ors, 3, GrainFields);  // adjacent, no collection point: 0
    world.addStructure(ors, 5, Depot);        // far away, a collection point: 1
    ASSERT_TRUE(ors->CalcTradeAreas());
    EXPECT_EQ(ors->NationalTradeAreas.ToText(), "0|");
    EXPECT_EQ(ors->AdjTradeAreas.ToText(), "1|");
    EXPECT_EQ(states(*ors), "3 0 1 -1 ");
    ASSERT_EQ(ors->CollectionPoints.size(), 2u);
    EXPECT_EQ(ors->CollectionPoints[0].AreaUID, 0);
    EXPECT_EQ(ors->CollectionPoints[0].Regions.ToText(), "0|");
    EXPECT_EQ(ors->CollectionPoints[1].AreaUID, 2);
    // Without ships in the MTB regions nothing goes by sea.
    EXPECT_EQ(ors->SeaExportTradeAreas.Count(), 0);
    // A besieged collection point no longer counts.
    ors->Regions.Fetch(5, false)->Occupied = 1;
    ASSERT_TRUE(ors->CalcTradeAreas());
    EXPECT_EQ(states(*ors), "3 0 0 -1 ");
    // A faction without anything has no state anywhere.
    ASSERT_TRUE(ves->CalcTradeAreas());
    EXPECT_EQ(states(*ves), "-1 -1 -1 -1 ");
    // Membership: ORS belongs to its national and adjacent trade areas.
    std::vector<TFaction*> members;
    world.game->EcoModule->Get(1)->GetMemberFactions(members, true);
    EXPECT_EQ(members, std::vector<TFaction*>{ors});
    EXPECT_TRUE(world.game->EcoModule->Get(0)->IsAccessibleBy(*ors));
    EXPECT_FALSE(world.game->EcoModule->Get(2)->IsAccessibleBy(*ors));
}

TEST_F(FactionTradeTest, OutsideTheTradeRulesOnlyMembershipIsKept) {
    world.addStructure(ors, 0, regiontest::Depot);
    for (auto [economy, commerce] : {std::pair{2, 1}, std::pair{1, 2}}) {
        Settings().rulEconomyMode = economy;
        Settings().rulCommerceMode = commerce;
        ASSERT_TRUE(ors->CalcTradeAreas());
        EXPECT_EQ(ors->NationalTradeAreas.ToText(), "0|");
        EXPECT_EQ(states(*ors), "-1 -1 -1 -1 ");
        EXPECT_TRUE(ors->CollectionPoints.empty());
    }
}

}  // namespace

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

TEST_F(FactionTradeTest, HostileTradeOrdersAreDropped) {
    const std::string me = std::to_string(ors->GetUID());
    auto order = [](const std::string& merc, const std::string& amount, const std::string& area,
                    const std::string& faction, const std::string& price) {
        return merc + "|" + amount + "|" + area + "|" + faction + "|" + price + "|0|3|PH1|PH2|PH3&";
    };
    const std::string sound = order("2", "10", "0", me, "12");
    auto orders = TFaction::CreateForLoad(world.game->Factions.get(), -1);
    // Taken as written when every entry is sound.
    orders->SetText(34, sound);
    ors->MergeOrdersFrom(*orders);
    EXPECT_EQ(ors->GetText(34), sound);
    ASSERT_EQ(ors->SellProposals.Count(), 1);
    log.clear();
    // An unknown merchandise, an unknown trade area, an amount and a price
    // below 1, and an entry claimed for another faction.
    orders->SetText(34, order("999", "10", "0", me, "12") + order("2", "10", "7", me, "12") +
                            order("2", "-5", "0", me, "12") + sound);
    orders->SetText(35, order("3", "4", "1", me, "0") +
                            order("3", "4", "1", std::to_string(ves->GetUID()), "9"));
    ors->MergeOrdersFrom(*orders);
    EXPECT_EQ(ors->GetText(34), sound);
    EXPECT_EQ(ors->GetText(35), order("3", "4", "1", me, "9"));
    ASSERT_EQ(ors->BuyRequests.Count(), 1);
    EXPECT_EQ(ors->BuyRequests.Get(0)->FactionUID, ors->GetUID());
    EXPECT_EQ(log.problems(1).size(), 4u);
    EXPECT_TRUE(log.contains("unknown merchandise", 1));
    EXPECT_TRUE(log.contains("unknown trade area", 1));
    EXPECT_TRUE(log.contains("amount below 1", 1));
    EXPECT_TRUE(log.contains("price below 1", 1));
}

}  // namespace

namespace {

class FactionOrdersTest : public FactionTradeTest {};

}  // namespace

TEST_F(FactionOrdersTest, OrdersChangeByAreaAndMerchandise) {
    world.addStructure(ors, 0, regiontest::Depot);
    ASSERT_TRUE(ors->CalcTradeAreas());
    // A purchase needs a trade area the faction reaches, unless unchecked.
    EXPECT_FALSE(ors->ChangeResourceBought(2, 1, 5, 7, false));
    EXPECT_FALSE(ors->ChangeResourceBought(99, 1, 5, 7, false));
    EXPECT_EQ(ors->FindBuyRequest(2, 1), nullptr);
    EXPECT_TRUE(ors->ChangeResourceBought(2, 1, 5, 7, true));
    EXPECT_TRUE(ors->ChangeResourceBought(2, 1, 3, 99, true));
    ASSERT_NE(ors->FindBuyRequest(2, 1), nullptr);
    EXPECT_EQ(ors->FindBuyRequest(2, 1)->Amount, 8);
    EXPECT_EQ(ors->FindBuyRequest(2, 1)->Value, 7);  // the first price stays
    EXPECT_TRUE(ors->ChangeResourceBought(2, 1, -100, -1, true));
    EXPECT_EQ(ors->FindBuyRequest(2, 1), nullptr);
    // A capped sale holds at what can be delivered (a proposal capped to 0
    // is still made).
    TEcoResourceInfos probe;
    probe.Merchandise = 1;
    probe.AreaUID = 0;
    const int32_t deliverable = ors->GetDeliverable(probe);
    ASSERT_LT(deliverable, 10);
    ors->ChangeResourceSold(0, 1, 10, -1, true);
    ASSERT_NE(ors->FindSellProposal(0, 1), nullptr);
    EXPECT_EQ(ors->FindSellProposal(0, 1)->Amount, deliverable);
    EXPECT_EQ(ors->FindSellProposal(0, 1)->Value, world.game->EcoModule->GetWorldPrice(1));
    ors->ChangeResourceSold(0, 1, 2147483647, -1, false);
    EXPECT_EQ(ors->FindSellProposal(0, 1)->Amount, 2147483647);
    ors->ChangeResourceSold(0, 1, -2147483647, -1, false);
    EXPECT_EQ(ors->FindSellProposal(0, 1), nullptr);
    ors->ChangeResourceSold(0, 1, -3, -1, false);
    EXPECT_EQ(ors->FindSellProposal(0, 1), nullptr);
}

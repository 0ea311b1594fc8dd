// War aims and the chance of war: the war-score prices of peace terms,
// what a payer pays of reparations, the contentious matters between two
// factions and the chance of a declaration of war.
#include "factions/DiploWorld.h"

using namespace diplotest;

namespace {

class WarAims : public DiploWorld {
protected:
    WarAims() {
        ksh = tag("KSH");
        orv = tag("ORV");
    }
    TFaction *ksh = nullptr, *orv = nullptr;
};

TEST_F(WarAims, ReparationsCostAndPayment) {
    struct Case {
        int32_t amount, payments, cost;
    };
    // 5 x 100/20 + 5 x 100/30 + 2 x 100/50 = 45.67, rounded up.
    const Case cases[] = {{100, 12, 46}, {100, 5, 25}, {100, 0, 0}, {90, 1, 5}};
    for (const Case& c : cases)
        EXPECT_EQ(ksh->GetReparationsWarScoreCost(c.amount, c.payments), c.cost)
            << c.amount << " x " << c.payments;
    ksh->SetMoney(50);
    EXPECT_EQ(ksh->CapReparationsPayment(100), 40);
    EXPECT_EQ(ksh->CapReparationsPayment(30), 30);
    ksh->SetMoney(0);
    EXPECT_EQ(ksh->CapReparationsPayment(100), 0);
}

TEST_F(WarAims, DemobilisationPriceFollowsTheMilitaryAttribute) {
    // No national region: the first quantity costs 50 a point.
    struct Case {
        int32_t level, cost;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 4}, Case{2, 5}, Case{5, 2}}) {
        ksh->Attributes.SetAttribute(8, c.level);
        EXPECT_EQ(ksh->GetDemobilizeWarScoreCost(2, 2), c.cost) << c.level;
    }
}

TEST_F(WarAims, HostileRelationshipIsTheOnlyMatterAndSetsTheChance) {
    ksh->AlterRelationshipWithFaction(orv, -30, false);
    orv->AlterRelationshipWithFaction(ksh, -30, false);
    TDoubleList matters;
    TIntList allies;
    ksh->GetContentiousMatters(orv, matters, allies);
    EXPECT_EQ(matters.Serialize(), "1|30|");
    EXPECT_EQ(allies.Count(), 1);
    EXPECT_EQ(ksh->GetContentiousWeight(orv), 30);
    EXPECT_EQ(ksh->DrawContentiousMatter(orv), 1);
    // 30 / 6 = 5, times K = round(30^0.8) / 100 = 0.15 and no bias.
    EXPECT_EQ(ksh->GetChanceDOWAgainst(orv), 1);
    // A bias of 0 toward the other adds its whole weight: 5 x (1 + 0.15).
    ksh->AIGuide.SetDiploRelBias(orv->GetTag(), 0);
    EXPECT_GE(ksh->GetContentiousWeight(orv), 230);
    EXPECT_GT(ksh->GetChanceDOWAgainst(orv), 5);
    // Allies never want war with each other.
    put(ksh, orv, optAlliance);
    EXPECT_EQ(ksh->GetChanceDOWAgainst(orv), 0);
}

TEST_F(WarAims, FriendsHaveNothingToQuarrelAbout) {
    ksh->AlterRelationshipWithFaction(orv, 80, false);
    EXPECT_EQ(ksh->GetContentiousWeight(orv), 0);
    EXPECT_EQ(ksh->DrawContentiousMatter(orv), 0);
}

}  // namespace

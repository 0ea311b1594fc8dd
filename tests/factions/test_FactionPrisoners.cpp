// The prisoner ledger and the strategic redeployment rules.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"

using namespace forcestest;

namespace {

class FactionPrisoners : public ForcesWorld {
protected:
    std::string ledger(const TFaction* f) { return f->Prisoners.Serialize(); }
    // A unit of the elements of the given models.
    TUnit* unitOf(TGroup* g, std::initializer_list<int32_t> models) {
        auto u = std::make_unique<TUnit>(nextUID_++, "Column");
        for (int32_t m : models) u->Add(std::make_unique<TSubUnit>(nextUID_++, m))->Hits = 5;
        TUnit* added = g->AddUnit(std::move(u));
        g->Update(4);
        return added;
    }
    int32_t nextUID_ = 600;
};

}  // namespace

TEST_F(FactionPrisoners, LedgerEntriesMoveLeaveAndShareByTheWholeTag) {
    TFaction* f = faction(Tamrik);
    f->ChangePrisoners("ORV", 30);
    f->ChangePrisoners("KSH", 10);
    f->ChangePrisoners("XXX", -20);  // KSH -5 first, then ORV -15
    EXPECT_EQ(ledger(f), "KSH|5|&ORV|15|&");
    EXPECT_EQ(f->GetPrisoners("XXX"), 20);

    f->ChangePrisoners("KSH", -5);  // down to 0: the entry leaves
    EXPECT_EQ(f->GetPrisoners("KSH"), 0);
    f->ChangePrisoners("ORV", -14);
    f->ChangePrisoners("VES", 1);
    f->ChangePrisoners("XXX", 1);  // each share rounds to 0
    EXPECT_EQ(ledger(f), "ORV|1|&VES|1|&");

    f->ChangePrisoners("TAM", -3);  // a new entry takes any sign
    EXPECT_EQ(f->GetPrisoners("TAM"), -3);
    f->ChangePrisoners("TAM", 1);
    EXPECT_EQ(ledger(f), "ORV|1|&VES|1|&");
    // Look-alike tags are other entries; separators are refused.
    f->ChangePrisoners("ORVX", 4);
    EXPECT_EQ(f->GetPrisoners("ORV"), 1);
    f->ChangePrisoners("ORV|9", 4);
    f->ChangePrisoners("A&B", 4);
    EXPECT_EQ(ledger(f), "ORV|1|&VES|1|&ORVX|4|&");
    EXPECT_TRUE(log.contains("Invalid faction tag:"));
    std::string tags;
    f->GetPrisonerTags(tags);
    EXPECT_EQ(tags, "ORV|VES|ORVX|");

    plat::TStringList block;
    ASSERT_TRUE(f->Serialize(block));
    auto copy = TFaction::CreateForLoad(game().Factions.get(), -1);
    ASSERT_TRUE(copy->UnSerialize(block));
    EXPECT_EQ(ledger(copy.get()), ledger(f));
}

TEST_F(FactionPrisoners, AllowanceByLevelAndPlayer) {
    TFaction* f = faction(Tamrik);
    struct Case {
        int32_t level, ai, human;
    } cases[] = {{0, 3, 0}, {1, 3, 1}, {2, 3, 3}, {3, 6, 3}, {7, 3, 0}};
    for (const auto& c : cases) {
        Settings().Redeployment = c.level;
        f->SetAILevel(2);
        EXPECT_EQ(f->GetMaxRedeployments(), c.ai) << c.level;
        f->SetAILevel(0);
        EXPECT_EQ(f->GetMaxRedeployments(), c.human) << c.level;
    }
    Settings().Redeployment = 1;
    f->SetRedeploymentsUsed(3);
    EXPECT_EQ(f->GetRedeploymentsLeft(), -2);
}

TEST_F(FactionPrisoners, RestrictedFamiliesAndCommandUnits) {
    TFaction* f = faction(Tamrik);
    TGroup* g = group(Tamrik, 3);
    // Model 3, the baggage train, is of family 72; model 1 of family 23.
    TUnit* trains = unitOf(g, {3, 3, 3});
    TUnit* mixed = unitOf(g, {3, 3, 1});
    Settings().redRestrictedFamilies = false;
    EXPECT_TRUE(f->IsUnitRedeployable(*mixed));
    Settings().redRestrictedFamilies = true;
    EXPECT_TRUE(f->IsUnitRedeployable(*trains));
    EXPECT_FALSE(f->IsUnitRedeployable(*mixed));
    trains->HQTag = "First Host";
    EXPECT_FALSE(f->IsUnitRedeployable(*trains));
    Settings().rulStratRedeploy = 0;
    trains->HQTag.clear();
    EXPECT_FALSE(f->IsUnitRedeployable(*trains));
}

TEST_F(FactionPrisoners, RailModeStackTests) {
    Settings().rulStratRedeploy = 2;
    TFaction* f = faction(Tamrik);
    TGroup* g = group(Tamrik, 3);
    unitOf(g, {1, 1});
    EXPECT_FALSE(f->CanStratRedeployGroup(g));  // no control of region 3
    f->Regions.Fetch(3, true)->SetControl(100);
    game().RegionCmns->Update(3, 16);
    f->SetAILevel(2);
    EXPECT_TRUE(f->CanStratRedeployGroup(g));  // the computer: control is enough
    f->SetAILevel(0);
    EXPECT_FALSE(f->CanStratRedeployGroup(g));  // no railroad in region 3
    game().RegionCmns->Get(3)->TransportLvl = 3;
    Settings().rulRailMove = false;  // capacity -1
    EXPECT_FALSE(f->CanStratRedeployGroup(g));
    // Allowance mode: a land stack that can move, in a region held.
    Settings().rulStratRedeploy = 1;
    Settings().Redeployment = 1;
    EXPECT_TRUE(f->CanStratRedeployGroup(g));
    f->SetRedeploymentsUsed(1);
    EXPECT_FALSE(f->CanStratRedeployGroup(g));
}

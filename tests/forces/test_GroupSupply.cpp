// Group supplies handed point by point, their decay, the rates and
// autonomy, transport capacity, power and the routing test.
#include "ForcesWorld.h"

using namespace forcestest;

namespace {

class GroupSupply : public ForcesWorld {
protected:
    // A group of the faction holding `count` units of the type, raised.
    TGroup* raise(int32_t f, int32_t region, int32_t unitType, int32_t count) {
        TGroup* g = group(f, region);
        for (int32_t i = 0; i < count; ++i)
            if (TUnit* u = g->CreateUnit(unitType, -2, 1, "_genName"))
                u->CreateSubUnitsFromDef(-1, -1, 0, -1);
        g->Update(2);
        return g;
    }
    static void empty(TGroup& g, int32_t type) {
        g.BuildSubUnitList();
        for (TSubUnit* e : g.SubUnitList()) (type == 0 ? e->Supply : e->Ammo) = 0;
    }
};

}  // namespace

TEST_F(GroupSupply, PointwiseTransfersMoveEverythingThatFits) {
    // The marines' baggage train carries the supply.
    TGroup* giver = raise(Orvali, 1, 3, 1);
    TGroup* taker = raise(Orvali, 1, 3, 1);
    const int32_t storage = taker->GetStorage(0);
    ASSERT_GT(storage, 2);
    EXPECT_EQ(giver->GetTotalSupplies(0), storage);  // raised full
    EXPECT_EQ(giver->GetSupplyPercent(0), 100);
    EXPECT_FALSE(giver->HasFreeStorage(0));

    empty(*taker, 0);
    EXPECT_EQ(taker->GetSupplyPercent(0), 0);
    // n = 5 asks for a transfer, not for five points: all that fits moves.
    EXPECT_EQ(giver->TransferSupplies(taker, 0, false, 5), storage);
    EXPECT_EQ(taker->GetTotalSupplies(0), storage);
    EXPECT_EQ(giver->GetTotalSupplies(0), 0);
    // The receiver is full: the point taken goes back.
    EXPECT_EQ(taker->TransferSupplies(giver, 0, false, 5), storage);
    EXPECT_EQ(giver->TransferSupplies(giver, 0, false, 5), 0);

    // Handing out more than the room leaves the rest; taking more than is
    // held leaves the rest to take.
    empty(*taker, 0);
    EXPECT_EQ(taker->AddSuppliesPointwise(0, storage + 3, false), 3);
    EXPECT_EQ(taker->RemoveSuppliesPointwise(0, storage + 4, false), 4);
    EXPECT_EQ(taker->AddSuppliesPointwise(0, -2, false), 0);
    // Only HQ units when asked: there are none.
    EXPECT_EQ(taker->AddSuppliesPointwise(0, 2, true), 2);
}

TEST_F(GroupSupply, DecayNeverTouchesTheFirstElement) {
    TGroup* g = raise(Keshan, 1, 0, 2);
    g->BuildSubUnitList();
    const auto& list = g->SubUnitList();
    ASSERT_GT(list.size(), 2u);
    for (TSubUnit* e : list) e->Supply = 5;
    const int32_t first = list.front()->Supply;
    const int32_t total = g->GetTotalSupplies(0);
    ASSERT_GT(first, 0);
    const int32_t lost = g->ApplySupplyDecay(100, 0);
    EXPECT_EQ(g->SubUnitList().front()->Supply, first);
    EXPECT_EQ(lost, total - first);
    EXPECT_EQ(g->GetTotalSupplies(0), first);
    EXPECT_EQ(g->ApplySupplyDecay(0, 0), 0);
    EXPECT_EQ(g->ApplySupplyDecay(100, 1), 0);
    EXPECT_TRUE(log.contains("Only general supply is handled for now."));
}

TEST_F(GroupSupply, RatesAndAutonomyWithoutUse) {
    TGroup* g = raise(Keshan, 1, 0, 1);
    EXPECT_EQ(g->GetSupplyUseRate(), 100);
    EXPECT_EQ(g->GetSupplyIntakeRate(), 100);
    EXPECT_EQ(g->GetHarshWeatherBonus(), 0);
    EXPECT_EQ(g->GetWeatherSupplyProtection(), 0);
    // Nothing used: the autonomy is the "no use" value, not a division.
    EXPECT_DOUBLE_EQ(g->GetSupplyAutonomy(0), 100.0);
    EXPECT_DOUBLE_EQ(g->GetMinSupplyAutonomy(), 100.0);
    EXPECT_TRUE(g->ConsumeSupplyPercent(0, 50));
    TGroup* none = group(Keshan, 2);
    EXPECT_EQ(none->GetSupplyStatus(), 2);
    EXPECT_EQ(none->GetSupplyPercent(0), 0);
}

TEST_F(GroupSupply, PowerTransportAndCachesFollowTheUnits) {
    TGroup* g = raise(Keshan, 1, 0, 1);
    const int32_t one = g->GetPower();
    EXPECT_GT(one, 0);
    EXPECT_EQ(one, RoundHalfEven(g->Get(0)->CalcPower()));
    TUnit* second = g->CreateUnit(0, -2, 1, "_genName");
    second->CreateSubUnitsFromDef(-1, -1, 0, -1);
    g->Update(2);
    EXPECT_EQ(g->GetPower(), RoundHalfEven(2 * g->Get(0)->CalcPower()));
    // A leader adds to the score, not to the power.
    TUnit* khan = g->CreateUnit(1, -2, 1, "_genName");
    khan->CreateSubUnitsFromDef(-1, -1, 0, -1);
    g->Update(2);
    EXPECT_GT(g->GetPowerScore(), g->GetPower());
    const int32_t weight = g->GetTransportWeightNoRail(100);
    ASSERT_GT(weight, 0);
    EXPECT_EQ(g->GetTransportWeightNoRail(50), RoundHalfEven(weight / 2.0));
}

// No commander: the group holds below 30 % of its combat units disordered,
// routs at once above 50 %, and between the two rolls a d10 against 3.
TEST_F(GroupSupply, RoutingWithoutCommander) {
    TGroup* g = raise(Keshan, 1, 0, 10);
    ASSERT_EQ(g->GetCombatUnitCount(false), 10);
    auto disorder = [&](int32_t n) {
        for (int32_t i = 0; i < g->Count(); ++i)
            for (int32_t k = 0; k < g->Get(i)->Count(); ++k) g->Get(i)->Get(k)->InBattle = i < n;
    };
    disorder(2);
    EXPECT_TRUE(g->CheckRouting());
    disorder(6);
    EXPECT_FALSE(g->CheckRouting());
    EXPECT_TRUE(log.contains("is routing automatically.", BattleChannel));
    disorder(3);
    int32_t routs = 0;
    for (int i = 0; i < 200; ++i) routs += g->CheckRouting() ? 0 : 1;
    // Seven faces of ten rout.
    EXPECT_GT(routs, 100);
    EXPECT_LT(routs, 180);
    EXPECT_TRUE(log.contains("Against: 3", BattleChannel));
}

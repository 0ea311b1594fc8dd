// Group supplies handed point by point, their decay, the rates and
// autonomy, transport capacity, power and the routing test.
#include <array>
#include <functional>
#include <vector>

#include "ForcesWorld.h"
#include "forces/USupplyTable.h"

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
    // The marines' baggage train and a foot unit after it; nullptr when the
    // foot unit could not be raised.
    TGroup* trainAndFoot() {
        TGroup* g = raise(Orvali, 1, 3, 1);
        TUnit* foot = g->CreateUnit(0, -2, 1, "_genName");
        if (!foot) return nullptr;
        foot->CreateSubUnitsFromDef(-1, -1, 0, -1);
        g->Update(2);
        return g->Count() == 2 && g->Get(1) == foot ? g : nullptr;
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
    // A gift stops at its count, then at the giver's last point.
    EXPECT_EQ(giver->TransferSupplies(taker, 0, false, 2), 2);
    EXPECT_EQ(taker->GetTotalSupplies(0), 2);
    EXPECT_EQ(giver->TransferSupplies(taker, 0, false, storage + 5), storage - 2);
    EXPECT_EQ(taker->GetTotalSupplies(0), storage);
    EXPECT_EQ(giver->GetTotalSupplies(0), 0);
    // The receiver is full: the point taken goes back.
    EXPECT_EQ(taker->TransferSupplies(giver, 0, false, storage + 5), storage);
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

// A pool just above one unit's shortage: general supply reaches the
// shortages from the last unit up, a shortage the pool cannot cover at
// once is skipped, and what no unit has room for stays with the last one.
TEST_F(GroupSupply, SharingCoversShortagesFromTheLastUnitUp) {
    // Troops that store nothing of what they use.
    for (int32_t m = 0; m < Models().Count(); ++m) Models().Get(m)->SupplyStore = 0;
    TGroup* g = raise(Keshan, 1, 0, 3);
    ASSERT_EQ(g->Count(), 3);
    empty(*g, 0);
    TUnit* u0 = g->Get(0);
    TUnit* u1 = g->Get(1);
    TUnit* u2 = g->Get(2);
    const int32_t need = -u0->GetSupExcess(0, false);
    ASSERT_GE(need, 2);
    ASSERT_EQ(u0->GetSupFreeStorage(0), 0);  // foot soldiers store nothing
    u2->Get(0)->Supply = need + need + 1;
    const int32_t total = g->GetTotalSupplies(0);

    g->ShareSupply();
    EXPECT_EQ(g->GetTotalSupplies(0), total);
    EXPECT_EQ(u1->GetTotalCurrentSupplies(0), need);
    EXPECT_EQ(u0->GetTotalCurrentSupplies(0), 0);
    EXPECT_EQ(u2->GetSupExcess(0, false), 1);

    // Enough for everyone: no unit is short afterwards, and sharing again
    // changes nothing.
    u2->Get(0)->Supply += 3 * need;
    g->ShareSupply();
    for (int32_t i = 0; i < 3; ++i) EXPECT_GE(g->Get(i)->GetSupExcess(0, false), 0) << i;
    std::vector<int32_t> before;
    for (int32_t i = 0; i < 3; ++i) before.push_back(g->Get(i)->GetTotalCurrentSupplies(0));
    g->ShareSupply();
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(g->Get(i)->GetTotalCurrentSupplies(0), before[i]);
}

// After the shortages, the surplus fills free storage (the baggage train's)
// before anything is left to the last unit.
TEST_F(GroupSupply, SharingFillsStorageBeforeTheLastUnit) {
    TGroup* g = trainAndFoot();
    ASSERT_NE(g, nullptr);
    TUnit* foot = g->Get(1);
    TUnit* train = g->Get(0);
    empty(*g, 0);
    const int32_t trainUse = -train->GetSupExcess(0, false);
    const int32_t footUse = -foot->GetSupExcess(0, false);
    ASSERT_GT(train->GetSupFreeStorage(0), trainUse + 2);
    foot->Get(0)->Supply = footUse + trainUse + 2;
    g->ShareSupply();
    EXPECT_EQ(foot->GetTotalCurrentSupplies(0), footUse);
    EXPECT_EQ(train->GetTotalCurrentSupplies(0), trainUse + 2);
}

// The flat table makes the moves a unit makes on its own elements: from
// empty, overfull and uneven stocks, balancing, the excess, the free
// storage, the test for a need and points handed one by one come out the
// same.
TEST_F(GroupSupply, TableMovesMatchTheUnitsOwn) {
    TGroup* g = trainAndFoot();
    ASSERT_NE(g, nullptr);
    using TStocks = std::vector<std::array<int32_t, 3>>;
    auto stocks = [](const TUnit& u) {
        TStocks out;
        for (int32_t i = 0; i < u.Count(); ++i)
            out.push_back({u.Get(i)->Supply, u.Get(i)->Ammo, u.Get(i)->Power});
        return out;
    };
    auto set = [](TUnit& u, const std::function<int32_t(int32_t, int32_t)>& of) {
        for (int32_t i = 0; i < u.Count(); ++i) {
            u.Get(i)->Supply = of(i, 0);
            u.Get(i)->Ammo = of(i, 1);
            u.Get(i)->Power = of(i, 2);
        }
    };
    const std::vector<std::function<int32_t(int32_t, int32_t)>> patterns = {
        [](int32_t, int32_t) { return 0; },
        [](int32_t, int32_t) { return 1000; },
        [](int32_t i, int32_t t) { return (i * 7 + t * 3) % 11; },
        [](int32_t i, int32_t t) { return i == 0 ? 40 + t : 0; },
    };
    const int32_t rate = g->GetSupplyUseRate();
    for (size_t p = 0; p < patterns.size(); ++p)
        for (int32_t k = 0; k < g->Count(); ++k) {
            SCOPED_TRACE("pattern " + std::to_string(p) + ", unit " + std::to_string(k));
            TUnit& u = *g->Get(k);
            set(u, patterns[p]);
            u.BalanceSupplies();
            const TStocks balanced = stocks(u);
            const int32_t excess = u.GetSupExcess(0, true);
            const int32_t freeAmmo = u.GetSupFreeStorage(1);
            const bool needs = u.NeedsSupplies();
            const int32_t added = u.AddSupplies(0, 7);
            const TStocks after = stocks(u);

            set(u, patterns[p]);
            TSupplyTable table;
            const uint32_t row = table.AddUnit(u, rate);
            ASSERT_TRUE(table.Matches(row));
            table.Load(row);
            table.Balance(row);
            table.Store(row);
            EXPECT_EQ(stocks(u), balanced);
            EXPECT_EQ(table.Excess(row, 0), excess);
            EXPECT_EQ(table.FreeStorage(row, 1), freeAmmo);
            EXPECT_EQ(!table.IsFull(row), needs);
            EXPECT_EQ(table.Add(row, 0, 7), added);
            table.Store(row);
            EXPECT_EQ(stocks(u), after);
        }
}

// A row marked balanced is not balanced again, so balancing what is
// balanced must move nothing, over patterns leaving shortfalls, surpluses
// and stocks beyond storage.
TEST_F(GroupSupply, BalancingTwiceMovesWhatBalancingOnceDoes) {
    TGroup* g = trainAndFoot();
    ASSERT_NE(g, nullptr);
    unitOf(g, {g->Get(0)->Get(0)->ModelUID, g->Get(1)->Get(0)->ModelUID});
    const std::vector<std::function<int32_t(int32_t, int32_t)>> patterns = {
        [](int32_t i, int32_t t) { return i == 0 ? 3 + t : 0; },
        [](int32_t i, int32_t t) { return (i * 5 + t) % 4; },
        [](int32_t i, int32_t) { return i % 2 == 1 ? 60 : 1; },
        [](int32_t i, int32_t t) { return 1000 * (i + t); },
    };
    for (size_t p = 0; p < patterns.size(); ++p)
        for (int32_t k = 0; k < g->Count(); ++k) {
            SCOPED_TRACE("pattern " + std::to_string(p) + ", unit " + std::to_string(k));
            TUnit& u = *g->Get(k);
            std::vector<std::array<int32_t, 3>> once, twice;
            for (auto* out : {&once, &twice}) {
                if (out == &once)
                    for (int32_t i = 0; i < u.Count(); ++i)
                        for (int32_t t = 0; t < 3; ++t) u.Get(i)->SetStock(t, patterns[p](i, t));
                TSupplyTable table;
                const uint32_t row = table.AddUnit(u, 100);
                table.Load(row);
                table.Balance(row);
                table.Store(row);
                for (int32_t i = 0; i < u.Count(); ++i)
                    out->push_back({u.Get(i)->Supply, u.Get(i)->Ammo, u.Get(i)->Power});
            }
            EXPECT_EQ(twice, once);
        }
}

// The needs remembered for a phase are each element's own: elements of one
// model apart by their faction's modifiers, their theater's modifier and
// whether they stand in a group.
TEST_F(GroupSupply, RememberedNeedsAreTheElementsOwn) {
    std::array<TArea, 2> theaters;
    for (int32_t t = 0; t < 2; ++t) {
        theaters[static_cast<size_t>(t)].UID = t;
        theaters[static_cast<size_t>(t)].Hierarchy = 1;
        Theaters().Add(&theaters[static_cast<size_t>(t)]);
        RegionDefs().Get(1 + t)->GrandArea = t;
    }
    struct TForget {
        ~TForget() { ResetAreas(); }
    } forget;
    Settings().supGHQLeaderGenBonus = 5;
    TGroup* north = raise(Keshan, 1, 0, 2);
    TGroup* south = raise(Keshan, 2, 0, 1);
    TGroup* allied = raise(Orvali, 1, 0, 1);
    TGroup* outside = raise(Keshan, 3, 0, 1);  // in no theater
    const int32_t model = north->Get(0)->Get(0)->ModelUID;
    const int32_t family = north->Get(0)->Get(0)->GetModel()->Family;
    TFaction::TCICAbiMods mods;
    mods.TheaterUID = 0;
    mods.Mods[37] = 50;  // more usage in the north
    faction(Keshan)->CiCAbiMods.push_back(mods);
    faction(Keshan)->FM_SetFacModValue(72, family, 10);
    faction(Orvali)->FM_SetFacModValue(72, family, 30);
    faction(Orvali)->FM_SetFacModValue(75, family, -20);
    TUnit loose(MakeGameUID(-2, false), "Loose");
    loose.FactionUID = Keshan;
    TSubUnit* alone = loose.Add(std::make_unique<TSubUnit>(MakeGameUID(-2, false), model));
    alone->FactionUID = Keshan;

    std::vector<TSubUnit*> elements;
    for (TGroup* g : {north, south, allied, north, outside})
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t i = 0; i < g->Get(u)->Count(); ++i) elements.push_back(g->Get(u)->Get(i));
    elements.push_back(alone);
    ASSERT_NE(TSupplyTable::NeedsOf(*north->Get(0)->Get(0)).SupplyUse,
              TSupplyTable::NeedsOf(*south->Get(0)->Get(0)).SupplyUse);
    TSupplyTable::TNeedsMemo memo;
    for (TSubUnit* e : elements) {
        SCOPED_TRACE("element " + std::to_string(e->UID));
        const TSupplyTable::TSlot own = TSupplyTable::NeedsOf(*e);
        const TSupplyTable::TSlot& kept = memo.Of(*e);
        EXPECT_DOUBLE_EQ(kept.SupplyUse, own.SupplyUse);
        EXPECT_EQ(kept.Usage, own.Usage);
        EXPECT_EQ(kept.Storage, own.Storage);
    }
}

TEST_F(GroupSupply, SharingStopsAtAUnitWithoutElements) {
    TGroup* g = raise(Keshan, 1, 0, 2);
    empty(*g, 0);
    g->Get(1)->Get(0)->Supply = 50;
    TUnit* hollow = g->CreateUnit(0, -2, 1, "_genName");
    ASSERT_NE(hollow, nullptr);
    g->ShareSupply();
    EXPECT_TRUE(log.contains("has no sub units"));
    EXPECT_EQ(g->Get(0)->GetTotalCurrentSupplies(0), 0);
}

// Usage comes from the units: the group's usage, its users, autonomy and
// the share a siege takes all follow it.
TEST_F(GroupSupply, UsageFollowsTheUnits) {
    TGroup* g = raise(Keshan, 1, 0, 2);
    const double perUnit = g->Get(0)->GetTotalSupUsage(0);
    ASSERT_GT(perUnit, 0);
    EXPECT_EQ(g->GetSupplyUsage(0), RoundHalfEven(2 * perUnit));
    EXPECT_EQ(g->CountSupplyUsers(), 2);
    EXPECT_DOUBLE_EQ(g->GetSupplyAutonomy(0), g->GetTotalSupplies(0) / (2 * perUnit));
    // A unit gives up only what it holds beyond its own use.
    for (int32_t i = 0; i < 2; ++i) g->Get(i)->Get(0)->Supply += 2 * RoundHalfEven(perUnit);
    const int32_t total = g->GetTotalSupplies(0);
    EXPECT_TRUE(g->ConsumeSupplyPercent(0, 100));
    EXPECT_EQ(g->GetTotalSupplies(0), total - 2 * RoundHalfEven(perUnit));
    empty(*g, 0);
    EXPECT_FALSE(g->ConsumeSupplyPercent(0, 100));
}

TEST_F(GroupSupply, RatesAndAutonomyWithoutUse) {
    TGroup* g = raise(Keshan, 1, 0, 1);
    EXPECT_EQ(g->GetSupplyUseRate(), 100);
    EXPECT_EQ(g->GetSupplyIntakeRate(), 100);
    EXPECT_EQ(g->GetHarshWeatherBonus(), 0);
    EXPECT_EQ(g->GetWeatherSupplyProtection(), 0);
    // Nothing used: the autonomy is the "no use" value, not a division.
    TGroup* none = group(Keshan, 2);
    EXPECT_DOUBLE_EQ(none->GetSupplyAutonomy(0), 100.0);
    EXPECT_DOUBLE_EQ(none->GetMinSupplyAutonomy(), 100.0);
    EXPECT_TRUE(none->ConsumeSupplyPercent(0, 50));
    EXPECT_EQ(none->GetSupplyStatus(), 2);
    EXPECT_EQ(none->GetSupplyPercent(0), 0);
}

TEST_F(GroupSupply, PowerTransportAndCachesFollowTheUnits) {
    TGroup* g = raise(Keshan, 1, 0, 1);
    const int32_t one = g->GetPower();
    EXPECT_GT(one, 0);
    // Without a commander the stack pays the command penalty.
    EXPECT_EQ(one, RoundHalfEven((100 - g->GetCmdPenalty()) * g->Get(0)->CalcPower() / 100));
    TUnit* second = g->CreateUnit(0, -2, 1, "_genName");
    second->CreateSubUnitsFromDef(-1, -1, 0, -1);
    g->Update(2);
    EXPECT_EQ(g->GetPower(),
              RoundHalfEven((100 - g->GetCmdPenalty()) * 2 * g->Get(0)->CalcPower() / 100));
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

// Without a commander the echelon counts units until the command used
// reaches the medium and large sizes; it is kept until the next update.
TEST_F(GroupSupply, EchelonWithoutCommander) {
    Settings().cmdMediumUnit = 1000;
    Settings().cmdLargeUnit = 2000;
    struct Case {
        int32_t units, echelon;
    };
    for (const Case c : {Case{1, 3}, {2, 4}, {3, 5}}) {
        TGroup* g = raise(Keshan, 1, 0, c.units);
        EXPECT_EQ(g->GetEchelon(), c.echelon) << c.units;
    }
    TGroup* g = raise(Keshan, 1, 0, 1);
    ASSERT_GT(g->GetCmdUsed(), 0);
    EXPECT_EQ(g->GetEchelon(), 3);
    Settings().cmdMediumUnit = g->GetCmdUsed();
    EXPECT_EQ(g->GetEchelon(), 3);  // kept
    g->Update(2);
    EXPECT_EQ(g->GetEchelon(), 6);
    Settings().cmdLargeUnit = g->GetCmdUsed();
    g->Update(2);
    EXPECT_EQ(g->GetEchelon(), 7);
}

TEST_F(GroupSupply, SortUnitsPutsLeadersFirstAndEmptyUnitsLast) {
    TGroup* g = raise(Keshan, 1, 0, 1);
    TUnit* hollow = g->CreateUnit(0, -2, 1, "_genName");
    TUnit* khan = g->CreateUnit(1, -2, 1, "_genName");
    khan->CreateSubUnitsFromDef(-1, -1, 0, -1);
    TUnit* foot = g->Get(0);
    g->Update(2);
    g->SortUnits();
    ASSERT_EQ(g->Count(), 3);
    EXPECT_EQ(g->Get(0), khan);
    EXPECT_EQ(g->Get(1), foot);
    EXPECT_EQ(g->Get(2), hollow);
    EXPECT_EQ(g->SubUnitList().front(), khan->Get(0));
}

TEST_F(GroupSupply, GroupsInMapOrder) {
    TGroup* a = raise(Keshan, 1, 0, 1);
    TGroup* b = raise(Keshan, 1, 0, 2);
    auto place = [](TGroup* g, int32_t x, int32_t y, int32_t inside) {
        g->StartX = x;
        g->StartY = y;
        g->InStructure = inside;
    };
    struct Case {
        int32_t ax, ay, ain, bx, by, bin;
        bool aFirst;
    };
    for (const Case c : {Case{5, 9, 0, 1, 3, 0, true},  // lower on the map first
                         {5, 3, 0, 1, 3, 0, false},     // then from the left
                         {1, 3, 0, 1, 3, 1, false},     // inside a structure first
                         {1, 3, 0, 1, 3, 0, true}}) {   // the weaker first
        place(a, c.ax, c.ay, c.ain);
        place(b, c.bx, c.by, c.bin);
        EXPECT_EQ(CompareGroupsByPosition(a, b), c.aFirst) << c.ax << c.ay << c.bin;
        EXPECT_EQ(CompareGroupsByPosition(b, a), !c.aFirst);
    }
    EXPECT_FALSE(CompareGroupsByPosition(a, a));
}

TEST_F(GroupSupply, AnHQOffersHalfOfEachUnitsStorageRoundedDown) {
    Models().Get(BaggageTrain)->SupplyStore = 5;
    TGroup* g = raise(Keshan, 1, 17, 2);  // two supply columns, HQ units
    ASSERT_EQ(g->GetHQStorage(0), 10);
    EXPECT_EQ(g->GetHQSupplyOffer(0), 4);  // 2 + 2, not 10 / 2
}

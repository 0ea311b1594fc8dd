// Transport asset definitions, rail and river use, supply iterations and
// the rail redeployment capacity test.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"

using namespace forcestest;

namespace {

class FactionTransport : public ForcesWorld {
protected:
    FactionTransport() {
        // The rail and river pools are merchandise stocks.
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        CreateStrucDefs(demo("GameData/Structures"));
        Settings().rulRailMove = true;
        Settings().rulRiverMove = true;
    }
    ~FactionTransport() override {
        GameDB().Merchandises.reset();
        GameDB().StrucDefs.reset();
    }

    // A land group of two line infantry with the special orders.
    TGroup* mover(std::initializer_list<int32_t> orders) {
        TGroup* g = group(Tamrik, 3);
        for (int i = 0; i < 2; ++i) {
            auto u = std::make_unique<TUnit>(nextUID_++, "Foot");
            u->Add(std::make_unique<TSubUnit>(nextUID_++, LineInfantry))->Hits = 10;
            g->AddUnit(std::move(u));
        }
        g->Update(4);
        for (int32_t o : orders) g->SpecOrders.Add(o);
        return g;
    }
    static bool has(const TGroup* g, int32_t order) { return g->SpecOrders.IndexOf(order) >= 0; }
    int32_t nextUID_ = 900;
};

}  // namespace

TEST_F(FactionTransport, AssetUnitDefinitionsNeedTheirFields) {
    TFaction* f = faction(Tamrik);
    f->SetText(ftTransportAssets, "4|5");
    EXPECT_EQ(f->GetRailAssetUnitUID(), -1);
    EXPECT_EQ(f->GetRiverAssetUnitUID(), -1);
    EXPECT_EQ(f->GetNavalUnitUID(), -1);
    EXPECT_TRUE(log.contains("Incomplete informations:"));
    EXPECT_TRUE(log.contains("TFaction.GetNavalUnitUID"));
    f->SetText(ftTransportAssets, "4|5|6");
    EXPECT_EQ(f->GetRailAssetUnitUID(), 4);
    EXPECT_EQ(f->GetSupplyNetworkUnitUID(), 6);
    EXPECT_EQ(f->GetNavalUnitUID(), -1);
    f->SetTransportAssetsUnitDef(1, 2, 3, 7);  // unit 7 is no supply unit
    EXPECT_EQ(f->GetText(ftTransportAssets), "1|2|7|3");
    EXPECT_TRUE(log.contains("UnitDef must be of supply subtype"));
    EXPECT_EQ(f->GetNavalUnitUID(), 3);
}

TEST_F(FactionTransport, RailAndRiverUseByOrders) {
    TFaction* f = faction(Tamrik);
    TGroup* a = mover({20});
    const int32_t w = a->GetTransportWeightNoRail(100);
    ASSERT_GT(w, 0);
    TGroup* b = mover({20, 21});
    TGroup* c = mover({21});
    f->SetRailPool(w * 3);
    f->SetTransportPool(w * 3);
    f->SetAILevel(0);
    f->CalcTransportUsage();
    EXPECT_EQ(f->GetRailTransportInUse(), 2 * w);
    EXPECT_EQ(f->GetRiverTransportInUse(), 2 * b->GetTransportWeight());
    EXPECT_EQ(f->GetFreeRailPool(false), w);

    // The computer keeps half its rail capacity: the walk of rail moves
    // ends at the half, river moves are still counted.
    f->SetAILevel(2);
    f->CalcTransportUsage();
    EXPECT_EQ(f->GetRailTransportInUse(), 3 * w / 2);
    EXPECT_EQ(f->GetRiverTransportInUse(), 2 * b->GetTransportWeight());

    // Rail moves off: capacity -1, no half to reach; rail orders are
    // cancelled, river use counts for every group.
    Settings().rulRailMove = false;
    f->CalcTransportUsage();
    EXPECT_EQ(f->GetRailCapacity(), -1);
    EXPECT_EQ(f->GetFreeRailPool(false), 0);
    EXPECT_EQ(f->GetRailTransportInUse(), 0);
    EXPECT_FALSE(has(a, 20));
    EXPECT_FALSE(has(b, 20));
    EXPECT_EQ(f->GetRiverTransportInUse(), 2 * c->GetTransportWeight());
    EXPECT_TRUE(has(c, 21));
}

TEST_F(FactionTransport, SupplyIterationsFromStocksAndFreePools) {
    TFaction* f = faction(Tamrik);
    Settings().supNbIter = 3;
    Settings().rulRiverFreeTrpstSup = false;
    // No stock anywhere: the full number.
    EXPECT_EQ(f->GetRailSupplyIterations(), 3);
    EXPECT_EQ(f->GetRiverSupplyIterations(), 3);

    TFaction* g = faction(Orvali);
    TRegionCmn* r = game().RegionCmns->Get(3);
    r->SupplyStock = 300;
    r->AmmoStock = 100;
    r->PowerStock = 500;  // sqrt(900) = 30: divisors 10 (rail) and 6 (river)
    TRegion* rec = g->Regions.Fetch(3, true);
    TStructureStruc s = InitStructureStruc(2, g->GetUID());  // a city
    auto structure = TStructure::Create(&rec->Structures, s);
    ASSERT_TRUE(structure);
    rec->AddStructure(structure);
    EXPECT_EQ(g->GetSupplyStockTotal(), 300);
    EXPECT_EQ(g->GetTransportDivisor(true), 10);
    EXPECT_EQ(g->GetTransportDivisor(false), 6);
    g->SetRailPool(25);
    g->SetTransportPool(7);
    EXPECT_EQ(g->GetRailSupplyIterations(), 2);
    EXPECT_EQ(g->GetRiverSupplyIterations(), 1);
    Settings().rulEconomyMode = 2;  // half the rail capacity must be free
    EXPECT_EQ(g->GetRailSupplyIterations(), 3);
}

TEST_F(FactionTransport, RailRedeploymentNeedsFreeCapacity) {
    Settings().rulStratRedeploy = 2;
    TFaction* f = faction(Tamrik);
    f->SetAILevel(0);
    TGroup* g = mover({});
    f->Regions.Fetch(3, true)->SetControl(100);
    game().RegionCmns->Update(3, 16);
    game().RegionCmns->Get(3)->TransportLvl = 4;
    const int32_t w = g->GetTransportWeightNoRail(100);
    TGroup* user = mover({20});
    f->SetRailPool(2 * w - 1);
    f->CalcTransportUsage();
    EXPECT_FALSE(f->CanStratRedeployGroup(g));
    f->SetRailPool(2 * w);
    f->CalcTransportUsage();
    EXPECT_TRUE(f->CanStratRedeployGroup(g));
    EXPECT_TRUE(has(user, 20));
    EXPECT_EQ(f->CountRailRegions(), 1);
}

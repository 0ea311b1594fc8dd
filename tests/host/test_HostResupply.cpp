// Resupply of units under the advanced rule: a unit pays its usage from what
// it carries, an HQ shares with the groups beside it, and groups hear when
// some or all of their units went without.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"
#include "host/UHost.h"

namespace hostresupply {
namespace {

using forcestest::ForcesWorld;
using forcestest::Keshan;

constexpr int32_t ResuppliedArchers = 5;

class HostResupply : public ForcesWorld {
protected:
    HostResupply() {
        host = std::make_unique<THost>(&game());
        TModel* m = Models().Get(ResuppliedArchers);
        m->SupplyUsage = 2;
        m->SupplyStore = 10;
        m->BaseAttrition = 10;  // a tenth of its hits a turn unsupplied
    }
    // Two archers carrying the points (each uses 2 a turn).
    TUnit* archers(TGroup* g, int32_t points) {
        TUnit* u = unitOf(g, {ResuppliedArchers, ResuppliedArchers});
        u->AddSupplies(0, points);
        g->Update(4);
        return u;
    }
    int32_t events(TFaction* f, int32_t kind) {
        int32_t n = 0;
        for (int32_t i = 0; i < f->Events.Count(); ++i) n += f->Events.Get(i)->Kind == kind;
        return n;
    }
    std::unique_ptr<THost> host;
};

}  // namespace

TEST_F(HostResupply, UnitsPayFromTheirOwnStocksAndTheRestGoWithout) {
    TFaction* k = faction(Keshan);
    TGroup* fed = group(Keshan, 1, "Fed");
    TUnit* a = archers(fed, 20);
    TGroup* mixed = group(Keshan, 2, "Mixed");
    TUnit* b = archers(mixed, 4);
    TUnit* c = archers(mixed, 0);
    TGroup* hungry = group(Keshan, 3, "Hungry");
    TUnit* d = archers(hungry, 0);
    TGroup* dying = group(Keshan, 4, "Dying");
    TUnit* e = archers(dying, 0);
    for (int32_t i = 0; i < e->Count(); ++i) e->Get(i)->Hits = 1;
    const int32_t dyingUID = dying->UID;
    const int32_t full = a->GetTotalCurrentSupplies(0);
    const int32_t dHits = d->GetTotalHits(false);
    game().CalcRegionCommons(16);

    ASSERT_TRUE(host->CheckAdvResupplyUnits());
    EXPECT_TRUE(a->IsSupplied());
    EXPECT_LT(a->GetTotalCurrentSupplies(0), full);  // the usage was paid
    EXPECT_TRUE(b->IsSupplied());
    EXPECT_LT(d->GetTotalHits(false), dHits);
    // The mixed group's first unit had just its own usage: nothing to share.
    EXPECT_FALSE(c->IsSupplied());
    EXPECT_EQ(events(k, 33), 1);  // part of the group went without
    EXPECT_EQ(events(k, 34), 1);  // all of the hungry group did
    EXPECT_EQ(k->GetGroupByUID(dyingUID), nullptr);
    EXPECT_EQ(events(k, 35), 1);
}

TEST_F(HostResupply, ATutorialFeedsEveryUnitWithoutPayment) {
    GameDB().TutorialScenario = true;
    TUnit* u = archers(group(Keshan, 1), 0);
    ASSERT_TRUE(host->CheckAdvResupplyUnits());
    EXPECT_TRUE(u->IsSupplied());
}

}  // namespace hostresupply

// Weather damage and recovery between turns.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "forces/UUnit.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UUnitDef.h"
#include "host/UHost.h"

namespace hostattrition {
namespace {

using forcestest::demo;
using forcestest::ForcesWorld;
using forcestest::Keshan;

constexpr int32_t Archers = 5;

// Each test gets a host built over the base world's game, after the terrain and merchandise tables
// are loaded from the demo data.
class HostAttrition : public ForcesWorld {
protected:
    HostAttrition() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        GameDB().Merchandises = std::make_unique<TMerchandises>(demo("GameData/Merchandises"));
        host = std::make_unique<THost>(&game());
    }
    // Members are destroyed only after this body has run, so the host is reset by hand first;
    // otherwise it would outlive the tables dropped below it.
    ~HostAttrition() override {
        host.reset();
        GameDB().Merchandises.reset();
        GameDB().TerrainDefs.reset();
    }
    int32_t weatherEvents(TFaction* f) {
        int32_t n = 0;
        for (int32_t i = 0; i < f->Events.Count(); ++i) n += f->Events.Get(i)->Kind == 79;
        return n;
    }
    std::unique_ptr<THost> host;
};

}  // namespace

TEST_F(HostAttrition, HarshWeatherWearsGroupsDownAndRemovesTheDestroyed) {
    TFaction* k = faction(Keshan);
    int32_t harsh = -1;
    // The search is also the setup: it stops at the first code from 4 down to 1 with harshness
    // above zero, and that weather stays on region 1. If none qualifies, harsh keeps -1 and the
    // assertion ends the test.
    for (int32_t code = 4; code >= 1 && harsh < 0; --code) {
        game().Weather->SetWeather(1, code);
        if (game().Weather->GetHarshness(1) > 0) harsh = code;
    }
    ASSERT_GE(harsh, 1) << "no weather of the demo terrains is harsh";
    TGroup* big = group(Keshan, 1, "Big");
    TUnit* u = unitOf(big, {Archers, Archers, Archers, Archers});
    const int32_t before = u->GetTotalHits(false);
    TGroup* weak = group(Keshan, 1, "Weak");
    TUnit* w = unitOf(weak, {Archers});
    w->Get(0)->Hits = 1;
    // The UID is copied now because the group is expected to be gone after the damage check, so
    // neither weak nor w may be read from then on.
    const int32_t weakUID = weak->UID;
    TGroup* calm = group(Keshan, 2, "Calm");  // fair weather next door
    TUnit* c = unitOf(calm, {Archers});
    for (TGroup* g : {big, weak, calm}) g->Update(4);
    game().CalcRegionCommons(16);

    ASSERT_TRUE(host->CheckHarshnessDamage());
    EXPECT_LT(u->GetTotalHits(false), before);
    EXPECT_EQ(k->GetGroupByUID(weakUID), nullptr);
    EXPECT_EQ(c->GetTotalHits(false), Models().Get(Archers)->Hits);
    EXPECT_EQ(weatherEvents(k), 2);  // one for each group that lost hits
}

TEST_F(HostAttrition, ATribalFactionRecoversWithoutReplacements) {
    TFaction* k = faction(Keshan);
    k->SetKind(3);
    TGroup* g = group(Keshan, 1);
    TUnit* u = unitOf(g, {Archers});
    const int32_t max = u->Get(0)->MaxHits();
    // With a maximum of 1 the element would already be at full strength, and the later check for
    // more than 1 hit could not pass.
    ASSERT_GT(max, 1);
    u->Get(0)->Hits = 1;
    TUnit* hungry = unitOf(g, {Archers});
    hungry->Get(0)->Hits = 1;
    hungry->Supplied = 0;  // unsupplied units heal nothing
    g->Update(4);
    // An empty replacement pool shows that the healing below does not draw on one.
    ASSERT_FALSE(k->HasRempls(true));
    ASSERT_TRUE(host->AdvancedRecoverHits());
    EXPECT_GT(u->Get(0)->Hits, 1);
    EXPECT_LE(u->Get(0)->Hits, max);
    EXPECT_EQ(hungry->Get(0)->Hits, 1);
    // The simple recovery belongs to the other rules: nothing here.
    u->Get(0)->Hits = 1;
    // The hits were set back to 1 so that healing left from the advanced recovery cannot be
    // mistaken for an effect of this call.
    ASSERT_TRUE(host->SimpleRecoverHits());
    EXPECT_EQ(u->Get(0)->Hits, 1);
}

TEST_F(HostAttrition, ElementsUnderConstructionPayFirstAndARefitSpendsItsCrewsPool) {
    // One element being built at 60 % cohesion: land hits follow
    // round(60 x max / 50), capped at the maximum; Archers cost money.
    TFaction* k = faction(Keshan);
    Models().Get(Archers)->Cost = TAssets{};
    Models().Get(Archers)->Cost.Money = 40;
    Models().Get(Archers)->ProgRate = 10;  // experience counts
    const TModel* m = Models().Get(Archers);
    const std::string family = TFaction::RemplFamilyOf(*m);
    k->FM_SetFacModValue(165, m->Family, 7);  // starting experience of land elements
    // The first four values set up the case; rebuilt and paid are the expected outcome.
    struct Row {
        const char* what;
        bool unpaid, affordable, refit;
        int32_t pool;
        bool rebuilt, paid;
    };
    const Row rows[] = {
        {"a paid element takes its strength from its cohesion", false, false, false, 0, true,
         false},
        {"an unpaid unit the faction cannot afford waits", true, false, false, 0, false, false},
        {"an unpaid unit is paid, then built", true, true, false, 0, true, true},
        {"a refit with an empty pool keeps its hits", false, false, true, 0, false, false},
        {"a refit with crews to spare is rebuilt", false, false, true, 3, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // KillGroup shortens the list, so index 0 is taken until none is left. Each row then
        // starts with a single group.
        while (k->GroupCount() > 0) {
            TGroup* gone = k->GetGroup(0);
            k->KillGroup(gone, false);
        }
        TGroup* g = group(Keshan, 1);
        TUnit* u = unitOf(g, {Archers});
        g->Update(4);
        TSubUnit* e = u->Get(0);
        const int32_t max = e->MaxHits();
        e->BuildFlag = 1;
        e->RefitFlag = row.refit ? 1 : 0;
        e->XP = 0;
        // One hit marks an element that was not rebuilt, which is what the waiting rows expect to
        // find afterwards.
        e->Hits = 1;
        e->StoreCohesion(RoundHalfEven(e->MaxCohesion() * 0.6));
        u->Unpaid = row.unpaid ? 1 : 0;
        // The pool belongs to the faction and outlives the killed groups, so every row sets it,
        // even to zero.
        k->SetRemplNumber(family, m->Family, true, row.pool);
        TAssets cost;
        k->GetUnitDefCost(*u->GetUnitDef(), cost);
        ASSERT_GT(cost.Money, 0);
        for (int32_t a = 0; a < 22; ++a) k->SetAssetStock(a, 0);
        k->AddAssets(cost);  // every other asset of the cost, exactly
        // For a cost of 40, the unaffordable row gets 39, one short, and the others 45, so a
        // payment leaves exactly 5. The money is set after AddAssets because the added cost
        // contains money too.
        const int32_t money = row.unpaid && !row.affordable ? cost.Money - 1 : cost.Money + 5;
        k->SetMoney(money);
        ASSERT_EQ(k->GetMoney(), money);
        ASSERT_TRUE(host->AdvancedRecoverHits());
        // At 60 % and a maximum of 10 this gives 60 x 10 / 50 = 12, capped to 10; from 50 % upward
        // the result is full strength. The percentage is read back from the element, since the
        // stored cohesion was rounded.
        const int32_t built =
            std::min(max, std::max(1, RoundHalfEven(e->GetCohesionPercent() * max / 50.0)));
        EXPECT_EQ(e->Hits, row.rebuilt ? built : 1);
        EXPECT_EQ(u->Unpaid, row.unpaid && !row.paid ? 1 : 0);
        EXPECT_EQ(k->GetMoney(), row.paid ? 5 : money);
        // Only the row that pays receives the starting experience of 7; a rebuilt element that was
        // already paid for, or a refit, stays at 0.
        EXPECT_EQ(e->XP, row.paid ? 7 : 0);
    }
}

}  // namespace hostattrition

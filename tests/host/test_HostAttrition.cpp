// Weather damage and recovery between turns.
#include <gtest/gtest.h>

#include "forces/ForcesWorld.h"
#include "gamedb/UGameDB.h"
#include "host/UHost.h"

namespace hostattrition {
namespace {

using forcestest::demo;
using forcestest::ForcesWorld;
using forcestest::Keshan;

constexpr int32_t Archers = 5;

class HostAttrition : public ForcesWorld {
protected:
    HostAttrition() {
        CreateTerrainDefs(demo("GameData/Terrains"));
        host = std::make_unique<THost>(&game());
    }
    ~HostAttrition() override { GameDB().TerrainDefs.reset(); }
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
    ASSERT_GT(max, 1);
    u->Get(0)->Hits = 1;
    TUnit* hungry = unitOf(g, {Archers});
    hungry->Get(0)->Hits = 1;
    hungry->Supplied = 0;  // unsupplied units heal nothing
    g->Update(4);
    ASSERT_FALSE(k->HasRempls(true));
    ASSERT_TRUE(host->AdvancedRecoverHits());
    EXPECT_GT(u->Get(0)->Hits, 1);
    EXPECT_LE(u->Get(0)->Hits, max);
    EXPECT_EQ(hungry->Get(0)->Hits, 1);
    // The simple recovery belongs to the other rules: nothing here.
    u->Get(0)->Hits = 1;
    ASSERT_TRUE(host->SimpleRecoverHits());
    EXPECT_EQ(u->Get(0)->Hits, 1);
}

}  // namespace hostattrition

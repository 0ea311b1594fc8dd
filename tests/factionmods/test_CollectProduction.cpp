// The projection of a faction's production: the outputs of its working
// structures, without paying anything or switching any structure off.
#include <gtest/gtest.h>

#include <functional>

#include "factionmods/MarketWorld.h"
#include "factions/UFaction.h"
#include "gamedb/UStrucDef.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// Iron fields of ORS in region 1 (trade area 0, a collection point there).
class Projection : public markettest::MarketTest {
protected:
    static constexpr int32_t Iron = 2;
    Projection() {
        load("0|4\r\n1|4\r\n");
        TStrucDef& def = *StrucDefs().At(regiontest::GrainFields);
        def.Inputs = TAssets{};
        def.Inputs.Capital = 50;
        def.Outputs = TAssets{};
        def.OutputGoods.Clear();
        def.OutputGoods.Add(Iron, 10);
        fields = world.addStructure(ors, 1, regiontest::GrainFields);
        world.game->RegionCmns->Get(1)->Owner = ors;
        fields->SetActive(true);
        ors->SetCapital(0);
        working();
    }
    void working() {
        fields->SetActive(true);
        fields->InputsPaid = 1;
        ors->Regions.Fetch(1, true)->Occupied = false;
        ors->TradeAreaStates.Clear();
        ors->TradeAreaStates.Add(0, 3);
        ors->CollectionPoints.assign(1, {0, {}, {}});
        ors->CollectionPoints[0].Regions.Add(1);
    }
    TStructure* fields = nullptr;
};

}  // namespace

TEST_F(Projection, WorkingSitesOnlyAndNothingPaid) {
    TEcoResources list;
    ors->CollectProduction(list, -1, false, true);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->Merchandise, Iron);
    EXPECT_EQ(list.Get(0)->AreaUID, -1);
    // Nothing was paid and the site still works.
    EXPECT_EQ(ors->GetCapital(), 0);
    EXPECT_TRUE(fields->IsActive());

    const struct {
        const char* why;
        std::function<void()> set;
        bool all;
        int32_t entries;
    } cases[] = {
        {"inputs unpaid this turn", [&] { fields->InputsPaid = 0; }, false, 0},
        {"inputs unpaid, every active site", [&] { fields->InputsPaid = 0; }, true, 1},
        {"inactive", [&] { fields->SetActive(false); }, true, 0},
        {"besieged", [&] { ors->Regions.Fetch(1, false)->Occupied = true; }, true, 0},
        {"trade area state unknown", [&] { ors->TradeAreaStates.Clear(); }, true, 0},
        {"no collection point", [&] { ors->CollectionPoints.clear(); }, true, 0},
    };
    for (const auto& c : cases) {
        working();
        c.set();
        ors->CollectProduction(list, -1, c.all, true);
        EXPECT_EQ(list.Count(), c.entries) << c.why;
    }
    // Only the site's trade area yields; without clearing, the list keeps
    // what it held.
    working();
    ors->CollectProduction(list, 1, true, true);
    EXPECT_EQ(list.Count(), 0);
    ors->CollectProduction(list, 0, true, true);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Get(0)->AreaUID, 0);
    ors->CollectProduction(list, 1, true, false);
    EXPECT_EQ(list.Count(), 1);
}

// The demo game's first battle as the battle planner sees it: the steppe
// marshal riding with the lancers at Clanhold lets the player plan, and the
// demo's plans give both leaders deployments to choose from, more than the
// planner's five for the player, one of them with no plan to follow.
#include <gtest/gtest.h>

#include <vector>

#include "GameWorld.h"
#include "forces/USubUnit.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

namespace {

constexpr int32_t dbpClanhold = 19;

class DemoBattlePlans : public gametest::GameWorld {
protected:
    // The deployments open to the faction's leader there after which one
    // plan at least is open to him, in UID order.
    static std::vector<int32_t> deploymentsWithAPlan(TFaction& faction) {
        std::vector<int32_t> deployments, plans, kept;
        faction.GetValidBattlePlans(dbpClanhold, -1, deployments);
        for (int32_t d : deployments) {
            faction.GetValidBattlePlans(dbpClanhold, d, plans);
            if (!plans.empty()) kept.push_back(d);
        }
        return kept;
    }
};

TEST_F(DemoBattlePlans, TheClanholdBattleOpensThePlannerWithDeploymentsForBothLeaders) {
    ASSERT_TRUE(load(demoSave()));
    TFaction* keshan = game->FindFactionByTag("KSH");
    TFaction* clans = game->FindFactionByTag("TAM");
    ASSERT_TRUE(keshan && clans);
    Settings().rulUseBattlePlanner = true;
    EXPECT_TRUE(keshan->CanUseBattlePlanner(dbpClanhold));

    // The two leaders differ in strategy, so one side sees the other's plan.
    TRegionCmns& regions = *game->RegionCmns;
    TSubUnit* marshal = regions.GetPrevailingLeader(keshan, dbpClanhold, 0);
    TSubUnit* chieftain = regions.GetPrevailingLeader(clans, dbpClanhold, 0);
    ASSERT_TRUE(marshal && chieftain);
    EXPECT_NE(marshal->Strategic(), chieftain->Strategic());

    // The wagon laager (10) is open to both, but only a hill ambush follows
    // it, and Clanhold is farmland; the hilltop camp (8) is not open there.
    std::vector<int32_t> open;
    keshan->GetValidBattlePlans(dbpClanhold, -1, open);
    EXPECT_EQ(open, (std::vector<int32_t>{0, 4, 5, 6, 7, 9, 10}));
    EXPECT_EQ(deploymentsWithAPlan(*keshan), (std::vector<int32_t>{0, 4, 5, 6, 7, 9}));
    // The steppe crescent asks for a strategy of 4, which the chieftain,
    // 3 with his faction's bonus, lacks.
    EXPECT_EQ(deploymentsWithAPlan(*clans), (std::vector<int32_t>{0, 5, 6, 7, 9}));
    // After the outrider screen the feigned flight asks for 4 too.
    std::vector<int32_t> plans;
    keshan->GetValidBattlePlans(dbpClanhold, 5, plans);
    EXPECT_EQ(plans, (std::vector<int32_t>{1, 12}));
    clans->GetValidBattlePlans(dbpClanhold, 5, plans);
    EXPECT_EQ(plans, (std::vector<int32_t>{1}));
}

}  // namespace

/*
 * Filters the opening deployments of a land battle down to those that leave the given leader at
 * least one available plan. PlannerOffersDeployment finds the player's own leader, collects the
 * faction's deployments and passes both through FilterBattleDeployments. Missing regions,
 * definitions or leader mean no choice at all.
 */
#include "battle/UBattlePlannerChoice.h"

#include <algorithm>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UBattlePlanDef.h"
#include "world/URegionCommon.h"

namespace {

TRegionCmns* plannerChoiceRegions() {
    TGameSim* game = GameSim();
    return game ? game->RegionCmns.get() : nullptr;
}

}  // namespace

void FilterBattleDeployments(TFaction& faction, int32_t regionUID, TSubUnit* leader,
                             std::vector<int32_t>& deployments) {
    const TRegionCmns* table = plannerChoiceRegions();
    const TBattlePlanDefs* defs = BattlePlanDefsOrNull();
    if (!table || !defs || !leader) {
        deployments.clear();
        return;
    }
    // The faction's list is made for its prevailing allied leader; the
    // side's own leader may not reach every plan of it.
    std::vector<int32_t> plans;
    // The plans list is a buffer shared by the calls. A plan UID outside the definitions counts as
    // unavailable, so a deployment with nothing but such plans is removed.
    const auto closed = [&](int32_t deployment) {
        faction.GetValidBattlePlans(regionUID, deployment, plans);
        return std::none_of(plans.begin(), plans.end(), [&](int32_t uid) {
            const TBattlePlanDef* plan = uid >= 0 && uid < defs->Count() ? defs->Get(uid) : nullptr;
            return plan && table->IsPlanAvailable(*plan, regionUID, deployment, leader);
        });
    };
    std::erase_if(deployments, closed);
}

bool PlannerOffersDeployment(TFaction& player, int32_t regionUID) {
    const TRegionCmns* table = plannerChoiceRegions();
    if (!table) return false;
    TSubUnit* own = table->GetPrevailingLeader(&player, regionUID, 0);
    if (!own) return false;
    std::vector<int32_t> deployments;
    // With -1 in place of a deployment, the call lists deployments instead of plans.
    player.GetValidBattlePlans(regionUID, -1, deployments);
    FilterBattleDeployments(player, regionUID, own, deployments);
    return !deployments.empty();
}

// Which deployments a side of a land battle may open with: those the
// faction's definitions allow in the region after which the side's own
// leader still has a plan to follow. The planner window offers only these,
// and the battle engine opens the planner only when the player's leader
// keeps one, so both ask the same question here.
#pragma once

#include <cstdint>
#include <vector>

class TFaction;
class TSubUnit;

// Removes from the list (deployment UIDs) every deployment after which no
// plan the faction may choose in the region is open to the leader; the
// order of the rest is kept. Without a leader every entry goes.
void FilterBattleDeployments(TFaction& faction, int32_t regionUID, TSubUnit* leader,
                             std::vector<int32_t>& deployments);

// Whether the player's own prevailing leader in the region (his own stacks
// only, not his allies') keeps at least one deployment after the filter.
bool PlannerOffersDeployment(TFaction& player, int32_t regionUID);

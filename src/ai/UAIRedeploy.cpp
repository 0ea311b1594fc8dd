// Strategic redeployment of the computer player's groups. Under
// "rulStratRedeploy" 1 a unit jumps at most once a turn (its AIMark) and
// the moves of each leader rank are counted against the faction's
// allowance; under 2 the faction's own test decides alone.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

namespace {

bool anyUnitRedeployed(const TGroup& group) {
    for (int32_t i = 0; i < group.Count(); ++i)
        if (group.Get(i)->AIMark != 0) return true;
    return false;
}

void markRedeployed(TGroup& group) {
    for (int32_t i = 0; i < group.Count(); ++i) group.Get(i)->AIMark = 1;
}

// The counter of the group's leader rank: 1, 2, or any other and none.
size_t rankSlot(TGroup& group) {
    const int32_t rank = group.GetLeaderRank();
    return rank == 1 ? 0 : rank == 2 ? 1 : 2;
}

}  // namespace

bool TAIEngine::CanStratRedeploy(TGroup& group, int32_t regionUID) {
    TFaction* faction = group.GetFaction();
    if (!faction) return false;
    switch (Settings().rulStratRedeploy) {
        case 1:
            if (anyUnitRedeployed(group)) return false;
            return StratRedeployCounts[rankSlot(group)] < faction->GetMaxRedeployments() &&
                   faction->CanRedeployGroupTo(group, regionUID);
        case 2:
            return faction->CanRedeployGroupTo(group, regionUID);
        default:
            return false;
    }
}

TAIEngine::TMoveResult TAIEngine::RedeployIntoGroup(TGroup& group, TGroup& receiver) {
    TFaction* faction = group.GetFaction();
    if (!faction || &group == &receiver || anyUnitRedeployed(group)) return {};
    markRedeployed(group);
    ++StratRedeployCounts[rankSlot(group)];
    if (TRegion* there = faction->Regions.Fetch(receiver.StartSubSpace, true))
        there->PlaceGroup(&group, true);
    // The merge frees the emptied group and clears the link to it.
    TGroup* moved = &group;
    receiver.AddGroup(moved, true, false);
    return {true, moved != nullptr};
}

void TAIEngine::StratRedeployTo(TGroup& group, int32_t regionUID) {
    TFaction* faction = group.GetFaction();
    if (!faction) return;
    TRegion* target = faction->Regions.Fetch(regionUID, true);
    if (!target) return;
    const int32_t mode = Settings().rulStratRedeploy;
    if (mode == 1) {
        if (anyUnitRedeployed(group)) return;
        markRedeployed(group);
        ++StratRedeployCounts[rankSlot(group)];
        const int32_t from = group.StartSubSpace;
        target->PlaceGroup(&group, true);
        if (TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr) {
            commons->Update(from, TRegionCmns::UpdOther);
            commons->Update(regionUID, TRegionCmns::UpdOther);
        }
    } else if (mode == 2 || faction->GetAILevel() > 1) {
        target->PlaceGroup(&group, true);
    }
}

bool TAIEngine::HasSlowUnit(const TGroup& group) {
    for (int32_t i = 0; i < group.Count(); ++i)
        if (group.Get(i)->GetMinMoveRatio() <= 15) return true;
    return false;
}

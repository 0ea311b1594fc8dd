// A faction's decisions as one side of a battle: the commitment of its
// guard.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UAbilityDef.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The guard ability of the faction's commander in the region: the
// commander's best leader ability of kind 22, its stack holding the kind;
// none when any of them is missing.
const TAbiSubU* guardAbility(TFaction& f, int32_t regionUID) {
    TRegion* record = f.Regions.Fetch(regionUID, false);
    if (!record) return nullptr;
    TSubUnit* leader = record->GetLeaderByAbi(RegionDefs().IsLand(regionUID) ? 0 : 2);
    TGroup* stack = leader ? leader->GetGroup() : nullptr;
    if (!stack || !stack->HasAbility(22)) return nullptr;
    return leader->GetBestAbility(22, apLeader);
}

}  // namespace

bool TFaction::CheckCommitGuard(int32_t regionUID) {
    if (GuardState == 1 || GuardState == 2) {
        AddToLog({"TFaction.CheckCommitGuard", "Unexpected value to Faction commit", GetName(),
                  regionUID, GuardState},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    const TAbiSubU* ability = guardAbility(*this, regionUID);
    if (!ability) return false;
    const TAbiDef& def = *ability->Definition;
    TRegion* record = Regions.Fetch(regionUID, false);
    int32_t guards = 0;
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        TGroup* g = record->Groups.Get(i);
        if (g->TargetFactionUID == -1) continue;
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            for (int32_t e = 0; e < unit->Count(); ++e)
                if (unit->Get(e)->HasAttribute("*guard*")) ++guards;
        }
    }
    if (def.GetParam(8) < guards) return false;
    const TRegionCmns* table = GameSim() ? GameSim()->RegionCmns.get() : nullptr;
    if (!table) return false;
    const int32_t own = table->GetRoutingShare(this, regionUID, 0);
    const int32_t enemy = table->GetRoutingShare(this, regionUID, 3);
    const bool commits = (own >= def.GetParam(0) && enemy >= def.GetParam(1)) ||
                         (own >= def.GetParam(2) && enemy >= def.GetParam(3));
    if (!commits) return false;
    GuardRounds = 0;
    BattleCohesionMod = def.GetParam(6);
    GuardPercent = def.GetParam(5);
    return true;
}

void TFaction::TickCommitGuard(int32_t regionUID, int32_t rounds, bool forceEnd) {
    if (GuardState != 1) return;
    GuardRounds = SaturatingAdd(GuardRounds, rounds);
    const TAbiSubU* ability = guardAbility(*this, regionUID);
    if (!ability) {
        BattleCohesionMod = Saturate32(-2 * int64_t{BattleCohesionMod});
        GuardState = 2;
        return;
    }
    if (ability->Definition->GetParam(4) < GuardRounds || forceEnd) {
        BattleCohesionMod = ability->Definition->GetParam(7);
        GuardState = 2;
    }
}

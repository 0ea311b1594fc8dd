// The whole computer player of a tribe nobody plays: its diplomacy, then
// each group that can move acts by chance under the loyalty of its region.
// With no enemy about, a band may set out for a loyal neighbour where its
// side can hold its own; facing an enemy it takes a posture, and storms a
// fort it besieges once the fort is breached.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr int32_t TribePostureOffensive = 0, TribePostureDefensive = 1;
constexpr int32_t OrderAssault = 6;
// The siege state of a breached main structure.
constexpr int32_t SiegeBreached = 3;

}  // namespace

bool TAIEngine::CalcTribalBehavior(TFaction& faction) {
    const int64_t started = plat::perfCounter();
    AILog({"Entering CalcTribalBehavior (_CTB_)"});
    return GuardedAt("TAIEngine.CalcTribalBehavior", std::string(), false, [&] {
        run(TAIPhaseId::HandleAdvancedDiplomacy, faction);
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        std::vector<int32_t> walk;
        for (int32_t i = 0; i < faction.GroupCount(); ++i)
            if (const TGroup* g = faction.GetGroup(i)) walk.push_back(g->UID);
        TIntList adjacent;
        TRandomBag candidates;
        for (int32_t uid : walk) {
            TGroup* g = faction.GetGroupByUID(uid);
            if (!g || g->IsFixed(true, 0)) continue;
            TRegion* region = faction.Regions.Fetch(g->StartSubSpace, true);
            if (!region) continue;
            const int32_t loyalty = region->GetLoyalty();
            if (Dice(100) >= loyalty) continue;
            const int32_t enemy =
                commons ? commons->GetEnemyStrength(&faction, region->UID, false, 1, 0) : 0;
            if (enemy >= 1) {
                g->SetPosture(Dice(100) <= loyalty / 10 ? TribePostureOffensive
                                                        : TribePostureDefensive);
                if (g->IsBesiegingUnopposed() &&
                    commons->GetSiegeState(region->UID) == SiegeBreached &&
                    g->GetPower() >= Dice(100)) {
                    g->SetSpecOrder(OrderAssault, true, true);
                    g->SetPosture(TribePostureOffensive);
                }
                continue;
            }
            g->SetPosture(TribePostureDefensive);
            RegionDefs().GetAdjLandRegionsList(region->UID, adjacent, false);
            candidates.Clear();
            const int32_t power = g->GetPower();
            for (int32_t a : adjacent) {
                const TRegion* there = faction.Regions.Find(a);
                if (!there || there->GetLoyalty() <= 0) continue;
                const int64_t e = commons ? commons->GetEnemyStrength(&faction, a, false, 1, 0) : 0;
                const int64_t allied = commons ? commons->GetAlliedStrength(&faction, a, 0) : 0;
                // Two rolls, ours first.
                const int64_t ours = allied + power + Dice(100);
                if (ours >= e + Dice(100)) candidates.Add(a, there->GetLoyalty(), false);
            }
            if (candidates.Count() == 0) continue;
            const int32_t destination = candidates.Draw(true, true);
            g->SetPosture(TribePostureOffensive);
            g->AllowEndSubSpaceEdit = true;
            g->SetEndSubSpace(destination);
            g->AllowEndSubSpaceEdit = false;
            // The host walks the group along its path: it needs one.
            if (!g->PathExists(destination, true, false, 0)) {
                g->CancelMove(false);
                continue;
            }
            if (GameSim) {
                int32_t x = 0, y = 0;
                GameSim->GetCoo(&faction, region->UID, g->GetKind(), x, y);
                g->StartX = x;
                g->StartY = y;
                GameSim->GetCoo(&faction, destination, g->GetKind(), x, y);
                g->EndX = x;
                g->EndY = y;
            }
            AILog({"_CTB_ CalcTribalBehavior", g->UID, g->GetName(), "in", region->UID,
                   aireport::regionName(region->UID), "is moving toward", destination,
                   aireport::regionName(destination)});
        }
        AILog({"Ended CalcTribalBehavior", ElapsedMs(started), "ms"});
        return true;
    });
}

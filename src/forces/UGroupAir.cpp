// What a group's planes can fly.
#include <algorithm>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/UWeather.h"

// Checks run in order: the air-war test setting lifts every ground for staying down, then the
// weather over the stack's region decides, then its own order or posture. Without a game or
// weather object, the weather holds nothing back.
bool TGroup::IsGroundedForAir() const {
    if (Settings().sysTestAirWar) return false;
    const TGameSim* game = GameSim();
    if (game && game->Weather && game->Weather->GetAirMissionPercent(StartSubSpace) <= 0)
        return true;
    return HasSpecOrder(soGrounded) || Posture == 2;
}

// The three lists are added to, not cleared, so calls for several mission types can share them. A
// plane stands in one list at its best grade, 1 being the best: graded 3 and later 1, it moves
// from grade3 to grade1, and a later 2 leaves it there.
void TGroup::GetAirUnitsForMission(int32_t missionType, int32_t distance, int32_t target,
                                   std::vector<TSubUnit*>& grade3, std::vector<TSubUnit*>& grade2,
                                   std::vector<TSubUnit*>& grade1) {
    if (IsFixed(true, 0) || IsGroundedForAir()) return;
    TFaction* f = GetFaction();
    const TRegion* origin = f ? f->Regions.Fetch(StartSubSpace, false) : nullptr;
    // Without a region record the cost falls back to 1 mission for the stack's own region and 2
    // for another.
    const int32_t cost =
        origin ? origin->GetAirReconCost(target) : (StartSubSpace == target ? 1 : 2);
    const auto in = [](const std::vector<TSubUnit*>& list, const TSubUnit* e) {
        return std::find(list.begin(), list.end(), e) != list.end();
    };
    const auto drop = [](std::vector<TSubUnit*>& list, const TSubUnit* e) {
        list.erase(std::remove(list.begin(), list.end(), e), list.end());
    };
    BuildSubUnitList();
    for (TSubUnit* e : SubUnitList()) {
        const TModel* m = e->GetModel();
        if (!m || m->Domain != 1 || e->GetAvailableMissions() < cost || e->AirTacRange() < distance)
            continue;
        switch (e->GetMissionGrade(missionType, cost)) {
            case 1:
                if (!in(grade1, e)) grade1.push_back(e);
                drop(grade2, e);
                drop(grade3, e);
                break;
            case 2:
                if (!in(grade1, e) && !in(grade2, e)) grade2.push_back(e);
                drop(grade3, e);
                break;
            case 3:
                if (!in(grade1, e) && !in(grade2, e) && !in(grade3, e)) grade3.push_back(e);
                break;
            default:
                break;
        }
    }
}

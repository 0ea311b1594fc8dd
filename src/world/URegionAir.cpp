// A faction's planes in a region: those that fly reconnaissance and those
// that rise against another faction's mission.
#include <algorithm>

#include "forces/UGroup.h"
#include "gamedb/UModel.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The elements of air models in the record's groups that may fly (hits
// and cohesion left).
std::vector<TSubUnit*> airPlanes(const TRegion& r) {
    std::vector<TSubUnit*> out;
    for (int32_t i = 0; i < r.Groups.Count(); ++i) {
        const TGroup* g = r.Groups.Get(i);
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            for (int32_t k = 0; k < unit->Count(); ++k) {
                TSubUnit* e = unit->Get(k);
                const TModel* m = e->GetModel();
                if (m && m->Domain == 1 && e->Hits > 0 && e->GetCohesion() > 0) out.push_back(e);
            }
        }
    }
    return out;
}

}  // namespace

bool TRegion::HasOffensiveLandGroupOutside() const {
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        if (g->GetKind() == 0 && g->InStructure != 1 && g->Posture == 0) return true;
    }
    return false;
}

bool TRegion::HasDefensiveLandGroupOutside() const {
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        if (g->GetKind() == 0 && g->InStructure != 1 && g->Posture == 1) return true;
    }
    return false;
}

bool TRegion::HasLandGroupMovingTo(int32_t regionUID) const {
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        // The path starts at the group's own region; its next step follows.
        if (g->GetKind() == 0 && g->Path.Count() >= 2 && g->Path.Items(0) == g->StartSubSpace &&
            g->Path.Items(1) == regionUID)
            return true;
    }
    return false;
}

void TRegion::GetAirReconPlanes(int32_t targetUID, std::vector<TSubUnit*>& planes) const {
    planes.clear();
    const int32_t steps = targetUID == UID ? 0 : RegionDefs().GetDistance(UID, targetUID, false);
    for (TSubUnit* e : airPlanes(*this)) {
        const TModel* m = e->GetModel();
        if (m->AirRecon > 0 && (steps == 0 || m->AirTacRange >= steps)) planes.push_back(e);
    }
}

int32_t TRegion::AddAirCounterPlanes(std::vector<TSubUnit*>& planes, int32_t limit) const {
    int32_t added = 0;
    for (TSubUnit* e : airPlanes(*this)) {
        if (added >= limit) break;
        if (e->AirCombat() <= 0 || std::find(planes.begin(), planes.end(), e) != planes.end())
            continue;
        planes.push_back(e);
        added += e->AirCombat();
    }
    return added;
}

void TRegionCmns::CheckGroupsInStructure(int32_t regionUID) {
    TRegionCmn* r = Get(regionUID);
    if (!r || !r->Structures.empty()) return;
    for (int32_t i = 0; i < r->Groups.Count(); ++i)
        if (r->Groups.Get(i)->InStructure == 1) r->Groups.Get(i)->SetInStructure(0);
}

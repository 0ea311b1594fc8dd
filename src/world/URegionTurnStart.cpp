// Region questions of the start of a turn: the fleet that carries a land
// force that lost its own, and whether replacements reach a region.
#include "forces/UGroup.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

TGroup* TRegion::GetBestFreeFleet() const {
    TGroup* best = nullptr;
    int32_t bestRoom = -1;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TGroup* g = Groups.Get(i);
        if (!g || !g->IsNaval() || g->IsFixed()) continue;
        int32_t room = 0;
        for (int32_t u = 0; u < g->Count(); ++u) room += g->Get(u)->GetTransportCapacity();
        if (room > bestRoom) {
            best = g;
            bestRoom = room;
        }
    }
    return best;
}

bool TRegionCmns::CanReplaceIn(int32_t regionUID, const TFaction* faction, int32_t /*kind*/) const {
    const TRegionCmn* r = Get(regionUID);
    return r && faction && r->BlockState == 0;
}

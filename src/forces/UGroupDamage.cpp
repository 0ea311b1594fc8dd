// Damage to a group: the hits of a request spread over its units, the
// purge of destroyed elements and the fate of leaders left without troops.
// The protection and battle-bonus rebuild of the battles is neutral here.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"

void InitDamageInfo(TDamageRequest& request) {
    request = TDamageRequest{};
}

bool TGroup::MakeDamage(TDamageRequest& request) {
    const int32_t perPick = std::max(1, request.HitsPerPick);
    while (request.Hits > 0 && Count() > 0) {
        TRandomPntBag bag;
        for (int32_t i = 0; i < Count(); ++i) {
            TUnit* u = Get(i);
            if (request.StopAtLeaders && u->IsLoneLeader()) continue;
            const int32_t hits = u->GetTotalHits(false);
            if (hits > 0) bag.Add(u, hits, true);
        }
        if (bag.Count() == 0) break;
        TUnit* u = bag.DrawAs<TUnit>(false, false);
        if (!u) break;
        const int32_t chunk = std::min(perPick, request.Hits);
        const int32_t before = u->GetTotalHits(false);
        TUnitHits hits;
        hits.Hits = chunk;
        int32_t result = u->ApplyHits(hits);
        // What the unit lost (a destroyed element took its hits with it).
        const int32_t after = u->GetGroup() == this ? u->GetTotalHits(false) : 0;
        request.HitsDone += std::max(0, before - after);
        request.Hits -= chunk;
        if (result == 2) result = u->HandleLoneLeaders();
        if (result == 1 && u->GetGroup() == this) {
            if (TFaction* f = GetFaction()) f->RecordDeadLeader(*u);
            DeleteUnit(u, false);
        }
    }
    BuildSubUnitList();
    CalcLeader();
    return Count() == 0;
}

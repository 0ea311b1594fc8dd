// Region questions of the start of a turn: the fleet that carries a land
// force that lost its own, and whether replacements reach a region.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "gamedb/UStrucDef.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

TGroup* TRegion::GetBestFreeFleet() const {
    TGroup* best = nullptr;
    // Starting below zero lets a fleet with no transport capacity still be chosen when nothing
    // better exists. The strict comparison below keeps the earlier group on a tie.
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

bool TRegionCmns::CanReplaceIn(int32_t regionUID, const TFaction* faction, int32_t kind) const {
    if (!faction) return false;
    TFaction* owner = GetOwner(regionUID);
    if (!owner || !faction->IsFriend(owner)) return false;
    const TRegion* record = owner->Regions.Find(regionUID);
    // For a faction of kind 3, its own region with Control of 25 or more passes before the
    // structures are looked at.
    if (faction->GetKind() == 3 && owner == faction && record && record->Control > 24) return true;
    if (!record || record->Structures.Count() == 0) return false;
    // A region with a city must be open to supply; one without a city skips this test.
    if (record->GetCity() && !record->IsSupplyOpen()) return false;
    for (const auto& s : record->Structures.Items()) {
        const TStrucDef* def = s->GetDefinition();
        // A RplMinLevel of 99 rules the definition out, whatever the structure's level.
        if (def && def->RecovKind == kind && def->RplMinLevel != 99 && s->Level >= def->RplMinLevel)
            return true;
    }
    return false;
}

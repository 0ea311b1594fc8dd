// What the levers' indicators count of a faction: its production sites by
// sub-kind, the colonial areas it leads and the regions close to revolt.
#include <vector>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/UStructures.h"

namespace {

// The game's colonial areas whose capital has the faction as its master
// with a status in [low, high].
void leversMasteredAreas(const TFaction& faction, const TGameSim* game, int32_t low, int32_t high,
                         std::vector<TColonialArea*>& list) {
    list.clear();
    const TColonialModule* module = game ? game->ColonialModule.get() : nullptr;
    if (!module) return;
    for (int32_t i = 0; i < module->Count(); ++i) {
        TColonialArea* area = module->Get(i);
        // The master is compared by identity, so the area's capital must answer to this very
        // faction object.
        if (!area || area->GetCapitalColMaster() != &faction) continue;
        const int32_t status = area->GetCapitalColStatus();
        if (status >= low && status <= high) list.push_back(area);
    }
}

}  // namespace

// Refills the list in region order, then structure order, and returns its size.
int32_t TFaction::ListStructuresBySubKind(std::vector<TStructure*>& list, int32_t subKind,
                                          bool activeOnly) {
    list.clear();
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        TRegion* r = Regions.Get(i);
        for (int32_t k = 0; k < r->Structures.Count(); ++k) {
            TStructure* s = r->Structures.Get(k);
            const TStrucDef* def = s ? s->GetDefinition() : nullptr;
            if (!def || def->SubKind != subKind) continue;
            // Only a finished site can be dropped for being inactive: one not yet built stays in
            // the list even with activeOnly.
            if (activeOnly && !s->IsActive() && s->IsBuilt()) continue;
            list.push_back(s);
        }
    }
    return static_cast<int32_t>(list.size());
}

// Status 0 under this faction's mastery means influence only; GetColonies takes 1 to 4, so no area
// is in both lists.
void TFaction::GetInfluencedColonialAreas(std::vector<TColonialArea*>& list) const {
    leversMasteredAreas(*this, Owner ? Owner->Owner : nullptr, 0, 0, list);
}

void TFaction::GetColonies(std::vector<TColonialArea*>& list) const {
    leversMasteredAreas(*this, Owner ? Owner->Owner : nullptr, 1, 4, list);
}

// A region is listed when its risk reaches the threshold (equal counts) and the faction has a
// stake in it. Without a colonial module the list is empty and the result 0.
int32_t TFaction::GetRevoltRiskRegions(std::vector<TRegion*>& list, int32_t threshold) const {
    list.clear();
    const TGameSim* game = Owner ? Owner->Owner : nullptr;
    const TColonialModule* module = game ? game->ColonialModule.get() : nullptr;
    if (!module) return 0;
    // The colonial penetration from which a region counts even when the faction is not master of
    // its area.
    const int32_t keep = Settings().colCPFractionKeepCol;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        TRegion* r = Regions.Get(i);
        if (module->GetRevoltRisk(r->UID) < threshold) continue;
        const TColonialArea* area = module->GetAreaOfRegion(r->UID);
        const bool master = area && area->GetAreaMaster(this) == this;
        // Either stake is enough: with a keep value of 50, a region at 50 is listed without
        // mastery, and one at 10 only if the faction is the area's master.
        if (r->ColonialPen >= keep || master) list.push_back(r);
    }
    return static_cast<int32_t>(list.size());
}

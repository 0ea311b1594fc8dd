// What a faction settles around the start of a turn: groups made from the
// player's templates and the refit test of fleets.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "world/URegion.h"
#include "world/UStructures.h"

TGroup* TFaction::CreateGroupFrom(int32_t startRegion, int32_t endRegion, TGroup& templateGroup,
                                  int32_t startX, int32_t startY, int32_t endX, int32_t endY) {
    TGroup* g = SplitOffGroup(templateGroup, startRegion, endRegion);
    if (!g) return nullptr;
    g->StartGameSpace = templateGroup.StartGameSpace;
    g->EndGameSpace = templateGroup.EndGameSpace;
    g->StartX = startX;
    g->StartY = startY;
    g->EndX = endX;
    g->EndY = endY;
    return g;
}

bool TFaction::CanRefitNavalUnit(const TUnit& unit) const {
    const TGroup* g = unit.GetGroup();
    if (!g) return false;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* record = Regions.Get(i);
        if (record->UID == g->StartSubSpace) return record->GetHarbor() != nullptr;
    }
    return false;
}

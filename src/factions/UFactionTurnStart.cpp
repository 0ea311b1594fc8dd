// What a faction settles around the start of a turn: groups made from the
// player's templates and the refit test of fleets.
#include "factions/UFaction.h"
#include "forces/UGroup.h"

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
    // A ship is refitted from the replacements of its crews: only when they
    // cover every class of element the refit changes.
    return CanUpgradeUnit(unit);
}

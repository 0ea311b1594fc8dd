// What a faction settles around the start of a turn: groups made from the
// player's templates, the refit test of fleets, and combined units split
// back into the units they were made of.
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

void TFaction::SplitCombinedUnits() {
    for (int32_t gi = 0; gi < GroupCount(); ++gi) {
        TGroup* g = GetGroup(gi);
        // Splitting adds units at the end: only the units held now.
        std::vector<TUnit*> units;
        for (int32_t u = 0; u < g->Count(); ++u) units.push_back(g->Get(u));
        for (TUnit* unit : units) {
            if (unit->GetCombinedCount() == 0 || unit->IsLoneLeader() || unit->HasLeader())
                continue;
            std::string name, elements, title;
            const int32_t first = unit->GetCombinedUnitInfos(0, name, elements, title);
            if (first < 0) continue;
            unit->UnitType = first;
            unit->SetName(name);
            while (unit->GetCombinedCount() > 1 && unit->IsLastCombinationValid())
                if (!unit->SplitLastCombination(false, true)) break;
            unit->DeleteCombination(0);
            unit->ResetCaches();
        }
        g->Update(4);
    }
}

// The faction guide's fronts: anchors, chains and their ordering.
#include "factions/UAIFactionGuide.h"
#include "factions/UFaction.h"
#include "world/URegion.h"

bool TAIFactionGuide::CreateFrontsLists(TFaction&, std::vector<TIntList>& fronts) {
    fronts.clear();
    return false;
}

int32_t TAIFactionGuide::GetPrimaryAnchorValue(TFaction&, const TRegion&) const {
    return -1;
}

int32_t TAIFactionGuide::GetAnchorValue(TFaction&, const TRegion&, bool, bool, bool) const {
    return -1;
}

#include "factions/UAIFactionGuide.h"

int32_t TAIFactionGuide::GetInterest(int32_t regionUID) const {
    auto it = interests_.find(regionUID);
    return it == interests_.end() ? NeutralInterest : it->second;
}

// Replacements of the faction. Provisional: the least the upgrade test
// needs, the current values of the records read from the block.
#include "factions/UFaction.h"
#include "foundation/UProfiler.h"

int32_t TFaction::GetRemplNumber(const std::string& family, int32_t modelClass,
                                 bool current) const {
    if (modelClass < 0 || modelClass >= 200) {
        AddToLog({"TFaction.GetRemplNumber", "Erroneous model family:", family,
                  "while retrieving remplacements for faction", GetName()},
                 2, true, false, MainChannel);
        return 0;
    }
    if (!current) return 0;
    for (const TReplacementRecord& r : Replacements)
        if (r.Name == family) return r.Values[static_cast<size_t>(modelClass)];
    return 0;
}

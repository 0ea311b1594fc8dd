// The economy of the faction modules. For now only the two conversions
// between the 27-integer asset record and a pair list keyed by merchandise
// index, which the unit models (cost lists and their cache) and the
// structures (inputs and outputs) use.
#pragma once

#include <cstdint>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"

// The asset fields that have a merchandise of their own and travel in
// merchandise-keyed lists: Money to WarSupply (0..14) and RailPool to
// ForeignEntry (18..22). Supply, Ammo, Power and the four placeholders
// never do.
inline constexpr int32_t CarriedAssetFieldCount = 20;
extern const int32_t CarriedAssetFields[CarriedAssetFieldCount];

// Adds each carried asset field that is not 0 to the pair of its
// merchandise (TDoubleList::SetValue with add and remove: a missing pair is
// added only for a positive value, a sum below 1 drops the pair). With
// clearFirst the list is emptied first. A field whose merchandise is
// unknown (no merchandise carries its marker) is left out rather than
// filed under key -1, where it would mix with other unknown fields.
void AssetsToDoubleList(const TAssets& assets, TDoubleList& list, bool clearFirst);

// Sets every asset field to 0, then, for each pair in list order whose key
// is the merchandise of a carried field, sets that field to the pair's
// value (a later pair of the same key wins).
void DoubleListToAssets(const TDoubleList& list, TAssets& assets);

// The asset record and the merchandises that stand for its fields: the
// merchandise index carrying each asset marker ("*MoneyAsset*" ...), set
// when the merchandise list loads, and the two conversions between the
// 27-integer asset record and a pair list keyed by merchandise index, which
// the unit models (cost lists and their cache) and the structures (inputs
// and outputs) use.
#pragma once

#include <cstdint>

#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"

// The asset merchandise indexes: the index of the merchandise carrying each
// marker, -1 when none does.
struct TAssetMercs {
    int32_t MoneyAsset = -1, CapitalAsset = -1, SteelAsset = -1, CoalAsset = -1, SupplyAsset = -1,
            AmmoAsset = -1, InflationAsset = -1, VPAsset = -1, RailAsset = -1, TrsptAsset = -1,
            MoraleAsset = -1, ConscriptAsset = -1, WSUAsset = -1, FEAsset = -1, RareAsset = -1,
            DiplomatAsset = -1, OfficerAsset = -1, EPAsset = -1, MineralAsset = -1, MfgAsset = -1,
            OilAsset = -1, DayAsset = -1;
};

// One asset marker: the index it sets, the asset record field it stands for
// and the message when no merchandise carries it (nullptr: not tested).
struct TAssetMarkerRow {
    const char* Marker;
    int32_t TAssetMercs::*Index;
    int32_t AssetField;
    const char* MissingMessage;
};
inline constexpr int AssetMarkerCount = 22;
// In the order in which markers are searched and tested.
extern const TAssetMarkerRow AssetMarkerRows[AssetMarkerCount];

// The module-wide indexes, set by the last merchandise list loaded.
TAssetMercs& AssetMercs();
// The merchandise index standing for an asset record field (0..26); -1 for
// Power and the four placeholder fields, and for a marker no merchandise
// carries.
int32_t AssetMercOfField(int32_t assetField);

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

// --- Spending from a merchandise-keyed stock (the computer player's
// budgets)
// Whether the stock scaled by the percentage (rounded) covers every asset
// of the cost that travels in such lists; inflation, VP, foreign entry and
// build days are no spending and never refuse. A missing key counts as 0;
// a field of 0 or less asks for nothing.
bool StockCoversAssets(const TDoubleList& stock, const TAssets& cost, int32_t percent);
// Takes the cost out of the stock when the stock covers it at 100 %:
// inflation, VP and foreign entry are subtracted as they are (their keys
// may fall to 0 or below), every other asset drops its key once it falls
// below 1; build days stay. False, nothing changed, when not covered.
bool StockDeductAssets(TDoubleList& stock, const TAssets& cost);

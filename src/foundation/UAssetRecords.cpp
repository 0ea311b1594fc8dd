/*
 * Translates between an asset record, indexed by field, and a pair list keyed by merchandise
 * index, and tests or takes a cost against such a list. Both directions look a field's merchandise
 * up through the marker table, which points into one shared set of indexes. Those indexes must be
 * filled before use: until then they hold -1, and the conversions and the spending pass over the
 * fields concerned. Spending tests the whole cost first and only then changes the stock.
 */
#include "foundation/UAssetRecords.h"

#include <algorithm>

#include "platform/Global.h"

// ---------------------------------------------------------------------------
// Asset markers

const TAssetMarkerRow AssetMarkerRows[AssetMarkerCount] = {
    {"*MoneyAsset*", &TAssetMercs::MoneyAsset, afMoney,
     "Missing merchandise equivalent for asset Money."},
    {"*CapitalAsset*", &TAssetMercs::CapitalAsset, afCapital,
     "Missing merchandise equivalent for asset Capital."},
    {"*SteelAsset*", &TAssetMercs::SteelAsset, afSteel,
     "Missing merchandise equivalent for asset Steel."},
    {"*CoalAsset*", &TAssetMercs::CoalAsset, afCoal,
     "Missing merchandise equivalent for asset Coal."},
    {"*SupplyAsset*", &TAssetMercs::SupplyAsset, afSupply,
     "Missing merchandise equivalent for asset Supply."},
    {"*AmmoAsset*", &TAssetMercs::AmmoAsset, afAmmo,
     "Missing merchandise equivalent for asset Ammo."},
    {"*InflationAsset*", &TAssetMercs::InflationAsset, afInflation,
     "Missing merchandise equivalent for asset Inflation."},
    {"*VPAsset*", &TAssetMercs::VPAsset, afVP,
     "Missing merchandise equivalent for asset VP/Prestige."},
    {"*RailAsset*", &TAssetMercs::RailAsset, afRailPool,
     "Missing merchandise equivalent for asset Rail pt."},
    {"*TrsptAsset*", &TAssetMercs::TrsptAsset, afRiverPool,
     "Missing merchandise equivalent for asset River/Trspt pt."},
    {"*MoraleAsset*", &TAssetMercs::MoraleAsset, afMorale,
     "Missing merchandise equivalent for asset Morale."},
    {"*ConscriptAsset*", &TAssetMercs::ConscriptAsset, afConscript,
     "Missing merchandise equivalent for asset Conscript."},
    {"*WSUAsset*", &TAssetMercs::WSUAsset, afWarSupply,
     "Missing merchandise equivalent for asset WarSupply."},
    {"*FEAsset*", &TAssetMercs::FEAsset, afForeignEntry,
     "Missing merchandise equivalent for asset ForeignEntry."},
    {"*RareAsset*", &TAssetMercs::RareAsset, afRare,
     "Missing merchandise equivalent for asset Rare Material."},
    {"*DiplomatAsset*", &TAssetMercs::DiplomatAsset, afDiplomat,
     "Missing merchandise equivalent for asset Diplomat."},
    {"*OfficerAsset*", &TAssetMercs::OfficerAsset, afOfficer, nullptr},
    {"*EPAsset*", &TAssetMercs::EPAsset, afEngagementPts,
     "Missing merchandise equivalent for asset Eng. pts."},
    {"*MineralAsset*", &TAssetMercs::MineralAsset, afMinerals,
     "Missing merchandise equivalent for asset Minerals."},
    {"*MfgAsset*", &TAssetMercs::MfgAsset, afGoods,
     "Missing merchandise equivalent for asset Mfg. Goods."},
    {"*OilAsset*", &TAssetMercs::OilAsset, afOil, "Missing merchandise equivalent for asset Oil."},
    {"*DayAsset*", &TAssetMercs::DayAsset, afDay, "Missing merchandise equivalent for asset Day."},
};

TAssetMercs& AssetMercs() {
    return plat::Global<TAssetMercs>();
}

int32_t AssetMercOfField(int32_t assetField) {
    // The member pointer in the row is read at call time, so a result follows the indexes as they
    // stand now and should not be kept across a reload of the merchandise list.
    for (const TAssetMarkerRow& row : AssetMarkerRows)
        if (row.AssetField == assetField) return AssetMercs().*(row.Index);
    return -1;
}

// Both conversions and both spending functions walk this table. An initializer shorter than the
// count would still compile, its tail filled with 0, the field of Money, which would then be added
// or spent more than once.
const int32_t CarriedAssetFields[CarriedAssetFieldCount] = {
    afMoney,    afCapital,   afSteel,     afCoal,          afGoods,
    afMinerals, afRare,      afOil,       afInflation,     afDiplomat,
    afMorale,   afVP,        afConscript, afOfficer,       afWarSupply,
    afRailPool, afRiverPool, afDay,       afEngagementPts, afForeignEntry};

void AssetsToDoubleList(const TAssets& assets, TDoubleList& list, bool clearFirst) {
    if (clearFirst) list.Clear();
    for (int32_t field : CarriedAssetFields) {
        const int32_t value = assets[field];
        if (value == 0) continue;
        const int32_t merc = AssetMercOfField(field);
        if (merc < 0) continue;
        // Adds to what the list holds: without clearing, records with 3 and 4 coal leave one pair
        // of 7.
        list.SetValue(merc, value, true, true);
    }
}

void DoubleListToAssets(const TDoubleList& list, TAssets& assets) {
    ClearAssets(assets);
    int32_t mercs[CarriedAssetFieldCount];
    // Looked up once here, so that the marker table is not searched again for every pair.
    for (int32_t i = 0; i < CarriedAssetFieldCount; ++i)
        mercs[i] = AssetMercOfField(CarriedAssetFields[i]);
    const int32_t n = std::min(list.Keys.Count(), list.Values.Count());
    for (int32_t p = 0; p < n; ++p) {
        const int32_t key = list.Keys.Items(p);
        // Unresolved fields hold -1 in mercs, so a pair with key -1 would otherwise be written
        // into all of them.
        if (key < 0) continue;
        for (int32_t i = 0; i < CarriedAssetFieldCount; ++i)
            if (mercs[i] == key) assets[CarriedAssetFields[i]] = list.Values.Items(p);
    }
}

// ---------------------------------------------------------------------------
// Spending from a stock

namespace {

// Fields that are counters, not spending: a budget neither lacks nor
// spends them in the usual way.
bool isCounterField(int32_t field) {
    return field == afInflation || field == afVP || field == afForeignEntry;
}

}  // namespace

bool StockCoversAssets(const TDoubleList& stock, const TAssets& cost, int32_t percent) {
    for (int32_t field : CarriedAssetFields) {
        if (isCounterField(field) || field == afDay) continue;
        const int32_t need = cost[field];
        if (need < 1) continue;
        const int32_t merc = AssetMercOfField(field);
        if (merc < 0) continue;
        // The product is taken in 64 bits, as 100 times a stock above 21,474,836 no longer fits in
        // 32. At 30 percent a stock of 9 gives 2.7, rounded to 3, which covers a need of 3 but not
        // of 4.
        const int64_t share = RoundHalfEven(int64_t{percent} * stock.GetValue(merc), 100);
        if (share < need) return false;
    }
    return true;
}

bool StockDeductAssets(TDoubleList& stock, const TAssets& cost) {
    // Testing everything first means a refusal leaves no half-paid cost behind.
    if (!StockCoversAssets(stock, cost, 100)) return false;
    for (int32_t field : CarriedAssetFields) {
        if (field == afDay) continue;
        const int32_t amount = cost[field];
        if (amount == 0) continue;
        const int32_t merc = AssetMercOfField(field);
        if (merc < 0) continue;
        // The last argument lets a pair be dropped. Coal 5 less 5 loses its key, while inflation 2
        // less 5 stays as -3. A negative cost passes the test above and is added to the stock
        // here.
        stock.SetValue(merc, -amount, true, !isCounterField(field));
    }
    return true;
}

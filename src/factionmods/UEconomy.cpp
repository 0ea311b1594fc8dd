#include "factionmods/UEconomy.h"

#include "gamedb/UMerchandise.h"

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
        list.SetValue(merc, value, true, true);
    }
}

void DoubleListToAssets(const TDoubleList& list, TAssets& assets) {
    ClearAssets(assets);
    int32_t mercs[CarriedAssetFieldCount];
    for (int32_t i = 0; i < CarriedAssetFieldCount; ++i)
        mercs[i] = AssetMercOfField(CarriedAssetFields[i]);
    const int32_t n = std::min(list.Keys.Count(), list.Values.Count());
    for (int32_t p = 0; p < n; ++p) {
        const int32_t key = list.Keys.Items(p);
        if (key < 0) continue;
        for (int32_t i = 0; i < CarriedAssetFieldCount; ++i)
            if (mercs[i] == key) assets[CarriedAssetFields[i]] = list.Values.Items(p);
    }
}

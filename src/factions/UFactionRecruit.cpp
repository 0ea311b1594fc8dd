// The force pool and the recruitment test: how many units of a definition
// the faction may have in all, and whether one may be raised in a region.
#include <algorithm>
#include <cmath>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

bool recruitAreaHolds(int32_t areaUID, int32_t regionUID) {
    const TArea* area = areaUID >= 0 ? Areas().At(areaUID) : nullptr;
    return area && area->ContainsRegion(regionUID);
}

}  // namespace

int32_t TFaction::PoolExtensionPercent(int32_t rule) {
    switch (rule) {
        case 1:
            return 50;
        case 2:
            return 100;
        case 3:
            return 200;
        default:
            return 0;
    }
}

void TFaction::ReadForcePool() {
    ForcePool.Clear();
    const std::string& text = texts_[ftForcePool];
    if (plat::trim(text).empty() || plat::trim(text) == "NULL") return;
    TDoubleList read;
    read.UnSerialize(text, false);
    // Duplicate keys add up and values below 1 are not kept.
    for (int32_t i = 0; i < read.Count(); ++i)
        ForcePool.SetValue(read.Keys.Items(i), read.Values.Items(i), true, true);
}

int32_t TFaction::GetUnitDefCount(int32_t unitDefUID) const {
    int32_t n = 0;
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            if (unit->UnitType == unitDefUID) ++n;
            for (const std::string& entry : unit->GetCombinationEntries())
                if (TUnit::ParseCombination(entry).DefUID == unitDefUID) ++n;
        }
    return n;
}

int32_t TFaction::GetForcePool(const TUnitDef& def, bool ignoreMobilize) const {
    const TSettings& s = Settings();
    const bool mobilize = def.HasAttribute("*Mobilize*");
    if (!ignoreMobilize && mobilize && GetAILevel() == 0 && !IsAtWar()) return 0;
    if (!ForcePool.ContainsKey(def.UID)) return 0;
    const TModel* first = def.GetFirstModel();
    int64_t percent = 100 + FM_GetFacModValue(163, first ? first->Family : -1);
    if (mobilize) percent += FM_GetFacModValue(221, -1);
    percent += static_cast<int64_t>(GetRulersImperialism() - s.rulerNoChangeValue) *
               s.rulerChangeUnitToForcePool;
    percent += PoolExtensionPercent(s.rulUIExtForcePool);
    const double pool = std::clamp(
        static_cast<double>(percent) * static_cast<double>(ForcePool.GetValue(def.UID)) / 100.0,
        0.0, 999.0);
    return RoundHalfEven(pool);
}

int32_t TFaction::CanRecruitInRegion(int32_t regionUID, const TUnitDef& def) const {
    const TSettings& s = Settings();
    const int32_t pool = GetForcePool(def, false);
    // 1: nothing left in the pool (999 is without limit).
    if (pool != 999 && pool - GetUnitDefCount(def.UID) <= 0) return 1;
    // 2: the region is water (or no region at all).
    if (regionUID < 0 || regionUID >= RegionDefs().Count() || RegionDefs().IsWater(regionUID))
        return 2;
    const TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    const TRegionCmn* rc = table ? table->Get(regionUID) : nullptr;
    if (!rc) return 2;
    if (rc->BlockState != 0) return 3;
    const bool wild = def.BuildRule == 5;
    if (!wild && rc->Owner != this) return 4;
    if (table->GetFriendlyControl(this, regionUID) < s.bldMinControlBuildUnit) return 5;
    const TRegionInfos* mine = table->GetRegionInfos(regionUID, this);
    if ((mine ? mine->Loyalty : 0) < s.bldMinLoyaltyBuildUnit) return 6;
    if (!wild &&
        table->GetEnemyControl(this, regionUID) > table->GetFriendlyControl(this, regionUID))
        return 7;
    if (def.Area != -1 && !recruitAreaHolds(def.Area, regionUID) &&
        (def.AltArea == -1 || !recruitAreaHolds(def.AltArea, regionUID)))
        return 9;
    const int32_t city = table->GetCityLevel(regionUID);
    const int32_t harbor = table->GetHarborLevel(regionUID);
    if ((def.BuildRule == 0 || def.BuildRule == 6) && city <= 0) return 10;
    if (def.BuildRule == 0 && city <= 1) return 10;
    if (def.BuildRule == 1 && harbor <= 0) return 11;
    if (wild && city > 0) return 12;
    if (def.BuildRule == 2 && rc->WSUProd <= 0) return 15;
    if (def.BuildRule == 8 && (city <= 0 || (rc->TransportLvl != 3 && rc->TransportLvl != 4)))
        return 15;
    if (def.BuildRule == 3 && (harbor <= 0 || rc->WSUProd <= 0)) return 16;
    if (s.rulSocialMode >= 1 && rc->Population == 0) {
        TAssets cost;
        def.GetCost(100, cost);
        if (cost.Conscript > 0) return 18;
    }
    return 0;
}

void TFaction::GetForcePoolFillRatios(int32_t& land, int32_t& naval) const {
    double sums[2] = {0, 0};
    int32_t counts[2] = {0, 0};
    const TListUnitDefs* defs = GameDB().UnitDefs.get();
    const TModels* models = GameDB().Models.get();
    for (int32_t i = 0; defs && models && i < ForcePool.Count(); ++i) {
        const TUnitDef* def = defs->At(ForcePool.Keys.Items(i));
        if (!def || def->ModelCounts.Count() == 0) continue;
        const int32_t pool = GetForcePool(*def, false);
        if (pool <= 0 || pool == 999) continue;
        bool combat = false;
        for (int32_t k = 0; k < def->ModelCounts.Count() && !combat; ++k)
            if (const TModel* m = models->At(def->ModelCounts.Keys.Items(k)); m && !m->IsSupport)
                combat = true;
        if (!combat) continue;
        const TModel* first = models->At(def->ModelCounts.Keys.Items(0));
        const int32_t side = first && first->Kind == 0 ? 0 : 1;
        sums[side] += static_cast<double>(GetUnitDefCount(def->UID)) / std::max(1, pool);
        ++counts[side];
    }
    land = RoundHalfEven(sums[0] * 100.0 / std::max(1, counts[0]));
    naval = RoundHalfEven(sums[1] * 100.0 / std::max(1, counts[1]));
}

// The regional stocks of supply, ammunition and power: how much a faction
// can store in a region before its stocks decay, the rate at which they
// decay, the production added each turn, the excess the structures do not
// want, what a capturing faction takes over, and the test of harbours
// blockaded from a distance. Kinds are 0 supply, 1 ammunition, 2 power.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UStrucDef.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

int32_t supStockOf(const TRegionCmn& r, int32_t kind) {
    switch (kind) {
        case 0:
            return r.SupplyStock;
        case 1:
            return r.AmmoStock;
        case 2:
            return r.PowerStock;
        default:
            return 0;
    }
}

int32_t supWantOf(const TStrucDef& def, int32_t kind) {
    switch (kind) {
        case 0:
            return def.SupplyWant;
        case 1:
            return def.AmmoWant;
        case 2:
            return def.PowerWant;
        default:
            return 0;
    }
}

// The structure owner's name for a place: its main structure's name, or
// the region's name when that structure bears its definition's name.
std::string supPlaceName(const TRegionCmns& table, int32_t regionUID) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    const std::string regionName = def ? def->Name : std::string();
    const TStructure* main = table.GetMainStructure(regionUID);
    if (!main) return regionName;
    const TStrucDef* sd = main->GetDefinition();
    if (sd && main->Name == sd->Name) return regionName;
    return main->Name;
}

int32_t supHarshness(int32_t regionUID) {
    const TGameSim* game = GameSim();
    return game && game->Weather ? game->Weather->GetHarshness(regionUID) : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Capacity and decay

int32_t TRegionCmns::GetSupplyCapacity(int32_t regionUID, int32_t kind,
                                       const TFaction* faction) const {
    TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    const TSettings& st = Settings();
    int64_t c = 0;
    if (!mapfacts::IsLand(regionUID)) {
        c = st.supSSLNavBase;
    } else {
        const int64_t d = r->Development;
        c = st.supSSLLandBase + d * RoundHalfEven(st.supSSLPerDevH / 100.0);
        if (IsUncolonized(regionUID)) {
            int64_t p = 0;
            for (const auto& info : r->ControlList)
                if (info->Faction && !(faction && faction->IsEnemy(info->Faction)))
                    p += info->ColonialPen;
            c += std::min<int64_t>(100, p) * RoundHalfEven(st.supSSLPerColH / 100.0);
        } else {
            const TFaction* n = GetNation(regionUID);
            if (n && n == faction)
                c += st.supSSLNatSelf;
            else if (n && !(faction && faction->IsEnemy(n)))
                c += st.supSSLIfNatNotEnemy;
        }
        for (TStructure* s : r->Structures) {
            if (faction && s->Faction && faction->IsEnemy(s->Faction)) continue;
            if (s->IsCity()) {
                c += RoundHalfEven(static_cast<double>(r->GetPopulation()) * st.supSSLPerPopH /
                                   100.0 * static_cast<double>(d) / 100.0);
            } else if (const TStrucDef* def = s->GetDefinition()) {
                c += RoundHalfEven(static_cast<double>(def->SupplyWant) * s->Level *
                                   st.supSSLPerStrucWantH / 100.0);
            }
        }
    }
    const int32_t harsh = supHarshness(regionUID);
    if (harsh == 1) c += st.supSSLModHarsh;
    if (harsh == 2) c += st.supSSLModVHarsh;
    if (r->Forage == 1) c += st.supSSLModPillaged;
    c = std::max<int64_t>(c, st.supSSLMinimum);
    if (faction && kind >= 0 && kind <= 2) {
        const int32_t m = faction->FM_GetFacModValue(204 + kind, -1);
        c = RoundHalfEven(static_cast<double>(c) * (m + 100) / 100.0);
    }
    return Saturate32(c);
}

int32_t TRegionCmns::GetSupplyDecay(int32_t regionUID, int32_t kind,
                                    const TFaction* faction) const {
    const int32_t c = GetSupplyCapacity(regionUID, kind, faction);
    const int32_t t = GetFriendlyStocks(regionUID, kind, faction);
    // A capacity of 0 or less would never end the growth of the rate below;
    // nothing can be kept, and nothing is left to decay by a rate either.
    if (c <= 0 || c >= t) return 0;
    const int32_t o = GetOwnStocks(regionUID, kind, faction);
    const double share = static_cast<double>(o) / t;
    const TSettings& st = Settings();
    int64_t p = st.supBaseDecayPerc;
    if (faction && faction->GetAILevel() == 0) {
        int64_t n = 1;
        int64_t e = static_cast<int64_t>(t) - c;
        while (c < e) {
            p += st.supIncDecayPerc;
            ++n;
            e -= static_cast<int64_t>(c) * n;
        }
    }
    const int32_t result = RoundHalfEven(static_cast<double>(p) * share);
    return Clamp(result, st.supMinDecayPerc, st.supMaxDecayPerc);
}

// ---------------------------------------------------------------------------
// Production, wants and excess

void TRegionCmns::AddSupplyProduction() {
    if (Settings().rulSupply < 2) return;
    for (auto& r : items_) {
        TFaction* owner = GetStrucOwner(r->UID);
        if (!owner) continue;
        TRegion* record = owner->Regions.Fetch(r->UID, false);
        if (!record) continue;
        TAssets produced;
        record->GetSupplyProduction(produced);
        r->SetSupplyStock(SaturatingAdd(r->SupplyStock, produced.Supply));
        r->SetAmmoStock(SaturatingAdd(r->AmmoStock, produced.Ammo));
        r->SetPowerStock(SaturatingAdd(r->PowerStock, produced.Power));
    }
}

int32_t TRegionCmns::GetStrucWant(int32_t regionUID, int32_t kind) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    int64_t sum = 0;
    for (TStructure* s : r->Structures) {
        const TStrucDef* def = s->GetDefinition();
        if (def && s->IsActive()) sum += static_cast<int64_t>(supWantOf(*def, kind)) * s->Level;
    }
    return Saturate32(sum);
}

bool TRegionCmns::HasStockExcess(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return false;
    for (const TStructure* s : r->Structures) {
        const TStrucDef* def = s->GetDefinition();
        if (def && s->Level >= def->MinLevelSend) return true;
    }
    for (int32_t kind = 0; kind < 3; ++kind)
        if (supStockOf(*r, kind) > static_cast<int64_t>(GetStrucWant(regionUID, kind)) * 500 / 100)
            return true;
    return false;
}

int32_t TRegionCmns::DecayStockExcess(int32_t regionUID) {
    TRegionCmn* r = Get(regionUID);
    if (!r || !GetStrucOwner(regionUID)) return 0;
    for (int32_t kind = 0; kind < 3; ++kind) {
        const int64_t excess =
            static_cast<int64_t>(supStockOf(*r, kind)) - 12LL * GetStrucWant(regionUID, kind);
        if (excess <= 0) continue;
        const int32_t loss =
            RoundHalfEven(static_cast<double>(excess) * (kind == 0 ? 25 : 10) / 100.0);
        if (kind == 0) r->SetSupplyStock(r->SupplyStock - loss);
        if (kind == 1) r->SetAmmoStock(r->AmmoStock - loss);
        if (kind == 2) r->SetPowerStock(r->PowerStock - loss);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Stock queries

int32_t TRegionCmns::GetTotalStocks(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    return Saturate32(static_cast<int64_t>(r->SupplyStock) + r->AmmoStock + r->PowerStock);
}

int32_t TRegionCmns::GetFriendlyStocks(int32_t regionUID, int32_t kind,
                                       const TFaction* faction) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    int64_t sum = 0;
    const TFaction* owner = r->Owner;
    if (owner && !(faction && faction->IsEnemy(owner))) sum += supStockOf(*r, kind);
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (faction && faction->IsEnemy(g->GetFaction())) continue;
        sum += g->GetTotalSupplies(kind);
    }
    return Saturate32(sum);
}

int32_t TRegionCmns::GetOwnStocks(int32_t regionUID, int32_t kind, const TFaction* faction) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || !faction) return 0;
    int64_t sum = r->Owner == faction ? supStockOf(*r, kind) : 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        TGroup* g = r->Groups.Get(i);
        if (g->GetFaction() == faction) sum += g->GetTotalSupplies(kind);
    }
    return Saturate32(sum);
}

int32_t TRegionCmns::GetStrucInfoValue(int32_t regionUID, const TFaction* faction) const {
    TRegionInfos* info = GetRegionInfos(regionUID, faction);
    return info ? info->GetSupplyUsers() : 0;
}

// ---------------------------------------------------------------------------
// Captured supply

void TRegionCmns::OnCaptureSupply(int32_t gainingFactionUID, int32_t regionUID) {
    if (Settings().rulSupply == 1) return;
    TFactions* factions = GetFactions();
    TFaction* gaining = factions ? factions->GetFactionByUID(gainingFactionUID, false) : nullptr;
    if (!gaining) return;
    TRegion* record = gaining->Regions.Fetch(regionUID, false);
    TRegionCmn* r = Get(regionUID);
    if (!record || !r || !GetMainStructure(regionUID)) return;
    const TFaction* owner = GetStrucOwner(regionUID);
    if (!owner || !gaining->IsEnemyByUID(owner->GetUID())) {
        // A structure handed over by a treaty or the colonial rules is no
        // capture: it brings no spoils, and is no error either.
        AddToLog({"TRegionCmns.OnCaptureSupply",
                  "No exclusive structure owner or owner is not an enemy in Region:", regionUID,
                  "Gaining Faction:", gaining->GetName()},
                 owner ? lsInfo : lsError, loPadFirst, MainChannel);
        return;
    }
    auto keep = [r](int32_t percent) {
        r->SetSupplyStock(
            static_cast<int32_t>(static_cast<int64_t>(r->SupplyStock) * percent / 100));
        r->SetAmmoStock(static_cast<int32_t>(static_cast<int64_t>(r->AmmoStock) * percent / 100));
        r->SetPowerStock(static_cast<int32_t>(static_cast<int64_t>(r->PowerStock) * percent / 100));
    };
    TGroup* group = record->PickRandomGroup(0x2001);
    if (!group) {
        keep(10);
        return;
    }
    if (groupfacts::HasSpecOrder(*group, soEvade) && groupfacts::IsMoving(*group)) {
        const auto supply = static_cast<int32_t>(static_cast<int64_t>(r->SupplyStock) * 90 / 100);
        const auto ammo = static_cast<int32_t>(static_cast<int64_t>(r->AmmoStock) * 90 / 100);
        if (supply > 0 || ammo > 0)
            gaining->Events.MakeSupplyBurnedEvent(supPlaceName(*this, regionUID), supply, ammo,
                                                  regionUID);
        keep(10);
        return;
    }
    int32_t c = std::min(RoundHalfEven(static_cast<double>(groupfacts::Evasion(*group)) *
                                       Settings().supEvaCoeffPlunder),
                         100);
    int32_t lossPercent = 0, pillageChance = 0;
    factionfacts::ScorchEarthInfos(*owner, lossPercent, pillageChance);
    // A die of no faces rolls nothing: without a scorched-earth loss the
    // capturer keeps its share.
    const int32_t half = lossPercent / 2;
    const int32_t burnt = (half > 0 ? Dice(half) : 0) + half;
    c = std::max(0, std::min(c, 100 - burnt));
    if (Dice(100) <= pillageChance) r->SetForage(1);
    const auto supply = static_cast<int32_t>(static_cast<int64_t>(r->SupplyStock) * c / 100);
    const auto ammo = static_cast<int32_t>(static_cast<int64_t>(r->AmmoStock) * c / 100);
    if (supply > 0 || ammo > 0)
        gaining->Events.MakeSupplyCapturedEvent(supPlaceName(*this, regionUID), supply, ammo,
                                                regionUID);
    keep(c);
}

// ---------------------------------------------------------------------------
// Distant blockades

void TRegionCmns::AddPendingPair(int32_t blockading, int32_t blockaded) {
    TGameSim* game = Game ? Game : GameSim();
    if (!game) return;
    const std::pair<int32_t, int32_t> pair{blockading, blockaded};
    auto& list = game->DistantBlockades;
    if (std::find(list.begin(), list.end(), pair) == list.end()) list.push_back(pair);
}

const TIntList* TRegionCmns::GetBlockadeRegions(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    return r ? &r->BlockadeSources : nullptr;
}

bool TRegionCmns::HasBlockadeRegions(int32_t regionUID) const {
    const TIntList* list = GetBlockadeRegions(regionUID);
    return list && list->Count() > 0;
}

bool TRegionCmns::IsHarborBlockaded(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r || r->BlockadeSources.Count() == 0) return false;
    const TStructure* harbour = structurequery::FirstOfKind(r->Structures, skHarbor);
    if (!harbour || !harbour->Faction) return false;
    const int32_t owner = harbour->Faction->GetUID();
    for (int32_t i = 0; i < r->BlockadeSources.Count(); ++i) {
        const int32_t s = r->BlockadeSources.Items(i);
        if (mapfacts::IsLand(s)) {
            if (GetEnemyGroupsNb(0, owner, false, 0, s) > 0) return true;
        } else if (GetEnemyGroupsNb(2, owner, true, 0, s) -
                       GetFriendlyGroupsNb(2, owner, true, 0, s) >=
                   Settings().bloMinSUToBlockade) {
            return true;
        }
    }
    return false;
}

// The faction's treasury: one stock per merchandise, the assets of the cost
// record among them. Paying, receiving, converting and trading all act on
// that stock with its rules: inflation never falls below -90; victory
// points and inflation (and, when set, foreign entry) keep a pair whatever
// their value; any other merchandise loses its pair below 1.
#include <algorithm>
#include <tuple>

#include "factionmods/UEconomy.h"
#include "factions/UBalanceRevision.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// Keeps the faction's stock of merchandises, tests and makes payments against it, and works out
// production, regional stock and trade figures. A payment is either a list of merchandise pairs or
// a cost record with fixed slots; both are tested in full before anything is taken, unless
// PayAssets is told to skip the test. Similar tests run against the projected balance and leave
// the stock alone. Merchandises are known by index, and AssetMercOfField tells which index is
// inflation, victory points or another asset with rules of its own.
constexpr int32_t InflationFloor = -90;

const TMerchandises* merchandisesOf(const TFaction& /*f*/) {
    return GameDB().Merchandises.get();
}

// A merchandise index the list holds (any index of 0 or more when the
// faction has no merchandise list); otherwise logged.
bool validMerc(const TFaction& f, int32_t merc, const char* where) {
    const TMerchandises* m = merchandisesOf(f);
    if (merc >= 0 && (!m || merc < m->Count())) return true;
    AddToLog({where, "Erroneous UID:", merc}, lsError, loPadFirst, MainChannel);
    return false;
}

bool isMerc(int32_t merc, int32_t assetField) {
    // A field without a merchandise can give a negative index; the first test keeps an equally
    // negative merc from matching it.
    return merc >= 0 && merc == AssetMercOfField(assetField);
}

// Adds with the remove-below-1 rule: a missing pair only for a positive
// delta, a result below 1 drops the pair.
void addRemoveBelowOne(TDoubleList& list, int32_t key, int32_t delta) {
    const int32_t i = list.IndexOfKey(key);
    if (i < 0) {
        if (delta > 0) list.Add(key, delta);
        return;
    }
    const int32_t sum = SaturatingAdd(list.Values.Items(i), delta);
    if (sum < 1)
        list.Delete(i);
    else
        list.Values.Put(i, sum);
}

bool regionInArea(int32_t regionUID, int32_t areaUID) {
    // -1 stands for every area, while an unknown area matches no region.
    if (areaUID == -1) return true;
    const TArea* area = Areas().Get(areaUID);
    return area && area->ContainsRegion(regionUID);
}

}  // namespace

int32_t TFaction::GetResource(int32_t merc) const {
    if (!validMerc(*this, merc, "TFaction.GetResource")) return 0;
    // With the engagement point rule off, the stock reads as 0 even if a pair is still there.
    if (isMerc(merc, afEngagementPts) && Settings().rulEngagementPts == 0) return 0;
    return ResourceStock.GetValue(merc);
}

void TFaction::SetResource(int32_t merc, int32_t value) {
    if (!validMerc(*this, merc, "TFaction.SetResource")) return;
    const bool inflation = isMerc(merc, afInflation);
    if (inflation) value = std::max(value, InflationFloor);
    const bool keep = inflation || isMerc(merc, afVP) || isMerc(merc, afForeignEntry);
    const int32_t i = ResourceStock.IndexOfKey(merc);
    // For any other merchandise a missing pair reads the same as 0, so setting 0 deletes the pair.
    if (!keep && value < 1) {
        if (i >= 0) ResourceStock.Delete(i);
        return;
    }
    if (i >= 0)
        ResourceStock.Values.Put(i, value);
    else if (keep || value > 0)
        ResourceStock.Add(merc, value);
}

// Adds to the stock where SetResource replaces it. Inflation and victory points get a pair even
// from a negative delta; the rest go through addRemoveBelowOne, so taking 30 from a stock of 20
// leaves no pair and no debt.
void TFaction::ChangeResource(int32_t merc, int32_t delta) {
    if (!validMerc(*this, merc, "TFaction.ChangeResource")) return;
    const bool keep = isMerc(merc, afInflation) || isMerc(merc, afVP);
    if (keep) {
        const int32_t i = ResourceStock.IndexOfKey(merc);
        if (i >= 0)
            ResourceStock.Values.Put(i, SaturatingAdd(ResourceStock.Values.Items(i), delta));
        else
            ResourceStock.Add(merc, delta);
    } else {
        addRemoveBelowOne(ResourceStock, merc, delta);
    }
    const int32_t inflationMerc = AssetMercOfField(afInflation);
    // The floor is applied after the change: inflation at -85 with a delta of -10 ends at -90, not
    // -95.
    if (inflationMerc >= 0 && ResourceStock.ContainsKey(inflationMerc) &&
        ResourceStock.GetValue(inflationMerc) < InflationFloor)
        ResourceStock.SetValue(inflationMerc, InflationFloor, false, false);
}

void TFaction::ReceiveResource(int32_t merc, int32_t amount, int32_t /*areaUID*/) {
    ChangeResource(merc, amount);
}

void TFaction::AddResources(const TDoubleList& list, TDoubleList* target) {
    // Without a target the pairs go into the faction's own stock.
    TDoubleList& to = target ? *target : ResourceStock;
    for (int32_t i = 0; i < list.Count(); ++i)
        addRemoveBelowOne(to, list.Keys.Items(i), list.Values.Items(i));
}

bool TFaction::HasResource(int32_t merc, int32_t amount) const {
    if (amount < 1) return true;
    // A charge on these never fails for lack of stock.
    if (isMerc(merc, afVP) || isMerc(merc, afInflation) || isMerc(merc, afDay)) return true;
    int32_t stock = 0;
    return ResourceStock.TryGetValue(merc, stock, 0) && stock >= amount;
}

bool TFaction::CanPayResources(const TDoubleList& amounts) {
    // Reset first, so -1 after the call means that nothing was lacking; otherwise it names the
    // first merchandise in list order that fell short.
    LastFailingMerchandise = -1;
    for (int32_t i = 0; i < amounts.Count(); ++i)
        if (!HasResource(amounts.Keys.Items(i), amounts.Values.Items(i))) {
            LastFailingMerchandise = amounts.Keys.Items(i);
            return false;
        }
    return true;
}

bool TFaction::PayResources(const TDoubleList& amounts) {
    // The whole list is tested before the first amount is taken, so a refused payment changes
    // nothing.
    if (!CanPayResources(amounts)) return false;
    for (int32_t i = 0; i < amounts.Count(); ++i) {
        const int32_t merc = amounts.Keys.Items(i);
        const int32_t v = amounts.Values.Items(i);
        // A cost in inflation raises it, so it is added where other amounts are subtracted.
        // Negating INT32_MIN would overflow, so INT32_MAX takes its place.
        ChangeResource(merc, isMerc(merc, afInflation) ? v : (v == INT32_MIN ? INT32_MAX : -v));
    }
    return true;
}

// Charges a cost record slot by slot. With unchecked set the affordability test is skipped; with
// pending set the inflation part is gathered in PendingInflation and does not raise inflation at
// once. Slots 8 and 22 are handled apart from the two lists, and a slot named nowhere below is not
// charged.
bool TFaction::PayAssets(const TAssets& cost, int32_t margin, bool unchecked, bool pending) {
    TAssets c = cost;
    if (!unchecked && !CanChangeAssets(c, margin)) {
        AddToLog({"TFaction.PayAssets", "The faction (UID/Name)", GetUID(), GetName(),
                  "can't have the requested cost substracted to its assets, nothing was paid."},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    auto reduce = [this, &c](int32_t slot) {
        SetAssetStock(slot, SaturatingAdd(GetAssetStock(slot), -c[slot]));
    };
    for (int32_t slot : {0, 1, 2, 3, 4, 5, 6, 7}) reduce(slot);
    if (pending) {
        // Slot 8 is added, not subtracted: 5 already pending and a cost of 3 make 8, while
        // inflation itself is only held at its floor.
        PendingInflation = std::max(InflationFloor, SaturatingAdd(PendingInflation, c[8]));
        SetInflation(std::max(InflationFloor, GetInflation()));
    } else {
        SetInflation(std::max(InflationFloor, SaturatingAdd(GetInflation(), c[8])));
    }
    for (int32_t slot : {9, 10, 11, 12, 13, 14, 18, 19, 21, 23, 24, 25, 26}) reduce(slot);
    SetForeignEntry(SaturatingAdd(GetForeignEntry(), -c[22]));
    return true;
}

void TFaction::SetCurrentConversionPercentage(int32_t merc, int32_t percentage) {
    if (!validMerc(*this, merc, "TFaction.SetCurrentConversionPercentage")) return;
    ConversionPercs.SetValue(merc, percentage, false, false);
}

int32_t TFaction::GetCurrentConversionPercentage(int32_t merc) const {
    int32_t value = 0;
    if (ConversionPercs.TryGetValue(merc, value, 0)) return value;
    const TMerchandises* m = merchandisesOf(*this);
    const TMerchandise* d = m ? m->At(merc) : nullptr;
    // Without a stored percentage the default is half the merchandise's maximum, so a maximum of
    // 30 gives 15; an unknown merchandise gives 0.
    return d ? RoundHalfEven(d->MaxConversionPerc / 2.0) : 0;
}

void TFaction::ChangeResDiscoveryPerc(int32_t merc, int32_t delta) {
    if (!validMerc(*this, merc, "TFaction.ChangeResDiscoveryPerc")) return;
    addRemoveBelowOne(ResDiscoveryPercs, merc, delta);
}

int32_t TFaction::GetResDiscoveryPerc(int32_t merc) const {
    return ResDiscoveryPercs.GetValue(merc);
}

void TFaction::ChangeIntrinsicProdCoeff(int32_t merc, int32_t delta) {
    if (!validMerc(*this, merc, "TFaction.ChangeIntrinsicProdCoeff")) return;
    addRemoveBelowOne(IntrinsicProdCoeffs, merc, delta);
}

int32_t TFaction::GetIntrinsicProdCoeff(int32_t merc) const {
    return IntrinsicProdCoeffs.GetValue(merc);
}

int32_t TFaction::GetProjectedBalance(int32_t merc) const {
    return ProjectedBalance.GetValue(merc);
}

// Reading can change the balance: with the engagement point rule off, a leftover pair is deleted
// and the revision raised, so those points do not reach the cost record.
void TFaction::GetProjectedBalanceAssets(TAssets& cost) {
    if (Settings().rulEngagementPts == 0) {
        const int32_t ep = AssetMercOfField(afEngagementPts);
        const int32_t i = ep >= 0 ? ProjectedBalance.IndexOfKey(ep) : -1;
        if (i >= 0) {
            ProjectedBalance.Delete(i);
            RaiseProjectedBalanceRevision();
        }
    }
    DoubleListToAssets(ProjectedBalance, cost);
}

// Works like HasResource but on the projected balance; a merchandise without a pair there cannot
// cover any amount from 1 up.
bool TFaction::CanAffordResourceFromBalance(int32_t merc, int32_t amount) const {
    if (amount < 1) return true;
    if (isMerc(merc, afVP) || isMerc(merc, afInflation) || isMerc(merc, afDay)) return true;
    int32_t value = 0;
    return ProjectedBalance.TryGetValue(merc, value, 0) && value >= amount;
}

bool TFaction::CanAffordListFromBalance(const TDoubleList& list) const {
    for (int32_t i = 0; i < list.Count(); ++i)
        if (!CanAffordResourceFromBalance(list.Keys.Items(i), list.Values.Items(i))) return false;
    return true;
}

bool TFaction::CanAffordFromBalance(const TAssets& cost) const {
    TDoubleList list;
    AssetsToDoubleList(cost, list, true);
    return CanAffordListFromBalance(list);
}

int32_t TFaction::GetTradableStockValue() const {
    const TMerchandises* m = merchandisesOf(*this);
    if (!m) return 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < ResourceStock.Count(); ++i) {
        const int32_t merc = ResourceStock.Keys.Items(i);
        const TMerchandise* d = m->At(merc);
        if (!d || !d->CanTrade) continue;
        // The world price applies when the game has an economy module, the merchandise's own price
        // otherwise.
        const int32_t price =
            Game && Game->EcoModule ? Game->EcoModule->GetWorldPrice(merc) : d->Price;
        // The product needs 64 bits: 70000 units at a price of 40000 make 2.8 billion, more than
        // an int32_t holds.
        sum += static_cast<int64_t>(price) * ResourceStock.Values.Items(i);
    }
    return Saturate32(sum);
}

int32_t TFaction::GetCommerceShipCount() const {
    int64_t sum = 0;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const TGroup* g = GetGroup(i);
        if (g->GetKind() == 2) sum += g->GetAttributeValueSum("*CommerceShip*");
    }
    return Saturate32(sum);
}

// Sums six fields over the faction's regions in the area; the other fields of the record stay as
// ClearAssets left them.
void TFaction::GetAssetsProduction(int32_t areaUID, TAssets& cost) const {
    ClearAssets(cost);
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        TRegion* region = Regions.Get(i);
        if (!region || !regionInArea(region->UID, areaUID)) continue;
        TAssets p;
        region->GetAssetsProduction(false, p);
        cost.Money = SaturatingAdd(cost.Money, p.Money);
        cost.Goods = SaturatingAdd(cost.Goods, p.Goods);
        cost.Diplomat = SaturatingAdd(cost.Diplomat, p.Diplomat);
        cost.VP = SaturatingAdd(cost.VP, p.VP);
        cost.Conscript = SaturatingAdd(cost.Conscript, p.Conscript);
        cost.WarSupply = SaturatingAdd(cost.WarSupply, p.WarSupply);
    }
}

namespace {

// Adds to cost the supply, ammunition and power that each region of the
// faction with structures in the area holds in the chosen fields.
template <class Pick>
void addRegionSupplies(const TListRegions& regions, const TRegionCmns* table, int32_t areaUID,
                       TAssets& cost, Pick&& pick) {
    // Without a region table nothing is added, and cost keeps what the caller put in it.
    if (!table) return;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const TRegion* region = regions.Get(i);
        if (region->Structures.Count() == 0 || !regionInArea(region->UID, areaUID)) continue;
        const TRegionCmn* r = table->Fetch(region->UID);
        if (!r) continue;
        const auto [supply, ammo, power] = pick(*r);
        cost.Supply = SaturatingAdd(cost.Supply, supply);
        cost.Ammo = SaturatingAdd(cost.Ammo, ammo);
        cost.Power = SaturatingAdd(cost.Power, power);
    }
}

}  // namespace

void TFaction::GetSupplyProduction(int32_t areaUID, TAssets& cost) const {
    ClearAssets(cost);
    addRegionSupplies(Regions, Owner ? Owner->RegionCmns : nullptr, areaUID, cost,
                      [](const TRegionCmn& r) {
                          return std::tuple{r.SupplyProd, r.AmmoProd, r.PowerProd};
                      });
}

void TFaction::GetRegionalStocks(int32_t areaUID, TAssets& cost) const {
    ClearAssets(cost);
    addRegionSupplies(Regions, Owner ? Owner->RegionCmns : nullptr, areaUID, cost,
                      [](const TRegionCmn& r) {
                          return std::tuple{r.SupplyStock, r.AmmoStock, r.PowerStock};
                      });
}

// The area limits only the regional part; what GetAssets reports is counted in full whatever the
// area.
void TFaction::GetAssetsWithRegionStocks(int32_t areaUID, TAssets& cost) {
    ClearAssets(cost);
    GetAssets(cost);
    addRegionSupplies(Regions, Owner ? Owner->RegionCmns : nullptr, areaUID, cost,
                      [](const TRegionCmn& r) {
                          return std::tuple{r.SupplyStock, r.AmmoStock, r.PowerStock};
                      });
}

int32_t TFaction::GetBusinessInvestment() const {
    const int32_t c = GetCapital();
    if (c < 1500) return 0;
    // The upper bounds are inclusive: a capital of 2000 gives 75, one of 2001 gives 100.
    if (c <= 2000) return 75;
    if (c <= 2350) return 100;
    if (c <= 2750) return 150;
    if (c <= 3500) return 200;
    if (c <= 4250) return 300;
    if (c <= 5000) return 500;
    if (c <= 10000) return 750;
    if (c <= 15000) return 1000;
    // Above 15000 it is 10 for each whole 100 of capital, so 15250 gives 152 * 10 = 1520.
    return (c / 100) * 10;
}

void TFaction::GetIntrinsicProds(TDoubleList& list) const {
    list.Clear();
    if (Settings().rulEconomyMode < 2) return;
    const TMerchandises* m = merchandisesOf(*this);
    if (!m) return;
    for (int32_t i = 0; i < m->Count(); ++i) {
        if (m->At(i)->IntrinsicProdCoeff <= 0) continue;
        // The same sum as in GetIntrinsicProd, so the two must change together; a merchandise it
        // brings to 0 or less is left out of the list.
        const int32_t modifier =
            SaturatingAdd(SaturatingAdd(FM_GetFacModValue(198, i), GetIntrinsicProdCoeff(i)), 100);
        if (modifier > 0) list.Add(i, GetIntrinsicProd(i));
    }
}

int32_t TFaction::GetIntrinsicProd(int32_t merc) const {
    const TMerchandises* m = merchandisesOf(*this);
    const TMerchandise* d = m ? m->At(merc) : nullptr;
    if (!d || d->IntrinsicProdCoeff <= 0) return 0;
    const int32_t modifier = SaturatingAdd(
        SaturatingAdd(FM_GetFacModValue(198, merc), GetIntrinsicProdCoeff(merc)), 100);
    if (modifier <= 0) return 0;
    int32_t base = 0;
    if (isMerc(merc, afMoney) || isMerc(merc, afCapital)) {
        // The capital counts with its city and only while not besieged.
        int32_t value = 0;
        const TRegion* capital = const_cast<TFaction*>(this)->FindCapital(value, true, true);
        const TStructure* city = capital ? capital->GetCity() : nullptr;
        int32_t b1 = 5;
        // The city level counts from 5 up, and 5 also holds when no city is found. Level 8 gives
        // 8, halved to 4 for kind 3, and nothing passes 25.
        if (city) b1 = std::max(5, city->Level);
        if (GetKind() == 3) b1 /= 2;
        base = std::min(b1, 25);
    } else {
        const bool lesser = (GetKind() == 2 || GetKind() == 3) && GetAILevel() > 0;
        const int32_t b2 = std::min(lesser ? 0 : NationalRegions.Count(), 25);
        // Each 20 in stock takes 1 off the region count, but not below half of it. With 20
        // national regions, a stock of 100 gives 20 - 5 = 15; a stock of 400 would give 0, so the
        // half, 10, holds. Computer players of kind 2 or 3 start from 0 instead of their region
        // count.
        base = std::max(b2 - ResourceStock.GetValue(merc) / 20, RoundHalfEven(b2 / 2.0));
    }
    // Coefficient and modifier are both percentages and rounding comes last: coefficient 50, base
    // 15 and modifier 120 give 7.5 * 1.2 = 9.
    return RoundHalfEven(static_cast<double>(d->IntrinsicProdCoeff) * base / 100.0 * modifier /
                         100.0);
}

// How a faction moves forces and supplies: its transport asset unit
// definitions, the stock totals of its regions, rail and river capacity and
// use, the supply iterations they allow, the naval pools, and the
// controlled victory points kept beside them.
#include <algorithm>
#include <cmath>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// Reads the faction's transport unit definitions from one stored text and works out what it can
// move by rail, river and sea. The stock totals, transport use, naval total and victory point
// figures are cached in fields where -1 means not yet computed, so a getter does the work on its
// first call. Stocks give a divisor, and the free capacity divided by it limits the supply
// iterations. Computing the transport use also changes state: it takes move orders away from
// groups that find no capacity left.
constexpr char TransportFieldSep = '|';
constexpr int32_t RailMoveOrder = 20;
constexpr int32_t RiverMoveOrder = 21;

// Field n (1-based) of text 22 when the text has more than `needs` fields;
// -1, logged, otherwise.
int32_t transportAssetField(const TFaction& f, int32_t n, int32_t needs, const char* where) {
    const std::string& text = f.GetText(ftTransportAssets);
    // Three fields are enough for rail, river and supply network, which ask for more than 2; the
    // naval getter asks for more than 3 and fails on such a text.
    if (CountFields(text, TransportFieldSep) > needs)
        return ExtractFieldInt(text, n, TransportFieldSep, false, -1);
    if (where) AddToLog({where}, lsError, loPadFirst, MainChannel);
    AddToLog({"Incomplete informations:", text, "for faction", f.GetName()}, lsError, loPadFirst,
             MainChannel);
    return -1;
}

void assetCost(const TFaction& f, int32_t unitDefUID, int32_t& money, int32_t& warSupply) {
    // Zeroed first, so a missing field (-1) or an unknown definition gives a cost of 0 instead of
    // leaving the caller's old values.
    money = warSupply = 0;
    const TUnitDef* def = unitDefUID >= 0 ? UnitDefs().At(unitDefUID) : nullptr;
    if (!def) return;
    TAssets cost;
    f.GetUnitDefCost(*def, cost);
    money = cost[0];
    warSupply = cost[14];
}

bool transportHasOrder(const TGroup& g, int32_t order) {
    return g.SpecOrders.IndexOf(order) >= 0;
}

void transportCancelOrder(TGroup& g, int32_t order) {
    const int32_t i = g.SpecOrders.IndexOf(order);
    if (i >= 0) g.SpecOrders.Delete(i);
}

}  // namespace

// ---------------------------------------------------------------------------
// Transport asset unit definitions

int32_t TFaction::GetRailAssetUnitUID() const {
    return transportAssetField(*this, 1, 2, nullptr);
}

int32_t TFaction::GetRiverAssetUnitUID() const {
    return transportAssetField(*this, 2, 2, "TFaction.GetRiverAssetUnitUID");
}

int32_t TFaction::GetSupplyNetworkUnitUID() const {
    return transportAssetField(*this, 3, 2, "TFaction.GetSupplyNetworkUnitUID");
}

int32_t TFaction::GetNavalUnitUID() const {
    return transportAssetField(*this, 4, 3, "TFaction.GetNavalUnitUID");
}

void TFaction::SetTransportAssetsUnitDef(int32_t rail, int32_t river, int32_t naval,
                                         int32_t supplyNetwork) {
    const TUnitDef* def = supplyNetwork >= 0 ? UnitDefs().At(supplyNetwork) : nullptr;
    const TModel* first = def ? def->GetFirstModel() : nullptr;
    // A definition of another subtype, or none at all, is only reported; the text is written all
    // the same.
    if (!first || first->SubType != 5)
        AddToLog({"TFaction.SetTransportAssetsUnitDef", "UnitDef must be of supply subtype",
                  supplyNetwork},
                 lsError, loPadFirst, MainChannel);
    // The stored order is rail, river, supply network, naval, which differs from the parameter
    // order. The getters above read fields 1 to 4 by position, so both sides must change together.
    SetText(ftTransportAssets, std::to_string(rail) + TransportFieldSep + std::to_string(river) +
                                   TransportFieldSep + std::to_string(supplyNetwork) +
                                   TransportFieldSep + std::to_string(naval));
}

void TFaction::GetRailAssetCost(int32_t& money, int32_t& warSupply) const {
    assetCost(*this, GetRailAssetUnitUID(), money, warSupply);
}

void TFaction::GetRiverAssetCost(int32_t& money, int32_t& warSupply) const {
    assetCost(*this, GetRiverAssetUnitUID(), money, warSupply);
}

// ---------------------------------------------------------------------------
// Stocks and capacities

namespace {

// Fills all three totals in one pass, so whichever getter runs first also serves the other two.
// The sums run in 64 bits and are cut to the 32-bit range only at the end.
void calcStockTotals(TFaction& f) {
    int64_t supply = 0, ammo = 0, power = 0;
    const TRegionCmns* table = f.Owner ? f.Owner->RegionCmns : nullptr;
    for (int32_t i = 0; table && i < f.Regions.Count(); ++i) {
        const TRegion* rec = f.Regions.Get(i);
        if (!rec || rec->Structures.Count() == 0) continue;
        if (rec->UID < 0 || rec->UID >= table->Count()) continue;
        const TRegionCmn* r = table->Get(rec->UID);
        if (!r || r->BlockState == 2) continue;
        supply += r->SupplyStock;
        ammo += r->AmmoStock;
        power += r->PowerStock;
    }
    f.SupplyStockTotal = Saturate32(supply);
    f.AmmoStockTotal = Saturate32(ammo);
    f.PowerStockTotal = Saturate32(power);
}

}  // namespace

int32_t TFaction::GetSupplyStockTotal() {
    if (SupplyStockTotal == -1) calcStockTotals(*this);
    return SupplyStockTotal;
}

int32_t TFaction::GetAmmoStockTotal() {
    if (AmmoStockTotal == -1) calcStockTotals(*this);
    return AmmoStockTotal;
}

int32_t TFaction::GetPowerStockTotal() {
    if (PowerStockTotal == -1) calcStockTotals(*this);
    return PowerStockTotal;
}

namespace {

int64_t stockSum(TFaction& f) {
    // Widening the first term makes the whole addition 64-bit; three totals near the 32-bit limit
    // would overflow otherwise.
    return int64_t{f.GetSupplyStockTotal()} + f.GetAmmoStockTotal() + f.GetPowerStockTotal();
}

}  // namespace

// Takes the root of the combined stocks, so the divisor grows more slowly than they do. With
// stocks of 10000 the root is 100: rail gives 33, river 20.
int32_t TFaction::GetTransportDivisor(bool rail) {
    const double root = std::sqrt(static_cast<double>(stockSum(*this)));
    return RoundHalfEven(root / (rail ? 3.0 : 5.0));
}

int32_t TFaction::GetRailCapacity() {
    // Here -1 means that rail moves are switched off, not an amount still to be computed.
    return Settings().rulRailMove ? GetRailPool() : -1;
}

int32_t TFaction::GetRiverCapacity() {
    return Settings().rulRiverMove ? GetTransportPool() : -1;
}

int32_t TFaction::GetRailTransportInUse() {
    if (RailInUse == -1) CalcTransportUsage();
    return RailInUse;
}

int32_t TFaction::GetRiverTransportInUse() {
    if (RiverInUse == -1) CalcTransportUsage();
    return RiverInUse;
}

int32_t TFaction::GetFreeRailPool(bool allowNegative) {
    const int32_t free = SaturatingAdd(GetRailCapacity(), -GetRailTransportInUse());
    return allowNegative ? free : std::max(free, 0);
}

int32_t TFaction::GetFreeRiverPool(bool allowNegative) {
    const int32_t free = SaturatingAdd(GetRiverCapacity(), -GetRiverTransportInUse());
    return allowNegative ? free : std::max(free, 0);
}

void TFaction::CalcTransportUsage() {
    RailInUse = 0;
    RiverInUse = 0;
    const int32_t railCapacity = GetRailCapacity();
    const int32_t riverCapacity = GetRiverCapacity();
    auto freePool = [](int32_t capacity, int32_t used) {
        return std::max(SaturatingAdd(capacity, -used), 0);
    };
    // Takes the group's cost into the use, or cancels its order when the
    // cost is unknown or nothing is left.
    auto book = [&](TGroup& g, int32_t order, int32_t cost, int32_t capacity, int32_t& used) {
        // A group is booked whole while anything is left, so use can pass the capacity: with 100
        // capacity and 90 used, a cost of 30 makes 120, and the next group with a cost loses its
        // order. A cost of 0 is accepted even when nothing is left.
        if (cost == -999 || (freePool(capacity, used) <= 0 && cost > 0))
            transportCancelOrder(g, order);
        else
            used = SaturatingAdd(used, cost);
    };
    bool railFull = false;
    for (const auto& g : groups_) {
        if (!railFull && transportHasOrder(*g, RailMoveOrder))
            book(*g, RailMoveOrder, g->GetTransportWeightNoRail(100), railCapacity, RailInUse);
        // The computer player keeps half its rail capacity free. The check
        // only holds while rail moves are on (a capacity of -1 is no half
        // to reach); it ends the rail bookings, while river use is still
        // counted for every group.
        if (!railFull && GetAILevel() > 0 && railCapacity >= 0 && RailInUse >= railCapacity / 2) {
            // A booking that overshoots the half is cut back to it: with capacity 100, 40 used and
            // a cost of 30, the count ends at 50, not 70. Later groups keep their rail orders
            // uncounted.
            RailInUse = railCapacity / 2;
            railFull = true;
        }
        if (transportHasOrder(*g, RiverMoveOrder))
            book(*g, RiverMoveOrder, g->GetTransportWeight(), riverCapacity, RiverInUse);
    }
}

int32_t TFaction::GetRailSupplyIterations() {
    const int32_t n = Settings().supNbIter;
    if (Settings().rulEconomyMode < 2) {
        if (stockSum(*this) == 0) return n;
        // With 100 free and a divisor of 33 this allows 3 iterations. Small stocks can round the
        // divisor down to 0, hence the minimum of 1.
        return std::min(n, GetFreeRailPool(false) / std::max(1, GetTransportDivisor(true)));
    }
    // From economy mode 2 on it is all or nothing: with less than half the capacity free there are
    // no iterations, otherwise the full number.
    return int64_t{GetFreeRailPool(false)} * 2 < GetRailCapacity() ? 0 : n;
}

int32_t TFaction::GetRiverSupplyIterations() {
    const int32_t n = Settings().supNbIter;
    if (Settings().rulRiverFreeTrpstSup || stockSum(*this) == 0) return n;
    return std::min(n, GetFreeRiverPool(false) / std::max(1, GetTransportDivisor(false)));
}

// ---------------------------------------------------------------------------
// Naval pools

int32_t TFaction::GetNavalPoolValue(int32_t index) {
    // Index -1 asks for the sum over all pool regions. The calls below pass indices from 0 up, so
    // they do not come back to this branch.
    if (index == -1) {
        if (NavalPoolTotal == -1) {
            int32_t total = 0;
            for (int32_t i = 0; i < NavalPoolRegions.Count(); ++i)
                total = SaturatingAdd(total, GetNavalPoolValue(i));
            NavalPoolTotal = total;
        }
        return NavalPoolTotal;
    }
    if (index < 0 || index >= NavalPoolRegions.Count()) return 0;
    const int32_t region = NavalPoolRegions.Keys.Items(index);
    TRegion* rec = Regions.Fetch(region, false);
    if (!rec || !RegionDefs().IsLand(region)) return 0;
    int64_t s = 0, commerce = 0;
    for (int32_t i = 0; i < rec->Groups.Count(); ++i) {
        TGroup* g = rec->Groups.Get(i);
        s += g->GetFreeTransportCapacity();
        if (g->GetKind() == 2) commerce += g->GetAttributeValueSum("*CommerceShip*");
    }
    s += commerce / 5;
    if (s <= 0) return Saturate32(s);
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    const int64_t enemy = table ? table->GetEnemyGroupsNb(2, GetUID(), true, 0, region) : 0;
    // The enemy count lowers the value, but a fifth of it remains: 50 against 20 gives 30, against
    // 45 it gives 10 rather than 5.
    return Saturate32(std::max(s / 5, s - enemy));
}

int32_t TFaction::GetNavalPoolGrandArea(int32_t index) const {
    if (NavalPoolRegions.Count() == 0 || index < 0 || index >= NavalPoolRegions.Count()) return -1;
    const TArea* area = Areas().GetGrandAreaOfRegion(NavalPoolRegions.Keys.Items(index));
    return area ? area->UID : -1;
}

// ---------------------------------------------------------------------------
// Controlled victory points

void TFaction::CalcControlledVP() {
    // Both figures are filled together and start at 0, so without a region table they count as
    // computed, with nothing held.
    ControlledVP = 0;
    HeldObjectives = 0;
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return;
    const int32_t n = std::min(table->Count(), RegionDefs().Count());
    for (int32_t uid = 0; uid < n; ++uid) {
        ControlledVP = SaturatingAdd(ControlledVP, table->GetOwnedVP(this, uid));
        if (IsObjective(uid) && table->IsHeldObjective(this, uid, false)) ++HeldObjectives;
    }
}

int32_t TFaction::GetControlledVP() {
    if (ControlledVP == -1) CalcControlledVP();
    return ControlledVP;
}

int32_t TFaction::GetHeldObjectiveCount() {
    if (HeldObjectives == -1) CalcControlledVP();
    return HeldObjectives;
}

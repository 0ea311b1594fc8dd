// The computer player's economy as the faction carries it out: the tax
// rates, what to buy and to sell and in what quantities, the buy requests
// and sell proposals placed and trimmed on the trade areas, the commerce
// ships sent where they open the most trade, and the production structures
// worth building.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

// Trade orders placed a draw at a time, and how many draws a call makes.
constexpr int32_t TradeStep = 5, MaxTradeDraws = 50;
// A need or a surplus is worked off over three turns.
constexpr int32_t NeedDivisor = 3;
// A world price this far below (above) the base price makes buying more
// (less) attractive, selling less (more).
constexpr double CheapBand = 0.55, DearBand = 1.5;
// A naval pool region keeps its lone commerce ships unless this roll (d100)
// is reached.
constexpr int32_t PoolShipMoveRoll = 96;

// Null when no game is running or it has no economy module, so callers test the result before
// using it.
TEcoModule* epMarket() {
    TGameSim* game = GameSim();
    return game ? game->EcoModule.get() : nullptr;
}

void epLog(const TLogValues& values) {
    AddToLog(values, lsInfo, loNone, AIChannel);
}

// Falls back to the number as text when the UID is out of range, so a log line still identifies
// the region.
std::string epRegionName(int32_t regionUID) {
    const TRegionDef* def =
        regionUID >= 0 && regionUID < RegionDefs().Count() ? RegionDefs().Get(regionUID) : nullptr;
    return def ? def->Name : std::to_string(regionUID);
}

std::string epAreaName(int32_t areaUID) {
    const TEcoModule* eco = epMarket();
    const TTradeAreaInfo* t = eco ? eco->GetTradeAreaByUID(areaUID) : nullptr;
    return t ? t->Name : std::string();
}

int32_t epBasePrice(int32_t merchandise) {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    const TMerchandise* def = mercs ? mercs->At(merchandise) : nullptr;
    return def ? def->Price : 0;
}

// Without a market the base price stands in, which keeps a good with a positive base price inside
// the normal price band.
int32_t epWorldPrice(int32_t merchandise) {
    const TEcoModule* eco = epMarket();
    return eco ? eco->GetWorldPrice(merchandise) : epBasePrice(merchandise);
}

// Halves round to the even neighbour: 5 times 0.5 gives 2, and 7 times 0.5 gives 4.
int32_t epTimes(double value, double factor) {
    return RoundHalfEven(value * factor);
}

// Adds in 64 bits and saturates at the end, so many large orders cannot wrap to a negative total.
int32_t epTotalOf(const TEcoResources& list, int32_t merchandise) {
    int64_t sum = 0;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (const TEcoResourceInfos* e = list.Get(i); e->Merchandise == merchandise)
            sum += e->Amount;
    return Saturate32(sum);
}

// The orders of the merchandise drawn one at a time at random, each cut by
// what is left of the quantity or deleted when the quantity covers it.
int32_t epReduceOrders(TEcoResources& list, int32_t merchandise, int32_t quantity, bool sales) {
    // The pointers are collected before anything is deleted. The bag holds positions in this
    // vector, which stay fixed while the list itself shrinks.
    std::vector<TEcoResourceInfos*> orders;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (TEcoResourceInfos* e = list.Get(i); e->Merchandise == merchandise) orders.push_back(e);
    TRandomBag bag;
    for (size_t i = 0; i < orders.size(); ++i) bag.Add(static_cast<int32_t>(i), 1, false);
    const char* kind = sales ? "sell" : "buy";
    const char* why =
        sales ? "as country lacks in this good." : "as country had too much of this good.";
    // With orders of 5 and 8 and a quantity of 10, drawing the 5 first deletes it and leaves 5,
    // which then cuts the 8 to 3. A drawn entry must leave the bag, because its order may no
    // longer exist.
    while (quantity > 0 && bag.Count() > 0) {
        const int32_t k = bag.Draw(true, true);
        if (k < 0 || k >= static_cast<int32_t>(orders.size())) break;
        TEcoResourceInfos* e = orders[static_cast<size_t>(k)];
        const std::string name = MerchandiseName(merchandise);
        // An order exactly equal to the quantity is deleted by the branch below, so no order of
        // zero units remains.
        if (quantity < e->Amount) {
            e->Amount -= quantity;
            epLog({"_HAC_ Reduce Trade", std::string("reducing ") + kind + " transaction of ", name,
                   "in area", epAreaName(e->AreaUID), "down to", e->Amount,
                   sales ? "units sold, as country lacks in this good."
                         : "units bought, as country had too much stock in this good."});
            quantity = 0;
            break;
        }
        quantity -= e->Amount;
        epLog({"_HAC_ Delete Trade", std::string("removing ") + kind + " transaction of ", name,
               "in area", epAreaName(e->AreaUID), why});
        // Earlier deletions have moved the entries, so the order is looked up again by address.
        // The log line above reads the order and has to come before the deletion.
        for (int32_t i = 0; i < list.Count(); ++i)
            if (list.Get(i) == e) {
                list.Delete(i);
                break;
            }
    }
    // What the orders could not absorb: 0 when the whole quantity was taken off, the full quantity
    // when there were no orders.
    return quantity;
}

// How much of a merchandise the input (true) or output side of a
// production site weighs: steel, morale, rare materials, diplomats and
// goods the most, coal, officers and oil less.
int32_t epStrategicWeight(int32_t merchandise) {
    // A negative asset number is skipped, so an asset that is not set cannot match. The heavy
    // group is tested first and wins if a good stands in both.
    const TAssetMercs& m = AssetMercs();
    for (int32_t heavy : {m.SteelAsset, m.MoraleAsset, m.RareAsset, m.DiplomatAsset, m.MfgAsset})
        if (heavy >= 0 && heavy == merchandise) return 2;
    for (int32_t light : {m.CoalAsset, m.OfficerAsset, m.OilAsset})
        if (light >= 0 && light == merchandise) return 1;
    return 0;
}

}  // namespace

// Every tax starts at level 1 and is moved by war, contentment and money; the sums are then held
// to 0 to 3 and turned into rates. Under a threatened war with contentment 20 and money 3, the
// levels sum to 2, 3, 3, 1, 2, 4 and end as 2, 3, 3, 1, 2, 3.
void TFaction::Helper_AlterTaxes(bool log) {
    // Corporate, excise, tariff, census, income, maritime.
    static constexpr std::array<int32_t, 6> codes{taxCorporate, taxExcise, taxTariff,
                                                  taxCensus,    taxIncome, taxMaritime};
    // Parallel to codes, level and every delta list below; all of them must keep the same order.
    static constexpr std::array<const char*, 6> names{"Corporate", "Excise", "Tariff",
                                                      "Census",    "Income", "Maritime"};
    std::array<int32_t, 6> level{1, 1, 1, 1, 1, 1};
    const auto add = [&level](std::array<int32_t, 6> delta) {
        for (size_t i = 0; i < 6; ++i) level[i] += delta[i];
    };
    const int32_t contentment = GetAvgContentment(1);
    const int32_t money = GetResourceLevel(AssetMercs().MoneyAsset);
    // Only one branch applies, so a threatened war replaces the plain war increase and does not
    // add to it.
    if (IsAtWarThreatened())
        add({2, 3, 3, 1, 2, 3});
    else if (IsAtWar() || IsAtPeaceThreatened())
        add({1, 2, 1, 0, 2, 1});
    // Contentment from 41 to 69 changes nothing. The maritime tax is left out of all three
    // adjustments.
    if (contentment >= 70)
        add({1, 1, 1, 1, 1, 0});
    else if (contentment <= 25)
        add({-1, -1, -1, -1, -1, 0});
    else if (contentment <= 40)
        add({-1, 0, 0, -1, 0, 0});
    // Money levels 3 and 4 leave the rates alone.
    if (money <= 1)
        add({2, 2, 2, 1, 2, 2});
    else if (money <= 2)
        add({1, 1, 1, 1, 1, 1});
    else if (money >= 5)
        add({0, 0, 0, -1, -1, 0});
    // Index 2 is the tariff. Set after all the sums, a crisis overrides them and forces the top
    // level.
    if (GetInt(fiCrisisTurn) > 0) level[2] = 3;
    TLogValues line{"Helper_AlterTaxes (_HAF_)", GetName(), "Money level is", money,
                    "(0 = None, 6 = Plentiful)", "Levels:"};
    TLogValues rates{"Percentages:"};
    for (size_t i = 0; i < 6; ++i) {
        // Held to the range only once everything is added. Excise at 1 + 3 - 1 gives 3, whereas a
        // limit after each step would have given 2.
        level[i] = std::clamp(level[i], 0, 3);
        // Each level is worth 33 percent of the tax's maximum: a maximum of 60 at level 2 gives
        // 39.6, rounded to 40. Level 3 therefore reaches 99 percent.
        const int32_t rate =
            RoundHalfEven(static_cast<double>(GetMaxTaxLevel(codes[i])) * level[i] * 33 / 100);
        SetTaxLevel(codes[i], rate);
        line.push_back(names[i]);
        line.push_back(level[i]);
        rates.push_back(names[i]);
        // Read back from the faction, so the log shows the rate actually stored.
        rates.push_back(GetTaxLevel(codes[i]));
    }
    if (!log) return;
    line.insert(line.end(), rates.begin(), rates.end());
    epLog(line);
}

// Fills buy and sell with merchandise and quantity, from the gap between stock and a target set by
// the economic scale, the capital level and the world price. Both lists are emptied first and stay
// empty without a merchandise table. It only plans; no order is placed here.
void TFaction::CalcTradeNeeds(int32_t count, TDoubleList& buy, TDoubleList& sell, bool tradableOnly,
                              bool recompute) {
    buy.Clear();
    sell.Clear();
    const TMerchandises* mercs = GameDB().Merchandises.get();
    if (!mercs) return;
    if (recompute) CalcResourcesLevels(true, false, false);
    const int32_t scale = GetEconomicScale();
    // Read before the loop below lowers the asset levels, so the capital thresholds further down
    // are compared with the level before the margin.
    const int32_t capital = GetResourceLevel(AssetMercs().CapitalAsset);
    const bool computer = GetAILevel() > 0;
    // The assets are planned with a margin: their levels read one lower,
    // two when a computer player is flush with capital.
    for (int32_t i = ResourceLevels.Count() - 1; i >= 0; --i) {
        const TMerchandise* def = mercs->At(ResourceLevels.Keys.Items(i));
        int32_t level = ResourceLevels.Values.Items(i);
        if (!def || !def->IsAsset() || level <= 1) continue;
        // The lowered levels are written to ResourceLevels itself and remain after the call. For a
        // computer player with capital at 5, an asset at 5 drops to 3, and one at 2 stops at 1.
        --level;
        if (computer && capital > 4) level = std::max(1, level - 1);
        ResourceLevels.Values.Put(i, level);
    }
    struct TLevel {
        int32_t Merchandise, Level;
    };
    std::vector<TLevel> levels;
    for (int32_t i = 0; i < ResourceLevels.Count(); ++i) {
        const int32_t m = ResourceLevels.Keys.Items(i);
        const TMerchandise* def = mercs->At(m);
        if (!def || (tradableOnly && !def->CanTrade)) continue;
        levels.push_back({m, ResourceLevels.Values.Items(i)});
    }
    // The three factors are returned values, not thresholds. With a base price of 100, a price of
    // 160 returns dear, 40 returns cheap and 100 returns otherwise.
    const auto bands = [](int32_t m, double cheap, double dear, double otherwise) {
        const double price = epWorldPrice(m), base = epBasePrice(m);
        if (price >= DearBand * base) return dear;
        if (price <= CheapBand * base) return cheap;
        return otherwise;
    };

    // The scarcest goods come first; the stable sort keeps equal levels in their list order, so
    // the same state gives the same plan.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const TLevel& a, const TLevel& b) { return a.Level < b.Level; });
    // count limits the goods examined, not the entries produced: a good that needs nothing still
    // uses up a place.
    for (size_t i = 0; i < levels.size() && static_cast<int32_t>(i) < count; ++i) {
        const int32_t m = levels[i].Merchandise;
        const int32_t stock = GetResource(m);
        // A stockpile level of 40 at scale 150 gives a target of 60. Capital level 3 leaves it as
        // it is, level 4 makes it 75, and the steps for 5 and 6 apply only to a computer player.
        int32_t target = epTimes(static_cast<double>(GetStockpileLevel(m)) * scale, 0.01);
        if (capital <= 2)
            target = epTimes(target, 0.5);
        else if (capital == 4)
            target = epTimes(target, 1.25);
        else if (computer && capital == 5)
            target = epTimes(target, 1.5);
        else if (computer && capital == 6)
            target = epTimes(target, 1.75);
        const double priceFactor = bands(m, 1.25, 0.75, 1.0);
        if (priceFactor != 1.0) target = epTimes(target, priceFactor);
        if (stock > target) continue;
        // Open requests are taken off, so repeated calls do not order the same need twice. With
        // target 94, stock 40 and 5 already requested, the need is 54 / 3 - 5 = 13.
        const int32_t need = RoundHalfEven(static_cast<double>(target - stock) / NeedDivisor) -
                             GetTotalBuyRequests(m);
        if (need > 0) buy.Add(m, need);
    }

    std::stable_sort(levels.begin(), levels.end(),
                     [](const TLevel& a, const TLevel& b) { return a.Level > b.Level; });
    // Goods with no stock are removed before the count applies, so they do not take places from
    // goods that could be sold.
    std::erase_if(levels, [this](const TLevel& l) { return GetResource(l.Merchandise) <= 0; });
    for (size_t i = 0; i < levels.size() && static_cast<int32_t>(i) < count; ++i) {
        const int32_t m = levels[i].Merchandise;
        // A working figure, not the real stock: poor capital inflates it to free more for sale,
        // and capital above 3 shrinks it to hold more back.
        int32_t held = GetResource(m);
        if (capital <= 2)
            held = epTimes(held, 1.5);
        else if (capital > 3)
            held = epTimes(held, 0.75);
        const int32_t reference =
            RoundHalfEven(static_cast<double>(scale) * GetStockpileLevel(m) / 100);
        const int32_t reserve = epTimes(reference, bands(m, 0.75, 1.33, 1.0));
        // From capital level 3 up, the holding must also exceed the reserve by a quarter, so small
        // excesses are kept. With 100 held and a reserve of 60, the bar is 75.
        if (held < reserve || (capital >= 3 && held < 1.25 * reserve)) continue;
        // At capital level 3, 100 held over a reserve of 60 gives 40 / 3, rounded to 13, less what
        // is already proposed for sale.
        const int32_t surplus = RoundHalfEven(static_cast<double>(held - reserve) / NeedDivisor) -
                                GetTotalSellProposals(m);
        if (surplus > 0) sell.Add(m, surplus);
    }
}

int32_t TFaction::GetTotalSellProposals(int32_t merchandise) const {
    return epTotalOf(SellProposals, merchandise);
}

int32_t TFaction::GetTotalBuyRequests(int32_t merchandise) const {
    return epTotalOf(BuyRequests, merchandise);
}

// Lists each trade area that offers the merchandise, largest offer first. Areas the faction cannot
// reach are included with CanTrade 0, so callers must check it. With recompute false the area
// totals have to be current already.
void TFaction::GetTradeAvailabilities(int32_t merchandise, std::vector<TTradeAvail>& rows,
                                      bool recompute) {
    rows.clear();
    TEcoModule* eco = epMarket();
    if (!eco) return;
    if (recompute) eco->CalcTradeAreaTotals();
    for (int32_t i = 0; i < eco->Count(); ++i) {
        const TTradeAreaInfo* t = eco->Get(i);
        if (!t) continue;
        const int32_t offered = t->OfferedTotals.GetValue(merchandise);
        if (offered == 0) continue;
        TTradeAvail row;
        row.Merchandise = merchandise;
        row.TradeArea = t->AreaUID;
        row.CanTrade = t->IsAccessibleBy(*this) ? 1 : 0;
        row.Offered = offered;
        row.SecondAmount = t->RequestedTotals.GetValue(merchandise);
        const TEcoResourceInfos* own =
            row.CanTrade ? FindBuyRequest(t->AreaUID, merchandise) : nullptr;
        // The part of the offer our own request already claims: an offer of 30 against a request
        // of 12 gives 12, and against a request of 50 gives 30.
        row.Usable = own ? std::min(offered, own->Amount) : 0;
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TTradeAvail& a, const TTradeAvail& b) {
        return a.Offered > b.Offered;
    });
}

// Spreads a purchase over the reachable areas in small steps, drawn at random in favour of those
// with the most unclaimed supply. Returns the units placed, which may be fewer than asked.
int32_t TFaction::AddNewTrades(int32_t merchandise, int32_t quantity, bool log) {
    std::vector<TTradeAvail> rows;
    GetTradeAvailabilities(merchandise, rows, false);
    TRandomBag bag;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TTradeAvail& r = rows[i];
        // An offer of 40 with 10 claimed by us and 20 requested in all weighs 40 - 10 - 5 = 25.
        // Competing requests count for a quarter only, so a contested area stays possible.
        const int64_t weight = static_cast<int64_t>(r.Offered) - r.Usable - r.SecondAmount / 4;
        // An area where the faction itself sells this good is left out, so it does not buy and
        // sell the same thing in one place.
        if (weight <= 0 || !r.CanTrade || FindSellProposal(r.TradeArea, merchandise)) continue;
        bag.Add(static_cast<int32_t>(i), static_cast<double>(weight), false);
    }
    const int32_t price = epWorldPrice(merchandise);
    int32_t placed = 0;
    // The draw limit ends the loop even when no area can take more. At 5 units a draw, one call
    // places at most 250.
    for (int32_t draw = 0; draw < MaxTradeDraws && quantity > 0 && bag.Count() > 0; ++draw) {
        const int32_t k = bag.Draw(false, false);
        if (k < 0 || k >= static_cast<int32_t>(rows.size())) break;
        TTradeAvail& r = rows[static_cast<size_t>(k)];
        // A quantity of 12 goes out as 5, 5 and 2. The step also stops at what the area has left
        // to offer.
        const int32_t step = static_cast<int32_t>(
            std::min<int64_t>({TradeStep, quantity, static_cast<int64_t>(r.Offered) - r.Usable}));
        if (step <= 0) continue;
        // A refused order changes no figures but still uses up a draw, so repeated refusals cannot
        // loop forever.
        if (!ChangeResourceBought(r.TradeArea, merchandise, step, price, false)) continue;
        if (log)
            epLog({"AddNewTrades", GetName(), "Added", step, "buy request of",
                   MerchandiseName(merchandise), "in area", epAreaName(r.TradeArea)});
        // Keeps the row up to date, so drawing the same area again sees only the supply that is
        // left.
        r.Usable += step;
        r.SecondAmount = SaturatingAdd(r.SecondAmount, step);
        quantity -= step;
        placed += step;
    }
    // The new requests change the areas' totals, which the next planning step may read without
    // recomputing.
    if (TEcoModule* eco = epMarket()) eco->CalcTradeAreaTotals();
    return placed;
}

// Besides returning the area, this stores the capital and its trade area on the faction. Both the
// result and the stored area are -1 when there is no capital, no definition for its region or no
// trade area.
int32_t TFaction::GetHomeTradeArea() {
    int32_t value = 0;
    const TRegion* capital = FindCapital(value, true, false);
    const TRegionDef* def =
        capital && capital->UID < RegionDefs().Count() ? RegionDefs().Get(capital->UID) : nullptr;
    const auto* area = def ? static_cast<const TTradeAreaInfo*>(def->TradeArea) : nullptr;
    // The capped sale reads the capital's trade area, which the market phase
    // sets later in the turn: the same answer now.
    CurrentCapital = capital ? capital->UID : -1;
    CapitalTradeAreaUID = area ? area->AreaUID : -1;
    return CapitalTradeAreaUID;
}

void TFaction::SellSurplus(int32_t merchandise, int32_t quantity, bool log) {
    const int32_t home = GetHomeTradeArea();
    // A faction without a home trade area has nowhere to place the offer, so nothing is sold.
    if (home == -1 || quantity <= 0) return;
    ChangeResourceSold(home, merchandise, quantity, epWorldPrice(merchandise), true);
    if (log)
        epLog({"Sell surplus", GetName(), "Added", quantity, "sell proposal of",
               MerchandiseName(merchandise), "in area", epAreaName(home)});
    if (TEcoModule* eco = epMarket()) eco->CalcTradeAreaTotals();
}

// Returns the part of the quantity that the open proposals could not cover.
int32_t TFaction::ReduceSellTrades(int32_t merchandise, int32_t quantity) {
    return epReduceOrders(SellProposals, merchandise, quantity, true);
}

int32_t TFaction::ReduceBuyTrades(int32_t merchandise, int32_t quantity) {
    return epReduceOrders(BuyRequests, merchandise, quantity, false);
}

// Picks ships that may leave, ranks the naval pool regions by the trade a ship there would open,
// then sends the first ship to the best region, the second to the next, and so on. Returns how
// many moved.
int32_t TFaction::RedeployCommerceFleets(bool log) {
    // The commerce ships that may leave: one per region where several lie
    // (or lone ones outside a naval pool), each region's ships counted once.
    std::unordered_set<int32_t> usedPools;
    std::vector<TUnit*> candidates;
    for (int32_t g = 0; g < GroupCount(); ++g) {
        TGroup* group = GetGroup(g);
        if (!group || group->GetKind() != 2) continue;
        const int32_t region = group->StartSubSpace;
        if (usedPools.contains(region)) continue;
        const TRegion* record = Regions.Find(region);
        const int32_t ships = record ? record->GetCommerceShipsNb(false) : 0;
        if (ships <= 0) continue;
        // A count above zero means the region record was found, so it can be used without another
        // test.
        const bool pool = record->IsNavalPool();
        // Ships outside a pool and pools with more than two ships qualify without a roll. A pool
        // with one or two needs 96 or more on the d100, about one chance in twenty, and the die is
        // rolled only then.
        if (!pool || ships > 2 || Dice(100) >= PoolShipMoveRoll) {
            for (int32_t u = 0; u < group->Count(); ++u) {
                TUnit* unit = group->Get(u);
                if (!unit || !unit->HasAttribute("*CommerceShip*")) continue;
                candidates.push_back(unit);
                if (log) epLog({unit->Name, epRegionName(region), "will be relocated"});
                // At most one ship is taken from a group, so the rest stay on station.
                break;
            }
        }
        if (pool) usedPools.insert(region);
    }
    if (candidates.empty()) return 0;
    TEcoModule* eco = epMarket();
    if (eco) eco->CalcTradeAreaTotals();
    // Clears the interest left by an earlier call. Regions skipped below keep this 1, so they
    // remain in the ranking near the bottom.
    for (int32_t i = 0; i < NavalPoolRegions.Count(); ++i) NavalPoolRegions.Values.Put(i, 1);
    for (int32_t i = 0; i < NavalPoolRegions.Count(); ++i) {
        const int32_t region = NavalPoolRegions.Keys.Items(i);
        const TRegion* record = Regions.Find(region);
        // A pool that already has commerce ships is not rated, unless it was looked at above and
        // its ship may be moving.
        if (record && record->GetCommerceShipsNb(false) > 0 && !usedPools.contains(region))
            continue;
        const TRegionDef* def =
            region >= 0 && region < RegionDefs().Count() ? RegionDefs().Get(region) : nullptr;
        if (!def) continue;
        int64_t interest = NavalPoolRegions.Values.Items(i);
        for (void* served : def->TradeAreaInfos) {
            auto* t = static_cast<TTradeAreaInfo*>(served);
            // Areas already open to the faction add nothing, since another ship there would gain
            // no new trade.
            if (!t || t->IsAccessibleBy(*this)) continue;
            int64_t open = 0;
            for (int32_t k = 0; k < t->OfferedTotals.Count(); ++k)
                open += t->OfferedTotals.Values.Items(k);
            // Each good's requests are divided by 3 before being taken off, with fractions
            // dropped: offers of 50 against a single request total of 27 leave 41 open.
            for (int32_t k = 0; k < t->RequestedTotals.Count(); ++k)
                open -= t->RequestedTotals.Values.Items(k) / 3;
            // An open trade of 41 gives 20, to which the die adds 1 to 20, so the area is worth 21
            // to 40. A balance of 1 or less gives 0.
            const int32_t r = Saturate32(std::max<int64_t>(1, open) / 2);
            // A die needs a side: half of a single unit of trade adds nothing.
            interest += r;
            if (r >= 1) interest += Dice(r);
        }
        NavalPoolRegions.Values.Put(i, Saturate32(interest));
        if (log)
            epLog({"MTB Redeployment", epRegionName(region),
                   "This MTB is considered for fleet redeploy", "interest",
                   NavalPoolRegions.Values.Items(i)});
    }
    std::vector<std::pair<int32_t, int32_t>> ranked;
    for (int32_t i = 0; i < NavalPoolRegions.Count(); ++i)
        ranked.push_back({NavalPoolRegions.Keys.Items(i), NavalPoolRegions.Values.Items(i)});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // The list is rebuilt in ranked order, so NavalPoolRegions itself stays sorted by interest
    // after the call.
    NavalPoolRegions.Clear();
    for (const auto& [region, interest] : ranked) NavalPoolRegions.Add(region, interest);
    int32_t moved = 0;
    for (size_t k = 0; k < candidates.size() && k < ranked.size(); ++k) {
        TUnit* unit = candidates[k];
        // A failed move uses up its region: the next ship tries the next region, and this one
        // stays where it is.
        if (!RedeployUnitToRegion(*unit, ranked[k].first, 0)) continue;
        ++moved;
        if (log)
            epLog({"Redeploying Commerce Fleet for", GetName(), unit->Name,
                   "Interest:", ranked[k].second});
    }
    return moved;
}

// Rates the structures of the pool by what they consume and produce, drops those that cannot be
// paid for or placed, and returns up to maxCount of them in out as UID and worth, best first.
void TFaction::IdentifyProductionStrucsBuild(int32_t maxCount, TDoubleList& out, bool aiLog,
                                             bool recomputeLevels, const TDoubleList* budget) {
    out.Clear();
    if (recomputeLevels) CalcResourcesLevels(true, false, false);
    struct TWorth {
        const TStrucDef* Def;
        int32_t Value;
    };
    std::vector<TWorth> wanted;
    TDoubleList inputs, outputs;
    for (int32_t i = 0; i < StrucPool.Count(); ++i) {
        const TStrucDef* def = StrucDefs().At(StrucPool.Keys.Items(i));
        if (!def || def->SubKind < 1 || def->SubKind > 3) continue;
        const int32_t available = GetStrucFamilyAvailable(*def, false);
        // Structures with none available are left out before any rating is done.
        if (available <= 0) continue;
        def->GetInputs(inputs);
        def->GetOutputs(outputs);
        // Inputs lower this sum and outputs raise it, both weighted by price. An input of 2 at
        // level 4, weight 1 and price 10 adds 2 * (4 - 1 - 6) * 10 = -60; an output of 1 at level
        // 2, weight 2 and price 30 adds (2 - 6 + 18) * 30 = 420. The total is 361.
        double d = 1;
        for (int32_t k = 0; k < inputs.Count(); ++k) {
            const int32_t m = inputs.Keys.Items(k);
            d += static_cast<double>(inputs.Values.Items(k)) *
                 (GetResourceLevel(m) - epStrategicWeight(m) - 6) * epWorldPrice(m);
        }
        for (int32_t k = 0; k < outputs.Count(); ++k) {
            const int32_t m = outputs.Keys.Items(k);
            d += static_cast<double>(outputs.Values.Items(k)) *
                 (epStrategicWeight(m) - 3 * GetResourceLevel(m) + 18) * epWorldPrice(m);
        }
        // A percentage that grows with the number available: 100 for one, 120 for three, and no
        // more than 290 from twenty upwards.
        const double scarcity = std::min(available, 20) * 10 + 90;
        // Continuing with 361 and three available, 433.2 rounds to 433; a build coefficient of 50
        // then gives 216.5, which ends as a worth of 216.
        const double value =
            static_cast<double>(RoundHalfEven(d * scarcity / 100)) * def->AIBuildCoeff / 100;
        // Limited before the conversion, because a double outside the 32-bit range cannot be
        // turned into an integer reliably.
        const int32_t worth = RoundHalfEven(std::clamp(value, -2147483648.0, 2147483647.0));
        if (worth > 0) wanted.push_back({def, worth});
    }
    // Equal worth is settled by the higher UID, so the order does not depend on the order of the
    // pool.
    std::stable_sort(wanted.begin(), wanted.end(), [](const TWorth& a, const TWorth& b) {
        return a.Value != b.Value ? a.Value > b.Value : a.Def->UID > b.Def->UID;
    });
    TDoubleList regions;
    // Runs from the least worthy up, so erasing an entry does not disturb those still to be
    // checked, and index 0 is still the best one when it is reached.
    for (int32_t i = static_cast<int32_t>(wanted.size()) - 1; i >= 0; --i) {
        const TStrucDef& def = *wanted[static_cast<size_t>(i)].Def;
        TAssets cost;
        GetStrucBuildCost(def, -1, cost, true);
        bool keep = true;
        // The best structure is tested against the faction's stock with 50 in place of 100,
        // whatever the budget. The others must be covered by the budget, and without a budget
        // their cost is not tested.
        if (i > 0 && budget)
            keep = StockCoversAssets(*budget, cost, 100);
        else if (i == 0)
            keep = StockCoversAssets(ResourceStock, cost, 50);
        if (keep) {
            // Regions are ranked only for structures that passed the cost test; one with no region
            // to stand in is dropped.
            RankRegionsForStruc(def, regions);
            keep = regions.Count() > 0;
        }
        if (!keep) wanted.erase(wanted.begin() + i);
    }
    std::string text;
    for (const TWorth& w : wanted)
        text += w.Def->Name + " Worth:" + std::to_string(w.Value) + " // ";
    if (aiLog)
        epLog({"IdentifyProductionStrucsBuild", text});
    else
        AddToLog({"IdentifyProductionStrucsBuild", text}, lsInfo, loNone, MainChannel);
    // The limit comes after the filtering, so rejected structures take no places. The log above
    // still names every survivor, including those beyond maxCount.
    for (size_t i = 0; i < wanted.size() && static_cast<int32_t>(i) < maxCount; ++i)
        out.Add(wanted[i].Def->UID, wanted[i].Value);
}

// The faction's balance forecast, the resource levels the planning reads
// from it, and the small recomputations of sight and of the turn's
// advance.
#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "factions/UBalanceRevision.h"
#include "factions/UFaction.h"
#include "foundation/UAssetRecords.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegion.h"

namespace {

// The adding form that keeps zero and negative pairs.
void addTo(TDoubleList& list, int32_t merc, int32_t amount) {
    // A negative key is dropped here, so a lookup that gives a negative index books nothing
    // instead of creating a stray pair.
    if (merc < 0) return;
    list.SetValue(merc, amount, true, false);
}

// A cost: added to costs, taken from net and from the detail.
void addCostAmount(TDoubleList& costs, TDoubleList& net, TDoubleList* detail, int32_t merc,
                   int32_t amount) {
    // Zero amounts stop here, so a cost of nothing leaves no pair behind, unlike a direct call of
    // addTo.
    if (merc < 0 || amount == 0) return;
    addTo(costs, merc, amount);
    addTo(net, merc, -amount);
    // The detail carries the sign of net, not of costs: a cost of 5 gives 5 in costs, -5 in net
    // and -5 in the detail. Callers pass null when they show the amount as a single figure
    // instead.
    if (detail) addTo(*detail, merc, -amount);
}

// Books a whole cost record field by field. Fields outside CarriedAssetFields are not counted,
// whatever they hold.
void addCostRecord(TDoubleList& costs, TDoubleList& net, TDoubleList* detail, const TAssets& cost) {
    for (int32_t field : CarriedAssetFields)
        addCostAmount(costs, net, detail, AssetMercOfField(field), cost[field]);
}

// The counterpart of addCostAmount, with the same sign in both lists. It takes no detail, so a
// caller that wants a breakdown must write it itself.
void addGain(TDoubleList& gains, TDoubleList& net, int32_t merc, int32_t amount) {
    if (merc < 0 || amount == 0) return;
    addTo(gains, merc, amount);
    addTo(net, merc, amount);
}

int32_t roundPerc(double value) {
    return RoundHalfEven(value);
}

}  // namespace

// Books each source of income or spending twice: in costs or gains, and with its sign in net.
// Standard covers the running economy, requests what has been ordered this turn; the two can be
// combined. BalanceDetails is a by-product shared by all calls, so after a call with other flags
// it describes that call, and a caller that shows the breakdown must read it before the next one.
void TFaction::GetOverallBalance(TDoubleList& costs, TDoubleList& gains, TDoubleList& net,
                                 bool withStocks, bool standard, bool requests, bool prodSites,
                                 bool trades) {
    costs.Clear();
    gains.Clear();
    net.Clear();
    // A faction of kind 3 gets three empty lists. The return comes before BalanceDetails is
    // cleared, so an earlier breakdown stays as it was.
    if (GetKind() == 3) return;
    BalanceDetails.Clear();
    TBalanceDetails& d = BalanceDetails;
    const TAssetMercs& marks = AssetMercs();
    const TSettings& s = Settings();
    // This only logs and the run goes on. With neither kind of cost chosen, net ends up as the
    // bare stocks when withStocks is set, and empty otherwise.
    if (!standard && !requests)
        AddToLog({"TFaction.Get OverallBalance", "At least one type of costs must be used."},
                 lsError, loPadFirst, MainChannel);
    // Names the stage under way, so that the handler at the end can log where an exception came
    // from. Set it before each new stage.
    std::string step;
    try {
        if (standard) {
            step = "GetProdSitesEconomics";
            // This has to be the first source booked: lists 2 and 3 are copied from the whole of
            // costs and gains, so anything added earlier would show up as production of the sites.
            if (prodSites) {
                GetProdSitesEconomics(costs, gains, net, withStocks);
                d.List(2).CopyFrom(costs, true);
                d.List(3).CopyFrom(gains, true);
            }
            step = "GetIntrinsicProds";
            TDoubleList intrinsic;
            GetIntrinsicProds(intrinsic);
            for (int32_t i = 0; i < intrinsic.Count(); ++i) {
                const int32_t m = intrinsic.Keys.Items(i), v = intrinsic.Values.Items(i);
                // The gain skips a zero amount while the detail keeps it, so list 1 can hold pairs
                // that gains does not.
                addGain(gains, net, m, v);
                addTo(d.List(1), m, v);
            }
            step = "Markets usage - goods";
            // Goods used by the two markets leave the faction, so they are costs here. What they
            // earn is worked out in the next stage from the same two usage lists.
            for (int32_t i = 0; i < NationalMarketUsage.Count(); ++i)
                addCostAmount(costs, net, &d.List(6), NationalMarketUsage.Keys.Items(i),
                              NationalMarketUsage.Values.Items(i));
            for (int32_t i = 0; i < ColonialMarketUsage.Count(); ++i)
                addCostAmount(costs, net, &d.List(7), ColonialMarketUsage.Keys.Items(i),
                              ColonialMarketUsage.Values.Items(i));

            step = "Markets usage - money gain";
            const TMerchandises* mercs = GameDB().Merchandises.get();
            const TEcoModule* eco = Game ? Game->EcoModule.get() : nullptr;
            // Sums of sales value by merchandise kind, 0 to 2, for each market. They are 64 bits
            // wide because quantity times price can pass the 32-bit range.
            std::array<int64_t, 3> nat{}, col{};
            auto value = [&](const TDoubleList& usage, std::array<int64_t, 3>& sums) {
                for (int32_t i = 0; i < usage.Count(); ++i) {
                    const int32_t m = usage.Keys.Items(i);
                    const TMerchandise* def = mercs ? mercs->At(m) : nullptr;
                    // The kind is used as an array index below, so anything outside 0 to 2 has to
                    // be skipped.
                    if (!def || def->Kind < 0 || def->Kind > 2) continue;
                    // Without a running game there is no world price, and the price of the
                    // definition is used.
                    const int64_t price = eco ? eco->GetWorldPrice(m) : def->Price;
                    sums[static_cast<size_t>(def->Kind)] +=
                        static_cast<int64_t>(usage.Values.Items(i)) * price;
                }
            };
            value(NationalMarketUsage, nat);
            value(ColonialMarketUsage, col);
            const double total =
                static_cast<double>(nat[0] + nat[1] + nat[2] + col[0] + col[1] + col[2]);
            const int32_t corporate = GetTaxLevel(1), excise = GetTaxLevel(2),
                          tariff = GetTaxLevel(3);
            const int32_t corporateTax = roundPerc(corporate / 100.0 * total);
            // The tariff is a percentage of all sales, cut again by the efficiency as a
            // percentage: sales of 2000 at a tariff of 10 and an efficiency of 50 give 200, then
            // 100.
            const int32_t tariffTax =
                roundPerc(GetTariffEfficiency() * (tariff / 100.0 * total) / 100.0);
            // Excise applies to kind 2 alone, in both markets, and is based on the sales before
            // any other tax.
            const int32_t exciseTax =
                roundPerc(excise / 100.0 * static_cast<double>(nat[2] + col[2]));
            // The order matters below: 0 to 2 are the national kinds, 3 to 5 the colonial ones, so
            // entries 2 and 5 are the ones that bear excise.
            std::array<int64_t, 6> reduced = {nat[0], nat[1], nat[2], col[0], col[1], col[2]};
            // Corporate tax comes off first and excise is then taken from what is left: kind 2
            // sales of 1000 with both rates at 10 go to 900, then to 810.
            for (int64_t& x : reduced) x -= roundPerc(static_cast<double>(corporate) * x / 100.0);
            reduced[2] -= roundPerc(static_cast<double>(excise) * reduced[2] / 100.0);
            reduced[5] -= roundPerc(static_cast<double>(excise) * reduced[5] / 100.0);
            int64_t sales = 0;
            for (int64_t x : reduced) sales += x;
            // What remains of the sales is booked as capital, while the taxes are booked as money
            // further down.
            addGain(gains, net, marks.CapitalAsset, Saturate32(sales));
            for (int32_t k = 0; k < 3; ++k) {
                // Figures 16 to 18 are the national kinds and 20 to 22 the colonial ones; 19 and
                // 23 hold the sums of each market and 24 the sum of both.
                d.Figure(16 + k) = Saturate32(reduced[static_cast<size_t>(k)]);
                d.Figure(20 + k) = Saturate32(reduced[static_cast<size_t>(3 + k)]);
            }
            d.Figure(19) = Saturate32(reduced[0] + reduced[1] + reduced[2]);
            d.Figure(23) = Saturate32(reduced[3] + reduced[4] + reduced[5]);
            d.Figure(24) = Saturate32(sales);
            int32_t census = 0, income = 0, maritime = 0;
            const int32_t frequency = s.popTaxesContFrequency;
            // Population and maritime taxes count only in turns whose number in the year divides
            // by the frequency; in others all three stay 0. A frequency of 0 turns them off, and
            // the test must stay ahead of the division.
            if (Game && frequency != 0 && TurnOfYear(Game->Turn) % frequency == 0) {
                int32_t cn = 0, cc = 0, ic = 0, in = 0;
                GetPopulationTaxes(cn, cc, ic, in);
                census = SaturatingAdd(cn, cc);
                income = SaturatingAdd(ic, in);
                maritime = GetMaritimeTax();
            }
            // The cast on the first term makes the whole sum 64-bit, so it is cut to 32 bits only
            // once, when it is booked.
            const int64_t money = static_cast<int64_t>(corporateTax) + tariffTax + exciseTax +
                                  census + income + maritime;
            addGain(gains, net, marks.MoneyAsset, Saturate32(money));
            // Reads the turn before the current one. Without a game the gain is 0 and nothing is
            // booked.
            const int32_t capitalGain = Game ? History.GetOverTurnsData(1000, Game->Turn - 1) : 0;
            addGain(gains, net, marks.CapitalAsset, capitalGain);
            d.Figure(25) = census;
            d.Figure(26) = income;
            d.Figure(27) = corporateTax;
            d.Figure(28) = exciseTax;
            d.Figure(29) = tariffTax;
            d.Figure(30) = maritime;
            d.Figure(31) = capitalGain;

            step = "Planned trades";
            if (trades) {
                TDoubleList sales, purchases;
                // Without a game the percentages fall back to 100.
                GetPlannedSales(sales, Game ? Game->TransactionSellPercent : 100);
                GetPlannedPurchases(purchases, Game ? Game->TransactionBuyPercent : 100);
                for (int32_t i = 0; i < purchases.Count(); ++i) {
                    const int32_t m = purchases.Keys.Items(i), v = purchases.Values.Items(i);
                    // Added through addTo rather than addGain, so a purchase of 0 still leaves a
                    // pair in gains, net and list 4.
                    addTo(gains, m, v);
                    addTo(net, m, v);
                    addTo(d.List(4), m, v);
                }
                // A sale lowers the costs of what it sells (the capital it
                // brings is a negative cost).
                for (int32_t i = 0; i < sales.Count(); ++i) {
                    const int32_t m = sales.Keys.Items(i), v = sales.Values.Items(i);
                    // Entries carry a sign: 50 puts -50 in costs and 50 in net, and -10 puts 10 in
                    // costs and -10 in net. So costs can hold negative values when trades are
                    // counted. The negation is done in 64 bits because the lowest 32-bit value has
                    // no positive counterpart.
                    addTo(costs, m, Saturate32(-int64_t{v}));
                    addTo(net, m, v);
                    addTo(d.List(5), m, Saturate32(-int64_t{v}));
                }
            }
            step = "Unit upkeep";
            int32_t upMoney = 0, upGoods = 0, upConscripts = 0, upOfficers = 0;
            GetUnitUpkeep(upMoney, upGoods, upConscripts, upOfficers);
            // Upkeep has no detail list, hence the null; figures 36 to 39 show the same amounts
            // with a minus sign.
            addCostAmount(costs, net, nullptr, marks.MoneyAsset, upMoney);
            addCostAmount(costs, net, nullptr, AssetMercOfField(afGoods), upGoods);
            addCostAmount(costs, net, nullptr, marks.ConscriptAsset, upConscripts);
            addCostAmount(costs, net, nullptr, marks.OfficerAsset, upOfficers);
            d.Figure(36) = -upConscripts;
            d.Figure(37) = -upOfficers;
            d.Figure(38) = -upMoney;
            d.Figure(39) = -upGoods;

            step = "Conversion";
            TDoubleList changes;
            ConvertMerchandises(changes, false, false);
            for (int32_t i = 0; i < changes.Count(); ++i) {
                const int32_t m = changes.Keys.Items(i), v = changes.Values.Items(i);
                // A conversion gives signed changes: -8 is a cost of 8 and 8 is a gain of 8, while
                // net and list 12 take the value as it is.
                if (v < 1)
                    addTo(costs, m, std::abs(v));
                else
                    addTo(gains, m, v);
                addTo(net, m, v);
                addTo(d.List(12), m, v);
            }
            step = "Colonial upkeep";
            const int32_t colonial =
                Game && Game->ColonialModule ? Game->ColonialModule->GetColonialCost(this, -1) : 0;
            // Without a game or its colonial module the cost is 0 and is not booked.
            addCostAmount(costs, net, nullptr, marks.MoneyAsset, colonial);
            d.Figure(32) = -colonial;
            step = "Wastage";
            TDoubleList waste;
            GetWastage(waste, false, false, false, false);
            for (int32_t i = 0; i < waste.Count(); ++i)
                addCostAmount(costs, net, &d.List(14), waste.Keys.Items(i), waste.Values.Items(i));
            step = "Capital upkeep";
            const int32_t investment = GetBusinessInvestment();
            addCostAmount(costs, net, nullptr, marks.CapitalAsset, investment);
            d.Figure(35) = -investment;
        }
        // Independent of the standard part, so a call with requests alone gives just the demands
        // of this turn.
        if (requests) {
            step = "Actors & replacements costs";
            std::array<int32_t, 8> requestedBySubtype{};
            TAssets requestedActors;
            GetRequestedActorsCosts(requestedBySubtype, requestedActors);
            addCostRecord(costs, net, &d.List(8), requestedActors);

            step = "Build Requests - Units";
            const TListUnitDefs* unitDefs = GameDB().UnitDefs.get();
            for (int32_t g = 0; g < GroupCount(); ++g) {
                const TGroup* group = GetGroup(g);
                for (int32_t u = 0; u < group->Count(); ++u) {
                    const TUnit* unit = group->Get(u);
                    // Only units still being built are charged here; the others cost upkeep, which
                    // belongs to the standard part.
                    if (!unit->IsBuilding()) continue;
                    const TUnitDef* def = unitDefs ? unitDefs->At(unit->UnitType) : nullptr;
                    if (!def) continue;
                    TAssets cost;
                    GetUnitDefCost(*def, cost);
                    addCostRecord(costs, net, &d.List(9), cost);
                }
            }
            step = "Build Requests - Structures";
            for (int32_t r = 0; r < Regions.Count(); ++r) {
                const TRegion* region = Regions.Get(r);
                const TStructures& list = region->Structures;
                for (int32_t k = 0; k < list.Count(); ++k) {
                    TStructure* st = list.Get(k);
                    if (!st) continue;
                    const TStrucDef* def = st->GetDefinition();
                    // A structure counts only while its building has not started. One already
                    // under way is left out.
                    if (def && st->IsNotStarted()) {
                        TAssets cost;
                        GetStrucBuildCost(*def, region->UID, cost, true);
                        addCostRecord(costs, net, &d.List(10), cost);
                    }
                }
            }
            step = "Upgrade Requests - Structures";
            for (int32_t r = 0; r < Regions.Count(); ++r) {
                const TStructures& list = Regions.Get(r)->Structures;
                for (int32_t k = 0; k < list.Count(); ++k) {
                    TStructure* st = list.Get(k);
                    // Orders 1 and 2 each have their own cost function; any other value means no
                    // upgrade is asked for. When the function reports that it has no cost, the
                    // structure is left out of the balance.
                    if (!st || (st->UpgradeOrder != 1 && st->UpgradeOrder != 2)) continue;
                    TAssets cost;
                    const bool known = st->UpgradeOrder == 1 ? GetUpgradeCost1(*st, cost)
                                                             : GetUpgradeCost2(*st, cost);
                    if (known) addCostRecord(costs, net, &d.List(11), cost);
                }
            }
        }
        // In a standard run withStocks is handed to GetProdSitesEconomics instead, when the sites
        // are counted. This branch serves the runs without the standard part.
        if (withStocks && !standard)
            for (int32_t i = 0; i < ResourceStock.Count(); ++i)
                addTo(net, ResourceStock.Keys.Items(i), ResourceStock.Values.Items(i));
        if (requests) {
            step = "Power usage";
            if (s.rulEconomyMode > 1) {
                // A value below 1 means not yet worked out. A cached value is used as it stands,
                // so code that changes the power usage must reset it or the forecast keeps the old
                // amount.
                if (CachedPowerUsage < 1) CachedPowerUsage = GetAllPowerUsage();
                const bool coal = s.rulPowerUsageIsCoal;
                addCostAmount(costs, net, nullptr, coal ? marks.CoalAsset : marks.OilAsset,
                              CachedPowerUsage);
                // Just one of the two figures is written, following the fuel the settings choose:
                // 33 for coal, 34 for oil.
                d.Figure(coal ? 33 : 34) = -CachedPowerUsage;
            }
            step = "Active boosts";
            addCostRecord(costs, net, &d.List(13), GetActiveBoostCost());
            step = "Region decisions";
            TDoubleList decisions;
            GetRgnDecisionCostsThisTurn(decisions);
            for (int32_t i = 0; i < decisions.Count(); ++i)
                addCostAmount(costs, net, &d.List(15), decisions.Keys.Items(i),
                              decisions.Values.Items(i));
        }
    } catch (const std::exception& e) {
        // The exception ends here and the caller is not told. What was booked before it stays in
        // the lists, so after this log entry the balance covers only the stages up to the one
        // named.
        AddToLog({"TFaction.Get OverallBalance", "Exception caught:", e.what(), "LogStep:", step},
                 lsError, loPadFirst, MainChannel);
    }
}

// The projected balance a request is weighed against: the stocks less what
// the faction has already asked for this turn.
void TFaction::UpdateOverallBalance() {
    // Costs and gains are thrown away; only net is kept. With a stock of 100 and requests for 30
    // the projected balance is 70. The call also refills BalanceDetails, leaving only the sections
    // of the requests in it.
    TDoubleList costs, gains;
    GetOverallBalance(costs, gains, ProjectedBalance, true, false, true, false, false);
    // Raised after the balance is filled, so that whoever sees the new number also finds the new
    // values.
    RaiseProjectedBalanceRevision();
}

// Rates how well supplied the faction is in each merchandise, by setting the stock plus one turn's
// forecast against an expected amount. The flag stockpile chooses which reference that amount
// comes from, the stockpile level or the maintain level.
void TFaction::CalcResourcesLevels(bool stockpile, bool mainLog, bool aiLog) {
    ResourceLevels.Clear();
    TDoubleList costs, gains, net;
    // Planned trades are left out, and net is not used below: the balance is taken from gains and
    // costs, and the stock is added separately.
    GetOverallBalance(costs, gains, net, false, true, true, true, false);
    const int32_t scale = GetEconomicScale();
    const bool atWar = IsAtWar(), warThreat = IsAtWarThreatened(),
               peaceThreat = IsAtPeaceThreatened();
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    if (mainLog || aiLog) {
        const TLogValues head{
            "Resources Levels", GetName(),         "EcoBase",      scale,
            "AtWar:",           yesNo(atWar),      "AtWarThreat:", yesNo(warThreat),
            "At PeaceThreat:",  yesNo(peaceThreat)};
        if (mainLog) AddToLog(head, lsInfo, loNone, MainChannel);
        if (aiLog) AddToLog(head, lsInfo, loNone, AIChannel);
    }
    const TMerchandises* mercs = GameDB().Merchandises.get();
    // The levels were cleared above, so without a merchandise table the list stays empty.
    if (!mercs) return;
    for (int32_t m = 0; m < mercs->Count(); ++m) {
        const TMerchandise* def = mercs->At(m);
        const int32_t c = std::abs(costs.GetValue(m));
        const int32_t g = std::abs(gains.GetValue(m));
        const int32_t stock = GetResource(m);
        const int64_t balance = static_cast<int64_t>(g) - c;
        const int32_t reference = stockpile ? GetStockpileLevel(m) : GetMaintainLevel(m);
        // The reference is scaled by the size of the economy as a percentage: 40 at a scale of 250
        // gives 100.
        const int32_t expected = RoundHalfEven(static_cast<double>(reference) * scale / 100.0);
        const bool asset = plat::asciiUpper(def->Attributes).find("ASSET") != std::string::npos;
        int32_t level = 0;
        // Goods that nothing consumes and that are no asset are rated without looking at the
        // stock. With no contentment effect they get a fixed 4. A negative contentment matches
        // neither this case nor the next and goes on to the stock tests.
        if (c == 0 && !asset && def->Contentment == 0) {
            level = 4;
        } else if (c == 0 && !asset && def->Contentment > 0) {
            // The more a good matters for contentment, the scarcer it is rated: 1 to 3 gives level
            // 3, 4 to 6 gives 2, and 7 or more gives 1.
            level = def->Contentment <= 3 ? 3 : def->Contentment <= 6 ? 2 : 1;
        } else if (stock + balance <= 0) {
            // The forecast uses up the whole stock, so there is no ratio to work out.
            level = 1;
        } else {
            level = GetRatioLevel(static_cast<double>(stock + balance), expected);
            // A balance that is large against the stock moves the level one step in its direction,
            // within 1 and 6. With a stock of 100 the limit is 33: a balance of -32 changes
            // nothing, -33 lowers the level by one and 33 raises it by one.
            if (!(static_cast<int64_t>(stock) * 33 / 100 > std::llabs(balance)))
                level = balance < 0 ? std::max(1, level - 1) : std::min(6, level + 1);
        }
        if (asset && def->MilitaryUsage >= 40)
            for (bool threat : {atWar, warThreat, peaceThreat})
                if (threat && level > 1) --level;
        ResourceLevels.Add(m, level);
        // Indexed by level, from 0 to 6. A new level needs a name here and a wider clamp below.
        static constexpr const char* names[] = {
            "strAvailNone", "strAvailVeryLow",  "strAvailLow",      "strAvailAverage",
            "strAvailHigh", "strAvailVeryHigh", "strAvailPlentyful"};
        const TLogValues line{def->Name, "Availability", Localize(names[std::clamp(level, 0, 6)]),
                              "Stock",   stock,          "Expected",
                              expected,  "Balance",      Saturate32(balance)};
        if (mainLog) AddToLog(line, lsInfo, loNone, MainChannel);
        // The AI log leaves out goods with neither a stock nor an expected amount; the main log
        // shows every one.
        if (aiLog && (stock > 0 || expected > 0)) AddToLog(line, lsInfo, loNone, AIChannel);
    }
}

void TFaction::AdjustFoWAbilities(const TTheaterCommanders* commanders) {
    // The fog-of-war abilities are the detection modifiers each theater's
    // commander gives.
    CalcTheaterIntelMods(commanders);
}

void TFaction::ResetTurnMarkers() {
    // The one-turn modifiers last the turn they were given for: the text
    // and the forced-march entry read from it go.
    ClearOneTurnMods();
}

namespace {
// A type of its own, so that the count is not shared with another user of plat::Global that also
// stores a plain integer.
struct TBalanceRevisionCount {
    uint64_t Value = 0;
};
}  // namespace

// Lets a reader keep the number beside a result drawn from a projected balance and work it out
// again once the number differs. There is one count for all factions, so an update of one faction
// also makes results kept for the others look old.
uint64_t ProjectedBalanceRevision() {
    return plat::Global<TBalanceRevisionCount>().Value;
}

// Code that changes ProjectedBalance outside UpdateOverallBalance has to call this afterwards, or
// readers comparing the number will keep their old results.
void RaiseProjectedBalanceRevision() {
    ++plat::Global<TBalanceRevisionCount>().Value;
}

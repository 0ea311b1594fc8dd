// The national and colonial markets: each faction's population buys what
// the faction releases of its stocks; the sales are valued at world
// prices, taxed into money and paid into the capital stock, and the goods
// leave the stock.
#include <algorithm>

#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

// What a market's sales bring: the taxes into money, the rest into capital.
struct TMarketSale {
    // 64-bit fields let the sums in sell and the later additions run past the 32-bit range.
    // Narrowing happens only where a figure is stored or reported.
    int64_t MarketTax = 0, Tariff = 0, LuxuryTax = 0, Income = 0, Capital = 0, Quantity = 0;
};

// The rate is in percent, so 20 on a value of 1250 gives 250. The product is computed in floating
// point, then rounded and clamped to 32 bits.
int32_t percentOf(int32_t rate, int64_t value) {
    return Saturate32(RoundHalfEven(static_cast<double>(rate) / 100 * static_cast<double>(value)));
}

// Orders the faction cannot deliver are cut to its stock, or dropped.
void restrain(TFaction& f, TDoubleList& orders) {
    // Runs from the end, because deleting an entry would shift the ones after it and a forward
    // loop would skip some.
    for (int32_t i = orders.Count() - 1; i >= 0; --i) {
        const int32_t m = orders.Keys.Items(i);
        if (!f.ResourceStock.ContainsKey(m)) {
            orders.Delete(i);
            continue;
        }
        // With 30 in stock, an order for 50 becomes 30 and an order for 20 stays; with an empty
        // stock the order for 50 is deleted.
        const int32_t stock = f.ResourceStock.GetValue(m);
        if (orders.Values.Items(i) <= stock) continue;
        if (stock < 1)
            orders.Delete(i);
        else
            orders.Values.Put(i, stock);
    }
}

// Taxes on the gross value; the luxury tax again on what the market tax
// leaves, for the capital.
TMarketSale sell(TFaction& f, const std::array<int32_t, 3>& value, TDoubleList& orders) {
    // Worked example: three values of 100, market tax 10, luxury tax 20, tariff 10 at efficiency
    // 50. MarketTax is 30, Tariff 15 and LuxuryTax 20, so Income is 65. Capital is 90 + 90 + 72 =
    // 252, the 72 being 90 less 20 percent.
    TMarketSale sale;
    const int32_t market = f.GetTaxLevel(taxCorporate), luxury = f.GetTaxLevel(taxExcise),
                  tariff = f.GetTaxLevel(taxTariff);
    const int64_t total = int64_t{value[0]} + value[1] + value[2];
    sale.MarketTax = percentOf(market, total);
    sale.Tariff = Saturate32(RoundHalfEven(static_cast<double>(f.GetTariffEfficiency()) *
                                           (tariff / 100.0 * static_cast<double>(total)) / 100));
    sale.LuxuryTax = percentOf(luxury, value[2]);
    sale.Income = sale.MarketTax + sale.Tariff + sale.LuxuryTax;
    auto net = [&](int64_t v, int32_t rate) {
        return v - RoundHalfEven(static_cast<double>(rate) * static_cast<double>(v) / 100);
    };
    sale.Capital =
        net(value[0], market) + net(value[1], market) + net(net(value[2], market), luxury);
    // Takes the full ordered amounts from the stock, so restrain must have run on the same list
    // first. The orders themselves stay in the list.
    for (int32_t i = 0; i < orders.Count(); ++i) {
        sale.Quantity += orders.Values.Items(i);
        f.ChangeResource(orders.Keys.Items(i), -orders.Values.Items(i));
    }
    return sale;
}

}  // namespace

bool THost::CheckNational_Colonial_Markets() {
    std::string label = "Init";
    // The lambda shares label by reference and renames it before each step, so it names the
    // faction and step in progress if something fails.
    return HostPhaseGuard("THost.CheckNational_Colonial_Markets", label, [&]() {
        const TSettings& s = Settings();
        // Leaves before the profiler starts, so its start and stop stay paired. A turn without
        // these modes counts as a success.
        if (s.rulEconomyMode != 2 || s.rulCommerceMode != 2 || s.rulSocialMode != 2 || !Game ||
            !Game->Factions)
            return true;
        ProfilerStart(psEconomyPhase);
        HostLog({"Starting CheckNational_Colonial_Markets"}, false, 0);
        TFactions& factions = *Game->Factions;
        const int32_t turn = Game->Turn;
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            // Factions of this kind get no purchases, no sales and no history entries.
            if (f->GetKind() == 3) continue;
            const std::string head = std::to_string(f->GetUID()) + " " + f->GetName();
            label = head + " Pop Needs";
            f->CalcPopConsumption();
            label = head + " Pop Buy";
            f->CalcPopBuyAllMarkets(1);

            label = head + " Restraints - National";
            restrain(*f, f->NationalMarketUsage);
            label = head + " Sells - National";
            std::array<int32_t, 3> content{}, value{};
            f->GetNationalMarketValues(content, value);
            // The bonus is in hundredths: 250 changes contentment by that raw figure and appears
            // as 2.50 in the market event.
            const int32_t bonus = Saturate32(int64_t{content[0]} + content[1] + content[2]);
            f->ChangeContentment(bonus, true);
            TMarketSale sale = sell(*f, value, f->NationalMarketUsage);
            TFaction* investor = nullptr;
            const int32_t foreign = f->GetForeignOwnedProduction(investor);
            const int32_t investTax = percentOf(f->GetTaxLevel(taxCorporate), foreign);
            // Added after sell, so this tax reaches the money, the reported total and the history,
            // but not MarketTax. The reported total can therefore exceed the three taxes listed
            // beside it.
            sale.Income += investTax;
            if (investTax > 0) {
                const std::string tax = std::to_string(investTax);
                // A tax of 9 or less never harms relations; above that, a higher corporate rate
                // makes it likelier. Otherwise the investor is merely named in a plain event.
                // Without an investor there is no event, yet the tax is still collected.
                if (investTax > 9 && investor && Dice(100) <= f->GetTaxLevel(taxCorporate)) {
                    investor->AlterRelationshipWithFaction(f, -1, true);
                    f->Events.MakeTextEventForAll(factions, "strTaxOnForeignInvestmentBad", -1, 6,
                                                  investor->GetName(), f->GetName(), tax, "");
                } else if (investor) {
                    f->Events.MakeTextEvent("strTaxOnForeignInvestmentNorm", -1, 6, tax,
                                            investor->GetName(), "", "");
                }
            }
            // The sum is formed in 64 bits and then clamped, so a very rich faction stays at the
            // limit instead of wrapping around.
            f->SetMoney(Saturate32(int64_t{f->GetMoney()} + sale.Income));
            f->SetCapital(Saturate32(int64_t{f->GetCapital()} + sale.Capital));
            if (sale.Quantity > 0) {
                f->Events.MakeNationalMarketEvent(Saturate32(sale.Capital), 0,
                                                  Saturate32(sale.Quantity),
                                                  plat::formatFixed(bonus / 100.0, 2));
                f->Events.MakeTextEvent("strNationalMarketTaxesResult", -1, 6,
                                        std::to_string(sale.MarketTax),
                                        std::to_string(sale.LuxuryTax), std::to_string(sale.Tariff),
                                        std::to_string(sale.Income));
            }
            label = head + " History - National";
            // Written even when nothing was sold, so the turn still gets its entry.
            f->History.SetOverTurnsData(1010, turn, false, Saturate32(sale.Capital));
            f->History.SetOverTurnsData(1011, turn, false, Saturate32(sale.Income));
            f->History.SetOverTurnsData(1012, turn, false, Saturate32(sale.Quantity));
            f->History.SetOverTurnsData(1013, turn, false, bonus);

            label = head + " Restraints - Colonial";
            // Must follow the national sale, which has first claim on the goods. From a stock of
            // 100, national orders of 80 leave 20, and a colonial order for 50 is cut to that.
            restrain(*f, f->ColonialMarketUsage);
            label = head + " Sells - Colonial";
            f->GetColonialMarketValues(value);
            // Replaces the whole national result, so the foreign investment tax is not paid a
            // second time. Colonial sales bring no contentment.
            sale = sell(*f, value, f->ColonialMarketUsage);
            f->SetMoney(Saturate32(int64_t{f->GetMoney()} + sale.Income));
            f->SetCapital(Saturate32(int64_t{f->GetCapital()} + sale.Capital));
            if (sale.Quantity > 0) {
                f->Events.MakeColonialMarketEvent(Saturate32(sale.Capital), 0,
                                                  Saturate32(sale.Quantity));
                f->Events.MakeTextEvent("strColonialMarketTaxesResult", -1, 6,
                                        std::to_string(sale.MarketTax),
                                        std::to_string(sale.LuxuryTax), std::to_string(sale.Tariff),
                                        std::to_string(sale.Income));
            }
            label = head + " History - Colonial";
            f->History.SetOverTurnsData(1014, turn, false, Saturate32(sale.Capital));
            f->History.SetOverTurnsData(1015, turn, false, Saturate32(sale.Income));
            f->History.SetOverTurnsData(1016, turn, false, Saturate32(sale.Quantity));
        }
        ProcessMessages();
        const int64_t ms = RoundHalfEven(ProfilerStop(psEconomyPhase, "", false) / 1000.0);
        HostLog({"Ended CheckNational_Colonial_Markets", ms, "ms"}, false, 0);
        return true;
    });
}

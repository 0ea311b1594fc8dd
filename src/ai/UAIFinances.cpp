// The computer player's finances and commerce under the advanced economy:
// the faction sets its taxes, then trims its old purchases, buys what it
// lacks within the civilian capital budget, sells its surplus from home,
// redeploys its commerce ships and sets how much of each merchandise its
// people buy on the markets.
#include <algorithm>
#include <cstdint>

#include "ai/UAIEngine.h"
#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"

namespace {

// Old purchases are dropped by this chance (d100 at or below) each turn, so
// that the trade keeps moving between the areas.
constexpr int32_t DynamismChance = 10;
// How many merchandises of the lowest availability the needs look at.
constexpr int32_t NeedsExamined = 24;
// A minor sells a surplus only above this amount.
constexpr int32_t MinorSurplusFloor = 5;

// The advanced economy, not a tribe; a major every turn, the others on
// their turn of four.
bool economyPhaseDue(const TFaction& faction, const char* phase) {
    if (Settings().rulEconomyMode < 2 || faction.GetKind() == 3) return false;
    return faction.GetKind() == 0 || IsScheduledTurn(faction, 4, phase);
}

// Each amount (from the last) first cut from the faction's own opposite
// orders: what is left stays, an entry absorbed whole goes.
template <class Reduce>
void absorbByOrders(TDoubleList& amounts, Reduce reduce) {
    for (int32_t i = amounts.Count() - 1; i >= 0; --i) {
        const int32_t left = reduce(amounts.Keys.Items(i), amounts.Values.Items(i));
        if (left == 0)
            amounts.Delete(i);
        else
            amounts.Values.Put(i, left);
    }
}

}  // namespace

void TAIEngine::LogPhaseEnd(const std::string& phase, int64_t started) const {
    AILog({"Ended " + phase, ElapsedMs(started), "ms"});
}

int32_t TAIEngine::AffordableAmount(int32_t amount, int32_t budget, int32_t price) {
    if (amount <= 0) return 0;
    if (price <= 0) return amount;
    return static_cast<int32_t>(std::min<int64_t>(amount, std::max<int64_t>(0, budget) / price));
}

int32_t TAIEngine::MarketBuyPercentage(int32_t capitalLevel, int32_t level) {
    int32_t base = 20;
    if (capitalLevel == 3)
        base = 5;
    else if (capitalLevel == 4)
        base = 0;
    else if (capitalLevel == 5 || capitalLevel == 6)
        base = -5;
    const int32_t addition = level >= 2 && level <= 6 ? 10 + 15 * (level - 1) : 10;
    return base + addition;
}

void TAIEngine::BuyNeeds(TFaction& faction, const TDoubleList& needs) {
    // Only the capital budget limits the purchases, whatever is bought.
    const TEcoModule* eco = GameSim ? GameSim->EcoModule.get() : nullptr;
    const int32_t capital = AssetMercs().CapitalAsset;
    for (int32_t i = 0; i < needs.Count(); ++i) {
        const int32_t m = needs.Keys.Items(i);
        const int32_t price = eco ? eco->GetWorldPrice(m) : 0;
        const int32_t budget = CivSpend.GetValue(capital);
        if (budget <= 0) break;
        const int32_t amount = AffordableAmount(needs.Values.Items(i), budget, price);
        if (amount <= 0) continue;
        AILog({"_HAC_ Want to Buy", amount, MerchandiseName(m)});
        const int32_t bought = faction.AddNewTrades(m, amount, true);
        if (price <= 0 || bought <= 0) continue;
        const int64_t left = static_cast<int64_t>(budget) - static_cast<int64_t>(bought) * price;
        CivSpend.SetValue(capital, Saturate32(left), false, true);
    }
}

bool TAIEngine::HandleAdvancedFinances(TFaction& faction) {
    if (!economyPhaseDue(faction, "HandleAdvancedFinances")) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering HandleAdvancedFinances (_HAF_)"});
    int step = 0;
    const bool done = Guarded("TAIEngine.HandleAdvancedFinances", step, false, [&] {
        faction.Helper_AlterTaxes(true);
        return true;
    });
    LogPhaseEnd("HandleAdvancedFinances", started);
    return done;
}

bool TAIEngine::HandleAdvancedCommerce(TFaction& faction) {
    if (!economyPhaseDue(faction, "HandleAdvancedCommerce")) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering HandleAdvancedCommerce (_HAC_)"});
    int step = 0;
    const bool done = Guarded("TAIEngine.HandleAdvancedCommerce", step, false, [&] {
        TEcoModule* eco = GameSim ? GameSim->EcoModule.get() : nullptr;
        for (int32_t i = faction.BuyRequests.Count() - 1; i >= 0; --i) {
            if (Dice(100) > DynamismChance) continue;
            const TEcoResourceInfos* e = faction.BuyRequests.Get(i);
            const TTradeAreaInfo* area = eco ? eco->GetTradeAreaByUID(e->AreaUID) : nullptr;
            AILog({"_HAC_", "Deleting for dynamism", MerchandiseName(e->Merchandise), "in",
                   area ? area->Name : std::string(), "Amount", e->Amount});
            faction.BuyRequests.Delete(i);
        }
        step = 10;
        if (eco) eco->CalcTradeAreaTotals();
        TDoubleList needs, surplus;
        faction.CalcTradeNeeds(NeedsExamined, needs, surplus, true, false);
        AILog({"_HAC_ Identify Resources Need", faction.GetName(), needs.Count(),
               "resources are needed", surplus.Count(), "resources in surplus."});
        // What the faction itself offers of a merchandise it lacks goes
        // first.
        absorbByOrders(
            needs, [&](int32_t m, int32_t amount) { return faction.ReduceSellTrades(m, amount); });
        step = 20;
        BuyNeeds(faction, needs);
        step = 30;
        absorbByOrders(
            surplus, [&](int32_t m, int32_t amount) { return faction.ReduceBuyTrades(m, amount); });
        if (faction.GetHomeTradeArea() != -1)
            for (int32_t i = surplus.Count() - 1; i >= 0; --i)
                if (surplus.Values.Items(i) > MinorSurplusFloor || faction.GetKind() == 0)
                    faction.SellSurplus(surplus.Keys.Items(i), surplus.Values.Items(i), true);
        step = 40;
        faction.RedeployCommerceFleets(true);
        step = 50;
        // The table reaches 105, but an order file holds percentages and
        // its check refuses more than 100 (a release reads 80 at most).
        const int32_t capital = AssetMercs().CapitalAsset;
        const TMerchandises* mercs = GameDB().Merchandises.get();
        const int32_t capitalLevel = faction.GetResourceLevel(capital);
        for (int32_t m = 0; mercs && m < mercs->Count(); ++m)
            faction.MarketReleasePercs.SetValue(
                m, std::min(100, MarketBuyPercentage(capitalLevel, faction.GetResourceLevel(m))),
                false, false);
        return true;
    });
    LogPhaseEnd("HandleAdvancedCommerce", started);
    return done;
}

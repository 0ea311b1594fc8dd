// The faction's standing trade orders on the world market: their
// validation against what it can deliver and reach, and the rating a
// seller gives each buyer.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "world/UArea.h"

namespace {

// Null without a game or economy module. The callers then treat trade areas as unknown, leave
// standing prices unrefreshed and price new orders at 0.
TEcoModule* worldMarket() {
    TGameSim* game = GameSim();
    return game ? game->EcoModule.get() : nullptr;
}

}  // namespace

// Reads only the merchandise and the area of the proposal, not its amount. With 30 produced and 50
// in stock, the capital's trade area can deliver 80 between turns and 30 while the host runs; any
// other area has its production alone. The sum is held in 64 bits and cut to the 32-bit range at
// the end.
int32_t TFaction::GetDeliverable(const TEcoResourceInfos& proposal) const {
    int64_t amount = GetProductionInArea(proposal.Merchandise, proposal.AreaUID);
    // Outside a hosted turn the stock has not joined the production yet.
    const TGameSim* game = GameSim();
    if (!(game && game->HostRunning) && IsCapitalTradeArea(proposal.AreaUID))
        amount += GetResource(proposal.Merchandise);
    return Saturate32(amount);
}

void TFaction::GetSellProposals(TEcoResources& list, int32_t areaUID, bool validate, bool clear) {
    if (clear) list.Clear();
    // Runs backwards because validation may delete the current entry, so the copies reach the list
    // in reverse order.
    for (int32_t i = SellProposals.Count() - 1; i >= 0; --i) {
        TEcoResourceInfos* p = SellProposals.Get(i);
        if (p->AreaUID != areaUID) continue;
        if (validate) {
            // Validation changes the standing proposal itself, not just the copy: an amount cut
            // here stays cut, and a proposal with nothing to deliver is gone for good.
            p->Amount = std::min(p->Amount, GetDeliverable(*p));
            if (p->Amount <= 0) {
                SellProposals.Delete(i);
                continue;
            }
        }
        auto copy = std::make_unique<TEcoResourceInfos>();
        copy->Assign(*p);
        list.Add(std::move(copy));
    }
}

void TFaction::DropInaccessibleBuyRequests() {
    const TEcoModule* eco = worldMarket();
    for (int32_t i = BuyRequests.Count() - 1; i >= 0; --i) {
        const TTradeAreaInfo* t =
            eco ? eco->GetTradeAreaByUID(BuyRequests.Get(i)->AreaUID) : nullptr;
        // Without a market every area is unknown, and all requests are dropped.
        if (!t || !t->IsAccessibleBy(*this)) BuyRequests.Delete(i);
    }
}

// Sales are settled first, then the area totals are recalculated, and only then are the purchases
// measured against them, so the order of the two loops must stay. Each flag switches on one part,
// but the check of requests against the offered totals always runs.
void TFaction::ValidateTrades(bool cap, bool refreshPrices, bool countdown) {
    TEcoModule* eco = worldMarket();
    // Without a capital all orders go silently: the requests are cleared before the loop that
    // would raise events for them.
    if (CurrentCapital == -1) {
        SellProposals.Clear();
        BuyRequests.Clear();
    }
    for (int32_t i = SellProposals.Count() - 1; i >= 0; --i) {
        TEcoResourceInfos* p = SellProposals.Get(i);
        if (refreshPrices && eco) p->Value = eco->GetWorldPrice(p->Merchandise);
        if (cap) {
            int64_t most = GetProductionInArea(p->Merchandise, p->AreaUID);
            if (IsCapitalTradeArea(p->AreaUID)) most += GetResource(p->Merchandise);
            p->Amount = Saturate32(std::min<int64_t>(p->Amount, most));
            if (p->Amount <= 0) {
                SellProposals.Delete(i);
                continue;
            }
        }
        // The counter moves only when countdown is set. An order with 2 turns left stays with 1,
        // and one with 1 left is deleted.
        if (countdown && --p->TurnsLeft <= 0) SellProposals.Delete(i);
    }
    if (eco) eco->CalcTradeAreaTotals();
    for (int32_t i = BuyRequests.Count() - 1; i >= 0; --i) {
        TEcoResourceInfos* r = BuyRequests.Get(i);
        if (refreshPrices && eco) r->Value = eco->GetWorldPrice(r->Merchandise);
        // An expired request leaves before the supply check, so it raises no event about missing
        // goods.
        if (countdown && --r->TurnsLeft <= 0) {
            BuyRequests.Delete(i);
            continue;
        }
        const TTradeAreaInfo* t = eco ? eco->GetTradeAreaByUID(r->AreaUID) : nullptr;
        const int32_t offered = t ? t->OfferedTotals.GetValue(r->Merchandise) : 0;
        // With 40 offered, a request for 60 raises the lowering event and drops to 40; with 0
        // offered it raises the abort event and is deleted below. An unknown area counts as
        // offering 0, and its event carries region -1 and an empty name. Each request is measured
        // against the area's full total, not against what earlier requests left.
        if (offered < r->Amount) {
            const int32_t region = t && t->Area && t->Area->Count() > 0 ? t->Area->Items(0) : -1;
            const std::string area = t ? t->Name : std::string();
            if (offered <= 0)
                Events.MakeTextEvent("strAbortBuyRequest", region, 6,
                                     MerchandiseName(r->Merchandise), area, "", "");
            else
                Events.MakeTextEvent("strLowerBuyRequest", region, 6,
                                     MerchandiseName(r->Merchandise), area, std::to_string(offered),
                                     "");
            r->Amount = std::min(r->Amount, offered);
        }
        if (r->Amount <= 0) BuyRequests.Delete(i);
    }
}

void TFaction::CalcBuyerPriorities(TEcoResources& requests, const TTradeAreaInfo& area,
                                   std::map<const TFaction*, int32_t>& shipCache) {
    for (int32_t i = 0; i < requests.Count(); ++i) {
        TEcoResourceInfos* e = requests.Get(i);
        // Entries without a faction keep the priority they had.
        if (e->Faction) e->Priority = GetBuyerPriority(*e, area, shipCache);
    }
}

// Called on the seller, with the buyer taken from the request. The cache is keyed by buyer alone
// although ship counts depend on the area, so one cache must serve a single trade area only.
int32_t TFaction::GetBuyerPriority(const TEcoResourceInfos& request, const TTradeAreaInfo& area,
                                   std::map<const TFaction*, int32_t>& shipCache) {
    const TFaction* b = request.Faction;
    if (!b) return 0;
    auto it = shipCache.find(b);
    if (it == shipCache.end()) it = shipCache.emplace(b, area.GetCommerceShips(*b)).first;
    // A buyer's modifier of 10, the percent flag, a relationship of 30, a commerce treaty, 16
    // ships and a maritime tax of 5 give 10 + 100 + 15 + 50 + 8 - 5 = 178.
    double rating = b->GetModifierPerc81();
    if (request.PercentFlag) rating += 100;
    rating += GetRelationship(b, false) / 2.0;
    if (HasTreatyAttribWith(b, "*Commerce*", true, 1)) rating += 50;
    // The root makes further ships count for less: 4 ships add 4 and 16 add 8. The max keeps a
    // negative count out of sqrt, which would yield NaN.
    rating += 2 * std::sqrt(static_cast<double>(std::max(0, it->second)));
    // This is the seller's own tax, so it lowers all its buyers alike.
    rating -= GetTaxLevel(taxMaritime);
    return RoundHalfEven(rating);
}

namespace {

// Gives the first match as a pointer to the list's own entry, which holds only as long as that
// entry stays in the list.
TEcoResourceInfos* findOrder(const TEcoResources& list, int32_t areaUID, int32_t merchandise) {
    for (int32_t i = 0; i < list.Count(); ++i)
        if (TEcoResourceInfos* e = list.Get(i);
            e->AreaUID == areaUID && e->Merchandise == merchandise)
            return e;
    return nullptr;
}

// The order rule shared by sales and purchases: the amount moves by delta
// (never below 0, held at limit when one is given) and the order goes at
// 0; a missing order is made only for a positive delta.
void changeOrder(TFaction& f, TEcoResources& list, int32_t areaUID, int32_t merchandise,
                 int32_t delta, int32_t price, const std::function<int32_t(int32_t)>& limit) {
    for (int32_t i = 0; i < list.Count(); ++i) {
        TEcoResourceInfos* e = list.Get(i);
        if (e->AreaUID != areaUID || e->Merchandise != merchandise) continue;
        // An order of 30 with a delta of -50 stops at 0 and is deleted below. A delta of 0 still
        // applies the limit, so it can shrink an order. The price of an existing order is left
        // alone.
        int32_t amount = std::max(0, SaturatingAdd(e->Amount, delta));
        if (limit) amount = std::min(amount, limit(amount));
        e->Amount = amount;
        if (amount <= 0) list.Delete(i);
        return;
    }
    if (delta <= 0) return;
    auto e = std::make_unique<TEcoResourceInfos>();
    e->Merchandise = merchandise;
    e->AreaUID = areaUID;
    e->Amount = limit ? std::min(delta, limit(delta)) : delta;
    e->Faction = &f;
    e->FactionUID = f.GetUID();
    const TEcoModule* eco = worldMarket();
    // A price of -1 asks for the current world price, which is 0 when there is no market.
    e->Value = price == -1 ? (eco ? eco->GetWorldPrice(merchandise) : 0) : price;
    list.Add(std::move(e));
}

}  // namespace

TEcoResourceInfos* TFaction::FindSellProposal(int32_t areaUID, int32_t merchandise) const {
    return findOrder(SellProposals, areaUID, merchandise);
}

TEcoResourceInfos* TFaction::FindBuyRequest(int32_t areaUID, int32_t merchandise) const {
    return findOrder(BuyRequests, areaUID, merchandise);
}

void TFaction::ChangeResourceSold(int32_t areaUID, int32_t merchandise, int32_t delta,
                                  int32_t price, bool cap) {
    std::function<int32_t(int32_t)> limit;
    if (cap)
        limit = [&](int32_t) {
            TEcoResourceInfos probe;
            probe.Merchandise = merchandise;
            probe.AreaUID = areaUID;
            return GetDeliverable(probe);
        };
    changeOrder(*this, SellProposals, areaUID, merchandise, delta, price, limit);
}

bool TFaction::ChangeResourceBought(int32_t areaUID, int32_t merchandise, int32_t delta,
                                    int32_t price, bool unchecked) {
    // An unknown area is logged as an error, while one the faction cannot reach is refused without
    // a log entry. With unchecked neither test is made.
    if (!unchecked) {
        const TEcoModule* eco = worldMarket();
        const TTradeAreaInfo* t = eco ? eco->GetTradeAreaByUID(areaUID) : nullptr;
        if (!t) {
            AddToLog({"TFaction.ChangeResourceBought", "Erroneous logic for faction", GetUID(),
                      GetName()},
                     lsError, loPadFirst, MainChannel);
            return false;
        }
        if (!t->IsAccessibleBy(*this)) return false;
    }
    // The empty function means no upper limit: the amount is not compared with the supply until
    // ValidateTrades.
    changeOrder(*this, BuyRequests, areaUID, merchandise, delta, price, {});
    return true;
}

namespace {

// The orders at percentage % into the list (sign -1 for sales), then the
// capital they move at world prices: a purchase costs it, a sale brings it.
void planOrders(const TEcoResources& orders, TDoubleList& list, int32_t percentage, int32_t sign) {
    for (int32_t i = 0; i < orders.Count(); ++i) {
        const TEcoResourceInfos* e = orders.Get(i);
        if (e->Merchandise < 0) continue;
        // The product is formed in 64 bits so that a large amount does not overflow. 50 % of 25 is
        // 12.5, which rounds to the even 12.
        const int32_t amount = RoundHalfEven(int64_t{percentage} * e->Amount, 100);
        list.SetValue(e->Merchandise, sign * amount, true, false);
    }
    const TAssetMercs& marks = AssetMercs();
    if (marks.CapitalAsset < 0) return;
    const TEcoModule* eco = worldMarket();
    int64_t capital = 0;
    bool priced = false;
    for (int32_t i = 0; i < list.Count(); ++i) {
        const int32_t m = list.Keys.Items(i);
        // Money and capital are not priced, as the capital entry is what this loop works out.
        if (m == marks.MoneyAsset || m == marks.CapitalAsset) continue;
        const int64_t price = eco ? eco->GetWorldPrice(m) : 0;
        // A purchase of 12 at price 5 stands as 12 and gives -60 capital; a sale of 12 stands as
        // -12 and gives +60. The loop covers the whole list, so entries the caller put there
        // beforehand are priced too.
        capital -= price * list.Values.Items(i);
        priced = true;
    }
    // Without a priced entry the capital in the list is not touched.
    if (priced) list.SetValue(marks.CapitalAsset, Saturate32(capital), true, false);
}

}  // namespace

void TFaction::GetPlannedPurchases(TDoubleList& list, int32_t percentage) const {
    planOrders(BuyRequests, list, percentage, 1);
}

void TFaction::GetPlannedSales(TDoubleList& list, int32_t percentage) const {
    planOrders(SellProposals, list, percentage, -1);
}

// Hands out copies, so changes to the list do not reach the standing requests. With clear off,
// several areas can be gathered into one list.
void TFaction::GetBuyRequestsOfArea(TEcoResources& list, int32_t areaUID, bool clear) const {
    if (clear) list.Clear();
    for (int32_t i = 0; i < BuyRequests.Count(); ++i) {
        const TEcoResourceInfos* r = BuyRequests.Get(i);
        if (r->AreaUID != areaUID) continue;
        auto copy = std::make_unique<TEcoResourceInfos>();
        copy->Assign(*r);
        list.Add(std::move(copy));
    }
}

// Gives 0 when nothing matches. With several matches the last one's amount counts and they are not
// added up, whereas findOrder stops at the first.
int32_t TFaction::GetAmountInList(const TEcoResources& list, int32_t areaUID, int32_t merchandise) {
    int32_t amount = 0;
    for (int32_t i = 0; i < list.Count(); ++i)
        if (const TEcoResourceInfos* e = list.Get(i);
            e->AreaUID == areaUID && e->Merchandise == merchandise)
            amount = e->Amount;
    return amount;
}

void TFaction::GetSaleAvailability(TEcoResources& list, int32_t areaUID, bool clear) const {
    if (clear) list.Clear();
    for (int32_t i = 0; i < Production.Count(); ++i) {
        const TEcoResourceInfos* e = Production.Get(i);
        if (e->AreaUID != areaUID) continue;
        auto copy = std::make_unique<TEcoResourceInfos>();
        copy->Assign(*e);
        const TEcoResourceInfos* sold = FindSellProposal(areaUID, e->Merchandise);
        // With 30 produced and 12 already proposed, 18 remain. A proposal of 40 leaves 0, and the
        // entry is still listed. Only production counts here, not the stock.
        copy->Amount = std::max(0, SaturatingAdd(e->Amount, sold ? -sold->Amount : 0));
        list.Add(std::move(copy));
    }
}

// Keeps the result in the faction's SaleAvailability, a snapshot that does not follow later
// changes to the proposals.
void TFaction::CalcSaleAvailability(int32_t areaUID, bool clear) {
    GetSaleAvailability(SaleAvailability, areaUID, clear);
}

int32_t TFaction::GetStockpilesWorth() const {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    const TEcoModule* eco = worldMarket();
    int64_t worth = 0;
    // A missing market or merchandise table ends the loop at once, and the worth is 0.
    for (int32_t i = 0; mercs && eco && i < ResourceStock.Count(); ++i) {
        const int32_t m = ResourceStock.Keys.Items(i);
        const TMerchandise* def = mercs->At(m);
        if (def && def->CanTrade)
            worth += int64_t{eco->GetWorldPrice(m)} * ResourceStock.Values.Items(i);
    }
    return Saturate32(worth);
}

// The faction's standing trade orders on the world market: their
// validation against what it can deliver and reach, and the rating a
// seller gives each buyer.
#include <cmath>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "world/UArea.h"

namespace {

TEcoModule* worldMarket() {
    TGameSim* game = GameSim();
    return game ? game->EcoModule.get() : nullptr;
}

}  // namespace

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
    for (int32_t i = SellProposals.Count() - 1; i >= 0; --i) {
        TEcoResourceInfos* p = SellProposals.Get(i);
        if (p->AreaUID != areaUID) continue;
        if (validate) {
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
        if (!t || !t->IsAccessibleBy(*this)) BuyRequests.Delete(i);
    }
}

void TFaction::ValidateTrades(bool cap, bool refreshPrices, bool countdown) {
    TEcoModule* eco = worldMarket();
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
        if (countdown && --p->TurnsLeft <= 0) SellProposals.Delete(i);
    }
    if (eco) eco->CalcTradeAreaTotals();
    for (int32_t i = BuyRequests.Count() - 1; i >= 0; --i) {
        TEcoResourceInfos* r = BuyRequests.Get(i);
        if (refreshPrices && eco) r->Value = eco->GetWorldPrice(r->Merchandise);
        if (countdown && --r->TurnsLeft <= 0) {
            BuyRequests.Delete(i);
            continue;
        }
        const TTradeAreaInfo* t = eco ? eco->GetTradeAreaByUID(r->AreaUID) : nullptr;
        const int32_t offered = t ? t->OfferedTotals.GetValue(r->Merchandise) : 0;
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
        if (e->Faction) e->Priority = GetBuyerPriority(*e, area, shipCache);
    }
}

int32_t TFaction::GetBuyerPriority(const TEcoResourceInfos& request, const TTradeAreaInfo& area,
                                   std::map<const TFaction*, int32_t>& shipCache) {
    const TFaction* b = request.Faction;
    if (!b) return 0;
    auto it = shipCache.find(b);
    if (it == shipCache.end()) it = shipCache.emplace(b, area.GetCommerceShips(*b)).first;
    double rating = b->GetModifierPerc81();
    if (request.PercentFlag) rating += 100;
    rating += GetRelationship(b, false) / 2.0;
    if (HasTreatyAttribWith(b, "*Commerce*", true, 1)) rating += 50;
    rating += 2 * std::sqrt(static_cast<double>(std::max(0, it->second)));
    rating -= GetTaxLevel(taxMaritime);
    return RoundHalfEven(rating);
}

// The world market of a turn under the advanced economy: each faction's
// structures produce into its trade areas, then every trade area matches
// sell proposals against other factions' buy requests, parcel by parcel,
// with draws that favour cheap, large offers and well-connected buyers.
#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

// For each faction this finds the capital and its trade area, works out the state of the trade
// areas, and then collects what the structures produce area by area into Production.
// CheckResourcesTransactions later sells from that list and relies on the CurrentCapital set here.
bool THost::CheckStructureProductions() {
    // Raised as the work goes on, so that a failure can be placed within the phase.
    int32_t step = 0;
    return Guarded("THost.CheckStructureProductions", step, false, [&]() {
        if (Settings().rulEconomyMode != 2 || !Game || !Game->Factions) return true;
        HostLog({"Starting CheckStructureProductions"}, false, 0);
        TraceData("CheckStructureUpkeepAndProductions");
        TFactions& factions = *Game->Factions;
        const TEcoModule* eco = Game->EcoModule.get();
        for (int32_t fi = 0; fi < factions.Count(); ++fi) {
            TFaction* f = factions.Get(fi);
            if (f->GetKind() == 3) continue;
            step = 10;
            int32_t value = 0;
            const TRegion* capital = f->FindCapital(value, true, false);
            f->CurrentCapital = capital ? capital->UID : -1;
            // Reset before the lookup, so a faction that lost its capital does not keep the trade
            // area of an earlier turn.
            f->CapitalTradeAreaUID = -1;
            if (capital) {
                const TRegionDef* def = RegionDefs().At(capital->UID);
                if (def && def->TradeArea)
                    f->CapitalTradeAreaUID = static_cast<TTradeAreaInfo*>(def->TradeArea)->AreaUID;
                TEcoResources::EconLog({"Capital for ", f->GetUID(), f->GetName(), ":",
                                        capital->UID, HostRegionName(capital->UID)});
            }
            step = 20;
            // A failure here leaves the whole loop, so the factions after this one are not handled
            // either.
            if (!f->CalcTradeAreas())
                throw std::runtime_error(std::to_string(f->GetUID()) + " " + f->GetName() +
                                         " CalcAllTradeAlgorithms");
            step = 30;
            // Both lists are rebuilt from nothing each turn; otherwise the merges below would add
            // to old production.
            f->Production.Clear();
            f->ProductionCopies.Clear();
            bool capitalArea = false;
            // The records are sorted into their trade areas once, not walked
            // again for every area.
            std::map<int32_t, std::vector<int32_t>> byArea;
            f->GetRecordsByTradeArea(byArea);
            // Stands in for the record list of an area in which the faction has no records.
            const std::vector<int32_t> none;
            for (int32_t a = 0; eco && a < eco->Count(); ++a) {
                const TTradeAreaInfo* t = eco->Get(a);
                if (!t) continue;
                const int32_t state = f->GetTradeAreaState(t->AreaUID);
                // State -1 is passed over silently, while state 0 is noted in the economy log. In
                // both cases nothing is produced there.
                if (state == -1) continue;
                if (state == 0) {
                    TEcoResources::EconLog(
                        {"Trade Area", t->AreaUID, t->Name, "without any CP, ignored."});
                    continue;
                }
                step = 40;
                TEcoResources area;
                const auto records = byArea.find(t->AreaUID);
                f->CheckStructureUpkeepAndProductions(
                    area, t->AreaUID, true, records == byArea.end() ? &none : &records->second);
                // Separate objects, taken before the merge: sales later reduce the amounts in
                // Production, while these copies keep what was produced.
                for (int32_t i = 0; i < area.Count(); ++i) {
                    auto copy = std::make_unique<TEcoResourceInfos>();
                    copy->Assign(*area.Get(i));
                    f->ProductionCopies.Add(std::move(copy));
                }
                f->Production.Merge(area, true);
                if (f->IsCapitalTradeArea(t->AreaUID)) capitalArea = true;
            }
            step = 50;
            // True only when the capital's area was among those that produced above, which also
            // means the economy module exists. Stocks therefore do not reach the market when that
            // area is out of reach.
            if (capitalArea) {
                f->PutStocksOnMarket(true);
                const TTradeAreaInfo* t = eco->GetTradeAreaByUID(f->CapitalTradeAreaUID);
                TEcoResources::EconLog({"Adding all factions stocks to Area",
                                        f->CapitalTradeAreaUID, t ? t->Name : std::string(),
                                        "transactions."});
            }
            if (f->CurrentCapital != -1) f->ValidateTrades(true, true, false);
        }
        TraceData("CheckStructureUpkeepAndProductions");
        ProcessMessages();
        HostLog({"Ending CheckStructureProductions"}, false, 0);
        return true;
    });
}

namespace {

// The largest parcel of one transaction, and the share of an offer's
// quantity counted in its weight.
constexpr int32_t MaxParcel = 25;
constexpr int32_t QuantityWeightPercent = 20;

// One faction's trade over all areas, in units of goods and in money. The sums are 64-bit and are
// cut to 32 bits only when they are reported.
struct TTradeTotals {
    int64_t Bought = 0, Spent = 0, Sold = 0, Earned = 0;
};

std::string mercLabel(int32_t merc) {
    return MerchandiseName(merc) + " [UID " + std::to_string(merc) + "]";
}

// Copies of one trade area's orders of every non-tribal faction with a
// capital: its buy requests, and its sell proposals (validated first) that
// are not empty.
void gatherOrders(TFactions& factions, int32_t areaUID, TEcoResources& requests,
                  TEcoResources& offers) {
    for (int32_t fi = 0; fi < factions.Count(); ++fi) {
        TFaction* f = factions.Get(fi);
        // Kind 3 is the tribal one.
        if (f->GetKind() == 3 || f->CurrentCapital == -1) continue;
        for (int32_t i = 0; i < f->BuyRequests.Count(); ++i) {
            const TEcoResourceInfos* r = f->BuyRequests.Get(i);
            if (r->AreaUID != areaUID) continue;
            // The market lowers the amounts in these copies as it runs; the faction's own request
            // list is not changed by that.
            auto copy = std::make_unique<TEcoResourceInfos>();
            copy->Assign(*r);
            // Set after Assign, so that the copy names this faction whatever the source entry
            // held.
            copy->Faction = f;
            copy->FactionUID = f->GetUID();
            requests.Add(std::move(copy));
        }
        TEcoResources proposals;
        f->GetSellProposals(proposals, areaUID, true, true);
        for (int32_t i = 0; i < proposals.Count(); ++i) {
            TEcoResourceInfos* p = proposals.Get(i);
            if (p->Amount == 0) continue;
            auto copy = std::make_unique<TEcoResourceInfos>();
            copy->Assign(*p);
            copy->Faction = f;
            copy->FactionUID = f->GetUID();
            offers.Add(std::move(copy));
        }
    }
}

// The offers of the first offer's merchandise, in list order, with their
// weights in the draw. Kept from parcel to parcel: a sale changes its own
// offer's weight only, and every weight is computed again only when the
// merchandise or the lowest price among the offers changes.
struct TOfferDraw {
    // The merchandise and lowest price the present weights were computed for. -1 means that
    // nothing has been prepared yet.
    int32_t Merc = -1, Lowest = INT32_MAX;
    // Set when an offer at the lowest price leaves; the price is then looked up again at the next
    // Prepare, not at once.
    bool LowestStale = false;
    // Runs parallel to Weights. Slots are not closed up when an offer goes, so the indices of the
    // others stay valid.
    std::vector<TEcoResourceInfos*> Slots;  // nil once the offer is gone
    TRandomSlots Weights;

    // The price share is the squared ratio to the lowest price, and the quantity share may not
    // exceed it. At lowest 10, an offer at 10 with 50 units gets 100 + 10 = 110; one at 20 with
    // 200 units gets 25 + 25 = 50. The seller's modifier then multiplies this: 150 percent rounds
    // to 2, and 50 percent rounds to 0, where the floor of 1 keeps the offer in the draw.
    static double weight(const TEcoResourceInfos& o, int32_t lowest) {
        const double ratio = static_cast<double>(lowest) / std::max(1, o.GetValue());
        const int64_t j = RoundHalfEven(ratio * ratio * 100);
        const int64_t k = std::min<int64_t>(
            RoundHalfEven(static_cast<double>(o.Amount) * QuantityWeightPercent / 100), j);
        const int64_t m = o.Faction ? RoundHalfEven(o.Faction->GetModifierPerc80() / 100.0) : 1;
        return static_cast<double>(std::max<int64_t>(1, (j + k) * m));
    }
    // INT32_MAX when no offer of the merchandise is left.
    static int32_t lowestOf(const TEcoResources& offers, int32_t merc) {
        int32_t lowest = INT32_MAX;
        for (int32_t i = 0; i < offers.Count(); ++i)
            if (offers.Get(i)->Merchandise == merc)
                lowest = std::min(lowest, offers.Get(i)->GetValue());
        return lowest;
    }
    // Ready for a draw among the offers of the first offer's merchandise.
    void Prepare(const TEcoResources& offers) {
        // The list must not be empty. The first offer alone decides which merchandise is traded
        // next.
        const int32_t merc = offers.Get(0)->Merchandise;
        if (merc == Merc && !LowestStale) return;
        const int32_t lowest = lowestOf(offers, merc);
        LowestStale = false;
        // Another offer at the same lowest price may remain, and then the weights still hold and
        // are kept.
        if (merc == Merc && lowest == Lowest) return;
        Merc = merc;
        Lowest = lowest;
        Slots.clear();
        Weights.Clear();
        for (int32_t i = 0; i < offers.Count(); ++i) {
            TEcoResourceInfos* o = offers.Get(i);
            if (o->Merchandise != merc) continue;
            Slots.push_back(o);
            Weights.Add(weight(*o, lowest), true);
        }
    }
    // Looks for the address, and gives -1 for an offer that is not in the present draw, such as
    // one of another merchandise.
    int32_t SlotOf(const TEcoResourceInfos* o) const {
        const auto it = std::find(Slots.begin(), Slots.end(), o);
        return it == Slots.end() ? -1 : static_cast<int32_t>(it - Slots.begin());
    }
    // The offer at the index leaves the market.
    void Drop(TEcoResources& offers, int32_t index) {
        const TEcoResourceInfos* o = offers.Get(index);
        if (const int32_t slot = SlotOf(o); slot >= 0) {
            // Weight 0 takes the slot out of the draw, and the null pointer goes in before the
            // offer itself is deleted.
            Weights.Set(slot, 0, true);
            Slots[static_cast<size_t>(slot)] = nullptr;
        }
        // Removing a dearer offer cannot change the lowest price. The test has to read the offer
        // before Delete.
        if (o && o->Merchandise == Merc && o->GetValue() == Lowest) LowestStale = true;
        offers.Delete(index);
    }
    // To be called after the amount was lowered, because the quantity share is computed from what
    // is left. The price stays the same, so Lowest still holds.
    void Sold(const TEcoResourceInfos& o) {
        if (const int32_t slot = SlotOf(&o); slot >= 0) Weights.Set(slot, weight(o, Lowest), true);
    }
};

// Compares addresses, not contents, since two offers may be equal in every value. Gives -1 for an
// entry not in the list.
int32_t indexOf(const TEcoResources& list, const TEcoResourceInfos* e) {
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list.Get(i) == e) return i;
    return -1;
}

// Sells one trade area's goods in parcels. Each round draws an offer, then a buyer among those who
// can pay, and moves money, goods and totals. Every round removes an offer or trades at least one
// unit, so the loop ends.
void resolveTradeArea(THost& host, TGameSim& game, const TTradeAreaInfo& area, std::string& label,
                      std::map<const TFaction*, TTradeTotals>& totals) {
    TFactions& factions = *game.Factions;
    TEcoModule& eco = *game.EcoModule;
    TEcoResources requests, offers;
    label = area.Name + " Buy";
    gatherOrders(factions, area.AreaUID, requests, offers);
    label = area.Name + " Sell";
    // Given the full lists, before any sale lowers their amounts: the price coefficients follow
    // the demand and supply of the turn, not what was left over.
    eco.AlterNewPricesCoeffs(requests, offers);
    label = area.Name + " Resolution";
    // A buyer's commerce ships in the area, counted once per area.
    std::map<const TFaction*, int32_t> ships;
    TOfferDraw offerDraw;
    // The requests of each merchandise in list order, and each seller's
    // rating of them: neither changes while the market runs.
    std::map<int32_t, std::vector<TEcoResourceInfos*>> requestsOf;
    // Filled when a seller first meets a request. The key is the request's address, so an entry
    // has to go when its request is deleted.
    std::map<const TFaction*, std::map<const TEcoResourceInfos*, int32_t>> ratings;
    bool requestsChecked = false;
    std::vector<TEcoResourceInfos*> candidates;
    TRandomSlots buyers;
    const bool verbose = Settings().Verbosity_Econ;
    while (offers.Count() > 0 && requests.Count() > 0) {
        label = area.Name + " Reso1";
        TEcoResourceInfos* first = offers.Get(0);
        if (first->Amount <= 0) {
            AddToLog(
                {"THost.CheckResourcesTransactions",
                 "Erroneous logic while fetching a resource to sell, Seller:",
                 first->Faction ? first->Faction->GetName() : std::string(), "Area", area.Name},
                lsError, loPadFirst, MainChannel);
            offerDraw.Drop(offers, 0);
            continue;
        }
        label = area.Name + " Reso2";
        offerDraw.Prepare(offers);
        const int32_t merc = offerDraw.Merc;
        label = area.Name + " Reso3";
        const int32_t slot = offerDraw.Weights.Draw();
        TEcoResourceInfos* offer = slot >= 0 ? offerDraw.Slots[static_cast<size_t>(slot)] : nullptr;
        const int32_t offerIndex = indexOf(offers, offer);
        TFaction* seller = offer ? offer->Faction : nullptr;
        if (!seller) {
            offerDraw.Drop(offers, 0);
            continue;
        }
        // An offer of 60 is sold as 25, 25 and 10 if the requests are large enough, with a new
        // draw of offer and buyer each time. Several buyers can thus share it.
        int32_t parcel = std::min(offer->Amount, MaxParcel);
        label = area.Name + " Reso4";
        // Once is enough, because a request that a sale uses up is removed at the end of that
        // sale. It must happen before requestsOf is filled, which keeps pointers to the requests.
        if (!requestsChecked) {
            // An empty request is dropped before any is drawn.
            for (int32_t i = 0; i < requests.Count(); ++i) {
                TEcoResourceInfos* r = requests.Get(i);
                if (r->Amount > 0) continue;
                AddToLog({"THost.CheckResourcesTransactions",
                          "Erroneous logic while fetching a resource to buy, Buyer:",
                          r->Faction ? r->Faction->GetName() : std::string(), "Area", area.Name},
                         lsError, loPadFirst, MainChannel);
                // The step back makes the loop look at the entry that moves into the freed place.
                requests.Delete(i--);
            }
            requestsChecked = true;
        }
        auto listed = requestsOf.find(merc);
        if (listed == requestsOf.end()) {
            listed = requestsOf.emplace(merc, std::vector<TEcoResourceInfos*>()).first;
            for (int32_t i = 0; i < requests.Count(); ++i)
                if (requests.Get(i)->Merchandise == merc) listed->second.push_back(requests.Get(i));
        }
        std::map<const TEcoResourceInfos*, int32_t>& rated = ratings[seller];
        candidates.clear();
        buyers.Clear();
        for (TEcoResourceInfos* r : listed->second) {
            // A faction does not buy from itself.
            if (!r->Faction || r->Faction == seller) continue;
            // The buyer must be able to pay for what he would really get: a request for 10 at
            // price 4 needs 40, even when the parcel is 25. The product is 64-bit so that it
            // cannot overflow.
            const int64_t cost = int64_t{std::min(parcel, r->Amount)} * r->GetValue();
            if (r->Faction->GetCapital() < cost) continue;
            auto rating = rated.find(r);
            if (rating == rated.end())
                rating = rated.emplace(r, seller->GetBuyerPriority(*r, area, ships)).first;
            candidates.push_back(r);
            // Added in step with candidates, so the drawn index serves both lists. A rating of 0
            // or less still leaves one chance.
            buyers.Add(static_cast<double>(std::max(1, rating->second)), true);
        }
        label = area.Name + " Reso5";
        if (buyers.Count() == 0) {
            offerDraw.Drop(offers, 0);
            continue;
        }
        label = area.Name + " Reso6";
        TEcoResourceInfos* request = candidates[static_cast<size_t>(buyers.Draw())];
        TFaction* buyer = request->Faction;
        parcel = std::min(parcel, request->Amount);
        // The seller's goods are checked before anything is paid: without
        // them the offer leaves the market and nothing changes hands.
        TEcoResourceInfos* goods = seller->Production.Find(merc, area.AreaUID, seller->GetUID());
        if (!goods) {
            AddToLog({"THost.CheckResourcesTransactions",
                      "Erroneous logic while fetching a resource in the production list, Seller:",
                      seller->GetName(), "Area", area.Name},
                     lsError, loPadFirst, MainChannel);
            offerDraw.Drop(offers, offerIndex);
            continue;
        }
        // The buyer pays the value in his request. The offer's own value has influenced only its
        // chance in the draw.
        const int32_t price = request->GetValue();
        const int32_t cost = Saturate32(int64_t{price} * parcel);
        // Both sides use the same cost, and the additions stop at the limits of 32 bits where they
        // would otherwise wrap.
        buyer->SetCapital(SaturatingAdd(buyer->GetCapital(), -cost));
        seller->SetCapital(SaturatingAdd(seller->GetCapital(), cost));
        buyer->Events.MakeResourcesBoughtEvent(seller->GetUID(), merc, parcel, cost);
        seller->Events.MakeResourcesSoldEvent(buyer->GetUID(), merc, parcel, cost);
        totals[buyer].Bought += parcel;
        totals[buyer].Spent += cost;
        totals[seller].Sold += parcel;
        totals[seller].Earned += cost;
        // Both factions use the same key for the merchandise, with bought amounts positive and
        // sold amounts negative.
        buyer->History.SetOverTurnsData(merc + 150, game.Turn, false, parcel);
        seller->History.SetOverTurnsData(merc + 150, game.Turn, false, -parcel);
        if (verbose)
            host.HostLog(
                {"Transaction Area", area.AreaUID, area.Name, mercLabel(merc), "sold by",
                 seller->GetUID(), seller->GetName(), "quantity", parcel, "at",
                 std::to_string(price) + "\xA3", "bought by", buyer->GetUID(), buyer->GetName()},
                false, 0);
        label = area.Name + " Reso7";
        offer->Amount -= parcel;
        request->Amount -= parcel;
        // A used-up offer leaves the draw, while one with goods left gets a new weight for its
        // smaller amount.
        if (offer->Amount < 1)
            offerDraw.Drop(offers, offerIndex);
        else
            offerDraw.Sold(*offer);
        if (request->Amount < 1) {
            // The request is taken out of the merchandise list and out of all sellers' ratings
            // first. Both refer to it by address, which is no longer valid after Delete.
            std::vector<TEcoResourceInfos*>& same = listed->second;
            same.erase(std::find(same.begin(), same.end(), request));
            for (auto& [who, byRequest] : ratings) byRequest.erase(request);
            requests.Delete(indexOf(requests, request));
        }
        // The offer was a copy, so the seller's real production has to be reduced separately. What
        // remains there is brought home after the market.
        goods->Amount -= parcel;
        if (goods->Amount < 1)
            for (int32_t i = 0; i < seller->Production.Count(); ++i)
                if (seller->Production.Get(i) == goods) {
                    seller->Production.Delete(i);
                    break;
                }
        // The offers were gathered before the first sale, so goods bought here are not offered
        // again in this area during the same run.
        buyer->ChangeResource(merc, parcel);
    }
}

}  // namespace

// Runs the market of all areas under one guard, then settles each faction under a guard of its
// own, so that trouble with one faction does not keep the others from being settled. The result is
// true in either case.
bool THost::CheckResourcesTransactions() {
    const TSettings& st = Settings();
    if (st.rulEconomyMode != 2 || st.rulCommerceMode != 2 || !Game || !Game->Factions ||
        !Game->EcoModule)
        return true;
    TFactions& factions = *Game->Factions;
    TEcoModule& eco = *Game->EcoModule;
    std::map<const TFaction*, TTradeTotals> totals;
    std::string label = "Prices Changes";
    HostPhaseGuard("THost.CheckResourcesTransactions", label, [&]() {
        // The coefficients are reset before the first area, altered by each area's orders and
        // turned into new world prices after the last one.
        eco.ResetPriceCoeffs();
        // Done before the orders are copied, so that requests without access do not count in the
        // prices either.
        for (int32_t fi = 0; fi < factions.Count(); ++fi)
            factions.Get(fi)->DropInaccessibleBuyRequests();
        // Areas follow one another in list order and share the buyers' money: capital spent in one
        // area is missing in the next.
        for (int32_t a = 0; a < eco.Count(); ++a)
            if (const TTradeAreaInfo* t = eco.Get(a))
                resolveTradeArea(*this, *Game, *t, label, totals);
        label = "New Prices";
        eco.UpdateWorldPrices();
        return true;
    });
    // Unsold production goes home and the orders are refreshed even after
    // a failure, so nothing is left stranded on the market.
    label = "Converts";
    for (int32_t fi = 0; fi < factions.Count(); ++fi) {
        TFaction* f = factions.Get(fi);
        if (f->GetKind() == 3) continue;
        HostPhaseGuard("THost.CheckResourcesTransactions", label, [&]() {
            // Taken before production comes home, so that the difference recorded below shows what
            // this settling added or removed.
            const int32_t vp = f->GetVP();
            f->BringProductionHome();
            f->ValidateTrades(false, true, true);
            f->History.SetOverTurnsData(1051, Game->Turn, false,
                                        Saturate32(int64_t{f->GetVP()} - vp));
            return true;
        });
    }
    for (int32_t fi = 0; fi < factions.Count(); ++fi) {
        TFaction* f = factions.Get(fi);
        // A lookup that adds nothing: a faction that neither bought nor sold has no entry and gets
        // no summary.
        const auto it = totals.find(f);
        if (it == totals.end()) continue;
        const TTradeTotals& t = it->second;
        // Buying and selling are reported separately, and a side with no trade gets neither an
        // event nor a history entry.
        if (t.Bought > 0) {
            f->Events.MakeTextEvent("strAllTransactionsBuy", -1, 6,
                                    std::to_string(Saturate32(t.Bought)),
                                    std::to_string(Saturate32(t.Spent)), "", "");
            f->History.SetOverTurnsData(1022, Game->Turn, false, Saturate32(t.Bought));
            f->History.SetOverTurnsData(1023, Game->Turn, false, Saturate32(t.Spent));
        }
        if (t.Sold > 0) {
            f->Events.MakeTextEvent("strAllTransactionsSell", -1, 6,
                                    std::to_string(Saturate32(t.Sold)),
                                    std::to_string(Saturate32(t.Earned)), "", "");
            f->History.SetOverTurnsData(1024, Game->Turn, false, Saturate32(t.Sold));
            f->History.SetOverTurnsData(1025, Game->Turn, false, Saturate32(t.Earned));
        }
    }
    ProcessMessages();
    HostLog({"Ending CheckResourcesTransactions"}, false, 0);
    return true;
}

// The advanced economy's structure production: which structures may work,
// their upkeep paid in random order (printing capital, at the price of
// inflation, when the treasury falls short), their outputs collected per
// merchandise and trade area, the stock offered in the capital's trade area
// and what is left of it all brought home after the market.
#include <algorithm>
#include <map>
#include <vector>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "factions/UFactionFrontier.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "gamedb/UStrucDef.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Null stands for two cases the callers treat alike: an index without a region definition, and a
// region that belongs to no trade area.
const TTradeAreaInfo* tradeAreaOf(int32_t region) {
    const TRegionDef* def = RegionDefs().At(region);
    return def ? static_cast<const TTradeAreaInfo*>(def->TradeArea) : nullptr;
}

std::string regionName(int32_t region) {
    const TRegionDef* def = RegionDefs().At(region);
    return def ? def->Name : std::string();
}

// Without a running game or an economy module the price is 0, so production entries can still be
// made.
int32_t worldPrice(int32_t merc) {
    const TGameSim* game = GameSim();
    return game && game->EcoModule ? game->EcoModule->GetWorldPrice(merc) : 0;
}

bool hosting() {
    const TGameSim* game = GameSim();
    return game && game->HostRunning;
}

}  // namespace

// Only collection points of the region's own trade area count, and such a point reaches both the
// regions it lists and its neighbours. A point of another area that happens to list the region is
// ignored, and a region without a trade area is never reached.
bool TFaction::ReachesCollectionPoint(int32_t region) const {
    const TTradeAreaInfo* t = tradeAreaOf(region);
    if (!t) return false;
    for (const TTradeAreaPoints& p : CollectionPoints)
        if (p.AreaUID == t->AreaUID &&
            (p.Regions.Contains(region) || p.Neighbours.Contains(region)))
            return true;
    return false;
}

// Returns 2 when a collection point reaches the region, 1 when only its trade area has a state
// above 0, and 0 otherwise. The reach test comes first, so a 2 says nothing about the state of the
// area.
int32_t GetRegionLinkState(const TFaction& faction, int32_t region) {
    if (faction.ReachesCollectionPoint(region)) return 2;
    const TTradeAreaInfo* t = tradeAreaOf(region);
    return t && faction.GetTradeAreaState(t->AreaUID) > 0 ? 1 : 0;
}

// The sum is 64-bit and saturated at the end. The victory point share is rounded before it is
// multiplied by the level: a SubKind 3 structure with a gain of 10 at level 2 gives 10 / 3,
// rounded to 3, times 2, so 6. Structures that are neither cities nor of SubKind 1 to 3 add
// nothing.
int32_t TFaction::GetEconomicScale() {
    int64_t scale = 0;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        TRegion* r = Regions.Get(i);
        for (int32_t s = 0; r && s < r->Structures.Count(); ++s) {
            const TStructure* st = r->Structures.Get(s);
            const TStrucDef* def = st->GetDefinition();
            if (!def) continue;
            const double vp = def->VPGainOnStcBuilt;
            // A city counts its level less 2, so a level 1 city lowers the scale by 1 and a level
            // 2 city leaves it unchanged.
            if (def->IsCity)
                scale += st->Level - 2;
            else if (def->SubKind == 3)
                scale += int64_t{RoundHalfEven(vp / 3)} * st->Level;
            else if (def->SubKind == 2)
                scale += int64_t{RoundHalfEven(vp / 4)} * st->Level;
            else if (def->SubKind == 1)
                scale += int64_t{RoundHalfEven(vp / 5)} * st->Level;
        }
    }
    if (GetKind() == 0) scale += 100;
    if (GetKind() == 1) scale += 50;
    return Saturate32(scale);
}

// Entries are merged by merchandise and trade area. A merge changes only the amount, with
// saturation, so the Value stays at the world price read when the entry was first made.
void TFaction::addProduction(TEcoResources& list, int32_t merc, int32_t amount, int32_t areaUID) {
    if (TEcoResourceInfos* e = list.Find(merc, areaUID, -1)) {
        e->Amount = SaturatingAdd(e->Amount, amount);
        return;
    }
    auto e = std::make_unique<TEcoResourceInfos>();
    e->Merchandise = merc;
    e->Amount = amount;
    e->Value = worldPrice(merc);
    e->AreaUID = areaUID;
    e->FactionUID = GetUID();
    e->Faction = this;
    list.Add(std::move(e));
}

// The vectors hold positions in Regions, not region UIDs, which is the form the records argument
// of CheckStructureUpkeepAndProductions expects. They go stale as soon as Regions is reordered or
// loses an entry.
void TFaction::GetRecordsByTradeArea(std::map<int32_t, std::vector<int32_t>>& byArea) const {
    byArea.clear();
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* r = Regions.Get(i);
        if (!r || r->Structures.Count() == 0) continue;
        if (const TTradeAreaInfo* t = tradeAreaOf(r->UID)) byArea[t->AreaUID].push_back(i);
    }
}

// Works in two passes: the first filters the structures and switches off those that may not work,
// the second draws the rest at random, makes them pay and books their outputs. An areaUID of -1
// takes every area, and the outputs are filed under the areaUID passed in, not under the area of
// each region.
void TFaction::CheckStructureUpkeepAndProductions(TEcoResources& list, int32_t areaUID, bool clear,
                                                  const std::vector<int32_t>* records) {
    if (clear) list.Clear();
    TGameSim* game = GameSim();
    TRegionCmns* commons = game ? game->RegionCmns.get() : nullptr;
    // Structures are kept by UID: a script or a payment cannot remove one,
    // but a UID never reaches freed memory.
    std::vector<std::pair<int32_t, int32_t>> candidates;  // region, structure UID
    const int32_t count = records ? static_cast<int32_t>(records->size()) : Regions.Count();
    for (int32_t n = 0; n < count; ++n) {
        TRegion* r = Regions.Get(records ? (*records)[static_cast<size_t>(n)] : n);
        if (!r || r->Structures.Count() == 0) continue;
        const TTradeAreaInfo* t = tradeAreaOf(r->UID);
        if (areaUID != -1 && (!t || t->AreaUID != areaUID)) continue;
        // The marks go back to 0 before the siege test, so a besieged region does not keep marks
        // from an earlier pass. CollectProduction depends on them when it is asked for paid
        // structures only.
        for (int32_t s = 0; s < r->Structures.Count(); ++s) r->Structures.Get(s)->InputsPaid = 0;
        // A siege only skips the region for this pass. Its structures stay active and need no
        // reactivation afterwards.
        if (r->Occupied) {
            TEcoResources::EconLog({"Region", r->UID, regionName(r->UID),
                                    "besieged, no structure upkeep&production."});
            continue;
        }
        const bool cp = ReachesCollectionPoint(r->UID);
        const int32_t state = t ? GetTradeAreaState(t->AreaUID) : -1;
        // A region without a trade area is treated like one whose area has a state of 0 or less.
        const bool isolated = !t || state <= 0;
        TFaction* owner = commons ? commons->GetOwner(r->UID) : nullptr;
        const TRegionCmn* common = r->GetCommon();
        for (int32_t s = 0; s < r->Structures.Count(); ++s) {
            TStructure* st = r->Structures.Get(s);
            const TStrucDef* def = st->GetDefinition();
            if (!def || !st->IsActive()) continue;
            const bool producing = !def->IsNonProducing();
            const bool inputs = st->HasInputs();
            const char* reason = nullptr;
            // The first test that hits gives the reason, so a structure on strike in an isolated
            // area is reported as on strike only. Depots are exempt from the two link tests but
            // not from the strike test, and structures without inputs pass all three.
            if (producing && inputs && st->GetPopulationEfficiency() == 0) {
                Events.MakeOnStrikeProdSiteEvent(st->Name, r->UID);
                reason = "is now on strike.";
            } else if (isolated && producing && !def->IsDepot && inputs) {
                Events.MakeIsolatedProdSiteEvent(st->Name, r->UID);
                reason = "is isolated Trade area deactivated.";
            } else if (!cp && producing && !def->IsDepot && inputs) {
                Events.MakeNoCPForProdSiteEvent(st->Name, r->UID);
                reason = "not nearby a CP, deactivated.";
            } else {
                const char* title = nullptr;
                // The rights test applies only to somebody else's colonized region. An unowned
                // region or one of the faction's own goes straight on to the resource and
                // population tests.
                if (owner && owner != this && !commons->IsUncolonized(r->UID) &&
                    !HasInvestmentRightWith(owner)) {
                    title = "strStrucNoInvestmentRights";
                    reason = "no investment rights.";
                } else if (def->ResourceNeed != -1 &&
                           commons->GetResourceLevel(r->UID, def->ResourceNeed) < 0) {
                    title = "strStrucNoNaturalResource";
                    reason = "lack of natural ressource.";
                } else if (const auto needs = st->GetClassNeeds();
                           int64_t{needs[1]} + needs[2] > 0 && common &&
                           int64_t{common->PopPeasants} + common->PopWorkers == 0) {
                    // The two worker needs: peasants and workers.
                    title = "strStrucNoWorker";
                    reason = "No population at all and some needed.";
                }
                if (title)
                    Events.MakeTextEvent(title, r->UID, 6, st->Name, regionName(r->UID), "", "");
            }
            // Nothing in this method switches the structure on again, so later passes skip it at
            // the IsActive test until it is reactivated elsewhere.
            if (reason) {
                st->SetActive(false);
                TEcoResources::EconLog({st->Name, r->UID, regionName(r->UID), reason});
                continue;
            }
            candidates.emplace_back(r->UID, st->UID);
        }
    }
    // Taken once before any payment, so each printing of capital in this pass has the same size.
    const int32_t scale = GetEconomicScale();
    // Each candidate is drawn exactly once. When stocks are short, the order of the draw decides
    // who still gets inputs, rather than the order of the regions.
    while (!candidates.empty()) {
        // The draw is turned into a zero-based index and capped at the last candidate, so both the
        // read and the erase stay inside the vector.
        const size_t pick = static_cast<size_t>(Dice(static_cast<int32_t>(candidates.size())) - 1);
        const auto [regionUID, strucUID] = candidates[std::min(pick, candidates.size() - 1)];
        candidates.erase(candidates.begin() +
                         static_cast<std::ptrdiff_t>(std::min(pick, candidates.size() - 1)));
        TRegion* r = Regions.Fetch(regionUID, false);
        TStructure* st = nullptr;
        for (int32_t s = 0; r && s < r->Structures.Count(); ++s)
            if (r->Structures.Get(s)->UID == strucUID) st = r->Structures.Get(s);
        if (!st) continue;
        const TStrucDef* def = st->GetDefinition();
        // A structure that cannot pay gets one attempt with freshly printed capital. The whole
        // scale is added, not just the shortfall, and what is left over stays in the treasury for
        // later candidates. With a capital of 30 and a scale of 120 the retry sees 150; if another
        // input is what is missing, the capital returns to 30 and inflation stays as it was.
        if (!st->CanPayInputs()) {
            SetCapital(SaturatingAdd(GetCapital(), scale));
            if (!st->CanPayInputs()) {
                SetCapital(SaturatingAdd(GetCapital(), -scale));
                continue;
            }
            // Inflation rises by 1 for each structure rescued this way, so several rescues in one
            // pass add up.
            SetInflation(SaturatingAdd(GetInflation(), 1));
            Events.MakeTextEvent("strInflationForCapital", -1, 6, std::to_string(scale), "", "",
                                 "");
        }
        // Only producing structures with inputs, depots excepted, are charged here. The others are
        // still marked as paid on the next line and deliver their outputs.
        if (def && !def->IsNonProducing() && !def->IsDepot && st->HasInputs()) st->PayInputs();
        st->InputsPaid = 1;
        const TDoubleList outputs = st->GetOutputs(false);
        for (int32_t o = 0; o < outputs.Count(); ++o) {
            const int32_t merc = outputs.Keys.Items(o), amount = outputs.Values.Items(o);
            if (hosting())
                TEcoResources::EconLog({"Production:", regionUID, regionName(regionUID), st->Name,
                                        "Resource type:", MerchandiseName(merc), "Qte:", amount});
            addProduction(list, merc, amount, areaUID);
        }
    }
}

// Only reads: nothing is paid or switched off. With all false it takes the structures whose inputs
// are marked as paid, so the upkeep pass must have run before; with all true it counts what every
// active structure would deliver.
void TFaction::CollectProduction(TEcoResources& list, int32_t areaUID, bool all, bool clear) {
    if (clear) list.Clear();
    for (int32_t n = 0; n < Regions.Count(); ++n) {
        TRegion* r = Regions.Get(n);
        if (!r || r->Structures.Count() == 0 || r->Occupied) continue;
        const TTradeAreaInfo* t = tradeAreaOf(r->UID);
        if (!t || (areaUID != -1 && t->AreaUID != areaUID)) continue;
        // Stricter than the upkeep pass, which lets depots and structures without inputs through
        // unlinked. Here the area must be active and a collection point must reach the region,
        // whatever the structure is.
        if (GetTradeAreaState(t->AreaUID) <= 0 || !ReachesCollectionPoint(r->UID)) continue;
        for (int32_t s = 0; s < r->Structures.Count(); ++s) {
            TStructure* st = r->Structures.Get(s);
            if (!st->IsActive() || (!all && !st->IsInputsPaid())) continue;
            const TDoubleList outputs = st->GetOutputs(false);
            for (int32_t o = 0; o < outputs.Count(); ++o) {
                const int32_t merc = outputs.Keys.Items(o), amount = outputs.Values.Items(o);
                if (hosting())
                    TEcoResources::EconLog({"Production:", r->UID, regionName(r->UID), st->Name,
                                            "Resource type:", MerchandiseName(merc),
                                            "Qte:", amount});
                addProduction(list, merc, amount, areaUID);
            }
        }
    }
}

void TFaction::GetProdSitesInputs(TDoubleList& list, int32_t areaUID) {
    list.Clear();
    for (int32_t n = 0; n < Regions.Count(); ++n) {
        TRegion* r = Regions.Get(n);
        if (!r || r->Structures.Count() == 0 || r->Occupied) continue;
        const TTradeAreaInfo* t = tradeAreaOf(r->UID);
        if (!t || (areaUID != -1 && t->AreaUID != areaUID)) continue;
        if (GetTradeAreaState(t->AreaUID) <= 0) continue;
        const bool cp = ReachesCollectionPoint(r->UID);
        for (int32_t s = 0; s < r->Structures.Count(); ++s) {
            TStructure* st = r->Structures.Get(s);
            if (!st->IsActive()) continue;
            // Together with the next test this leaves only depots in regions no collection point
            // reaches, because cities, forts and harbors are then dropped everywhere.
            if (!cp && !(st->IsCity() || st->IsFort() || st->IsHarbor() || st->IsDepot())) continue;
            if (!st->HasInputs() || st->IsCity() || st->IsFort() || st->IsHarbor()) continue;
            // Each site is tested alone and nothing is paid in between, so the summed inputs can
            // exceed what the faction holds.
            if (!st->CanPayInputs()) continue;
            const TDoubleList& inputs = st->GetInputs(false);
            for (int32_t i = 0; i < inputs.Count(); ++i)
                list.SetValue(inputs.Keys.Items(i), inputs.Values.Items(i), true, true);
        }
    }
}

// The three lists are not cleared, so the results add to whatever the caller passes in. A
// merchandise of which 5 are consumed and 8 produced ends with a net of 3, or 13 when withStocks
// adds a stock of 10.
void TFaction::GetProdSitesEconomics(TDoubleList& costs, TDoubleList& gains, TDoubleList& net,
                                     bool withStocks) {
    TDoubleList inputs;
    GetProdSitesInputs(inputs, -1);
    for (int32_t i = 0; i < inputs.Count(); ++i) {
        costs.SetValue(inputs.Keys.Items(i), inputs.Values.Items(i), true, false);
        // The last argument is false so that values below 1 are kept; otherwise a merchandise that
        // is only consumed would vanish from the net.
        net.SetValue(inputs.Keys.Items(i), -inputs.Values.Items(i), true, false);
    }
    TEcoResources outputs;
    CollectProduction(outputs, -1, true, true);
    for (int32_t i = 0; i < outputs.Count(); ++i) {
        const TEcoResourceInfos* e = outputs.Get(i);
        gains.SetValue(e->Merchandise, e->Amount, true, false);
        net.SetValue(e->Merchandise, e->Amount, true, false);
    }
    if (withStocks)
        for (int32_t i = 0; i < ResourceStock.Count(); ++i)
            net.SetValue(ResourceStock.Keys.Items(i), ResourceStock.Values.Items(i), true, false);
}

// The tests against -1 keep an area of -1 from matching a capital that has no trade area.
bool TFaction::IsCapitalTradeArea(int32_t areaUID) const {
    return CurrentCapital != -1 && CapitalTradeAreaUID != -1 && CapitalTradeAreaUID == areaUID;
}

// With clearStock the goods move from the stock into Production, from where BringProductionHome
// can return them. Without it the same amount stands in both places.
void TFaction::PutStocksOnMarket(bool clearStock) {
    if (CurrentCapital == -1 || CapitalTradeAreaUID == -1) return;
    const TMerchandises* mercs = GameDB().Merchandises.get();
    if (!mercs) return;
    for (int32_t i = 0; i < ResourceStock.Count(); ++i) {
        const int32_t merc = ResourceStock.Keys.Items(i), amount = ResourceStock.Values.Items(i);
        const TMerchandise* m = mercs->At(merc);
        // Unknown merchandise and goods that cannot be traded stay in the stock, even with
        // clearStock.
        if (!m || !m->CanTrade) continue;
        addProduction(Production, merc, amount, CapitalTradeAreaUID);
        // The value is set to 0 but the key stays, so the positions the loop walks over do not
        // shift.
        if (clearStock) ResourceStock.Values.Put(i, 0);
    }
}

// Must run after the market, since it empties Production and takes home whatever amounts are left
// there.
void TFaction::BringProductionHome() {
    const TMerchandises* mercs = GameDB().Merchandises.get();
    const TEcoModule* eco = GameSim() ? GameSim()->EcoModule.get() : nullptr;
    for (int32_t i = 0; i < Production.Count(); ++i) {
        const TEcoResourceInfos* e = Production.Get(i);
        const TMerchandise* m = mercs ? mercs->At(e->Merchandise) : nullptr;
        const int32_t state = GetTradeAreaState(e->AreaUID);
        // Immaterial goods arrive from any area, others only from areas in state 2, 3 or 4. What
        // is skipped here is lost when the list is cleared below.
        if (!(m && m->Immaterial) && state != 2 && state != 3 && state != 4) continue;
        ReceiveResource(e->Merchandise, e->Amount, e->AreaUID);
        const TTradeAreaInfo* t = eco ? eco->GetTradeAreaByUID(e->AreaUID) : nullptr;
        TEcoResources::EconLog({"Production from:", e->AreaUID, t ? t->Name : std::string(),
                                "added to stock:", MerchandiseName(e->Merchandise),
                                "Qte:", e->Amount});
    }
    Production.Clear();
}

// An areaUID of -1 adds up the entries of all areas. The sum is 64-bit and saturated, so large
// entries cannot wrap around.
int32_t TFaction::GetProductionInArea(int32_t merc, int32_t areaUID) const {
    int64_t sum = 0;
    for (int32_t i = 0; i < Production.Count(); ++i) {
        const TEcoResourceInfos* e = Production.Get(i);
        if (e->Merchandise == merc && (areaUID == -1 || e->AreaUID == areaUID)) sum += e->Amount;
    }
    return Saturate32(sum);
}

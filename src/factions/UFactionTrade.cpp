// A faction's trade areas: those of its metropolis and their neighbours,
// its collection points per trade area, the trade areas it reaches by sea,
// and from these its state in every trade area.
#include <algorithm>
#include <set>
#include <stdexcept>

#include "factionmods/UEconomy.h"
#include "factions/UFaction.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// Null when no game is loaded or the game has no economy module. Callers must test for it: the
// calculations below then leave their lists empty, and SoundTradeOrders calls every new area
// unknown.
TEcoModule* market() {
    TGameSim* game = GameSim();
    return game ? game->EcoModule.get() : nullptr;
}

// Null both for a region without a definition and for one whose definition names no trade area, so
// callers need only one test.
const TTradeAreaInfo* tradeAreaOfRegion(int32_t region) {
    const TRegionDef* def = RegionDefs().At(region);
    return def ? static_cast<const TTradeAreaInfo*>(def->TradeArea) : nullptr;
}

// The codes are those CalcTradeAreaStates assigns, so a change there has to be made here too. -1
// occurs in the log only and is never stored.
const char* stateText(int32_t state) {
    switch (state) {
        case 0:
            return "Unlinked";
        case 1:
            return "Not adj to Met and Land Locked";
        case 2:
            return "Not adj to Met, but Sea Export";
        case 3:
            return "Is Met or Adj to Met, only Land Export";
        case 4:
            return "Is Met or Adj to Met Land + Sea Export";
        case -1:
            return "Unowned";
        default:
            return "Erroneous entry";
    }
}

}  // namespace

// CalcAllTradeAreasCollectionPoints, CalcTradeAreasWithSeaExport and CalcTradeAreaStates test this
// after clearing their results, so a faction outside the rules ends up with empty lists rather
// than old ones. The two metropolis steps do not test it.
bool TFaction::TradeRulesHold() const {
    const TSettings& s = Settings();
    return s.rulEconomyMode == 2 && s.rulCommerceMode == 2 && GetKind() != 3;
}

// The order of the steps matters: the adjacent areas leave out the national ones, sea export walks
// the collection points, and the states combine these results. The step text is set before each
// call so that the log names the one that threw. After an exception the later steps have not run,
// and their lists keep what the previous run left in them.
bool TFaction::CalcTradeAreas() {
    const std::string head = std::to_string(GetUID()) + " " + GetName();
    std::string step = head + " CalcNationalTradeAreasMembership";
    try {
        CalcNationalTradeAreasMembership();
        step = head + " CalcNationalTradeAreasAdjMembership";
        CalcNationalTradeAreasAdjMembership();
        step = head + " CalcAllTradeAreasCollectionPoints";
        CalcAllTradeAreasCollectionPoints();
        step = head + " CalcTradeAreasWithSeaExport";
        CalcTradeAreasWithSeaExport();
        step = head + " CalcTradeAreaStates";
        CalcTradeAreaStates();
    } catch (const std::exception& e) {
        AddToLog({"TFaction.CalcTradeAreas", "Exception caught:", e.what(), "LogStep:", step},
                 lsError, loPadFirst, 0);
        return false;
    }
    return true;
}

void TFaction::CalcNationalTradeAreasMembership() {
    NationalTradeAreas.Clear();
    // The national regions are not saved: a loaded game has them only once
    // asked for, and without them no trade area is the metropolis.
    for (int32_t region : GetNationalRgns()) {
        const TTradeAreaInfo* t = tradeAreaOfRegion(region);
        // Several national regions may lie in one trade area, which is listed and logged once.
        if (!t || NationalTradeAreas.Contains(t->AreaUID)) continue;
        NationalTradeAreas.Add(t->AreaUID);
        TEcoResources::EconLog(
            {"Metropolitan area for", GetName(), GetName(), "is part of trade Area", t->Name});
    }
}

void TFaction::CalcNationalTradeAreasAdjMembership() {
    AdjTradeAreas.Clear();
    for (int32_t region : GetNationalRgns()) {
        const TTradeAreaInfo* t = tradeAreaOfRegion(region);
        if (!t) continue;
        for (const TTradeAreaInfo* adj : t->AdjacentTradeAreas) {
            // Relies on NationalTradeAreas being up to date. An area that is itself national is
            // not listed as adjacent, so the two lists never overlap, and a neighbour shared by
            // two national areas enters once.
            if (NationalTradeAreas.Contains(adj->AreaUID) || AdjTradeAreas.Contains(adj->AreaUID))
                continue;
            AdjTradeAreas.Add(adj->AreaUID);
            TEcoResources::EconLog({"Metropolitan area for", GetName(), GetName(),
                                    "is adjacent to trade Area", adj->Name});
        }
    }
}

// With producingOnly a structure counts only if it has outputs; otherwise any structure will do.
// Regions that Fetch does not find are passed over, and a null area counts as having none.
bool TFaction::HasStructuresInArea(const TArea* area, bool producingOnly) {
    if (!area) return false;
    for (int32_t region : *area) {
        TRegion* r = Regions.Fetch(region, false);
        if (!r) continue;
        for (int32_t i = 0; i < r->Structures.Count(); ++i)
            if (!producingOnly || r->Structures.Get(i)->HasOutputs()) return true;
    }
    return false;
}

void TFaction::CalcAllTradeAreasCollectionPoints() {
    CollectionPoints.clear();
    const TEcoModule* eco = market();
    if (!eco || !TradeRulesHold()) return;
    for (int32_t i = 0; i < eco->Count(); ++i) {
        const TTradeAreaInfo* t = eco->Get(i);
        // An area where the faction has no structure is skipped before its regions are tested one
        // by one.
        if (!t->Area || !HasStructuresInArea(t->Area, false)) continue;
        for (int32_t region : *t->Area) {
            TRegion* r = Regions.Fetch(region, false);
            // A collection point by itself: the region alone, not besieged.
            if (!r || r->Occupied || !r->IsSupplySource(true)) continue;
            auto it =
                std::find_if(CollectionPoints.begin(), CollectionPoints.end(),
                             [&](const TTradeAreaPoints& p) { return p.AreaUID == t->AreaUID; });
            // The entry is made at the first region that qualifies, so every entry in
            // CollectionPoints has at least one region. CalcTradeAreaStates depends on this, as it
            // takes the mere presence of an entry as land export.
            if (it == CollectionPoints.end()) {
                CollectionPoints.push_back({t->AreaUID, {}, {}});
                // push_back may move the vector's storage, so the iterator is taken afresh.
                it = CollectionPoints.end() - 1;
            }
            it->Regions.Add(region);
            if (const TRegionDef* def = RegionDefs().At(region))
                for (int32_t l = 0; l < def->Links.Count(); ++l) {
                    const int32_t target = def->Links.Get(l)->TargetUID;
                    // Neighbours gathers the link targets of all the area's collection points
                    // without repeats. A target may itself be a collection point, as that is not
                    // filtered out here.
                    if (!it->Neighbours.Contains(target)) it->Neighbours.Add(target);
                }
        }
    }
}

void TFaction::CalcTradeAreasWithSeaExport() {
    SeaExportTradeAreas.Clear();
    const TEcoModule* eco = market();
    if (!eco || !TradeRulesHold()) return;
    for (const TTradeAreaPoints& points : CollectionPoints) {
        const TTradeAreaInfo* t = eco->GetTradeAreaByUID(points.AreaUID);
        // Without commerce ships no harbour helps, so the regions are not looked at.
        if (!t || t->GetCommerceShips(*this) <= 0 || SeaExportTradeAreas.Contains(t->AreaUID))
            continue;
        for (int32_t region : points.Regions) {
            TRegion* r = Regions.Fetch(region, false);
            if (!r) continue;
            // An operating harbour with sea access ships the goods out; so
            // does a harbour of a faction that grants investment rights.
            bool ships = r->HarborOperating == 1 && r->NoSeaAccess == 0;
            if (!ships)
                if (const TRegionCmn* c = r->GetCommon())
                    for (const TStructure* s : c->Structures)
                        if (s->IsHarbor() && s->Faction && s->Faction != this &&
                            s->Faction->HasInvestmentRightWith(this)) {
                            ships = true;
                            break;
                        }
            if (ships) {
                SeaExportTradeAreas.Add(t->AreaUID);
                // One shipping region is enough for the whole trade area.
                break;
            }
        }
    }
}

void TFaction::CalcTradeAreaStates() {
    TradeAreaStates.Clear();
    const TEcoModule* eco = market();
    if (!eco || !TradeRulesHold()) return;
    for (int32_t i = 0; i < eco->Count(); ++i) {
        const TTradeAreaInfo* t = eco->Get(i);
        const bool metropolitan = IsNationalOrAdjTradeArea(t->AreaUID);
        const bool sea = SeaExportTradeAreas.Contains(t->AreaUID);
        const bool land =
            std::any_of(CollectionPoints.begin(), CollectionPoints.end(),
                        [&](const TTradeAreaPoints& p) { return p.AreaUID == t->AreaUID; });
        int32_t state = -1;
        // Sea export areas are drawn from CollectionPoints, so sea implies land, and the tests run
        // from the strongest case down. A metropolitan area with a collection point but no ships
        // fails the first test and gets 3; the same area away from the metropolis gets 1. Being
        // metropolitan gives no state by itself: without collection points or structures the area
        // stays at -1.
        if (metropolitan && sea)
            state = 4;
        else if (metropolitan && land)
            state = 3;
        else if (sea)
            state = 2;
        else if (land)
            state = 1;
        else if (HasStructuresInArea(t->Area, false))
            state = 0;
        // Unowned areas are left out, so a missing key means -1.
        if (state >= 0) TradeAreaStates.Add(t->AreaUID, state);
        TEcoResources::EconLog({"Trade area", t->Name, stateText(state)});
    }
}

std::string TFaction::SoundTradeOrders(int32_t text, const std::string& ordered) const {
    TEcoResources asked, taken, held;
    asked.UnSerialize(ordered, Owner);
    // Entries the game itself holds (written by a script, or the faction's
    // own from an earlier turn) and the file leaves as they are are not the
    // player's claim: only what the player changed is judged.
    held.UnSerialize(texts_[static_cast<size_t>(text)], Owner);
    // A multiset, because each held entry excuses just one equal entry in the file. If the game
    // holds an order once and the file has it twice, the first passes unjudged and the second goes
    // through the checks.
    std::multiset<std::string> unchanged;
    for (int32_t i = 0; i < held.Count(); ++i) unchanged.insert(held.Get(i)->ToText());
    bool changed = false;
    const TMerchandises* mercs = GameDB().Merchandises.get();
    const TEcoModule* eco = market();
    for (int32_t i = 0; i < asked.Count(); ++i) {
        const TEcoResourceInfos* e = asked.Get(i);
        const char* fault = nullptr;
        if (auto same = unchanged.find(e->ToText()); same != unchanged.end())
            unchanged.erase(same);
        else if (!mercs || !mercs->At(e->Merchandise))
            fault = "unknown merchandise";
        else if (!eco || !eco->GetTradeAreaByUID(e->AreaUID))
            fault = "unknown trade area";
        else if (e->Amount < 1)
            fault = "amount below 1";
        else if (e->Value < 1)
            fault = "price below 1";
        if (fault) {
            AddToLog({"TFaction.MergeOrdersFrom", "Faction (UID, Name):", GetUID(), GetName(),
                      "Trade order dropped from the order file, text", text, fault, e->ToText()},
                     lsError, loPadFirst, 1);
            changed = true;
            continue;
        }
        auto copy = std::make_unique<TEcoResourceInfos>();
        copy->Assign(*e);
        // An entry under another faction's UID is not dropped but rewritten as this faction's own,
        // which makes the text differ from the file and forces it to be serialized anew.
        changed = changed || e->FactionUID != GetUID();
        copy->FactionUID = GetUID();
        copy->Faction = const_cast<TFaction*>(this);
        taken.Add(std::move(copy));
    }
    // Sound orders are taken as written.
    return changed ? taken.Serialize() : ordered;
}

int32_t TFaction::GetTariffLevel() const {
    int32_t rate = 0;
    if (TaxRates.TryGetValue(taxTariff, rate, 0)) return rate;
    // Without a tariff rate of its own the faction gets a third of the modifier, rounded down: 20
    // gives 6, and a negative modifier gives 0.
    return std::max(0, FM_GetFacModValue(189, -1)) / 3;
}

int32_t TFaction::GetTariffEfficiency() const {
    const TSettings& s = Settings();
    int64_t sum = 0;
    int32_t n = 0;
    if (Owner)
        for (int32_t i = 0; i < Owner->Count(); ++i) {
            const TFaction* f = Owner->Get(i);
            // The average is taken over the other factions of kind 0 only.
            if (f == this || f->GetKind() != 0) continue;
            sum += f->GetModifierPerc80();
            ++n;
        }
    // With others at 40 and 45 the average 42.5 rounds to the even 42. An own value of 20 takes
    // off 10, a modifier of 0 adds nothing, and a tariff of 10 at comTariffPenNegateH 50 adds 5,
    // which makes 37; a comInternalMarketMaxPen of 30 then holds it at 30. With no other faction
    // the divisor of 1 gives an average of 0.
    const int64_t v =
        RoundHalfEven(static_cast<double>(sum) / std::max(n, 1)) - GetModifierPerc80() / 2 +
        FM_GetFacModValue(162, -1) +
        RoundHalfEven(static_cast<double>(GetTariffLevel()) * s.comTariffPenNegateH / 100);
    // The inner max keeps the upper bound from falling below 0, since clamp is undefined when its
    // bounds are reversed.
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::max(0, s.comInternalMarketMaxPen)));
}

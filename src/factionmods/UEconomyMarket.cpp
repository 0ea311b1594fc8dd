// The world market: trade areas read from "TradeAreas.ini", their links
// into the map, the totals of what the factions trade in them, and the
// price rules of the market phase.
#include <algorithm>
#include <cmath>

#include "factionmods/UEconomy.h"
#include "factionmods/UGameEvent.h"
#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "foundation/ULocalize.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "platform/Files.h"
#include "platform/StringList.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

void logMarket(const TLogValues& values, int severity, int channel = 0) {
    AddToLog(values, severity, loPadFirst, channel);
}

// The "|" fields of a line, as written.
std::vector<std::string> fieldsOf(const std::string& line) {
    // Blank fields are dropped at the end only, so a line closed with "|" raises no message about
    // a wrong MTB in load. A blank field between others stays and keeps the positions of those
    // after it.
    std::vector<std::string> out;
    for (std::string_view f : SplitFieldsEach(line, '|')) out.emplace_back(f);
    while (!out.empty() && plat::trim(out.back()).empty()) out.pop_back();
    return out;
}

// The answer tells whether the text read as a number, which lets load tell an alias that stayed
// text from a real UID.
bool readTradeField(const std::string& text, int32_t& value) {
    return StrToIntChecked(plat::trim(text), value, NoValue);
}

const TMerchandises* merchandises() {
    return GameDB().Merchandises.get();
}

}  // namespace

void TEcoResources::EconLog(const TLogValues& values, int severity) {
    if (Settings().Verbosity_Econ) logMarket(values, severity, 1);
}

// ---------------------------------------------------------------------------
// Creation

TEcoModule::TEcoModule(TGameSim* game, const std::string& folder) : Game(game) {
    // Without a game no trade area is loaded, but the price methods still work, as they need only
    // the game database and the two price lists.
    if (game) load(folder.empty() ? GlobVar().TradeAreasPath : folder);
}

TEcoModule::~TEcoModule() {
    // The region definitions outlive the game: take back the links that
    // point to this market's trade areas, and only those (a market being
    // replaced is destroyed after its successor has set its own).
    TRegionDefs& defs = RegionDefs();
    // Links are recognised by address. This works because areas_ is destroyed only after the
    // destructor's body has run, so the trade areas still exist while their links are taken back.
    auto mine = [this](const void* p) {
        for (const auto& a : areas_)
            if (a.get() == p) return true;
        return false;
    };
    for (int32_t r = 0; r < defs.Count(); ++r) {
        TRegionDef* d = defs.At(r);
        if (!d) continue;
        if (mine(d->TradeArea)) d->TradeArea = nullptr;
        const bool served = !d->TradeAreaInfos.empty();
        std::erase_if(d->TradeAreaInfos, mine);
        // The region stops being a market only if this market served it and no trade area is left.
        // If a successor has already entered its own link, the list is not empty and the mark
        // stays.
        if (served && d->TradeAreaInfos.empty() && d->IsMarket) {
            d->IsMarket = false;
            // The search repeats because load adds a region for each trade area that names it, so
            // the region may stand in MarketRegions more than once.
            for (int32_t at = defs.MarketRegions.IndexOf(r); at >= 0;
                 at = defs.MarketRegions.IndexOf(r))
                defs.MarketRegions.Delete(at);
        }
    }
}

// Works in stages: the lines become trade areas first, then the areas are linked to their
// neighbours, then the map's regions are linked to them. The links need the complete set, since a
// line may border on an area that is defined further down.
void TEcoModule::load(const std::string& folder) {
    const std::string file = folder + "\\TradeAreas.ini";
    const std::string path = plat::resolvePath(file);
    // A missing file is accepted without a message and leaves a market with no trade areas; the
    // regions' links are then not touched either.
    if (!plat::fileExists(path)) return;
    plat::TStringList lines;
    lines.LoadFromFile(path);
    if (lines.Count() == 0)
        logMarket({"TEcoModule.Create", "Trade areas definition file exists, but is empty."},
                  Settings().sysIsPrototype ? 0 : 2);
    TRegionDefs& defs = RegionDefs();
    const TAreas& areas = Areas();
    // Each line is taken by value, because replacing the aliases changes it. The messages below
    // therefore show the line after replacement, where an alias that found no number can still be
    // seen.
    for (std::string line : lines.Lines()) {
        if (plat::trim(line).empty()) continue;
        TFileParser::ReplaceAliasesInLine(line);
        const std::vector<std::string> fields = fieldsOf(line);
        int32_t areaUID = 0;
        const bool areaRead = !fields.empty() && readTradeField(fields[0], areaUID);
        if (!areaRead)
            logMarket({"TEcoModule.Create", "Unable to find the UID for Trade Area of alias", line},
                      2);
        // The probe only serves the message. A line without a readable first MTB still makes a
        // trade area, which then has just those MTB regions that the loop below accepts.
        int32_t probe = 0;
        if (fields.size() < 2 || !readTradeField(fields[1], probe))
            logMarket({"TEcoModule.Create",
                       "Unable to find the UID of the MTB for Trade Area of alias", line},
                      2);
        // A trade area needs its area (its name, its regions, the link
        // back): a line that names none is left out, and so is one whose
        // area did not read as a number (it would silently become area 0).
        TArea* area = areaRead ? areas.At(areaUID) : nullptr;
        if (!area) {
            if (areaRead)
                logMarket({"TEcoModule.Create", "This trade area", areaUID,
                           "is not defined as an area, check that all Trade Areas are correctly "
                           "defined.",
                           line},
                          2);
            continue;
        }
        auto info = std::make_unique<TTradeAreaInfo>(this);
        info->AreaUID = areaUID;
        info->Area = area;
        info->Name = area->Name;
        for (size_t i = 1; i < fields.size(); ++i) {
            int32_t mtb = 0;
            const bool isNumber = readTradeField(fields[i], mtb);
            if (!isNumber || mtb == 0)
                logMarket({"TEcoModule.Create", "Wrong alias for a MTB in string", line}, 2);
            // An unresolved alias names no region; a written 0 is region 0.
            if (!isNumber || mtb < 0) continue;
            TRegionDef* def = defs.At(mtb);
            if (!def) {
                logMarket({"TEcoModule.Create", "MTB region", mtb,
                           "is not a region, check the Trade Areas definition:", line},
                          2);
                continue;
            }
            info->MTBRegions.Add(mtb);
            def->IsMarket = true;
            defs.MarketRegions.Add(mtb);
        }
        // The UID is added together with the trade area, and only for lines that passed, so
        // position n in TradeAreaUIDs belongs to position n in areas_.
        TradeAreaUIDs.Add(areaUID);
        areas_.push_back(std::move(info));
    }
    // Adjacency among the trade areas: areas of the same level sharing a
    // region link.
    std::vector<TArea*> candidates;
    for (const auto& a : areas_) candidates.push_back(a->Area);
    std::vector<TArea*> bordering;
    for (const auto& a : areas_) {
        areas.GetBorderingAreas(a->Area, candidates, -1, bordering);
        // Bordering areas come back as map areas and have to be turned into trade areas. The break
        // takes the first trade area on each, so a neighbour is entered once even if two lines
        // name the same area.
        for (TArea* b : bordering)
            for (const auto& other : areas_)
                if (other->Area == b && other.get() != a.get()) {
                    a->AdjacentTradeAreas.push_back(other.get());
                    break;
                }
    }
    // Every region is written, also with nullptr where no trade area holds it. This replaces the
    // links of an earlier market, which is why the destructor checks whose links it removes.
    for (int32_t r = 0; r < defs.Count(); ++r)
        if (TRegionDef* d = defs.At(r)) d->TradeArea = GetTradeAreaOfRegion(r);
    for (const auto& a : areas_)
        for (int32_t mtb : a->MTBRegions)
            if (TRegionDef* d = defs.At(mtb)) {
                // A line may name the same MTB twice; the search keeps the trade area from
                // entering the region's list twice.
                if (std::find(d->TradeAreaInfos.begin(), d->TradeAreaInfos.end(), a.get()) ==
                    d->TradeAreaInfos.end())
                    d->TradeAreaInfos.push_back(a.get());
            }
}

// ---------------------------------------------------------------------------
// Look-ups

TTradeAreaInfo* TEcoModule::Get(int32_t index) const {
    if (index < 0 || index >= Count()) {
        logMarket({"TEcoModule.Get", "Index out of range (Index/MaxIndex):", index, Count() - 1},
                  2);
        return nullptr;
    }
    return areas_[static_cast<size_t>(index)].get();
}

// Trade areas are tried in file order, so where two of them contain the region the earlier line
// wins.
TTradeAreaInfo* TEcoModule::GetTradeAreaOfRegion(int32_t regionUID) const {
    for (const auto& a : areas_)
        if (a->Area && a->Area->ContainsRegion(regionUID)) return a.get();
    return nullptr;
}

TTradeAreaInfo* TEcoModule::GetTradeAreaByUID(int32_t areaUID) const {
    for (const auto& a : areas_)
        if (a->AreaUID == areaUID) return a.get();
    return nullptr;
}

int32_t TEcoModule::GetListValue(const TDoubleList& merchandises) const {
    // The product is widened before it is multiplied: a price of 300 and an amount of 10,000,000
    // make 3,000,000,000, which does not fit 32 bits. Only the finished sum is cut to the 32-bit
    // range.
    int64_t sum = 0;
    for (int32_t i = 0; i < merchandises.Count(); ++i)
        sum += static_cast<int64_t>(GetWorldPrice(merchandises.Keys.Items(i))) *
               merchandises.Values.Items(i);
    return Saturate32(sum);
}

void TEcoModule::CalcTradeAreaTotals() {
    // In a lower economy mode the method returns before clearing, so the totals keep what they
    // held.
    if (Settings().rulEconomyMode < 2) return;
    // All totals are cleared before any faction is read, because the loop below adds to them; a
    // second call would otherwise count every entry twice.
    for (const auto& a : areas_) {
        a->OfferedTotals.Clear();
        a->RequestedTotals.Clear();
    }
    if (!Game || !Game->Factions) return;
    const TFactions& factions = *Game->Factions;
    auto addAll = [this](const TEcoResources& entries, bool offered) {
        for (int32_t i = 0; i < entries.Count(); ++i) {
            const TEcoResourceInfos* e = entries.Get(i);
            TTradeAreaInfo* area = GetTradeAreaByUID(e->AreaUID);
            // An entry whose area is not a trade area of this market counts nowhere.
            if (!area) continue;
            TDoubleList& totals = offered ? area->OfferedTotals : area->RequestedTotals;
            int32_t old = 0;
            totals.TryGetValue(e->Merchandise, old, 0);
            totals.SetValue(e->Merchandise, SaturatingAdd(old, e->Amount), false, false);
        }
    };
    for (int32_t f = 0; f < factions.Count(); ++f) {
        const TFaction* faction = factions.Get(f);
        addAll(faction->BuyRequests, false);
        addAll(faction->SellProposals, true);
    }
}

void TEcoModule::GetOtherSellProposals(TEcoResources& list, int32_t areaUID,
                                       const TFaction* excluded, bool clear) const {
    if (clear) list.Clear();
    if (!Game || !Game->Factions) return;
    const TFactions& factions = *Game->Factions;
    for (int32_t f = 0; f < factions.Count(); ++f) {
        TFaction* faction = factions.Get(f);
        if (faction == excluded || faction->GetKind() == 3) continue;
        // Between turns the production list is empty: the offers are
        // weighed against what the structures would give. In a player's
        // game only the player's trade areas are computed on loading, and a
        // faction without its collection points and home area delivers
        // nothing: what is missing is computed first, as the host does.
        TEcoResources projected;
        // The faction's own production is used as soon as it holds one entry; otherwise a local
        // list is filled for this area alone, and the faction's production list is not written to
        // here.
        const bool own = faction->Production.Count() > 0;
        if (!own && !Game->HostRunning) {
            if (faction->CollectionPoints.empty() && faction->TradeAreaStates.Count() == 0 &&
                faction->NationalTradeAreas.Count() == 0)
                faction->CalcTradeAreas();
            if (faction->CurrentCapital == -1) faction->GetHomeTradeArea();
        }
        if (!own) faction->CollectProduction(projected, areaUID, true, true);
        const TEcoResources& production = own ? faction->Production : projected;
        // The proposals are walked from last to first, so each faction's copies stand in the
        // reverse of its own order.
        for (int32_t i = faction->SellProposals.Count() - 1; i >= 0; --i) {
            const TEcoResourceInfos* p = faction->SellProposals.Get(i);
            if (p->AreaUID != areaUID) continue;
            // Production is summed over all matching entries of the area. A proposal of 50 with
            // production entries of 20 and 10 and a stock of 15 in the capital's area is offered
            // as 45; without that stock it would be 30.
            int64_t deliverable = 0;
            for (int32_t k = 0; k < production.Count(); ++k)
                if (const TEcoResourceInfos* e = production.Get(k);
                    e->Merchandise == p->Merchandise && e->AreaUID == areaUID)
                    deliverable += e->Amount;
            // The stock counts only while the host is not running, and only in the faction's
            // capital trade area.
            if (!Game->HostRunning && faction->IsCapitalTradeArea(areaUID))
                deliverable += faction->GetResource(p->Merchandise);
            const int32_t amount = std::min(p->Amount, Saturate32(deliverable));
            if (amount <= 0) continue;
            auto copy = std::make_unique<TEcoResourceInfos>();
            copy->Assign(*p);
            // The capped amount is set after Assign, which would otherwise overwrite it with the
            // full amount of the proposal.
            copy->Amount = amount;
            list.Add(std::move(copy));
        }
    }
}

// ---------------------------------------------------------------------------
// Prices

void TEcoModule::ResetPriceCoeffs() {
    // A coefficient of 100 means no pressure on the price. The market phase needs this call first:
    // AlterNewPricesCoeffs then moves the coefficients, once per trade area, and UpdateWorldPrices
    // applies them. Without a reset the moves of the last phase would be carried on.
    PriceCoeffs.Clear();
    const TMerchandises* list = merchandises();
    const int32_t n = list ? list->Count() : 0;
    for (int32_t m = 0; m < n; ++m) PriceCoeffs.Add(m, 100);
}

void TEcoModule::AlterNewPricesCoeffs(const TEcoResources& buyEntries,
                                      const TEcoResources& sellEntries) {
    if (buyEntries.Count() == 0 && sellEntries.Count() == 0) return;
    const TMerchandises* list = merchandises();
    if (!list) return;
    // First entry of a merchandise counts, as a pair list without merging.
    TDoubleList demand, supply;
    for (int32_t i = 0; i < buyEntries.Count(); ++i)
        demand.Add(buyEntries.Get(i)->Merchandise, buyEntries.Get(i)->Amount);
    for (int32_t i = 0; i < sellEntries.Count(); ++i)
        supply.Add(sellEntries.Get(i)->Merchandise, sellEntries.Get(i)->Amount);
    // The area is only needed for the log line and is read from the last entry of a list that has
    // any. The test at the top guarantees that one of the two lists is not empty, so the index is
    // valid.
    const TEcoResources& named = sellEntries.Count() > 0 ? sellEntries : buyEntries;
    const TTradeAreaInfo* area = GetTradeAreaByUID(named.Get(named.Count() - 1)->AreaUID);
    for (int32_t m = 0; m < list->Count(); ++m) {
        const TMerchandise* merc = list->Get(m);
        if (!merc) continue;
        // Demand, supply and coefficients are keyed by merchandise number, and the loop uses its
        // position as that number. A record whose UID differs from its position would get another
        // merchandise's figures, so it is left out.
        if (merc->UID != m) {
            logMarket({"TEcoModule.AlterNewPricesCoeffs", merc->Name, "has not its expected UID"},
                      2);
            continue;
        }
        int32_t d = 0, s = 0;
        demand.TryGetValue(m, d, 0);
        supply.TryGetValue(m, s, 0);
        // A merchandise nobody offers here leaves its coefficient as it is, however much is
        // requested. This also keeps the ratio below from dividing by zero.
        if (s == 0) continue;
        // No demand counts as 1: with 40 offered and nothing requested the ratio is 1 / 40 =
        // 0.025, which gives a step of -10.
        d = std::max(d, 1);
        int32_t c = 100;
        PriceCoeffs.TryGetValue(m, c, 100);
        // Once a coefficient has reached the floor, later trade areas cannot raise it again before
        // the next reset. The ceiling has no such lock.
        if (std::abs(c) == CoeffFloor) continue;
        // From a ratio of 0.50 upwards the coefficient rises, below it falls. The amount offered
        // limits the step, so small markets move little: 45 requested against 50 offered is 0.90
        // and gives +10, but with only 4 offered the step is at most 4.
        const double r = static_cast<double>(d) / s;
        int32_t step = 0;
        if (r >= 0.90)
            step = std::min(10, s);
        else if (r >= 0.80)
            step = std::min(6, s);
        else if (r >= 0.70)
            step = std::min(3, s);
        else if (r >= 0.50)
            step = std::min(2, s);
        else if (r >= 0.30)
            step = std::max(-2, -s);
        else if (r >= 0.20)
            step = std::max(-3, -s);
        else if (r >= 0.10)
            step = std::max(-6, -s);
        else if (r >= 0)
            step = std::max(-10, -s);
        // The distance from the base price weighs the step and draws the price back towards it. At
        // twice the base price a step of +10 becomes +5 and one of -10 becomes -20; at half the
        // base price they become +20 and -5.
        const double q =
            static_cast<double>(GetWorldPrice(m)) / std::max(1, static_cast<int32_t>(merc->Price));
        if (step > 0)
            step = RandomRound(step / q);
        else if (step < 0)
            step = RandomRound(step * q);
        // The result stays within 25 and 125: a coefficient of 120 with a step of +10 ends at 125.
        const int32_t coeff = std::min(std::max(CoeffFloor, SaturatingAdd(c, step)), CoeffCeiling);
        PriceCoeffs.SetValue(m, coeff, false, false);
        if (Settings().Verbosity_Econ && area && step != 0)
            logMarket({"Alter prices coeff, Area", area->AreaUID, area->Name,
                       "Merchandise:", merc->Name, "New Coeff to apply:", coeff},
                      0, 1);
    }
}

void TEcoModule::UpdateWorldPrices() {
    const TMerchandises* list = merchandises();
    for (int32_t i = 0; i < PriceCoeffs.Count(); ++i) {
        const int32_t m = PriceCoeffs.Keys.Items(i);
        const int32_t coeff = PriceCoeffs.Values.Items(i);
        const TMerchandise* merc = list ? list->At(m) : nullptr;
        if (!merc) continue;
        const int32_t base = merc->Price;
        const int32_t price = GetWorldPrice(m);
        if (coeff == 100) {
            // Without pressure a price drifts back to its base by 1, and only when the roll is at
            // or below DriftChance; a price already at its base stays there without a roll.
            if (price == base || Dice(100) > DriftChance) continue;
            const int32_t moved = price < base ? price + 1 : price - 1;
            // The report has to come before the new price is stored, since ReportPriceChange
            // compares the new price with the current one to choose between the up and down texts.
            ReportPriceChange(m, moved, base);
            SetWorldPrice(m, moved);
            continue;
        }
        // Prices are held between 55 % and 200 % of the base price, and at 1 or more. For a base
        // of 30 the limits are 17 (16.5 rounded up) and 60, so a price of 55 with a coefficient of
        // 125 would reach 68.75 and is cut to 60.
        const int32_t low = std::max(1, static_cast<int32_t>(std::ceil(base * 55.0 / 100.0)));
        const int32_t high = std::max(low, RoundHalfEven(base * 200.0 / 100.0));
        const int32_t moved =
            std::min(std::max(low, RandomRound(static_cast<double>(price) * coeff / 100.0)), high);
        if (moved != price) ReportPriceChange(m, moved, base);
        // The price is stored even when it did not move, so a merchandise that had no pair in
        // WorldPrices gets one here.
        SetWorldPrice(m, moved);
    }
}

void TEcoModule::ReportPriceChange(int32_t merchandise, int32_t newPrice, int32_t basePrice) {
    if (!Game || !Game->Factions) return;
    const TMerchandise* merc = merchandises() ? merchandises()->At(merchandise) : nullptr;
    const std::string name = merc ? merc->Name : std::to_string(merchandise);
    // Reaching the base price is tested first, so a rise or fall that ends exactly there is
    // reported as nominal.
    const std::string title = newPrice == basePrice                   ? "strMerchPriceNominal"
                              : newPrice > GetWorldPrice(merchandise) ? "strMerchPriceUp"
                                                                      : "strMerchPriceDown";
    const TFactions& factions = *Game->Factions;
    for (int32_t f = 0; f < factions.Count(); ++f)
        factions.Get(f)->Events.MakeTextEvent(title, -1, 6, name, std::to_string(newPrice), "", "");
}

void TEcoModule::GetConvertibleMerchandises(int32_t merchandise, TIntList& list) const {
    list.Clear();
    const TMerchandises* all = merchandises();
    if (!all) return;
    // Naming the merchandise as a target is not enough: one with a conversion percentage of 0 is
    // left out.
    for (int32_t m = 0; m < all->Count(); ++m)
        if (const TMerchandise* merc = all->At(m);
            merc && merc->MaxConversionPerc > 0 && merc->ConvertToMerc == merchandise)
            list.Add(m);
}

void TEcoModule::WriteResourceTable(const std::string& header, const TDoubleList& values,
                                    const std::string& fileName, bool nonZero, bool append) const {
    WriteResourceTables({{header, &values}}, fileName, nonZero, append);
}

void TEcoModule::WriteResourceTables(
    const std::vector<std::pair<std::string, const TDoubleList*>>& tables,
    const std::string& fileName, bool nonZero, bool append) const {
    const std::string path = plat::resolvePath(fileName);
    plat::TStringList lines;
    // Appending means reading the old lines and writing the whole file again with the new ones at
    // the end. Without the flag, or when there is no file yet, the tables become its whole
    // content.
    if (append && plat::fileExists(path)) lines.LoadFromFile(path);
    const TMerchandises* all = merchandises();
    const int32_t n = all ? all->Count() : 0;
    for (const auto& [header, values] : tables) {
        lines.Add(header);
        for (int32_t m = 0; m < n; ++m) {
            int32_t v = 0;
            // A table without values counts as all zeros: with nonZero only its header is written,
            // without it every merchandise gets a line ending in 0.
            if (values) values->TryGetValue(m, v, 0);
            if (nonZero && v == 0) continue;
            lines.Add(all->At(m)->Name + ";" + std::to_string(v));
        }
    }
    if (!lines.SaveToFile(path))
        logMarket({"TEcoModule.WriteResourceTable", "Unable to write", fileName}, 2);
}

// ---------------------------------------------------------------------------
// Trade areas and the factions

int32_t TTradeAreaInfo::GetCommerceShips(const TFaction& faction) const {
    int64_t sum = 0;
    // A region for which the faction's Fetch answers nothing adds no ships. The const_cast is
    // there to call Fetch on the faction's region list through a const reference.
    for (int32_t mtb : MTBRegions)
        if (const TRegion* r = const_cast<TFaction&>(faction).Regions.Fetch(mtb, false))
            sum += r->GetCommerceShipsNb(false);
    return Saturate32(sum);
}

void TTradeAreaInfo::GetShipOwners(std::vector<TFaction*>& list, bool clear) const {
    if (clear) list.clear();
    if (!Market || !Market->Game || !Market->Game->Factions) return;
    const TFactions& factions = *Market->Game->Factions;
    for (int32_t f = 0; f < factions.Count(); ++f) {
        TFaction* faction = factions.Get(f);
        // The search covers what the caller's list already holds, so calls for several trade areas
        // with clear off gather each faction once.
        if (std::find(list.begin(), list.end(), faction) != list.end()) continue;
        if (GetCommerceShips(*faction) > 0) list.push_back(faction);
    }
}

void TTradeAreaInfo::GetMemberFactions(std::vector<TFaction*>& list, bool clear) const {
    if (clear) list.clear();
    if (!Market || !Market->Game || !Market->Game->Factions) return;
    const TFactions& factions = *Market->Game->Factions;
    for (int32_t f = 0; f < factions.Count(); ++f) {
        TFaction* faction = factions.Get(f);
        if (faction->GetKind() == 3) continue;
        if (std::find(list.begin(), list.end(), faction) != list.end()) continue;
        if (faction->IsNationalOrAdjTradeArea(AreaUID)) list.push_back(faction);
    }
}

// Access is given in three ways, the cheap ones first: the faction's own commerce ships here, the
// area being national or adjacent to it, or another faction that trades the other way, with its
// capital in this area and commerce ships serving the faction's home trade area.
bool TTradeAreaInfo::IsAccessibleBy(TFaction& faction) const {
    if (GetCommerceShips(faction) > 0 || faction.IsNationalOrAdjTradeArea(AreaUID)) return true;
    TRegion* capital = faction.GetCapital(true, false);
    if (!capital || !Market) return false;
    // Home is the trade area holding the faction's capital. Without a capital, or with one outside
    // all trade areas, the third way is closed.
    const TTradeAreaInfo* home = Market->GetTradeAreaOfRegion(capital->UID);
    if (!home || !Market->Game || !Market->Game->Factions) return false;
    const TFactions& factions = *Market->Game->Factions;
    for (int32_t f = 0; f < factions.Count(); ++f) {
        TFaction* other = factions.Get(f);
        if (other == &faction) continue;
        TRegion* otherCapital = other->GetCapital(true, false);
        if (!otherCapital || !Area || !Area->ContainsRegion(otherCapital->UID)) continue;
        // The ships are counted in the home area's MTB regions, not in this area's: the other
        // faction's ships have to reach the asking faction.
        if (home->GetCommerceShips(*other) > 0) return true;
    }
    return false;
}

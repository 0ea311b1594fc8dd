/*
 * Prices, copies, merges and serialises economic entries, grades a ratio, and keeps the table of
 * world prices. An entry's Value is either a price or a percentage of a fixed reference, and
 * PercentFlag decides which; pricing, copying and writing all depend on that pair staying
 * together. Lists own their entries, so merging makes copies and leaves the source untouched.
 * World prices are stored sparsely: reading falls back to the merchandise's base price in the game
 * database, and writing goes through one setter that keeps a stored price at 1 or more.
 */
#include "factionmods/UEconomy.h"

#include <algorithm>

#include "factions/UFaction.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UMerchandise.h"
#include "platform/Text.h"

// ---------------------------------------------------------------------------
// Economic entries

int32_t TEcoResourceInfos::GetValue() const {
    if (!PercentFlag) return Value;
    // A percentage of 80 gives 125 x 80 / 100 = 100. A percentage of 0 or less still gives a price
    // of 1.
    return std::max(1, RoundHalfEven(static_cast<double>(ReferencePrice) * Value / 100.0));
}

// NameCache is the one field left alone, so a reused target keeps the name it had. Faction is a
// plain pointer shared with the source, not owned by either entry.
void TEcoResourceInfos::Assign(const TEcoResourceInfos& source) {
    Merchandise = source.Merchandise;
    Amount = source.Amount;
    AreaUID = source.AreaUID;
    FactionUID = source.FactionUID;
    Faction = source.Faction;
    // A percentage is copied as the percentage: taking its price as a new
    // percentage would raise it by a quarter at every copy.
    Value = source.PercentFlag ? source.Value : source.GetValue();
    Priority = source.Priority;
    PercentFlag = source.PercentFlag;
    TurnsLeft = source.TurnsLeft;
}

std::string TEcoResourceInfos::ToText() const {
    // The stored percentage travels with its flag; the price it stands for
    // is computed again after reading. (The game is read again every turn.)
    const int32_t written = PercentFlag ? Value : GetValue();
    // Priority is not written, so an entry newly made from this text has priority 0. The three
    // placeholders bring the count to ten fields; FromText reads only the first seven.
    return std::to_string(Merchandise) + "|" + std::to_string(Amount) + "|" +
           std::to_string(AreaUID) + "|" + std::to_string(FactionUID) + "|" +
           std::to_string(written) + "|" + (PercentFlag ? "1" : "0") + "|" +
           std::to_string(TurnsLeft) + "|PH1|PH2|PH3";
}

void TEcoResourceInfos::FromText(const std::string& text, const TFactions* factions) {
    const std::vector<std::string_view> f = SplitFieldsEach(text, '|');
    // A short text is accepted: a field that is absent takes the fallback, as does one that
    // StrToIntSafe cannot read.
    auto num = [&](size_t i, int32_t fallback) {
        return i < f.size() ? StrToIntSafe(plat::trim(f[i]), true, fallback) : fallback;
    };
    Merchandise = num(0, -1);
    Amount = num(1, 0);
    AreaUID = num(2, -1);
    FactionUID = num(3, -1);
    Faction = factions && FactionUID != -1 ? factions->GetFactionByUID(FactionUID, false) : nullptr;
    Value = num(4, 0);
    PercentFlag = num(5, 0) == 1;
    TurnsLeft = num(6, 0);
}

TEcoResourceInfos* TEcoResources::Get(int32_t index) const {
    if (index >= 0 && index < Count()) return items_[static_cast<size_t>(index)].get();
    AddToLog({"TEcoResources.Get", "EcoResources Index out of range (Index/MaxIndex):", index,
              Count() - 1},
             lsError, loPadFirst, MainChannel);
    return items_.empty() ? nullptr : items_.front().get();
}

// Passing -1 for the area or the faction matches any; the merchandise must always match. With
// several matches the earliest in the list is answered.
TEcoResourceInfos* TEcoResources::Find(int32_t merchandise, int32_t areaUID,
                                       int32_t factionUID) const {
    for (const auto& e : items_)
        if (e->Merchandise == merchandise && (areaUID == -1 || e->AreaUID == areaUID) &&
            (factionUID == -1 || e->FactionUID == factionUID))
            return e.get();
    return nullptr;
}

void TEcoResources::Merge(const TEcoResources& source, bool keepSeparate) {
    for (const auto& s : source.items_) {
        if (!keepSeparate) {
            // Merging matches on merchandise alone: the amount is added to the first such entry,
            // whose own area, faction and price stay, while those of the source entry are dropped.
            // Two source entries of one merchandise also end up in one.
            auto it = std::find_if(items_.begin(), items_.end(),
                                   [&](const auto& e) { return e->Merchandise == s->Merchandise; });
            if (it != items_.end()) {
                (*it)->Amount = SaturatingAdd((*it)->Amount, s->Amount);
                continue;
            }
        }
        auto copy = std::make_unique<TEcoResourceInfos>();
        copy->Assign(*s);
        items_.push_back(std::move(copy));
    }
}

std::string TEcoResources::Serialize() const {
    std::string out;
    for (const auto& e : items_) out += e->ToText() + "&";
    return out;
}

void TEcoResources::UnSerialize(const std::string& text, const TFactions* factions) {
    items_.clear();
    if (plat::trim(text).rfind("NULL", 0) == 0) return;
    for (std::string_view field : SplitFieldsEach(text, '&')) {
        // Serialize ends each entry with "&", which leaves an empty last field here; without the
        // skip it would become an entry of merchandise -1.
        if (field.empty()) continue;
        auto e = std::make_unique<TEcoResourceInfos>();
        e->FromText(std::string(field), factions);
        items_.push_back(std::move(e));
    }
}

void TBalanceDetails::Clear() {
    for (TDoubleList& l : lists_) l.Clear();
    figures_.fill(0);
}

// Each upper bound belongs to the lower grade: 80 against 100 is 0.8 and gives 2, while 81 gives
// 3. The reference is tested first, which also keeps the division from meeting a zero.
int32_t GetRatioLevel(double value, double reference) {
    if (reference <= 0) return 6;
    const double r = value / reference;
    if (r <= 0) return 0;
    if (r <= 0.3) return 1;
    if (r <= 0.8) return 2;
    if (r <= 1.5) return 3;
    if (r <= 2.25) return 4;
    if (r <= 3.5) return 5;
    return 6;
}

int32_t TEcoModule::GetWorldPrice(int32_t merchandise) const {
    int32_t price = 0;
    if (WorldPrices.TryGetValue(merchandise, price, 0)) return price;
    const TMerchandises* list = GameDB().Merchandises.get();
    if (!list || merchandise < 0 || merchandise >= list->Count()) return 0;
    return list->Get(merchandise)->Price;
}

void TEcoModule::SetWorldPrice(int32_t merchandise, int32_t price) {
    WorldPrices.SetValue(merchandise, std::max(1, price), false, false);
}

std::string TEcoModule::PricesToText() const {
    return WorldPrices.Serialize();
}

void TEcoModule::PricesFromText(const std::string& text) {
    WorldPrices.UnSerialize(text, false);
}

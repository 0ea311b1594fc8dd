/*
 * Keeps a faction's rulers, sums their ratings and moves their modifiers on and off the faction.
 * An item copies name, kind and ratings from its definition when it is bound, but the modifier
 * sets are read from the definition again whenever they are needed. SetRuler ties this together:
 * it takes the old holder out, binds and adds the new one, and for position 0 applies the
 * modifiers and has the faction recalculate. Loading restores the items alone and leaves the
 * faction's modifiers untouched. The list owns the items, so a pointer to one ends when it is
 * replaced or the list is cleared or reloaded.
 */
#include "factionmods/URuler.h"

#include <algorithm>

#include "factions/UFaction.h"
#include "foundation/Guard.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URulerDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"

namespace {

// Stands both before and after the seven fields, so the reader can cut out what lies between the
// two. The AttribTag pair is written with nothing inside and is not read back.
constexpr const char* SingleTag = "[RISingle]";
constexpr const char* AttribTag = "[RIAttrib]";

const TRulerDefList* rulerDefsOf(const TRulerList* list) {
    (void)list;
    // The definitions come from the one game database whatever list asks, and can be null, which
    // both callers check.
    return GameDB().RulerDefs.get();
}

}  // namespace

// ---------------------------------------------------------------------------
// TRulerItem

TRulerItem::TRulerItem(TRulerList* owner) : Owner(owner) {
    UID = -1;
    Kind = -1;
}

const TRulerDef* TRulerItem::GetDefinition() const {
    const TRulerDefList* defs = rulerDefsOf(Owner);
    return defs ? defs->At(UID) : nullptr;
}

bool TRulerItem::AssignRulerDef(int32_t uid) {
    int step = 0;
    return Guarded("TRulerItem.AssignRulerDef", step, false, [&] {
        step = 10;
        const TRulerDefList* defs = rulerDefsOf(Owner);
        // The UID comes from a saved game or a script: one that names no
        // ruler binds nothing, rather than the first ruler of the list.
        const TRulerDef* def = defs ? defs->At(uid) : nullptr;
        if (!def) {
            AddToLog(
                {"TRulerItem.AssignRulerDef", "Could not get ruler def from DB, check UID.", uid},
                lsError, loPadFirst, MainChannel);
            return false;
        }
        step = 20;
        // Nothing is written until the definition is found, which keeps a refused item unchanged.
        // Position is not part of the binding and is left to the caller.
        UID = def->UID;
        Name = def->Name;
        Kind = def->Kind;
        SetImperialism(def->Imperialism);
        SetAdministration(def->Administration);
        SetDiplomacy(def->Diplomacy);
        return true;
    });
}

// Just the upper end is held, here and in the two setters below. A negative rating stays and
// lowers the list's sum.
void TRulerItem::SetImperialism(int32_t value) {
    Imperialism = std::min(value, RulerRatingMax);
}
void TRulerItem::SetDiplomacy(int32_t value) {
    Diplomacy = std::min(value, RulerRatingMax);
}
void TRulerItem::SetAdministration(int32_t value) {
    Administration = std::min(value, RulerRatingMax);
}

std::string TRulerItem::Serialize() {
    if (Name.empty()) Name = "RI";
    // "&" ends a record in the list's text, so one inside a name would cut the record in two.
    ReplaceChar(Name, '&', '+');
    std::string out = SingleTag;
    // Diplomacy comes before Administration here and in UnSerialize, and the two orders must
    // agree. Ruler 4 of kind 1 with ratings 3, 2 and 5 as head of state gives "4|1|Duke|3|2|5|0"
    // between the tags.
    out += std::to_string(UID) + "|" + std::to_string(Kind) + "|" + Name + "|" +
           std::to_string(Imperialism) + "|" + std::to_string(Diplomacy) + "|" +
           std::to_string(Administration) + "|" + std::to_string(Position);
    out += SingleTag;
    out += AttribTag;
    out += AttribTag;
    return out;
}

bool TRulerItem::UnSerialize(const std::string& record) {
    const std::string single = ExtractFieldStr(record, SingleTag, 1);
    const std::vector<std::string_view> f = SplitFieldsEach(single, '|');
    if (f.size() != 7) {
        // Rulers come from saved games: an error, never critical.
        AddToLog(
            {"TRulerItem.UnSerialize",
             "Unable to unserialize the item (wrong number of single elements), string: ", record},
            lsError, loPadFirst, MainChannel);
        return false;
    }
    auto num = [&](size_t i, int32_t fallback) {
        return StrToIntSafe(plat::trim(f[i]), true, fallback);
    };
    UID = num(0, 0);
    Kind = num(1, 0);
    Name = std::string(f[2]);
    Imperialism = num(3, 0);
    Diplomacy = num(4, 0);
    Administration = num(5, 0);
    // The fallback differs from the other fields because 0 is a real position: an unreadable value
    // must not make the ruler head of state.
    Position = num(6, -1);
    return true;
}

// ---------------------------------------------------------------------------
// TRulerList

int32_t TRulerList::Add(std::unique_ptr<TRulerItem> item) {
    // The item must not be null. Owner is set again because the item may have been made for
    // another list.
    item->Owner = this;
    items_.push_back(std::move(item));
    return Count() - 1;
}

TRulerItem* TRulerList::Get(int32_t index) const {
    if (index >= 0 && index < Count()) return items_[static_cast<size_t>(index)].get();
    AddToLog({"TRulerList.Get", "Index out of range (Index/MaxIndex):", index, Count() - 1},
             lsError, loPadFirst, MainChannel);
    // As a bad index still yields an item when there is one, a non-null result does not prove that
    // the index was right.
    return items_.empty() ? nullptr : items_.front().get();
}

TRulerItem* TRulerList::GetByUID(int32_t uid) const {
    for (const auto& i : items_)
        if (i->UID == uid) return i.get();
    return nullptr;
}

// Gives the first holder in list order. Two items can share a position when SetRuler was called
// without removeOld.
TRulerItem* TRulerList::GetByPosition(int32_t position) const {
    for (const auto& i : items_)
        if (i->Position == position) return i.get();
    return nullptr;
}

TGameSim* TRulerList::GetGameSim(bool quiet) const {
    TGameSim* game = Faction ? Faction->Game : nullptr;
    if (!game && !quiet)
        AddToLog({"TRulerList.GetGameSim", "GameSim not found!"}, lsError, loPadFirst, MainChannel);
    return game;
}

// The member pointer names the rating to add up, so the three getters share one set of rules.
int32_t TRulerList::sumClamped(int32_t TRulerItem::*field) const {
    const TSettings& s = Settings();
    // In mode 1 or below the rulers don't count, and each rating is the same fixed setting.
    if (s.rulDiplomacyMode <= 1) return s.rulerNoChangeValue;
    // Summed in 64 bits, so that many large ratings can't overflow before the clamp.
    int64_t sum = 0;
    for (const auto& i : items_) sum += (*i).*field;
    const int64_t lo = s.rulerMinValue;
    // std::clamp needs its low bound not above its high one. With a minimum of 5 and a maximum of
    // 3 both bounds become 5. An empty list sums to 0 and is clamped as well, so a minimum of 1
    // makes it 1.
    const int64_t hi = std::max(s.rulerMinValue, s.rulerMaxValue);
    return static_cast<int32_t>(std::clamp(sum, lo, hi));
}

int32_t TRulerList::GetImperialism() const {
    return sumClamped(&TRulerItem::Imperialism);
}
int32_t TRulerList::GetDiplomacy() const {
    return sumClamped(&TRulerItem::Diplomacy);
}
int32_t TRulerList::GetAdministration() const {
    return sumClamped(&TRulerItem::Administration);
}

TRulerItem* TRulerList::SetRuler(int32_t uid, int32_t position, bool removeOld, bool apply) {
    if (removeOld) {
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& i) { return i->Position == position; });
        if (it != items_.end()) {
            TRulerItem* old = it->get();
            const TRulerDef* def = old->GetDefinition();
            if (Faction) {
                if (position == 0) Faction->FM_RemFactionModifiersFromRuler(def);
                if (def)
                    for (int32_t set : def->FacModAdd) {
                        Faction->RemFacModifier(set, false);
                        AddToLog({old->Name, "Removing Faction Modifier Groups from Ruler:", set},
                                 lsInfo, loPadFirst, HostChannel);
                    }
            }
            // Erased last, since this frees the item whose name the log lines above still use.
            items_.erase(it);
        }
    }
    auto item = std::make_unique<TRulerItem>(this);
    // With removeOld the former holder has already left by now, so a null result does not bring
    // him back.
    if (!item->AssignRulerDef(uid)) return nullptr;
    item->Position = position;
    // Taken before the move empties the unique pointer. The item itself stays where it is, so the
    // address remains good for the caller.
    TRulerItem* raw = item.get();
    Add(std::move(item));
    if (apply && Faction && position == 0) {
        const TRulerDef* def = raw->GetDefinition();
        Faction->FM_AddFactionModifiersFromRuler(def, nullptr, false);
        int32_t added = 0;
        if (def)
            for (int32_t set : def->FacModAdd) {
                Faction->AddFacModifier(set, false);
                AddToLog({raw->Name, "Adding Faction Modifier Groups from Ruler:", set}, lsInfo,
                         loPadFirst, HostChannel);
                ++added;
            }
        if (added > 0)
            AddToLog({raw->Name, "Added all special FMGs for this ruler"}, lsInfo, loPadFirst,
                     HostChannel);
        // One recalculation after the whole loop covers the definition's own modifiers and its
        // sets together.
        Faction->RecalcFactionModifiers();
    }
    return raw;
}

std::string TRulerList::Serialize() {
    std::string out;
    for (auto& i : items_) out += i->Serialize() + "&";
    return out;
}

bool TRulerList::UnSerialize(const std::string& text) {
    // The old rulers go before anything is read, so an empty text leaves an empty list and still
    // returns true.
    items_.clear();
    bool all = true;
    for (std::string_view record : SplitFieldsEach(text, '&')) {
        // A blank record is passed over without an error and does not turn the result false.
        if (plat::trim(record).empty()) continue;
        auto item = std::make_unique<TRulerItem>(this);
        // One bad record costs that record alone, not the whole list.
        if (!item->UnSerialize(std::string(record))) {
            AddToLog({"TRulerList.UnSerialize",
                      "Unable to unserialize the Ruler Item. String: ", std::string(record)},
                     lsError, loPadFirst, MainChannel);
            all = false;
            continue;
        }
        Add(std::move(item));
    }
    return all;
}

/*
 * Keeps a group's AI goals as a list of scored agendas, chooses among them and saves them as text.
 * The list owns its agendas and hands out plain pointers, which hold until the agenda is removed.
 * Value() is the one score behind both the weighted draw and the best-of searches. Saved text
 * passes through AgendaDesc: a line is split, checked in full and only then taken over, so a
 * malformed agenda is left out while its neighbours load. Changes to the make-up of any list raise
 * one counter shared by the whole program, which lets others notice that something they derived is
 * out of date.
 */
#include "forces/UAIAgenda.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

// Sixteen values, the deprecated field and ten placeholders make 27. FromText insists on exactly
// this number.
constexpr int32_t AgendaTextFields = 27;
// Field 12 of the saved form, and fields 18 to 27: kept for the format,
// never read.
constexpr std::string_view DeprecatedField = "DEPREC";
// Stands for ten fields and has no closing bar, because a bar at the end would read as an empty
// 28th field.
constexpr std::string_view PlaceholderTail = "PH0|PH1|PH2|PH3|PH4|PH5|PH6|PH7|PH8|PH9";

// The values of the saved form in order: fields 1 to 11, then 13 to 17.
std::array<int32_t*, 16> agendaValues(AgendaDesc& a) {
    // The order here is the saved format, and the const overload below must list the same members
    // in the same order. Swapping two entries would load old text into the wrong members without
    // any error.
    return {&a.OwnerUID,      &a.Spare,          &a.Goal,      &a.BaseValue,  &a.TargetRegion,
            &a.Weight,        &a.Lock,           &a.StartTurn, &a.EndTurn,    &a.TargetFactionUID,
            &a.TargetUnitUID, &a.LinkedGroupUID, &a.Posture,   &a.SpecOrder1, &a.SpecOrder2,
            &a.SpecOrder3};
}
std::array<int32_t, 16> agendaValues(const AgendaDesc& a) {
    return {a.OwnerUID,      a.Spare,          a.Goal,      a.BaseValue,  a.TargetRegion,
            a.Weight,        a.Lock,           a.StartTurn, a.EndTurn,    a.TargetFactionUID,
            a.TargetUnitUID, a.LinkedGroupUID, a.Posture,   a.SpecOrder1, a.SpecOrder2,
            a.SpecOrder3};
}

// Position of field 12 among the values: after TargetUnitUID.
constexpr size_t DeprecatedAfter = 11;

// Accepts a number only if it fills the whole field: "12x", " 12", "+12" and values beyond 32 bits
// all fail.
bool wholeNumber(std::string_view text, int32_t& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

// Whether the region record is in enemy hands for the purge: hostile groups
// of its domain there and no own group.
bool enemyHeld(const TRegion* record) {
    // A missing record counts as not enemy held, so PurgeOutdated may pass null for an agenda
    // without a target.
    return record && record->IsEnemyControlled(false, false);
}

}  // namespace

// ---------------------------------------------------------------------------
// TAIAgenda

TAIAgenda::TAIAgenda(int32_t ownerUID) {
    Reset(ownerUID, -1);
    if (ownerUID == -1 && Settings().FullDebug)
        AddToLog({"TAIAgenda.Create", "Unknown owner group for agenda"}, lsError, loPadFirst,
                 MainChannel);
}

void TAIAgenda::Reset(int32_t ownerUID, int32_t spare) {
    // The defaults must come first; the two assignments then put the caller's values over them.
    InitDesc(*this);
    OwnerUID = ownerUID;
    Spare = spare;
}

// INT32_MIN as base value is a marker that passes through unscaled. Otherwise the score is base x
// weight x lock / 100, held within 32 bits: 50 x 120 x 2 / 100 = 120. A lock or weight of 0 makes
// the score 0.
int32_t TAIAgenda::Value() const {
    if (BaseValue == INT32_MIN) return INT32_MIN;
    // Three 32-bit factors may need 94 bits before the division.
    const __int128 product = static_cast<__int128>(BaseValue) * Weight * Lock / 100;
    if (product > INT32_MAX) return INT32_MAX;
    if (product < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(product);
}

// The position in the table is the goal code, so a new name must go at its code's place. Codes 7
// and 10 have no name and, like codes out of range, get the fallback text.
const char* TAIAgenda::GoalName(int32_t goal) {
    static constexpr const char* names[AgendaGoalCount] = {"no goal",
                                                           "Attack",
                                                           "Defend",
                                                           "Resupply",
                                                           "Transport",
                                                           "Naval Superiority",
                                                           "Intercept (Master)",
                                                           nullptr,
                                                           "Merge (slave)",
                                                           "Recover",
                                                           nullptr,
                                                           "Landing",
                                                           "Reserve Arty",
                                                           "Reserve Supply",
                                                           "Gather to GHQ",
                                                           "All Goal, invalid!",
                                                           "Garrison",
                                                           "Keep Position",
                                                           "Break Siege",
                                                           "Wait for help",
                                                           "Assault structure",
                                                           "Naval Docking",
                                                           "Naval Calling",
                                                           "Recon&Raid",
                                                           "Build Depot",
                                                           "Wait for embarkment",
                                                           "Naval Blockade",
                                                           "Synchronize",
                                                           "Patrol Convoy Box",
                                                           "Patrol Blockade Box",
                                                           "Convoy Transport",
                                                           "Hunt Convoy Fleet",
                                                           "Blockade Box Run",
                                                           "Repair Railroad",
                                                           "Prep. Amphibious",
                                                           "Amphib. Operation",
                                                           "Concentrate"};
    const char* name = goal >= 0 && goal < AgendaGoalCount ? names[goal] : nullptr;
    return name ? name : "Unknown objective";
}

std::string TAIAgenda::Describe() const {
    std::string out = "Agenda: ";
    out += GoalName(Goal);
    out += ", Value: ";
    out += std::to_string(Value());
    if (TargetRegion != -1) {
        out += ", Region: ";
        out += std::to_string(TargetRegion);
        out += ' ';
        // The name is added only if the region is defined; a stale UID still shows as a number.
        if (const TRegionDef* r = RegionDefs().At(TargetRegion)) out += r->Name;
    }
    return out;
}

void TAIAgenda::AppendText(std::string& out) const {
    const auto values = agendaValues(static_cast<const AgendaDesc&>(*this));
    // The longest 32-bit number, "-2147483648", has 11 characters, so the conversion cannot run
    // out of room.
    char buffer[16];
    for (size_t i = 0; i < values.size(); ++i) {
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, values[i]);
        out.append(buffer, end);
        out += '|';
        // Once the eleventh value is out, the deprecated field takes the twelfth place and the
        // remaining values move on by one.
        if (i + 1 == DeprecatedAfter) {
            out += DeprecatedField;
            out += '|';
        }
    }
    out += PlaceholderTail;
}

std::string TAIAgenda::ToText() const {
    std::string out;
    AppendText(out);
    return out;
}

// The agenda is reset before parsing, so on failure it holds the defaults and its owner, not its
// former content. Values go into a separate description first, and a bad field late in the text
// cannot leave it half filled.
bool TAIAgenda::FromText(std::string_view text) {
    const int32_t owner = OwnerUID;
    Reset(owner, -1);
    std::array<std::string_view, AgendaTextFields> fields;
    size_t count = 0, start = 0;
    while (true) {
        const size_t bar = text.find('|', start);
        const std::string_view field = text.substr(
            start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        // Rejects an empty field, and with it empty text and a closing bar. It also stops a 28th
        // field before it would be written past the array.
        if (field.empty() || count == fields.size()) return false;
        fields[count++] = field;
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (count != fields.size()) return false;
    AgendaDesc read;
    const auto values = agendaValues(read);
    for (size_t i = 0, f = 0; i < values.size(); ++i, ++f) {
        // Steps over the deprecated field without looking at it. The ten placeholders at the end
        // are counted but not read either.
        if (i == DeprecatedAfter) ++f;
        if (!wholeNumber(fields[f], *values[i])) return false;
    }
    // The owner stays the agenda's, whatever the text says.
    read.OwnerUID = owner;
    FromDesc(read);
    return true;
}

// ---------------------------------------------------------------------------
// TAIAgendas

namespace {
// One counter for all lists. A reader can tell that some list has changed, but not which one.
struct TAgendaRevision {
    uint64_t Value = 0;
};
void changed() {
    ++plat::Global<TAgendaRevision>().Value;
}
}  // namespace

// Counts changes to the make-up of the lists. Editing an agenda through its pointer does not raise
// it.
uint64_t TAIAgendas::Revision() {
    return plat::Global<TAgendaRevision>().Value;
}

// An index out of range gives null. The list keeps ownership of what it returns.
TAIAgenda* TAIAgendas::Items(int32_t index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

int32_t TAIAgendas::Add(std::unique_ptr<TAIAgenda> agenda) {
    items_.push_back(std::move(agenda));
    changed();
    return Count() - 1;
}

// The pointer is taken before ownership moves to the list. It survives later additions, since the
// vector moves only the owning pointers and the agendas stay where they are.
TAIAgenda* TAIAgendas::AddFromDesc(const AgendaDesc& desc) {
    auto agenda = std::make_unique<TAIAgenda>(desc.OwnerUID);
    agenda->FromDesc(desc);
    TAIAgenda* raw = agenda.get();
    Add(std::move(agenda));
    return raw;
}

void TAIAgendas::Delete(int32_t index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    changed();
}

void TAIAgendas::Clear() {
    // Must be tested before the list is emptied; clearing an empty list leaves the counter alone.
    if (!items_.empty()) changed();
    items_.clear();
}

void TAIAgendas::CopyFrom(const TAIAgendas& other, int32_t ownerUID) {
    // Copying a list onto itself has to stop here, as the clearing below would destroy the source.
    if (&other == this) return;
    changed();
    items_.clear();
    items_.reserve(other.items_.size());
    for (const auto& a : other.items_) {
        auto copy = std::make_unique<TAIAgenda>(ownerUID);
        copy->Assign(*a);
        // Set again after Assign, so that the copy belongs to the new group whatever the source
        // carried.
        copy->OwnerUID = ownerUID;
        items_.push_back(std::move(copy));
    }
}

// Each agenda is closed with '&', the last one too. FromText skips the empty piece this could
// leave.
std::string TAIAgendas::ToText() const {
    std::string out;
    out.reserve(items_.size() * 96);
    for (const auto& a : items_) {
        a->AppendText(out);
        out += '&';
    }
    return out;
}

// Replaces the whole list. A malformed piece is logged and left out while the rest still load, so
// the list may end up shorter than the text suggests.
void TAIAgendas::FromText(int32_t ownerUID, std::string_view text) {
    changed();
    items_.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t amp = text.find('&', start);
        if (amp == std::string_view::npos) amp = text.size();
        const std::string_view piece = text.substr(start, amp - start);
        start = amp + 1;
        if (piece.empty()) continue;
        auto agenda = std::make_unique<TAIAgenda>(ownerUID);
        if (!agenda->FromText(piece)) {
            AddToLog({"TAIAgendas.FromText",
                      "Malformed agenda left out (Group UID, Text):", ownerUID, std::string(piece)},
                     lsError, loPadFirst, MainChannel);
            continue;
        }
        items_.push_back(std::move(agenda));
    }
}

// Drops agendas that have expired, that are fulfilled by arrival, or that lead into or stand in
// enemy hands. The end turn itself still counts as valid: one ending on turn 8 goes on turn 9.
// Returns whether anything was dropped.
bool TAIAgendas::PurgeOutdated(TGroup& group, int32_t turn) {
    if (items_.empty()) return false;
    const TAgendaDefs* defs = AgendaDefsOrNull();
    TFaction* faction = group.GetFaction();
    // Without a faction, or with a UID off the map, there is no record. The arrival and enemy
    // tests then do nothing and only the end turn can drop an agenda.
    const auto record = [&](int32_t uid) -> TRegion* {
        return faction && uid >= 0 && uid < TMap::RegionCount() ? faction->Regions.Fetch(uid, true)
                                                                : nullptr;
    };
    TRegion* here = record(group.StartSubSpace);
    // A group that cannot hold its ground drops whatever leads into or
    // stands in enemy hands.
    const bool weak = group.IsLoneLeadersOnly() || group.GetCohesionPercent() <= 35;
    bool removed = false;
    // Goes from the back so that erasing does not move the agendas still to be checked.
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const TAIAgenda& a = *items_[static_cast<size_t>(i)];
        const TAgendaDef* def = defs ? defs->ForGoal(a.Goal) : nullptr;
        TRegion* target = a.TargetRegion != -1 ? record(a.TargetRegion) : nullptr;
        bool drop = a.EndTurn < turn;
        if (!drop && target && target == here && def && def->ClearOnArrival) drop = true;
        // A strong group obeys its goal's definition; a weak one drops the agenda even if the goal
        // has no definition.
        if (!drop && (weak || (def && def->ClearIfHostile)))
            drop = enemyHeld(target) || enemyHeld(here);
        if (drop) {
            items_.erase(items_.begin() + i);
            removed = true;
        }
    }
    // One purge counts as one change, however many agendas it drops.
    if (removed) changed();
    return removed;
}

// A single agenda is returned without calling draw, so no random number is used up. Otherwise draw
// must return a number from 0 to total - 1.
TAIAgenda* TAIAgendas::PickWeighted(const TAgendaDraw& draw) const {
    if (items_.empty()) return nullptr;
    if (items_.size() == 1) return items_.front().get();
    std::vector<int64_t> values;
    values.reserve(items_.size());
    int64_t largest = INT64_MIN;
    for (const auto& a : items_) {
        values.push_back(a->Value());
        largest = std::max(largest, values.back());
    }
    // With no worth above 0 the largest counts as 1: every agenda weighs 1
    // (a negative divisor would turn the worst agenda into the heaviest).
    if (largest <= 0) largest = 1;
    // A weighted bag: each agenda's copies in list order, at most 256.
    int32_t total = 0;
    for (int64_t& v : values) {
        // Scores become shares of the best one, which weighs 100. Scores of 200, 50 and -10 give
        // 100, 25 and 1, so even the worst agenda keeps a small chance.
        v = std::clamp<int64_t>(v * 100 / largest, 1, 256);
        total += static_cast<int32_t>(v);
    }
    int32_t pick = draw(total);
    // Walks the weights like laid-out tickets: with 100, 25 and 1, a draw of 110 passes the first
    // (10 left) and lands on the second.
    for (size_t i = 0; i < values.size(); ++i) {
        if (pick < values[i]) return items_[i].get();
        pick -= static_cast<int32_t>(values[i]);
    }
    return items_.back().get();
}

void TAIAgendas::FilterByGoals(const TGoalSet& goals, std::vector<TAIAgenda*>& out) const {
    out.clear();
    for (const auto& a : items_)
        if (goals.Has(a->Goal)) out.push_back(a.get());
}

// Starts from 0, so an empty list or one with only negative locks gives 0.
int32_t TAIAgendas::MaxLock() const {
    int32_t lock = 0;
    for (const auto& a : items_) lock = std::max(lock, a->Lock);
    return lock;
}

int32_t TAIAgendas::CountLockAtLeast(int32_t lock) const {
    return static_cast<int32_t>(std::count_if(items_.begin(), items_.end(),
                                              [lock](const auto& a) { return a->Lock >= lock; }));
}

// Goal -1 searches all goals. A score of 0 qualifies but a negative one does not, so null can come
// back from a list that is not empty. On a tie the earlier agenda stays.
TAIAgenda* TAIAgendas::BestByValue(int32_t goal) const {
    TAIAgenda* best = nullptr;
    for (const auto& a : items_) {
        if (goal != -1 && a->Goal != goal) continue;
        const int32_t v = a->Value();
        if (v >= 0 && (!best || v > best->Value())) best = a.get();
    }
    return best;
}

TAIAgenda* TAIAgendas::BestInGoals(const TGoalSet& goals) const {
    TAIAgenda* best = nullptr;
    for (const auto& a : items_) {
        if (!goals.Has(a->Goal)) continue;
        const int32_t v = a->Value();
        // Stricter than BestByValue: a score of 0 does not qualify here.
        if (v > 0 && (!best || v > best->Value())) best = a.get();
    }
    return best;
}

bool TAIAgendas::HasGoalIn(const TGoalSet& goals) const {
    return std::any_of(items_.begin(), items_.end(),
                       [&](const auto& a) { return goals.Has(a->Goal); });
}

void TAIAgendas::RemoveGoals(const TGoalSet& goals) {
    // The counter moves only if something was removed.
    if (std::erase_if(items_, [&](const auto& a) { return goals.Has(a->Goal); }) > 0) changed();
}

void TAIAgendas::KeepGoals(const TGoalSet& goals, bool onePerGoal) {
    // Counted as a change whatever it removes: cheaper than telling.
    changed();
    std::erase_if(items_, [&](const auto& a) { return !goals.Has(a->Goal); });
    if (!onePerGoal || items_.size() <= 1) return;
    // Removes all but the best agenda of each goal. Those removed are never the best, so the
    // answer for a goal stays the same throughout the walk. A negative score is never best, so
    // such agendas go as well.
    for (int32_t i = Count() - 1; i >= 0; --i) {
        const TAIAgenda* a = items_[static_cast<size_t>(i)].get();
        if (BestByValue(a->Goal) != a) items_.erase(items_.begin() + i);
    }
}

// Adds to the lines already there and returns the number of agendas, not the size of the vector.
int32_t TAIAgendas::Describe(std::vector<std::string>& lines) const {
    for (const auto& a : items_) lines.push_back(a->Describe());
    return Count();
}

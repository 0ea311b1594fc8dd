// Names of groups, units, elements and structures, and the free numbers of
// groups and units.
#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UEthnics.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UGameDB.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

// Native tags are listed separated by any of these characters; a tag matches
// only a whole entry, so "TAM" is not native to a faction of "TAMR".
constexpr const char* NativeTagSeparators = ",; |";

// The smallest n >= 1 not in the list, in one pass over it.
int32_t namingLowestFree(const std::vector<int32_t>& used) {
    // Numbers 1 to size + 1 are one more than the list can hold, so a gap always turns up inside
    // this range. For 1, 2 and 4 the flags run from 0 to 4 and the answer is 3.
    std::vector<bool> taken(used.size() + 2, false);
    // Zero, negatives and numbers beyond the range cannot affect the lowest gap and are skipped,
    // while duplicates just set the same flag again.
    for (int32_t n : used)
        if (n >= 1 && static_cast<size_t>(n) < taken.size()) taken[static_cast<size_t>(n)] = true;
    for (size_t n = 1; n < taken.size(); ++n)
        if (!taken[n]) return static_cast<int32_t>(n);
    return static_cast<int32_t>(taken.size());
}

// Puts the leader's name in place of each 0xA4 byte of the pattern. A pattern without that byte
// comes back unchanged.
std::string namingWithLeader(std::string pattern, const std::string& leader) {
    std::string out;
    for (char c : pattern) {
        if (c == '\xA4')
            out += leader;
        else
            out += c;
    }
    return out;
}

}  // namespace

// Whether the tag is one whole entry of the list of tags.
static bool namingHasTagToken(const std::string& tags, const std::string& tag) {
    // Two separators in a row, as in "A, B", enclose an empty entry, which an empty tag would
    // otherwise match.
    if (tag.empty()) return false;
    size_t pos = 0;
    // The position may equal the length, for an empty list or after a trailing separator. Once the
    // last entry has been compared, the position moves one past the length and ends the loop.
    while (pos <= tags.size()) {
        size_t next = tags.find_first_of(NativeTagSeparators, pos);
        if (next == std::string::npos) next = tags.size();
        if (tags.compare(pos, next - pos, tag) == 0) return true;
        pos = next + 1;
    }
    return false;
}

bool TFaction::IsNativeTag(const std::string& tag) const {
    return namingHasTagToken(GetNativeTag(), tag);
}

bool TFaction::IsCoopTag(const std::string& tag) const {
    return namingHasTagToken(GetCoopTag(), tag);
}

// Reads the number back from a name of the form MakeGroupName builds: "12. Army" gives 12, "IV.
// Army" gives 4. Without ". " or with nothing before it the result is -1. A decimal "0. " gives 0,
// so callers must test for n >= 1.
int32_t TFaction::GroupNameNumber(const std::string& name) {
    const size_t dot = name.find(". ");
    if (dot == std::string::npos || dot == 0) return -1;
    const std::string head = name.substr(0, dot);
    // The head cannot be empty here, so this test is true only when there really are digits.
    if (std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Nine digits always fit in 32 bits; ten might make std::stoi throw.
        if (head.size() > 9) return -1;
        return std::stoi(head);
    }
    // The numeral must fill the whole head, so a name that merely starts with numeral letters has
    // no number.
    if (RomanPrefix(head).size() != head.size()) return -1;
    const int32_t n = RomanToInteger(head);
    return n > 0 ? n : -1;
}

// In decimal mode the first run of digits anywhere in the name counts, so "Guard 12" gives 12. In
// Roman mode the numeral has to stand at the start. A result of -1 means no number.
int32_t TFaction::UnitNameNumber(const std::string& name, bool decimal) {
    if (decimal) {
        size_t i = 0;
        while (i < name.size() && !(name[i] >= '0' && name[i] <= '9')) ++i;
        if (i == name.size()) return -1;
        int64_t v = 0;
        // The value is capped at INT32_MAX after each digit, and the 64-bit intermediate leaves
        // room for the next multiplication, so a long run of digits cannot overflow.
        for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
            v = std::min<int64_t>(v * 10 + (name[i] - '0'), INT32_MAX);
        return static_cast<int32_t>(v);
    }
    // The numeral must be a word of its own: "Militia" is no 1001.
    const std::string roman = RomanPrefix(name);
    if (roman.empty()) return -1;
    if (roman.size() < name.size() && name[roman.size()] != '.' && name[roman.size()] != ' ')
        return -1;
    const int32_t n = RomanToInteger(roman);
    return n > 0 ? n : -1;
}

// Collects the numbers from the current names of the other groups of the same kind and takes the
// lowest gap. Nothing is cached, so a renamed group counts at once.
int32_t TFaction::GetFreeGroupNumber(const TGroup& group) const {
    const int32_t kind = group.GetKind();
    const bool hqOnly = const_cast<TGroup&>(group).IsHQStack();
    std::vector<int32_t> used;
    used.reserve(groups_.size());
    for (const auto& g : groups_) {
        // The group's own number is left out, so naming it again can give it the same number
        // instead of pushing it to the next one.
        if (g.get() == &group || g->GetKind() != kind) continue;
        // An HQ stack counts only the numbers of other HQ stacks.
        if (hqOnly && !g->IsHQStack()) continue;
        const int32_t n = GroupNameNumber(g->GetName());
        if (n >= 1) used.push_back(n);
    }
    return namingLowestFree(used);
}

// Answers from the naming set. A model type under which no unit has a number starts at 1.
int32_t TFaction::GetFreeUnitNumber(int32_t modelType) const {
    buildNamingSet();
    auto it = naming_.Numbers.find(modelType);
    return it == naming_.Numbers.end() ? 1 : it->second.LowestFree;
}

// Turns each combined unit back into separate units. The unit itself becomes its first part, and
// the other parts are split off from the end. Lone leaders and units with a leader stay combined.
void TFaction::UncombineUnits() {
    for (int32_t gi = 0; gi < GroupCount(); ++gi) {
        TGroup* g = GetGroup(gi);
        // Splitting adds units at the end: only the units held now.
        std::vector<TUnit*> units;
        for (int32_t u = 0; u < g->Count(); ++u) units.push_back(g->Get(u));
        bool changed = false;
        for (TUnit* unit : units) {
            if (unit->GetCombinedCount() == 0 || unit->IsLoneLeader() || unit->HasLeader())
                continue;
            std::string name, elements, title;
            // Entry 0 supplies the type and name the unit falls back to. A negative type skips the
            // unit before anything on it has changed.
            const int32_t first = unit->GetCombinedUnitInfos(0, name, elements, title);
            if (first < 0) continue;
            unit->UnitType = first;
            unit->SetName(name);
            unit->Title.clear();
            // Splits from the last part backwards until only the first is left, and stops early if
            // a part is not valid or a split fails, so the loop cannot spin on a part that will
            // not come off.
            while (unit->GetCombinedCount() > 1 && unit->IsLastCombinationValid())
                if (!unit->SplitLastCombination(false, true)) break;
            // The record of the first part goes last, since the unit itself now stands for that
            // part.
            unit->DeleteCombination(0);
            unit->ResetCaches();
            changed = true;
        }
        // One update for each changed group, after all its units are done.
        if (changed) g->Update(4);
    }
}

// Builds the name from the first case that fits, so the order of the tests matters: HQ stack, lone
// leader, single unit, uncolonized region, led stack, plain stack. The land flag applies these
// rules to a group of another kind too; otherwise kinds other than 0 use the fleet names.
std::string TFaction::MakeGroupName(TGroup& group, bool land) const {
    TSubUnit* leader = group.GetLeader();
    const std::string leaderName = leader ? leader->Name : std::string();
    const int32_t rank = leader ? leader->GetLeaderRank() : 0;
    const bool hq = group.IsHQStack();
    const int32_t commandLimit = Settings().ldrCommandMaximaRank2;
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    std::string name;
    if (land || group.GetKind() == 0) {
        if (hq) {
            name = GetHQStackName();
            if (leader) name = namingWithLeader(name, leaderName);
        } else if (leader && group.Count() == 1 && group.Get(0)->IsLoneLeader()) {
            // A leader alone gives the bare name, without a pattern around it.
            name = leaderName;
        } else if (group.Count() == 1) {
            name = group.Get(0)->GetName();
        } else if (table && table->IsUncolonized(group.StartSubSpace)) {
            // In an uncolonized region the colonial patterns replace the usual ones. Without a
            // leader, size decides: command use below the limit gives the colonial name, and use
            // equal to the limit already gives the force name.
            if (!leader)
                name = group.GetCmdUsed() < commandLimit ? GetColoName() : GetForceName();
            else
                name = namingWithLeader(rank == 1   ? GetLeader1ColoForceName()
                                        : rank == 2 ? GetLeader2ColoForceName()
                                                    : GetLeader3ColoForceName(),
                                        leaderName);
        } else if (leader) {
            // Ranks 1 and 2 have patterns of their own; any other rank takes the third.
            name = namingWithLeader(rank == 1   ? GetLeader1ForceName()
                                    : rank == 2 ? GetLeader2ForceName()
                                                : GetLeader3ForceName(),
                                    leaderName);
        } else {
            name = group.GetCmdUsed() < commandLimit ? GetDetachName() : GetForceName();
        }
    } else if (leader) {
        name = namingWithLeader(GetLeaderFleetName(), leaderName);
    } else if (group.Count() == 1) {
        name = group.Get(0)->GetName();
    } else {
        name = GetFleetName();
    }
    // A number only for several units: never for a led stack that is no HQ
    // stack, nor for a led HQ stack whose pattern names its leader.
    if (group.Count() <= 1) return name;
    if (leader && !hq) return name;
    if (leader && hq && GetHQStackName().find('\xA4') != std::string::npos) return name;
    // The first element found, passing over units without elements, decides whether the stack is
    // numbered. Later elements of another nation do not change that.
    const TSubUnit* first = nullptr;
    for (int32_t u = 0; u < group.Count() && !first; ++u)
        if (group.Get(u)->Count() > 0) first = group.Get(u)->Get(0);
    const TModel* model = first ? first->GetModel() : nullptr;
    // Only stacks whose first element carries a native tag of the faction are numbered.
    if (!model || !IsNativeTag(model->NationTag)) return name;
    const int32_t number = GetFreeGroupNumber(group);
    const std::string numeral =
        GetGroupNumbering() != 0 ? std::to_string(number) : IntegerToRoman(number);
    // GroupNameNumber looks for this ". " to find the number again, so the two must change
    // together.
    return numeral + ". " + name;
}

// ---------------------------------------------------------------------------
// The naming set

namespace {
// Element names count per nation tag: the tag, this separator, the name.
constexpr char ElementKeySeparator = '\x01';

// The separator keeps tag and name apart: "AB" with "C" and "A" with "BC" would otherwise share
// one key.
std::string namingElementKey(const std::string& nationTag, const std::string& name) {
    return nationTag + ElementKeySeparator + name;
}
}  // namespace

// Counts the unit's names, element keys and number, and keeps a copy of what was counted. The unit
// must not be in the set yet, or its names would be counted twice while only one copy is kept for
// removal.
void TFaction::addToNamingSet(const TUnit& unit) const {
    TNamingSet::TUnitEntry entry;
    entry.Names.push_back(unit.Name);
    if (!unit.CombiName.empty()) entry.Names.push_back(unit.CombiName);
    for (int32_t e = 0; e < unit.Count(); ++e) {
        const TSubUnit* element = unit.Get(e);
        entry.Names.push_back(element->Name);
        if (const TModel* m = element->GetModel())
            entry.ElementKeys.push_back(namingElementKey(m->NationTag, element->Name));
    }
    entry.Type = unit.GetModelType();
    // Depends on naming_.Decimal, which has to be set before the first unit is added.
    entry.Number = UnitNameNumber(unit.Name, naming_.Decimal);
    // These are counts, not flags: two units may share a name, and it stays in use until both have
    // gone.
    for (const std::string& n : entry.Names) ++naming_.Names[n];
    for (const std::string& k : entry.ElementKeys) ++naming_.ElementKeys[k];
    if (entry.Number >= 1) {
        TNamingSet::TNumbers& numbers = naming_.Numbers[entry.Type];
        // After a number is taken, the lowest free one moves over the whole unbroken run. With
        // LowestFree at 3 and 4 already held, taking 3 moves it to 5.
        ++numbers.Counts[entry.Number];
        while (numbers.Counts.count(numbers.LowestFree) > 0) ++numbers.LowestFree;
    }
    naming_.Units[&unit] = std::move(entry);
}

// Undoes exactly what addToNamingSet stored for this unit. The unit serves only as a key and its
// present names are not read, so this also works after a rename. An unknown unit is ignored.
void TFaction::removeFromNamingSet(const TUnit& unit) const {
    auto it = naming_.Units.find(&unit);
    if (it == naming_.Units.end()) return;
    auto drop = [](std::unordered_map<std::string, int32_t>& counts, const std::string& key) {
        // Entries that reach zero are erased, because the lookups test only whether a key exists.
        auto c = counts.find(key);
        if (c != counts.end() && --c->second <= 0) counts.erase(c);
    };
    for (const std::string& n : it->second.Names) drop(naming_.Names, n);
    for (const std::string& k : it->second.ElementKeys) drop(naming_.ElementKeys, k);
    if (it->second.Number >= 1) {
        TNamingSet::TNumbers& numbers = naming_.Numbers[it->second.Type];
        auto c = numbers.Counts.find(it->second.Number);
        if (c != numbers.Counts.end() && --c->second <= 0) {
            numbers.Counts.erase(c);
            // A freed number can only lower the mark. With 1 to 4 held and the mark at 5, freeing
            // 2 sets it to 2, while freeing a number above the mark leaves it alone.
            numbers.LowestFree = std::min(numbers.LowestFree, it->second.Number);
        }
    }
    // The entry is erased last, since the steps above still read it.
    naming_.Units.erase(it);
}

// Builds the set on first need and keeps it until it is invalidated. A switch of the numbering
// style forces a rebuild, because the stored numbers were read from the names under the other
// style.
void TFaction::buildNamingSet() const {
    const bool decimal = GetUnitNumbering() != 0;
    if (naming_.Built && naming_.Decimal == decimal) return;
    naming_ = TNamingSet();
    naming_.Built = true;
    naming_.Decimal = decimal;
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u) addToNamingSet(*g->Get(u));
}

// To be called after a unit's names, elements or type change. It removes the old entry and adds a
// fresh one. Before the first build there is nothing to do, since the build reads the current
// names.
void TFaction::NoteUnitNames(const TUnit& unit) const {
    if (!naming_.Built) return;
    removeFromNamingSet(unit);
    addToNamingSet(unit);
}

void TFaction::ForgetUnitNames(const TUnit& unit) const {
    if (naming_.Built) removeFromNamingSet(unit);
}

// Drops the whole set; the next lookup builds it again from the groups.
void TFaction::InvalidateUnitNames() const {
    naming_ = TNamingSet();
}

// Walks the groups directly instead of using the naming set, and so keeps duplicates: a name borne
// twice appears twice in the sorted list.
std::vector<std::string> TFaction::GetUsedUnitNames() const {
    std::vector<std::string> names;
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            names.push_back(unit->Name);
            if (!unit->CombiName.empty()) names.push_back(unit->CombiName);
            for (int32_t e = 0; e < unit->Count(); ++e) names.push_back(unit->Get(e)->Name);
        }
    std::sort(names.begin(), names.end());
    return names;
}

bool TFaction::IsUnitNameUsed(const std::string& name) const {
    buildNamingSet();
    return naming_.Names.count(name) > 0;
}

// Takes the first unused custom name that fits the area, in list order, and otherwise a number
// followed by the definition's name. The name is not reserved: until a unit bears it and the set
// knows of it, a second call gives the same one.
std::string TFaction::GetNewUnitName(const TUnitDef& definition) const {
    const TMixedDoubleList& names = definition.CustomNames;
    // Keys and values are parallel lists, so only indexes present in both are used.
    const int32_t n = std::min(names.Keys.Count(), names.Values.Count());
    if (n > 0) {
        // The alternative area counts only when the definition has no area, marked by -1. A custom
        // name with key -1 fits every area.
        const int32_t key = definition.Area != -1 ? definition.Area : definition.AltArea;
        for (int32_t i = 0; i < n; ++i) {
            const int32_t k = names.Keys.Items(i);
            if (k != key && k != -1) continue;
            const std::string candidate = plat::trim(names.Values[i]);
            if (!IsUnitNameUsed(candidate)) return candidate;
        }
    }
    const TModel* first = definition.ModelCounts.Count() > 0 ? definition.GetFirstModel() : nullptr;
    const int32_t kind = first ? first->Kind : 0;
    // These two kinds bear the plain name without a number.
    if (kind == 11 || kind == 12) return definition.Name;
    const int32_t number = GetFreeUnitNumber(kind);
    const std::string numeral =
        GetUnitNumbering() != 0 ? std::to_string(number) : IntegerToRoman(number);
    // UnitNameNumber reads both forms back: "4. " in decimal mode and "IV. " in Roman mode, where
    // the dot ends the numeral.
    return numeral + ". " + definition.Name;
}

// Picks the first custom name for the key, or for -1, that no element of the same nation tag
// bears. Elements of another nation may bear the same name. Leaders, models without custom names
// and exhausted lists get the model's own name.
std::string TFaction::GetNewElementName(const TModel& model, int32_t key) const {
    const TMixedDoubleList& names = model.CustomNames;
    const int32_t n = std::min(names.Keys.Count(), names.Values.Count());
    if (model.IsLeader() || n == 0) return model.Name;
    buildNamingSet();
    for (int32_t i = 0; i < n; ++i) {
        const int32_t k = names.Keys.Items(i);
        if (k != key && k != -1) continue;
        if (naming_.ElementKeys.count(namingElementKey(model.NationTag, names.Values[i])) == 0)
            return names.Values[i];
    }
    return model.Name;
}

// Returns the first unused name of the '|' separated list for kind 3. An empty result means that
// the kind is not handled or that all names are taken, so callers must check for it.
std::string TFaction::GetCombiUnitName(int32_t kind) const {
    if (kind != 3) {
        AddToLog(
            {"TFaction.GetCombiUnitName", "This combination kind", kind, "is not handled yet."},
            lsError, loPadFirst, MainChannel);
        return std::string();
    }
    for (const std::string& name : SplitFieldsMerged(GetLargeCombiName(), '|'))
        if (!IsUnitNameUsed(name)) return name;
    return std::string();
}

// ---------------------------------------------------------------------------
// Structure names

std::string TFaction::GetNewStrucName(const TStrucDef& definition) const {
    const int32_t family = definition.Family;
    const int32_t n = std::min(mdlStrucCustName.Keys.Count(), mdlStrucCustName.Values.Count());
    // A family without custom names needs no search through the regions.
    if (!mdlStrucCustName.ContainsKey(family)) return definition.Name;
    // The names the faction's structures of the family bear.
    std::unordered_set<std::string> used;
    for (int32_t r = 0; r < Regions.Count(); ++r) {
        const TStructures& list = Regions.Get(r)->Structures;
        for (int32_t k = 0; k < list.Count(); ++k) {
            const TStructure* s = list.Get(k);
            const TStrucDef* def = s ? s->GetDefinition() : nullptr;
            // Names are trimmed here and for the candidates below, so stray blanks cannot make a
            // used name look free.
            if (def && def->Family == family) used.insert(plat::trim(s->Name));
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        if (mdlStrucCustName.Keys.Items(i) != family) continue;
        const std::string candidate = plat::trim(mdlStrucCustName.Values[i]);
        if (used.count(candidate) == 0) return candidate;
    }
    // All names of the family are in use, so the definition's name is given, even if another
    // structure already bears it.
    AddToLog({"TFaction.GetNewStrucName", "No valid name found for ", GetName(),
              " for structure Def:", definition.UID, definition.Name},
             lsInfo, loPadFirst, MainChannel);
    return definition.Name;
}

// Empty names are dropped silently, and names with '|' or a line break are logged and refused.
// Several names may be added for one family; GetNewStrucName tries them in the order of the list.
void TFaction::AddStrucCustName(int32_t family, const std::string& name) {
    if (name.empty()) return;
    if (name.find_first_of("|\r\n") != std::string::npos) {
        AddToLog({"TFaction.AddStrucCustName", "Refused structure name:", name}, lsError,
                 loPadFirst, MainChannel);
        return;
    }
    mdlStrucCustName.Add(family, name);
}

// ---------------------------------------------------------------------------
// Group browsing

namespace {

// Stacks closer than this (map units) in both directions are drawn as one.
constexpr int32_t BrowseMergeDistance = 10;
// Stacks within this grid distance share a grid cell.
constexpr int32_t BrowseGridTolerance = 1;
// Names that sort after this are never chosen as the next stack.
constexpr const char* BrowseNameCeiling = "ZZZZZ";

// A start space of -1 counts as the main map too.
bool browseOnMainMap(const TGroup& g) {
    return g.StartGameSpace == -1 || g.StartGameSpace == g.MainGameSpace();
}

// Cells and the drawing order follow where the map draws each stack.
bool browseSameCell(const TGroup& a, const TGroup& b) {
    const TGroup::TMapPoint pa = a.GetMapStart(), pb = b.GetMapStart();
    return TGameSim::GetGridDistance(pa.X, pa.Y, pb.X, pb.Y) <= BrowseGridTolerance;
}

}  // namespace

// Fills the list with this faction's stacks that share the group's region and grid cell, the group
// itself among them if the region lists it. The list is cleared first, so it is empty on each
// failing path.
int32_t TFaction::GetGridListGroups(TGroup* group, TListGroups& list) {
    list.Clear();
    if (!group) return 0;
    if (!browseOnMainMap(*group)) {
        AddToLog({"TFaction.GetGridListGroups", "Group", group->GetName(), ", not on main map"},
                 lsError, loPadFirst, MainChannel);
        return 0;
    }
    TRegion* record = Regions.Fetch(group->StartSubSpace, false);
    if (!record) {
        AddToLog({"TFaction.GetGridListGroups", "Group", group->GetName(), ", region not found"},
                 lsError, loPadFirst, MainChannel);
        return 0;
    }
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        TGroup* g = record->Groups.Get(i);
        if (g && g->GetFaction() == this && browseSameCell(*g, *group)) list.Add(g);
    }
    return list.Count();
}

// Uses a list of its own, so the caller's lists stay untouched while counting.
int32_t TFaction::GetGridListCount(TGroup* group) {
    TListGroups list;
    return GetGridListGroups(group, list);
}

// Fills DisplayGroups with the stacks to draw and folds close neighbours into one entry with a
// count. The selected stack is left out of the pass and placed at the end, so that it is the last
// in the list.
void TFaction::BuildGroupGridList(TGroup* selected) {
    DisplayGroups.Clear();
    std::vector<TGroup*> sorted;
    for (const auto& g : groups_) sorted.push_back(g.get());
    // The UID settles ties, so stacks at the same point keep the same order from one build to the
    // next.
    std::sort(sorted.begin(), sorted.end(), [](const TGroup* a, const TGroup* b) {
        const TGroup::TMapPoint pa = a->GetMapStart(), pb = b->GetMapStart();
        if (pa.Y != pb.Y) return pa.Y > pb.Y;
        if (pa.X != pb.X) return pa.X < pb.X;
        if (a->InStructure != b->InStructure) return a->InStructure > b->InStructure;
        if (a->DisplayValue != b->DisplayValue) return a->DisplayValue < b->DisplayValue;
        return a->UID > b->UID;
    });
    // The sorted list is walked backwards: lowest Y first, and for equal Y the highest X first.
    // Neighbours thus tend to follow each other, which the comparison with the last entry relies
    // on.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        TGroup* g = *it;
        if (g == selected) continue;
        g->DisplayCount = 1;
        g->DisplayHidden = true;
        // Read before this stack is added, so it is the entry shown before it.
        TGroup* last = DisplayGroups.Get(DisplayGroups.Count() - 1);
        // A moving stack always gets an entry of its own, as does each stack in the selected one's
        // region. Their counts come from the grid cell instead of from merging.
        if (g->IsMoving()) {
            DisplayGroups.Add(g);
            g->DisplayHidden = false;
            g->DisplayCount = GetGridListCount(g);
        } else if (selected && g->StartSubSpace == selected->StartSubSpace) {
            DisplayGroups.Add(g);
            g->DisplayHidden = false;
            g->DisplayCount = GetGridListCount(g);
        } else if ((g->IsLand() && g->InStructure == 1) ||
                   (g->IsNaval() && Owner && Owner->RegionCmns &&
                    Owner->RegionCmns->GetHarborLevel(g->StartSubSpace) > 0)) {
            // Listed, but DisplayHidden stays true: stacks in a structure or a harbor are in the
            // list without being marked as shown.
            DisplayGroups.Add(g);
        } else if (!last || last->StartSubSpace != g->StartSubSpace ||
                   std::abs(last->GetMapStart().X - g->GetMapStart().X) > BrowseMergeDistance ||
                   std::abs(last->GetMapStart().Y - g->GetMapStart().Y) > BrowseMergeDistance) {
            DisplayGroups.Add(g);
            g->DisplayHidden = false;
        } else if (!last->IsMoving()) {
            // The merged stack stays hidden and only raises the count of the entry that stands for
            // it. A moving entry keeps its own grid count.
            ++last->DisplayCount;
        }
    }
    if (!selected) return;
    selected->DisplayCount = 1;
    for (int32_t i = 0; i < DisplayGroups.Count(); ++i) {
        TGroup* e = DisplayGroups.Get(i);
        // Here a distance of exactly 10 is already too far, unlike in the merging above.
        if (e->StartSubSpace != selected->StartSubSpace ||
            std::abs(e->GetMapStart().X - selected->GetMapStart().X) >= BrowseMergeDistance ||
            std::abs(e->GetMapStart().Y - selected->GetMapStart().Y) >= BrowseMergeDistance)
            continue;
        if (!selected->IsMoving()) {
            selected->DisplayCount = e->DisplayCount;
            // A selected stack at rest takes over the count and the place of the entry it covers.
            // The loop must end here, as the removal shifts the remaining entries.
            DisplayGroups.Remove(e);
            break;
        }
        // A moving selected stack replaces nothing; the nearby entries stay and it only gets its
        // own cell count.
        selected->DisplayCount = GetGridListCount(selected);
    }
    // A selected stack of another faction still influences the pass above but does not enter this
    // list.
    if (selected->GetFaction() == this) DisplayGroups.Add(selected);
    selected->DisplayHidden = false;
}

// Lists for each region one top stack of each kind from 0 to 2, and besides these each stack in a
// structure. A list that already has entries is kept unless force is set, so changed groups show
// only after a forced build.
void TFaction::BuildRegionTopStacks(bool force) {
    if (DisplayGroups.Count() > 0 && !force) return;
    DisplayGroups.Clear();
    for (int32_t r = 0; r < Regions.Count(); ++r) {
        const TRegion* record = Regions.Get(r);
        if (record->Groups.Count() == 0) continue;
        for (int32_t kind = 0; kind <= 2; ++kind) {
            TGroup* best = nullptr;
            int64_t bestWeight = 0;
            for (int32_t i = 0; i < record->Groups.Count(); ++i) {
                TGroup* g = record->Groups.Get(i);
                if (!g || g->GetKind() != kind) continue;
                // Set for each stack of these kinds, including those that are not chosen.
                g->DisplayHidden = false;
                if (g->InStructure == 1) {
                    DisplayGroups.Add(g);
                    continue;
                }
                // Command stacks come first: a GHQ above any HQ, an HQ
                // above a plain stack of up to 100 weight more.
                int64_t weight = g->IsGHQStack() ? 1000 : g->IsHQStack() ? 100 : 0;
                // For kind 2 the number of units replaces the weight, so the bonus for command
                // stacks has no effect there.
                if (kind == 2) {
                    weight = g->Count();
                } else {
                    for (int32_t u = 0; u < g->Count(); ++u)
                        weight += g->Get(u)->GetTransportWeight();
                }
                // Only a greater weight displaces the best, so the first of equals stays. An HQ
                // stack of weight 40 counts 140: it beats a plain stack of 120 and loses to one of
                // 150.
                if (!best || weight > bestWeight) {
                    best = g;
                    bestWeight = weight;
                }
            }
            if (best) DisplayGroups.Add(best);
        }
    }
}

// Steps through the stacks of one grid cell in the order of their names and wraps round at the
// end: among A, B and C, B leads to C and C to A. If there is no other stack, or on an error, the
// group itself is returned; null only for null.
TGroup* TFaction::GetNextGroup(TGroup* group) {
    if (!group) return nullptr;
    if (!browseOnMainMap(*group)) {
        AddToLog({"TFaction.GetNextGroup", "Group", group->GetName(), ", not on main map"}, lsError,
                 loPadFirst, MainChannel);
        return group;
    }
    TRegion* record = Regions.Fetch(group->StartSubSpace, false);
    if (!record) {
        AddToLog({"TFaction.GetNextGroup", "Group", group->GetName(), ", region not found"},
                 lsError, loPadFirst, MainChannel);
        return group;
    }
    if (record->Groups.Count() <= 1) return group;
    const std::string own = group->GetName();
    TGroup* after = nullptr;
    TGroup* first = nullptr;
    std::string afterName = BrowseNameCeiling, firstName = BrowseNameCeiling;
    for (int32_t i = 0; i < record->Groups.Count(); ++i) {
        TGroup* g = record->Groups.Get(i);
        if (!g || g->UID == group->UID || !browseSameCell(*g, *group)) continue;
        const std::string& name = g->GetName();
        // One pass finds both the smallest name above the group's own and the smallest of all,
        // which serves for the wrap. Names compare by character, so "10. Army" comes before "2.
        // Army".
        if (name > own && name < afterName) {
            after = g;
            afterName = name;
        }
        if (name < firstName) {
            first = g;
            firstName = name;
        }
    }
    return after ? after : first ? first : group;
}

// ---------------------------------------------------------------------------
// Small services

bool TFaction::IsWeakStackSize(int32_t n) const {
    return n < Settings().inoIsWeakStack;
}

void TFaction::ClearSentries() {
    for (const auto& g : groups_) g->SetSentry(0);
}

// Idle means not fixed, not on sentry and not moving.
bool TFaction::HasIdleGroup(int32_t kind) const {
    return std::any_of(groups_.begin(), groups_.end(), [kind](const auto& g) {
        return g->GetKind() == kind && !g->IsFixed() && g->Sentry == 0 && !g->IsMoving();
    });
}

void TFaction::SetLandGroupsFlag(bool flag) {
    for (const auto& g : groups_)
        if (g->IsLand()) g->LandGroupFlag = flag;
}

TFaction* TFaction::GetActiveAlly() const {
    std::vector<TFaction*> allies;
    GetMilitaryAllies(allies);
    TFaction* best = nullptr;
    // Starting below zero lets an ally with no power at all be chosen. Of equally strong allies
    // the first is kept, and without allies the result is null.
    int64_t bestPower = -1;
    for (TFaction* f : allies) {
        if (!f || f == this) continue;
        // Land and air plus naval: the ally that can help most.
        const int64_t power = int64_t{f->PowerValues[0]} + f->PowerValues[1];
        if (power > bestPower) {
            best = f;
            bestPower = power;
        }
    }
    return best;
}

void TFaction::UpdateLandGroups(int32_t value) {
    for (const auto& g : groups_)
        if (g->IsLand()) g->Update(value);
}

// Lists each nation tag once, in the order first met, with '|' after every tag including the last,
// as in "AAA|BBB|".
std::string TFaction::GetUnitDefTags() const {
    std::string out;
    std::unordered_set<std::string> seen;
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnitDef* def = g->Get(u)->GetUnitDef();
            if (def && !def->NationTag.empty() && seen.insert(def->NationTag).second)
                out += def->NationTag + "|";
        }
    return out;
}

void TFaction::RegroupGroupRegions() {
    const TGameSim* game = GameSim();
    if (!Settings().RegroupArmies || !game) return;
    for (const auto& g : groups_) {
        // Stacks in a structure or carried in transit are left where they are.
        if (g->InStructure != 0 || g->IsCarriedInTransit()) continue;
        // Naval stacks use kind 2 and all others 0, for the start and the end region alike.
        const int32_t kind = g->IsNaval() ? 2 : 0;
        game->GetCoo(this, g->StartSubSpace, kind, g->StartX, g->StartY);
        game->GetCoo(this, g->EndSubSpace, kind, g->EndX, g->EndY);
    }
}

std::string TFaction::GetGroupNationTags() const {
    std::string out;
    std::unordered_set<std::string> seen;
    for (const auto& g : groups_) {
        const TFactionDef* def = g->GetNationDef();
        if (def && !def->FactionTag.empty() && seen.insert(def->FactionTag).second)
            out += def->FactionTag + "|";
    }
    return out;
}

std::string TFaction::GetUnitNationTags() const {
    std::string out;
    std::unordered_set<std::string> seen;
    for (const auto& g : groups_)
        for (int32_t i = 0; i < g->Count(); ++i) {
            const TUnit* u = g->Get(i);
            const TUnitDef* def = u ? u->GetUnitDef() : nullptr;
            if (def && !def->NationTag.empty() && seen.insert(def->NationTag).second)
                out += def->NationTag + "|";
        }
    return out;
}

void TFaction::UpdateGroupNames() {
    for (const auto& g : groups_) g->UpdateName();
}

// Adds the main ethnic of each national region once. The list is not cleared first, so entries
// from earlier calls remain; -1 stands for no ethnic.
void TFaction::CalcNationalEthnics() {
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return;
    const TIntList& regions = GetNationalRgns();
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const int32_t ethnic = table->GetMainEthnic(regions.Items(i));
        if (ethnic != -1 && NationalEthnics.IndexOf(ethnic) < 0) NationalEthnics.Add(ethnic);
    }
}

// Adds each ethnic that is not national, so NationalEthnics must be filled first, or national ones
// would be entered as foreign. Repeated calls add no duplicates.
void TFaction::CalcForeignEthnics() {
    const TEthnics* ethnics = GameDB().Ethnics.get();
    if (!ethnics) return;
    for (int32_t i = 0; i < ethnics->Count(); ++i) {
        const TEthnic* e = ethnics->At(i);
        if (e && NationalEthnics.IndexOf(e->UID) < 0 && ForeignEthnics.IndexOf(e->UID) < 0)
            ForeignEthnics.Add(e->UID);
    }
}

// Gives the definition UID under which a region is shown, and keeps it in the region's record,
// where -1 means not yet worked out. A region without a record is worked out anew on each call.
int32_t TFaction::GetRegionDisplayFaction(int32_t regionUID) {
    TRegion* record = Regions.Fetch(regionUID, false);
    if (record && record->DisplayFaction != -1) return record->DisplayFaction;
    int32_t shown = GetDefUID();
    TDoubleList pairs;
    // Text 11 holds pairs of region and definition UID; a region without a pair shows the
    // faction's own definition.
    pairs.UnSerialize(GetText(11), false);
    const int32_t at = pairs.IndexOfKey(regionUID);
    // A pair naming no definition leaves the faction's own.
    if (at >= 0 && FactionDefs().GetFactionByUID(pairs.Values.Items(at), false))
        shown = pairs.Values.Items(at);
    if (record) record->DisplayFaction = shown;
    return shown;
}

// To be called when the pairs of text 11 change, as the kept value would otherwise hide the new
// pair.
void TFaction::ForgetRegionDisplayFaction(int32_t regionUID) {
    if (TRegion* record = Regions.Fetch(regionUID, false)) record->DisplayFaction = -1;
}

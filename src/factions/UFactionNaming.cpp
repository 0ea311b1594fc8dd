// Names of groups, units, elements and structures, and the free numbers of
// groups and units.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "gamedb/UModel.h"
#include "gamedb/UStrucDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "world/URegion.h"
#include "world/UStructures.h"

namespace {

// Native tags are listed separated by any of these characters; a tag matches
// only a whole entry, so "TAM" is not native to a faction of "TAMR".
constexpr const char* NativeTagSeparators = ",; |";

// The smallest n >= 1 not in the list, in one pass over it.
int32_t namingLowestFree(const std::vector<int32_t>& used) {
    std::vector<bool> taken(used.size() + 2, false);
    for (int32_t n : used)
        if (n >= 1 && static_cast<size_t>(n) < taken.size()) taken[static_cast<size_t>(n)] = true;
    for (size_t n = 1; n < taken.size(); ++n)
        if (!taken[n]) return static_cast<int32_t>(n);
    return static_cast<int32_t>(taken.size());
}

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
    if (tag.empty()) return false;
    size_t pos = 0;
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

int32_t TFaction::GroupNameNumber(const std::string& name) {
    const size_t dot = name.find(". ");
    if (dot == std::string::npos || dot == 0) return -1;
    const std::string head = name.substr(0, dot);
    if (std::all_of(head.begin(), head.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        if (head.size() > 9) return -1;
        return std::stoi(head);
    }
    if (RomanPrefix(head).size() != head.size()) return -1;
    const int32_t n = RomanToInteger(head);
    return n > 0 ? n : -1;
}

int32_t TFaction::UnitNameNumber(const std::string& name, bool decimal) {
    if (decimal) {
        size_t i = 0;
        while (i < name.size() && !(name[i] >= '0' && name[i] <= '9')) ++i;
        if (i == name.size()) return -1;
        int64_t v = 0;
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

int32_t TFaction::GetFreeGroupNumber(const TGroup& group) const {
    const int32_t kind = group.GetKind();
    std::vector<int32_t> used;
    used.reserve(groups_.size());
    for (const auto& g : groups_) {
        if (g.get() == &group || g->GetKind() != kind) continue;
        const int32_t n = GroupNameNumber(g->GetName());
        if (n >= 1) used.push_back(n);
    }
    return namingLowestFree(used);
}

int32_t TFaction::GetFreeUnitNumber(int32_t modelType) const {
    buildNamingSet();
    auto it = naming_.Numbers.find(modelType);
    return it == naming_.Numbers.end() ? 1 : it->second.LowestFree;
}

std::string TFaction::MakeGroupName(TGroup& group, bool land) const {
    TSubUnit* leader = group.GetLeader();
    const std::string leaderName = leader ? leader->Name : std::string();
    const int32_t rank = leader ? leader->GetLeaderRank() : 0;
    std::string name;
    if (land || group.GetKind() == 0) {
        if (leader && group.Count() == 1 && group.Get(0)->IsLoneLeader())
            name = leaderName;
        else if (group.Count() == 1)
            name = group.Get(0)->GetName();
        else if (leader)
            name = namingWithLeader(rank == 1   ? GetLeader1ForceName()
                                    : rank == 2 ? GetLeader2ForceName()
                                                : GetLeader3ForceName(),
                                    leaderName);
        else
            name = GetForceName();
    } else if (leader) {
        name = namingWithLeader(GetLeaderFleetName(), leaderName);
    } else if (group.Count() == 1) {
        name = group.Get(0)->GetName();
    } else {
        name = GetFleetName();
    }
    // Only a leaderless group of several units of the faction's own nation
    // carries a number.
    if (group.Count() <= 1 || leader) return name;
    const TSubUnit* first = nullptr;
    for (int32_t u = 0; u < group.Count() && !first; ++u)
        if (group.Get(u)->Count() > 0) first = group.Get(u)->Get(0);
    const TModel* model = first ? first->GetModel() : nullptr;
    if (!model || !IsNativeTag(model->NationTag)) return name;
    const int32_t number = GetFreeGroupNumber(group);
    const std::string numeral =
        GetGroupNumbering() != 0 ? std::to_string(number) : IntegerToRoman(number);
    return numeral + ". " + name;
}

// ---------------------------------------------------------------------------
// The naming set

namespace {
// Element names count per nation tag: the tag, this separator, the name.
constexpr char ElementKeySeparator = '\x01';

std::string namingElementKey(const std::string& nationTag, const std::string& name) {
    return nationTag + ElementKeySeparator + name;
}
}  // namespace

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
    entry.Number = UnitNameNumber(unit.Name, naming_.Decimal);
    for (const std::string& n : entry.Names) ++naming_.Names[n];
    for (const std::string& k : entry.ElementKeys) ++naming_.ElementKeys[k];
    if (entry.Number >= 1) {
        TNamingSet::TNumbers& numbers = naming_.Numbers[entry.Type];
        ++numbers.Counts[entry.Number];
        while (numbers.Counts.count(numbers.LowestFree) > 0) ++numbers.LowestFree;
    }
    naming_.Units[&unit] = std::move(entry);
}

void TFaction::removeFromNamingSet(const TUnit& unit) const {
    auto it = naming_.Units.find(&unit);
    if (it == naming_.Units.end()) return;
    auto drop = [](std::unordered_map<std::string, int32_t>& counts, const std::string& key) {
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
            numbers.LowestFree = std::min(numbers.LowestFree, it->second.Number);
        }
    }
    naming_.Units.erase(it);
}

void TFaction::buildNamingSet() const {
    const bool decimal = GetUnitNumbering() != 0;
    if (naming_.Built && naming_.Decimal == decimal) return;
    naming_ = TNamingSet();
    naming_.Built = true;
    naming_.Decimal = decimal;
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u) addToNamingSet(*g->Get(u));
}

void TFaction::NoteUnitNames(const TUnit& unit) const {
    if (!naming_.Built) return;
    removeFromNamingSet(unit);
    addToNamingSet(unit);
}

void TFaction::ForgetUnitNames(const TUnit& unit) const {
    if (naming_.Built) removeFromNamingSet(unit);
}

void TFaction::InvalidateUnitNames() const {
    naming_ = TNamingSet();
}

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

std::string TFaction::GetNewUnitName(const TUnitDef& definition) const {
    const TMixedDoubleList& names = definition.CustomNames;
    const int32_t n = std::min(names.Keys.Count(), names.Values.Count());
    if (n > 0) {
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
    if (kind == 11 || kind == 12) return definition.Name;
    const int32_t number = GetFreeUnitNumber(kind);
    const std::string numeral =
        GetUnitNumbering() != 0 ? std::to_string(number) : IntegerToRoman(number);
    return numeral + ". " + definition.Name;
}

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

std::string TFaction::GetCombiUnitName(int32_t kind) const {
    if (kind != 3) {
        AddToLog(
            {"TFaction.GetCombiUnitName", "This combination kind", kind, "is not handled yet."}, 2,
            true, false, MainChannel);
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
    if (!mdlStrucCustName.ContainsKey(family)) return definition.Name;
    // The names the faction's structures of the family bear.
    std::unordered_set<std::string> used;
    for (int32_t r = 0; r < Regions.Count(); ++r) {
        const TStructures& list = Regions.Get(r)->Structures;
        for (int32_t k = 0; k < list.Count(); ++k) {
            const TStructure* s = list.Get(k);
            const TStrucDef* def = s ? s->GetDefinition() : nullptr;
            if (def && def->Family == family) used.insert(plat::trim(s->Name));
        }
    }
    for (int32_t i = 0; i < n; ++i) {
        if (mdlStrucCustName.Keys.Items(i) != family) continue;
        const std::string candidate = plat::trim(mdlStrucCustName.Values[i]);
        if (used.count(candidate) == 0) return candidate;
    }
    AddToLog({"TFaction.GetNewStrucName", "No valid name found for ", GetName(),
              " for structure Def:", definition.UID, definition.Name},
             0, true, false, MainChannel);
    return definition.Name;
}

void TFaction::AddStrucCustName(int32_t family, const std::string& name) {
    if (name.empty()) return;
    if (name.find_first_of("|\r\n") != std::string::npos) {
        AddToLog({"TFaction.AddStrucCustName", "Refused structure name:", name}, 2, true, false,
                 MainChannel);
        return;
    }
    mdlStrucCustName.Add(family, name);
}

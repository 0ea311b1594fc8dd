// Default names of groups and the free numbers of groups and units.
#include <algorithm>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"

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
    const bool decimal = GetUnitNumbering() != 0;
    std::vector<int32_t> used;
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u) {
            const TUnit* unit = g->Get(u);
            if (unit->GetModelType() != modelType) continue;
            const int32_t n = UnitNameNumber(unit->GetName(), decimal);
            if (n >= 1) used.push_back(n);
        }
    return namingLowestFree(used);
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
    const std::vector<std::string> used = GetUsedUnitNames();
    return std::binary_search(used.begin(), used.end(), name);
}

std::string TFaction::GetNewUnitName(const TUnitDef& definition) const {
    const TMixedDoubleList& names = definition.CustomNames;
    const int32_t n = std::min(names.Keys.Count(), names.Values.Count());
    if (n > 0) {
        const int32_t key = definition.Area != -1 ? definition.Area : definition.AltArea;
        // The used names are gathered once for the whole list.
        const std::vector<std::string> used = GetUsedUnitNames();
        for (int32_t i = 0; i < n; ++i) {
            const int32_t k = names.Keys.Items(i);
            if (k != key && k != -1) continue;
            const std::string candidate = plat::trim(names.Values[i]);
            if (!std::binary_search(used.begin(), used.end(), candidate)) return candidate;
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
    std::vector<std::string> used;
    for (const auto& g : groups_)
        for (int32_t u = 0; u < g->Count(); ++u)
            for (int32_t e = 0; e < g->Get(u)->Count(); ++e) {
                const TSubUnit* element = g->Get(u)->Get(e);
                const TModel* m = element->GetModel();
                if (m && m->NationTag == model.NationTag) used.push_back(element->Name);
            }
    std::sort(used.begin(), used.end());
    for (int32_t i = 0; i < n; ++i) {
        const int32_t k = names.Keys.Items(i);
        if (k != key && k != -1) continue;
        if (!std::binary_search(used.begin(), used.end(), names.Values[i])) return names.Values[i];
    }
    return model.Name;
}

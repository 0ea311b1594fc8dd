// Walks shared by the region table's area queries: the groups standing in
// a list of regions, an area looked up by UID.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"

namespace regionarea {

// The relation of a group's faction to the faction asked about: 0 own,
// 1 friend (own included), 2 neutral, 3 enemy, anything else (or no
// faction asked about) any.
inline bool InRelation(const TFaction* groupFaction, const TFaction* faction, int32_t relation) {
    if (!faction) return true;
    switch (relation) {
        case 0:
            return groupFaction == faction;
        case 1:
            return groupFaction && (groupFaction == faction || faction->IsFriend(groupFaction));
        case 2:
            return groupFaction && faction->IsNeutral(groupFaction);
        case 3:
            return groupFaction && faction->IsEnemy(groupFaction);
        default:
            return true;
    }
}

// Calls visit(record, group) for every group of every listed region; a
// missing record stops the visit ("Unknown region").
template <class Visit>
void VisitGroups(const TRegionCmns& table, const char* query, const TIntList& regions,
                 Visit visit) {
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const int32_t uid = regions.Items(i);
        const TRegionCmn* r = uid >= 0 && uid < table.Count() ? table.Get(uid) : nullptr;
        if (!r) {
            AddToLog({query, "Unknown region", uid}, lsCritical, loPadFirst, MainChannel);
            return;
        }
        for (int32_t k = 0; k < r->Groups.Count(); ++k) visit(*r, *r->Groups.Get(k));
    }
}

// An area by UID; nullptr (logged) when unknown.
inline const TArea* FindArea(const char* query, int32_t areaUID) {
    const TArea* area = Areas().FindByUID(areaUID);
    if (!area) AddToLog({query, "Unknown area", areaUID}, lsError, loPadFirst, MainChannel);
    return area;
}

// Ranks (group, power) pairs by power, highest first (equal powers by
// UID, highest first); the out list, when given, gets the first n groups.
// The strongest group, nullptr when none.
inline TGroup* RankByPower(std::vector<std::pair<TGroup*, int32_t>>& pairs,
                           std::vector<TGroup*>* out, int32_t n) {
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first->UID > b.first->UID;
    });
    if (out)
        for (int32_t i = 0; i < std::min<int32_t>(n, static_cast<int32_t>(pairs.size())); ++i)
            out->push_back(pairs[static_cast<size_t>(i)].first);
    return pairs.empty() ? nullptr : pairs.front().first;
}

}  // namespace regionarea

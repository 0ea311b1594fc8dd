// Walks shared by the region table's area queries: the groups standing in
// a list of regions, an area looked up by UID.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegionCommon.h"
#include "world/URegionMapFacts.h"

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

// The share of a unit's power that an area's power counts: all of it once
// the unit stands ready, the weight of its arrival turn while it is still
// fixed (p1 when it arrives next turn, p5 in five turns or more).
inline int32_t ArrivalPercent(int32_t fixing, int32_t p5, int32_t p4, int32_t p3, int32_t p2,
                              int32_t p1) {
    switch (std::abs(fixing)) {
        case 0:
            return 100;
        case 1:
            return p1;
        case 2:
            return p2;
        case 3:
            return p3;
        case 4:
            return p4;
        default:
            return p5;
    }
}

// A unit's part of an area's power: its combat power in whole points
// weighted by its arrival, the fraction dropped unit by unit.
inline double UnitPowerPart(int64_t power, int32_t fixing, int32_t p5, int32_t p4, int32_t p3,
                            int32_t p2, int32_t p1) {
    return static_cast<double>(power * ArrivalPercent(fixing, p5, p4, p3, p2, p1) / 100);
}

// A group's strength as the strength queries count it: its power, or with
// entrenchment the power its trench's protection multiplies.
inline int32_t GroupStrength(TGroup& g, bool entrenchment) {
    int32_t power = g.GetPower();
    if (entrenchment && g.Trench > 0) {
        const int32_t coef = CompoundPercent(Settings().cbtProtCoef, g.Trench);
        if (coef != 0) power = RoundHalfEven(static_cast<double>(power) / coef * 100.0);
    }
    return power;
}

// The strength of the groups of the kind (-1 any) in the region whose
// faction the test calls an enemy; with fog (fogBits in "FoWActivated")
// only those the faction sees.
template <class IsEnemy>
int32_t EnemyStrengthIn(const TRegionCmn& r, const TFaction& faction, bool entrenchment,
                        int32_t fogBits, int32_t kind, IsEnemy&& isEnemy) {
    const bool fog = (fogBits & Settings().FoWActivated) != 0;
    int64_t sum = 0;
    for (int32_t i = 0; i < r.Groups.Count(); ++i) {
        TGroup* g = r.Groups.Get(i);
        if (kind != -1 && groupfacts::Kind(*g) != kind) continue;
        if (!isEnemy(g->GetFaction())) continue;
        if (fog && !groupfacts::IsSeenBy(*g, &faction, g->GetWeather())) continue;
        sum += GroupStrength(*g, entrenchment);
    }
    return Saturate32(sum);
}

// The power of the groups of the kind (-1 any) in the region whose faction
// the test calls a friend (the faction's own included).
template <class IsFriend>
int32_t AlliedStrengthIn(const TRegionCmn& r, int32_t kind, IsFriend&& isFriend) {
    int64_t sum = 0;
    for (int32_t i = 0; i < r.Groups.Count(); ++i) {
        TGroup* g = r.Groups.Get(i);
        if (kind != -1 && groupfacts::Kind(*g) != kind) continue;
        if (!isFriend(g->GetFaction())) continue;
        sum += g->GetPower();
    }
    return Saturate32(sum);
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

// Region run-time records: what changes in a region during a game. Each
// record lists the groups standing in the region.
//
// Provisional: the records with their group lists and the group count that
// the map hazards use. The world map fills in the rest (owner, control,
// structures, population, the saved blocks) when it is built.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "forces/UGroup.h"

class TFaction;

class TRegionCmn {
public:
    explicit TRegionCmn(int32_t uid) : UID(uid) {}

    int32_t UID = -1;
    // The groups standing in the region (not owned: their factions own
    // them).
    TListGroups Groups;
};

class TRegionCmns {
public:
    // Option bit of GetGroupsNb: leave out groups made of lone leaders only.
    static constexpr int32_t SkipLoneLeaders = 16;
    // Relation of GetGroupsNb: any faction.
    static constexpr int32_t AnyRelation = 4;

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // One record per region, UIDs 0 to count - 1, replacing any held.
    void Build(int32_t count);
    // The record of the region; outside the list the bad UID is logged
    // (error) and the answer is nullptr.
    TRegionCmn* Get(int32_t regionUID) const;

    // The number of the region's groups, or with countElements the sum of
    // their elements, that pass the filters: groupKind -1 any kind; relation
    // 4 any faction (other relations need the diplomacy model; until it
    // lands they keep the faction's own groups); option bit 16 leaves out
    // groups made of lone leaders only; type 0 no filter (other types are
    // not filtered yet).
    int32_t GetGroupsNb(int32_t groupKind, const TFaction* faction, bool countElements,
                        int32_t options, int32_t type, int32_t relation, int32_t regionUID) const;

private:
    std::vector<std::unique_ptr<TRegionCmn>> items_;
};

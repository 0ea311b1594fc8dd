// What the phases that reshape the faction's land stacks (armies, HQ
// stacks, large stacks, combined units) share: the walks over the groups,
// the theater test, and moving units into stacks made beside their source.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "world/UArea.h"
#include "world/URegion.h"

namespace aistacks {

// The UIDs of the faction's groups in list order: a walk that makes or
// merges groups visits only those that stood when it began, each looked
// up again when its turn comes.
inline std::vector<int32_t> GroupUIDs(const TFaction& faction) {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(faction.GroupCount()));
    for (int32_t i = 0; i < faction.GroupCount(); ++i)
        if (const TGroup* g = faction.GetGroup(i)) out.push_back(g->UID);
    return out;
}

// A land group standing in one of the theater's core regions.
inline bool InTheaterLand(const TArea& theater, const TGroup& group) {
    return group.GetKind() == 0 && theater.CoreRegions.Contains(group.StartSubSpace);
}

// Not held in place (fixed units, or a group that cannot move at all).
inline bool CanMove(const TGroup& group) {
    return !group.IsFixed(true, 0);
}

// The faction's local force ratio in the region (0 without a record).
inline double LocalRatio(TFaction& faction, int32_t regionUID) {
    const TRegion* record = faction.Regions.Fetch(regionUID, false);
    return record ? record->AIValues().LocalRatio : 0.0;
}

// A new empty land stack beside the source: its region, posture, place in
// the structure and entrenchment, and a generated name.
inline TGroup* NewStackBeside(TFaction& faction, TGroup& source) {
    TGroup* made = faction.CreateGroup(source.StartSubSpace, -2, "_genName", source.Posture, 0);
    if (!made) return nullptr;
    made->SetInStructure(source.InStructure);
    made->SetTrench(source.Trench);
    return made;
}

// Moves the unit from one stack to another (mode 4: the source is updated
// as it leaves). False when there is no unit or it did not move.
inline bool MoveUnit(TGroup& from, TGroup& to, TUnit* unit) {
    if (!unit) return false;
    std::unique_ptr<TUnit> held = from.RemoveUnit(unit);
    if (!held) return false;
    if (to.AddUnit(held, 4)) return true;
    from.AddUnit(held, 4);  // the receiver is full: the unit goes home
    return false;
}

// "UID name" of a group, for the exception lines.
inline std::string At(const TGroup& group) {
    return std::to_string(group.UID) + " " + group.GetName();
}

}  // namespace aistacks

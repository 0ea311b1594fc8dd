// Groups: stacks of units of one faction standing in one region (an army,
// a corps, a fleet). A group owns its units; its faction owns the group.
// TListGroups is the plain (not owning) list of groups that regions and
// the turn phases use.
//
// Provisional: what the map hazards use. The forces fill in the rest
// (orders, movement, supply, the saved block) when they are built.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forces/UUnit.h"

class TFaction;

class TGroup {
public:
    TGroup() = default;
    TGroup(int32_t uid, const std::string& name) : UID(uid), Name(name) {}

    int32_t UID = -1;
    std::string Name;
    std::string CustomName;  // given by the player; when set, the display name
    int32_t Kind = 0;        // 0 land, 1 air, 2 naval
    int32_t pStartRegion = -1;

    int32_t Count() const { return static_cast<int32_t>(units_.size()); }
    // The unit at index; nullptr outside the group.
    TUnit* Get(int32_t index) const;
    // Appends the unit (the group owns it) and returns it.
    TUnit* AddUnit(std::unique_ptr<TUnit> unit);
    // Removes and frees the unit. The structure rule (a unit raised by a
    // structure of the region may cost it a level) waits for the region's
    // structures. The element list is rebuilt.
    void DeleteUnit(TUnit* unit, bool structureRule);

    // The owning faction (not owned).
    TFaction* GetFaction() const { return faction_; }
    void SetFaction(TFaction* faction) { faction_ = faction; }
    // CustomName when set, else Name.
    const std::string& GetName() const { return CustomName.empty() ? Name : CustomName; }
    // The name of the region where the group stands; empty when unknown.
    std::string GetStartRegionName() const;

    // Rebuilds the flat list of the elements of all units, in unit order.
    void BuildSubUnitList();
    const std::vector<TSubUnit*>& SubUnitList() const { return subUnitList_; }
    // The sum over the elements of the named model attribute's value.
    int32_t GetAttributeValueSum(const std::string& name) const;
    // Every unit is a lone leader (false for an empty group).
    bool IsLoneLeadersOnly() const;
    // The number of elements of all units.
    int32_t GetSubUnitCount() const;

private:
    std::vector<std::unique_ptr<TUnit>> units_;
    std::vector<TSubUnit*> subUnitList_;
    TFaction* faction_ = nullptr;
};

// A list of groups that it does not own.
class TListGroups {
public:
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // The group at index; nullptr outside the list.
    TGroup* Get(int32_t index) const;
    void Add(TGroup* group) { items_.push_back(group); }
    // Takes the group out of the list; false when it is not there.
    bool Remove(const TGroup* group);
    int32_t IndexOf(const TGroup* group) const;
    void Clear() { items_.clear(); }

private:
    std::vector<TGroup*> items_;
};

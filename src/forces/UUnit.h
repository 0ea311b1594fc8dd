// Units: the middle level of the forces. A group holds units; a unit owns
// its elements (sub-units).
//
// Provisional: what the map hazards use (the elements, the fixing counter,
// the damage check after losses). The forces fill in the rest.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "forces/USubUnit.h"

class TGroup;

class TUnit {
public:
    TUnit() = default;
    TUnit(int32_t uid, const std::string& name) : UID(uid), Name(name) {}

    int32_t UID = -1;
    std::string Name;
    // Turns the unit stays fixed in place; 0 free. Negative values are left
    // alone by the rules that fix units.
    int32_t Fixing = 0;

    int32_t Count() const { return static_cast<int32_t>(subUnits_.size()); }
    // The element at index; nullptr outside the unit.
    TSubUnit* Get(int32_t index) const;
    // Appends the element (the unit owns it) and returns it.
    TSubUnit* AddSubUnit(std::unique_ptr<TSubUnit> subUnit);

    // The group holding the unit (not owned); nullptr in limbo.
    TGroup* GetGroup() const { return group_; }
    void SetGroup(TGroup* group) { group_ = group; }

    const std::string& GetName() const { return Name; }
    bool IsFixed() const { return Fixing != 0; }
    // One element, and that a lone leader.
    bool IsLoneLeader() const;

    // Removes the destroyed elements (no hits left) and, while the owning
    // faction's loss cause is not 6, records them as one loss of the group.
    // Returns 1 when no element is left (the unit is destroyed), else 0.
    int32_t PurgeDestroyedSubUnits(bool updateGroup);

private:
    std::vector<std::unique_ptr<TSubUnit>> subUnits_;
    TGroup* group_ = nullptr;
};

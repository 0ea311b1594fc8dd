#include "forces/UGroup.h"

#include <algorithm>

#include "world/UMap.h"
#include "world/URegionDef.h"

TUnit* TGroup::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return units_[static_cast<size_t>(index)].get();
}

TUnit* TGroup::AddUnit(std::unique_ptr<TUnit> unit) {
    unit->SetGroup(this);
    units_.push_back(std::move(unit));
    BuildSubUnitList();
    return units_.back().get();
}

void TGroup::DeleteUnit(TUnit* unit, bool /*structureRule*/) {
    auto it = std::find_if(units_.begin(), units_.end(),
                           [unit](const std::unique_ptr<TUnit>& u) { return u.get() == unit; });
    if (it == units_.end()) return;
    units_.erase(it);
    BuildSubUnitList();
}

std::string TGroup::GetStartRegionName() const {
    const TRegionDef* region = RegionDefs().Get(pStartRegion);
    return region ? region->Name : std::string();
}

void TGroup::BuildSubUnitList() {
    subUnitList_.clear();
    for (const auto& unit : units_)
        for (int32_t i = 0; i < unit->Count(); ++i) subUnitList_.push_back(unit->Get(i));
}

int32_t TGroup::GetAttributeValueSum(const std::string& name) const {
    int32_t sum = 0;
    for (const auto& unit : units_)
        for (int32_t i = 0; i < unit->Count(); ++i) sum += unit->Get(i)->GetAttributeValue(name);
    return sum;
}

bool TGroup::IsLoneLeadersOnly() const {
    if (units_.empty()) return false;
    return std::all_of(units_.begin(), units_.end(),
                       [](const std::unique_ptr<TUnit>& u) { return u->IsLoneLeader(); });
}

int32_t TGroup::GetSubUnitCount() const {
    int32_t n = 0;
    for (const auto& unit : units_) n += unit->Count();
    return n;
}

TGroup* TListGroups::Get(int32_t index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)];
}

bool TListGroups::Remove(const TGroup* group) {
    auto it = std::find(items_.begin(), items_.end(), group);
    if (it == items_.end()) return false;
    items_.erase(it);
    return true;
}

int32_t TListGroups::IndexOf(const TGroup* group) const {
    auto it = std::find(items_.begin(), items_.end(), group);
    return it == items_.end() ? -1 : static_cast<int32_t>(it - items_.begin());
}

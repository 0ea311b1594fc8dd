// Small accessors of the group: the lock flag, the kind tag, the record of
// the region it came from, and a unit taken out without being freed.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "world/URegion.h"

bool TGroup::IsLocked() const {
    return Locked == 1;
}

void TGroup::SetLocked(bool value) {
    Locked = value ? 1 : 0;
}

void TGroup::UpdateKindTag() {
    KindTag = "#Kind#" + std::to_string(GetKind()) + "#Kind#";
}

TRegion* TGroup::GetPrevRegion() {
    if (PrevSubSpace == -1) return nullptr;
    TFaction* f = GetFaction();
    return f ? f->Regions.Fetch(PrevSubSpace, false) : nullptr;
}

std::unique_ptr<TUnit> TGroup::ExtractUnit(TUnit* unit) {
    // RemoveUnit leaves the unit whole and brings the group up to date.
    return RemoveUnit(unit);
}

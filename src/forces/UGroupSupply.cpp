// Transport weights and capacity of a group, and its siege test.
// Provisional (see UGroup.h): the least the faction's transport and
// redeployment rules need.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"

int32_t TGroup::GetTransportCapacity() const {
    int32_t sum = 0;
    for (int32_t i = 0; i < Count(); ++i) sum = SaturatingAdd(sum, Get(i)->GetTransportCapacity());
    return sum;
}

namespace {

int32_t groupWeight(const TGroup& g, bool noType12) {
    int32_t sum = 0;
    for (int32_t i = 0; i < g.Count(); ++i) {
        const int32_t w = g.Get(i)->GetTransportWeight(noType12);
        if (w == -999) return -999;
        sum = SaturatingAdd(sum, w);
    }
    return sum;
}

}  // namespace

int32_t TGroup::GetTransportWeight() const {
    return groupWeight(*this, false);
}

int32_t TGroup::GetTransportWeightNoRail(int32_t percent) const {
    const int32_t sum = groupWeight(*this, true);
    if (sum == -999 || percent == 100) return sum;
    return RoundHalfEven(static_cast<double>(percent) * sum / 100.0);
}

int32_t TGroup::GetFreeTransportCapacity() const {
    return GetTransportCapacity();
}

bool TGroup::IsBesieged() const {
    if (InStructure != 1) return false;
    TFaction* f = GetFaction();
    TRegion* rec = f ? f->Regions.Fetch(StartSubSpace, false) : nullptr;
    const TRegionCmn* common = rec ? rec->GetCommon() : nullptr;
    return common && !common->Structures.empty() && rec->IsEnemyControlled(true, false);
}

// Power, supply status and the cohesion and supply percentages of the
// group. Provisional: the least the command, update and detection rules
// read, until the group supply rules are built here.

int32_t TGroup::GetPower() {
    int32_t sum = 0;
    for (int32_t i = 0; i < Count(); ++i) sum = SaturatingAdd(sum, Get(i)->GetPower());
    return sum;
}

int32_t TGroup::GetSupplyStatus() {
    int32_t supplied = 0;
    for (int32_t i = 0; i < Count(); ++i)
        if (Get(i)->IsSupplied()) ++supplied;
    if (supplied == Count()) return 0;
    return supplied == 0 ? 2 : 1;
}

int32_t TGroup::GetSupplyPercent(int32_t type) {
    if (Count() == 0) return 100;
    int64_t sum = 0;
    for (int32_t i = 0; i < Count(); ++i) sum += Get(i)->GetSupplyPercent(type);
    return RoundHalfEven(static_cast<double>(sum) / Count());
}

int32_t TGroup::GetCohesionPercent() {
    if (Count() == 0) return 100;
    int64_t sum = 0;
    for (int32_t i = 0; i < Count(); ++i) sum += Get(i)->GetCohesionPercent();
    return RoundHalfEven(static_cast<double>(sum) / Count());
}

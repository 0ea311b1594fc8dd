// Provisional: the least forms of the group's power, supply and cohesion
// values that the command, update and detection rules read, until the
// group supply rules are built here.
#include <algorithm>

#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"

int32_t TGroup::GetPower() {
    int32_t sum = 0;
    for (const auto& u : units_) sum = SaturatingAdd(sum, u->GetPower());
    return sum;
}

int32_t TGroup::GetSupplyStatus() {
    int32_t supplied = 0;
    for (const auto& u : units_)
        if (u->IsSupplied()) ++supplied;
    if (supplied == Count()) return 0;
    return supplied == 0 ? 2 : 1;
}

int32_t TGroup::GetSupplyPercent(int32_t type) {
    if (units_.empty()) return 100;
    int64_t sum = 0;
    for (const auto& u : units_) sum += u->GetSupplyPercent(type);
    return RoundHalfEven(static_cast<double>(sum) / Count());
}

int32_t TGroup::GetCohesionPercent() {
    if (units_.empty()) return 100;
    int64_t sum = 0;
    for (const auto& u : units_) sum += u->GetCohesionPercent();
    return RoundHalfEven(static_cast<double>(sum) / Count());
}

int32_t TGroup::GetTransportWeight(bool noType12) {
    int32_t sum = 0;
    for (const auto& u : units_) {
        const int32_t w = u->GetTransportWeight(noType12);
        if (w > 0) sum = SaturatingAdd(sum, w);
    }
    return sum;
}

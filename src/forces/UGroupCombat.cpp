// Provisional: the least form of the group's troop quality that the
// forced-march chance reads, until the combat hooks are built here: the
// mean of the mean and the highest troop quality of the elements that are
// not lone leaders.
#include <algorithm>

#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UModel.h"

int32_t TGroup::GetMeanMaxTQ() {
    int64_t sum = 0;
    int32_t n = 0, most = 0;
    for (TSubUnit* e : subUnitList_) {
        if (e->IsLoneLeader()) continue;
        const int32_t tq = e->TQ();
        sum += tq;
        most = std::max(most, tq);
        ++n;
    }
    if (n == 0) return 0;
    return RoundHalfEven((static_cast<double>(sum) / n + most) / 2.0);
}

int32_t TGroup::GetSiegeTQ() {
    BuildSubUnitList();
    if (subUnitList_.empty()) return 1;
    int64_t sum = 0;
    int32_t most = 0;
    for (TSubUnit* e : subUnitList_) {
        sum += e->TQ();
        most = std::max(most, e->TQ());
    }
    return RoundHalfEven(
        (static_cast<double>(sum) / static_cast<double>(subUnitList_.size()) + most) / 2.0);
}

bool TGroup::CanDoBreach() {
    BuildSubUnitList();
    for (TSubUnit* e : subUnitList_) {
        if (e->HasAttribute("*CanDoBreach*")) return true;
        const TModel* m = e->GetModel();
        const int32_t f = m ? m->Family : -1;
        if (f == 56 || f == 57 || (f >= 62 && f <= 66) || f == 75) return true;
    }
    return HasAbility(9);
}

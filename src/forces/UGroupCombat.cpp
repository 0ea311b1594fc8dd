// Provisional: the least form of the group's troop quality that the
// forced-march chance reads, until the combat hooks are built here: the
// mean of the mean and the highest troop quality of the elements that are
// not lone leaders.
#include <algorithm>

#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"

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

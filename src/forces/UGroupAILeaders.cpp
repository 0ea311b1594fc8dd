// What the computer player's leader and redeployment phases ask of a
// stack: how well a leader suits its troops, and how many of its units
// share a power speciality.
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "foundation/UGlobVar.h"
#include "gamedb/UModel.h"
#include "gamedb/UUnitDef.h"

int32_t TGroup::GetFamilyAffinity(const TSubUnit& leader) const {
    const TModel* leaderModel = leader.GetModel();
    const auto& table = GlobVar().AIAffinityTable;
    const int32_t row = leaderModel ? leaderModel->AIAffinity : -1;
    if (row < 0 || row >= static_cast<int32_t>(table.size())) return 100;
    const std::vector<int32_t>& entries = table[static_cast<size_t>(row)];
    int64_t sum = 0, count = 0;
    for (const auto& unit : units_)
        for (int32_t i = 0; i < unit->Count(); ++i) {
            const TSubUnit* e = unit->Get(i);
            const TModel* m = e ? e->GetModel() : nullptr;
            if (!m || m->IsLeader()) continue;
            int32_t v = m->Family >= 0 && m->Family < static_cast<int32_t>(entries.size())
                            ? entries[static_cast<size_t>(m->Family)]
                            : -1;
            if (v < 0) v = leader.IsLeaderForKind(e->GetModelType()) ? 100 : 0;
            sum += v;
            ++count;
        }
    return count == 0 ? 100 : RoundHalfEven(sum, count);
}

int32_t TGroup::CountPowerAffinity(int32_t value) const {
    int32_t n = 0;
    for (const auto& unit : units_)
        if (const TUnitDef* def = unit->GetUnitDef(); def && def->AIPowerAffinity == value) ++n;
    return n;
}

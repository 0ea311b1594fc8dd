// Leaders put up for promotion: the request is the group's special order
// 26, which the host's promotion phase carries out (and clears) under its
// own rules; the AI only decides whom to put forward.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "foundation/Guard.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UModel.h"
#include "platform/SysInfo.h"

namespace {

constexpr int32_t OrderPromote = 26;
// A promotion is still worth it when the new rank's ratings fall this far
// short of the leader's own.
constexpr int32_t PromotionTolerance = 3;

// The model the leader would become: its technology upgrade, else its
// training upgrade, else none (an upgrade naming no model counts as none).
const TModel* upgradeModel(const TModel& model) {
    for (int32_t uid : {model.TechUpg, model.TrainUpg})
        if (uid != -1)
            if (const TModel* m = Models().Get(uid)) return m;
    return nullptr;
}

}  // namespace

bool TAIEngine::PromoteLeaders(TFaction& faction) {
    const int64_t started = plat::perfCounter();
    AILog({"Entering PromoteLeaders (_PRL_)"});
    return GuardedAt("TAIEngine.PromoteLeaders", std::string(), false, [&] {
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            TSubUnit* leader = g ? g->GetLeader() : nullptr;
            if (!leader || !leader->CanBePromoted()) continue;
            bool promote = g->GetCmdMargin() < 0 && g->GetFreeCommand() < 0;
            if (!promote) {
                const TModel* model = leader->GetModel();
                const TModel* upgrade = model ? upgradeModel(*model) : nullptr;
                const int64_t current =
                    int64_t{leader->Strategic()} + leader->Offensive() + leader->Defensive();
                promote =
                    !upgrade || int64_t{upgrade->GetLeaderRating()} + PromotionTolerance >= current;
            }
            if (promote && !g->HasSpecOrder(OrderPromote))
                g->SetSpecOrder(OrderPromote, true, true);
        }
        AILog({"Ended PromoteLeaders", ElapsedMs(started), "ms"});
        return true;
    });
}

// The strength the faction's groups commit to a region by their agendas.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"

const TAIEngine::TCommittedIndex& TAIEngine::committedIndex(TFaction&) {
    return committed_;
}

int32_t TAIEngine::GetCommittedStrength(TFaction&, int32_t, bool, bool, int32_t, int32_t,
                                        const TGoalSet&) {
    return 0;
}

// Small services the AI's phases share: agendas aimed at a group or a
// region, weighed by distance, and the asset levels.
#include <algorithm>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"

int32_t TAIEngine::DistanceWeight(int32_t, int32_t) {
    return 100;
}

TAIAgenda* TAIEngine::AddGroupTargetAgenda(TGroup& group, TGroup& target, int32_t goal,
                                           int32_t baseValue, int32_t lock, int32_t weight) {
    AgendaDesc desc;
    TAIAgenda::InitDesc(desc);
    desc.OwnerUID = group.UID;
    desc.Goal = goal;
    desc.BaseValue = baseValue;
    desc.Lock = lock;
    desc.TargetRegion = target.StartSubSpace;
    desc.Weight = weight;
    desc.TargetFactionUID = target.FactionUID;
    return group.Agendas.AddFromDesc(desc);
}

TAIAgenda* TAIEngine::AddRegionTargetAgenda(TGroup& group, int32_t regionUID, int32_t goal,
                                            int32_t baseValue, int32_t lock, int32_t weight) {
    AgendaDesc desc;
    TAIAgenda::InitDesc(desc);
    desc.OwnerUID = group.UID;
    desc.Goal = goal;
    desc.BaseValue = baseValue;
    desc.Lock = lock;
    desc.TargetRegion = regionUID;
    desc.Weight = weight;
    return group.Agendas.AddFromDesc(desc);
}

int32_t TAIEngine::GetConscriptsLevel(TFaction&) {
    return 6;
}

int32_t TAIEngine::GetSteelLevel(TFaction&) {
    return 6;
}

int32_t TAIEngine::GetMoneyLevel(TFaction&) {
    return 6;
}

TAIEngine::TAssetLevels TAIEngine::GetAssetLevels(TFaction&) {
    return {};
}

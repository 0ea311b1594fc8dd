// The standing orders of a group from the one agenda chosen for it.
#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "world/UArea.h"
#include "world/URegion.h"

void TAIEngine::FinalizeGroupAgenda(TFaction& faction, TArea*, TGroup& group, TAIAgenda& agenda) {
    SetAgendaOrders(faction, agenda, group);
    group.AgendaFinalized = true;
}

void TAIEngine::SetAgendaOrders(TFaction&, TAIAgenda&, TGroup&) {}

bool TAIEngine::IsOutmatchedInRegion(TFaction&, TGroup&, TRegion&) {
    return false;
}

int32_t TAIEngine::GetStructureBalance(TFaction&, TRegion&) {
    return 0;
}

bool TAIEngine::BlockadeHarbors(TFaction&, TArea&) {
    return true;
}

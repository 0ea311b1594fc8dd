#include "factionmods/UGameModules.h"

#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UNotBuilt.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "world/URegionCommon.h"

void TColonialModule::CheckTribalRevolts() {
    LogNotBuiltOnce("TColonialModule.CheckTribalRevolts");
}

int32_t TColonialModule::GetCapitalColStatusOfRegion(int32_t) const {
    return -1;
}

void TColonialModule::CountAreasByStatus(const TFaction*, std::array<int32_t, 5>& counts) const {
    counts.fill(0);
}

void TAirModule::CalcAirFactionsList() {
    TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    if (!table) return;
    for (int32_t r = 0; r < table->Count(); ++r) {
        TRegionCmn* c = table->Get(r);
        if (!c) continue;
        c->AirFactions.clear();
        for (int32_t i = 0; i < c->Groups.Count(); ++i) {
            const TGroup* g = c->Groups.Get(i);
            TFaction* f = g->GetFaction();
            if (!f ||
                std::find(c->AirFactions.begin(), c->AirFactions.end(), f) != c->AirFactions.end())
                continue;
            bool planes = false;
            for (int32_t u = 0; u < g->Count() && !planes; ++u)
                for (int32_t k = 0; k < g->Get(u)->Count() && !planes; ++k)
                    if (const TModel* m = g->Get(u)->Get(k)->GetModel()) planes = m->Domain == 1;
            if (planes) c->AirFactions.push_back(f);
        }
    }
}

void TAirModule::MakeAirBattle(int32_t, int32_t, std::vector<TSubUnit*>&, std::vector<TSubUnit*>&,
                               int32_t) {
    LogNotBuiltOnce("TAirModule.MakeAirBattle");
}

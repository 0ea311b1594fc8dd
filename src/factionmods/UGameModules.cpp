#include "factionmods/UGameModules.h"

#include <algorithm>

#include "factionmods/UDiplomacy.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UNotBuilt.h"
#include "game/UGameSim.h"
#include "gamedb/UDiplomacyDef.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "world/URegion.h"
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

// ---------------------------------------------------------------------------
// TDiplomacy

void TDiplomacy::DiploLog(const TLogValues& values, int severity, bool flush) {
    if (!Settings().Verbosity_Diplo) return;
    AddToLog(values, severity, flush ? loFlushNow : loNone, HostChannel);
}

void TDiplomacy::RemoveDuplicateItems() {
    if (Settings().rulDiplomacyMode < 2 || !Game || !Game->DiploObjects) return;
    TDiploObjectList& list = *Game->DiploObjects;
    for (int32_t i = list.GetCount() - 1; i >= 0; --i) {
        TDiploObject* x = list.Get(i);
        if (!x) continue;
        const TDiplomacyDef* d = x->GetDefinition();
        bool duplicate = false;
        for (int32_t k = 0; k < list.GetCount() && !duplicate; ++k) {
            const TDiploObject* y = list.Get(k);
            if (k == i || !y || y->OptionUID != x->OptionUID) continue;
            duplicate = (y->SenderUID == x->SenderUID && y->ReceiverUID == x->ReceiverUID) ||
                        (d && d->Bidirectional && y->SenderUID == x->ReceiverUID &&
                         y->ReceiverUID == x->SenderUID);
        }
        // A peace from either side ends the war: a minor's white peace is
        // often made toward the faction that declared on it.
        if (!duplicate && d && d->HasAttribute("*War*")) {
            TFaction* s = x->GetSender();
            TFaction* r = x->GetReceiver();
            duplicate = s && r && s->HasTreatyAttribWith(r, "*PeaceIE*", true, 1);
        }
        if (duplicate) list.Delete(i);
    }
}

void TDiplomacy::HandOverLegitRegions(TFaction* faction, TFaction* other) {
    TRegionCmns* table = Game ? Game->RegionCmns.get() : nullptr;
    if (!faction || !other || !table) return;
    for (int32_t i = 0; i < table->Count(); ++i) {
        TRegionCmn* c = table->Get(i);
        if (!c || c->LegitOwner != other) continue;
        TRegion* held = faction->Regions.Fetch(c->UID, false);
        if (!held) continue;
        if (held->Control > 0) {
            TRegion* gained = other->Regions.Fetch(c->UID, true);
            if (gained) gained->SetControl(gained->Control + held->Control);
            held->SetControl(0);
        }
        if (held->Structures.Count() > 0) {
            TRegionCmns::TTransferOptions options;
            options.FromFactionUID = faction->GetUID();
            options.LossEffects = false;
            table->TransfertStruc(other, c->UID, options);
        }
    }
}

TDiploObject* TDiplomacy::GetActiveCrisis(const TFaction* faction) const {
    return GetEndedCrisis(faction, -1);
}

// The turn -1 asks for the crisis in effect.
TDiploObject* TDiplomacy::GetEndedCrisis(const TFaction* faction, int32_t turn) const {
    if (!faction || !Game || !Game->DiploObjects) return nullptr;
    std::vector<TDiploObject*> list;
    faction->GetTreatyAttribWithAny(list, "*CrisisMain*", 1);
    for (TDiploObject* o : list) {
        if (turn < 0 && o->State == dsInEffect) return o;
        if (turn >= 0 && o->State == dsEndedCrisis && o->StartTurn + 2 == turn) return o;
    }
    return nullptr;
}

// The host's phases of diplomacy and politics: the rulers and elections
// of every faction.
#include <array>

#include "factions/UFaction.h"
#include "game/UGameSim.h"
#include "gamedb/UFacAttribs.h"
#include "gamedb/UGameDB.h"
#include "gamedb/URulerDef.h"
#include "host/UHost.h"
#include "host/UHostPhaseSupport.h"
#include "settings/USettings.h"

namespace {

// Whether the faction's government elects the position: its attribute of
// code 30 at the faction's level says so for the ruler and the cabinet.
bool holdsElections(const TFaction& f, int32_t position) {
    const TFacAttribDefs* defs = GameDB().FacAttribDefs.get();
    const TFacAttribDef* def =
        defs ? defs->GetByKindAndSubType(30, f.Attributes.GetValueByCode(30)) : nullptr;
    if (!def) return false;
    if (position == 0) return def->ElectionRuler > 0;
    if (position == 1) return def->ElectionCabinet > 0;
    return false;
}

// The generic ruler definitions by faction kind (major, minor,
// unorganised, tribal) and position: the last definition carrying each
// tag, -1 when none does.
using TGenericRulers = std::array<std::array<int32_t, 2>, 4>;

TGenericRulers findGenericRulers() {
    static const char* tags[4][2] = {
        {"*GenericRulerMajor*", "*GenericPMVMajor*"},
        {"*GenericRulerMinor*", "*GenericPMMinor*"},
        {"*GenericRulerUnstable*", "*GenericPMUnstable*"},
        {"*GenericRulerTribal*", "*GenericPMTribal*"},
    };
    TGenericRulers out;
    for (auto& row : out) row.fill(-1);
    const TRulerDefList* defs = GameDB().RulerDefs.get();
    for (int32_t i = 0; defs && i < defs->Count(); ++i) {
        const TRulerDef* def = defs->At(i);
        if (!def) continue;
        for (int32_t k = 0; k < 4; ++k)
            for (int32_t p = 0; p < 2; ++p)
                if (def->HasAttribute(tags[k][p])) out[k][p] = def->UID;
    }
    return out;
}

bool hasUnits(const TFaction& f) {
    for (int32_t g = 0; g < f.GroupCount(); ++g)
        if (f.GetGroup(g)->Count() > 0) return true;
    return false;
}

}  // namespace

bool THost::CheckPoliticalSystem() {
    if (Game->IsTutorialScenario() || Settings().rulPoliticalMode <= 0) return true;
    std::string context;
    const bool ok = HostPhaseGuard("THost.CheckPoliticalSystem", context, [&]() {
        HostLog({"Starting CheckPoliticalSystem"}, false, 0);
        context = "1";
        const TGenericRulers generic = findGenericRulers();
        context = "10";
        for (int32_t fi = 0; fi < Game->Factions->Count(); ++fi) {
            TFaction* f = Game->Factions->Get(fi);
            const int32_t kind = f->GetKind();
            if (kind == 3 && !hasUnits(*f)) continue;
            const int32_t row = kind >= 0 && kind <= 2 ? kind : 3;
            for (int32_t p = 0; p < TFaction::RulerPositions; ++p) {
                if (f->IsPositionEmpty(p)) {
                    // Without a generic definition for the kind the position
                    // stays empty: seating definition 0 would give the
                    // faction another faction's ruler.
                    if (generic[row][p] >= 0)
                        f->AssignRuler(generic[row][p], p);
                    else
                        HostLog({f->GetName(), "No generic ruler definition for position", p},
                                false, 0);
                }
                if (holdsElections(*f, p)) {
                    if (f->IsElectionDue(p)) {
                        f->TriggerElection(p);
                        f->ClearCandidatesList(p);
                        f->RestartElectionCounter(p);
                    } else {
                        f->ReduceElectionCounter(p);
                    }
                    if (f->IsElectionPreAdvise(p)) f->FillCandidatesList(p);
                } else if (f->ShouldReplaceRuler(p)) {
                    f->ReplaceRuler(p);
                }
            }
        }
        return true;
    });
    HostLog({"Ending CheckPoliticalSystem"}, false, 0);
    return ok;
}

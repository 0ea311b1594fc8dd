// A faction and a region remembered by the engine so that a script can
// select other things and come back to them, and one element added to the
// selected unit.
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "game/UGameSim.h"
#include "gamedb/UModel.h"
#include "scripts/UScriptEngine.h"
#include "scripts/actions/UScriptActionFrame.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegion.h"

using scriptact::Fail;
using scriptact::IntOr;

namespace {

// The reference commands take no parameter; two or more count one error
// and the command still acts.
int32_t checkNoParams(TScriptEngine& e, const plat::TStringList& params, const char* command) {
    if (params.Count() < 2) return 0;
    return Fail(e, {std::string("=> ") + command + ": Syntax don't need any parameter."});
}

}  // namespace

int32_t TScriptEngine::StoreFactionRef(const plat::TStringList& params) {
    int32_t errors = checkNoParams(*this, params, "StoreFactionRef");
    if (CurrentFaction)
        StoredFaction = CurrentFaction->GetUID();
    else
        errors += Fail(*this, {"=> StoreFactionRef: No faction selected"});
    return errors;
}

int32_t TScriptEngine::StoreRegionRef(const plat::TStringList& params) {
    int32_t errors = checkNoParams(*this, params, "StoreRegionRef");
    if (SelectedRegion())
        StoredRegion = SelectedRegionUID();
    else
        errors += Fail(*this, {"=> StoreRegionRef: No region selected"});
    return errors;
}

int32_t TScriptEngine::RestoreFactionRef(const plat::TStringList& params) {
    int32_t errors = checkNoParams(*this, params, "RestoreFactionRef");
    if (StoredFaction == -1)
        return errors + Fail(*this, {"=> RestoreFactionRef: StoredFac was not set before."});
    if (StoredFaction == 0 && Settings().sysErroneousZero)
        return errors + Fail(*this, {"=> RestoreFactionRef: StoredFac was 0 and Erroneous ZERO "
                                     "detection is active."});
    // A faction that left the game leaves none selected.
    CurrentFaction =
        Owner && Owner->Factions ? Owner->Factions->GetFactionByUID(StoredFaction, false) : nullptr;
    return errors;
}

int32_t TScriptEngine::RestoreRegionRef(const plat::TStringList& params) {
    int32_t errors = checkNoParams(*this, params, "RestoreRegionRef");
    if (!CurrentFaction && !NoFactionSelection)
        return errors + Fail(*this, {"=> RestoreRegionRef: No faction selected"});
    if (StoredRegion == -1)
        return errors + Fail(*this, {"=> RestoreRegionRef: StoredRgn was not set before."});
    if (StoredRegion == 0 && Settings().sysErroneousZero)
        return errors + Fail(*this, {"=> RestoreRegionRef: StoredRgn was 0 and Erroneous ZERO "
                                     "detection is active."});
    TFaction* f = CurrentFaction ? CurrentFaction : scriptact::FactionAt(*this, 0);
    // The stored UID came from a selected region; the check keeps a record
    // from ever being made off the map.
    if (f && StoredRegion >= 0 && StoredRegion < TMap::RegionCount())
        SetSelectedRegion(f->Regions.Fetch(StoredRegion, true));
    return errors;
}

int32_t TScriptEngine::AddToUnitSel(const plat::TStringList& params) {
    int32_t errors = 0;
    if (params.Count() < 4 || params.Count() > 5)
        errors += Fail(*this, {"=> Syntax needs 1 parameters AddToUnitSel = "
                               "<Model>;<HealthPerc>;<CohPerc>;<FixLength>[;<CustomName>]"});
    if (!CurrentFaction) errors += Fail(*this, {"=> AddToUnitSel: No faction selected"});
    if (!CurrentUnit) errors += Fail(*this, {"=> AddToUnitSel: No current unit in selection"});
    if (errors > 0) return errors;
    const int32_t model = IntOr(params[0]);
    if (model <= 0 || model > Models().Count() - 1)
        return Fail(*this, {"=> AddToUnitSel: Erroneous Model, UID was", model});
    const int32_t health = IntOr(params[1]);
    const int32_t cohesion = IntOr(params[2]);
    const int32_t fixing = IntOr(params[3]);
    const std::string name = params.Count() == 5 ? params[4] : std::string("_genName");
    TUnit* unit = CurrentUnit;
    if (!unit->CreateSubUnits(model, 1, health, cohesion, name)) {
        Report({"AddToUnitSel: Failed to create new sub-unit in ", unit->GetName()});
        return 0;
    }
    // A longer fixing given by the script wins; a longer one the unit has
    // already stays.
    if (unit->Fixing < fixing) unit->Fixing = fixing;
    Report({"AddToUnitSel: Created new sub-unit in ", unit->GetName()});
    if (TGroup* g = unit->GetGroup()) g->Update(4);
    return 0;
}

// Provisional: the least form of a unit's command cost, until the combined
// units are built here: "ldrCommandCostCombiUnit" for a combined unit, else
// the unit definition's command cost.
#include "forces/UUnit.h"
#include "gamedb/UUnitDef.h"
#include "settings/USettings.h"

int32_t TUnit::GetCmdCost() const {
    if (IsFormationUnit() && !CombiList.empty()) return Settings().ldrCommandCostCombiUnit;
    const TUnitDef* def = GetUnitDef();
    return def ? def->CmdCost : 1;
}

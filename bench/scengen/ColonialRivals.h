// The advanced demo's colonial contest: the khan's spheres of influence
// over both colonial areas of the demo world and the sea powers' stakes
// there, so that the colonial ledger ranks real areas and rivals.
#pragma once

#include "scengen/ScenarioGen.h"

namespace scengen {

void AddColonialRivals(TScenarioDesc& d);

}  // namespace scengen

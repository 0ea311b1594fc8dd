// A standoff that has ended, as the crisis phase leaves it at its close:
// the crisis object in the ended state with its rounds and its outcome,
// and the report message (kind 223) that opens the crisis report for its
// initiator. The advanced demo carries one, so that the report has a game
// of its own to show.
#pragma once

#include "scengen/ScenarioGen.h"

class TGameSim;

namespace scengen {

// The ended standoffs of the description, written into the game at the
// description's turn; false when a faction, the crisis option or the
// global list is missing.
bool AddEndedCrises(TGameSim& game, const TScenarioDesc& d);

// The advanced demo's: the khan contested the Tamrik Vale with the clans,
// the Vesseran court bearing witness; after three rounds the khan stepped
// back without war and the clans kept the vale.
void AddDemoEndedCrisis(TScenarioDesc& d);

}  // namespace scengen

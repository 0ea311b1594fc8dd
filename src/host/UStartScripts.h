// The start scripts of a new game: the events a scenario names to shape the
// game once, before the first files are written.
#pragma once

class TGameSim;

// Triggers each pair of the game's start-script list ("file|event|...") in
// an engine of its own, in the triggered mode, without preset selections or
// tags; each run's report goes to "ResSctReport/<file>_<event>.txt". A list
// of one field or none runs nothing. Called by the new-game flow once the
// scenario is read (file mode 0), before the player's faction is picked.
void RunStartScripts(TGameSim& game);

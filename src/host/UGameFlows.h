// The player's flows that hand a turn to the host: saving the orders, the
// end of the turn and the engine steps of a new game. They belong to the
// turn layer, beside the host they drive; the game object knows nothing of
// the host.
#pragma once

#include <cstdint>
#include <string>

class TGameSim;
class THost;
struct TGameMapElt;

// The host of the game object, held beside it (a process-wide slot of the
// turn layer); none until one is made, and none once the game object it
// was made for has been replaced.
THost* GameHost();
// The host of the game, made when the game has none yet.
THost& HostOf(TGameSim& game);

// Writes the player's orders (the faction's block) into its order file, or
// in editor mode the whole game as a scenario. False when nothing was
// written.
bool OnSaveGame(TGameSim& game, bool askName);
// Saves the orders and, where this copy holds the host file, starts
// resolving the turn. False when the turn did not start.
bool EndTurn(TGameSim& game);
// Reads the scenario picked for a new game (plain text).
bool OnNewGame_FilePicked(TGameSim& game, const std::string& path);
// The engine steps of a new game once its faction is picked: the player's
// faction, the game folder and its first files, the player's turn file as
// the game file. False when no folder resulted.
bool OnNewGame_FactionPicked(TGameSim& game, int32_t factionUID, const std::string& scenarioPath);
// A press on a picker's row, in front of the game object's selection
// (TGameSim::SelectGameElt, which the front end's input reaches through
// this): a file row of the open file picker, or a faction row of the open
// faction picker, becomes ModalResult and runs the flow the picker was
// opened for ("NewGame", "LoadGame"; "Replay" with "inoReplay"). When no
// player faction results the press ends there; otherwise, and for every
// other element, the game object selects. The result is the UID that
// becomes the drag candidate.
int32_t SelectGameElt(TGameSim& game, const TGameMapElt& elt);

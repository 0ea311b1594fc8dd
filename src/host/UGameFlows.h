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
// written. Then, asked for a name, the text entry that names the game;
// else the status line says where the file went.
bool OnSaveGame(TGameSim& game, bool askName);
// A saved file's path as the status line shows it: below the user's data
// folder when it lies there, with "/" between its folders.
std::string SavedFileShown(const std::string& path);
// Saves the orders and, where this copy holds the host file, starts
// resolving the turn. False when the turn did not start; so it is while a
// person's orders are missing and the player is asked whether the computer
// plays for him (OnAITakeOverConfirmed takes the yes).
bool EndTurn(TGameSim& game);
// The same for a game played online: nothing while the online service is
// built off.
bool EndTurnMultiplayer(TGameSim& game);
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

// The game-folder tools of the load-game and rename windows. Each acts only
// on a saved game's own folder (a direct child of the Saves or MPSaves
// folder, links followed) while no other run holds it and no interrupted
// turn waits in it; the host's own files in it are never treated as game
// files. Rows outside the file list do nothing.
//
// The Saves guard itself: the game folder of a game file (links followed)
// when the tools may act on it, else "" with a line logged under where.
std::string SavedGameFolder(const TGameSim& game, const std::string& gameFile, const char* where);
// Moves the game folder of the row's game to the trash.
bool DeleteSaveOfRow(TGameSim& game, int32_t row);
// Brings the row's game back one turn from its newest backup.
bool RestoreSaveOfRow(TGameSim& game, int32_t row);
// Moves the game folder, backups included, to the trash; true only when
// the folder is gone.
bool DeleteGameFolder(TGameSim& game, const std::string& gameFile);
// Puts the files of Backup1 in place of the game's (all or none), drops
// Backup1 and renumbers the older backups; true when anything changed.
bool RestoreGameBackup(TGameSim& game, const std::string& gameFile);
// A game file too short to be a game (unreadable, half copied) put back
// from its newest backup, the damaged file kept beside it under its name
// and ".damaged"; nothing without a backup (logged). True when restored.
bool RestoreDamagedGame(TGameSim& game, const std::string& gameFile);
// Row -1 copies the game in use under the name EditText (the game in use
// stays the old one); another row renames its saved game to EditText. A
// taken name gets the first free number on its folder.
bool RenameOrCopyGame(TGameSim& game, int32_t row);
// Renames the saved game to EditText; false, with nothing changed, when a
// folder of that name exists or any rename fails.
bool RenameGame(TGameSim& game, const std::string& gameFile);
// A file name with the game's base name at its start (followed by ".",
// "~", " - " or nothing) given the new base; any other name as it is.
std::string RenamedGameFileName(const std::string& name, const std::string& oldBase,
                                const std::string& newBase);

// Editor mode, once a frame: runs the scenario scripts of the Scripts
// folder ("scriptbatch.ini", one script file name a line, else
// "Script.ini") once per program run, each leaving a game on the map; with
// several, each result is saved as a scenario. True when a script built a
// game. Before the scripts ran it costs at most two existence tests;
// after, none.
bool CheckScript(TGameSim& game);

// The main menu's games and the replays (UGameFlowsGames.cpp).
//
// The new-game and load-game pickers opened for their flows.
bool OnNewGame(TGameSim& game);
bool OnLoadGame(TGameSim& game);
// What the pickers' rows lead to, around the engine steps above: a
// scenario read opens the name edit (edit action 8, the scenario's name
// preset; none for languages 4 and 6, which go to the faction picker); a
// saved game read opens the map, or with "sysNFS" the faction picker; a
// faction picked starts the game: a new game takes the typed name
// (EditText), "LastPlayedGame" is written and the map opens. False when the
// step failed; the player then stays where he was.
bool PickScenario(TGameSim& game, const std::string& path);
bool PickSavedGame(TGameSim& game, const std::string& path);
bool PickFaction(TGameSim& game, int32_t factionUID);
// The start of a new game once the scenario is read and its faction known,
// for the faction picker and the newer scenario chooser alike: the engine
// steps above, the view on the faction's start, the automatic turns, the
// typed name (when one was typed), "LastPlayedGame", the picker's state
// left for the map, and the player's balances. False, with the player left
// where he was, when no game folder resulted.
bool StartNewGame(TGameSim& game, int32_t factionUID, const std::string& scenarioPath,
                  int32_t pickerState, bool taggedLastGame);
// Resumes the game in play, or loads the last game played ("LastPlayedGame",
// see LastPlayedGamePath). False when no game resulted (a missing file does
// nothing).
bool ContinueGame(TGameSim& game);
// The game file a "LastPlayedGame" value names: the text after its first
// "|" ("KSH|path"), or the whole value without one.
std::string LastPlayedGamePath(const std::string& value);
// The replay picker, the replay picked, and the replay of the turn just
// played; its window's controls. A replay whose header or days do not read
// leaves no replay and no replay display, false.
void OnReplay(TGameSim& game);
bool OnReplay_FilePicked(TGameSim& game, const std::string& path);
bool OnToReplay(TGameSim& game);
void OnReplayRestart(TGameSim& game);
void OnReplayPause(TGameSim& game);
void OnReplayPlay(TGameSim& game);
void OnReplayStop(TGameSim& game);

// The yes/no question of purpose 7 answered Yes: the computer plays the
// factions whose orders are missing, the question closes, and the turn is
// ended again (online: nothing while the online service is built off)
// (UGameFlowsDialogs.cpp).
void OnAITakeOverConfirmed(TGameSim& game);

// What every load of a saved game shares, whichever window or picker
// started it: the one writer of "LastPlayedGame" and the password check of
// a zipped game.
#pragma once

class TFaction;
class TGameSim;

// Writes "LastPlayedGame" into "General.opt": the game file, or with tagged
// the player faction's tag, "|" and the game file, which the newer menus
// read back to play the same faction again.
void RememberLastPlayedGame(const TGameSim& game, bool tagged);
// A zipped game's player faction whose password is set and differs from
// the option "Password": the warning is shown and true returned.
bool ZipPasswordRefused(bool zipped, const TFaction& faction);

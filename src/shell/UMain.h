// The program's entry: the normal start-up and background hosting.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TGameSim;

namespace TMain {

// The process-wide background-hosting flag: set first thing by that mode
// and never cleared.
bool IsBackgroundHosting();

// Resolves the turn of the saved game named by the second command-line
// argument without any window; true when the game existed and was hosted.
bool BackgroundHosting();

// Test seam: runs in background hosting after the start-up, before the
// game folder's lock is taken (where a run waits on a slow start while
// another resolves the turn). Empty: nothing.
void SetBeforeGameLockSeam(std::function<void()> seam);

// Ends the turn of the loaded game and steps the host until the turn is
// resolved; true only when it resolved and its files were written.
bool HostLoadedGame(TGameSim& sim);

// Runs the program for the command line (argv[0] is the program);
// returns the exit code.
int Run(const std::vector<std::string>& argv);

}  // namespace TMain

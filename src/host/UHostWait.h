// The wait of the turn on a window the player closes (the battle planner,
// a battle report): the turn stays where it is while the window's frames
// are drawn by the waiting code itself.
#pragma once

#include <functional>

class THost;

// Holds the host's day stepping, draws one frame, then while `open` holds
// draws a frame whenever 40 ms have passed, handles the window's events
// and sleeps 1 ms. Without a window (no frame to draw: background hosting,
// the engine's tests) it returns at once, drawing nothing and asking
// nothing. It gives up when the program is ending, whose frames would
// never close the window: false then, true once the window was closed (or
// never open).
bool HostWaitWhile(THost* host, const std::function<bool()>& open);

// Whether frames can be drawn: a window shows the game and the turn is not
// hosted in the background.
bool HostHasWindow();

// Whether the frame being drawn is one of a wait on a window the player
// closes (HostWaitWhile), rather than a battle's own frames or the
// window's loop.
bool HostWaitingOnWindow();

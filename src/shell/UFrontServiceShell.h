// The window's side of the seam through which the game object and the turn
// layer reach the front end (game/UFrontService.h).
#pragma once

#include <functional>

// Installed when the window's game object is created; the destroy path
// puts the headless side back.
void InstallShellFrontService();
// The handler of the game object's thread timer (the online status panel's
// refresh); nothing binds one while the online service is built off. No
// effect until the window's front service is installed.
void SetShellThreadTimerEvent(std::function<void()> event);

// The window's side of the seam through which the game object and the turn
// layer reach the front end (game/UFrontService.h).
#pragma once

// Installed when the window's game object is created; the destroy path
// puts the headless side back.
void InstallShellFrontService();

// The window classes of the game screen, the panels and the menus, handed
// to the window registry. The start-up calls it before the registry makes
// its windows; a test that starts the window gets the same classes.
#pragma once

// Registers the constructor of every window class built here with
// RegisterWindowClass. A class that already has one (a test's stand-in, or
// an earlier call) keeps it, so calling it again changes nothing.
void RegisterGUIWindows();

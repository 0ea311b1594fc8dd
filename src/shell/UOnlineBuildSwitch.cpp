// The window registry's multiplayer switch, alone in its file: the program
// is built with it off, and the build's option ORB_ONLINE_SERVICE (and the
// online test program) compile this file once more with it on, into the
// program itself, whose own definition then stands in for the library's.
#include "shell/UOrbComponentManager.h"

#ifndef ORB_ONLINE_SERVICE
#define ORB_ONLINE_SERVICE 0
#endif

const bool TOrbComponentManager::MultiplayerBuild = ORB_ONLINE_SERVICE != 0;

// The main menu's "Update" command: the patch page opened in the browser
// (simple updating), or the version list read, a newer version offered
// and, when the player agrees, the updater started and the program asked
// to end so that the updater can replace its files.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

#include "platform/front/RSSParser.h"

class TGameSim;

// What the command starts; tests put doubles in place of the browser and
// the updater and point the list at a server of their own.
struct TUpdateLaunchers {
    std::function<bool(const std::string&)> OpenPage = OpenWebPage;
    std::function<pid_t(const std::string&)> StartUpdater = ::StartUpdater;
    TRSSParser::TOptions ListOptions;
};

// The "Update" command. An updater that does not start leaves the program
// running (severity 2): the player keeps the game and is told why.
void OnUpdate(TGameSim& game, const TUpdateLaunchers& launchers = {});

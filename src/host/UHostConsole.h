// The debug console's values that the turn reads. The console itself is
// the front end's; headless nobody types a command, so they keep the
// values below: no speed hosting, no switch, nothing queued.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TConsole {
    // "SPEEDHOSTING": non-zero skips the AI, the daily phases, the supply
    // phases and (above 1) the events.
    int32_t SpeedHosting = 0;
    // "SWITCHFACTION": the faction to play next turn (-1 none).
    int32_t ConsoleSwitchFaction = -1;
    // "REVEALTI": the region to reveal to everyone (0 all, -1 none).
    int32_t ConsoleRevealRegion = -1;
    // "FORCEEVENT": events to run this turn whatever their conditions.
    std::vector<std::string> ForcedEvents;
    // "TECH": research UIDs given to the player's faction at the next
    // research phase.
    std::vector<int32_t> ConsoleTechQueue;
    // Diplomatic objects queued by console commands.
    std::vector<std::string> QueuedDiplomacy;
};

// The process-wide console values.
TConsole& Console();

// The replay the replay window shows, held beside the game object as its
// host is (a process-wide slot of the turn layer). The day shown and the
// play mode are the game object's own (ReplayDay, ReplayPlay), which the
// replay's buttons and keys step.
#pragma once

#include <memory>
#include <vector>

#include "host/UReplay.h"

class TGameSim;

struct TReplayShown {
    // The game object the replay was opened for.
    const TGameSim* Game = nullptr;
    std::unique_ptr<TReplay> Replay;
    // Set once a replay read whole and is shown.
    bool Active = false;
    // Replays of other turns kept while browsing; emptied when one opens.
    std::vector<std::unique_ptr<TReplay>> Cache;
};

// The replay shown for the game object in play: empty when none is, and
// emptied once the game object it was opened for has been replaced.
TReplayShown& ReplayShown();

// The replay window's buttons: they move the day shown and the play mode
// of the replay the player is watching.
#include <algorithm>

#include "game/UGameSim.h"
#include "host/UReplay.h"

void OnReplayButton(TGameSim& game, const TReplay* shown, int32_t index) {
    if (!shown) return;
    // The items are the days of the turn, day 0 first.
    const int32_t last = shown->Count() - 1;
    switch (index) {
        case 0:
            game.ReplayDay = last;
            break;
        case 1:
            game.ReplayDay = 0;
            break;
        case 2:
            game.ReplayDay = std::min(game.ReplayDay + 1, last + 1);
            break;
        case 3:
            game.ReplayPlay = 0;
            break;
        case 4:
            game.ReplayPlay = 1;
            break;
        case 5:
            game.ReplayDay = std::max(game.ReplayDay - 1, -1);
            break;
        case 6:
            game.ReplayPlay = 2;
            break;
        default:
            break;
    }
}

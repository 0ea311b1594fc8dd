/*
 * Passes word that a group, unit or element is being freed to the holders registered with the game
 * in play, and does nothing when there is no game or no holder.
 */
#include "forces/UForceLinks.h"

#include <algorithm>
#include <vector>

#include "game/UGameSim.h"

namespace {
// The game's holders when some listen; nullptr otherwise (also while the
// game in play is torn down).
std::vector<TForceLinkHolder*>* holders() {
    TGameSim* game = GameSim();
    return game && !game->ForceLinkHolders.empty() ? &game->ForceLinkHolders : nullptr;
}
}  // namespace

void AddForceLinkHolder(TGameSim* game, TForceLinkHolder* holder) {
    if (game && holder) game->ForceLinkHolders.push_back(holder);
}

// Erases each entry equal to the holder, so one call undoes repeated adds; a holder that is not
// listed changes nothing.
void RemoveForceLinkHolder(TGameSim* game, TForceLinkHolder* holder) {
    if (game) std::erase(game->ForceLinkHolders, holder);
}

void ForgetFreedGroup(const TGroup& group) {
    if (auto* h = holders())
        for (TForceLinkHolder* x : *h) x->ForgetGroup(group);
}

void ForgetFreedUnit(const TUnit& unit) {
    if (auto* h = holders())
        for (TForceLinkHolder* x : *h) x->ForgetUnit(unit);
}

void ForgetFreedSubUnit(const TSubUnit& element) {
    if (auto* h = holders())
        for (TForceLinkHolder* x : *h) x->ForgetSubUnit(element);
}

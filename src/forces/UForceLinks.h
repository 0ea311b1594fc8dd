// Links to forces kept across operations that can free them (a script
// engine's selected group, unit and elements) are dropped where the force
// goes: every holder hears of each group, unit and element as it is freed,
// whichever operation frees it (a removal command, a battle, a merge).
#pragma once

class TGameSim;
class TGroup;
class TUnit;
class TSubUnit;

class TForceLinkHolder {
public:
    virtual ~TForceLinkHolder() = default;
    virtual void ForgetGroup(const TGroup& group) = 0;
    virtual void ForgetUnit(const TUnit& unit) = 0;
    virtual void ForgetSubUnit(const TSubUnit& element) = 0;
};

// A holder hears of every force of the game freed until it is removed.
// The list belongs to the game, so it lives as long as the forces do,
// whatever order the process's objects go in.
void AddForceLinkHolder(TGameSim* game, TForceLinkHolder* holder);
void RemoveForceLinkHolder(TGameSim* game, TForceLinkHolder* holder);

// Called by the destructors: the game in play's holders hear of it.
void ForgetFreedGroup(const TGroup& group);
void ForgetFreedUnit(const TUnit& unit);
void ForgetFreedSubUnit(const TSubUnit& element);

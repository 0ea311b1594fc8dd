// The levers the player switches to from the bars and the hot keys.
#include "game/UFrontService.h"
#include "game/UGameSim.h"

void TGameSim::SwitchMilitary() {
    FrontService().ToState(FrontStateMilitary);
}

// The economy and diplomacy views have no stack to act on: a selected one
// would keep its panels and path open over them.
void TGameSim::SwitchEconomy() {
    SetSelGroup(nullptr);
    FrontService().ToState(FrontStateEconomy);
}

void TGameSim::SwitchDiplomacy() {
    SetSelGroup(nullptr);
    FrontService().ToState(FrontStateDiplomacy);
}

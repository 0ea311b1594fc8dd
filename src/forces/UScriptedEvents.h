// Raised while the turn's event script runs, when "rulRandomGenerals" is
// above 0: every leader made meanwhile gets ratings varied at that level,
// as the scenario's own leaders got when the game began.
#pragma once

#include "platform/Global.h"

struct TScriptedEventsFlag {
    bool Raised = false;
};

inline bool& ScriptedEventsRunning() {
    return plat::Global<TScriptedEventsFlag>().Raised;
}

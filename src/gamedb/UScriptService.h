// What a definition asks of the script engine: to run one event of a
// script file on behalf of a faction, in a region. Map hazards and region
// decisions both go through this one call; the scripts fill it in at
// start-up (InstallScriptService), tests fill it as they need. Until it is
// filled no event fires.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Global.h"

class TGameSim;
class TFaction;
class TGroup;

struct TDefScriptRun {
    // The method name the failures are logged under ("TMapAleaDef.TriggerScript").
    const char* Caller = "";
    TGameSim* Game = nullptr;  // not owned; may be nullptr
    // On whose behalf the event runs: Faction when set, else the faction
    // tagged OwnFactionTag when the game knows it, else the group's.
    TFaction* Faction = nullptr;
    std::string OwnFactionTag;
    TGroup* Group = nullptr;
    int32_t RegionUID = -1;
    std::string ScriptFile, EventName;
    // The definition's name: the report is "<faction tag>_<name>" in the
    // script reports folder.
    std::string ReportName;
    // The run is a map hazard's (the engine knows it while it runs).
    bool ForMapAlea = false;
    // Starting the event keeps the region given here selected.
    bool KeepSelectedRegion = false;
    // Markers of the script text replaced before it runs (a diplomatic
    // option's script names its two sides so).
    std::vector<std::pair<std::string, std::string>> Tags;
};

struct TScriptService {
    // Runs the event; true when it fired. Failures are logged, not thrown.
    bool (*TriggerScript)(const TDefScriptRun& run) = nullptr;
};

inline TScriptService& ScriptService() {
    return plat::Global<TScriptService>();
}

// Runs the event through the installed service; false while none is.
inline bool TriggerDefScript(const TDefScriptRun& run) {
    const TScriptService& s = ScriptService();
    return s.TriggerScript ? s.TriggerScript(run) : false;
}

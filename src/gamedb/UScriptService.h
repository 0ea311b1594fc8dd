// What a definition asks of the script engine: to run one event of a
// script file on behalf of a faction, in a region. Map hazards, region
// decisions, structures, diplomatic objects and research items all go
// through this one call, which runs the event in an engine of its own with
// the faction, its record of the region and the group selected. The
// scripts fill it in at start-up (InstallScriptService), tests as they
// need. Until it is filled no event fires.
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
    // The definition's name as the caller's report rule gives it: the
    // report is "<faction tag>_<name>" in the script reports folder.
    std::string ReportName;
    // Tags replaced besides "*FacTag*" and "XXX" (the faction's tag), with
    // their texts: a diplomatic object's "YYY" is the other side's tag.
    std::vector<std::pair<std::string, std::string>> ExtraTags;
};

struct TScriptService {
    // Runs the event; true when it fired. Failures are logged, not thrown.
    bool (*TriggerScript)(const TDefScriptRun& run) = nullptr;
    // Open and close a batch of runs (TScriptTriggerBatch).
    void (*OpenBatch)() = nullptr;
    void (*CloseBatch)() = nullptr;
};

inline TScriptService& ScriptService() {
    return plat::Global<TScriptService>();
}

// Runs the event through the installed service; false while none is.
inline bool TriggerDefScript(const TDefScriptRun& run) {
    const TScriptService& s = ScriptService();
    return s.TriggerScript ? s.TriggerScript(run) : false;
}

// Held by a phase that triggers many effect events. While one is open each
// event file is found once and each event prepared once for the same tags,
// and the reports are kept in memory and written when the outermost batch
// closes: each file once, holding what its last run left, the bytes a write
// per run would have left. The runs themselves (their conditions, actions
// and dice) are those they would be without it.
class TScriptTriggerBatch {
public:
    TScriptTriggerBatch() : close_(ScriptService().CloseBatch) {
        if (ScriptService().OpenBatch && close_)
            ScriptService().OpenBatch();
        else
            close_ = nullptr;
    }
    ~TScriptTriggerBatch() {
        if (close_) close_();
    }
    TScriptTriggerBatch(const TScriptTriggerBatch&) = delete;
    TScriptTriggerBatch& operator=(const TScriptTriggerBatch&) = delete;

private:
    void (*close_)() = nullptr;
};

// The event-script engine as the rest of the engine calls it: a map hazard
// or a region decision creates an engine for the game, says on whose behalf
// it acts and where, and triggers one named event of a script file.
//
// Provisional: the interpreter is not there yet. TriggerEvent checks its
// lists, logs which event was asked for and hands the run to the installed
// event runner, the seam where the interpreter plugs in; without one (the
// default) the event does not fire. The callers already go through this
// service exactly as they will once the interpreter fills it in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/StringList.h"

class TGameSim;
class TFaction;
class TGroup;

class TScriptEngine {
public:
    // An engine whose owner is the game object (not owned; may be nullptr
    // in tests).
    explicit TScriptEngine(TGameSim* owner) : Owner(owner) {}

    TGameSim* Owner = nullptr;
    // Set by the caller before a run; not owned.
    TFaction* CurrentFaction = nullptr;
    TGroup* CurrentGroup = nullptr;
    // Set while the engine runs on behalf of a map hazard.
    bool RunningForMapAlea = false;
    // While 1, starting an event keeps the selected region.
    uint8_t KeepSelectedRegion = 0;

    int32_t SelectedRegion() const { return selectedRegion_; }
    void SetSelectedRegion(int32_t region) { selectedRegion_ = region; }

    // Loads the named event of the script file, replaces in its lines each
    // tag of tagList by the text at the same position of replaceList, runs
    // it and returns true when the event fired. Lists of different lengths
    // are logged.
    bool TriggerEvent(const std::string& scriptFile, const std::string& eventName,
                      const std::string& reportName, const plat::TStringList& replaceList,
                      const plat::TStringList& tagList);

private:
    int32_t selectedRegion_ = -1;
};

// Runs one event for an engine that is set up for it: the engine (with its
// faction, group, region and switches), the script file, the event name,
// the report name and the tag list with its replacements. True when the
// event fired.
using TScriptEventRunner =
    std::function<bool(TScriptEngine& engine, const std::string& scriptFile,
                       const std::string& eventName, const std::string& reportName,
                       const plat::TStringList& replaceList, const plat::TStringList& tagList)>;
// The process-wide runner; empty until an interpreter (or a test) installs
// one.
TScriptEventRunner& ScriptEventRunner();

// Fills the definitions' script service (gamedb/UScriptService.h) with
// this engine; the start-up calls it.
void InstallScriptService();

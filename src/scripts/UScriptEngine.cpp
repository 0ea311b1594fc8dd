#include "scripts/UScriptEngine.h"

#include <exception>
#include <stdexcept>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/UGlobVar.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UScriptService.h"
#include "platform/Global.h"

bool TScriptEngine::TriggerEvent(const std::string& scriptFile, const std::string& eventName,
                                 const std::string& reportName,
                                 const plat::TStringList& replaceList,
                                 const plat::TStringList& tagList) {
    if (replaceList.Count() != tagList.Count())
        AddToLog({"TScriptEngine.TriggerEvent",
                  "The TagList has a different length than the replace list!"},
                 2, true, false, MainChannel);
    AddToLog({"TScriptEngine.TriggerEvent", "Event asked for:", eventName, "in", scriptFile,
              "report:", reportName, "region:", selectedRegion_},
             0, true, false, MainChannel);
    const TScriptEventRunner& runner = ScriptEventRunner();
    // No interpreter yet: the event does not fire.
    if (!runner) return false;
    return runner(*this, scriptFile, eventName, reportName, replaceList, tagList);
}

namespace {
struct EventRunner {
    TScriptEventRunner runner;
};
}  // namespace

TScriptEventRunner& ScriptEventRunner() {
    return plat::Global<EventRunner>().runner;
}

namespace {

// The definitions' one way into the scripts: the faction that acts, the
// "*FacTag*" and "XXX" tags replaced by its tag, the report named after it
// and the definition, then the event.
bool triggerDefinitionScript(const TDefScriptRun& run) {
    int step = 0;
    try {
        step = 20;
        TFaction* faction = run.Faction;
        if (!faction && !run.OwnFactionTag.empty() && run.Game && run.Game->Factions)
            faction = run.Game->Factions->GetFactionByTag(run.OwnFactionTag, false);
        if (!faction && run.Group) faction = run.Group->GetFaction();
        if (!faction) throw std::runtime_error("no faction to act for");

        plat::TStringList tags, values;
        tags.Add("*FacTag*");
        tags.Add("XXX");
        values.Add(faction->GetTag());
        values.Add(faction->GetTag());
        const std::string report =
            GlobVar().ResSctReportPath + "\\" + faction->GetTag() + "_" + run.ReportName;

        // The engine lives for this run only, so its switches hold while
        // the event runs and no longer.
        TScriptEngine engine(run.Game);
        engine.CurrentFaction = faction;
        engine.SetSelectedRegion(run.RegionUID);
        engine.CurrentGroup = run.Group;
        engine.RunningForMapAlea = run.ForMapAlea;
        engine.KeepSelectedRegion = run.KeepSelectedRegion ? 1 : 0;
        return engine.TriggerEvent(run.ScriptFile, run.EventName, report, values, tags);
    } catch (const std::exception& e) {
        AddToLog({run.Caller, "Exception caught:", e.what(), "DebugStep:", step}, 2, true, false,
                 MainChannel);
    }
    return false;
}

}  // namespace

void InstallScriptService() {
    ScriptService().TriggerScript = triggerDefinitionScript;
}

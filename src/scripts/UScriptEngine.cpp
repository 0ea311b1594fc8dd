#include "scripts/UScriptEngine.h"

#include "foundation/UProfiler.h"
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

#include "host/UStartScripts.h"

#include <string>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobVar.h"
#include "game/UGameSim.h"
#include "scripts/UScriptEngine.h"

void RunStartScripts(TGameSim& game) {
    // The list is scenario data: the trigger keeps each file inside the
    // Events tree, and the report name is cleaned of separators.
    const std::string& list = game.StartScripts;
    const int fields = CountFields(list, '|');
    if (fields <= 1) return;
    for (int k = 1; k <= fields / 2; ++k) {
        const std::string file = ExtractField(list, 2 * k - 1, '|', false);
        const std::string event = ExtractField(list, 2 * k, '|', false);
        const std::string report =
            GlobVar().ResSctReportPath + "\\" + ScriptReportFileName(file + "_" + event);
        TScriptEngine engine(&game);
        engine.TriggeredMode = true;
        engine.TriggerEvent(file, event, {}, report);
        engine.TriggeredMode = false;
    }
}

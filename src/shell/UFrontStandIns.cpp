// Provisional: see UFrontStandIns.h.
#include "shell/UFrontStandIns.h"

#include "export/UGameSimExport.h"
#include "game/UGameSim.h"

void TDataParser::GSExport(TRenderInfos& infos) {
    // Counted even when there is no game; the widgets are drawn in that case too.
    ++Exports;
    if (TGameSim* sim = GameSim()) TGameSimExport::ExportData(*sim, infos);
    Components.DrawAll();
}
void TDataParser::ExportData() {}

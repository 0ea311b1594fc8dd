#include "export/UGameSimExport.h"

#include "foundation/UGlobClasses.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"
#include "shell/UOrbComponentManager.h"
#include "shell/UTooltips.h"
#include "widgets/UOrbMainForm.h"
#include "world/URegionCommon.h"

namespace TGameSimExport {
namespace {

// The windows that show a battle or pause the turn: no day is stepped
// while one is open.
bool turnPaused(const TGameStatesHandler& states) {
    return states.IsBattleReport() || states.IsBattleLog() || states.IsHostScale() ||
           states.IsGUIBattlePlanner() || states.IsGUIAdvBattleReport();
}

}  // namespace

void PreExport(TGameSim& sim, TRenderInfos& view) {
    Tooltips().Reset();
    // The map's overlays of a frame are set anew by the frame's producers.
    if (sim.RegionCmns) sim.RegionCmns->ClearOverlays();
    THost* host = GameHost();
    const bool busy = host && host->Busy();
    if (busy && host->HoldCount == 0 && view.FrameCount % 3 == 0 && sim.ModalFrontEndUID == -1 &&
        !turnPaused(GameStates())) {
        AddToLog({"Host MakeStep", host->Day}, lsInfo, loNone, MainChannel);
        if (!host->MakeStep()) return;
    }
    if (host && host->Busy())
        view.TargetFPS = 100;
    else if (!Settings().CPUThrottling)
        view.TargetFPS = 25;
    if (TOrbComponentManager* windows = OrbComponents()) windows->UpdateDynComponents(view);
    ApplyWheelToWindows(view, [&sim](int32_t uid, int32_t step) { sim.ScrollFrontEnd(uid, step); });
}

void ExportData(TGameSim& sim, TRenderInfos& view, TListThings&) {
    PreExport(sim, view);
}

}  // namespace TGameSimExport

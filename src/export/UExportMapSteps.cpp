// Small steps of the map and the levers.
#include "export/UExportMapSteps.h"

#include <string>

#include "export/UExportSteps.h"
#include "factions/UFaction.h"
#include "foundation/UGeometry.h"
#include "foundation/UGlobProc.h"
#include "foundation/ULocalize.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UFrontEnd.h"
#include "shell/UGameSimDisplay.h"
#include "shell/UGameStates.h"
#include "shell/UThing.h"
#include "shell/UThingState.h"
#include "shell/UTooltips.h"

namespace TGameSimExport {
namespace {

// The failure lines last written, one per step (empty while clean).
struct TMapStepsState {
    std::string Blockade, FirstClick, AutoTips;
};
TMapStepsState& mapStepsState() {
    return plat::Global<TMapStepsState>();
}

}  // namespace

void ExportMapFrame(TExportFrame&) {
    if (!GameStates().IsInAnyLever()) return;
    // The front end reports a map frame not shown once, not every frame; a
    // module without the screen at all was told when its screens loaded.
    const int32_t uid = ScreenUID(fnMapFrame);
    if (const TFrontEnd* fe = FrontEnd(); fe && uid != -1) fe->GetFEEByUID(uid, false);
}

int32_t BlockadeFigure(int32_t percent) {
    // RoundHalfEven yields the number of fives: 37 gives 7 and so 35, 38 gives 8 and so 40. A
    // whole number divided by 5 cannot fall on a half, so the tie rule does not come into play.
    return RoundHalfEven(static_cast<int64_t>(percent), 5) * 5;
}

void ExportBlockadePercentage(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportBlockadePercentage", mapStepsState().Blockade, step, [&] {
        TGameSim& g = frame.Sim;
        if (!GameStates().IsInAnyLever() || !Settings().rulBlockade || !g.Factions) return;
        TThing* map = ScreenThing(fnMainMap, true);
        const TFrontEndDef* def = ScreenDef(fnMainMap);
        if (!map || !def) return;
        // An empty parameter or the text "NULL" switches the figure off for every faction.
        const std::string templ = StepStrParam("TGameSim.ExportBlockadePercentage", *def, 1);
        if (templ.empty() || templ == "NULL") return;
        // From 10 on the screen, its definition and the picture parameter are known to be there,
        // so a failure belongs to the drawing.
        step = 10;
        for (int32_t i = 0; i < g.Factions->Count(); ++i) {
            const TFaction* faction = g.Factions->Get(i);
            const TListCoo* places = faction ? faction->GetBlockadeCoo() : nullptr;
            // A null faction also ends here, since its places are null too; the lines below can
            // use faction without another test.
            if (!places || places->Count() == 0) continue;
            // The picture name is built once per faction and serves all its places; a percentage
            // of 37 fills the marker with 35.
            const std::string picture = ReplaceMarkers(
                templ, {std::to_string(BlockadeFigure(faction->GetInt(fiBlockadePerc)))});
            for (int32_t p = 0; p < places->Count(); ++p) {
                const TCoo* at = places->Get(p);
                map->AddBitmap(picture, at->X, at->Y, false, -1, false, 100, false, -1);
            }
        }
    });
}

void ExportRegionFirstClick(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportRegionFirstClick", mapStepsState().FirstClick, step, [&] {
        TGameSim& g = frame.Sim;
        if (!GameStates().IsInAnyLever()) return;
        // Kind 0 means that no order waits, and a negative region that the player has yet to pick
        // one; neither may reach the finishing calls.
        if (g.PendingClickKind == 0 || g.PendingClickRegion < 0) return;
        if (g.PendingClickKind == 1)
            g.OnFinalizeStratRedeployOrder();
        else if (g.PendingClickKind == 2)
            g.OnFinalizeDistantUnloadOrder();
    });
}

void ExportAutoToolTips(TExportFrame& frame) {
    int32_t step = 0;
    GuardedOnce("TGameSim.ExportAutoToolTips", mapStepsState().AutoTips, step, [&] {
        const int32_t hovered = frame.Sim.MouseOverUID;
        // -1 stands for no element under the cursor.
        if (hovered == -1) return;
        const TToolTip* entry = Tooltips().FindByUID(hovered);
        if (entry && !entry->Text.empty())
            ShowToolTip(frame.Things, {entry->Text}, false, frame.View);
    });
}

}  // namespace TGameSimExport

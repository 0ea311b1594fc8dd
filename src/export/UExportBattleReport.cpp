#include "export/UExportBattleReport.h"

#include <memory>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "platform/Global.h"
#include "settings/USettings.h"
#include "shell/UGameStates.h"

namespace TGameSimExport {
namespace {

// The message last examined and whether its battle reads. Holding the
// message keeps its address from being reused by another one.
struct TAdvReportCheck {
    std::shared_ptr<const TGameEvent> Message;
    bool Readable = false;
};
TAdvReportCheck& advReportCheck() {
    return plat::Global<TAdvReportCheck>();
}

bool advReportReadable(const std::shared_ptr<const TGameEvent>& message) {
    TAdvReportCheck& check = advReportCheck();
    if (check.Message == message) return check.Readable;
    check.Message = message;
    const int32_t kind = message->Kind;
    // Read into a summary of its own: the faction's is the battle engine's.
    TBattleSummary copy;
    check.Readable =
        kind >= 23 && kind <= 25 && !message->Detail.empty() && copy.UnSerialize(message->Detail);
    return check.Readable;
}

}  // namespace

void ExportAdvBattleReport(TExportFrame&) {
    TGameStatesHandler& states = GameStates();
    if (!states.IsGUIAdvBattleReport() || states.IsReplay()) return;
    const TGameSim* game = GameSim();
    const std::shared_ptr<const TGameEvent> message = game ? game->SelMessage : nullptr;
    if (!message) {
        AddToLog({"TGameSim.ExportBattleReport", "No message selected"}, lsWarning, loPadFirst,
                 MainChannel);
        states.SetGUIAdvBattleReport(false);
        return;
    }
    if (!advReportReadable(message)) states.SetGUIAdvBattleReport(false);
}

void ExportBattleReportStep(TExportFrame& frame) {
    if (Settings().inoUseNewWindowsCW)
        ExportAdvBattleReport(frame);
    else
        ExportBattleReport(frame);
}

}  // namespace TGameSimExport

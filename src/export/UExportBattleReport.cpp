#include "export/UExportBattleReport.h"

#include <memory>
#include <optional>

#include "factionmods/UBattleSummary.h"
#include "factionmods/UGameEvent.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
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
    // Either window holds the battle (the summary may be open alone).
    if (!states.IsGUIAdvBattleReport()) return;
    if (states.IsTutorWin()) states.OutState(stTutorWin);
    if (states.IsBattleLog() || states.IsReplay()) return;
    const TGameSim* game = GameSim();
    const std::shared_ptr<const TGameEvent> message = game ? game->SelMessage : nullptr;
    if (!message) {
        AddToLog({"TGameSim.ExportBattleReport", "No message selected"}, lsWarning, loPadFirst,
                 MainChannel);
        states.SetGUIAdvBattleReport(false);
        return;
    }
    // No day is stepped while a turn's battle is shown.
    std::optional<THoldGuard> hold;
    THost* host = GameHost();
    if (host && host->Busy()) hold.emplace(host);
    // A report opened afresh reads its battle again (every frame while the
    // host is busy, once otherwise). The windows read their own copies:
    // the faction's summary stays the battle engine's.
    if (states.NewBattleReport) {
        advReportCheck().Message.reset();
        states.NewBattleReport = host && host->Busy() ? 1 : 0;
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

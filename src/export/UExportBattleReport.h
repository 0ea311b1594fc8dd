// The "Battle Report" step: the battle-report windows of the new style
// (the advanced report and its summary) are closed as soon as the battle
// they show is gone: no message selected, one that is no battle message or
// has no battle text, or a battle text that does not read.
#pragma once

struct TExportFrame;

namespace TGameSimExport {

void ExportBattleReportStep(TExportFrame& frame);
// While either window is open and no replay is shown: closes both when the
// selected message cannot be shown. A message is read once, not every
// frame: the verdict is kept with the message it was made for.
void ExportAdvBattleReport(TExportFrame& frame);

}  // namespace TGameSimExport

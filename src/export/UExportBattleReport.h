// The "Battle Report" step: with the new windows ("inoUseNewWindowsCW")
// the battle-report windows of the new style (the advanced report and its
// summary) are closed as soon as the battle they show is gone: no message
// selected, one that is no battle message or has no battle text, or a
// battle text that does not read. Otherwise the older screen
// "BATTLEREPORT" draws the battle.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct TExportFrame;

namespace TGameSimExport {

void ExportBattleReportStep(TExportFrame& frame);
// The screen "BATTLEREPORT" while its state is set: the replay's battle, or
// the selected battle message's, read into the report's own summary when
// the message changes or the report is opened afresh. A missing message
// closes it (told once while it stays missing); a message that is no
// battle or does not read closes it. While a turn is resolved the host is
// held for the frame. Indexes the battle text names (models, abilities,
// the region, the weather) are checked, each told once.
void ExportBattleReport(TExportFrame& frame);

// The tint of an indicator (0 to 10 in the summary's row order, 11 the
// posture) of a side with its value and the other side's.
uint32_t BattleReportIndicatorTint(int32_t slot, int32_t mine, int32_t theirs);
// A leader's strategic, offensive and defensive ratings, rank at the battle
// and one more value, from a side's leader text ("|" between values, each
// leader's model UID before its five); 0, 0, 0, 1, 0 for a leader not there.
std::array<int32_t, 5> BattleReportLeaderValues(const std::string& text, int32_t modelUID);
// The losses shown beside the engaged value: a little more or less than
// the truth, never above the engaged value (the caller seeds the blur).
int32_t BattleReportLossEstimate(int32_t engaged, int32_t lost);
// While either window is open and no replay is shown: closes both when the
// selected message cannot be shown. A message is read once, not every
// frame: the verdict is kept with the message it was made for.
void ExportAdvBattleReport(TExportFrame& frame);

}  // namespace TGameSimExport

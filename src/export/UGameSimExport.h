// The view export: the game object's part of every frame, which turns the
// game state into display things. Provisional: only its first step is
// here (the turn's day steps while a turn is resolved, and the frame rate);
// the map, panel and window steps add their things once the display list
// arrives.
#pragma once

class TGameSim;
class TListThings;
class TRenderInfos;

namespace TGameSimExport {

// The whole export of one frame into the frame's list; PreExport first.
void ExportData(TGameSim& sim, TRenderInfos& view, TListThings& things);
// One day of the host on every third frame while a turn is resolved and
// nothing holds it (the host's hold counter, a modal dialog, a battle
// report, the battle log, the battle planner, a battle summary or the host
// pause); the frame rate: 100 while the host is busy, else 25 unless
// "CPUThrottling" governs it.
void PreExport(TGameSim& sim, TRenderInfos& view);

}  // namespace TGameSimExport

// The two animations of a turn resolved behind a window: the battle being
// fought on the hosting screen (or the combat gauge window), and the short
// bombardment mark on the map.
#pragma once

struct TExportFrame;

namespace TGameSimExport {

// "HostBattleAnim", while the host's pause screen is up: with
// "InoCombatGauge" 2 the gauge window is refreshed from the engine's gauge
// record (whatever the delay); with 1, and a delay and a balance, the
// "HOSTSCALE" screen shows both sides' banners and commanders, the balance
// picture, the day, the range and the strengths, and the narrative lines
// on the "MESSAGES" screen; with 0 the balance picture and the banners
// alone.
void ExportHostBattleAnim(TExportFrame& frame);
// "HostBombardAnim": the bombardment mark plays 75 frames at the target,
// the first with the broadside sound and the map centred on it.
void ExportHostBombardAnim(TExportFrame& frame);

}  // namespace TGameSimExport

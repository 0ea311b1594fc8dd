// Small steps of the map and the levers: the map frame's presence, each
// faction's blockade figure at its definition's places, the region pick
// that finishes a redeployment or a distant unloading, and the hint of a
// text placed with one when the cursor rests on it.
#pragma once

#include <cstdint>

struct TExportFrame;

namespace TGameSimExport {

// "Map Frame": in a lever the "MAPFRAME" screen is looked up, so that a
// module without it is told (once); nothing is drawn.
void ExportMapFrame(TExportFrame& frame);
// "ExportBlockadePercentage": with "rulBlockade" in a lever, the "MAINMAP"
// text parameter 1 with its marker filled by the faction's blockade figure,
// at every blockade place of its definition.
void ExportBlockadePercentage(TExportFrame& frame);
// The figure a blockade percentage shows: the nearest multiple of 5.
int32_t BlockadeFigure(int32_t percent);
// "Region First Click": in a lever, once the player picked the region of a
// pending redeployment (kind 1) or distant unloading (kind 2), that order
// is finished.
void ExportRegionFirstClick(TExportFrame& frame);
// "Automatic Tooltips": the hint of the tooltip entry under the cursor.
void ExportAutoToolTips(TExportFrame& frame);

}  // namespace TGameSimExport

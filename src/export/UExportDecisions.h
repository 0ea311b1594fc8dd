// The region decisions panel of the older screens: in the colonial,
// diplomacy or social lever with the sub-state on, the decisions of that
// lever the player may still play, one draggable entry each, with the
// plays left, and the hovered entry's hint and large picture.
#pragma once

struct TExportFrame;

namespace TGameSimExport {

// The "Regional Decisions" step. Without one of the screens it needs (the
// lever's own, "ECONWIN", "DETAILWIN") it draws nothing, told once.
void ExportRegionDecisions(TExportFrame& frame);

}  // namespace TGameSimExport

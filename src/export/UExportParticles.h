// The particles of the map: the general particles in every state, the
// weather view's clouds and the lane traffic while a lever shows.
#pragma once

struct TExportFrame;

namespace TGameSimExport {

// The "Particles" step. The general engine moves and its particles in view
// are drawn; then, while a lever shows: the clouds while the weather view
// is on, and, with "rulCommerceMode" 2 or more and a zoom above 50, the
// lane traffic (which stands still while the mouse rests on a vehicle,
// whose name and cargo then show as a tooltip).
void ExportParticles(TExportFrame& frame);

}  // namespace TGameSimExport

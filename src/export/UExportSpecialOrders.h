// The special-order buttons of the stack window ("STACKWIN"): three tabs,
// then one button for every order of the current tab that applies to the
// selected stack's kind, each available, active or unavailable, with its
// tooltip text. It also tells the game object which orders a click may
// give this frame.
#pragma once

#include <cstdint>

class TFrontEndDef;
class TGroup;
class TThing;
struct TExportFrame;

namespace TGameSimExport {

// Draws the tabs and buttons of the selected stack on the window's thing.
// Before the buttons it withdraws an ambush the stack can no longer carry
// out (not while the host resolves a turn). Failures reach the stack
// panel's guard.
void ExportSpecialOrders(TExportFrame& frame, TGroup& group, TThing& thing,
                         const TFrontEndDef& def);

}  // namespace TGameSimExport

// The map hazards of the older screens: the icons of the active hazards on
// the visible regions where they are in force, the tooltip of the region
// under the mouse, and now and then a hazard's sound there.
#pragma once

#include <cstdint>
#include <functional>

struct TExportFrame;

namespace TGameSimExport {

// The "Map Aleas" step: nothing below zoom 40 or in a replay.
void ExportMapAleas(TExportFrame& frame);

// Tests: the hazard sounds' rolls of 1 to 10000 and the sounds played (by
// index) go through these instead of the presentation generator and the
// sound library; empty restores them.
void SetMapAleaSoundHooks(std::function<int32_t()> roll, std::function<void(int32_t)> play);

}  // namespace TGameSimExport

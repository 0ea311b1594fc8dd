// The designer's region sprite editor ("Map Console Sprite Edit"): while
// the console's switch is on (only with "FullDebug"), the city, army,
// harbour and pillage points of the region under the mouse are drawn as
// sprites that can be picked, dragged and dropped; a moved point is written
// into the region's definition file as its "Coo" line.
#pragma once

#include <array>
#include <cstdint>

struct TExportFrame;

namespace TGameSimExport {

// The editor's own state: the sprites' UIDs (#0 city and the owner's army,
// #1 the enemy's army, #2 the harbour, #3 the pillage mark), the working
// sprite and region, the region worked on before and the frame of the pick.
struct TSpriteEditState {
    std::array<int32_t, 4> UIDs{-1, -1, -1, -1};
    int32_t Sprite = -1;
    int32_t Region = -1;
    int32_t PrevRegion = -1;
    int32_t PickFrame = 0;
    // The region whose missing file was said (once).
    int32_t MissingFile = -1;
};
TSpriteEditState& SpriteEditState();

// A drag moves the sprite only this many frames after the pick.
inline constexpr int32_t SpriteEditDragDelay = 10;

void ExportConsoleSpriteEdit(TExportFrame& frame);

}  // namespace TGameSimExport

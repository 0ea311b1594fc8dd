// The region sprite editor of the debug console ("REGIONSPRITE"): the map
// places of the region under the mouse (city, the owner's and the strongest
// enemy's armies, harbour, pillage mark) drawn as sprites that a designer
// picks and drags; each new place goes into the region's definition file.
#pragma once

#include <array>
#include <cstdint>

class TGameSim;
struct TExportFrame;

namespace TGameSimExport {

// The "Map Console Sprite Edit" step. Nothing unless the mouse is over a
// region in a lever; the console's switch is turned off (one message box)
// when "FullDebug" is off. A left press on a sprite while none is chosen
// makes it the working sprite (with Shift the region edited before stays
// the working region); a right press drops it. From the 11th frame after
// the pick the held left button moves the sprite's coordinate to the map
// point under the mouse (the zoom applied as picking does): memory at
// once, the region's file whenever the place changes and, when the button
// is let go, once more if the last place is not in the file yet. A region
// without file is logged and said on the status line once.
void ExportConsoleSpriteEdit(TExportFrame& frame);

// The editor's sprites: entries 0 (city and the owner's army), 1 (the
// enemy's army), 2 (harbour) and 3 (pillage), reserved once for the game
// object.
const std::array<int32_t, 4>& SpriteEditUIDs(const TGameSim& sim);

// The working sprite (-1 none), the working region and the region worked
// on before it (-1 none).
struct TSpriteEditWork {
    int32_t SpriteUID = -1, Region = -1, PrevRegion = -1;
};
TSpriteEditWork SpriteEditWork();

// While the console's switch is on, the region under the mouse and the
// working region are the editor's: the map's own steps draw no city and no
// army there.
bool SpriteEditHidesRegion(const TGameSim& sim, int32_t region);

// Forgets the working sprite and the regions (a new game, tests).
void ResetSpriteEdit();

}  // namespace TGameSimExport

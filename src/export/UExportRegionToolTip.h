// The tooltip of the map region under the mouse: a title (name, owner,
// terrain, weather) and the lines the shown lever and the map overlay
// filter call for, handed whole to the tooltip; and the terrain block that
// the tooltip and the battle planner show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TFaction;
class TGameSim;
struct TExportFrame;

namespace TGameSimExport {

// The "Region tool tip" step: the lines of the region under the mouse
// while a lever shows and the mouse is over the map itself, built again
// only when what they depend on changed (UExportHoverKey.h), shown every
// frame; the full tooltip also tells the bottom-left panel of the new
// windows the region.
void ExportRegionToolTip(TExportFrame& frame);

// What BuildRegionToolTip made of the region.
enum TRegionTip : int32_t {
    rtNone = 0,  // nothing to show
    rtLines,     // a short tooltip (debug lines, the drag line, not playable)
    rtFull,      // the full tooltip
};
// The lines of the region's tooltip for the player of the game object,
// replacing those given. The player's records are read, never made.
TRegionTip BuildRegionToolTip(TGameSim& sim, int32_t region, std::vector<std::string>& lines);

// Appends the terrain block of the region (day costs by pass class,
// combat modifiers by unit type, ranges and frontages, under its current
// weather).
void GetRegionTerrainInfos(std::vector<std::string>& lines, int32_t regionUID);

// The ally-request line of the region for the faction whose requests the
// ally-request window shows: its interest and the player's request, empty
// while the interest is neutral (100) and no request is made.
std::string AllyRequestLine(const TFaction& player, const TFaction& requester, int32_t region);

// The frontage count of a terrain quota: the quota (times the offensive
// cost percentage when the posture is offensive, rounded), at least 1,
// over the average frontage of the elements, rounded; 0 without elements
// of the kind (an average of 0).
int32_t FrontageCount(int32_t quota, int32_t offCost, bool offensive, double averageFrontage);

}  // namespace TGameSimExport

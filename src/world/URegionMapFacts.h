// The facts of the static map that the run-time records read: kind,
// water or land, outline neighbours, links, lanes, the placement points of
// dynamic graphics and the draw box. One place, so that the records never
// depend on how the region definitions store them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TGroup;
class TRegionDef;

namespace mapfacts {

// The region's definition Kind (1: always closed); 0 off the map.
int32_t RegionKind(int32_t regionUID);
// True for a land region; false off the map.
bool IsLand(int32_t regionUID);
// One entry per outline edge: the neighbour across it, -1 for none.
std::vector<int32_t> Adjacency(int32_t regionUID);
// The targets of the region's links, in link order.
std::vector<int32_t> LinkTargets(int32_t regionUID);
// The lanes of the map: count, kind, and the regions under their ends
// (-1 for none).
int32_t LaneCount();
int32_t LaneKind(int32_t lane);
int32_t LaneOrigin(int32_t lane);
int32_t LaneDestination(int32_t lane);
// A dynamic graphic's position: the special pairs (-999, -998, -1) are
// placed from the region's centre and outline box; other pairs stay.
void PlaceDynGraphic(int32_t regionUID, int32_t& x, int32_t& y);
// Widens the region's draw box to hold a picture of w x h at (x, y).
void WidenDrawBox(int32_t regionUID, int32_t x, int32_t y, int32_t w, int32_t h);
// The tile size of a picture; 0 x 0 when the media catalogue lacks it.
void ImageSize(const std::string& name, int32_t& w, int32_t& h);

}  // namespace mapfacts

// The facts of a group that the region records read and the one they
// write, in one place for the same reason.
namespace groupfacts {

// The region where the group stands.
int32_t Region(const TGroup& group);
// Re-homes the group into the region (the one write the records make).
void SetRegion(TGroup& group, int32_t regionUID);
// 0 land, 1 air, 2 naval.
int32_t Kind(const TGroup& group);
// True while the group has a move under way; false until groups carry
// their moves.
bool IsMoving(const TGroup& group);

}  // namespace groupfacts

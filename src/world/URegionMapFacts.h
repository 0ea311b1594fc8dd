// The facts of the static map that the run-time records read: kind,
// water or land, outline neighbours, links, lanes, the placement points of
// dynamic graphics and the draw box. One place, so that the records never
// depend on how the region definitions store them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TFaction;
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

// The facts of a group that the region records read, in one place for the
// same reason.
namespace groupfacts {

// The region where the group stands.
int32_t Region(const TGroup& group);
// 0 land, 1 air, 2 naval.
int32_t Kind(const TGroup& group);
// True while the group has a move under way.
bool IsMoving(const TGroup& group);

// What the region queries, supply and harbour rules ask of a group beyond
// its own fields: each forwards to the group's own rule.
bool IsSeenBy(TGroup& group, const TFaction* faction, int32_t weather);
// The units that are lone leaders; that are support units (not lone
// leaders); that are combat units with hits.
int32_t LoneLeaderCount(const TGroup& group);
int32_t SupportUnitCount(const TGroup& group);
int32_t CombatUnitCount(const TGroup& group);
// No element is a combat element.
bool IsSupportOnly(const TGroup& group);
bool IsGHQStack(const TGroup& group);
// The special order is given to the group.
bool HasSpecOrder(const TGroup& group, int32_t order);
int32_t Evasion(TGroup& group);
int32_t DetectLand(TGroup& group);
int32_t DetectSea(TGroup& group);
int32_t PatrolValue(TGroup& group);
bool CanBombard(TGroup& group);
// A naval group in a land region where its faction may dock.
bool IsInPort(const TGroup& group);
// A fleet that a harbour's owner takes: it cannot move, or all its units
// are naval support units or are still being built. The harbour's own
// rule, kept here beside the others.
bool CanBeCaptured(const TGroup& fleet);

}  // namespace groupfacts

// What the region rules ask of a faction, in one place.
namespace factionfacts {

bool IsObjective(const TFaction& faction, int32_t regionUID);
// The victory points of an objective region; 0 when none.
int32_t GetObjectiveValue(const TFaction& faction, int32_t regionUID);
bool IsCapitalRegion(const TFaction& faction, int32_t regionUID);
// The factions subject to the faction. Detection may add theirs, but no
// faction rule ever puts a faction under another, so the list is empty.
std::vector<TFaction*> Subjects(const TFaction& faction);
// The faction may dock in the region: it owns a harbour there, or the
// harbour's owner is the faction itself or a friend.
bool CanDock(const TFaction& faction, int32_t regionUID);
// The percentage of the faction's production that blockades leave (the
// faction's blockade efficiency).
int32_t HarborProdPerc(const TFaction& faction);
// The production coefficient of a transport level (0 none, 1 track, 2
// road, 3 railroad, 4 double railroad, 5 major road; 0 for another level):
// the faction's.
int32_t TransportProdCoeff(const TFaction& faction, int32_t level);
// The supply loss and pillage chances of the faction's scorched-earth
// policy.
void ScorchEarthInfos(const TFaction& faction, int32_t& supplyLossPercent, int32_t& pillageChance);

}  // namespace factionfacts

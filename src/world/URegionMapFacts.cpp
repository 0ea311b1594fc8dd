/*
 * Free functions that answer map questions with plain values, in three namespaces for regions,
 * groups and factions. The region functions look the UID up in the shared RegionDefs() table on
 * each call and fall back to a neutral result when there is no entry. Most group and faction
 * functions hand the question to the object itself, while capture and docking are decided here by
 * walking units or structures. WidenDrawBox is the one function that writes to the shared table.
 */
#include "world/URegionMapFacts.h"

#include <algorithm>
#include <array>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "foundation/UMediaService.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/UMap.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace mapfacts {

// An unknown UID gives 0, so 0 alone does not prove that the region exists.
int32_t RegionKind(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    return def ? def->Kind : 0;
}

bool IsLand(int32_t regionUID) {
    return RegionDefs().At(regionUID) != nullptr && RegionDefs().IsLand(regionUID);
}

// Returns a fresh list in table order, duplicates included; it is empty for an unknown region as
// well as for one without neighbours.
std::vector<int32_t> Adjacency(int32_t regionUID) {
    std::vector<int32_t> out;
    if (const TRegionDef* def = RegionDefs().At(regionUID))
        for (int32_t i = 0; i < def->Adjacency.Count(); ++i) out.push_back(def->Adjacency.Items(i));
    return out;
}

std::vector<int32_t> LinkTargets(int32_t regionUID) {
    std::vector<int32_t> out;
    if (const TRegionDef* def = RegionDefs().At(regionUID))
        for (int32_t i = 0; i < def->Links.Count(); ++i)
            out.push_back(def->Links.Get(i)->TargetUID);
    return out;
}

int32_t LaneCount() {
    return RegionDefs().LaneKinds.Count();
}

// Gives -1 for a lane outside 0 to LaneCount() - 1.
int32_t LaneKind(int32_t lane) {
    const TIntList& kinds = RegionDefs().LaneKinds;
    return lane >= 0 && lane < kinds.Count() ? kinds.Items(lane) : -1;
}

int32_t LaneOrigin(int32_t lane) {
    return RegionDefs().GetSeaLaneOrigin(lane);
}

int32_t LaneDestination(int32_t lane) {
    return RegionDefs().GetSeaLaneDestination(lane);
}

// x and y are both input and output: certain negative pairs name an anchor in the region and are
// replaced by map coordinates. Any other pair, or an unknown region, leaves them untouched.
void PlaceDynGraphic(int32_t regionUID, int32_t& x, int32_t& y) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    if (!def) return;
    const int32_t w = def->PolyWidth;
    const int32_t h = def->PolyMaxY - def->PolyMinY;
    if (x == -999 && y == -999) {
        x = def->XC;
        y = def->YC;
    } else if (x == -1 && y == -999) {
        // With X = 100 and PolyWidth = 80, this gives 120, a quarter of the way across.
        x = def->X + w / 4;
        y = def->YC;
    } else if (x == -999 && y == -1) {
        x = def->XC;
        y = def->Y + h / 4;
    } else if (x == -1 && y == -998) {
        // Here y = -998 only selects the far quarter point; y itself still becomes YC. X = 100 and
        // width 80 give 100 + 20 + 40 = 160. Each division truncates separately, so a width of 7
        // adds 1 + 3 = 4.
        x = def->X + w / 4 + w / 2;
        y = def->YC;
    } else if (x == -998 && y == -1) {
        x = def->XC;
        y = def->Y + h / 4 + h / 2;
    }
}

// The box only ever grows: a draw box of 10 to 50 in x, given x = 40 and w = 20, becomes 10 to 60.
void WidenDrawBox(int32_t regionUID, int32_t x, int32_t y, int32_t w, int32_t h) {
    TRegionDefs& defs = RegionDefs();
    TRegionDef* def = defs.At(regionUID);
    if (!def) return;
    // A rectangle already inside the box, edges included, returns early and so sends no change
    // notice.
    if (x >= def->DrawMinX && y >= def->DrawMinY && x + w <= def->DrawMaxX &&
        y + h <= def->DrawMaxY)
        return;
    def->DrawMinX = std::min(def->DrawMinX, x);
    def->DrawMinY = std::min(def->DrawMinY, y);
    def->DrawMaxX = std::max(def->DrawMaxX, x + w);
    def->DrawMaxY = std::max(def->DrawMaxY, y + h);
    // Must follow the four updates, so that the table is notified with the new bounds in place.
    defs.DrawBoxesChanged();
}

void ImageSize(const std::string& name, int32_t& w, int32_t& h) {
    w = GetImageWidth(name);
    h = GetImageHeight(name);
}

}  // namespace mapfacts

namespace groupfacts {

int32_t Region(const TGroup& group) {
    return group.StartSubSpace;
}

int32_t Kind(const TGroup& group) {
    return group.GetKind();
}

bool IsMoving(const TGroup& group) {
    return group.IsMoving();
}

}  // namespace groupfacts

// ---------------------------------------------------------------------------
// What the region rules ask of a group: the group's own rules.

namespace groupfacts {

bool IsSeenBy(TGroup& group, const TFaction* faction, int32_t weather) {
    return group.IsSeenBy(faction, weather);
}

int32_t LoneLeaderCount(const TGroup& group) {
    return group.GetLoneLeaderCount();
}

int32_t SupportUnitCount(const TGroup& group) {
    return group.CountSupportUnits();
}

int32_t CombatUnitCount(const TGroup& group) {
    return group.GetCombatUnitCount(false);
}

bool IsSupportOnly(const TGroup& group) {
    return group.IsSupportOnly();
}

bool IsGHQStack(const TGroup& group) {
    return group.IsGHQStack();
}

bool HasSpecOrder(const TGroup& group, int32_t order) {
    return group.HasSpecOrder(order);
}

int32_t Evasion(TGroup& group) {
    return group.GetEvasion();
}

int32_t DetectLand(TGroup& group) {
    return group.GetDetectLand();
}

int32_t DetectSea(TGroup& group) {
    return group.GetDetectSea();
}

int32_t PatrolValue(TGroup& group) {
    return group.GetPatrolValue();
}

bool CanBombard(TGroup& group) {
    return group.CanBombard();
}

bool IsInPort(const TGroup& group) {
    return group.IsInPort();
}

// A fixed group qualifies whatever it holds. Otherwise one unit that fails either test rules out
// the whole group, and an empty group passes.
bool CanBeCaptured(const TGroup& fleet) {
    if (fleet.IsFixed()) return true;
    for (int32_t i = 0; i < fleet.Count(); ++i) {
        const TUnit* u = fleet.Get(i);
        if (u->GetModelType() != 2) return false;
        if (!u->IsSupportUnit() && !u->IsBuilding()) return false;
    }
    return true;
}

}  // namespace groupfacts

namespace factionfacts {

std::vector<TFaction*> Subjects(const TFaction& /*faction*/) {
    return {};
}

bool IsObjective(const TFaction& faction, int32_t regionUID) {
    return faction.IsObjective(regionUID);
}

int32_t GetObjectiveValue(const TFaction& faction, int32_t regionUID) {
    return faction.GetObjectiveValue(regionUID);
}

bool IsCapitalRegion(const TFaction& faction, int32_t regionUID) {
    return faction.IsCapital(regionUID);
}

// True when at least one harbor in the region belongs to this faction or a friend; a missing game,
// table or region entry gives false.
bool CanDock(const TFaction& faction, int32_t regionUID) {
    const TGameSim* game = GameSim();
    const TRegionCmns* table = game ? game->RegionCmns.get() : nullptr;
    const TRegionCmn* common = table ? table->Get(regionUID) : nullptr;
    if (!common) return false;
    for (const TStructure* s : common->Structures) {
        // Ownerless harbors do not count, and the test also keeps a null faction from reaching
        // IsFriend.
        if (!s->IsHarbor() || !s->Faction) continue;
        if (s->Faction == &faction || faction.IsFriend(s->Faction)) return true;
    }
    return false;
}

int32_t HarborProdPerc(const TFaction& faction) {
    return faction.GetBlockadeEfficiency();
}

int32_t TransportProdCoeff(const TFaction& faction, int32_t level) {
    return faction.GetTransportProdCoeff(level);
}

void ScorchEarthInfos(const TFaction& faction, int32_t& supplyLossPercent, int32_t& pillageChance) {
    // The faction fills five slots, but only the first two are passed on; zeroing them first gives
    // defined results for slots left unwritten.
    std::array<int32_t, 5> values{};
    faction.GetScorchEarthInfos(values);
    supplyLossPercent = values[0];
    pillageChance = values[1];
}

}  // namespace factionfacts

#include "world/URegionMapFacts.h"

#include <algorithm>

#include "forces/UGroup.h"
#include "foundation/UMediaService.h"
#include "world/UMap.h"
#include "world/URegionDef.h"

namespace mapfacts {

int32_t RegionKind(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    return def ? def->Kind : 0;
}

bool IsLand(int32_t regionUID) {
    return RegionDefs().At(regionUID) != nullptr && RegionDefs().IsLand(regionUID);
}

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

void PlaceDynGraphic(int32_t regionUID, int32_t& x, int32_t& y) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    if (!def) return;
    const int32_t w = def->PolyWidth;
    const int32_t h = def->PolyMaxY - def->PolyMinY;
    if (x == -999 && y == -999) {
        x = def->XC;
        y = def->YC;
    } else if (x == -1 && y == -999) {
        x = def->X + w / 4;
        y = def->YC;
    } else if (x == -999 && y == -1) {
        x = def->XC;
        y = def->Y + h / 4;
    } else if (x == -1 && y == -998) {
        x = def->X + w / 4 + w / 2;
        y = def->YC;
    } else if (x == -998 && y == -1) {
        x = def->XC;
        y = def->Y + h / 4 + h / 2;
    }
}

void WidenDrawBox(int32_t regionUID, int32_t x, int32_t y, int32_t w, int32_t h) {
    TRegionDef* def = RegionDefs().At(regionUID);
    if (!def) return;
    def->DrawMinX = std::min(def->DrawMinX, x);
    def->DrawMinY = std::min(def->DrawMinY, y);
    def->DrawMaxX = std::max(def->DrawMaxX, x + w);
    def->DrawMaxY = std::max(def->DrawMaxY, y + h);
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

void SetRegion(TGroup& group, int32_t regionUID) {
    // Re-homing is one of the few moments a group's region may change.
    const bool inCreation = group.InCreation;
    group.InCreation = true;
    group.SetStartSubSpace(regionUID);
    group.InCreation = inCreation;
}

int32_t Kind(const TGroup& group) {
    return group.GetKind();
}

bool IsMoving(const TGroup& group) {
    return group.IsMoving();
}

}  // namespace groupfacts

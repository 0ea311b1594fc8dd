// Small accessors of the group: the lock flag, the kind tag, the record of
// the region it came from, a unit taken out without being freed, the
// nation the stack stands for, and the move copied from another group.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UFactionDef.h"
#include "gamedb/UUnitDef.h"
#include "platform/Text.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/UStructures.h"

bool TGroup::IsLocked() const {
    return Locked == 1;
}

void TGroup::SetLocked(bool value) {
    Locked = value ? 1 : 0;
}

void TGroup::UpdateKindTag() {
    KindTag = "#Kind#" + std::to_string(GetKind()) + "#Kind#";
}

TRegion* TGroup::GetPrevRegion() {
    if (PrevSubSpace == -1) return nullptr;
    TFaction* f = GetFaction();
    return f ? f->Regions.Fetch(PrevSubSpace, false) : nullptr;
}

std::unique_ptr<TUnit> TGroup::ExtractUnit(TUnit* unit) {
    // RemoveUnit leaves the unit whole and brings the group up to date.
    return RemoveUnit(unit);
}

const TFactionDef* TGroup::GetNationDef() {
    if (nationDefValid_) return nationDef_;
    const TFaction* f = GetFaction();
    const TFactionDef* own = f ? f->GetDefinition() : nullptr;
    nationDef_ = own;
    const TUnit* first = units_.empty() ? nullptr : units_.front().get();
    const TUnitDef* def = first ? first->GetUnitDef() : nullptr;
    const std::string tag = def ? plat::trim(def->NationTag) : std::string();
    // A list of nations ("A|B") fields the unit for each of them, so the
    // stack stays the owner's; a single other nation names the stack's.
    if (!tag.empty() && tag.find('|') == std::string::npos && (!own || tag != own->FactionTag))
        if (const TFactionDef* other = FactionDefs().GetFactionByTag(tag)) nationDef_ = other;
    nationDefValid_ = true;
    return nationDef_;
}

void TGroup::CopyMoveOrdersFrom(const TGroup& other) {
    if (&other == this) return;
    SetPosture(other.Posture);
    EndSubSpace = other.EndSubSpace;
    EndX = other.EndX;
    EndY = other.EndY;
    // The special orders change the move costs, so they come before the
    // path is searched.
    for (int32_t order : {7, 21, 20, 13, 6, 12, 29})
        if (other.HasSpecOrder(order) && CanUseSpecOrder(order)) SetSpecOrder(order, true, false);
    forgetMoveCosts();
    Path.Clear();
    if (EndSubSpace != StartSubSpace) PathExists(EndSubSpace, true, false, 1);
    ReservedText = other.ReservedText;
}

bool TGroup::CanUseStructureOf(const TStructure& structure) const {
    const TFaction* own = GetFaction();
    if (!own) return false;
    if (structure.FactionUID == own->GetUID()) return true;
    const TFaction* owner =
        own->Owner ? own->Owner->GetFactionByUID(structure.FactionUID, false) : nullptr;
    return own->SharesCommandWith(owner);
}

bool TGroup::HasSteamShips() {
    if (!Settings().rulHasSteamShips) return false;
    BuildSubUnitList();
    for (const TSubUnit* e : SubUnitList())
        if (e && e->Protection() >= 2) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Place on the map

namespace {

TGroup::TMapPoint groupMapPoint(bool holds, const TGroup::TMapPoint& placed, int32_t x, int32_t y) {
    return holds ? placed : TGroup::TMapPoint{x, y};
}

}  // namespace

bool TGroup::HoldsMapStart() const {
    return mapStart_.Set && mapStart_.Region == StartSubSpace && mapStart_.FromX == StartX &&
           mapStart_.FromY == StartY;
}

bool TGroup::HoldsMapEnd() const {
    return mapEnd_.Set && mapEnd_.Region == EndSubSpace && mapEnd_.FromX == EndX &&
           mapEnd_.FromY == EndY;
}

TGroup::TMapPoint TGroup::GetMapStart() const {
    return groupMapPoint(HoldsMapStart(), mapStart_.At, StartX, StartY);
}

TGroup::TMapPoint TGroup::GetMapEnd() const {
    return groupMapPoint(HoldsMapEnd(), mapEnd_.At, EndX, EndY);
}

void TGroup::SetMapStart(int32_t x, int32_t y) {
    mapStart_ = {{x, y}, StartSubSpace, StartX, StartY, true};
}

void TGroup::SetMapEnd(int32_t x, int32_t y) {
    mapEnd_ = {{x, y}, EndSubSpace, EndX, EndY, true};
}

int32_t TGroup::GetPageRowCount(int32_t firstRow, int32_t rows) const {
    TDoubleList types;
    for (int32_t i = 0; i < Count(); ++i) types.Add(units_[static_cast<size_t>(i)]->UnitType, 0);
    return UnitDefs().CountFitting(types, firstRow, rows);
}

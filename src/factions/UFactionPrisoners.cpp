// Two small ledgers of a faction: the prisoner points it holds per faction
// tag of the side they came from, and the strategic redeployments it may
// make in a turn.
#include <algorithm>
#include <string>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "gamedb/UModel.h"
#include "settings/USettings.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The tag that stands for every entry; it is never stored.
const std::string AllPrisonerTags = "XXX";
constexpr char PrisonerFieldSep = '|';
constexpr char PrisonerEntrySep = '&';

int32_t prisonerPointsAt(const TORBStringList& list, int32_t index) {
    return ExtractFieldInt(list.GetValuesByIndex(index), 1, PrisonerFieldSep, true, 0);
}

// One entry changed: it moves to the end, or leaves at 0 or below; a tag
// without an entry gets one whatever the sign.
void changePrisonerEntry(TORBStringList& list, const std::string& tag, int32_t amount) {
    const int32_t i = list.GetIndexOfKey(tag);
    int32_t points = amount;
    if (i >= 0) {
        points = SaturatingAdd(prisonerPointsAt(list, i), amount);
        list.Delete(i);
        if (points <= 0) return;
    }
    list.Add(tag + PrisonerFieldSep + std::to_string(points) + PrisonerFieldSep);
}

// Element family classes a unit may hold and still be redeployed under
// restricted families.
bool isRedeployableFamily(int32_t family) {
    switch (family) {
        case 0:
        case 11:
        case 72:
        case 74:
        case 75:
        case 76:
            return true;
        default:
            return false;
    }
}

int32_t redeployTransportLevel(const TFaction& f, int32_t region) {
    const TRegionCmns* table = f.Owner ? f.Owner->RegionCmns : nullptr;
    if (!table || region < 0 || region >= table->Count()) return 0;
    const TRegionCmn* r = table->Get(region);
    return r ? r->TransportLvl : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Prisoners

void TFaction::GetPrisonerTags(std::string& text) const {
    text.clear();
    for (int32_t i = 0; i < Prisoners.Count(); ++i)
        text += Prisoners.GetKeyFromIndex(i) + PrisonerFieldSep;
}

int32_t TFaction::GetPrisoners(const std::string& tag) const {
    if (tag == AllPrisonerTags) return GetTotalPrisoners();
    const int32_t i = Prisoners.GetIndexOfKey(tag);
    return i >= 0 ? prisonerPointsAt(Prisoners, i) : 0;
}

int32_t TFaction::GetTotalPrisoners() const {
    int32_t total = 0;
    for (int32_t i = 0; i < Prisoners.Count(); ++i)
        total = SaturatingAdd(total, prisonerPointsAt(Prisoners, i));
    return total;
}

void TFaction::ChangePrisoners(const std::string& tag, int32_t amount) {
    // Tags come from scripts and battles: one that would split its entry
    // or the list is refused.
    if (tag.empty() ||
        tag.find_first_of(std::string{PrisonerFieldSep, PrisonerEntrySep}) != std::string::npos) {
        AddToLog({"TFaction.ChangePrisoners", "Invalid faction tag:", tag, "for faction", GetTag()},
                 lsError, loPadFirst, MainChannel);
        return;
    }
    if (tag != AllPrisonerTags) {
        changePrisonerEntry(Prisoners, tag, amount);
        return;
    }
    const int32_t total = GetTotalPrisoners();
    if (total <= 0) return;
    // From the last entry to the first: a changed entry moves behind the
    // ones still to visit, so each entry present now changes once.
    for (int32_t i = Prisoners.Count() - 1; i >= 0; --i) {
        const int32_t points = prisonerPointsAt(Prisoners, i);
        const int32_t share = RoundHalfEven(static_cast<int64_t>(points) * amount, total);
        if (share != 0) changePrisonerEntry(Prisoners, Prisoners.GetKeyFromIndex(i), share);
    }
}

// ---------------------------------------------------------------------------
// Strategic redeployment

int32_t TFaction::GetMaxRedeployments() const {
    const bool ai = GetAILevel() != 0;
    switch (Settings().Redeployment) {
        case 1:
            return ai ? 3 : 1;
        case 2:
            return 3;
        case 3:
            return ai ? 6 : 3;
        default:
            return ai ? 3 : 0;
    }
}

int32_t TFaction::GetRedeploymentsLeft() const {
    return GetMaxRedeployments() - GetRedeploymentsUsed();
}

bool TFaction::IsUnitRedeployable(const TUnit& unit) const {
    if (Settings().rulStratRedeploy == 0) return false;
    if (!Settings().redRestrictedFamilies) return true;
    if (unit.IsCommandTagged()) return false;
    for (int32_t e = 0; e < unit.Count(); ++e) {
        const TModel* m = unit.Get(e)->GetModel();
        if (!m || !isRedeployableFamily(m->Family)) return false;
    }
    return true;
}

bool TFaction::CanRedeployByAllowance(TGroup& stack) {
    if (Settings().rulStratRedeploy != 1) return false;
    if (stack.GetKind() != 0 || stack.IsFixed(true, 0)) return false;
    if (GetRedeploymentsLeft() < 1 || stack.IsBesieged()) return false;
    const TRegion* start = Regions.Fetch(stack.StartSubSpace, false);
    return start && start->Control >= 25;
}

bool TFaction::CanStratRedeployGroup(TGroup* group) {
    if (!group) return false;
    TGroup& stack = *group;
    const int32_t mode = Settings().rulStratRedeploy;
    if (mode == 0) return false;
    if (mode == 1) return CanRedeployByAllowance(stack);
    if (stack.Count() == 0 || stack.IsFixed()) return false;
    int32_t control = 0;
    if (Loading) {
        const TRegion* start = Regions.Fetch(stack.StartSubSpace, false);
        control = start ? start->Control : 0;
    } else if (Owner && Owner->RegionCmns) {
        control = Owner->RegionCmns->GetFriendlyControl(this, stack.StartSubSpace);
    }
    if (control < Settings().trsMinCtrlForRailMv) return false;
    if (GetAILevel() > 0) return true;
    bool allAir = true;
    for (int32_t i = 0; i < stack.Count() && allAir; ++i) allAir = stack.Get(i)->GetDomain() == 1;
    if (allAir) return true;
    const int32_t kind = stack.GetKind();
    if (kind == 2) return false;
    if (kind == 0) {
        const int32_t level = redeployTransportLevel(*this, stack.StartSubSpace);
        if (level != 3 && level != 4) return false;
    }
    const int64_t wanted = int64_t{stack.GetTransportWeightNoRail(100)} + GetRailTransportInUse();
    if (wanted > GetRailCapacity()) return false;
    for (int32_t i = 0; i < stack.Count(); ++i)
        if (!IsUnitRedeployable(*stack.Get(i))) return false;
    return true;
}

int32_t TFaction::CountRailRegions() {
    int32_t n = 0;
    for (int32_t i = 0; i < Regions.Count(); ++i) {
        const TRegion* rec = Regions.Get(i);
        if (!rec) continue;
        const int32_t level = redeployTransportLevel(*this, rec->UID);
        if (level != 3 && level != 4) continue;
        if (rec->Structures.Count() > 0 || IsRailUsable(rec->UID)) ++n;
    }
    return n;
}

// Questions about the faction's groups standing in its record of a region:
// postures, moves out, the longest range and the deepest entrenchment,
// airbases and aircraft.
#include <climits>

#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "gamedb/UAbilityDef.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

bool outsideLandGroupOnPosture(const TListGroups& groups, int32_t posture) {
    for (int32_t i = 0; i < groups.Count(); ++i) {
        const TGroup* g = groups.Get(i);
        // Only land groups outside the structure count, whatever they hold; a group without combat
        // units is enough.
        if (g && g->GetKind() == 0 && g->InStructure != 1 && g->Posture == posture) return true;
    }
    return false;
}

// The first group of the highest value above floor, among those inside
// the structure when asked.
template <class Value>
TGroup* bestGroup(const TListGroups& groups, bool insideOnly, int32_t floor, Value value) {
    TGroup* best = nullptr;
    int32_t bestValue = floor;
    for (int32_t i = 0; i < groups.Count(); ++i) {
        TGroup* g = groups.Get(i);
        if (!g || (insideOnly && g->InStructure != 1)) continue;
        const int32_t v = value(*g);
        // The strict comparison keeps the first of equals and shuts out a group that merely
        // reaches the floor. With 4, 7, 7 and a floor of 0, the second group wins; with 0, 0 the
        // result is null.
        if (v > bestValue) {
            best = g;
            bestValue = v;
        }
    }
    return best;
}

}  // namespace

bool TRegion::HasOffensiveLandGroup() const {
    return outsideLandGroupOnPosture(Groups, 0);
}

bool TRegion::HasDefensiveLandGroup() const {
    return outsideLandGroupOnPosture(Groups, 1);
}

// True only for a land group in transport state 5 whose next step is the region asked about; one
// that passes through it later on its path does not count.
bool TRegion::HasGroupMovingTo(int32_t regionUID) const {
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TGroup* g = Groups.Get(i);
        if (g && g->GetKind() == 0 && g->IsMoving() && g->GetNextSubSpaceUID() == regionUID &&
            g->GetTransportState() == 5)
            return true;
    }
    return false;
}

// The floor is the lowest possible value, so a group of range 0 still qualifies.
TGroup* TRegion::GetLongestRangeGroup(bool insideOnly) const {
    return bestGroup(Groups, insideOnly, INT32_MIN, [](TGroup& g) { return g.GetMaxRange(); });
}

// With a floor of 0, null also means that groups stand here but none is entrenched.
TGroup* TRegion::GetMostEntrenchedGroup(bool insideOnly) const {
    return bestGroup(Groups, insideOnly, 0, [](TGroup& g) { return g.Trench; });
}

bool TRegion::HasAirbase() const {
    // On land an airbase needs a structure in the region; at sea a group with the attribute is
    // enough.
    if (RegionDefs().IsLand(UID) && Structures.Count() == 0) return false;
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (const TGroup* g = Groups.Get(i); g && g->HasAttribute("*Airbase*")) return true;
    return false;
}

bool TRegion::HasAirUnits() const {
    for (int32_t i = 0; i < Groups.Count(); ++i)
        if (const TGroup* g = Groups.Get(i); g && g->GetSubUnitCountByDomain(1) > 0) return true;
    return false;
}

// A fleet with no free capacity still beats the floor and can be returned, so a result does not
// promise room for cargo.
TGroup* TRegion::GetBestTransportFleet() const {
    // Other groups score the floor, which never wins.
    return bestGroup(Groups, false, INT32_MIN, [](TGroup& g) {
        return g.GetKind() == 2 && !g.IsFixed() ? g.GetFreeTransportCapacity() : INT32_MIN;
    });
}

// With withCombined one unit can count several times: a unit of this definition with two combined
// parts of the same definition adds 3.
int32_t TRegion::CountUnitsOfDef(const TUnitDef* unitDef, bool withCombined) const {
    if (!unitDef) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        const TGroup* g = Groups.Get(i);
        if (!g) continue;
        for (int32_t k = 0; k < g->Count(); ++k) {
            const TUnit* u = g->Get(k);
            if (u->GetUnitDef() == unitDef) ++n;
            if (!withCombined) continue;
            for (int32_t c = 0; c < u->GetCombinedCount(); ++c)
                if (u->GetCombinationDef(c) == unitDef) ++n;
        }
    }
    return n;
}

TSubUnit* TRegion::GetLeaderByAbi(int32_t kind) const {
    TSubUnit* best = nullptr;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TSubUnit* leader = Groups.Get(i)->GetLeader();
        if (!leader || !leader->IsLeaderForKind(kind)) continue;
        // Each suitable leader is measured against the best so far, and LeaderIsPrevalent decides,
        // ties included.
        if (!best || leader->LeaderIsPrevalent(best, kind, true)) best = leader;
    }
    return best;
}

TAbiSubU* TRegion::GetLeaderAbility(int32_t kind, int32_t code) const {
    TSubUnit* leader = GetLeaderByAbi(kind);
    return leader ? leader->GetBestAbility(code, apLeader) : nullptr;
}

// Every name is preceded by a bar, so two leaders give "|A|B" and the text begins with the
// separator. A kind of -1 takes leaders of any kind.
int32_t TRegion::ListLeaders(int32_t rank, int32_t kind, std::string& text, bool orAbove) const {
    text.clear();
    int32_t n = 0;
    for (int32_t i = 0; i < Groups.Count(); ++i) {
        TGroup* g = Groups.Get(i);
        TSubUnit* leader = g ? g->GetLeader() : nullptr;
        if (!leader || (kind != -1 && !leader->IsLeaderForKind(kind))) continue;
        const int32_t r = leader->GetLeaderRank();
        if (orAbove ? r < rank : r != rank) continue;
        const TUnit* unit = leader->GetUnit();
        // Added even when the leader has no unit, so the number of entries stays equal to the
        // count returned.
        text += "|";
        if (unit) text += unit->Name;
        ++n;
    }
    return n;
}

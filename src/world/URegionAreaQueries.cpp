// Area questions of the region table that the AI asks about one faction:
// how many of its units and elements of some types stand in a list of
// regions, its strongest groups there, the strategic worth of an area and
// the mid areas where it holds cities worth victory points.
#include <algorithm>

#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "gamedb/UModel.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionAreaVisit.h"
#include "world/URegionCommon.h"

namespace {

bool inSet(const TByteSet& set, int32_t value) {
    return value >= 0 && value < 256 && set.test(static_cast<size_t>(value));
}

// Calls visit(element, unit) for every element of the faction's groups in
// the listed regions, the group passing keep(group).
template <class Keep, class Visit>
void visitElements(const TRegionCmns& table, const char* query, const TIntList& regions,
                   int32_t factionUID, Keep keep, Visit visit) {
    regionarea::VisitGroups(table, query, regions, [&](const TRegionCmn&, const TGroup& g) {
        if (g.FactionUID != factionUID || !keep(g)) return;
        for (int32_t i = 0; i < g.Count(); ++i) {
            TUnit* u = g.Get(i);
            for (int32_t e = 0; e < u->Count(); ++e) visit(*u->Get(e), *u);
        }
    });
}

}  // namespace

int32_t TRegionCmns::GetNumOfUnitsSubTypesInArea(int32_t factionUID, const TIntList& regions,
                                                 bool weighted, const TByteSet& subTypes) const {
    int64_t n = 0;
    regionarea::VisitGroups(*this, "TRegionCmns.GetNumOfUnitsSubTypesInArea", regions,
                            [&](const TRegionCmn&, const TGroup& g) {
                                if (g.FactionUID == factionUID)
                                    n += g.GetUnitCountBySubTypes(subTypes, weighted);
                            });
    return Saturate32(n);
}

int32_t TRegionCmns::GetNumOfSubUnitsFamiliesInArea(int32_t factionUID, const TIntList& regions,
                                                    bool power, const TByteSet& families) const {
    int64_t n = 0;
    visitElements(
        *this, "TRegionCmns.GetNumOfSubUnitsFamiliesInArea", regions, factionUID,
        [](const TGroup&) { return true; },
        [&](const TSubUnit& e, const TUnit&) {
            const int32_t family = e.GetFamily();
            if (!inSet(families, family)) return;
            if (!power)
                ++n;
            else
                n += family != FamilyLeader ? RoundHalfEven(e.GetCombatPower()) : e.GetLeaderRank();
        });
    return Saturate32(n);
}

int32_t TRegionCmns::GetNumOfSubUnitsSubTypesInArea(int32_t factionUID, const TIntList& regions,
                                                    const TIntList* marked, bool skipFixed,
                                                    const TByteSet& subTypes) const {
    int32_t n = 0;
    visitElements(
        *this, "TRegionCmns.GetNumOfSubUnitsSubTypesInArea", regions, factionUID,
        [&](const TGroup& g) { return !marked || marked->Contains(g.UID); },
        [&](const TSubUnit& e, const TUnit& u) {
            if (skipFixed && u.IsFixed()) return;
            if (subTypes.test(255) || (subTypes.test(254) && !e.IsLeader()) ||
                inSet(subTypes, e.GetSubType()))
                ++n;
        });
    return n;
}

TGroup* TRegionCmns::GetMostPowOwnGroup(std::vector<TGroup*>* out, int32_t n,
                                        const std::vector<TGroup*>* excluded, bool skipFixed,
                                        int32_t kind, TFaction* faction,
                                        const TIntList& regions) const {
    if (out) out->clear();
    if (!faction) return nullptr;
    std::vector<std::pair<TGroup*, int32_t>> pairs;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const TRegion* record = faction->Regions.Fetch(regions.Items(i), false);
        if (!record) continue;
        for (int32_t k = 0; k < record->Groups.Count(); ++k) {
            // Through the faction: the record's list may lag a removal.
            TGroup* g = faction->GetGroupByUID(record->Groups.Get(k)->UID);
            if (!g) continue;
            if (excluded && std::find(excluded->begin(), excluded->end(), g) != excluded->end())
                continue;
            if (kind != -1 && g->GetKind() != kind) continue;
            if (skipFixed && g->IsFixed(true, 0)) continue;
            pairs.push_back({g, g->GetPower()});
        }
    }
    return regionarea::RankByPower(pairs, out, n);
}

int32_t TRegionCmns::GetStrategicValueSum(TFaction* faction, int32_t areaUID, bool allFactions,
                                          bool aiList) const {
    const TArea* area = regionarea::FindArea("TRegionCmns.GetStrategicValueSum", areaUID);
    if (!area || !faction) return 0;
    const TIntList& regions = aiList ? area->CoreRegions.List() : *area;
    const bool create = faction->GetKind() == 0 || faction->GetKind() == 1;
    int64_t sum = 0;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        const int32_t uid = regions.Items(i);
        if (!faction->Regions.Fetch(uid, create)) continue;
        sum += GetStrategicValue(faction, uid, allFactions);
    }
    return Saturate32(sum);
}

void TRegionCmns::GetAreasWithOwnedVPCities(TIntList& list, int32_t factionUID) const {
    list.Clear();
    TIntList cities;
    const TAreas& areas = Areas();
    for (int32_t i = 0; i < areas.Count(); ++i) {
        const TArea* area = areas.At(i);
        if (!area || area->Hierarchy != 0) continue;
        GetOwnedCitiesInArea(cities, area->UID, true, factionUID);
        if (cities.Count() > 0) list.Add(area->UID);
    }
}

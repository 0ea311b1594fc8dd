// The region list's battle queries.
#include <algorithm>

#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UProfiler.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/UStructures.h"

namespace {

constexpr const char* RoeMethods[4] = {
    "TRegionCmns.ROE_GetRetreatWill", "TRegionCmns.ROE_GetRetreatChance",
    "TRegionCmns.ROE_GetCombatCoeffOwn", "TRegionCmns.ROE_GetCombatCoeffOpp"};

const std::vector<int32_t>& roeTable(int kind, int slot) {
    const TSettings& s = Settings();
    switch (kind) {
        case 0:
            return s.RoeRetreatWill[slot];
        case 1:
            return s.RoeRetreatChance[slot];
        case 2:
            return s.RoeCombatCoeffOwn[slot];
        default:
            return s.RoeCombatCoeffOpp[slot];
    }
}

}  // namespace

int32_t TRegionCmns::roeLookup(int kind, const TGroup& group, int32_t round) {
    if (!Settings().rulROE) return 100;
    // A level out of range (from a saved group) reads the nearest row.
    const int32_t level = std::clamp(group.GetROE(), 0, 3);
    const int slot = static_cast<int>(level + (group.Posture == 0 ? 0 : 4));
    const std::vector<int32_t>& table = roeTable(kind, slot);
    if (round >= 0 && static_cast<size_t>(round) < table.size())
        return table[static_cast<size_t>(round)];
    // Looked up once or twice per action of every round: a missing round is
    // reported once per table and slot, not once per action. Rounds outside
    // 0..62 share the last bit.
    uint64_t& reported = roeReported_[static_cast<size_t>(kind)][static_cast<size_t>(slot)];
    const uint64_t bit = uint64_t{1} << (round >= 0 && round < 63 ? round : 63);
    if (!(reported & bit)) {
        reported |= bit;
        AddToLog({RoeMethods[kind], "Round number not defined", round}, lsError, loPadFirst,
                 MainChannel);
    }
    return 100;
}

int32_t TRegionCmns::ROE_GetRetreatWill(const TGroup& group, int32_t round) {
    return roeLookup(0, group, round);
}

int32_t TRegionCmns::ROE_GetRetreatChance(const TGroup& group, int32_t round) {
    return roeLookup(1, group, round);
}

int32_t TRegionCmns::ROE_GetCombatCoeffOwn(const TGroup& group, int32_t round) {
    return roeLookup(2, group, round);
}

int32_t TRegionCmns::ROE_GetCombatCoeffOpp(const TGroup& group, int32_t round) {
    return roeLookup(3, group, round);
}

int32_t TRegionCmns::GetStructureOccupancy(int32_t regionUID) const {
    const TRegionCmn* r = Get(regionUID);
    if (!r) return 0;
    TByteSet familyZero;
    familyZero.set(0);
    int64_t n = 0;
    for (int32_t i = 0; i < r->Groups.Count(); ++i) {
        const TGroup* g = r->Groups.Get(i);
        if (g->InStructure == 1) n += g->GetSubUnitCount();
        n -= g->CountSubUnitsInFamilies(familyZero);
    }
    return Saturate32(std::max<int64_t>(n, 0));
}

int32_t TRegionCmns::GetStructureCapacity(const TStructure& structure) {
    const bool large =
        structure.IsFort() || (!structure.IsCity() && structure.GetGarrison() >= 100);
    return Saturate32(int64_t{structure.Level} * (large ? 25 : 10));
}

float TRegionCmns::GetOvercrowdingCoeff(int32_t occupancy, const TStructure* structure,
                                        bool ownSideInside, bool isAssault) {
    if (!structure || occupancy == 0) return 100.0f;
    const int32_t capacity = GetStructureCapacity(*structure);
    // A level of 0 or below (from a saved structure) holds nobody: no
    // crowding rather than a division by zero or a negative ratio.
    if (capacity <= 0 || occupancy <= capacity) return 100.0f;
    const float excess = static_cast<float>(occupancy - capacity) / static_cast<float>(capacity);
    const float factor =
        ownSideInside ? (isAssault ? -20.0f : -10.0f) : (isAssault ? 30.0f : 20.0f);
    return std::clamp(100.0f + excess * factor, 35.0f, 300.0f);
}

// How much of a faction's sea trade enemy fleets cut off, and how much
// colonial influence it may gain region by region (its spheres of
// influence).
#include <algorithm>
#include <cmath>

#include "factionmods/UColonialModule.h"
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// The weakest blockade region weighs twice in the mean of several.
constexpr int32_t WeakestRegionWeight = 2;
// Below 1, so each further point of enemy strength adds less: strength 100 gives about 16 %, 1000
// about 63 %, and 2000 about 96 % before the cap.
constexpr double BlockadeExponent = 0.6;
constexpr int32_t HalfBlockadePerc = 50;
// A blockade never closes every port: the strongest reads 95 %.
constexpr int32_t MaxBlockadePerc = 95;

// Falls back to the number itself, so a log line about an undefined region can still be traced.
std::string blockadeRegionName(int32_t regionUID) {
    const TRegionDef* def = RegionDefs().At(regionUID);
    return def ? def->Name : std::to_string(regionUID);
}

void blockadeHarbourLog(int32_t regionUID, const std::string& what, const std::string& source) {
    AddToLog({"Calc Blockade %", blockadeRegionName(regionUID), what, source}, lsInfo, loNone,
             MainChannel);
}

}  // namespace

// Zeroed first, so a rule that is off or an empty region list leaves 0, and the harbour
// adjustments then do not apply at all. Otherwise enemy strength per region becomes one figure,
// the exponent turns it into a percentage, the two harbour tables shift it, and the clamp comes
// last so that the shifts cannot leave 0 to 95.
void TFaction::CalcBlockadePercentage() {
    ints_[fiBlockadePerc] = 0;
    const TSettings& s = Settings();
    if (!s.rulBlockade || BlockadeRegions.Count() == 0) return;
    TGameSim* game = GameSim();
    TRegionCmns* commons = game ? game->RegionCmns.get() : nullptr;
    int64_t total = 0, smallest = INT64_MAX;
    int32_t n = 0;
    for (int32_t i = 0; i < BlockadeRegions.Count(); ++i) {
        const int32_t uid = BlockadeRegions.Keys.Items(i);
        const TRegionCmn* common = commons ? commons->Get(uid) : nullptr;
        // A region with no common record is logged but keeps strength 0 and still counts in n, so
        // it also pulls the smallest strength down to 0.
        int64_t strength = 0;
        if (common) {
            for (int32_t g = 0; g < common->Groups.Count(); ++g) {
                const TGroup* group = common->Groups.Get(g);
                if (group && IsEnemyByUID(group->FactionUID)) strength += group->GetBlockadeValue();
            }
        } else {
            AddToLog({"TFaction.CalcBlockadePercentage", "Invalid blockade region", uid}, lsError,
                     loNone, MainChannel);
        }
        total += strength;
        smallest = std::min(smallest, strength);
        ++n;
    }
    // A single region is taken at its own strength; the branch for several divides by n - 1, which
    // would be zero here.
    double f = static_cast<double>(total);
    if (n > 1)
        f = RoundHalfEven((static_cast<double>(total) / (n - 1) +
                           static_cast<double>(WeakestRegionWeight) * smallest) /
                          3.0);
    // The floor at 0 matters because std::pow of a negative base with a fractional exponent gives
    // NaN.
    int64_t perc = RoundHalfEven(std::pow(std::max(0.0, f), BlockadeExponent));
    const bool verbose = s.Verbosity_Blockade;
    // A harbour counts as operating only when the region has one and its operating flag is set; a
    // missing record counts as not operating.
    auto operating = [&](int32_t uid) {
        TRegion* record = Regions.Fetch(uid, true);
        return record && record->GetHarbor() && record->HarborOperating != 0;
    };
    // This table applies while the harbour operates, the next one while it does not. The values
    // are added as signed points: 60 % with an entry of -10 becomes 50 %. Entries for undefined
    // regions are passed over.
    for (int32_t i = 0; i < HarborNoBlockAdj.Count(); ++i) {
        const int32_t uid = HarborNoBlockAdj.Keys.Items(i),
                      value = HarborNoBlockAdj.Values.Items(i);
        if (!RegionDefs().At(uid)) continue;
        if (operating(uid)) {
            perc += value;
            if (verbose)
                AddToLog({"Calc Blockade %", blockadeRegionName(uid),
                          "Harbor is operational, % changed by", value, "(AddHarborNoBlock)"},
                         lsInfo, loNone, MainChannel);
        } else if (verbose) {
            blockadeHarbourLog(uid, "Harbor is NOT operational, no change in %",
                               "(AddHarborNoBlock)");
        }
    }
    for (int32_t i = 0; i < HarborBlockadedAdj.Count(); ++i) {
        const int32_t uid = HarborBlockadedAdj.Keys.Items(i),
                      value = HarborBlockadedAdj.Values.Items(i);
        if (!RegionDefs().At(uid)) continue;
        if (!operating(uid)) {
            perc += value;
            if (verbose)
                AddToLog({"Calc Blockade %", blockadeRegionName(uid),
                          "Harbor is NOT operational, % changed by", value, "(AddHarborBlockaded)"},
                         lsInfo, loNone, MainChannel);
        } else if (verbose) {
            blockadeHarbourLog(uid, "Harbor is operational, no change in %",
                               "(AddHarborBlockaded)");
        }
    }
    // A stronger blockade never reads lower than a weaker one.
    ints_[fiBlockadePerc] = static_cast<int32_t>(std::clamp<int64_t>(perc, 0, MaxBlockadePerc));
}

// At most half of the trade is lost: a blockade of 40 % leaves 80, and the strongest, 95 %, leaves
// 52, as 47.5 rounds to the even 48.
int32_t TFaction::GetBlockadeEfficiency() const {
    return 100 - RoundHalfEven(static_cast<double>(HalfBlockadePerc) * ints_[fiBlockadePerc] / 100);
}

// Rebuilds the cache that GetSOIValue reads. It is emptied first, so a colonial mode below 2 or a
// faction with no listed areas leaves it empty, which GetSOIValue answers with the default value
// and GetSOIVPGain with 0.
void TFaction::CalcSOIValues() {
    SOIArray.clear();
    const TSettings& s = Settings();
    if (s.rulColonialMode < 2 || SOIValues.Count() == 0) return;
    TGameSim* game = GameSim();
    const TRegionCmns* commons = game ? game->RegionCmns.get() : nullptr;
    // Without the common table the status is -2, so no region counts as above 4.
    auto topStatus = [&](int32_t uid) { return commons ? commons->GetTopColStatus(uid) : -2; };
    const int32_t count = RegionDefs().Count();
    // Under the extended rule a region outside the listed areas is worth nothing; otherwise it
    // gets the default.
    const int32_t unlisted = s.rulUIExtSOI > 0 ? 0 : s.colSOIValDefault;
    SOIArray.assign(static_cast<size_t>(count), 0);
    for (int32_t r = 0; r < count; ++r)
        SOIArray[static_cast<size_t>(r)] = topStatus(r) > 4 ? 0 : unlisted;
    // Listed areas overwrite the values set above, and a region in two areas keeps the value of
    // the later one. The extended rule raises negative values to 0. A top status above 4 still
    // forces 0, listed or not.
    for (int32_t i = 0; i < SOIValues.Count(); ++i) {
        const TArea* area = Areas().FindByUID(SOIValues.Keys.Items(i));
        if (!area) continue;
        int32_t v = SOIValues.Values.Items(i);
        if (s.rulUIExtSOI > 0) v = std::max(0, v);
        for (int32_t k = 0; k < area->Count(); ++k) {
            const int32_t r = area->Items(k);
            if (r < 0 || r >= count) continue;
            SOIArray[static_cast<size_t>(r)] = topStatus(r) > 4 ? 0 : v;
        }
    }
}

// An empty cache means the default for any region, while a region number outside a filled cache
// gives 0.
int32_t TFaction::GetSOIValue(int32_t regionUID) const {
    if (SOIArray.empty()) return Settings().colSOIValDefault;
    if (regionUID < 0 || regionUID >= static_cast<int32_t>(SOIArray.size())) return 0;
    return SOIArray[static_cast<size_t>(regionUID)];
}

// A penetration of 0 or 101 earns nothing, nor does a value of 0 or less. With a value of 50, a
// penetration of 40 and no faction modifier the base is 20; a coefficient of 50 for the region's
// status then makes it 10. A status of 2 or more keeps the full base.
int32_t TFaction::GetSOIPoints(int32_t regionUID) {
    const TRegion* record = Regions.Find(regionUID);
    const int32_t p = record ? record->ColonialPen : 0;
    const int32_t soi = GetSOIValue(regionUID);
    if (p == 0 || p == 101 || soi <= 0) return 0;
    const TSettings& s = Settings();
    double x = (FM_GetFacModValue(203, -1) + 100.0) * (static_cast<double>(soi) * p / 100) / 100;
    // The record cannot be null here, because a missing one gives a penetration of 0 and has
    // already returned.
    const int32_t status = record->ColStatus;
    if (status < 1)
        x = x * s.colSOIValCoeffNoProt / 100;
    else if (status == 1)
        x = x * s.colSOIValCoeffProt / 100;
    return RoundHalfEven(x);
}

// Each region's points are rounded before they are summed, and the total is rounded once more
// after the coefficient: 200 points at 25 % give 50.
int32_t TFaction::GetSOIVPGain() {
    if (SOIArray.empty()) return 0;
    int64_t sum = 0;
    for (int32_t r = 0; r < static_cast<int32_t>(SOIArray.size()); ++r) sum += GetSOIPoints(r);
    return RoundHalfEven(static_cast<double>(sum) * Settings().colVPGainFromColCoeff / 100);
}

namespace {

// The colonial areas whose capital this faction tops at a status in
// [low, high].
void mastered(const TFaction& f, TIntList& list, int32_t low, int32_t high) {
    // Cleared before the module is looked up, so a game without colonies yields an empty list and
    // not the caller's old entries.
    list.Clear();
    const TGameSim* game = f.Game ? f.Game : GameSim();
    const TColonialModule* colonial = game ? game->ColonialModule.get() : nullptr;
    if (!colonial) return;
    for (int32_t i = 0; i < colonial->Count(); ++i) {
        const TColonialArea* a = colonial->Get(i);
        const int32_t status = a->GetCapitalColStatus();
        if (status >= low && status <= high && a->GetCapitalColMaster() == &f) list.Add(a->UID);
    }
}

}  // namespace

void TFaction::GetProtectorateAreas(TIntList& list) const {
    mastered(*this, list, 1, 4);
}

void TFaction::GetUncontrolledMasterAreas(TIntList& list) const {
    mastered(*this, list, 0, 0);
}

// Lists areas whose capital has a status below 1 and where both factions average at least the
// minimum influence. Only this faction's sphere value is tested, not the other's: a negative one
// rules the area out, and 0 passes only under the extended rule.
void TFaction::GetSharedSOIAreas(const TFaction* other, TIntList& list, int32_t minimum) const {
    list.Clear();
    const TGameSim* game = Game ? Game : GameSim();
    const TColonialModule* colonial = game ? game->ColonialModule.get() : nullptr;
    if (!other || !colonial) return;
    const bool extended = Settings().rulUIExtSOI != 0;
    for (int32_t i = 0; i < colonial->Count(); ++i) {
        const TColonialArea* a = colonial->Get(i);
        if (a->GetCapitalColStatus() >= 1) continue;
        const int32_t soi = GetSOIValue(a->CapitalRegionUID);
        if (soi < 0 || (soi == 0 && !extended)) continue;
        if (a->GetAverageInfluence(this, 10) >= minimum &&
            a->GetAverageInfluence(other, 10) >= minimum)
            list.Add(a->UID);
    }
}

// A region qualifies by its colonial value plus either enough penetration or this faction being
// master of the area's capital. One without a record counts as value 0, so it can pass only with a
// minimum of 0 or less and through the capital, which is why the record is fetched again before it
// is stored.
int32_t TFaction::GetColonizableRegions(std::vector<TRegion*>& list, int32_t minimum) {
    list.clear();
    TGameSim* game = GameSim();
    const TColonialModule* colonial = game ? game->ColonialModule.get() : nullptr;
    const int32_t keep = Settings().colCPFractionKeepCol;
    for (int32_t r = 0; r < RegionDefs().Count(); ++r) {
        const TRegion* found = Regions.Find(r);
        const int32_t value = found ? found->GetColonialValue() : 0;
        if (value < minimum) continue;
        const bool kept = found && found->ColonialPen >= keep;
        if (!kept && !(colonial && colonial->GetCapitalColMasterOfRegion(r) == this)) continue;
        list.push_back(Regions.Fetch(r, true));
    }
    return static_cast<int32_t>(list.size());
}

// Population averages of the faction over its national (or owned) regions.
// Provisional: the least the score needs; the consumption and market rules
// of the population come later.
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"

namespace {

template <typename Value>
int32_t populationAverage(TFaction& f, int32_t national, Value value) {
    const TRegionCmns* table = f.Owner ? f.Owner->RegionCmns : nullptr;
    if (!table) return 0;
    const TIntList& regions = national == 1 ? f.GetNationalRgns() : f.GetOwnedRgns();
    int64_t s = 0, t = 0;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        TRegionCmn* r = table->Get(regions.Items(i));
        if (!r) continue;
        const int64_t p = r->GetPopulation();
        s += RoundHalfEven(static_cast<double>(p) * value(*r) / 100.0);
        t += p;
    }
    if (t <= 0) return 0;
    return RoundHalfEven(static_cast<double>(s) / static_cast<double>(t) * 100.0);
}

}  // namespace

int32_t TFaction::GetAvgEducation(int32_t national) {
    return populationAverage(*this, national, [](const TRegionCmn& r) { return r.Education; });
}

int32_t TFaction::GetAvgContentment(int32_t national) {
    return populationAverage(*this, national, [](const TRegionCmn& r) { return r.Contentment; });
}

int32_t TFaction::GetAvgMilitancy(int32_t national) {
    return populationAverage(*this, national, [](const TRegionCmn& r) { return r.Militancy; });
}

int32_t TFaction::GetAvgEthnicPerc(int32_t ethnicUID, int32_t national) {
    return populationAverage(
        *this, national, [&](const TRegionCmn& r) { return r.EthnicShares.GetValue(ethnicUID); });
}

// The counts of a class over the regions against their populations.
int32_t TFaction::GetAvgSocialPerc(int32_t socialClass, int32_t national) {
    if (socialClass < 0 || socialClass > 5) {
        if (Settings().FullDebug)
            AddToLog({"TFaction.GetAvgSocialPerc", "AvgPercentage was asked for an invalid UID",
                      socialClass},
                     lsWarning, loPadFirst, MainChannel);
        return 0;
    }
    const TRegionCmns* table = Owner ? Owner->RegionCmns : nullptr;
    if (!table) return 0;
    const TIntList& regions = national == 1 ? GetNationalRgns() : GetOwnedRgns();
    int64_t s = 0, t = 0;
    for (int32_t i = 0; i < regions.Count(); ++i) {
        TRegionCmn* r = table->Get(regions.Items(i));
        if (!r) continue;
        const int32_t counts[6] = {r->PopServiles, r->PopPeasants, r->PopWorkers,
                                   r->PopMiddle,   r->PopUpper,    r->PopAristos};
        s += counts[socialClass];
        t += r->GetPopulation();
    }
    if (t <= 0) return 0;
    return RoundHalfEven(static_cast<double>(s) / static_cast<double>(t) * 100.0);
}

// Population averages of the faction over its national (or owned) regions.
// Provisional: the least the score needs; the consumption and market rules
// of the population come later.
#include "factions/UFaction.h"
#include "foundation/UGlobProc.h"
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

// The faction's support of the computer player: its theater records and
// the answers the AI's phase driver asks of it.
#include <string>
#include <vector>

#include "factions/UFaction.h"
#include "platform/StringList.h"
#include "world/URegionDef.h"

namespace {

// The groups of the kind standing in the regions that are not fixed, in
// the faction's order.
template <class F>
void forIdleGroups(TFaction& faction, const TIntList& regions, int32_t kind, F&& visit) {
    // One mark per region of the map: a theater may hold most of them.
    std::vector<bool> in(static_cast<size_t>(RegionDefs().Count()), false);
    for (int32_t r : regions)
        if (r >= 0 && r < static_cast<int32_t>(in.size())) in[static_cast<size_t>(r)] = true;
    for (int32_t i = 0; i < faction.GroupCount(); ++i) {
        TGroup* g = faction.GetGroup(i);
        const int32_t at = g ? g->StartSubSpace : -1;
        if (!g || at < 0 || at >= static_cast<int32_t>(in.size()) || !in[static_cast<size_t>(at)])
            continue;
        if (g->GetKind() != kind || g->IsFixed(false, 0)) continue;
        visit(*g);
    }
}

}  // namespace

bool TFaction::IsDormant() const {
    return false;
}

// Provisional: filled in by the theater set-up's next change.
bool TFaction::AIInitTheaters() {
    AITheaters.Clear();
    return true;
}

TArea* TFaction::GetAreaOfRegion(int32_t regionUID) const {
    for (int32_t i = 0; i < AITheaters.Count(); ++i)
        if (TArea* a = AITheaters.At(i); a && a->CoreRegions.Contains(regionUID)) return a;
    return nullptr;
}

void TFaction::RebuildTheaterList() {
    TheaterList.Clear();
}

void TFaction::CalcTheaterLandRatios() {
    RebuildTheaterList();
}

TFaction* TFaction::GetStrongestMilitaryAlly() const {
    return nullptr;
}

// Every total is at least 1: the phases divide by them.
void TFaction::SumGroupPowers() {
    AIGuide.LandPower = 1;
    AIGuide.LandTransportWeight = 1;
    AIGuide.NavalPower = 1;
    AIGuide.NavalTransportCapacity = 1;
}

int32_t TFaction::CountIdleGroupsInTheater(const TIntList& regions, int32_t kind) {
    int32_t n = 0;
    forIdleGroups(*this, regions, kind, [&](TGroup&) { ++n; });
    return n;
}

void TFaction::ListIdleGroupsInTheater(const TIntList& regions, plat::TStringList& lines,
                                       int32_t kind) {
    forIdleGroups(*this, regions, kind, [&](TGroup& g) {
        lines.Add(std::to_string(g.UID) + " " + g.GetName() + " (Pow." +
                  std::to_string(g.GetPower()) + ")");
    });
}

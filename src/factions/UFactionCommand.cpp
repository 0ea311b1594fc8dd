// Provisional: the least forms of the faction's command services that the
// groups' command rules read, until the faction's command rules are built
// here: free GHQ entries, formed commands without limit, the nearest GHQ
// stack with room, no theater commanders, and the stack penalty cap.
#include <algorithm>
#include <climits>

#include "factions/UFaction.h"
#include "settings/USettings.h"
#include "world/URegionDef.h"

void TFaction::CalcAvailableGHQs() {
    AvailableGHQs.Clear();
    std::vector<std::string> used;
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (TGroup* g = GetGroup(i))
            for (int32_t j = 0; j < g->Count(); ++j)
                if (!g->Get(j)->GHQTag.empty()) used.push_back(g->Get(j)->GHQTag);
    const int32_t n = GetGHQCount("");
    for (int32_t i = 0; i < n; ++i) {
        std::string a, name, c;
        int32_t value = 0;
        if (!GetGHQ(i, a, name, c, value)) continue;
        if (std::find(used.begin(), used.end(), name) == used.end()) AvailableGHQs.Add(i);
    }
}

int32_t TFaction::GetFreeFormedCmd(bool hq) const {
    int32_t n = 0;
    for (int32_t i = 0; i < GroupCount(); ++i)
        if (TGroup* g = GetGroup(i)) n += hq ? (g->IsHQStack() ? 1 : 0) : (g->IsGHQStack() ? 1 : 0);
    return 9999 - n;
}

int32_t TFaction::FindNearestFreeGHQ(int32_t /*region*/, const std::string& name) const {
    for (int32_t i = 0; i < AvailableGHQs.Count(); ++i) {
        std::string a, entryName, c;
        int32_t value = 0;
        if (GetGHQ(AvailableGHQs.Items(i), a, entryName, c, value) && a == name)
            return AvailableGHQs.Items(i);
    }
    return -1;
}

TGroup* TFaction::FindNearestHQStack(int32_t region, const std::string& /*tag*/,
                                     bool withinRange) const {
    TGroup* best = nullptr;
    int32_t bestDistance = INT32_MAX;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        TGroup* g = GetGroup(i);
        if (!g || !g->IsGHQStack() || g->GetFreeChildHQSlots() <= 0) continue;
        const int32_t d = RegionDefs().GetDistance(g->StartSubSpace, region, true);
        if (withinRange) {
            TIntList near;
            RegionDefs().GetRegionsList(g->StartSubSpace, near, g->GetGHQRadius(true), true,
                                        nullptr);
            if (!near.Contains(region, false)) continue;
        }
        if (d < bestDistance) {
            best = g;
            bestDistance = d;
        }
    }
    return best;
}

TSubUnit* TFaction::GetTheaterCommander(int32_t /*theater*/) const {
    return nullptr;
}

int32_t TFaction::GetMaxStackCmdPenalty() const {
    const int32_t m = Settings().ldrMaxStackCmdPenalty;
    switch (GetAILevel()) {
        case 2:
            return std::min(m, 20);
        case 3:
            return std::min(m, 10);
        case 4:
            return std::min(m, 5);
        default:
            return m;
    }
}

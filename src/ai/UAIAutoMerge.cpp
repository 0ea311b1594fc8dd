// The merging of the faction's stacks that share a region, a destination
// and their pace, at the end of its agendas' application: in each region
// the pair found first (G from the last group to the first, H likewise)
// merges, the smaller stack into the larger, and the region is looked at
// again until no pair is left.
//
// Looking again means looking at the pairs a merge changed only: a group
// found without a partner keeps no partner unless the stack that grew by a
// merge became one, so it tests only that stack (the groups' order and the
// "first found from the last" rule are kept, so the same pairs merge in the
// same direction as if every pass started over).
#include <algorithm>
#include <set>
#include <unordered_map>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UGroup.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

namespace {

// A stack that may take part in a merge at all.
bool mergeCandidate(TGroup& g) {
    return g.IsSimpleStack() && g.GetCombatUnitCount(false) != 0 && g.GetCmdPenalty() <= 0;
}

std::vector<TGroup*> regionGroups(const TRegion& region) {
    std::vector<TGroup*> out;
    out.reserve(static_cast<size_t>(region.Groups.Count()));
    for (int32_t i = 0; i < region.Groups.Count(); ++i)
        if (TGroup* g = region.Groups.Get(i)) out.push_back(g);
    return out;
}

}  // namespace

bool TAIEngine::CanAutoMerge(TGroup& g, TGroup& h) {
    if (&g == &h || !mergeCandidate(g) || !mergeCandidate(h)) return false;
    if (g.EndSubSpace != h.EndSubSpace || g.LinkedGroupUID != -1 || h.LinkedGroupUID != -1)
        return false;
    if (g.GetKind() != h.GetKind() || g.IsFixed(true, 0) || h.IsFixed(true, 15)) return false;
    return GetArrivalMismatch(g, h) <= 25;
}

void TAIEngine::AutoMerge(TFaction& faction, std::string* label) {
    const auto setLabel = [&](const std::string& text) {
        if (label) *label = text;
    };
    setLabel("AutoMerge");
    for (int32_t r = 0; r < faction.Regions.Count(); ++r) {
        TRegion* region = faction.Regions.Get(r);
        if (!region || region->Groups.Count() < 2) continue;
        std::string name;
        region->GetName(name);
        setLabel("AutoMerge|" + name);
        // Per group UID: whether it was found without a partner, and the
        // stacks that grew by a merge since (the only partners it may have
        // gained).
        struct TSeen {
            bool Alone = false;
            std::vector<int32_t> Grown;
        };
        std::unordered_map<int32_t, TSeen> seen;
        // Pairs whose merge left both stacks standing (the larger one full,
        // or units of another faction refused): tried once, else the region
        // would be looked at forever.
        std::set<std::pair<int32_t, int32_t>> refused;
        const auto pairs = [&](TGroup& a, TGroup& b) {
            return !refused.count({a.UID, b.UID}) && CanAutoMerge(a, b);
        };
        for (;;) {
            const std::vector<TGroup*> groups = regionGroups(*region);
            std::unordered_map<int32_t, size_t> indexOf;
            for (size_t i = 0; i < groups.size(); ++i) indexOf[groups[i]->UID] = i;
            TGroup* g = nullptr;
            TGroup* h = nullptr;
            for (size_t i = groups.size(); i-- > 0 && !h;) {
                g = groups[i];
                if (!mergeCandidate(*g)) continue;
                TSeen& s = seen[g->UID];
                if (s.Alone) {
                    // The grown stacks, the last in the region first.
                    std::vector<size_t> order;
                    for (int32_t uid : s.Grown)
                        if (auto it = indexOf.find(uid); it != indexOf.end())
                            order.push_back(it->second);
                    std::sort(order.rbegin(), order.rend());
                    s.Grown.clear();
                    for (size_t j : order) {
                        setLabel("AutoMerge|" + name + g->GetName() + groups[j]->GetName());
                        if (pairs(*g, *groups[j])) {
                            h = groups[j];
                            break;
                        }
                    }
                } else {
                    for (size_t j = groups.size(); j-- > 0;) {
                        if (j == i) continue;
                        setLabel("AutoMerge|" + name + g->GetName() + groups[j]->GetName());
                        if (pairs(*g, *groups[j])) {
                            h = groups[j];
                            break;
                        }
                    }
                    s.Alone = h == nullptr;
                }
            }
            if (!h) break;
            setLabel("Merging-AutoMerge|" + name);
            TGroup* into = g->Count() >= h->Count() ? g : h;
            TGroup* from = into == g ? h : g;
            AILog({from->UID, from->GetName(), "will be merged into", into->UID, into->GetName(),
                   "in region", into->GetStartRegionName()});
            const int32_t goneUID = from->UID, intoUID = into->UID;
            refused.insert({g->UID, h->UID});
            // The merged stack is freed: only UIDs of it are kept below.
            into->AddGroup(from, true, false);
            std::vector<int32_t> changed{intoUID};
            if (faction.GetGroupByUID(goneUID))
                changed.push_back(goneUID);
            else
                seen.erase(goneUID);
            for (int32_t uid : changed) seen[uid] = TSeen{};
            for (auto& [uid, s] : seen)
                for (int32_t grown : changed)
                    if (uid != grown && s.Alone &&
                        std::find(s.Grown.begin(), s.Grown.end(), grown) == s.Grown.end())
                        s.Grown.push_back(grown);
        }
    }
}

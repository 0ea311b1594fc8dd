// The strength the faction's groups commit to a region by their agendas.
// The AI's phases ask it for one region after another, and some for every
// group: the faction's groups are indexed by the regions their agendas
// target once, and indexed again only when a group came or went or an
// agenda changed. What a candidate is (where it stands, its kind, whether
// it is fixed, its agendas, its measure) is read at each call, so the sums
// are those of a walk over every group.
#include <algorithm>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "foundation/OrbProcUtils.h"
#include "world/URegion.h"

namespace {

bool ofKind(const TGroup& g, int32_t kind) {
    return kind == -1 || g.GetKind() == kind;
}

bool targets(const TGroup& g, int32_t regionUID, const TGoalSet& goals) {
    for (int32_t i = 0; i < g.Agendas.Count(); ++i) {
        const TAIAgenda* a = g.Agendas.Items(i);
        if (a->TargetRegion == regionUID && goals.Has(a->Goal)) return true;
    }
    return false;
}

bool idle(const TGroup& g) {
    return g.Agendas.Empty() && !g.IsFixed(true, 0);
}

int32_t measureOf(TGroup& g, int32_t measure) {
    switch (measure) {
        case 0:
            return g.GetPower();
        case 1:
            return g.GetTransportWeight();
        case 2:
            return g.GetFreeTransportCapacity();
        case 3:
            return SaturatingAdd(g.GetAttributeValueSum("*CommerceShip*"),
                                 g.GetFreeTransportCapacity()) /
                   2;
        default:
            return 0;
    }
}

}  // namespace

const TAIEngine::TCommittedIndex& TAIEngine::committedIndex(TFaction& faction) {
    TCommittedIndex& x = committed_;
    if (x.Faction == &faction && x.GroupsRemoved == faction.GroupsRemoved() &&
        x.GroupCount == faction.GroupCount() && x.AgendaRevision == TAIAgendas::Revision())
        return x;
    x.Faction = &faction;
    x.GroupsRemoved = faction.GroupsRemoved();
    x.GroupCount = faction.GroupCount();
    x.AgendaRevision = TAIAgendas::Revision();
    x.ByTarget.clear();
    x.WithoutAgenda.clear();
    for (int32_t i = 0; i < faction.GroupCount(); ++i) {
        TGroup* g = faction.GetGroup(i);
        if (!g) continue;
        if (g->Agendas.Empty()) {
            x.WithoutAgenda.push_back(g);
            continue;
        }
        for (int32_t k = 0; k < g->Agendas.Count(); ++k) {
            const int32_t target = g->Agendas.Items(k)->TargetRegion;
            if (target < 0) continue;
            std::vector<TGroup*>& list = x.ByTarget[target];
            // A group listed once per region, however many agendas lead
            // there.
            if (list.empty() || list.back() != g) list.push_back(g);
        }
    }
    return x;
}

void TAIEngine::forgetCommittedIndex() {
    committed_.Faction = nullptr;
    committed_.ByTarget.clear();
    committed_.WithoutAgenda.clear();
}

int32_t TAIEngine::GetCommittedStrength(TFaction& faction, int32_t regionUID, bool elsewhere,
                                        bool inRegion, int32_t kind, int32_t measure,
                                        const TGoalSet& goals) {
    const bool withIdle = goals.Has(0);
    const auto qualifies = [&](const TGroup& g) {
        return ofKind(g, kind) && ((withIdle && idle(g)) || targets(g, regionUID, goals));
    };
    int64_t sum = 0;
    if (inRegion)
        if (const TRegion* here = faction.Regions.Find(regionUID))
            for (int32_t i = 0; i < here->Groups.Count(); ++i) {
                TGroup* g = here->Groups.Get(i);
                if (g && g->FactionUID == faction.GetUID() && qualifies(*g))
                    sum += measureOf(*g, measure);
            }
    if (elsewhere) {
        const TCommittedIndex& x = committedIndex(faction);
        const auto add = [&](TGroup* g) {
            if (g->StartSubSpace != regionUID && qualifies(*g)) sum += measureOf(*g, measure);
        };
        if (auto it = x.ByTarget.find(regionUID); it != x.ByTarget.end())
            for (TGroup* g : it->second) add(g);
        if (withIdle)
            for (TGroup* g : x.WithoutAgenda) add(g);
    }
    return Saturate32(sum);
}

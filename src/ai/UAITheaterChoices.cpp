// The evaluations and choices read off a theater's region values: the
// threat of a region and of a theater, the value held by enemies, the
// regions of largest need, value and pick, the HQ region and the final
// gather region of a dominant theater, and the percentage of two amounts.
// None catches its errors: the phase that calls it reports them.
#include <algorithm>
#include <cmath>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "factions/UFactionPowerView.h"
#include "forces/UAIPathContext.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/URegionMapFacts.h"

namespace {

const TRegionCmns* tableOf(const TGameSim* game) {
    return game ? game->RegionCmns.get() : nullptr;
}

// The record of the region with the largest value among the land regions
// of the list; the first of equal maxima; region 0's when none is above 0.
template <class Figure>
TRegion* maxRegion(TFaction& faction, const TIntList& list, Figure figure) {
    TRegion* best = faction.Regions.Fetch(0, true);
    int32_t top = 0;
    for (int32_t uid : list) {
        if (!RegionDefs().IsLand(uid)) continue;
        const TRegion* r = faction.Regions.Find(uid);
        const int32_t v = r ? figure(r->AIValues()) : 0;
        if (v > top) {
            top = v;
            best = const_cast<TRegion*>(r);
        }
    }
    return best;
}

}  // namespace

int32_t TAIEngine::GetRegionBaseThreat(TFaction& faction, const TRegion& region,
                                       TRegionPowerView* view) {
    if (IsAtFullPeace) return 0;
    const TRegionCmns* table = tableOf(GameSim);
    const TRegionCmn* common = table ? table->Get(region.UID) : nullptr;
    if (!common || common->BlockState == 1 || common->BlockState == 2) return 0;
    if (!TAIPathContext::allowed(AIPathContext().LandAllowed, region.UID)) return 0;
    const bool fog = Settings().FoWActivated;
    int64_t sum = 0;
    for (int32_t i = 0; i < common->Groups.Count(); ++i) {
        TGroup* g = common->Groups.Get(i);
        if (!g) continue;
        if (view ? !view->Stances().IsEnemy(g->GetFaction()) : !faction.IsHostile(g->GetFaction()))
            continue;
        if (fog && !groupfacts::IsSeenBy(*g, &faction, g->GetWeather())) continue;
        int64_t power = 0;
        if (view)
            power = view->ModelPower(*g, 0);
        else
            for (int32_t u = 0; u < g->Count(); ++u) {
                const TUnit* unit = g->Get(u);
                if (unit->GetModelType() == 0) power += static_cast<int64_t>(unit->CalcPower());
            }
        if (const TSubUnit* leader = g->GetLeader())
            power = RoundHalfEven(static_cast<double>(power) * leader->GetLeaderPower() / 100.0);
        sum += power;
    }
    return Saturate32(sum);
}

int32_t TAIEngine::GetTheaterWeightedThreat(TFaction& faction, TArea& theater) {
    int64_t sum = 0;
    for (int32_t uid : theater.CoreRegions)
        if (const TRegion* r = faction.Regions.Find(uid)) {
            const TRegion::TAIValues& v = r->AIValues();
            sum += RoundHalfEven(static_cast<double>(v.AIThreat) * v.AISelfVal / 100.0);
        }
    return Saturate32(sum);
}

int32_t TAIEngine::GetAvgEnemyOwnerVal(TFaction& faction, TArea& theater) {
    const TRegionCmns* table = tableOf(GameSim);
    if (!table) return 0;
    int64_t sum = 0;
    int32_t count = 0;
    for (int32_t uid : theater.CoreRegions) {
        if (!RegionDefs().IsLand(uid) || !faction.IsHostile(table->GetOwner(uid))) continue;
        const TRegion* r = faction.Regions.Find(uid);
        sum += r ? r->AIValues().AIOwnVal : 0;
        ++count;
    }
    return Saturate32(sum / std::max(1, count));
}

int32_t TAIEngine::GetEnemyOwnerValTotal(TFaction& faction, TArea& theater, int32_t discard) {
    const TRegionCmns* table = tableOf(GameSim);
    const int32_t mean = std::max(1, GetAvgEnemyOwnerVal(faction, theater));
    const double above = static_cast<double>(discard) * mean / 100.0;
    int64_t sum = 0;
    if (table)
        for (int32_t uid : theater.CoreRegions) {
            if (!RegionDefs().IsLand(uid)) continue;
            const TRegion* r = faction.Regions.Find(uid);
            const int32_t v = r ? r->AIValues().AIOwnVal : 0;
            if (v > above && faction.IsHostile(table->GetOwner(uid))) sum += v;
        }
    const int32_t total = Saturate32(sum);
    if (FullDebug)
        AILog({theater.InternalName, "Avg EnemyOwnerVal:", mean, "Total EnemyOwnerVal:", total,
               "Discard %:", discard});
    return total;
}

TRegion* TAIEngine::GetMaxNeedRegion(TFaction& faction, TArea& theater) {
    return maxRegion(faction, theater, [](const TRegion::TAIValues& v) { return v.AINeed; });
}

TRegion* TAIEngine::GetMaxValueRegion(TFaction& faction, TArea& theater) {
    return maxRegion(faction, theater, [](const TRegion::TAIValues& v) { return v.AISelfVal; });
}

TRegion* TAIEngine::GetMaxPickRegion(TFaction& faction, TArea& theater) {
    return maxRegion(faction, theater.CoreRegions,
                     [](const TRegion::TAIValues& v) { return v.AIPickVal; });
}

bool TAIEngine::IsDominantTheater(const TArea& theater) {
    return theater.LandCoreRatio > 4.0 && theater.LandRatio > 3.0;
}

// GetRatioPercent (a, b, c, d): 100 for two zeros; a within 0..100 when b
// is not above 0; 0 when a is not; b / a of d percent when b is the
// smaller, else a / b of c percent.
int32_t TAIEngine::GetRatioPercent(int32_t a, int32_t b, int32_t c, int32_t d) {
    if (a == 0 && b == 0) return 100;
    if (b <= 0) return std::clamp(a, 0, 100);
    if (a <= 0) return 0;
    if (b < a) return RoundHalfEven(static_cast<double>(b) / a * d / 100.0 * 100.0);
    return RoundHalfEven(static_cast<double>(a) / b * c / 100.0 * 100.0);
}

TRegion* TAIEngine::GetHQRegion(TFaction& faction, TArea& theater, bool neighbours) {
    TRegion* fallback = faction.GetCapital(false, false);
    if (!fallback) fallback = faction.Regions.Fetch(0, true);
    const TRegionCmns* table = tableOf(GameSim);
    const TAIPathContext& context = AIPathContext();
    int32_t capitalValue = 0;
    const TRegion* capital = faction.FindCapital(capitalValue, true, false);
    TRegion* best = nullptr;
    int64_t top = 0;
    for (int32_t uid : theater.CoreRegions) {
        // Region 0 stands for none among the choices: never an HQ here.
        if (uid == 0 || !table || !RegionDefs().IsLand(uid)) continue;
        const TFaction* owner = table->GetOwner(uid);
        if (!owner || !faction.IsFriend(owner) ||
            !TAIPathContext::allowed(context.LandAllowed, uid))
            continue;
        TRegion* r = faction.Regions.Fetch(uid, true);
        if (!r) continue;
        const TRegion::TAIValues& v = r->AIValues();
        int64_t score = std::min(v.AIThreat, v.AIOwnPower) +
                        static_cast<int64_t>(RoundHalfEven(
                            std::sqrt(static_cast<double>(std::max(0, v.AIThreat))) * v.AIPickVal));
        if (r == capital) score *= capitalValue;
        if (score > top) {
            top = score;
            best = r;
        }
    }
    if (best) return best;
    // The best target or the most valuable region, unless the enemy holds
    // it (region 0: none was found).
    for (TRegion* r : {GetMaxPickRegion(faction, theater), GetMaxValueRegion(faction, theater)})
        if (r && r->UID != 0 && !r->IsEnemyControlled(false, false)) return r;
    if (neighbours)
        for (int32_t uid : theater.AdjTheaters)
            if (TArea* next = faction.AITheaters.FindByUID(uid))
                return GetHQRegion(faction, *next, false);
    return fallback;
}

namespace {

// A theater's gather region: when the faction is at war, threatened and
// not very imperialist, its best target or most valuable region that it
// holds; otherwise one the enemy holds; failing both, either. Region 0
// stands for none.
int32_t gatherRegion(TFaction& faction, const TArea& theater) {
    const bool defend = faction.IsAtWarThreatened() && faction.GetRulersImperialism() <= 6;
    const int32_t candidates[] = {theater.MaxPickRegion, theater.MaxValRegion};
    for (int32_t uid : candidates) {
        if (uid <= 0) continue;
        const TRegion* r = faction.Regions.Fetch(uid, true);
        if (r && r->IsEnemyControlled(false, false) != defend) return uid;
    }
    for (int32_t uid : candidates)
        if (uid > 0) return uid;
    return -1;
}

}  // namespace

bool TAIEngine::SetFinalGatherRegion(TFaction& faction, TArea& theater) {
    if (!IsDominantTheater(theater)) return true;
    int32_t chosen = -1;
    int32_t top = 0;
    for (int32_t uid : theater.AdjTheaters) {
        const TArea* next = faction.AITheaters.FindByUID(uid);
        if (!next || IsDominantTheater(*next)) continue;
        const int32_t gather = gatherRegion(faction, *next);
        if (gather < 0) continue;
        int32_t value = 0;
        Theaters.TryGetValue(uid, value, 0);
        if (chosen < 0 || value > top) {
            chosen = gather;
            top = value;
        }
    }
    if (chosen >= 0) theater.HQRegion = chosen;
    const TRegionDef* hq = RegionDefs().At(theater.HQRegion);
    AILog({"Final Gather Region for ", theater.UID, theater.InternalName, ":", theater.HQRegion,
           hq ? hq->Name : std::string()});
    return true;
}

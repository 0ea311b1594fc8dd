// Worn-out forces leave the line ("_DDU_"): a land stack of the theater's
// core below 75 % health sheds its units in no better condition than the
// theater's threshold into a stack of their own, or, worn out as a whole,
// goes back itself; the recovering force is sent to recover in a region
// with supplies to spare, else in the best nearby region for recovery.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/UStackCohesion.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"

namespace {

// Stacks at this health or more are left alone.
constexpr int32_t HealthLimit = 75;
// The recovery region is looked for within these steps, nearest first.
constexpr int32_t RecoveryRadii[] = {3, 5, 7};
// Supplies, low threat, the region's value and the travel to it.
constexpr uint32_t RecoveryCriteria = rpcSupply | rpcPathCost | rpcLowThreat | rpcSelfVal;
static_assert(RecoveryCriteria == 676);
constexpr int32_t RecoveryBaseValue = 100;
// A recovery region this safe lets the force rest passively.
constexpr double PassiveRatio = 3.0;

// Hits, and cohesion when the cohesion rule is on.
int32_t health(TGroup& g) {
    const int32_t hits = g.GetHitsPercent(false);
    return Settings().rulCohesion ? std::min(hits, g.GetCohesionPercent()) : hits;
}

// The units' cohesion as their stack reads it, by unit UID. A unit's
// maximum cohesion owes something to its stack (its leaders' abilities):
// the units that leave a stack are judged, and their detachment's health
// with them, by the cohesion they had in the line.
std::unordered_map<int32_t, int32_t> cohesionInStack(TGroup& g) {
    std::unordered_map<int32_t, int32_t> out;
    if (!Settings().rulCohesion) return out;
    TStackMaxCohesion memo(g);
    for (int32_t i = 0; i < g.Count(); ++i)
        if (const TUnit* u = g.Get(i)) out[u->UID] = u->GetCohesionPercent(&memo.Facts());
    return out;
}

// The detachment's health (as `health` reads it) with each unit's cohesion
// as it stood in the stack it left.
int32_t healthAsJudged(TGroup& d, const std::unordered_map<int32_t, int32_t>& judged) {
    const int32_t hits = d.GetHitsPercent(false);
    if (!Settings().rulCohesion) return hits;
    int64_t sum = 0;
    int32_t n = 0;
    for (int32_t i = 0; i < d.Count(); ++i) {
        const TUnit* u = d.Get(i);
        if (!u || u->IsLoneLeader()) continue;
        const auto it = judged.find(u->UID);
        sum += it != judged.end() ? it->second : u->GetCohesionPercent();
        ++n;
    }
    const int32_t cohesion = n == 0 ? 100 : RoundHalfEven(static_cast<double>(sum) / n);
    return std::min(hits, cohesion);
}

std::string named(const char* what, const TGroup& g) {
    return std::string(what) + std::to_string(g.UID) + " " + g.GetName();
}

}  // namespace

bool TAIEngine::DetachDamagedUnits(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Detach Damaged Units (_DDU_)"});
    std::string context = "Init";
    try {
        const TSettings& s = Settings();
        const int32_t turn = GameSim ? GameSim->Turn : 0;
        const int32_t threshold = RoundHalfEven(5 * (theater.LandRatio - 1)) + 30;
        // From the last group to the first over the groups there were: the
        // detachments are appended and not examined in the same call.
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || g->GetKind() != 0 || g->LinkedGroupUID != -1) continue;
            if (!theater.InCoreRegions(g->StartSubSpace) || g->IsFixed(true, 0)) continue;
            const int32_t h = health(*g);
            if (h >= HealthLimit) continue;
            context = named("Checking ", *g);

            TGroup* d = nullptr;
            int32_t hd = h;
            if (h > threshold && g->IsSimpleStack()) {
                // Every line and artillery unit at or below the threshold
                // leaves, as long as the stack keeps a unit.
                TGroupSplitRequest q;
                InitSplitRequest(q);
                q.LineTake = q.ArtilleryTake = g->Count();
                q.ReadinessThreshold = threshold;
                q.HitsFlag = false;
                q.LeaderPickFlag = false;
                const std::unordered_map<int32_t, int32_t> judged = cohesionInStack(*g);
                d = g->Split(q);
                if (d) {
                    hd = healthAsJudged(*d, judged);
                    AILog({"_DDU_", d->GetName(), "created in region", d->GetStartRegionName(),
                           "with", d->Count(), "unit(s), Health:", d->GetHitsPercent(false), "%"});
                    AILog({"_DDU_", g->GetName(), g->UID, "has now", g->Count(),
                           "units, Health:", g->GetHitsPercent(false), "%"});
                }
            } else if (h <= threshold) {
                d = g;
            }
            if (!d) continue;

            context = named("Recover ", *d);
            if (hd > threshold)
                AILog({"_DDU_ Erroneous logic for group", d->UID, d->GetName(),
                       "too healthy/Too much cohesion"},
                      1);
            TRegion* here = faction.Regions.Fetch(d->StartSubSpace, true);
            TRegion* p = nullptr;
            if (s.rulSupply >= 2 && here && here->GetStockExcess(0) >= 1) p = here;
            for (int32_t radius : RecoveryRadii) {
                if (p) break;
                p = PickRegionNear(faction, d->StartSubSpace, radius, d, RecoveryCriteria, nullptr);
            }
            if (!p) continue;
            AgendaDesc a;
            TAIAgenda::InitDesc(a);
            a.OwnerUID = d->UID;
            a.Goal = agRecover;
            a.BaseValue = RecoveryBaseValue;
            a.TargetRegion = p->UID;
            a.Lock = 50;
            a.Weight = 100 - hd;
            a.StartTurn = a.EndTurn = turn;
            a.Posture = p->AIValues().LocalRatio >= PassiveRatio ? 2 : 1;
            d->Agendas.AddFromDesc(a);
            std::string target;
            p->GetName(target);
            AILog({"_DDU_, Standard Recover segment: Group", d->UID, d->GetName(), "in region",
                   d->GetStartRegionName(), "will recover in region", target, "% Health",
                   d->GetHitsPercent(false), "% Cohesion", d->GetCohesionPercent()});
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.DetachDamagedUnits", "Exception caught:", context, e.what()}, lsError,
                 loPadFirst, MainChannel);
        return true;
    }
    AILog({"Ended Damaged Units", ElapsedMs(started), "ms"});
    return true;
}

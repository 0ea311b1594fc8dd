// Three steps of the application of agendas. Garrison stacks sharing the
// region they hold become one ("_GTG_"). Agendas aimed where the faction
// has little interest are dropped by chance, and a land group's aimed at
// foreign ground it has no business in are dropped ("_RWI_"). Every idle
// movable group then gets an objective of its theater: an attack when it
// and its theater are strong, a defence when weak; land groups resting in
// a safe friendly foreign region go home to the capital ("_ATG_").
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

using aireport::regionName;

namespace {

// Goals no interest or territory ever removes: resupply, transport, 7,
// landing, break siege, naval calling and the amphibious operations.
const TGoalSet& exemptGoals() {
    static const TGoalSet set{agResupply,       agTransport,      7,
                              agLanding,        agBreakSiege,     agNavalCalling,
                              agPrepAmphibious, agAmphibOperation};
    return set;
}

// Above this local ratio a neutral region needs no army of the faction.
constexpr double SafeNeutralRatio = 4.0;
// A friendly foreign region this safe sends the faction's stacks home.
constexpr double SafeForeignRatio = 5.0;
// Below this core ratio a theater is weak for its land (naval) groups.
constexpr double WeakCoreRatio = 1.5;
// A group whose slowest unit moves at this ratio or less is weak.
constexpr int32_t WeakMoveRatio = 35;
// Weight points lost per movement unit toward the objective.
constexpr int32_t WeightPerDistance = 10;

TFaction* regionOwner(const TGameSim* game, int32_t regionUID) {
    const TRegionCmns* commons = game ? game->RegionCmns.get() : nullptr;
    return commons ? commons->GetOwner(regionUID) : nullptr;
}

}  // namespace

bool TAIEngine::GatherGarrisons(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0) return false;
    const int64_t started = plat::perfCounter();
    AILog({"Entering GatherGarrisons (_GTG_)"});
    TGroup* at = nullptr;
    try {
        std::vector<TGroup*> garrison;
        for (int32_t i = 0; i < theater.CoreRegions.Count(); ++i) {
            const int32_t uid = theater.CoreRegions.Items(i);
            TRegion* record = faction.Regions.Fetch(uid, true);
            garrison.clear();
            if (!record) continue;
            for (int32_t k = 0; k < record->Groups.Count(); ++k) {
                TGroup* g = record->Groups.Get(k);
                at = g;
                if (!g || g->GetKind() != 0) continue;
                const TAIAgenda* a = g->Agendas.BestByValue(agGarrison);
                if (!a || a->TargetRegion != uid || HasSlowUnit(*g)) continue;
                garrison.push_back(g);
            }
            if (garrison.size() < 2) continue;
            TGroup* keeper = garrison.front();
            for (size_t k = 1; k < garrison.size(); ++k) {
                TGroup* other = garrison[k];
                at = other;
                if (!other->IsSimpleStack()) continue;
                AILog({"_GTG_", keeper->GetAIDescription(), "is garrisoning", uid, regionName(uid),
                       "and will absorb", other->UID, other->GetName()});
                keeper->SetTrench(std::max(keeper->Trench, other->Trench));
                keeper->AddGroup(other, true, false);
            }
        }
    } catch (const std::exception& e) {
        AILog({"TAIEngine.GatherGarrisons", "Exception caught:", GroupAtText(at), e.what()},
              lsError);
        return false;
    }
    LogPhaseEnd("GatherGarrisons", started);
    return true;
}

bool TAIEngine::RemoveWeakInterests(TFaction& faction) {
    const int64_t started = plat::perfCounter();
    AILog({"Entering RemoveWeakInterests (_RWI_)"});
    TGroup* at = nullptr;
    try {
        const TGoalSet& exempt = exemptGoals();
        const bool minor = !faction.IsHumanOrMajor();
        const auto aimed = [&](const TAIAgenda* a) {
            return a && a->TargetRegion != -1 && !exempt.Has(a->Goal);
        };
        const auto aborting = [&](const char* marker, TGroup& g, int32_t target) {
            return TLogValues{marker, g.GetAIDescription(), "was targeting", target,
                              regionName(target)};
        };
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            at = g;
            if (!g || g->IsFixed(false, 0)) continue;
            TAIAgendas& agendas = g->Agendas;
            // Interest: an agenda of interest i survives a draw of at least i.
            for (int32_t k = agendas.Count() - 1; k >= 0; --k) {
                const TAIAgenda* a = agendas.Items(k);
                if (!aimed(a)) continue;
                const int32_t target = a->TargetRegion;
                const int32_t interest = faction.AIGuide.GetInterest(target);
                if (interest >= 100) continue;
                if (Dice(100) < interest) continue;
                if (!faction.Regions.Fetch(target, true)) continue;
                TLogValues line = aborting("_RWI__A", *g, target);
                line.insert(line.end(), {"interest", interest, ", aborting an agenda."});
                AILog(line);
                agendas.Delete(k);
            }
            if (g->GetKind() != 0) continue;
            // Territory: foreign ground a minor stays out of, and neutral
            // ground safe enough without it.
            const TRegion* here = faction.Regions.Find(g->StartSubSpace);
            for (int32_t k = agendas.Count() - 1; k >= 0; --k) {
                const TAIAgenda* a = agendas.Items(k);
                if (!aimed(a)) continue;
                const int32_t target = a->TargetRegion;
                const TRegion* record = faction.Regions.Fetch(target, true);
                if (!record || record == here) continue;
                const TFaction* owner = regionOwner(GameSim, target);
                if (minor && owner != &faction) {
                    TLogValues line = aborting("_RWI__B", *g, target);
                    line.push_back(
                        "which is a non owned territory and we are a minor nation, aborting an "
                        "agenda.");
                    AILog(line);
                    agendas.Delete(k);
                    continue;
                }
                if (owner && owner != &faction && !owner->IsHostile(&faction) &&
                    record->AIValues().LocalRatio > SafeNeutralRatio) {
                    TLogValues line = aborting("_RWI__C", *g, target);
                    line.push_back(
                        "which is a neutral territory without enemy, aborting an agenda.");
                    AILog(line);
                    agendas.Delete(k);
                }
            }
        }
    } catch (const std::exception& e) {
        AILog({"TAIEngine.RemoveWeakInterests", "Exception caught:", GroupAtText(at), e.what()},
              lsError);
        return false;
    }
    LogPhaseEnd("RemoveWeakInterests", started);
    return true;
}

bool TAIEngine::AddTheaterGoal(TFaction& faction) {
    const int64_t started = plat::perfCounter();
    AILog({"Entering AddTheaterGoal (_ATG_)"});
    TGroup* at = nullptr;
    try {
        const int32_t turn = GameSim ? GameSim->Turn : 0;
        // Relocations move groups between regions, never out of the list.
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            at = g;
            if (!g || g->IsFixed(false, 0)) continue;
            TArea* theater = faction.GetAreaOfRegion(g->StartSubSpace);
            if (!theater) continue;
            const int32_t kind = g->GetKind();
            const bool supportOnly = g->IsSupportOnly();
            const bool weak = supportOnly ||
                              (kind == 0 && theater->LandCoreRatio < WeakCoreRatio) ||
                              (kind == 2 && theater->NavCoreRatio < WeakCoreRatio) ||
                              g->IsFixed(true, WeakMoveRatio);
            const int32_t startUID = g->StartSubSpace;
            TRegion* start = faction.Regions.Fetch(startUID, true);

            // Home from a safe friend's land.
            if (kind == 0 && start && start->IsHeldByFriend() &&
                start->AIValues().LocalRatio == SafeForeignRatio && g->Agendas.MaxLock() < 100 &&
                !HasLeaderAgent(faction.AIGuide.Agents, *g))
                if (const TRegion* capital = faction.GetCapital(true, true)) {
                    AILog({"_ATG_", g->UID, g->GetName(), "moving back to own capital"});
                    StratRedeployTo(*g, capital->UID);
                    continue;
                }

            if (!g->Agendas.Empty()) continue;
            const int32_t target = faction.PickObjectiveRegion(*theater, weak, false, !weak);
            if (target < 0 || target == startUID) continue;
            TRegion* objective = faction.Regions.Fetch(target, true);
            if (!objective) continue;
            if (!weak) {
                const double ratio = kind == 2 ? theater->NavCoreRatio : theater->LandCoreRatio;
                if ((kind == 0 || kind == 2) &&
                    objective->AIValues().AIThreat > g->GetPower() * ratio)
                    continue;
            }
            const TFaction* owner = regionOwner(GameSim, target);
            const bool friendly = owner && faction.IsFriend(owner);
            // A fleet is put only where it can lie: at sea or in a harbour
            // it may dock in; ashore elsewhere the turn would eject it. It
            // still gets its goal and sails there itself.
            const bool berth =
                kind != 2 || RegionDefs().IsWater(target) || objective->HasDockableHarbor();
            if (supportOnly && friendly && berth) {
                AILog({"_ATG_", g->UID, g->GetName(), "Full support Relocating to objective"});
                StratRedeployTo(*g, target);
            }
            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = g->UID;
            d.Goal = friendly ? agDefend : agAttack;
            d.BaseValue = objective->AIValues().AISelfVal;
            d.TargetRegion = target;
            d.Weight = std::max(1, 100 - WeightPerDistance * RegionDefs().GetDistance(
                                                                 g->StartSubSpace, target, true));
            d.Lock = 50;
            d.StartTurn = turn;
            d.EndTurn = turn + 3;
            g->Agendas.AddFromDesc(d);
            AILog({"_ATG_", g->UID, g->GetName(), g->GetStartRegionName(),
                   "Going against objective:", target, regionName(target)});
        }
    } catch (const std::exception& e) {
        AILog({"TAIEngine.AddTheaterGoal", "Exception caught:", GroupAtText(at), e.what()},
              lsError);
        return false;
    }
    LogPhaseEnd("AddTheaterGoal", started);
    return true;
}

// Local opportunities ("_CLP_"): a core land group comfortably stronger
// than its ground strikes a weak hostile region beside it, or a few steps
// off, for one turn. It goes whole when it is small enough; a larger one
// sends one strong unit, or a small detachment that can beat the target's
// threat, and keeps the rest where it stands.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UForcesText.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

constexpr double LocalRatioFloor = 1.5;
constexpr double DefendRatio = 2.50;
constexpr int32_t MaxLock = 50;
constexpr int32_t FirstRadius = 1;
constexpr int32_t WideRadius = 3;
constexpr int32_t CmdCostLimit = 3;
constexpr int32_t BaseValueFloor = 100;
constexpr int32_t BaseValueCap = 500;
constexpr int32_t WeightFloor = 50;
// PickRegion's criteria of the two searches: all land by self value, then
// enemy structures by self value.
constexpr uint32_t FirstCriteria = rpcAddAllLand | rpcSelfVal;  // 513
constexpr uint32_t WideCriteria = rpcEnemyStruc | rpcSelfVal;   // 33280
// PickUnitByRole: weighted by hits (supply units by their excess), lone
// leaders left out.
constexpr int32_t StrongNoLoneLeaders = 4 | 2048;

// The regions within `radius` steps of the group's region that a strike
// could aim at: hostile-owned, passable, free when `mustBeFree`, and with
// a threat (divided by `threatDivisor`) that the margin of the group's own
// ground covers.
TIntList strikeCandidates(TFaction& faction, const TRegionCmns& commons, TGroup& g, int32_t radius,
                          int32_t margin, int32_t threatDivisor, bool mustBeFree) {
    TIntList list;
    RegionDefs().GetRegionsList(g.StartSubSpace, list, radius, true, nullptr);
    for (int32_t i = list.Count() - 1; i >= 0; --i) {
        const int32_t uid = list.Items(i);
        const TRegion* a = faction.Regions.Fetch(uid, true);
        const TFaction* owner = commons.GetOwner(uid);
        const TRegionCmn* common = commons.Get(uid);
        const bool keep = a && margin >= a->AIValues().AIThreat / threatDivisor && owner &&
                          faction.IsHostile(owner) && g.CanPassRegion(uid) &&
                          (!mustBeFree || (common && common->BlockState == 0));
        if (!keep) list.Delete(i);
    }
    return list;
}

// A unit of the sub-type that can beat the threat alone (a sub-type 0 one
// also light enough to command), or none.
TUnit* strikingUnit(TGroup& g, int32_t threat) {
    TByteSet skirmish;
    skirmish.set(2);
    TUnit* u = g.PickUnitByRole(skirmish, StrongNoLoneLeaders);
    if (u && u->CalcPower() < threat) u = nullptr;
    if (u) return u;
    TByteSet line;
    line.set(0);
    u = g.PickUnitByRole(line, StrongNoLoneLeaders);
    if (u && (u->CalcPower() < threat || u->GetCmdCost() >= CmdCostLimit)) u = nullptr;
    return u;
}

}  // namespace

void TAIEngine::GiveLocalAttack(TFaction& faction, TArea& theater, TGroup& group, TRegion& target) {
    const int32_t turn = GameSim ? GameSim->Turn : 0;
    AgendaDesc d;
    TAIAgenda::InitDesc(d);
    d.OwnerUID = group.UID;
    d.Goal = agAttack;
    d.BaseValue = std::max(BaseValueFloor, std::min(BaseValueCap, target.AIValues().AISelfVal));
    d.TargetRegion = target.UID;
    d.Lock = MaxLock;
    d.Weight = std::max(WeightFloor, GetGroupFitness(faction, theater, target, 1, group, 0));
    d.StartTurn = turn;
    d.EndTurn = SaturatingAdd(turn, 1);
    const TAIAgenda* a = group.Agendas.AddFromDesc(d);
    AILog({" "});
    AILog({a ? a->Describe() : std::string(), "_CLO_", group.GetAIDescription()});
}

bool TAIEngine::CheckLocalOpportunities(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0 || IsAtPeace || !faction.IsHumanOrMajor()) return true;
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    if (!commons) return true;
    AILog({"Evaluating CheckLocalOpportunities (_CLP_), Theater", theater.UID, theater.Name});
    const int64_t started = plat::perfCounter();
    std::string context = "Unknown";
    try {
        const int32_t rank1 = Settings().ldrCommandMaximaRank1;
        const int32_t count = faction.GroupCount();
        for (int32_t i = 0; i < count && i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g) continue;
            context = std::to_string(g->UID) + " " + g->GetName();
            if (!theater.InCoreRegions(g->StartSubSpace) || g->GetKind() != 0 ||
                g->IsFixed(true, 0) || g->GetPower() == 0 || g->GetCombatUnitCount(false) < 1)
                continue;
            const TRegion* r = faction.Regions.Fetch(g->StartSubSpace, true);
            if (!r) continue;
            const TRegion::TAIValues& v = r->AIValues();
            if (v.LocalRatio < LocalRatioFloor || g->Agendas.MaxLock() > MaxLock) continue;
            if (g->Agendas.HasGoalIn(TGoalSet{agDefend}) && theater.LandRatio >= DefendRatio)
                continue;
            const int32_t margin = Saturate32(int64_t{v.AIOwnPower} - v.AIOppPower);

            TIntList first = strikeCandidates(faction, *commons, *g, FirstRadius, margin, 2, false);
            TRegion* p = PickRegion(faction, first, g, FirstCriteria, nullptr);
            if (p) {
                // A blocked first choice ends the search: the wide one is
                // for a group that found nothing beside it.
                const TRegionCmn* common = commons->Get(p->UID);
                if (!common || common->BlockState != 0) continue;
            } else {
                TIntList wide =
                    strikeCandidates(faction, *commons, *g, WideRadius, margin, 1, true);
                p = PickRegion(faction, wide, g, WideCriteria, nullptr);
                if (!p) continue;
            }
            const int32_t threat = p->AIValues().AIThreat;

            if (TUnit* u = strikingUnit(*g, threat)) {
                if (g->GetCombatUnitCount(true) >= CmdCostLimit || g->Count() > rank1) {
                    TGroup* n = faction.CreateGroup(g->StartSubSpace, -2, forcestext::GenName,
                                                    g->Posture, 0);
                    if (!n) continue;
                    n->SetTrench(0);
                    n->SetInStructure(0);
                    if (!n->BorrowUnit(u, false, false, false)) {
                        TGroup* empty = n;
                        faction.KillGroup(empty, true);
                        continue;
                    }
                    n->UpdateName();
                    GiveLocalAttack(faction, theater, *n, *p);
                } else {
                    GiveLocalAttack(faction, theater, *g, *p);
                }
                continue;
            }
            if (g->GetCombatUnitCount(true) > rank1 || g->GetPower() < threat) {
                if (g->IsHQStack()) continue;
                TGroupSplitRequest split;
                InitSplitRequest(split);
                split.LineTake = rank1;
                split.LineKeep = 1;
                split.SupplyTake = 1;
                split.SupplyKeep = 1;
                split.LeaderPickFlag = true;
                TGroup* d = g->Split(split);
                if (!d) continue;
                const auto weak = [&] { return d->GetPower() < threat && g->Count() > 1; };
                for (int32_t k = 0; k < 2 && weak(); ++k)
                    if (TUnit* extra = g->PickUnit(true, true))
                        d->BorrowUnit(extra, false, false, false);
                if (weak())
                    if (TUnit* extra = g->PickSupportUnit(true, true))
                        d->BorrowUnit(extra, false, false, false);
                if (g->GetPower() < threat)
                    g->AddGroup(d, true, false);
                else
                    GiveLocalAttack(faction, theater, *d, *p);
                continue;
            }
            GiveLocalAttack(faction, theater, *g, *p);
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.CheckLocalOpportunities", "Exception caught:", e.what(), context},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    LogPhaseEnd("CheckLocalOpportunities", started);
    return true;
}

// Superior groups ("_MSG_"): the strongest enemy groups seen in a theater,
// six at most, are each answered by a locally superior force. A master
// group near the enemy, fit and within about two turns, neither too weak
// nor grossly too strong, musters the groups around it until together they
// reach what the enemy and its surroundings need; then the master
// intercepts the enemy and the mustered groups join it or follow it onto
// the same target. When not enough is gathered nobody is ordered.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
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

// Tested with less than, so a theater at exactly this ratio still acts. It also means that a base
// value scaled by the ratio loses half at most.
constexpr double DangerRatio = 0.50;
constexpr int32_t Targets = 6;
constexpr int32_t MasterRadius = 6;
constexpr int32_t RecruitRadius = 4;
constexpr int32_t ConditionFloor = 40;
constexpr int32_t SurroundingsShare = 50;
constexpr int32_t TargetShare = 140;
constexpr int32_t EntrenchShare = 20;
// With a need of 1000, a candidate of up to 4500 may be master; a stronger one is left for other
// work.
constexpr double OverkillFactor = 4.5;
constexpr int32_t MasterBaseShare = 200;
constexpr int32_t MasterWeightFloor = 25;
constexpr int32_t SlaveBaseValue = 1000;
constexpr int32_t LeaderRating = 4;
// Higher than the bounds of both lock tests below, so that a group ordered against one target is
// not taken again for the next.
constexpr int32_t OperationLock = 200;
constexpr int32_t PickMaxLock = 100;
// An army weighed with its HQ stacks, then any group by power; both by
// their travel to the centre.
constexpr uint32_t MasterCriteria = pgcGHQ | pgcPathToRegion;     // 8194
constexpr uint32_t RecruitCriteria = pgcPower | pgcPathToRegion;  // 18
// Synchronised move, and waiting in place.
constexpr int32_t SynchronisedMoveOrder = 13;
constexpr int32_t WaitOrder = 11;
// The enemy's units due in 1..4 turns weigh 100/75/50/25 %, later 10 %.
constexpr int32_t Due5 = 10, Due4 = 25, Due3 = 50, Due2 = 75, Due1 = 100;

// An agenda names its target by a unit, not by the group; -1 stands for a group without one.
int32_t unitUID(const TGroup& g) {
    const TUnit* u = g.PickAnyUnit();
    return u ? u->UID : -1;
}

// A group without a leader rates 0 and so fails the LeaderRating tests.
int32_t strategicRating(TGroup& g) {
    const TSubUnit* leader = g.GetLeader();
    return leader ? leader->Strategic() : 0;
}

// What it takes to beat the enemy group standing among `around` power of
// its own side: half the surroundings beyond it, 140 % of it, and a fifth
// of it per level of entrenchment.
int64_t neededPower(int64_t around, int64_t target, int64_t trench) {
    // With 1000 around, of which the target is 600, and trench 2: 400 * 50 / 100 = 200, 600 * 140
    // / 100 = 840 and 600 * 2 * 20 / 100 = 240, together 1280. Multiplying before dividing keeps
    // the integer shares from being cut to nothing.
    return (around - target) * SurroundingsShare / 100 + target * TargetShare / 100 +
           target * trench * EntrenchShare / 100;
}

}  // namespace

// For each target it picks a master, musters recruits and only then gives orders. True covers the
// cases with nothing to do and targets given up; false means an exception was caught. Orders given
// before the exception stand.
bool TAIEngine::MakeSuperiorGroup(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLand == 0 || IsAtFullPeace) return true;
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    if (!commons) return true;
    AILog({"Entering Make Superior Group (_MSG_)"});
    const int64_t started = plat::perfCounter();
    if (theater.LandRatio < DangerRatio) {
        AILog({"_MSG_", "Too dangerous position, Make Superior Group aborted in", theater.UID,
               theater.Name});
        return true;
    }
    bool ok = true;
    try {
        const TSettings& s = Settings();
        const int32_t turn = GameSim->Turn;
        const int32_t days = DaysPerTurn();
        // The setting is a percentage of a turn: 200 with 7 days per turn allows a path cost of
        // 14.
        const double maxTravel = s.aiMSG_CounterGroupMaxDistanceInPercTurn / 100.0 * days;
        std::vector<TGroup*> considered;
        std::unordered_set<int32_t> rejected;
        // A target that is passed over or given up uses one of the six passes, so fewer than six
        // may be answered.
        for (int32_t n = 0; n < Targets; ++n) {
            TGroup* e = commons->GetMostPowEnemyGroupSeen(nullptr, 1, &considered, s.FoWActivated,
                                                          0, &faction, theater);
            if (!e) break;
            // Considered either way: a target passed over must not come back
            // as the strongest on every later pass.
            considered.push_back(e);
            const int32_t er = e->StartSubSpace;
            const TRegionCmn* common = commons->Get(er);
            if (e->IsLoneLeadersOnly() || !common || common->BlockState != 0) continue;
            rejected.clear();
            const int64_t pe = e->GetPower();
            // The enemy's side around the target, summed once for every
            // candidate master.
            int64_t need = -1;

            TGroup* m = nullptr;
            int64_t gathered = 0;
            for (;;) {
                // HQ stacks are sought first, any group by power only when none is left. Each pick
                // goes into the rejected set before it is tested, so that the next call brings
                // another and the loop comes to an end.
                TGroup* c = PickGroup(faction, nullptr, er, MasterRadius, 0, PickMaxLock,
                                      TGoalSet{}, MasterCriteria, &rejected);
                if (!c)
                    c = PickGroup(faction, nullptr, er, MasterRadius, 0, PickMaxLock, TGoalSet{},
                                  RecruitCriteria, &rejected);
                if (!c) break;
                rejected.insert(c->UID);
                // The cheap tests come first and the path last. A condition of exactly 40 is
                // refused.
                if (!(c->IsGHQStack() || c->GetCombatUnitCount(false) >= 1) || !c->IsActivated() ||
                    c->GetConditionPercent(true) <= ConditionFloor ||
                    !LeaderAgentAllowsRegion(faction.AIGuide.Agents, *c, er) ||
                    GetPathCost(*c, er) > maxTravel)
                    continue;
                // Worked out only when a candidate has passed the tests above, then kept for the
                // others, since it depends on the enemy alone.
                if (need < 0) {
                    TIntList around;
                    RegionDefs().GetRegionsList(er, around, 1, true, nullptr);
                    const int64_t l = commons->GetEnemyPowerInArea(around, faction.GetUID(), Due5,
                                                                   Due4, Due3, Due2, Due1, 0);
                    need = neededPower(l, pe, e->Trench);
                }
                const int64_t g = c->GetPowerWithChildHQs(1);
                if (g <= OverkillFactor * static_cast<double>(need) && c->Agendas.MaxLock() < 100) {
                    m = c;
                    gathered = g;
                    break;
                }
            }
            // No master was found; the next target is tried and nobody has been ordered.
            if (!m) continue;

            const int32_t mr = m->StartSubSpace;
            std::vector<TGroup*> mustered;
            int32_t farthest = 0;
            // Groups refused as masters may still serve as recruits, so the set starts again.
            rejected.clear();
            if (m->IsGHQStack()) {
                m->GetChildHQStackListInRadius(mr, mustered, true, 1);
                AILog({"_MSG_", m->GetName(), "recruiting", static_cast<int32_t>(mustered.size()),
                       "adjacent Child HQStacks"});
                // Children mustered here must not be picked a second time as recruits. Those with
                // a higher lock need no entry, as the lock test in the loop below turns them away.
                // Their power is not added to the gathered sum, which began with the master's
                // figure including its child HQs.
                for (TGroup* h : mustered)
                    if (h->Agendas.MaxLock() < OperationLock) rejected.insert(h->UID);
            }
            const int32_t masterCost = GetPathCost(*m, er);
            // Stops as soon as the need is met, so a master who is strong enough alone recruits
            // nobody here. Running out of picks, or a pick made up only of lone leaders, ends it
            // too.
            while (gathered < need) {
                rejected.insert(m->UID);
                TGroup* r2 = PickGroup(faction, nullptr, mr, RecruitRadius, 0, PickMaxLock,
                                       TGoalSet{}, RecruitCriteria, &rejected);
                if (!r2 || r2->IsLoneLeadersOnly()) break;
                rejected.insert(r2->UID);
                // A recruit must be free, fit and no stronger than the master with his child HQs,
                // and a simple stack does not recruit an HQ stack.
                if (r2->Agendas.MaxLock() > 99 || m->GetPowerWithChildHQs(1) < r2->GetPower() ||
                    r2->GetConditionPercent(true) <= ConditionFloor ||
                    (m->IsSimpleStack() && r2->IsHQStack()))
                    continue;
                const int32_t toMaster = GetPathCost(*r2, mr);
                // The detour by way of the master may cost at most twice the master's own path.
                // With a master at 30, a recruit with 25 to him and 40 to the enemy makes 65 > 60
                // and is passed over.
                if (int64_t{masterCost} * 2 < int64_t{toMaster} + GetPathCost(*r2, er)) continue;
                AILog({"_MSG_", m->GetName(), "recruiting", r2->UID, r2->GetName(), "in",
                       aireport::regionName(r2->StartSubSpace)});
                gathered += r2->GetPower();
                mustered.push_back(r2);
                farthest = std::max(farthest, toMaster);
            }
            AILog({"_MSG_", "gathered", gathered, "cbt pts, needing:", need});
            // This check must stay ahead of the orders: up to here no agenda or order was given,
            // so giving up leaves the groups as they were.
            if (gathered < need) {
                AILog({"_MSG_", m->UID, m->GetName(), "abort its operation against", e->UID,
                       e->GetName(), "not enough forces gathered"});
                continue;
            }

            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = m->UID;
            d.Goal = agIntercept;
            // An enemy of power 600 gives a base value of 1200; at a land ratio of 0.75 this falls
            // to 900. A ratio of 1 or more does not raise it.
            int64_t base = RoundHalfEven(static_cast<double>(pe) * MasterBaseShare / 100);
            if (theater.LandRatio < 1.0)
                base = RoundHalfEven(static_cast<double>(base) * theater.LandRatio);
            d.BaseValue = Saturate32(base);
            d.TargetRegion = er;
            d.Lock = OperationLock;
            // A path cost of 40 gives a weight of 60, one of 90 the floor of 25. The followers
            // below have no such floor and may go down to 0.
            d.Weight = std::max(MasterWeightFloor, 100 - masterCost);
            d.StartTurn = d.EndTurn = turn;
            d.TargetFactionUID = e->FactionUID;
            d.TargetUnitUID = unitUID(*e);
            d.Posture = 0;
            if (m->IsGHQStack()) m->SetSpecOrder(SynchronisedMoveOrder, true, true);
            if (const TAIAgenda* a = m->Agendas.AddFromDesc(d)) AILog({a->Describe()});

            const TRegion* masterRecord = faction.Regions.Fetch(mr, true);
            // Without a record the ratio counts as 1.0, which permits the wait here, whereas the
            // same default further down keeps a follower from attacking on its own.
            const double masterRatio = masterRecord ? masterRecord->AIValues().LocalRatio : 1.0;
            // Waiting pays only when recruits have some way to go: the farthest distance stays 0
            // when only adjacent children were mustered. The region must not be in the master's
            // favour and his leader must be able enough. The list is checked for being empty
            // before its first entry is read.
            if (m->GetPower() != gathered && farthest > 0 && masterRatio <= 1.0 &&
                strategicRating(*m) >= LeaderRating && !mustered.empty() &&
                !m->ShareParentGHQ(mustered.front())) {
                // The master waits where it stands until its recruits are
                // near, a turn at most.
                const int32_t wait = std::min(farthest, days);
                m->SetSpecOrder(WaitOrder, true, true);
                // A longer delay already set is kept. With recruits 9 away and 7 days per turn,
                // the wait is 7.
                m->SpecOrderDelay = std::max(m->SpecOrderDelay, wait);
            } else {
                ChooseMoveOrders(*m, er);
            }
            AILog({"_MSG_ - MASTER", m->GetAIDescription(), "will target (enemy)", e->UID,
                   e->GetName(), "Pow.:", m->GetPowerWithChildHQs(1), "vs.", pe, "mustered",
                   static_cast<int32_t>(mustered.size()), "other groups"});

            for (TGroup* sl : mustered) {
                const int32_t sr = sl->StartSubSpace;
                const TRegion* slaveRecord = faction.Regions.Fetch(sr, true);
                const double slaveRatio = slaveRecord ? slaveRecord->AIValues().LocalRatio : 1.0;
                // A paying path is never negative: the weight of a far
                // follower stops at 0.
                const int32_t weight = std::max(0, 100 - GetPathCost(*sl, er));
                AgendaDesc sd;
                TAIAgenda::InitDesc(sd);
                sd.OwnerUID = sl->UID;
                sd.BaseValue = SlaveBaseValue;
                sd.Lock = OperationLock;
                sd.Weight = weight;
                sd.StartTurn = sd.EndTurn = turn;
                // A follower intercepts by itself only with an able leader, the upper hand in its
                // own region and the same parent GHQ as the master. Otherwise its agenda points at
                // the master.
                if (strategicRating(*sl) >= LeaderRating && slaveRatio > 1.0 &&
                    sl->ShareParentGHQ(m)) {
                    sd.Goal = agIntercept;
                    sd.TargetRegion = er;
                    sd.TargetFactionUID = e->FactionUID;
                    sd.TargetUnitUID = unitUID(*e);
                    sd.Posture = 0;
                    AILog({"_MSG_ - SLAVE", sl->GetAIDescription(), "in region",
                           aireport::regionName(sr), "will seek target of Master ", m->GetName()});
                } else {
                    // A stack directly under a master that is a GHQ keeps its own identity and
                    // moves in step with it; the others get a merge agenda for the master.
                    const bool sync = m->IsGHQStack() && sl->GetParentGHQ() == m;
                    sd.Goal = sync ? agSynchronize : agMerge;
                    sd.TargetRegion = mr;
                    sd.TargetFactionUID = m->FactionUID;
                    sd.TargetUnitUID = unitUID(*m);
                    sd.Posture = 1;
                    if (sync)
                        AILog({"_MSG_ - SLAVE HQStack", sl->GetAIDescription(), "in region",
                               aireport::regionName(sr), "will synch with (GHQ)", m->GetName()});
                    else
                        AILog({"_MSG_ - SLAVE", sl->GetAIDescription(), "in region",
                               aireport::regionName(sr), "will target & merge (master)",
                               m->GetName()});
                }
                ChooseMoveOrders(*sl, er);
                if (const TAIAgenda* a = sl->Agendas.AddFromDesc(sd)) AILog({a->Describe()});
            }
        }
    } catch (const std::exception& e) {
        // The exception ends the whole loop, so the remaining targets of this theater are not
        // tried.
        AddToLog(
            {"TAIEngine.MakeSuperiorGroup", "Exception caught:", e.what(), "Theater", theater.UID},
            lsError, loPadFirst, MainChannel);
        ok = false;
    }
    LogPhaseEnd("Make Superior Group", started);
    return ok;
}

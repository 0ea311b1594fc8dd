// Work for the idle land stacks of a theater ("_GTU_"). Idle stacks that
// share a region merge; then each, drawn at random (the bigger the
// likelier), heads for the theater's HQ region, the "Gathering Region": it
// waits for a fleet that is coming for it, joins a strong stack near the
// Gathering Region, or marches there. The stacks already there go against
// an objective when the theater's balance allows it, and stacks left in a
// friendly foreign region go home.
//
// The merge compares only the pairs a merge changed. Merges in one region
// never change another region's pairs, and within a region the pair that
// a sweep over the whole list (from its end) finds first is the region's
// two last mergeable stacks. So each region keeps its mergeable stacks in
// list order, and the region whose last mergeable stack stands latest in
// the list merges next, as the sweep would. Of the two, the later stack
// absorbs the earlier.
#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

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

// A support-only stack stays where it is when the local ratio of its own region reaches this
// value, or when the Gathering Region's ratio is below SupportGatherRatio. With 1.0 at home and
// 1.8 at the Gathering Region it stays; with 1.0 and 2.0 it may gather.
constexpr double SupportStayRatio = 5.0;
constexpr double SupportGatherRatio = 2.0;
// Caps the draw weight, which is the unit count squared: 5 units weigh 25, 15 weigh 225, and from
// 16 units on (256) a stack weighs 255, so more size no longer raises its odds.
constexpr int32_t MaxBagWeight = 255;
constexpr int32_t CommandSearchRadius = 3;
constexpr double JoinRatio = 1.0;
constexpr int32_t ShortDistance = 5;
constexpr int32_t NearSearchRadius = 3;
constexpr int32_t NearAttempts = 3;
constexpr int32_t LongDistanceAttempts = 10;
constexpr double LongTripAutonomy = 1.5;
constexpr double ObjectiveLandRatio = 1.5;
constexpr int32_t GatherMaxLock = 200;
constexpr uint32_t CommandCriteria = pgcNoSimple | pgcPower | pgcPathToRegion;
constexpr uint32_t NearCriteria = pgcPower | pgcPathToRegion;

// A region without a record reads as 1.0, which passes the JoinRatio test but lies below both
// support thresholds.
double gtuLocalRatio(TFaction& faction, int32_t region) {
    const TRegion* r = faction.Regions.Find(region);
    return r ? r->AIValues().LocalRatio : 1.0;
}

// 100 less 10 a movement step, at least 1.
int32_t stepWeight(int32_t from, int32_t to) {
    // Three steps give 70; from ten steps on the floor of 1 holds, so a distant target still gets
    // a positive weight.
    const int64_t d = RegionDefs().GetDistance(from, to, true);
    return static_cast<int32_t>(std::max<int64_t>(1, 100 - 10 * d));
}

bool holdsElement(const TGroup& g) {
    return g.Count() > 0 && g.Get(0) && g.Get(0)->Count() > 0;
}

// A group of lone leaders led by a naval leader that cannot lead on land.
bool loneNavalLeader(const TGroup& g) {
    // A single unit that is not a lone leader makes this false. The verdict on leading rests on
    // the first element of the first unit, which holdsElement has shown to exist.
    if (!holdsElement(g) || g.GetLoneLeaderCount() != g.Count()) return false;
    const TSubUnit* e = g.Get(0)->Get(0);
    return e && e->IsNavalLeader() && !e->IsLandLeader();
}

// Both stacks of a pair must pass before they merge. MergeGathered asks the survivor again
// afterwards, because the units it took in may push its command penalty above 0.
bool mayMergeGathered(TGroup& g) {
    return holdsElement(g) && !loneNavalLeader(g) && g.GetCmdPenalty() <= 0;
}

// Switching on skips an order the stack cannot use. Switching off clears both orders without
// asking, so one that has become unusable does not linger.
void gtuSetMoveOrders(TGroup& g, bool on) {
    for (int32_t order : {20, 21})
        if (!on || g.CanUseSpecOrder(order)) g.SetSpecOrder(order, on, true);
}

}  // namespace

// Shrinks the list in place: survivors keep their relative order, and the pointers of absorbed
// stacks must be taken as gone. Entries must not be null, as both paths dereference them.
// GatherPlainMerge selects the full sweep, the other path works from lists of positions per
// region.
void TAIEngine::MergeGathered(std::vector<TGroup*>& list) {
    // The stack at `into` absorbs the one at `from`.
    const auto merge = [&](size_t into, size_t from) {
        // The slot is set to null and not erased, because `mergeable` and `ready` hold list
        // positions that must stay valid until the final erase. The plain sweep erases the slot
        // itself.
        TGroup* absorbed = list[from];
        list[into]->AddGroup(absorbed, true, false);
        list[from] = nullptr;
    };
    if (GatherPlainMerge) {
        // A merge ends both inner loops and the sweep starts again from the end, since the erase
        // has shifted positions and the survivor's penalty may have changed. Each merge shortens
        // the list by one, so the loop ends.
        for (bool merged = true; merged;) {
            merged = false;
            for (size_t a = list.size(); a-- > 0 && !merged;)
                for (size_t b = list.size(); b-- > 0 && !merged;) {
                    if (a == b || list[a]->StartSubSpace != list[b]->StartSubSpace ||
                        !mayMergeGathered(*list[a]) || !mayMergeGathered(*list[b]))
                        continue;
                    merge(a, b);
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(b));
                    merged = true;
                }
        }
        return;
    }
    // Per region its mergeable stacks by list position; the regions with
    // a pair, by the position of their last mergeable stack.
    std::unordered_map<int32_t, std::vector<size_t>> mergeable;
    // Positions go in rising order, so back() is the region's last mergeable stack. The steps
    // below depend on that order.
    for (size_t i = 0; i < list.size(); ++i)
        if (mayMergeGathered(*list[i])) mergeable[list[i]->StartSubSpace].push_back(i);
    std::set<std::pair<size_t, int32_t>> ready;
    for (const auto& [region, at] : mergeable)
        if (at.size() >= 2) ready.emplace(at.back(), region);
    while (!ready.empty()) {
        // With region A at positions 1, 4, 6 and region B at 2, 5, stack 6 absorbs 4 first and A
        // becomes 1, 6. A comes back with key 6, so 6 absorbs 1 before 5 absorbs 2, provided that
        // 6 may still merge.
        const auto [last, region] = *ready.rbegin();
        ready.erase(std::prev(ready.end()));
        std::vector<size_t>& at = mergeable[region];
        at.pop_back();
        merge(last, at.back());
        // The survivor keeps its place, after every other stack of the region.
        at.back() = last;
        // A survivor that may not merge again drops out and the region goes on without it: if 8 is
        // full after taking 6 from 1, 4, 6, 8, the next pair is 1 and 4, now keyed by 4.
        if (!mayMergeGathered(*list[at.back()])) at.pop_back();
        if (at.size() >= 2) ready.emplace(at.back(), region);
    }
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

// Sorts the free stacks into those outside the Gathering Region and those in it, merges and sends
// the first, then finds work for the second. Returns true when finished and also when there is
// nothing to do; false stands for a caught exception, and the orders given up to then remain.
bool TAIEngine::GatherUnits(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0 || !theater.IsLandArea() || !faction.IsHumanOrMajor())
        return true;
    const int64_t started = plat::perfCounter();
    AILog({" "});
    AILog({"Evaluating Gather Units (_GTU_)"});
    try {
        const int32_t hq = theater.HQRegion;
        if (hq < 0) return true;
        AILog({"_GTU_ Gathering Region", hq, aireport::regionName(hq), "in theater", theater.UID,
               theater.Name});
        const std::unordered_set<int32_t> core(theater.CoreRegions.begin(),
                                               theater.CoreRegions.end());
        const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        TRegion* hqRecord = faction.Regions.Fetch(hq, true);
        const double hqRatio = gtuLocalRatio(faction, hq);
        // The Gathering Region's commander, whose stack must be able to
        // command a gathered stack's nations.
        const TSubUnit* commander = hqRecord ? hqRecord->GetLeaderByAbi(0) : nullptr;
        const TGroup* commandStack = commander ? commander->GetGroup() : nullptr;
        std::vector<TGroup*> gather, present;
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !core.count(g->StartSubSpace) || g->GetKind() != 0 || !holdsElement(*g))
                continue;
            // The lock test stands before the IsFixed test, so a fixed stack with a lock of 1000
            // is passed over without the error line below.
            if (loneNavalLeader(*g) || g->Agendas.MaxLock() == 1000) continue;
            if (g->IsFixed(true, 0)) {
                AILog({"_GTU_", g->GetAIDescription(),
                       "Erroneous logic, the group is fixed but is not assigned to Static"});
                continue;
            }
            if (!g->Agendas.Empty()) continue;
            if (g->IsSupportOnly() &&
                (gtuLocalRatio(faction, g->StartSubSpace) >= SupportStayRatio ||
                 hqRatio < SupportGatherRatio))
                continue;
            if (HasLeaderAgent(faction.AIGuide.Agents, *g)) continue;
            // Without a commander in the Gathering Region there is no nation test, and stacks of
            // whatever nations may gather.
            if (commandStack && !commandStack->CanCommandAnyNation(g->GetUnitNations())) continue;
            // Stacks already in the Gathering Region neither merge nor enter the draw; they wait
            // for the objective and capital steps further down.
            if (g->StartSubSpace == hq) {
                present.push_back(g);
            } else {
                AILog({"_GTU_", g->GetAIDescription(), "has no agenda for now, trying to gather"});
                gather.push_back(g);
            }
        }
        AILog({"_GTU_ Starting merge", static_cast<int32_t>(gather.size()), "at start"});
        // With no stack to gather the run ends here, before the objective and capital steps for
        // the stacks in `present`.
        if (gather.empty()) {
            AILog({"End of AI Gather Units"});
            return true;
        }
        MergeGathered(gather);
        for (size_t i = gather.size(); i-- > 0;)
            if (TRegionCmns* t = GameSim ? GameSim->RegionCmns.get() : nullptr)
                t->Update(gather[i]->StartSubSpace, TRegionCmns::UpdGroups);
        AILog({"_GTU_ Finished merge", static_cast<int32_t>(gather.size()), "now"});

        TRandomBag bag;
        // Starts with the gathering stacks themselves, so that the searches do not offer one stack
        // on its way as the partner of another.
        std::unordered_set<int32_t> exclusion;
        for (TGroup* g : gather) {
            if (g->GetKind() == 2) continue;
            const int64_t n = g->Count();
            bag.Add(g->UID, static_cast<double>(std::min<int64_t>(MaxBagWeight, n * n)), false);
            exclusion.insert(g->UID);
        }
        const bool extend = Settings().AIExtendTime;
        const int32_t days = DaysPerTurn();
        const int32_t turn = GameSim ? GameSim->Turn : 0;
        // The count is shared by all stacks of the run and tested with <=, hence the less 1:
        // limits of 9, or 12 with AIExtendTime, let 10 or 13 tries through. A try that finds no
        // way counts too.
        const int32_t longLimit = LongDistanceAttempts - 1 + (extend ? 3 : 0);
        int32_t longTries = 0;
        // For each stack x stays -1 until a goal fits, and each later test asks for x < 0, so the
        // first fit wins. At peace the land goals are all barred and just the wait for a fleet can
        // succeed.
        while (bag.Count() > 0) {
            const int32_t uid = bag.Draw(true, true);
            TGroup* g = faction.GetGroupByUID(uid);
            if (!g) continue;
            const bool support = g->IsSupportOnly();
            int32_t x = -1;
            TGroup* partner = nullptr;
            bool fleet = false;
            if (!support) gtuSetMoveOrders(*g, true);
            // The naval strength committed to the call must exceed half the stack's transport
            // weight: for a weight of 100, 51 is enough and 50 is not.
            if (g->CallingFleet &&
                g->GetTransportWeight() / 2 < GetCommittedStrength(faction, g->StartSubSpace, true,
                                                                   true, 2, 2, {agNavalCalling})) {
                x = g->StartSubSpace;
                fleet = true;
                AILog({"_GTU_", g->GetName(),
                       "A transport fleet is heading toward the group, setting it to Wait for "
                       "load"});
            }
            if (!IsAtPeace && x < 0 && g->IsSimpleStack()) {
                // One pick is tried here. If the local ratio of its region is below JoinRatio the
                // search is not repeated, and the stack goes on to the next kind of goal.
                TGroup* c = PickGroup(faction, nullptr, hq, CommandSearchRadius + (extend ? 2 : 0),
                                      0, GatherMaxLock, {agAllGoal}, CommandCriteria, &exclusion);
                if (c && gtuLocalRatio(faction, c->StartSubSpace) >= JoinRatio) {
                    partner = c;
                    x = c->StartSubSpace;
                    AILog({"_GTU_", g->GetName(), "seeking", c->GetAIDescription()});
                }
            }
            if (!IsAtPeace && x < 0 &&
                RegionDefs().GetDistance(g->StartSubSpace, hq, true) <= ShortDistance &&
                (support || GetPathCost(*g, hq) < ImpassablePathCost)) {
                x = hq;
                AILog({"_GTU_", g->GetName(), "gathering toward primary region (short distance)"});
            }
            // A support-only stack takes the first pick. Others need a path cost within their
            // supply: with an autonomy of 2 and 7 days a turn, at most 14. A pick too far away
            // joins the exclusion set, so the next attempt finds another; the set also serves the
            // stacks drawn later.
            for (int32_t attempt = 0; !IsAtPeace && x < 0 && attempt < NearAttempts; ++attempt) {
                TGroup* c = PickGroup(faction, nullptr, hq, NearSearchRadius, 0, GatherMaxLock,
                                      {agAllGoal}, NearCriteria, &exclusion);
                if (!c) break;
                if (support ||
                    GetPathCost(*g, c->StartSubSpace) <= g->GetSupplyAutonomy(0) * days) {
                    partner = c;
                    x = c->StartSubSpace;
                    AILog({"_GTU_", g->GetName(), "gathering toward a group near primary region",
                           c->GetAIDescription()});
                } else {
                    exclusion.insert(c->UID);
                }
            }
            if (!IsAtPeace && x < 0 && longTries <= longLimit) {
                ++longTries;
                const bool blocked =
                    !support && GetPathCost(*g, hq, true, true, true) >= ImpassablePathCost;
                // The long march may use half as much again as the supply: with an autonomy of 2
                // the trip must take less than 3 turns, so at 7 days a turn a cost of 20 passes
                // and 21 fails.
                if (!blocked && static_cast<double>(GetPathCost(*g, hq)) / days <
                                    LongTripAutonomy * g->GetSupplyAutonomy(0)) {
                    x = hq;
                    AILog(
                        {"_GTU_", g->GetName(), "gathering toward primary region (long distance)"});
                }
            }
            if (x < 0) {
                AILog({"_GTU_", g->GetAIDescription(),
                       "no gathering goal found, will be iddle this turn."});
                // Takes back the orders switched on at the start of the round, so that a stack
                // without a goal does not keep them.
                gtuSetMoveOrders(*g, false);
                continue;
            }
            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = g->UID;
            d.StartTurn = d.EndTurn = turn;
            if (fleet) {
                // The stack waits where it stands for the fleet coming.
                d.Goal = agWaitForEmbarkment;
                d.BaseValue = 50;
                d.TargetRegion = x;
                d.Weight = 100;
                d.Lock = 50;
                d.EndTurn = SaturatingAdd(turn, 3);
                if (const TAIAgenda* a = g->Agendas.AddFromDesc(d))
                    AILog({"_GTU_", "Wait for Load", a->Describe()});
            } else if (partner) {
                const std::string where = aireport::regionName(partner->StartSubSpace);
                // A support-only stack is absorbed at once, wherever it stands, while the others
                // get an agenda to march to the partner.
                if (support) {
                    // The line names the stack as it was; an emptied stack
                    // goes, one left with another nation's units stays.
                    AILog({"_GTU_", "SUPPORT", g->GetAIDescription(), "Seek Strong Group",
                           partner->UID, partner->GetName(), "in region:", where});
                    partner->AddGroup(g, true, false);
                    continue;
                }
                d.Goal = g->IsGHQStack() ? agGatherToGHQ : agMerge;
                d.BaseValue = 10;
                d.TargetRegion = partner->StartSubSpace;
                d.Lock = 25;
                d.Weight = stepWeight(g->StartSubSpace, partner->StartSubSpace);
                d.TargetFactionUID = partner->FactionUID;
                if (const TUnit* u = partner->PickAnyUnit()) d.TargetUnitUID = u->UID;
                if (const TAIAgenda* a = g->Agendas.AddFromDesc(d))
                    AILog({"_GTU_", a->Describe(), "Seek Strong Group", partner->UID,
                           partner->GetName(), "in region:", where});
            } else {
                TRegion* target = faction.Regions.Fetch(x, true);
                // The immediate redeployment needs a group in the target region. Without one, a
                // support-only stack falls through and gets an agenda like the others.
                if (support && target && target->PickRandomGroup(0)) {
                    StratRedeployTo(*g, x);
                    AILog({"_GTU_", "SUPPORT", g->GetAIDescription(), "Gather to region:", x,
                           aireport::regionName(x)});
                    continue;
                }
                const TFaction* owner = table ? table->GetOwner(x) : nullptr;
                d.Goal = owner != &faction ? agAttack : agGatherToGHQ;
                d.BaseValue = 10;
                d.TargetRegion = x;
                d.Lock = 25;
                d.Weight = stepWeight(g->StartSubSpace, x);
                if (const TAIAgenda* a = g->Agendas.AddFromDesc(d))
                    AILog(
                        {"_GTU_", a->Describe(), "Gather to region:", x, aireport::regionName(x)});
            }
        }

        // The stacks of the Gathering Region against an objective.
        if (theater.LandRatio >= ObjectiveLandRatio) {
            const int32_t objective = faction.PickObjectiveRegion(theater, false, false, true);
            if (objective >= 0) {
                const TRegion* o = faction.Regions.Find(objective);
                const TFaction* owner = table ? table->GetOwner(objective) : nullptr;
                // Walks backwards because stacks sent off are erased, which shifts just the
                // entries already visited. Those without power and the support-only ones remain
                // for the capital step.
                for (size_t i = present.size(); i-- > 0;) {
                    TGroup* g = present[i];
                    if (g->GetPower() <= 0 || g->IsSupportOnly()) continue;
                    present.erase(present.begin() + static_cast<std::ptrdiff_t>(i));
                    AgendaDesc d;
                    TAIAgenda::InitDesc(d);
                    d.OwnerUID = g->UID;
                    d.Goal = owner != &faction ? agAttack : agGatherToGHQ;
                    d.BaseValue = o ? o->AIValues().AISelfVal : 0;
                    d.TargetRegion = objective;
                    d.Weight = stepWeight(g->StartSubSpace, objective);
                    d.Lock = 50;
                    d.StartTurn = turn;
                    d.EndTurn = SaturatingAdd(turn, 3);
                    if (const TAIAgenda* a = g->Agendas.AddFromDesc(d))
                        AILog({"_GTU_", a->Describe(), "Going against objective:", objective,
                               aireport::regionName(objective)});
                }
            }
        }
        // Stacks left in a friendly foreign region go home.
        TRegion* capital = faction.GetCapital(true, true);
        for (size_t i = present.size(); i-- > 0;) {
            TGroup* g = present[i];
            const TRegion* here = faction.Regions.Find(g->StartSubSpace);
            if (!here || !here->IsHeldByFriend()) continue;
            // A support-only stack at a local ratio of 6 scores 100, a fighting stack there 50,
            // and a fighting stack at ratio 3 scores 0 and stays. A missing capital takes off more
            // than both grounds can add.
            int32_t score = g->GetPower() == 0 || g->IsSupportOnly() ? 50 : 0;
            if (gtuLocalRatio(faction, g->StartSubSpace) >= SupportStayRatio) score += 50;
            if (!capital) score -= 200;
            if (score <= 0 || !capital) continue;
            AILog({"_GTU_", g->UID, g->GetName(), "moving back to own capital"});
            StratRedeployTo(*g, capital->UID);
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.GatherUnits", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    AILog({"Ended AI Gather Units", ElapsedMs(started), "ms"});
    return true;
}

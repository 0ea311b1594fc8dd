// Leaders of the computer player. CheckLeaders ("_CLD_") takes the leaders
// a theater's stacks can do without out of them, each into a group of its
// own, and finds each a stack that needs a commander: nearby first, then
// among the theater's strongest, then in an adjacent theater short of
// leaders; the leaders nobody needs join the strongest friend where they
// stand or go to the capital. CollectLeaders ("_COD_", run by ApplyAgenda)
// gathers idle lone leaders at their theater's gathering point, where the
// next turn's assignment finds them.
//
// The moves are immediate. A walk that moves or merges groups keeps group
// UIDs and looks each up again when its turn comes.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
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
namespace leaders {

// The three tries of the find phase, the last farther with "AIExtendTime".
constexpr int32_t NearSteps = 4, MidSteps = 8, FarSteps = 12, FarStepsExtended = 14;
// Groups whose agendas are locked this high keep their leaders.
constexpr int32_t SplitLockLimit = 200;
// Theater-wide targets: the affinity they need (above), and the command a
// led target must already use.
constexpr int32_t TheaterWideAffinity = 34;
constexpr int32_t TheaterWideCmdUsed = 4;
// Adjacent theaters with at most this many land core regions take none.
constexpr int32_t SmallTheater = 3;
// Leaders an adjacent theater's HQ region takes per call by the fall-back.
constexpr int32_t HQRegionQuota = 2;
// CollectLeaders leaves groups whose agendas are locked this high.
constexpr int32_t CollectLockLimit = 50;

// Returns UIDs, not pointers, because the callers detach, merge and move groups while they walk
// the list. The snapshot is taken once, so groups created during the walk are not visited by it,
// and a UID whose group has gone is skipped when GetGroupByUID gives null.
std::vector<int32_t> groupUIDsFromLast(const TFaction& faction) {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(faction.GroupCount()));
    for (int32_t i = faction.GroupCount() - 1; i >= 0; --i)
        if (const TGroup* g = faction.GetGroup(i)) out.push_back(g->UID);
    return out;
}

// The kind of groups the leader group's commander leads: 0 land, else 2.
int32_t leaderKind(TGroup& group) {
    // A group without a leader also yields 2, so callers check for a leader themselves where that
    // matters.
    const TSubUnit* leader = group.GetLeader();
    return leader && leader->IsLeaderForKind(0) ? 0 : 2;
}

// The leader of the group's first unit (the lone leader of a leader group).
TSubUnit* firstLeader(const TGroup& group) {
    // Null when the group has no units or its first unit is empty; GetLeaderAffinity turns that
    // into a score of 0.
    const TUnit* u = group.Get(0);
    return u && u->Count() > 0 ? u->Get(0) : nullptr;
}

std::string firstUnitName(const TGroup& group) {
    const TUnit* u = group.Get(0);
    return u ? u->GetName() : std::string();
}

// Half the faction's maximum stack command penalty reached.
bool atHalfMaxPenalty(TFaction& faction, TGroup& group) {
    // Doubling the penalty avoids losing a half to integer division, and the 64-bit product cannot
    // overflow. With a maximum of 50, a penalty of 25 counts (50 >= 50) and 24 does not (48). A
    // maximum of 0 counts as reached from a penalty of 0 on.
    return int64_t{group.GetStackCmdPenalty(false)} * 2 >= faction.GetMaxStackCmdPenalty();
}

void removeUID(std::vector<int32_t>& list, int32_t uid) {
    list.erase(std::remove(list.begin(), list.end(), uid), list.end());
}

bool listed(const std::vector<int32_t>& list, int32_t uid) {
    return std::find(list.begin(), list.end(), uid) != list.end();
}

}  // namespace leaders
}  // namespace

// Registers a group for the later phases. The list holds UIDs in the order found; CheckLeaders
// sorts it by leader value once the split phase is over, so the order of calls here matters only
// between leaders of equal value.
void TAIEngine::AddLeaderCandidate(TGroup& group) {
    for (int32_t order : {20, 21})
        if (group.CanUseSpecOrder(order)) group.SetSpecOrder(order, true, true);
    LeaderCandidates.push_back(group.UID);
}

// Scores how well the lone leader suits the target; higher is better and the result may be
// negative. Command in use speaks for the target, while free command, distance and the leader's
// higher rank speak against it. A rank-1 leader in the same region as a target with capacity 10, 6
// used, 4 free and nothing pending gets 48 - 48 + 30 = 30. If the target has no leader and neither
// nation test applies, that becomes 90.
int32_t TAIEngine::GetLeaderAffinity(TGroup& leader, TGroup& target) {
    TSubUnit* k = leaders::firstLeader(leader);
    if (!k || !k->IsLeaderForKind(target.GetKind())) return 0;
    const int32_t rank = k->GetLeaderRank();
    int64_t a = rank == 2 ? -20 : rank == 3 ? -40 : 0;
    // This case returns before distance, nation and command are looked at, so under this command
    // chain setting a far target scores the same 100 as a near one.
    if (Settings().rulCommandChain == 2 && rank >= 3 && target.HasFamily(11) &&
        target.GetLeaderCount(3, false) == 0)
        return 100;
    // The smaller of capacity and use is taken, so command used beyond the capacity earns nothing
    // more: capacity 5 with 8 used gives 40, not 64.
    a += int64_t{std::min(target.GetCmdCapacity(), target.GetCmdUsed())} * 8;
    // Pending command weighs twice as much as free command: 2 free and 1 pending make (2 + 2) *
    // -12 = -48.
    a += (int64_t{target.GetFreeCommand()} +
          RoundHalfEven(int64_t{target.PendingCommand} * 200, int64_t{100})) *
         -12;
    if (target.StartSubSpace == leader.StartSubSpace) a += 30;
    a += int64_t{RegionDefs().GetDistance(leader.StartSubSpace, target.StartSubSpace, true)} * -12;
    // The family percentage is applied only to a positive score. On a negative one a low
    // percentage would pull the score towards zero and so favour the worse match.
    if (a > 0) {
        const int32_t family = target.GetFamilyAffinity(*k);
        if (family != 100) {
            const int64_t raw = a;
            a = RoundHalfEven(a * family, int64_t{100});
            const TUnit* unit = k->GetUnit();
            AILog({"_CLD_ Leader Affinity", k->UID, unit ? unit->GetName() : std::string(),
                   "Raw Affinity for", target.UID, target.GetName(), Saturate32(raw),
                   "Family Affinity:", family, "Final Affinity:", Saturate32(a)});
        }
    }
    // A leader who can command none of the target's nations keeps a quarter of the score less 25:
    // 30 becomes 7 - 25 = -18. The multipliers below come after this step, so they push a negative
    // score further down.
    if (!leader.CanCommandAnyNation(target.GetUnitNations())) a = a / 4 - 25;
    if (target.HasForeignUnitNation(leader.GetUnitNations()))
        a *= 4;
    else if (!target.GetLeader())
        a = RoundHalfEven(a * 300, int64_t{100});
    // The sum is kept in 64 bits up to here, so the multiplications cannot wrap; an extreme score
    // is clamped to the 32-bit range instead.
    return Saturate32(a);
}

// True when an unactivated leader would join an activated stack and the stack's present commander
// does not prevail over him. A stack that has no commander counts as taken over. Past half the
// maximum command penalty the answer is false, so there the activation no longer stands in the way
// of a new leader.
bool TAIEngine::LeaderWouldDeactivate(TGroup& leader, TGroup& target) {
    const TUnit* unit = leader.GetLeaderUnit();
    if (!unit || unit->GetActivation() == 1 || !target.IsActivated()) return false;
    TFaction* faction = target.GetFaction();
    if (!faction || leaders::atHalfMaxPenalty(*faction, target)) return false;
    TSubUnit* theirs = target.GetLeader();
    TSubUnit* ours = leader.GetLeader();
    return !theirs || !ours || !theirs->LeaderIsPrevalent(ours, target.GetKind(), false);
}

// Merges at once when both groups share a region, otherwise goes through RedeployIntoGroup. On
// success the leader leaves LeaderCandidates, which is how the callers' walks over copies of that
// list know to pass him over.
void TAIEngine::JoinLeaderToGroup(TGroup& leader, TGroup& target, const std::string& text) {
    // Read before the merge, since the leader's group must not be relied on once AddGroup has
    // taken its units.
    const int32_t uid = leader.UID;
    if (target.StartSubSpace == leader.StartSubSpace) {
        AILog({text});
        TGroup* moved = &leader;
        target.AddGroup(moved, true, false);
        leaders::removeUID(LeaderCandidates, uid);
        return;
    }
    // A leader that cannot be relocated (already moved this turn) stays
    // listed for the later segments.
    if (!RedeployIntoGroup(leader, target).Moved) return;
    AILog({text, "Relocating"});
    leaders::removeUID(LeaderCandidates, uid);
}

// Runs its phases in a fixed order, each working on what the one before left in LeaderCandidates:
// split, sort, find, theater-wide, adjacent theaters, idle. Returns false only when an exception
// was caught; moves made before that are kept. A theater with no CoreFamily0Count has nothing to
// lead and returns true at once.
bool TAIEngine::CheckLeaders(TFaction& faction, TArea& theater) {
    if (theater.CoreFamily0Count == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering Checking Leaders (_CLD_)"});
    // Rewritten before each larger step, so the log entry written on an exception names the leader
    // or group in hand.
    std::string context;
    LeaderCandidates.clear();
    const TSettings& s = Settings();
    try {
        // --- Split phase: leaders the stacks can spare, each alone.
        const auto detach = [&](TGroup& g, TUnit& unit, const char* segment) -> TGroup* {
            // The new group takes the old one's region, posture, structure and trench state, so
            // the leader stands as he did before. It must exist before the unit is removed, or a
            // failed creation would leave the unit without a group.
            TGroup* made = faction.CreateGroup(g.StartSubSpace, -2, "_genName", g.Posture, 0);
            if (!made) return nullptr;
            made->SetInStructure(g.InStructure);
            made->SetTrench(g.Trench);
            std::unique_ptr<TUnit> held = g.RemoveUnit(&unit);
            // When the unit could not be taken out, the group just made is still empty and is
            // removed again. The null result makes the calling loop stop.
            if (!held) {
                TGroup* empty = made;
                faction.KillGroup(empty, false);
                return nullptr;
            }
            // Copied before AddUnit, because held is handed over there and may no longer be used
            // for the log line.
            const std::string name = held->GetName();
            made->AddUnit(held, 4);
            AddLeaderCandidate(*made);
            AILog({segment, name, "in", made->GetStartRegionName(), "has been detached from group",
                   g.UID, g.GetName()});
            return made;
        };
        for (int32_t uid : leaders::groupUIDsFromLast(faction)) {
            TGroup* g = faction.GetGroupByUID(uid);
            // Only land groups in the theater's core regions are split; fixed groups and those
            // with a high agenda lock are left whole.
            if (!g || !RegionDefs().IsLand(g->StartSubSpace) || g->GetKind() != 0 ||
                !theater.InCoreRegions(g->StartSubSpace) || g->IsFixed() ||
                g->Agendas.MaxLock() >= leaders::SplitLockLimit)
                continue;
            // A leader agent in the group keeps it from being split, except in a support-only
            // group.
            if (!g->IsSupportOnly() && HasLeaderAgent(faction.AIGuide.Agents, *g)) continue;
            // Groups in these profiles or family sets keep their last leader, but may give up
            // others.
            if (g->GetLeaderCount(-1, false) <= 1 &&
                (g->AreUnitsInProfileA() || g->AreUnitsInFamilySet()))
                continue;
            context = "_CLD_ Split Phase " + std::to_string(g->UID) + " " + g->GetName();
            // I: a stack of leaders alone sheds those fit to command.
            while (g->Count() > 1 && g->GetLeaderCount(-1, false) == g->Count()) {
                // The loop needs more than one unit, so the original group is never emptied and
                // its own UID stays in use for the last leader.
                TUnit* u = g->PickLeaderUnitByCommand(s.ldrCommandMaximaRank1, true, false, false,
                                                      -1, true);
                // Stopping here is needed for the loop to end: without a detached unit the group's
                // count stays the same and the same pick would be tried again.
                if (!u || !detach(*g, *u, "_CLD_ Leader (Split Segment I)")) break;
                g->Update(4);
                g->UpdateName();
            }
            // The group already has the form the later phases want, so it is listed as it is. The
            // remaining segments are skipped, as there is nothing left to split.
            if (g->Count() == 1 && g->Get(0)->IsLoneLeader()) {
                AddLeaderCandidate(*g);
                AILog({"_CLD_ Leader Split Segment I: lone leader )", g->UID, g->GetName(),
                       "selected"});
                continue;
            }
            // II: the commander of a small inactive stack with command to
            // spare, unless he is a rank-2 leader his region cannot spare.
            while (g->Count() > 1 && g->GetLeader() && g->GetLeaderRank() < 3 &&
                   !g->IsActivated() && g->IsSimpleStack() && g->GetFreeCommand() > 0) {
                // The commander is looked up afresh each round, because after one leaves another
                // leader of the stack may take his place and be tested in turn.
                TUnit* u = g->GetLeaderUnit();
                if (!u || !u->IsLoneLeader()) break;
                if (g->GetLeaderRank() == 2) {
                    // A rank-2 commander leaves only if the region counts at least two leaders;
                    // with one, or with no such region found, he stays.
                    const TRegion* here = faction.Regions.Find(g->StartSubSpace);
                    if (!here || here->CountLeaders(1, 0, true) < 2) break;
                }
                if (!detach(*g, *u, "_CLD_ Leader (Split Segment II)")) break;
                g->Update(4);
                g->UpdateName();
            }
            // III to V: spare lone leaders of ranks 3, 2 and 1.
            struct TSegment {
                // Tries caps how many leaders of the rank one group can lose. Threshold is the
                // command setting for that rank, of which half must be free.
                int32_t Rank, Tries, Threshold;
                const char* Text;
            };
            // Rank 1 gets four tries, the higher ranks one each, so a single call takes at most
            // one rank-3, one rank-2 and four rank-1 leaders from a group through these segments.
            const TSegment segments[] = {
                {3, 1, s.ldrCommandMaximaRank3, "_CLD_ Leader (Split Segment III)"},
                {2, 1, s.ldrCommandMaximaRank2, "_CLD_ Leader (Split Segment IV)"},
                {1, 4, s.ldrCommandMaximaRank1, "_CLD_ Leader (Split Segment V)"},
            };
            for (const TSegment& seg : segments) {
                for (int32_t t = 0; t < seg.Tries; ++t) {
                    if (g->Count() < 2) continue;
                    // An activated stack keeps its last leader of the rank; an inactive one may
                    // lose him too.
                    if (g->GetLeaderCount(seg.Rank, true) <= 1 && g->IsActivated()) continue;
                    // Integer halving rounds down: a setting of 9 asks for 4 free command, not 5.
                    if (g->GetFreeCommand() < seg.Threshold / 2) continue;
                    TUnit* u = g->PickLeaderUnit(seg.Rank, true, false, false, 0, false);
                    if (!u) break;
                    TGroup* made = detach(*g, *u, seg.Text);
                    if (!made) break;
                    // Command must be recalculated before the next try, which tests the free
                    // command again.
                    g->CalcCommands();
                    g->UpdateName();
                    if (seg.Rank == 1) made->UpdateName();
                }
            }
        }

        // --- The list: best leaders last; none relocated this turn.
        std::vector<TGroup*> sorted;
        // These pointers stay valid through the sort and the loop after it, as no group is merged
        // or removed until the find phase.
        for (int32_t uid : LeaderCandidates)
            if (TGroup* g = faction.GetGroupByUID(uid)) sorted.push_back(g);
        std::stable_sort(sorted.begin(), sorted.end(), CompareGroupsByLeaderValue);
        LeaderCandidates.clear();
        for (TGroup* g : sorted) LeaderCandidates.push_back(g->UID);
        // Walks the sorted copy, so taking UIDs out of LeaderCandidates does not disturb the
        // index.
        for (size_t i = sorted.size(); i-- > 0;) {
            TGroup* g = sorted[i];
            for (int32_t order : {21, 20})
                if (g->CanUseSpecOrder(order)) g->SetSpecOrder(order, true, true);
            const TUnit* u = g->GetLeaderUnit();
            if (u && u->AIMark != 0) leaders::removeUID(LeaderCandidates, g->UID);
        }

        // --- Find phase: the group nearby that suits each leader best.
        const int32_t tries[] = {leaders::NearSteps, leaders::MidSteps,
                                 s.AIExtendTime ? leaders::FarStepsExtended : leaders::FarSteps};
        // The groups within N steps of a region are read from the region
        // sets of this call, each made once; a (leader, group) affinity is
        // kept until a leader joins the group (its command changes). The
        // find phase moves or merges only lone-leader groups, which it
        // never takes, so the kept sets give the groups the plain search
        // gives, in its order.
        TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        // Keyed by region and step count, since the same region is searched at up to three
        // distances. Only region lists are kept; the groups standing in them are read anew on each
        // call.
        std::map<std::pair<int32_t, int32_t>, TIntList> rings;
        // Keyed by target first, then leader, so that one erase drops the scores of all leaders
        // for a target whose command has changed.
        std::unordered_map<int32_t, std::unordered_map<int32_t, int32_t>> affinities;
        std::vector<TGroup*> around;
        const auto groupsAround = [&](int32_t region, int32_t steps, int32_t kind) {
            // Falls back to the plain search when rescanning is asked for or there is no region
            // table to read from.
            if (RescanLeaderTargets || !commons) {
                faction.GetOwnGroupsAround(around, region, steps, kind);
                return;
            }
            // An empty list means not made yet. The centre region is added below if the search
            // left it out, so a finished list is never empty and is not built twice.
            TIntList& ring = rings[{region, steps}];
            if (ring.Count() == 0) {
                RegionDefs().GetRegionsList(region, ring, steps, true, nullptr);
                if (ring.IndexOf(region) < 0) ring.Add(region);
            }
            around.clear();
            for (int32_t i = 0; i < ring.Count(); ++i)
                if (const TRegionCmn* r = commons->Get(ring.Items(i)))
                    for (int32_t k = 0; k < r->Groups.Count(); ++k) {
                        TGroup* g = r->Groups.Get(k);
                        if (g->GetKind() == kind && g->GetFaction() == &faction)
                            around.push_back(g);
                    }
        };
        const auto affinity = [&](TGroup& l, TGroup& c) {
            if (RescanLeaderTargets) return GetLeaderAffinity(l, c);
            auto& kept = affinities[c.UID];
            auto it = kept.find(l.UID);
            if (it == kept.end()) it = kept.emplace(l.UID, GetLeaderAffinity(l, c)).first;
            return it->second;
        };
        // Leaders with activation 1 choose first, then those with 0. The second pass starts with
        // an empty rejected set, so groups turned down in the first are considered again.
        for (int32_t activation : {1, 0}) {
            std::unordered_set<int32_t> rejected;
            // The pass walks a copy because JoinLeaderToGroup shortens the list. Going from the
            // end gives the most valuable leaders first choice.
            const std::vector<int32_t> pass = LeaderCandidates;
            for (size_t i = pass.size(); i-- > 0;) {
                TGroup* l = faction.GetGroupByUID(pass[i]);
                const TUnit* lu = l ? l->GetLeaderUnit() : nullptr;
                if (!lu || lu->GetActivation() != activation ||
                    !leaders::listed(LeaderCandidates, l->UID))
                    continue;
                const int32_t kind = leaders::leaderKind(*l);
                for (int32_t steps : tries) {
                    context = "_CLD_ Find Phase " + std::to_string(steps) + " " +
                              std::to_string(l->UID) + " " + l->GetName();
                    groupsAround(l->StartSubSpace, steps, kind);
                    TGroup* best = nullptr;
                    int32_t bestAffinity = 0;
                    for (TGroup* c : around) {
                        // Targets need power of their own; groups made up of lone leaders and
                        // single support units are no use to a commander.
                        if (!c || c == l || rejected.count(c->UID) || c->GetPower() == 0 ||
                            c->IsLoneLeadersOnly() || (c->Count() == 1 && c->IsSupportOnly()))
                            continue;
                        // Beating the roll is only the entry test; among those that pass, the
                        // highest affinity wins. With 40 held as best, a 55 that passes its roll
                        // replaces it, and a later 50 is rejected. An equal score also replaces
                        // the earlier one. Rejected groups stay out for the other distances and
                        // leaders of this pass.
                        const int32_t a = affinity(*l, *c);
                        // A fresh roll for every candidate.
                        if (a < Dice(100) || (best && a < bestAffinity) ||
                            GetPathCost(*l, c->StartSubSpace) >= ImpassablePathCost ||
                            LeaderWouldDeactivate(*l, *c)) {
                            rejected.insert(c->UID);
                            continue;
                        }
                        best = c;
                        bestAffinity = a;
                    }
                    // Nobody suited him at this distance, so the next wider one is tried.
                    if (!best) continue;
                    context = "_CLD_ Find Phase, Max Dist =" + std::to_string(steps) + ", " +
                              std::to_string(l->UID) + " " + l->GetName() + " " +
                              std::to_string(l->StartSubSpace) + " " +
                              aireport::regionName(l->StartSubSpace) + " toward " +
                              best->GetAIDescription();
                    // Done before the join, as the target's command is about to change. If the
                    // relocation then fails, the only cost is scoring the group again.
                    affinities.erase(best->UID);
                    JoinLeaderToGroup(*l, *best, context);
                    // One attempt per leader: if he could not be moved, he is left to the
                    // theater-wide segment instead of searching farther here.
                    break;
                }
            }
        }

        // --- Theater-wide: the theater's strongest groups that lack a
        // leader of this one's worth.
        if (!LeaderCandidates.empty()) {
            // (power, group): only lone-leader groups, never listed here,
            // are merged away while the segment runs.
            std::vector<std::pair<int32_t, TGroup*>> targets;
            for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
                TGroup* q = faction.GetGroup(i);
                // Groups that already have command pending are left out, so a leader on his way is
                // not doubled.
                if (!q || q->IsFixed() || q->PendingCommand >= 1 ||
                    !theater.Contains(q->StartSubSpace) || q->IsLoneLeadersOnly())
                    continue;
                targets.emplace_back(q->GetPower(), q);
            }
            // Strongest first; groups of equal power keep the order in which they were collected.
            // Power is read once, before the sort, and not refreshed as leaders join.
            std::stable_sort(targets.begin(), targets.end(),
                             [](const auto& a, const auto& b) { return a.first > b.first; });
            if (!targets.empty()) {
                const std::vector<int32_t> walk = LeaderCandidates;
                for (size_t i = walk.size(); i-- > 0;) {
                    if (i == 0)
                        AILog({"_CLD_ (Theater-Wide Search Segment)",
                               static_cast<int32_t>(LeaderCandidates.size()), "leaders to check"});
                    TGroup* l = faction.GetGroupByUID(walk[i]);
                    // The walk is over a copy, so a leader placed or merged away meanwhile must be
                    // passed over.
                    if (!l || !leaders::listed(LeaderCandidates, l->UID)) continue;
                    const int32_t kind = leaders::leaderKind(*l);
                    const int32_t rank = l->GetLeaderRank();
                    for (const auto& [power, q] : targets) {
                        if (q->GetKind() != kind) continue;
                        // Stacks without combat units are not protected from deactivation here.
                        if (LeaderWouldDeactivate(*l, *q) &&
                            !leaders::atHalfMaxPenalty(faction, *q) &&
                            q->GetCombatUnitCount(false) > 0)
                            continue;
                        // A stack with no free command qualifies at once. One with command to
                        // spare qualifies only if this leader outranks its commander and it uses
                        // enough already: rank 3 over rank 2 with 5 used passes, with 3 used it
                        // does not.
                        if (q->GetFreeCommand() > 0 &&
                            !(q->GetLeader() && q->GetLeaderRank() < rank &&
                              q->GetCmdUsed() >= leaders::TheaterWideCmdUsed))
                            continue;
                        // Scored afresh, not from the kept affinities, since an earlier leader in
                        // this walk may have changed the target's command. The limit is exclusive:
                        // 34 fails, 35 passes.
                        const int32_t a = GetLeaderAffinity(*l, *q);
                        if (a <= leaders::TheaterWideAffinity) continue;
                        context = "_CLD_ Find Phase, Theater-wide, " + std::to_string(l->UID) +
                                  " " + l->GetName() + " " + std::to_string(l->StartSubSpace) +
                                  " " + aireport::regionName(l->StartSubSpace) + " toward " +
                                  std::to_string(q->UID) + " " + q->GetName() + " " +
                                  std::to_string(q->StartSubSpace) + " " +
                                  aireport::regionName(q->StartSubSpace) + " Affinity " +
                                  std::to_string(a);
                        JoinLeaderToGroup(*l, *q, context);
                        break;
                    }
                }
            }
        }

        // --- Pan-theater: adjacent theaters short of leaders.
        if (!LeaderCandidates.empty() && theater.AdjTheaters.Count() > 0) {
            AILog({"_CLD_ (Pan-Theater Redeploy Segment)",
                   static_cast<int32_t>(LeaderCandidates.size()), "leaders to check"});
            std::vector<std::pair<int32_t, int32_t>> worth;  // (theater UID, value)
            for (int32_t k = 0; k < theater.AdjTheaters.Count(); ++k) {
                TArea* t = faction.AITheaters.FindByUID(theater.AdjTheaters.Items(k));
                if (!t) continue;
                // Both fields live on the theater and outlast the call, so they are reset here;
                // otherwise an earlier call's targets and used-up quota would carry over.
                t->LeaderTargetGroups.Clear();
                t->LeaderRedeployCount = 0;
                // The value is land power per core region, with the divisor held at 4 or more so
                // that a small theater is not overrated: power 90 over 2 counts 90 / 4 = 22.5,
                // rounded half to even to 22.
                if (t->CountLandRegions(true) > leaders::SmallTheater)
                    worth.emplace_back(t->UID,
                                       RoundHalfEven(static_cast<double>(t->OwnPowLandCoreNow) /
                                                     std::max(4, t->CoreFamily0Count)));
            }
            int32_t top = 0;
            for (const auto& w : worth) top = std::max(top, w.second);
            TRandomBag bag;
            // Values are scaled so that the best theater gets 100: values of 40 and 10 enter as
            // 100 and 25. If no theater has a value above 0, the bag stays empty and the loop
            // below does not run.
            for (const auto& [uid, value] : worth)
                if (top > 0) bag.Add(uid, RoundHalfEven(int64_t{value} * 100, int64_t{top}), false);
            // A leader who finds no destination stays at the front and draws again, so the loop
            // depends on draws using up the bag to come to an end.
            while (!LeaderCandidates.empty() && bag.Count() > 0) {
                // The front of the list holds the least valuable leader, so the best ones are the
                // last to be sent away.
                TGroup* l = faction.GetGroupByUID(LeaderCandidates.front());
                if (!l) {
                    LeaderCandidates.erase(LeaderCandidates.begin());
                    continue;
                }
                const int32_t kind = leaders::leaderKind(*l);
                context = "_CLD_ Checking for redeployment to another theater " +
                          std::to_string(l->UID) + " " + l->GetName();
                TArea* t = faction.AITheaters.FindByUID(bag.Draw(true, false));
                if (!t) continue;
                // Filled at the theater's first draw and reused by later leaders in this call.
                if (t->LeaderTargetGroups.Count() == 0) {
                    std::vector<TGroup*> strongest;
                    if (TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr)
                        table->GetMostPowOwnGroup(&strongest, 999, nullptr, true, kind, &faction,
                                                  *t);
                    for (TGroup* g : strongest) t->LeaderTargetGroups.Add(g->UID);
                }
                int32_t destination = -1;
                for (int32_t k = 0; k < t->LeaderTargetGroups.Count() && destination == -1; ++k) {
                    const TGroup* g = faction.GetGroupByUID(t->LeaderTargetGroups.Items(k));
                    const TRegion* there = g ? faction.Regions.Find(g->StartSubSpace) : nullptr;
                    // A region takes a leader while it counts fewer leaders than groups: 2 leaders
                    // for 3 groups leaves room, 3 for 3 does not.
                    if (there && there->CountLeaders(1, kind, true) < there->Groups.Count())
                        destination = there->UID;
                }
                // The HQ region is used only when no target region has room, and at most twice per
                // theater and call.
                if (destination == -1 && t->LeaderRedeployCount < leaders::HQRegionQuota &&
                    t->HQRegion != -1) {
                    destination = t->HQRegion;
                    ++t->LeaderRedeployCount;
                }
                // No destination, or the theater's own HQ region: the
                // leader stays listed for the next draw.
                if (destination == -1 || destination == theater.HQRegion) continue;
                StratRedeployTo(*l, destination);
                // Arrival is judged by where the group now stands; a leader who did not get there
                // remains listed.
                if (l->StartSubSpace != destination) continue;
                leaders::removeUID(LeaderCandidates, l->UID);
                if (const TRegion* r = faction.Regions.Find(destination); r && r->GetCityScape())
                    l->SetInStructure(1);
                AILog({"_CLD_ Leader", l->UID, leaders::firstUnitName(*l), "redeployed from",
                       l->GetStartRegionName(), "to theater", t->InternalName, " in region",
                       destination, aireport::regionName(destination)});
            }
        }

        // --- Idle leaders: the strongest friend where they stand, else
        // the capital.
        const std::vector<int32_t> idle = LeaderCandidates;
        TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        for (int32_t uid : idle) {
            TGroup* l = faction.GetGroupByUID(uid);
            if (!l) continue;
            context = "_CLD_ Idle Leader " + std::to_string(l->UID) + " " + l->GetName();
            const int32_t kind = leaders::leaderKind(*l);
            TGroup* q = nullptr;
            if (const TRegionCmn* here = table ? table->Get(l->StartSubSpace) : nullptr)
                for (int32_t k = 0; k < here->Groups.Count(); ++k) {
                    TGroup* g = here->Groups.Get(k);
                    // Friends include other factions here, so the strongest group found may be one
                    // the leader cannot join; he then goes on to the capital.
                    if (!g || g == l || g->GetKind() != kind || !faction.IsFriend(g->GetFaction()))
                        continue;
                    // The strict comparison keeps the first group found when two are equally
                    // strong.
                    if (!q || g->GetPower() > q->GetPower()) q = g;
                }
            // Another faction's stack takes none of the leader's units.
            if (q && q->FactionUID == faction.GetUID()) {
                AILog({"_CLD_ Idle Leader", l->UID, leaders::firstUnitName(*l), "in",
                       l->GetStartRegionName(), "merged into", q->UID, q->GetName()});
                // The leader's group must not be used after this merge, which is why the log line
                // comes first.
                q->AddGroup(l, true, false);
                continue;
            }
            TRegion* capital = faction.GetCapital(true, true);
            // Without a capital the leader simply stays where he is.
            if (!capital) continue;
            capital->PlaceGroup(l, true);
            AILog({"_CLD_ Idle Leader", l->UID, leaders::firstUnitName(*l), "in",
                   l->GetStartRegionName(), "moved to capital"});
        }
        LeaderCandidates.clear();
    } catch (const std::exception& e) {
        // The list is emptied on failure too, so no UIDs are left over for other users of the
        // member.
        LeaderCandidates.clear();
        AddToLog({"TAIEngine.CheckLeaders", "Exception caught:", "\n\r" + context, e.what()},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    AILog({"Ended Check Leaders", ElapsedMs(started), "ms"});
    return true;
}

// Sends groups made up entirely of lone leaders to one region per theater: the HQ region for land
// leaders, the naval gathering region for the rest, with the capital as the way out. Returns false
// only after a caught exception, and groups already moved stay moved.
bool TAIEngine::CollectLeaders(TFaction& faction) {
    const int64_t started = plat::perfCounter();
    AILog({"Entering Collect Leaders (_COD_)"});
    try {
        const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        for (int32_t uid : leaders::groupUIDsFromLast(faction)) {
            TGroup* g = faction.GetGroupByUID(uid);
            // The test for a leader also guards the IsLandLeader call below. Comparing lone
            // leaders with the unit count shuts out stacks that have troops in them.
            if (!g || !RegionDefs().IsLand(g->StartSubSpace) || g->GetKind() != 0 ||
                g->IsFixed(true, 0) || !g->GetLeader() || g->Count() == 0 ||
                g->GetLoneLeaderCount() != g->Count() ||
                g->Agendas.MaxLock() >= leaders::CollectLockLimit)
                continue;
            const TRegionDef* def = RegionDefs().At(g->StartSubSpace);
            const TArea* theater = def ? faction.AITheaters.FindByUID(def->GrandArea) : nullptr;
            if (!theater) continue;
            const TRegion* capital = faction.GetCapital(true, true);
            const TRegion* r = nullptr;
            if (g->GetLeader()->IsLandLeader()) {
                r = faction.Regions.Find(theater->HQRegion);
            } else {
                // A theater without a gathering point has no fleet docked
                // there either.
                r = faction.Regions.Find(theater->NavalGatheringRegion);
                if (!r || !r->HasDockedFleet()) r = capital;
            }
            if (r && table) {
                // A gathering point with as many leaders as combat units is full: with 3 units, 2
                // leaders leave room and 3 send the group to the capital. Without the region table
                // this test is skipped.
                const int32_t leadersThere = r->CountLeaders(1, -1, true);
                const int32_t combat =
                    table->GetOwnedUnitsNb(0, faction.GetUID(), false, 257, r->UID);
                if (leadersThere >= combat) r = capital;
            }
            // Tested after the switch to the capital, so it covers both a faction without one and
            // a group already standing there.
            if (!r || r->UID == g->StartSubSpace) continue;
            const int32_t destination = r->UID;
            StratRedeployTo(*g, destination);
            // Logged only once the group stands there.
            if (g->StartSubSpace != destination) continue;
            AILog({"Leader", g->UID, g->GetName(), "relocated to", destination,
                   aireport::regionName(destination)});
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.CollectLeaders", "Exception caught:", "\n\r" + std::string(e.what())},
                 lsError, loPadFirst, MainChannel);
        return false;
    }
    AILog({"Ended Collect Leaders", ElapsedMs(started), "ms"});
    return true;
}

// The chain of command of the faction's land stacks: armies (GHQ stacks)
// move as one and take in the stacks around them, HQ stacks are carved out
// of large armies, balanced and called back to their army, plain stacks
// near an army become its HQ stacks, and stacks whose command is overrun
// give a senior leader and a share of their units to a new stack.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "ai/UAIStackSupport.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gamedb/UAIAgentDef.h"
#include "gamedb/UModel.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

using namespace aistacks;

namespace {

// An army holding agendas locked this high is left where it is.
constexpr int32_t ArmyLockLimit = 50;
// A group of this many combat and support command points is worth a GHQ
// unit that has no army.
constexpr int32_t GHQCandidateCommand = 8;
// The least combat command points of an army that gives up an HQ stack.
constexpr int32_t ReformMinCombat = 4;
// Command points used above which an HQ stack is large; an army gives a
// unit from this many on.
constexpr int32_t LargeHQUsed = 8;
// A stack using fewer command points than this may join a small HQ stack.
constexpr int32_t JoinerMaxUsed = 16;
// The reach of the searches for stacks that fill a small HQ stack.
constexpr int32_t HQSearchSteps = 3;
// The least search radius of an army taking new HQ stacks.
constexpr int32_t DeclareMinRadius = 3;
// Merge agendas: lock and base values.
constexpr int32_t MergeLock = 50, MergeValue = 500, MergeValueHQ = 100;
// Concentration toward a distant army.
constexpr int32_t FlockLock = 100, FlockShare = 25;

// The command balance below 0: the stack commands more than it can.
bool overCommand(TGroup& g) {
    return g.GetCmdMargin() < 0;
}

// A unit without a leader taken from the stack, by ever plainer picks;
// none when every pick lands on a leader.
TUnit* plainUnit(TGroup& g) {
    // The next pick is tried when the last one found a unit with a leader. A pick that finds
    // nothing ends the chain at once, and the result is null.
    TByteSet any;
    TUnit* u = g.PickUnitByRole(any, 2048 | 1);
    if (u && u->HasLeader()) u = g.PickUnitByRole(any, 2048);
    if (u && u->HasLeader()) u = g.PickAnyUnit();
    return u && !u->HasLeader() ? u : nullptr;
}

// A leader unit of the rank from the stack for a stack being formed: never
// its commander, GHQ or HQ unit, land leaders only.
TUnit* leaderOfRank(TGroup& g, int32_t rank, bool weighted) {
    return g.PickLeaderUnit(rank, true, weighted, true, 0, true);
}

// A random unit of the sub-type, lone leaders and tagged units left out.
TUnit* unitOfSubType(TGroup& g, int32_t subType) {
    TByteSet set;
    set.set(static_cast<size_t>(subType));
    // There is one pick and no second try: if it lands on a tagged unit the result is null, even
    // when the stack holds other units of the sub-type.
    TUnit* u = g.PickUnitBySubType(set, true, subType);
    return u && !u->IsCommandTagged() ? u : nullptr;
}

// The group's best leader for a new HQ stack: among its led units that are
// not its GHQ unit, a leader of rank 2 or more whose model may head an HQ
// stack, of the highest rating sum (the later unit on ties).
TUnit* bestHQLeader(TGroup& g) {
    TUnit* best = nullptr;
    // Starts below 0 so that a leader whose ratings sum to 0 can still be chosen. With sums of 9,
    // 12 and 12 the third unit wins, because the test below accepts an equal sum.
    int32_t bestSum = -1;
    for (int32_t i = 0; i < g.Count(); ++i) {
        TUnit* u = g.Get(i);
        TSubUnit* l = u ? u->GetLeader() : nullptr;
        if (!l || u->IsGHQUnit() || l->GetLeaderRank() < 2) continue;
        const TModel* m = l->GetModel();
        if (!m || !m->CanBeHQStack) continue;
        const int32_t sum = l->Strategic() + l->Offensive() + l->Defensive();
        if (sum >= bestSum) {
            best = u;
            bestSum = sum;
        }
    }
    return best;
}

// Whether a unit of the group is led by a rank-3 leader able to lead land
// forces (lone leaders too).
bool hasTopLeader(const TGroup& g) {
    for (int32_t i = 0; i < g.Count(); ++i) {
        const TSubUnit* l = g.Get(i)->GetLeader();
        if (l && l->GetLeaderRank() == 3 && l->IsLeaderForKind(0)) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// Armies

bool TAIEngine::PoolToGHQStack(TFaction& faction, TArea& theater) {
    // Works in two passes over the same armies: first the HQ stacks standing with their army
    // return to it, then independent stacks of the region are added while command room lasts.
    // Without the command chain rule there is nothing to do and the result is true; false stands
    // for a caught exception.
    if (theater.OwnPowLandCore == 0 || Settings().rulCommandChain == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering PoolToGHQStack (_PGS_)"});
    // Names the step in progress, so that the error line in the handler can tell which pair of
    // stacks was being worked on.
    std::string at = "Init";
    try {
        std::vector<int32_t> armies;
        // The walk and the later passes go by UID and look each stack up again, because adding one
        // stack to another can remove it and leave a stored pointer dangling.
        for (int32_t uid : GroupUIDs(faction)) {
            TGroup* g = faction.GetGroupByUID(uid);
            if (!g || !InTheaterLand(theater, *g) || !g->IsGHQStack()) continue;
            if (g->Agendas.MaxLock() >= ArmyLockLimit || !CanMove(*g)) continue;
            g->SetSpecOrder(13, true, false);
            armies.push_back(uid);
        }
        for (int32_t uid : armies) {
            TGroup* army = faction.GetGroupByUID(uid);
            if (!army) continue;
            std::vector<TGroup*> near;
            army->GetChildHQStackListInRadius(army->StartSubSpace, near, true, 0);
            // The pointers are turned into UIDs before the first AddGroup, as absorbing one child
            // could make the others in `near` invalid.
            std::vector<int32_t> nearUIDs;
            for (TGroup* g : near) nearUIDs.push_back(g->UID);
            for (int32_t childUID : nearUIDs) {
                TGroup* child = faction.GetGroupByUID(childUID);
                if (!child || child == army) continue;
                // Built before the child is added, since its name may no longer be readable
                // afterwards.
                const std::string pair = std::to_string(army->UID) + " " + army->GetName() + ">" +
                                         std::to_string(child->UID) + " " + child->GetName();
                // A child that is itself an army is not absorbed; it is cut loose from this army
                // and remains a stack of its own.
                if (child->IsGHQStack()) {
                    at = "Detach same region " + pair;
                    child->DetachFromGHQ();
                } else {
                    at = "Add back same region " + pair;
                    army->AddGroup(child, true, false);
                }
            }
            AILog({"_PGS_", "Gathered this stack", army->GetAIDescription()});
        }
        // Comes after all armies have taken back their HQ stacks, so the overflow test here
        // already counts those units. The first pass has no such test: an HQ stack in the region
        // returns even if the army then overflows.
        for (int32_t uid : armies) {
            TGroup* army = faction.GetGroupByUID(uid);
            if (!army || army->IsCmdOverflow()) continue;
            const TRegion* record = faction.Regions.Fetch(army->StartSubSpace, false);
            if (!record) continue;
            // A copy of the UIDs, because each AddGroup below may change the region's own group
            // list while it is being walked.
            std::vector<int32_t> here;
            for (int32_t i = 0; i < record->Groups.Count(); ++i)
                if (const TGroup* g = record->Groups.Get(i)) here.push_back(g->UID);
            // The overflow test is repeated after each addition, so the army stops taking stacks
            // as soon as one has brought it past its command.
            for (auto it = here.rbegin(); it != here.rend() && !army->IsCmdOverflow(); ++it) {
                TGroup* g = faction.GetGroupByUID(*it);
                if (!g || g == army || g->GetKind() != 0 || g->Agendas.MaxLock() > 49) continue;
                if (!CanMove(*g) || !g->IsSimpleStack() || g->GetLeaderCount(3) > 0) continue;
                // Keeps senior leaders from piling up in one army: with four of rank 2 it passes
                // over a stack that brings another, with three it still accepts. For rank 1 the
                // refusal starts at six. A stack without leaders of the rank is not affected.
                if (army->GetLeaderCount(2) > 3 && g->GetLeaderCount(2) > 0) continue;
                if (army->GetLeaderCount(1) > 5 && g->GetLeaderCount(1) > 0) continue;
                AILog({"_PGS_", "Adding this stack", g->GetAIDescription()});
                at = "Add independant " + At(*g) + ">" + At(*army);
                army->AddGroup(g, true, false);
                AILog({"_PGS_", "GHQ Stack after add:", army->GetAIDescription()});
            }
        }
        AILog({"Ended PoolToGHQStack", ElapsedMs(started), "ms"});
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.PoolToGHQStack", "Exception caught:", at, e.what()}, lsError,
                 loPadFirst, MainChannel);
        AILog({"Ended PoolToGHQStack", ElapsedMs(started), "ms"});
        return false;
    }
}

bool TAIEngine::ManageGHQ(TFaction& faction, TArea& theater, bool redeploy) {
    // The first part forms armies and sends isolated ones toward their strongest distant HQ stack.
    // The second, run just when `redeploy` is set, brings GHQ units without an army to groups that
    // could use them.
    if (theater.OwnPowLandCore == 0 || Settings().rulCommandChain == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering ManageGHQ (_GHQ_)"});
    std::string at;
    try {
        // The GHQ names still free, as the stacks now hold them: the test
        // of a stack able to become an army reads them.
        faction.CalcAvailableGHQs();
        for (int32_t uid : GroupUIDs(faction)) {
            TGroup* g = faction.GetGroupByUID(uid);
            if (!g || !InTheaterLand(theater, *g) || g->Agendas.MaxLock() >= ArmyLockLimit ||
                !CanMove(*g))
                continue;
            at = At(*g);
            // A stack formed into an army here goes straight on to the isolation test below in the
            // same round.
            if (g->IsSimpleStack() && g->CanCreateGHQ(false) && g->CreateGHQStack(-1, false))
                AILog({"_GHQ_", g->UID, g->GetName(), "has been formed up into an army"});
            if (!g->IsGHQStack() || g->IsBesieged()) continue;
            std::vector<int32_t> distant;
            int64_t far = 0;
            // Collects the children in other regions that are able to move and adds up their
            // power. Children that cannot move neither count toward isolation nor serve as a
            // target.
            for (TGroup* child : g->GetChildHQs())
                if (child && child->StartSubSpace != g->StartSubSpace && CanMove(*child)) {
                    distant.push_back(child->UID);
                    far += child->GetPower();
                }
            // The army counts as isolated when its distant children together outweigh the power
            // given for it: against 100, a sum of 101 qualifies and 100 does not.
            if (far <= int64_t{g->GetPowerWithChildHQs(0)} * 100 / 100) continue;
            AILog({"_GHQ_", g->UID, g->GetName(), "is isolated."});
            TGroup* best = nullptr;
            for (int32_t childUID : distant) {
                TGroup* child = faction.GetGroupByUID(childUID);
                // A child must be stronger than the best so far before its path is looked at,
                // which saves path searches. Of equals the first reachable one stays: with powers
                // 40, 60, 60, all reachable, the second is chosen.
                if (!child || (best && child->GetPower() <= best->GetPower())) continue;
                if (GetPathCost(*g, child->StartSubSpace) < ImpassablePathCost) best = child;
            }
            if (!best) continue;
            AddGroupTargetAgenda(*g, *best, agMerge, MergeValue, MergeLock, -1);
            ChooseMoveOrders(*g, best->StartSubSpace);
            AILog({"_GHQ_ (Isolated GHQ)", g->UID, g->GetName(), "will seek", best->UID,
                   best->GetName(), best->StartSubSpace,
                   aireport::regionName(best->StartSubSpace)});
        }
        if (redeploy) {
            // The walk covers the groups present as it starts: a GHQ unit
            // split off below is a seeker already, never split again.
            std::vector<int32_t> seekers;
            for (int32_t uid : GroupUIDs(faction)) {
                TGroup* g = faction.GetGroupByUID(uid);
                // Unlike the first part, this walk has no theater test; it covers the land stacks
                // of the whole faction.
                if (!g || g->GetKind() != 0 || g->Agendas.MaxLock() > 49 || !CanMove(*g)) continue;
                if (!g->HasFamily(11) || g->IsBesieged()) continue;
                if (g->IsSimpleStack() && g->GetLeaderCount(3) > 0) continue;
                if (g->Count() == 1 && g->Get(0)->IsGHQUnit()) continue;
                at = At(*g);
                const std::string hereName = aireport::regionName(g->StartSubSpace);
                // A stack of one unit is a seeker as it stands. Larger ones first have to give up
                // a spare GHQ unit, which then seeks in a stack of its own.
                if (g->Count() == 1) {
                    seekers.push_back(uid);
                    AILog({"_GHQ_", g->UID, g->GetName(), "in", g->StartSubSpace, hereName,
                           "ready to seek another group"});
                    continue;
                }
                // Takes the first unit that holds a GHQ element without being the stack's own GHQ
                // unit, so an army keeps the headquarters it works with.
                TUnit* spare = nullptr;
                for (int32_t i = 0; i < g->Count() && !spare; ++i)
                    if (g->Get(i)->HasGHQSubUnit() && !g->Get(i)->IsGHQUnit()) spare = g->Get(i);
                if (!spare) continue;
                TGroup* made = NewStackBeside(faction, *g);
                if (!made) continue;
                // If the unit does not move, the new stack holds nothing and is folded back into
                // its source, so that no empty stack is left behind.
                if (!MoveUnit(*g, *made, spare)) {
                    TGroup* empty = made;
                    g->AddGroup(empty, true, false);
                    continue;
                }
                made->UpdateName();
                seekers.push_back(made->UID);
                AILog({"_GHQ_ (Splitting GHQ)", made->UID, made->GetName(), "created in",
                       made->StartSubSpace, hereName});
            }
            std::vector<int32_t> candidates;
            // Candidates are looked for when at least one seeker exists. They must not hold an
            // element of family 11, the one each seeker must have, so no stack can be on both
            // lists.
            if (!seekers.empty())
                for (int32_t uid : GroupUIDs(faction)) {
                    TGroup* g = faction.GetGroupByUID(uid);
                    if (!g || g->GetKind() != 0 || !CanMove(*g) || g->IsBesieged()) continue;
                    if (LocalRatio(faction, g->StartSubSpace) <= 0.5 || !hasTopLeader(*g)) continue;
                    TByteSet ghq;
                    ghq.set(11);
                    if (g->CountSubUnitsInFamilies(ghq) > 0) continue;
                    // Added in 64 bits so that the sum cannot wrap. Five combat and three support
                    // units make 8 and pass; five and two do not.
                    if (int64_t{g->GetCombatUnitCount(true)} + g->GetSupportUnitCount(true) <
                        GHQCandidateCommand)
                        continue;
                    candidates.push_back(uid);
                    AILog({"_GHQ_ (Finding 3* Candidates)", g->UID, g->GetName(), "added, in",
                           g->StartSubSpace, aireport::regionName(g->StartSubSpace)});
                }
            // Each round takes one seeker off the list whether it finds a target or not, so the
            // loop ends. Seekers are served from the back, and a candidate can receive just one of
            // them.
            while (!seekers.empty() && !candidates.empty()) {
                const int32_t seekerUID = seekers.back();
                seekers.pop_back();
                TGroup* seeker = faction.GetGroupByUID(seekerUID);
                if (!seeker) continue;
                at = At(*seeker);
                // An index equal to the list size means that nothing has been found yet. Until
                // then bestPower is not compared, so a first candidate with a power of 0 can still
                // be chosen.
                size_t bestAt = candidates.size();
                int32_t bestPower = 0;
                for (size_t i = 0; i < candidates.size(); ++i) {
                    TGroup* c = faction.GetGroupByUID(candidates[i]);
                    if (!c || (bestAt < candidates.size() && c->GetPower() <= bestPower)) continue;
                    if (!CanStratRedeploy(*seeker, c->StartSubSpace)) continue;
                    bestAt = i;
                    bestPower = c->GetPower();
                }
                if (bestAt == candidates.size()) {
                    AILog({"_GHQ_ (GHQ Redeployment", seeker->UID, seeker->GetName(),
                           "failed to redeploy"});
                    continue;
                }
                TGroup* target = faction.GetGroupByUID(candidates[bestAt]);
                // Logged before the move, because the seeker may no longer exist once its unit has
                // joined the target.
                AILog({"_GHQ_ (GHQ Redeployment", seeker->UID, seeker->GetName(), "redeploying to",
                       target->StartSubSpace, aireport::regionName(target->StartSubSpace)});
                RedeployIntoGroup(*seeker, *target);
                // The target now has its GHQ unit, so it leaves the list and the next seeker must
                // go elsewhere.
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(bestAt));
            }
        }
        AILog({"Ended ManageGHQ", ElapsedMs(started), "ms"});
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.ManageGHQ", "Exception caught:", at, e.what()}, lsError, loPadFirst,
                 MainChannel);
        AILog({"Ended ManageGHQ", ElapsedMs(started), "ms"});
        return false;
    }
}

// ---------------------------------------------------------------------------
// HQ stacks

namespace {

// Fills a new HQ stack N from its source army S, stage by stage; a stop
// ends the filling. `Moved` tells whether a random combat, artillery or
// supply pick moved a unit: then the army may give another HQ stack.
struct THQFiller {
    // The source has to keep at least one unit; the helpers below therefore check its count before
    // they pick. Both references must stay valid for the whole run.
    TGroup& S;
    TGroup& N;
    // Added to the new stack's own capacity in capTest. With a capacity of 10 and a bonus of 2, a
    // use of 12 goes on and 13 stops the filling.
    int32_t CapBonus = 0;
    bool Stopped = false;
    bool Moved = false;

    bool take(TUnit* u) {
        if (Stopped || S.Count() <= 1 || !u) return false;
        return MoveUnit(S, N, u);
    }
    // Sets Moved, which leader() does not do since it calls take() directly. An army that gave
    // leaders alone is therefore not asked for another HQ stack.
    void pick(TUnit* u) {
        if (take(u)) Moved = true;
    }
    void combat() {
        // The guard in take() would come too late here: the argument is evaluated first, so
        // without this test a unit would be picked even after a stop or from a stack of one.
        if (!Stopped && S.Count() > 1) pick(S.PickUnit(true, true));
    }
    void ofSubType(int32_t subType) {
        if (!Stopped && S.Count() > 1) pick(unitOfSubType(S, subType));
    }
    // Leaders are a remedy, moved just while the new stack commands more than it can. The pick may
    // yield none, and then the shortage stays for the tests that follow.
    void leader(int32_t rank) {
        if (!Stopped && S.Count() > 1 && overCommand(N)) take(leaderOfRank(S, rank, false));
    }
    void downToOne() {
        if (S.Count() <= 1) Stopped = true;
    }
    void capTest() {
        if (Stopped) return;
        // Capacity and use are counted anew before they are compared, because the moves since the
        // last count have changed both.
        N.CalcCommands();
        if (int64_t{N.GetCmdCapacity()} + CapBonus < N.GetCmdUsed()) Stopped = true;
    }
    // One leader of rank 2 may cover the shortage. If the stack is still over its command
    // afterwards, the filling ends here.
    void seniorLeader() {
        if (Stopped) return;
        leader(2);
        N.CalcCommands();
        if (overCommand(N)) Stopped = true;
        capTest();
    }
    // Units come in small batches with a command test between them, so the stack does not outgrow
    // its leaders by much. Over all stages at most six combat picks, three of sub-type 4 and two
    // of sub-type 5 are made, leaders aside.
    void run() {
        for (int32_t i = 0; i < 2 && !Stopped; ++i) {
            combat();
            ofSubType(4);
            ofSubType(5);
            downToOne();
            leader(1);
            capTest();
        }
        seniorLeader();
        if (!Stopped) {
            combat();
            ofSubType(4);
            downToOne();
            N.CalcCommands();
            leader(1);
            capTest();
        }
        seniorLeader();
        for (int32_t i = 0; i < 3 && !Stopped; ++i) {
            combat();
            capTest();
        }
        // Closes a remaining shortage with one leader of each rank, the lowest first. Each count
        // decides whether the next rank is needed at all.
        if (!Stopped)
            for (int32_t rank = 1; rank <= 3; ++rank) {
                N.CalcCommands();
                leader(rank);
            }
    }
};

}  // namespace

// Armies first give up new HQ stacks, then the HQ stacks are balanced or split, and finally those
// too far away are called back. Each step takes its own list of UIDs, so the later ones also see
// stacks created earlier in the call.
bool TAIEngine::ManageHQStacks(TFaction& faction, TArea& theater) {
    const TSettings& s = Settings();
    if (theater.OwnPowLandCore == 0 || s.rulCommandChain == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering ManageHQStacks (_MHS_)"});
    std::string at;
    try {
        // Step A: armies give new HQ stacks around their best leaders.
        std::vector<int32_t> sources;
        for (int32_t uid : GroupUIDs(faction)) {
            TGroup* g = faction.GetGroupByUID(uid);
            if (g && InTheaterLand(theater, *g) && CanMove(*g) && g->IsGHQStack() &&
                g->GetCombatUnitCount(true) >= ReformMinCombat && g->GetFreeChildHQSlots() > 0)
                sources.push_back(uid);
        }
        for (int32_t uid : sources) {
            bool moved = true;
            // Another HQ stack is tried as long as the last filling moved a unit that was not a
            // leader. Each new stack takes its leader out of the army, so the army shrinks every
            // round and the loop comes to an end.
            while (moved) {
                moved = false;
                // The quota is asked before each reform: a stack made past
                // it could not become an HQ stack.
                if (faction.GetFreeFormedCmd(true) <= 0) break;
                TGroup* src = faction.GetGroupByUID(uid);
                // The conditions of the first selection are asked again, because the previous
                // round has used up units and a slot.
                if (!src || src->GetCombatUnitCount(true) < ReformMinCombat || src->Count() <= 1 ||
                    src->GetFreeChildHQSlots() <= 0)
                    break;
                at = At(*src);
                TUnit* lead = bestHQLeader(*src);
                if (!lead) break;
                const TSubUnit* l = lead->GetLeader();
                AILog({"_MHS_ (Reform HQStack)", l->UID, l->GetName(), "will form a stack from",
                       src->UID, src->GetName()});
                TGroup* made = NewStackBeside(faction, *src);
                if (!made) break;
                if (!MoveUnit(*src, *made, lead)) {
                    TGroup* empty = made;
                    src->AddGroup(empty, true, false);
                    break;
                }
                // The orders are copied with updates held back and a single Update(4) follows. It
                // comes before CanCreateHQ, so that the test sees the stack in its finished state.
                made->UpdateSuspended = true;
                made->CopyOrdersFrom(*src);
                made->UpdateSuspended = false;
                made->Update(4);
                if (!made->CanCreateHQ(false)) {
                    AddToLog({"ManageHQStacks", "Erroneous Logic while forming HQStacks", made->UID,
                              made->GetName()},
                             lsError, loPadFirst, MainChannel);
                    // The leader goes back: no stack is left behind that
                    // is neither an HQ stack nor meant to be one.
                    src->AddGroup(made, true, false);
                    break;
                }
                made->CreateHQStack(src, false, false);
                // Recounts the children so that GetFreeChildHQSlots in the next round includes the
                // stack just attached.
                src->CalcChildHQs();
                made->UpdateSuspended = true;
                const TSubUnit* ghqLeader = src->GetGHQLeader();
                // The army leader's strategic rating and the setting form the bonus on the new
                // stack's capacity: a rating of 4 and a modifier of 1 allow 5 points more. Without
                // a leader the setting counts alone.
                THQFiller fill{*src, *made,
                               (ghqLeader ? ghqLeader->Strategic() : 0) + s.ldrGHQCommandModifier};
                fill.run();
                made->UpdateSuspended = false;
                made->Update(4);
                AILog({"_MHS_ (Reform HQStack)", made->GetAIDescription(), "formed"});
                moved = fill.Moved;
            }
        }

        // Step B: HQ stacks balanced, filled, called and split.
        std::vector<int32_t> walk = GroupUIDs(faction);
        std::reverse(walk.begin(), walk.end());
        for (int32_t uid : walk) {
            TGroup* H = faction.GetGroupByUID(uid);
            if (!H || !InTheaterLand(theater, *H) || !H->IsHQStack()) continue;
            // The link to the army is worked out again before it is read, since the changes of
            // step A may have left the stored one out of date. An HQ stack without an army is
            // skipped.
            H->CalcParentGHQ(true);
            TGroup* G = H->GetParentGHQ();
            if (!CanMove(*H) || !G) continue;
            at = At(*H);
            const int32_t hereUID = H->StartSubSpace;
            // Above 8 points used a stack can give units to smaller sister stacks. At 8 or fewer
            // it looks for units itself, trying its army, a plain stack, another HQ stack and at
            // last the army's own region.
            if (H->GetCmdUsed() > LargeHQUsed) {
                if (overCommand(*H) && H->Count() > 1) {
                    const TRegion* record = faction.Regions.Fetch(hereUID, false);
                    std::vector<int32_t> here;
                    for (int32_t i = 0; record && i < record->Groups.Count(); ++i)
                        if (const TGroup* g = record->Groups.Get(i)) here.push_back(g->UID);
                    // Each HQ stack of the same army in this region that uses fewer than 16 - 8 =
                    // 8 points may receive one unit, so one using 7 qualifies. The giver keeps its
                    // last unit.
                    for (int32_t otherUID : here) {
                        TGroup* o = faction.GetGroupByUID(otherUID);
                        if (!o || o == H || !o->IsHQStack() || o->GetParentGHQ() != G ||
                            o->GetCmdUsed() >= JoinerMaxUsed - LargeHQUsed || H->Count() <= 1)
                            continue;
                        TUnit* u = plainUnit(*H);
                        if (!u) continue;
                        const int32_t unitUID = u->UID;
                        const std::string unitName = u->GetName();
                        if (MoveUnit(*H, *o, u))
                            AILog({"_MHS_ (HQStack gives)", o->UID, o->GetName(), "received",
                                   unitUID, unitName, "from", H->UID, H->GetName()});
                    }
                }
            } else {
                // An army in the same region hands over one unit, provided it uses at least 8
                // points itself. The search for a stack to join goes on regardless.
                if (G->StartSubSpace == hereUID && G->GetCmdUsed() >= LargeHQUsed &&
                    G->Count() > 1) {
                    if (TUnit* u = plainUnit(*G)) {
                        const int32_t unitUID = u->UID;
                        const std::string unitName = u->GetName();
                        if (MoveUnit(*G, *H, u))
                            AILog({"_MHS_ (GHQStack gives)", H->UID, H->GetName(), "received",
                                   unitUID, unitName, "from", G->UID, G->GetName()});
                    }
                }
                // Every stack looked at goes into this set, which keeps the search from returning
                // it again, so the loop ends when no untried stack is left.
                std::unordered_set<int32_t> tried;
                TGroup* found = nullptr;
                while (TGroup* c =
                           PickGroup(faction, H, hereUID, HQSearchSteps, 0, MergeLock, TGoalSet{},
                                     pgcPathToRegion | pgcPower | pgcSimpleOnly, &tried)) {
                    tried.insert(c->UID);
                    if (c->Agendas.MaxLock() <= MergeLock && c->GetCmdUsed() < JoinerMaxUsed) {
                        found = c;
                        break;
                    }
                }
                if (found) {
                    // In the same region the stack is absorbed at once; from elsewhere it gets a
                    // merge agenda and marches. Either way the round ends here, without the split
                    // test below.
                    if (found->StartSubSpace == hereUID) {
                        AILog({"_MHS_", found->UID, found->GetName(), "has been transferred into",
                               H->UID, H->GetName(), hereUID, aireport::regionName(hereUID)});
                        H->AddGroup(found, true, false);
                    } else {
                        AddGroupTargetAgenda(*found, *H, agMerge, MergeValue, MergeLock, -1);
                        AILog({"_MHS_ (Call distant Indep Stack)", found->UID, found->GetName(),
                               "will reinforce", H->UID, H->GetName(), hereUID,
                               aireport::regionName(hereUID)});
                    }
                    continue;
                }
                // Emptied because the second search has other terms: HQ stacks are now admitted
                // and so are higher locks, so a stack turned down above may qualify here.
                tried.clear();
                while (TGroup* c = PickGroup(faction, H, hereUID, HQSearchSteps, 0, 200, TGoalSet{},
                                             pgcPathToRegion | pgcPower, &tried)) {
                    tried.insert(c->UID);
                    // Just a sister under the same army will do, one using fewer than 16 points.
                    // Here this stack makes the move and joins the other, the reverse of the
                    // search above.
                    if (c->IsHQStack() && c->GetParentGHQ() == G &&
                        c->GetCmdUsed() < JoinerMaxUsed) {
                        found = c;
                        break;
                    }
                }
                if (found) {
                    AddGroupTargetAgenda(*H, *found, agMerge, MergeValueHQ, MergeLock, -1);
                    AILog({"_MHS_ (Merge distant HQ Stack)", H->UID, H->GetName(),
                           "will reinforce HQ Stack", found->UID, found->GetName(),
                           found->StartSubSpace, aireport::regionName(found->StartSubSpace)});
                    continue;
                }
                // The last resort is to march back to the army, if it stands elsewhere and a path
                // exists. An unreachable army leaves the stack without a new agenda.
                if (G->StartSubSpace != hereUID &&
                    GetPathCost(*H, G->StartSubSpace) < ImpassablePathCost) {
                    AddGroupTargetAgenda(*H, *G, agMerge, MergeValueHQ, MergeLock, -1);
                    AILog({"_MHS_ (Merge distant GHQ Stack)", H->UID, H->GetName(),
                           "will reinforce GHQ Stack", G->UID, G->GetName(), G->StartSubSpace,
                           aireport::regionName(G->StartSubSpace)});
                }
            }
            // Splitting an HQ stack whose command is overrun.
            H->CalcCommands();
            if (!overCommand(*H) || H->Count() < 2 || H->Agendas.HasGoalIn(TGoalSet{agIntercept}))
                continue;
            TGroupSplitRequest request;
            InitSplitRequest(request);
            // Equal figures for taking and keeping, so that line units, artillery and supply are
            // shared evenly between the two stacks.
            request.LineTake = request.LineKeep = 1;
            request.ArtilleryTake = request.ArtilleryKeep = 1;
            request.SupplyTake = request.SupplyKeep = 1;
            TGroup* N = H->Split(request);
            if (!N) continue;
            N->UpdateSuspended = true;
            N->CalcCommands();
            H->CalcCommands();
            // Evens out what the split left: units go over while the old stack is still over its
            // command and the new one has fewer combat units. A failed move breaks off, as the
            // same condition would otherwise repeat without end.
            while (overCommand(*H) && H->Count() >= 2 &&
                   N->GetCombatUnitCount(true) < H->GetCombatUnitCount(true)) {
                if (!MoveUnit(*H, *N, H->PickUnit(true, false))) break;
                N->CalcCommands();
                H->CalcCommands();
            }
            // Offers one leader of rank 2, then one of rank 1, if the new stack is over its
            // command. The old stack must have at least the setting's amount of command free, so
            // that losing the leader does not put it in the same trouble.
            for (const auto& [rank, need] :
                 {std::pair{2, s.ldrCommandMaximaRank2}, std::pair{1, s.ldrCommandMaximaRank1}}) {
                N->CalcCommands();
                if (H->Count() > 1 && overCommand(*N) && H->GetFreeCommand() >= need)
                    MoveUnit(*H, *N, leaderOfRank(*H, rank, true));
            }
            if (H->IsHQStack() && H->CanUseSpecOrder(13)) H->SetSpecOrder(13, true, false);
            // Updates are switched on for the attachment and off again for copying the orders,
            // with one Update(4) at the end. A stack that cannot become an HQ stack skips this and
            // remains a plain one.
            if (N->CanCreateHQ(false)) {
                N->UpdateSuspended = false;
                N->CreateHQStack(G, false, false);
                G->CalcChildHQs();
                N->UpdateSuspended = true;
            }
            N->CopyOrdersFrom(*H);
            N->UpdateSuspended = false;
            N->Update(4);
            AILog({"_MHS_ (HQStack create new)", N->UID, N->GetName(), "created from", H->UID,
                   H->GetName()});
        }

        // Step C: HQ stacks drifted far from their army flock back.
        const int32_t days = DaysPerTurn();
        const TGoalSet busy{agResupply, agTransport, agRecover, agBreakSiege};
        for (int32_t uid : GroupUIDs(faction)) {
            TGroup* H = faction.GetGroupByUID(uid);
            if (!H || !InTheaterLand(theater, *H) || !CanMove(*H) || !H->IsHQStack()) continue;
            H->CalcParentGHQ(true);
            TGroup* G = H->GetParentGHQ();
            if (!G || G->StartSubSpace == H->StartSubSpace) continue;
            // A stack with a resupply, transport, recovery or siege-breaking goal of positive
            // value finishes that first.
            if (const TAIAgenda* a = H->Agendas.BestInGoals(busy); a && a->Value() > 0) continue;
            at = At(*H);
            const int32_t cost = GetPathCost(*H, G->StartSubSpace);
            const double ratio =
                (LocalRatio(faction, G->StartSubSpace) + LocalRatio(faction, H->StartSubSpace)) /
                2.0;
            // The distance tolerated grows with the mean local ratio and is at least one turn's
            // worth of days. With a mean of 6 and 7 days, 6 * 25 / 100 * 7 = 10.5 rounds to the
            // even 10, so a path cost of 11 calls the stack back. Up to a mean of 4 the limit
            // stays at 7.
            const int32_t T = std::max(
                days, static_cast<int32_t>(RoundHalfEven(ratio * FlockShare / 100.0 * days)));
            if (cost >= ImpassablePathCost || T >= cost) continue;
            AgendaDesc desc;
            TAIAgenda::InitDesc(desc);
            desc.OwnerUID = H->UID;
            desc.Goal = agConcentrate;
            desc.BaseValue = H->GetPower();
            desc.TargetRegion = G->StartSubSpace;
            // The farther the stack has drifted, the heavier the call: 4 steps give 40, and from
            // 10 steps on it is 100.
            desc.Weight = std::min(
                100, RegionDefs().GetDistance(H->StartSubSpace, G->StartSubSpace, true) * 10);
            desc.Lock = FlockLock;
            desc.StartTurn = GameSim ? GameSim->Turn : 0;
            desc.EndTurn = desc.StartTurn + 2;
            desc.TargetFactionUID = G->FactionUID;
            if (const TUnit* u = G->PickAnyUnit()) desc.TargetUnitUID = u->UID;
            const TAIAgenda* added = H->Agendas.AddFromDesc(desc);
            AILog({"_MHS_ (Flocking)", added ? added->Describe() : std::string(),
                   "concentrating toward", G->UID, G->GetName(),
                   "in region:", aireport::regionName(G->StartSubSpace)});
        }
        AILog({"Ended ManageHQStacks", ElapsedMs(started), "ms"});
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.ManageHQStacks", "Exception caught:", at, e.what()}, lsError,
                 loPadFirst, MainChannel);
        AILog({"Ended ManageHQStacks", ElapsedMs(started), "ms"});
        return false;
    }
}

bool TAIEngine::SynchHQStacks(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0 || Settings().rulCommandChain == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering SynchHQStacks (_SHS_)"});
    std::string at;
    try {
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            // Armies that stand still are left alone. For a moving one the order is set before
            // ApplySynchMove is called.
            if (!g || !InTheaterLand(theater, *g) || !g->IsGHQStack() || !g->IsMoving()) continue;
            at = At(*g);
            g->SetSpecOrder(13, true, false);
            g->ApplySynchMove();
        }
        AILog({"Ended SynchHQStacks", ElapsedMs(started), "ms"});
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.SynchHQStacks", "Exception caught:", at, e.what()}, lsError,
                 loPadFirst, MainChannel);
        AILog({"Ended SynchHQStacks", ElapsedMs(started), "ms"});
        return false;
    }
}

// ---------------------------------------------------------------------------
// New HQ stacks and large stacks

bool TAIEngine::DeclareNewHQStacks(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0 || Settings().rulCommandChain == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering DeclareNewHQStacks (_DNH_)"});
    std::string at;
    try {
        // Armies with free slots are drawn by weight, so the better placed tend to choose first
        // among the stacks. Each drawn army takes what it can before the next one is drawn.
        TRandomBag bag;
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !InTheaterLand(theater, *g) || !g->IsGHQStack() || !CanMove(*g)) continue;
            const int32_t free = g->GetFreeChildHQSlots();
            if (free <= 0) continue;
            const TSubUnit* l = g->GetGHQLeader();
            // The larger of the leader's strategic rating and the free slots: a rating of 3 with 5
            // slots weighs 5. As armies without slots are skipped, the weight is at least 1 even
            // without a leader.
            bag.Add(g->UID, std::max(l ? l->Strategic() : 0, free), false);
        }
        // Shared by all armies of the run. A stack turned down once is not offered to the next
        // army either, which loses nothing within this loop, as the tests below do not depend on
        // the army.
        std::unordered_set<int32_t> excluded;
        while (bag.Count() > 0) {
            TGroup* ghq = faction.GetGroupByUID(bag.Draw(true, true));
            if (!ghq) break;
            at = At(*ghq);
            // The searches of an army end once it has no HQ slot left:
            // attaching more would give it stacks it cannot command.
            while (ghq->GetFreeChildHQSlots() > 0) {
                // Searches at least 3 steps out, or as many as there are free slots, but not
                // beyond the army's own radius: 5 slots and a radius of 4 give 4, one slot and a
                // radius of 6 give 3. The reach can shrink as slots fill.
                const int32_t radius =
                    std::min(std::max(DeclareMinRadius, ghq->GetFreeChildHQSlots()),
                             ghq->GetGHQRadius(true));
                TGroup* c = PickGroup(faction, ghq, ghq->StartSubSpace, radius, 0, 200, TGoalSet{},
                                      pgcPathToRegion | pgcPower | pgcSimpleOnly, &excluded);
                if (!c) break;
                // Entered before the tests, so that a stack that fails them is not returned by the
                // next search. Otherwise the loop could go round on the same stack.
                excluded.insert(c->UID);
                if (!c->CanCreateHQ(true) || c->GetCombatUnitCount(false) <= 0) continue;
                AILog({"_DNH_", c->GetAIDescription(), "is attached to GHQ", ghq->UID,
                       ghq->GetName()});
                c->CreateHQStack(ghq, true, false);
                // The loop condition and the radius read the free slots, so the children must be
                // counted again after each attachment.
                ghq->CalcChildHQs();
            }
        }
        AILog({"Ended DeclareNewHQStacks", ElapsedMs(started), "ms"});
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.DeclareNewHQStacks", "Exception caught:", at, e.what()}, lsError,
                 loPadFirst, MainChannel);
        AILog({"Ended DeclareNewHQStacks", ElapsedMs(started), "ms"});
        return false;
    }
}

namespace {

// Moves stage by stage a share of a large stack S into the stack N formed
// around one of its senior leaders, until N's command is used up.
struct TLargeSplitter {
    TGroup& S;
    TGroup& N;
    // Ends the later stages of run() once the source is down to one unit or the new stack remains
    // over its command. pick() does not test it, so the callers in run() have to.
    bool Done = false;
    bool Moved = false;

    bool room() const { return S.Count() > 1; }
    // Reports through Moved whether a unit other than a leader went over; SplitLargeStacks repeats
    // its loop on that sign.
    void pick(TUnit* u) {
        if (room() && u && MoveUnit(S, N, u)) Moved = true;
    }
    void combat() {
        if (room()) pick(S.PickUnit(true, true));
    }
    void ofSubType(int32_t subType) {
        if (room()) pick(unitOfSubType(S, subType));
    }
    // Moves a leader when the new stack is over its command, and leaves Moved as it is. After Done
    // it does nothing, which makes the later calls in run() harmless.
    void loneLeader(int32_t rank) {
        if (room() && !Done && N.GetCmdMargin() < 0)
            MoveUnit(S, N, S.PickLeaderUnit(rank, true, false, false, 0, true));
    }
    void run() {
        // Two rounds of combat, sub-type 4 and sub-type 5 units, each closed by a leader of rank 1
        // if needed. The source's count is tested before the leader is picked, so its last unit
        // stays.
        for (int32_t i = 0; i < 2 && !Done; ++i) {
            combat();
            ofSubType(4);
            ofSubType(5);
            if (S.Count() == 1) {
                Done = true;
                break;
            }
            loneLeader(1);
            N.CalcCommands();
        }
        // A leader of rank 2 gets the chance to cover what the first rounds brought in. If the
        // command is still short after the recount, no more units follow.
        loneLeader(2);
        N.CalcCommands();
        if (N.GetCmdMargin() < 0) Done = true;
        if (!Done) {
            combat();
            ofSubType(4);
            if (S.Count() == 1) Done = true;
            N.CalcCommands();
            loneLeader(1);
            N.CalcCommands();
        }
        N.CalcCommands();
        loneLeader(2);
        N.CalcCommands();
        if (N.GetCmdMargin() < 0) Done = true;
        // Up to three more combat units, with the shortage they may cause left to the leaders of
        // the last stage. There is no command test between these picks.
        for (int32_t i = 0; i < 3 && !Done; ++i) {
            combat();
            N.CalcCommands();
        }
        for (int32_t rank = 1; rank <= 3; ++rank) loneLeader(rank);
    }
};

}  // namespace

bool TAIEngine::SplitLargeStacks(TFaction& faction, TArea& theater) {
    const TSettings& s = Settings();
    if (theater.OwnPowLandCore == 0 || s.rulCommandChain == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering SplitLargeStacks (_SLS_)"});
    std::string at;
    try {
        // The penalty from which a stack counts as large. This limit governs the selection; once
        // selected, a stack is split further until its penalty is 0 or another stop applies.
        const int32_t maxPenalty = faction.GetMaxStackCmdPenalty();
        // The stacks are noted by UID before the first split, so the walk over the faction's
        // groups is not disturbed by the new ones. Stacks split off here are not split again in
        // this call.
        std::vector<int32_t> large;
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !InTheaterLand(theater, *g) || !CanMove(*g)) continue;
            if (g->GetCmdPenalty() < maxPenalty ||
                g->GetCombatUnitCount(true) < s.ldrCommandMaximaRank2)
                continue;
            large.push_back(g->UID);
            AILog({"Adding stack", g->GetAIDescription()});
        }
        for (int32_t uid : large) {
            bool moved = true;
            while (moved) {
                moved = false;
                TGroup* S = faction.GetGroupByUID(uid);
                if (!S || S->Count() < 2 || S->GetCmdPenalty() == 0) break;
                at = At(*S);
                // A stack led by an agent stays whole while its hits are below the agent
                // definition's HighHits. At or above that figure it is treated like the others.
                if (const TAIAgent* agent = FindLeaderAgent(faction.AIGuide.Agents, *S)) {
                    const TAIAgentDef* def = agent->GetDefinition();
                    if (def && S->GetTotalHits(false) < def->HighHits) break;
                }
                // Two leaders are the minimum, so that one can head the new stack while another
                // stays with the old.
                if (S->GetLeaderCount() < 2) break;
                // A leader of rank 3 is preferred and one of rank 2 will do. With neither, the
                // stack is left as it is.
                TUnit* lead = S->PickLeaderUnit(3, true, true, true, 0, true);
                if (!lead) lead = S->PickLeaderUnit(2, true, true, true, 0, true);
                if (!lead) break;
                AILog({"Splitting stack", S->GetAIDescription(), "Leader", lead->UID,
                       lead->GetName()});
                AILog({"_SLS_ (Split LargeStack)", lead->UID, lead->GetName(),
                       "will form a stack from", S->UID, S->GetName()});
                TGroup* N = NewStackBeside(faction, *S);
                if (!N) break;
                if (!MoveUnit(*S, *N, lead)) {
                    S->AddGroup(N, true, false);
                    break;
                }
                // Updates are held back while the units go over, so the splitter counts the
                // command itself between its stages. The single Update(4) afterwards brings the
                // new stack up to date.
                N->UpdateSuspended = true;
                N->CopyOrdersFrom(*S);
                N->CalcCommands();
                TLargeSplitter split{*S, *N};
                split.run();
                N->UpdateSuspended = false;
                N->Update(4);
                AILog({"Ended splitting stack", S->GetAIDescription()});
                AILog({"_SLS_ ", N->GetAIDescription(), "formed"});
                // If just leaders went over, another round would hardly change the stack, so the
                // loop stops. Otherwise the penalty is tested again at the top.
                moved = split.Moved;
            }
        }
        AILog({"Ended SplitLargeStacks", ElapsedMs(started), "ms"});
        return true;
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.SplitLargeStacks", "Exception caught:", at, e.what()}, lsError,
                 loPadFirst, MainChannel);
        AILog({"Ended SplitLargeStacks", ElapsedMs(started), "ms"});
        return false;
    }
}

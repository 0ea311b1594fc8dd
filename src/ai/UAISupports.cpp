// Support reserves: stacks with more artillery or supply units than their
// size needs give the surplus to reserves ("_SSP_"), and later in the turn
// the reserves go to the stacks that need them most ("_RCA_" artillery,
// "_RCS_" supply). A reserve is a group with a goal-12 ("Reserve Arty") or
// goal-13 ("Reserve Supply") agenda; a reserve nobody takes is sent back
// toward the theater's HQ region (artillery also toward the capital) and
// loses its reserve agenda, so that none outlives the phase's call.
//
// A reserve that cannot be moved into its receiver is not served: it keeps
// its agenda, and the finalize step deals with it.
#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

// A stack can give up at most two artillery and two supply reserves in one call, since
// SplitSupports runs this many attempts for each kind.
constexpr int32_t ReserveAttempts = 2;
constexpr int32_t ReserveValue = 100;
// This value does two jobs: it is the lock a reserve agenda gets, and the lock from which
// SplitSupports leaves a group alone. Raising only one of the two uses would let a fresh reserve
// be split again by a later call.
constexpr int32_t ReserveLock = 50;
constexpr int32_t ReceivePasses = 6;
constexpr int32_t ReserveMaxLock = 100;
// The limit is inclusive: a supply reserve at exactly 20 percent counts as depleted, one at 21
// does not.
constexpr int32_t DepletedSupply = 20;
constexpr int32_t ResupplyDistance = 10;

TByteSet sspSubTypes(std::initializer_list<int32_t> list) {
    TByteSet set;
    for (int32_t st : list) set.set(static_cast<size_t>(st));
    return set;
}

// A unit of the sub-types, lone leaders left out: weighting 0 draws alike,
// 1 the strong the likelier, 2 the weak.
TUnit* sspPickOfSubTypes(TGroup& g, std::initializer_list<int32_t> list, int32_t weighting) {
    // The weighting is translated, not passed on: 1 becomes 4, 2 becomes 2 and anything else 1.
    // The bit 2048 goes along each time, so weighting 1 yields 2052.
    const int32_t flags = weighting == 1 ? 4 : weighting == 2 ? 2 : 1;
    return g.PickUnitByRole(sspSubTypes(list), 2048 | flags);
}

// A region without a record counts as 1.0. That sits on the border of the tests below:
// SplitSupports wants more than 1.0 and so skips it, while the receiving phases accept 1.0 as
// strong.
double sspLocalRatio(TFaction& faction, int32_t region) {
    const TRegion* r = faction.Regions.Find(region);
    return r ? r->AIValues().LocalRatio : 1.0;
}

// Each phase builds this set once and tests every group of the faction against it, so a change to
// the theater's core regions during the phase would not be noticed.
std::unordered_set<int32_t> sspCoreSet(const TArea& theater) {
    return {theater.CoreRegions.begin(), theater.CoreRegions.end()};
}

// The group's agendas of the goal, removed one by one; how many went.
int32_t sspRemoveGoal(TGroup& g, int32_t goal) {
    // The agendas are counted before the removal because the count is what the finalize steps use
    // to log one line for each agenda that went.
    int32_t n = 0;
    for (int32_t i = g.Agendas.Count() - 1; i >= 0; --i)
        if (g.Agendas.Items(i)->Goal == goal) ++n;
    if (n > 0) g.Agendas.RemoveGoals({goal});
    return n;
}

// Each of the two orders is tested by itself, so a group that can use only one of them still gets
// that one.
void sspSetMoveOrders(TGroup& g) {
    for (int32_t order : {20, 21})
        if (g.CanUseSpecOrder(order)) g.SetSpecOrder(order, true, true);
}

// A receiver table scaled to a top of 100 (the largest counts as 1 when
// none is above 0), in the order the receivers were weighed.
void sspScaleToTop(std::vector<std::pair<int32_t, int32_t>>& table) {
    // Weights of 40, 200 and 130 become 20, 100 and 65. The division truncates, so 1 beside a top
    // of 200 ends at 0. Starting from 0 and replacing a zero top by 1 keeps a table of zeros, or
    // an empty one, from dividing by zero.
    int32_t top = 0;
    for (const auto& e : table) top = std::max(top, e.second);
    if (top == 0) top = 1;
    // The product is widened to 64 bits because weights are saturated at the 32-bit limit, and
    // such a weight times 100 would overflow.
    for (auto& e : table) e.second = static_cast<int32_t>(int64_t{e.second} * 100 / top);
}

}  // namespace

// The goal follows from the units the group holds at the moment of the call, so a newly created
// group must have received its units first.
void TAIEngine::AddReserveAgenda(TGroup& group, bool supply) {
    const bool arty = group.GetUnitCountBySubTypes(sspSubTypes({4}), false) > 0;
    // Supply is counted by HQ units, not by sub-type 5. SplitSupports counts the same way and
    // therefore hands over only a supply unit that is also an HQ unit.
    const bool supplies = group.GetHQUnitCount() > 0;
    int32_t goal = agNone;
    // The supply attempt makes a supply reserve even of a stack that also
    // holds artillery: the artillery phase must not hand out its supplies.
    if (supply && supplies)
        goal = agReserveSupply;
    else if (arty)
        goal = agReserveArty;
    else if (supplies)
        goal = agReserveSupply;
    else
        AILog({"_SSP_", "Group", group.UID, group.GetName(), "in", group.StartSubSpace,
               aireport::regionName(group.StartSubSpace),
               "must be either an artillery or a supply"});
    const int32_t turn = GameSim ? GameSim->Turn : 0;
    AgendaDesc d;
    TAIAgenda::InitDesc(d);
    d.OwnerUID = group.UID;
    d.Goal = goal;
    d.BaseValue = ReserveValue;
    d.TargetRegion = group.StartSubSpace;
    d.Weight = 100;
    d.Lock = ReserveLock;
    // Start and end are the same turn, so the agenda spans only the turn in which the reserve was
    // made.
    d.StartTurn = d.EndTurn = turn;
    group.Agendas.AddFromDesc(d);
}

// True also means that there was nothing to do; false is returned only after an exception.
// Reserves made before the exception stay, as nothing is rolled back.
bool TAIEngine::SplitSupports(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0 || IsAtPeace || !faction.IsHumanOrMajor()) return true;
    AILog({" "});
    AILog({"Start of AI Split Supports (_SSP_)"});
    // Declared outside the try block so that the handler can name the group that was being worked
    // on.
    std::string at;
    try {
        const std::unordered_set<int32_t> core = sspCoreSet(theater);
        const int32_t rank1 = Settings().ldrCommandMaximaRank1;
        // A reserve of the unit (and its escort) where the group stands.
        const auto makeReserve = [&](TGroup& g, TUnit* unit, bool supply) {
            // The ratio decides about the escort. Above 2.5 the unit goes alone; up to 2.5 a
            // sub-type 2 unit goes with it if there is one. Failing that, a sub-type 0 unit is
            // picked, and kept only if it costs 3 or less and the ratio is above 1.5. At 1.4 only
            // sub-type 2 can escort, at 2.0 either can, at 3.0 neither.
            const double ratio = sspLocalRatio(faction, g.StartSubSpace);
            TGroup* created =
                faction.CreateGroup(g.StartSubSpace, -2, unit->GetName(), g.Posture, 0);
            if (!created) return;
            created->SetInStructure(g.InStructure);
            created->SetTrench(g.Trench);
            // RemoveUnit hands the unit over as an owning pointer. When it yields nothing, the
            // unit is not added, so the new group never gets a unit that its old stack still
            // holds.
            if (std::unique_ptr<TUnit> held = g.RemoveUnit(unit)) created->AddUnit(held, 4);
            if (ratio <= 2.5) {
                TUnit* escort = sspPickOfSubTypes(g, {2}, 0);
                if (!escort) {
                    escort = sspPickOfSubTypes(g, {0}, 1);
                    if (escort && (escort->GetCmdCost() > 3 || ratio <= 1.5)) escort = nullptr;
                }
                if (escort)
                    if (std::unique_ptr<TUnit> held = g.RemoveUnit(escort))
                        created->AddUnit(held, 4);
            }
            g.Update(2);
            created->Update(2);
            // This has to come after the units have moved, because AddReserveAgenda looks at the
            // contents of the new group to choose the goal.
            AddReserveAgenda(*created, supply);
            AILog({"_SSP_", supply ? "Created Supply Reserve: " : "Created Arty Reserve: ",
                   created->UID, created->GetName(), "in", created->StartSubSpace,
                   aireport::regionName(created->StartSubSpace)});
        };
        // A small simple stack becomes a reserve as it is instead of being split. With a rank
        // maximum of 4, a capacity of 5 still qualifies and 6 does not; more than three combat
        // units or more than two supports also rule it out.
        const auto wholeStack = [&](TGroup& g, int32_t supports) {
            return g.IsSimpleStack() && g.GetCmdCapacity() <= rank1 + 1 &&
                   g.GetCombatUnitCount(true) <= 3 && supports <= 2;
        };
        // The count is read once and the index runs down, so groups created inside the loop do not
        // lengthen it.
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* g = faction.GetGroup(i);
            if (!g) continue;
            at = std::to_string(g->UID) + " " + g->GetName();
            // Only unfixed land groups of kind 0 in the core are considered, and a lock of 50 or
            // more means that the group is already committed, be it to a reserve or to something
            // else.
            if (!RegionDefs().IsLand(g->StartSubSpace) || g->GetKind() != 0 ||
                !core.count(g->StartSubSpace) || g->IsFixed(true, 0) ||
                g->Agendas.MaxLock() >= ReserveLock)
                continue;
            if (g->Count() == 1 && (g->HasFamily(11) || g->HasFamily(12))) continue;
            // Supports are given away only where the faction is locally the stronger side; at
            // parity the stack keeps its surplus.
            if (sspLocalRatio(faction, g->StartSubSpace) <= 1.0) continue;
            const std::string where = std::to_string(g->StartSubSpace);
            // Need and holdings are read anew on each attempt, because the first split changes
            // both. Take a large stack with 3 artillery units whose need stays at 1: the first
            // attempt leaves 2, the second leaves 1. Holdings equal to the need are no surplus.
            for (int32_t attempt = 0; attempt < ReserveAttempts; ++attempt) {
                // Once the whole stack has become a reserve, this test idles the remaining
                // attempts, and its twin in the supply loop keeps the stack from becoming a supply
                // reserve too.
                if (g->Agendas.BestInGoals({agReserveArty, agReserveSupply})) continue;
                const int32_t arty = g->GetUnitCountBySubTypes(sspSubTypes({4}), false);
                if (arty <= GetNeededSupport(*g, 4)) continue;
                if (wholeStack(*g, arty)) {
                    AddReserveAgenda(*g, false);
                    AILog({"_SSP_", "Created Arty Reserve (whole group): ", g->UID, g->GetName(),
                           "in", g->StartSubSpace, aireport::regionName(g->StartSubSpace)});
                    continue;
                }
                // The last unit is never split off, as that would leave an empty group behind.
                if (g->Count() == 1) continue;
                TUnit* unit = sspPickOfSubTypes(*g, {4}, 0);
                if (!unit) break;
                // Drawing a GHQ unit costs the attempt but does not end the loop, since the next
                // draw may find a different unit.
                if (unit->IsGHQUnit()) continue;
                makeReserve(*g, unit, false);
            }
            // The supply attempts see the stack as the artillery attempts left it, so both its
            // size and its need may already be smaller.
            for (int32_t attempt = 0; attempt < ReserveAttempts; ++attempt) {
                if (g->Agendas.BestInGoals({agReserveArty, agReserveSupply})) continue;
                const int32_t supplies = g->GetHQUnitCount();
                if (GetNeededSupport(*g, 5) >= supplies) continue;
                if (wholeStack(*g, supplies)) {
                    AddReserveAgenda(*g, true);
                    AILog({"_SSP_", "Created Supply Reserve (whole group): ", g->UID, g->GetName(),
                           "in", g->StartSubSpace, aireport::regionName(g->StartSubSpace)});
                    continue;
                }
                if (g->Count() == 1) continue;
                TUnit* unit = sspPickOfSubTypes(*g, {5}, 0);
                if (!unit) break;
                if (unit->IsGHQUnit()) continue;
                // A sub-type 5 unit need not be an HQ unit, though the surplus was counted in HQ
                // units. A wrong first draw is followed by one more that favours the weak, and if
                // that is no HQ unit either, the attempt is given up.
                if (!unit->IsHQUnit()) unit = sspPickOfSubTypes(*g, {5}, 2);
                if (!unit || !unit->IsHQUnit()) continue;
                makeReserve(*g, unit, true);
            }
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.SplitSupports", "Exception caught:", e.what(), at}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    AILog({"Ended Split Supports"});
    return true;
}

namespace {

// What differs between the two receiving phases.
struct TReceiveKind {
    int32_t Goal;
    uint32_t Criteria;
    // The lock of the merge agenda. It matters only without AIFullLib, because with it the reserve
    // is moved at once and gets no such agenda.
    int32_t MergeLock;
    const char* Relocating;  // the line of a reserve moved into its receiver
    const char* Moving;      // the line of a reserve given a merge agenda
};

constexpr TReceiveKind ArtyKind{agReserveArty, pgcArtillery | pgcPathToRegion, 50,
                                "_RCA_ Artillery", "_RCA_ Artillery"};
constexpr TReceiveKind SupplyKind{agReserveSupply, pgcSupplyUnits | pgcPathToRegion, 100,
                                  "_RCA_ Resupplying", "_RCS_ Resupplying:"};

}  // namespace

// The passes over the receivers while reserves remain (`reserves` of them
// counted; `step` follows the receiver served). A search finds nothing once
// no group of the faction holds the reserve goal any more, so the searches
// stop then; the bag is still drawn, so the dice stay those of the plain
// passes.
static void serveReceivers(TAIEngine& ai, TFaction& faction, TArea& theater,
                           const TReceiveKind& kind,
                           const std::vector<std::pair<int32_t, int32_t>>& table, int32_t reserves,
                           std::string& step) {
    const bool fullLib = Settings().AIFullLib;
    // The search radius grows with the theater's land ratio: 2.7 is cut to 2 and gives 3, and a
    // ratio below 1 still gives 1.
    const int32_t radius = static_cast<int32_t>(theater.LandRatio) + 1;
    const int32_t turn = ai.GameSim ? ai.GameSim->Turn : 0;
    // Holders are counted over the whole faction, while `reserves` covers only the theater's core.
    // The first tells when a search has become pointless, the second caps how many receivers are
    // served.
    int32_t holders = 0;
    for (int32_t i = 0; i < faction.GroupCount(); ++i)
        if (const TGroup* g = faction.GetGroup(i); g && g->Agendas.HasGoalIn({kind.Goal}))
            ++holders;
    int32_t served = 0;
    TRandomBag bag;
    // Each pass refills the bag from the same table, so a receiver served in one pass can be
    // served again in the next, and one that found nothing gets another chance.
    for (int32_t pass = 0; pass < ReceivePasses && served < reserves; ++pass) {
        bag.Clear();
        for (const auto& [uid, weight] : table) bag.Add(uid, weight, false);
        while (bag.Count() > 0 && served < reserves) {
            // The draw has to take the entry out of the bag, since the skips below rely on that
            // for the loop to end. The group is then looked up by UID because a redeployment may
            // have dissolved it since the table was built.
            const int32_t uid = bag.Draw(true, true);
            TGroup* receiver = faction.GetGroupByUID(uid);
            if (!receiver) continue;
            step = "Pick " + std::to_string(receiver->UID) + " " + receiver->GetName();
            // ReceivePlainSearch switches this shortcut off, so the search is made even when no
            // holder is left.
            if (holders <= 0 && !ai.ReceivePlainSearch) continue;
            // The region where the receiver will end its move is searched first, and the one where
            // it starts only if that finds nothing.
            TGroup* reserve = ai.PickGroup(faction, receiver, receiver->EndSubSpace, radius, 0,
                                           ReserveMaxLock, {kind.Goal}, kind.Criteria, nullptr);
            if (!reserve)
                reserve = ai.PickGroup(faction, receiver, receiver->StartSubSpace, radius, 0,
                                       ReserveMaxLock, {kind.Goal}, kind.Criteria, nullptr);
            if (!reserve) continue;
            const bool near = RegionDefs().GetDistance(reserve->StartSubSpace,
                                                       receiver->StartSubSpace, true) <= 1;
            const bool strong = sspLocalRatio(faction, reserve->StartSubSpace) >= 1.0;
            // A supply reserve must be within one region of the receiver or stand where the ratio
            // is at least 1.0. Artillery is held to this only without AIFullLib. At distance 3 and
            // ratio 0.8, supply is refused in both modes, artillery only in the second.
            if (kind.Goal == agReserveSupply ? !near && !strong : !fullLib && !near && !strong)
                continue;
            // The UID and both descriptions are taken before the move, because the reserve may no
            // longer exist after it.
            const int32_t reserveUID = reserve->UID;
            if (fullLib) {
                const std::string from = reserve->GetAIDescription();
                const std::string to = receiver->GetAIDescription();
                const TAIEngine::TMoveResult moved = ai.RedeployIntoGroup(*reserve, *receiver);
                if (!moved.Moved) continue;
                ++served;
                --holders;
                // When part of the reserve stays behind, it is fetched again by UID and loses the
                // goal. Otherwise it could be picked once more although it has already been
                // subtracted from the holders.
                if (moved.GroupRemains)
                    if (TGroup* left = faction.GetGroupByUID(reserveUID))
                        sspRemoveGoal(*left, kind.Goal);
                ai.AILog({kind.Relocating, from, "relocating toward", to});
                continue;
            }
            ++served;
            --holders;
            // The reserve goal goes before the merge agenda is added, so that no later search
            // hands the same group to a second receiver.
            sspRemoveGoal(*reserve, kind.Goal);
            AgendaDesc d;
            TAIAgenda::InitDesc(d);
            d.OwnerUID = reserve->UID;
            d.Goal = agMerge;
            d.BaseValue = receiver->GetPower();
            d.TargetRegion = receiver->StartSubSpace;
            d.Weight = 100;
            d.Lock = kind.MergeLock;
            d.StartTurn = turn;
            // The merge may take two more turns, so one begun in turn 5 ends in turn 7. The
            // saturating sum keeps the end from wrapping below the start.
            d.EndTurn = SaturatingAdd(turn, 2);
            d.TargetFactionUID = receiver->FactionUID;
            // The receiver is identified by one of its units; if it yields none, the field keeps
            // the value InitDesc gave it.
            if (const TUnit* u = receiver->PickAnyUnit()) d.TargetUnitUID = u->UID;
            reserve->Agendas.AddFromDesc(d);
            sspSetMoveOrders(*reserve);
            ai.AILog({kind.Moving, reserve->GetAIDescription(), "moving toward",
                      receiver->GetAIDescription()});
        }
    }
}

namespace {

// The theater's reserves of the goal, logged; their number.
int32_t countReserves(TAIEngine& ai, TFaction& faction, const std::unordered_set<int32_t>& core,
                      int32_t goal, const char* code) {
    // Land, kind and fixed state are not tested here, so the number can include reserves that
    // finalizeFilter would pass over.
    int32_t n = 0;
    for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
        TGroup* g = faction.GetGroup(i);
        if (!g || !core.count(g->StartSubSpace) || !g->Agendas.BestByValue(goal)) continue;
        if (goal == agReserveArty)
            ai.AILog({code, g->GetAIDescription(), "in reserve"});
        else
            ai.AILog({code, g->GetAIDescription()});
        ++n;
    }
    return n;
}

// A group the finalize step of the theater looks at.
bool finalizeFilter(TGroup& g, const std::unordered_set<int32_t>& core, bool notFixed) {
    // Choosing receivers needs `notFixed`, since fixed groups take no part. The artillery finalize
    // step passes false, so fixed groups lose their reserve agendas as well.
    return RegionDefs().IsLand(g.StartSubSpace) && g.GetKind() == 0 &&
           core.count(g.StartSubSpace) && (!notFixed || !g.IsFixed(true, 0));
}

}  // namespace

// The phase counts the reserves, weighs the possible receivers, serves them, then clears what is
// left. With no reserve in the core it returns early, as there is nothing to hand out. An
// exception skips the remaining stages, clearing included.
bool TAIEngine::ReceiveArties(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0 || IsAtFullPeace) return true;
    AILog({" "});
    AILog({"Evaluating Receive Arties (_RCA_)"});
    std::string step = "Init";
    try {
        const std::unordered_set<int32_t> core = sspCoreSet(theater);
        const int32_t reserves = countReserves(*this, faction, core, agReserveArty, "_RCA_ Arty");
        AILog({"_RCA_ Artilleries found: ", reserves, "in core Area"});
        if (reserves == 0) {
            AILog({"Ended Receive Arties"});
            return true;
        }
        const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        const TGoalSet receiving{agAttack,   agDefend,       agIntercept,
                                 agGarrison, agKeepPosition, agWaitForEmbarkment};
        std::vector<std::pair<int32_t, int32_t>> weights;
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !finalizeFilter(*g, core, true)) continue;
            step = "Select " + std::to_string(g->UID) + " " + g->GetName();
            // Groups without combat units do not compete for artillery, except a GHQ stack.
            if (g->GetCombatUnitCount(false) <= 0 && !g->IsGHQStack()) continue;
            if (!g->Agendas.HasGoalIn(receiving)) continue;
            const TAIAgenda* ref = g->Agendas.BestInGoals(receiving);
            if (!ref || ref->Value() <= 0) continue;
            // The weight is power times a factor for the task. For power 80, attacking a fortified
            // region gives 240 and an unfortified one 80; intercepting gives 60. Any other task
            // gives 160 if the target has strategic value or the group stands still with a trench
            // of 3 or more, otherwise 80.
            int32_t factor = 100;
            if (ref->Goal == agAttack) {
                if (table && table->GetEnemyFortLevel(ref->TargetRegion, &faction) >= 1)
                    factor = 300;
            } else if (ref->Goal == agIntercept) {
                factor = 75;
            } else if ((table &&
                        table->GetStrategicValue(&faction, ref->TargetRegion, false) > 0) ||
                       (!g->IsMoving() && g->Trench >= 3)) {
                factor = 200;
            }
            weights.emplace_back(g->UID, Saturate32(int64_t{g->GetPower()} * factor / 100));
        }
        sspScaleToTop(weights);
        serveReceivers(*this, faction, theater, ArtyKind, weights, reserves, step);
        step = "Finalize";
        const bool fullLib = Settings().AIFullLib;
        TRegion* hq =
            theater.HQRegion >= 0 ? faction.Regions.Fetch(theater.HQRegion, true) : nullptr;
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !finalizeFilter(*g, core, false)) continue;
            const bool reserve = g->Agendas.HasGoalIn({agReserveArty});
            // The HQ region takes the artillery only while three times its sub-type 4 count is
            // below its count for 255. With 2 against 7 it does (6 < 7), with 3 against 9 it does
            // not, and the capital is tried instead.
            if (fullLib && reserve && hq &&
                hq->CountUnitsOfSubTypes(sspSubTypes({4})) * 3 <
                    hq->CountUnitsOfSubTypes(sspSubTypes({255}))) {
                StratRedeployTo(*g, hq->UID);
                AILog({"_RCA_ Artillery", g->GetAIDescription(), "relocating toward", hq->UID,
                       aireport::regionName(hq->UID)});
            } else if (fullLib && reserve) {
                // Without a capital the group stays where it is, but still loses its reserve
                // agenda below.
                if (TRegion* capital = faction.GetCapital(true, true)) {
                    StratRedeployTo(*g, capital->UID);
                    AILog({"_RCA_ Artillery", g->GetAIDescription(),
                           "relocating toward capital region"});
                }
            }
            // The removal runs once, in the loop's initializer, whether or not the group was
            // relocated; the loop itself only writes one log line for each agenda removed.
            for (int32_t n = sspRemoveGoal(*g, agReserveArty); n > 0; --n)
                AILog({"_RCA_ Arty", g->GetAIDescription(), "had one RCA agenda removed."});
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.ReceiveArties", "Exception caught:", e.what(), step}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    AILog({"Ended Receive Arties"});
    return true;
}

// Unlike the artillery phase this one has no peace test, so supplies are handed out in peacetime
// too.
bool TAIEngine::ReceiveSupplies(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0) return true;
    AILog({" "});
    AILog({"Evaluating Receive Supplies (_RCS_)"});
    std::string step = "Init";
    try {
        const std::unordered_set<int32_t> core = sspCoreSet(theater);
        const int32_t reserves =
            countReserves(*this, faction, core, agReserveSupply, "_RCS_ Supply");
        AILog({"_RCS_ Supplies found: ", reserves, "in core Area"});
        if (reserves == 0) {
            AILog({"Ended Receive Supplies"});
            return true;
        }
        const bool fullLib = Settings().AIFullLib;
        const int32_t turn = GameSim ? GameSim->Turn : 0;
        // The index is looked up only on the first call and then shared by all factions; the
        // distance itself is read from each faction's own guide. An unknown key gives 5.
        static const int32_t stdDistanceKey = TAIFactionGuide::TuningIndex("aiCLR_StdDistance");
        const int32_t stdDistance =
            stdDistanceKey >= 0 ? faction.AIGuide.Tuning[static_cast<size_t>(stdDistanceKey)] : 5;
        // Depleted reserves go to resupply first; they still count as
        // reserves to hand out.
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !core.count(g->StartSubSpace) || !g->Agendas.BestByValue(agReserveSupply))
                continue;
            if (g->GetSupplyPercent(0) > DepletedSupply ||
                sspLocalRatio(faction, g->StartSubSpace) < 1.0)
                continue;
            step = "Depleted " + std::to_string(g->UID) + " " + g->GetName();
            // This first search is only a gate: a supply region with a ratio of at least 1.0 must
            // turn up within the standard distance. The destination is then the result of the
            // second search, which must pass the same ratio test.
            TRegion* r = PickRegionNear(faction, g->StartSubSpace, stdDistance, g,
                                        rpcSupply | rpcPathCost, nullptr);
            if (!r || r->AIValues().LocalRatio < 1.0) continue;
            r = PickRegionNear(faction, g->StartSubSpace, ResupplyDistance, g,
                               rpcSupply | rpcPathCost, nullptr);
            if (!r || r->AIValues().LocalRatio < 1.0) continue;
            // Removing the goal keeps the depleted group from being handed to a receiver. As
            // `reserves` is not lowered, serving then stops when the holders run out rather than
            // at the cap.
            sspRemoveGoal(*g, agReserveSupply);
            if (fullLib) {
                AILog({"_RCS_ Receive Supplies", g->GetAIDescription(), "relocating toward", r->UID,
                       aireport::regionName(r->UID)});
                StratRedeployTo(*g, r->UID);
            } else {
                AgendaDesc d;
                TAIAgenda::InitDesc(d);
                d.OwnerUID = g->UID;
                d.Goal = agResupply;
                d.BaseValue = 100;
                d.TargetRegion = r->UID;
                d.Weight = 100;
                d.Lock = 100;
                d.StartTurn = turn;
                d.EndTurn = SaturatingAdd(turn, 2);
                g->Agendas.AddFromDesc(d);
                sspSetMoveOrders(*g);
                AILog({"_RCS_ Receive Supplies", g->GetName(),
                       "is depleted and will instead resupply, in region",
                       aireport::regionName(r->UID)});
            }
        }
        const int32_t rank1 = Settings().ldrCommandMaximaRank1;
        std::vector<std::pair<int32_t, int32_t>> weights;
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !finalizeFilter(*g, core, true)) continue;
            step = "Select " + std::to_string(g->UID) + " " + g->GetName();
            // Every group passing the filter starts at 100, whatever its agenda, and shortages add
            // to it. General supply of 0.5 adds 500 and ammunition of 1.2 adds 100, making 700;
            // with power 50 the weight is 350. The limits are inclusive, so 0.75 still earns the
            // larger bonus.
            int64_t w = 100;
            const double general = g->GetSupplyAutonomy(0);
            w += general <= 0.75 ? 500 : general <= 1.5 ? 150 : 0;
            const double ammunition = g->GetSupplyAutonomy(1);
            w += ammunition <= 0.75 ? 350 : ammunition <= 1.5 ? 100 : 0;
            // Lone leaders are left out of the size, so they cannot lift a small stack to the rank
            // maximum and earn it the bonus for lacking an HQ unit.
            if (g->Count() - g->GetLoneLeaderCount() >= rank1 && g->GetHQUnitCount() == 0) w += 100;
            weights.emplace_back(g->UID, Saturate32(w * g->GetPower() / 100));
        }
        sspScaleToTop(weights);
        serveReceivers(*this, faction, theater, SupplyKind, weights, reserves, step);
        step = "Finalize";
        for (int32_t i = faction.GroupCount() - 1; i >= 0; --i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !finalizeFilter(*g, core, true)) continue;
            // Leftover supplies go to the HQ region without any look at what it already holds, and
            // there is no fallback to the capital. Without AIFullLib or an HQ region the group
            // stays put and only its agenda is removed.
            if (fullLib && theater.HQRegion >= 0 && g->Agendas.HasGoalIn({agReserveSupply})) {
                StratRedeployTo(*g, theater.HQRegion);
                AILog({"_RCS_ Supply", g->GetAIDescription(), "relocating toward", theater.HQRegion,
                       aireport::regionName(theater.HQRegion)});
            }
            for (int32_t n = sspRemoveGoal(*g, agReserveSupply); n > 0; --n)
                AILog({"_RCS_ Supply", g->GetAIDescription(), "had one RCS agenda removed."});
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.ReceiveSupplies", "Exception caught:", e.what(), step}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    AILog({"Ended Receive Supplies"});
    return true;
}

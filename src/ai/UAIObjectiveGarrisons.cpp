// Garrisons of the regions with structures ("_GAO_", "_DGA_"): groups of a
// theater's core stay where they stand, leave a one-unit detachment, or
// drop their worn-out units as a passive garrison of a city; then the
// regions still needing a garrison are drawn by their value and given a
// group from nearby. Each garrison is booked on its region, so the later
// phases of the turn see it served.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIRegionMarks.h"
#include "ai/UAIReportText.h"
#include "factions/UAIAgents.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"

namespace {

// The bound moves with the odds: at a LandRatio of 0.5 a threat up to 50 still counts as low, at
// 2.0 just one up to 12.5.
constexpr double ThreatNumerator = 25.0;
// The limit is exclusive. A strategic value of 1 may still pass as quiet, 2 or more does not.
constexpr int32_t MinStrategicValue = 2;
// Floor for the agenda weight in steps 1 and 2, where the group already stands in the region. The
// distant phase has no such floor and treats a fitness of 0 as a refusal.
constexpr int32_t MinGarrisonWeight = 25;
// Both limits are inclusive and are tested separately: at a LandRatio of 3.5 a detachment asks for
// no artillery but still for one supply unit.
constexpr double NoArtilleryRatio = 3.00;
constexpr double NoSupplyRatio = 4.00;
// The mother group keeps a quarter of its combat unit count as support, rounded down but at least
// 1: with 9 combat units it keeps 2, with 3 it keeps 1.
constexpr int32_t SupportKeepDivisor = 4;
constexpr int32_t DistantGarrisonRadius = 6;
// Ceiling of an agenda's base value: a region with an AISelfVal of 720 gives 500, one with 300
// gives 300.
constexpr int32_t GarrisonBaseCap = 500;

bool gaoLoyal(const TRegion& r) {
    return r.GetLoyalty() >= Settings().popLoyaltyStratControl;
}

// Threat at most 25 / LandRatio, a loyal people and little strategic worth.
bool gaoQuiet(const TRegion& r, const TArea& theater, int32_t strategic) {
    // All three conditions must hold, so a disloyal region is not quiet even when nothing
    // threatens it.
    return r.AIValues().AIThreat <= ThreatNumerator / theater.LandRatio && gaoLoyal(r) &&
           strategic < MinStrategicValue;
}

// A ratio of exactly 1.0 still gives the hard lock of 100. The difference matters to the later
// tests: step 2 passes over groups locked above 99 and the distant phase those above 50, so a lock
// of 50 alone stops neither.
int32_t gaoLock(const TArea& theater) {
    return theater.LandRatio > 1.0 ? 50 : 100;
}

bool gaoHasGoal(const TGroup& g, int32_t goal) {
    return g.Agendas.BestByValue(goal) != nullptr;
}

// The detachment request of both phases: one line unit, artillery and
// supply while the odds are not overwhelming, nothing above the big line.
TGroupSplitRequest gaoSplit(const TArea& theater, bool loyal, int32_t keepSupport,
                            int32_t maxCondition) {
    // InitSplitRequest has to come first, as the lines after it overwrite some of its defaults.
    // The caller may still change the result, as the distant phase does with LineType2Only.
    TGroupSplitRequest request;
    InitSplitRequest(request);
    request.LineTake = 1;
    request.LineKeep = 1;
    request.ArtilleryTake = theater.LandRatio >= NoArtilleryRatio ? 0 : 1;
    request.ArtilleryKeep = keepSupport;
    request.SupplyTake = theater.LandRatio >= NoSupplyRatio ? 0 : 1;
    request.SupplyKeep = keepSupport;
    // Subtype 0 is let in just where the people are disloyal. This agrees with step 1, which in
    // its first pass looks for subtype 0 units in such regions.
    request.SubType0Allowance = loyal ? 0 : 1;
    request.ReadinessThreshold = maxCondition;
    request.HitsFlag = false;
    request.LeaderPickFlag = false;
    // One below the big line, because step 1 counts a group at exactly that power as too large.
    // With a line of 100 the limit is 99.
    request.PowerLimit = Settings().aiCMN_CbtPwrBigLine - 1;
    return request;
}

}  // namespace

namespace {

// The garrison agenda (goal 16) of this turn, optionally booked on the
// region: its garrison value raised, its need lowered (never below 0).
void gaoOrder(TAIEngine& engine, TGroup& g, TRegion& r, int32_t lock, int32_t weight, int32_t turn,
              bool book, int32_t posture = -1) {
    // A writable reference into the region: the booking at the end changes the values that
    // needyRegion and the distant phase read next.
    TRegion::TAIValues& v = r.AI();
    AgendaDesc d;
    TAIAgenda::InitDesc(d);
    d.OwnerUID = g.UID;
    d.Goal = agGarrison;
    d.BaseValue = std::min(GarrisonBaseCap, v.AISelfVal);
    d.TargetRegion = r.UID;
    d.Lock = lock;
    d.Weight = weight;
    d.StartTurn = d.EndTurn = turn;
    d.Posture = posture;
    if (const TAIAgenda* a = g.Agendas.AddFromDesc(d)) engine.AILog({a->Describe()});
    if (!book) return;
    // The same power is added to the garrison and taken from the need. With a need of 100 and no
    // garrison, a group of 60 leaves 60 against 40, and needyRegion passes the region over from
    // then on. A group of 30 leaves 30 against 70, and another group may still join. The sums run
    // in 64 bits and are saturated when stored.
    const int64_t p = g.GetPower();
    v.AIGarrisonVal = Saturate32(int64_t{v.AIGarrisonVal} + p);
    v.AINeed = Saturate32(std::max<int64_t>(0, int64_t{v.AINeed} - p));
}

}  // namespace

// The steps run in this order because each booking narrows what is left for the next group.
// Returns false just when an exception was caught; a theater without own land power in its core
// counts as done. Orders and splits made before an exception are not undone.
bool TAIEngine::GarrisonObjectives(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering GarrisonObjectives (_GAO_)"});
    try {
        const TSettings& s = Settings();
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        // Thrown into the handler below, so a missing table is logged as an error and the phase
        // returns false. Past this line GameSim is known to exist, since the table came from it.
        if (!commons) throw std::runtime_error("no region table");
        const int32_t turn = GameSim->Turn;
        const int32_t lock = gaoLock(theater);
        const auto strategic = [&](int32_t uid) {
            return commons->GetStrategicValue(&faction, uid, false);
        };
        // The tests every step shares: a mobile land group of the core with
        // combat units.
        const TAIRegionMarks core(theater.CoreRegions);
        // Step 3 does not use this test: it repeats the first three conditions but does not ask
        // for combat units.
        const auto mobile = [&](TGroup& g) {
            return core.Has(g.StartSubSpace) && g.GetKind() == 0 && !g.IsFixed(true, 0) &&
                   g.GetCombatUnitCount(false) > 0;
        };
        // The group's region when it has a structure and still needs more
        // garrison than it has, and is worth something.
        const auto needyRegion = [&](TGroup& g) -> TRegion* {
            TRegion* r = faction.Regions.Fetch(g.StartSubSpace, true);
            if (!r || r->Structures.Count() == 0) return nullptr;
            const TRegion::TAIValues& v = r->AIValues();
            // Equality still counts as needy, so a region with a need of 0 and no garrison is
            // accepted here and left to the gaoQuiet test.
            if (v.AIGarrisonVal > v.AINeed || strategic(r->UID) == 0) return nullptr;
            return r;
        };

        // Step 1: small groups garrison where they stand.
        TByteSet regulars;
        regulars.set(0);
        // The second pass drops the subtype 0 condition tested below. Groups ordered in the first
        // pass now have the garrison goal and are skipped, and their bookings may already have
        // closed their region.
        for (int32_t pass = 0; pass < 2; ++pass) {
            const int32_t count = faction.GroupCount();
            for (int32_t i = 0; i < count; ++i) {
                TGroup* g = faction.GetGroup(i);
                if (!g || !mobile(*g) || g->IsGHQStack() || gaoHasGoal(*g, agGarrison) ||
                    g->AreUnitsInProfileA() || g->AreUnitsInFamilySet())
                    continue;
                // A group that shares its region with an enemy group is not tied down as a
                // garrison.
                if (commons->PickRandomEnemyGroup(faction.GetUID(), g->StartSubSpace, 0)) continue;
                // Groups at or above the big line are too valuable to stay whole; step 2 may take
                // a detachment from them.
                if (g->GetPower() >= s.aiCMN_CbtPwrBigLine) continue;
                TRegion* r = needyRegion(*g);
                if (!r) continue;
                // A quiet region gets no garrison, except from a stack for which IsSingleSubType2
                // holds. Step 2 makes no such exception.
                if (gaoQuiet(*r, theater, strategic(r->UID)) && !g->IsSingleSubType2()) continue;
                // In a disloyal victory point or objective region, groups without a subtype 0 unit
                // have to wait for the second pass, which gives those that have one the first
                // chance to fill the need.
                if (pass == 0 && commons->IsVPOrObjective(&faction, r->UID) &&
                    g->GetUnitCountBySubTypes(regulars, false) == 0 && !gaoLoyal(*r))
                    continue;
                const int32_t weight =
                    std::max(GetGroupFitness(faction, theater, *r, 2, *g, 0), MinGarrisonWeight);
                AILog({"_GAO_ Step 1", g->GetAIDescription(), "is garrisoning region", r->UID,
                       aireport::regionName(r->UID), "SelfVal", r->AIValues().AISelfVal});
                gaoOrder(*this, *g, *r, lock, weight, turn, true);
            }
        }

        // Step 2: larger groups leave a one-unit detachment.
        for (int32_t pass = 0; pass < 2; ++pass) {
            // The passes differ in the readiness threshold of the split, 50 and then 100. The
            // second can therefore draw on units the first left alone, for regions still in need.
            const int32_t count = faction.GroupCount();
            for (int32_t i = 0; i < count; ++i) {
                TGroup* g = faction.GetGroup(i);
                // A lock of 100 or more rules the group out, while one of 50 still lets it give up
                // a unit.
                if (!g || !mobile(*g) || gaoHasGoal(*g, agGarrison) || gaoHasGoal(*g, agRecover) ||
                    gaoHasGoal(*g, agKeepPosition) || g->Agendas.MaxLock() > 99)
                    continue;
                TRegion* r = needyRegion(*g);
                if (!r || gaoQuiet(*r, theater, strategic(r->UID))) continue;
                const int32_t combat = g->GetCombatUnitCount(false);
                // With a single combat unit the detachment would be the whole fighting strength of
                // the group.
                if (combat < 2) continue;
                // What stays behind must still match the threat: a power of 300 with an average of
                // 50 leaves 250, which is too little against 260 but enough against 250.
                if (int64_t{g->GetPower()} - g->GetAverageCombatPower() < r->AIValues().AIThreat)
                    continue;
                const TGroupSplitRequest request =
                    gaoSplit(theater, gaoLoyal(*r), std::max(1, combat / SupportKeepDivisor),
                             pass == 0 ? 50 : 100);
                TGroup* d = g->Split(request);
                if (d && d->GetCombatUnitCount(false) == 0) {
                    // A combined unit may hide the line unit wanted: its last
                    // combination is taken apart and the split tried again.
                    TUnit* u = g->PickUnit(true, true);
                    const bool byOwnSize = u && (u->IsFormationUnit() || u->HasLeader());
                    if (u && u->IsLastCombinationValid()) {
                        u->SplitLastCombination(byOwnSize, true);
                        u->CheckCombinations();
                        // The useless detachment goes back first, so that the second split chooses
                        // from the complete group.
                        g->AddGroup(d, true, false);
                        d = g->Split(request);
                    }
                }
                // Catches both a retry that failed again and a group with no combination to take
                // apart. The units return to their group instead of standing apart as a garrison
                // that cannot fight.
                if (d && d->GetCombatUnitCount(false) == 0) {
                    g->AddGroup(d, true, false);
                    d = nullptr;
                }
                if (!d) continue;
                const int32_t weight =
                    std::max(GetGroupFitness(faction, theater, *r, 2, *d, 0), MinGarrisonWeight);
                AILog({"_GAO_ Step 2", d->GetAIDescription(), "is garrisoning region", r->UID,
                       aireport::regionName(r->UID), "New PickVal", r->AIValues().AIPickVal});
                gaoOrder(*this, *d, *r, lock, weight, turn, true);
            }
        }

        // Step 3: a commanded stack in a city drops its worn-out units.
        TByteSet militia, heavy;
        militia.set(2);
        // These subtypes are collected after subtype 2 and at a lower condition, 35 or less
        // instead of 40 or less.
        for (int32_t st : {0, 3, 4}) heavy.set(st);
        // Counted before this step creates groups, so the loop does not grow with them.
        const int32_t count = faction.GroupCount();
        for (int32_t i = 0; i < count; ++i) {
            TGroup* g = faction.GetGroup(i);
            if (!g || !core.Has(g->StartSubSpace) || g->GetKind() != 0 || g->IsFixed(true, 0))
                continue;
            TRegion* r = faction.Regions.Fetch(g->StartSubSpace, true);
            // The region's need is not asked for here: the aim is to relieve a stack with a
            // command penalty, and a city is enough to leave units in.
            if (!r || r->Structures.Count() == 0 || gaoHasGoal(*g, agGarrison) ||
                gaoHasGoal(*g, agRecover) || gaoHasGoal(*g, agKeepPosition) ||
                g->Agendas.MaxLock() >= 100 || !r->GetCityScape() || g->GetCmdPenalty() <= 0)
                continue;
            std::vector<TUnit*> worn;
            // At least one unit always stays in the stack: of 5 units at most 4 are collected, and
            // a stack of one is full from the start. The units are moved later, so Count() holds
            // still meanwhile.
            const auto full = [&] { return static_cast<int32_t>(worn.size()) >= g->Count() - 1; };
            const auto collect = [&](TUnit* u) {
                worn.push_back(u);
                AILog({"Adding", u->UID, u->Name, RoundHalfEven(u->CalcPower()),
                       u->GetCondition(true)});
            };
            for (int32_t k = 0; k < g->Count() && !full(); ++k) {
                TUnit* u = g->Get(k);
                const int32_t st = u->GetCachedSubType();
                if (st == 2 && u->GetCondition(true) <= 40) collect(u);
            }
            for (int32_t k = 0; k < g->Count() && !full(); ++k) {
                TUnit* u = g->Get(k);
                const int32_t st = u->GetCachedSubType();
                // The range is checked before the subtype is used as an index into the set.
                if (st < 0 || st >= 256 || !heavy.test(st)) continue;
                if (std::find(worn.begin(), worn.end(), u) != worn.end()) continue;
                const int32_t condition = u->GetCondition(true);
                if ((condition <= 35 && g->GetCmdPenalty() > 0) ||
                    (condition <= 30 && g->IsCmdOverflow()))
                    collect(u);
            }
            if (worn.empty()) continue;
            TGroup* n = faction.CreateGroup(g->StartSubSpace, -2, "_genName", 2, g->GetKind());
            // Nothing has been moved yet, so on failure the worn units simply stay where they are.
            if (!n) continue;
            n->SetTrench(g->Trench);
            if (g->InStructure == 1) n->SetInStructure(1);
            {
                // Both stacks are brought up to date once the units moved,
                // whatever way the move ends.
                struct TResume {
                    TGroup& A;
                    TGroup& B;
                    ~TResume() {
                        // Both flags are cleared before either update, so neither stack is updated
                        // while the other is still suspended.
                        A.UpdateSuspended = B.UpdateSuspended = false;
                        A.Update(4);
                        B.Update(4);
                    }
                } resume{*g, *n};
                // Set after resume exists, so an exception during the moves still clears the flags
                // and updates both stacks.
                g->UpdateSuspended = n->UpdateSuspended = true;
                for (TUnit* u : worn) {
                    // Ownership passes through held. When no unit comes out, nothing is added.
                    std::unique_ptr<TUnit> held = g->RemoveUnit(u);
                    if (held) n->AddUnit(held, 4);
                }
            }
            n->UpdateName();
            // Not booked: the region's need stays as it was, and the distant phase may still send
            // it a group. The new stack itself cannot be sent away by that phase, as mayGarrison
            // refuses groups with the garrison goal.
            gaoOrder(*this, *n, *r, 50, 100, turn, false, 2);
            AILog({"_GAO_ Step 3", n->UID, n->GetName(), "in region", n->GetStartRegionName(),
                   "will garrison weakened units in region", aireport::regionName(r->UID),
                   "% Health", n->GetHitsPercent(false), "% Cohesion", n->GetCohesionPercent()});
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.GarrisonObjectives", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    AILog({"Ended GarrisonObjectives", ElapsedMs(started), "ms"});
    return true;
}

// A faction of kind 0 goes on even without land power in the theater. The return value works as in
// GarrisonObjectives, whose bookings decide which regions are still candidates here.
bool TAIEngine::DistantGarrison(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLand == 0 && faction.GetKind() != 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering DistantGarrison (_DGA_)"});
    try {
        const TSettings& s = Settings();
        const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (!commons) throw std::runtime_error("no region table");
        const int32_t turn = GameSim->Turn;
        const int32_t lock = gaoLock(theater);
        TDoubleList candidates;
        for (int32_t uid : theater) {
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r || r->Structures.Count() == 0) continue;
            const TRegion::TAIValues& v = r->AIValues();
            if (v.AINeed < v.AIGarrisonVal || commons->GetStrategicValue(&faction, uid, false) == 0)
                continue;
            // Unlike gaoQuiet this ignores the strategic value: a loyal region under little threat
            // gets no distant group, however much it is worth.
            if (v.AIThreat <= ThreatNumerator / theater.LandRatio && gaoLoyal(*r)) continue;
            candidates.Add(uid, v.AISelfVal);
        }
        int64_t top = 0;
        for (int32_t i = 0; i < candidates.Count(); ++i)
            top = std::max<int64_t>(top, static_cast<int64_t>(candidates.Values.Items(i)));
        // Keeps the division below valid when no candidate has a positive value.
        if (top <= 0) top = 1;
        TRandomBag bag;
        for (int32_t i = 0; i < candidates.Count(); ++i) {
            // Weights are percentages of the best value, but at least 1, so every candidate can be
            // drawn: 400, 100 and 2 become 100, 25 and 1.
            const int64_t scaled = static_cast<int64_t>(candidates.Values.Items(i)) * 100 / top;
            bag.Add(candidates.Keys.Items(i), static_cast<double>(std::max<int64_t>(1, scaled)),
                    false);
        }
        // What a group must be to garrison, whatever the region: its own
        // standing, which only worsens as the phase goes (agendas given,
        // units split off).
        const auto mayGarrison = [&](TGroup& g) {
            const TRegion* at = faction.Regions.Fetch(g.StartSubSpace, false);
            // A group whose region cannot be fetched is measured against a threat of 0.
            const int32_t threatThere = at ? at->AIValues().AIThreat : 0;
            return g.IsSimpleStack() && !g.AreUnitsInProfileA() && !g.AreUnitsInFamilySet() &&
                   !gaoHasGoal(g, agGarrison) && !HasLeaderAgent(faction.AIGuide.Agents, g) &&
                   int64_t{g.GetPower()} - g.GetAverageCombatPower() >= threatThere &&
                   g.Agendas.MaxLock() <= 50;
        };
        // Once no group of the faction could garrison anything, no draw can
        // give a region a group: the draws stop rather than spend the
        // game's dice on nothing.
        const auto anyGarrison = [&] {
            // The count is read anew each time, as splits during the phase may change it.
            for (int32_t i = 0; i < faction.GroupCount(); ++i) {
                TGroup* g = faction.GetGroup(i);
                if (g && g->GetKind() == 0 && !g->IsFixed() && g->Count() > 0 && mayGarrison(*g))
                    return true;
            }
            return false;
        };
        // The groups turned down for one region are passed over by the
        // picker while that region is served.
        std::unordered_set<int32_t> rejected;
        // The regions not drawn yet: the last one is taken without a roll,
        // as no draw can give another.
        std::vector<int32_t> undrawn(candidates.Keys.begin(), candidates.Keys.end());
        while (bag.Count() > 0 && anyGarrison()) {
            int32_t uid = undrawn.size() == 1 ? undrawn.front() : bag.Draw(true, true);
            // The region leaves both lists, which keeps them in step and ends the loop after at
            // most one round per candidate.
            bag.Remove(uid, true);
            std::erase(undrawn, uid);
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r) continue;
            rejected.clear();
            for (;;) {
                TGroup* g = PickGroup(faction, nullptr, uid, DistantGarrisonRadius, 0, 100,
                                      TGoalSet{}, pgcPathToRegion | pgcSqrtPower, &rejected);
                if (!g) break;
                // Noted before any test, so every way of turning the group down leads on to
                // another one. Without this the picker could return the same group forever.
                rejected.insert(g->UID);
                if (!mayGarrison(*g)) continue;
                TGroup* d = nullptr;
                // A small group with at most one support unit goes as a whole; any other group
                // gives up a detachment.
                if (g->GetPower() < s.aiCMN_CbtPwrBigLine && g->GetSupportUnitCount(false) <= 1) {
                    d = g;
                } else {
                    TGroupSplitRequest request = gaoSplit(theater, gaoLoyal(*r), 1, 100);
                    // Tries for a detachment with line type 2 alone first, and lifts that
                    // restriction when the split yields nothing.
                    request.LineType2Only = true;
                    d = g->Split(request);
                    if (!d) {
                        request.LineType2Only = false;
                        d = g->Split(request);
                    }
                }
                if (!d) continue;
                const int32_t w = GetGroupFitness(faction, theater, *r, 2, *d, 0);
                if (w != 0) {
                    gaoOrder(*this, *d, *r, lock, w, turn, true);
                    AILog({"_DGA_", d->GetAIDescription(), "will garrison region", uid,
                           aireport::regionName(uid)});
                    // One group per region: the search ends here even if some need remains.
                    break;
                }
                AILog({"DistantGarrison", "RollBack of", d->GetAIDescription(), "Fitness 0 toward",
                       uid, aireport::regionName(uid), "can be a PF problem"});
                // A whole group has nothing to be merged back, and the region is given up for this
                // turn. A detachment rejoins its group and the next group is tried.
                if (d == g) break;
                g->AddGroup(d, true, false);
            }
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.DistantGarrison", "Exception caught:", e.what()}, lsError, loPadFirst,
                 MainChannel);
        return false;
    }
    AILog({"Ended DistantGarrison", ElapsedMs(started), "ms"});
    return true;
}

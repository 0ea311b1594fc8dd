// Strategic redeployment under "rulStratRedeploy" 2: single units taken
// out of their stacks and moved at once to where they serve better. The
// planning ("_PSR_") lists up to ten units a theater can spare and that
// are of use elsewhere; the execution ("_STR_"), run right after it for
// the same theater, draws them at random and puts each into a stack near
// it or in the theater's HQ region that lacks what the unit brings, or
// sends a supply carrier low on stocks where it can refill. Nothing of the
// list outlives the execution of its theater.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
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
#include "gamedb/UUnitDef.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {
namespace stratredeploy {

// The theater keeps 1.5 times the enemy's core land power without the unit.
constexpr double SpareRatio = 1.5;
// A region this far above the enemy lends strong units of any kind.
constexpr double StrongRegionRatio = 1.5;
// Source regions kept by the thinning, and the draws that may keep one.
constexpr int32_t SourceRegions = 6, SourceRegionsExtended = 12, KeptDraws = 12;
// Upper bound of one planning call. PrepStratRedeployment stops earlier when its bag runs dry, so
// fewer units may be listed, or none.
constexpr int32_t CandidatesPerCall = 10;
// The family class of supply-carrying elements.
constexpr int32_t SupplyFamily = 72;

// The value serves as an index into the set, so it must not be negative: the cast would turn it
// into a huge one.
TByteSet setOf(int32_t value) {
    TByteSet set;
    set.set(static_cast<size_t>(value));
    return set;
}

// One element of the family is enough. Planning and execution both ask this, so a unit listed as a
// carrier is judged by the same test when it is drawn.
bool carriesSupply(const TUnit& unit) {
    return unit.CountSubUnitsInFamilies(setOf(SupplyFamily)) > 0;
}

// How many times the theater's core would still outweigh the enemy's
// without the unit; unbounded when no enemy land power stands in the core.
double spareRatio(const TArea& theater, const TUnit& unit) {
    // With 900 own power, a unit of 150 and 500 enemy power, 750 is left and the ratio is 750 /
    // 500 = 1.5, which just meets SpareRatio.
    const double left = theater.OwnPowLandCore - unit.CalcPower();
    if (theater.OppPowLandCore == 0)
        return left > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    // Reached only with a nonzero divisor. The result is negative when the unit's own power
    // exceeds the theater's core figure, which strongWeight handles as a unit that cannot be
    // spared.
    return left / theater.OppPowLandCore;
}

// The weight of a strong region's unit: its power less 100 / spare ratio;
// nothing for a unit the theater cannot spare at all.
double strongWeight(double power, double ratio) {
    // Also keeps the division below from meeting a zero or negative ratio.
    if (ratio <= 0) return 0;
    // A unit of power 120 weighs 120 - 50 = 70 at a ratio of 2, and 120 - 10 = 110 at a ratio of
    // 10: the safer the theater is without it, the closer the weight comes to its full power. A
    // weak unit can come out below zero, as 40 - 67 = -27 at a ratio of 1.5.
    return power - (std::isinf(ratio) ? 0 : RoundHalfEven(100.0 / ratio));
}

}  // namespace stratredeploy
}  // namespace

// Collects source regions, puts their units into a weighted bag and appends the UIDs of those
// drawn to RedeployUnits, the list that ExecStratRedeployment consumes. No unit is moved here.
// True also means that there was nothing to do; false is returned only after a caught exception.
bool TAIEngine::PrepStratRedeployment(TFaction& faction, TArea& theater) {
    const TSettings& s = Settings();
    if (theater.OwnPowLandCore == 0 || !theater.IsLandArea() || s.rulStratRedeploy != 2 ||
        !faction.IsHumanOrMajor())
        return true;
    const int64_t started = plat::perfCounter();
    AILog({" "});
    AILog({"Evaluating Prepare Strategic Redeployment (_PSR_)", theater.UID, theater.Name});
    try {
        const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        // Without the region table no region counts as under attack, and further down none counts
        // as uncolonised either.
        const auto underAttack = [&](int32_t uid) {
            return table && table->IsFriendlyHoldUnderAttack(faction, uid);
        };
        // 1. The core regions where the faction stands.
        std::vector<TRegion*> sources;
        for (int32_t i = 0; i < theater.CoreRegions.Count(); ++i) {
            const int32_t uid = theater.CoreRegions.Items(i);
            if (RegionDefs().IsWater(uid)) continue;
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (r && r->Groups.Count() > 0 && !underAttack(uid)) sources.push_back(r);
        }
        // 2. Thinned at random, the weakly held the likelier to go.
        const size_t keep =
            s.AIExtendTime ? stratredeploy::SourceRegionsExtended : stratredeploy::SourceRegions;
        // The loop ends when the list is down to the limit or after twelve draws that kept a
        // region, whichever comes first. The same region may be kept several times and each time
        // counts, so a list of strongly held regions can stay longer than the limit; without that
        // count it might not end at all.
        for (int32_t kept = 0; sources.size() > keep && kept < stratredeploy::KeptDraws;) {
            const size_t i = static_cast<size_t>(Dice(static_cast<int32_t>(sources.size())) - 1);
            const TRegion& r = *sources[i];
            // A region of power 200 with three groups holds 200 + 2 * 100 = 400 and goes only on a
            // roll of 401 to 500, one in five. From 500 upward it cannot be removed.
            const int64_t hold =
                int64_t{r.AIValues().AIOwnPower} + (int64_t{r.Groups.Count()} - 1) * 100;
            if (Dice(500) > hold)
                sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++kept;
        }
        // 3. The theater's special regions, even when listed already.
        const int32_t special[] = {theater.HQRegion, theater.MaxValRegion, theater.MaxPickRegion};
        // -1 stands for no region. The search looks only at the entries before this one, so a
        // region that fills two of the three roles is added once here. One already in the list
        // from the steps above is listed a second time, which puts its units into the bag twice
        // and makes them likelier to be drawn.
        for (size_t k = 0; k < 3; ++k) {
            const int32_t uid = special[k];
            if (uid == -1 || std::find(special, special + k, uid) != special + k) continue;
            if (TRegion* r = faction.Regions.Fetch(uid, true)) sources.push_back(r);
        }
        // 4. The units each region may lend, weighed.
        TRandomPntBag bag;
        const int32_t colonial = s.rulColonialMode;
        for (TRegion* r : sources) {
            // Tested again because the special regions were added without the check that the core
            // regions passed.
            if (underAttack(r->UID)) continue;
            const bool strong = r->AIValues().LocalRatio >= stratredeploy::StrongRegionRatio;
            const bool uncolonised = colonial >= 1 && table && table->IsUncolonized(r->UID);
            bool leaderTaken = false;
            std::vector<TGroup*> stacks;
            for (int32_t k = 0; k < r->Groups.Count(); ++k)
                if (TGroup* g = r->Groups.Get(k)) stacks.push_back(g);
            for (TGroup* g : stacks) {
                // Stacks that are fixed in place or hold a leader agent lend nothing, whatever
                // their units are.
                if (g->IsFixed(true, 10) || HasLeaderAgent(faction.AIGuide.Agents, *g)) continue;
                const int32_t combatCost = g->GetCombatUnitCount(true);
                const double spare = g->GetFreeCommand();
                for (int32_t u = 0; u < g->Count(); ++u) {
                    TUnit* unit = g->Get(u);
                    const double ratio = stratredeploy::spareRatio(theater, *unit);
                    // Only combat units are bound by the theater's balance of power. Others go on
                    // at any ratio, so the ratio can still be low or negative when the strong
                    // region rule uses it.
                    if (unit->IsCombatUnit() && ratio < stratredeploy::SpareRatio) continue;
                    // One unit can qualify under several of the rules below. Each rule adds an
                    // entry of its own, so the weights add up in the unit's favour.
                    void* ref = unit;
                    const TSubUnit* leader = unit->GetLeader();
                    const bool lone = unit->IsLoneLeader();
                    const int32_t rank = leader ? leader->GetLeaderRank() : 0;
                    // Leaders: one per region.
                    if (!leaderTaken && leader) {
                        // A leader alone in its unit, standing in a stack of kind 0 though it can
                        // lead kind 2 and not kind 0: it is misplaced where it is, so neither its
                        // rank nor the stack's free command matters.
                        if (lone && g->GetKind() == 0 && leader->IsLeaderForKind(2) &&
                            !leader->IsLeaderForKind(0)) {
                            bag.Add(ref, 100, false);
                            leaderTaken = true;
                        }
                        if (colonial >= 2 && rank == 1 && !uncolonised) {
                            bag.Add(ref, 250, false);
                        } else if (!leaderTaken && lone) {
                            const struct {
                                int32_t Rank, Maximum, Weight;
                            } spares[] = {{1, s.ldrCommandMaximaRank1, 100},
                                          {2, s.ldrCommandMaximaRank2, 50},
                                          {3, s.ldrCommandMaximaRank3, 25}};
                            // The stack must have free command of 1.5 times the maximum for the
                            // leader's rank: with a maximum of 20, at least 30. Lower ranks weigh
                            // more and so leave more readily.
                            for (const auto& row : spares)
                                if (rank == row.Rank && spare >= row.Maximum * 1.5) {
                                    bag.Add(ref, row.Weight, false);
                                    leaderTaken = true;
                                }
                        }
                    }
                    // Supply carriers of stacks with supply units enough.
                    const bool carrier = stratredeploy::carriesSupply(*unit);
                    // The stack needs one supply unit for each full four of its combat count plus
                    // one, four at most: a count of 10 asks for 10 / 4 + 1 = 3, a count of 40 for
                    // 4. The unit itself may be one of those counted.
                    if (carrier && g->GetUnitCountBySubTypes(stratredeploy::setOf(5), false) >=
                                       std::min(4, combatCost / 4 + 1))
                        bag.Add(ref, 100, false);
                    // Specialists their stack can do without.
                    if (const TUnitDef* def = unit->GetUnitDef()) {
                        // Spare means that stocks exceed five times the usage: a usage of 30 with
                        // 200 in stock gives 150 < 200. The execution sends such units only to
                        // stacks with less than four times their usage, so a stack cannot be
                        // lender and receiver by the same figures. The product is taken in 64 bits
                        // so that it cannot overflow.
                        if (def->AISiegeAffinity > 0 &&
                            int64_t{g->GetSupplyUsage(1)} * 5 < g->GetTotalSupplies(1))
                            bag.Add(ref, def->AISiegeAffinity, false);
                        if (def->AIPowerAffinity > 0) {
                            const int32_t n = g->CountPowerAffinity(def->AIPowerAffinity);
                            // A specialist leaves when the stack has another of its kind, or when
                            // it is the only one in a stack with a combat count under 4. The
                            // weight grows with the number present: three of a kind give each of
                            // them 300.
                            if (n > 1 || (n == 1 && combatCost < 4)) bag.Add(ref, n * 100.0, true);
                        }
                    }
                    // The colonial rules: explorers, and the worn-out in
                    // uncolonised land.
                    if (colonial >= 2) {
                        if (unit->HasAttribute("*ExploreParty*") && !uncolonised)
                            bag.Add(ref, 250, false);
                        // These tests are independent and their entries add up. A carrier at 10 %
                        // supply gets 100 for being under 25 and another 100 for being under 15,
                        // before its hits and cohesion are looked at.
                        if (uncolonised) {
                            const int32_t supply = unit->GetSupplyPercent(0);
                            if (carrier && supply < 25) bag.Add(ref, 100, false);
                            if (carrier && unit->GetSupplyPercent(1) < 10) bag.Add(ref, 100, false);
                            if (unit->GetHitsPercent(true) < 25 || unit->GetHitsPercent() < 40 ||
                                unit->GetCohesionPercent() < 25)
                                bag.Add(ref, 100, false);
                            if (supply < 15) bag.Add(ref, 100, false);
                        }
                    }
                    // A strong region lends strong units of any kind.
                    if (strong) {
                        const double power = unit->CalcPower();
                        // Units of model type 2 are weighed by power alone, less a flat 100, since
                        // the spare ratio measures land power in the theater's core.
                        if (unit->GetModelType() == 2)
                            bag.Add(ref, power - 100, true);
                        else
                            bag.Add(ref, stratredeploy::strongWeight(power, ratio), true);
                    }
                }
            }
        }
        // 5. Ten drawn, each once.
        for (int32_t n = 0; n < stratredeploy::CandidatesPerCall && bag.Count() > 0; ++n) {
            TUnit* unit = bag.DrawAs<TUnit>(true, true);
            if (!unit) break;
            // The UID is kept rather than the pointer, and the execution looks the unit up again,
            // so a unit that has gone by then is simply dropped. The list is only appended to
            // here; emptying it is left to ExecStratRedeployment.
            RedeployUnits.push_back(unit->UID);
            const TGroup* g = unit->GetGroup();
            const int32_t region = g ? g->StartSubSpace : -1;
            AILog({"_PSR_", theater.UID, theater.Name, unit->UID, unit->GetName(),
                   "is candidate for SR in", region, aireport::regionName(region), "taken from",
                   g ? g->UID : -1, g ? g->GetName() : std::string()});
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.PrepStratRedeployment", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    AILog({"Ended Prepare Strategic Redeployment", ElapsedMs(started), "ms"});
    return true;
}

// Moves one unit to the target without joining an existing stack there. It leaves RedeployUnits
// alone, so the caller must take the UID off the list.
void TAIEngine::RedeployUnit(TFaction& faction, TUnit& unit, TRegion& start, TRegion& target,
                             const char* label) {
    TGroup* group = unit.GetGroup();
    if (!group) return;
    AILog({"_STR_", label, unit.UID, unit.GetName(), "from", start.UID,
           aireport::regionName(start.UID), "to", target.UID, aireport::regionName(target.UID)});
    // A unit that is its whole stack takes the stack along; splitting it off would leave an empty
    // group behind.
    if (group->Count() <= 1) {
        StratRedeployTo(*group, target.UID);
        return;
    }
    const int32_t kind = group->GetKind();
    TGroup* made = faction.CreateGroup(target.UID, -2, "_genName", 1, kind);
    if (!made) return;
    // The new stack starts inside a structure only when it is of kind 0 and the region has a
    // cityscape.
    made->SetInStructure(kind == 0 && target.GetCityScape() ? 1 : 0);
    made->SetTrench(0);
    // RemoveUnit hands over ownership, and the unit belongs to no group until AddUnit takes it.
    // The name is updated last, when the stack has its content.
    std::unique_ptr<TUnit> held = group->RemoveUnit(&unit);
    if (held) made->AddUnit(held, 4);
    made->UpdateName();
}

// Draws listed units at random, builds for each a list of nearby regions plus the HQ region, and
// tries up to four of them until a rule moves the unit. The list is empty on every way out,
// including the exception path, so the next theater starts afresh. False is returned only after an
// exception.
bool TAIEngine::ExecStratRedeployment(TFaction& faction, TArea& theater) {
    const TSettings& s = Settings();
    const TRegion* hq = faction.Regions.Find(theater.HQRegion);
    if (!theater.IsLandArea() || s.rulStratRedeploy != 2 || !hq || hq->Structures.Count() == 0) {
        // What the planning listed is for this theater only.
        RedeployUnits.clear();
        return true;
    }
    if (RedeployUnits.empty()) return true;
    const int64_t started = plat::perfCounter();
    AILog({" "});
    AILog({"Evaluating Execute Strategic Redeployment (_STR_)", theater.UID, theater.Name});
    try {
        const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        const bool colonialHQ =
            s.rulColonialMode >= 1 && table && table->IsUncolonized(theater.HQRegion);
        // The first theater of the list searches one region farther than the others.
        const int32_t radius =
            Theaters.Count() > 0 && theaterRecord(faction, 0) == &theater ? 5 : 4;
        TIntList candidates;
        // The limit is read again on each pass while the draw count only rises: ten units allow 40
        // draws, and once one is gone 36. A unit that found no place stays listed and may be drawn
        // again, with new random regions, until the limit is met.
        for (int32_t draws = 0;
             !RedeployUnits.empty() && draws < 4 * static_cast<int32_t>(RedeployUnits.size());) {
            ++draws;
            const size_t pick =
                static_cast<size_t>(Dice(static_cast<int32_t>(RedeployUnits.size())) - 1);
            TUnit* unit = faction.GetUnitByUID(RedeployUnits[pick]);
            TGroup* group = unit ? unit->GetGroup() : nullptr;
            TRegion* start = group ? faction.Regions.Fetch(group->StartSubSpace, true) : nullptr;
            if (!start) {
                RedeployUnits.erase(RedeployUnits.begin() + static_cast<std::ptrdiff_t>(pick));
                continue;
            }
            // A unit that no rule can ever move (not a lone leader, no
            // speciality, no supply carried) would only be dropped when the
            // loop ends: it is dropped at its first draw, without rolling
            // for regions it could not use.
            if (const TUnitDef* d = unit->GetUnitDef();
                !unit->IsLoneLeader() &&
                (!d || (d->AISiegeAffinity <= 0 && d->AIPowerAffinity <= 0)) &&
                !stratredeploy::carriesSupply(*unit)) {
                RedeployUnits.erase(RedeployUnits.begin() + static_cast<std::ptrdiff_t>(pick));
                continue;
            }
            const TArea* unitTheater = faction.GetAreaOfRegion(start->UID);
            // The regions near the unit where the faction stands strong
            // enough, within its own theater; then the HQ region.
            RegionDefs().GetRegionsList(start->UID, candidates, radius, true, nullptr);
            // Walked from the end, so that a deletion does not shift entries still to be visited.
            for (int32_t i = candidates.Count() - 1; i >= 0; --i) {
                const int32_t uid = candidates.Items(i);
                const TRegion* r = faction.Regions.Fetch(uid, true);
                // A region of power 40 passes on 40 rolls in 100, one of 100 or more on each roll,
                // and one of 0 on none.
                if (!r || r->Groups.Count() == 0 || Dice(100) > r->AIValues().AIOwnPower ||
                    faction.GetAreaOfRegion(uid) != unitTheater)
                    candidates.Delete(i);
            }
            if (candidates.Count() > 8)
                for (int32_t i = candidates.Count() - 1; i >= 0; --i) {
                    const TRegion* r = faction.Regions.Find(candidates.Items(i));
                    // The die shrinks with the list because the count is read again for each
                    // entry. With 12 candidates it has 8 * 12 + 100 = 196 sides, so a region of
                    // power 98 stays in half the cases; once the list is down to 9 it has 172.
                    if (Dice(8 * candidates.Count() + 100) > (r ? r->AIValues().AIOwnPower : 0))
                        candidates.Delete(i);
                }
            // Added after both thinnings, so neither the power rolls nor the test for the unit's
            // own theater applies to it. If it is already in the list it stands there twice and is
            // drawn more readily.
            candidates.Add(theater.HQRegion);

            const TSubUnit* leader = unit->GetLeader();
            const bool lone = unit->IsLoneLeader();
            const int32_t modelType = unit->GetModelType();
            const TUnitDef* def = unit->GetUnitDef();
            // The listed stacks of the target region that pass the test,
            // the first taken.
            const auto scan = [&](TRegion& target, auto&& passes) -> TGroup* {
                for (int32_t k = 0; k < target.Groups.Count(); ++k) {
                    TGroup* g = target.Groups.Get(k);
                    // The order matters: the count is checked before the first unit is read. That
                    // first unit's nation tag stands for the whole stack.
                    if (g && g != group && g->Count() > 0 && g->Get(0)->HasSameNationTag(*unit) &&
                        passes(*g))
                        return g;
                }
                return nullptr;
            };
            // Logs first and moves afterwards, while the unit still stands in its old region. It
            // then takes the UID off RedeployUnits so that the unit is not drawn again.
            const auto join = [&](TRegion& target, TGroup& stack, const char* label,
                                  bool namesStack) {
                TLogValues line{"_STR_",
                                label,
                                unit->UID,
                                unit->GetName(),
                                "from",
                                start->UID,
                                aireport::regionName(start->UID),
                                "to",
                                target.UID,
                                aireport::regionName(target.UID)};
                if (namesStack) {
                    line.push_back(stack.UID);
                    line.push_back(stack.GetName());
                }
                AILog(line);
                // A stack of one is merged whole, so no empty group stays behind; otherwise only
                // the unit changes hands.
                if (group->Count() == 1) {
                    TGroup* whole = group;
                    stack.AddGroup(whole, true, false);
                } else if (std::unique_ptr<TUnit> held = group->RemoveUnit(unit)) {
                    stack.AddUnit(held, 4);
                }
                const int32_t uid = unit->UID;
                RedeployUnits.erase(std::remove(RedeployUnits.begin(), RedeployUnits.end(), uid),
                                    RedeployUnits.end());
            };
            // One try at a target: true once the unit moved.
            const auto tryTarget = [&](TRegion& target) -> bool {
                if (leader && lone && leader->IsLeaderForKind(2)) {
                    // A naval power of 30 lets the leader try on 30 rolls in 100. A failed roll
                    // ends this target altogether, even for a leader who could also lead land
                    // stacks; a passed roll that finds no stack goes on to the land rule.
                    if (Dice(100) > target.GetNavalPower()) return false;
                    if (TGroup* g = scan(target, [](TGroup& st) {
                            return st.GetKind() == 2 && st.IsCmdOverflow();
                        })) {
                        join(target, *g, "Leader SR", false);
                        return true;
                    }
                }
                if (leader && lone && leader->IsLeaderForKind(0)) {
                    // Under this rule a lone leader of rank 1 joins a land stack only if the
                    // theater's HQ region is uncolonised.
                    if (s.rulColonialMode >= 2 && leader->GetLeaderRank() == 1 && !colonialHQ)
                        return false;
                    // The stack's command must be overdrawn by at least half of what the leader
                    // brings. A leader with 20 joins a stack at -12 but not one at -6, where most
                    // of his command would be wasted.
                    const double half = leader->GetCommand() / 2.0;
                    if (TGroup* g = scan(target, [half](TGroup& st) {
                            const int32_t margin = st.GetCmdMargin();
                            return st.GetKind() == 0 && margin < 0 && -margin >= half;
                        })) {
                        join(target, *g, "Leader SR", false);
                        return true;
                    }
                }
                // The rules below are for units with more than a leader in them.
                if (lone) return false;
                const auto movable = [modelType](TGroup& st) {
                    return st.GetKind() == modelType && !st.IsFixed(true, 0);
                };
                if (def && def->AISiegeAffinity > 0)
                    if (TGroup* g = scan(target, [&](TGroup& st) {
                            // The stack qualifies when its stocks are below four times its usage:
                            // a usage of 30 with 100 in stock gives 120 >= 101. The + 1 keeps out
                            // a stack with neither usage nor stocks, for which 0 >= 0 would hold.
                            return movable(st) && int64_t{st.GetSupplyUsage(1)} * 4 >=
                                                      int64_t{st.GetTotalSupplies(1)} + 1;
                        })) {
                        join(target, *g, "Ammo affinity SR", true);
                        return true;
                    }
                if (def && def->AIPowerAffinity > 0)
                    if (TGroup* g = scan(target, [&](TGroup& st) {
                            // Mirrors the planning: the receiver has none of this speciality and a
                            // combat count of at least 4, the size below which a stack gives up
                            // its only specialist.
                            return movable(st) &&
                                   st.CountPowerAffinity(def->AIPowerAffinity) == 0 &&
                                   st.GetCombatUnitCount(true) >= 4;
                        })) {
                        join(target, *g, "Power affinity SR", true);
                        return true;
                    }
                if (!stratredeploy::carriesSupply(*unit)) return false;
                const int32_t supply = unit->GetSupplyPercent(0);
                const int32_t ammo = unit->GetSupplyPercent(1);
                // A carrier that is low itself goes to refill instead of joining a stack. Each
                // kind it lacks must be there at six times its own storage, so a storage of 50
                // asks for 300; if it lacks both, one shortage is enough to refuse the target.
                if (supply < 25 || ammo < 15) {
                    const TRegionCmn* stocks = table ? table->Get(target.UID) : nullptr;
                    const int64_t supplyStock = stocks ? stocks->SupplyStock : 0;
                    const int64_t ammoStock = stocks ? stocks->AmmoStock : 0;
                    if (supply < 25 && supplyStock < int64_t{unit->GetTotalSuppliesStorage(0)} * 6)
                        return false;
                    if (ammo < 15 && ammoStock < int64_t{unit->GetTotalSuppliesStorage(1)} * 6)
                        return false;
                    // Read before the move, so that clearing the list does not depend on the unit
                    // afterwards.
                    const int32_t uid = unit->UID;
                    RedeployUnit(faction, *unit, *start, target, "Supply resplenish SR");
                    RedeployUnits.erase(
                        std::remove(RedeployUnits.begin(), RedeployUnits.end(), uid),
                        RedeployUnits.end());
                    return true;
                }
                if (unit->GetTotalSuppliesStorage(0) <= 0) return false;
                // The stack should have one HQ unit per four of its combat count, four at most: a
                // count of 12 gives 3, so a stack with two still takes the carrier and one with
                // three does not.
                if (TGroup* g = scan(target, [](TGroup& st) {
                        return st.GetKind() == 0 &&
                               std::min(4, st.GetCombatUnitCount(true) / 4) > st.GetHQUnitCount();
                    })) {
                    join(target, *g, "Supply toward Stack SR", true);
                    return true;
                }
                return false;
            };
            bool moved = false;
            // A candidate that is skipped for lack of a harbour or of a way to redeploy uses up
            // one of the four tries as well. The loop must stop at the first move, since start and
            // group describe where the unit stood before it.
            for (int32_t t = 0; t < 4 && candidates.Count() > 0 && !moved; ++t) {
                const int32_t k = Dice(candidates.Count()) - 1;
                TRegion* target = faction.Regions.Fetch(candidates.Items(k), true);
                candidates.Delete(k);
                if (!target || (modelType == 2 && !target->GetHarbor()) ||
                    !CanStratRedeploy(*group, target->UID))
                    continue;
                moved = tryTarget(*target);
            }
        }
        // Units still listed found no place and are given up.
        RedeployUnits.clear();
    } catch (const std::exception& e) {
        RedeployUnits.clear();
        AddToLog({"TAIEngine.ExecStratRedeployment", "Exception caught:", e.what()}, lsError,
                 loPadFirst, MainChannel);
        return false;
    }
    AILog({"Ended Execute Strategic Redeployment", ElapsedMs(started), "ms"});
    return true;
}

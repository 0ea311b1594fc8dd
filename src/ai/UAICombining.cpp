// Formation units (units with an HQ element, or combined units) absorb the
// small units and leaders of their stack, move to the stacks of their
// region that hold many small units, or seek such a stack farther off.
// Under the game's own combining rule lone leaders are declared privileged
// combines up to the faction's allowance, and weak ones are dismissed.
#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIReportText.h"
#include "ai/UAIStackSupport.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/USubUnit.h"
#include "forces/UUnit.h"
#include "foundation/UGlobClasses.h"
#include "foundation/UGlobProc.h"
#include "platform/SysInfo.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionDef.h"

using namespace aistacks;

namespace {

// A stack whose units other than formation units cost more command than
// this holds many small units: a formation unit is worth moving there.
constexpr int32_t SmallUnitsCost = 6;
// The distant search's reach, and the least units of a distant target.
constexpr int32_t DistantSteps = 6;
constexpr int32_t TargetMinUnits = 3;
// The long-range step looks no farther than this (movement units).
constexpr int32_t LongRangeDistance = 35;
// The distant merge agenda.
constexpr int32_t SeekLock = 100, SeekValue = 500;
// Privileged combines: the combine attempts per unit, the lock limit of
// the groups whose units may switch, the tries of a switch, the free
// combined units and the shares of the dismissal.
constexpr int32_t StrengthenAttempts = 12;
constexpr int32_t SwitchLockLimit = 100;
constexpr int32_t SwitchTries = 6;
constexpr int32_t DismissFreeCombis = 10;
constexpr int32_t DismissPercent = 33;

bool hasFamily(std::initializer_list<int32_t> set, int32_t family) {
    return std::find(set.begin(), set.end(), family) != set.end();
}

// Elements of the unit in the classes.
int32_t countIn(const TUnit& u, std::initializer_list<int32_t> set) {
    int32_t n = 0;
    for (int32_t i = 0; i < u.Count(); ++i)
        if (hasFamily(set, u.Get(i)->GetFamily())) ++n;
    return n;
}

// Every element of the unit in the classes.
bool allIn(const TUnit& u, std::initializer_list<int32_t> set) {
    return countIn(u, set) == u.Count();
}

// The group's units other than lone leaders, elements of the command
// classes and supply units: what a distant target must hold more than 3 of.
int32_t targetSize(const TGroup& g) {
    TByteSet command;
    command.set(11);
    command.set(12);
    TByteSet supply;
    supply.set(5);
    return g.Count() - g.GetLoneLeaderCount() - g.CountSubUnitsInFamilies(command) -
           g.GetUnitCountBySubTypes(supply, false);
}

// A unit whose hunt for a partner is worth it: no combined units yet, a
// region the faction holds well, room for more, a stack not besieged.
bool seeksPartner(TFaction& faction, TUnit& u, TGroup& g) {
    return u.GetCombinedCount() == 0 && LocalRatio(faction, g.StartSubSpace) > 1.0 &&
           u.Count() < Settings().subMaxNbPerUnit * 50 / 100 && !g.IsBesieged();
}

// A stack worth joining from afar.
bool isDistantTarget(TFaction& faction, TGroup& t) {
    return t.GetKind() == 0 && LocalRatio(faction, t.StartSubSpace) > 1.0 && !t.IsBesieged() &&
           t.GetCombatUnitCount(false) > 0 && targetSize(t) > TargetMinUnits;
}

// A formation unit with room for more elements.
bool hasRoom(const TUnit& u) {
    return u.Count() < Settings().subMaxNbPerUnit;
}

// The formation units of the group (with a leader when asked) with room.
std::vector<int32_t> formationUnits(const TGroup& g, bool led) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < g.Count(); ++i) {
        const TUnit* u = g.Get(i);
        if (u->IsFormationUnit() && hasRoom(*u) && (!led || u->HasLeader())) out.push_back(u->UID);
    }
    return out;
}

// The unit of the UID among the group's units.
TUnit* unitIn(const TGroup& g, int32_t uid) {
    for (int32_t i = 0; i < g.Count(); ++i)
        if (g.Get(i)->UID == uid) return g.Get(i);
    return nullptr;
}

// A lone leader of the rank of the group, not yet a privileged combine,
// never the stack's own GHQ or HQ unit; weighted by its ratings or even.
TUnit* undeclaredLoneLeader(TGroup& g, int32_t rank, bool weighted) {
    TRandomBag bag;
    const TUnit* ghq = g.GetGHQUnit();
    const TUnit* hq = g.GetHQUnit();
    for (int32_t i = 0; i < g.Count(); ++i) {
        const TUnit* u = g.Get(i);
        const TSubUnit* l = u->GetLeader();
        if (!l || !u->IsLoneLeader() || l->GetLeaderRank() != rank || !l->IsLeaderForKind(0))
            continue;
        if (u == ghq || u == hq || u->FormationLevel > 0) continue;
        bag.Add(u->UID, weighted ? std::max(1, l->GetLeaderValue()) : 1, false);
    }
    return bag.Count() > 0 ? unitIn(g, bag.Draw(false, false)) : nullptr;
}

// The step under way and the group at hand, for the exception line.
struct TStep {
    std::string Name;
    std::string At;
};

}  // namespace

bool TAIEngine::PassesCombineSizeCheck(const TUnit& formation, const TUnit& picked,
                                       bool privileged) {
    static const std::initializer_list<int32_t> forbidden = {0, 11, 12, 34, 72, 73, 74, 75, 76};
    static const std::initializer_list<int32_t> forbiddenPrivileged = {57, 64, 66};
    static const std::initializer_list<int32_t> light = {0, 12, 32, 33, 34, 52, 53};
    static const std::initializer_list<int32_t> open = {0, 12, 32, 33, 34, 52};
    if (countIn(picked, forbidden) > 0) return false;
    if (privileged && countIn(picked, forbiddenPrivileged) > 0) return false;
    const bool isLight = allIn(formation, light);
    if (!isLight && countIn(formation, {32, 33}) + countIn(picked, {32, 33}) > 2) return false;
    if (privileged ? isLight : allIn(formation, open)) return true;
    return countIn(formation, {52, 53}) + countIn(picked, {52, 53}) <= 3;
}

namespace {

// Combines P into F when P can be combined and passes the size check; the
// line names P as it was before.
bool tryCombine(TAIEngine& ai, const char* code, TGroup& g, TUnit& F, TUnit* P, bool privileged) {
    if (!P || P == &F || !F.CanCombineWith(P) ||
        !TAIEngine::PassesCombineSizeCheck(F, *P, privileged))
        return false;
    const std::string name = P->GetName();
    if (!F.CombineWith(P, true, false)) return false;
    std::string into = F.GetName();
    if (privileged && F.Count() > 0) into += " (" + F.Get(0)->GetName() + ")";
    ai.AILog({code, name, "has been merged into", F.UID, into, "in", g.UID, g.GetName(),
              g.StartSubSpace, aireport::regionName(g.StartSubSpace)});
    return true;
}

// Sends the unit after the target: its own group when it holds nothing
// else, else a new group formed around it; the group left behind takes a
// fresh name. The group that travels, or none.
TGroup* sendAfter(TAIEngine& ai, TFaction& faction, TGroup& g, TUnit& u, TGroup& target) {
    TGroup* traveller = &g;
    if (g.Count() > 1) {
        traveller = NewStackBeside(faction, g);
        if (!traveller) return nullptr;
        if (!MoveUnit(g, *traveller, &u)) {
            g.AddGroup(traveller, true, false);
            return nullptr;
        }
        traveller->UpdateName();
    }
    g.UpdateName();
    ai.AddGroupTargetAgenda(*traveller, target, agMerge, SeekValue, SeekLock, -1);
    return traveller;
}

// Moves the unit into the receiving group: its whole group when it holds
// nothing else.
void transfer(TGroup& g, TUnit& u, TGroup& receiver) {
    if (g.Count() == 1) {
        TGroup* whole = &g;
        receiver.AddGroup(whole, true, false);
    } else {
        MoveUnit(g, receiver, &u);
    }
}

}  // namespace

bool TAIEngine::CombineUnitsHQ(TFaction& faction, TArea& theater) {
    const TSettings& s = Settings();
    if (theater.OwnPowLandCore == 0 || s.rulCommandChain == 0 || s.rulCombi) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering CombineUnitsHQ (_CUH_)"});
    TStep step{"Checking Units HQ", ""};
    bool ok = true;
    try {
        std::vector<int32_t> candidates;
        for (int32_t uid : GroupUIDs(faction)) {
            TGroup* g = faction.GetGroupByUID(uid);
            if (!g || !InTheaterLand(theater, *g) || !CanMove(*g) || g->IsBesieged()) continue;
            if (g->GetTotalCmdCost() > SmallUnitsCost) continue;
            for (int32_t i = 0; i < g->Count(); ++i) {
                const TUnit* u = g->Get(i);
                if (u->IsFormationUnit() && u->Count() * 50 / 100 < s.subMaxNbPerUnit)
                    candidates.push_back(u->UID);
            }
        }

        step.Name = "Instant Transfering";
        for (size_t k = candidates.size(); k-- > 0;) {
            TUnit* u = faction.GetUnitByUID(candidates[k]);
            TGroup* g = u ? u->GetGroup() : nullptr;
            if (!g) continue;
            step.At = At(*g);
            const TRegion* record = faction.Regions.Fetch(g->StartSubSpace, false);
            TGroup* r = record ? record->PickRandomGroup(0x1000) : nullptr;
            if (!r || r == g || r->GetTotalCmdCost() <= SmallUnitsCost || !CanMove(*r)) continue;
            AILog({"_CUH_", u->UID, u->GetName(), "has been transferred into", r->UID, r->GetName(),
                   r->StartSubSpace, aireport::regionName(r->StartSubSpace)});
            transfer(*g, *u, *r);
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
        }

        step.Name = "Combining";
        for (int32_t uid : GroupUIDs(faction)) {
            TGroup* g = faction.GetGroupByUID(uid);
            if (!g || !InTheaterLand(theater, *g) || !CanMove(*g)) continue;
            step.At = At(*g);
            bool combined = true;
            while (combined) {
                combined = false;
                // Only the first formation unit with room is filled.
                TUnit* F = nullptr;
                for (int32_t i = 0; i < g->Count() && !F; ++i)
                    if (g->Get(i)->IsFormationUnit() && hasRoom(*g->Get(i))) F = g->Get(i);
                if (!F) break;
                if (!F->HasLeader()) {
                    TUnit* P = g->PickLeaderUnit(1, true, false, true, 0, false);
                    for (int32_t rank = 2; !P && rank <= 3; ++rank)
                        if (g->GetLeaderCount(rank) >= 2)
                            P = g->PickLeaderUnit(rank, true, false, true, 0, false);
                    if (tryCombine(*this, "_CUH_", *g, *F, P, false)) {
                        combined = true;
                        continue;
                    }
                }
                TByteSet any;
                if (F->IsSupportUnit())
                    combined = tryCombine(*this, "_CUH_", *g, *F, g->PickUnit(true, true), false) ||
                               tryCombine(*this, "_CUH_", *g, *F, g->PickUnit(true, false), false);
                else
                    combined =
                        tryCombine(*this, "_CUH_", *g, *F, g->PickUnitByRole(any, 2048), false) ||
                        tryCombine(*this, "_CUH_", *g, *F, g->PickUnitByRole(any, 2048 | 1), false);
            }
        }

        // The medium step takes out of the list only the candidates it
        // placed: the long-range step tries the others.
        step.Name = "Distant Merging (Medium)";
        std::unordered_set<int32_t> excluded;
        for (size_t k = candidates.size(); k-- > 0;) {
            TUnit* u = faction.GetUnitByUID(candidates[k]);
            TGroup* g = u ? u->GetGroup() : nullptr;
            if (!g || !seeksPartner(faction, *u, *g)) continue;
            step.At = At(*g);
            TGroup* target = nullptr;
            while (TGroup* t = PickGroup(faction, g, g->StartSubSpace, DistantSteps, 0, 200,
                                         TGoalSet{}, pgcPathFromGroup | pgcPower, &excluded)) {
                excluded.insert(t->UID);
                if (t->StartSubSpace != g->StartSubSpace && isDistantTarget(faction, *t)) {
                    target = t;
                    break;
                }
            }
            if (!target) continue;
            const int32_t unitUID = u->UID;
            const std::string unitName = u->GetName();
            if (!sendAfter(*this, faction, *g, *u, *target)) continue;
            AILog({"_CUH_ (Distant Seek, Medium)", unitUID, unitName, "will target", target->UID,
                   target->GetName(), target->StartSubSpace,
                   aireport::regionName(target->StartSubSpace)});
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
        }

        step.Name = "Distant Merging (Long)";
        for (int32_t uid : GroupUIDs(faction)) {
            if (candidates.empty()) break;
            TGroup* t = faction.GetGroupByUID(uid);
            if (!t || !CanMove(*t) || !isDistantTarget(faction, *t)) continue;
            step.At = At(*t);
            // The remaining candidates by the distance of their group, the
            // nearer first, the earlier on ties.
            std::vector<std::pair<int32_t, size_t>> near;
            for (size_t k = 0; k < candidates.size(); ++k) {
                TUnit* u = faction.GetUnitByUID(candidates[k]);
                TGroup* g = u ? u->GetGroup() : nullptr;
                if (!g || g == t || g->StartSubSpace == t->StartSubSpace ||
                    !seeksPartner(faction, *u, *g))
                    continue;
                const int32_t d =
                    RegionDefs().GetDistance(g->StartSubSpace, t->StartSubSpace, true);
                if (d < LongRangeDistance) near.emplace_back(d, k);
            }
            std::stable_sort(near.begin(), near.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [d, k] : near) {
                TUnit* u = faction.GetUnitByUID(candidates[k]);
                TGroup* g = u->GetGroup();
                if (GetPathCost(*g, t->StartSubSpace) >= ImpassablePathCost) continue;
                TGroup* traveller = sendAfter(*this, faction, *g, *u, *t);
                if (!traveller) break;
                AILog({"_CUH_ (Distant Seek, Long)", traveller->UID, traveller->GetName(),
                       "will target", t->UID, t->GetName(), t->StartSubSpace,
                       aireport::regionName(t->StartSubSpace)});
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
                break;
            }
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.CombineUnitsHQ", "Exception caught:", step.Name, step.At, e.what()},
                 lsError, loPadFirst, MainChannel);
        ok = false;
    }
    AILog({"Ended CombineUnitsHQ", ElapsedMs(started), "ms"});
    return ok;
}

bool TAIEngine::PrivilegedCombine(TFaction& faction, TArea& theater) {
    const TSettings& s = Settings();
    if (theater.OwnPowLandCore == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering PrivilegedCombine (_PCO_)"});
    if (!s.rulCombi) return true;
    TStep step{"HQStack to GHQStack Conversion", ""};
    bool ok = true;
    // The theater's land groups free to move, in list order.
    const auto walk = [&](auto&& visit) {
        for (int32_t uid : GroupUIDs(faction)) {
            TGroup* g = faction.GetGroupByUID(uid);
            if (!g || !InTheaterLand(theater, *g) || !CanMove(*g)) continue;
            step.At = At(*g);
            if (!visit(*g)) return;
        }
    };
    try {
        walk([&](TGroup& g) {
            if (!g.IsHQStack() || (s.rulCommandChain == 2 && !g.HasFamily(11))) return true;
            const TSubUnit* l = g.GetLeader();
            if (!l || l->GetLeaderRank() < 3) return true;
            const TGroup* parent = g.GetParentGHQ();
            if (!parent || parent->StartSubSpace != g.StartSubSpace) g.DetachFromGHQ();
            return true;
        });

        step.Name = "Army formation";
        faction.CalcAvailableGHQs();
        walk([&](TGroup& g) {
            if (g.IsSimpleStack() && g.CanCreateGHQ(false) && g.CreateGHQStack(-1, false))
                AILog({"_PCO_ (after Dismissal phase)", g.UID, g.GetName(),
                       "has been formed up into an army"});
            return true;
        });

        step.Name = "Declaring new Privileged Combine Units";
        int32_t free = faction.GetFreeCombis(3);
        const int32_t half = s.subMaxNbPerUnit * 50 / 100;
        if (free > 0)
            walk([&](TGroup& g) {
                for (int32_t i = 0; i < g.Count(); ++i) {
                    const TUnit* u = g.Get(i);
                    if (u->FormationLevel > 0 && u->FormationFlag == 1 && u->Count() < half)
                        return true;
                }
                const bool mayUse = g.CanUseSpecOrder(30);
                while (mayUse) {
                    // A leader already declared is never picked again: the
                    // allowance is spent on new combines only.
                    TUnit* pick = undeclaredLoneLeader(g, 1, true);
                    if (!pick) pick = undeclaredLoneLeader(g, 2, false);
                    if (!pick || pick->IsCommandTagged()) break;
                    pick->FormationLevel = 3;
                    --free;
                    AILog({"_PCO_", pick->UID, pick->GetName(), "is now in Privileged Combine in",
                           g.UID, g.GetName(), g.StartSubSpace,
                           aireport::regionName(g.StartSubSpace)});
                    if (free < 1) return false;
                }
                return true;
            });

        step.Name = "Switching Groups";
        std::vector<int32_t> candidates;
        walk([&](TGroup& g) {
            if (g.Agendas.MaxLock() >= SwitchLockLimit) return true;
            for (int32_t uid : formationUnits(g, true)) candidates.push_back(uid);
            return true;
        });
        for (size_t k = candidates.size(); k-- > 0;) {
            TUnit* u = faction.GetUnitByUID(candidates[k]);
            TGroup* g = u ? u->GetGroup() : nullptr;
            if (!g || (u->HasLeader() && g->GetFreeCommand() < 0)) continue;
            step.At = At(*g);
            const TRegion* record = faction.Regions.Fetch(g->StartSubSpace, false);
            for (int32_t attempt = 0; record && attempt < SwitchTries; ++attempt) {
                TGroup* r = record->PickRandomGroup(0x1000);
                if (!r || r == g || r->GetTotalCmdCost() <= SmallUnitsCost ||
                    r->GetTotalCmdCost() <= g->GetTotalCmdCost() || !CanMove(*r))
                    continue;
                if (r->InStructure != g->InStructure && g->IsBesieged()) continue;
                AILog({"_PCO_", u->UID, u->GetName(), "has been transferred into", r->UID,
                       r->GetName(), r->StartSubSpace, aireport::regionName(r->StartSubSpace)});
                transfer(*g, *u, *r);
                break;
            }
        }

        step.Name = "Strengthening Combined Units";
        walk([&](TGroup& g) {
            for (int32_t uid : formationUnits(g, true)) {
                TUnit* F = unitIn(g, uid);
                TByteSet any;
                for (int32_t attempt = 0; F && attempt < StrengthenAttempts; ++attempt) {
                    if (F->IsSupportUnit()) {
                        if (tryCombine(*this, "_PCO_", g, *F, g.PickUnit(true, true), true))
                            continue;
                        tryCombine(*this, "_PCO_", g, *F, g.PickUnit(true, false), true);
                        break;
                    }
                    if (!tryCombine(*this, "_PCO_", g, *F, g.PickUnitByRole(any, 2048), true))
                        tryCombine(*this, "_PCO_", g, *F, g.PickUnitByRole(any, 2048 | 1), true);
                }
            }
            return true;
        });

        step.Name = "Privileged Combine Dismissal";
        const int32_t freeAtStart = faction.GetFreeCombis(3);
        walk([&](TGroup& g) {
            std::vector<int32_t> led;
            for (int32_t i = 0; i < g.Count(); ++i)
                if (g.Get(i)->IsFormationUnit() && g.Get(i)->HasLeader())
                    led.push_back(g.Get(i)->UID);
            for (int32_t uid : led) {
                TUnit* u = unitIn(g, uid);
                if (!u) continue;
                const int32_t combined = u->GetCombinedCount();
                if (combined > 1 && freeAtStart > DismissFreeCombis) continue;
                if (combined > 1 &&
                    faction.GetFreeCombis(3) > faction.GetCombiAllowance(3) * DismissPercent / 100)
                    continue;
                if (u->Count() >= s.subMaxNbPerUnit * DismissPercent / 100) continue;
                AILog({"_PCO_", u->UID, u->GetName(), u->Count(),
                       "has his Privileged Combine status revoked", g.UID, g.GetName(),
                       g.StartSubSpace, aireport::regionName(g.StartSubSpace)});
                u->FormationLevel = 0;
                while (u->IsLastCombinationValid()) {
                    const bool backed = u->IsFormationUnit() || u->HasLeader();
                    if (!u->SplitLastCombination(backed, true)) break;
                    u->CheckCombinations();
                }
            }
            return true;
        });
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.PrivilegedCombine", "Exception caught:", step.Name, step.At, e.what()},
                 lsError, loPadFirst, MainChannel);
        ok = false;
    }
    AILog({"Ended PrivilegedCombine", ElapsedMs(started), "ms"});
    return ok;
}

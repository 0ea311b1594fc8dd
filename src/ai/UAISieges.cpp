// Sieges seen from both sides. A stack shut in a settlement by the enemy
// breaks out when it is strong enough, or waits while one stack (or
// several together) marches to its relief ("_CBG_"). A stack standing
// before an enemy structure assaults it when it fits the need, or a
// detachment of it does, or several stacks merge for the assault; failing
// that a stack covers the siege ("_CBE_"). Each siege order clears the
// region's pick value, so no later check of the turn takes it up again.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/UAIEngine.h"
#include "ai/UAIRegionMarks.h"
#include "ai/UAIReportText.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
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
#include "world/UStructures.h"
#include "world/UWeather.h"

using aireport::regionName;

namespace {

// A besieged stack at 125 % of the threat breaks out alone.
constexpr int64_t BreakOutPercent = 125;
// A single relief brings the two stacks to 125 .. 350 % of the threat.
constexpr int64_t ReliefLowPercent = 125, ReliefHighPercent = 350;
// Several supporters march together when they reach 125 % of the threat.
constexpr int64_t CombinedReliefPercent = 125;
// Relief candidates weighed by their combat units, then by travel.
constexpr uint32_t ReliefCriteria = pgcPathToRegion | pgcCombatUnits;
constexpr int32_t ReliefMaxLock = 100;
// A candidate locked above this is busy.
constexpr int32_t ReliefBusyLock = 50;
// The assault need: (75 + 100 + fort x 75) % of the enemy power; a
// stack up to 250 % of the need is not wasted on it.
constexpr int64_t NeedBase = 75 + 100, NeedPerFort = 75, OverkillPercent = 250;
// Agenda locks of this part.
constexpr int32_t SiegeLock = 200, WaitLock = 50, CombinedLock = 100;
// A stack of the theater whose agendas reach this lock is not besieged
// business of this phase.
constexpr int32_t BesiegedMaxLock = 200;

// The region's value as an agenda's base value.
int32_t siegeBaseValue(const TRegion& region) {
    return std::min(500, region.AIValues().AISelfVal);
}

// The stack holds its region: its power counts as the region's garrison
// and lowers its need (not below 0).
void bookGarrison(TRegion& region, TGroup& group) {
    TRegion::TAIValues& v = region.AI();
    const int64_t p = std::max(0, group.GetPower());
    v.AIGarrisonVal = Saturate32(int64_t{v.AIGarrisonVal} + p);
    v.AINeed = Saturate32(std::max<int64_t>(0, int64_t{v.AINeed} - p));
}

bool hasNonLeaderUnit(const TGroup& g) {
    for (int32_t i = 0; i < g.Count(); ++i)
        if (const TUnit* u = g.Get(i); u && !u->IsLoneLeader()) return true;
    return false;
}

// A structure of the region's settlement stands there, a harbour too.
bool hasSettlement(const TRegionCmns& commons, int32_t regionUID) {
    const TRegionCmn* r = commons.Get(regionUID);
    if (!r) return false;
    for (const TStructure* s : r->Structures)
        if (s && s->IsInCityScape()) return true;
    return false;
}

}  // namespace

std::string TAIEngine::GroupAtText(const TGroup* group) {
    return group ? std::to_string(group->UID) + " " + group->GetName() : std::string();
}

void TAIEngine::OrderSiegeAttack(TGroup& group, TRegion& region, bool assault) {
    AgendaDesc d;
    TAIAgenda::InitDesc(d);
    d.OwnerUID = group.UID;
    d.Goal = agAttack;
    d.BaseValue = siegeBaseValue(region);
    d.TargetRegion = region.UID;
    d.Weight = 100;
    d.Lock = SiegeLock;
    d.StartTurn = d.EndTurn = GameSim ? GameSim->Turn : 0;
    if (assault && group.IsActivated()) {
        d.Posture = 0;
        d.SpecOrder1 = 6;
    }
    group.Agendas.AddFromDesc(d);
    const TRegion::TAIValues& v = region.AIValues();
    AILog({"_CBE_ Cover/Besiege/Assault:", group.UID, group.GetName(), "in", region.UID,
           regionName(region.UID), "PickVal:", v.AIPickVal, "SelfVal", v.AISelfVal,
           "Opp Power:", v.AIOppPower});
    region.SetPickVal(0);
}

TGroup* TAIEngine::NextReliefCandidate(TFaction& faction, TReliefSearch& search) {
    if (PlainReliefSearch) {
        TGroup* g = PickGroup(faction, nullptr, search.Centre, search.Steps, 0, ReliefMaxLock,
                              TGoalSet{}, ReliefCriteria, &search.Excluded);
        if (g) search.Excluded.insert(g->UID);
        return g;
    }
    // The candidates and their weights before travel, gathered once as
    // PickGroup gathers them (land groups of the faction within the steps,
    // not fixed, lock at most 100, with combat units), excluded ones too:
    // the exclusion is applied at each pass.
    if (search.Weights.empty() && search.ByUID.empty()) {
        TIntList regions;
        RegionDefs().GetRegionsList(search.Centre, regions, search.Steps, true, nullptr);
        for (int32_t uid : regions) {
            if (RegionDefs().IsWater(uid)) continue;
            const TRegion* record = faction.Regions.Fetch(uid, false);
            if (!record) continue;
            for (int32_t i = 0; i < record->Groups.Count(); ++i) {
                TGroup* g = record->Groups.Get(i);
                if (!g || g->GetKind() != 0 || g->IsFixed()) continue;
                if (g->Agendas.MaxLock() > ReliefMaxLock) continue;
                const int64_t w = int64_t{g->GetCombatUnitCount(true)} * 100;
                if (w == 0) continue;
                search.Weights.emplace_back(g->UID, w);
                search.ByUID[g->UID] = g;
            }
        }
        // A marker that the gathering was done even when it found nobody.
        search.ByUID.emplace(-1, nullptr);
    }
    // Heaviest first, the higher UID on ties: the order PickGroup sorts by.
    const auto heavier = [](const auto& a, const auto& b) {
        if (a.second != b.second) return a.second > b.second;
        return a.first > b.first;
    };
    std::vector<std::pair<int32_t, int64_t>> open;
    open.reserve(search.Weights.size());
    for (const auto& e : search.Weights)
        if (!search.Excluded.count(e.first)) open.push_back(e);
    std::sort(open.begin(), open.end(), heavier);
    const size_t travelled = Settings().AIExtendTime ? 8 : 6;
    if (open.size() > travelled) open.resize(travelled);
    for (auto& [uid, w] : open) {
        auto it = search.Travelled.find(uid);
        if (it == search.Travelled.end()) {
            TGroup* g = search.ByUID[uid];
            const int32_t cost = GetPathCost(*g, search.Centre, true, false, false);
            const int64_t t =
                cost >= ImpassablePathCost
                    ? 0
                    : static_cast<int64_t>(DecayByTravelTime(cost, 50, static_cast<double>(w)));
            it = search.Travelled.emplace(uid, t).first;
        }
        w = it->second;
    }
    std::sort(open.begin(), open.end(), heavier);
    if (open.empty() || open.front().second <= 0) return nullptr;
    TGroup* best = search.ByUID[open.front().first];
    if (!best || best->Count() == 0) return nullptr;
    search.Excluded.insert(best->UID);
    return best;
}

bool TAIEngine::CheckBesiegedGroups(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering CheckBesiegedGroups (_CBG_)"});
    TGroup* at = nullptr;
    try {
        TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (!commons) throw std::runtime_error("no region table");
        const int32_t days = DaysPerTurn();
        const TAIRegionMarks core(theater.CoreRegions);
        // Agendas and structure states change as the walk goes; the groups
        // themselves stay, so the list is walked by index.
        for (int32_t i = 0; i < faction.GroupCount(); ++i) {
            TGroup* b = faction.GetGroup(i);
            at = b;
            if (!b || !core.Has(b->StartSubSpace) || b->GetKind() != 0) continue;
            if (b->IsFixed(true, 0) || b->Agendas.MaxLock() >= BesiegedMaxLock) continue;
            if (!hasNonLeaderUnit(*b)) continue;
            // Shut in means behind the settlement's walls: a stack standing
            // outside beside an enemy is the one laying the siege (or an
            // open-field neighbour), and has no siege to break or wait out.
            if (b->InStructure != 1) continue;
            const int32_t where = b->StartSubSpace;
            if (!commons->PickRandomEnemyGroup(faction.GetUID(), where, 0)) continue;
            if (!hasSettlement(*commons, where)) continue;
            TRegion* r = faction.Regions.Fetch(where, true);
            if (!r) continue;
            const int64_t threat = r->AIValues().AIThreat;
            if (threat == 0) continue;

            // 1. The stack's weight against the threat; out of supply in an
            // open or breached settlement it must get out twice as much.
            const int64_t power = b->GetPower();
            int64_t ratio = RoundHalfEven(static_cast<double>(power) / threat * 100);
            // The faction's own walls first, else whoever holds the place.
            const TStructure* main = r->Structures.GetMainStructure();
            if (!main) main = commons->GetMainStructure(where);
            const bool walled = main && (main->IsCity() || main->IsFort()) && !main->IsBreached();
            if (!walled && b->GetSupplyStatus() != 0) ratio *= 2;

            // 2. Strong enough: out alone.
            if (ratio >= BreakOutPercent) {
                const int32_t fitness = GetGroupFitness(faction, theater, *r, 1, *b, 0);
                AddRegionTargetAgenda(*b, where, agBreakSiege, siegeBaseValue(*r), SiegeLock,
                                      std::max(50, fitness));
                b->SetInStructure(0);
                bookGarrison(*r, *b);
                AILog({"_CBG_", b->GetAIDescription(), "Will break siege alone"});
                continue;
            }

            // 3. Relief: one stack that makes the difference, or supporters.
            const int32_t strategic = commons->GetStrategicValue(&faction, where, false);
            int32_t budget = strategic;
            TReliefSearch search;
            search.Centre = where;
            search.Steps = 4 * std::clamp(strategic, 1, 3);
            search.Excluded.insert(b->UID);
            const int64_t oppPower = r->AIValues().AIOppPower;
            TGroup* single = nullptr;
            std::vector<TGroup*> supporters;
            int64_t sum = 0;
            while (TGroup* c = NextReliefCandidate(faction, search)) {
                at = c;
                if (c->Agendas.MaxLock() > ReliefBusyLock) continue;
                const int64_t cp = c->GetPower();
                const int64_t both = (cp + power) * 100;
                if (both >= ReliefLowPercent * threat && both <= ReliefHighPercent * threat &&
                    cp >= oppPower) {
                    single = c;
                    break;
                }
                if (budget > 0 && cp * 5 >= threat) {
                    --budget;
                    sum += cp;
                    supporters.push_back(c);
                }
            }
            at = b;
            if (single) {
                const int32_t fitness = GetGroupFitness(faction, theater, *r, 1, *single, 0);
                AddRegionTargetAgenda(*single, where, agAttack, siegeBaseValue(*r), SiegeLock,
                                      std::max(50, fitness));
                AILog({"_CBG_", single->GetAIDescription(), "Sent as relief in region", where,
                       regionName(where)});
            } else {
                int32_t capitalValue = 0;
                const TRegion* capital = faction.FindCapital(capitalValue, false, false);
                const bool isCapital = capital && capital->UID == where;
                const auto enough = [&] {
                    return sum * 100 >= threat * CombinedReliefPercent || isCapital;
                };
                if (enough()) {
                    // Too slow to arrive before the stack's supplies run out.
                    for (size_t k = supporters.size(); k-- > 0;) {
                        TGroup* s = supporters[k];
                        at = s;
                        const double travel =
                            static_cast<double>(GetPathCost(*s, where, true, false, false)) / days;
                        if (travel > std::max(s->GetSupplyAutonomy(0), 2.0)) {
                            sum -= s->GetPower();
                            supporters.erase(supporters.begin() + static_cast<ptrdiff_t>(k));
                        }
                    }
                    if (enough())
                        for (size_t k = supporters.size(); k-- > 0;) {
                            at = supporters[k];
                            AddRegionTargetAgenda(*supporters[k], where, agAttack, 500,
                                                  CombinedLock, -1);
                        }
                }
                at = b;
            }
            // 4. It waits for help, whether or not help comes.
            AddRegionTargetAgenda(*b, where, agWaitForHelp, siegeBaseValue(*r), WaitLock, 100);
            bookGarrison(*r, *b);
            AILog({"_CBG_", b->GetAIDescription(), "Will wait for help"});
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.CheckBesiegedGroups", "Exception caught:", GroupAtText(at), e.what()},
                 lsError, loPadFirst, MainChannel);
        return true;
    }
    LogPhaseEnd("CheckBesiegedGroups", started);
    return true;
}

bool TAIEngine::CheckBesieging(TFaction& faction, TArea& theater) {
    const TSettings& s = Settings();
    if (!s.AIFullLib || theater.OwnPowLandCore == 0 || IsAtPeace) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering CheckBesieging (_CBE_)"});
    TGroup* at = nullptr;
    try {
        TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
        if (!commons) throw std::runtime_error("no region table");
        const TWeather* weather = GameSim ? GameSim->Weather.get() : nullptr;
        const int32_t minCombat = s.ldrCommandMaximaRank1;
        // The records of the theater's core regions, in list order (a split
        // or a merge changes no record).
        std::vector<TRegion*> regions;
        const TAIRegionMarks core(theater.CoreRegions);
        for (int32_t i = 0; i < faction.Regions.Count(); ++i)
            if (TRegion* r = faction.Regions.Get(i); r && core.Has(r->UID)) regions.push_back(r);
        const auto standing = [](const TRegion& r) {
            std::vector<TGroup*> out;
            for (int32_t k = 0; k < r.Groups.Count(); ++k)
                if (TGroup* g = r.Groups.Get(k)) out.push_back(g);
            return out;
        };
        for (TRegion* r : regions) {
            at = nullptr;
            const TRegion::TAIValues& v = r->AIValues();
            // A region a siege order of this turn took up has a pick value
            // of 0 and is not examined again.
            if (r->Groups.Count() == 0 || v.AIPickVal == 0 || v.AIOppPower == 0) continue;
            if (!commons->HasEnemyStructure(r->UID, &faction, true)) continue;

            // 1. What an assault needs.
            const int64_t opp = v.AIOppPower;
            const int32_t fort = commons->GetSiegeState(r->UID) == 3
                                     ? 0
                                     : commons->GetEnemyFortLevel(r->UID, &faction);
            const int64_t need = std::max<int64_t>(
                RoundHalfEven(static_cast<double>((NeedBase + fort * NeedPerFort) * opp) / 100),
                v.AIThreat);
            const auto withinOverkill = [&](int64_t p) {
                return p * 100 <= need * OverkillPercent;
            };

            // 2. No assault of a strong fort in harsh weather.
            if (s.rulBreachForAssault > 0 && s.rulBreachForAssault <= fort && weather &&
                weather->GetHarshness(r->UID) >= 1)
                continue;

            const auto mayTake = [&](TGroup& g) {
                return g.GetKind() == 0 && !g.IsFixed(true, 0) && g.CanCaptureStructure(r->UID);
            };

            // 3. A stack that fits the need assaults alone.
            TGroup* alone = nullptr;
            for (TGroup* g : standing(*r)) {
                at = g;
                if (!mayTake(*g) || g->GetCombatUnitCount(false) == 0) continue;
                const int64_t p = g->GetPower();
                if (p >= need && withinOverkill(p)) {
                    alone = g;
                    break;
                }
            }
            if (alone) {
                AILog({"_CBE_ Check Besieging, stand-alone assault step (1)."});
                OrderSiegeAttack(*alone, *r, true);
                continue;
            }

            // 4. A detachment of a large simple stack.
            TGroup* source = nullptr;
            for (TGroup* g : standing(*r)) {
                at = g;
                if (mayTake(*g) && g->IsSimpleStack() &&
                    g->GetCombatUnitCount(false) >= minCombat && g->GetPower() >= need) {
                    source = g;
                    break;
                }
            }
            if (source) {
                at = source;
                TGroupSplitRequest q;
                InitSplitRequest(q);
                q.LineTake = 2;
                q.LineKeep = 1;
                q.ArtilleryTake = 2 * fort + 2;
                q.ArtilleryKeep = 0;
                q.SupplyTake = 1;
                q.SupplyKeep = 1;
                q.LeaderPickFlag = false;
                if (TGroup* d = source->Split(q)) {
                    at = d;
                    while (source->Count() > 1 && source->GetCombatUnitCount(false) > 0 &&
                           d->GetPower() < need) {
                        TUnit* u = source->PickUnit(true, true);
                        if (!u) break;
                        std::unique_ptr<TUnit> held = source->ExtractUnit(u);
                        if (!held) break;
                        d->AddUnit(held, 2);
                    }
                    if (d->GetStackCmdPenalty(false) > 0 &&
                        source->GetStackCmdPenalty(false) == 0 && source->Count() > 1)
                        if (TUnit* leader = source->PickLeaderUnitByCommand(minCombat, false, false,
                                                                            false, 0, true)) {
                            std::unique_ptr<TUnit> held = source->ExtractUnit(leader);
                            if (held) d->AddUnit(held, 2);
                        }
                    AILog({"Check Besieging, Detach for assault step (2)."});
                    OrderSiegeAttack(*d, *r, true);
                    continue;
                }
            }

            // 5. Several stacks merged for the assault, short of overkill.
            std::vector<TGroup*> pool;
            for (TGroup* g : standing(*r))
                if (mayTake(*g) && g->Agendas.MaxLock() <= ReliefBusyLock) pool.push_back(g);
            std::vector<TGroup*> kept;
            int64_t total = 0;
            for (size_t k = pool.size(); k-- > 0;) {
                const int64_t p = pool[k]->GetPower();
                if (withinOverkill(total + p)) {
                    total += p;
                    kept.insert(kept.begin(), pool[k]);
                }
            }
            if (!kept.empty() && total >= need) {
                TGroup* first = kept.front();
                at = first;
                for (size_t k = kept.size(); k-- > 1;) {
                    TGroup* other = kept[k];
                    first->AddGroup(other, true, false);
                }
                AILog({"Check Besieging, concentrated assault"});
                OrderSiegeAttack(*first, *r, true);
            }

            // 6. Failing an assault, or beside it, a stack covers the siege.
            for (TGroup* g : standing(*r)) {
                at = g;
                if (!mayTake(*g) || g->Agendas.MaxLock() > ReliefBusyLock) continue;
                if (g->GetCombatUnitCount(false) < minCombat || g->GetPower() < opp) continue;
                AILog({"Check Besieging, Cover siege step (3)."});
                OrderSiegeAttack(*g, *r, false);
                break;
            }
        }
    } catch (const std::exception& e) {
        AddToLog({"TAIEngine.CheckBesieging", "Exception caught:", GroupAtText(at), e.what()},
                 lsError, loPadFirst, MainChannel);
        return true;
    }
    LogPhaseEnd("CheckBesieging", started);
    return true;
}

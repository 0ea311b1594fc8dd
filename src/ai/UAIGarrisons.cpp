// Garrisons where the faction is most exposed: its border regions that
// face an unfriendly neighbour likely to declare war ("_GAB_"), and its
// capitals ("_DCR_"), which keep the mobile groups standing in them up to
// what they need and call one more when they are outmatched. Both write
// garrison agendas and book the garrison into the region's AI values, so
// that the later phases of the turn see the region served.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "foundation/Guard.h"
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

std::string regionName(int32_t uid) {
    const TRegionDef* def = RegionDefs().At(uid);
    return def ? def->Name : std::string();
}

// A group sent to a region (PickGroup's weights): the square root of its
// power, weighed by its travel time to the region.
constexpr uint32_t ReinforcementCriteria = pgcPathToRegion | pgcSqrtPower;
constexpr int32_t ReinforcementRadius = 5;
constexpr int32_t ReinforcementMaxLock = 100;
constexpr int32_t MaxBorderReinforcements = 10;

}  // namespace

std::unordered_set<int32_t>& TAIEngine::Reinforced(const TFaction& faction) {
    const std::pair<int32_t, int32_t> key{faction.GetUID(), GameSim ? GameSim->Turn : 0};
    if (ReinforcedFor != key) {
        ReinforcedGroups.clear();
        ReinforcedFor = key;
    }
    return ReinforcedGroups;
}

void TAIEngine::AssignGarrison(TFaction& faction, TArea* /*theater*/, int32_t lock, TRegion* region,
                               TGroup& group) {
    const int32_t turn = GameSim ? GameSim->Turn : 0;
    TRegion* r = region ? region : faction.Regions.Fetch(group.StartSubSpace, true);
    AgendaDesc d;
    TAIAgenda::InitDesc(d);
    d.OwnerUID = group.UID;
    d.Goal = agGarrison;
    d.BaseValue = 100;
    d.TargetRegion = r ? r->UID : group.StartSubSpace;
    d.Weight = 100;
    d.Lock = lock;
    d.StartTurn = d.EndTurn = turn;
    group.Agendas.AddFromDesc(d);
    if (!r) return;
    TRegion::TAIValues& v = r->AI();
    const int64_t p = std::max(0, group.GetPower());
    const int64_t self = v.AISelfVal;
    // The region is held: it is worth less to the later phases, by at most
    // the garrison's power.
    v.AISelfVal = Saturate32(std::clamp<int64_t>(self * 100 / (100 + 50), self - p, self + p));
    if (group.GetKind() == 0 && lock >= 200)
        v.AIGarrisonVal = Saturate32(int64_t{v.AIGarrisonVal} + p);
    v.AINeed = Saturate32(std::max<int64_t>(0, int64_t{v.AINeed} - p));
}

void TAIEngine::AddReinforcementAgenda(TGroup& group, TRegion& region) {
    const int32_t turn = GameSim ? GameSim->Turn : 0;
    TRegion::TAIValues& v = region.AI();
    AgendaDesc d;
    TAIAgenda::InitDesc(d);
    d.OwnerUID = group.UID;
    d.Goal = agGarrison;
    d.BaseValue = std::min<int64_t>(500, int64_t{v.AISelfVal} + 100);
    d.TargetRegion = region.UID;
    d.Weight = 100;
    d.Lock = 100;
    d.StartTurn = turn;
    d.EndTurn = SaturatingAdd(turn, 1);
    if (const TAIAgenda* a = group.Agendas.AddFromDesc(d)) AILog({a->Describe()});
    const int64_t p = std::max(0, group.GetPower());
    v.AIGarrisonVal = Saturate32(int64_t{v.AIGarrisonVal} + p);
    v.AINeed = Saturate32(std::max<int64_t>(0, int64_t{v.AINeed} - p));
}

bool TAIEngine::GarrisonBorders(TFaction& faction) {
    if (Settings().rulDiplomacyMode != 2 || faction.GetKind() != 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering GarrisonBorders (_GAB_)"});
    std::string step = "Init " + faction.GetName();
    return GuardedAt("TAIEngine.GarrisonBorders", step, false, [&] {
        const TRegionCmns* table = GameSim ? GameSim->RegionCmns.get() : nullptr;
        TIntList borders, adjacent;
        faction.GetBorderRegions(borders);
        // Each neighbour's threat is weighed once: the chance of a war
        // either way with an unfriendly neighbour not yet at war, 0 for any
        // other.
        std::unordered_map<const TFaction*, int32_t> threats;
        const auto threatOf = [&](TFaction* owner) {
            auto it = threats.find(owner);
            if (it != threats.end()) return it->second;
            int32_t t = 0;
            if (owner->GetRelationship(&faction, false) < 25 && !owner->IsHostile(&faction))
                t = std::max(faction.GetChanceDOWAgainst(owner),
                             owner->GetChanceDOWAgainst(&faction));
            threats.emplace(owner, t);
            return t;
        };
        TRandomBag bag;
        int32_t count = 0;
        for (int32_t i = 0; table && i < borders.Count(); ++i) {
            const int32_t uid = borders.Items(i);
            const TRegion* record = faction.Regions.Find(uid);
            if (!record || (!record->Structures.GetCity() && !record->Structures.GetFort()))
                continue;
            step = faction.GetName() + " " + std::to_string(uid) + " " + regionName(uid);
            RegionDefs().GetAdjLandRegionsList(uid, adjacent, true);
            for (int32_t k = 0; k < adjacent.Count(); ++k) {
                TFaction* owner = table->GetOwner(adjacent.Items(k));
                if (!owner || owner == &faction) continue;
                // A region facing several such neighbours is drawn the
                // likelier.
                if (const int32_t t = threatOf(owner); t > 5) {
                    bag.Add(uid, t, false);
                    ++count;
                }
            }
        }
        const int32_t reinforcements = std::min(MaxBorderReinforcements, count);
        // A group sent to one border is not sent to another.
        std::unordered_set<int32_t>& booked = Reinforced(faction);
        for (int32_t n = 0; n < reinforcements && bag.Count() > 0; ++n) {
            const int32_t uid = bag.Draw(true, true);
            TRegion* r = faction.Regions.Fetch(uid, true);
            if (!r) continue;
            TGroup* g = PickGroup(faction, nullptr, uid, ReinforcementRadius, 0,
                                  ReinforcementMaxLock, TGoalSet{}, ReinforcementCriteria, &booked);
            if (!g) continue;
            booked.insert(g->UID);
            step = faction.GetName() + " " + std::to_string(g->UID) + " " + g->GetName();
            AddReinforcementAgenda(*g, *r);
            AILog({"_DCR_", g->GetAIDescription(), "will reinforce threatened border", uid,
                   regionName(uid)});
        }
        AILog({"Ended GarrisonBorders", ElapsedMs(started), "ms"});
        return true;
    });
}

namespace {

// The record of a region with a structure held by the enemy.
bool isBesieged(const TRegion& r) {
    return r.Structures.Count() > 0 && r.IsEnemyControlled(true, false);
}

// What the capital still needs: its share of the theater's power at the
// theater's odds, plus its threat, less its garrison.
int32_t capitalNeed(const TArea& theater, const TRegion::TAIValues& v) {
    const double share = theater.OwnPowLandCoreNow * 10.0 / 100.0;
    const double atOdds = theater.LandCoreRatio > 0 ? share / theater.LandCoreRatio
                          : share > 0               ? std::numeric_limits<double>::infinity()
                                                    : 0.0;
    const int64_t base = atOdds >= std::numeric_limits<int32_t>::max()
                             ? std::numeric_limits<int32_t>::max()
                             : RoundHalfEven(atOdds);
    return Saturate32(base + v.AIThreat - v.AIGarrisonVal);
}

// A mobile line stack that may stay as a capital's garrison: not a
// headquarters, not raiders alone, not top-heavy with leaders or supports.
bool mayGarrisonCapital(TGroup& g) {
    const int32_t combat = g.GetCombatUnitCount(false);
    return g.GetKind() == 0 && !g.IsFixed(true, 0) && !g.IsGHQStack() && !g.IsHQStack() &&
           !g.AreUnitsInProfileA() && !g.AreUnitsInFamilySet() &&
           g.GetLeaderCount(-1, false) < combat && g.GetSupportUnitCount(false) < combat;
}

}  // namespace

bool TAIEngine::DefendCapitalRegion(TFaction& faction, TArea& theater) {
    if (theater.OwnPowLandCore == 0) return true;
    const int64_t started = plat::perfCounter();
    AILog({"Entering DefendCapitalRegion (_DCR_)"});
    std::string at;
    return GuardedAt(
        "TAIEngine.DefendCapitalRegion", at, false,
        [&] {
            std::unordered_set<int32_t>& booked = Reinforced(faction);
            for (int32_t i = 0; i < theater.CoreRegions.Count(); ++i) {
                const int32_t uid = theater.CoreRegions.Items(i);
                if (!faction.Capitals.ContainsKey(uid)) continue;
                TRegion* capital = faction.Regions.Fetch(uid, true);
                if (!capital || isBesieged(*capital)) continue;
                int32_t needed = capitalNeed(theater, capital->AIValues());
                if (needed <= 0) continue;
                // The groups are walked from a copy: giving agendas moves none.
                std::vector<TGroup*> standing;
                for (int32_t k = 0; k < capital->Groups.Count(); ++k)
                    if (TGroup* g = capital->Groups.Get(k)) standing.push_back(g);
                for (TGroup* g : standing) {
                    at = std::to_string(g->UID) + " " + g->GetName();
                    if (!mayGarrisonCapital(*g) || booked.count(g->UID)) continue;
                    const int32_t power = g->GetPower();
                    if (power > needed) continue;
                    AssignGarrison(faction, &theater, 1000, capital, *g);
                    AILog({"_DCR_", g->GetAIDescription(), "will garrison capital"});
                    needed -= power;
                }
                const TRegion::TAIValues& v = capital->AIValues();
                if (v.LocalRatio >= 1 || v.AINeed <= 0) continue;
                TGroup* g =
                    PickGroup(faction, nullptr, uid, ReinforcementRadius, 0, ReinforcementMaxLock,
                              TGoalSet{}, ReinforcementCriteria, &booked);
                if (!g) continue;
                at = std::to_string(g->UID) + " " + g->GetName();
                booked.insert(g->UID);
                AddReinforcementAgenda(*g, *capital);
                AILog({"_DCR_", g->GetAIDescription(), "will reinforce threatened capital", uid,
                       regionName(uid)});
            }
            AILog({"Ended DefendCapitalRegion", ElapsedMs(started), "ms"});
            return true;
        },
        true);
}

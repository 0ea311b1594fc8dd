// The standing orders of a group from the one agenda chosen for it:
// posture, whether it stands inside its region's structure, and special
// orders. The rules weigh assaulting an enemy structure against waiting,
// holding a city from inside its walls against fighting in the open, and
// when to scorch, pillage or otherwise use a region.
#include <algorithm>
#include <cmath>

#include "ai/UAIEngine.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "foundation/UGlobProc.h"
#include "foundation/UProfiler.h"
#include "game/UGameSim.h"
#include "gamedb/UTerrainDef.h"
#include "settings/USettings.h"
#include "world/UArea.h"
#include "world/URegion.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"
#include "world/UStructures.h"
#include "world/UWeather.h"

namespace {

// The enemy outweighs a group's side when its strength, half again,
// exceeds the side's.
constexpr int32_t OutmatchPercent = 150;
// The power ratio an assault needs, and what an enemy fort adds to it:
// (200 - 100) x level + 100, over 100.
constexpr double BaseAssaultRatio = 1.40;
constexpr int32_t FortLevelStep = 200;
// Harsh weather and winter each take a fifth off the ratio needed.
constexpr double HarshWeatherFactor = 0.80;
// Above this force ratio a stack leaves its city to fight in the open.
constexpr double OpenFieldRatio = 2.00;
// The score of holding a city from inside its walls.
constexpr int32_t FortBonus = 25, NoCombatUnitBonus = 25, EntrenchmentWeight = 20,
                  PowerWeight = -20, ForceRatioWeight = 15;
// Scorching (order 10), pillage (27) and the order 22 by force ratio,
// loyalty and stocks.
constexpr double ScorchRatioLimit = 0.20, PillageRatioLimit = 0.80;
constexpr int32_t LoyaltyThreshold = 40;
constexpr double Order22LoyalRatio = 1.25, Order22DisloyalRatio = 2.50;
constexpr int32_t Order22StockLevel = 3;
// The structure balance's bonus for a region the faction holds (force
// ratio at least 1): one at the loyalty threshold, two from this one on.
constexpr int32_t HighLoyaltyThreshold = 70;

enum : int32_t {
    OrderTowardStructure = 1,
    OrderInsideStructure = 5,
    OrderAssault = 6,
    OrderScorch = 10,
    OrderBombard = 12,
    OrderSynchronised = 13,
    Order22 = 22,
    OrderPillage = 27,
    Order29 = 29,
    Order32 = 32,
};
constexpr int32_t PostureOffensive = 0, PostureDefensive = 1, PosturePassive = 2;

bool hasCombatUnit(const TGroup& group) {
    return group.CountCombatUnits() > 0;
}

void logBadAgenda(const TGroup& group, const char* what, int32_t value) {
    AddToLog({"TAIEngine.SetAgendaOrders", "Group (UID, Name):", group.UID, group.GetName(), what,
              value, "ignored"},
             lsError, loPadFirst, MainChannel);
}

}  // namespace

void TAIEngine::FinalizeGroupAgenda(TFaction& faction, TArea*, TGroup& group, TAIAgenda& agenda) {
    SetAgendaOrders(faction, agenda, group);
    if ((agenda.Goal == agAttack || agenda.Goal == agDefend) && agenda.TargetRegion >= 0)
        ChooseMoveOrders(group, agenda.TargetRegion);
    group.AgendaFinalized = true;
    int32_t kept = -1;
    for (int32_t i = 0; i < group.Agendas.Count(); ++i)
        if (group.Agendas.Items(i) == &agenda) kept = i;
    if (kept == -1) {
        // The chosen agenda belongs to no list of this group: the group
        // keeps a copy of it rather than no agenda at all.
        AgendaDesc copy = agenda;
        copy.OwnerUID = group.UID;
        group.Agendas.Clear();
        group.Agendas.AddFromDesc(copy);
        AddToLog({"FinalizeGroupAgenda", "Erroneous logic on", group.UID, group.GetName()}, lsError,
                 loPadFirst, MainChannel);
        return;
    }
    for (int32_t i = group.Agendas.Count() - 1; i >= 0; --i)
        if (i != kept) group.Agendas.Delete(i);
}

void TAIEngine::SetAgendaOrders(TFaction& faction, TAIAgenda& agenda, TGroup& group) {
    const TSettings& rules = Settings();
    // 1. A faction at peace that no person can play keeps its stacks
    // passive.
    if (IsAtPeace && !faction.IsPlayable() && rules.rulDiplomacyMode < 2) {
        group.SetPosture(PosturePassive);
        return;
    }
    // 2. A group that cannot move is given nothing.
    if (group.IsFixed(true, 0)) return;
    TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    TRegion* start = faction.Regions.Fetch(group.StartSubSpace, true);
    if (!commons || !start) return;
    TRegion& R = *start;
    const TRegion::TAIValues& here = R.AIValues();
    const int32_t kind = group.GetKind();
    const bool land = kind == 0;
    const int32_t goal = agenda.Goal;

    // 3. The agenda's own orders; the synchronised move for a headquarters
    // stack. A saved agenda may carry numbers no order has.
    group.SetSpecOrder(OrderAssault, false, true);
    for (const int32_t order : {agenda.SpecOrder1, agenda.SpecOrder2, agenda.SpecOrder3}) {
        if (order == -1) continue;
        if (order < 0 || order >= TGroup::SpecOrderCount) {
            logBadAgenda(group, "special order", order);
            continue;
        }
        group.SetSpecOrder(order, true, true);
    }
    if (group.IsGHQStack() || group.IsHQStack()) group.SetSpecOrder(OrderSynchronised, true, true);

    // 4. The posture the agenda imposes, or the one its goal calls for.
    int32_t imposed = agenda.Posture;
    if (imposed != -1 && (imposed < PostureOffensive || imposed > PosturePassive)) {
        logBadAgenda(group, "posture", imposed);
        imposed = -1;
    }
    bool assault = false;
    if (imposed != -1) {
        group.SetPosture(imposed);
    } else {
        int32_t posture = PostureDefensive;
        const bool moving = group.IsMoving();
        const int32_t power = group.GetPower();
        TRegion* target =
            agenda.TargetRegion != -1 ? faction.Regions.Fetch(agenda.TargetRegion, true) : nullptr;
        if (goal == agNavalSuperiority) {
            posture = PostureOffensive;
        } else if (goal == agNavalDocking || goal == agNavalCalling ||
                   (goal >= agPatrolConvoyBox && goal <= agBlockadeBoxRun)) {
            posture = PostureDefensive;
        } else if (goal == agAttack || goal == agIntercept || goal == agLanding ||
                   goal == agBreakSiege) {
            posture = PostureOffensive;
            if (target && commons->GetDetectionLevel(target->UID, &faction, 0) > 0 &&
                commons->HasEnemyStructure(target->UID, &faction, true)) {
                if (GameSim && GameSim->Turn == GameSim->LastTurn) {
                    assault = true;
                } else {
                    double ratio = BaseAssaultRatio;
                    const int32_t fort = commons->GetEnemyFortLevel(target->UID, &faction);
                    if (commons->GetSiegeState(target->UID) != 3 && fort > 0)
                        ratio = ((FortLevelStep - 100) * fort + 100) / 100.0 +
                                group.GetProfileAPercent() / 100.0 +
                                group.GetFamily52To55Percent() / 100.0;
                    const TWeather* weather = GameSim ? GameSim->Weather.get() : nullptr;
                    const int32_t harshness = weather ? weather->GetHarshness(R.UID) : 0;
                    if (harshness >= 1) ratio *= HarshWeatherFactor;
                    if (harshness > 1) ratio *= HarshWeatherFactor;
                    if (weather && GameSim && weather->IsWinterTurn(R.UID, GameSim->Turn))
                        ratio *= HarshWeatherFactor;
                    const TRegion::TAIValues& t = target->AIValues();
                    const int32_t enemy =
                        group.StartSubSpace == target->UID ? t.AIOppPower : t.AIThreat;
                    assault = static_cast<double>(power) / std::max(1, enemy) >= ratio;
                }
            }
        } else if (land &&
                   (goal == agDefend || goal == agRecover || goal == agGatherToGHQ ||
                    goal == agGarrison || goal == agKeepPosition || goal == agWaitForHelp)) {
            const bool outmatched = IsOutmatchedInRegion(faction, group, R);
            const bool settlement = R.GetCityScape() != nullptr;
            const bool combat = hasCombatUnit(group);
            if (!outmatched && !moving && settlement && (power == 0 || !combat)) {
                group.SetInStructure(1);
                posture = PostureDefensive;
            } else if (!outmatched && combat && !moving && here.LocalRatio > OpenFieldRatio &&
                       power > here.AIThreat) {
                group.SetInStructure(0);
                posture = PostureOffensive;
            } else {
                posture = PostureDefensive;
                if (moving || !settlement) {
                    group.SetInStructure(0);
                } else {
                    // Whether to hold from inside the walls: forts, no
                    // troops to fight with and a dug-in stack inside speak
                    // for it; power, good ground and a strong side against.
                    int32_t score = 0;
                    if (const TStructure* fort = R.GetFort()) score += fort->Level * FortBonus;
                    if (!combat) score += NoCombatUnitBonus;
                    if (group.InStructure == 1)
                        score += group.Trench * EntrenchmentWeight;
                    else
                        score -= 2 * group.Trench * EntrenchmentWeight;
                    score += RoundHalfEven(power / 100.0 * PowerWeight);
                    const TTerrainDef* terrain = RegionDefs().GetTerrainDef(R.UID);
                    score += 100 - (terrain ? terrain->GetDEFFire(group.GetWeather(), 0, 1) : 100);
                    score -= RoundHalfEven(here.LocalRatio * ForceRatioWeight);
                    if (Dice(100) <= score) group.SetInStructure(1);
                }
            }
        } else if (land) {
            posture = PostureDefensive;
            if (!hasCombatUnit(group) && R.GetCityScape() && !moving)
                group.SetInStructure(1);
            else if (moving && commons->HasStructures(group.EndSubSpace))
                group.SetSpecOrder(OrderTowardStructure, true, true);
        }
        if (group.Posture != posture) group.SetPosture(posture);
    }

    // 5. A stack the enemy outweighs in its region defends.
    if (IsOutmatchedInRegion(faction, group, R)) group.SetPosture(PostureDefensive);
    // 6. A stack holding from inside its structure.
    const int32_t power = group.GetPower();
    if (land && group.InStructure == 1 && !group.IsMoving() && power > 0)
        group.SetSpecOrder(OrderInsideStructure, true, true);
    // 7. The assault.
    if (land && assault && !group.HasSpecOrder(OrderAssault))
        group.SetSpecOrder(OrderAssault, true, true);
    if (assault && imposed == -1) group.SetPosture(PostureOffensive);
    // 8. Bombardment: a fleet backs a landing under way in its region; a
    // land stack fires by a roll on its power.
    group.SetSpecOrder(OrderBombard, false, true);
    if (land) {
        if (group.CanBombard() && Dice(1000) <= power) group.SetSpecOrder(OrderBombard, true, true);
    } else if (group.CanShoreBombard() &&
               GetCommittedStrength(faction, R.UID, false, true, 2, 2,
                                    TGoalSet{agTransport, agAmphibOperation}) > 0) {
        group.SetSpecOrder(OrderBombard, true, true);
    }
    // 9.-12. Scorching, pillage and order 22 by the region's situation.
    for (const int32_t order : {OrderScorch, OrderPillage, Order22})
        if (group.HasSpecOrder(order)) group.SetSpecOrder(order, false, true);
    const double ratio = here.LocalRatio;
    if (R.GetDepot() && group.CanUseSpecOrder(OrderScorch) && ratio <= ScorchRatioLimit &&
        !R.GetFort() && R.Occupied == 0)
        group.SetSpecOrder(OrderScorch, true, true);
    const int32_t loyalty = R.GetLoyaltyValue();
    if (group.CanUseSpecOrder(OrderPillage) && ratio <= PillageRatioLimit &&
        loyalty < LoyaltyThreshold && GetStructureBalance(faction, R) < 0) {
        const TFaction* owner = commons->GetOwner(R.UID);
        const bool ally = owner && owner != &faction && faction.IsMilitaryAlly(owner, false);
        if (!ally) group.SetSpecOrder(OrderPillage, true, true);
    }
    if (land && group.CanUseSpecOrder(Order22)) {
        const bool loyal = loyalty >= LoyaltyThreshold;
        if (ratio >= (loyal ? Order22LoyalRatio : Order22DisloyalRatio) &&
            GetSteelLevel(faction) >= Order22StockLevel)
            group.SetSpecOrder(Order22, true, true);
    }
    // 13. Lone leaders keep out of fights.
    if (group.IsLoneLeadersOnly()) group.SetPosture(PosturePassive);
    // 14.-15.
    const TGoalSet quietGoals{agTransport, agReconRaid, agPatrolConvoyBox, agHuntConvoyFleet,
                              agBlockadeBoxRun};
    if ((quietGoals.Has(goal) || group.AreUnitsInProfileA() || !hasCombatUnit(group)) &&
        group.CanUseSpecOrder(Order29))
        group.SetSpecOrder(Order29, true, true);
    if (goal == agNavalSuperiority && group.CanUseSpecOrder(Order32))
        group.SetSpecOrder(Order32, true, true);
    // 16.
    if (rules.rulROE) group.SetROE(1);
}

bool TAIEngine::IsOutmatchedInRegion(TFaction& faction, TGroup& group, TRegion& region) {
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    if (!commons || !commons->HasHostileGroups(region.UID, false) ||
        IsFrontRegion(faction, region.UID))
        return false;
    const int32_t kind = group.GetKind();
    if (commons->GetStrongestFriendlyGroup(&faction, region.UID, kind) == &group) return false;
    const int64_t enemy = commons->GetEnemyStrength(&faction, region.UID, true, 1, kind);
    return enemy * OutmatchPercent / 100 > commons->GetAlliedStrength(&faction, region.UID, kind);
}

int32_t TAIEngine::GetStructureBalance(TFaction& faction, TRegion& region) {
    const TRegionCmns* commons = GameSim ? GameSim->RegionCmns.get() : nullptr;
    if (!commons) return 0;
    // The region and its neighbours: +1 for each structure of the faction
    // or its allies, -1 for each region holding an enemy's structure.
    int32_t balance = 0;
    auto weigh = [&](int32_t uid) {
        const TRegionCmn* r = commons->Get(uid);
        if (!r) return;
        for (const TStructure* s : r->Structures)
            if (s && faction.IsInAllyList(s->Faction)) ++balance;
        if (commons->HasEnemyStructure(uid, &faction, false)) --balance;
    };
    weigh(region.UID);
    for (const int32_t uid : neighbours(region.UID)) weigh(uid);
    const TRegion::TAIValues& v = region.AIValues();
    if (v.LocalRatio >= 1.0) {
        const int32_t loyalty = region.GetLoyaltyValue();
        if (loyalty >= HighLoyaltyThreshold)
            balance += 2;
        else if (loyalty >= LoyaltyThreshold)
            balance += 1;
    }
    return balance;
}

bool TAIEngine::BlockadeHarbors(TFaction&, TArea&) {
    return true;
}

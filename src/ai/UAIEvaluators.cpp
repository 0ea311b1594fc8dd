// Small services the AI's phases share: agendas aimed at a group or a
// region, weighed by distance, and the asset levels, which grade how well a
// faction's stocks cover what a faction of its cities should hold.
#include <algorithm>

#include "ai/UAIEngine.h"
#include "factionmods/UEconomy.h"
#include "factions/UAIEconomyService.h"
#include "factions/UFaction.h"
#include "forces/UAIAgenda.h"
#include "forces/UGroup.h"
#include "forces/UUnit.h"
#include "foundation/OrbProcUtils.h"
#include "foundation/UAssetRecords.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "settings/USettings.h"
#include "world/URegionCommon.h"
#include "world/URegionDef.h"

namespace {

int32_t currentTurn(const TGameSim* game) {
    return game ? game->Turn : 0;
}

// The asset levels, each from its stock less what is already spoken for
// (this turn's requests, or this turn's purchases) against what the
// faction's cities make it expect. One home for both callers: the AI's
// single levels and the faction's replacement buying.
struct TLevelInput {
    const TSettings& Rules;
    int32_t CityLevels = 0;
    bool AtPeace = false;

    // round(C x percent / 100), then at peace round(E x peace / 100).
    int32_t Expectation(int32_t percent, int32_t peacePercent) const {
        int32_t e = RoundHalfEven(static_cast<double>(CityLevels) * percent / 100.0);
        if (AtPeace) e = RoundHalfEven(static_cast<double>(e) * peacePercent / 100.0);
        return e;
    }
    static int32_t less(int32_t stock, int64_t spent) {
        return Saturate32(static_cast<int64_t>(stock) - spent);
    }

    int32_t Conscripts(const TFaction& f, const TAssets& spent) const {
        if (Rules.aiASE_CscExpect == 0) return 6;
        return GetRatioLevel(less(f.GetConscripts(), spent.Conscript),
                             Expectation(Rules.aiASE_CscExpect, Rules.aiASE_CscPeaceMod));
    }
    // Steel under an economy mode above 1, war supplies otherwise; what
    // is spent in either counts against both.
    int32_t SteelOrWarSupply(const TFaction& f, const TAssets& spent) const {
        if (Rules.aiASE_WSUExpect == 0) return 6;
        const bool steel = Rules.rulEconomyMode > 1;
        const int32_t stock = steel ? f.GetSteel() : f.GetWSU();
        const int32_t percent = steel ? Rules.aiASE_SteelExpect : Rules.aiASE_WSUExpect;
        return GetRatioLevel(less(stock, static_cast<int64_t>(spent.WarSupply) + spent.Steel),
                             Expectation(percent, Rules.aiASE_WSUOrSteelPeaceCoeff));
    }
    int32_t Money(const TFaction& f, const TAssets& spent) const {
        if (Rules.aiASE_MoneyExpect == 0) return 6;
        return GetRatioLevel(less(f.GetMoney(), spent.Money),
                             Expectation(Rules.aiASE_MoneyExpect, Rules.aiASE_MoneyPeaceCoeff));
    }
};

TLevelInput levelInput(const TGameSim* game, const TFaction& faction, bool atPeace) {
    const int32_t cities =
        game && game->RegionCmns ? game->RegionCmns->GetCitiesLevelSum(faction.GetUID(), true) : 0;
    return TLevelInput{Settings(), cities, atPeace};
}

// What the faction's requests of this turn will cost.
TAssets requestedCosts(TFaction& faction) {
    std::array<int32_t, 8> counts{};
    TAssets cost;
    faction.GetRequestedActorsCosts(counts, cost);
    return cost;
}

// What the faction bought this turn: its new recruits and the region
// decisions it took.
TAssets spentThisTurn(TFaction& faction) {
    int64_t money = 0, conscripts = 0, warSupply = 0;
    for (int32_t g = 0; g < faction.GroupCount(); ++g) {
        const TGroup* group = faction.GetGroup(g);
        if (!group) continue;
        for (int32_t u = 0; u < group->Count(); ++u) {
            const TUnit* unit = group->Get(u);
            const TUnitDef* def = unit ? unit->GetUnitDef() : nullptr;
            if (!def || !unit->IsNewRecruit()) continue;
            TAssets cost;
            faction.GetUnitDefCost(*def, cost);
            money += cost.Money;
            conscripts += cost.Conscript;
            warSupply += cost.WarSupply;
        }
    }
    TDoubleList decisionList;
    faction.GetRgnDecisionCostsThisTurn(decisionList);
    TAssets decisions;
    DoubleListToAssets(decisionList, decisions);
    TAssets spent;
    spent.Money = Saturate32(money + decisions.Money);
    spent.Conscript = Saturate32(conscripts + decisions.Conscript);
    spent.WarSupply = Saturate32(warSupply + decisions.WarSupply);
    return spent;
}

TAIEngine::TAssetLevels assetLevels(const TGameSim* game, TFaction& faction, bool atPeace) {
    const TLevelInput in = levelInput(game, faction, atPeace);
    const TAssets spent = spentThisTurn(faction);
    return {in.Money(faction, spent), in.SteelOrWarSupply(faction, spent),
            in.Conscripts(faction, spent)};
}

}  // namespace

int32_t TAIEngine::DistanceWeight(int32_t fromRegion, int32_t toRegion) {
    const int32_t d = RegionDefs().GetDistance(fromRegion, toRegion, true);
    return std::max(10, Saturate32(100 - 10 * static_cast<int64_t>(d)));
}

namespace {
// An agenda of this turn for the group aimed at the region, its weight the
// distance weight between the two regions when given as -1.
AgendaDesc aimedAgenda(const TGroup& group, int32_t regionUID, int32_t goal, int32_t baseValue,
                       int32_t lock, int32_t weight, const TGameSim* game) {
    AgendaDesc desc;
    TAIAgenda::InitDesc(desc);
    desc.OwnerUID = group.UID;
    desc.Goal = goal;
    desc.BaseValue = baseValue;
    desc.Lock = lock;
    desc.TargetRegion = regionUID;
    desc.Weight = weight == -1 ? TAIEngine::DistanceWeight(group.StartSubSpace, regionUID) : weight;
    desc.StartTurn = desc.EndTurn = currentTurn(game);
    return desc;
}
}  // namespace

TAIAgenda* TAIEngine::AddGroupTargetAgenda(TGroup& group, TGroup& target, int32_t goal,
                                           int32_t baseValue, int32_t lock, int32_t weight) {
    AgendaDesc desc =
        aimedAgenda(group, target.StartSubSpace, goal, baseValue, lock, weight, GameSim);
    desc.TargetFactionUID = target.FactionUID;
    if (const TUnit* unit = target.PickAnyUnit()) desc.TargetUnitUID = unit->UID;
    return group.Agendas.AddFromDesc(desc);
}

TAIAgenda* TAIEngine::AddRegionTargetAgenda(TGroup& group, int32_t regionUID, int32_t goal,
                                            int32_t baseValue, int32_t lock, int32_t weight) {
    return group.Agendas.AddFromDesc(
        aimedAgenda(group, regionUID, goal, baseValue, lock, weight, GameSim));
}

int32_t TAIEngine::GetConscriptsLevel(TFaction& faction) {
    const TLevelInput in = levelInput(GameSim, faction, IsAtPeace);
    return in.Rules.aiASE_CscExpect == 0 ? 6 : in.Conscripts(faction, requestedCosts(faction));
}

int32_t TAIEngine::GetSteelLevel(TFaction& faction) {
    const TLevelInput in = levelInput(GameSim, faction, IsAtPeace);
    return in.Rules.aiASE_WSUExpect == 0 ? 6
                                         : in.SteelOrWarSupply(faction, requestedCosts(faction));
}

int32_t TAIEngine::GetMoneyLevel(TFaction& faction) {
    const TLevelInput in = levelInput(GameSim, faction, IsAtPeace);
    return in.Rules.aiASE_MoneyExpect == 0 ? 6 : in.Money(faction, requestedCosts(faction));
}

TAIEngine::TAssetLevels TAIEngine::GetAssetLevels(TFaction& faction) {
    return assetLevels(GameSim, faction, IsAtPeace);
}

void InstallAIEconomyService() {
    // The replacement buying runs inside a faction's AI turn, where the
    // engine's peace flag is the faction's own, and for a person's faction
    // helped by the rules: the faction's own state serves both.
    AIEconomyService().GetEconomyLevels = [](TFaction& faction) {
        const TAIEngine::TAssetLevels l = assetLevels(GameSim(), faction, faction.IsAtPeace());
        return std::array<int32_t, 3>{l.Money, l.WarSupply, l.Conscripts};
    };
}

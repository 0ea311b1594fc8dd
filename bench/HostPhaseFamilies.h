// The families of the host's phases, by phase name (the account's
// "phase <name>" rows), each with the budget the issues that built its
// phases set: a share of the turn's I/O floor for all its rows together.
// bench_host_turn judges the budgets; bench_host_process sums the whole
// process's phase rows by family.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace orbbench {

// The budgets the issues that built the phases set, each a share of the
// turn's I/O floor for all its rows together, by phase name (a phase that
// several tables run counts once, with the time of all its runs).
struct TPhaseBudget {
    const char* Owner;
    double FloorShare;
    std::vector<std::string> Rows;
};

inline const std::vector<TPhaseBudget>& phaseBudgets() {
    static const std::vector<TPhaseBudget> budgets = {
        {"days, orders, activation, leaders",
         0.10,
         {"RebuildPathfindersNodes",
          "BuildStructures",
          "CheckTimeUsingSpecOrders",
          "MoveGroups",
          "CheckControl",
          "ChangeStrucOwner",
          "CheckPillagers",
          "CheckEjectOrCaptureFleets",
          "UpdateDailyCohesion",
          "CheckSpecOrdersByStep",
          "CheckAirRecons",
          "CheckSpecOrders",
          "CheckActivation",
          "GetUnitsFromAllies",
          "GrantGHQStackBonus",
          "PayPoliticalCost",
          "CheckUnFixation",
          "CheckSeniority",
          "CheckMortality",
          "UpdateEntrenchments"}},
        {"battles", 0.30, {"CheckBombardment", "CheckBattles", "CheckOMBWarfare"}},
        {"supply, sieges, replacements, attrition",
         0.10,
         {"RenewSimpleSupply", "CheckAdvSupplyProduction", "MakeAdvSupplyDistribution",
          "CheckSupplyDecay", "CheckAdvResupplyUnits", "CheckUnitsSupply", "CheckHarshnessDamage",
          "Simple_RecoverHits", "Advanced_RecoverHits", "ApplyHardenedAttrition",
          "CheckReplacements", "CheckPermanentAutoGarrisons", "CheckTemporaryAutoGarrisons",
          "CheckSiege"}},
        {"production, markets, population economy",
         0.04,
         {"UpdatesBeforeGameLogic", "CheckStructureScriptsAndSimpleProd",
          "CheckIntrinsicProduction", "CheckOMBIncome", "CheckStructureUpkeepAndProductions",
          "CheckResourcesTransactions", "CalcUpkeepCosts", "CheckNational_Colonial_Markets",
          "CheckTransportFees", "CheckOthersTaxes", "CheckConscriptsOfficersVariation",
          "CheckPowerConsumption", "CheckMerchandisesConversion", "CheckMerchandisesWastage",
          "CheckForInternalCrisis"}},
        {"revolts, colonies, loyalty, upkeep",
         0.05,
         {"CheckAdvancedRevolts", "CheckTribalReinforcements", "CheckColonialChanges",
          "DoUnitsSpawningFromAbi", "ConvertLoyalties", "CleanupTempGarrisons",
          "NormalizeRegionalData", "CheckLoyaltyEffects", "UpdateVariousGameObjects"}},
        {"diplomacy",
         0.03,
         {"CheckDiplomacy", "GiveCasusBelli", "DoZyvCode", "MakeDiplomatsGain",
          "CheckPoliticalSystem", "ApplyAllyAIRequests"}},
        {"options, raising, redeployment, dismissal",
         0.03,
         {"CheckGameActorsTransaction", "PerformStratRedeployments", "CheckAutoDismiss",
          "CheckAutoRaise", "ResetGenericOptionsTransaction"}},
        {"cities, population, development, decisions",
         0.03,
         {"CheckCityDynamic", "CheckPopulationDynamic", "CheckPopMilitantism",
          "CheckPopContentment", "CheckPopContentmentEffects", "CheckPopEducation",
          "CheckPopEthnicsAndReligions", "CheckDevelopmentLevel", "CheckResourcesDiscovery",
          "CheckRegionalDecisions", "CheckMapAleas"}},
        {"research, events, activation, victory",
         0.03,
         {"CheckEngagementPtsGain", "CalcGroupsActivations", "pre Events", "CheckEvents",
          "post Events", "CheckResearch", "CheckVictory"}},
    };
    return budgets;
}

// The budget of a phase by its name; null for phases no issue gave a
// budget.
inline const TPhaseBudget* budgetOfPhase(const std::string& name) {
    for (const TPhaseBudget& b : phaseBudgets())
        if (std::find(b.Rows.begin(), b.Rows.end(), name) != b.Rows.end()) return &b;
    return nullptr;
}

}  // namespace orbbench

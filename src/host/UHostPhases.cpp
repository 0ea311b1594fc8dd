// The three phase tables of a turn, each in the order its phases run: the
// order decides which random draw each phase gets, so it is written down
// once, here. A row without an operation is a phase whose rules are built
// with their own topic; until then it only says so in the host log.
#include "host/UHost.h"

namespace {

using P = THostPhase;

// Before the days: the order merge, then diplomacy, training, sieges,
// population, regions, production and supply, attrition, replacements,
// upkeep, markets and taxes. Rows 28 to 32 are the supply phases.
const std::vector<THostPhase> preTurn = {
    P{"CheckStructures", "CheckStructures", &THost::CheckStructures},
    P{"CheckRegions", "CheckRegions", &THost::CheckRegions},
    P{"CheckGroups", "CheckGroups", &THost::CheckGroups},
    P{"CheckUnits", "CheckUnits", &THost::CheckUnits},
    P{"UpdatesBeforeGameLogic", "UpdatesBeforeGameLogic", &THost::UpdatesBeforeGameLogic},
    P{"CheckDiplomacy", "CheckDiplomacy", &THost::CheckDiplomacy},
    P{"GiveCasusBelli", "GiveCasusBelli", &THost::GiveCasusBelli},
    P{"CheckTrainingAndUpgrades", "CheckTraining", &THost::CheckTrainingAndUpgrades},
    P{"CheckLeaderPromotion", "CheckLeaderPromotion", &THost::CheckLeaderPromotion},
    P{"CheckSpecOrders", "CheckSpecOrders", &THost::CheckSpecOrders},
    P{"CheckActivation", "CheckActivation", &THost::CheckActivation},
    P{"CheckSiege", "CheckSiege", &THost::CheckSiege},
    P{"CheckCityDynamic", "CheckCityDynamic", &THost::CheckCityDynamic},
    P{"CheckPopulationDynamic", "CheckPopulationDynamic", &THost::CheckPopulationDynamic},
    P{"CheckPopMilitantism", "CheckPopMilitantism", &THost::CheckPopMilitantism},
    P{"CheckPopContentment", "CheckPopContentment", &THost::CheckPopContentment},
    P{"CheckPopContentmentEffects", "CheckPopContentmentEffects", &THost::CheckPopContentmentEffects},
    P{"CheckPopEducation", "CheckPopEducation", &THost::CheckPopEducation},
    P{"CheckPopEthnicsAndReligions", "CheckPopEthnicsAndReligions", &THost::CheckPopEthnicsAndReligions},
    P{"CheckDevelopmentLevel", "CheckDevelopmentLevel", &THost::CheckDevelopmentLevel},
    P{"CheckResourcesDiscovery", "CheckResourcesDiscovery", &THost::CheckResourcesDiscovery},
    P{"CheckRegionalDecisions", "CheckRegionalDecisions", &THost::CheckRegionalDecisions},
    P{"CheckAdvancedRevolts", "CheckAdvancedRevolts", &THost::CheckAdvancedRevolts},
    P{"CheckTribalReinforcements", "CheckTribalReinforcements", &THost::CheckTribalReinforcements},
    P{"CheckStructureScriptsAndSimpleProd", "CheckStructureScriptsAndSimpleProd",
      &THost::CheckStructureScriptsAndSimpleProd},
    P{"CheckIntrinsicProduction", "CheckIntrinsicProduction", &THost::CheckIntrinsicProduction},
    P{"CheckMapAleas", "CheckMapAleas", &THost::CheckMapAleas},
    P{"RenewSimpleSupply", "RenewSimpleSupply", &THost::RenewSimpleSupply},
    P{"CheckAdvSupplyProduction", "CheckAdvSupplyProduction", &THost::CheckSupplyProduction},
    P{"MakeAdvSupplyDistribution", "MakeAdvSupplyDistribution", &THost::MakeSupplyDistribution},
    P{"CheckSupplyDecay", "CheckSupplyDecay", &THost::CheckSupplyDecay},
    P{"CheckAdvResupplyUnits", "CheckAdvResupplyUnits", &THost::CheckAdvResupplyUnits},
    P{"CheckGameActorsTransaction", "CheckGameActorsTransaction",
      &THost::CheckGameActorsTransaction},
    P{"CheckUnitsSupply", "CheckUnitsSupply", &THost::CheckUnitsSupply},
    P{"CheckHarshnessDamage", "CheckHarshnessDamage", &THost::CheckHarshnessDamage},
    P{"Simple_RecoverHits", "Simple RecoverHits", &THost::SimpleRecoverHits},
    P{"Advanced_RecoverHits", "Advanced RecoverHits", &THost::AdvancedRecoverHits},
    P{"ApplyHardenedAttrition", "Apply Hardened Attrition", &THost::ApplyHardenedAttrition},
    P{"CheckReplacements", "CheckReplacements", &THost::CheckReplacements},
    P{"CheckPermanentAutoGarrisons", "CheckPermAutoGarrisons", &THost::CheckPermAutoGarrisons},
    P{"GetUnitsFromAllies", "GetUnitsFromAllies", &THost::GetUnitsFromAllies},
    P{"GrantGHQStackBonus", "GrantGHQStackBonus", &THost::GrantGHQStackBonus},
    P{"PayPoliticalCost", "PayPoliticalCost", &THost::PayPoliticalCost},
    P{"CheckOMBIncome", "CheckOMBIncome", &THost::CheckOMBIncome},
    P{"CheckStructureUpkeepAndProductions", "CheckStructureUpkeepAndProductions",
      &THost::CheckStructureProductions},
    P{"CheckResourcesTransactions", "CheckResourcesTransactions",
      &THost::CheckResourcesTransactions},
    P{"CalcUpkeepCosts", "CalcUpkeepCosts", &THost::CalcUpkeepCosts},
    P{"CheckNational_Colonial_Markets", "CheckNational_Colonial_Markets",
      &THost::CheckNational_Colonial_Markets},
    P{"CheckTransportFees", "CheckTransportFees", &THost::CheckTransportFees},
    P{"CheckOthersTaxes", "CheckOthersTaxes", &THost::CheckOthersTaxes},
    P{"CheckEngagementPtsGain", "CheckEngagementPtsGain", &THost::CheckEngagementPtsGain},
    P{"CheckColonialChanges", "CheckColonialChanges", &THost::CheckColonialChanges},
    P{"DoZyvCode", "DoZyvCode", &THost::DoZyvCode},
};

// Each day; the abort text of a daily phase carries the day.
const std::vector<THostPhase> daily = {
    P{"RebuildPathfindersNodes", "RebuildPathfindersNodes", &THost::RebuildPathfindersNodes},
    P{"BuildStructures", "BuildStructures", &THost::BuildStructures},
    P{"CheckTimeUsingSpecOrders", "CheckTimeUsingSpecOrders", &THost::CheckTimeUsingSpecOrders},
    P{"MoveGroups", "MoveGroups", &THost::MoveGroups},
    P{"CheckTemporaryAutoGarrisons", "CheckTemporaryAutoGarrisons", &THost::CheckTempAutoGarrisons},
    P{"CheckBombardment", "CheckBombardment", &THost::CheckBombardment},
    P{"CheckBattles", "CheckBattle", &THost::CheckBattle},
    P{"CheckOMBWarfare", "CheckOMBWarfare", &THost::CheckOMBWarfare},
    P{"CheckControl", "ChangeControl", &THost::CheckControl},
    P{"ChangeStrucOwner", "ChangeStrucOwner", &THost::ChangeStrucOwner},
    P{"CheckPillagers", "CheckPillagers", &THost::CheckPillagers},
    P{"CheckEjectOrCaptureFleets", "CheckEjectOrCaptureFleets", &THost::CheckFleets},
    P{"UpdateDailyCohesion", "UpdateDailyCohesion", &THost::UpdateDailyCohesion},
    P{"CheckSpecOrdersByStep", "CheckSpecOrdersByStep", &THost::CheckSpecOrdersByStep},
    P{"CheckAirRecons", "CheckAirRecons", &THost::CheckAirRecons},
    P{"RecoverFromTraffic", "RecoverFromTraffic", &THost::RecoverFromTraffic},
};

// After the last day; from the turn's advance on the phases see the new turn.
const std::vector<THostPhase> postTurn = {
    P{"PerformStratRedeployments", "PostHostProcess: PerformStratRedeployments",
      &THost::CheckStratRedeployments, 0, 10},
    P{"CheckUnFixation", "PostHostProcess: CheckUnFixation", &THost::CheckUnFixation, 0, 14},
    P{"CheckAutoDismiss", "PostHostProcess: CheckAutoDismiss", &THost::CheckAutoDismiss, 0, 15},
    P{"CheckAutoRaise", "PostHostProcess: CheckAutoRaise", &THost::CheckAutoRaise, 0, 20},
    P{"DoUnitsSpawningFromAbi", "PostHostProcess: DoUnitsSpawningFromAbi",
      &THost::DoUnitsSpawningFromAbi, 0, 40},
    P{"CalcGroupsActivations", "PostHostProcess: CalcGroupsActivations",
      &THost::CalcGroupsActivationsOfTurn, 0, 45},
    P{"ConvertLoyalties", "PostHostProcess: ConvertLoyalties", &THost::ConvertLoyalties, 0, 70},
    P{"CheckSeniority", "PostHostProcess: CheckSeniority", &THost::CheckSeniority, 0, 80},
    P{"CheckMortality", "PostHostProcess: CheckMortality", &THost::CheckMortality, 0, 85},
    P{"CleanupTempGarrisons", "PostHostProcess: CleanupTempGarrisons", &THost::CleanupTempGarrisons,
      0, 86},
    P{"AdvanceTurn", "PostHostProcess: AdvanceTurn", &THost::AdvanceTurn, 0, 86},
    P{"CalcWeatherPatterns", "PostHostProcess: CalcWeatherPatterns", &THost::WeatherOfTheTurn, 0,
      186},
    P{"UpdateEntrenchments", "PostHostProcess : UpdateEntrenchments ", &THost::UpdateEntrenchments,
      0, 186},
    P{"pre Events", "PostHostProcess: pre Events", &THost::RecordPreEventStocks, 0, 186},
    P{"CheckEvents", "PostHostProcess: CheckEvents", &THost::CheckEvents, 0, 190},
    P{"post Events", "PostHostProcess: post Events", &THost::RecordPostEventStocks, 0, 190},
    P{"CheckResearch", "PostHostProcess: CheckResearch", &THost::CheckResearch, 0, 192},
    P{"MakeDiplomatsGain", "PostHostProcess: MakeDiplomatsGain", &THost::MakeDiplomatsGain, 0, 195},
    P{"ResetGenericOptionsTransaction", "PostHostProcess: ResetGenericOptionsTransaction",
      &THost::ResetGenericOptionsTransaction, 0, 196},
    P{"CheckConscriptsOfficersVariation", "PostHostProcess: CheckConscriptsVariation",
      &THost::CheckConscriptsOfficersVariation, 0, 200},
    P{"CheckPowerConsumption", "PostHostProcess: CheckPowerConsumption",
      &THost::CheckPowerConsumption, 0, 210},
    P{"CheckMerchandisesConversion", "PostHostProcess: CheckMerchandisesConversion",
      &THost::CheckMerchandisesConversion, 0, 220},
    P{"CheckMerchandisesWastage", "PostHostProcess: CheckMerchandisesWastage",
      &THost::CheckMerchandisesWastage, 0, 230},
    P{"CheckForInternalCrisis", "PostHostProcess: CheckForInternalCrisis",
      &THost::CheckForInternalCrisis, 0, 235},
    P{"CheckPoliticalSystem", "PostHostProcess: CheckPoliticalSystem", &THost::CheckPoliticalSystem,
      0, 240},
    P{"ApplyAllyAIRequests", "PostHostProcess: ApplyAllyAIRequests", &THost::ApplyAllyAIRequests, 0,
      245},
    P{"AI Helper Replacements", "PostHostProcess: AI Helper Replacements",
      &THost::HelperReplacements, 0, 246},
    P{"CheckVictory", "PostHostProcess: CheckVictory", &THost::CheckVictory, 0, 250},
    P{"NormalizeRegionalData", "PostHostProcess: NormalizeRegionalData",
      &THost::NormalizeRegionalData, 0, 310},
    P{"CheckLoyaltyEffects", "PostHostProcess: CheckLoyaltyEffects", &THost::CheckLoyaltyEffects, 0,
      320},
    P{"ChangeStrucOwner", "MakeStep:ChangeStrucOwner - PostProcess", &THost::ChangeStrucOwner, 1,
      330},
    P{"CheckEjectOrCaptureFleets", "MakeStep:CheckEjectOrCaptureFleets - PostProcess",
      &THost::CheckFleets, 1, 335},
    P{"UpdateVariousGameObjects", "PostHostProcess: ResetGameObjects",
      &THost::UpdateVariousGameObjects, 0, 340},
    P{"RecordHistoryStats", "PostHostProcess: RecordHistoryStats", &THost::RecordTurnStatistics, 0,
      350},
};

}  // namespace

// Hands out a reference to one of the three tables above, so a caller walks the very rows written
// there, in that order, and nothing is copied. The tables have static storage and last until the
// program ends, so the reference can be kept. They are vectors filled during start-up, though: a
// static initialiser in another source file may run before them and must not call this.
const std::vector<THostPhase>& HostPhaseTable(THostTable table) {
    switch (table) {
        // Several rows here feed the next ones. CheckPopMilitantism settles Militancy before
        // CheckPopContentment turns it into lost contentment, and CheckPopContentmentEffects then
        // picks its row of behaviour odds from that Contentment. CheckCityDynamic stands before
        // CheckDevelopmentLevel, so cities are judged by the development the region had when the
        // turn began its phases, while CheckResourcesDiscovery, further down, weighs finds by the
        // level just updated. Moving a row therefore changes what a phase reads as well as its
        // random draws.
        case THostTable::PreTurn:
            return preTurn;
        // These rows stop after the operation, giving no fourth and fifth value, as the pre-turn
        // rows do. ChangeStrucOwner and CheckFleets stand here and again near the end of the
        // post-turn table, there with 1 and their own fifth value, so a change to either operation
        // is felt both during the days and after them. The first two texts of a row may differ, as
        // with CheckControl and ChangeControl: neither can be derived from the other or from the
        // operation's name.
        case THostTable::Daily:
            return daily;
        // The post-turn table is the fallback and has no case of its own, so a value added to
        // THostTable would get these rows without a word until it has its own case above.
        default:
            // The fifth value of these rows does not fall from one row to the next: it goes from
            // 10 to 350, and neighbours may share one, as the two rows at 190 do. A row put in
            // between should keep to that. The two stock-recording rows must stay on either side
            // of CheckEvents, as they bracket what the events change, and CleanupTempGarrisons
            // comes just before AdvanceTurn, so it still sees the turn that was played.
            return postTurn;
    }
}

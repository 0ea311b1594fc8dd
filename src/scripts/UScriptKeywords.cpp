// The script language's vocabulary and the dispatcher: one table of
// keywords in the dispatcher's order, each with the block it runs in and
// its handler, and one hash index from the upper-cased name to its row.
#include <unordered_map>

#include "platform/Global.h"
#include "platform/Text.h"
#include "scripts/UScriptEngine.h"

namespace {

using B = TKeywordBlock;
using P = plat::TStringList;
using R = TKeywordRow;

int32_t hStartEvent(TScriptEngine& e, const P& p, const R&) {
    return e.StartEvent(p);
}
int32_t hEndEvent(TScriptEngine& e, const P& p, const R&) {
    return e.EndEvent(p);
}
int32_t hConditions(TScriptEngine& e, const P&, const R&) {
    return e.Conditions();
}
int32_t hActions(TScriptEngine& e, const P&, const R&) {
    return e.Actions();
}
int32_t hResetSelUnit(TScriptEngine& e, const P&, const R&) {
    e.CurrentUnit = nullptr;
    return 0;
}
int32_t hRegActivate(TScriptEngine& e, const P& p, const R&) {
    return e.RegActivate(p);
}
int32_t hRegDeActivate(TScriptEngine& e, const P& p, const R&) {
    return e.RegDeActivate(p);
}
int32_t hRegInit(TScriptEngine& e, const P& p, const R&) {
    return e.RegInit(p);
}
int32_t hRegSum(TScriptEngine& e, const P& p, const R&) {
    return e.RegSum(p);
}
int32_t hRegRem(TScriptEngine& e, const P& p, const R&) {
    return e.RegRem(p);
}
int32_t hRegSumNum(TScriptEngine& e, const P& p, const R&) {
    return e.RegSumNum(p);
}
int32_t hRegEval(TScriptEngine& e, const P& p, const R&) {
    return e.RegEval(p, false);
}
int32_t hRegEvalNum(TScriptEngine& e, const P& p, const R&) {
    return e.RegEval(p, true);
}
int32_t hFixedDate(TScriptEngine& e, const P& p, const R&) {
    return e.FixedDate(p);
}
int32_t hMinDate(TScriptEngine& e, const P& p, const R&) {
    return e.MinDate(p);
}
int32_t hMaxDate(TScriptEngine& e, const P& p, const R&) {
    return e.MaxDate(p);
}
int32_t hProbability(TScriptEngine& e, const P& p, const R&) {
    return e.Probability(p);
}
int32_t hTurnIndex(TScriptEngine& e, const P& p, const R&) {
    return e.TurnIndex(p);
}
int32_t hCheckAILevel(TScriptEngine& e, const P& p, const R&) {
    return e.CheckAILevel(p);
}
int32_t hCheckIsPlayer(TScriptEngine& e, const P& p, const R&) {
    return e.CheckIsPlayer(p);
}
int32_t hEvalBlockade(TScriptEngine& e, const P& p, const R&) {
    return e.EvalBlockadePerc(p);
}
int32_t hEvalLoyalty(TScriptEngine& e, const P& p, const R&) {
    return e.EvalLoyalty(p);
}
int32_t hEvalControl(TScriptEngine& e, const P& p, const R&) {
    return e.EvalControl(p);
}
int32_t hEvalMilitancy(TScriptEngine& e, const P& p, const R&) {
    return e.EvalMilitancy(p);
}
int32_t hEvalContentment(TScriptEngine& e, const P& p, const R&) {
    return e.EvalContentment(p);
}
int32_t hEvalEducation(TScriptEngine& e, const P& p, const R&) {
    return e.EvalEducation(p);
}
int32_t hEvalTransportLvl(TScriptEngine& e, const P& p, const R&) {
    return e.EvalTransportLvl(p);
}
int32_t hEvalMorale(TScriptEngine& e, const P& p, const R&) {
    return e.EvalMorale(p);
}
int32_t hEvalMoney(TScriptEngine& e, const P& p, const R&) {
    return e.EvalMoney(p);
}
int32_t hEvalConscript(TScriptEngine& e, const P& p, const R&) {
    return e.EvalConscript(p);
}
int32_t hEvalWSU(TScriptEngine& e, const P& p, const R&) {
    return e.EvalWSU(p);
}
int32_t hEvalVP(TScriptEngine& e, const P& p, const R&) {
    return e.EvalVP(p);
}
int32_t hEvalEngagementPts(TScriptEngine& e, const P& p, const R&) {
    return e.EvalEngagementPts(p);
}
int32_t hEvalResource(TScriptEngine& e, const P& p, const R&) {
    return e.EvalResource(p);
}
int32_t hEvalForeignEntry(TScriptEngine& e, const P& p, const R&) {
    return e.EvalForeignEntry(p);
}
int32_t hEvalBattles(TScriptEngine& e, const P& p, const R&) {
    return e.EvalBattles(p);
}
int32_t hEvalSubUnitCount(TScriptEngine& e, const P& p, const R&) {
    return e.EvalSubUnitCount(p);
}
int32_t hEvalRgnWeather(TScriptEngine& e, const P& p, const R&) {
    return e.EvalRgnWeather(p);
}
int32_t hSelectFaction(TScriptEngine& e, const P& p, const R&) {
    return e.SelectFaction(p);
}
int32_t hSelectRegion(TScriptEngine& e, const P& p, const R&) {
    return e.SelectRegion(p);
}
// A handler that is one engine member taking the parameters.
template <int32_t (TScriptEngine::*Member)(const P&)>
int32_t hAct(TScriptEngine& e, const P& p, const R&) {
    return (e.*Member)(p);
}

// The creation keywords: the row carries the object's tag.
int32_t hCreate(TScriptEngine& e, const P& p, const R& row) {
    return e.CreateObject(row.ObjectKind, row.CustomUnit, p);
}

int32_t hSelectRegInArea(TScriptEngine& e, const P& p, const R&) {
    return e.SelectRegInArea(p, false, false);
}

// Accepted by the language and carried out by nothing.
constexpr const char* SilentKeywords[] = {"AddDIToAllFac",   "ChgDevelopment", "DescEvent",
                                          "EvalDIAttribute", "EvalDiploItem",  "GenName",
                                          "ObjectUID"};

struct KeywordIndex {
    // Upper-cased name -> row, -1 for the silent names.
    std::unordered_map<std::string, int32_t> byName;
    std::vector<std::string_view> names;
};

const KeywordIndex& keywordIndex() {
    static const KeywordIndex index = [] {
        KeywordIndex k;
        const std::vector<R>& rows = KeywordRows();
        for (size_t i = 0; i < rows.size(); ++i) {
            k.byName.try_emplace(plat::asciiUpper(rows[i].Name), static_cast<int32_t>(i));
            k.names.emplace_back(rows[i].Name);
        }
        for (const char* n : SilentKeywords) {
            k.byName.try_emplace(plat::asciiUpper(n), -1);
            k.names.emplace_back(n);
        }
        return k;
    }();
    return index;
}

}  // namespace

const std::vector<TKeywordRow>& KeywordRows() {
    // clang-format off
    static const std::vector<TKeywordRow> rows = {
        {"ScenName", B::Any, hAct<&TScriptEngine::ScenName>},
        {"ScenDispName", B::Any, hAct<&TScriptEngine::ScenDispName>},
        {"StartEvent", B::Any, hStartEvent},
        {"EndEvent", B::Any, hEndEvent},
        {"SelectFaction", B::Any, hSelectFaction},
        {"CountCtrlAreas", B::Any},
        {"CountVP", B::Any},
        {"PickUnit", B::Any},
        {"MsgNeedRegion", B::Any, hAct<&TScriptEngine::MsgNeedRegion>},
        {"SubUnitCount", B::Any},
        {"RegActivate", B::Any, hRegActivate},
        {"RegDeActivate", B::Any, hRegDeActivate},
        {"RegInit", B::Any, hRegInit},
        {"RegSum", B::Any, hRegSum},
        {"RegRem", B::Any, hRegRem},
        {"RegSumNum", B::Any, hRegSumNum},
        {"RegEval", B::Any, hRegEval},
        {"RegEvalNum", B::Any, hRegEvalNum},
        {"ResetSelUnit", B::Event, hResetSelUnit},
        {"Conditions", B::Event, hConditions},
        {"FixedDate", B::Conditions, hFixedDate},
        {"MinDate", B::Conditions, hMinDate},
        {"MaxDate", B::Conditions, hMaxDate},
        {"Probability", B::Conditions, hProbability},
        {"CheckAILevel", B::Conditions, hCheckAILevel},
        {"CheckIsPlayer", B::Conditions, hCheckIsPlayer},
        {"EvalEvent", B::Conditions},
        {"CountUnits", B::Conditions},
        {"CountUnitDef", B::Conditions},
        {"EvalUnqUnit", B::Conditions},
        {"EvalRgnOwned", B::Conditions},
        {"NotEnemy", B::Conditions},
        {"EvalRgnVP", B::Conditions},
        {"EvalRgnObj", B::Conditions},
        {"EvalRgnStruc", B::Conditions},
        {"TurnIndex", B::Conditions, hTurnIndex},
        {"EvalBlockade", B::Conditions, hEvalBlockade},
        {"EvalLoyalty", B::Conditions, hEvalLoyalty},
        {"EvalControl", B::Conditions, hEvalControl},
        {"EvalTransportLvl", B::Conditions, hEvalTransportLvl},
        {"EvalMorale", B::Conditions, hEvalMorale},
        {"EvalVP", B::Conditions, hEvalVP},
        {"EvalConscript", B::Conditions, hEvalConscript},
        {"EvalRgnWeather", B::Conditions, hEvalRgnWeather},
        {"EvalSubUnitCount", B::Conditions, hEvalSubUnitCount},
        {"EvalMoney", B::Conditions, hEvalMoney},
        {"EvalWSU", B::Conditions, hEvalWSU},
        {"EvalForeignEntry", B::Conditions, hEvalForeignEntry},
        {"EvalFactionSel", B::Conditions},
        {"EvalGroupSel", B::Conditions},
        {"EvalUnitSel", B::Conditions},
        {"EvalSubUnitSel", B::Conditions},
        {"EvalRegionSel", B::Conditions},
        {"ActorEnabled", B::Conditions},
        {"ActorDisabled", B::Conditions},
        {"ActorUnderUse", B::Conditions},
        {"CheckOption", B::Conditions},
        {"CanPayOption", B::Conditions},
        {"EvalReplacement", B::Conditions},
        {"EvalEngagementPts", B::Conditions, hEvalEngagementPts},
        {"EvalBattles", B::Conditions, hEvalBattles},
        {"EvalResource", B::Conditions, hEvalResource},
        {"EvalTechKnown", B::Conditions},
        {"FacModifierExists", B::Conditions},
        {"EvalFacAttribute", B::Conditions},
        {"EvalIsAtWarWith", B::Conditions},
        {"EvalIsAtPeaceWith", B::Conditions},
        {"EvalHasThisTreatyAttrib", B::Conditions},
        {"IsObsoleteModelGen", B::Conditions},
        {"IsObsoleteStrucGen", B::Conditions},
        {"EvalRuler", B::Conditions},
        {"EvalColStatusArea", B::Conditions},
        {"EvalColStatus", B::Conditions},
        {"EvalSOI", B::Conditions},
        {"EvalFacRelationships", B::Conditions},
        {"CheckPowerRatio", B::Conditions},
        {"EvalAreaPowerRatio", B::Conditions},
        {"EvalStrucProduction", B::ConditionsActions},
        {"EvalStrucCount", B::ConditionsActions},
        {"EvalHasCapital", B::Conditions},
        {"EvalMilitancy", B::Conditions, hEvalMilitancy},
        {"EvalContentment", B::Conditions, hEvalContentment},
        {"EvalEducation", B::Conditions, hEvalEducation},
        {"EvalColPen", B::Conditions},
        {"EvalInflation", B::Conditions},
        {"EvalRgnOwnerKind", B::Conditions},
        {"EvalMenuOption", B::Conditions},
        {"SelectRegion", B::ConditionsActions, hSelectRegion},
        {"SelectRegInArea", B::ConditionsActions, hSelectRegInArea},
        {"SelRegFromArea", B::ConditionsActions, hSelectRegInArea},
        {"AddToRegList", B::ConditionsActions, hAct<&TScriptEngine::AddToRegList>},
        {"AddToRegListFromAreas", B::ConditionsActions, hAct<&TScriptEngine::AddToRegListFromAreas>},
        {"PickFromRegList", B::ConditionsActions, hAct<&TScriptEngine::PickFromRegList>},
        {"SelectGroup", B::ConditionsActions, hAct<&TScriptEngine::SelectGroups>},
        {"SelMostNumGroup", B::ConditionsActions, hAct<&TScriptEngine::SelMostNumGroup>},
        {"SelectUnit", B::ConditionsActions, hAct<&TScriptEngine::SelectUnits>},
        {"SelUnqUnit", B::ConditionsActions, hAct<&TScriptEngine::SelUnqUnit>},
        {"SelectUnqUnit", B::ConditionsActions, hAct<&TScriptEngine::SelUnqUnit>},
        {"SelUnqSubUnit", B::ConditionsActions, hAct<&TScriptEngine::SelUnqSubUnit>},
        {"SelUnitsInArea", B::ConditionsActions, hAct<&TScriptEngine::SelectUnitInArea>},
        {"SelectSubUnits", B::ConditionsActions, hAct<&TScriptEngine::SelectSubUnits>},
        {"SelectSubUnit", B::ConditionsActions, hAct<&TScriptEngine::SelectSubUnits>},
        {"EvalPrisoners", B::Conditions},
        {"EvalRgnDecisionDef", B::Conditions},
        {"EvalRgnDecisionAct", B::Conditions},
        {"IsRgnDecisionActValid", B::Conditions},
        {"EvalNatThreats", B::Conditions},
        {"EvalBesieged", B::Conditions},
        {"EvalBlockaded", B::Conditions},
        {"StoreFactionRef", B::ConditionsActions},
        {"RestoreFactionRef", B::ConditionsActions},
        {"StoreRegionRef", B::ConditionsActions},
        {"RestoreRegionRef", B::ConditionsActions},
        {"Actions", B::ActionsLine, hActions},
        {"RemoveCuUnit", B::Actions, hAct<&TScriptEngine::RemoveCuUnit>},
        {"RemoveCuSubUnit", B::Actions, hAct<&TScriptEngine::RemoveCuSubUnit>},
        {"RemoveUnqUnit", B::Actions, hAct<&TScriptEngine::RemoveUnqUnit>},
        {"RemUnqUnit", B::Actions, hAct<&TScriptEngine::RemoveUnqUnit>},
        {"RemoveSubUnits", B::Actions, hAct<&TScriptEngine::RemoveSubUnits>},
        {"GenMsg", B::Actions, hAct<&TScriptEngine::GenMsg>},
        {"GenTextMsg", B::Actions, hAct<&TScriptEngine::GenTextMsg>},
        {"GenMCEvent", B::Actions, hAct<&TScriptEngine::GenMCEvent>},
        {"PopUpText", B::Actions, hAct<&TScriptEngine::PopUpText>},
        {"PopUpAdvText", B::Actions, hAct<&TScriptEngine::PopUpAdvText>},
        {"CreateFaction", B::Actions, hAct<&TScriptEngine::CreateFaction>},
        {"CreateGroup", B::Actions, hCreate, "{Group}"},
        {"CreateUnit", B::Actions, hCreate, "{Unit}"},
        {"CustomUnit", B::Actions, hCreate, "{Unit}", true},
        {"UpgradeUnit", B::Actions},
        {"CreateSubUnit", B::Actions, hCreate, "{SubUnit}"},
        {"CreateStruc", B::Actions, hCreate, "{Structure}"},
        {"CreatePop", B::Actions, hCreate, "{Pop}"},
        {"Apply", B::Actions, hAct<&TScriptEngine::Apply>},
        {"SetName", B::Actions, hAct<&TScriptEngine::SetName>},
        {"ShortName", B::Actions, hAct<&TScriptEngine::SetName>},
        {"FlavorName", B::Actions, hAct<&TScriptEngine::SetFlavorName>},
        {"SUFlavorName", B::Actions, hAct<&TScriptEngine::SetSUFlavorNames>},
        {"SetPromFlag", B::Actions, hAct<&TScriptEngine::SetPromFlag>},
        {"SetCapitals", B::Actions, hAct<&TScriptEngine::SetCapitals>},
        {"SetCapital", B::Actions, hAct<&TScriptEngine::SetCapitals>},
        {"ChangeForeignEntry", B::Actions, hAct<&TScriptEngine::ChangeForeignEntry>},
        {"Text", B::Actions, hAct<&TScriptEngine::SetName>},
        {"SetKind", B::Actions, hAct<&TScriptEngine::SetKind>},
        {"SetCommit", B::Actions, hAct<&TScriptEngine::SetSpecialCommit>},
        {"GMEParam", B::Actions, hAct<&TScriptEngine::SetGMEParams>},
        {"SetType", B::Actions, hAct<&TScriptEngine::SetType>},
        {"SetHealth", B::Actions, hAct<&TScriptEngine::SetHealth>},
        {"SetCohesion", B::Actions, hAct<&TScriptEngine::SetCohesion>},
        {"SetLevel", B::Actions, hAct<&TScriptEngine::SetLevel>},
        {"SetLoyalty", B::Actions, hAct<&TScriptEngine::SetLoyalty>},
        {"LoyaltyFac", B::Actions, hAct<&TScriptEngine::SetLoyalty>},
        {"Insurgent", B::Actions, hAct<&TScriptEngine::SetLoyalty>},
        {"LoyaltyEth", B::Actions, hAct<&TScriptEngine::LoyaltyEth>},
        {"SetControl", B::Actions, hAct<&TScriptEngine::SetControl>},
        {"Alliance", B::Actions},
        {"Remplacement", B::Actions},
        {"Replacement", B::Actions},
        {"ChgAutoRaise", B::Actions},
        {"AutoRaise", B::Actions},
        {"SetAutoRaise", B::Actions},
        {"CivLevel", B::Actions, hAct<&TScriptEngine::CivLevel>},
        {"RegionStyle", B::Actions, hAct<&TScriptEngine::RegionStyle>},
        {"CityStyle", B::Actions, hAct<&TScriptEngine::RegionStyle>},
        {"SetFacStyle", B::Actions, hAct<&TScriptEngine::SetFacStyle>},
        {"Transport", B::Actions, hAct<&TScriptEngine::Transport>},
        {"SetTransport", B::Actions, hAct<&TScriptEngine::Transport>},
        {"VP", B::Actions, hAct<&TScriptEngine::VP>},
        {"BlockState", B::Actions, hAct<&TScriptEngine::BlockState>},
        {"ColonialPen", B::Actions, hAct<&TScriptEngine::ColonialPen>},
        {"SetColonialPen", B::Actions, hAct<&TScriptEngine::ColonialPen>},
        {"ChgColonialPen", B::Actions, hAct<&TScriptEngine::ChgColonialPen>},
        {"SetColStatusArea", B::Actions},
        {"Development", B::Actions, hAct<&TScriptEngine::Development>},
        {"PlannedCityName", B::Actions, hAct<&TScriptEngine::PlannedCityName>},
        {"SetPopTotalRaw", B::Actions},
        {"PopMilitancyPerc", B::Actions},
        {"ChgPopMilitancy", B::Actions},
        {"ChgPopMilitancyEx", B::Actions},
        {"PopContentPerc", B::Actions},
        {"ChgPopContent", B::Actions},
        {"ChgPopContentmentEx", B::Actions},
        {"ChgPopContentEx", B::Actions},
        {"ConvertSocClass", B::Actions},
        {"ChgPopDataByEthnic", B::Actions},
        {"ChgPopDataByReligion", B::Actions},
        {"SetAristosPercRaw", B::Actions},
        {"ChgPopAristos", B::Actions},
        {"SetUpperPercRaw", B::Actions},
        {"ChgPopUpper", B::Actions},
        {"SetMiddlePercRaw", B::Actions},
        {"ChgPopMiddle", B::Actions},
        {"SetWorkersPercRaw", B::Actions},
        {"ChgPopWorkers", B::Actions},
        {"SetPeasantsPercRaw", B::Actions},
        {"ChgPopPeasants", B::Actions},
        {"SetServilesPercRaw", B::Actions},
        {"ChgPopServiles", B::Actions},
        {"PopEducationPerc", B::Actions},
        {"ChgPopEducation", B::Actions},
        {"ChgPopEducationEx", B::Actions},
        {"ChgPopulation", B::Actions},
        {"ChgPopReligions", B::Actions},
        {"ChgPopEthnics", B::Actions},
        {"ChgResSites", B::Actions},
        {"DiscoverResSites", B::Actions},
        {"SetUnknownRegions", B::Actions},
        {"SetKnownRegions", B::Actions},
        {"SetRegionsAllKnown", B::Actions},
        {"SetAllRegionsToDefaultOwner", B::Actions},
        {"SetLegitOwner", B::Actions},
        {"AutoRaiseOn", B::Actions},
        {"NumCreate", B::Actions, hAct<&TScriptEngine::NumCreate>},
        {"SetEntrench", B::Actions, hAct<&TScriptEngine::SetEntrench>},
        {"Entranch", B::Actions, hAct<&TScriptEngine::SetEntrench>},
        {"InCS", B::Actions, hAct<&TScriptEngine::InCS>},
        {"FixType", B::Actions, hAct<&TScriptEngine::FixType>},
        {"Posture", B::Actions, hAct<&TScriptEngine::Posture>},
        {"MapOffSets", B::Actions, hAct<&TScriptEngine::MapOffSets>},
        {"MapBounds", B::Actions, hAct<&TScriptEngine::MapBounds>},
        {"ScenTurns", B::Actions, hAct<&TScriptEngine::ScenTurns>},
        {"ScenStart", B::Actions, hAct<&TScriptEngine::ScenStart>},
        {"ScenEnd", B::Actions, hAct<&TScriptEngine::ScenEnd>},
        {"ChgScenEnd", B::Actions, hAct<&TScriptEngine::ChgScenEnd>},
        {"ForceDateTo", B::Actions, hAct<&TScriptEngine::ForceDateTo>},
        {"TurnsPerYear", B::Actions, hAct<&TScriptEngine::TurnsPerYear>},
        {"ChgEvtOccurs", B::Actions, hAct<&TScriptEngine::ChgEvtOccurs>},
        {"SetEvtOccurs", B::Actions, hAct<&TScriptEngine::SetEvtOccurs>},
        {"ChgGroupFixing", B::Actions},
        {"SetFixing", B::Actions},
        {"ChangeFixing", B::Actions},
        {"MoveUnit", B::Actions},
        {"OnAttack", B::Actions},
        {"SetWinLevel", B::Actions},
        {"ChangeVPCount", B::Actions},
        {"ChgVPCount", B::Actions},
        {"RulSuddenDeath", B::Actions},
        {"RulPettyWar", B::Actions},
        {"SetFacPassive", B::Actions},
        {"SetFacUnselect", B::Actions},
        {"IsTutorial", B::Actions},
        {"LoyaltyRule", B::Actions},
        {"Objectives", B::Actions},
        {"SetObjectives", B::Actions},
        {"SetObjective", B::Actions},
        {"ChgObjective", B::Actions},
        {"WinParams", B::Actions},
        {"WinParamsVP", B::Actions},
        {"LoseParams", B::Actions},
        {"LooseParams", B::Actions},
        {"LoseParamsVP", B::Actions},
        {"LooseParamsVP", B::Actions},
        {"ScenVictoryCond", B::Actions},
        {"ScenText", B::Actions},
        {"Side1", B::Actions},
        {"Side2", B::Actions},
        {"ScenBackGround1", B::Actions},
        {"ScenBackGround2", B::Actions},
        {"ScenDuration", B::Actions},
        {"ScenFavored", B::Actions},
        {"ScenImageBox", B::Actions},
        {"AddSubFacRgn", B::Actions},
        {"RemSubFacRgn", B::Actions},
        {"AddLoyFacCoeff", B::Actions},
        {"ChangeLoyaltyFac", B::Actions},
        {"ChangeLoyalty", B::Actions},
        {"ChangeSupply", B::Actions},
        {"ChangeAssetsProd", B::Actions},
        {"ChangeResStock", B::Actions},
        {"ChangeIntrProd", B::Actions},
        {"ChangeResDiscovery", B::Actions},
        {"ChangeRailPool", B::Actions},
        {"ChangeRiverPool", B::Actions},
        {"ChangeUnitPool", B::Actions},
        {"ChangeUnitType", B::Actions},
        {"ChangeUnitTypeByGen", B::Actions},
        {"ObsoleteModelGen", B::Actions},
        {"ObsoleteStrucGen", B::Actions},
        {"ChangeStrucPool", B::Actions},
        {"ChangeStrucType", B::Actions},
        {"ChangeStrucLevel", B::Actions},
        {"RemoveStructure", B::Actions},
        {"SetStructureCustomNames", B::Actions},
        {"ChangeActorPool", B::Actions},
        {"SetActorPool", B::Actions},
        {"ChangeConscriptPool", B::Actions},
        {"ChgFacRelationships", B::Actions, hAct<&TScriptEngine::ChgFacRelationships>},
        {"SetFacRelationships", B::Actions, hAct<&TScriptEngine::SetFacRelationships>},
        {"ChangeWSUPool", B::Actions},
        {"ChangeMoneyPool", B::Actions},
        {"ChgMoneyPool", B::Actions},
        {"ChangeFacMorale", B::Actions},
        {"ChgFacEngagementPts", B::Actions},
        {"ChangePriceInc", B::Actions},
        {"SetTrsAssetsInfos", B::Actions},
        {"SetRevoltersInfos", B::Actions},
        {"SetUprisingInfos", B::Actions},
        {"SetScorchEarthInfos", B::Actions},
        {"SetNavalPool", B::Actions},
        {"SetBlockades", B::Actions},
        {"SetDistantBlockades", B::Actions},
        {"AddHarborNoBlock", B::Actions},
        {"AddHarborBlockaded", B::Actions},
        {"SetMoraleLevels", B::Actions},
        {"ChgMoraleLevels", B::Actions},
        {"AI.SetPoolRatio", B::Actions, hAct<&TScriptEngine::AISetPoolRatio>},
        {"SetAIPoolRatios", B::Actions, hAct<&TScriptEngine::AISetPoolRatio>},
        {"SetUnitPoolInfos", B::Actions, hAct<&TScriptEngine::SetUnitPoolInfos>},
        {"ChgUnitPoolInfos", B::Actions, hAct<&TScriptEngine::ChgUnitPoolInfos>},
        {"AI.SetAggro", B::Actions, hAct<&TScriptEngine::AISetAggro>},
        {"AI.ChgAggro", B::Actions, hAct<&TScriptEngine::AIChgAggro>},
        {"AI.SetTheaPrev", B::Actions, hAct<&TScriptEngine::AISetTheaPrev>},
        {"AI.ChgTheaPrev", B::Actions, hAct<&TScriptEngine::AIChgTheaPrev>},
        {"AI.SetParams", B::Actions, hAct<&TScriptEngine::AISetParams>},
        {"AI.SetDiploRelBias", B::Actions, hAct<&TScriptEngine::AISetDiploRelBias>},
        {"AI.ChgDiploRelBias", B::Actions, hAct<&TScriptEngine::AIChgDiploRelBias>},
        {"AI.SetDiploItemBias", B::Actions, hAct<&TScriptEngine::AISetDiploItemBias>},
        {"AI.ChgLocalInterest", B::Actions, hAct<&TScriptEngine::AIChgLocalInterest>},
        {"AI.SetLocalInterest", B::Actions, hAct<&TScriptEngine::AISetLocalInterest>},
        {"AI.ChgAreaLocalInterest", B::Actions, hAct<&TScriptEngine::AIChgAreaLocalInterest>},
        {"AI.SetAreaLocalInterest", B::Actions, hAct<&TScriptEngine::AISetAreaLocalInterest>},
        {"AI.SetLandBuild", B::Actions, hAct<&TScriptEngine::AISetLandBuild>},
        {"AI.SetNavBuild", B::Actions, hAct<&TScriptEngine::AISetNavBuild>},
        {"SetFacMaxEntrench", B::Actions, hAct<&TScriptEngine::SetFacMaxEntrench>},
        {"AddXpToGroup", B::Actions},
        {"AddXpToUnit", B::Actions},
        {"ChgGroupHealth", B::Actions},
        {"ChgUnitHealth", B::Actions},
        {"SetBuildFlag", B::Actions},
        {"ChgGroupCoh", B::Actions},
        {"ChgUnitCoh", B::Actions},
        {"AltercuSubUnit", B::Actions},
        {"AltercuSubUnits", B::Actions},
        {"SetLeaderActivity", B::Actions},
        {"SetCombiUnits", B::Actions},
        {"SetFormedCmdMax", B::Actions},
        {"ChgFormedCmdMax", B::Actions},
        {"ChgOption", B::Actions},
        {"ChangeOption", B::Actions},
        {"AddGarrison", B::Actions},
        {"ClearGarrisons", B::Actions},
        {"ChgOneTurnMod", B::Actions},
        {"SetFactionAttribute", B::Actions},
        {"SetTechDiscovery", B::Actions},
        {"AddNationalRegions", B::Actions},
        {"RemNationalRegions", B::Actions},
        {"AddClaimedRegions", B::Actions},
        {"RemClaimedRegions", B::Actions},
        {"AddDeJureRegions", B::Actions},
        {"SetDeJure", B::Actions},
        {"RemDeJureRegions", B::Actions},
        {"SetSupplyMod", B::Actions, hAct<&TScriptEngine::SetSupplyMod>},
        {"CreateCrisis", B::Actions, hAct<&TScriptEngine::CreateCrisis>},
        {"ChangeSellTransaction", B::Actions},
        {"ChangeBuyTransaction", B::Actions},
        {"AddFacModifiers", B::Actions, hAct<&TScriptEngine::AddFacModifiers>},
        {"RemFacModifiers", B::Actions, hAct<&TScriptEngine::RemFacModifiers>},
        {"EnableDiploItem", B::Actions, hAct<&TScriptEngine::EnableDiploItem>},
        {"MakeTechKnown", B::Actions},
        {"AddRulerToFac", B::Actions},
        {"ChangeLeadersPool", B::Actions},
        {"AddProvLeaders", B::Actions},
        {"RemProvLeaders", B::Actions},
        {"SetAllFacTaxes", B::Actions},
        {"SetTaxes", B::Actions},
        {"AddDynGraphic", B::Actions},
        {"RemDynGraphic", B::Actions},
        {"ChgFacDisplayTag", B::Actions},
        {"ChgGameRules", B::Actions},
        {"AddDiploItem", B::Actions, hAct<&TScriptEngine::AddDiploItem>},
        {"RemDiploItem", B::Actions, hAct<&TScriptEngine::RemDiploItem>},
        {"SettleWhitePeace", B::Actions, hAct<&TScriptEngine::SettleWhitePeace>},
        {"ChgPrisoners", B::Actions, hAct<&TScriptEngine::ChgPrisoners>},
        {"ChangeRgnOwner", B::Actions},
        {"ChgRgnOwner", B::Actions},
        {"AbsorbFaction", B::Actions},
        {"ChgSOIVals", B::Actions},
        {"SetSOIVals", B::Actions},
        {"SetAdvRevolt", B::Actions},
        {"SetAdvRevoltFP", B::Actions},
        {"SetAdvRevoltLoc", B::Actions},
        {"ChgRgnDecisionFP", B::Actions},
        {"AddRgnDecisionAct", B::Actions},
        {"RemRgnDecisionAct", B::Actions},
        {"AddRgnDecisionExcl", B::Actions},
        {"RemRgnDecisionExcl", B::Actions},
        {"ColStatus", B::Actions, hAct<&TScriptEngine::ColStatus>},
        {"SetColStatus", B::Actions, hAct<&TScriptEngine::ColStatus>},
        {"TriggerTribalRevolt", B::Actions},
        {"SetFacDisplayNames", B::Actions},
        {"SetFacDisplayFrcNames", B::Actions},
        {"SetFacDisplayColors", B::Actions},
        {"Mobilize", B::Actions},
        {"Demobilize", B::Actions},
        {"SetPillage", B::Actions},
        {"SetNextElection", B::Actions},
        {"SetRulerItemActiveState", B::Actions},
        {"SetFAOverride", B::Actions},
        {"RemFAOverride", B::Actions},
        {"ChangeFortBreach", B::Actions},
        {"AddMapAlea", B::Actions, hAct<&TScriptEngine::AddMapAlea>},
        {"RemMapAlea", B::Actions, hAct<&TScriptEngine::RemMapAlea>},
        {"AI.AddLeaderAgent", B::Actions, hAct<&TScriptEngine::AIAddLeaderAgent>},
        {"AI.RemAgent", B::Actions, hAct<&TScriptEngine::AIRemAgent>},
        {"PayOption", B::Actions},
        {"MoveStruc", B::Actions},
        {"TakeOverUnits", B::Actions},
        {"GetBackUnits", B::Actions},
        {"TakeOverAllUnits", B::Actions},
        {"GetBackAllUnits", B::Actions},
        {"AddToUnitSel", B::Actions},
        {"SetForcedWeather", B::Actions},
        {"ForcedWeather", B::Actions},
        {"SetPrisonersRegion", B::Actions},
        {"SetCSNoCrossing", B::Actions},
        {"SetCustomMM", B::Actions},
        {"SetSatellite", B::Actions},
        {"AlterComponent", B::Actions},
        {"LockShortcut", B::Actions},
        {"SetModelImage", B::Actions},
        {"SetStartScripts", B::Actions},
    };
    // clang-format on
    return rows;
}

const std::vector<std::string_view>& ScriptKeywords() {
    return keywordIndex().names;
}

std::vector<std::string> StubKeywords() {
    std::vector<std::string> out;
    for (const R& r : KeywordRows())
        if (!r.Handler) out.emplace_back(r.Name);
    return out;
}

namespace {
struct DispatchHook {
    std::function<void(TScriptEngine&, const TKeywordRow&)> hook;
};
}  // namespace

std::function<void(TScriptEngine&, const TKeywordRow&)>& ScriptDispatchHook() {
    return plat::Global<DispatchHook>().hook;
}

bool TScriptEngine::IsKnownKeyword(const std::string& keyword) {
    const KeywordIndex& k = keywordIndex();
    return k.byName.count(plat::asciiUpper(plat::trim(keyword))) != 0;
}

namespace {
int32_t callRow(TScriptEngine& e, const R& row, const P& params) {
    if (e.OnHandler) e.OnHandler(row);
    if (const auto& hook = ScriptDispatchHook()) hook(e, row);
    // Conditions and the look-up itself change no force.
    if (row.Block != B::Conditions && row.Handler != hAct<&TScriptEngine::SelUnqUnit>)
        e.DropUniqueIndex();
    if (!row.Handler) {
        e.Report({std::string("[Warning] ") + row.Name + " not built"});
        return 0;
    }
    return row.Handler(e, params, row);
}
}  // namespace

int32_t TScriptEngine::KeywordRowIndex(const std::string& keyword) {
    const KeywordIndex& k = keywordIndex();
    const auto it = k.byName.find(plat::asciiUpper(keyword));
    return it == k.byName.end() ? -2 : it->second;
}

int32_t TScriptEngine::ExecuteLine(const std::string& keyword, const std::string& paramText) {
    return dispatchRow(KeywordRowIndex(keyword), paramText);
}

int32_t TScriptEngine::dispatchRow(int32_t rowIndex, const std::string& paramText) {
    const R* row = rowIndex >= 0 ? &KeywordRows()[static_cast<size_t>(rowIndex)] : nullptr;
    // The parameters are split only for a handler that runs: most lines of
    // a long script stand in events whose conditions failed.
    auto call = [&] { return callRow(*this, *row, SplitScriptParams(paramText)); };
    // Every gate in the dispatcher's order.
    if (row && row->Block == B::Any) return call();
    if (CurrentEvent.empty()) return 0;
    if (row && row->Block == B::Event) return call();
    int32_t result = 0;
    if (InConditions && ConditionsFlag != 1) {
        if (row && (row->Block == B::Conditions || row->Block == B::ConditionsActions))
            result = call();
        CheckForcedEvent();
    }
    if (ConditionsFlag != 1 && row && row->Block == B::ActionsLine) return call();
    if (!InActions || ConditionsFlag != 0) return result;
    if (row && (row->Block == B::Actions || row->Block == B::ConditionsActions)) result = call();
    return result;
}

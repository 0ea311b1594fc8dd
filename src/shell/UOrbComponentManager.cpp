#include "shell/UOrbComponentManager.h"

#include "platform/Global.h"

namespace {

const TOrbComponentManager::TWindowField windowFields[] = {
    {"TGUIModelDetail", &TOrbComponentManager::GUIModelDetail},
    {"TGUIAssetsBalance", &TOrbComponentManager::GUIAssetsBalance},
    {"TGUILandTradeBox", &TOrbComponentManager::GUILandTradeBox},
    {"TGUIResearchWin", &TOrbComponentManager::GUIResearchWin},
    {"TGUISeaTradeBox", &TOrbComponentManager::GUISeaTradeBox},
    {"TGUIPopulation", &TOrbComponentManager::GUIPopulation},
    {"TGUICombatGauge", &TOrbComponentManager::GUICombatGauge},
    {"TGUIMultiplayerStatus", &TOrbComponentManager::GUIMultiplayerStatus},
    {"TGUISpecNationalSum", &TOrbComponentManager::GUINationalSum},
    {"TGUIMultiChoiceWin", &TOrbComponentManager::GUIMultiChoiceWin},
    {"TGUIMilitaryProd", &TOrbComponentManager::GUIMilitaryProd},
    {"TGUIReinforceReplace", &TOrbComponentManager::GUIReinforceReplace},
    {"TGUIMinistryIndustry", &TOrbComponentManager::GUIMinistryIndustry},
    {"TGUIBattleLog", &TOrbComponentManager::GUIBattleLog},
    {"TGUIAirBattle", &TOrbComponentManager::GUIAirBattle},
    {"TGUIAirBombing", &TOrbComponentManager::GUIAirBombing},
    {"TGUIOMBWarfare", &TOrbComponentManager::GUIOMBWarfare},
    {"TGUINavBombard", &TOrbComponentManager::GUINavBombard},
    {"TGUIArmyOutliner", &TOrbComponentManager::GUIArmyOutliner},
    {"TGUIWarmap", &TOrbComponentManager::GUIWarmap},
    {"TGUIWMReqs", &TOrbComponentManager::GUIWMReqs},
    {"TGUIWMCols", &TOrbComponentManager::GUIWMCols},
    {"TGUIWMCommerce", &TOrbComponentManager::GUIWMCommerce},
    {"TGUIGameOptions", &TOrbComponentManager::GUIGameOptions},
    {"TGUIForcesList", &TOrbComponentManager::GUIForcesList},
    {"TGUIObjectives", &TOrbComponentManager::GUIObjectives},
    {"TGUIBackground", &TOrbComponentManager::GUIBackground},
    {"TGUIHistory", &TOrbComponentManager::GUIHistory},
    {"TGUIDiplomacy", &TOrbComponentManager::GUIDiplomacy},
    {"TGUICrisisPlan", &TOrbComponentManager::GUICrisisPlan},
    {"TGUICrisisReport", &TOrbComponentManager::GUICrisisReport},
    {"TGUIScoreWin", &TOrbComponentManager::GUIScoreWin},
    {"TGUIColonialWin", &TOrbComponentManager::GUIColonialWin},
    {"TGUIResearchTreeWin", &TOrbComponentManager::GUIResearchTreeWin},
    {"TGUITopBarUpg", &TOrbComponentManager::GUITopBarUpg},
    {"TGUIStructuresInfoWin", &TOrbComponentManager::GUIStructuresInfoWin},
    {"TGUINewScen", &TOrbComponentManager::GUINewScen},
    {"TGUIMainMenu", &TOrbComponentManager::GUIMainMenu},
    {"TGUILoadGame", &TOrbComponentManager::GUILoadGame},
    {"TGUICredits", &TOrbComponentManager::GUICredits},
    {"TGUIMenuOptions", &TOrbComponentManager::GUIMenuOptions},
    {"TGUIQuitDialog", &TOrbComponentManager::GUIQuitDialog},
    {"TGUILoadReplay", &TOrbComponentManager::GUILoadReplay},
    {"TGUIMsgBar", &TOrbComponentManager::GUIMsgBar},
    {"TGUIMsgCat", &TOrbComponentManager::GUIMsgCat},
    {"TGUIMsgDetail", &TOrbComponentManager::GUIMsgDetail},
    {"TGUIMsgIcons", &TOrbComponentManager::GUIMsgIcons},
    {"TGUIProgress", &TOrbComponentManager::GUIProgress},
    {"TGUITutorWin", &TOrbComponentManager::GUITutorWin},
    {"TGUITooltip", &TOrbComponentManager::GUITooltip},
    {"TGUITopLeft", &TOrbComponentManager::GUITopLeft},
    {"TGUITopRight", &TOrbComponentManager::GUITopRight},
    {"TGUIBottomLeft", &TOrbComponentManager::GUIBottomLeft},
    {"TGUIStackPanel", &TOrbComponentManager::GUIStackPanel},
    {"TGUIInspector", &TOrbComponentManager::GUIInspector},
    {"TGUIStructuresPanel", &TOrbComponentManager::GUIStructuresPanel},
    {"TGUIRecruitPanel", &TOrbComponentManager::GUIRecruitPanel},
    {"TGUIDecisionsPanel", &TOrbComponentManager::GUIDecisionsPanel},
    {"TGUIUnitsList", &TOrbComponentManager::GUIUnitsList},
    {"TGUIRegionsList", &TOrbComponentManager::GUIRegionsList},
    {"TGUIBattlePlanner", &TOrbComponentManager::GUIBattlePlanner},
    {"TGUIAdvBattleReport", &TOrbComponentManager::GUIAdvBattleReport},
    {"TGUICombiUnits", &TOrbComponentManager::GUICombiUnits},
    {"TGUIStatusMsg", &TOrbComponentManager::GUIStatusMsg},
    {"TGUIAITakeOver", &TOrbComponentManager::GUIAITakeOver},
    {"TGUIRegionFinder", &TOrbComponentManager::GUIRegionFinder},
    {"TGUIRenameGame", &TOrbComponentManager::GUIRenameGame},
    {"TGUIRenameGroup", &TOrbComponentManager::GUIRenameGroup},
    {"TGUIChangeUserPath", &TOrbComponentManager::GUIChangeUserPath},
    {"TGUINameNewGame", &TOrbComponentManager::GUINameNewGame},
    {"TGUIBattleSummary", &TOrbComponentManager::GUIBattleSummary},
    {"TGUICustomReport", &TOrbComponentManager::GUICustomReport},
    {"TGUIAllyRequest", &TOrbComponentManager::GUIAllyRequest},
};

}  // namespace

std::span<const TOrbComponentManager::TWindowField> TOrbComponentManager::Windows() {
    return windowFields;
}

TOrbComponentManager* OrbComponents() {
    return plat::GlobalSlot<TOrbComponentManager>().get();
}

TOrbComponentManager& CreateOrbComponents() {
    auto& slot = plat::GlobalSlot<TOrbComponentManager>();
    slot = std::make_unique<TOrbComponentManager>();
    return *slot;
}

void FreeOrbComponents() {
    plat::GlobalSlot<TOrbComponentManager>().reset();
}

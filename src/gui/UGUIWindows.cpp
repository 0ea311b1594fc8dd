/*
 * Fills the window registry with one factory per window class of the game, keyed by the class name
 * as text. RegisterGUIWindows is a flat list of calls to one template helper, which asks the
 * registry whether the name is taken and, if it is not, hands over a function that builds the
 * window. No window is built while the list runs; that happens when a stored factory is called.
 * The code keeps no state of its own, so what a call does depends on what the registry already
 * holds.
 */
#include "gui/UGUIWindows.h"

#include <memory>
#include <string>

#include "gui/UGUIAITakeOver.h"
#include "gui/UGUIAdvBattleReport.h"
#include "gui/UGUIAirBattle.h"
#include "gui/UGUIAirBombing.h"
#include "gui/UGUIAllyRequest.h"
#include "gui/UGUIArmyOutliner.h"
#include "gui/UGUIAssetsBalance.h"
#include "gui/UGUIBackground.h"
#include "gui/UGUIBattleLog.h"
#include "gui/UGUIBattlePlanner.h"
#include "gui/UGUIBattleSummary.h"
#include "gui/UGUIBottomLeft.h"
#include "gui/UGUIColonialWin.h"
#include "gui/UGUICombatGauge.h"
#include "gui/UGUICombiUnits.h"
#include "gui/UGUICredits.h"
#include "gui/UGUICrisisPlan.h"
#include "gui/UGUICrisisReport.h"
#include "gui/UGUICustomReport.h"
#include "gui/UGUIDecisionsPanel.h"
#include "gui/UGUIDiplomacy.h"
#include "gui/UGUIForcesList.h"
#include "gui/UGUIGameOptions.h"
#include "gui/UGUIHistory.h"
#include "gui/UGUIInspector.h"
#include "gui/UGUILandTradeBox.h"
#include "gui/UGUILoadGame.h"
#include "gui/UGUILoadReplay.h"
#include "gui/UGUIMainMenu.h"
#include "gui/UGUIMenuOptions.h"
#include "gui/UGUIMilitaryProduction.h"
#include "gui/UGUIMinistryIndustry.h"
#include "gui/UGUIModelDetail.h"
#include "gui/UGUIMsgBar.h"
#include "gui/UGUIMsgCat.h"
#include "gui/UGUIMsgDetail.h"
#include "gui/UGUIMsgIcons.h"
#include "gui/UGUIMultiChoiceWin.h"
#include "gui/UGUINavBombard.h"
#include "gui/UGUINewScen.h"
#include "gui/UGUIOMBWarfare.h"
#include "gui/UGUIObjectives.h"
#include "gui/UGUIPopulation.h"
#include "gui/UGUIProgress.h"
#include "gui/UGUIQuitDialog.h"
#include "gui/UGUIRecruitPanel.h"
#include "gui/UGUIRegionFinder.h"
#include "gui/UGUIRegionsList.h"
#include "gui/UGUIReinforceReplace.h"
#include "gui/UGUIResearchTreeWin.h"
#include "gui/UGUIResearchWin.h"
#include "gui/UGUIScoreWin.h"
#include "gui/UGUISeaTradeBox.h"
#include "gui/UGUISpecNationalSum.h"
#include "gui/UGUIStackPanel.h"
#include "gui/UGUIStatusMsg.h"
#include "gui/UGUIStructuresInfoWin.h"
#include "gui/UGUIStructuresPanel.h"
#include "gui/UGUITextEntry.h"
#include "gui/UGUITooltip.h"
#include "gui/UGUITopBarUpg.h"
#include "gui/UGUITopLeft.h"
#include "gui/UGUITopRight.h"
#include "gui/UGUITutorWin.h"
#include "gui/UGUIUnitsList.h"
#include "gui/UGUIWMCols.h"
#include "gui/UGUIWMCommerce.h"
#include "gui/UGUIWMReqs.h"
#include "gui/UGUIWarmap.h"
#include "shell/UOrbComponentManager.h"

namespace {

// T can't be deduced from the argument, so each call names it explicitly. It must be a complete
// type that can be built without arguments, because make_unique<T>() is instantiated here; that is
// why the header of each window is included above, where a forward declaration would not compile.
template <class T>
void registerGUIWindowClass(const char* className) {
    // The test must come before the registration: it is what lets an earlier entry win. If a test
    // has put its own "TGUIScoreWin" in the registry, the call for that name ends here and the
    // remaining names are still registered.
    if (FindWindowClass(className)) return;
    // The lambda captures nothing, so the factory depends on no local of this call and can be run
    // long after it has returned. Each run makes a new T and passes its ownership to the caller.
    RegisterWindowClass(className, [] { return std::make_unique<T>(); });
}

}  // namespace

// The type and the string on a line are separate, and the compiler does not compare them. A
// misspelt string files the class under a name that a lookup of the right one won't find; a string
// used twice keeps the first class, and the second line is skipped without a message.
void RegisterGUIWindows() {
    // One line per window class, in the registry's field order.
    registerGUIWindowClass<TGUIMultiChoiceWin>("TGUIMultiChoiceWin");
    registerGUIWindowClass<TGUIScoreWin>("TGUIScoreWin");
    registerGUIWindowClass<TGUISeaTradeBox>("TGUISeaTradeBox");
    registerGUIWindowClass<TGUIArmyOutliner>("TGUIArmyOutliner");
    registerGUIWindowClass<TGUIWMCols>("TGUIWMCols");
    registerGUIWindowClass<TGUIWMCommerce>("TGUIWMCommerce");
    registerGUIWindowClass<TGUITopBarUpg>("TGUITopBarUpg");
    registerGUIWindowClass<TGUINewScen>("TGUINewScen");
    registerGUIWindowClass<TGUIMainMenu>("TGUIMainMenu");
    registerGUIWindowClass<TGUILoadGame>("TGUILoadGame");
    registerGUIWindowClass<TGUICredits>("TGUICredits");
    registerGUIWindowClass<TGUIMenuOptions>("TGUIMenuOptions");
    registerGUIWindowClass<TGUIQuitDialog>("TGUIQuitDialog");
    registerGUIWindowClass<TGUILoadReplay>("TGUILoadReplay");
    registerGUIWindowClass<TGUIMsgBar>("TGUIMsgBar");
    registerGUIWindowClass<TGUIMsgCat>("TGUIMsgCat");
    registerGUIWindowClass<TGUIMsgDetail>("TGUIMsgDetail");
    registerGUIWindowClass<TGUIMsgIcons>("TGUIMsgIcons");
    registerGUIWindowClass<TGUIProgress>("TGUIProgress");
    registerGUIWindowClass<TGUITutorWin>("TGUITutorWin");
    registerGUIWindowClass<TGUITooltip>("TGUITooltip");
    registerGUIWindowClass<TGUIStatusMsg>("TGUIStatusMsg");
    registerGUIWindowClass<TGUIAITakeOver>("TGUIAITakeOver");
    registerGUIWindowClass<TGUIRegionFinder>("TGUIRegionFinder");
    // This class and the next three have no header of their own name in the include list, so look
    // for their declarations by class name, not by file name.
    registerGUIWindowClass<TGUIRenameGame>("TGUIRenameGame");
    registerGUIWindowClass<TGUIRenameGroup>("TGUIRenameGroup");
    registerGUIWindowClass<TGUIChangeUserPath>("TGUIChangeUserPath");
    registerGUIWindowClass<TGUINameNewGame>("TGUINameNewGame");
    registerGUIWindowClass<TGUITopLeft>("TGUITopLeft");
    registerGUIWindowClass<TGUITopRight>("TGUITopRight");
    registerGUIWindowClass<TGUIBottomLeft>("TGUIBottomLeft");
    registerGUIWindowClass<TGUIStackPanel>("TGUIStackPanel");
    registerGUIWindowClass<TGUIInspector>("TGUIInspector");
    registerGUIWindowClass<TGUIStructuresPanel>("TGUIStructuresPanel");
    registerGUIWindowClass<TGUIDecisionsPanel>("TGUIDecisionsPanel");
    registerGUIWindowClass<TGUIRecruitPanel>("TGUIRecruitPanel");
    registerGUIWindowClass<TGUIReinforceReplace>("TGUIReinforceReplace");
    registerGUIWindowClass<TGUICombiUnits>("TGUICombiUnits");
    registerGUIWindowClass<TGUICustomReport>("TGUICustomReport");
    registerGUIWindowClass<TGUIBattlePlanner>("TGUIBattlePlanner");
    registerGUIWindowClass<TGUICombatGauge>("TGUICombatGauge");
    registerGUIWindowClass<TGUIBattleLog>("TGUIBattleLog");
    registerGUIWindowClass<TGUIAirBattle>("TGUIAirBattle");
    registerGUIWindowClass<TGUIAirBombing>("TGUIAirBombing");
    registerGUIWindowClass<TGUIOMBWarfare>("TGUIOMBWarfare");
    registerGUIWindowClass<TGUINavBombard>("TGUINavBombard");
    registerGUIWindowClass<TGUIBattleSummary>("TGUIBattleSummary");
    // Registering the war map does not yet look for its form or make its highlight images; its
    // constructor does that when the factory runs.
    registerGUIWindowClass<TGUIWarmap>("TGUIWarmap");
    registerGUIWindowClass<TGUIWMReqs>("TGUIWMReqs");
    registerGUIWindowClass<TGUICrisisPlan>("TGUICrisisPlan");
    registerGUIWindowClass<TGUICrisisReport>("TGUICrisisReport");
    registerGUIWindowClass<TGUIAllyRequest>("TGUIAllyRequest");
    registerGUIWindowClass<TGUIUnitsList>("TGUIUnitsList");
    registerGUIWindowClass<TGUIForcesList>("TGUIForcesList");
    registerGUIWindowClass<TGUIRegionsList>("TGUIRegionsList");
    registerGUIWindowClass<TGUILandTradeBox>("TGUILandTradeBox");
    registerGUIWindowClass<TGUIAssetsBalance>("TGUIAssetsBalance");
    registerGUIWindowClass<TGUIAdvBattleReport>("TGUIAdvBattleReport");
    registerGUIWindowClass<TGUIDiplomacy>("TGUIDiplomacy");
    registerGUIWindowClass<TGUIMinistryIndustry>("TGUIMinistryIndustry");
    registerGUIWindowClass<TGUIStructuresInfoWin>("TGUIStructuresInfoWin");
    registerGUIWindowClass<TGUIPopulation>("TGUIPopulation");
    registerGUIWindowClass<TGUIResearchWin>("TGUIResearchWin");
    // This name differs from the one above only by "Tree". Swapping the two strings would still
    // compile, and each name would then build the other window.
    registerGUIWindowClass<TGUIResearchTreeWin>("TGUIResearchTreeWin");
    registerGUIWindowClass<TGUIGameOptions>("TGUIGameOptions");
    registerGUIWindowClass<TGUISpecNationalSum>("TGUISpecNationalSum");
    registerGUIWindowClass<TGUIBackground>("TGUIBackground");
    registerGUIWindowClass<TGUIHistory>("TGUIHistory");
    registerGUIWindowClass<TGUIColonialWin>("TGUIColonialWin");
    registerGUIWindowClass<TGUIModelDetail>("TGUIModelDetail");
    // The key is the short class name, although the header is UGUIMilitaryProduction.h; a lookup
    // must use "TGUIMilitaryProd".
    registerGUIWindowClass<TGUIMilitaryProd>("TGUIMilitaryProd");
    // A further window class needs both its header above and a line in this list; with the header
    // alone it compiles, but this function gives the registry no factory for it.
    registerGUIWindowClass<TGUIObjectives>("TGUIObjectives");
}

#include "gui/UGUIWindows.h"

#include <memory>
#include <string>

#include "gui/UGUIAITakeOver.h"
#include "gui/UGUICredits.h"
#include "gui/UGUILoadGame.h"
#include "gui/UGUILoadReplay.h"
#include "gui/UGUIMainMenu.h"
#include "gui/UGUINewScen.h"
#include "gui/UGUIProgress.h"
#include "gui/UGUIQuitDialog.h"
#include "gui/UGUIRegionFinder.h"
#include "gui/UGUIStatusMsg.h"
#include "gui/UGUITextEntry.h"
#include "gui/UGUITooltip.h"
#include "shell/UOrbComponentManager.h"

namespace {

template <class T>
void registerGUIWindowClass(const char* className) {
    if (FindWindowClass(className)) return;
    RegisterWindowClass(className, [] { return std::make_unique<T>(); });
}

}  // namespace

void RegisterGUIWindows() {
    // One line per window class, in the registry's field order.
    registerGUIWindowClass<TGUINewScen>("TGUINewScen");
    registerGUIWindowClass<TGUIMainMenu>("TGUIMainMenu");
    registerGUIWindowClass<TGUILoadGame>("TGUILoadGame");
    registerGUIWindowClass<TGUICredits>("TGUICredits");
    registerGUIWindowClass<TGUIQuitDialog>("TGUIQuitDialog");
    registerGUIWindowClass<TGUILoadReplay>("TGUILoadReplay");
    registerGUIWindowClass<TGUIProgress>("TGUIProgress");
    registerGUIWindowClass<TGUITooltip>("TGUITooltip");
    registerGUIWindowClass<TGUIStatusMsg>("TGUIStatusMsg");
    registerGUIWindowClass<TGUIAITakeOver>("TGUIAITakeOver");
    registerGUIWindowClass<TGUIRegionFinder>("TGUIRegionFinder");
    registerGUIWindowClass<TGUIRenameGame>("TGUIRenameGame");
    registerGUIWindowClass<TGUIRenameGroup>("TGUIRenameGroup");
    registerGUIWindowClass<TGUIChangeUserPath>("TGUIChangeUserPath");
    registerGUIWindowClass<TGUINameNewGame>("TGUINameNewGame");
}

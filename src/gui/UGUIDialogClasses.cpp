/*
 * Ties the names of small window classes to factories in the window registry.
 */
#include "gui/UGUIDialogClasses.h"

#include <memory>

#include "gui/UGUIAITakeOver.h"
#include "gui/UGUIProgress.h"
#include "gui/UGUIRegionFinder.h"
#include "gui/UGUIStatusMsg.h"
#include "gui/UGUITextEntry.h"
#include "gui/UGUITooltip.h"
#include "shell/UOrbComponentManager.h"

namespace {

// A name already registered keeps its factory, so calling RegisterDialogWindowClasses twice
// changes nothing. The factory builds a new T at each call and passes its ownership on as a
// TGUIWindow, from which T must derive.
template <class T>
void guiDialogClass(const char* name) {
    if (!FindWindowClass(name))
        RegisterWindowClass(name,
                            [] { return std::unique_ptr<TGUIWindow>(std::make_unique<T>()); });
}

}  // namespace

void RegisterDialogWindowClasses() {
    guiDialogClass<TGUITooltip>("TGUITooltip");
    guiDialogClass<TGUIProgress>("TGUIProgress");
    guiDialogClass<TGUIStatusMsg>("TGUIStatusMsg");
    guiDialogClass<TGUIChangeUserPath>("TGUIChangeUserPath");
    guiDialogClass<TGUIRenameGame>("TGUIRenameGame");
    guiDialogClass<TGUIRenameGroup>("TGUIRenameGroup");
    guiDialogClass<TGUINameNewGame>("TGUINameNewGame");
    guiDialogClass<TGUIRegionFinder>("TGUIRegionFinder");
    guiDialogClass<TGUIAITakeOver>("TGUIAITakeOver");
}

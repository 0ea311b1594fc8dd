// How a window of the game screen finds its controls: by full name
// ("GUITopRight.lb_Date") in the front end's widget list, each time it uses
// them, so that a window never keeps a widget the list may have freed.
#pragma once

#include <string>

#include "shell/UFrontEnd.h"
#include "widgets/UOrbDxComponents.h"

// The control of that name and kind; nil when the list, the name or the
// kind is missing. A required control that is missing is logged by the
// list ("is missing."); an optional one is passed over silently.
template <class T>
T* GUIControl(const std::string& name, bool required) {
    TFrontEnd* fe = FrontEnd();
    TOrbDxComponentList* list = fe ? fe->Components.get() : nullptr;
    if (!list) return nullptr;
    return dynamic_cast<T*>(list->GetComponentByName(name, required));
}

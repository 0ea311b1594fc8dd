// Provisional: the main window's data parser until the front end's own
// arrives. It takes every call the main window makes, so that the frame's
// order is in place: the view export, then the widgets.
#pragma once

#include <cstdint>

#include "foundation/UGlobClasses.h"
#include "widgets/UOrbDxComponents.h"

class TDataParser {
public:
    // Gathers the frame's things: the game object's view export, then the
    // widgets.
    void GSExport(TRenderInfos& infos);
    void ExportData();

    // The widget list the front-end manager will hold.
    TOrbDxComponentList Components;
    int32_t Exports = 0;
};

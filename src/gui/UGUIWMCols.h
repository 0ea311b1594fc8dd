// The window object behind the war map's colonies state. It has no form
// and no state of its own: what the state shows is drawn by the map, so
// entering it only closes the other windows and marks the state active.
#pragma once

#include "shell/UGUIWindow.h"

class TGUIWMCols : public TGUIWindow {
public:
    void Update() override {}
};

// The naval bombardment window: made under its option and holding nothing;
// its state is entered and left, and nothing is shown for it.
#pragma once

#include "shell/UGUIWindow.h"

class TGUINavBombard : public TGUIWindow {
public:
    // Nothing to fill.
    void Update() override {}
};

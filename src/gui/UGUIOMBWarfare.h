// The naval warfare window: made under its option and holding nothing; its
// state is entered and left, and nothing is shown for it.
#pragma once

#include "shell/UGUIWindow.h"

class TGUIOMBWarfare : public TGUIWindow {
public:
    // Nothing to fill.
    void Update() override {}
};

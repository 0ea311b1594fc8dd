// The credits form's texts, set once when the window is made; the form
// shows while the credits' state is on.
#pragma once

#include "shell/UGUIWindow.h"

class TGUICredits : public TGUIWindow {
public:
    TGUICredits();
    // The seven picture hints and the two captions.
    void Init() override;
};

// A bar of the game screen: Init wires its controls once, and again after
// the bar was reset (a game unloaded) or left its state, since another game
// or module may have changed what they show.
#pragma once

#include "shell/UGUIWindow.h"

class TGUIBarWindow : public TGUIWindow {
public:
    void UnInit(bool reset = false) override {
        TGUIWindow::UnInit(reset);
        Initialised = false;
    }
    void Hide() override {
        TGUIWindow::Hide();
        Initialised = false;
    }

    bool Initialised = false;
};

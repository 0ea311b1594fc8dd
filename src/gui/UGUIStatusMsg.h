// The status window, which shows the game object's status message in a
// small form while one exists, and the user-path window built the same way:
// opened by the general options' folder button, it shows the status text
// and, on its own line, the whole folder where the games and logs are kept
// (the options window's line is cut at its box).
#pragma once

#include <string>

#include "shell/UGUIWindow.h"

class TOrbLabel;
class TOrbMainForm;

class TGUIStatusMsg : public TGUIWindow {
public:
    explicit TGUIStatusMsg(const std::string& formName = "GUIStatusMsg");
    // Its title follows the status message.
    void Update() override;

    bool Initialised = false;
    TOrbMainForm* Form = nullptr;  // not owned

protected:
    std::string formName_;
};

class TGUIChangeUserPath : public TGUIStatusMsg {
public:
    TGUIChangeUserPath() : TGUIStatusMsg("GUIChangeUserPath") {}
    void Update() override;
    void Hide() override { UnInit(); }
    void UnInit(bool = false) override { Initialised = false; }
};

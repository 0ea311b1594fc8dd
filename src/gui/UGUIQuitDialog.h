// The question whether the program shall end: its yes button quits; any
// other button of the form leaves the dialog's state through the form
// definition (modal result 2).
#pragma once

#include "shell/UGUIWindow.h"

class TGUIQuitDialog : public TGUIWindow {
public:
    TGUIQuitDialog();
    void OnClickYes();
};

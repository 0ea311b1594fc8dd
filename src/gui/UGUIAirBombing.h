// The air bombing window: made beside the air battle report and holding
// nothing. Its state shows the air battle report instead.
#pragma once

#include "shell/UGUIWindow.h"

class TGUIAirBombing : public TGUIWindow {};

/*
 * Places the ring picture from layout numbers read once in the constructor; each Update takes the
 * simulation's progress, or the host's day when there is none, and turns it into a step along the
 * row.
 */
#include "gui/UGUIProgress.h"

#include <algorithm>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProc.h"
#include "game/UGameSim.h"
#include "gui/UGUIControls.h"
#include "host/UGameFlows.h"
#include "host/UHost.h"
#include "widgets/UOrbDxComponents.h"
#include "widgets/UOrbMainForm.h"

TGUIProgress::TGUIProgress() {
    Form = GUIForm("GUIProgress");
    Ring = GUIFindWidget("GUIProgress.imgRing", true);
    if (!Form) return;
    StartLeft = ExtractFieldInt(Form->StorageVal[0], 1, '|', false, 0);
    RingTop = ExtractFieldInt(Form->StorageVal[0], 2, '|', false, 0);
    StepWidth = StrToIntSafe(Form->StorageVal[1], true, 0);
    StepCount = std::max(1, StrToIntSafe(Form->StorageVal[2], true, 0));
}

// A negative progress selects the day; otherwise 40 of 100 over 20 steps gives 40 * 20 / 100 = 8,
// and values above 100 stop at StepCount.
int32_t TGUIProgress::RingStep(int32_t progress, int32_t day) const {
    if (progress < 0) return std::max(0, day);
    return RoundHalfEven(int64_t{std::min(progress, 100)} * StepCount, 100);
}

void TGUIProgress::Update() {
    TGUIWindow::Update();
    Initialised = true;
    if (!Ring) return;
    const TGameSim* sim = GameSim();
    const THost* host = GameHost();
    const int32_t step = RingStep(sim ? sim->Progress : -1, host ? host->Day : 0);
    Ring->Left = StartLeft + step * StepWidth;
    Ring->Top = RingTop;
    Ring->UpdatePosition();
}

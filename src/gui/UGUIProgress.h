// The progress ring: a picture that steps along a row while a turn is
// resolved, first with the computer players' progress, then with the days
// of the turn. The progress step of the view export keeps its state on
// exactly while the host is busy and refreshes it every frame.
#pragma once

#include <cstdint>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;
class TOrbMainForm;

class TGUIProgress : public TGUIWindow {
public:
    // Reads the layout from the form's storage values: start left and top
    // ("za_storageval1", "left|top"), the step width ("zb_storageval2") and
    // the steps that 100 % spans ("zc_storageval3", at least 1).
    TGUIProgress();
    // Moves the ring.
    void Update() override;
    void Hide() override { UnInit(); }
    void UnInit(bool = false) override { Initialised = false; }

    // The ring's step for a computer-player progress (negative: none) and
    // the host's day.
    int32_t RingStep(int32_t progress, int32_t day) const;

    bool Initialised = false;
    int32_t StartLeft = 0, RingTop = 0, StepWidth = 0, StepCount = 1;
    TOrbMainForm* Form = nullptr;     // not owned
    TOrbDxComponent* Ring = nullptr;  // not owned
};

// The air battle report: one air battle as the reading faction saw it. The
// planes of both sides before the fight, after the combat rounds and after
// the aborting planes left, each a small plane picture on its faction's
// colour with a hint of its name, hits, cohesion and experience. It reads
// the report text of the message selected in the message windows at every
// showing; the air bombing state shows it too.
#pragma once

#include <cstdint>

#include "factionmods/UComplexReport.h"
#include "shell/UGUIWindow.h"

class TOrbMainForm;

class TGUIAirBattle : public TGUIWindow {
public:
    // Plane slots of each of the six groups.
    static constexpr int32_t SlotCount = 30;

    // Finds the form.
    TGUIAirBattle();

    // Refills the window from the selected message; nothing without one.
    void Update() override;
    // What the state set calls on entry.
    void Init() override { Update(); }

    // The record read from the message.
    TComplexReport Report;
    TOrbMainForm* Form = nullptr;
};

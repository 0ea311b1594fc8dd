// The technology detail: one research definition for the player's
// faction: its picture (lit once mastered), name, earliest date, whether it
// brings faction modifiers or events, how far the faction is with it, the
// researches that must not be mastered, and up to six researches it
// requires and six that require it; a click on one of these moves the
// window to it.
//
// Entering "stResearchTreeWin" calls Update; the research list selects
// the research first. The research shown survives closing and games.
#pragma once

#include <cstdint>

#include "shell/UGUIWindow.h"

class TOrbDxComponent;

class TGUIResearchTreeWin : public TGUIWindow {
public:
    void Init() override;
    void UnInit(bool reset = false) override;
    // Fills the window for the selected research; a failure is logged and
    // leaves the widgets not yet filled as they were.
    void Update() override;
    // Selects a research the definitions have; any other UID changes
    // nothing.
    void SelectResearch(int32_t uid);
    void OnTechClick(TOrbDxComponent& sender);

    static constexpr int32_t Slots = 6;

    bool Initialized = false;
    // The research shown; the first one asked for is 20.
    int32_t SelectedUID = 20;
};

// The strategic war map: every stack the player sees is a marker on a small
// picture of the whole map, sized against the strongest stack of its
// family and tinted with its faction's colour. Hovering a marker shows the
// stack's tooltip; a click centres the main map on the stack, closes the
// war map and, for the player's own stack, selects it. Four filter buttons
// set the map's stack filter. With "inoWarmapTools" the region under the
// mouse and its neighbours pulse in red.
//
// Entering "stWarmap" calls Update (Show); leaving it calls Hide, which
// removes the markers (UnInit) and gives the map back its own filter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/UGUIWindow.h"

class TGroup;
class TOrbDxComponent;
class TOrbImage;
class TOrbMainForm;

// The frame benchmark's hook: every stack gets a marker, seen by the
// player or not (the filter still applies). Off in the game.
struct TWarmapStackHook {
    bool ShowEveryStack = false;
};

class TGUIWarmap : public TGUIWindow {
public:
    // Finds the form, and with "inoWarmapTools" makes the 64 highlight
    // images.
    TGUIWarmap();

    // The registry's and the state set's operations.
    void Update() override { Show(); }
    void Hide() override;
    void UnInit(bool reset = false) override;
    void Refresh() override { UpdateHighlights(); }
    void Init() override;

    void Show();
    void RemoveMarkers();
    void ShowFilterLabel(int32_t n);
    void ClearHighlights();
    void InitFilterButtons();
    void UpdateHighlights();
    // The stack's tooltip lines, each followed by a line break, then the
    // focus hint.
    std::string GetGroupHint(TGroup& stack);

    void OnMarkerClick(TOrbDxComponent& widget);
    void OnMarkerEnter(TOrbDxComponent& widget);
    void OnFilterClick(TOrbDxComponent& button);

    // The marker picture of a stack of that kind and power against the
    // strongest of its family; empty for kind 1 (the picture stays).
    static const char* MarkerImage(int32_t kind, double power, double strongest);
    // Map units per picture pixel from the form's first storage value
    // (thousandths); 0 or less counts as 1, logged once.
    static double StorageScale(const TOrbMainForm* form);

    TOrbMainForm* Form = nullptr;
    bool Initialised = false;
    int32_t MarkerCount = 0;
    double Scale = 1.0;
    int32_t SavedGroupFilter = -1;
    // The window's filter, 0..3, -1 none; kept between openings.
    int32_t GroupFilter = -1;
    int32_t HoverRegion = -1;
    // Owned by the widget list.
    std::vector<TOrbImage*> HighlightImages;

private:
    // The regions lit by the last UpdateHighlights, and their count.
    int32_t litRegion_ = -1;
    int32_t litCount_ = 0;
};

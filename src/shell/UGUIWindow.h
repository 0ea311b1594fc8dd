// The base of every window the registry holds. The shell and the state set
// call a window only through these operations; each window class overrides
// those it has. The base's own bodies count the calls and keep the few
// flags the shell reads, which is all a window class not built yet does
// (tests read the counts).
#pragma once

#include <cstdint>

class TModel;
class TSubUnit;

class TGUIWindow {
public:
    virtual ~TGUIWindow() = default;
    // Show and refresh; hide; build once; the per-frame refresh.
    virtual void Update() {
        ++Updates;
        Shown = true;
    }
    virtual void Hide() {
        ++Hides;
        Shown = false;
    }
    virtual void Init() { ++Inits; }
    virtual void Refresh() { ++Refreshes; }
    // The main menu's buttons dimmed while a menu window is open.
    virtual void LockButtons() { Locked = true; }
    virtual void UnlockButtons() { Locked = false; }
    // The recruitment panel's selection.
    virtual void ClearSelection() { ++SelectionClears; }
    // The army outliner's entries, emptied once a turn is resolved.
    virtual void ClearGroups() { ++GroupClears; }
    int32_t Updates = 0, Hides = 0, Inits = 0, Refreshes = 0, SelectionClears = 0, GroupClears = 0;
    // The window is on screen (the battle report reads it to switch to the
    // summary).
    bool Shown = false;
    bool Locked = false;
    // The message categories were closed by the player: not reopened.
    bool ClosedByUser = false;
    // The stack panel describes one clicked unit, not the whole stack.
    bool ClickedUnit = false;
    // The advanced battle report: which of its two windows a battle
    // opens in (set: the summary; the two switch buttons change it).
    bool ShowSummary = true;
    // The ally-request window: the UID of the faction whose request it
    // shows (-1 none).
    int32_t RequestFactionUID = -1;
    // The ally-request window: a map click paints the region for that
    // ally (raise: the left button).
    virtual void PaintRegion(int32_t /*regionUID*/, bool /*raise*/) { ++Paints; }
    int32_t Paints = 0;
    // Reset for the game just loaded (true: the recruit panel's page and
    // selection too).
    virtual void UnInit(bool reset = false) {
        ++UnInits;
        if (reset) ++SelectionClears;
    }
    int32_t UnInits = 0;
    // The ministry of industry's two percentage settings: sell, buy.
    int32_t Percents[2] = {100, 100};
    // The lists' scrolling by rows (the hot keys' Down and Up), and the
    // naming windows' confirmation (their Enter).
    virtual void ScrollDown(int32_t rows) { Scrolled += rows; }
    virtual void ScrollUp(int32_t rows) { Scrolled -= rows; }
    virtual void Validate() { ++Validations; }
    int32_t Scrolled = 0, Validations = 0;
    // The model detail: filled for an element (styles 1 and 2), a model, or
    // either through its view selector (style 3; none for the other); its
    // slide animation advanced one step. The view export keeps what the
    // window shows as UIDs (-1 none), since the element may be gone by the
    // next frame.
    virtual void ShowElement(TSubUnit*) { ++ElementShows; }
    virtual void ShowModel(const TModel*) { ++ModelShows; }
    virtual void UpdateDetailViewCombo(TSubUnit*, const TModel*) { ++ComboUpdates; }
    virtual void Slide() { ++Slides; }
    int32_t ElementShows = 0, ModelShows = 0, ComboUpdates = 0, Slides = 0;
    int32_t DetailElementUID = -1, DetailModelUID = -1;
    // The model detail was filled for what it shows since it was last
    // closed.
    bool Filled = false;
};

// What only a window keeps of a game: the cursor shown and those pushed
// under it, the mouse position on the map, the map view and the loading
// tips. The game object never holds any of it; it asks through its view
// service (game/UViewService.h), which InstallViewService fills.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TViewState {
    // Cursors: the one shown and those pushed under it.
    std::string ScreenCursor = "curDefault";
    std::vector<std::string> CursorStack;
    // The slot ShowScreenCursor last put on the window (none yet: below
    // every slot).
    int32_t ShownCursorSlot = INT32_MIN;
    int32_t MouseMapX = 0, MouseMapY = 0;
    // The map view: left, top, width, height in map units; empty without a
    // screen.
    int32_t ViewX = 0, ViewY = 0, ViewWidth = 0, ViewHeight = 0;
    // Loading tips: the tip drawn last, the tips shown since the list was
    // last emptied, the progress text.
    std::string LoadingTip;
    std::vector<int32_t> ShownTips;
    std::string ProgressText;

    void PushCursor(const std::string& cursor);
    // Back to the cursor under the last one pushed, or with first to the
    // one shown before the first push.
    void PopCursor(bool first);
    // Draws a new loading tip when asked and sets the progress text.
    void DrawLoadingTip(const std::string& prefix, const std::string& suffix, bool drawNew);

private:
    // Presentation draws (loading tips) come from a generator of their own,
    // never from the game's dice.
    uint32_t tipSeed_ = 0x2545F491u;
};

// The process-wide view state of the window.
TViewState& ViewState();
// The cursor slot a cursor of the view state names: a cursor option's name
// ("curDefault", "curDrag", "curLoad", "curWait") gives the option's
// number, a whole number itself; anything else the default's.
int32_t CursorSlotOf(const std::string& cursor);
// Shows the view state's cursor on the window when it is not the one shown
// (once a frame).
void ShowScreenCursor();
// Lets the game object reach the view state and the window's frames (a
// window opens; background hosting never calls it).
void InstallViewService();

// The data parser: the bridge between the game and the renderer. Once a
// frame it gathers the display list (the visible screens, the game's view
// export, the widgets, then the screens' buttons), makes the dragged thing
// follow the cursor and sorts the list for drawing. In the other direction
// it takes the renderer's three mouse callbacks and turns them into
// selection, map-mode changes, drags and drops, moved screens, clicks for
// the game's command table, double clicks and right-click closing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "shell/URenderer.h"
#include "shell/UThing.h"

class TGameSim;
class TRenderInfos;
struct TGameMapElt;

// A drag starts once the mouse has moved more than this many map units
// from the press, on either axis.
inline constexpr int32_t DragThreshold = 10;
// Two releases on the same UID at most this far apart are a double click.
inline constexpr int64_t DoubleClickMs = 500;
// With "StickDrop" a press held longer than this picks the element up.
inline constexpr int64_t LongPressMs = 175;
// Screens are numbered from 50001 to 51000; other UIDs are game things and
// widgets.
inline constexpr int32_t FirstScreenUID = 50001;
inline constexpr int32_t LastScreenUID = 51000;

// What the data parser asks of the front-end manager (its frame export,
// the screen definitions of visible screens and the screen under the
// cursor). Each empty hook asks the front-end manager (TFrontEnd), and
// does nothing while there is none; a test gives its own hooks here.
struct TParserScreen {
    bool CanBeMoved = false;
    int32_t X = 0, Y = 0;
};
struct TParserFrontEnd {
    // Empties the frame's list and adds the things of every visible screen.
    std::function<void(TListThings& things)> ExportData;
    // Adds the buttons and captions of every visible screen.
    std::function<void(TListThings& things)> ExportAllButtons;
    // The screen definition of the visible screen that has an element with
    // the UID; false when none has.
    std::function<bool(int32_t uid, TParserScreen& screen)> ScreenOfElement;
    // Stores a moved screen's new position in its definition.
    std::function<void(int32_t uid, int32_t x, int32_t y)> MoveScreen;
    // The screen under the cursor, as the last mouse move found it.
    int32_t HoveredScreen = -1;
};

// The game's rules for what the player presses, drags and drops. Each empty
// hook asks the game object (CanSelectGameElt, SelectGameElt,
// CanDragGameElt, DropGameObject); a test gives its own rules here.
struct TMapInputRules {
    std::function<bool(const TGameMapElt&)> CanSelect;
    std::function<int32_t(const TGameMapElt&)> Select;
    std::function<bool(const TGameMapElt&)> CanDrag;
    std::function<bool(const TGameMapElt& dragged, const TGameMapElt& target)> Drop;
};

class TDataParser {
public:
    TDataParser();
    TDataParser(const TDataParser&) = delete;
    TDataParser& operator=(const TDataParser&) = delete;

    // Builds the frame's list: the visible screens, the view export, the
    // widgets, the screens' buttons.
    void GSExport();
    // Hands the list to the renderer, places the dragged thing and sorts
    // the list for drawing.
    void ExportData(TListThings*& list);

    // The renderer's callbacks: [UID under the cursor, button] for a press
    // and a release (button 0 left, 1 right, 2 middle); [x, y, offset x,
    // offset y, UID under the cursor] for a move. Presses and releases are
    // ignored until the game object's first frame was exported (its view
    // ready).
    void OnMouseDown(const TParamsGen& params);
    void OnMouseUp(const TParamsGen& params);
    void OnMouseMove(const TParamsGen& params);
    // The drop of the dragged thing on the thing released on; true when it
    // was done.
    bool OnThingMouseUp();
    // A new drag candidate is also told to the game object.
    void SetDragCandidate(int32_t uid);

    // The UID that becomes the dragged thing once the mouse has moved far
    // enough; -1 none.
    int32_t DragCandidate = -1;
    // The frame's display list, which the renderer draws.
    std::unique_ptr<TListThings> Things;
    // The drawing thread's processor time in the widget pass, summed over
    // the frames (the frame benchmark's share of the widgets).
    int64_t WidgetPassCpuNanos = 0;
    bool Busy = false;
    // The last mouse position the renderer reported, in client pixels and
    // in map units.
    int32_t MouseX = 0, MouseY = 0;
    int32_t MapX = 0, MapY = 0;
    // Where the press that made the drag candidate was: the map position,
    // or a moved screen's own position.
    int32_t PressMapX = 0, PressMapY = 0;
    // The cursor's offset inside a screen being moved.
    int32_t GrabX = 0, GrabY = 0;
    // The tick of the last press.
    int64_t PressTick = 0;
    // The renderer's view state (not owned); set by the start-up.
    TRenderInfos* RenderInfos = nullptr;

    TParserFrontEnd FrontEnd;
    TMapInputRules Rules;

private:
    bool canSelect(TGameSim& sim, const TGameMapElt& elt) const;
    int32_t select(TGameSim& sim, const TGameMapElt& elt) const;
    bool canDrag(TGameSim& sim, const TGameMapElt& elt) const;
    bool drop(TGameSim& sim, const TGameMapElt& dragged, const TGameMapElt& target) const;
    void placeDragged(TGameSim& sim);
    void closeByRightClick(TGameSim& sim);
    void economyClick(TGameSim& sim, int32_t button);

    // The drag in progress is a screen being moved: it keeps its grab
    // offset (which may be 0 when the screen was taken at its corner).
    bool screenGrabbed_ = false;
};

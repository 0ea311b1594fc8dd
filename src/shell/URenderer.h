// The renderer: it owns the map view (zoom, scroll offsets) and the mouse
// and key state the frame sees, changes them by the scrolling, zoom and
// brightness input, and reports mouse events to the data parser.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/UGlobClasses.h"

// The values a callback of the renderer hands over.
using TParamsGen = std::vector<int64_t>;
using TRendererCallback = std::function<void(const TParamsGen&)>;

class TRenderer {
public:
    TRenderer(int32_t width = 0, int32_t height = 0);

    // One frame: the view state's start of frame, the drawing, the frame
    // count and the edge scrolling.
    void RenderFrame();
    // Draws the frame; true when it was presented.
    bool DrawThings();
    // The UID under a screen point; the main map's when nothing is there.
    int32_t GetThingUIDAtPos(int32_t x, int32_t y, bool skipGameElts, bool skipDragged,
                             std::string& bitmap);
    // Centres the view on a map point; -1 leaves that axis.
    void CenterOn(int32_t x, int32_t y);
    void SetPickText(const std::string& text);

    // One scroll step: direction 0 adds to OffsetX, 4 subtracts from it, 6
    // adds to OffsetY, 2 subtracts from it. With constant the speed stays.
    void Scroll(int32_t direction, int32_t amount, bool constant);
    // Once a frame: the map moves while the cursor rests at an edge.
    void EdgeScroll();
    // Zoom around the screen centre or a screen point; -99 goes back to 100.
    void ZoomBy(int32_t delta);
    void ZoomAt(int32_t delta, int32_t px, int32_t py);

    void KeyDown(int32_t key, uint8_t shift);
    void KeyUp(int32_t key, uint8_t shift);
    void MouseDown(int32_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseUp(int32_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseMove(uint8_t shift, int32_t x, int32_t y);
    void MouseWheel(uint8_t shift, int32_t wheelDelta, int32_t x, int32_t y);
    void FireMouseDown(int32_t uid, int32_t button);
    void FireMouseUp(int32_t uid, int32_t button);

    bool MapDragging = false;
    int32_t DragAnchorX = 0, DragAnchorY = 0;
    int32_t MouseX = 500, MouseY = 500;
    // Exceptions inside the frame drawing; never below 0.
    int32_t BurstCount = 0;
    int32_t Width = 0, Height = 0;
    int32_t PickTextFrame = 0;
    int64_t FrameStartTick = 0;
    int64_t EdgeRestTick = 0;
    int32_t ScrollStep = 0;
    // No button is held: the largest tick, so that no frame counts one as
    // held before the first press.
    int64_t MouseDownTick = std::numeric_limits<int64_t>::max();
    TRendererCallback OnMouseDown, OnMouseUp, OnMouseMove;
    int32_t FrameCount = 0;
    std::string PickText;
    // The view state, lent to the data parser and the game object.
    TRenderInfos RenderInfos;

private:
    void zoomAround(int32_t delta, int32_t px, int32_t py);
};

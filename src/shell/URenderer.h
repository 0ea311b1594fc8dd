// The renderer: it draws the frame's display list, finds the thing under
// the cursor, owns the map view (zoom, scroll offsets) and the mouse and
// key state the frame sees, changes them by the scrolling, zoom and
// brightness input, and reports mouse events to the data parser.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/UGeometry.h"
#include "foundation/UGlobClasses.h"
#include "shell/URenderCanvas.h"

class TListThings;
class TThing;
class TSlaveThing;

// The values a callback of the renderer hands over.
using TParamsGen = std::vector<int64_t>;
using TRendererCallback = std::function<void(const TParamsGen&)>;

// The device fonts: one per font-table entry, up to this many.
inline constexpr int32_t RendererFontSlots = 36;

class TRenderer {
public:
    // Draws through the canvas given, or the screen canvas; makes the
    // device fonts of the font table's first entries.
    TRenderer(int32_t width = 0, int32_t height = 0, std::unique_ptr<TRenderCanvas> canvas = {});
    ~TRenderer();
    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    // One frame: the held arrow keys' scrolling, the view state's start of
    // frame, the drawing, the frame count, then the thing under the cursor
    // reported by OnMouseMove; last whether the wheel zooms until the next
    // frame.
    void RenderFrame();
    // Draws Things, in list order (the data parser sorted it), and
    // presents the frame; false when there is no screen or the drawing
    // failed.
    bool DrawThings();
    // The UID under a screen point; the main map's when nothing is there.
    // Walks Things from its end: the reverse of the drawing order is the
    // picking order (higher layer first, then the larger UID). A hit sets
    // the view state's hover UIDs; bitmap gets the picture hit.
    int32_t GetThingUIDAtPos(int32_t x, int32_t y, bool skipGameElts, bool skipDragged,
                             std::string& bitmap);
    // Centres the view on a map point; -1 leaves that axis.
    void CenterOn(int32_t x, int32_t y);
    // The map the view is held within, in map units: the scenario's limits
    // with "LimitMapScen", else the map's size ("sysGameSimWidth",
    // "sysGameSimHeight"); empty while no map is loaded. Test hook: a
    // function given here answers instead.
    TViewRect MapRect() const;
    std::function<TViewRect()> MapRectHook;
    // Moves the view back onto the map: no side of the map's rectangle
    // comes inside the window, and a map narrower than the window is
    // centred in it.
    void HoldViewOnMap();
    void SetPickText(const std::string& text);
    // One text in the device font of the font id, its colour adjusted by
    // "BrigthnessLevel".
    void DrawText(int32_t x, int32_t y, const std::string& fontID, uint32_t color,
                  const std::string& text);
    // The slot of a font id: the decimal text of a font-table index. Text
    // that is no number is font 0; a number without a device font (negative
    // or past the fonts made) is font 0 too, logged once per id. -1 when no
    // device font was made at all.
    int32_t GetDeviceFont(const std::string& fontID);
    bool CreateDeviceFont(int32_t slot, const std::string& face, uint8_t styleFlags, int32_t size);
    // Device fonts made at creation (slots 0 .. DeviceFonts - 1).
    int32_t DeviceFonts() const { return deviceFonts_; }
    TRenderCanvas& Canvas() { return *canvas_; }

    // One scroll step: direction 0 adds to OffsetX, 4 subtracts from it, 6
    // adds to OffsetY, 2 subtracts from it. With constant the speed stays.
    void Scroll(int32_t direction, int32_t amount, bool constant);
    // Once a frame: the map moves while the cursor rests at an edge.
    void EdgeScroll();
    // Zoom around the screen centre or a screen point; -99 goes back to 100.
    void ZoomBy(int32_t delta);
    void ZoomAt(int32_t delta, int32_t px, int32_t py);

    // An arrow key scrolls once when it goes down and then once a frame
    // while it is held (RenderFrame): the keyboard's auto-repeat (repeat)
    // is not waited for, so the map follows the key smoothly.
    void KeyDown(int32_t key, uint8_t shift, bool repeat = false);
    void KeyUp(int32_t key, uint8_t shift);
    // A key came up, whoever used it; all keys, when the window lost the
    // keyboard.
    void KeyReleased(int32_t key);
    void ReleaseAllKeys();
    void MouseDown(int32_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseUp(int32_t button, uint8_t shift, int32_t x, int32_t y);
    void MouseMove(uint8_t shift, int32_t x, int32_t y);
    void MouseWheel(uint8_t shift, int32_t wheelDelta, int32_t x, int32_t y);
    // The pointer left the window: no edge scrolls and nothing is under it.
    void MouseLeave();
    // Where the pointer is when the window opens (before any mouse event):
    // inside at (x, y), or elsewhere.
    void SetPointer(bool inside, int32_t x, int32_t y);
    // The pointer is inside the window and the map is what lies under it
    // (no screen, form or bar).
    bool PointerOverMap() { return PointerInside && mapUnder(MouseX, MouseY); }
    void FireMouseDown(int32_t uid, int32_t button);
    void FireMouseUp(int32_t uid, int32_t button);

    bool MapDragging = false;
    int32_t DragAnchorX = 0, DragAnchorY = 0;
    int32_t MouseX = 500, MouseY = 500;
    // The pointer is inside the window (a mouse event came since it last
    // left).
    bool PointerInside = false;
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
    // The frame's display list, the data parser's (not owned): handed over
    // each frame, kept until the next one for picking between frames.
    TListThings* Things = nullptr;
    std::string PickText;
    // What the drawing was at, for the failure line.
    std::string Debug;
    // The view state, lent to the data parser and the game object.
    TRenderInfos RenderInfos;
    // Processor time of the drawing thread spent presenting frames so far,
    // nanoseconds: the frame benchmark tells drawing and presenting apart
    // by it.
    int64_t PresentCpuNanos = 0;
    // The leading things of the list that are drawn as the last frame drew
    // them are drawn once into the canvas's kept picture and copied from it
    // while they stay so. Test hook: false draws every thing every frame.
    bool KeepUnchanged = true;
    // How many things the last frame took from the kept picture.
    int32_t KeptThingsDrawn() const { return keptDrawn_; }
    // How many times the kept picture was drawn afresh so far: a steady
    // frame copies it and adds none.
    int64_t KeptRedraws() const { return keptRedraws_; }

private:
    // What each thing of a frame's list draws with: the view, then per
    // thing the values its drawing reads, in words, so that two frames
    // compare thing by thing. Still: the thing looks the same in every
    // frame its values are the same (no animation follows the frame count,
    // no command acts on the view).
    struct TDrawnInputs {
        std::array<int64_t, 6> View{};
        std::vector<uint32_t> Words;
        std::vector<size_t> Ends;
        std::vector<uint8_t> Still;
    };
    void recordInputs(TDrawnInputs& into);
    bool sameThing(const TDrawnInputs& a, const TDrawnInputs& b, size_t i) const;
    int32_t drawKeptPart();
    // The patch of the kept part (see TRenderCanvas::BeginPatch): whether
    // it holds this frame, and drawing it. First is the changing thing,
    // `now` this frame's inputs.
    bool patchHolds(const TDrawnInputs& now, const TDrawnInputs& before, size_t same,
                    size_t settled, std::vector<TScreenRect>& rects);
    // Draws the under picture (the things before `first`) and the kept
    // picture (up to `end`) with the thing at `first` as now; the first
    // thing left to draw, or -1 when no patch was made (nothing drawn).
    int32_t makePatch(size_t first, size_t end);
    // The run of things after `first` that draw as in the last frame: the
    // index past it.
    size_t steadyAfter(const TDrawnInputs& now, const TDrawnInputs& before, size_t first) const;
    // The screen rectangles a thing draws into, one a slave; false when a
    // slave's extent cannot be told (a kind other than a picture or a
    // shape, a picture of unknown size).
    bool thingRects(const TThing& thing, std::vector<TScreenRect>& rects);

    void zoomAround(int32_t delta, int32_t px, int32_t py);
    // The arrow keys held down (one bit each) and the frame in which the
    // last of them went down (that frame already scrolled).
    uint8_t heldArrows_ = 0;
    int32_t arrowDownFrame_ = -1;
    void followHeldArrows();
    // Whether the last picking found the map (nothing else, or a thing of
    // the map's layers) under its point, and that point.
    bool pickOnMap_ = true;
    int32_t pickX_ = 0, pickY_ = 0;
    // Whether the map lies under the point, picked again when the last
    // picking was elsewhere (an edge reached between two frames).
    bool mapUnder(int32_t x, int32_t y);
    void drawList();
    // Where a thing is drawn: its picture's offset, the zoom of its
    // slaves' offsets, its picture's scale and its screen position.
    struct TPlacement {
        int32_t OX = 0, OY = 0, ZoomPercent = 100, Scale = 100, X = 0, Y = 0;
    };
    TPlacement place(const TThing& thing, const std::string& picture);
    // With `within`, only what may touch one of those rectangles is drawn
    // (each part drawn whole, never clipped: clipping a scaled picture
    // moves its samples).
    void drawThing(const TThing& thing, const std::vector<TScreenRect>* within = nullptr);
    void drawSlave(const TSlaveThing& slave, int32_t zoomPercent, int32_t px, int32_t py,
                   int32_t ox, int32_t oy, int32_t direction,
                   const std::vector<TScreenRect>* within = nullptr);
    // Whether a picture drawn at (x, y) may touch one of the rectangles.
    bool mayTouch(const std::vector<TScreenRect>& within, const std::string& name, int32_t x,
                  int32_t y, int32_t scalePercent);
    // The segments of the list that may touch one of the rectangles.
    void drawSegmentsWithin(const std::vector<TScreenRect>& within, const TSegments& segments,
                            int32_t thickness, bool firstStyleForAll);
    // A pie chart: a triangle fan per slice from the left of its centre,
    // clockwise, then its edge.
    void drawPie(const TSlaveThing& slave, int32_t zoomPercent, int32_t x, int32_t y);
    void drawDebugBox();
    void drawFailed(const std::string& message);

    std::unique_ptr<TRenderCanvas> canvas_;
    int32_t deviceFonts_ = 0;
    // The frame-rate count: its start tick (-1 before the first frame) and
    // the frames since.
    int64_t fpsStart_ = -1;
    int64_t fpsFrames_ = 0;
    // Font ids and clickable text slaves already reported.
    std::set<std::string> reportedFontIDs_;
    std::set<int32_t> reportedTextSlaves_;
    // This frame's and the last frame's inputs (they swap each frame), the
    // things in the kept picture (0: none) and those the last frame took.
    std::array<TDrawnInputs, 2> inputs_;
    size_t currentInputs_ = 0;
    int32_t kept_ = 0;
    int32_t keptDrawn_ = 0;
    int64_t keptRedraws_ = 0;
    // The unchanged run of each of the last frames (a ring): the kept part
    // grows only to what all of them share.
    std::array<size_t, 16> recentSame_{};
    size_t recentAt_ = 0;
    // The patched kept part: the changing thing's index (-1: none), the
    // rectangles it drew into the kept picture, and for each of the last
    // frames the end of the steady run after the thing kept_ names (0: none).
    int32_t patchAt_ = -1;
    std::vector<TScreenRect> patchRects_;
    std::array<size_t, 16> recentAfter_{};
    // The rectangles of this frame's patch and the segments of a list that
    // touch them, reused frame after frame.
    std::vector<TScreenRect> rectsNow_, rectsBoth_;
    TSegments segmentsWithin_;
    // A region shape's triangles placed on the screen. Its triangles are
    // reused shape after shape (those a smaller shape leaves wait aside),
    // so that a frame of shapes allocates none once the largest was drawn.
    class TScreenTriangles : public TTriangles {
    public:
        void CopyValues(const TTriangles& from);
        // n triangles, their values left as they were; Set fills one.
        void Resize(size_t n);
        void Set(size_t i, double x1, double y1, double x2, double y2, double x3, double y3);

    private:
        std::vector<std::unique_ptr<TTriangle>> spare_;
    };
    TScreenTriangles screenTriangles_;
};

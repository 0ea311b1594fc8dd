// What the renderer draws through: the screen's frame, pictures of the
// image catalogue, texts in device fonts, lines, rectangles, triangle
// lists and segment strips, and the picture facts picking needs. The
// renderer's default is the screen canvas over the main window, the image
// catalogue and the drawing routines; tests put a recording one in its
// place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTriangles;
class TSegments;
class TListCoo;

// A rectangle of the screen, in pixels.
struct TScreenRect {
    int32_t X = 0, Y = 0, W = 0, H = 0;
    bool operator==(const TScreenRect&) const = default;
};

class TRenderCanvas {
public:
    virtual ~TRenderCanvas() = default;

    // Whether there is a screen to draw on.
    virtual bool Ready() = 0;
    // Starts the frame: the back buffer cleared to opaque black.
    virtual void BeginFrame() = 0;
    // Shows the frame.
    virtual void Present() = 0;
    // Linear texture filtering of scaled pictures, on until switched off.
    virtual void SetFiltering(bool on) = 0;

    // Makes the device font of a slot from a font-table entry's face,
    // point size and style flags (bold 1, italic 2); false when it could
    // not be made.
    virtual bool CreateDeviceFont(int32_t slot, const std::string& face, uint8_t styleFlags,
                                  int32_t size) = 0;

    // Colours are 32-bit with red in the lowest byte and alpha on top.
    virtual void DrawPicture(const std::string& name, int32_t x, int32_t y, uint32_t color,
                             int32_t animCounter, int32_t direction, int32_t scalePercent,
                             bool drawFlag) = 0;
    // The colour is already adjusted for brightness.
    virtual void DrawText(int32_t slot, int32_t x, int32_t y, uint32_t color,
                          const std::string& text) = 0;
    virtual void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color) = 0;
    virtual void DrawRect(int32_t x, int32_t y, int32_t width, bool filled, uint32_t color,
                          int32_t height) = 0;
    // Screen triangles textured by the whole picture (none for
    // "NothingBitmap.bmp"); nothing when the catalogue lacks the picture.
    virtual void DrawTriangles(const TTriangles& triangles, uint32_t color, double du, double dv,
                               double u0, double v0, const std::string& texture) = 0;
    virtual void DrawSegments(const TSegments& segments, int32_t thickness,
                              bool firstStyleForAll) = 0;
    // The picture stretched along the closed outline, its points moved by
    // the offsets and then scaled.
    virtual void DrawPoly(const std::string& texture, const TListCoo& coords, int32_t scalePercent,
                          uint32_t color, int32_t thickness, int32_t offsetX, int32_t offsetY) = 0;

    // Picture facts: drawing offset, tile size and whether a point of a
    // frame lets picking through.
    virtual void GetOffset(const std::string& name, int32_t& x, int32_t& y) = 0;
    virtual int32_t ImageWidth(const std::string& name) = 0;
    virtual int32_t ImageHeight(const std::string& name) = 0;
    virtual bool IsTransparentAt(const std::string& name, int32_t x, int32_t y, int32_t animCounter,
                                 int32_t direction) = 0;
    // Whether the picture's frame follows the animation counter; a canvas
    // that cannot tell says so, and such a picture is drawn every frame.
    virtual bool IsAnimated(const std::string& name) {
        (void)name;
        return true;
    }

    // The kept picture: the first part of a frame that stays as it was is
    // drawn once into it and copied onto the following frames. Between
    // BeginKept and EndKept drawing goes into the kept picture, cleared to
    // opaque black as a frame starts; EndKept goes back to the frame and
    // copies the kept picture onto it, DropKept goes back without a copy
    // (what the kept picture holds is the caller's to forget). DrawKept copies it onto the frame. A
    // canvas without one answers false and the renderer draws every thing each frame.
    virtual bool BeginKept() { return false; }
    virtual void EndKept() {}
    virtual void DropKept() {}
    virtual bool DrawKept() { return false; }

    // The patch: where one thing in the kept part changes every frame (a
    // pulsing mark) while the steady things above it stay, the kept
    // picture holds them all and only the changing thing's rectangles are
    // drawn again each frame. BeginUnder draws into the under picture
    // (cleared to opaque black): what lies before the changing thing.
    // BeginKeptOverUnder starts the kept picture as a copy of the under
    // picture. BeginPatch draws into the patch picture, whose rectangles
    // first take the under picture's pixels; EndPatch goes back to the
    // frame and copies the patch's rectangles onto it. Each picture has
    // the frame's size and format, so that a thing drawn whole into it
    // gives the bytes it gives on the frame. A canvas without them answers
    // false and the renderer keeps only what lies before the change.
    virtual bool BeginUnder() { return false; }
    virtual bool BeginKeptOverUnder() { return false; }
    virtual bool BeginPatch(const std::vector<TScreenRect>& rects) {
        (void)rects;
        return false;
    }
    virtual void EndPatch(const std::vector<TScreenRect>& rects) { (void)rects; }
};

// The canvas over the process's main window and image catalogue, each
// looked up when used (either may be missing: nothing is drawn then).
std::unique_ptr<TRenderCanvas> MakeScreenCanvas();

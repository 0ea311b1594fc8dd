// Drawing on a window's renderer: lines and rectangles through a primitive
// (outlined or filled), triangle lists with a colour per vertex and an
// optional texture, and a texture's filtering. Colours are 32-bit with red
// in the lowest byte and alpha in the top one; everything blends by alpha.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Texture;

namespace plat::front {

class TWindow;

// One drawing primitive of a window: Fill chooses between the outline and
// the filled shape. Without an open window it draws nothing.
class TPrimitives {
public:
    explicit TPrimitives(TWindow* screen = nullptr) : screen_(screen) {}
    TWindow* Screen() const { return screen_; }
    void SetScreen(TWindow* screen) { screen_ = screen; }

    bool Fill = false;

    // A one-pixel line, both end points included.
    void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color) const;
    // The rectangle of width x height pixels from (x, y); an extent of 0 or
    // less draws nothing.
    void Rectangle(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t color) const;

private:
    TWindow* screen_;
};

// A screen vertex with one texture coordinate pair; z and rhw are kept for
// the callers that fill them and take no part in a flat drawing.
struct TVertex {
    float X = 0, Y = 0, Z = 0, Rhw = 1;
    uint32_t Color = 0;
    float U = 0, V = 0;
};

// Draws count / 3 triangles (a remainder of one or two vertices is left
// out), textured with texture tinted by each vertex's colour, or in the
// vertices' colours without a texture. Any count is drawn; long lists go to
// the renderer in batches. False when nothing could be drawn (no open
// window, a renderer error).
bool DrawTriangleList(TWindow& screen, SDL_Texture* texture, const TVertex* vertices, size_t count);

// Linear filtering (on) or nearest texel (off) when the texture is scaled.
void SetLinearFiltering(SDL_Texture* texture, bool on);

}  // namespace plat::front

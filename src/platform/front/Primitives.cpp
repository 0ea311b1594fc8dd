#include "platform/front/Primitives.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/front/Window.h"

namespace plat::front {

namespace {

SDL_Renderer* primitivesRenderer(const TWindow* screen) {
    return screen && screen->IsOpen() ? screen->Renderer() : nullptr;
}

SDL_Color primitivesColor(uint32_t c) {
    return SDL_Color{static_cast<Uint8>(c & 0xFF), static_cast<Uint8>((c >> 8) & 0xFF),
                     static_cast<Uint8>((c >> 16) & 0xFF), static_cast<Uint8>(c >> 24)};
}

void primitivesDrawColor(SDL_Renderer* r, uint32_t color) {
    const SDL_Color c = primitivesColor(color);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
}

// Vertices handed to the renderer in one call: a whole number of triangles,
// small enough that the count fits the renderer's int and the copy stays
// small.
constexpr size_t TriangleBatchVertices = 3 * 4096;

}  // namespace

void TPrimitives::Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color) const {
    SDL_Renderer* r = primitivesRenderer(screen_);
    if (!r) return;
    primitivesDrawColor(r, color);
    SDL_RenderDrawLine(r, x1, y1, x2, y2);
}

void TPrimitives::Rectangle(int32_t x, int32_t y, int32_t width, int32_t height,
                            uint32_t color) const {
    SDL_Renderer* r = primitivesRenderer(screen_);
    if (!r || width <= 0 || height <= 0) return;
    primitivesDrawColor(r, color);
    if (Fill) {
        const SDL_Rect rect{x, y, width, height};
        SDL_RenderFillRect(r, &rect);
        return;
    }
    // The outline as up to four one-pixel bands, each pixel blended once:
    // the renderer's own outline goes through lines made of points, several
    // times the cost of the bands.
    SDL_Rect bands[4];
    int n = 0;
    bands[n++] = {x, y, width, 1};
    if (height > 1) bands[n++] = {x, y + height - 1, width, 1};
    if (height > 2) {
        bands[n++] = {x, y + 1, 1, height - 2};
        if (width > 1) bands[n++] = {x + width - 1, y + 1, 1, height - 2};
    }
    SDL_RenderFillRects(r, bands, n);
}

bool DrawTriangleList(TWindow& screen, SDL_Texture* texture, const TVertex* vertices,
                      size_t count) {
    SDL_Renderer* r = primitivesRenderer(&screen);
    if (!r || (count >= 3 && !vertices)) return false;
    count -= count % 3;
    if (!texture) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::vector<SDL_Vertex> batch;
    batch.reserve(std::min(count, TriangleBatchVertices));
    bool ok = true;
    for (size_t first = 0; first < count; first += TriangleBatchVertices) {
        const size_t n = std::min(TriangleBatchVertices, count - first);
        batch.clear();
        for (size_t i = 0; i < n; ++i) {
            const TVertex& v = vertices[first + i];
            batch.push_back(
                SDL_Vertex{SDL_FPoint{v.X, v.Y}, primitivesColor(v.Color), SDL_FPoint{v.U, v.V}});
        }
        if (SDL_RenderGeometry(r, texture, batch.data(), static_cast<int>(n), nullptr, 0) != 0)
            ok = false;
    }
    return ok;
}

void SetLinearFiltering(SDL_Texture* texture, bool on) {
    if (texture) SDL_SetTextureScaleMode(texture, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace plat::front

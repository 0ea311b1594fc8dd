#include "shell/URenderCanvas.h"

#include <SDL.h>

#include "foundation/UGeometry.h"
#include "platform/front/Window.h"
#include "shell/UDrawRoutines.h"
#include "shell/UMediaLibrarian.h"
#include "shell/UOrbFonts.h"
#include "shell/UTextTextures.h"
#include "shell/UThing.h"

namespace {

// The screen: the main window's renderer, the image catalogue, the
// drawing routines, and the texts through textures kept per text.
class TScreenCanvas final : public TRenderCanvas {
public:
    bool Ready() override {
        const plat::front::TWindow* window = plat::front::MainWindow();
        return window && window->IsOpen() && window->Renderer();
    }

    void BeginFrame() override {
        SDL_Renderer* r = plat::front::MainWindow()->Renderer();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }

    void Present() override { plat::front::MainWindow()->Present(); }

    void SetFiltering(bool on) override {
        if (TMediaLibrarian* m = MediaLibrarian()) m->SetFiltering(on);
    }

    // A device font is the font-table entry of its slot, whose texts are
    // rendered once into textures; the face, size and style are the
    // entry's own.
    bool CreateDeviceFont(int32_t slot, const std::string&, uint8_t, int32_t) override {
        return OrbFonts() && slot >= 0 && slot < OrbFonts()->Count();
    }

    void DrawPicture(const std::string& name, int32_t x, int32_t y, uint32_t color,
                     int32_t animCounter, int32_t direction, int32_t scalePercent,
                     bool drawFlag) override {
        if (TMediaLibrarian* m = MediaLibrarian())
            m->Draw(name, x, y, color, animCounter, direction, scalePercent, drawFlag);
    }

    void DrawText(int32_t slot, int32_t x, int32_t y, uint32_t color,
                  const std::string& text) override {
        if (!Ready()) return;
        SDL_Renderer* r = plat::front::MainWindow()->Renderer();
        // The textures belong to one renderer: a new window starts afresh.
        if (!texts_ || renderer_ != r) {
            texts_ = std::make_unique<TTextTextures>(r);
            renderer_ = r;
        }
        texts_->Draw(slot, text, x, y, color, static_cast<uint8_t>(color >> 24));
    }

    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t color) override {
        ::DrawLine(x1, y1, x2, y2, color);
    }

    void DrawRect(int32_t x, int32_t y, int32_t width, bool filled, uint32_t color,
                  int32_t height) override {
        ::DrawRect(x, y, width, filled, color, height);
    }

    void DrawTriangles(const TTriangles& triangles, uint32_t color, double du, double dv, double u0,
                       double v0, const std::string& texture) override {
        SDL_Texture* t = nullptr;
        if (texture != NothingBitmap) {
            TMediaLibrarian* m = MediaLibrarian();
            if (!m || !m->GetMediaInfo(texture, true)) return;
            TImageItem* item = m->GetImage(texture);
            t = item ? m->FullTexture(*item) : nullptr;
            if (!t) return;
        }
        ::DrawTriangles(plat::front::MainWindow(), triangles, color, du, dv, u0, v0, t);
    }

    void DrawSegments(const TSegments& segments, int32_t thickness,
                      bool firstStyleForAll) override {
        if (TMediaLibrarian* m = MediaLibrarian())
            m->DrawSegments(segments, thickness, firstStyleForAll);
    }

    void DrawPoly(const std::string& texture, const TListCoo& coords, int32_t scalePercent,
                  uint32_t color, int32_t thickness, int32_t offsetX, int32_t offsetY) override {
        if (TMediaLibrarian* m = MediaLibrarian())
            m->DrawPoly(texture, coords, scalePercent, color, thickness, offsetY, offsetX);
    }

    void GetOffset(const std::string& name, int32_t& x, int32_t& y) override {
        x = y = 0;
        if (TMediaLibrarian* m = MediaLibrarian()) m->GetOffset(name, x, y);
    }

    int32_t ImageWidth(const std::string& name) override {
        TMediaLibrarian* m = MediaLibrarian();
        return m ? m->GetImageWidth(name) : 0;
    }

    int32_t ImageHeight(const std::string& name) override {
        TMediaLibrarian* m = MediaLibrarian();
        return m ? m->GetImageHeight(name) : 0;
    }

    bool IsTransparentAt(const std::string& name, int32_t x, int32_t y, int32_t animCounter,
                         int32_t direction) override {
        TMediaLibrarian* m = MediaLibrarian();
        return !m || m->IsTransparentAt(name, x, y, animCounter, direction);
    }

    bool IsAnimated(const std::string& name) override {
        TMediaLibrarian* m = MediaLibrarian();
        return m && m->IsAnimated(name);
    }

    // The kept, under and patch pictures are target textures of the
    // frame's own pixel format and size: blending into one gives the bytes
    // blending into the frame gives, and a copy back changes none of them.
    bool BeginKept() override { return target(kept_, true); }

    void EndKept() override {
        if (!kept_.Texture) return;
        SDL_SetRenderTarget(kept_.Renderer, nullptr);
        DrawKept();
    }

    // The textures stay for the next keeping: only their content is
    // forgotten (the renderer's count of kept things says what they hold).
    void DropKept() override {
        for (TTarget* t : {&kept_, &under_, &patch_})
            if (t->Texture && SDL_GetRenderTarget(t->Renderer) == t->Texture)
                SDL_SetRenderTarget(t->Renderer, nullptr);
    }

    bool DrawKept() override { return copy(kept_, nullptr); }

    bool BeginUnder() override { return target(under_, true); }

    bool BeginKeptOverUnder() override {
        if (!under_.Texture || !target(kept_, false)) return false;
        return copy(under_, nullptr);
    }

    bool BeginPatch(const std::vector<TScreenRect>& rects) override {
        if (!under_.Texture || !target(patch_, false)) return false;
        for (const TScreenRect& r : rects)
            if (!copy(under_, &r)) {
                DropKept();
                return false;
            }
        return true;
    }

    void EndPatch(const std::vector<TScreenRect>& rects) override {
        if (!patch_.Texture) return;
        SDL_SetRenderTarget(patch_.Renderer, nullptr);
        for (const TScreenRect& r : rects) copy(patch_, &r);
    }

    ~TScreenCanvas() override {
        for (TTarget* t : {&kept_, &under_, &patch_}) destroy(*t);
    }

private:
    struct TTarget {
        SDL_Texture* Texture = nullptr;
        SDL_Renderer* Renderer = nullptr;
        int32_t W = 0, H = 0;
        uint32_t Format = 0;
    };

    // Drawing goes into the picture (made or made again to the frame's
    // size and format), cleared to opaque black when asked.
    bool target(TTarget& t, bool clear) {
        if (!Ready()) return false;
        plat::front::TWindow* window = plat::front::MainWindow();
        SDL_Renderer* r = window->Renderer();
        SDL_Surface* frame = SDL_GetWindowSurface(window->Handle());
        if (!frame) return false;
        const uint32_t format = frame->format->format;
        if (!t.Texture || t.Renderer != r || t.W != frame->w || t.H != frame->h ||
            t.Format != format) {
            destroy(t);
            t.Texture = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, frame->w, frame->h);
            if (!t.Texture) return false;
            SDL_SetTextureBlendMode(t.Texture, SDL_BLENDMODE_NONE);
            t.Renderer = r;
            t.W = frame->w;
            t.H = frame->h;
            t.Format = format;
            // A new picture holds nothing yet: one drawn over another
            // starts from it.
            clear = true;
        }
        if (SDL_SetRenderTarget(r, t.Texture) != 0) {
            destroy(t);
            return false;
        }
        if (clear) {
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
        }
        return true;
    }

    // The picture (or one rectangle of it) copied onto the current target,
    // pixel for pixel.
    bool copy(const TTarget& t, const TScreenRect* rect) {
        if (!t.Texture || !Ready() || plat::front::MainWindow()->Renderer() != t.Renderer)
            return false;
        if (!rect) return SDL_RenderCopy(t.Renderer, t.Texture, nullptr, nullptr) == 0;
        const SDL_Rect r{rect->X, rect->Y, rect->W, rect->H};
        return SDL_RenderCopy(t.Renderer, t.Texture, &r, &r) == 0;
    }

    void destroy(TTarget& t) {
        // A texture belongs to its renderer: one that went with its window
        // took the texture along.
        if (t.Texture && Ready() && plat::front::MainWindow()->Renderer() == t.Renderer)
            SDL_DestroyTexture(t.Texture);
        t = TTarget{};
    }

    std::unique_ptr<TTextTextures> texts_;
    SDL_Renderer* renderer_ = nullptr;
    TTarget kept_, under_, patch_;
};

}  // namespace

std::unique_ptr<TRenderCanvas> MakeScreenCanvas() {
    return std::make_unique<TScreenCanvas>();
}

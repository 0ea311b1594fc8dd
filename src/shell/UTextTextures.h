// Texts for the renderer: each text is rendered once per font, white, and
// kept; each colour it is drawn in (alpha included) gets a texture of its
// own made from that rendering, so that a frame draws a text it drew before
// by copying a texture that needs no colour or alpha modulation (which
// costs the software renderer several times a plain blend: 0.6 of 1.85 ms
// on the frame benchmark's 100 captions). A text not drawn for the idle
// time is dropped with its textures.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class TTextTextures {
public:
    // Milliseconds a text may go undrawn before its texture is dropped.
    static constexpr uint32_t DefaultIdleMs = 10000;

    explicit TTextTextures(SDL_Renderer* renderer, uint32_t idleMs = DefaultIdleMs);
    ~TTextTextures();
    TTextTextures(const TTextTextures&) = delete;
    TTextTextures& operator=(const TTextTextures&) = delete;

    // Draws the 8-bit text in the font of the font table with its top left
    // corner at (x, y), in the colour (red in the lowest byte, as MakeColor
    // gives it) and alpha. False when nothing was drawn: an empty text, a
    // font outside the table or without a face.
    bool Draw(int32_t fontId, const std::string& text, int x, int y, uint32_t colour,
              uint8_t alpha = 255);
    // The texture of the text in the colour and alpha and its size, made on
    // first use; none as Draw answers false. Valid until the next Purge or
    // Clear.
    SDL_Texture* Texture(int32_t fontId, const std::string& text, int& width, int& height,
                         uint32_t colour = 0xFFFFFF, uint8_t alpha = 255);

    // Drops the textures not used for the idle time. Draw calls it itself
    // at most once per half idle time.
    void Purge();
    // Drops every texture (the renderer or the font table is going).
    void Clear();

    // Texts held (a text in several colours counts once).
    int Count() const { return static_cast<int>(entries_.size()); }
    // Texts rendered so far (each one a rasterisation).
    int64_t Rendered() const { return rendered_; }

private:
    struct TTinted {
        uint32_t colour;  // red in the lowest byte, alpha on top
        SDL_Texture* texture;
    };
    struct TEntry {
        SDL_Surface* white = nullptr;  // the rendering, owned
        std::vector<TTinted> tinted;   // owned textures, one per colour
        uint32_t lastUse = 0;
    };
    static void release(TEntry& entry);
    SDL_Renderer* renderer_;
    uint32_t idleMs_;
    uint32_t lastPurge_;
    int64_t rendered_ = 0;
    std::unordered_map<std::string, TEntry> entries_;
};
